#pragma once

#include <QByteArray>
#include <QString>

class QQmlEngine;

namespace TestSupport {

// Turns qCritical/qFatal and QML warnings into test failures for the rest of
// the process (QTest::failOnWarning misses qCritical).
void failOnCriticalMessages();

// Sets application and organisation names as the program does.
void setAppNames();

// For Qt Quick Test runs: records the engine's QML warnings and every
// critical message (chained behind the test logger, so ignoreWarning() and
// failOnWarning() keep working).
void collectQmlFailures(QQmlEngine *engine);
// Prints what was collected and turns a passing result into a failure when
// anything was; returns the run's exit code.
int finishQuickTest(int rc);

// Inflates a gzip file that must be exactly one member: single is set when
// the stream ends at its last byte.
QByteArray inflateGzipMember(const QByteArray &gz, bool &single);

} // namespace TestSupport
