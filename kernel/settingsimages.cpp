#include "settingsimages.h"

#include "kernellogging.h"
#include "kerneltexts.h"
#include "pdmsettings.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"

#include <QFile>
#include <QSettings>
#include <cstring>

const QString SettingsImages::pdmImageDamagedText = KernelTexts::Images::pdmImageDamaged();

SettingsImages::SettingsImages(quint8 *dashImage, quint8 *pdmImage, QSettings &settingsStore,
                               VelmoSettings *dashTree, PdmSettings *pdmTree, Hooks h)
    : dash(dashImage)
    , pdm(pdmImage)
    , store(settingsStore)
    , dashSettings(dashTree)
    , pdmSettings(pdmTree)
    , hooks(std::move(h))
{
}

void SettingsImages::configChanged() const
{
    if (hooks.configChanged)
        hooks.configChanged();
}

quint8 SettingsImages::velmoStatus() const
{
    return hooks.velmoStatus ? hooks.velmoStatus() : quint8(VelmoEnums::VelmoOffline);
}

quint8 SettingsImages::deviceId() const
{
    return hooks.deviceId ? hooks.deviceId() : quint8(255);
}

int SettingsImages::utcOffsetSeconds() const
{
    return hooks.utcOffsetSeconds ? hooks.utcOffsetSeconds() : DashImage::localUtcOffsetSeconds();
}

void SettingsImages::flushStore()
{
    store.sync();
    // The store holds the access-point passwords and the settings-password
    // digest: owner only.
    const QString path = store.fileName();
    if (store.format() != QSettings::NativeFormat || !path.startsWith(QLatin1Char('/')))
        return;
    if (QFile::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void SettingsImages::writeImage(const QString &key, const quint8 *image, int size)
{
    // An image the store already holds is not set again, so that the store
    // file is rewritten only when something in it changed.
    // Compared in place: the image is copied only when it is stored.
    const char *data = reinterpret_cast<const char *>(image);
    if (store.value(key).toByteArray() != QByteArray::fromRawData(data, size))
        store.setValue(key, QByteArray(data, size));
    flushStore();
}

void SettingsImages::storeDashImage()
{
    writeImage(SettingsKeys::allSettingsData, dash, DashImage::Size);
}

void SettingsImages::readDashWifi()
{
    if (hooks.dashWifiRead)
        hooks.dashWifiRead(store.value(SettingsKeys::ssidWifi).toString(),
                           store.value(SettingsKeys::passWifi).toString());
}

void SettingsImages::refreshDash()
{
    if (dashSettings)
        dashSettings->fromStruct(dash);
    const quint8 skin = DashImage::currentSkin(dash);
    const quint8 mode = DashImage::defaultModeOf(dash, skin);
    if (hooks.dashRefreshed)
        hooks.dashRefreshed(skin, mode, DashImage::logsSettingsVerdict(dash));
    configChanged();
    if (hooks.skinModeChanged)
        hooks.skinModeChanged(mode);
}

void SettingsImages::loadVelmoSettingsImage(bool refreshOnly)
{
    // Set when the stored image was taken in an older form: the migrated
    // image is stored once, after the checks below.
    bool migrated = false;
    if (!refreshOnly) {
        std::memset(dash, 0, DashImage::Size);
        // The store read its file when it was opened and holds what was set
        // since: the load reads it as it stands, without a sync of its own.
        const QByteArray stored = store.value(SettingsKeys::allSettingsData).toByteArray();
        const DashImage::Acceptance verdict = DashImage::accept(stored);
        if (verdict == DashImage::Acceptance::Refused) {
            writeDefaultDashImage();
            // The access-point texts are read here too, so that they are
            // known from the first start on.
            readDashWifi();
            refreshDash();
            return;
        }
        std::memcpy(dash, stored.constData(), size_t(stored.size()));
        if (verdict == DashImage::Acceptance::Short) {
            loadDefaultExtraSettings();
            transferOldExtraSettings();
            configChanged();
            migrated = true;
        }
    }

    readDashWifi();

    const int utcOffset = utcOffsetSeconds();
    const DashImage::CheckResult checks = DashImage::checkLoadedImage(dash, quint16(utcOffset));
    // The lap timer takes the computer's own signed offset.
    if (hooks.setUtcOffset)
        hooks.setUtcOffset(utcOffset);

    if (checks.needsSave())
        configChanged();
    // An image handed over in the buffer is stored as the checks left it.
    if (checks.needsSave() || refreshOnly || migrated)
        storeDashImage();
    if (checks.needsSave() && refreshOnly && hooks.queue)
        hooks.queue(VelmoEnums::FlashData, VelmoEnums::AllData, 0);
    refreshDash();
}

bool SettingsImages::loadPdmSettingsImage(bool refreshOnly)
{
    bool sound = false;
    if (refreshOnly) {
        // The buffer holds what arrived: its own bytes decide, never the
        // store's earlier contents.
        sound = PdmImage::isSound(*pdmImage());
        if (sound)
            writeImage(SettingsKeys::pdmCommonSettings, pdm, PdmImage::ImageSize);
    } else {
        std::memset(pdm, 0, PdmImage::ImageSize);
        const QByteArray stored = store.value(SettingsKeys::pdmCommonSettings).toByteArray();
        sound = PdmImage::isSound(stored);
        if (sound)
            std::memcpy(pdm, stored.constData(), PdmImage::ImageSize);
    }
    if (!sound) {
        // The defaults stay here: a load never sends them to the module.
        qCDebug(lcImages) << (refreshOnly ? "power-module image in the buffer failed its checks"
                                          : "stored power-module image failed its checks");
        writeDefaultPdmImage(false, false);
        if (refreshOnly && hooks.showInfoMessage)
            hooks.showInfoMessage(pdmImageDamagedText);
    }
    if (pdmSettings)
        pdmSettings->fromStruct(*pdmImage());
    if (hooks.pdmWifiRead)
        hooks.pdmWifiRead(store.value(SettingsKeys::pdmSsidWifi).toString(),
                          store.value(SettingsKeys::pdmPassWifi).toString());
    return sound;
}

void SettingsImages::storePdmImage()
{
    PdmImage::seal(*pdmImage());
    writeImage(SettingsKeys::pdmCommonSettings, pdm, PdmImage::ImageSize);
}

void SettingsImages::commitPdmSettingsImage(bool isDefault, bool send)
{
    storePdmImage();
    if (send && velmoStatus() == VelmoEnums::VelmoOnline && deviceId() == VelmoEnums::Device_Rokta && hooks.queue)
        hooks.queue(VelmoEnums::FlashData,
                    isDefault ? VelmoEnums::PdmDEFAULTCommonSettings : VelmoEnums::PdmCommonSettings, 0);
    configChanged();
}

void SettingsImages::loadDefaultAllSettings()
{
    writeDefaultDashImage();
    if (dashSettings)
        dashSettings->fromStruct(dash);
}

void SettingsImages::writeDefaultDashImage()
{
    std::memset(dash, 0, DashImage::Size);
    loadDefaultSkinsSettings();
    DashImage::writeDefaultCommon(dash, quint16(utcOffsetSeconds()));
    if (dashSettings)
        dashSettings->commonSettings()->setCurrEcuProtocol(DashImage::common(dash)->currEcuProtocol);
    loadDefaultExtraSettings();
    if (dashSettings) {
        dashSettings->createSensors();
        dashSettings->writeSensors(dash);
        dashSettings->createCustomSensors();
        dashSettings->writeCustomSensors(dash);
    }
    configChanged();
    storeDashImage();
}

void SettingsImages::loadDefaultSkinsSettings()
{
    DashImage::writeDefaultSkins(dash);
}

void SettingsImages::loadDefaultExtraSettings()
{
    DashImage::writeDefaultExtra(dash);
}

bool SettingsImages::transferOldExtraSettings()
{
    return DashImage::transferOldExtraSettings(dash);
}

void SettingsImages::loadDefaultPdmSettings(bool isForceReset, bool send)
{
    writeDefaultPdmImage(isForceReset, send);
    if (pdmSettings)
        pdmSettings->fromStruct(*pdmImage());
}

void SettingsImages::writeDefaultPdmImage(bool isForceReset, bool send)
{
    PdmImage::writeDefaults(*pdmImage(), store.value(SettingsKeys::pdmSerialNumber, 0).toUInt());
    commitPdmSettingsImage(isForceReset, send);
}

void SettingsImages::resetVelmoSettings()
{
    store.remove(SettingsKeys::allSettingsData);
    store.remove(SettingsKeys::startPointName);
    store.remove(SettingsKeys::refLapData);
    flushStore();
    loadVelmoSettingsImage(false);
}
