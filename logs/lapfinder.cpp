/*
 * Runs the lap search on a decoded log. findLaps picks a start line, feeds each GPS record of the
 * log to the detector in order, and turns the detector's laps into the result map. findLapsInLog
 * reads the file first. The map from findLaps carries version, fileName and logRate. A missing GPS
 * channel, an unusable start line or no laps adds lapsError in place of the laps. The detector
 * passed in keeps the start line and state the search leaves.
 */
#include "lapfinder.h"

#include "gps.h"
#include "gpsfix.h"
#include "vlogreader.h"

namespace LapFinder {

QVariantMap fileErrorMap()
{
    QVariantMap map;
    map.insert(QStringLiteral("fileError"), fileErrorText());
    return map;
}

QVariantMap findLaps(GPS &gps, const VlogData &log, const StartPoint &dashStart, const LogReporter &report)
{
    QVariantMap map;
    map.insert(QStringLiteral("version"), int(log.version));
    map.insert(QStringLiteral("fileName"), log.fileName);
    map.insert(QStringLiteral("logRate"), int(log.logRate));

    const int gpsIndex = log.channelIds.indexOf(quint8(202));   // Module_GPS
    if (gpsIndex < 0 || gpsIndex >= log.channelData.size()) {
        map.insert(QStringLiteral("lapsError"), noGpsText());
        return map;
    }

    const StartPoint logStart{log.startPointLat, log.startPointLon, log.startPointCourse};
    // The log's own start point is trusted only in a nonzero version. With the dash's point, the
    // map carries zeros for the start point.
    if (log.version != 0 && logStart.isUsable()) {
        gps.setStartLine(logStart.lat, logStart.lon, GPS::LineWidth, logStart.course);
        gps.clearBestLap();
        map.insert(QStringLiteral("startPointLat"), logStart.lat);
        map.insert(QStringLiteral("startPointLon"), logStart.lon);
        map.insert(QStringLiteral("startPointCourse"), logStart.course);
    } else if (dashStart.isUsable()) {
        gps.setStartLine(dashStart.lat, dashStart.lon, GPS::LineWidth, dashStart.course);
        gps.clearBestLap();
        map.insert(QStringLiteral("startPointLat"), 0);
        map.insert(QStringLiteral("startPointLon"), 0);
        map.insert(QStringLiteral("startPointCourse"), 0);
    } else {
        // The line is reset and the best lap cleared even on failure, so the detector keeps
        // nothing from an earlier log.
        gps.setStartLine(0, 0, GPS::LineWidth, 0);
        gps.clearBestLap();
        map.insert(QStringLiteral("lapsError"), noStartLineText());
        return map;
    }

    // A version 0 log lists no per-channel counts: every channel holds recordsCount.
    const quint32 n = gpsIndex < log.channelSamples.size() ? log.channelSamples[gpsIndex] : log.recordsCount;
    const char *records = log.channelData[gpsIndex];
    uint last = 1;
    for (quint32 i = 0; i < n; ++i) {
        // The 64-bit product avoids overflow for large i. Since last starts at 1, the first report
        // is 2%: with n = 200, i = 4 is the first to report.
        const uint p = uint(quint64(i) * 100 / n);
        if (p != 0 && p != last) {
            report.progress(p);
            last = p;
        }
        gps.processLapTrack(GpsFix::recordAt(records, i));
    }

    const QVariantList laps = gps.lapsList();
    if (laps.isEmpty()) {
        map.insert(QStringLiteral("lapsError"), noLapsText());
        report.progress(100);
        return map;
    }
    const QString best = gps.bestLapText();
    QVariant bestMsec;
    QVariantList list;
    // The best lap's milliseconds come from the lap whose time string equals bestLapText. If
    // several match, the last wins; if none matches, bestLapMsec is left out.
    for (const QVariant &v : laps) {
        const QVariantMap lap = v.toMap();
        if (lap.value(QStringLiteral("lapTimeString")).toString() == best)
            bestMsec = lap.value(QStringLiteral("lapTimeMsecs"));
        list.append(lap);
    }
    if (bestMsec.isValid())
        map.insert(QStringLiteral("bestLapMsec"), bestMsec);
    map.insert(QStringLiteral("lapsCount"), qint64(list.size()));
    map.insert(QStringLiteral("bestLapString"), best);
    map.insert(QStringLiteral("lapsList"), list);
    report.progress(100);
    return map;
}

QVariantMap findLapsInLog(const QString &inputPath, GPS &gps, const StartPoint &dashStart,
                          const LogRecordSizes &sizes, const LogReporter &report)
{
    QByteArray raw;
    VlogData log;
    // Only progressMoving is passed on, so a read failure reaches the caller only as the file
    // error map.
    LogReporter progressOnly;
    progressOnly.progressMoving = report.progressMoving;
    if (!readVlogFile(inputPath, raw, log, sizes, progressOnly))
        return fileErrorMap();
    return findLaps(gps, log, dashStart, report);
}

} // namespace LapFinder
