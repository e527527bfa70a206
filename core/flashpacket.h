#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>

// Packets and text lines of the firmware upload. A packet is written raw on
// the socket: packet 0 starts with the firmware file's own image header, then
// every packet carries a 16-byte header and one block of the file.
namespace FlashPacket {

#pragma pack(push, 1)
struct FlashPacketHeader
{
    quint32 packetNum;
    quint32 chunkLength;
    quint32 halfBlockCrc;   // crc32Mpeg2 of the first half block when the chunk is longer, else 0
    quint32 chunkCrc;       // crc32Mpeg2 of the whole chunk
};
#pragma pack(pop)
static_assert(sizeof(FlashPacketHeader) == 16, "packet header is 16 bytes");
static_assert(offsetof(FlashPacketHeader, halfBlockCrc) == 8, "layout");
static_assert(offsetof(FlashPacketHeader, chunkCrc) == 12, "layout");

struct Geometry
{
    quint32 imageHeader;   // H: bytes of the file's own header, sent in front of packet 0
    quint32 block;         // B: file bytes per packet
    quint32 halfBlock;
};

constexpr Geometry PowerModuleGeometry{112, 22528, 11264};
constexpr Geometry DashGeometry{164, 40960, 20480};

// The power module's boot loader (Device_RoktaBoot) or any other (the dash).
Geometry geometryFor(quint8 deviceId);

// Number of packets of a file; 0 when the file is not longer than its header.
quint32 packetCount(quint32 fileSize, const Geometry &g);

// Packet packetNum of image (a number past the last gives the last packet,
// with that number in its header). Empty when the image has no packet.
QByteArray build(const QByteArray &image, quint32 packetNum, const Geometry &g);

// "CONNECT", the byte 7, CR, LF.
QByteArray connectLine();
// Size digits, "FLASH", one byte with the count of characters before it, CR, LF.
QByteArray flashLine(quint32 fileSize);

} // namespace FlashPacket
