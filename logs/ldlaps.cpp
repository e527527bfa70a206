/*
 * Fits the logged samples to the laps that the GPS lap detector finds. ldFixRuns and ldFixes
 * reduce the GPS records to the first record of each run of identical records, and ldFindBeacons
 * feeds those fixes to the detector, turning each reported lap start into a beacon. ldAlignLaps
 * resets the detector, pairs beacons with the detector's laps list and, for each lap whose span in
 * samples is longer than its lap time, drops evenly spaced records. ldPackChannel thins any other
 * channel with the same segments so that the channels keep one length. ldSnapTimestamps and
 * ldCorrectBeacons then move the beacons and write their values into the beacon channel's samples.
 */
#include "ldlaps.h"

#include "gps.h"
#include "gpsfix.h"

#include <QVariantMap>
#include <cstdlib>
#include <cstring>

namespace {

// Indexes past the channel's end are ignored, so a beacon near the end writes only the values that
// fit; the 16-bit value's bits are stored unchanged.
void putSample(QVector<qint16> &samples, quint32 index, quint16 value)
{
    if (index < quint32(samples.size()))
        samples[int(index)] = qint16(value);
}

} // namespace

namespace {

// Appends records from..to-1, dropping those whose index is a multiple of
// k (none when k < 1), one copy per run of kept records.
void appendPacked(QByteArray &out, const char *data, quint32 from, quint32 to, quint16 dropCount, int recordSize)
{
    if (from >= to)
        return;
    quint32 k = 0;
    if (dropCount != 0) {
        const quint32 q = (to - from) / dropCount;
        // Example: from 10, to 110, dropCount 4 gives q 25 and k 24, so records 24, 48, 72 and 96
        // are dropped. A dropCount larger than the span gives k 0, and nothing is dropped.
        k = q >= 1 ? q - 1 : 0;
    }
    const size_t size = size_t(recordSize);
    if (k < 1) {
        out.append(data + size_t(from) * size, qsizetype(size_t(to - from) * size));
        return;
    }
    quint64 i = from;
    while (i < to) {
        // The next multiple of k at or after i ends the run.
        const quint64 next = (i + k - 1) / k * k;
        const quint64 runEnd = qMin<quint64>(next, to);
        if (runEnd > i)
            out.append(data + size_t(i) * size, qsizetype(size_t(runEnd - i) * size));
        i = runEnd + 1;   // skip the dropped record (or step past the end)
    }
}

} // namespace

QByteArray ldPackSamples(const char *data, quint32 from, quint32 to, quint16 dropCount, int recordSize)
{
    // Only 2-byte samples and whole GPS records are packed; any other size yields an empty array.
    if (recordSize != 2 && recordSize != GpsFix::RecordSize)
        return QByteArray();
    QByteArray out;
    if (from >= to)
        return out;
    out.reserve(qsizetype(to - from) * recordSize);
    appendPacked(out, data, from, to, dropCount, recordSize);
    return out;
}

QByteArray ldPackInt16Samples(const char *data, quint32 from, quint32 to, quint16 dropCount)
{
    return ldPackSamples(data, from, to, dropCount, 2);
}

QByteArray ldPackRecords(const char *data, quint32 from, quint32 to, quint16 dropCount)
{
    return ldPackSamples(data, from, to, dropCount, GpsFix::RecordSize);
}

QByteArray ldPackChannel(const char *data, quint32 recordsCount, const QVector<LdLapSegment> &segments,
                         int recordSize)
{
    // With no segments the whole channel is copied unchanged.
    if (segments.isEmpty())
        return ldPackSamples(data, 0, recordsCount, 0, recordSize);
    if (recordSize != 2 && recordSize != GpsFix::RecordSize)
        return QByteArray();
    QByteArray out;
    out.reserve(qsizetype(recordsCount) * recordSize);
    // The prefix, the segments and the tail are appended in the same order ldAlignLaps uses, so a
    // channel with as many records as the GPS block comes out just as long. Segment bounds are
    // clamped to recordsCount, so a segment past the end adds nothing.
    appendPacked(out, data, 0, qMin(segments.first().fromIndex, recordsCount), 0, recordSize);
    for (const LdLapSegment &s : segments)
        appendPacked(out, data, qMin(s.fromIndex, recordsCount), qMin(s.toIndex, recordsCount),
                     quint16(s.dropCount), recordSize);
    appendPacked(out, data, qMin(segments.last().toIndex, recordsCount), recordsCount, 0, recordSize);
    return out;
}

QVector<quint32> ldFixRuns(const char *gpsRecords, quint32 recordsCount)
{
    QVector<quint32> runs;
    // A null block or zero records give no runs.
    if (!gpsRecords || recordsCount == 0)
        return runs;
    runs.append(0);
    const size_t size = size_t(GpsFix::RecordSize);
    for (quint32 i = 1; i < recordsCount; ++i) {
        const char *r = gpsRecords + size_t(i) * size;
        // Any byte that differs from the previous record starts a new run.
        if (std::memcmp(r, r - size, size) != 0)
            runs.append(i);
    }
    return runs;
}

LdFixes ldFixes(const char *gpsRecords, quint32 recordsCount)
{
    LdFixes f;
    f.recordsCount = recordsCount;
    f.runs = ldFixRuns(gpsRecords, recordsCount);
    f.fixes.resize(f.runs.size());
    for (int r = 0; r < f.runs.size(); ++r)
        f.fixes[r] = GpsFix::recordAt(gpsRecords, f.runs[r]);
    return f;
}

QVector<LdBeacon> ldFindBeacons(GPS &gps, const char *gpsRecords, quint32 recordsCount)
{
    return ldFindBeacons(gps, ldFixes(gpsRecords, recordsCount));
}

void ldTrackRun(GPS &gps, const LdFixes &fixes, int r, QVector<LdBeacon> &beacons)
{
    // takeLapStartOffset is read right after this fix, and any value other than 2 counts as a lap
    // start.
    gps.processLapTrack(fixes.fixes[r]);
    const int o = gps.takeLapStartOffset();
    if (o != 2) {
        LdBeacon b;
        // The offset is read as signed 16-bit, and the beacon sits at the run's first record.
        b.startOffset = double(qint16(o));
        b.sampleIndex = fixes.runs[r];
        beacons.append(b);
    }
}

QVector<LdBeacon> ldFindBeacons(GPS &gps, const LdFixes &fixes)
{
    QVector<LdBeacon> beacons;
    for (int r = 0; r < fixes.runs.size(); ++r)
        ldTrackRun(gps, fixes, r, beacons);
    return beacons;
}

QByteArray ldAlignLaps(GPS &gps, const char *gpsRecords, quint32 recordsCount, quint8 logRate,
                       QVector<LdLapSegment> &segments)
{
    // Clearing first means an early return leaves no segments, and ldPackChannel then copies
    // channels whole.
    segments.clear();
    if (!gpsRecords || logRate == 0)
        return QByteArray();
    // Resetting the detector makes the laps list hold only the laps of this pass.
    gps.setCrossingSeen(false);
    gps.clearBestLap();
    gps.resetCurrentLap();
    gps.clearLapsList();

    const QVector<LdBeacon> beacons = ldFindBeacons(gps, gpsRecords, recordsCount);

    const QVariantList laps = gps.lapsList();
    // Each lap must lie between two beacons; any other count means no alignment and an empty
    // result.
    if (laps.isEmpty() || beacons.size() != laps.size() + 1)
        return QByteArray();

    QByteArray result;
    const quint64 rate = logRate;
    for (int j = 0; j < laps.size(); ++j) {
        const quint64 lapMs = laps[j].toMap().value(QStringLiteral("lapTimeMsecs")).toUInt();
        const quint64 span = beacons[j + 1].sampleIndex - beacons[j].sampleIndex;
        // The span is converted to milliseconds and cut to whole seconds. At rate 10, 1234 samples
        // give 123400 ms, then 123000.
        const quint64 spanMs = (span * 1000 / rate) / 1000 * 1000;
        quint64 drop = 0;
        if (lapMs != 0 && lapMs < spanMs) {
            const quint64 period = 1000 / rate;
            // Example: lapMs 122500 and spanMs 123000 at period 100 give drop 5; 5 * 100 / 1234 is
            // 0 percent, so all 5 are kept.
            drop = (spanMs - lapMs) / period;
            const quint64 share = drop * 100 / span;
            if (share >= quint64(LdLaps::MaxDropSharePercent))
                drop = 0;
        }
        LdLapSegment s;
        s.fromIndex = beacons[j].sampleIndex;
        s.toIndex = beacons[j + 1].sampleIndex;
        s.dropCount = quint32(drop);
        segments.append(s);

        // The records before the first beacon are appended only once, and those after the last
        // beacon only after the last lap.
        if (j == 0) {
            result.reserve(qsizetype(recordsCount) * GpsFix::RecordSize);
            appendPacked(result, gpsRecords, 0, s.fromIndex, 0, GpsFix::RecordSize);
        }
        appendPacked(result, gpsRecords, s.fromIndex, s.toIndex, quint16(s.dropCount), GpsFix::RecordSize);
        if (j == laps.size() - 1)
            appendPacked(result, gpsRecords, s.toIndex, recordsCount, 0, GpsFix::RecordSize);
    }
    return result;
}

void ldSnapTimestamps(QVector<LdBeacon> &beacons, quint8 logRate, QVector<qint16> &beaconSamples)
{
    if (logRate == 0)
        return;
    const quint32 period = 1000u / logRate;
    for (LdBeacon &b : beacons) {
        const quint32 i = b.sampleIndex;
        // The index moves back to the first sample of its second. At rate 10 (period 100), i 1234
        // gives 123 seconds, so s becomes 1230.
        const quint32 s = quint32((quint64(period) * i / 1000) * 1000 / period);
        b.sampleIndex = s;
        putSample(beaconSamples, s, b.beaconNumber);
        putSample(beaconSamples, s + 1, b.beaconMarker);
        if (s < i) {
            // Continuing the example: d = 4 * 1000 / 10 = 400 ms, less the start offset when that
            // is smaller; beaconTime grows by t + 1000, wrapping at 16 bits.
            const double d = double(quint64(i - s) * 1000 / logRate);
            const qint64 t = d > b.startOffset ? qint64(d - b.startOffset) : qint64(d);
            b.beaconTime = quint16(b.beaconTime + quint16(t + 1000));
        }
        putSample(beaconSamples, s + 2, b.beaconTime);
    }
}

void ldCorrectBeacons(QVector<LdBeacon> &beacons, quint8 logRate, QVector<qint16> &beaconSamples,
                      const QVariantList &laps)
{
    // The same pairing as in ldAlignLaps is needed: one more beacon than laps.
    if (logRate == 0 || laps.isEmpty() || beacons.size() != laps.size() + 1)
        return;
    quint16 number = LdLaps::FirstBeaconNumber;
    for (int j = 0; j < laps.size(); ++j) {
        const QVariantMap lap = laps[j].toMap();
        const qint32 lapMs = qint32(lap.value(QStringLiteral("lapTimeMsecs")).toUInt());
        LdBeacon &next = beacons[j + 1];
        // 32-bit arithmetic as the dash does it, without overflowing in C++.
        const qint32 samples = qint32(next.sampleIndex - beacons[j].sampleIndex);
        const qint32 span = qint32(quint32(qint64(samples) * 1000 / qint32(logRate)));
        // calc is the span in ms plus the difference of the two beacons' times, read as signed
        // 16-bit values.
        const qint32 calc = qint32(quint32(qint64(span) - qint16(beacons[j].beaconTime) + qint16(next.beaconTime)));
        const qint32 diff = qint32(quint32(qint64(lapMs) - calc));
        // Only a valid lap whose error stays under the limit shifts the next beacon's time and
        // raises the number; otherwise the number goes down by one and the time is kept.
        if (lap.value(QStringLiteral("isLapValid")).toBool() && std::abs(qint64(diff)) < LdLaps::MaxBeaconCorrectionMs) {
            number = quint16(number + 1);
            next.beaconTime = quint16(next.beaconTime + quint16(diff));
        } else {
            number = quint16(number - 1);
        }
        next.beaconNumber = number;
        // Only the number and the time are rewritten; the marker written earlier at index + 1
        // stays.
        putSample(beaconSamples, next.sampleIndex, number);
        putSample(beaconSamples, next.sampleIndex + 2, next.beaconTime);
    }
}
