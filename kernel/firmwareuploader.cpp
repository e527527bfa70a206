/*
 * Loads a firmware file from the data folder and sends it to the device packet by packet. It
 * reacts both to text replies split from the byte stream (handleReply) and to decoded commands
 * (handleBootCommand). flashFirmware loads the image and asks the device to prepare. A ready
 * answer calls enterUpload, which sets VelmoReflash; from then on each acknowledgement adds the
 * last chunk's image bytes to acked and sends the next packet, until acked reaches size and
 * completion runs. Packets go into two buffers chosen by packet parity, and the next packet is
 * built on the thread pool while the current one is written, so every change of image first waits
 * for those builds.
 */
#include "firmwareuploader.h"

#include "kernellogging.h"
#include "kerneltexts.h"
#include "velmoenums.h"

#include <QFile>
#include <QtConcurrent>

FirmwareUploader::FirmwareUploader(FirmwareUploaderHost *host_, QObject *parent)
    : QObject(parent)
    , host(host_)
{
    ownFlashTimer.setInterval(FlashingMs);
    ownOldBootTimer.setInterval(OldBootFallbackMs);
    connect(&ownFlashTimer, &QTimer::timeout, this, &FirmwareUploader::wifi_flashingTimeout);
    connect(&ownOldBootTimer, &QTimer::timeout, this, &FirmwareUploader::wifi_kostilStariyBootTimeout);
    // Single-shot; unterminatedQuiet re-arms it for the time still missing.
    unterminatedTimer.setSingleShot(true);
    connect(&unterminatedTimer, &QTimer::timeout, this, &FirmwareUploader::unterminatedQuiet);
}

FirmwareUploader::~FirmwareUploader()
{
    // Background packet builds read image, so they must finish before the object goes.
    waitForPreparations();
}

void FirmwareUploader::setIntervalScale(double scale)
{
    ownFlashTimer.setInterval(int(FlashingMs * scale));
    ownOldBootTimer.setInterval(int(OldBootFallbackMs * scale));
}

void FirmwareUploader::useTimers(QTimer *flashing, QTimer *oldBoot)
{
    // Both timers are needed; a null one leaves the current pair in use.
    if (!flashing || !oldBoot)
        return;
    ownFlashTimer.stop();
    ownOldBootTimer.stop();
    flashTimer = flashing;
    oldBootTimer = oldBoot;
}

QByteArray FirmwareUploader::buildPacket(quint32 k) const
{
    return FlashPacket::build(image, k, geometry());
}

FlashPacket::Geometry FirmwareUploader::geometry() const
{
    return FlashPacket::geometryFor(host->deviceId());
}

quint8 &FirmwareUploader::lastProgress()
{
    // The power-module boot loader and every other device keep separate progress values.
    return host->deviceId() == VelmoEnums::Device_RoktaBoot ? lastFlashProgressPdm : lastFlashProgressDash;
}

void FirmwareUploader::waitForPreparations()
{
    for (auto &f : pending)
        f.waitForFinished();
}

void FirmwareUploader::flashFirmware(const QString &fileName)
{
    host->restartKeepOnline();
    const QString damaged = KernelTexts::Firmware::fileDamaged();
    QFile file(host->dataFolderPath() + fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file is never flashed, nor one loaded before.
        resetUploadState();
        emit showInfoMessage(damaged);
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    // No background build may still read the old image while it is replaced.
    waitForPreparations();
    image = content;
    size = quint32(image.size());
    // A file that is not longer than its own image header has no packet to send.
    const quint8 dev = host->deviceId();
    const FlashPacket::Geometry g = (dev == VelmoEnums::Device_Rokta || dev == VelmoEnums::Device_RoktaBoot)
        ? FlashPacket::PowerModuleGeometry
        : FlashPacket::DashGeometry;
    if (FlashPacket::packetCount(size, g) == 0) {
        resetUploadState();
        emit showInfoMessage(damaged);
        return;
    }
    const int status = host->velmoStatus();
    // The prepare command goes out only while the device is online or in its boot loader;
    // otherwise the image waits loaded, and a later BOOT reply sends the flash line for it.
    if (status == VelmoEnums::VelmoOnline || status == VelmoEnums::VelmoBootOnline) {
        host->queueCommand(VelmoEnums::PrepareToFlash, size);
        // The flashing timer now bounds the wait for the device to get ready.
        flashTimer->start();
    }
}

void FirmwareUploader::requestNotSent()
{
    const int status = host->velmoStatus();
    // During an upload, an unsent request changes nothing.
    if (status == VelmoEnums::VelmoReflash)
        return;
    flashTimer->stop();
    oldBootTimer->stop();
    resetUploadState();
}

void FirmwareUploader::enterUpload()
{
    // From here on, acknowledgements in both reply paths count as upload steps.
    host->setVelmoStatus(VelmoEnums::VelmoReflash);
    packet = 0;
    acked = 0;
    lastChunkBytes = 0;
    flashTimeoutCount = 0;
    lastProgress() = 0;
    // 1 shows that the upload has begun.
    emit progressMoving(1);
}

void FirmwareUploader::resetUploadState()
{
    // Waits first, so no background build still reads the image being cleared.
    waitForPreparations();
    packet = 0;
    acked = 0;
    lastChunkBytes = 0;
    buffers[0].clear();
    buffers[1].clear();
    image.clear();
    size = 0;
}

void FirmwareUploader::buildNow(quint32 k)
{
    // Buffer and build slot are chosen by parity: packets 6 and 7 use slots 0 and 1.
    QFuture<QByteArray> &f = pending[k % 2];
    f.waitForFinished();   // never two preparations of one buffer
    // A result still pending for this slot is discarded and replaced by a build done here, on this
    // thread.
    f = QFuture<QByteArray>();
    buffers[k % 2] = FlashPacket::build(image, k, geometry());
}

void FirmwareUploader::sendStep()
{
    if (size == 0)
        return;   // nothing loaded: no packet and no progress
    const quint32 k = packet;
    const quint32 next = k + 1;
    QFuture<QByteArray> &current = pending[k % 2];
    // A build started by the previous step for this packet is taken over; without one, the buffer
    // already holds what buildNow put there.
    if (current.isValid()) {
        buffers[k % 2] = current.result();   // its preparation finishes first
        current = QFuture<QByteArray>();
    }
    QFuture<QByteArray> &following = pending[next % 2];
    following.waitForFinished();
    // Builds packet k+1 on the thread pool while packet k is written.
    following = QtConcurrent::run(QThreadPool::globalInstance(), FlashPacket::build, image, next, geometry());

    const qint64 written = host->writeRaw(buffers[k % 2]);
    // The first 16 written bytes are not counted as image bytes: 1040 bytes written count 1024 on
    // the next acknowledgement.
    if (written >= 16)
        lastChunkBytes = quint32(written - 16);

    // Progress by acknowledged bytes, computed in 64 bits so acked * 100 cannot overflow: 51200 of
    // 204800 gives 25.
    const quint32 p = quint32(quint64(acked) * 100 / size);
    quint8 &last = lastProgress();
    if (p > last) {
        last = quint8(p);
        emit progressMoving(p);
        // Above 98 the stored value drops back to 0, so the next upload reports from the start.
        if (last > 98)
            last = 0;
    }
}

void FirmwareUploader::completion()
{
    flashTimer->stop();
    host->setVelmoStatus(VelmoEnums::VelmoOffline);
    // Read now, before the reset and the reports below.
    const bool pdm = host->deviceId() == VelmoEnums::Device_RoktaBoot;
    resetUploadState();
    lastProgress() = 0;
    emit progressMoving(100);
    host->refreshLocalFirmwares();
    if (pdm)
        emit hideBusy();
    emit showInfoMessage(KernelTexts::Firmware::installed());
    host->setCurrFirmwareVersion(QString());
    host->restartKeepOnline();
}

void FirmwareUploader::parseBootloaderMessage(const QByteArray &chunk)
{
    // feed returns the complete replies found so far; holdsText tells whether text without its end
    // remains.
    const QList<QByteArray> complete = replies.feed(chunk);
    for (const QByteArray &reply : complete)
        handleReply(reply);
    if (replies.holdsText()) {
        // The quiet time runs from this read. A running timer is not started
        // again for every read (each start registers a new timer): when it
        // runs out early, it waits for the rest (see unterminatedQuiet).
        lastHeldRead.start();
        if (!unterminatedTimer.isActive())
            unterminatedTimer.start(UnterminatedReplyMs);
    } else {
        unterminatedTimer.stop();
    }
}

void FirmwareUploader::unterminatedQuiet()
{
    const qint64 quiet = lastHeldRead.elapsed();
    // A read since the timer was armed moved the quiet start: with a limit L and 40 ms of quiet,
    // it waits L − 40 ms more.
    if (quiet < UnterminatedReplyMs) {
        unterminatedTimer.start(int(UnterminatedReplyMs - quiet));
        return;
    }
    takeUnterminatedReply();
}

void FirmwareUploader::connectionEnded()
{
    // A closed connection takes a held reply at once instead of waiting out the quiet time.
    if (!replies.holdsText())
        return;
    unterminatedTimer.stop();
    takeUnterminatedReply();
}

void FirmwareUploader::takeUnterminatedReply()
{
    const QByteArray reply = replies.takeUnterminated();
    if (!reply.isEmpty())
        handleReply(reply);
}

void FirmwareUploader::handleReply(const QByteArray &reply)
{
    // Replies are ':'-separated fields; fewer than two give nothing to act on.
    const QStringList fields = QString::fromUtf8(reply).split(QLatin1Char(':'));
    if (fields.size() < 2)
        return;
    host->clearReplyWait();
    const QString f = fields.at(0);
    const QString second = fields.at(1);

    // The boot loader announced itself: the version is forgotten and the connect line is sent.
    if (f == QLatin1String("bootloader")) {
        host->setCurrFirmwareVersion(QString());
        host->writeRaw(FlashPacket::connectLine());
        host->setDeviceId(VelmoEnums::Device_Velmo7Boot);
        return;
    }
    // An ERROR reply ends the upload in any status. TIMEOUT clears the whole upload state, while
    // any other cause drops only the image, keeping size.
    if (f == QLatin1String("ERROR")) {
        host->setVelmoStatus(VelmoEnums::VelmoOffline);
        flashTimer->stop();
        host->restartKeepOnline();
        emit progressMoving(100);
        host->refreshLocalFirmwares();
        if (second == QLatin1String("TIMEOUT")) {
            lastProgress() = 0;
            emit progressMoving(100);
            emit showInfoMessage(KernelTexts::Firmware::tryAgain());
            resetUploadState();
            flashTimer->stop();
        } else {
            emit showInfoMessage(KernelTexts::Firmware::wifiOrFileDamaged());
            waitForPreparations();
            image.clear();
        }
        return;
    }
    if (f == QLatin1String("BOOT")) {
        if (second != host->currFirmwareVersion())
            host->setCurrFirmwareVersion(second);
        // An empty version after BOOT means the connect line is sent again instead.
        if (host->currFirmwareVersion().isEmpty()) {
            host->writeRaw(FlashPacket::connectLine());
        } else {
            host->setVelmoStatus(VelmoEnums::VelmoBootOnline);
            emit popUpSignal(KernelTexts::Firmware::deviceInUpdateMode());
            host->setDeviceId(VelmoEnums::Device_Velmo7Boot);
            // With an image loaded, the flash line goes out and the old-boot timer starts.
            // FLASHREADY stops that timer; if the timer runs out first, the upload starts anyway.
            if (size > 0) {
                host->writeRaw(FlashPacket::flashLine(size));
                oldBootTimer->start();
                lastProgress() = 0;
            }
        }
    }
    if (f == QLatin1String("FLASHREADY")) {
        oldBootTimer->stop();
        if (host->velmoStatus() == VelmoEnums::VelmoBootOnline)
            enterUpload();
        // No return here: with the status now VelmoReflash, the checks below end in sendStep,
        // which sends the first packet.
        buildNow(packet);
    }

    const int status = host->velmoStatus();
    // While online, only 2BOOT matters: it restarts keep-online when that is running.
    if (status == VelmoEnums::VelmoOnline) {
        if (f == QLatin1String("2BOOT") && host->isKeepOnlineActive())
            host->restartKeepOnline();
        return;
    }
    if (status != VelmoEnums::VelmoReflash)
        return;
    // Every reply during an upload restarts the flashing timer.
    flashTimer->start();
    if (f == QLatin1String("W"))
        return;
    if (f == QLatin1String("TIMEOUT") || f == QLatin1String("BADCRC")) {
        bool ok = false;
        const int n = second.toInt(&ok);
        // The device names the packet to repeat; an unreadable or negative number restarts from
        // packet 0.
        packet = ok && n >= 0 ? quint32(n) : 0;
        if (f == QLatin1String("TIMEOUT")) {
            ++flashTimeoutCount;
            // At the 5th and 10th timeout, and at every one after the 15th, the connection is
            // renewed instead of resending.
            if (flashTimeoutCount == 5 || flashTimeoutCount == 10 || flashTimeoutCount > 15) {
                host->reconnect();
                return;
            }
        }
        buildNow(packet);
        sendStep();
        return;
    }
    if (f == QLatin1String("DONE")) {
        flashTimeoutCount = 0;
        // The last packet was confirmed, so its image bytes count as acknowledged.
        acked += lastChunkBytes;
        lastChunkBytes = 0;
        ++packet;
        if (size > 0 && acked >= size)
            completion();
        else
            sendStep();
        return;
    }
    // Any other reply during an upload sends the current packet.
    sendStep();
}

void FirmwareUploader::endWithError(const QString &text)
{
    qCDebug(lcFirmware) << "upload ended with an error";
    host->setVelmoStatus(VelmoEnums::VelmoOffline);
    flashTimer->stop();
    host->restartKeepOnline();
    lastProgress() = 0;
    emit progressMoving(100);
    host->refreshLocalFirmwares();
    resetUploadState();
    emit showInfoMessage(text);
}

void FirmwareUploader::handleBootCommand(quint8 command, quint32 parameter, quint8 extraByte)
{
    const int status = host->velmoStatus();
    switch (command) {
    case VelmoEnums::DeviceSerialNum:
        // In the boot loader with an image loaded, the serial number reply sends the prepare
        // command again.
        if (status == VelmoEnums::VelmoBootOnline && size > 0) {
            lastProgress() = 0;
            host->resetResendCounter();
            host->queueCommand(VelmoEnums::PrepareToFlash, size);
        }
        break;
    case VelmoEnums::ReadyToFlash:
        emit hideBusy();
        if (size == 0)
            break;
        // Only a size that matches the loaded image starts the upload; in either case the current
        // packet is built and sent.
        if (status == VelmoEnums::VelmoBootOnline && parameter == size) {
            enterUpload();
            host->resetResendCounter();
            flashTimer->start();
            lastBlockGrace = false;
        }
        buildNow(packet);
        sendStep();
        break;
    case VelmoEnums::FlashPacketVerify:
        if (status != VelmoEnums::VelmoReflash || size == 0)
            break;
        flashTimer->start();
        ++packet;
        acked += lastChunkBytes;
        lastChunkBytes = 0;
        flashTimeoutCount = 0;
        if (acked >= size)
            completion();
        else
            sendStep();
        break;
    case VelmoEnums::FlashPacketTimeout:
    case VelmoEnums::FlashPacketBadCrc:
        if (status != VelmoEnums::VelmoReflash || size == 0)
            break;
        flashTimer->start();
        packet = parameter;
        // In this path the fifth timeout renews the connection and ends the upload with an error.
        if (command == VelmoEnums::FlashPacketTimeout && ++flashTimeoutCount == 5) {
            host->reconnect();
            endWithError(KernelTexts::Firmware::tryAgainWifi());
            break;
        }
        buildNow(packet);
        sendStep();
        break;
    case VelmoEnums::ErrorMessage:
    case VelmoEnums::FlashingAbort: {
        if (status != VelmoEnums::VelmoReflash)
            break;
        QString text;
        if (command == VelmoEnums::FlashingAbort) {
            text = KernelTexts::Firmware::tryAgainWifi() + QLatin1Char('!');
        } else {
            switch (extraByte) {
            case VelmoEnums::Error_BadFirmware:
                text = KernelTexts::Firmware::fileDamaged();
                break;
            case VelmoEnums::Error_Timeout:
                text = KernelTexts::Firmware::tryAgain() + QLatin1Char('!');
                break;
            case VelmoEnums::Error_SettingsSize:
                text = KernelTexts::Firmware::settingsSizeMismatch();
                break;
            default:
                text = KernelTexts::Firmware::wifiOrFileDamaged() + QLatin1Char('!');
            }
        }
        endWithError(text);
        break;
    }
    default:
        break;
    }
}

void FirmwareUploader::wifi_kostilStariyBootTimeout()
{
    // If FLASHREADY never came, the upload starts anyway once the old-boot time has passed.
    if (host->velmoStatus() == VelmoEnums::VelmoBootOnline)
        enterUpload();
    oldBootTimer->stop();
}

void FirmwareUploader::wifi_flashingTimeout()
{
    if (host->velmoStatus() != VelmoEnums::VelmoReflash) {
        // The device never got ready to take the file: the installation has
        // failed, and says so; a boot loader that answers late finds no image.
        host->setVelmoStatus(VelmoEnums::VelmoOffline);
        flashTimer->stop();
        oldBootTimer->stop();
        emit progressMoving(100);
        emit hideBusy();
        host->refreshLocalFirmwares();
        resetUploadState();
        emit showInfoMessage(KernelTexts::Firmware::tryAgainWifi());
        return;
    }
    // When what is left fits in one block, the first timeout is forgiven and one more flashing
    // interval is allowed; the next timeout ends the upload.
    if (!lastBlockGrace && size - acked <= geometry().block) {
        lastBlockGrace = true;
        return;
    }
    lastBlockGrace = false;
    host->setVelmoStatus(VelmoEnums::VelmoOffline);
    flashTimer->stop();
    host->restartKeepOnline();
    host->refreshLocalFirmwares();
    emit progressMoving(100);
    emit showInfoMessage(KernelTexts::Firmware::tryAgainWifi());
    resetUploadState();
}
