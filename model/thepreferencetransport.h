#pragma once

#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"
#include "notifyingproperty.h"
#include "recordfields.h"
#include "recordlists.h"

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
    // Numbers are published as int, 32-bit unsigned ones as double: types the
    // QML tools know; each is kept in its record field's width.
    NARROWED_PROPERTY(int, uint8_t, currSkin, setCurrSkin, dataChanged)
    // A signed byte on the device, published as int (script engines do not
    // take signed chars as numbers); a write keeps the low 8 bits.
    NORMALIZED_PROPERTY(int, can1BaudId, setCan1BaudId, dataChanged, RecordLists::signedByte)
    NARROWED_PROPERTY(int, uint8_t, currEcuProtocol, setCurrEcuProtocol, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, isRu, setIsRu, dataChanged)
    NORMALIZED_PROPERTY(QVariantList, skinsSettings, setSkinsSettings, dataChanged, RecordLists::normalized2<quint8>)
    NARROWED_PROPERTY(int, uint8_t, ewp_minDuty, setEwp_minDuty, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, ewp_TargetTemp, setEwp_TargetTemp, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, ewp_PID_Kp, setEwp_PID_Kp, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, ewp_PID_Ki, setEwp_PID_Ki, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, ewp_PID_Kd, setEwp_PID_Kd, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, lcdPwmDuty, setLcdPwmDuty, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, shiftLightPwmDuty, setShiftLightPwmDuty, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, autoBrightness, setAutoBrightness, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, lightSensorSensivity, setLightSensorSensivity, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, animationsOnOff, setAnimationsOnOff, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, tripA, setTripA, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, tripB, setTripB, dataChanged)
    NARROWED_PROPERTY(int, uint8_t, settingsVer, setSettingsVer, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, velmoSerialNum, setVelmoSerialNum, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, secondVelmoSerialNum, setSecondVelmoSerialNum, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, offsetFromUtc_seconds, setOffsetFromUtc_seconds, dataChanged)
    NORMALIZED_PROPERTY(QVariantList, inputExtraPortAssigment, setInputExtraPortAssigment, dataChanged, RecordLists::normalized<quint8>)
    NORMALIZED_PROPERTY(QVariantList, inputCaptureCorrection, setInputCaptureCorrection, dataChanged, RecordLists::normalized<quint32>)
    NARROWED_PROPERTY(int, uint16_t, gearsCount, setGearsCount, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, diffRatio, setDiffRatio, dataChanged)
    NARROWED_PROPERTY(double, uint32_t, wheelCircleLenght, setWheelCircleLenght, dataChanged)
    NORMALIZED_PROPERTY(QVariantList, gearRatios, setGearRatios, dataChanged, RecordLists::normalized<quint16>)
    NORMALIZED_PROPERTY(QVariantList, inputPortAssigment, setInputPortAssigment, dataChanged, RecordLists::normalized<quint8>)
    NORMALIZED_PROPERTY(QVariantList, fansSettings, setFansSettings, dataChanged, RecordLists::normalized2<quint8>)
    NARROWED_PROPERTY(int, uint8_t, fuelLevelApproxTime, setFuelLevelApproxTime, dataChanged)
    NOTIFYING_PROPERTY(QString, userLabel, setUserLabel, dataChanged)
    NOTIFYING_PROPERTY(QString, userLogin, setUserLogin, dataChanged)
    NOTIFYING_PROPERTY(QByteArray, userPasswordHash, setUserPasswordHash, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, fuelPressDiffBoost, setFuelPressDiffBoost, dataChanged)
    NARROWED_PROPERTY(int, uint16_t, fuelType_stoichiometry, setFuelType_stoichiometry, dataChanged)
    NOTIFYING_PROPERTY(LogsSettings*, logsSettings, setLogsSettings, dataChanged)
    NORMALIZED_PROPERTY(QVariantList, input16ChannelModuleSettings, setInput16ChannelModuleSettings, dataChanged, RecordLists::normalized<quint8>)
    NORMALIZED_PROPERTY(QVariantList, oilPressWarningLevels, setOilPressWarningLevels, dataChanged, RecordLists::normalized<quint16>)
    NORMALIZED_PROPERTY(QVariantList, output3ChannelModuleSettings, setOutput3ChannelModuleSettings, dataChanged, RecordLists::normalized2<quint8>)
    NARROWED_PROPERTY(int, uint8_t, egt2canSensorsCount, setEgt2canSensorsCount, dataChanged)
    NOTIFYING_PROPERTY(GpsAccelerationMeasureSettings*, gpsAccelerationMeasureSettings, setGpsAccelerationMeasureSettings, dataChanged)
    NOTIFYING_PROPERTY(QString, deviceName, setDeviceName, dataChanged)
    NORMALIZED_PROPERTY(QVariantList, pdmsSerial, setPdmsSerial, dataChanged, RecordLists::normalized<quint16>)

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
    // Where each property lives in the record, and its limits.
    static const RecordLayout &fieldLayout();
    // Device bytes 468..479 and 480..491 of the record, carried unchanged.
    QByteArray preservedBlock1() const { return m_preservedBlock1; }
    QByteArray preservedBlock2() const { return m_preservedBlock2; }

signals:
    void dataChanged();

private:
    QByteArray m_preservedBlock1;
    QByteArray m_preservedBlock2;
    quint32 m_commonCrc = 0;
};
