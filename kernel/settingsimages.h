#pragma once

#include "dashrecords.h"
#include "pdmsettingsstruct.h"
#include "velmoextrasettings.h"
#include "velmosettings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class PdmSettings;
class QSettings;
struct SensorConfigStruct;

// Keys of the persistent settings store that hold the two images and the
// access-point texts read with them.
namespace SettingsKeys {
inline const QString allSettingsData = QStringLiteral("allSettingsData");
inline const QString pdmCommonSettings = QStringLiteral("pdmCommonSettings");
inline const QString ssidWifi = QStringLiteral("ssidWifi");
inline const QString passWifi = QStringLiteral("passWifi");
inline const QString pdmSsidWifi = QStringLiteral("pdmSsidWifi");
inline const QString pdmPassWifi = QStringLiteral("pdmPassWifi");
inline const QString pdmSerialNumber = QStringLiteral("pdmSerialNumber");
inline const QString startPointName = QStringLiteral("startPointName");
inline const QString refLapData = QStringLiteral("refLapData");
} // namespace SettingsKeys

// The byte-level work on the two settings images, without the kernel: typed
// views of the records, the factory contents, the checks a loaded dash image
// goes through and the move of the old port assignments into the extra
// block. Everything here works on a caller's buffer.
namespace DashImageBytes {

static_assert(VelmoImage::Size == VelmoImage::ExtraOffset + int(sizeof(VelmoExtraSettingsStruct)), "dash image");
static_assert(VelmoImage::CustomAnalogOffset + 32 * int(sizeof(CustomAnalogSensorStruct)) == VelmoImage::ShortSize,
              "short dash image");

inline SkinsPosStruct *skinsPos(quint8 *image)
{
    return reinterpret_cast<SkinsPosStruct *>(image + VelmoImage::SkinsPosOffset);
}
inline CommonSettingsStruct *common(quint8 *image)
{
    return reinterpret_cast<CommonSettingsStruct *>(image + VelmoImage::CommonOffset);
}
inline const CommonSettingsStruct *common(const quint8 *image)
{
    return reinterpret_cast<const CommonSettingsStruct *>(image + VelmoImage::CommonOffset);
}
inline CustomAnalogSensorStruct *customAnalog(quint8 *image, int index)
{
    return reinterpret_cast<CustomAnalogSensorStruct *>(image + VelmoImage::CustomAnalogOffset
                                                        + index * VelmoImage::CustomAnalogRecordSize);
}
inline VelmoExtraSettingsStruct *extra(quint8 *image)
{
    return reinterpret_cast<VelmoExtraSettingsStruct *>(image + VelmoImage::ExtraOffset);
}
inline const VelmoExtraSettingsStruct *extra(const quint8 *image)
{
    return reinterpret_cast<const VelmoExtraSettingsStruct *>(image + VelmoImage::ExtraOffset);
}
// Byte offset of built-in sensor record `index` (0..31) in the image.
constexpr int sensorRecordOffset(int index)
{
    return VelmoImage::SensorsOffset + index * VelmoImage::SensorRecordSize;
}

// Offset of inputDataSource inside a sensor record.
constexpr int SensorInputSourceOffset = 29;

// The computer's current offset of local time from UTC, in seconds.
int localUtcOffsetSeconds();

// Skin 0's factory cells (modes 0..4, cells 0..14) and its 24 skin settings
// bytes; every other byte of the image is left as it is.
void writeDefaultSkins(quint8 *image);

// The common record and custom analog record 0 of a zeroed image: the
// factory fields and the 16-bit UTC offset; the common record with its CRC.
void writeDefaultCommon(quint8 *image, quint16 offsetFromUtc16);

// One source byte of the old port assignments in the common record, and the
// lamp input it stands for.
struct OldPortSource
{
    int commonOffset;     // offset of the byte in CommonSettingsStruct
    quint8 inChannelType; // PdmFunctionsInChannelTypes
    quint8 inChannel;
};
extern const OldPortSource oldPortSources[];
extern const int oldPortSourcesCount;

// Moves the old assignments of the common record into the extra block (the
// block must already hold its factory content). True when a gear lamp now
// reads the dash's own inputs or an I/O expander, which also points the gear
// sensor at the digital inputs.
bool transferOldExtraSettings(quint8 *image);

// What the checks of a loaded dash image did.
struct CheckResult
{
    bool changed = false;     // a check altered the image
    bool mustSave = false;    // a value was repaired that must be stored anyway
    bool needsSave() const { return changed || mustSave; }
};
// The load checks: at least 5 modes in skin 0, the UTC offset, the fuel
// stoichiometry and the settings version (with the ECU's default CAN speed
// for version 0), and last the common record's CRC. Returns what was
// changed.
CheckResult checkLoadedImage(quint8 *image, quint16 offsetFromUtc16);

// Skin and mode the dash shows with this image: currSkin (0 when beyond the
// 10 skins) and its default mode (0 when beyond the 6 modes).
quint8 currentSkin(const quint8 *image);
quint8 defaultModeOf(const quint8 *image, quint8 skin);

// The logging-settings verdict of an image: -1 leaves the kernel's flag as it
// is (logging off), 1 asks for a revision (rate not 10, 25 or 50 Hz), 0 not.
int logsSettingsVerdict(const quint8 *image);

} // namespace DashImageBytes

namespace PdmImageBytes {

constexpr quint32 DefaultPwmFreq = 13000;
constexpr quint8 DefaultCanbusBaud = 3;          // 1000 kbps
constexpr int ServiceInput = 19;                  // the service button's input
constexpr quint16 ServiceInputConfig = 0x7;       // pull-down, analog, pull-up
inline const QString serviceInputName = QStringLiteral("Служеб. кнопка");

// True when block is a whole image whose first four bytes are the CRC of
// the rest.
bool isSound(const QByteArray &block);

// The factory image: zeros, then the head, the 32 outputs rated by the
// variant-2 hardware, 4 keypads, the user CAN defaults and the service
// input. The CRC is left to the commit.
void writeDefaults(PdmSettingsStruct &image, quint32 serialNumber);

} // namespace PdmImageBytes

// The kernel's settings images as a store: loading from the persistent
// settings with their checks, the built-in defaults, committing the
// power-module image and the reset of the dash. The images themselves and
// the settings trees belong to the kernel; what the kernel has to do in
// return (signals, sending, its skin and logging members) goes through Hooks.
class SettingsImages
{
public:
    struct Hooks
    {
        std::function<void()> configChanged;
        std::function<void(int modeIndex)> skinModeChanged;
        std::function<void(uint action, uint dataOrCommand, uint parameter)> queue;
        std::function<void(const QString &text)> showInfoMessage;
        std::function<quint8()> velmoStatus;            // default: 0 (offline)
        std::function<quint8()> deviceId;               // default: 255 (none)
        std::function<int()> utcOffsetSeconds;          // default: the computer's
        std::function<void(int seconds)> setUtcOffset;  // the lap timer
        // After a dash refresh: the skin and mode shown, and the logging
        // verdict (-1 keep, 0 clear, 1 set), before configChanged().
        std::function<void(quint8 skin, quint8 mode, int logsVerdict)> dashRefreshed;
        std::function<void(const QString &ssid, const QString &pass)> dashWifiRead;
        std::function<void(const QString &ssid, const QString &pass)> pdmWifiRead;
    };

    // The text shown when a power-module image arrives damaged.
    static const QString pdmImageDamagedText;

    SettingsImages(quint8 *dashImage, quint8 *pdmImage, QSettings &store, VelmoSettings *dash,
                   PdmSettings *pdm, Hooks hooks = {});

    quint8 *dashImage() const { return dash; }
    PdmSettingsStruct *pdmImage() const { return reinterpret_cast<PdmSettingsStruct *>(pdm); }

    // Loading: from the store (refreshOnly false) or after the caller put a
    // received or imported image in place and stored it (refreshOnly true).
    void loadVelmoSettingsImage(bool refreshOnly);
    // Returns false when the stored block was missing or damaged and the
    // defaults took its place (kept locally, never sent by the load itself).
    bool loadPdmSettingsImage(bool refreshOnly);
    // CRC into bytes 0..3, store, send to an online power module, notify.
    void commitPdmSettingsImage(bool isDefault, bool send = true);

    void loadDefaultAllSettings();
    void loadDefaultSkinsSettings();
    void loadDefaultExtraSettings();
    bool transferOldExtraSettings();
    void loadDefaultPdmSettings(bool isForceReset, bool send = true);
    void resetVelmoSettings();

    // Store the whole dash image under "allSettingsData" and write the store.
    void storeDashImage();
    // Write the store and keep its file readable by its owner only (it
    // holds the access-point passwords and the settings-password digest).
    void flushStore();
    void refreshDash();

private:
    void configChanged() const;
    quint8 velmoStatus() const;
    quint8 deviceId() const;
    int utcOffsetSeconds() const;

    quint8 *dash;
    quint8 *pdm;
    QSettings &store;
    VelmoSettings *dashSettings;
    PdmSettings *pdmSettings;
    Hooks hooks;
};
