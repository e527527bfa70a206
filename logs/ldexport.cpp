/*
 * Converts a decoded log into an LD file. The sensor channels come from the log through the
 * lookup, the GPS channels of the table are computed from the GPS records with the lap detector,
 * and the dash's gain-and-loss channel is copied. convert() first aligns the laps, which may thin
 * the records into segments, then builds the channel layout and header. It writes the sensor
 * channels on a separate thread while gpsChannels() works out the GPS block on the calling one.
 * After that thread ends, it writes the GPS block and gain and loss, and commits the save file
 * only if every write succeeded.
 */
#include "ldexport.h"

#include "exportworkers.h"
#include "gps.h"
#include "loglists.h"
#include "tools.h"
#include "vlogreader.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <cmath>
#include <cstring>
#include <memory>

namespace LdExport {

const QVector<GpsChannelDef> &gpsChannelTable()
{
    using namespace LdFile;
    // The order of rows must follow the GpsChannel values, since gpsChannelRecord and gpsChannels
    // index this table by channel. The decimals tell how the integer samples read.
    static const QVector<GpsChannelDef> table = {
        {8067, "GPS Sats Used", "GPSSats", "", Int32Type, 4, 0, true},
        {8099, "GPS Altitude", "GPS Alt", "m", Int32Type, 4, 1, false},
        {8112, "GPS Latitude", "GPSLat", "deg", Int32Type, 4, 7, false},
        {8113, "GPS Longitude", "GPSLong", "deg", Int32Type, 4, 7, false},
        {8115, "GPS Heading", "GPSHead", "deg", Int32Type, 4, 2, false},
        {8116, "GPS Time", "GPSTime", "", Int32Type, 4, 3, false},
        {8117, "GPS Date", "GPSDate", "", Int32Type, 4, 0, false},
        {8162, "GPS Speed", "GPS Spd", "km/h", Int32Type, 4, 1, false},
        {110, "Beacon", "Beacon", "", BeaconType, 2, 0, true},
        {10000, "GainLoss_Log", "GL_Log", "", Int16Type, 2, 3, true},
        {125, "Lap Distance", "Lap Dis", "m", Int16Type, 2, 0, true},
    };
    return table;
}

namespace {

qint32 scaledCoordinate(qint32 value, qint32 scale)
{
    // A zero scale gives 0 without calling vlogCoordinate.
    if (scale == 0)
        return 0;
    // The factor matches the table's 7 decimals: 55.7512345 degrees is stored as 557512345.
    return GpsFix::truncToInt32(double(vlogCoordinate(value, scale)) * 10000000.0);
}

qint32 scaledPlain(qint32 value, qint32 scale, double factor)
{
    if (scale == 0)
        return 0;
    return GpsFix::truncToInt32(double(vlogScaled(value, scale)) * factor);
}

qint32 wrap32(qint64 v)
{
    // Keeps the low 32 bits as a two's-complement value.
    return qint32(quint32(quint64(v)));
}

// Samples from..to-1 of a channel of T (its low bytes when narrower).
template <typename T>
void fillSamples(char *samples, quint32 from, quint32 to, qint32 value)
{
    // For qint16 the conversion keeps the value's low 16 bits.
    const T v = T(value);
    for (quint32 i = from; i < to; ++i)
        std::memcpy(samples + size_t(i) * sizeof(T), &v, sizeof(T));
}

} // namespace

// Gain and loss, and lap distance, are read from the detector's current state, so the result
// depends on which fixes gps has already processed.
qint32 gpsSample(GpsChannel channel, const minmea_sentence_rmc &fix, GPS &gps)
{
    switch (channel) {
    case GpsSats:
        return fix.satellites;
    case GpsAltitude:
        return fix.altitude;
    case GpsLatitude:
        return scaledCoordinate(fix.latitudeValue, fix.latitudeScale);
    case GpsLongitude:
        return scaledCoordinate(fix.longitudeValue, fix.longitudeScale);
    case GpsHeading:
        // The factor 100 matches the heading's 2 decimals.
        return scaledPlain(fix.courseValue, fix.courseScale, 100.0);
    case GpsTime:
        // Hours, minutes, seconds and milliseconds are packed as decimal digits: 12:34:56.789
        // gives 123456789, read with the table's 3 decimals as 123456.789.
        return wrap32(qint64(fix.hours) * 10000000 + qint64(fix.minutes) * 100000 + qint64(fix.seconds) * 1000
                      + fix.microseconds / 1000);
    case GpsDate:
        // Packs the date as day·10000 + month·100 + year.
        return wrap32(qint64(fix.day) * 10000 + qint64(fix.month) * 100 + fix.year);
    case GpsSpeed:
        return scaledPlain(fix.speedValue, fix.speedScale, 18.52);
    case GpsBeacon:
        return LdLaps::PlainBeaconValue;
    case GpsGainLossLog:
        return GpsFix::truncToInt16Wrap(gps.computeGainLoss());
    case GpsLapDistance:
        return GpsFix::truncToInt16Wrap(gps.lapDistance());
    case GpsChannelCount:
        break;
    }
    return 0;
}

LdFile::Channel gpsChannelRecord(GpsChannel channel)
{
    // Builds only the channel's description; the samples are left empty.
    const GpsChannelDef &def = gpsChannelTable()[channel];
    LdFile::Channel ch;
    ch.id = def.id;
    ch.type = def.type;
    ch.bytesPerSample = def.bytesPerSample;
    ch.decimals = def.decimals;
    ch.name = QString::fromLatin1(def.name);
    ch.shortName = QString::fromLatin1(def.shortName);
    ch.unit = QString::fromLatin1(def.unit);
    return ch;
}

namespace {

// What the detector gives the GPS block for each run of a block's fixes:
// the lap starts, gain and loss against the best lap, distance into the lap
// and the laps that ended.
struct DetectorSamples
{
    // Collected across every run by ldTrackRun in the combined pass.
    QVector<LdBeacon> beacons;
    QVector<qint16> gainLoss;      // one per run
    QVector<qint16> lapDistance;   // one per run
    QVariantList laps;
};

// Each channel that asks for the detector gets a pass of its own over the
// fixes from a reset lap, in table order: the lap starts (read as the pass
// goes, with the laps list as it ends), then gain and loss, then the lap
// distance. Passes from the same carry repeat each other, so the first one
// reads all three; only when it ends with a different carry do the others
// run as passes of their own.
DetectorSamples detectorPasses(GPS &gps, const LdFixes &fixes)
{
    DetectorSamples out;
    const int runs = fixes.runs.size();
    out.gainLoss.resize(runs);
    out.lapDistance.resize(runs);
    auto newPass = [&gps] {
        gps.resetCurrentLap();
        gps.clearLapsList();
    };

    // Carry and place are saved before the first pass, so its end state can be compared and the
    // place restored for the passes that follow.
    const GPS::PassCarry carry = gps.passCarry();
    const GPS::GainLossPlace place = gps.gainLossPlace();
    newPass();
    for (int r = 0; r < runs; ++r) {
        ldTrackRun(gps, fixes, r, out.beacons);
        out.gainLoss[r] = GpsFix::truncToInt16Wrap(gps.computeGainLoss());
        out.lapDistance[r] = GpsFix::truncToInt16Wrap(gps.lapDistance());
    }
    out.laps = gps.lapsList();
    // An unchanged carry means repeated passes would give the same values, so the single combined
    // pass serves all three channels.
    if (gps.passCarry() == carry)
        return out;

    // That pass was the first channel's; each of the others follows the one before.
    gps.setGainLossPlace(place);
    newPass();
    // The beacons and laps of the combined pass are replaced by those of this separate pass.
    out.beacons = ldFindBeacons(gps, fixes);
    out.laps = gps.lapsList();
    newPass();
    for (int r = 0; r < runs; ++r) {
        gps.processLapTrack(fixes.fixes[r]);
        out.gainLoss[r] = GpsFix::truncToInt16Wrap(gps.computeGainLoss());
    }
    newPass();
    for (int r = 0; r < runs; ++r) {
        gps.processLapTrack(fixes.fixes[r]);
        out.lapDistance[r] = GpsFix::truncToInt16Wrap(gps.lapDistance());
    }
    return out;
}

// Fills the samples of each run with its value.
template <typename T, typename Value>
void fillRuns(char *samples, const LdFixes &fixes, Value value)
{
    // Run r covers samples runs[r] through runEnd(r) - 1.
    for (int r = 0; r < fixes.runs.size(); ++r)
        fillSamples<T>(samples, fixes.runs[r], fixes.runEnd(r), value(r));
}

} // namespace

QVector<LdFile::Channel> gpsChannels(GPS &gps, const char *gpsRecords, quint32 n, quint8 logRate)
{
    QVector<LdFile::Channel> out;
    const QVector<GpsChannelDef> &table = gpsChannelTable();
    // Every channel's sample of a repeated record is that of its run's first.
    const LdFixes fixes = ldFixes(gpsRecords, n);
    // The detector passes run once, before any channel is filled.
    DetectorSamples detector = detectorPasses(gps, fixes);
    for (int c = 0; c < table.size(); ++c) {
        const GpsChannelDef &def = table[c];
        const GpsChannel channel = GpsChannel(c);
        LdFile::Channel ch = gpsChannelRecord(channel);
        if (channel == GpsBeacon) {
            // Every sample starts as the plain value; the beacon samples are then snapped to the
            // log rate and corrected against the laps.
            QVector<qint16> samples(int(n), LdLaps::PlainBeaconValue);
            ldSnapTimestamps(detector.beacons, logRate, samples);
            ldCorrectBeacons(detector.beacons, logRate, samples, detector.laps);
            ch.samples = QByteArray(reinterpret_cast<const char *>(samples.constData()), samples.size() * 2);
        } else {
            // The size is n times the channel's bytes per sample, so fillSamples writes within the
            // buffer.
            ch.samples.resize(qsizetype(n) * def.bytesPerSample);
            char *p = ch.samples.data();
            if (channel == GpsGainLossLog)
                fillRuns<qint16>(p, fixes, [&](int r) { return detector.gainLoss[r]; });
            else if (channel == GpsLapDistance)
                fillRuns<qint16>(p, fixes, [&](int r) { return detector.lapDistance[r]; });
            else if (def.bytesPerSample == 2)
                fillRuns<qint16>(p, fixes, [&](int r) { return gpsSample(channel, fixes.fixes[r], gps); });
            else
                fillRuns<qint32>(p, fixes, [&](int r) { return gpsSample(channel, fixes.fixes[r], gps); });
        }
        out.append(ch);
    }
    return out;
}

QVector<LdFile::Channel> sensorChannels(const VlogData &log, const LdSensorLookup &lookup)
{
    QVector<LdFile::Channel> out;
    // Counts ids 100 to 131 in log order, skipped ones included, so that customPosition indexes
    // customChannelNames and customChannelFlags. Example: ids 100 (uneven), 150, 101 give 101 the
    // position 1.
    int customPosition = -1;
    for (int i = 0; i < log.channelIds.size() && i < log.channelData.size(); ++i) {
        const quint8 id = log.channelIds[i];
        const bool inCustomList = id >= 100 && id <= 131;
        if (inCustomList)
            ++customPosition;   // uneven channels count too: the log lists them all
        // Ids above 199 (GPS and gain and loss among them) and uneven channels are handled
        // elsewhere or left out.
        if (id > 199 || log.unevenChannels.contains(id))
            continue;
        const LdSensorInfo info = lookup ? lookup(id) : LdSensorInfo();
        if (!info.found)
            continue;   // no sensor behind this id: the channel is left out

        LdFile::Channel ch;
        // Only the low 16 bits of the LD channel id are kept.
        ch.id = quint16(info.ldChannelId & 0xFFFF);
        ch.type = LdFile::Int16Type;
        ch.bytesPerSample = 2;
        ch.unit = info.ldUnits;
        if (info.custom) {
            const int k = customPosition;
            const bool hasName = inCustomList && k < log.customChannelNames.size();
            // Names are transliterated. A custom channel with no listed name becomes "Custom "
            // followed by its id.
            const QString name = hasName ? Tools::transliterate(log.customChannelNames[k])
                                         : QStringLiteral("Custom ") + QString::number(id);
            ch.name = name;
            ch.shortName = name;
            // A nonzero flag gives 2 decimals; without a flag, the sensor's float type decides.
            if (inCustomList && k < log.customChannelFlags.size())
                ch.decimals = log.customChannelFlags[k] != 0 ? 2 : 0;
            else
                ch.decimals = info.isFloat ? 2 : 0;
        } else {
            ch.name = info.ldChannelName;
            ch.shortName = info.ldShortName;
            ch.decimals = info.isFloat ? 2 : 0;
        }
        ch.data = log.channelData[i];
        out.append(ch);
    }
    return out;
}

int convert(const VlogData &log, const QString &outputPath, const LdExportContext &ctx,
            const LogReporter &report, const QDateTime &dateClock, const QDateTime &timeClock)
{
    constexpr quint8 GpsId = 202;        // Module_GPS
    constexpr quint8 GainLossId = 204;   // Module_GPS_GainLoss
    // A log with at most one channel, or a zero rate, is reported as empty and writes nothing.
    if (log.channelIds.size() <= 1 || log.logRate == 0) {
        report.info(emptyLogText());
        return 0;
    }

    QVector<LdFile::Channel> channels = sensorChannels(log, ctx.lookup);
    const int gpsIndex = log.channelIds.indexOf(GpsId);
    const bool hasGps = gpsIndex >= 0 && gpsIndex < log.channelData.size()
                        && !log.unevenChannels.contains(GpsId);
    const int gainLossIndex = log.channelIds.indexOf(GainLossId);
    const bool hasGainLoss = gainLossIndex >= 0 && gainLossIndex < log.channelData.size()
                             && !log.unevenChannels.contains(GainLossId);
    if (channels.isEmpty() && !hasGps && !hasGainLoss) {
        // Nothing but time stamps and channels that are not exported.
        report.info(emptyLogText());
        return 0;
    }

    quint32 n = log.recordsCount;
    QVector<LdLapSegment> segments;
    QByteArray thinned;
    const char *gpsRecords = nullptr;
    GPS ownDetector;
    ownDetector.setUtcOffset(ctx.utcOffset);
    // The context's detector is used when given. Only the detector made here gets the UTC offset.
    GPS &gps = ctx.gps ? *ctx.gps : ownDetector;
    if (hasGps) {
        gps.resetCurrentLap();
        gps.clearLapsList();
        StartPoint start;
        const StartPoint logStart{log.startPointLat, log.startPointLon, log.startPointCourse};
        // The start line is chosen as in the lap search. When neither point is usable, the default
        // StartPoint stays.
        if (log.version != 0 && logStart.isUsable())
            start = logStart;
        else if (ctx.dashStart.isUsable())
            start = ctx.dashStart;
        gps.setStartLine(start.lat, start.lon, GPS::LineWidth, start.course);
        gps.clearBestLap();

        // Every pass below walks the same fixes again.
        gps.setRepeatedPasses(true);
        gpsRecords = log.channelData[gpsIndex];
        // The thinned records are used only when they hold whole records. Otherwise the segments
        // are cleared and all records are kept.
        thinned = ldAlignLaps(gps, gpsRecords, log.recordsCount, log.logRate, segments);
        if (!thinned.isEmpty() && thinned.size() % GpsFix::RecordSize == 0) {
            n = quint32(thinned.size() / GpsFix::RecordSize);
            gpsRecords = thinned.constData();
        } else {
            segments.clear();
        }
    }

    // The layout is known once the laps are: the sensors, the GPS block and
    // the dash's gain and loss. The sensors are written (thinned like the
    // GPS records) while the GPS block is worked out.
    QVector<LdFile::Channel> layout = channels;
    if (hasGps)
        for (int c = 0; c < GpsChannelCount; ++c)
            layout.append(gpsChannelRecord(GpsChannel(c)));
    if (hasGainLoss) {
        LdFile::Channel gainLoss;
        gainLoss.id = DashGainLossId;
        gainLoss.type = LdFile::Int16Type;
        gainLoss.bytesPerSample = 2;
        gainLoss.decimals = 3;
        gainLoss.name = QStringLiteral("GainLoss_Dash");
        gainLoss.shortName = QStringLiteral("GL_Dash");
        layout.append(gainLoss);
    }
    // When thinning, each 2-byte channel is packed through the segments; otherwise the log's data
    // is referenced as it is.
    const bool thinning = n != log.recordsCount;
    auto samplesOf = [&](const char *data) {
        LdFile::Channel c;
        if (thinning)
            c.samples = ldPackChannel(data, log.recordsCount, segments, 2);
        else
            c.data = data;
        return c;
    };

    // The header needs the channel count, which is why the whole layout is built before anything
    // is written.
    const LdHeader header = LdFile::makeHeader(quint32(layout.size()), ctx.serialNumber,
                                               LdFile::sessionName(outputPath), dateClock, timeClock);
    QSaveFile file(outputPath);
    const bool opened = file.open(QIODevice::WriteOnly);
    ExportWorkers::EarlyWriteback writeback(file);
    bool written = false;
    std::unique_ptr<QThread> writer;
    if (opened) {
        report.progress(1);
        const QThread *starter = QThread::currentThread();
        // The lambda captures by reference, so everything it uses must stay alive until the wait
        // below.
        writer.reset(QThread::create([&, starter] {
            ExportWorkers::yieldToTheWindow(starter);
            written = LdFile::writeHead(file, header, layout, n, log.logRate);
            for (int i = 0; written && i < channels.size(); ++i) {
                written = LdFile::writeSamples(file, samplesOf(channels[i].data), n);
                writeback.written();
            }
        }));
        writer->start();
    }
    QVector<LdFile::Channel> gpsBlock;
    if (hasGps) {
        // Runs while the writer thread writes the head and sensor channels.
        gpsBlock = gpsChannels(gps, gpsRecords, n, log.logRate);
        gps.setRepeatedPasses(false);
    }
    if (!opened) {
        report.fail(noRightsText());
        return 0;
    }
    // The wait keeps the GPS block from interleaving with the writer's output, and makes written
    // readable here.
    writer->wait();
    for (int i = 0; written && i < gpsBlock.size(); ++i) {
        written = LdFile::writeSamples(file, gpsBlock[i], n);
        writeback.written();
    }
    if (written && hasGainLoss)
        written = LdFile::writeSamples(file, samplesOf(log.channelData[gainLossIndex]), n);
    if (!written || !file.commit()) {
        // cancelWriting discards the partial output on any failed write or commit.
        file.cancelWriting();
        report.fail(writeFailedText());
        return 0;
    }
    report.exported(outputPath);
    return 1;
}

int convertVlogToLD(const QString &inputPath, const QString &outputPath, const LdExportContext &ctx,
                    const LogReporter &report)
{
    const QDateTime dateClock = QDateTime::currentDateTime();
    const QDateTime timeClock = QDateTime::currentDateTime();
    // An older file at the target stays until the new one commits over it.
    switch (LogLists::checkExportTarget(inputPath, outputPath)) {
    case LogLists::ExportTarget::TheLogItself:
        report.fail(LogLists::sameFileText());
        return 0;
    case LogLists::ExportTarget::NotAFile:
        report.fail(noRightsText());
        return 0;
    case LogLists::ExportTarget::Writable:
        break;
    }
    QByteArray raw;
    VlogData log;
    // The full report is passed to the read; a failure also adds the read-failed info.
    if (!readVlogFile(inputPath, raw, log, ctx.sizes, report)) {
        report.info(readFailedText());
        return 0;
    }
    return convert(log, outputPath, ctx, report, dateClock, timeClock);
}

} // namespace LdExport
