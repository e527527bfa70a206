#include "gpsaccelerationmeasuresettings.h"

#include "recordlists.h"

const char GpsAccelerationMeasureSettings::StartPointNameKey[] = "startPointName";
const QString GpsAccelerationMeasureSettings::DefaultStartPointName = QStringLiteral("без имени");

namespace {
QVariantList zeroRanges(int count)
{
    QVariantList ranges;
    for (int i = 0; i < count; ++i)
        ranges.append(QVariant(QVariantList{QVariant(0u), QVariant(0u)}));
    return ranges;
}
} // namespace

GpsAccelerationMeasureSettings::GpsAccelerationMeasureSettings(QObject *parent)
    : QObject(parent)
    , m_userSpeedRanges(zeroRanges(SpeedRangesCount))
    , m_userDistanceRanges(zeroRanges(DistanceRangesCount))
{
}

void GpsAccelerationMeasureSettings::setUserSpeedRanges(const QVariantList &newValue)
{
    const QVariantList value = RecordLists::normalized2<quint16>(newValue);
    if (m_userSpeedRanges == value)
        return;
    m_userSpeedRanges = value;
    emit dataChanged();
}

void GpsAccelerationMeasureSettings::setUserDistanceRanges(const QVariantList &newValue)
{
    const QVariantList value = RecordLists::normalized2<quint16>(newValue);
    if (m_userDistanceRanges == value)
        return;
    m_userDistanceRanges = value;
    emit dataChanged();
}

QString GpsAccelerationMeasureSettings::startPointName() const
{
    return m_store.value(QLatin1String(StartPointNameKey), DefaultStartPointName).toString();
}

void GpsAccelerationMeasureSettings::setStartPointName(const QString &newValue)
{
    m_store.setValue(QLatin1String(StartPointNameKey), newValue);
    m_store.sync();
}
