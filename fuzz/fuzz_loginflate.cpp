// The inflate the program runs on every log, settings, start-line and
// reference-lap file and on a downloaded log: vlogUncompress (and the file
// container's check VelmoFiles::uncompress on top of it), whatever length
// the first four bytes claim.
//
// Input: byte 0 bit 0 set: the rest is plain data, packed as the program
// packs it and inflated again (must come back unchanged); clear: the rest is
// a container as read from a file.

#include "fuzzer.h"

#include "velmofiles.h"
#include "vlogreader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 1) {
        if (vlogUncompress(qCompress(input)) != input && !input.isEmpty())
            std::abort();
        QByteArray plain;
        if (!VelmoFiles::uncompress(VelmoFiles::compress(input), plain) || plain != input)
            std::abort();
        return 0;
    }
    const QByteArray out = vlogUncompress(input);
    FuzzSupport::touch(out.constData(), size_t(out.size()));
    // The buffer is never reserved beyond what the compressed bytes can
    // yield (about 1032 bytes each), or beyond the output and its growth
    // steps (whose allocation Qt may round up).
    const qint64 reachable = qint64(input.size()) * 1032 + 64;
    if (!out.isEmpty() && out.capacity() > qMax<qint64>(reachable, 3 * (out.size() + (qint64(1) << 20))))
        std::abort();
    QByteArray plain;
    if (VelmoFiles::uncompress(input, plain) && (plain.size() != out.size() && !(input.size() == 4)))
        std::abort();
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    QByteArray log(20000, '\0');
    for (int i = 0; i < log.size(); ++i)
        log[i] = char((i * 31 + i / 97) & 0xFF);
    seeds << QByteArray(1, '\0') + qCompress(log) << QByteArray(1, '\0') + qCompress(log.left(76));
    seeds << QByteArray(1, '\0') + QByteArray::fromHex("04000000") + qCompress(QByteArray("abc")).mid(4);
    seeds << QByteArray(1, '\1') + log.left(500) << QByteArray(1, '\0') + qCompress(QByteArray());
    return seeds;
}
