#include "settingsimages.h"

#include "dashfactory.h"
#include "kernellogging.h"
#include "kerneltexts.h"
#include "fixedtext.h"
#include "framecodec.h"
#include "pdmsettings.h"
#include "skinspos.h"
#include "thepreferencetransport.h"
#include "velmo.h"
#include "velmoenums.h"
#include "velmokeypad.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <cstring>

// ---------------------------------------------------------------------------
// Dash image bytes

namespace DashImageBytes {

namespace {
constexpr int DefaultSkinModes = 5;          // modes 0..4 of skin 0 have factory cells
constexpr int DefaultSkinCells = 15;         // cells 0..14 of each of them
constexpr quint16 DefaultStoichiometry = 1470;
constexpr quint16 MaxStoichiometry = 5000;
constexpr quint8 MinModesOfSkin0 = 5;
constexpr quint8 CurrentSettingsVer = 1;
constexpr int HighestEcuWithBaud = 20;
constexpr quint8 LampFlagsMask = 0x03;       // isInverse, isPullUp
constexpr int FirstGearLamp = VelmoEnums::Lamp_Gear_Neutral;
constexpr int LastGearLamp = VelmoEnums::Lamp_Gear_8;
// The channel type the dash firmware gives the two extra input ports.
constexpr quint8 ExtraPortChannelType = 4;
} // namespace

int localUtcOffsetSeconds()
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

void writeDefaultSkins(quint8 *image)
{
    SkinsPosStruct *cells = skinsPos(image);
    for (int i = 0; i < SkinsPos::factoryCellsCount; ++i) {
        const SkinsPos::FactoryMode &row = SkinsPos::factoryCells[i];
        if (row.mode >= DefaultSkinModes)
            continue;
        std::memcpy(cells->cells[0][row.mode], row.cells, DefaultSkinCells);
    }
    // Skin 0's settings bytes come from the common record's factory table.
    CommonSettingsStruct factory;
    std::memset(&factory, 0, sizeof factory);
    DashFactory::writeCommonSettings(factory, 0);
    std::memcpy(common(image)->skinsSettings[0], factory.skinsSettings[0], sizeof factory.skinsSettings[0]);
}

void writeDefaultCommon(quint8 *image, quint16 offsetFromUtc16)
{
    DashFactory::writeCommonSettings(*common(image), offsetFromUtc16);
    ThePreferenceTransport::sealRecord(common(image));
    DashFactory::writeCustomAnalogSensor0(*customAnalog(image, 0));
}

// Table order is the order of the move: a later source wins over an earlier
// one for the same lamp.
const OldPortSource oldPortSources[] = {
    {int(offsetof(CommonSettingsStruct, inputExtraPortAssigment)) + 0, ExtraPortChannelType, 0},
    {int(offsetof(CommonSettingsStruct, inputExtraPortAssigment)) + 1, ExtraPortChannelType, 3},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 0, VelmoEnums::ChannelType_VelmoInputsState, 4},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 1, VelmoEnums::ChannelType_VelmoInputsState, 5},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 2, VelmoEnums::ChannelType_VelmoInputsState, 6},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 3, VelmoEnums::ChannelType_VelmoInputsState, 7},
#define IO16(i) {int(offsetof(CommonSettingsStruct, input16ChannelModuleSettings)) + (i), \
                 VelmoEnums::ChannelType_CAN_IO16_Expander, (i)}
    IO16(0), IO16(1), IO16(2), IO16(3), IO16(4), IO16(5), IO16(6), IO16(7),
    IO16(8), IO16(9), IO16(10), IO16(11), IO16(12), IO16(13), IO16(14), IO16(15),
#undef IO16
};
const int oldPortSourcesCount = int(sizeof(oldPortSources) / sizeof(oldPortSources[0]));

bool transferOldExtraSettings(quint8 *image)
{
    CommonSettingsStruct *c = common(image);
    VelmoExtraSettingsStruct *x = extra(image);
    std::memcpy(x->inputCaptureCorrection, c->inputCaptureCorrection, sizeof c->inputCaptureCorrection);

    const auto *commonBytes = reinterpret_cast<const quint8 *>(c);
    for (int i = 0; i < oldPortSourcesCount; ++i) {
        const OldPortSource &src = oldPortSources[i];
        const quint8 b = commonBytes[src.commonOffset];
        if ((b & 0x7F) == 0 || (b & 0x40) != 0)
            continue;
        LampStruct &lamp = x->lamps[b & 0x7F];
        lamp.inChannelType = src.inChannelType;
        lamp.inChannel = src.inChannel;
        lamp.flags = quint8(lamp.flags & ~LampFlagsMask);
        if (b & 0x80)
            lamp.flags |= LampFlagsMask;
    }

    for (int l = FirstGearLamp; l <= LastGearLamp; ++l) {
        const quint8 type = x->lamps[l].inChannelType;
        if (type == VelmoEnums::ChannelType_VelmoInputsState || type == VelmoEnums::ChannelType_CAN_IO16_Expander) {
            image[sensorRecordOffset(VelmoEnums::Gear_index) + SensorInputSourceOffset] =
                quint8(VelmoEnums::InputSourceDigital_IO);
            return true;
        }
    }
    return false;
}

CheckResult checkLoadedImage(quint8 *image, quint16 offsetFromUtc16)
{
    CheckResult r;
    CommonSettingsStruct *c = common(image);
    quint8 &modes = c->skinsSettings[0][VelmoEnums::ModesCount];
    if (modes < MinModesOfSkin0) {
        modes = MinModesOfSkin0;
        r.changed = true;
    }
    if (c->offsetFromUtc_seconds != offsetFromUtc16) {
        c->offsetFromUtc_seconds = offsetFromUtc16;
        r.changed = true;
    }
    if (c->fuelType_stoichiometry < 1 || c->fuelType_stoichiometry > MaxStoichiometry) {
        c->fuelType_stoichiometry = DefaultStoichiometry;
        r.mustSave = true;
    }
    if (c->settingsVer != CurrentSettingsVer || r.needsSave()) {
        if (c->settingsVer == 0 && c->currEcuProtocol <= HighestEcuWithBaud)
            c->can1BaudId = Velmo::ecuDefaultCanBaud[c->currEcuProtocol];
        if (c->settingsVer != CurrentSettingsVer) {
            c->settingsVer = CurrentSettingsVer;
            r.changed = true;
        }
    }
    // Last: the record carries the checksum of what the checks left.
    if (ThePreferenceTransport::sealRecord(c))
        r.changed = true;
    return r;
}

quint8 currentSkin(const quint8 *image)
{
    const quint8 skin = common(image)->currSkin;
    return skin < SkinsPos::SkinsCount ? skin : 0;
}

quint8 defaultModeOf(const quint8 *image, quint8 skin)
{
    if (skin >= SkinsPos::SkinsCount)
        skin = 0;
    const quint8 mode = common(image)->skinsSettings[skin][VelmoEnums::DefaultMode];
    return mode < SkinsPos::ModesCount ? mode : 0;
}

int logsSettingsVerdict(const quint8 *image)
{
    const LogsSettingsStruct &logs = common(image)->logsSettings;
    if (!(logs.config & (1u << VelmoEnums::Log_OnOff)))
        return -1;
    const quint8 rate = logs.rateHz;
    return (rate == 10 || rate == 25 || rate == 50) ? 0 : 1;
}

} // namespace DashImageBytes

// ---------------------------------------------------------------------------
// Power-module image bytes

namespace PdmImageBytes {

bool isSound(const QByteArray &block)
{
    if (block.size() != PdmImage::ImageSize)
        return false;
    quint32 stored = 0;
    std::memcpy(&stored, block.constData(), sizeof stored);
    return stored == crc32Mpeg2(block.constData() + PdmImage::CrcStart,
                                quint32(PdmImage::ImageSize - PdmImage::CrcStart));
}

void writeDefaults(PdmSettingsStruct &image, quint32 serialNumber)
{
    std::memset(&image, 0, sizeof image);

    PdmOtherSettingsStruct &head = image.otherSettings;
    head.pdmSerialNumber = serialNumber;
    head.ecuProtocol = 0;
    head.canbusBaud = DefaultCanbusBaud;
    head.pwmFreq = quint16(DefaultPwmFreq);

    for (int i = 0; i < PdmImage::OutputsCount; ++i) {
        PdmOutputStruct &out = image.outputs[i];
        const quint8 rated = PdmSettings::defaultsRecommendedCurrent(i);
        const bool small = rated < 20;
        out.configBits = 1u << VelmoEnums::OutputShutdownWithMasterShutdown;
        out.maxCurrent = rated;
        out.inrushDelay = small ? 1000 : 1500;
        out.maxInrushCurrent = small ? 40 : 80;
        out.retryCount = 3;
        out.retryDelay = 2000;
        out.minDuty = 60;
    }

    for (PdmKeypadStruct &k : image.keypads) {
        k.ledsAndWs2812bBrightness = VelmoKeypad::FactoryBrightness;
        k.redColor = VelmoKeypad::FactoryColor;
        k.greenColor = VelmoKeypad::FactoryColor;
        k.blueColor = VelmoKeypad::FactoryColor;
        k.keypadConfigBits = quint8(1u << VelmoEnums::KeypadWakeFromCan);
        k.keypadType = VelmoKeypad::FactoryType;
        k.keypadSerial = VelmoKeypad::FactorySerial;
        k.canId = VelmoKeypad::FactoryCanId;
    }

    PdmCustomCanStruct &can = image.customCan;
    for (int i = 0; i < CustomCan::InMessagesCount; ++i) {
        can.canInMessages[i].canId = 0x500u + quint32(i);
        can.canInMessages[i].flags = quint16(8u << CustomCan::InFrameSizeShift);
        can.canInMessages[i].timeoutMillis = 2000;
    }
    for (int k = 0; k < CustomCan::OutMessagesCount; ++k) {
        can.canOutMessages[k].canId = 0x550u + quint32(k);
        can.canOutMessages[k].flags = quint8(8u << CustomCan::OutFrameSizeShift);
        can.canOutMessages[k].rateMillis = 100;
    }
    std::memset(can.canInMessagesFrameIdMask, 0xFF, sizeof can.canInMessagesFrameIdMask);

    image.inputsConfig[ServiceInput] |= ServiceInputConfig;
    FixedText::write(image.inputsNames[ServiceInput], serviceInputName);
}

} // namespace PdmImageBytes

// ---------------------------------------------------------------------------
// The store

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
    return hooks.utcOffsetSeconds ? hooks.utcOffsetSeconds() : DashImageBytes::localUtcOffsetSeconds();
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

void SettingsImages::storeDashImage()
{
    store.setValue(SettingsKeys::allSettingsData,
                   QByteArray(reinterpret_cast<const char *>(dash), VelmoImage::Size));
    flushStore();
}

void SettingsImages::refreshDash()
{
    if (dashSettings)
        dashSettings->fromStruct(dash);
    const quint8 skin = DashImageBytes::currentSkin(dash);
    const quint8 mode = DashImageBytes::defaultModeOf(dash, skin);
    if (hooks.dashRefreshed)
        hooks.dashRefreshed(skin, mode, DashImageBytes::logsSettingsVerdict(dash));
    configChanged();
    if (hooks.skinModeChanged)
        hooks.skinModeChanged(mode);
}

void SettingsImages::loadVelmoSettingsImage(bool refreshOnly)
{
    if (!refreshOnly)
        std::memset(dash, 0, VelmoImage::Size);

    store.sync();
    const QByteArray stored = store.value(SettingsKeys::allSettingsData).toByteArray();
    const bool known = stored.size() == VelmoImage::Size || stored.size() == VelmoImage::ShortSize;

    if (known) {
        if (!refreshOnly) {
            std::memcpy(dash, stored.constData(), size_t(stored.size()));
            if (stored.size() == VelmoImage::ShortSize) {
                loadDefaultExtraSettings();
                transferOldExtraSettings();
                configChanged();
                storeDashImage();
            }
        }
    } else if (!refreshOnly) {
        loadDefaultAllSettings();
        // The access-point texts are read here too, so that they are known
        // from the first start on.
        if (hooks.dashWifiRead)
            hooks.dashWifiRead(store.value(SettingsKeys::ssidWifi).toString(),
                               store.value(SettingsKeys::passWifi).toString());
        refreshDash();
        return;
    }

    if (hooks.dashWifiRead)
        hooks.dashWifiRead(store.value(SettingsKeys::ssidWifi).toString(),
                           store.value(SettingsKeys::passWifi).toString());

    const int utcOffset = utcOffsetSeconds();
    const DashImageBytes::CheckResult checks = DashImageBytes::checkLoadedImage(dash, quint16(utcOffset));
    // The lap timer takes the computer's own signed offset.
    if (hooks.setUtcOffset)
        hooks.setUtcOffset(utcOffset);

    if (checks.needsSave()) {
        configChanged();
        storeDashImage();
        if (refreshOnly && hooks.queue)
            hooks.queue(VelmoEnums::FlashData, VelmoEnums::AllData, 0);
    }
    refreshDash();
}

bool SettingsImages::loadPdmSettingsImage(bool refreshOnly)
{
    if (!refreshOnly)
        std::memset(pdm, 0, PdmImage::ImageSize);

    store.sync();
    const QByteArray stored = store.value(SettingsKeys::pdmCommonSettings).toByteArray();
    const bool sound = PdmImageBytes::isSound(stored);
    if (sound) {
        if (!refreshOnly)
            std::memcpy(pdm, stored.constData(), PdmImage::ImageSize);
    } else {
        // The defaults stay here: a load never sends them to the module.
        qCDebug(lcImages) << "stored power-module image failed its checks";
        loadDefaultPdmSettings(false, false);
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

void SettingsImages::commitPdmSettingsImage(bool isDefault, bool send)
{
    updatePdmSettingsCrc(*pdmImage());
    store.setValue(SettingsKeys::pdmCommonSettings,
                   QByteArray(reinterpret_cast<const char *>(pdm), PdmImage::ImageSize));
    flushStore();
    if (send && velmoStatus() == VelmoEnums::VelmoOnline && deviceId() == VelmoEnums::Device_Rokta && hooks.queue)
        hooks.queue(VelmoEnums::FlashData,
                    isDefault ? VelmoEnums::PdmDEFAULTCommonSettings : VelmoEnums::PdmCommonSettings, 0);
    configChanged();
}

void SettingsImages::loadDefaultAllSettings()
{
    std::memset(dash, 0, VelmoImage::Size);
    loadDefaultSkinsSettings();
    DashImageBytes::writeDefaultCommon(dash, quint16(utcOffsetSeconds()));
    if (dashSettings)
        dashSettings->commonSettings()->setCurrEcuProtocol(DashImageBytes::common(dash)->currEcuProtocol);
    loadDefaultExtraSettings();
    if (dashSettings) {
        dashSettings->createSensors();
        dashSettings->writeSensors(dash);
        dashSettings->createCustomSensors();
        dashSettings->writeCustomSensors(dash);
    }
    configChanged();
    storeDashImage();
    if (dashSettings)
        dashSettings->fromStruct(dash);
}

void SettingsImages::loadDefaultSkinsSettings()
{
    DashImageBytes::writeDefaultSkins(dash);
}

void SettingsImages::loadDefaultExtraSettings()
{
    VelmoExtraSettings::writeFactoryBlock(DashImageBytes::extra(dash));
}

bool SettingsImages::transferOldExtraSettings()
{
    return DashImageBytes::transferOldExtraSettings(dash);
}

void SettingsImages::loadDefaultPdmSettings(bool isForceReset, bool send)
{
    PdmImageBytes::writeDefaults(*pdmImage(), store.value(SettingsKeys::pdmSerialNumber, 0).toUInt());
    commitPdmSettingsImage(isForceReset, send);
    if (pdmSettings)
        pdmSettings->fromStruct(*pdmImage());
}

void SettingsImages::resetVelmoSettings()
{
    store.remove(SettingsKeys::allSettingsData);
    store.remove(SettingsKeys::startPointName);
    store.remove(SettingsKeys::refLapData);
    flushStore();
    loadVelmoSettingsImage(false);
}
