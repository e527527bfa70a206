// The kernel's settings images: loading, defaults, reset, and applying the
// edited settings of both devices (the store itself is SettingsImages).

#include "velmo.h"

#include "gps.h"
#include "pdmothersettings.h"
#include "pdmsettings.h"
#include "settingsapply.h"
#include "settingsimages.h"
#include "skinspos.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"
#include "velmosettings.h"

#include <QDateTime>
#include <QTimer>

namespace {
// The brightness values sent while a slider moves: one time stamp for the
// whole process.
PwmThrottle pwmThrottle;

// Selector of setPwmDuty: which common setting, which command, largest value.
struct PwmField
{
    int selector;
    quint8 command;
    int largest;
};
const PwmField pwmFields[] = {
    {0, VelmoEnums::SetLcdPwm, 100},
    {1, VelmoEnums::SetLedsPwm, 100},
    {3, VelmoEnums::SetLightSensorSensivity, 255},
};

// Shown by applyNewVelmoSettings, in place of sending, when DashApply::messageFor reports the dash
// firmware as outdated.
const QString outdatedDashFirmwareText = QStringLiteral(
    "Версия прошивки Velmo устарела, новые настройки не будут применены.\n\nВам нужно выполнить обновление.");
// Shown by setPdmPasswordSettings when the link is offline, the device is not Device_Rokta or the
// password has fewer than three characters.
const QString passwordRefusedText = QStringLiteral("Ошибка, Пароль НЕ установлен");
} // namespace

// A new SettingsImages is built on every call, so each wrapper below runs on a temporary store
// whose hooks send signals, queue commands and update fields on this Velmo.
SettingsImages Velmo::imageStore()
{
    SettingsImages::Hooks h;
    h.configChanged = [this] { emit configChangedSignal(); };
    h.skinModeChanged = [this](int mode) { emit skinModeChanged(mode); };
    h.queue = [this](uint a, uint t, uint p) { sendToVelmoQueue(a, t, p); };
    h.showInfoMessage = [this](const QString &text) { emit showInfoMessage(text); };
    h.velmoStatus = [this] { return link->velmoStatus(); };
    h.deviceId = [this] { return deviceId; };
    h.setUtcOffset = [this](int seconds) { gps->setUtcOffset(seconds); };
    // A negative logsVerdict leaves IsLogsSettingsMustBeChanged as it was; 1 sets it and any other
    // non-negative value clears it.
    h.dashRefreshed = [this](quint8 skin, quint8 mode, int logsVerdict) {
        curSkinNum = skin;
        curSkinMode = mode;
        if (logsVerdict >= 0)
            IsLogsSettingsMustBeChanged = logsVerdict == 1;
    };
    // Only the names come from the store; the passwords are kept in memory.
    h.dashWifiRead = [this](const QString &ssid, const QString &) { ssidWifi = ssid; };
    h.pdmWifiRead = [this](const QString &ssid, const QString &) { pdmSsidWifi = ssid; };
    return SettingsImages(velmoSettingsImage, pdmSettingsImage, settings, currentVelmoSettings,
                          currentPdmSettings, h);
}

void Velmo::loadVelmoSettingsImage(bool refreshOnly)
{
    imageStore().loadVelmoSettingsImage(refreshOnly);
}

bool Velmo::loadPdmSettingsImage(bool refreshOnly)
{
    return imageStore().loadPdmSettingsImage(refreshOnly);
}

void Velmo::commitPdmSettingsImage(bool isDefault)
{
    imageStore().commitPdmSettingsImage(isDefault);
}

void Velmo::loadDefaultExtraSettings()
{
    imageStore().loadDefaultExtraSettings();
}

bool Velmo::transferOldExtraSettings()
{
    return imageStore().transferOldExtraSettings();
}

void Velmo::loadDefaultSkinsSettings()
{
    imageStore().loadDefaultSkinsSettings();
}

void Velmo::loadDefaultAllSettings()
{
    imageStore().loadDefaultAllSettings();
}

void Velmo::resetVelmoSettings()
{
    imageStore().resetVelmoSettings();
}

void Velmo::loadDefaultPdmSettings(bool isForceReset)
{
    imageStore().loadDefaultPdmSettings(isForceReset);
}

// ---------------------------------------------------------------------------
// Dash

void Velmo::applyNewVelmoSettings(bool isFull)
{
    VelmoSettings *s = currentVelmoSettings;
    if (!s->hasChanges() && !isFull)
        return;
    // The returned mask tells messageFor which sections were written and so which flash message to
    // send.
    const int mask = DashApply::writeChangedSections(*s, velmoSettingsImage);
    if (s->hasChanges())
        s->setHasChanges(false);
    // Storing and signalling happen even when offline; only the device message below depends on
    // the link.
    imageStore().storeDashImage();
    emit configChangedSignal();
    if (link->velmoStatus() != VelmoEnums::VelmoOnline)
        return;
    // With isFull true, messageFor still runs when the mask is empty, so a full apply always sends
    // something or reports outdated firmware.
    const DashApply::Decision d = DashApply::messageFor(
        mask, isFull, DashImage::common(velmoSettingsImage)->currSkin, currFirmwareVersion);
    if (d.outdatedFirmware) {
        emit showInfoMessage(outdatedDashFirmwareText);
        return;
    }
    sendToVelmoQueue(VelmoEnums::FlashData, d.type, d.parameter);
}

void Velmo::applyNewVelmoSettings()
{
    applyNewVelmoSettings(false);
}

void Velmo::saveNewSkinSettings(int settingsIndex, int settingsValue)
{
    // An index outside the skin record or an out-of-range current skin leaves everything
    // unchanged.
    if (settingsIndex < 0 || settingsIndex >= ThePreferenceTransport::SkinSettingsSize
        || curSkinNum >= ThePreferenceTransport::SkinsCount)
        return;
    ThePreferenceTransport *common = currentVelmoSettings->commonSettings();
    QVariantList skins = common->skinsSettings();
    QVariantList skin = skins.value(curSkinNum).toList();
    // A shorter stored record is padded with zeros so the write below stays in range; a record of
    // 3 values is first grown to SkinSettingsSize.
    while (skin.size() < ThePreferenceTransport::SkinSettingsSize)
        skin.append(0u);
    // Only the low byte is kept: 300 is stored as 44 and -1 as 255.
    skin[settingsIndex] = uint(quint8(settingsValue));
    skins[curSkinNum] = skin;
    common->setSkinsSettings(skins);
    if (!currentVelmoSettings->commonSettingsHasChanges())
        currentVelmoSettings->setCommonSettingsHasChanges(true);
    // applyNewVelmoSettings(false) writes the section because its change flag is now set.
    applyNewVelmoSettings(false);
    emit configChangedSignal();
}

void Velmo::saveNewSkinPos(int s_index, int p_index)
{
    if (p_index < 0 || p_index >= SkinsPos::CellsCount || curSkinNum >= SkinsPos::SkinsCount
        || curSkinMode >= SkinsPos::ModesCount)
        return;
    QVariantList skins = currentVelmoSettings->skinsPos();
    QVariantList modes = skins.value(curSkinNum).toList();
    QVariantList cells = modes.value(curSkinMode).toList();
    // Unlike saveNewSkinSettings, a short cell list is not padded; a position past its end is
    // ignored.
    if (p_index >= cells.size())
        return;
    cells[p_index] = uint(quint8(s_index));
    modes[curSkinMode] = cells;
    skins[curSkinNum] = modes;
    currentVelmoSettings->setSkinsPos(skins);
    if (!currentVelmoSettings->skinsPosHasChanges())
        currentVelmoSettings->setSkinsPosHasChanges(true);
    applyNewVelmoSettings(false);
    emit configChangedSignal();
}

void Velmo::changeSkinMode()
{
    // An out-of-range current skin falls back to skin 0 for reading the mode count.
    const quint8 skin = curSkinNum < SkinsPos::SkinsCount ? curSkinNum : 0;
    // The mode count sits in the skin's record at position ModesCount; a missing value reads as 0.
    const int n = currentVelmoSettings->commonSettings()->skinsSettings().value(skin).toList()
                      .value(VelmoEnums::ModesCount).toInt();
    // Wraps around: with n = 3 the mode goes 0, 1, 2, 0; with n of 0 or 1 it stays 0.
    curSkinMode = int(curSkinMode) >= n - 1 ? 0 : quint8(curSkinMode + 1);
    // Keeps the mode inside the SkinsPos table even when the skin reports more modes than it
    // holds.
    if (curSkinMode >= SkinsPos::ModesCount)
        curSkinMode = 0;
    emit skinModeChanged(curSkinMode);
    sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::ChangeScreen, curSkinMode);
}

void Velmo::setPwmDuty(int duty, int lcdOrLeds, int needSend)
{
    // Selectors absent from pwmFields, such as 2, end the call before anything is stored.
    const PwmField *field = nullptr;
    for (const PwmField &f : pwmFields)
        if (f.selector == lcdOrLeds)
            field = &f;
    if (!field)
        return;
    ThePreferenceTransport *common = currentVelmoSettings->commonSettings();
    // Any selector other than 0 or 1 that reached here is 3, the light sensor sensitivity.
    const int current = lcdOrLeds == 0 ? common->lcdPwmDuty()
                      : lcdOrLeds == 1 ? common->shiftLightPwmDuty()
                                       : common->lightSensorSensivity();
    // An unchanged value is neither flagged nor sent, so repeated slider events at the same
    // position cost nothing.
    if (current == duty)
        return;
    if (lcdOrLeds == 0)
        common->setLcdPwmDuty(quint8(duty));
    else if (lcdOrLeds == 1)
        common->setShiftLightPwmDuty(quint8(duty));
    else
        common->setLightSensorSensivity(quint8(duty));
    if (!currentVelmoSettings->commonSettingsHasChanges())
        currentVelmoSettings->setCommonSettingsHasChanges(true);
    // The new value stays in the settings object and is flagged even when it is not sent now.
    if (needSend == 0 || link->velmoStatus() != VelmoEnums::VelmoOnline)
        return;
    // When the throttle refuses, it holds the value and the timer later sends the latest held
    // values.
    if (pwmThrottle.allow(duty, field->largest, QDateTime::currentDateTime(), field->command))
        sendToVelmoQueue(VelmoEnums::CommandMessage, field->command, quint32(duty));
    else
        scheduleHeldPwm();
}

void Velmo::scheduleHeldPwm()
{
    // The timer is created once, on first need, and owned by this object.
    if (!pwmHeldTimer) {
        pwmHeldTimer = new QTimer(this);
        pwmHeldTimer->setSingleShot(true);
        pwmHeldTimer->setTimerType(Qt::PreciseTimer);
        connect(pwmHeldTimer, &QTimer::timeout, this, &Velmo::sendHeldPwm);
    }
    const qint64 due = pwmThrottle.heldDueIn(QDateTime::currentDateTime());
    // A negative delay means nothing is held; a running timer is not restarted, so an earlier
    // deadline is kept.
    if (due >= 0 && !pwmHeldTimer->isActive())
        pwmHeldTimer->start(int(due));
}

void Velmo::sendHeldPwm()
{
    // Held values are discarded when the link went offline before the timer fired.
    if (link->velmoStatus() != VelmoEnums::VelmoOnline) {
        pwmThrottle.dropHeld();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 due = pwmThrottle.heldDueIn(now);
    // If the timer fired before the throttle allows sending, it is re-armed for the remaining
    // time.
    if (due > 0) {
        pwmHeldTimer->start(int(due));
        return;
    }
    // takeHeld yields (command, value) pairs, each sent as its own command message.
    const auto held = pwmThrottle.takeHeld(now);
    for (const auto &h : held)
        sendToVelmoQueue(VelmoEnums::CommandMessage, h.first, quint32(h.second));
}

// ---------------------------------------------------------------------------
// Power module

void Velmo::applyNewPdmSettings()
{
    PdmSettings *s = currentPdmSettings;
    // There is no early return on an unchanged object: the image is always committed.
    PdmApply::writeChangedSections(*s, *PdmImage::view(pdmSettingsImage));
    if (s->hasChanges())
        s->setHasChanges(false);
    commitPdmSettingsImage(false);
}

void Velmo::setPdmPasswordSettings(QString password, bool upload)
{
    if (link->velmoStatus() != VelmoEnums::VelmoOnline || deviceId != VelmoEnums::Device_Rokta
        || password.size() <= 2) {
        emit showInfoMessage(passwordRefusedText);
        return;
    }
    const QByteArray digest = PdmApply::passwordDigest(password);
    // Without upload, the settings objects and the image are untouched here.
    if (!upload) {
        // Entering a password only unlocks: its digest goes with the settings
        // request as the credential; the image, the settings objects and
        // their change flags wait for the module's answer.
        pdmPasswordCredential = digest;
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
        return;
    }
    // Uploading a new password discards any unlock credential held from an earlier entry.
    pdmPasswordCredential.clear();
    PdmOtherSettings *other = currentPdmSettings->other();
    other->setPasswordHash(digest);
    other->setIsPasswordProtectionSet(true);
    if (!currentPdmSettings->otherHasChanges())
        currentPdmSettings->setOtherHasChanges(true);
    // The digest is written into the image directly, since applyNewPdmSettings copies only changed
    // sections from the settings objects.
    PdmApply::writePassword(*PdmImage::view(pdmSettingsImage), digest);
    emit newPdmSettingsPasswordSignal();
    // Copies the flagged sections into the image and commits it as a non-default image.
    applyNewPdmSettings();
}
