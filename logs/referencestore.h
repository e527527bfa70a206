#pragma once

#include "reflap.h"
#include "startpoint.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

class GPS;
class QSettings;

// The computer's copies of the reference lap and the start point's name in
// the persistent settings, and the start-line and reference-lap files. The
// kernel's slots use these; the start point itself lives in the dash
// settings (GpsAccelerationMeasureSettings), which the kernel updates.
namespace ReferenceStore {

// The stored reference-lap blob ("refLapData"), empty when absent.
QByteArray refLap(const QSettings &settings);
// Stores blob under "refLapData" (removing the key for an empty blob is the
// kernel's choice for dash messages; this stores what it is given) and syncs.
void storeRefLap(QSettings &settings, const QByteArray &blob);
// The best lap of the last analysis, uncompressed, stored and synced; the
// stored blob is returned (empty, reading as no lap, when none was recorded).
QByteArray storeBestLap(QSettings &settings, const GPS &gps);
// Summary for the kernel property refLapData.
QVariantMap refLapInfo(const QSettings &settings, const StartPoint &dash);

// The start point's name ("startPointName"), "без имени" when absent.
QString startPointName(const QSettings &settings);
void storeStartPointName(QSettings &settings, const QString &name);

// ".vsl" content of the dash's start line (StartLine_FileType).
QByteArray dashStartLineFile(const QSettings &settings, const StartPoint &dash);
// ".vrl" content of the stored reference lap (RefLap_FileType).
QByteArray refLapFile(const QSettings &settings);

} // namespace ReferenceStore
