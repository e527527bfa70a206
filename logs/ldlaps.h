#pragma once

#include "gpsfix.h"

#include <QByteArray>
#include <QVariantList>
#include <QVector>
#include <QtGlobal>

class GPS;

// Ties an LD file's time base to the laps the lap detector finds: thins the
// samples of each lap so that its length in samples comes close to its lap
// time, and builds the beacon channel's lap markers.

struct LdLapSegment
{
    quint32 fromIndex = 0;   // record of the lap's starting beacon
    quint32 toIndex = 0;     // record of the next beacon (exclusive)
    quint32 dropCount = 0;   // records to drop, used as a 16-bit count
};

struct LdBeacon
{
    double startOffset = 0;        // ms after the fix before the beacon's record
    quint32 sampleIndex = 0;
    quint16 beaconNumber = 55536;  // -10000
    quint16 beaconMarker = 32769;  // 0x8001
    quint16 beaconTime = 16384;    // 0x4000
};

namespace LdLaps {
constexpr qint16 PlainBeaconValue = 2;
constexpr quint16 FirstBeaconNumber = 55536;
constexpr int MaxBeaconCorrectionMs = 8151;   // |diff| must stay below this
constexpr int MaxDropSharePercent = 10;
}

// Records from..to-1 of one channel, dropping records whose absolute index
// is a multiple of k = (to - from) / dropCount - 1 (nothing when k < 1).
QByteArray ldPackSamples(const char *data, quint32 from, quint32 to, quint16 dropCount, int recordSize);
QByteArray ldPackInt16Samples(const char *data, quint32 from, quint32 to, quint16 dropCount);
QByteArray ldPackRecords(const char *data, quint32 from, quint32 to, quint16 dropCount);

// A whole channel of recordsCount records thinned by the lap segments: the
// records before the first segment and after the last are kept.
QByteArray ldPackChannel(const char *data, quint32 recordsCount, const QVector<LdLapSegment> &segments,
                         int recordSize);

// The first record of each run of byte-identical consecutive GPS records
// (80 bytes each), in order; the first record always starts a run. A log
// repeats each fix at its own rate, and the detector takes a record equal
// to the one it has just had as no news (the same fix time: no state
// changes, the same gain or loss, lap distance and no lap start), so a pass
// over the records visits the first of each run and repeats its values.
QVector<quint32> ldFixRuns(const char *gpsRecords, quint32 recordsCount);

// The runs of a block of GPS records with each run's fix copied out once,
// for the passes that walk them again and again.
struct LdFixes
{
    quint32 recordsCount = 0;
    QVector<quint32> runs;                   // ldFixRuns of the records
    QVector<minmea_sentence_rmc> fixes;      // the first record of each run
    quint32 runEnd(int r) const { return r + 1 < runs.size() ? runs[r + 1] : recordsCount; }
};
LdFixes ldFixes(const char *gpsRecords, quint32 recordsCount);

// Gives the GPS records (80 bytes each) to the detector, whose start line
// the caller has set, and returns a beacon at each record where a lap starts
// (with the start's offset into that record).
QVector<LdBeacon> ldFindBeacons(GPS &gps, const char *gpsRecords, quint32 recordsCount);
QVector<LdBeacon> ldFindBeacons(GPS &gps, const LdFixes &fixes);
// Gives run r of the fixes to the detector and appends a beacon when a lap
// starts in it.
void ldTrackRun(GPS &gps, const LdFixes &fixes, int r, QVector<LdBeacon> &beacons);

// Gives the GPS records (80 bytes each) to the detector, whose start line
// the caller has set, makes one segment per lap and returns the thinned
// records; empty when no alignment applies.
QByteArray ldAlignLaps(GPS &gps, const char *gpsRecords, quint32 recordsCount, quint8 logRate,
                       QVector<LdLapSegment> &segments);

// Moves each beacon to the sample that starts its second and writes its
// number, marker and time into the beacon channel (never past its end).
void ldSnapTimestamps(QVector<LdBeacon> &beacons, quint8 logRate, QVector<qint16> &beaconSamples);

// Corrects the beacons' times so that the time between two beacons equals
// the lap time of the laps list, and numbers them.
void ldCorrectBeacons(QVector<LdBeacon> &beacons, quint8 logRate, QVector<qint16> &beaconSamples,
                      const QVariantList &laps);
