#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

struct PdmOtherSettingsStruct;

// Head of the power-module settings: CAN bus, PWM frequency, master
// shutdown / retry / sleep functions, name and the serials of the devices
// whose data the logic functions may read.
//
// The settings-password digest is kept for the kernel only: it is not a
// property, so the screens can see whether a password is set but never the
// digest itself.
class PdmOtherSettings : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint32_t, settingsCrc, setSettingsCrc, settingsChanged)
    NOTIFYING_PROPERTY(uint32_t, pdmSerialNumber, setPdmSerialNumber, settingsChanged)
    // Published as int, a type the QML tools know.
    NARROWED_PROPERTY(int, uint8_t, ecuProtocol, setEcuProtocol, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, canbusBaud, setCanbusBaud, settingsChanged)
    NARROWED_PROPERTY(int, uint16_t, pwmFreq, setPwmFreq, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, pdmOtherSettingConfigBits, setPdmOtherSettingConfigBits, settingsChanged)
    NARROWED_PROPERTY(int, uint8_t, masterShutdownFunctionId, setMasterShutdownFunctionId, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, masterRetryFunctionId, setMasterRetryFunctionId, settingsChanged)
    NOTIFYING_PROPERTY(uint8_t, pdmSleepFunctionId, setPdmSleepFunctionId, settingsChanged)
    NOTIFYING_PROPERTY(bool, isThisTestSettings, setIsThisTestSettings, settingsChanged)
    NOTIFYING_PROPERTY(bool, isPasswordProtectionSet, setIsPasswordProtectionSet, settingsChanged)
    NOTIFYING_PROPERTY(QString, deviceName, setDeviceName, settingsChanged)
    // Two entries each.
    NORMALIZED_PROPERTY(QList<uint16_t>, pdmsSerial, setPdmsSerial, settingsChanged, twoSerials)
    NORMALIZED_PROPERTY(QList<uint16_t>, velmoSerial, setVelmoSerial, settingsChanged, twoSerials)
    NOTIFYING_PROPERTY(QByteArray, reserved, setReserved, settingsChanged)

public:
    static constexpr int PasswordHashSize = 64;
    static constexpr int ReservedSize = 1924;

    explicit PdmOtherSettings(QObject *parent = nullptr);

    // 64 bytes; C++ only (see the class comment).
    QByteArray passwordHash() const { return m_passwordHash; }
    void setPasswordHash(const QByteArray &value);

    // Record copies. fromStruct takes every field, the kernel's ones
    // (settingsCrc, the serial number, the flags of byte 19 and the password
    // digest) included, and then emits settingsChanged() once. toStruct
    // writes only the screens' fields; the kernel's ones and the reserved
    // bytes stay as they are, and `reserved` goes nowhere.
    void fromStruct(const PdmOtherSettingsStruct &record);
    void toStruct(PdmOtherSettingsStruct &record) const;
    static const RecordLayout &fieldLayout();

signals:
    void settingsChanged();

private:
    static QList<uint16_t> twoSerials(const QList<uint16_t> &value);

    QByteArray m_passwordHash;
};
