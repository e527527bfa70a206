/*
 * Runs LapFinder::findLapsInLog end to end on synthetic logs. Each test builds a VlogFixture from
 * a TrackGen circular track, writes it into the temporary directory and runs the search with a
 * fresh GPS detector and a Progress recorder. It then checks the keys and variant types of the
 * returned map, the detector's state and the exact progress sequence. The tests pin down which
 * start line is used: the log's own point unless it is missing, the dash StartPoint argument
 * otherwise, and an error when neither is usable.
 */
#include "gps.h"
#include "gpstrack.h"
#include "lapfinder.h"
#include "vlogfixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One record per generator fix, in track order, so record i of the log is fix i of the drive.
QVector<VlogGpsFix> toFixes(const QVector<TrackGen::Fix> &track)
{
    QVector<VlogGpsFix> out;
    for (const TrackGen::Fix &f : track)
        out.append(TrackGen::toRecord(f));
    return out;
}

// Keeps progress percentages apart from every other report, so tests can compare the whole
// progress sequence exactly while still seeing hideBusy and info texts.
struct Progress
{
    QVector<quint32> values;
    QStringList other;
    // The lambdas capture this, so the Progress must outlive every call made with the returned
    // reporter.
    LogReporter reporter()
    {
        LogReporter r;
        r.progressMoving = [this](quint32 p) { values.append(p); };
        r.hideBusy = [this] { other << "hideBusy"; };
        r.showInfoMessage = [this](const QString &t) { other << t; };
        return r;
    }
};

// Latitude and longitude go through TrackGen::decoded before narrowing to float, the same
// conversion the fixture header gets, so the map's floats can be compared exactly with this point.
StartPoint lineOf(const TrackGen::Circle &c)
{
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    return {float(TrackGen::decoded(lat)), float(TrackGen::decoded(lon)), float(course)};
}

} // namespace

class TestLapFinder : public QObject
{
    Q_OBJECT
private slots:
    // Any warning printed during a test fails it, so the code under test must stay silent on the
    // expected error paths.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase();
    void unreadableFile();
    void noGpsChannel();
    void lapsWithLogStartPoint();
    void version0UsesDashStartPoint();
    void courseZeroCountsAsMissing();
    void noStartPointAnywhere();
    void oneCrossingOnly();
    void progressValues();
    void allLapsIncomplete();
    void hourLongLogPerformance();

private:
    QTemporaryDir m_dir;
    QString write(const VlogFixture &fx, const QString &name)
    {
        const QString p = m_dir.filePath(name);
        return fx.write(p) ? p : QString();
    }
    // Builds a 10 Hz log with one record per fix and a sensor 2 wave of the same length, so both
    // channels are even. Version 0 leaves the header start point at the fixture's defaults.
    VlogFixture circleLog(const TrackGen::Circle &c, const QVector<double> &laps, quint8 version = 1)
    {
        const QVector<VlogGpsFix> fixes = toFixes(c.drive(laps));
        VlogFixture fx;
        fx.version = version;
        fx.logRate = 10;
        fx.recordsCount = quint32(fixes.size());
        fx.addSensor(2, VlogFixture::wave(fx.recordsCount, 100, 0, 30));
        fx.addGps(fixes);
        if (version != 0) {
            const StartPoint s = lineOf(c);
            fx.startPointLat = s.lat;
            fx.startPointLon = s.lon;
            fx.startPointCourse = s.course;
        }
        return fx;
    }
};

void TestLapFinder::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestLapFinder::unreadableFile()
{
    GPS gps;
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(m_dir.filePath("missing.vlog"), gps, {},
                                                     standardLogRecordSizes(), p.reporter());
    // On an open failure the map holds only the fileError key and nothing about the log.
    QCOMPARE(map.keys(), QStringList{"fileError"});
    QCOMPARE(map.value("fileError").toString(), QStringLiteral("Не могу открыть файл, ошибка!"));
    // An open failure calls no reporter callback at all, neither progress nor busy nor info.
    QVERIFY(p.values.isEmpty());
    QVERIFY(p.other.isEmpty());   // reported in the map only
}

void TestLapFinder::noGpsChannel()
{
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 25;
    fx.recordsCount = 10;
    fx.addSensor(2, VlogFixture::wave(10, 10, 0, 5));
    const QString path = write(fx, "nogps.vlog");
    GPS gps;
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, {55.0f, 37.0f, 90.0f}, standardLogRecordSizes(),
                                                     p.reporter());
    // Without GPS data the map carries the file details and the error, but no lap or start point
    // keys.
    QCOMPARE(map.keys(), (QStringList{"fileName", "lapsError", "logRate", "version"}));
    QCOMPARE(map.value("version").toInt(), 1);
    QCOMPARE(map.value("fileName").toString(), QStringLiteral("nogps.vlog"));
    QCOMPARE(map.value("logRate").toInt(), 25);
    QCOMPARE(map.value("lapsError").toString(), QStringLiteral("Данные GPS не найдены\nв данном лог файле!"));
    QVERIFY(p.values.isEmpty());
}

void TestLapFinder::lapsWithLogStartPoint()
{
    TrackGen::Circle c;
    c.radius = 300;
    const QString path = write(circleLog(c, {95.5, 94.25, 96}), "laps.vlog");
    GPS gps;
    Progress p;
    // The dash point lies far from the track, so finding three laps shows the log header's point
    // was used instead.
    const StartPoint other{10.0f, 10.0f, 10.0f};   // the log's own point wins
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, other, standardLogRecordSizes(), p.reporter());
    // The variant types are checked as well as the values: lapsCount is a LongLong and the start
    // point fields are floats.
    QCOMPARE(map.value("lapsCount").typeId(), int(QMetaType::LongLong));
    QCOMPARE(map.value("lapsCount").toLongLong(), 3LL);
    const StartPoint s = lineOf(c);
    QCOMPARE(map.value("startPointLat").typeId(), int(QMetaType::Float));
    QCOMPARE(map.value("startPointLat").toFloat(), s.lat);
    QCOMPARE(map.value("startPointLon").toFloat(), s.lon);
    QCOMPARE(map.value("startPointCourse").toFloat(), s.course);
    const QVariantList laps = map.value("lapsList").toList();
    QCOMPARE(laps.size(), 3);
    // Of 95.5, 94.25 and 96 s the second lap is the shortest, so index 1 must be the best lap,
    // within 10 ms of 94250.
    QCOMPARE(map.value("bestLapString").toString(), laps[1].toMap().value("lapTimeString").toString());
    QCOMPARE(map.value("bestLapMsec"), laps[1].toMap().value("lapTimeMsecs"));
    QVERIFY(std::abs(map.value("bestLapMsec").toInt() - 94250) < 10);
    QVERIFY(!map.contains("lapsError"));
    // A successful search always ends its progress at 100.
    QCOMPARE(p.values.last(), 100u);
    QVERIFY(!gps.bestLapData().isEmpty());   // kept for the reference-lap operations
}

void TestLapFinder::version0UsesDashStartPoint()
{
    TrackGen::Circle c;
    c.radius = 300;
    const QString path = write(circleLog(c, {90, 91}, 0), "v0.vlog");
    GPS gps;
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, lineOf(c), standardLogRecordSizes(), p.reporter());
    QCOMPARE(map.value("version").toInt(), 0);
    QCOMPARE(map.value("lapsCount").toLongLong(), 2LL);
    // For version 0 the start point keys are Int zeros rather than floats, even though the laps
    // were found with the dash point.
    for (const char *key : {"startPointLat", "startPointLon", "startPointCourse"}) {
        QCOMPARE(map.value(key).typeId(), int(QMetaType::Int));
        QCOMPARE(map.value(key).toInt(), 0);
    }
}

void TestLapFinder::courseZeroCountsAsMissing()
{
    TrackGen::Circle c;
    c.radius = 300;
    VlogFixture fx = circleLog(c, {90, 91});
    // A course of 0 in the log counts as no start point, so the dash line is used. In the second
    // call the dash course is 0 too, so no line is valid.
    fx.startPointCourse = 0;
    const QString path = write(fx, "course0.vlog");
    GPS gps;
    Progress p;
    QVariantMap map = LapFinder::findLapsInLog(path, gps, lineOf(c), standardLogRecordSizes(), p.reporter());
    QCOMPARE(map.value("startPointLat").typeId(), int(QMetaType::Int));
    QCOMPARE(map.value("lapsCount").toLongLong(), 2LL);

    StartPoint dash = lineOf(c);
    dash.course = 0;
    map = LapFinder::findLapsInLog(path, gps, dash, standardLogRecordSizes(), p.reporter());
    QCOMPARE(map.value("lapsError").toString(), QStringLiteral("Некорректные координаты\nстартовой линии!"));
}

void TestLapFinder::noStartPointAnywhere()
{
    TrackGen::Circle c;
    c.radius = 300;
    VlogFixture fx = circleLog(c, {90, 91});
    // Latitude 0 in the header and an empty dash point leave no usable line anywhere.
    fx.startPointLat = 0;
    const QString path = write(fx, "nostart.vlog");
    GPS gps;
    // A previous analysis left laps in the detector: they are cleared.
    gps.setStartLine(lineOf(c).lat, lineOf(c).lon, 20, lineOf(c).course);
    for (const VlogGpsFix &f : toFixes(c.drive({90, 91})))
        gps.processLapTrack(f);
    QCOMPARE(gps.lapsList().size(), 2);
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, {}, standardLogRecordSizes(), p.reporter());
    QCOMPARE(map.keys(), (QStringList{"fileName", "lapsError", "logRate", "version"}));
    QCOMPARE(map.value("lapsError").toString(), QStringLiteral("Некорректные координаты\nстартовой линии!"));
    QVERIFY(!gps.isStartLineValid());
    QVERIFY(gps.lapsList().isEmpty());
    QVERIFY(gps.bestLapData().isEmpty());
    QVERIFY(p.values.isEmpty());
}

void TestLapFinder::oneCrossingOnly()
{
    TrackGen::Circle c;
    c.radius = 300;
    VlogFixture fx = circleLog(c, {90});
    // Keep the fixes up to 40 s after the first crossing only.
    QByteArray &gpsData = fx.channels[1].data;
    // GPS records are 80 bytes and sensor samples 2 bytes, so both channels are cut to the same
    // 450 records, 45 s at 10 Hz.
    gpsData.truncate(80 * 450);
    fx.recordsCount = 450;
    fx.channels[0].data.truncate(2 * 450);
    const QString path = write(fx, "one.vlog");
    GPS gps;
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, {}, standardLogRecordSizes(), p.reporter());
    // A single line crossing gives no lap. The start point is still reported, no laps list is
    // produced, and progress still reaches 100.
    QCOMPARE(map.value("lapsError").toString(), QStringLiteral("Круги не найдены"));
    QVERIFY(map.contains("startPointLat"));
    QVERIFY(!map.contains("lapsList"));
    QCOMPARE(p.values.last(), 100u);
}

void TestLapFinder::progressValues()
{
    TrackGen::Circle c;
    c.radius = 300;
    VlogFixture fx = circleLog(c, {90});
    // 1000 records of 80 and 2 bytes; recordsCount is set to match so the channels stay even.
    fx.channels[1].data.truncate(80 * 1000);
    fx.channels[0].data.truncate(2 * 1000);
    fx.recordsCount = 1000;
    const QString path = write(fx, "progress.vlog");
    GPS gps;
    Progress p;
    LapFinder::findLapsInLog(path, gps, {}, standardLogRecordSizes(), p.reporter());
    // Over 1000 records the progress values are each whole percent from 2 to 99 exactly once, then
    // 100.
    QVector<quint32> expected;
    for (quint32 v = 2; v <= 99; ++v)
        expected.append(v);
    expected.append(100);
    QCOMPARE(p.values, expected);
}

void TestLapFinder::allLapsIncomplete()
{
    TrackGen::Circle c;
    c.radius = 250;
    QVector<double> crossings;
    // drive fills crossings with the time of each start-line crossing, in the same milliseconds as
    // Fix::utcMs.
    QVector<TrackGen::Fix> track = c.drive({40, 40, 40, 40}, &crossings);
    // Removes fixes from 5 s to 66 s after crossings 0 and 2. Each 40 s lap's next crossing falls
    // inside that gap, so two laps remain and each has a 61 s hole.
    for (int w : {0, 2}) {
        const double from = crossings[w] + 5000, to = crossings[w] + 66000;
        track.erase(std::remove_if(track.begin(), track.end(),
                                   [&](const TrackGen::Fix &f) { return f.utcMs > from && f.utcMs < to; }),
                    track.end());
    }
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 10;
    const QVector<VlogGpsFix> fixes = toFixes(track);
    fx.recordsCount = quint32(fixes.size());
    fx.addGps(fixes);
    fx.addSensor(2, VlogFixture::wave(fx.recordsCount, 100, 0, 30));
    const StartPoint s = lineOf(c);
    fx.startPointLat = s.lat;
    fx.startPointLon = s.lon;
    fx.startPointCourse = s.course;
    const QString path = write(fx, "incomplete.vlog");
    GPS gps;
    Progress p;
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, {}, standardLogRecordSizes(), p.reporter());
    const QVariantList laps = map.value("lapsList").toList();
    QCOMPARE(laps.size(), 2);
    for (const QVariant &l : laps)
        QCOMPARE(l.toMap().value("isLapValid").toBool(), false);
    // No valid lap means an empty best lap string and a bestLapMsec of 0 that is still present,
    // and the detector keeps no best lap data.
    QCOMPARE(map.value("bestLapString").toString(), QString());
    QCOMPARE(map.value("bestLapMsec").toInt(), 0);
    QVERIFY(map.contains("bestLapMsec"));
    QVERIFY(gps.bestLapData().isEmpty());
}

void TestLapFinder::hourLongLogPerformance()
{
    // 60 minutes at 10 Hz, read from the file and searched.
    TrackGen::Circle c;
    c.radius = 300;
    // 38 laps of 95 s is 3610 s, about 36100 records at 10 Hz.
    const QString path = write(circleLog(c, QVector<double>(38, 95.0)), "hour.vlog");
    GPS gps;
    Progress p;
    QElapsedTimer timer;
    timer.start();
    const QVariantMap map = LapFinder::findLapsInLog(path, gps, {}, standardLogRecordSizes(), p.reporter());
    const qint64 ms = timer.elapsed();
    qInfo("lap search of a 60-minute log: %lld ms", ms);
    QCOMPARE(map.value("lapsCount").toLongLong(), 38LL);
#if !defined(__SANITIZE_ADDRESS__)
    QVERIFY(ms < 500);
#endif
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestLapFinder)
#include "tst_lapfinder.moc"
