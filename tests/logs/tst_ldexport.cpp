/*
 * Tests the LD export at every level: the header and channel records LdFile builds, LdFile::write
 * over buffers, files and failing devices, the GPS channel encoders, the lap thinning and beacon
 * helpers, the full convertVlogToLD path and the job-pool path. Output is parsed back by readLd, a
 * small reader that follows only the header's offsets and the records' prev/next chain, so the
 * layout is checked independently of the writer's structs. Recorder keeps every report as text in
 * call order, so tests compare the exact event sequence. The last two tests compare SHA-256 hashes
 * of whole files or channel blocks, so any change to the bytes the export produces fails them.
 */
#include "gps.h"
#include "gpstrack.h"
#include "ldexport.h"
#include "logexportjobs.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// ---- An LD reader written from the format description alone: it follows
// the header's pointers and the records' chain, not the writer's structs.
struct ReadChannel
{
    // self is the offset the record was read from; prev and next are the chain offsets stored in
    // the record, with 0 ending the chain.
    quint32 self = 0, prev = 0, next = 0, dataOffset = 0, count = 0;
    quint16 id = 0, type = 0, bytes = 0, rate = 0;
    qint16 shift = 0, mul = 0, scale = 0, decimals = 0;
    QString name, shortName, unit;
    QVector<qint32> values;
};

// ok is set only after the whole chain was read inside the buffer; any out-of-range record or data
// block returns early with ok still false.
struct ReadFile
{
    quint32 firstRecord = 0, dataStart = 0, channelCount = 0;
    QVector<ReadChannel> channels;
    bool ok = false;
    const ReadChannel *find(const QString &name) const
    {
        for (const ReadChannel &c : channels)
            if (c.name == name)
                return &c;
        return nullptr;
    }
};

// Copies sizeof(T) bytes at the offset into a T with memcpy. A field that would run past the end
// reads as zero instead of failing.
template <typename T>
T le(const QByteArray &b, quint32 at)
{
    T v{};
    char bytes[sizeof(T)] = {};
    if (qint64(at) + qint64(sizeof(T)) <= b.size())
        for (size_t k = 0; k < sizeof(T); ++k)
            bytes[k] = b.at(qsizetype(at + k));
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

// Reads a fixed-width text field up to its first NUL as UTF-8; a field with no NUL uses all of its
// bytes.
QString text(const QByteArray &b, quint32 at, int size)
{
    const QByteArray field = b.mid(int(at), size);
    const int zero = field.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? field : field.left(zero));
}

ReadFile readLd(const QByteArray &b)
{
    ReadFile f;
    // 13384 is the header size, so a shorter buffer cannot hold even the header and gives ok
    // false.
    if (b.size() < 13384)
        return f;
    // Header offsets 8, 12 and 86 hold the first record, the data start and the channel count, the
    // same offsets headerGoldenBytes pins.
    f.firstRecord = le<quint32>(b, 8);
    f.dataStart = le<quint32>(b, 12);
    f.channelCount = le<quint32>(b, 86);
    quint32 at = f.firstRecord;
    // The 1000-channel cap stops the walk if a damaged chain loops back on itself.
    while (at != 0 && f.channels.size() < 1000) {
        // A channel record is 124 bytes; one that runs past the end leaves ok false.
        if (qint64(at) + 124 > b.size())
            return f;
        ReadChannel c;
        c.self = at;
        c.prev = le<quint32>(b, at);
        c.next = le<quint32>(b, at + 4);
        c.dataOffset = le<quint32>(b, at + 8);
        c.count = le<quint32>(b, at + 12);
        c.id = le<quint16>(b, at + 16);
        c.type = le<quint16>(b, at + 18);
        c.bytes = le<quint16>(b, at + 20);
        c.rate = le<quint16>(b, at + 22);
        c.shift = le<qint16>(b, at + 24);
        c.mul = le<qint16>(b, at + 26);
        c.scale = le<qint16>(b, at + 28);
        c.decimals = le<qint16>(b, at + 30);
        c.name = text(b, at + 32, 32);
        c.shortName = text(b, at + 64, 8);
        c.unit = text(b, at + 72, 12);
        // The data block must fit in the buffer, count samples of bytes each, before any sample is
        // read.
        if (qint64(c.dataOffset) + qint64(c.count) * c.bytes > b.size())
            return f;
        // 4-byte samples are read as int32, all others as int16 and sign-extended.
        for (quint32 i = 0; i < c.count; ++i)
            c.values.append(c.bytes == 4 ? le<qint32>(b, c.dataOffset + 4 * i)
                                         : qint32(le<qint16>(b, c.dataOffset + 2 * i)));
        f.channels.append(c);
        at = c.next;
    }
    f.ok = true;
    return f;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reports recorded in order, as "progress:N", "hideBusy", "info:TEXT".
struct Recorder
{
    QStringList events;
    LogReporter reporter()
    {
        LogReporter r;
        r.progressMoving = [this](quint32 p) { events << QStringLiteral("progress:%1").arg(p); };
        r.hideBusy = [this] { events << QStringLiteral("hideBusy"); };
        r.showInfoMessage = [this](const QString &t) { events << QStringLiteral("info:") + t; };
        return r;
    }
};

// Stands in for the sensor table. Only ids 1, 2, 16, 164 and 100 to 163 get an entry; any other id
// is left default-constructed. Id 2's LD id is above 16 bits, and the tests find only its low 16
// bits (77) in the record. The 100 to 163 entries carry 3000 plus the id, which the tests find as
// the custom channels' ids, e.g. 102 gives 3102.
LdSensorInfo sensorFor(quint8 id)
{
    LdSensorInfo s;
    switch (id) {
    case 1: s = {true, false, true, "Engine Temp", "EngTemp", "C", 1234}; break;
    case 2: s = {true, false, false, "Oil Pressure", "OilPres", "kPa", 0x10000 + 77}; break;
    case 16: s = {true, false, false, "Ground Speed", "Speed", "km/h", 16}; break;
    case 164: s = {true, false, false, "Lap Time", "LapTime", "s", 500}; break;
    default:
        if (id >= 100 && id <= 163)
            s = {true, true, true, "unused", "unused", "", 3000u + id};
        break;
    }
    return s;
}

// Sample i holds i + offset, so after thinning a channel's values name the log records they came
// from. The qint16 cast wraps above 32767.
QVector<qint16> indexWave(quint32 count, int offset = 0)
{
    QVector<qint16> v;
    for (quint32 i = 0; i < count; ++i)
        v.append(qint16(int(i) + offset));
    return v;
}

QVector<VlogGpsFix> toFixes(const QVector<TrackGen::Fix> &track)
{
    QVector<VlogGpsFix> out;
    for (const TrackGen::Fix &f : track)
        out.append(TrackGen::toRecord(f));
    return out;
}

} // namespace

class TestLdExport : public QObject
{
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void initTestCase();
    void headerGoldenBytes();
    void sessionName_data();
    void sessionName();
    void nameFieldsCut();
    void recordChain();
    void oneSensorChannel();
    void fullExportWithLapThinning();
    void customChannelsAndVersion0();
    void gpsChannelUneven();
    void noStartPointKeepsAllRecords();
    void gpsSamples();
    void emptyLogsRefused_data();
    void emptyLogsRefused();
    void unreadableLog();
    void refusesToOverwriteTheLog();
    void noRightsToWrite();
    void writeFailureIsReported();
    void damagedFixesStayInBounds();
    void exportJobOnThreadPool();
    void sameBytesAsBefore_data();
    void sameBytesAsBefore();
    void gpsBlockOfAFreshDetector_data();
    void gpsBlockOfAFreshDetector();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Serial number 4242 ends up in the header text, and the sensor lookup is sensorFor; dash
    // defaults to an empty StartPoint.
    LdExportContext context(GPS &gps, StartPoint dash = {}) const
    {
        LdExportContext c;
        c.gps = &gps;
        c.lookup = sensorFor;
        c.dashStart = dash;
        c.serialNumber = 4242;
        return c;
    }
};

void TestLdExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Builds the expected header as 13384 zero bytes with known fields pasted at their offsets, so any
// extra nonzero byte anywhere in the header also fails.
void TestLdExport::headerGoldenBytes()
{
    // The date field comes from the first QDateTime and the time field from the second, so the two
    // must differ to show which is used.
    const QDateTime date(QDate(2026, 12, 13), QTime(23, 59, 59));
    const QDateTime time(QDate(2026, 12, 14), QTime(7, 41, 5));
    const LdHeader h = LdFile::makeHeader(3, 4242, QStringLiteral("run1.ld"), date, time);
    const QByteArray got(reinterpret_cast<const char *>(&h), sizeof h);

    struct Field { int offset; QByteArray bytes; };
    const Field fields[] = {
        {0, QByteArray::fromHex("40000000")},
        {8, QByteArray::fromHex("48340000")},                       // 13384
        {12, QByteArray::fromHex("bc350000")},                      // 13384 + 3 * 124 = 13756
        {36, QByteArray::fromHex("e2060000")},                      // 1762
        {66, QByteArray::fromHex("40420f00")},
        {70, QByteArray::fromHex("e72e0000")},
        {74, "ADL"},
        {84, QByteArray::fromHex("8000")},
        {86, QByteArray::fromHex("03000000")},
        {90, QByteArray::fromHex("6400")},
        {92, QByteArray::fromHex("0100")},
        {94, "13/12/2026"},
        {126, "07:41:05"},
        {158, "Driver"},
        {222, "Velmo 4242"},
        {350, "Place"},
        {1502, QByteArray::fromHex("2208d200")},
        {1508, QByteArray::fromHex("32")},
        {1572, "shortComment"},
        {1762, "event"},
        {1826, "run1.ld"},
        {1890, "Comment"},
        {4918, "venue2"},
        {8020, "car2"},
        {8084, "carDesc"},
        {8216, "car3"},
    };
    // Fields are replaced in place, so the expected buffer keeps its 13384-byte length.
    QByteArray expected(13384, '\0');
    for (const Field &f : fields)
        expected.replace(f.offset, f.bytes.size(), f.bytes);
    QCOMPARE(got.size(), 13384);
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(got.at(i) == expected.at(i), qPrintable(QStringLiteral("byte %1").arg(i)));
}

// The session is the output path's file name, or "session" when the path names no file, as in the
// folder-only and empty rows.
void TestLdExport::sessionName_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("session");
    QTest::newRow("file") << "/home/u/logs/run1.ld" << "run1.ld";
    QTest::newRow("folder only") << "/home/u/logs/" << "session";
    QTest::newRow("no folder") << "run2.ld" << "run2.ld";
    QTest::newRow("empty") << "" << "session";
    QTest::newRow("Cyrillic") << "/tmp/заезд.ld" << "заезд.ld";
}

void TestLdExport::sessionName()
{
    QFETCH(QString, output);
    QFETCH(QString, session);
    QCOMPARE(LdFile::sessionName(output), session);
}

// The 40-letter name must be cut to 31 bytes plus a NUL in its 32-byte field.
void TestLdExport::nameFieldsCut()
{
    LdFile::Channel c;
    c.name = QString(40, QLatin1Char('N'));
    c.shortName = QStringLiteral("Скорость");        // 16 bytes into 8
    c.unit = QStringLiteral("км/ч");
    LdChannelRecord r = LdFile::makeRecord(c, 0, 1, 13508, 10, 50);
    QCOMPARE(QByteArray(r.name, 32), QByteArray(31, 'N') + QByteArray(1, '\0'));
    // Each Cyrillic letter takes 2 UTF-8 bytes, and the 8-byte field keeps 7 bytes for text. Three
    // letters (6 bytes) fit; a fourth would need 8, so the cut stops at a whole letter.
    QCOMPARE(QString::fromUtf8(r.shortName), QStringLiteral("Ско"));   // 6 bytes, never half a letter
    QCOMPARE(QString::fromUtf8(r.unit), QStringLiteral("км/ч"));

    // 20 two-byte letters is 40 bytes; 31 usable bytes hold 15 whole letters (30 bytes), so the
    // last two bytes of the field are zero.
    c.name = QString(20, QChar(0x0416));   // 20 Cyrillic letters, 40 bytes
    r = LdFile::makeRecord(c, 0, 1, 13508, 10, 50);
    QCOMPARE(QString::fromUtf8(r.name), QString(15, QChar(0x0416)));
    QCOMPARE(QByteArray(r.name + 30, 2), QByteArray(2, '\0'));
}

// Three channels of 5 samples: A as int16 (10 bytes), B as int32 (20 bytes), and C given only 2 of
// its 10 bytes.
void TestLdExport::recordChain()
{
    QVector<LdFile::Channel> channels(3);
    channels[0].name = "A";
    channels[0].samples = QByteArray::fromHex("01000200030004000500");
    channels[1].name = "B";
    channels[1].type = LdFile::Int32Type;
    channels[1].bytesPerSample = 4;
    channels[1].samples = QByteArray::fromHex("0a0000000b0000000c0000000d000000ffffffff");
    channels[2].name = "C";
    channels[2].samples = QByteArray::fromHex("ffff");   // short: padded with zeros
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const LdHeader h = LdFile::makeHeader(3, 1, "s", QDateTime::currentDateTime(), QDateTime::currentDateTime());
    QVERIFY(LdFile::write(buffer, h, channels, 5, 20));
    const QByteArray b = buffer.data();
    // The file is the header, three 124-byte records, then 10, 20 and 10 data bytes, C padded to
    // full length.
    QCOMPARE(b.size(), 13384 + 3 * 124 + 10 + 20 + 10);
    const ReadFile f = readLd(b);
    QVERIFY(f.ok);
    QCOMPARE(f.channels.size(), 3);
    // The records follow the header 124 bytes apart, and the data starts after the last record:
    // 13384 + 3 × 124 = 13756.
    const quint32 r0 = 13384, r1 = 13508, r2 = 13632, d0 = 13756;
    QCOMPARE(f.channels[0].self, r0);
    QCOMPARE(f.channels[0].prev, 0u);
    QCOMPARE(f.channels[0].next, r1);
    QCOMPARE(f.channels[1].prev, r0);
    QCOMPARE(f.channels[1].next, r2);
    QCOMPARE(f.channels[2].prev, r1);
    QCOMPARE(f.channels[2].next, 0u);
    QCOMPARE(f.channels[0].dataOffset, d0);
    QCOMPARE(f.channels[1].dataOffset, d0 + 10);
    QCOMPARE(f.channels[2].dataOffset, d0 + 30);
    QCOMPARE(f.dataStart, d0);
    QCOMPARE(f.channels[1].values, (QVector<qint32>{10, 11, 12, 13, -1}));
    // C's two bytes read as -1, and the four padded samples are zero.
    QCOMPARE(f.channels[2].values, (QVector<qint32>{-1, 0, 0, 0, 0}));
    for (const ReadChannel &c : f.channels) {
        QCOMPARE(c.count, 5u);
        QCOMPARE(c.rate, quint16(20));
        QCOMPARE(c.shift, qint16(0));
        QCOMPARE(c.mul, qint16(1));
        QCOMPARE(c.scale, qint16(1));
        // Bytes 84 to 123 of every record, the part after the unit text, stay zero.
        QCOMPARE(b.mid(int(c.self) + 84, 40), QByteArray(40, '\0'));
    }
}

// Only the speed sensor is exported: the time channel yields no LD channel, so the file is the
// header, one record and 300 int16 samples.
void TestLdExport::oneSensorChannel()
{
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 50;
    fx.recordsCount = 300;
    fx.addTime(QVector<quint64>(300, 77));
    fx.addSensor(16, VlogFixture::wave(300, 900, 100, 37));
    QVERIFY(fx.write(path("one.vlog")));
    GPS gps;
    Recorder rec;
    const QString out = path("one.ld");
    QCOMPARE(LdExport::convertVlogToLD(path("one.vlog"), out, context(gps), rec.reporter()), 1);
    const QByteArray b = readAll(out);
    QCOMPARE(b.size(), 13384 + 124 + 2 * 300);
    const ReadFile f = readLd(b);
    QVERIFY(f.ok);
    QCOMPARE(f.channelCount, 1u);
    QCOMPARE(f.channels.size(), 1);
    const ReadChannel &c = f.channels[0];
    QCOMPARE(c.prev, 0u);
    QCOMPARE(c.next, 0u);
    QCOMPARE(c.dataOffset, 13508u);
    QCOMPARE(c.name, QStringLiteral("Ground Speed"));
    QCOMPARE(c.shortName, QStringLiteral("Speed"));
    QCOMPARE(c.unit, QStringLiteral("km/h"));
    QCOMPARE(c.id, quint16(16));
    QCOMPARE(c.type, quint16(3));
    QCOMPARE(c.rate, quint16(50));
    QCOMPARE(c.decimals, qint16(0));
    const QVector<qint16> wave = VlogFixture::wave(300, 900, 100, 37);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(c.values[i], qint32(wave[i]));
    // A successful export reports progress 1, hides the busy indicator, reports 100, then shows
    // the success text with the output path.
    QCOMPARE(rec.events, (QStringList{"progress:1", "hideBusy", "progress:100",
                                      QStringLiteral("info:Успешно экспортирован лог\n") + out}));
}

void TestLdExport::fullExportWithLapThinning()
{
    // Two laps at 10 Hz; the log repeats every 40th GPS record, so each lap
    // holds more records than its lap time and is thinned.
    TrackGen::Circle circle;
    circle.radius = 300;
    const QVector<VlogGpsFix> track = toFixes(circle.drive({90, 88}));
    QVector<VlogGpsFix> fixes;
    // Repeats each record with index 20 modulo 40, so each lap holds more records than its lap
    // time at 10 Hz.
    for (int i = 0; i < track.size(); ++i) {
        fixes.append(track[i]);
        if (i % 40 == 20)
            fixes.append(track[i]);
    }
    const quint32 n0 = quint32(fixes.size());
    double lat, lon, course;
    circle.startPoint(lat, lon, course);

    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 10;
    fx.recordsCount = n0;
    fx.startPointLat = float(TrackGen::decoded(lat));
    fx.startPointLon = float(TrackGen::decoded(lon));
    fx.startPointCourse = float(course);
    fx.addTime(QVector<quint64>(int(n0), 5));
    fx.addSensor(1, indexWave(n0));                               // float sensor, values = record index
    fx.addSensor(2, indexWave(n0, 7));
    fx.addCustom(100, indexWave(n0 - 3), 1, QByteArray("Уровень"));   // uneven: left out
    fx.addCustom(101, indexWave(n0), 1, QByteArray("Масло"));
    fx.addCustom(102, indexWave(n0), 0, QByteArray());           // flag 0 wins over isFloat
    fx.addSensor(50, indexWave(n0));                              // no sensor: left out
    fx.addSensor(164, indexWave(n0));
    fx.addGps(fixes);
    fx.addPdm(QVector<VlogPdmSample>(int(n0), VlogFixture::pdmSample(1)));
    fx.addGainLoss(indexWave(n0, -100));
    QVERIFY(fx.write(path("full.vlog")));

    GPS gps;
    Recorder rec;
    const QString out = path("full.ld");
    QCOMPARE(LdExport::convertVlogToLD(path("full.vlog"), out, context(gps), rec.reporter()), 1);
    const ReadFile f = readLd(readAll(out));
    QVERIFY(f.ok);
    QCOMPARE(f.channelCount, 17u);   // 1, 2, 101, 102, 164 + 11 GPS + dash gain/loss
    QCOMPARE(f.channels.size(), 17);
    QStringList names;
    for (const ReadChannel &c : f.channels)
        names << c.name;
    // The unnamed custom 102 becomes "Custom 102", and the custom name is written in Latin
    // letters. The uneven custom 100, sensor 50 without an entry, the time channel and the PDM
    // channel are all left out.
    QCOMPARE(names, (QStringList{"Engine Temp", "Oil Pressure", "Maslo", "Custom 102", "Lap Time", "GPS Sats Used",
                                 "GPS Altitude", "GPS Latitude", "GPS Longitude", "GPS Heading", "GPS Time",
                                 "GPS Date", "GPS Speed", "Beacon", "GainLoss_Log", "Lap Distance",
                                 "GainLoss_Dash"}));

    // After thinning every channel has the same sample count n, taken from the first channel.
    const quint32 n = f.channels[0].count;
    QVERIFY2(n < n0, "laps are thinned");
    // At least one duplicated record is dropped from each of the two laps.
    QVERIFY(n0 - n >= 2);
    for (const ReadChannel &c : f.channels) {
        QCOMPARE(c.count, n);
        QCOMPARE(c.rate, quint16(10));
    }
    // Table of the channels.
    const ReadChannel *engine = f.find("Engine Temp");
    QCOMPARE(engine->decimals, qint16(2));
    QCOMPARE(engine->id, quint16(1234));
    QCOMPARE(f.find("Oil Pressure")->id, quint16(77));   // low 16 bits of the LD id
    QCOMPARE(f.find("Oil Pressure")->decimals, qint16(0));
    QCOMPARE(f.find("Maslo")->shortName, QStringLiteral("Maslo"));
    QCOMPARE(f.find("Maslo")->decimals, qint16(2));
    QCOMPARE(f.find("Custom 102")->decimals, qint16(0));
    QCOMPARE(f.find("Custom 102")->id, quint16(3102));
    const struct { const char *name; quint16 id; const char *shortName; const char *unit; quint16 type, bytes; qint16 dec; } gpsTable[] = {
        {"GPS Sats Used", 8067, "GPSSats", "", 5, 4, 0}, {"GPS Altitude", 8099, "GPS Alt", "m", 5, 4, 1},
        {"GPS Latitude", 8112, "GPSLat", "deg", 5, 4, 7}, {"GPS Longitude", 8113, "GPSLong", "deg", 5, 4, 7},
        {"GPS Heading", 8115, "GPSHead", "deg", 5, 4, 2}, {"GPS Time", 8116, "GPSTime", "", 5, 4, 3},
        {"GPS Date", 8117, "GPSDate", "", 5, 4, 0}, {"GPS Speed", 8162, "GPS Spd", "km/h", 5, 4, 1},
        {"Beacon", 110, "Beacon", "", 0, 2, 0}, {"GainLoss_Log", 10000, "GL_Log", "", 3, 2, 3},
        {"Lap Distance", 125, "Lap Dis", "m", 3, 2, 0}, {"GainLoss_Dash", 10001, "GL_Dash", "", 3, 2, 3},
    };
    for (const auto &row : gpsTable) {
        const ReadChannel *c = f.find(row.name);
        QVERIFY2(c, row.name);
        QCOMPARE(c->id, row.id);
        QCOMPARE(c->shortName, QString::fromLatin1(row.shortName));
        QCOMPARE(c->unit, QString::fromLatin1(row.unit));
        QCOMPARE(c->type, row.type);
        QCOMPARE(c->bytes, row.bytes);
        QCOMPARE(c->decimals, row.dec);
    }

    // Every channel is thinned the same way: sample j of each comes from the
    // same log record (sensor 1 holds the record index).
    const QVector<qint32> &kept = engine->values;
    // Strictly rising record indices show thinning only drops records and keeps their order.
    for (quint32 j = 1; j < n; ++j)
        QVERIFY(kept[j] > kept[j - 1]);
    const ReadChannel *gpsTime = f.find("GPS Time");
    const ReadChannel *sats = f.find("GPS Sats Used");
    for (quint32 j = 0; j < n; ++j) {
        const VlogGpsFix &fix = fixes[kept[j]];
        // GPS Time packs the fix as the decimal digits hhmmssmmm, e.g. 12:34:56.789 gives
        // 123456789.
        QCOMPARE(gpsTime->values[j], fix.hours * 10000000 + fix.minutes * 100000 + fix.seconds * 1000
                                         + fix.microseconds / 1000);
        QCOMPARE(sats->values[j], qint32(fix.satellites));
        QCOMPARE(f.find("Oil Pressure")->values[j], kept[j] + 7);
        // The dash gain/loss sample is the record's int16 gain/loss value, index − 100 wrapped to
        // 16 bits.
        QCOMPARE(f.find("GainLoss_Dash")->values[j], qint32(qint16(kept[j] - 100)));
    }

    // Beacon channel: 2 everywhere except three samples per lap start.
    const ReadChannel *beacon = f.find("Beacon");
    QVector<int> starts;
    for (quint32 j = 0; j < n; ++j)
        if (beacon->values[j] != 2)
            starts.append(int(j));
    // Three marker samples per crossing: two laps need three crossings, so nine samples differ
    // from 2.
    QCOMPARE(starts.size(), 9);   // three crossings
    // The first crossing's first sample is -10000 and its second is -32767. Later crossings start
    // at -9999, -9998 and so on.
    QCOMPARE(beacon->values[starts[0]], -10000);
    QCOMPARE(beacon->values[starts[1]], -32767);
    QCOMPARE(beacon->values[starts[3]], -9999);   // the next beacons count up
    QCOMPARE(beacon->values[starts[6]], -9998);
    for (int k = 0; k < 9; k += 3) {
        QCOMPARE(starts[k + 1], starts[k] + 1);
        QCOMPARE(starts[k + 2], starts[k] + 2);
        // Markers start on a sample index divisible by 10, a whole second at 10 Hz.
        QCOMPARE(starts[k] % 10, 0);   // snapped to a whole second
    }
    // The beacon times state the lap times of the laps list.
    const QVariantList laps = gps.lapsList();
    QCOMPARE(laps.size(), 2);
    for (int lap = 0; lap < 2; ++lap) {
        const int a = starts[3 * lap], b = starts[3 * lap + 3];
        // Each sample is 100 ms at 10 Hz, and the third marker sample holds a millisecond
        // correction. For crossings 900 samples apart the stated time is 90000 ms minus the first
        // correction plus the second, and it must equal the lap's lapTimeMsecs.
        const qint32 stated = (b - a) * 100 - beacon->values[a + 2] + beacon->values[b + 2];
        QCOMPARE(stated, qint32(laps[lap].toMap().value("lapTimeMsecs").toUInt()));
    }
    // Lap distance restarts at each line; the log's gain/loss is saturated or small.
    const ReadChannel *dist = f.find("Lap Distance");
    // On a 300 m radius the lap is about 1885 m, so five samples before the line the distance is
    // above 1800 m and five samples after it is below 30 m.
    QVERIFY(dist->values[starts[3] + 5] < 30);
    QVERIFY(dist->values[starts[3] - 5] > 1800);
    // Every log gain/loss sample stays within ±9000.
    for (qint32 v : f.find("GainLoss_Log")->values)
        QVERIFY(v >= -9000 && v <= 9000);
    // The detector holds the best lap of the whole log.
    QVERIFY(!gps.bestLapData().isEmpty());
}

// One custom channel plus the 11 channels of the GPS block; no dash gain/loss channel, as the log
// has no gain/loss channel.
void TestLdExport::customChannelsAndVersion0()
{
    TrackGen::Circle circle;
    circle.radius = 300;
    const QVector<VlogGpsFix> fixes = toFixes(circle.drive({90, 90}));
    const quint32 n0 = quint32(fixes.size());
    double lat, lon, course;
    circle.startPoint(lat, lon, course);

    VlogFixture fx;
    fx.version = 0;
    fx.logRate = 10;
    fx.recordsCount = n0;
    fx.addSensor(105, indexWave(n0));
    fx.addGps(fixes);
    QVERIFY(fx.write(path("v0.vlog")));
    GPS gps;
    Recorder rec;
    // Version 0 logs carry no start point: the dash settings' one is used.
    const StartPoint dash{float(TrackGen::decoded(lat)), float(TrackGen::decoded(lon)), float(course)};
    QCOMPARE(LdExport::convertVlogToLD(path("v0.vlog"), path("v0.ld"), context(gps, dash), rec.reporter()), 1);
    const ReadFile f = readLd(readAll(path("v0.ld")));
    QCOMPARE(f.channels.size(), 12);
    QCOMPARE(f.channels[0].name, QStringLiteral("Custom 105"));
    // "Custom 105" is cut to 7 bytes plus a NUL in the 8-byte short name field.
    QCOMPARE(f.channels[0].shortName, QStringLiteral("Custom "));
    QCOMPARE(f.channels[0].decimals, qint16(2));   // no flag in the log: the sensor's own
    QCOMPARE(f.channels[0].id, quint16(3105));
    QCOMPARE(gps.lapsList().size(), 2);
    int markers = 0;
    for (qint32 v : f.find("Beacon")->values)
        markers += v != 2;
    // Nine marker samples, three per crossing, show the dash point gave two laps.
    QCOMPARE(markers, 9);
}

// The default circle is used here; only the record counts matter.
void TestLdExport::gpsChannelUneven()
{
    TrackGen::Circle circle;
    const QVector<VlogGpsFix> fixes = toFixes(circle.drive({90}));
    const quint32 n0 = quint32(fixes.size());
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 10;
    fx.recordsCount = n0 + 5;
    fx.addSensor(2, indexWave(n0 + 5));
    // A GPS channel shorter than recordsCount drops the whole GPS block; the sensor channel keeps
    // all n0 + 5 samples.
    fx.addGps(fixes);   // fewer records than the log: uneven
    QVERIFY(fx.write(path("uneven.vlog")));
    GPS gps;
    Recorder rec;
    QCOMPARE(LdExport::convertVlogToLD(path("uneven.vlog"), path("uneven.ld"), context(gps), rec.reporter()), 1);
    const ReadFile f = readLd(readAll(path("uneven.ld")));
    QCOMPARE(f.channels.size(), 1);
    QCOMPARE(f.channels[0].count, n0 + 5);
}

// The log has no start point and the dash point is empty, so no record is thinned, every beacon is
// the plain value 2 and lap distance stays 0.
void TestLdExport::noStartPointKeepsAllRecords()
{
    TrackGen::Circle circle;
    circle.radius = 300;
    const QVector<VlogGpsFix> fixes = toFixes(circle.drive({90, 88}));
    const quint32 n0 = quint32(fixes.size());
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 10;
    fx.recordsCount = n0;
    fx.addSensor(2, indexWave(n0));
    fx.addGps(fixes);
    QVERIFY(fx.write(path("nostart.vlog")));
    GPS gps;
    Recorder rec;
    QCOMPARE(LdExport::convertVlogToLD(path("nostart.vlog"), path("nostart.ld"), context(gps), rec.reporter()), 1);
    const ReadFile f = readLd(readAll(path("nostart.ld")));
    QCOMPARE(f.channels.size(), 12);
    for (const ReadChannel &c : f.channels)
        QCOMPARE(c.count, n0);
    for (qint32 v : f.find("Beacon")->values)
        QCOMPARE(v, 2);
    for (qint32 v : f.find("Lap Distance")->values)
        QCOMPARE(v, 0);
}

// Checks each GPS encoder on one hand-built fix.
void TestLdExport::gpsSamples()
{
    VlogGpsFix fix;
    std::memset(&fix, 0, sizeof fix);
    fix.hours = 12;
    fix.minutes = 34;
    fix.seconds = 56;
    fix.microseconds = 789999;
    fix.day = 5;
    fix.month = 3;
    fix.year = 24;
    fix.satellites = 200;
    fix.altitude = -123;
    fix.latitudeValue = 554512345;   // 55 deg 45.12345 min
    fix.latitudeScale = 100000;
    fix.speedValue = 10000;          // 100 knots
    fix.speedScale = 100;
    fix.courseValue = 35999;
    fix.courseScale = 100;
    GPS gps;
    using namespace LdExport;
    QCOMPARE(gpsSample(GpsTime, fix, gps), 123456789);
    // Date 5 March, year 24, packs as ddmmyy: 50324.
    QCOMPARE(gpsSample(GpsDate, fix, gps), 50324);
    QCOMPARE(gpsSample(GpsSats, fix, gps), 200);
    QCOMPARE(gpsSample(GpsAltitude, fix, gps), -123);
    // Latitude 554512345 over 100000 is 5545.12345, read as 55 degrees 45.12345 minutes, so 55 +
    // 45.12345/60 degrees in single precision, stored ×10^7.
    const float latF = 55.0f + 4512345.0f / 6000000.0f;
    QCOMPARE(gpsSample(GpsLatitude, fix, gps), qint32(double(latF) * 10000000.0));
    QCOMPARE(gpsSample(GpsLongitude, fix, gps), 0);   // scale 0
    // 10000 over 100 is 100 knots, 185.2 km/h, stored with one decimal as 1852.
    QCOMPARE(gpsSample(GpsSpeed, fix, gps), 1852);
    // 359.99 in single precision is 359.98999..., truncated after * 100.
    QCOMPARE(gpsSample(GpsHeading, fix, gps), 35998);
    // 1800 over 10 is 180.0, stored ×100 as 18000 with no single-precision loss.
    fix.courseValue = 1800;
    fix.courseScale = 10;
    QCOMPARE(gpsSample(GpsHeading, fix, gps), 18000);
    QCOMPARE(gpsSample(GpsBeacon, fix, gps), 2);
    // The channel table has one row per GpsChannel value.
    QCOMPARE(gpsChannelTable().size(), int(GpsChannelCount));
}

// Two logs with nothing to export: one with a single sensor channel, and one whose only channels
// are time, PDM and a sensor with no entry.
void TestLdExport::emptyLogsRefused_data()
{
    QTest::addColumn<QByteArray>("log");
    VlogFixture one;
    one.recordsCount = 10;
    one.logRate = 10;
    one.addSensor(2, indexWave(10));
    QTest::newRow("one channel") << one.file();
    VlogFixture timeOnly;
    timeOnly.recordsCount = 10;
    timeOnly.logRate = 10;
    timeOnly.addTime(QVector<quint64>(10, 1));
    timeOnly.addPdm(QVector<VlogPdmSample>(10, VlogFixture::pdmSample(3)));
    timeOnly.addSensor(60, indexWave(10));   // no sensor behind it
    QTest::newRow("nothing exportable") << timeOnly.file();
}

void TestLdExport::emptyLogsRefused()
{
    QFETCH(QByteArray, log);
    QVERIFY(VlogFixture::writeBytes(path("empty.vlog"), log));
    QVERIFY(VlogFixture::writeBytes(path("empty.ld"), "old"));
    GPS gps;
    Recorder rec;
    // A refused empty log returns 0 with a single info event, no hideBusy, and leaves the old .ld
    // bytes in place.
    QCOMPARE(LdExport::convertVlogToLD(path("empty.vlog"), path("empty.ld"), context(gps), rec.reporter()), 0);
    QCOMPARE(rec.events, QStringList{QStringLiteral("info:пустой лог")});
    QCOMPARE(readAll(path("empty.ld")), QByteArray("old"));   // kept: only a complete export replaces it
}

void TestLdExport::unreadableLog()
{
    QVERIFY(VlogFixture::writeBytes(path("bad.vlog"), "not a log at all"));
    QVERIFY(VlogFixture::writeBytes(path("bad.ld"), "old"));
    GPS gps;
    Recorder rec;
    QCOMPARE(LdExport::convertVlogToLD(path("bad.vlog"), path("bad.ld"), context(gps), rec.reporter()), 0);
    // A log that cannot be decoded hides the busy indicator, then shows two info messages, the
    // second carrying an error code.
    QCOMPARE(rec.events, (QStringList{"hideBusy", QStringLiteral("info:Похоже файл поврежден"),
                                      QStringLiteral("info:Ошибка #EL101")}));
    QCOMPARE(readAll(path("bad.ld")), QByteArray("old"));   // kept: only a complete export replaces it
}

void TestLdExport::refusesToOverwriteTheLog()
{
    const VlogFixture fx = VlogFixture::realistic(1, 100, 10);
    QVERIFY(fx.write(path("self.vlog")));
    GPS gps;
    // The same log is given once as its own path and once with a "/./" step, and both must be
    // refused without touching the log.
    for (const QString &target : {path("self.vlog"), QDir(path(".")).path() + QStringLiteral("/./self.vlog")}) {
        Recorder rec;
        QCOMPARE(LdExport::convertVlogToLD(path("self.vlog"), target, context(gps), rec.reporter()), 0);
        QCOMPARE(rec.events, (QStringList{"hideBusy", QStringLiteral("info:Нельзя сохранить экспорт поверх самого лога")}));
        QCOMPARE(readAll(path("self.vlog")), fx.file());
    }
}

void TestLdExport::noRightsToWrite()
{
    VlogFixture fx = VlogFixture::realistic(1, 100, 10);
    QVERIFY(fx.write(path("ok.vlog")));
    GPS gps;
    Recorder rec;
    // The target folder does not exist, so the file cannot be created, which is reported as
    // missing rights.
    QCOMPARE(LdExport::convertVlogToLD(path("ok.vlog"), path("missing-folder/x.ld"), context(gps), rec.reporter()), 0);
    QCOMPARE(rec.events, (QStringList{"hideBusy", QStringLiteral("info:Похоже нет прав для создания файлов")}));
}

// Accepts writes until its room is used up; a write longer than the room left fails as a whole. It
// opens itself for writing in the constructor.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        if (len > m_room)
            return -1;
        m_room -= len;
        return len;
    }
private:
    qint64 m_room;
};

void TestLdExport::writeFailureIsReported()
{
    QVector<LdFile::Channel> channels(2);
    channels[0].samples = QByteArray(200, 'a');
    channels[1].samples = QByteArray(200, 'b');
    const LdHeader h = LdFile::makeHeader(2, 1, "s", QDateTime::currentDateTime(), QDateTime::currentDateTime());
    // The room stops at nothing, the header, the header plus both 124-byte records, and that plus
    // the first channel's 200 bytes. Each is short of the full file, so write must return false.
    for (qint64 room : {qint64(0), qint64(13384), qint64(13384 + 248), qint64(13384 + 248 + 200)}) {
        FailingDevice dev(room);
        QVERIFY(!LdFile::write(dev, h, channels, 100, 10));
    }
    // 13384 + 248 + 400 is exactly the file size, so this write succeeds.
    FailingDevice enough(13384 + 248 + 400);
    QVERIFY(LdFile::write(enough, h, channels, 100, 10));
}

void TestLdExport::damagedFixesStayInBounds()
{
    // A real track whose records are partly overwritten with random bytes
    // and extreme values: every channel keeps exactly n samples and the
    // detector neither crashes nor overflows (run under the sanitizers).
    TrackGen::Circle circle;
    circle.radius = 200;
    QVector<VlogGpsFix> fixes = toFixes(circle.drive({60, 60, 60}));
    QRandomGenerator rng(20261213);
    const qint32 extremes[] = {0, 1, -1, 2147483647, -2147483647 - 1, 100, 1000000};
    for (int i = 0; i < fixes.size(); ++i) {
        // About one record in ten has all 80 bytes randomised, and about one in ten has one of its
        // 20 32-bit words set to an extreme value.
        const int kind = int(rng.bounded(10));
        char *bytes = reinterpret_cast<char *>(&fixes[i]);
        if (kind == 0) {
            for (int b = 0; b < 80; ++b)
                bytes[b] = char(rng.bounded(256));
        } else if (kind == 1) {
            qint32 *words = reinterpret_cast<qint32 *>(bytes);
            words[rng.bounded(20)] = extremes[rng.bounded(7)];
        }
    }
    QByteArray records;
    for (const VlogGpsFix &f : fixes)
        records.append(reinterpret_cast<const char *>(&f), sizeof f);
    const quint32 n = quint32(fixes.size());
    double lat, lon, course;
    circle.startPoint(lat, lon, course);
    GPS gps;
    gps.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), 20, course);
    QVector<LdLapSegment> segments;
    // Thinned output must still be made of whole 80-byte records.
    const QByteArray thinned = ldAlignLaps(gps, records.constData(), n, 10, segments);
    QCOMPARE(thinned.size() % 80, 0);
    const QVector<LdFile::Channel> channels = LdExport::gpsChannels(gps, records.constData(), n, 10);
    QCOMPARE(channels.size(), 11);
    // Each channel holds exactly n samples of its own width, whatever the damage.
    for (const LdFile::Channel &c : channels)
        QCOMPARE(c.samples.size(), int(n) * c.bytesPerSample);
    // For rates 1, 3 and 255, with markers on the last two samples and lap times of the largest
    // 32-bit value and 1 ms, the beacon vector must keep n samples.
    for (quint8 rate : {quint8(1), quint8(3), quint8(255)}) {
        QVector<qint16> beacon(int(n), 2);
        QVector<LdBeacon> beacons(3);
        beacons[0].sampleIndex = 0;
        beacons[1].sampleIndex = n - 2;
        beacons[2].sampleIndex = n - 1;
        ldSnapTimestamps(beacons, rate, beacon);
        ldCorrectBeacons(beacons, rate, beacon, {QVariantMap{{"lapTimeMsecs", 4294967295u}, {"isLapValid", true}},
                                                 QVariantMap{{"lapTimeMsecs", 1u}, {"isLapValid", true}}});
        QCOMPARE(beacon.size(), int(n));
    }
}

void TestLdExport::exportJobOnThreadPool()
{
    // The kernel's path: the export job of format 3 runs the LD export on a
    // worker with a detector of its own; the laps page's detector keeps its
    // analysis.
    TrackGen::Circle circle;
    circle.radius = 300;
    const QVector<VlogGpsFix> fixes = toFixes(circle.drive({90, 88}));
    double lat, lon, course;
    circle.startPoint(lat, lon, course);
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 10;
    fx.recordsCount = quint32(fixes.size());
    fx.startPointLat = float(TrackGen::decoded(lat));
    fx.startPointLon = float(TrackGen::decoded(lon));
    fx.startPointCourse = float(course);
    fx.addSensor(2, indexWave(fx.recordsCount));
    fx.addGps(fixes);
    QVERIFY(fx.write(path("job.vlog")));

    GPS kernelDetector;
    kernelDetector.setStartLine(10, 10, 20, 10);
    LogExportJobs jobs;
    // The job's exporter builds a context with no detector of its own, so the export cannot touch
    // kernelDetector's start line or best lap.
    jobs.setLdExporter([](const QString &in, const QString &out, const LogReporter &report) {
        LdExportContext ctx;
        ctx.lookup = sensorFor;
        ctx.serialNumber = 4242;
        return LdExport::convertVlogToLD(in, out, ctx, report);
    });
    QSignalSpy done(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportLog_x64(path("job.vlog"), path("job.ld"), LogExportJobs::Format_Ld);
    // The job runs on a worker thread and reports through the showInfoMessage signal, so the spy
    // waits up to 10 s for it.
    QVERIFY(done.wait(10000));
    jobs.waitForDone();
    QCOMPARE(done.first().at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + path("job.ld"));
    QVERIFY(kernelDetector.isStartLineValid());
    QCOMPARE(kernelDetector.bestLapData(), QByteArray());

    // The same file as an export that drives a given detector.
    GPS shared;
    Recorder rec;
    QCOMPARE(LdExport::convertVlogToLD(path("job.vlog"), path("job2.ld"), context(shared), rec.reporter()), 1);
    const QByteArray a = readAll(path("job.ld")), b = readAll(path("job2.ld"));
    QCOMPARE(a.size(), b.size());
    // Only the bytes after the 13384-byte header are compared, so the header fields of the two
    // runs need not match.
    QCOMPARE(a.mid(13384), b.mid(13384));
    QCOMPARE(readLd(a).find("Beacon")->values, readLd(b).find("Beacon")->values);
}

// Whole files of logs with laps, repeated fixes, thinning, gain and loss
// against the best lap, stops, damaged fixes and a detector that has
// exported before: the SHA-256 of the bytes the export wrote before its lap
// passes reused their geodesy (the first three) or were shared (the others).
void TestLdExport::sameBytesAsBefore_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("exports");   // one after the other on the same detector; the last one counts
    QTest::addColumn<QByteArray>("sha256");
    // Each generated fix is repeated logRate / rateHz times, e.g. 50 / 10 gives 5 records per fix.
    // For 20 / 21 the integer quotient is 0, and qMax keeps one record. With damageEvery set,
    // every damageEvery-th record counting the copies is filled with bytes from a fixed-seed
    // generator, so the log is the same on every run.
    auto lapLog = [](double rateHz, quint8 logRate, const QVector<double> &laps, int damageEvery,
                     double stopAt = -1, double stopSeconds = 0) {
        TrackGen::Circle circle;
        circle.radius = 250;
        circle.rateHz = rateHz;
        circle.stopAt = stopAt;
        circle.stopSeconds = stopSeconds;
        const QVector<VlogGpsFix> track = toFixes(circle.drive(laps));
        const int repeat = qMax(1, int(logRate / rateHz));   // fixes faster than the log: records a step ahead
        QVector<VlogGpsFix> fixes;
        QRandomGenerator rng(77);
        for (int i = 0; i < track.size(); ++i)
            for (int k = 0; k < repeat; ++k) {
                VlogGpsFix f = track[i];
                if (damageEvery > 0 && (i * repeat + k) % damageEvery == 0) {
                    char *bytes = reinterpret_cast<char *>(&f);
                    for (int b = 0; b < 80; ++b)
                        bytes[b] = char(rng.bounded(256));
                }
                fixes.append(f);
            }
        const quint32 n = quint32(fixes.size());
        double lat, lon, course;
        circle.startPoint(lat, lon, course);
        VlogFixture fx;
        fx.version = 1;
        fx.logRate = logRate;
        fx.recordsCount = n;
        fx.startPointLat = float(TrackGen::decoded(lat));
        fx.startPointLon = float(TrackGen::decoded(lon));
        fx.startPointCourse = float(course);
        fx.addSensor(1, indexWave(n));
        fx.addSensor(2, VlogFixture::wave(n, 900, 100, 37));
        fx.addCustom(101, indexWave(n, 3), 1, QByteArray("Масло"));
        fx.addGps(fixes);
        fx.addGainLoss(indexWave(n, -100));
        return fx.raw();
    };
    QTest::newRow("GPS at a fifth of the log rate") << lapLog(10, 50, {80, 76, 78, 75}, 0) << 1
                                              << QByteArray("253914b08befab681adce863645462ebe3f94a436ba67192987f8e861dbc828c");
    QTest::newRow("GPS at the log rate") << lapLog(20, 20, {60, 58, 61}, 0) << 1
                                   << QByteArray("4fd4ece16d961badd06023f67966ae63c5a97de836ebfefa08ef13b2c9f45d22");
    QTest::newRow("damaged fixes") << lapLog(10, 50, {70, 66, 68}, 37) << 1
                              << QByteArray("d1896ceb67227bd1cfbdea800c7880180d272a3d6a77364babd95b6d3f4023c6");
    QTest::newRow("a stop in the second lap") << lapLog(10, 50, {62, 90, 60, 61}, 0, 2200, 30) << 1
                                         << QByteArray("048af830e2d2d36fa440d4ce6c433e5a7b14af99e2cfbc68dd8c14becfe44d68");
    QTest::newRow("a stop that abandons the lap") << lapLog(10, 25, {62, 59, 60, 64}, 0, 1800, 75) << 1
                                             << QByteArray("c5ba3bec11666a8c31df49d48c7cddf744d4c14640d91b3c8ad3f591c77c8085");
    QTest::newRow("second export on one detector") << lapLog(10, 50, {66, 64, 65}, 0, 1200, 20) << 2
                                              << QByteArray("593d3cbf7df4d330b680befd277d36debd7b385cf97dd50a2dac8a83e58284a4");
    QTest::newRow("damaged fixes, second export") << lapLog(5, 50, {70, 66, 68, 65}, 23) << 2
                                             << QByteArray("6aa187b4ae6549c843ea3f3c1c6ec1aa51de842bc12a2e8dc8c1a3de095611e8");
    QTest::newRow("fixes a little faster than the log") << lapLog(21, 20, {60, 57, 59, 58, 56.5, 61}, 0) << 1
                                                   << QByteArray("9d6c83cd6faaf1c2eca988b7993c099a60715a93d005fdacbdf4ffbfa9de5b40");
    QTest::newRow("faster fixes, a stop, second export") << lapLog(21, 20, {60, 57.3, 59, 58.1, 56.5, 61, 56.45}, 0, 2000, 20) << 2
                                                     << QByteArray("83ac57a702f1ad01ee6a808ccae0584b270eee08132085fa6b65aa13b903654e");
}

void TestLdExport::sameBytesAsBefore()
{
    // The log is decoded once, then exported the given number of times on the same detector into
    // the same file. The fixed date and time keep the header bytes stable, and the hash covers the
    // last export.
    QFETCH(QByteArray, raw);
    QFETCH(int, exports);
    QFETCH(QByteArray, sha256);
    VlogData log;
    QCOMPARE(decodeVlog(raw, log, standardLogRecordSizes()), VlogReadError::None);
    GPS gps;
    Recorder rec;
    const QDateTime clock(QDate(2026, 12, 13), QTime(14, 5, 6));
    const QString out = path("golden.ld");
    for (int k = 0; k < exports; ++k)
        QCOMPARE(LdExport::convert(log, out, context(gps), rec.reporter(), clock, clock), 1);
    const QByteArray bytes = readAll(out);
    const ReadFile f = readLd(bytes);
    QVERIFY(f.ok);
    // Some beacon samples differ from 2, so laps were found before the hash is checked.
    QVERIFY(f.find("Beacon")->values.count(2) < int(f.find("Beacon")->count));   // laps found
    if (!QByteArray(QTest::currentDataTag()).startsWith("damaged"))   // damaged times break every lap up
        QVERIFY(f.find("GainLoss_Log")->values.count(0) < int(f.find("GainLoss_Log")->count));   // timed against the best lap
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sha256);
}

// The GPS block worked out by a detector that has not been over the laps
// first (its best lap changes on the way, and every channel's pass sees a
// different best lap), or that has: the SHA-256 of every channel's samples
// and of the best lap the detector is left with, as they were before the
// passes were shared.
void TestLdExport::gpsBlockOfAFreshDetector_data()
{
    QTest::addColumn<bool>("alignFirst");
    QTest::addColumn<QByteArray>("sha256");
    QTest::newRow("fresh") << false << QByteArray("5709156032035ee404a987c0d306ded0c818e82835875cb617664b6e7854a9f7");
    QTest::newRow("aligned") << true << QByteArray("5709156032035ee404a987c0d306ded0c818e82835875cb617664b6e7854a9f7");
}

// Each fix is written three times, so 30 records per second at rate 30.
void TestLdExport::gpsBlockOfAFreshDetector()
{
    QFETCH(bool, alignFirst);
    QFETCH(QByteArray, sha256);
    TrackGen::Circle circle;
    circle.radius = 220;
    circle.stopAt = 2500;
    circle.stopSeconds = 25;
    const QVector<VlogGpsFix> track = toFixes(circle.drive({64, 61, 66, 59, 62, 58.5}));
    QByteArray records;
    for (const VlogGpsFix &f : track)
        for (int k = 0; k < 3; ++k)
            records.append(reinterpret_cast<const char *>(&f), sizeof f);
    // n counts 80-byte records.
    const quint32 n = quint32(records.size() / 80);
    double lat, lon, course;
    circle.startPoint(lat, lon, course);
    GPS gps;
    gps.setStartLine(TrackGen::decoded(lat), TrackGen::decoded(lon), GPS::LineWidth, course);
    if (alignFirst) {
        QVector<LdLapSegment> segments;
        ldAlignLaps(gps, records.constData(), n, 30, segments);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash covers every GPS channel's samples in table order, then the detector's raw best
    // lap; both rows expect the same digest.
    for (const LdFile::Channel &c : LdExport::gpsChannels(gps, records.constData(), n, 30))
        hash.addData(c.samples);
    hash.addData(gps.bestLapRaw());
    QVERIFY(!gps.bestLapRaw().isEmpty());
    QCOMPARE(hash.result().toHex(), sha256);
}

QTEST_GUILESS_MAIN(TestLdExport)
#include "tst_ldexport.moc"
