/*
 * Drives the lap detector in GPS with synthetic fixes and checks the laps it reports, the best-lap
 * reference blob, and the live values derived from it. Fixes come from one of two sources. The
 * Hand helper places single fixes a few metres before and after a north-facing start line at
 * chosen times. TrackGen::Circle drives whole laps of given durations and reports the time of each
 * line crossing. Each fix is turned into a record and passed to processLapTrack after
 * setStartLine. Results are read back through lapsList, the bestLap accessors, computeGainLoss and
 * takeLapStartOffset.
 */
#include "gps.h"
#include "gpstrack.h"
#include "reflap.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using TrackGen::Fix;

namespace {

// Fixes placed by hand north/east of a start point whose line faces north.
struct Hand
{
    double lat0 = TrackGen::decoded(0.4);
    double lon0 = TrackGen::decoded(0.7);
    // Base time at 12:00 UTC; every at() time is in milliseconds after it.
    qint64 base = QDateTime(QDate(2024, 5, 12), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

    // ms may carry a fraction: whole milliseconds go into utcMs and the remainder into
    // extraMicros. For example, 95123.4 gives base + 95123 and 400.
    minmea_sentence_rmc at(double ms, double north, double east = 0, double knots = 40, double course = 0) const
    {
        Fix f;
        const double whole = std::floor(ms);
        f.utcMs = base + qint64(whole);
        f.extraMicros = int(std::llround((ms - whole) * 1000));
        TrackGen::offset(lat0, lon0, north, east, f.lat, f.lon);
        f.speedKnots = knots;
        f.course = course;
        return TrackGen::toRecord(f);
    }

    // One pass over the line at time ms (the fix 5 m before it at ms, the
    // one 5 m past it 100 ms later), then fixes far away every 10 s until
    // the next pass.
    void crossing(GPS &g, double ms, double knots = 40) const
    {
        // Filler fixes 300 m past the line every 10 s mean the detector sees no long gap between
        // passes. They stop 1 s before the next pass.
        if (lastPass >= 0)
            for (double t = lastPass + 10000; t < ms - 1000; t += 10000)
                g.processLapTrack(at(t, 300, 0, knots));
        g.processLapTrack(at(ms, -5, 0, knots));
        g.processLapTrack(at(ms + 100, 5, 0, knots));
        g.processLapTrack(at(ms + 10000, 300, 0, knots));
        lastPass = ms;
    }
    // Time of the previous pass, or -1 before the first. It is mutable so that crossing works on a
    // const Hand.
    mutable double lastPass = -1;
};

void feed(GPS &g, const QVector<Fix> &fixes)
{
    for (const Fix &f : fixes)
        g.processLapTrack(TrackGen::toRecord(f));
}

// Converts the QVariant entries of lapsList to maps for key lookup.
QVector<QVariantMap> laps(const GPS &g)
{
    QVector<QVariantMap> out;
    for (const QVariant &v : g.lapsList())
        out.append(v.toMap());
    return out;
}

// Uses the circle's start point and course with the default GPS::LineWidth.
void setLine(GPS &g, const TrackGen::Circle &c)
{
    double lat = 0, lon = 0, course = 0;
    c.startPoint(lat, lon, course);
    g.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), GPS::LineWidth, course);
}

} // namespace

class TestLapDetector : public QObject
{
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase();
    void lineGeometry();
    void noLineIgnoresFixes();
    void lapsOnCircle();
    void lapTimeFormat_data();
    void lapTimeFormat();
    void handLapTimeAndEntry();
    void lapOverMidnightAtMonthEnd();
    void shortLapsNeverClose();
    void farFromStartYieldsNothing();
    void gapAbandonsLap();
    void slowCarAbandonsLap();
    void headingTest();
    void equalTimesKeepEarlierBest();
    void takeLapStartOffset();
    void fixOnTheLineCounts();
    void gainLossSaturates();
    void gainLossNegativeOnFasterLap();
    void lineAcrossZoneBoundary();
    void utcOffsetMovesFinishTime();
    void runningStateSignal();
    void lapSearchPerformance();
    void eraseRefLapStaysInTheDataFolder();
};

void TestLapDetector::initTestCase()
{
    // The C locale makes month names in finishDate come out in English.
    QLocale::setDefault(QLocale::c());
}

void TestLapDetector::lineGeometry()
{
    GPS g;
    const Hand h;
    // A 20 m line facing north (course 0) runs east-west, so its ends lie 10 m either side of the
    // start point in UTM.
    g.setStartLine(h.lat0, h.lon0, 20.0, 0.0);
    QVERIFY(g.isStartLineValid());
    double e1, n1, e2, n2, e, n;
    g.lineEnds(e1, n1, e2, n2);
    GPS::latLonToUtm(h.lat0, h.lon0, e, n);
    QVERIFY(std::fabs(e1 - (e - 10)) < 1e-6 && std::fabs(n1 - n) < 1e-6);   // left end west
    QVERIFY(std::fabs(e2 - (e + 10)) < 1e-6 && std::fabs(n2 - n) < 1e-6);   // right end east

    double lat, lon;
    // The distance is signed: positive ahead of the line (north), negative behind it.
    TrackGen::offset(h.lat0, h.lon0, 5, 0, lat, lon);
    QVERIFY2(std::fabs(g.distanceToStartLine(lat, lon) - 5) < 0.01, qPrintable(QString::number(g.distanceToStartLine(lat, lon))));
    TrackGen::offset(h.lat0, h.lon0, -5, 0, lat, lon);
    QVERIFY(std::fabs(g.distanceToStartLine(lat, lon) + 5) < 0.01);
    // Distance from the straight line, not the segment: beyond the ends too.
    TrackGen::offset(h.lat0, h.lon0, -5, 30, lat, lon);
    QVERIFY2(std::fabs(g.distanceToStartLine(lat, lon) + 5) < 0.05, qPrintable(QString::number(g.distanceToStartLine(lat, lon))));
    // In line with both ends: 0, never "not a number".
    TrackGen::offset(h.lat0, h.lon0, 0, 15, lat, lon);
    QVERIFY(std::fabs(g.distanceToStartLine(lat, lon)) < 0.01);
}

void TestLapDetector::noLineIgnoresFixes()
{
    GPS g;
    const Hand h;
    // A start latitude of 0 leaves the line invalid, and the passes below then record neither laps
    // nor a best lap.
    g.setStartLine(0, h.lon0, 20, 10);
    QVERIFY(!g.isStartLineValid());
    for (int lap = 0; lap < 3; ++lap)
        h.crossing(g, lap * 60000.0);
    QVERIFY(g.lapsList().isEmpty());
    QVERIFY(g.bestLapData().isEmpty());
}

void TestLapDetector::lapsOnCircle()
{
    TrackGen::Circle c;
    QVector<double> crossings;
    const QVector<double> durations = {95.1234, 93.5, 97.25};
    // Three laps need four crossings, because the first crossing only starts a lap.
    const QVector<Fix> fixes = c.drive(durations, &crossings);
    QCOMPARE(crossings.size(), 4);

    GPS g;
    setLine(g, c);
    feed(g, fixes);
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(l[i].value("isLapValid").toBool());
        const double expected = crossings[i + 1] - crossings[i];
        const double got = l[i].value("lapTimeMsecs").toUInt();
        // The speed changes at the line: the interpolation uses the new one.
        QVERIFY2(std::fabs(got - expected) < 10, qPrintable(QString("%1 vs %2").arg(got).arg(expected)));
        QCOMPARE(l[i].value("lapTimeString").toString(), GPS::formatLapTime(got));
        QVERIFY(!l[i].value("finishTime").toString().isEmpty());
        QCOMPARE(l[i].value("finishDate").toString(), QStringLiteral("12 May 24"));
    }
    // The 93.5 s lap is the shortest, so index 1 is the best lap.
    QCOMPARE(g.bestLapMs(), l[1].value("lapTimeMsecs").toUInt());
    QCOMPARE(g.bestLapText(), l[1].value("lapTimeString").toString());

    // The best lap's blob: header, 48 + 30 n bytes, compressed for the rest
    // of the program.
    const QByteArray raw = g.bestLapRaw();
    RefLapHeader head;
    RefLapColumns cols;
    QVERIFY(RefLap::parse(raw, head, &cols));
    const int n = int(head.sampleCount);
    // 93.5 s at 10 Hz is about 935 fixes.
    QVERIFY(n > 900 && n < 940);   // one sample per fix of the lap
    QCOMPARE(raw.size(), 48 + 30 * n);
    QCOMPARE(head.lapTimeMs, g.bestLapMs());
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    QCOMPARE(head.startPointLat, TrackGen::decoded(lat));
    QCOMPARE(head.startPointCourse, course);
    // Finish stamp: the first fix past the line that closed the best lap.
    QVERIFY(std::fabs(double(head.finishStamp) - crossings[2] / 1000) < 1.0);
    QCOMPARE(qUncompress(g.bestLapData()), raw);
    QCOMPARE(cols.times.size(), n);
    for (int i = 1; i < n; ++i) {
        QVERIFY(cols.times[i] > cols.times[i - 1]);
        QVERIFY(cols.distances[i] > cols.distances[i - 1]);
    }
    // The cumulative distance column ends within 15 m of one circumference.
    QVERIFY(std::fabs(cols.distances.last() - c.circumference()) < 15);
    const int speed = int(c.circumference() / 93.5 / 0.51444 * 18.52);
    QVERIFY(std::abs(cols.speeds[n / 2] - speed) <= 1);
}

void TestLapDetector::lapTimeFormat_data()
{
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("text");
    // Times are truncated, not rounded: 95123.4 keeps .123, and 59999.9 stays under a minute.
    QTest::newRow("1:35.123") << 95123.4 << "1:35.123";
    QTest::newRow("zero") << 0.0 << "0:00.000";
    QTest::newRow("just under a minute") << 59999.9 << "0:59.999";
    // 3661001 ms is 1 h 1 min 1.001 s; the hour is dropped, leaving 1:01.001.
    QTest::newRow("hours dropped") << 3661001.0 << "1:01.001";
    // A full day or a negative time gives an empty string.
    QTest::newRow("24 h is empty") << 86400000.0 << "";
    QTest::newRow("negative is empty") << -1.0 << "";
}

void TestLapDetector::lapTimeFormat()
{
    QFETCH(double, ms);
    QFETCH(QString, text);
    QCOMPARE(GPS::formatLapTime(ms), text);
}

void TestLapDetector::handLapTimeAndEntry()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    h.crossing(g, 0);
    QVERIFY(g.lapsList().isEmpty());   // the first crossing records nothing
    h.crossing(g, 95123.4);
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 1);
    // The 0.4 ms fraction is dropped, so 95123.4 ms gives 95123.
    QCOMPARE(l[0].value("lapTimeMsecs").toUInt(), 95123u);
    QCOMPARE(l[0].value("lapTimeString").toString(), QStringLiteral("1:35.123"));
    // The finish is 95.1 s after 12:00:00. finishStamp is the base in whole seconds plus 95.
    QCOMPARE(l[0].value("finishTime").toString(), QStringLiteral("12:01:35"));
    QCOMPARE(l[0].value("finishDate").toString(), QStringLiteral("12 May 24"));
    QCOMPARE(l[0].value("isLapValid").toBool(), true);
    QCOMPARE(g.bestLapText(), QStringLiteral("1:35.123"));
    QCOMPARE(g.bestLapHeader().finishStamp, quint32(h.base / 1000 + 95));
}

void TestLapDetector::lapOverMidnightAtMonthEnd()
{
    GPS g;
    Hand h;
    h.base = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 30), Qt::UTC).toMSecsSinceEpoch();
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    h.crossing(g, 0);
    h.crossing(g, 35500);   // 1 Feb 00:00:05.5
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].value("lapTimeMsecs").toUInt(), 35500u);
    // The base sits 30 s before midnight at a month's end. 35.5 s later both the date and the
    // clock roll over, to 00:00:05 on the first of the next month.
    QCOMPARE(l[0].value("finishDate").toString(), QStringLiteral("01 Feb 24"));
    QCOMPARE(l[0].value("finishTime").toString(), QStringLiteral("00:00:05"));
}

void TestLapDetector::shortLapsNeverClose()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    // This first pass starts the lap at 0 ms.
    g.processLapTrack(h.at(0, -5));
    g.processLapTrack(h.at(100, 5));
    g.processLapTrack(h.at(5000, 300));
    g.processLapTrack(h.at(15000, -5));   // second pass 15 s later: ignored
    g.processLapTrack(h.at(15100, 5));
    g.processLapTrack(h.at(20000, 300));
    QVERIFY(g.lapsList().isEmpty());
    h.crossing(g, 40000);                // 40 s after the first: one lap
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].value("lapTimeMsecs").toUInt(), 40000u);

    // On a circle of 15 s laps, only every second crossing closes a lap.
    TrackGen::Circle c;
    c.radius = 60;
    GPS g2;
    setLine(g2, c);
    // Four 15 s laps give five crossings. The first starts a lap, the second comes too soon, the
    // third closes a 30 s lap, the fourth is skipped again and the fifth closes the second 30 s
    // lap.
    feed(g2, c.drive({15, 15, 15, 15}));
    const QVector<QVariantMap> l2 = laps(g2);
    QCOMPARE(l2.size(), 2);
    for (const auto &lap : l2)
        QVERIFY(std::abs(int(lap.value("lapTimeMsecs").toUInt()) - 30000) < 3);
}

void TestLapDetector::farFromStartYieldsNothing()
{
    TrackGen::Circle c;
    GPS g;
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    double farLat, farLon;
    TrackGen::offset(lat, lon, -25, 0, farLat, farLon);   // the track passes 25 m from it
    g.setStartLine(farLat, farLon, 20, course);
    feed(g, c.drive({60, 60}));
    QVERIFY(g.lapsList().isEmpty());
    QVERIFY(g.bestLapData().isEmpty());
    QVERIFY(g.bestLapText().isEmpty());
}

void TestLapDetector::gapAbandonsLap()
{
    TrackGen::Circle c;
    c.radius = 250;
    QVector<double> crossings;
    QVector<Fix> fixes = c.drive({40, 40, 40, 40}, &crossings);
    // The removed window runs from 10 s to 71 s after crossing 1. The fixes around crossing 2, 40
    // s after crossing 1, are therefore missing, leaving a 61 s gap.
    const double from = crossings[1] + 10000;
    const double to = from + 61000;
    fixes.erase(std::remove_if(fixes.begin(), fixes.end(),
                               [&](const Fix &f) { return f.utcMs > from && f.utcMs < to; }),
                fixes.end());
    GPS g;
    setLine(g, c);
    feed(g, fixes);
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].value("isLapValid").toBool(), true);
    QCOMPARE(l[1].value("isLapValid").toBool(), false);
    // An abandoned lap stays in the list with time 0 and empty strings.
    QCOMPARE(l[1].value("lapTimeMsecs").toInt(), 0);
    QCOMPARE(l[1].value("lapTimeString").toString(), QString());
    QCOMPARE(l[1].value("finishTime").toString(), QString());
    QCOMPARE(l[2].value("isLapValid").toBool(), true);
    QVERIFY(std::abs(int(l[2].value("lapTimeMsecs").toUInt()) - 40000) < 3);
}

void TestLapDetector::slowCarAbandonsLap()
{
    TrackGen::Circle c;
    c.radius = 250;
    // Standing 65 s in the second lap abandons it.
    c.stopAt = c.circumference() * 1.5;
    c.stopSeconds = 65;
    GPS g;
    setLine(g, c);
    feed(g, c.drive({40, 40, 40, 40}));
    QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 4);
    QCOMPARE(l[0].value("isLapValid").toBool(), true);
    QCOMPARE(l[1].value("isLapValid").toBool(), false);
    QCOMPARE(l[2].value("isLapValid").toBool(), true);
    QCOMPARE(l[3].value("isLapValid").toBool(), true);

    // Standing 30 s only makes that lap 30 s longer.
    c.stopSeconds = 30;
    QVector<double> crossings;
    const QVector<Fix> fixes = c.drive({40, 40, 40}, &crossings);
    GPS g2;
    setLine(g2, c);
    feed(g2, fixes);
    l = laps(g2);
    QCOMPARE(l.size(), 3);
    // The 30 s stop adds to the 40 s lap, giving 70000 ms; the generator's own crossings confirm
    // the same length.
    QVERIFY(std::abs(int(l[1].value("lapTimeMsecs").toUInt()) - 70000) < 3);
    QVERIFY(std::abs((crossings[2] - crossings[1]) - 70000) < 1);
}

void TestLapDetector::headingTest()
{
    // The track's heading at the line is 10 degrees.
    TrackGen::Circle c;
    c.startAngle = -10 - 90 + 90;   // theta = -10: course 10
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    QVERIFY(std::fabs(course - 10) < 1e-9);
    const QVector<Fix> fixes = c.drive({60, 60});

    struct Case { double lineCourse; int laps; };
    // 350 and 10 are 20 degrees apart; 110 and 10 are 100 apart.
    const Case cases[] = {{10, 2}, {350, 2}, {300, 2}, {110, 0}, {270, 0}, {190, 0}};
    for (const Case &k : cases) {
        GPS g;
        g.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), 20, k.lineCourse);
        feed(g, fixes);
        QVERIFY2(g.lapsList().size() == k.laps, qPrintable(QString::number(k.lineCourse)));
    }
}

void TestLapDetector::equalTimesKeepEarlierBest()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    h.crossing(g, 0);
    // This lap and the next take 50000.5 ms and 50000.25 ms, and both truncate to 50000. The later
    // lap does not replace the best blob, so the finish at 50 s stays.
    h.crossing(g, 50000.5);
    const QByteArray firstBlob = g.bestLapData();
    h.crossing(g, 100000.75);   // 50000.25 ms: faster, but the same whole ms
    const QVector<QVariantMap> l = laps(g);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].value("lapTimeMsecs").toUInt(), 50000u);
    QCOMPARE(l[1].value("lapTimeMsecs").toUInt(), 50000u);
    QCOMPARE(g.bestLapData(), firstBlob);
    QCOMPARE(g.bestLapHeader().finishStamp, quint32(h.base / 1000 + 50));

    h.crossing(g, 150000.0);    // 49999.25 ms: a new best
    QCOMPARE(g.bestLapMs(), 49999u);
    QCOMPARE(g.bestLapHeader().finishStamp, quint32(h.base / 1000 + 150));
    QVERIFY(g.bestLapData() != firstBlob);
}

void TestLapDetector::takeLapStartOffset()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    // 2 is the reading when no lap has just started. After a start the offset is returned once,
    // then the reading goes back to 2.
    QCOMPARE(g.takeLapStartOffset(), 2);
    g.processLapTrack(h.at(0, -5, 0, 40));
    QCOMPARE(g.takeLapStartOffset(), 2);
    g.processLapTrack(h.at(100, 5, 0, 40));
    // About 5 m at 40 knots: 5000 / 20.5776 = 243 ms after the fix before.
    double lat, lon;
    TrackGen::offset(h.lat0, h.lon0, -5, 0, lat, lon);
    const double d = g.distanceToStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon));
    // The offset is the distance of the fix before the line divided by the speed: |d| * 1000 /
    // (knots * 0.51444) ms.
    QCOMPARE(g.takeLapStartOffset(), int(std::fabs(d) * 1000 / (40 * 0.51444)));
    QCOMPARE(g.takeLapStartOffset(), 2);
    g.processLapTrack(h.at(10000, 300));
    QCOMPARE(g.takeLapStartOffset(), 2);

    // An offset that truncates to 2 is returned as 3: 5 m at 3888 knots.
    g.processLapTrack(h.at(40000, -5, 0, 3888));
    // 3888 * 0.51444 is about 2000.1 m/s, so 5 m takes about 2.4999 ms, which truncates to 2.
    g.processLapTrack(h.at(40100, 5, 0, 3888));
    QCOMPARE(g.lapsList().size(), 1);
    QCOMPARE(g.takeLapStartOffset(), 3);
    QCOMPARE(g.takeLapStartOffset(), 2);
}

void TestLapDetector::fixOnTheLineCounts()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    g.processLapTrack(h.at(0, -5));
    g.processLapTrack(h.at(100, 0));   // exactly on the start point: distance 0
    // A fix at distance 0 counts as past the line, so the lap is running.
    QVERIFY(g.isLapRunning());
}

void TestLapDetector::gainLossSaturates()
{
    TrackGen::Circle c;
    c.radius = 300;
    QVector<double> crossings;
    // Laps of 60 s, 90 s and 60 s: the first sets the best lap, and the second is slower.
    const QVector<Fix> fixes = c.drive({60, 90, 60}, &crossings);
    GPS g;
    setLine(g, c);
    QCOMPARE(g.computeGainLoss(), 0.0);   // no best lap
    int maxGain = 0, checked = 0;
    for (const Fix &f : fixes) {
        g.processLapTrack(TrackGen::toRecord(f));
        const double gl = g.computeGainLoss();
        const double t = double(f.utcMs);
        if (t < crossings[1]) {
            QCOMPARE(gl, 0.0);             // first lap: no best lap yet
        } else if (t > crossings[1] + 5000 && t < crossings[1] + 20000) {
            // Lap two drives at 2/3 of the best lap's speed: a loss of a third
            // of the elapsed time.
            const double expected = (t - crossings[1]) / 3;
            QVERIFY2(std::fabs(gl - expected) < 60, qPrintable(QString("%1 vs %2").arg(gl).arg(expected)));
            ++checked;
        }
        if (t < crossings[2])
            maxGain = qMax(maxGain, int(gl));
    }
    QVERIFY(checked > 100);
    // The loss would reach 30 s by the end of the 90 s lap, but the value is capped at 9000.
    QCOMPARE(maxGain, 9000);
}

void TestLapDetector::gainLossNegativeOnFasterLap()
{
    TrackGen::Circle c;
    c.radius = 300;
    QVector<double> crossings;
    const QVector<Fix> fixes = c.drive({90, 60}, &crossings);
    GPS g;
    setLine(g, c);
    int minGain = 0;
    for (const Fix &f : fixes) {
        g.processLapTrack(TrackGen::toRecord(f));
        const double gl = g.computeGainLoss();
        const double t = double(f.utcMs);
        if (t > crossings[1] + 5000 && t < crossings[1] + 15000) {
            // Lap two runs 1.5 times faster than the 90 s best. In time t it covers what the best
            // lap covered in 1.5 t, a gain of half the elapsed time.
            const double expected = -(t - crossings[1]) / 2;
            QVERIFY2(std::fabs(gl - expected) < 60, qPrintable(QString("%1 vs %2").arg(gl).arg(expected)));
        }
        if (t < crossings[2])
            minGain = qMin(minGain, int(gl));
    }
    // The gain is floored at -9000, matching the cap above.
    QCOMPARE(minGain, -9000);
}

void TestLapDetector::lineAcrossZoneBoundary()
{
    // The start point lies 3 m west of the 6E zone boundary, the car drives
    // east across it: the fix past the line is in the next zone.
    GPS g;
    Hand h;
    h.lat0 = TrackGen::decoded(0.4);
    h.lon0 = TrackGen::decoded(6.0 - 3.0 / TrackGen::metresPerDegLon(0.4));
    g.setStartLine(h.lat0, h.lon0, 20, 90);
    for (int lap = 0; lap < 3; ++lap) {
        const double ms = lap * 60000.0;
        // Course 90: the car drives east, from 2 m behind the line to 5 m past it.
        g.processLapTrack(h.at(ms, 0, -2, 40, 90));
        g.processLapTrack(h.at(ms + 100, 0, 5, 40, 90));
        g.processLapTrack(h.at(ms + 10000, 0, 300, 40, 90));
    }
    const QVector<QVariantMap> l = laps(g);
    // Three passes close two 60 s laps, even though the fix past the line lies in the next zone.
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].value("lapTimeMsecs").toUInt(), 60000u);
}

void TestLapDetector::utcOffsetMovesFinishTime()
{
    GPS g;
    const Hand h;
    // An offset of -5 h shows the 12:01:00 UTC finish as 07:01:00.
    g.setUtcOffset(-5 * 3600);
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    h.crossing(g, 0);
    h.crossing(g, 60000);
    QCOMPARE(laps(g).value(0).value("finishTime").toString(), QStringLiteral("07:01:00"));
    // An offset of +3 h shows the 12:02:00 UTC finish as 15:02:00.
    g.setUtcOffset(3 * 3600);
    h.crossing(g, 120000);
    QCOMPARE(laps(g).value(1).value("finishTime").toString(), QStringLiteral("15:02:00"));
}

void TestLapDetector::runningStateSignal()
{
    GPS g;
    const Hand h;
    g.setStartLine(h.lat0, h.lon0, 20, 0);
    QSignalSpy spy(&g, &GPS::lapRunningStateChanged);
    h.crossing(g, 0);
    h.crossing(g, 60000);
    g.resetCurrentLap();
    QList<bool> states;
    for (const auto &args : spy)
        states.append(args.at(0).toBool());
    // The first fix resets (a gap from nothing), then two starts, then the reset.
    QCOMPARE(states, (QList<bool>{false, true, true, false}));
}

void TestLapDetector::lapSearchPerformance()
{
    // One hour at 10 Hz on a 1.9 km circuit.
    TrackGen::Circle c;
    c.radius = 300;
    // 38 laps of 95 s make 3610 s of driving.
    const QVector<Fix> fixes = c.drive(QVector<double>(38, 95.0));
    QVERIFY(fixes.size() > 36000);
    const QByteArray records = TrackGen::toRecords(fixes);
    GPS g;
    setLine(g, c);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < fixes.size(); ++i)
        g.processLapTrack(GpsFix::recordAt(records.constData(), quint32(i)));
    const qint64 ms = timer.elapsed();
    qInfo("lap search over %d fixes: %lld ms", int(fixes.size()), ms);
    QCOMPARE(g.lapsList().size(), 38);
#if !defined(__SANITIZE_ADDRESS__)
    // The 500 ms limit is skipped in AddressSanitizer builds.
    QVERIFY(ms < 500);
#endif
}

void TestLapDetector::eraseRefLapStaysInTheDataFolder()
{
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("refLap.vrl"));
    QVERIFY(QDir(data.path()).mkdir(QStringLiteral("logs")));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("lap");
    f.close();

    GPS gps;
    QCOMPARE(gps.refLapFilePath(), QString());   // no folder: no file is ever removed
    gps.eraseRefLap();
    QVERIFY(QFile::exists(file));

    gps.setDataFolder(data.path());
    // With a data folder set, the file is refLap.vrl directly inside it.
    QCOMPARE(gps.refLapFilePath(), file);
    gps.eraseRefLap();
    QVERIFY(!QFile::exists(file));
    QCOMPARE(gps.bestLapData(), QByteArray());
    gps.eraseRefLap();   // nothing left to remove
    // Erasing removes only the file; the logs folder beside it remains.
    QVERIFY(QFileInfo(data.filePath(QStringLiteral("logs"))).isDir());
}

QTEST_GUILESS_MAIN(TestLapDetector)
#include "tst_lapdetector.moc"
