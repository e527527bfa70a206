// Every inflate the program runs on outside bytes, whatever length the
// first four bytes claim: a log (vlogUncompress, with and without the
// header check of the log reader), a settings, start-line or reference-lap
// file (VelmoFiles::uncompress), a reference lap from a file, the lap
// detector or the dash (RefLap::uncompressBlob); and the gzip packing of
// the settings the program sends.
//
// Input: byte 0 bit 0 set: the rest is plain data, packed as the program
// packs it and inflated again (must come back unchanged); clear: the rest is
// a container as read from a file or a message.

#include "fuzzer.h"

#include "boundedinput.h"
#include "framecodec.h"
#include "gzipmember.h"
#include "reflap.h"
#include "velmofiles.h"
#include "vlogreader.h"

#include <zlib.h>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 1) {
        if (vlogUncompress(qCompress(input)) != input)
            std::abort();
        QByteArray plain;
        if (!VelmoFiles::uncompress(VelmoFiles::compress(input), plain) || plain != input)
            std::abort();
        if (!input.isEmpty() && !gzipMemberIs(gzipCompress(input), input))
            std::abort();
        return 0;
    }

    // A log: never more than the program's ceiling or what the compressed
    // bytes can give, and nothing at all for a declared length beyond that.
    const qint64 reachable = BoundedInput::reachableLength(input.size() - 4);
    const qint64 ceiling = qMin(Vlog::MaxLogSize, reachable);
    const quint32 declared = BoundedInput::declaredLength(input);
    const QByteArray out = vlogUncompress(input);
    FuzzSupport::touch(out.constData(), size_t(out.size()));
    if (out.size() > ceiling || (qint64(declared) > ceiling && !out.isEmpty()))
        std::abort();
    // The reader's header check only ever refuses.
    VlogReadError headError = VlogReadError::None;
    const QByteArray checked = vlogUncompress(input, &standardLogRecordSizes(), &headError);
    if (!checked.isEmpty() && (checked != out || headError != VlogReadError::None))
        std::abort();

    // A container file: exactly its declared length, within its bound.
    QByteArray plain;
    if (VelmoFiles::uncompress(input, plain)
        && (plain.size() != qint64(declared) || plain.size() > VelmoFiles::MaxContainerPlainSize || plain != out))
        std::abort();
    // A reference lap: never above its own bound.
    const QByteArray lap = RefLap::uncompressBlob(input);
    if (lap.size() > RefLap::MaxBlobSize || (!lap.isEmpty() && lap != out))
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
    // A reference lap of two samples, and a log header.
    seeds << QByteArray(1, '\0') + qCompress(QByteArray(RefLap::HeaderSize + 2 * RefLap::BytesPerSample, '\x11'));
    seeds << QByteArray(1, '\0') + qCompress(QByteArray::fromHex("01320100000000000000000000000000"
                                                                   "00000000" "05" "00100000")
                                              + QByteArray(4096, '\x22'));
    return seeds;
}
