#pragma once

// The fake owner of a FirmwareUploader for the boot-loader harnesses, and a
// firmware file of three packets in a folder of its own.

#include "fuzzer.h"

#include "firmwareuploader.h"
#include "velmoenums.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QString firmwareFolder();

struct UploaderHost : FirmwareUploaderHost
{
    // Bits 1..2 of a harness's options give the link status.
    explicit UploaderHost(quint8 options)
        : status(FuzzSupport::linkStatus(quint8(options >> 1)))
        , folder(firmwareFolder())
    {
    }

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
