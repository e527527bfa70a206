#include "pdmothersettings.h"

PdmOtherSettings::PdmOtherSettings(QObject *parent)
    : QObject(parent),
      m_passwordHash(PasswordHashSize, '\0'),
      m_pdmsSerial(2, 0),
      m_velmoSerial(2, 0),
      m_reserved(ReservedSize, '\0')
{
}

template <typename T>
void PdmOtherSettings::store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    emit settingsChanged();
}

QList<uint16_t> PdmOtherSettings::twoSerials(const QList<uint16_t> &value)
{
    QList<uint16_t> out = value.mid(0, 2);
    while (out.size() < 2)
        out.append(0);
    return out;
}

void PdmOtherSettings::setSettingsCrc(uint32_t value) { store(m_settingsCrc, value); }
void PdmOtherSettings::setPdmSerialNumber(uint32_t value) { store(m_pdmSerialNumber, value); }
void PdmOtherSettings::setEcuProtocol(uint8_t value) { store(m_ecuProtocol, value); }
void PdmOtherSettings::setCanbusBaud(uint8_t value) { store(m_canbusBaud, value); }
void PdmOtherSettings::setPwmFreq(uint16_t value) { store(m_pwmFreq, value); }
void PdmOtherSettings::setPdmOtherSettingConfigBits(uint8_t value) { store(m_pdmOtherSettingConfigBits, value); }
void PdmOtherSettings::setMasterShutdownFunctionId(uint8_t value) { store(m_masterShutdownFunctionId, value); }
void PdmOtherSettings::setMasterRetryFunctionId(uint8_t value) { store(m_masterRetryFunctionId, value); }
void PdmOtherSettings::setPdmSleepFunctionId(uint8_t value) { store(m_pdmSleepFunctionId, value); }
void PdmOtherSettings::setIsThisTestSettings(bool value) { store(m_isThisTestSettings, value); }
void PdmOtherSettings::setIsPasswordProtectionSet(bool value) { store(m_isPasswordProtectionSet, value); }
void PdmOtherSettings::setDeviceName(const QString &value) { store(m_deviceName, value); }
void PdmOtherSettings::setPdmsSerial(const QList<uint16_t> &value) { store(m_pdmsSerial, twoSerials(value)); }
void PdmOtherSettings::setVelmoSerial(const QList<uint16_t> &value) { store(m_velmoSerial, twoSerials(value)); }

void PdmOtherSettings::setPasswordHash(const QByteArray &value)
{
    // Always 64 bytes: cut or padded with zeros.
    QByteArray hash = value.left(PasswordHashSize);
    hash.append(QByteArray(PasswordHashSize - hash.size(), '\0'));
    store(m_passwordHash, hash);
}

void PdmOtherSettings::setReserved(const QByteArray &value)
{
    store(m_reserved, value);
}
