#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"
#include "recordlists.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariantList>
#include <cstdint>

struct GpsAccelerationMeasureStruct;

// The GPS module's settings (switches, accelerometer orientation and
// calibration, acceleration-run ranges, braking speed) and the lap start
// line. The record lies inside the common settings record and is read and
// handed over by ThePreferenceTransport; the start line's name is kept only on
// this computer, in the persistent settings.
class GpsAccelerationMeasureSettings : public QObject
{
    Q_OBJECT
    // Lists of [from, to] pairs of 16-bit values.
    NORMALIZED_PROPERTY(QVariantList, userSpeedRanges, setUserSpeedRanges, dataChanged, RecordLists::normalized2<quint16>)
    NORMALIZED_PROPERTY(QVariantList, userDistanceRanges, setUserDistanceRanges, dataChanged, RecordLists::normalized2<quint16>)
    NOTIFYING_PROPERTY(uint16_t, userBreakingSpeed, setUserBreakingSpeed, dataChanged)
    NOTIFYING_PROPERTY(uint16_t, configBits, setConfigBits, dataChanged)
    NOTIFYING_PROPERTY(int16_t, accXCalibrationValue, setAccXCalibrationValue, dataChanged)
    NOTIFYING_PROPERTY(int16_t, accYCalibrationValue, setAccYCalibrationValue, dataChanged)
    NOTIFYING_PROPERTY(int16_t, accZCalibrationValue, setAccZCalibrationValue, dataChanged)
    NOTIFYING_PROPERTY(float, startPointLat, setStartPointLat, dataChanged)
    NOTIFYING_PROPERTY(float, startPointLon, setStartPointLon, dataChanged)
    NOTIFYING_PROPERTY(float, startPointCourse, setStartPointCourse, dataChanged)
    Q_PROPERTY(QString startPointName READ startPointName WRITE setStartPointName NOTIFY dataChanged)

public:
    static constexpr int SpeedRangesCount = 4;
    static constexpr int DistanceRangesCount = 3;
    static const char StartPointNameKey[];      // "startPointName"
    static const QString DefaultStartPointName; // "без имени"

    explicit GpsAccelerationMeasureSettings(QObject *parent = nullptr);

    // Takes every field of the record and then emits dataChanged() once.
    void fromStruct(const GpsAccelerationMeasureStruct *record);
    // Writes every field; the record's unused bytes stay as they are.
    void toStruct(GpsAccelerationMeasureStruct *record) const;
    static const RecordLayout &fieldLayout();

    // The persistent name; "без имени" while none is stored.
    QString startPointName() const;
    // Stores the name and flushes the store at once; emits nothing.
    void setStartPointName(const QString &newValue);

signals:
    void dataChanged();

private:
    QSettings m_store;
};
