// The link's frame reception: a byte stream cut into reads, handed to
// DeviceLink::processChunk as the socket would, plus the header check on
// any 88 bytes.
//
// Input: byte 0 chooses the options (bit 0: re-seal every header-shaped
// block so the fuzzer gets past the header CRC; bits 1..7: read size, at
// least a 512th of the stream), the rest is the stream.

#include "fuzzer.h"

#include "devicelink.h"
#include "framecodec.h"
#include "linktiming.h"
#include "loglists.h"
#include "pdmimage.h"
#include "velmoenums.h"



extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    const quint8 options = data[0];
    QByteArray stream = FuzzSupport::bytes(data + 1, size - 1);
    if (options & 1)
        FuzzSupport::resealFrames(stream);

    // The header check on raw bytes, whatever their count.
    Frame::isValidHeader(stream.left(Frame::HeaderSize));
    if (stream.size() >= Frame::HeaderSize)
        Frame::isValidHeader(Frame::fromBytes(stream.left(Frame::HeaderSize)));

    DeviceLink link;
    DeviceLink::Hooks hooks;
    quint32 sink = 0;
    hooks.incomingCommand = [&](const Frame::FrameHeader &h) { sink += h.parameter; };
    hooks.incomingData = [&](const QByteArray &payload, quint8 type, quint32, quint8) {
        sink += FuzzSupport::touch(payload.constData(), size_t(payload.size()));
        if (type == VelmoEnums::LogsFileListData && LogLists::isAcceptedPayload(payload))
            sink += quint32(LogLists::logsFilesList(payload).size());
    };
    hooks.bootloaderChunk = [&](const QByteArray &chunk) { sink += quint32(chunk.size()); };
    hooks.applicationActive = [] { return true; };
    hooks.deviceId = [] { return quint8(VelmoEnums::Device_Velmo7); };
    link.setHooks(hooks);

    // One-byte reads split every header and payload; a long stream (a whole
    // settings image) is split into at most MaxReads reads, which still cut
    // its header and payload.
    constexpr qsizetype MaxReads = 512;
    const qsizetype step = qMax(1 + qsizetype(options >> 1) * 37, (stream.size() + MaxReads - 1) / MaxReads);
    for (qsizetype at = 0; at < stream.size(); at += step)
        link.processChunk(stream.mid(at, step));
    // The link never holds more than a whole header while scanning, nor more
    // than the largest payload it accepts.
    const quint32 countLimit = link.payloadExpected() ? LinkLimits::MaxPayloadLength : quint32(Frame::HeaderSize - 1);
    if (link.rxPayloadSize() > qsizetype(LinkLimits::MaxPayloadLength) || link.rxCount() > countLimit)
        std::abort();
    return int(sink & 0);
}

QVector<QByteArray> fuzzSeeds()
{
    const quint8 dash = VelmoEnums::Device_Velmo7;
    const quint8 pdm = VelmoEnums::Device_Rokta;
    QByteArray logList;
    for (int i = 0; i < 5; ++i) {
        LogListEntry e{quint8(20 * i), 1700000000u + quint32(i) * 3600, 1700001800u + quint32(i) * 3600};
        logList += QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    }
    // The power module sends its whole image as it is.
    QByteArray image(PdmImage::ImageSize, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 13 + i / 256) & 0xFF);

    QByteArray stream;
    stream += Frame::toBytes(Frame::commandHeader(VelmoEnums::CheckSettingsSync, 1, dash));
    // The dash sends filler between a data header and its payload.
    const QByteArray filler(Frame::DashFillerSize, '\0');
    stream += Frame::toBytes(Frame::dataHeader(VelmoEnums::LogsFileListData, 0, dash, logList)) + filler + logList;
    stream += Frame::toBytes(Frame::dataHeader(VelmoEnums::VelmoSerialNumData, 4242, dash, QByteArray())) + filler;
    stream += Frame::toBytes(Frame::dataHeader(VelmoEnums::PdmCommonSettings, 0, pdm, image)) + image;
    stream += Frame::toBytes(Frame::commandHeader(VelmoEnums::GetTrip, 77, pdm));

    QVector<QByteArray> seeds;
    for (quint8 options : {quint8(0), quint8(1), quint8(0x20), quint8(0xFF)})
        seeds << QByteArray(1, char(options)) + stream;
    seeds << QByteArray(1, '\0') + "bootloader:S0.95\r\n";
    return seeds;
}
