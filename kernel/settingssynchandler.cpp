/*
 * Handles the device's answers about settings synchronisation. `attach` registers handlers on an
 * `IncomingDispatch` for the sync checks, the password answer, resend requests, the verified
 * acknowledgement and the two settings images. Every handler works on the kernel `k` directly: it
 * emits the kernel's signals, updates its skin mode and flags, and queues frames through
 * `k.sendToVelmoQueue`. Two counters live between frames: `resendCount`, which the before-command
 * hook clears for any other command, and `settingsReadAttempts`, which is cleared when an image of
 * acceptable length arrives. Received images are copied into the kernel's buffers and then loaded
 * with `refreshOnly`, so the image store checks them, stores them and fills the model.
 */
#include "settingssynchandler.h"

#include "incomingdispatch.h"
#include "kerneltexts.h"
#include "outgoingframe.h"
#include "sendqueue.h"
#include "settingsapply.h"
#include "settingsimages.h"
#include "skinspos.h"
#include "velmo.h"
#include "velmoenums.h"

#include <cstring>

namespace {
// A dash sync check with 255 in its extra byte carries no skin mode, so the current mode is kept.
constexpr quint8 NoSkinMode = 255;
}

void SettingsSyncHandler::attach(IncomingDispatch &d)
{
    // Only an unbroken run of resend requests counts toward `ResendLimit`: any other command
    // header starts the count again from zero.
    d.setBeforeCommand([this](const Frame::FrameHeader &h) {
        if (h.dataOrCommand != VelmoEnums::AskResendPrevPacket)
            resendCount = 0;
    });
    d.addCommand(VelmoEnums::CheckSettingsSync, [this](const Frame::FrameHeader &h) { syncCheck(h); });
    d.addCommand(VelmoEnums::CheckPdmSettingsSync, [this](const Frame::FrameHeader &h) { syncCheck(h); });
    d.addCommand(VelmoEnums::SettingsPasswordBad, [this](const Frame::FrameHeader &h) { passwordAnswer(h); });
    d.addCommand(VelmoEnums::AskResendPrevPacket, [this](const Frame::FrameHeader &h) { resendRequest(h); });
    // `VerifiedOk` only ends the busy indication; no state changes.
    d.addCommand(VelmoEnums::VerifiedOk, [this](const Frame::FrameHeader &) { emit k.hideBusy(); });
    // The image handlers ignore the parameter and the extra byte of the data frame; only the
    // payload matters.
    d.addData(VelmoEnums::AllData, [this](const QByteArray &p, quint32, quint8) { dashImage(p); });
    d.addData(VelmoEnums::PdmCommonSettings, [this](const QByteArray &p, quint32, quint8) { pdmImage(p); });
}

void SettingsSyncHandler::syncCheck(const Frame::FrameHeader &h)
{
    emit k.hideBusy();
    if (h.dataOrCommand == VelmoEnums::CheckSettingsSync) {
        // The mode is taken over only when it differs from the current one, and a set
        // `skipSkinModeSync` suppresses it for this one check.
        if (h.extraByte != NoSkinMode && h.extraByte != k.curSkinMode) {
            // A mode beyond the six of a skin is not taken over.
            if (!k.skipSkinModeSync && h.extraByte < SkinsPos::ModesCount) {
                k.curSkinMode = h.extraByte;
                emit k.skinModeChanged(h.extraByte);
            }
        }
        // Cleared after every dash sync check, whether or not the mode was taken, so a skip covers
        // the next check only.
        k.skipSkinModeSync = 0;
    } else {
        // Bit 0 of the power module's extra byte is the EEPROM state, for example 0x03 gives true
        // and 0x02 gives false.
        k.IsPdmEeepromOk = (h.extraByte & 0x01) != 0;
    }
    // Parameter 0 means the settings differ and the sync dialog is shown; any other value marks
    // the link synced and restarts keep-online at its interval.
    if (h.parameter == 0) {
        emit k.showSyncDiaglog(false);
    } else {
        k.link->setSettingsSynced(true);
        emit k.popUpSignal(KernelTexts::Sync::connectedAndSynced());
        emit k.configChangedSignal();
        emit k.syncCompletedSignal();
        k.link->restartKeepOnline(LinkTiming::KeepOnlineMs);
    }
}

void SettingsSyncHandler::passwordAnswer(const Frame::FrameHeader &h)
{
    // A refused password is not offered again.
    k.pdmPasswordCredential.clear();
    emit k.hideBusy();
    // A nonzero parameter shows the sync dialog with true; zero completes the sync and emits the
    // password-dialog signal with false.
    if (h.parameter != 0) {
        emit k.showSyncDiaglog(true);
    } else {
        emit k.syncCompletedSignal();
        emit k.showPdmSettingsPasswordDialog(false);
    }
}

void SettingsSyncHandler::resendRequest(const Frame::FrameHeader &h)
{
    // With `ResendLimit` 3, the first and second requests in a row repeat the last frame, and the
    // third gives up and shows the text for its parameter.
    ++resendCount;
    if (resendCount < ResendLimit) {
        // The last sent entry goes through the kernel's queue entry again, so a `GetLogFile`
        // request passes the kernel's log-name check once more.
        const SendQueueEntry &last = k.link->queue()->lastSentEntry();
        k.sendToVelmoQueue(last.action, last.dataOrCommand, last.parameter);
        return;
    }
    emit k.hideBusy();
    const QString text = DeviceAnswers::resendGiveUpText(h.parameter);
    if (!text.isEmpty())
        emit k.showInfoMessage(text);
    resendCount = 0;
}

void SettingsSyncHandler::answerOfWrongLength()
{
    emit k.hideBusy();
    // With `ReadRetries` 2, the first two wrong-length answers ask for the settings again; the
    // third shows a message and clears the count.
    if (settingsReadAttempts < ReadRetries) {
        ++settingsReadAttempts;
        k.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
        return;
    }
    // The device keeps answering with an image of another layout: asking
    // again would never end.
    settingsReadAttempts = 0;
    emit k.showInfoMessage(KernelTexts::Sync::settingsUnreadable());
}

void SettingsSyncHandler::dashImage(const QByteArray &payload)
{
    const int size = int(payload.size());
    // Only the size decides refusal; a shorter image of the older layout is accepted and completed
    // below.
    if (DashImage::accept(size) == DashImage::Acceptance::Refused) {
        // Never copied beyond what arrived: the image stays, the dash is asked again.
        answerOfWrongLength();
        return;
    }
    settingsReadAttempts = 0;
    // Only the bytes that arrived are copied: the rest of the buffer keeps its earlier contents
    // unless the extra-block branch below rewrites them.
    std::memcpy(k.velmoSettingsImage, payload.constData(), size_t(size));
    SettingsImages store = k.imageStore();
    // For a short image the extra block gets its defaults and the old settings are moved into it.
    // When that move reports true and an online `Velmo7` is connected, the whole image is flashed
    // back. Otherwise, firmware numbered above 0.945 is sent only the extra block.
    if (DashImage::extraBlockMissing(k.velmoSettingsImage, size)) {
        store.loadDefaultExtraSettings();
        if (store.transferOldExtraSettings()) {
            if (k.link->velmoStatus() != VelmoEnums::VelmoOffline && k.deviceId == VelmoEnums::Device_Velmo7)
                k.sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::AllData, 0);
        } else if (OutgoingFrame::dashFirmwareNumber(k.currFirmwareVersion) > 0.945) {
            k.sendToVelmoQueue(VelmoEnums::FlashData, VelmoEnums::DashExtraSettingsData, 0);
        }
    }
    // Checked, stored and handed to the model from the buffer just filled.
    store.loadVelmoSettingsImage(true);
    k.link->setSettingsSynced(true);
    emit k.hideBusy();
    emit k.popUpSignal(KernelTexts::Sync::dashSettingsLoaded());
    emit k.configChangedSignal();
    emit k.newConfigDownloadedFromVelmo();
    emit k.syncCompletedSignal();
}

void SettingsSyncHandler::pdmImage(const QByteArray &payload)
{
    // The power-module image must match the size exactly; there is no shorter layout to complete.
    if (payload.size() != PdmImage::ImageSize) {
        answerOfWrongLength();
        return;
    }
    settingsReadAttempts = 0;
    // The module answered: an entered password has served its purpose.
    k.pdmPasswordCredential.clear();
    std::memcpy(k.pdmSettingsImage, payload.constData(), PdmImage::ImageSize);
    // Checked, stored and handed to the model from the buffer just filled.
    const bool sound = k.imageStore().loadPdmSettingsImage(true);
    emit k.hideBusy();
    if (!sound)
        return;   // the defaults stay local; the store told the user
    k.link->setSettingsSynced(true);
    emit k.popUpSignal(KernelTexts::Sync::pdmSettingsLoaded());
    emit k.configChangedSignal();
    emit k.newConfigDownloadedFromVelmo();
    emit k.syncCompletedSignal();
}
