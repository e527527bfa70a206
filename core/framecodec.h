#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

// Wire format of the device link: the 88-byte frame header, the checksums
// used on frames, settings images and firmware packets, and the gzip
// wrapper of settings payloads. Pure functions, no state, any thread.

#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
#error "Settings images and frames are mapped onto packed little-endian structs"
#endif

// CRC-32, polynomial 0x04C11DB7, initial 0xFFFFFFFF, no reflection, no final
// inversion, fed with little-endian 32-bit words. Trailing (length % 4) bytes
// are not covered; fewer than 4 bytes give 0xFFFFFFFF.
quint32 crc32Mpeg2(const void *data, quint32 length);
inline quint32 crc32Mpeg2(const QByteArray &data)
{
    return crc32Mpeg2(data.constData(), quint32(data.size()));
}

// The reflected CRC-32 of gzip/zlib over the whole 32-bit words only;
// fewer than 4 bytes give 0.
quint32 crc32usingGzipPolynomial(const void *data, quint32 length);

// gzip stream (level 9, window bits 31); empty input gives empty output.
QByteArray gzipCompress(const QByteArray &input);

namespace Frame {

constexpr quint8 StartByte = 0x68;           // 'h'
constexpr int HeaderSize = 88;
constexpr int HeaderCrcSpan = 84;            // bytes covered by headerCrc
constexpr int DashFillerSize = 1372;         // filler after a data header sent by the dash
constexpr int PasswordHashSize = 64;
constexpr quint32 NoDataCrc = 0xFFFFFFFFu;   // crc32Mpeg2 of no data

#pragma pack(push, 1)
struct FrameHeader
{
    quint8 startByte;
    quint8 action;           // ActionTypes
    quint8 dataOrCommand;    // MessageDataTypes or CommandsEnum
    quint8 senderModelId;    // DeviceModelId
    quint32 parameter;
    quint32 dataCrc;
    quint32 dataLength;
    quint8 passwordHash[PasswordHashSize];
    quint8 extraByte;
    quint8 spareByte;
    quint8 lineEnd[2];       // CR LF
    quint32 headerCrc;       // crc32Mpeg2 of bytes 0..83
};
#pragma pack(pop)

static_assert(sizeof(FrameHeader) == HeaderSize, "frame header is 88 bytes");
static_assert(offsetof(FrameHeader, action) == 1, "layout");
static_assert(offsetof(FrameHeader, dataOrCommand) == 2, "layout");
static_assert(offsetof(FrameHeader, senderModelId) == 3, "layout");
static_assert(offsetof(FrameHeader, parameter) == 4, "layout");
static_assert(offsetof(FrameHeader, dataCrc) == 8, "layout");
static_assert(offsetof(FrameHeader, dataLength) == 12, "layout");
static_assert(offsetof(FrameHeader, passwordHash) == 16, "layout");
static_assert(offsetof(FrameHeader, extraByte) == 80, "layout");
static_assert(offsetof(FrameHeader, spareByte) == 81, "layout");
static_assert(offsetof(FrameHeader, lineEnd) == 82, "layout");
static_assert(offsetof(FrameHeader, headerCrc) == 84, "layout");

// A header with start byte, line end and zeroes elsewhere.
FrameHeader blankHeader();
// Stores crc32Mpeg2 of bytes 0..83 in headerCrc.
void sealHeader(FrameHeader &h);
// Start byte, CR LF and header CRC all correct.
bool isValidHeader(const FrameHeader &h);
bool isValidHeader(const QByteArray &bytes88);

QByteArray toBytes(const FrameHeader &h);
FrameHeader fromBytes(const QByteArray &bytes88);   // bytes88 must hold 88 bytes

// A sealed command header (action CommandMessage, no payload).
FrameHeader commandHeader(quint8 command, quint32 parameter, quint8 sender, quint8 extraByte = 0);
// A sealed data header for the given payload (dataLength, dataCrc).
FrameHeader dataHeader(quint8 type, quint32 parameter, quint8 sender, const QByteArray &payload);

} // namespace Frame
