#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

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
    Q_PROPERTY(uint32_t settingsCrc READ settingsCrc WRITE setSettingsCrc NOTIFY settingsChanged)
    Q_PROPERTY(uint32_t pdmSerialNumber READ pdmSerialNumber WRITE setPdmSerialNumber NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t ecuProtocol READ ecuProtocol WRITE setEcuProtocol NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t canbusBaud READ canbusBaud WRITE setCanbusBaud NOTIFY settingsChanged)
    Q_PROPERTY(uint16_t pwmFreq READ pwmFreq WRITE setPwmFreq NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t pdmOtherSettingConfigBits READ pdmOtherSettingConfigBits WRITE setPdmOtherSettingConfigBits NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t masterShutdownFunctionId READ masterShutdownFunctionId WRITE setMasterShutdownFunctionId NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t masterRetryFunctionId READ masterRetryFunctionId WRITE setMasterRetryFunctionId NOTIFY settingsChanged)
    Q_PROPERTY(uint8_t pdmSleepFunctionId READ pdmSleepFunctionId WRITE setPdmSleepFunctionId NOTIFY settingsChanged)
    Q_PROPERTY(bool isThisTestSettings READ isThisTestSettings WRITE setIsThisTestSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool isPasswordProtectionSet READ isPasswordProtectionSet WRITE setIsPasswordProtectionSet NOTIFY settingsChanged)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint16_t> pdmsSerial READ pdmsSerial WRITE setPdmsSerial NOTIFY settingsChanged)
    Q_PROPERTY(QList<uint16_t> velmoSerial READ velmoSerial WRITE setVelmoSerial NOTIFY settingsChanged)
    Q_PROPERTY(QByteArray reserved READ reserved WRITE setReserved NOTIFY settingsChanged)

public:
    static constexpr int PasswordHashSize = 64;
    static constexpr int ReservedSize = 1924;

    explicit PdmOtherSettings(QObject *parent = nullptr);

    uint32_t settingsCrc() const { return m_settingsCrc; }
    void setSettingsCrc(uint32_t value);
    uint32_t pdmSerialNumber() const { return m_pdmSerialNumber; }
    void setPdmSerialNumber(uint32_t value);
    uint8_t ecuProtocol() const { return m_ecuProtocol; }
    void setEcuProtocol(uint8_t value);
    uint8_t canbusBaud() const { return m_canbusBaud; }
    void setCanbusBaud(uint8_t value);
    uint16_t pwmFreq() const { return m_pwmFreq; }
    void setPwmFreq(uint16_t value);
    uint8_t pdmOtherSettingConfigBits() const { return m_pdmOtherSettingConfigBits; }
    void setPdmOtherSettingConfigBits(uint8_t value);
    uint8_t masterShutdownFunctionId() const { return m_masterShutdownFunctionId; }
    void setMasterShutdownFunctionId(uint8_t value);
    uint8_t masterRetryFunctionId() const { return m_masterRetryFunctionId; }
    void setMasterRetryFunctionId(uint8_t value);
    uint8_t pdmSleepFunctionId() const { return m_pdmSleepFunctionId; }
    void setPdmSleepFunctionId(uint8_t value);
    bool isThisTestSettings() const { return m_isThisTestSettings; }
    void setIsThisTestSettings(bool value);
    bool isPasswordProtectionSet() const { return m_isPasswordProtectionSet; }
    void setIsPasswordProtectionSet(bool value);
    // 64 bytes; C++ only (see the class comment).
    QByteArray passwordHash() const { return m_passwordHash; }
    void setPasswordHash(const QByteArray &value);
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &value);
    // Two entries each.
    QList<uint16_t> pdmsSerial() const { return m_pdmsSerial; }
    void setPdmsSerial(const QList<uint16_t> &value);
    QList<uint16_t> velmoSerial() const { return m_velmoSerial; }
    void setVelmoSerial(const QList<uint16_t> &value);
    QByteArray reserved() const { return m_reserved; }
    void setReserved(const QByteArray &value);

signals:
    void settingsChanged();

private:
    template <typename T>
    void store(T &field, const T &value);
    static QList<uint16_t> twoSerials(const QList<uint16_t> &value);

    uint32_t m_settingsCrc = 0;
    uint32_t m_pdmSerialNumber = 0;
    uint8_t m_ecuProtocol = 0;
    uint8_t m_canbusBaud = 0;
    uint16_t m_pwmFreq = 0;
    uint8_t m_pdmOtherSettingConfigBits = 0;
    uint8_t m_masterShutdownFunctionId = 0;
    uint8_t m_masterRetryFunctionId = 0;
    uint8_t m_pdmSleepFunctionId = 0;
    bool m_isThisTestSettings = false;
    bool m_isPasswordProtectionSet = false;
    QByteArray m_passwordHash;
    QString m_deviceName;
    QList<uint16_t> m_pdmsSerial;
    QList<uint16_t> m_velmoSerial;
    QByteArray m_reserved;

    friend class PdmSettings;
};
