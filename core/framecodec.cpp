/*
 * Provides the checksums, gzip wrapper and frame-header helpers of the wire format. crc32Mpeg2 is
 * table-driven and consumes two words per step, using tables built once on first use. Frame
 * headers start from blankHeader, have their fields filled in, and are sealed last with a CRC over
 * their first 84 bytes. isValidHeader recomputes that CRC and checks the fixed bytes.
 */
#include "framecodec.h"

#include <array>
#include <cstring>
#include <zlib.h>

namespace {

constexpr quint32 Poly = 0x04C11DB7u;

// t[k][b]: the register after feeding byte b placed at bit 8*(k % 4) of an
// otherwise zero register through 32 polynomial shifts (k < 4), or through 64
// shifts (k >= 4, for the first of two words taken together). CRC over words
// is linear, so the lookups of the bytes XOR together.
struct Mpeg2Tables
{
    std::array<std::array<quint32, 256>, 8> t{};
    // Shifts the register MSB-first through the polynomial 32 times, which is the effect of
    // feeding one word.
    static quint32 shift32(quint32 reg)
    {
        for (int i = 0; i < 32; ++i)
            reg = (reg & 0x80000000u) ? (reg << 1) ^ Poly : (reg << 1);
        return reg;
    }
    Mpeg2Tables()
    {
        for (int k = 0; k < 4; ++k) {
            for (quint32 b = 0; b < 256; ++b) {
                t[k][b] = shift32(b << (8 * k));
                // The second set applies 32 more shifts, so the first word of a pair is advanced
                // past the second word.
                t[k + 4][b] = shift32(t[k][b]);
            }
        }
    }
};

const Mpeg2Tables &mpeg2Tables()
{
    // Built once, on first use, and initialised thread-safely.
    static const Mpeg2Tables tables;
    return tables;
}

} // namespace

quint32 crc32Mpeg2(const void *data, quint32 length)
{
    // Only whole words count. For example, length 7 gives one word, and the last 3 bytes are
    // ignored.
    const quint32 words = length / 4;
    if (words == 0)
        return 0xFFFFFFFFu;
    // Plain pointers to the tables: the same lookups, without a call per
    // lookup in an unoptimised (sanitizer) build.
    const auto &tables = mpeg2Tables().t;
    const quint32 *t[8];
    for (int k = 0; k < 8; ++k)
        t[k] = tables[k].data();
    const auto *p = static_cast<const unsigned char *>(data);
    quint32 reg = 0xFFFFFFFFu;
    quint32 i = 0;
    // XORing w0 into the register and shifting it by 64 bits, together with w1 shifted by 32,
    // equals two single-word steps, because the CRC is linear.
    for (; i + 2 <= words; i += 2, p += 8) {
        quint32 w0, w1;
        std::memcpy(&w0, p, 4);   // little-endian host (asserted in the header)
        std::memcpy(&w1, p + 4, 4);
        reg ^= w0;
        reg = t[4][reg & 0xFF] ^ t[5][(reg >> 8) & 0xFF] ^ t[6][(reg >> 16) & 0xFF] ^ t[7][reg >> 24]
            ^ t[0][w1 & 0xFF] ^ t[1][(w1 >> 8) & 0xFF] ^ t[2][(w1 >> 16) & 0xFF] ^ t[3][w1 >> 24];
    }
    // Handles the single word left over when the count of words is odd.
    if (i < words) {
        quint32 w;
        std::memcpy(&w, p, 4);
        reg ^= w;
        reg = t[0][reg & 0xFF] ^ t[1][(reg >> 8) & 0xFF] ^ t[2][(reg >> 16) & 0xFF] ^ t[3][reg >> 24];
    }
    return reg;
}

quint32 crc32usingGzipPolynomial(const void *data, quint32 length)
{
    // Rounds down to whole words. For example, 10 bytes give 8.
    const quint32 whole = (length / 4) * 4;
    if (whole == 0)
        return 0;
    // zlib's crc32 starting from 0 over the whole words.
    return quint32(::crc32(0L, static_cast<const Bytef *>(data), whole));
}

QByteArray gzipCompress(const QByteArray &input)
{
    QByteArray out;
    if (input.isEmpty())
        return out;

    z_stream strm{};
    // Window bits 31 are 15 plus 16, which asks zlib for a gzip wrapper instead of a zlib one.
    if (deflateInit2(&strm, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();

    constexpr int Piece = 32768;
    char buffer[Piece];
    const char *src = input.constData();
    qsizetype left = input.size();
    int flush = Z_NO_FLUSH;
    do {
        const int chunk = int(qMin<qsizetype>(left, Piece));
        left -= chunk;
        // Only the final piece is fed with Z_FINISH, so the trailer is written once.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        strm.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(src));
        strm.avail_in = uInt(chunk);
        src += chunk;
        // A buffer left full means deflate may have more output pending, so it is drained again.
        do {
            strm.next_out = reinterpret_cast<Bytef *>(buffer);
            strm.avail_out = Piece;
            const int ret = deflate(&strm, flush);
            if (ret == Z_STREAM_ERROR) {
                deflateEnd(&strm);
                return out;
            }
            out.append(buffer, Piece - int(strm.avail_out));
        } while (strm.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&strm);
    return out;
}

namespace Frame {

FrameHeader blankHeader()
{
    FrameHeader h;
    // Zeroing first makes the unset fields and the hash zero before the CRC covers them.
    std::memset(&h, 0, sizeof h);
    h.startByte = StartByte;
    h.lineEnd[0] = 0x0D;
    h.lineEnd[1] = 0x0A;
    return h;
}

void sealHeader(FrameHeader &h)
{
    // Must run after every field is set, since the CRC covers bytes 0..83.
    h.headerCrc = crc32Mpeg2(&h, HeaderCrcSpan);
}

bool isValidHeader(const FrameHeader &h)
{
    return h.startByte == StartByte && h.lineEnd[0] == 0x0D && h.lineEnd[1] == 0x0A
        && h.headerCrc == crc32Mpeg2(&h, HeaderCrcSpan);
}

bool isValidHeader(const QByteArray &bytes88)
{
    // The size is checked first, so fromBytes never gets a short array here.
    return bytes88.size() == HeaderSize && isValidHeader(fromBytes(bytes88));
}

QByteArray toBytes(const FrameHeader &h)
{
    return QByteArray(reinterpret_cast<const char *>(&h), HeaderSize);
}

FrameHeader fromBytes(const QByteArray &bytes88)
{
    FrameHeader h;
    std::memset(&h, 0, sizeof h);
    // Copies at most 88 bytes and leaves any missing ones zero.
    std::memcpy(&h, bytes88.constData(), size_t(qMin<qsizetype>(bytes88.size(), HeaderSize)));
    return h;
}

FrameHeader commandHeader(quint8 command, quint32 parameter, quint8 sender, quint8 extraByte)
{
    FrameHeader h = blankHeader();
    h.action = 1;
    h.dataOrCommand = command;
    h.senderModelId = sender;
    h.parameter = parameter;
    h.extraByte = extraByte;
    sealHeader(h);
    return h;
}

FrameHeader dataHeader(quint8 type, quint32 parameter, quint8 sender, const QByteArray &payload)
{
    FrameHeader h = blankHeader();
    h.action = 0;
    h.dataOrCommand = type;
    h.senderModelId = sender;
    h.parameter = parameter;
    h.dataLength = quint32(payload.size());
    // An empty payload gives NoDataCrc.
    h.dataCrc = crc32Mpeg2(payload);
    sealHeader(h);
    return h;
}

} // namespace Frame
