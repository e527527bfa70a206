/*
 * Checks the reference-lap blob that RefLap writes and parses, the start-line record and file that
 * StartLine builds, and ReferenceStore, which keeps both in QSettings. A blob is a 48-byte header
 * followed by sample columns; serialize and parse must mirror each other byte for byte. info turns
 * a blob plus the dash's current start point into display fields. Start-line files are read back
 * through VelmoFiles::planImport, the path the import takes. initTestCase sets TZ to UTC before
 * any time is formatted, and init makes any logged warning fail the test.
 */
#include "fixedtext.h"
#include "framecodec.h"
#include "gps.h"
#include "gpstrack.h"
#include "reflap.h"
#include "referencestore.h"
#include "velmoenums.h"
#include "velmofiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// Sample i has time i*100-37, so the first time is negative and exercises signed encoding. Speeds,
// distances and coordinates step with i, so the values in each column differ.
RefLapColumns sampleColumns(int n)
{
    RefLapColumns c;
    for (int i = 0; i < n; ++i) {
        c.times.append(i * 100 - 37);
        c.speeds.append(qint16(1500 + i));
        c.distances.append(i * 4.25);
        c.lats.append(55.7512345 + i * 1e-5);
        c.lons.append(37.6201234 - i * 2e-5);
    }
    return c;
}

RefLapHeader sampleHeader(int n)
{
    RefLapHeader h;
    // Zeroes every byte, padding included, because blobLayout compares raw header bytes.
    std::memset(&h, 0, sizeof h);
    h.lapTimeMs = 95123;
    // Float values widened to double, so a float start point such as 55.75f compares equal to them
    // in info.
    h.startPointLat = double(55.75f);
    h.startPointLon = double(37.62f);
    h.startPointCourse = double(271.5f);
    // 12 May 2024 14:07:09 UTC, from which infoOfLap expects 14:07 and 12.05.24.
    h.finishStamp = quint32(QDateTime(QDate(2024, 5, 12), QTime(14, 7, 9), Qt::UTC).toSecsSinceEpoch());
    h.sampleCount = quint32(n);
    return h;
}

} // namespace

namespace {
// A ".vsl" file read as the program's import reads it.
bool readStartLine(const QByteArray &file, QString &name, StartPoint &point)
{
    // Plans the bytes as a start-line import; any action other than StartLine means the file was
    // refused.
    const VelmoFiles::ImportPlan plan = VelmoFiles::planImport(file, 0, VelmoEnums::StartLine_FileType);
    if (plan.action != VelmoFiles::ImportAction::StartLine)
        return false;
    StartLineStruct r;
    // For an accepted file, plan.data holds exactly one StartLineStruct, as startLineFile checks.
    std::memcpy(&r, plan.data.constData(), sizeof r);
    name = StartLine::nameOf(r);
    point = {r.startPointLat, r.startPointLon, r.startPointCourse};
    return true;
}
} // namespace

class TestRefLap : public QObject
{
    Q_OBJECT
private slots:
    // Any warning, from test or library code, fails the current test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase();
    void blobLayout();
    void blobRoundTrip();
    void infoWithoutLap_data();
    void infoWithoutLap();
    void infoOfLap();
    void startLineRecord();
    void startLineName_data();
    void startLineName();
    void startLineCrcCoversEveryByte();
    void startLineFile();
    void storeBestLapOfAnalysis();
    void storeWithoutBestLap();
    void dashStartLineFile();

private:
    QTemporaryDir m_dir;
};

void TestRefLap::initTestCase()
{
    // A fixed UTC zone makes finish times format the same everywhere; it is set before any test
    // formats a time.
    qputenv("TZ", "UTC");
    QVERIFY(m_dir.isValid());
}

void TestRefLap::blobLayout()
{
    const int n = 3;
    const QByteArray blob = RefLap::serialize(sampleHeader(n), sampleColumns(n));
    // 48 header bytes plus 30 per sample (4 for time, 2 for speed, three 8-byte doubles), so n = 3
    // gives 138.
    QCOMPARE(blob.size(), 48 + 30 * n);
    auto at = [&](int offset, int size) { return blob.mid(offset, size); };
    QCOMPARE(at(0, 4), QByteArray::fromHex("93730100"));   // 95123
    // Bytes 4 to 7 and 40 to 47 stay zero from the memset in sampleHeader.
    QCOMPARE(at(4, 4), QByteArray(4, '\0'));
    double lat;
    std::memcpy(&lat, blob.constData() + 8, 8);
    QCOMPARE(lat, double(55.75f));
    // sampleCount, 3, as a little-endian 32-bit value at offset 36.
    QCOMPARE(at(36, 4), QByteArray::fromHex("03000000"));
    QCOMPARE(at(40, 8), QByteArray(8, '\0'));
    // Columns: time int32, speed int16, then distance, latitude, longitude doubles.
    QCOMPARE(at(48, 12), QByteArray::fromHex("dbffffff3f000000a3000000"));   // -37, 63, 163
    // Columns follow one another rather than interleaving, so speeds start after n times, at 48 +
    // 4n.
    QCOMPARE(at(48 + 4 * n, 6), QByteArray::fromHex("dc05dd05de05"));        // 1500, 1501, 1502
    double d2;
    // Distances start at 48 + 6n, and +16 skips two doubles to sample 2, whose distance is 2 *
    // 4.25 = 8.5.
    std::memcpy(&d2, blob.constData() + 48 + 6 * n + 16, 8);
    QCOMPARE(d2, 8.5);
    double lon0;
    // Latitudes fill 48 + 14n up to 48 + 22n, so longitudes begin there with sample 0's value.
    std::memcpy(&lon0, blob.constData() + 48 + 22 * n, 8);
    QCOMPARE(lon0, 37.6201234);
}

void TestRefLap::blobRoundTrip()
{
    const int n = 250;
    const QByteArray blob = RefLap::serialize(sampleHeader(n), sampleColumns(n));
    RefLapHeader h;
    RefLapColumns c;
    // With 250 samples, the parsed columns must re-serialize to identical bytes.
    QVERIFY(RefLap::parse(blob, h, &c));
    QCOMPARE(RefLap::serialize(h, c), blob);
    QCOMPARE(c.lats, sampleColumns(n).lats);
    // A header announcing 250 samples with none present, or a blob one byte short, must fail to
    // parse.
    QVERIFY(!RefLap::parse(blob.left(48), h, &c));
    QVERIFY(!RefLap::parse(blob.left(blob.size() - 1), h, &c));   // fewer samples than announced
}

void TestRefLap::infoWithoutLap_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::newRow("empty") << QByteArray();
    // A 48-byte blob is a header alone, and info treats it like no blob at all.
    QTest::newRow("48 bytes") << RefLap::serialize(sampleHeader(0), {});
}

void TestRefLap::infoWithoutLap()
{
    QFETCH(QByteArray, blob);
    // With no lap, the start point arguments do not matter and the map holds only isLapExist.
    const QVariantMap info = RefLap::info(blob, 1, 2, 3);
    QCOMPARE(info.keys(), QStringList{"isLapExist"});
    QCOMPARE(info.value("isLapExist").toBool(), false);
}

void TestRefLap::infoOfLap()
{
    QByteArray blob = RefLap::serialize(sampleHeader(0), {});
    blob.append('\0');   // 49 bytes: a lap
    // The start point passed equals the header's, since both come from the same float literals.
    QVariantMap info = RefLap::info(blob, 55.75f, 37.62f, 271.5f);
    QCOMPARE(info.value("isLapExist").toBool(), true);
    // 95123 ms shows as minutes:seconds.milliseconds, giving 1:35.123.
    QCOMPARE(info.value("lapTimeString").toString(), QStringLiteral("1:35.123"));
    QCOMPARE(info.value("finishTime").toString(), QStringLiteral("14:07"));
    QCOMPARE(info.value("finishDate").toString(), QStringLiteral("12.05.24"));
    QCOMPARE(info.value("startPointLat").typeId(), int(QMetaType::Float));
    QCOMPARE(info.value("startPointLat").toFloat(), 55.75f);
    QCOMPARE(info.value("startPointCourse").toFloat(), 271.5f);
    QCOMPARE(info.value("isStartPointValid").toBool(), true);
    QCOMPARE(info.size(), 8);
    // Single-precision comparison: one ulp away is another point.
    info = RefLap::info(blob, std::nextafter(55.75f, 90.0f), 37.62f, 271.5f);
    // nextafter moves the latitude by the smallest float step, and validity turns false, so the
    // match is exact with no tolerance.
    QCOMPARE(info.value("isStartPointValid").toBool(), false);
}

void TestRefLap::startLineRecord()
{
    // The record is 76 bytes: a null-terminated UTF-8 name first, the latitude as a float at
    // offset 60, and a CRC of the first 72 bytes at offset 72.
    const StartLineStruct r = StartLine::make(QStringLiteral("Трек"), 55.75f, 37.62f, 90.5f);
    const QByteArray b = StartLine::toBytes(r);
    QCOMPARE(b.size(), 76);
    // Трек is 4 two-byte letters, 8 bytes, followed by the terminating zero.
    QCOMPARE(b.left(9), QStringLiteral("Трек").toUtf8() + QByteArray(1, '\0'));
    const float lat = 55.75f;
    QCOMPARE(b.mid(60, 4), QByteArray(reinterpret_cast<const char *>(&lat), 4));
    // The CRC is compared in host byte order, as it sits in the struct.
    const quint32 crc = crc32Mpeg2(b.left(72));
    QCOMPARE(b.mid(72, 4), QByteArray(reinterpret_cast<const char *>(&crc), 4));
}

void TestRefLap::startLineName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("59 bytes whole") << QString(59, QLatin1Char('a')) << QString(59, QLatin1Char('a'));
    // The name keeps at most 59 bytes of UTF-8, so 60 one-byte letters lose one.
    QTest::newRow("60 bytes cut") << QString(60, QLatin1Char('b')) << QString(59, QLatin1Char('b'));
    // Each Д takes 2 bytes, so 30 of them make 60. The cut drops a whole letter, to 58 bytes,
    // rather than keep half of one.
    QTest::newRow("Cyrillic 30 letters") << QString(30, QChar(0x0414)) << QString(29, QChar(0x0414));
    // 1 + 60 = 61 bytes, cut to 1 + 58 = 59, exactly the limit.
    QTest::newRow("a + Cyrillic") << QStringLiteral("a") + QString(30, QChar(0x0414))
                                  << QStringLiteral("a") + QString(29, QChar(0x0414));
}

void TestRefLap::startLineName()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    const StartLineStruct r = StartLine::make(name, 1, 2, 3);
    QCOMPARE(StartLine::nameOf(r), stored);
    QVERIFY(stored.toUtf8().size() <= 59);
}

void TestRefLap::startLineCrcCoversEveryByte()
{
    const StartLineStruct r = StartLine::make(QStringLiteral("Кольцо"), 55.75f, 37.62f, 90.5f);
    for (int i = 0; i < 72; ++i) {
        StartLineStruct changed = r;
        // Flipping the low bit of each of the 72 covered bytes in turn must change the CRC, so
        // every byte of name and coordinates is inside it.
        reinterpret_cast<char *>(&changed)[i] ^= 0x01;
        QVERIFY2(StartLine::crcOf(changed) != r.crc, qPrintable(QString::number(i)));
    }
}

void TestRefLap::startLineFile()
{
    const StartLineStruct r = StartLine::make(QStringLiteral("Кольцо"), 55.75f, 37.62f, 90.5f);
    const QByteArray file = StartLine::toFile(r);
    // The file opens with the 76-byte record's length in big-endian order, as qCompress writes its
    // header.
    QCOMPARE(file.left(4), QByteArray::fromHex("0000004c"));   // big-endian length 76
    // Read as the import reads it.
    const VelmoFiles::ImportPlan plan = VelmoFiles::planImport(file, 0, VelmoEnums::StartLine_FileType);
    QCOMPARE(plan.action, VelmoFiles::ImportAction::StartLine);
    QCOMPARE(plan.data.size(), int(sizeof(StartLineStruct)));
    StartLineStruct read;
    std::memcpy(&read, plan.data.constData(), sizeof read);
    QCOMPARE(StartLine::nameOf(read), QStringLiteral("Кольцо"));
    QCOMPARE(read.startPointLat, 55.75f);
    QCOMPARE(read.startPointLon, 37.62f);
    QCOMPARE(read.startPointCourse, 90.5f);

    // The tampered copy keeps r's CRC, which no longer matches its changed course.
    StartLineStruct tampered = r;
    tampered.startPointCourse = 91;
    // Each bad input (wrong CRC, one byte short, one byte long, not compressed, empty) is refused
    // with the same message.
    for (const QByteArray &bad : {StartLine::toFile(tampered), qCompress(StartLine::toBytes(r).left(75)),
                                  qCompress(StartLine::toBytes(r) + "x"), QByteArray("garbage, not compressed"),
                                  QByteArray()}) {
        const VelmoFiles::ImportPlan refused = VelmoFiles::planImport(bad, 0, VelmoEnums::StartLine_FileType);
        QCOMPARE(refused.action, VelmoFiles::ImportAction::Message);
        QCOMPARE(refused.message, StartLine::badFileText());
    }
    QCOMPARE(StartLine::badFileText(), QStringLiteral("Упс, с файлом что-то не то"));
    QCOMPARE(StartLine::appliedText(), QStringLiteral("Настройки стартовой линии применены"));
}

void TestRefLap::storeBestLapOfAnalysis()
{
    TrackGen::Circle c;
    c.radius = 300;
    GPS gps;
    double lat, lon, course;
    c.startPoint(lat, lon, course);
    const StartPoint dash{float(TrackGen::decoded(lat)), float(TrackGen::decoded(lon)), float(course)};
    // The detector's start line uses the float-rounded point, the same values later passed to
    // refLapInfo.
    gps.setStartLine(dash.lat, dash.lon, 20, dash.course);
    for (const TrackGen::Fix &f : c.drive({90, 89}))
        gps.processLapTrack(TrackGen::toRecord(f));
    QSettings settings(m_dir.filePath("store.ini"), QSettings::IniFormat);
    // storeBestLap saves gps's best lap and returns those bytes; refLap reads them back, and
    // refLapFile holds their compressed form.
    const QByteArray stored = ReferenceStore::storeBestLap(settings, gps);
    QCOMPARE(stored, gps.bestLapRaw());
    QCOMPARE(ReferenceStore::refLap(settings), stored);
    QCOMPARE(qUncompress(ReferenceStore::refLapFile(settings)), stored);

    const QVariantMap info = ReferenceStore::refLapInfo(settings, dash);
    QCOMPARE(info.value("isLapExist").toBool(), true);
    QCOMPARE(info.value("lapTimeString").toString(), gps.bestLapText());
    // The detector's start point came from the same single-precision values.
    QCOMPARE(info.value("isStartPointValid").toBool(), true);
    QCOMPARE(info.value("finishDate").toString(), QStringLiteral("12.05.24"));
    QCOMPARE(info.value("finishTime").toString(), QStringLiteral("10:03"));
}

void TestRefLap::storeWithoutBestLap()
{
    GPS gps;
    QSettings settings(m_dir.filePath("empty.ini"), QSettings::IniFormat);
    // Lap bytes stored beforehand. With no best lap in gps, storeBestLap returns nothing, and
    // refLapInfo then reports no lap.
    ReferenceStore::storeRefLap(settings, QByteArray(100, 'x'));
    QCOMPARE(ReferenceStore::storeBestLap(settings, gps), QByteArray());
    const QVariantMap info = ReferenceStore::refLapInfo(settings, {});
    QCOMPARE(info.keys(), QStringList{"isLapExist"});
}

void TestRefLap::dashStartLineFile()
{
    QSettings settings(m_dir.filePath("line.ini"), QSettings::IniFormat);
    // With no name stored, the default name is used, both here and inside the built file.
    QCOMPARE(ReferenceStore::startPointName(settings), QStringLiteral("без имени"));
    QString name;
    StartPoint p;
    // A file built from the settings and a point must pass the import path and carry the stored
    // name; the course survives unchanged.
    QVERIFY(readStartLine(ReferenceStore::dashStartLineFile(settings, {1.5f, 2.5f, 3.5f}), name, p));
    QCOMPARE(name, QStringLiteral("без имени"));
    ReferenceStore::storeStartPointName(settings, QStringLiteral("Смоленское кольцо"));
    QVERIFY(readStartLine(ReferenceStore::dashStartLineFile(settings, {1.5f, 2.5f, 3.5f}), name, p));
    QCOMPARE(name, QStringLiteral("Смоленское кольцо"));
    QCOMPARE(p.course, 3.5f);
}

QTEST_GUILESS_MAIN(TestRefLap)
#include "tst_reflap.moc"
