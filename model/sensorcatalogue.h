#pragma once

#include <QStringList>

class QObject;
class TheSensorConfig;

// One built-in sensor as the program ships it. Row position = sensor id.
struct BuiltInSensorRow
{
    const char *nameRu, *shortNameRu, *nameEn, *shortNameEn;   // UTF-8
    const char *icon;        // file under qrc:/VELMO/images/icons/, or null
    int unitsEntry;          // entry of the unit-suffix list, -1 = no unit text
    bool isFloat;            // values in hundredths
    qint16 minPossibleValue;
    quint16 maxPossibleValue;
    quint16 warningValueMin, warningValueMax, preWarningValue;
    bool isWarningEnable, isWarningIfMore, isWarningPermit;
    quint8 analogGroup;      // AnalogGroups
    quint8 inputDataSource;  // InputSources
    quint8 inputSourceIndex;
    bool frequencyCaptureSupport;
    quint32 ecuProtocols;    // bit n set: EcuProtocols value n delivers the sensor
    const char *ldChannelName, *ldShortName, *ldUnits;   // null = not set
    qint32 ldChannelId;
};

inline constexpr int BuiltInSensorCount = 26;    // ids 0..25
inline constexpr int SensorListSize = 32;        // built-in list incl. blank rows
inline constexpr int CustomSensorCount = 32;     // ids 100..131
inline constexpr int FirstCustomSensorId = 100;
extern const BuiltInSensorRow builtInSensorTable[BuiltInSensorCount];

// The unit suffixes shown after a value, English and Russian (9 each). The
// kernel publishes the list of the dash language as its units property.
const QStringList &unitNamesEn();
const QStringList &unitNamesRu();

// New catalogue rows with owner as parent. units is the unit-suffix list the
// row takes its unit text from.
TheSensorConfig *createBuiltInSensor(QObject *owner, int id, const QStringList &units);
TheSensorConfig *createBlankSensor(QObject *owner);
TheSensorConfig *createCustomSensor(QObject *owner, int id);
