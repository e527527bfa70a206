#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstddef>

class DashSensorOwner;

#pragma pack(push, 1)
// One sensor's record in the dash settings image (little-endian): 32 built-in
// records from image offset 2040, 32 custom ones from 3960.
struct SensorConfigStruct
{
    quint8 sensorID;
    quint8 analogGroup;
    quint16 config;
    char customShortName[24];
    quint8 analogTableID;
    quint8 inputDataSource;
    quint8 inputSourceIndex;
    quint8 unitsID;
    quint16 preWarningValue;
    quint16 warningValueMax;
    quint16 warningValueMin;
    quint16 maxPossibleValue;
    quint8 sensorNoWarningTime;
    quint8 sensorAutoWarningOffDelay;
    qint16 minPossibleValue;
    quint8 deviceOwned[16];   // the dash's own bytes: never read or written here
};
#pragma pack(pop)
static_assert(sizeof(SensorConfigStruct) == 60, "sensor record size");
static_assert(offsetof(SensorConfigStruct, config) == 2, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, customShortName) == 4, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, analogTableID) == 28, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, unitsID) == 31, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, preWarningValue) == 32, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, maxPossibleValue) == 38, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, sensorNoWarningTime) == 40, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, minPossibleValue) == 42, "sensor record layout");
static_assert(offsetof(SensorConfigStruct, deviceOwned) == 44, "sensor record layout");

// One dash sensor: its source, scaling, warnings and the catalogue data the
// screens and the log exports show. Built-in sensors (ids 0..25), custom
// sensors (100..131) and the lap-timer sensors (164..) share this class.
class TheSensorConfig : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint8, sensorID, setSensorID, dataChanged)
    NOTIFYING_PROPERTY(quint8, analogGroup, setAnalogGroup, dataChanged)
    NOTIFYING_PROPERTY(quint16, config, setConfig, dataChanged)
    NOTIFYING_PROPERTY(QString, customShortName, setCustomShortName, dataChanged)
    NOTIFYING_PROPERTY(quint8, analogTableID, setAnalogTableID, dataChanged)
    NOTIFYING_PROPERTY(quint8, inputDataSource, setInputDataSource, dataChanged)
    NOTIFYING_PROPERTY(quint8, inputSourceIndex, setInputSourceIndex, dataChanged)
    NOTIFYING_PROPERTY(quint8, unitsID, setUnitsID, dataChanged)
    NOTIFYING_PROPERTY(quint16, preWarningValue, setPreWarningValue, dataChanged)
    NOTIFYING_PROPERTY(quint16, warningValueMax, setWarningValueMax, dataChanged)
    NOTIFYING_PROPERTY(quint16, warningValueMin, setWarningValueMin, dataChanged)
    // Published as int, a type the QML tools know.
    NARROWED_PROPERTY(int, quint16, maxPossibleValue, setMaxPossibleValue, dataChanged)
    NOTIFYING_PROPERTY(quint8, sensorNoWarningTime, setSensorNoWarningTime, dataChanged)
    NOTIFYING_PROPERTY(quint8, sensorAutoWarningOffDelay, setSensorAutoWarningOffDelay, dataChanged)
    NOTIFYING_PROPERTY(qint16, minPossibleValue, setMinPossibleValue, dataChanged)
    Q_PROPERTY(bool enable READ enable NOTIFY dataChanged)
    Q_PROPERTY(bool custom READ custom NOTIFY dataChanged)
    Q_PROPERTY(bool isFloat READ isFloat WRITE setIsFloat NOTIFY dataChanged)
    Q_PROPERTY(bool isWarningEnable READ isWarningEnable WRITE setIsWarningEnable NOTIFY dataChanged)
    Q_PROPERTY(bool isWarningIfMore READ isWarningIfMore WRITE setIsWarningIfMore NOTIFY dataChanged)
    Q_PROPERTY(bool isUseShiftLight READ isUseShiftLight WRITE setIsUseShiftLight NOTIFY dataChanged)
    Q_PROPERTY(bool isFullscreenWarningEnabled READ isFullscreenWarningEnabled WRITE setIsFullscreenWarningEnabled NOTIFY dataChanged)
    NOTIFYING_PROPERTY(bool, frequencyCaptureSupport, setFrequencyCaptureSupport, dataChanged)
    NOTIFYING_PROPERTY(QList<int>, ecuProtocolsSupport, setEcuProtocolsSupport, dataChanged)
    NOTIFYING_PROPERTY(bool, isWarningPermit, setIsWarningPermit, dataChanged)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    NOTIFYING_PROPERTY(QString, units, setUnits, dataChanged)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString sensorName READ sensorName NOTIFY dataChanged)
    Q_PROPERTY(QString shortSensorName READ shortSensorName NOTIFY dataChanged)
    Q_PROPERTY(QString dataSourceName READ dataSourceName NOTIFY dataChanged)
    Q_PROPERTY(QStringList analogGroupListNames READ analogGroupListNames CONSTANT)

public:
    // Bits of config.
    enum ConfigBit : quint16 {
        EnabledBit = 1u << 0,
        CustomBit = 1u << 1,
        FloatBit = 1u << 2,
        WarningEnableBit = 1u << 3,
        WarningIfMoreBit = 1u << 4,
        UseShiftLightBit = 1u << 5,
        FullscreenWarningBit = 1u << 6,
    };

    // owner: the VelmoSettings (parent and owner); any other parent gives a
    // sensor without owner, whose names are English and which is never
    // enabled through the ECU.
    explicit TheSensorConfig(QObject *owner = nullptr);

    bool enable() const;
    bool custom() const { return m_config & CustomBit; }
    bool isFloat() const { return m_config & FloatBit; }
    bool isWarningEnable() const { return m_config & WarningEnableBit; }
    bool isWarningIfMore() const { return m_config & WarningIfMoreBit; }
    bool isUseShiftLight() const { return m_config & UseShiftLightBit; }
    bool isFullscreenWarningEnabled() const { return m_config & FullscreenWarningBit; }
    int minValue() const { return m_minValue; }
    int maxValue() const { return m_maxValue; }
    QString icon() const { return m_icon; }
    QString sensorName() const;
    QString shortSensorName() const;
    QString dataSourceName() const;
    QStringList analogGroupListNames();

    void setIsFloat(bool v) { setConfigBit(FloatBit, v); }
    void setIsWarningEnable(bool v) { setConfigBit(WarningEnableBit, v); }
    void setIsWarningIfMore(bool v) { setConfigBit(WarningIfMoreBit, v); }
    void setIsUseShiftLight(bool v) { setConfigBit(UseShiftLightBit, v); }
    void setIsFullscreenWarningEnabled(bool v) { setConfigBit(FullscreenWarningBit, v); }
    void setMinValue(int v);
    void setMaxValue(int v);

    // Catalogue data the record does not carry (set by the catalogues).
    void setIcon(const QString &v) { m_icon = v; }
    QString sensorNameRu() const { return m_sensorNameRu; }
    QString sensorNameEn() const { return m_sensorNameEn; }
    QString shortSensorNameRu() const { return m_shortSensorNameRu; }
    QString shortSensorNameEn() const { return m_shortSensorNameEn; }
    void setNames(const QString &nameRu, const QString &shortRu, const QString &nameEn,
                  const QString &shortEn);
    // Channel data of the LD export.
    QString ldUnits() const { return m_ldUnits; }
    qint32 ldChannelId() const { return m_ldChannelId; }
    QString ldChannelName() const { return m_ldChannelName; }
    QString ldShortName() const { return m_ldShortName; }
    void setLdChannel(const QString &name, const QString &shortName, const QString &units, qint32 id);

    DashSensorOwner *owner() const { return m_owner; }

    // Reads one record into this sensor (the device-held fields; names,
    // group and limits only for a custom row), then emits dataChanged().
    void fromStruct(const SensorConfigStruct &record);
    // Writes this sensor into one record. Bit 0 of config becomes enable()
    // and bits 7..15 are cleared, in this object as well; bytes 44..59 are
    // left as they are.
    void toStruct(SensorConfigStruct &record);
    static const RecordLayout &fieldLayout();

    // Takes the sensor off its ECU source when protocol does not deliver it
    // (no signal); returns whether it did.
    bool dropEcuSourceUnlessSupported(int protocol);

public slots:
    void setupCustomSens();

signals:
    void dataChanged();

private:
    void setConfigBit(quint16 bit, bool on);
    bool ownerIsRu() const;

    QString m_sensorNameRu;
    QString m_sensorNameEn;
    QString m_shortSensorNameRu;
    QString m_shortSensorNameEn;
    QString m_icon;
    qint16 m_minValue = 0;
    qint16 m_maxValue = 0;
    QString m_ldUnits;
    qint32 m_ldChannelId = 0;
    QString m_ldChannelName;
    QString m_ldShortName;
    DashSensorOwner *m_owner = nullptr;
};
