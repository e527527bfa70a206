#pragma once

// Shared declarations of the fuzz harnesses. Each fuzz_<name>.cpp defines
// LLVMFuzzerTestOneInput, which hands one input to the real parser, and
// fuzzSeeds(), valid encodings built in code that the bounded driver mutates
// and that "--write-seeds DIR" stores as a starting corpus for libFuzzer.

#include <QByteArray>
#include <QSettings>
#include <QVector>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Optional: what a harness sets up once, before its first input (libFuzzer's
// hook; the bounded driver calls it too, before its clock starts).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

QVector<QByteArray> fuzzSeeds();

namespace FuzzSupport {

// A QCoreApplication for harnesses whose objects own timers; created once.
void ensureApplication();

// A settings store format that keeps its values in a binary stream rather
// than INI text: the store still reads, merges and writes its file on every
// sync, but a 40 KB image is not escaped into text and parsed back on each
// input. Registered once.
QSettings::Format binaryStoreFormat();

// A folder in memory (tmpfs) where there is one, else in the temporary
// folder, removed when the process ends. A settings store kept there syncs
// without waiting for the disk, which otherwise takes most of a harness's
// wall-clock time (every sync flushes the store's file to disk).
QString memoryFolder();

// The input as a QByteArray (deep copy, so reads past its end are caught).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The link status a harness starts in, from two bits of its options:
// Offline, Online, BootOnline or Reflash.
int linkStatus(quint8 twoBits);

// Recomputes the header CRC, and the payload CRC when the whole payload is
// there, of every block of a frame stream that starts like a header and
// ends in CR LF, so that mutated frames get past the CRC checks. A data
// frame of the dash carries its filler between the header and the payload;
// the payload CRC covers the payload alone.
void resealFrames(QByteArray &stream);

// Reads the whole of a byte range, so the sanitizer sees every byte a
// parser claims is readable; the sum keeps the reads from being dropped.
quint32 touch(const void *data, size_t size);

} // namespace FuzzSupport
