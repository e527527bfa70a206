/*
 * Reads outside input within a size bound and inflates Qt-compressed blocks without trusting their
 * declared length. inflate first checks the declared length against the smaller of maxPlain and
 * what the compressed bytes can give, and only then starts zlib. It grows the output only as the
 * stream yields bytes, and runs the optional head check once, which may lower the bound. Once the
 * bound is reached, it probes for one more byte to tell a clean end from an overflow. readAll
 * takes a random-access device by its remaining size and a sequential one in pieces, and readFile
 * opens the file and hands it to readAll.
 */
#include "boundedinput.h"

#include <QtEndian>
#include <QFile>
#include <zlib.h>

#include <cstring>
#include <limits>

namespace BoundedInput {

namespace {

// The output grows by at least this much at a time, and at most by half of
// what it holds, so its size follows what the stream really gives.
constexpr qint64 GrowthStep = qint64(1) << 20;
// Sequential reads ask for at most this much at a time, and never for more than maxSize + 1 bytes
// in total.
constexpr qint64 ReadPiece = qint64(1) << 16;

} // namespace

quint32 declaredLength(const QByteArray &block)
{
    if (block.size() < 4)
        return 0;
    return qFromBigEndian<quint32>(block.constData());
}

Inflate inflate(const QByteArray &block, qint64 maxPlain, QByteArray &out, Declared mode, qint64 headBytes,
                const HeadCheck &checkHead)
{
    out.clear();
    if (block.size() < 4)
        return Inflate::Damaged;
    const quint32 declared = declaredLength(block);
    const qint64 streamBytes = block.size() - 4;
    // A block that is only its length prefix is Ok with no bytes when it declares 0, and Damaged
    // otherwise.
    if (streamBytes == 0)
        return declared == 0 ? Inflate::Ok : Inflate::Damaged;
    // For example, 10 stream bytes can give at most 10 * 1032 + 64 = 10384 plain bytes, so a
    // declared 20000 is TooLarge even under a larger maxPlain.
    qint64 bound = qMin(maxPlain, reachableLength(streamBytes));
    if (qint64(declared) > bound)
        return Inflate::TooLarge;
    // In Exact mode the stream may give no byte beyond the declared length, and a stream that
    // declares 0 while carrying bytes is Damaged.
    if (mode == Declared::Exact) {
        if (declared == 0)
            return Inflate::Damaged;
        bound = declared;
    }

    // A zeroed z_stream leaves the allocator fields null, so zlib uses its default allocators.
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        return Inflate::Damaged;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.constData() + 4));
    zs.avail_in = uInt(qMin<qint64>(streamBytes, std::numeric_limits<uInt>::max()));

    QByteArray plain;
    bool headChecked = !checkHead;
    // At least 1, so that with headBytes 0 the check runs after the first plain byte.
    const qint64 head = qMax<qint64>(1, headBytes);
    // What a stream that gives more than the bound has done wrong.
    Inflate overflow = mode == Declared::Exact ? Inflate::Damaged : Inflate::TooLarge;
    // Refuses when the allowed length, including -1, is below what is already out. A smaller
    // allowance lowers the bound, and going past it then counts as Refused.
    auto runHeadCheck = [&](qint64 produced) {
        headChecked = true;
        const qint64 allowed = checkHead(plain.left(qsizetype(produced)), declared, bound);
        if (allowed < produced)
            return false;
        if (allowed < bound) {
            bound = allowed;
            overflow = Inflate::Refused;
        }
        return true;
    };
    qint64 produced = 0;
    Inflate result = Inflate::Damaged;
    while (true) {
        if (produced == plain.size()) {
            if (produced >= bound) {
                // The head check may still be pending when the bound was smaller than the head.
                if (!headChecked && !runHeadCheck(produced)) {
                    result = Inflate::Refused;
                    break;
                }
                // Only the stream's end may follow now.
                Bytef spare;
                // If inflate fills this single spare byte, the stream had more than the bound.
                // Otherwise the result is Ok only at the stream's end, and in Exact mode only with
                // the declared length.
                zs.next_out = &spare;
                zs.avail_out = 1;
                const int ret = inflate(&zs, Z_FINISH);
                if (zs.avail_out == 0)
                    result = overflow;
                else if (ret == Z_STREAM_END && (mode == Declared::Hint || produced == qint64(declared)))
                    result = Inflate::Ok;
                break;
            }
            // Before the head check the buffer grows by head bytes only. After it, the growth runs
            // 1 MiB, 2 MiB, 3 MiB, 4.5 MiB, and so on.
            const qint64 step = headChecked ? GrowthStep : head;
            const qint64 grown = plain.isEmpty() ? step : plain.size() + qMax(step, plain.size() / 2);
            // Capping at the bound makes produced reach it exactly, which triggers the probe
            // above.
            plain.resize(qsizetype(qMin(bound, grown)));
        }
        zs.next_out = reinterpret_cast<Bytef *>(plain.data() + produced);
        zs.avail_out = uInt(qMin<qint64>(plain.size() - produced, std::numeric_limits<uInt>::max()));
        const uInt before = zs.avail_out;
        const int ret = inflate(&zs, Z_NO_FLUSH);
        produced += before - zs.avail_out;
        if (!headChecked && (produced >= head || ret == Z_STREAM_END) && !runHeadCheck(produced)) {
            result = Inflate::Refused;
            break;
        }
        if (ret == Z_STREAM_END) {
            if (mode == Declared::Hint || produced == qint64(declared))
                result = Inflate::Ok;
            break;
        }
        // Z_BUF_ERROR only means that no progress was possible. Any other code, such as a data
        // error, leaves the result Damaged.
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        // The input ended before the stream did.
        if (zs.avail_in == 0 && before == zs.avail_out)
            break;
    }
    // Runs on every path after a successful inflateInit, so the zlib state is always freed.
    inflateEnd(&zs);
    if (result == Inflate::Ok) {
        // Drops the grown but unfilled tail.
        plain.truncate(qsizetype(produced));
        out = plain;
    }
    return result;
}

Read readAll(QIODevice &device, qint64 maxSize, QByteArray &out)
{
    out.clear();
    if (!device.isReadable())
        return Read::CannotOpen;
    if (!device.isSequential()) {
        // Counts from the current position, so bytes already read are not counted.
        const qint64 size = device.size() - device.pos();
        if (size > maxSize)
            return Read::TooLarge;
        out.resize(qsizetype(qMax<qint64>(size, 0)));
        qint64 got = 0;
        while (got < out.size()) {
            const qint64 n = device.read(out.data() + got, out.size() - got);
            // A read that returns nothing before the size is reached makes the result Failed
            // below.
            if (n <= 0)
                break;
            got += n;
        }
        if (got != out.size()) {
            out.clear();
            return Read::Failed;
        }
        // A file that grew since its size was taken is no file of this kind.
        char extra;
        if (device.read(&extra, 1) > 0) {
            out.clear();
            return Read::TooLarge;
        }
        return Read::Ok;
    }
    while (true) {
        // For example, with maxSize 100 the first request is 101 bytes, and getting all 101 gives
        // TooLarge.
        const qint64 want = qMin(ReadPiece, maxSize + 1 - out.size());
        const qsizetype had = out.size();
        out.resize(had + qsizetype(want));
        const qint64 n = device.read(out.data() + had, want);
        out.resize(had + qsizetype(qMax<qint64>(n, 0)));
        if (n < 0) {
            out.clear();
            return Read::Failed;
        }
        if (out.size() > maxSize) {
            out.clear();
            return Read::TooLarge;
        }
        // With no bytes available, it waits without a time limit. When the wait fails, the data so
        // far is the whole content.
        if (n == 0 && !device.waitForReadyRead(-1))
            return Read::Ok;
    }
}

Read readFile(const QString &path, qint64 maxSize, QByteArray &out)
{
    out.clear();
    // The file is closed when it goes out of scope.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Read::CannotOpen;
    return readAll(file, maxSize, out);
}

} // namespace BoundedInput
