#pragma once

#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>

struct CommonSettingsStruct;

// The dash's common settings: language, ECU protocol, CAN speed, skins,
// brightness, trips, gears, fan outputs, oil-pressure warning levels, the
// older input assignments and a few device-owned fields. Mirrors the 980-byte
// common settings record, which also holds the logging and GPS records of
// its two children. A property write stores a changed value and emits
// dataChanged(); it never marks the section changed by itself.
class ThePreferenceTransport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint8_t currSkin READ currSkin WRITE setCurrSkin NOTIFY dataChanged)
    Q_PROPERTY(int can1BaudId READ can1BaudId WRITE setCan1BaudId NOTIFY dataChanged)
    Q_PROPERTY(uint8_t currEcuProtocol READ currEcuProtocol WRITE setCurrEcuProtocol NOTIFY dataChanged)
    Q_PROPERTY(uint8_t isRu READ isRu WRITE setIsRu NOTIFY dataChanged)
    Q_PROPERTY(QVariantList skinsSettings READ skinsSettings WRITE setSkinsSettings NOTIFY dataChanged)
    Q_PROPERTY(uint8_t ewp_minDuty READ ewp_minDuty WRITE setEwp_minDuty NOTIFY dataChanged)
    Q_PROPERTY(uint8_t ewp_TargetTemp READ ewp_TargetTemp WRITE setEwp_TargetTemp NOTIFY dataChanged)
    Q_PROPERTY(uint16_t ewp_PID_Kp READ ewp_PID_Kp WRITE setEwp_PID_Kp NOTIFY dataChanged)
    Q_PROPERTY(uint16_t ewp_PID_Ki READ ewp_PID_Ki WRITE setEwp_PID_Ki NOTIFY dataChanged)
    Q_PROPERTY(uint16_t ewp_PID_Kd READ ewp_PID_Kd WRITE setEwp_PID_Kd NOTIFY dataChanged)
    Q_PROPERTY(uint8_t lcdPwmDuty READ lcdPwmDuty WRITE setLcdPwmDuty NOTIFY dataChanged)
    Q_PROPERTY(uint8_t shiftLightPwmDuty READ shiftLightPwmDuty WRITE setShiftLightPwmDuty NOTIFY dataChanged)
    Q_PROPERTY(uint8_t autoBrightness READ autoBrightness WRITE setAutoBrightness NOTIFY dataChanged)
    Q_PROPERTY(uint8_t lightSensorSensivity READ lightSensorSensivity WRITE setLightSensorSensivity NOTIFY dataChanged)
    Q_PROPERTY(uint32_t animationsOnOff READ animationsOnOff WRITE setAnimationsOnOff NOTIFY dataChanged)
    Q_PROPERTY(uint32_t tripA READ tripA WRITE setTripA NOTIFY dataChanged)
    Q_PROPERTY(uint32_t tripB READ tripB WRITE setTripB NOTIFY dataChanged)
    Q_PROPERTY(uint8_t settingsVer READ settingsVer WRITE setSettingsVer NOTIFY dataChanged)
    Q_PROPERTY(uint16_t velmoSerialNum READ velmoSerialNum WRITE setVelmoSerialNum NOTIFY dataChanged)
    Q_PROPERTY(uint16_t secondVelmoSerialNum READ secondVelmoSerialNum WRITE setSecondVelmoSerialNum NOTIFY dataChanged)
    Q_PROPERTY(uint16_t offsetFromUtc_seconds READ offsetFromUtc_seconds WRITE setOffsetFromUtc_seconds NOTIFY dataChanged)
    Q_PROPERTY(QVariantList inputExtraPortAssigment READ inputExtraPortAssigment WRITE setInputExtraPortAssigment NOTIFY dataChanged)
    Q_PROPERTY(QVariantList inputCaptureCorrection READ inputCaptureCorrection WRITE setInputCaptureCorrection NOTIFY dataChanged)
    Q_PROPERTY(uint16_t gearsCount READ gearsCount WRITE setGearsCount NOTIFY dataChanged)
    Q_PROPERTY(uint16_t diffRatio READ diffRatio WRITE setDiffRatio NOTIFY dataChanged)
    Q_PROPERTY(uint32_t wheelCircleLenght READ wheelCircleLenght WRITE setWheelCircleLenght NOTIFY dataChanged)
    Q_PROPERTY(QVariantList gearRatios READ gearRatios WRITE setGearRatios NOTIFY dataChanged)
    Q_PROPERTY(QVariantList inputPortAssigment READ inputPortAssigment WRITE setInputPortAssigment NOTIFY dataChanged)
    Q_PROPERTY(QVariantList fansSettings READ fansSettings WRITE setFansSettings NOTIFY dataChanged)
    Q_PROPERTY(uint8_t fuelLevelApproxTime READ fuelLevelApproxTime WRITE setFuelLevelApproxTime NOTIFY dataChanged)
    Q_PROPERTY(QString userLabel READ userLabel WRITE setUserLabel NOTIFY dataChanged)
    Q_PROPERTY(QString userLogin READ userLogin WRITE setUserLogin NOTIFY dataChanged)
    Q_PROPERTY(QByteArray userPasswordHash READ userPasswordHash WRITE setUserPasswordHash NOTIFY dataChanged)
    Q_PROPERTY(uint16_t fuelPressDiffBoost READ fuelPressDiffBoost WRITE setFuelPressDiffBoost NOTIFY dataChanged)
    Q_PROPERTY(uint16_t fuelType_stoichiometry READ fuelType_stoichiometry WRITE setFuelType_stoichiometry NOTIFY dataChanged)
    Q_PROPERTY(LogsSettings* logsSettings READ logsSettings WRITE setLogsSettings NOTIFY dataChanged)
    Q_PROPERTY(QVariantList input16ChannelModuleSettings READ input16ChannelModuleSettings WRITE setInput16ChannelModuleSettings NOTIFY dataChanged)
    Q_PROPERTY(QVariantList oilPressWarningLevels READ oilPressWarningLevels WRITE setOilPressWarningLevels NOTIFY dataChanged)
    Q_PROPERTY(QVariantList output3ChannelModuleSettings READ output3ChannelModuleSettings WRITE setOutput3ChannelModuleSettings NOTIFY dataChanged)
    Q_PROPERTY(uint8_t egt2canSensorsCount READ egt2canSensorsCount WRITE setEgt2canSensorsCount NOTIFY dataChanged)
    Q_PROPERTY(GpsAccelerationMeasureSettings* gpsAccelerationMeasureSettings READ gpsAccelerationMeasureSettings WRITE setGpsAccelerationMeasureSettings NOTIFY dataChanged)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY dataChanged)
    Q_PROPERTY(QVariantList pdmsSerial READ pdmsSerial WRITE setPdmsSerial NOTIFY dataChanged)

public:
    static constexpr int SkinsCount = 10;
    static constexpr int SkinSettingsSize = 24;
    static constexpr int FanOutputsCount = 3;
    static constexpr int OutputSettingsSize = 5;
    static constexpr int PreservedBlockSize = 12;
    static constexpr int PasswordHashSize = 32;
    static constexpr int CrcSpan = 976;      // bytes covered by the record CRC

    explicit ThePreferenceTransport(QObject *parent = nullptr);

    // Fills every property, the two children and the preserved blocks from
    // the record; emits the children's and then this object's dataChanged()
    // once each. The stored CRC is neither checked nor kept.
    void fromStruct(const CommonSettingsStruct *record);
    // Writes everything back into the record, leaving its unused bytes and
    // the bytes behind a name's terminator as they are, then stores the CRC
    // of bytes 0..975 at offset 976 (also kept as commonCrc()).
    void toStruct(CommonSettingsStruct *record);

    // The CRC a record carries at offset 976: that of its bytes 0..975.
    static quint32 recordCrc(const CommonSettingsStruct *record);
    // Stores the record's CRC; true when the one it held was different.
    static bool sealRecord(CommonSettingsStruct *record);

    // CRC written by the last toStruct(); 0 before the first.
    quint32 commonCrc() const { return m_commonCrc; }
    // Device bytes 468..479 and 480..491 of the record, carried unchanged.
    QByteArray preservedBlock1() const { return m_preservedBlock1; }
    QByteArray preservedBlock2() const { return m_preservedBlock2; }

    uint8_t currSkin() const { return m_currSkin; }
    void setCurrSkin(uint8_t newValue) { if (m_currSkin != newValue) { m_currSkin = newValue; emit dataChanged(); } }
    // A signed byte on the device, published as int (script engines do not
    // take signed chars as numbers); a write keeps the low 8 bits.
    int can1BaudId() const { return m_can1BaudId; }
    void setCan1BaudId(int newValue) { const int8_t v = int8_t(newValue); if (m_can1BaudId != v) { m_can1BaudId = v; emit dataChanged(); } }
    uint8_t currEcuProtocol() const { return m_currEcuProtocol; }
    void setCurrEcuProtocol(uint8_t newValue) { if (m_currEcuProtocol != newValue) { m_currEcuProtocol = newValue; emit dataChanged(); } }
    uint8_t isRu() const { return m_isRu; }
    void setIsRu(uint8_t newValue) { if (m_isRu != newValue) { m_isRu = newValue; emit dataChanged(); } }
    QVariantList skinsSettings() const { return m_skinsSettings; }
    void setSkinsSettings(const QVariantList &newValue);
    uint8_t ewp_minDuty() const { return m_ewp_minDuty; }
    void setEwp_minDuty(uint8_t newValue) { if (m_ewp_minDuty != newValue) { m_ewp_minDuty = newValue; emit dataChanged(); } }
    uint8_t ewp_TargetTemp() const { return m_ewp_TargetTemp; }
    void setEwp_TargetTemp(uint8_t newValue) { if (m_ewp_TargetTemp != newValue) { m_ewp_TargetTemp = newValue; emit dataChanged(); } }
    uint16_t ewp_PID_Kp() const { return m_ewp_PID_Kp; }
    void setEwp_PID_Kp(uint16_t newValue) { if (m_ewp_PID_Kp != newValue) { m_ewp_PID_Kp = newValue; emit dataChanged(); } }
    uint16_t ewp_PID_Ki() const { return m_ewp_PID_Ki; }
    void setEwp_PID_Ki(uint16_t newValue) { if (m_ewp_PID_Ki != newValue) { m_ewp_PID_Ki = newValue; emit dataChanged(); } }
    uint16_t ewp_PID_Kd() const { return m_ewp_PID_Kd; }
    void setEwp_PID_Kd(uint16_t newValue) { if (m_ewp_PID_Kd != newValue) { m_ewp_PID_Kd = newValue; emit dataChanged(); } }
    uint8_t lcdPwmDuty() const { return m_lcdPwmDuty; }
    void setLcdPwmDuty(uint8_t newValue) { if (m_lcdPwmDuty != newValue) { m_lcdPwmDuty = newValue; emit dataChanged(); } }
    uint8_t shiftLightPwmDuty() const { return m_shiftLightPwmDuty; }
    void setShiftLightPwmDuty(uint8_t newValue) { if (m_shiftLightPwmDuty != newValue) { m_shiftLightPwmDuty = newValue; emit dataChanged(); } }
    uint8_t autoBrightness() const { return m_autoBrightness; }
    void setAutoBrightness(uint8_t newValue) { if (m_autoBrightness != newValue) { m_autoBrightness = newValue; emit dataChanged(); } }
    uint8_t lightSensorSensivity() const { return m_lightSensorSensivity; }
    void setLightSensorSensivity(uint8_t newValue) { if (m_lightSensorSensivity != newValue) { m_lightSensorSensivity = newValue; emit dataChanged(); } }
    uint32_t animationsOnOff() const { return m_animationsOnOff; }
    void setAnimationsOnOff(uint32_t newValue) { if (m_animationsOnOff != newValue) { m_animationsOnOff = newValue; emit dataChanged(); } }
    uint32_t tripA() const { return m_tripA; }
    void setTripA(uint32_t newValue) { if (m_tripA != newValue) { m_tripA = newValue; emit dataChanged(); } }
    uint32_t tripB() const { return m_tripB; }
    void setTripB(uint32_t newValue) { if (m_tripB != newValue) { m_tripB = newValue; emit dataChanged(); } }
    uint8_t settingsVer() const { return m_settingsVer; }
    void setSettingsVer(uint8_t newValue) { if (m_settingsVer != newValue) { m_settingsVer = newValue; emit dataChanged(); } }
    uint16_t velmoSerialNum() const { return m_velmoSerialNum; }
    void setVelmoSerialNum(uint16_t newValue) { if (m_velmoSerialNum != newValue) { m_velmoSerialNum = newValue; emit dataChanged(); } }
    uint16_t secondVelmoSerialNum() const { return m_secondVelmoSerialNum; }
    void setSecondVelmoSerialNum(uint16_t newValue) { if (m_secondVelmoSerialNum != newValue) { m_secondVelmoSerialNum = newValue; emit dataChanged(); } }
    uint16_t offsetFromUtc_seconds() const { return m_offsetFromUtc_seconds; }
    void setOffsetFromUtc_seconds(uint16_t newValue) { if (m_offsetFromUtc_seconds != newValue) { m_offsetFromUtc_seconds = newValue; emit dataChanged(); } }
    QVariantList inputExtraPortAssigment() const { return m_inputExtraPortAssigment; }
    void setInputExtraPortAssigment(const QVariantList &newValue);
    QVariantList inputCaptureCorrection() const { return m_inputCaptureCorrection; }
    void setInputCaptureCorrection(const QVariantList &newValue);
    uint16_t gearsCount() const { return m_gearsCount; }
    void setGearsCount(uint16_t newValue) { if (m_gearsCount != newValue) { m_gearsCount = newValue; emit dataChanged(); } }
    uint16_t diffRatio() const { return m_diffRatio; }
    void setDiffRatio(uint16_t newValue) { if (m_diffRatio != newValue) { m_diffRatio = newValue; emit dataChanged(); } }
    uint32_t wheelCircleLenght() const { return m_wheelCircleLenght; }
    void setWheelCircleLenght(uint32_t newValue) { if (m_wheelCircleLenght != newValue) { m_wheelCircleLenght = newValue; emit dataChanged(); } }
    QVariantList gearRatios() const { return m_gearRatios; }
    void setGearRatios(const QVariantList &newValue);
    QVariantList inputPortAssigment() const { return m_inputPortAssigment; }
    void setInputPortAssigment(const QVariantList &newValue);
    QVariantList fansSettings() const { return m_fansSettings; }
    void setFansSettings(const QVariantList &newValue);
    uint8_t fuelLevelApproxTime() const { return m_fuelLevelApproxTime; }
    void setFuelLevelApproxTime(uint8_t newValue) { if (m_fuelLevelApproxTime != newValue) { m_fuelLevelApproxTime = newValue; emit dataChanged(); } }
    QString userLabel() const { return m_userLabel; }
    void setUserLabel(const QString &newValue) { if (m_userLabel != newValue) { m_userLabel = newValue; emit dataChanged(); } }
    QString userLogin() const { return m_userLogin; }
    void setUserLogin(const QString &newValue) { if (m_userLogin != newValue) { m_userLogin = newValue; emit dataChanged(); } }
    QByteArray userPasswordHash() const { return m_userPasswordHash; }
    void setUserPasswordHash(const QByteArray &newValue) { if (m_userPasswordHash != newValue) { m_userPasswordHash = newValue; emit dataChanged(); } }
    uint16_t fuelPressDiffBoost() const { return m_fuelPressDiffBoost; }
    void setFuelPressDiffBoost(uint16_t newValue) { if (m_fuelPressDiffBoost != newValue) { m_fuelPressDiffBoost = newValue; emit dataChanged(); } }
    uint16_t fuelType_stoichiometry() const { return m_fuelType_stoichiometry; }
    void setFuelType_stoichiometry(uint16_t newValue) { if (m_fuelType_stoichiometry != newValue) { m_fuelType_stoichiometry = newValue; emit dataChanged(); } }
    LogsSettings* logsSettings() const { return m_logsSettings; }
    void setLogsSettings(LogsSettings* newValue) { if (m_logsSettings != newValue) { m_logsSettings = newValue; emit dataChanged(); } }
    QVariantList input16ChannelModuleSettings() const { return m_input16ChannelModuleSettings; }
    void setInput16ChannelModuleSettings(const QVariantList &newValue);
    QVariantList oilPressWarningLevels() const { return m_oilPressWarningLevels; }
    void setOilPressWarningLevels(const QVariantList &newValue);
    QVariantList output3ChannelModuleSettings() const { return m_output3ChannelModuleSettings; }
    void setOutput3ChannelModuleSettings(const QVariantList &newValue);
    uint8_t egt2canSensorsCount() const { return m_egt2canSensorsCount; }
    void setEgt2canSensorsCount(uint8_t newValue) { if (m_egt2canSensorsCount != newValue) { m_egt2canSensorsCount = newValue; emit dataChanged(); } }
    GpsAccelerationMeasureSettings* gpsAccelerationMeasureSettings() const { return m_gpsAccelerationMeasureSettings; }
    void setGpsAccelerationMeasureSettings(GpsAccelerationMeasureSettings* newValue) { if (m_gpsAccelerationMeasureSettings != newValue) { m_gpsAccelerationMeasureSettings = newValue; emit dataChanged(); } }
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &newValue) { if (m_deviceName != newValue) { m_deviceName = newValue; emit dataChanged(); } }
    QVariantList pdmsSerial() const { return m_pdmsSerial; }
    void setPdmsSerial(const QVariantList &newValue);

signals:
    void dataChanged();

private:
    void assignList(QVariantList &member, const QVariantList &value);

    uint8_t m_currSkin = 0;
    int8_t m_can1BaudId = 0;
    uint8_t m_currEcuProtocol = 0;
    uint8_t m_isRu = 0;
    QVariantList m_skinsSettings;
    uint8_t m_ewp_minDuty = 0;
    uint8_t m_ewp_TargetTemp = 0;
    uint16_t m_ewp_PID_Kp = 0;
    uint16_t m_ewp_PID_Ki = 0;
    uint16_t m_ewp_PID_Kd = 0;
    uint8_t m_lcdPwmDuty = 0;
    uint8_t m_shiftLightPwmDuty = 0;
    uint8_t m_autoBrightness = 0;
    uint8_t m_lightSensorSensivity = 0;
    uint32_t m_animationsOnOff = 0;
    uint32_t m_tripA = 0;
    uint32_t m_tripB = 0;
    uint8_t m_settingsVer = 0;
    uint16_t m_velmoSerialNum = 0;
    uint16_t m_secondVelmoSerialNum = 0;
    uint16_t m_offsetFromUtc_seconds = 0;
    QVariantList m_inputExtraPortAssigment;
    QVariantList m_inputCaptureCorrection;
    uint16_t m_gearsCount = 0;
    uint16_t m_diffRatio = 0;
    uint32_t m_wheelCircleLenght = 0;
    QVariantList m_gearRatios;
    QVariantList m_inputPortAssigment;
    QVariantList m_fansSettings;
    uint8_t m_fuelLevelApproxTime = 0;
    QString m_userLabel;
    QString m_userLogin;
    QByteArray m_userPasswordHash;
    uint16_t m_fuelPressDiffBoost = 0;
    uint16_t m_fuelType_stoichiometry = 0;
    LogsSettings* m_logsSettings = nullptr;
    QVariantList m_input16ChannelModuleSettings;
    QVariantList m_oilPressWarningLevels;
    QVariantList m_output3ChannelModuleSettings;
    uint8_t m_egt2canSensorsCount = 0;
    GpsAccelerationMeasureSettings* m_gpsAccelerationMeasureSettings = nullptr;
    QString m_deviceName;
    QVariantList m_pdmsSerial;
    QByteArray m_preservedBlock1;
    QByteArray m_preservedBlock2;
    quint32 m_commonCrc = 0;
};
