#pragma once

#include "dashimage.h"
#include "pdmimage.h"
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

// The kernel's settings images as a store: the two buffers, loading them
// from the persistent settings, storing them (the power-module image sealed
// with its CRC), the built-in defaults and the reset of the dash. The byte
// layouts, their checks and factory contents belong to DashImage and
// PdmImage. The images themselves and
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
    PdmSettingsStruct *pdmImage() const { return PdmImage::view(pdm); }

    // Loading: from the store (refreshOnly false), or after the caller put a
    // received or imported image in the buffer (refreshOnly true): then the
    // buffer is checked, stored and fills the model; the store is not read
    // for it.
    void loadVelmoSettingsImage(bool refreshOnly);
    // Returns false when the block (stored, or in the buffer with
    // refreshOnly) was missing or damaged and the defaults took its place
    // (kept locally, never sent by the load itself).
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
    // Seal the power-module image with its CRC and store it under
    // "pdmCommonSettings" (nothing sent, nothing announced).
    void storePdmImage();
    // Write the store and keep its file readable by its owner only (it
    // holds the access-point passwords and the settings-password digest).
    void flushStore();
    void refreshDash();

private:
    // The defaults in the image and the store, without filling the model
    // (for a load that fills it from the image right after).
    void writeDefaultDashImage();
    void writeDefaultPdmImage(bool isForceReset, bool send);
    void writeImage(const QString &key, const quint8 *image, int size);
    void readDashWifi();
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
