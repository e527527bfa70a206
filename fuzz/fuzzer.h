#pragma once

// Shared declarations of the fuzz harnesses. Each fuzz_<name>.cpp defines
// LLVMFuzzerTestOneInput, which hands one input to the real parser, and
// fuzzSeeds(), valid encodings built in code that the bounded driver mutates
// and that "--write-seeds DIR" stores as a starting corpus for libFuzzer.

#include <QByteArray>
#include <QVector>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

QVector<QByteArray> fuzzSeeds();

namespace FuzzSupport {

// A QCoreApplication for harnesses whose objects own timers; created once.
void ensureApplication();

// The input as a QByteArray (deep copy, so reads past its end are caught).
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Reads the whole of a byte range, so the sanitizer sees every byte a
// parser claims is readable; the sum keeps the reads from being dropped.
quint32 touch(const void *data, size_t size);

} // namespace FuzzSupport
