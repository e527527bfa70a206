/*
 * Reads and writes the reference lap and the start point's name in QSettings, and builds the
 * start-line and reference-lap file contents from them. Every store is followed by sync() so the
 * value is written to the settings storage before the call returns.
 */
#include "referencestore.h"

#include "gps.h"

#include <QSettings>

namespace ReferenceStore {

QByteArray refLap(const QSettings &settings)
{
    return settings.value(RefLap::settingsKey()).toByteArray();
}

void storeRefLap(QSettings &settings, const QByteArray &blob)
{
    settings.setValue(RefLap::settingsKey(), blob);
    settings.sync();
}

QByteArray storeBestLap(QSettings &settings, const GPS &gps)
{
    // bestLapData is compressed, while the settings keep the plain blob, so it is inflated before
    // storing.
    const QByteArray blob = RefLap::uncompressBlob(gps.bestLapData());
    storeRefLap(settings, blob);
    return blob;
}

QVariantMap refLapInfo(const QSettings &settings, const StartPoint &dash)
{
    return RefLap::info(refLap(settings), dash.lat, dash.lon, dash.course);
}

QString startPointName(const QSettings &settings)
{
    return settings.value(StartLine::nameKey(), StartLine::defaultName()).toString();
}

void storeStartPointName(QSettings &settings, const QString &name)
{
    settings.setValue(StartLine::nameKey(), name);
    settings.sync();
}

QByteArray dashStartLineFile(const QSettings &settings, const StartPoint &dash)
{
    return StartLine::toFile(StartLine::make(startPointName(settings), dash.lat, dash.lon, dash.course));
}

QByteArray refLapFile(const QSettings &settings)
{
    return qCompress(refLap(settings));
}

} // namespace ReferenceStore
