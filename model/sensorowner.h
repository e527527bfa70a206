#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class TheSensorConfig;

// The name lists a sensor reads through its owner: the input source names by
// InputSources value and the analog sensor catalogue by AnalogGroups value
// (createSensorCatalogue).
class SensorNameSource
{
public:
    virtual ~SensorNameSource() = default;
    virtual const QStringList &inputSourceNameList() const = 0;
    virtual const QList<QStringList> &analogCatalogueNames() const = 0;
};
#define SensorNameSource_iid "velmo.SensorNameSource/1.0"
Q_DECLARE_INTERFACE(SensorNameSource, SensorNameSource_iid)

// What a sensor needs of the dash settings object that owns it (its QObject
// parent): the dash language, the selected ECU protocol, the built-in
// sensor list and the name lists it was handed. VelmoSettings implements it.
class DashSensorOwner
{
public:
    virtual ~DashSensorOwner() = default;
    // Language of the dash faces: non-zero = Russian.
    virtual quint8 sensorOwnerIsRu() const = 0;
    // The selected EcuProtocols value.
    virtual quint8 sensorOwnerEcuProtocol() const = 0;
    // Built-in sensor at list position (= id); null past the list.
    virtual TheSensorConfig *sensorOwnerBuiltIn(int position) const = 0;
    // The name lists handed to the owner; null while none were.
    virtual const SensorNameSource *sensorOwnerNames() const { return nullptr; }
};
#define DashSensorOwner_iid "velmo.DashSensorOwner/1.0"
Q_DECLARE_INTERFACE(DashSensorOwner, DashSensorOwner_iid)
