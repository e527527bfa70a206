// The kernel's handlers of what the devices send: one kernel whose link is
// fed the input as the socket would hand it over, so every accepted command
// and payload reaches Velmo's incoming command and data handlers (settings
// images, log lists, logs, trips, reference laps, boot-loader talk).
//
// Input: byte 0 chooses the options (bit 0: re-seal the frames so that they
// pass the CRC checks; bits 1..2: link status Offline, Online, BootOnline or
// Reflash; bit 3: the power module is the linked device; bits 4..7: read
// size, at least a 512th of the stream), the rest is the stream. The kernel
// lives across inputs, as in the program; no socket is ever opened.

#include "fuzzer.h"
#include "testsupport.h"

#include "devicelink.h"
#include "framecodec.h"
#include "linktiming.h"
#include "loglists.h"
#include "pdmimage.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>

namespace {

Velmo &kernel()
{
    static Velmo *v = [] {
        TestSupport::loopbackEndpoints();
        FuzzSupport::ensureApplication();
        QSettings::setDefaultFormat(FuzzSupport::binaryStoreFormat());
        // The kernel's store and files in memory: a sync does not wait for the disk.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FuzzSupport::memoryFolder() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(FuzzSupport::memoryFolder() + QStringLiteral("/data")));
        auto *k = new Velmo;   // lives until the process ends
        return k;
    }();
    return *v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kernel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 options = data[0];
    Velmo &v = kernel();
    v.setVelmoStatus(uint8_t(FuzzSupport::linkStatus(quint8(options >> 1))));
    v.setDeviceId((options & 8) ? VelmoEnums::Device_Rokta : VelmoEnums::Device_Velmo7);
    // The stream in one buffer kept for the run (the reads below are copies
    // of it, as a socket's reads are).
    static QByteArray stream;
    stream.resize(qsizetype(size - 1));
    std::memcpy(stream.data(), data + 1, size - 1);
    if (options & 1)
        FuzzSupport::resealFrames(stream);

    DeviceLink *link = v.deviceLink();
    // Reads as small as one byte split every header, line and payload; a
    // long stream (a settings image) is split into at most MaxReads reads,
    // which still cut its header and payload, so that its cost stays that of
    // its handling rather than of tens of thousands of one-byte reads.
    constexpr qsizetype MaxReads = 512;
    const qsizetype step = qMax(1 + qsizetype(options >> 4) * 211, (stream.size() + MaxReads - 1) / MaxReads);
    for (qsizetype at = 0; at < stream.size(); at += step)
        link->processChunk(stream.mid(at, step));
    // Whatever the handlers queued or started runs before the next input.
    QCoreApplication::processEvents();
    if (link->rxPayloadSize() > qsizetype(LinkLimits::MaxPayloadLength))
        std::abort();
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    const quint8 dash = VelmoEnums::Device_Velmo7;
    const quint8 pdm = VelmoEnums::Device_Rokta;
    const QByteArray filler(Frame::DashFillerSize, '\0');
    auto dashData = [&](quint8 type, quint32 parameter, const QByteArray &payload) {
        return Frame::toBytes(Frame::dataHeader(type, parameter, dash, payload)) + filler + payload;
    };
    auto pdmData = [&](quint8 type, quint32 parameter, const QByteArray &payload) {
        return Frame::toBytes(Frame::dataHeader(type, parameter, pdm, payload)) + payload;
    };
    auto command = [](quint8 code, quint32 parameter, quint8 sender) {
        return Frame::toBytes(Frame::commandHeader(code, parameter, sender));
    };

    QByteArray logList;
    for (int i = 0; i < 3; ++i) {
        LogListEntry e{quint8(30 * i), 1700000000u + quint32(i) * 3600, 1700001800u + quint32(i) * 3600};
        logList += QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    }
    QByteArray dashImage(28876, '\0');
    for (int i = 0; i < dashImage.size(); i += 5)
        dashImage[i] = char(i / 5);
    // The module sends its image as it is, sealed with its CRC.
    PdmSettingsStruct pdmRecord;
    std::memset(&pdmRecord, 0, sizeof pdmRecord);
    auto *pdmBytes = reinterpret_cast<char *>(&pdmRecord);
    for (int i = 4; i < int(sizeof pdmRecord); i += 3)
        pdmBytes[i] = char(i);
    PdmImage::seal(pdmRecord);
    const QByteArray pdmImage(pdmBytes, int(sizeof pdmRecord));

    QByteArray dashStream;
    dashStream += command(VelmoEnums::KeepOnline, 0, dash);
    dashStream += command(VelmoEnums::CheckSettingsSync, 1, dash);
    dashStream += dashData(VelmoEnums::LogsFileListData, 0, logList);
    dashStream += dashData(VelmoEnums::VelmoSerialNumData, 4242, QByteArray());
    dashStream += dashData(VelmoEnums::AllData, 0, dashImage);
    QByteArray pdmStream;
    pdmStream += command(VelmoEnums::KeepOnline, 0, pdm);
    pdmStream += pdmData(VelmoEnums::PdmCommonSettings, 0, pdmImage);
    pdmStream += command(VelmoEnums::GetTrip, 77, pdm);
    pdmStream += command(VelmoEnums::KeepOnline, 0, VelmoEnums::Device_RoktaBoot);

    QVector<QByteArray> seeds;
    for (quint8 options : {quint8(0), quint8(1), quint8(1 | 1 << 1), quint8(1 | 2 << 1), quint8(1 | 0x30)})
        seeds << QByteArray(1, char(options)) + dashStream;
    for (quint8 options : {quint8(8), quint8(8 | 1 | 1 << 1), quint8(8 | 1 | 3 << 1)})
        seeds << QByteArray(1, char(options)) + pdmStream;
    seeds << QByteArray(1, char(1 << 1)) + "bootloader:S0.95\r\n";
    return seeds;
}
