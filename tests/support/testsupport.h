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

// Aims every device and vendor endpoint at a closed port of 127.0.0.1, so a
// kernel that keeps trying its device never reaches the network.
void loopbackEndpoints();

// For Qt Quick Test runs: records the engine's QML warnings and every
// critical message (chained behind the test logger, so ignoreWarning() and
// failOnWarning() keep working).
void collectQmlFailures(QQmlEngine *engine);
// Prints what was collected and turns a passing result into a failure when
// anything was; returns the run's exit code.
int finishQuickTest(int rc);

// A Qt-compressed block (4-byte big-endian length, zlib stream) of plain
// zero bytes that declares the given length; made piece by piece, so a
// gigabyte costs no gigabyte of memory.
QByteArray compressedZeros(qint64 plain, quint32 declared);
// A file of size bytes that begin with head and hold no disk blocks beyond
// it (a sparse file); false where the file system cannot make one.
bool writeSparseFile(const QString &path, const QByteArray &head, qint64 size);

// Inflates a gzip file that must be exactly one member: single is set when
// the stream ends at its last byte.
QByteArray inflateGzipMember(const QByteArray &gz, bool &single);

} // namespace TestSupport

// Inflates a gzip or zlib stream, as a device does with the settings the
// program sends. Anything that is not a sound stream with a matching gzip
// CRC (too short, corrupt, CRC mismatch) gives an empty result, and so does
// a stream that inflates to more than maxOut bytes (when maxOut >= 0).
QByteArray gzipUncompress(const QByteArray &input, qsizetype maxOut = -1);
