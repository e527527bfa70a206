/*
 * Binds the GPS acceleration-measure record to a QObject through one field layout. The constructor
 * resets every field, fromStruct loads all fields and then emits dataChanged, and toStruct writes
 * them back. The start point name is not part of the record; it lives in QSettings under its own
 * key.
 */
#include "gpsaccelerationmeasuresettings.h"

#include "dashrecords.h"

const char GpsAccelerationMeasureSettings::StartPointNameKey[] = "startPointName";
const QString GpsAccelerationMeasureSettings::DefaultStartPointName = QStringLiteral("без имени");

namespace {

using S = GpsAccelerationMeasureStruct;
using Owner = GpsAccelerationMeasureSettings;

// Each entry maps one record member to the member of this object with the same name. The range,
// decimals and units calls attach metadata to that field. Reset, load and store all walk this same
// list.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, userSpeedRanges).withUnits("km/h"),
    RECORD_MEMBER(S, userDistanceRanges).withUnits("m"),
    RECORD_MEMBER(S, userBreakingSpeed).withUnits("km/h"),
    RECORD_MEMBER(S, configBits),
    RECORD_MEMBER(S, accXCalibrationValue),
    RECORD_MEMBER(S, accYCalibrationValue),
    RECORD_MEMBER(S, accZCalibrationValue),
    RECORD_MEMBER(S, startPointLat).range(-90, 90).withDecimals(7).withUnits("°"),
    RECORD_MEMBER(S, startPointLon).range(-180, 180).withDecimals(7).withUnits("°"),
    RECORD_MEMBER(S, startPointCourse).range(0, 360).withDecimals(2).withUnits("°"),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

GpsAccelerationMeasureSettings::GpsAccelerationMeasureSettings(QObject *parent)
    : QObject(parent)
{
    RecordFields::reset(this, Layout);
}

const RecordLayout &GpsAccelerationMeasureSettings::fieldLayout()
{
    return Layout;
}

void GpsAccelerationMeasureSettings::fromStruct(const GpsAccelerationMeasureStruct *record)
{
    RecordFields::loadAndNotify(this, Layout, record, &GpsAccelerationMeasureSettings::dataChanged);
}

void GpsAccelerationMeasureSettings::toStruct(GpsAccelerationMeasureStruct *record) const
{
    RecordFields::store(this, Layout, record);
}

QString GpsAccelerationMeasureSettings::startPointName() const
{
    // The default is returned only when the key is absent; a stored empty string comes back empty.
    return m_store.value(QLatin1String(StartPointNameKey), DefaultStartPointName).toString();
}

void GpsAccelerationMeasureSettings::setStartPointName(const QString &newValue)
{
    m_store.setValue(QLatin1String(StartPointNameKey), newValue);
    // sync writes the value to permanent storage immediately instead of leaving it to be saved
    // later.
    m_store.sync();
}
