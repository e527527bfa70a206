/*
 * Builds the firmware upload stream. geometryFor picks the layout for the target, and packetCount
 * splits the file body after its image header into blocks. build cuts one block, stores its CRCs
 * in a 16-byte header and, for packet 0, puts the image header in front.
 */
#include "flashpacket.h"

#include "framecodec.h"
#include "velmoenums.h"

namespace FlashPacket {

Geometry geometryFor(quint8 deviceId)
{
    return deviceId == VelmoEnums::Device_RoktaBoot ? PowerModuleGeometry : DashGeometry;
}

quint32 packetCount(quint32 fileSize, const Geometry &g)
{
    if (fileSize <= g.imageHeader)
        return 0;
    const quint32 body = fileSize - g.imageHeader;
    // Rounds up. For example, a dash file of 164 + 40961 bytes has a 40961-byte body, which gives
    // 2 packets.
    return body / g.block + (body % g.block ? 1 : 0);
}

QByteArray build(const QByteArray &image, quint32 packetNum, const Geometry &g)
{
    const quint32 size = quint32(image.size());
    const quint32 count = packetCount(size, g);
    if (count == 0)
        return QByteArray();
    if (packetNum >= count)
        packetNum = count - 1;
    const quint32 offset = g.imageHeader + packetNum * g.block;
    // Only the last packet can be shorter than a block.
    const quint32 length = offset < size ? qMin(size - offset, g.block) : 0;
    const char *chunk = image.constData() + offset;

    FlashPacketHeader h;
    h.packetNum = packetNum;
    h.chunkLength = length;
    // The half-block CRC is computed only when the chunk runs past half a block.
    h.halfBlockCrc = length > g.halfBlock ? crc32Mpeg2(chunk, g.halfBlock) : 0;
    h.chunkCrc = crc32Mpeg2(chunk, length);

    QByteArray out;
    out.reserve(int((packetNum == 0 ? g.imageHeader : 0) + sizeof h + length));
    if (packetNum == 0)
        out.append(image.constData(), int(g.imageHeader));
    out.append(reinterpret_cast<const char *>(&h), int(sizeof h));
    out.append(chunk, int(length));
    return out;
}

QByteArray connectLine()
{
    QByteArray line("CONNECT");
    // "CONNECT" has 7 characters, so the count byte is 7.
    line.append(char(line.size()));
    line.append("\r\n");
    return line;
}

QByteArray flashLine(quint32 fileSize)
{
    QByteArray line = QByteArray::number(fileSize) + "FLASH";
    // For example, size 1000 gives "1000FLASH", 9 characters, so the byte 9 follows.
    line.append(char(line.size()));
    line.append("\r\n");
    return line;
}

} // namespace FlashPacket
