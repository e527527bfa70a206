// The dash boot loader's text lines, through
// FirmwareUploader::parseBootloaderMessage with a small fake host.
//
// Input: byte 0 chooses the start (bit 0: a firmware file is loaded first;
// bits 1..2: link status Offline, Online, BootOnline or Reflash), the rest is
// split at '\n' into the chunks the link hands over.

#include "fuzzer.h"

#include "firmwareuploader.h"
#include "velmoenums.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

struct Host : FirmwareUploaderHost
{
    int status = VelmoEnums::VelmoOnline;
    quint8 device = VelmoEnums::Device_Velmo7;
    QString version = QStringLiteral("S0.95");
    QString folder;
    qint64 written = 0;

    int velmoStatus() const override { return status; }
    void setVelmoStatus(int s) override { status = s; }
    quint8 deviceId() const override { return device; }
    void setDeviceId(quint8 id) override { device = id; }
    QString currFirmwareVersion() const override { return version; }
    void setCurrFirmwareVersion(const QString &v) override { version = v; }
    qint64 writeRaw(const QByteArray &b) override
    {
        written += b.size();
        FuzzSupport::touch(b.constData(), size_t(b.size()));
        return b.size();
    }
    void queueCommand(quint8, quint32) override {}
    void restartKeepOnline() override {}
    bool isKeepOnlineActive() const override { return true; }
    void reconnect() override {}
    void clearReplyWait() override {}
    void resetResendCounter() override {}
    void refreshLocalFirmwares() override {}
    QString dataFolderPath() const override { return folder; }
};

const char FirmwareName[] = "velmo7_fuzz.bin";

// A dash firmware file of three packets (the last one short).
QString firmwareFolder()
{
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        QByteArray image(164 + 2 * 40960 + 1000, Qt::Uninitialized);
        for (int i = 0; i < image.size(); ++i)
            image[i] = char((i * 7 + i / 251) & 0xFF);
        QFile f(dir.path() + QLatin1Char('/') + QLatin1String(FirmwareName));
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
            std::abort();
        written = true;
    }
    return dir.path() + QLatin1Char('/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    static const int statuses[] = {VelmoEnums::VelmoOffline, VelmoEnums::VelmoOnline, VelmoEnums::VelmoBootOnline,
                                   VelmoEnums::VelmoReflash};
    Host host;
    host.folder = firmwareFolder();
    host.status = statuses[(data[0] >> 1) & 3];
    {
        FirmwareUploader uploader(&host);
        if (data[0] & 1)
            uploader.flashFirmware(QLatin1String(FirmwareName));
        const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
        for (const QByteArray &chunk : input.split('\n'))
            uploader.parseBootloaderMessage(chunk);
        if (uploader.bytesAcked() > uploader.firmwareSize() + 40960)
            std::abort();
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    const QByteArray upload = "bootloader:\nBOOT:S0.96\nFLASHREADY:\nDONE:0\nW:\nBADCRC:1\nDONE:1\nTIMEOUT:2\nDONE:2\n";
    seeds << QByteArray(1, char(1 | 2 << 1)) + upload;
    seeds << QByteArray(1, char(1 | 1 << 1)) + upload;
    seeds << QByteArray(1, char(1 | 3 << 1)) + "DONE:0\nDONE:1\nTIMEOUT:99\nDONE:3\nDONE:4\n";
    seeds << QByteArray(1, char(1 << 1)) + "2BOOT:\nERROR:TIMEOUT\nERROR:CRC\n";
    seeds << QByteArray(1, char(1 | 3 << 1)) + "TIMEOUT:-1\nTIMEOUT:4294967295\nBADCRC:x\n";
    return seeds;
}
