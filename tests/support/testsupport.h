#pragma once

#include <QString>

namespace TestSupport {

// Turns qCritical/qFatal and QML warnings into test failures for the rest of
// the process (QTest::failOnWarning misses qCritical).
void failOnCriticalMessages();

// Sets application and organisation names as the program does.
void setAppNames();

} // namespace TestSupport
