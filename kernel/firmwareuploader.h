#pragma once

#include "bootloaderlines.h"
#include "flashpacket.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

// What the uploader needs of the link that owns it (the kernel).
class FirmwareUploaderHost
{
public:
    virtual ~FirmwareUploaderHost() = default;
    virtual int velmoStatus() const = 0;                 // SocketStatus
    virtual void setVelmoStatus(int status) = 0;
    virtual quint8 deviceId() const = 0;                 // DeviceModelId
    virtual void setDeviceId(quint8 id) = 0;
    virtual QString currFirmwareVersion() const = 0;
    virtual void setCurrFirmwareVersion(const QString &version) = 0;
    // Writes raw bytes when the socket is connected; returns the count written (-1: not connected).
    virtual qint64 writeRaw(const QByteArray &bytes) = 0;
    virtual void queueCommand(quint8 command, quint32 parameter) = 0;
    virtual void restartKeepOnline() = 0;
    virtual bool isKeepOnlineActive() const = 0;
    virtual void reconnect() = 0;                        // abort the socket and connect again
    virtual void clearReplyWait() = 0;
    virtual void resetResendCounter() = 0;
    virtual void refreshLocalFirmwares() = 0;            // getLocalFirmwaresList
    virtual QString dataFolderPath() const = 0;
};

// Installs a firmware file through the dash's text boot loader or the power
// module's frame boot loader. The next packet is built on the global thread
// pool while the current one travels; a buffer's preparation always completes
// before that buffer is written or rebuilt.
class FirmwareUploader : public QObject
{
    Q_OBJECT
public:
    static constexpr int FlashingMs = 10000;
    static constexpr int OldBootFallbackMs = 4000;
    // A reply without a line end is read once no more bytes came for this long.
    static constexpr int UnterminatedReplyMs = 100;

    explicit FirmwareUploader(FirmwareUploaderHost *host, QObject *parent = nullptr);
    ~FirmwareUploader() override;

    void setIntervalScale(double scale);

    // Loads dataFolder + fileName and asks the device to restart into its boot loader.
    void flashFirmware(const QString &fileName);
    // Every received chunk that held no frame header: the boot loader's
    // replies in it are handled once their line ends arrived.
    void parseBootloaderMessage(const QByteArray &chunk);
    // The connection ended: a reply still waiting for its line end is
    // complete (a boot loader may write its last reply and restart at once).
    void connectionEnded();
    // The request to restart into the boot loader was dropped unsent: the
    // installation has not begun and waits for nothing.
    void requestNotSent();
    // Upload commands from the power module's boot loader (sender Device_RoktaBoot).
    void handleBootCommand(quint8 command, quint32 parameter, quint8 extraByte);

    quint32 firmwareSize() const { return size; }
    quint32 packetNum() const { return packet; }
    quint32 bytesAcked() const { return acked; }
    bool hasImage() const { return size > 0; }
    QTimer *flashingTimer() { return flashTimer; }
    QTimer *kostilStariyBootTimer() { return oldBootTimer; }
    // Runs on the link's timers from now on; their timeouts must reach
    // wifi_flashingTimeout and wifi_kostilStariyBootTimeout.
    void useTimers(QTimer *flashing, QTimer *oldBoot);
    // Packet k of the loaded image (the packet builder of the upload).
    QByteArray buildPacket(quint32 k) const;

signals:
    void progressMoving(uint percent);
    void showInfoMessage(QString text);
    void popUpSignal(QString text);
    void hideBusy();

public slots:
    void wifi_flashingTimeout();
    void wifi_kostilStariyBootTimeout();

private:
    // One whole reply of the dash's boot loader, from its known word on.
    void handleReply(const QByteArray &reply);
    void takeUnterminatedReply();
    // The unterminated reply's timer ran out: the reply is taken once no
    // read has come for UnterminatedReplyMs.
    void unterminatedQuiet();
    FlashPacket::Geometry geometry() const;
    void enterUpload();
    void resetUploadState();
    void completion();
    void endWithError(const QString &text);
    void buildNow(quint32 k);
    void sendStep();
    void waitForPreparations();
    quint8 &lastProgress();
    // Last progress reported, one per boot-loader kind.
    quint8 lastFlashProgressDash = 0;
    quint8 lastFlashProgressPdm = 0;

    FirmwareUploaderHost *host;
    QByteArray image;
    quint32 size = 0;
    QByteArray buffers[2];          // packet k lives in buffers[k % 2]
    QFuture<QByteArray> pending[2]; // preparation of the buffer of that parity
    quint32 packet = 0;
    quint32 acked = 0;
    quint32 lastChunkBytes = 0;
    quint8 flashTimeoutCount = 0;
    bool lastBlockGrace = false;
    BootLoaderLines replies;
    QTimer unterminatedTimer;
    QElapsedTimer lastHeldRead;     // since the last read that left text held
    QTimer ownFlashTimer;
    QTimer ownOldBootTimer;
    QTimer *flashTimer = &ownFlashTimer;
    QTimer *oldBootTimer = &ownOldBootTimer;
};
