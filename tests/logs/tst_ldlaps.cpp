/*
 * Checks the LD log helpers against hand-worked numbers: thinning sample and GPS record buffers by
 * a drop count, marking beacons in a channel and correcting their times from lap times, cutting
 * GPS records into lap segments, and grouping repeated GPS records into runs. Samples are built so
 * that each 16-bit value equals its record index, which lets a check read back exactly which
 * records survived. Beacons go through ldSnapTimestamps before ldCorrectBeacons, and the
 * correction chains one beacon's time into the next. GPS data comes from TrackGen fixes written as
 * 80-byte records and fed to a GPS object that has a start line.
 */
#include "gps.h"
#include "gpstrack.h"
#include "ldlaps.h"

#include <QtTest>

namespace {

// 16-bit samples whose value is their own record index.
QByteArray indexSamples(quint32 count)
{
    QByteArray out;
    for (quint32 i = 0; i < count; ++i) {
        // qint16(i) wraps above 32767; every caller here asks for at most 3000 samples, so each
        // value equals its index.
        const qint16 v = qint16(i);
        // Bytes are written in host byte order, and valuesOf reads them back with memcpy in the
        // same order, so values round-trip on any platform.
        out.append(reinterpret_cast<const char *>(&v), 2);
    }
    return out;
}

QVector<int> valuesOf(const QByteArray &samples)
{
    QVector<int> out;
    // A trailing odd byte is ignored; the i + 1 < size bound keeps each two-byte read inside the
    // buffer.
    for (int i = 0; i + 1 < samples.size(); i += 2) {
        qint16 v;
        // memcpy instead of a pointer cast avoids an unaligned 16-bit read from the byte array.
        std::memcpy(&v, samples.constData() + i, 2);
        out.append(v);
    }
    return out;
}

QVariantMap lap(uint ms, bool valid)
{
    // Uses the same keys as a GPS lapsList entry, whose lapTimeMsecs is read the same way in
    // alignDropsExcessRecords; ldCorrectBeacons takes a list of these.
    return {{"lapTimeMsecs", ms}, {"isLapValid", valid}};
}

} // namespace

class TestLdLaps : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function: any warning at all fails the running test, so no helper may
    // warn on the edge cases below.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void thinning_data();
    void thinning();
    void thinningByRecordSize();
    void thinningMatchesTheIndexRule();
    void thinWholeChannel();
    void snapWorkedExample();
    void snapWholeSecond();
    void markersNeverPassTheEnd();
    void correctTwoValidLaps();
    void correctInvalidFirstLap();
    void correctNeedsOneBeaconMoreThanLaps();
    void alignDropsExcessRecords();
    void alignSingleCrossing();
    void fixRuns_data();
    void fixRuns();
    void runsGiveEveryRecordsValues_data();
    void runsGiveEveryRecordsValues();
};

void TestLdLaps::thinning_data()
{
    QTest::addColumn<quint32>("from");
    QTest::addColumn<quint32>("to");
    QTest::addColumn<int>("dropCount");
    QTest::addColumn<QVector<int>>("dropped");
    QTest::addColumn<int>("kept");
    // Worked case: k = 905 / 2 - 1 = 451, and the only multiples of 451 in [1000, 1905) are 1353
    // and 1804, so 905 - 2 = 903 records stay.
    QTest::newRow("lap 1000..1905 drop 2") << 1000u << 1905u << 2 << QVector<int>{1353, 1804} << 903;
    // 5 / 3 = 1 gives k = 0, which turns dropping off.
    QTest::newRow("k = 0 drops nothing") << 10u << 15u << 3 << QVector<int>{} << 5;
    QTest::newRow("no drop") << 0u << 100u << 0 << QVector<int>{} << 100;
    // An empty range, and a reversed one in the next row, yield no records at all.
    QTest::newRow("empty range") << 50u << 50u << 2 << QVector<int>{} << 0;
    QTest::newRow("reversed range") << 60u << 50u << 2 << QVector<int>{} << 0;
    // 4 / 2 - 1 = 1, and every index is a multiple of 1, so the whole range goes.
    QTest::newRow("k = 1 drops all") << 0u << 4u << 2 << QVector<int>{0, 1, 2, 3} << 0;
    // Divisibility is tested on the absolute index: k = 20 / 4 - 1 = 4 drops 8, 12, 16, 20 and 24,
    // not 7 + 4n.
    QTest::newRow("absolute index") << 7u << 27u << 4 << QVector<int>{8, 12, 16, 20, 24} << 15;
}

void TestLdLaps::thinning()
{
    QFETCH(quint32, from);
    QFETCH(quint32, to);
    QFETCH(int, dropCount);
    QFETCH(QVector<int>, dropped);
    QFETCH(int, kept);
    // 2000 samples cover every range in the table, whose largest end is 1905.
    const QByteArray data = indexSamples(2000);
    const QVector<int> out = valuesOf(ldPackInt16Samples(data.constData(), from, to, quint16(dropCount)));
    QCOMPARE(out.size(), kept);
    // The expected output is rebuilt from the row's dropped list, so each row's kept count and its
    // dropped list are also checked against each other.
    QVector<int> expected;
    for (int i = int(from); i < int(to); ++i)
        if (!dropped.contains(i))
            expected.append(i);
    QCOMPARE(out, expected);
    // The generic packer with a two-byte record size must produce the same bytes as the int16
    // packer.
    QCOMPARE(ldPackSamples(data.constData(), from, to, quint16(dropCount), 2),
             ldPackInt16Samples(data.constData(), from, to, quint16(dropCount)));
}

// Every range and drop count against the rule itself: record i is dropped
// when k = (to - from) / dropCount - 1 is at least 1 and divides i.
void TestLdLaps::thinningMatchesTheIndexRule()
{
    const QByteArray data = indexSamples(400);
    // from steps by 7 and to by 13 up to the 400 samples built, with to never below from;
    // dropCount takes 0, 3, up to 39.
    for (quint32 from = 0; from < 60; from += 7)
        for (quint32 to = from; to <= 400; to += 13)
            for (int dropCount = 0; dropCount < 40; dropCount += 3) {
                QVector<int> expected;
                // A dropCount of 0 means no dropping; q is the number of records per dropped one,
                // rounded down.
                const quint32 q = dropCount ? (to - from) / quint32(dropCount) : 0;
                // Both q = 0 and q = 1 give k = 0, so nothing is dropped.
                const quint32 k = q >= 1 ? q - 1 : 0;
                for (quint32 i = from; i < to; ++i)
                    if (!(k >= 1 && i % k == 0))
                        expected.append(int(i));
                QCOMPARE(valuesOf(ldPackInt16Samples(data.constData(), from, to, quint16(dropCount))), expected);
            }
}

void TestLdLaps::thinningByRecordSize()
{
    QByteArray records;
    // Record i is 80 copies of byte i, so any byte of an output record names its source record.
    for (int i = 0; i < 20; ++i)
        records.append(QByteArray(80, char(i)));
    const QByteArray out = ldPackRecords(records.constData(), 0, 20, 4);   // k = 4: 0, 4, 8, 12, 16
    // Only whole records are copied: 15 remain, 80 bytes each.
    QCOMPARE(out.size(), 15 * 80);
    // Record 0 is dropped, so the output starts with record 1; its fourth record is 5 because
    // record 4 was dropped.
    QCOMPARE(out.at(0), char(1));
    QCOMPARE(out.at(3 * 80), char(5));
    // Through the generic packer, an 80-byte record size matches ldPackRecords byte for byte.
    QCOMPARE(ldPackSamples(records.constData(), 0, 20, 4, 80), out);
    // A record size of 4, or of 3 even with nothing to drop, gives an empty result.
    QVERIFY(ldPackSamples(records.constData(), 0, 20, 4, 4).isEmpty());
    QVERIFY(ldPackSamples(records.constData(), 0, 20, 0, 3).isEmpty());
}

void TestLdLaps::thinWholeChannel()
{
    const QByteArray data = indexSamples(3000);
    // Each segment is {fromIndex, toIndex, dropCount}: the first drops 1353 and 1804 as in the
    // thinning table, and the second, with dropCount 0, drops nothing.
    const QVector<LdLapSegment> segments = {{1000, 1905, 2}, {1905, 2500, 0}};
    const QVector<int> out = valuesOf(ldPackChannel(data.constData(), 3000, segments, 2));
    // Samples outside every segment (0..999 and 2500..2999) are copied unchanged, so only the two
    // dropped ones leave: 3000 - 2 = 2998.
    QCOMPARE(out.size(), 2998);
    QVERIFY(!out.contains(1353) && !out.contains(1804));
    QCOMPARE(out.first(), 0);
    QCOMPARE(out.last(), 2999);
    // With no segments, the channel comes back whole.
    QCOMPARE(valuesOf(ldPackChannel(data.constData(), 3000, {}, 2)).size(), 3000);
}

void TestLdLaps::snapWorkedExample()
{
    // Every sample holds 2, so any other value read back was written by the snap.
    QVector<qint16> samples(2000, 2);
    LdBeacon b;
    b.startOffset = 40;
    b.sampleIndex = 1234;
    QVector<LdBeacon> beacons{b};
    ldSnapTimestamps(beacons, 10, samples);
    // At 10 Hz, 1234 snaps back to 1230, the start of its whole second; d = 4 * 1000 / 10 = 400
    // ms, t = 400 - 40 = 360, and beaconTime = 16384 + 360 + 1000 = 17744.
    QCOMPARE(beacons[0].sampleIndex, 1230u);
    QCOMPARE(beacons[0].beaconTime, quint16(17744));
    QCOMPARE(samples[1229], qint16(2));
    // The marker takes three samples starting at the snapped index: -10000, -32767, then the
    // beacon time; the sample before it and the original index 1234 keep 2.
    QCOMPARE(samples[1230], qint16(-10000));
    QCOMPARE(samples[1231], qint16(-32767));
    QCOMPARE(samples[1232], qint16(17744));
    QCOMPARE(samples[1233], qint16(2));
    QCOMPARE(samples[1234], qint16(2));
}

void TestLdLaps::snapWholeSecond()
{
    QVector<qint16> samples(100, 2);
    LdBeacon b;
    b.startOffset = 75;
    b.sampleIndex = 50;   // 5.0 s at 10 Hz
    QVector<LdBeacon> beacons{b};
    ldSnapTimestamps(beacons, 10, samples);
    // The beacon is already on a whole second: d = 0 and the offset 75 exceeds it, so t = 0 and
    // beaconTime is 16384, with no 1000 added.
    QCOMPARE(beacons[0].sampleIndex, 50u);
    QCOMPARE(beacons[0].beaconTime, quint16(16384));
    // The time still lands two samples after the snapped index.
    QCOMPARE(samples[52], qint16(16384));

    // At 50 Hz a beacon at 123 lies 0.46 s into second 2 (sample 100):
    // d = 23 * 1000 / 50 = 460, t = 460 - 12 = 448.
    QVector<qint16> s50(300, 2);
    LdBeacon c;
    c.startOffset = 12;
    c.sampleIndex = 123;
    QVector<LdBeacon> b50{c};
    ldSnapTimestamps(b50, 50, s50);
    // At 50 Hz, whole seconds fall on multiples of 50, so 123 snaps to 100.
    QCOMPARE(b50[0].sampleIndex, 100u);
    QCOMPARE(b50[0].beaconTime, quint16(16384 + 448 + 1000));

    // An offset above d keeps d: t = d.
    QVector<qint16> s3(100, 2);
    LdBeacon e;
    e.startOffset = 500;
    e.sampleIndex = 12;   // 10 Hz: s = 10, d = 200
    QVector<LdBeacon> b3{e};
    ldSnapTimestamps(b3, 10, s3);
    // Unlike the whole-second case, 1000 is added here, as in the 50 Hz case, because d is not
    // zero.
    QCOMPARE(b3[0].beaconTime, quint16(16384 + 200 + 1000));
}

void TestLdLaps::markersNeverPassTheEnd()
{
    // A beacon in the last sample of the channel: the channel keeps its size.
    QVector<qint16> samples(21, 2);
    LdBeacon b;
    b.sampleIndex = 20;   // 2.0 s at 10 Hz: a whole second
    QVector<LdBeacon> beacons{b};
    ldSnapTimestamps(beacons, 10, samples);
    // The three-sample marker would reach index 22, but the channel keeps its 21 samples, with the
    // first marker value in the last one.
    QCOMPARE(samples.size(), 21);
    QCOMPARE(samples[20], qint16(-10000));

    QVector<qint16> laps(25, 2);
    LdBeacon first, second;
    first.sampleIndex = 0;
    second.sampleIndex = 24;
    QVector<LdBeacon> two{first, second};
    // Beacons at 0 and 24 span 24 samples, which is 2400 ms at 10 Hz and matches the lap exactly,
    // so the lap is corrected.
    ldCorrectBeacons(two, 10, laps, {lap(2400, true)});
    QCOMPARE(laps.size(), 25);
    // The beacon number lands in the last sample; its time would fall at index 26, beyond the end,
    // and the size stays 25.
    QCOMPARE(laps[24], qint16(quint16(55537)));
}

void TestLdLaps::correctTwoValidLaps()
{
    QVector<qint16> samples(3000, 2);
    // All three beacons sit on whole seconds at 10 Hz, so the snap keeps their indexes and gives
    // each one the time 16384.
    QVector<LdBeacon> beacons(3);
    beacons[0].sampleIndex = 100;
    beacons[1].sampleIndex = 1000;
    beacons[2].sampleIndex = 1900;
    ldSnapTimestamps(beacons, 10, samples);
    // Lap 0: 900 samples = 90000 ms, lap time 90123: +123. Lap 1: 89950 - 90000 = -50.
    ldCorrectBeacons(beacons, 10, samples, {lap(90123, true), lap(89950, true)});
    // Beacon 0 gets 55536, and each beacon closing a corrected lap gets one more: 55537, then
    // 55538.
    QCOMPARE(beacons[0].beaconNumber, quint16(55536));
    QCOMPARE(beacons[1].beaconNumber, quint16(55537));
    QCOMPARE(beacons[2].beaconNumber, quint16(55538));
    // Lap 0 adds its +123 to the snapped 16384.
    QCOMPARE(beacons[1].beaconTime, quint16(16384 + 123));
    // The corrected time chains into the next lap's calculation.
    QCOMPARE(beacons[2].beaconTime, quint16(16384 + 123 - 50 + 0));
    // Beacon numbers and times go into the channel at the beacon's index and two samples later,
    // stored as qint16.
    QCOMPARE(samples[1000], qint16(quint16(55537)));
    QCOMPARE(samples[1002], qint16(16384 + 123));
    QCOMPARE(samples[1900], qint16(quint16(55538)));
    // 16384 + 123 - 50 = 16457, which is 16384 + 73.
    QCOMPARE(samples[1902], qint16(16384 + 73));
    // The first beacon keeps the -10000 marker from the snap; the correction does not overwrite
    // it.
    QCOMPARE(samples[100], qint16(-10000));
}

void TestLdLaps::correctInvalidFirstLap()
{
    QVector<qint16> samples(3000, 2);
    QVector<LdBeacon> beacons(3);
    beacons[0].sampleIndex = 100;
    beacons[1].sampleIndex = 1000;
    beacons[2].sampleIndex = 1900;
    ldSnapTimestamps(beacons, 10, samples);
    // Lap 0 is invalid, so beacon 1 stays as the snap left it.
    ldCorrectBeacons(beacons, 10, samples, {lap(0, false), lap(90010, true)});
    // The beacon closing an uncorrected lap gets 55535 and keeps its snapped time of 16384.
    QCOMPARE(beacons[1].beaconNumber, quint16(55535));
    QCOMPARE(beacons[1].beaconTime, quint16(16384));
    QCOMPARE(beacons[2].beaconNumber, quint16(55536));
    // Lap 1's 90010 ms against 900 samples at 10 Hz (90000 ms) gives +10, added onto beacon 1's
    // uncorrected 16384.
    QCOMPARE(beacons[2].beaconTime, quint16(16384 + 10));

    // A difference of 8151 ms or more is not corrected either.
    QVector<LdBeacon> far(2);
    far[0].sampleIndex = 0;
    far[1].sampleIndex = 900;
    // Samples 0..900 at 10 Hz make 90000 ms, so this lap time is 8151 ms off, and the closing
    // beacon is numbered 55535 as an uncorrected one.
    ldCorrectBeacons(far, 10, samples, {lap(90000 + 8151, true)});
    QCOMPARE(far[1].beaconNumber, quint16(55535));
    QVector<LdBeacon> near(2);
    near[0].sampleIndex = 0;
    near[1].sampleIndex = 900;
    // At 8150 ms off, one millisecond less, the lap is still corrected and numbered 55537.
    ldCorrectBeacons(near, 10, samples, {lap(90000 + 8150, true)});
    QCOMPARE(near[1].beaconNumber, quint16(55537));
}

void TestLdLaps::correctNeedsOneBeaconMoreThanLaps()
{
    QVector<qint16> samples(100, 2);
    QVector<LdBeacon> beacons(1);
    beacons[0].sampleIndex = 40;
    ldSnapTimestamps(beacons, 10, samples);
    // Snapshot taken after the snap, so only changes made by ldCorrectBeacons show.
    const QVector<qint16> before = samples;
    // With no laps, the single beacon closes nothing and the channel keeps the snap's marker
    // untouched.
    ldCorrectBeacons(beacons, 10, samples, {});
    QCOMPARE(samples, before);
    QCOMPARE(beacons[0].beaconNumber, quint16(55536));
    // A lap needs a beacon at each end, so one lap with a single beacon changes nothing either.
    ldCorrectBeacons(beacons, 10, samples, {lap(1000, true)});
    QCOMPARE(samples, before);
}

void TestLdLaps::alignDropsExcessRecords()
{
    // The log repeats every 50th GPS record, as a log whose clock runs fast
    // would: each lap holds about 2 % more records than its lap time.
    TrackGen::Circle c;
    c.radius = 300;
    const QVector<TrackGen::Fix> fixes = c.drive({90, 88});
    QByteArray records;
    QVector<int> origin;   // fix index behind each record
    for (int i = 0; i < fixes.size(); ++i) {
        const minmea_sentence_rmc r = TrackGen::toRecord(fixes[i]);
        records.append(reinterpret_cast<const char *>(&r), sizeof r);
        origin.append(i);
        // Every 50th fix is written twice, so each lap holds more records than its time at 10 Hz
        // accounts for.
        if (i % 50 == 0) {
            records.append(reinterpret_cast<const char *>(&r), sizeof r);
            origin.append(i);
        }
    }
    // Each record is 80 bytes.
    const quint32 count = quint32(records.size() / 80);
    GPS g;
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    // The start line is placed at the circle's start point, on its course.
    g.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), 20, course);
    QVector<LdLapSegment> segments;
    // ldAlignLaps fills segments with one entry per timed lap and returns the records with each
    // segment thinned.
    const QByteArray out = ldAlignLaps(g, records.constData(), count, 10, segments);
    QCOMPARE(g.lapsList().size(), 2);
    QCOMPARE(segments.size(), 2);
    // Laps are back to back: one ends where the next begins.
    QCOMPARE(segments[0].toIndex, segments[1].fromIndex);
    for (int j = 0; j < 2; ++j) {
        const LdLapSegment &s = segments[j];
        const quint32 lapMs = g.lapsList()[j].toMap().value("lapTimeMsecs").toUInt();
        const quint32 span = s.toIndex - s.fromIndex;
        // Span in ms at 10 Hz, rounded down to whole seconds: for example, 918 records give 91800
        // ms, kept as 91000.
        const quint32 spanMs = span * 1000 / 10 / 1000 * 1000;
        QVERIFY(spanMs > lapMs);
        // Each dropped record stands for 100 ms at 10 Hz: for example, a 91000 ms span against a
        // 90150 ms lap drops 850 / 100 = 8 records.
        QCOMPARE(s.dropCount, (spanMs - lapMs) / 100);
        QVERIFY(s.dropCount > 0);
    }
    QCOMPARE(out.size() % 80, 0);
    // Only the dropped records leave, and the rest stay whole at 80 bytes each.
    QCOMPARE(quint32(out.size() / 80), count - segments[0].dropCount - segments[1].dropCount);
    // The kept records are the log's own, in order.
    QCOMPARE(out.left(80 * int(segments[0].fromIndex)), records.left(80 * int(segments[0].fromIndex)));
    QCOMPARE(out.right(80 * int(count - segments[1].toIndex)), records.right(80 * int(count - segments[1].toIndex)));
}

void TestLdLaps::alignSingleCrossing()
{
    TrackGen::Circle c;
    c.radius = 300;
    c.leadOut = 500;
    const QByteArray records = TrackGen::toRecords(c.drive({90}).mid(0, 400));   // one crossing only
    GPS g;
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    g.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), 20, course);
    // Prefilled with a dummy segment, so the check shows that ldAlignLaps clears the list when no
    // lap is timed.
    QVector<LdLapSegment> segments{{1, 2, 3}};
    // A single start-line crossing closes no lap: no records come back, and there are no segments
    // and no laps.
    QVERIFY(ldAlignLaps(g, records.constData(), quint32(records.size() / 80), 10, segments).isEmpty());
    QVERIFY(segments.isEmpty());
    QVERIFY(g.lapsList().isEmpty());
}

// Records spelt as letters: each letter its own fix, the same letter the
// same bytes; '~' is the record before it with its last (reserved) byte
// changed, which is a record of its own.
void TestLdLaps::fixRuns_data()
{
    QTest::addColumn<QByteArray>("spelling");
    QTest::addColumn<QVector<quint32>>("runs");
    // No records give no runs at all.
    QTest::newRow("no records") << QByteArray() << QVector<quint32>{};
    QTest::newRow("one record") << QByteArray("a") << QVector<quint32>{0};
    QTest::newRow("all the same") << QByteArray("aaaaa") << QVector<quint32>{0};
    // Each run is given by the index of its first record: 0, 3 and 6.
    QTest::newRow("repeated at the log's rate") << QByteArray("aaabbbccc") << QVector<quint32>{0, 3, 6};
    // A fix that comes back after another starts a new run; only consecutive equal records merge.
    QTest::newRow("a fix back after another") << QByteArray("aabaa") << QVector<quint32>{0, 2, 3};
    QTest::newRow("every record new") << QByteArray("abab") << QVector<quint32>{0, 1, 2, 3};
    // Records that differ only in their last byte still start runs, so all 80 bytes take part in
    // the comparison.
    QTest::newRow("one byte apart") << QByteArray("aa~~b") << QVector<quint32>{0, 2, 3, 4};
    QTest::newRow("last record alone") << QByteArray("aaab") << QVector<quint32>{0, 3};
}

void TestLdLaps::fixRuns()
{
    QFETCH(QByteArray, spelling);
    QFETCH(QVector<quint32>, runs);
    QByteArray records;
    for (const char letter : spelling) {
        if (letter == '~') {
            // Copies the record just before and then bumps its last byte, so two '~' in a row each
            // differ from their neighbour.
            records.append(records.right(80));
            records[records.size() - 1] = char(records.at(records.size() - 1) + 1);
            continue;
        }
        TrackGen::Fix f;
        // Letters are one second and 0.001 of latitude apart, so different letters give different
        // bytes and equal letters give equal ones.
        f.utcMs = 1765000000000 + 1000 * (letter - 'a');
        f.lat = 0.4 + 0.001 * (letter - 'a');
        f.lon = 0.7;
        f.speedKnots = 40;
        const minmea_sentence_rmc r = TrackGen::toRecord(f);
        records.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    // Each letter is one record, so the record count is the spelling's length.
    QCOMPARE(ldFixRuns(records.constData(), quint32(spelling.size())), runs);
}

// The detector fed record by record and fed the first record of each run
// of repeated records give every record the same lap start, gain or loss
// and lap distance, and end with the same laps and best lap: two passes as
// the LD export makes them (the second timed against the first's best lap).
void TestLdLaps::runsGiveEveryRecordsValues_data()
{
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("damageEvery");
    QTest::addColumn<double>("stopAt");
    QTest::newRow("each fix five times") << 5 << 0 << -1.0;
    QTest::newRow("each fix once") << 1 << 0 << -1.0;
    QTest::newRow("a stop on the lap") << 3 << 0 << 700.0;
    QTest::newRow("damaged records among repeats") << 5 << 23 << -1.0;
}

void TestLdLaps::runsGiveEveryRecordsValues()
{
    QFETCH(int, repeat);
    QFETCH(int, damageEvery);
    QFETCH(double, stopAt);
    TrackGen::Circle c;
    c.radius = 250;
    c.stopAt = stopAt;
    c.stopSeconds = 70;   // beyond the minute that abandons a lap
    const QVector<TrackGen::Fix> fixes = c.drive({70, 66, 68});
    QByteArray records;
    // A fixed seed, so the same records are damaged on every run.
    QRandomGenerator rng(5);
    for (const TrackGen::Fix &f : fixes) {
        minmea_sentence_rmc r = TrackGen::toRecord(f);
        // About one fix in damageEvery is overwritten with random bytes before its repeats are
        // written, so all copies of it are damaged alike.
        if (damageEvery > 0 && rng.bounded(damageEvery) == 0) {
            char *bytes = reinterpret_cast<char *>(&r);
            for (int b = 0; b < 80; ++b)
                bytes[b] = char(rng.bounded(256));
        }
        for (int k = 0; k < repeat; ++k)
            records.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    const quint32 n = quint32(records.size() / 80);
    const QVector<quint32> runs = ldFixRuns(records.constData(), n);
    // One run per fix, so consecutive fixes, damaged ones included, never share bytes.
    QCOMPARE(runs.size(), fixes.size());
    double lat, lon, course;
    c.startPoint(lat, lon, course);

    struct Seen
    {
        // One value per record: the detector's lap start offset where a record was fed, NoLapStart
        // where it was skipped.
        QVector<int> offsets;
        QVector<double> gainLoss, lapDistance;
        QVariantList laps;
        QByteArray bestLap;
    };
    // With byRuns false, every record is fed; with byRuns true, only the first record of each run
    // is fed, and its values are copied to the rest of the run.
    auto passes = [&](bool byRuns) {
        GPS g;
        g.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), 20, course);
        Seen seen;
        // Two passes on one GPS object: the current lap and the lap list are cleared between them,
        // while anything else the object holds carries over; only the second pass's per-record
        // values survive.
        for (int pass = 0; pass < 2; ++pass) {
            g.resetCurrentLap();
            g.clearLapsList();
            seen.offsets.clear();
            seen.gainLoss.clear();
            seen.lapDistance.clear();
            int r = 0;
            for (quint32 i = 0; i < n; ++i) {
                // runs[r] is the next run start, and r counts the records visited, so the check
                // keeps in step with i.
                const bool visit = !byRuns || (r < runs.size() && runs[r] == i);
                if (visit) {
                    ++r;
                    g.processLapTrack(GpsFix::recordAt(records.constData(), i));
                    seen.offsets.append(g.takeLapStartOffset());
                    seen.gainLoss.append(g.computeGainLoss());
                    seen.lapDistance.append(g.lapDistance());
                } else {   // the run's first record's values
                    // ldFixRuns starts its first run at record 0, so by the time a repeat copies
                    // last() a value exists.
                    seen.offsets.append(int(GPS::NoLapStart));
                    seen.gainLoss.append(seen.gainLoss.last());
                    seen.lapDistance.append(seen.lapDistance.last());
                }
            }
        }
        seen.laps = g.lapsList();
        seen.bestLap = g.bestLapRaw();
        return seen;
    };
    // The same records are fed both ways, each way in its own GPS object.
    const Seen all = passes(false), byRuns = passes(true);
    if (damageEvery == 0) {
        // Without damage, confirm that laps started and gain or loss was timed, so the equalities
        // below are not between empty results.
        QVERIFY(all.offsets.count(int(GPS::NoLapStart)) < int(n));   // laps started
        QVERIFY(all.gainLoss.count(0) < int(n));                      // timed against the best lap
    }
    QCOMPARE(byRuns.offsets, all.offsets);
    QCOMPARE(byRuns.gainLoss, all.gainLoss);
    QCOMPARE(byRuns.lapDistance.size(), all.lapDistance.size());
    for (int i = 0; i < all.lapDistance.size(); ++i)   // bits: not a number after a damaged fix
        QVERIFY2(std::memcmp(&byRuns.lapDistance[i], &all.lapDistance[i], sizeof(double)) == 0, qPrintable(QString::number(i)));
    // Both ways also end with the same lap list and the same best lap.
    QCOMPARE(byRuns.laps, all.laps);
    QCOMPARE(byRuns.bestLap, all.bestLap);
}

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestLdLaps)
#include "tst_ldlaps.moc"
