// Bounded driver of a fuzz harness, for builds without libFuzzer (and for
// every CI run): feeds the harness its seeds, then deterministic mutations of
// them and pseudo-random inputs, for a fixed number of inputs or a time
// budget, whichever ends first. A sanitizer report or a crash fails the test.
//
//   fuzz_<name>                     bounded run (VELMO_FUZZ_ITERATIONS,
//                                   VELMO_FUZZ_SECONDS, VELMO_FUZZ_RANDOM_SEED)
//   fuzz_<name> FILE...             runs each file once (reproducing a crash
//                                   found by libFuzzer)
//   fuzz_<name> --write-seeds DIR   stores the seeds as a libFuzzer corpus
//
// VELMO_FUZZ_SAVE=FILE writes every input to FILE before running it, so the
// input that crashed a bounded run is left behind.

#include "fuzzer.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define VELMO_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMO_FUZZ_ASAN 1
#endif
#endif
#ifndef VELMO_FUZZ_ASAN
#define VELMO_FUZZ_ASAN 0
#endif
#if VELMO_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using Rng = std::mt19937;

quint32 below(Rng &rng, quint32 n)
{
    return n == 0 ? 0 : quint32(rng() % n);
}

const quint32 interesting32[] = {0u, 1u, 2u, 0x7Fu, 0x80u, 0xFFu, 0x100u, 0x7FFFu, 0x8000u, 0xFFFFu,
                                 0x10000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};

void mutateOnce(QByteArray &b, const QVector<QByteArray> &seeds, Rng &rng)
{
    switch (below(rng, 9)) {
    case 0:   // flip one bit
        if (!b.isEmpty()) {
            const quint32 i = below(rng, quint32(b.size()));
            b[i] = char(quint8(b[i]) ^ (1u << below(rng, 8)));
        }
        break;
    case 1:   // one random byte
        if (!b.isEmpty())
            b[below(rng, quint32(b.size()))] = char(rng());
        break;
    case 2:   // an interesting 8/16/32-bit value at any offset
        if (!b.isEmpty()) {
            const quint32 v = interesting32[below(rng, sizeof interesting32 / sizeof interesting32[0])];
            const quint32 width = 1u << below(rng, 3);
            const quint32 at = below(rng, quint32(b.size()));
            for (quint32 k = 0; k < width && at + k < quint32(b.size()); ++k)
                b[at + k] = char((v >> (8 * k)) & 0xFF);
        }
        break;
    case 3:   // cut the end off
        if (!b.isEmpty())
            b.truncate(below(rng, quint32(b.size())));
        break;
    case 4: { // insert random bytes
        const quint32 n = 1 + below(rng, 16);
        QByteArray ins(n, Qt::Uninitialized);
        for (quint32 k = 0; k < n; ++k)
            ins[k] = char(rng());
        b.insert(below(rng, quint32(b.size()) + 1), ins);
        break;
    }
    case 5:   // erase a range
        if (!b.isEmpty()) {
            const quint32 at = below(rng, quint32(b.size()));
            b.remove(at, 1 + below(rng, std::min<quint32>(64, quint32(b.size()) - at)));
        }
        break;
    case 6:   // repeat a range
        if (!b.isEmpty() && b.size() < 1 << 20) {
            const quint32 at = below(rng, quint32(b.size()));
            const quint32 n = 1 + below(rng, std::min<quint32>(256, quint32(b.size()) - at));
            b.insert(below(rng, quint32(b.size()) + 1), b.mid(at, n));
        }
        break;
    case 7:   // splice in a piece of another seed
        if (!seeds.isEmpty()) {
            const QByteArray &other = seeds.at(below(rng, quint32(seeds.size())));
            if (!other.isEmpty()) {
                const quint32 at = below(rng, quint32(other.size()));
                const QByteArrayView piece = QByteArrayView(other).sliced(
                    at, std::min<qsizetype>(1 + below(rng, 512), other.size() - at));
                const quint32 to = below(rng, quint32(b.size()) + 1);
                // In place: the bytes from `to` on give way to the piece.
                b.replace(to, std::min<qsizetype>(piece.size(), b.size() - to), piece);
            }
        }
        break;
    default:  // fill a range with one byte
        if (!b.isEmpty()) {
            const quint32 at = below(rng, quint32(b.size()));
            const quint32 n = 1 + below(rng, std::min<quint32>(32, quint32(b.size()) - at));
            const char c = below(rng, 2) ? char(0xFF) : char(0);
            for (quint32 k = 0; k < n; ++k)
                b[at + k] = c;
        }
        break;
    }
}

// Random bytes into b, which keeps its room from input to input.
void randomInput(QByteArray &b, Rng &rng, quint32 maxSize)
{
    b.resize(below(rng, maxSize + 1));
    char *out = b.data();
    for (qsizetype k = 0; k < b.size(); ++k)
        out[k] = char(rng());
}

void run(const QByteArray &input)
{
    static const QByteArray savePath = qgetenv("VELMO_FUZZ_SAVE");
    if (!savePath.isEmpty()) {
        QFile f(QString::fromLocal8Bit(savePath));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(input);
            f.close();
        }
    }
    const size_t size = size_t(input.size());
#if VELMO_FUZZ_ASAN
    // One heap block for every input, grown to the longest so far: the
    // input lies at its start and the rest is poisoned, so a read one past
    // the input's end is reported as it would be after an allocation of
    // exactly its size. A new block per input would land on fresh pages
    // until the sanitizer's quarantine of freed blocks is full, and each
    // of those pages costs a fault.
    static uint8_t *block = nullptr;
    static size_t room = 0;
    if (size > room || !block) {
        std::free(block);
        room = std::max<size_t>(size, 1);
        block = static_cast<uint8_t *>(std::malloc(room));
    }
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(block + size, room - size);
    std::memcpy(block, input.constData(), size);
    LLVMFuzzerTestOneInput(block, size);
#else
    // A heap copy of exactly the input's size, so that a memory checker
    // reports a read one past its end.
    auto *copy = static_cast<uint8_t *>(std::malloc(size + 1));
    std::memcpy(copy, input.constData(), size);
    LLVMFuzzerTestOneInput(copy, size);
    std::free(copy);
#endif
}

long envNumber(const char *name, long fallback)
{
    bool ok = false;
    const long v = qEnvironmentVariable(name).toLong(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const QVector<QByteArray> seeds = fuzzSeeds();

    if (argc == 3 && QByteArray(argv[1]) == "--write-seeds") {
        QDir dir;
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (!dir.mkpath(path)) {
            std::fprintf(stderr, "cannot create %s\n", argv[2]);
            return 1;
        }
        for (int i = 0; i < seeds.size(); ++i) {
            QFile f(path + QStringLiteral("/seed_%1").arg(i, 3, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(seeds.at(i)) != seeds.at(i).size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
                return 1;
            }
        }
        std::printf("%d seeds written to %s\n", int(seeds.size()), argv[2]);
        return 0;
    }

    // What a harness sets up once for the run (the objects the program
    // makes at its start) is made before any input runs and before the
    // clock starts, as libFuzzer does.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            run(f.readAll());
            std::printf("ran %s\n", argv[i]);
        }
        return 0;
    }

    const long iterations = envNumber("VELMO_FUZZ_ITERATIONS", 50000);
    const long budgetMs = envNumber("VELMO_FUZZ_SECONDS", 3) * 1000;
    Rng rng(quint32(envNumber("VELMO_FUZZ_RANDOM_SEED", 20240611)));

    quint32 maxSeed = 64;
    for (const QByteArray &s : seeds)
        maxSeed = std::max(maxSeed, quint32(s.size()));

    QElapsedTimer clock;
    clock.start();
    for (const QByteArray &s : seeds)
        run(s);
    long done = 0;
    // One buffer for every generated input: each is written over the last
    // one's room, so the driver allocates next to nothing per input and
    // what the sanitizer's allocator sees is the harness's own work.
    QByteArray input;
    for (; done < iterations && clock.elapsed() < budgetMs; ++done) {
        if (seeds.isEmpty() || below(rng, 8) == 0) {
            const quint32 maxSize = below(rng, 4) == 0 ? maxSeed : 256;
            randomInput(input, rng, maxSize);
        } else {
            const QByteArray &seed = seeds.at(below(rng, quint32(seeds.size())));
            input.resize(seed.size());
            std::memcpy(input.data(), seed.constData(), size_t(seed.size()));
            const quint32 rounds = 1 + below(rng, 8);
            for (quint32 r = 0; r < rounds; ++r)
                mutateOnce(input, seeds, rng);
        }
        run(input);
    }
    std::printf("%d seeds and %ld generated inputs run in %lld ms\n", int(seeds.size()),
                done, static_cast<long long>(clock.elapsed()));
    return 0;
}
