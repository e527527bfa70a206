/*
 * Checks the log-to-CSV export end to end: fixtures are written as log files, converted with
 * convertVlogToCsv, and the output bytes, header text, gzip stream, reporter callbacks and error
 * results are compared with expected values. A Recorder turns the reporter callbacks into an
 * ordered event list and a progress list, so each test can assert on the exact sequence of user
 * messages. testNames supplies the shared sensor names, power-module names and PWM flags that
 * every expected header depends on. The Reference namespace formats rows one at a time and is the
 * byte-exact oracle for the exported rows in sameBytesAsRowByRow. Tests that touch files work in
 * one temporary directory and several reuse names such as in.vlog and out.csv, overwriting them.
 */
#include "csvexport.h"
#include "fixedtext.h"
#include "framecodec.h"
#include "testsupport.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

// Registers VlogFixture with the meta-type system so sameBytesAsRowByRow_data can pass whole
// fixtures as a QTest data column.
Q_DECLARE_METATYPE(VlogFixture)

namespace {

// Collects what the export reports: each reporter callback appends to events, and every progress
// value goes to progress.
struct Recorder
{
    // Ordered messages; progress reaching 100 is logged here too, so tests can check that it falls
    // between hideBusy and the final info message.
    QStringList events;
    QVector<quint32> progress;
    // Builds a reporter whose lambdas capture this, so the Recorder must outlive the conversion
    // call it is handed to.
    LogReporter reporter()
    {
        LogReporter r;
        r.hideBusy = [this] { events << QStringLiteral("hideBusy"); };
        r.showInfoMessage = [this](const QString &t) { events << QStringLiteral("info:") + t; };
        r.progressMoving = [this](quint32 p) {
            progress << p;
            if (p == 100)
                events << QStringLiteral("progress:100");
        };
        return r;
    }
};

// Writes name into a 32-byte fixed text field at offset, the layout readPdmNames reads back.
void putName(QByteArray &image, int offset, const QString &name)
{
    FixedText::write(image.data() + offset, 32, name);
}

// Sensor 1 has both names and its header uses the first (Oil T); sensor 100 has only the second
// and its header shows a Latin, comma-free form; sensor 101 has none and becomes Custom 1. isFloat
// picks between hundredths (12.34) and plain integers (1234).
CsvExportNames testNames()
{
    CsvExportNames n;
    n.setSensor(1, {QStringLiteral("Oil T"), QStringLiteral("Т масла"), true});
    n.setSensor(2, {QStringLiteral("RPM"), QStringLiteral("Обороты"), false});
    n.setSensor(100, {QString(), QStringLiteral("Масло, t"), true});
    n.setSensor(101, {QString(), QString(), false});
    n.setSensor(164, {QStringLiteral("Last lap"), QStringLiteral("Last lap"), true});
    QByteArray image(40960, '\xEE');   // name fields end at their zero byte
    // 24 input slots of 32 bytes from offset 2672; the header uses the first 20, e.g. In20 sits in
    // slot 20 at 2672 + 32 * 19 = 3280.
    for (int k = 1; k <= 24; ++k)
        putName(image, 2672 + 32 * (k - 1), k == 1 ? QStringLiteral("Старт") : QStringLiteral("In%1").arg(k));
    // 32 output records 92 bytes apart from offset 4096; only 30 reach the header. Output 2's
    // comma checks that names are made CSV-safe, appearing as Fan left.
    for (int k = 1; k <= 32; ++k)
        putName(image, 4096 + 92 * (k - 1), k == 2 ? QStringLiteral("Fan,left") : QStringLiteral("Out%1").arg(k));
    n.readPdmNames(image.constData(), image.size());
    // One flag per output; outputs 1 and 30 get their duty printed, all others a 0 whatever the
    // sample holds.
    quint8 pwm[32] = {};
    pwm[0] = 1;   // output 1 can do PWM, output 2 cannot
    pwm[29] = 1;
    n.setOutputPwm(pwm, 32);
    return n;
}

// A file that cannot be opened reads as empty, so comparisons against it fail cleanly.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray gunzip(const QByteArray &gz)
{
    return gzipUncompress(gz);
}

// ---- The row-by-row formatter the export had before it ran on several
// threads, kept here as the reference for its bytes.
namespace Reference {

// Digits of v through to_chars; 24 bytes hold the 20 digits of the largest 64-bit value, and
// appendInt's sign as well.
void appendUInt(QByteArray &out, quint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr - buf);
}

void appendInt(QByteArray &out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr - buf);
}

// Fixed notation with decimals places. NaN is caught first so every NaN, whatever its sign bit,
// prints as nan. 400 bytes cover the largest finite double in fixed form, about 309 integer digits
// plus sign, point and six decimals, which the random fixtures' huge coordinates can reach.
void appendFixed(QByteArray &out, double v, int decimals)
{
    if (std::isnan(v)) {
        out.append("nan");
        return;
    }
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr - buf);
}

// At most 6 significant digits with trailing zeros dropped, like printf %g: 12.34 stays 12.34 and
// 1.00 prints as 1, which the small-log expectations rely on.
void appendGeneral6(QByteArray &out, double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::general, 6);
    out.append(buf, r.ptr - buf);
}

// Writes 1 or 0 for bit k; e.g. bits 0x00080001 give 1 for k 0 and 19 only.
void appendBit(QByteArray &out, quint32 bits, int k)
{
    out.append((bits >> k) & 1u ? '1' : '0');
}

// Eight GPS fields. Time keeps milliseconds only: 500000 µs gives 500 ms, printed by the z format
// as .5. An invalid time or date leaves its field empty but keeps the comma, so the column count
// never changes.
void appendGps(QByteArray &line, const VlogGpsFix &f)
{
    appendFixed(line, double(vlogLatitude(f)), 6);
    line.append(',');
    appendFixed(line, double(vlogLongitude(f)), 6);
    line.append(',');
    appendFixed(line, double(vlogSpeedKnots(f)), 2);
    line.append(',');
    appendFixed(line, double(vlogCourse(f)), 2);
    line.append(',');
    const int ms = f.microseconds / 1000;
    if (QTime::isValid(f.hours, f.minutes, f.seconds, ms))
        line.append(QTime(f.hours, f.minutes, f.seconds, ms).toString(QStringLiteral("HH:mm:ss.z")).toUtf8());
    line.append(',');
    if (QDate::isValid(f.year, f.month, f.day))
        line.append(QDate(f.year, f.month, f.day).toString(QStringLiteral("dd.MM.yy")).toUtf8());
    line.append(',');
    // Altitude is in tenths, divided in single precision: 1239 gives 123.90 and -45 gives -4.50.
    appendFixed(line, double(float(f.altitude) / 10.0f), 2);
    line.append(',');
    appendUInt(line, f.satellites);
}

// 173 fields: temperature, total current in hundredths, battery voltage in thousandths, then 20
// input bits and 30 each of output state, current, overcurrent bit, fault bit and duty. Currents
// and voltage are divided as float before widening, so rounding follows the single-precision
// value.
void appendPdm(QByteArray &line, const VlogPdmSample &s, const std::array<bool, 32> &pwm)
{
    appendInt(line, s.boardTemperature);
    line.append(',');
    appendFixed(line, double(float(s.totalCurrent) / 100.0f), 1);
    line.append(',');
    appendFixed(line, double(float(s.battVoltage) / 1000.0f), 1);
    for (int k = 0; k < 20; ++k) {
        line.append(',');
        appendBit(line, s.inputsState, k);
    }
    for (int k = 0; k < 30; ++k) {
        line.append(',');
        appendBit(line, s.outputsState, k);
    }
    for (int k = 0; k < 30; ++k) {
        line.append(',');
        appendFixed(line, double(float(s.outputsCurrent[k]) / 100.0f), 1);
    }
    for (int k = 0; k < 30; ++k) {
        line.append(',');
        appendBit(line, s.outputsOvercurrentFlags, k);
    }
    for (int k = 0; k < 30; ++k) {
        line.append(',');
        appendBit(line, s.outputsFaultFlags, k);
    }
    for (int k = 0; k < 30; ++k) {
        // A duty is printed only for outputs flagged in pwm; the rest read 0 even when the sample
        // holds a duty.
        line.append(',');
        if (pwm[size_t(k)])
            appendUInt(line, s.pwmDuties[k]);
        else
            line.append('0');
    }
}

// The rows (no header) of a decoded log.
QByteArray rows(const VlogData &log, const CsvExportNames &names)
{
    enum Kind { Int, Float, Gps, Pdm };
    QVector<QPair<Kind, const char *>> columns;
    // One pass fixes the column order: in the log's channel order, each named sensor, GPS (202) or
    // power-module (203) channel adds one entry; uneven channels and any other id, such as a time
    // channel, give no column.
    for (int i = 0; i < log.channelIds.size(); ++i) {
        const quint8 id = log.channelIds.at(i);
        if (log.isChannelUneven(i))
            continue;
        if (Vlog::isSensorChannel(id) && names.sensors[id])
            columns.append({names.sensors[id]->isFloat ? Float : Int, log.channelData.at(i)});
        else if (id == 202)
            columns.append({Gps, log.channelData.at(i)});
        else if (id == 203)
            columns.append({Pdm, log.channelData.at(i)});
    }
    QByteArray out;
    for (quint32 r = 0; r < log.recordsCount; ++r) {
        // Time comes from the record index, not from any time channel: r * 1000 / logRate in 64
        // bits, so rate 30 gives 0, 33, 66, 100. The widening keeps r * 1000 from wrapping above
        // about 4.29 million records.
        appendUInt(out, quint64(r) * 1000u / log.logRate);
        for (const auto &c : columns) {
            out.append(',');
            if (c.first == Int || c.first == Float) {
                qint16 v;
                // Sensor samples are 2-byte values packed per record; memcpy reads them whatever
                // the alignment of the channel buffer.
                std::memcpy(&v, c.second + size_t(r) * 2, 2);
                // Float sensors are divided by 100 in single precision: -32768 gives -327.68.
                if (c.first == Int)
                    appendInt(out, v);
                else
                    appendGeneral6(out, double(float(v) / 100.0f));
            } else if (c.first == Gps) {
                VlogGpsFix f;
                // GPS and power-module records are copied whole, by their struct size, at index r.
                std::memcpy(&f, c.second + size_t(r) * sizeof(f), sizeof(f));
                appendGps(out, f);
            } else {
                VlogPdmSample s;
                std::memcpy(&s, c.second + size_t(r) * sizeof(s), sizeof(s));
                appendPdm(out, s, names.outputPwm);
            }
        }
        out.append('\n');
    }
    return out;
}

} // namespace Reference

// Records of every byte value: random GPS fixes and power-module samples
// (not-a-number and huge coordinates, any time and date), every sensor
// value at its extremes.
VlogFixture wildLog(quint32 records, quint32 seed)
{
    // Starts from a realistic version-1 log at rate 50 and overwrites bytes of sensors 1 and 100
    // and of channels 202 and 203; the seed makes each fixture the same on every run.
    VlogFixture fx = VlogFixture::realistic(1, records, 50);
    QRandomGenerator rng(seed);
    for (VlogFixture::Channel &c : fx.channels) {
        if (c.id != 202 && c.id != 203 && c.id != 1 && c.id != 100)
            continue;
        for (int i = 0; i < c.data.size(); ++i)
            if (rng.bounded(3) == 0 || c.id < 200)
                c.data[i] = char(rng.bounded(256));
    }
    return fx;
}

} // namespace

// Test slots run in declaration order on one object and share dir; later tests overwrite files
// such as in.vlog left by earlier ones.
class TestCsvExport : public QObject
{
    Q_OBJECT
private:
    // Removed with its contents when the test object is destroyed; path() names files inside it.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    QByteArray exportOf(const VlogFixture &fx, const CsvExportNames &names, Recorder *rec = nullptr);

private slots:
    void pdmNames();
    void smallLogs_data();
    void smallLogs();
    void realisticLog_data();
    void realisticLog();
    void standardCsvReader();
    void progressAndSuccess();
    void compressed();
    void unreadableLog();
    void outputNotCreatable();
    void gzipNotCreatable();
    void refusesToOverwriteTheLog();
    void writeFailure();
    void sameBytesAsRowByRow_data();
    void sameBytesAsRowByRow();
};

// Writes fx to in.vlog and exports it uncompressed to out.csv. On failure it returns a message
// with the recorded events instead of CSV, so a QCOMPARE shows the reason rather than just
// differing bytes. Without rec a local Recorder is used.
QByteArray TestCsvExport::exportOf(const VlogFixture &fx, const CsvExportNames &names, Recorder *rec)
{
    Recorder local;
    Recorder &r = rec ? *rec : local;
    if (!fx.write(path(QStringLiteral("in.vlog"))))
        return "cannot write fixture";
    if (convertVlogToCsv(path(QStringLiteral("in.vlog")), path(QStringLiteral("out.csv")), false, names,
                         standardLogRecordSizes(), r.reporter()) != 1)
        return "export failed: " + r.events.join(QLatin1Char('|')).toUtf8();
    return readAll(path(QStringLiteral("out.csv")));
}

// Names come from the offsets filled by testNames; a 100-byte image is too short for any name
// field, and its names stay empty.
void TestCsvExport::pdmNames()
{
    const CsvExportNames n = testNames();
    QCOMPARE(n.pdmInputNames[0], QStringLiteral("Старт"));
    QCOMPARE(n.pdmInputNames[19], QStringLiteral("In20"));
    QCOMPARE(n.pdmOutputNames[1], QStringLiteral("Fan,left"));
    QCOMPARE(n.pdmOutputNames[29], QStringLiteral("Out30"));
    CsvExportNames shortImage;
    const QByteArray tiny(100, 'x');
    shortImage.readPdmNames(tiny.constData(), tiny.size());
    QVERIFY(shortImage.pdmInputNames[0].isEmpty());
}

void TestCsvExport::smallLogs_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArray>("channels");   // ids
    QTest::addColumn<QVector<qint16>>("samples");
    QTest::addColumn<QByteArray>("expected");

    // Four samples from 1234 down to the int16 minimum; each row's expected text follows from
    // them, e.g. rate 50 gives times 0, 20, 40, 60.
    const QVector<qint16> s{1234, 100, -5, -32768};
    QTest::newRow("no channels") << 1 << 50 << QByteArray() << s << QByteArray("Time\n0\n20\n40\n60\n");
    // Channel 200 is added as a time channel; it adds no column, and its constant 77 entries do
    // not change the Time values.
    QTest::newRow("sensor then time") << 1 << 50 << QByteArray("\x01\xC8", 2) << s
                                      << QByteArray("Time,Oil T\n0,12.34\n20,1\n40,-0.05\n60,-327.68\n");
    // Version 0 at rate 25: times step by 40 ms, and RPM is an integer sensor so samples print
    // unchanged.
    QTest::newRow("plain sensor") << 0 << 25 << QByteArray("\x02", 1) << s
                                  << QByteArray("Time,RPM\n0,1234\n40,100\n80,-5\n120,-32768\n");
    // Rate 30: 1000 / 30 truncates to 33, and 3000 / 30 gives 100.
    QTest::newRow("three channels, last is time") << 1 << 30 << QByteArray("\x01\x02\xC8", 3) << s
        << QByteArray("Time,Oil T,RPM\n0,12.34,1234\n33,1,100\n66,-0.05,-5\n100,-327.68,-32768\n");
    // Columns follow channel order (RPM before Oil T), and the channel with id 204 adds no column.
    QTest::newRow("time first, gain/loss between") << 1 << 50 << QByteArray("\xC8\x02\xCC\x01", 4) << s
        << QByteArray("Time,RPM,Oil T\n0,1234,12.34\n20,100,1\n40,-5,-0.05\n60,-32768,-327.68\n");
    QTest::newRow("gain/loss last") << 1 << 50 << QByteArray("\x02\xCC", 2) << s
        << QByteArray("Time,RPM\n0,1234\n20,100\n40,-5\n60,-32768\n");
    // Ids 50, 180 and 135 have no entry in testNames, so only RPM gets a column.
    QTest::newRow("unknown sensor ids skipped") << 1 << 50 << QByteArray("\x32\x02\xB4\x87", 4) << s
        << QByteArray("Time,RPM\n0,1234\n20,100\n40,-5\n60,-32768\n");
    // Sensor 100 is a float (12.34), 101 an integer headed Custom 1, 164 a float named Last lap.
    QTest::newRow("custom names") << 1 << 50 << QByteArray("\x64\x65\xA4", 3) << s
        << QByteArray("Time,Maslo  t,Custom 1,Last lap\n0,12.34,1234,12.34\n20,1,100,1\n40,-0.05,-5,-0.05\n"
                      "60,-327.68,-32768,-327.68\n");
}

void TestCsvExport::smallLogs()
{
    QFETCH(int, version);
    QFETCH(int, rate);
    QFETCH(QByteArray, channels);
    QFETCH(QVector<qint16>, samples);
    QFETCH(QByteArray, expected);
    VlogFixture fx;
    fx.version = quint8(version);
    fx.logRate = quint8(rate);
    fx.recordsCount = quint32(samples.size());
    // Each id byte becomes one channel, in order; every channel gets the same samples, so values
    // repeat across columns.
    for (const char c : channels) {
        const quint8 id = quint8(c);
        if (id == 200)
            fx.addTime(QVector<quint64>(samples.size(), 77));
        else
            fx.addSensor(id, samples);
    }
    QCOMPARE(exportOf(fx, testNames()), expected);
}

void TestCsvExport::realisticLog_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("v0") << 0;
    QTest::newRow("v1") << 1;
}

// A 500-record log whose first GPS and power-module records are set by hand and checked field by
// field; every row is then checked against the raw channel data.
void TestCsvExport::realisticLog()
{
    QFETCH(int, version);
    const quint32 records = 500;
    VlogFixture fx = VlogFixture::realistic(quint8(version), records, 50);
    // Hand-made GPS and power-module records at the start.
    QVector<VlogGpsFix> fixes;
    // Channel 5 holds 80-byte GPS records; they are copied out so single fields can be changed,
    // then written back below.
    for (quint32 r = 0; r < records; ++r) {
        VlogGpsFix f;
        std::memcpy(&f, fx.channels[5].data.constData() + r * 80, 80);
        fixes << f;
    }
    fixes[0].hours = 12; fixes[0].minutes = 4; fixes[0].seconds = 9; fixes[0].microseconds = 500000;
    fixes[0].latitudeValue = 5545123; fixes[0].latitudeScale = 1000; fixes[0].altitude = 1239;
    fixes[0].longitudeValue = 3737200; fixes[0].longitudeScale = 1000;
    fixes[0].speedValue = 4520; fixes[0].speedScale = 100; fixes[0].courseValue = 1805; fixes[0].courseScale = 10;
    fixes[0].day = 13; fixes[0].month = 12; fixes[0].year = 26; fixes[0].satellites = 11;
    fixes[1] = fixes[0];
    // Record 1 zeroes the latitude, speed and course scales (latitude then prints nan, speed and
    // course 0.00) and sets year 0, which QDate rejects, so the date field is empty.
    fixes[1].microseconds = 250000; fixes[1].latitudeScale = 0; fixes[1].speedScale = 0; fixes[1].courseScale = 0;
    fixes[1].altitude = -45; fixes[1].year = 0;
    fixes[2] = fixes[0];
    // 5999 µs truncates to 5 ms, shown as .005 in record 3; record 2 adds hour 25, an invalid
    // time, so its time field is empty.
    fixes[2].microseconds = 5999; fixes[2].hours = 25;
    fixes[3] = fixes[0];
    fixes[3].microseconds = 5999;
    fx.channels[5].data = QByteArray(reinterpret_cast<const char *>(fixes.constData()), fixes.size() * 80);

    VlogPdmSample p0;
    std::memcpy(&p0, fx.channels[6].data.constData(), sizeof(p0));
    p0.boardTemperature = -7; p0.totalCurrent = 1234; p0.battVoltage = 13850;
    // Bits set: inputs 1 and 20, outputs 1, 2 and 30, overcurrent on output 2, fault on output 30;
    // the row checks read exactly those columns.
    p0.inputsState = 0x00080001u; p0.outputsState = 0x20000003u;
    p0.outputsOvercurrentFlags = 0x2u; p0.outputsFaultFlags = 0x20000000u;
    p0.outputsCurrent[0] = 1550; p0.outputsCurrent[29] = 5;
    // Output 2's duty 66 is set but must print 0, since testNames leaves PWM off for it.
    p0.pwmDuties[0] = 55; p0.pwmDuties[1] = 66; p0.pwmDuties[29] = 99;
    std::memcpy(fx.channels[6].data.data(), &p0, sizeof(p0));

    const QByteArray csv = exportOf(fx, testNames());
    QVERIFY(csv.endsWith('\n'));
    QVERIFY(!csv.contains('\r'));
    // Dropping the final newline before splitting gives exactly the header plus one line per
    // record.
    const QList<QByteArray> lines = csv.chopped(1).split('\n');
    QCOMPARE(lines.size(), int(records) + 1);

    const QString headerText = QString::fromUtf8(lines.at(0));
    const QStringList header = headerText.split(QLatin1Char(','));
    // Time, 5 named sensors, 8 GPS fields and 173 power-module fields: 3 + 20 + 5 × 30.
    QCOMPARE(header.size(), 1 + 5 + 8 + 173);
    QCOMPARE(header.mid(0, 14).join(QLatin1Char(',')),
             QStringLiteral("Time,Oil T,RPM,Maslo  t,Custom 1,Last lap,GpsLat,GpsLon,GpsSpeed(Knots),GpsCourse,"
                            "GpsTime,GpsDate,GpsAltitude,GpsSatellites"));
    // Power-module columns begin at 14: inputs at 17, output states at 37, currents at 67,
    // overcurrent flags at 97, fault flags at 127, duties from 157 to 186.
    QCOMPARE(header.at(14), QStringLiteral("PDM_BoardTemp"));
    QCOMPARE(header.at(15), QStringLiteral("PDM_TotalCurrent"));
    QCOMPARE(header.at(16), QStringLiteral("PDM_Battery_Voltage"));
    // Input 1 shows Start, the header's form of the name written in testNames.
    QCOMPARE(header.at(17), QStringLiteral("PDM_Input State #01 (Start)"));
    QCOMPARE(header.at(36), QStringLiteral("PDM_Input State #20 (In20)"));
    QCOMPARE(header.at(37), QStringLiteral("PDM_Output State #01 (Out1)"));
    QCOMPARE(header.at(38), QStringLiteral("PDM_Output State #02 (Fan left)"));
    QCOMPARE(header.at(67), QStringLiteral("PDM_Output Current #01 (Out1)"));
    QCOMPARE(header.at(97), QStringLiteral("PDM_Output Overcurrent Flag #01 (Out1)"));
    QCOMPARE(header.at(127), QStringLiteral("PDM_Output Fault Flag #01 (Out1)"));
    QCOMPARE(header.at(157), QStringLiteral("PDM_Output PWM Duty #01 (Out1)"));
    QCOMPARE(header.last(), QStringLiteral("PDM_Output PWM Duty #30 (Out30)"));

    const QList<QByteArray> r0 = lines.at(1).split(',');
    QCOMPARE(r0.size(), header.size());
    QCOMPARE(r0.mid(6, 8), (QList<QByteArray>{"55.752048", "37.619999", "45.20", "180.50", "12:04:09.5", "13.12.26",
                                              "123.90", "11"}));
    QCOMPARE(r0.mid(14, 3), (QList<QByteArray>{"-7", "12.3", "13.9"}));   // 12.34 A, 13.85 V (single precision)
    QCOMPARE(r0.at(17), QByteArray("1"));
    QCOMPARE(r0.at(17 + 19), QByteArray("1"));
    QCOMPARE(r0.at(18), QByteArray("0"));
    QCOMPARE(r0.mid(37, 3), (QList<QByteArray>{"1", "1", "0"}));
    QCOMPARE(r0.at(37 + 29), QByteArray("1"));
    QCOMPARE(r0.at(67), QByteArray("15.5"));
    QCOMPARE(r0.at(67 + 29), QByteArray("0.1"));   // 0.05 in single precision rounds up
    QCOMPARE(r0.mid(97, 2), (QList<QByteArray>{"0", "1"}));
    QCOMPARE(r0.at(127 + 29), QByteArray("1"));
    QCOMPARE(r0.mid(157, 2), (QList<QByteArray>{"55", "0"}));   // output 2 cannot do PWM
    QCOMPARE(r0.at(157 + 29), QByteArray("99"));

    const QList<QByteArray> r1 = lines.at(2).split(',');
    // Record 1 at rate 50 is 20 ms.
    QCOMPARE(r1.at(0), QByteArray("20"));
    QCOMPARE(r1.mid(6, 8), (QList<QByteArray>{"nan", "37.619999", "0.00", "0.00", "12:04:09.25", "", "-4.50", "11"}));
    const QList<QByteArray> r2 = lines.at(3).split(',');
    QCOMPARE(r2.at(10), QByteArray());             // hour 25: no time
    QCOMPARE(lines.at(4).split(',').at(10), QByteArray("12:04:09.005"));

    // Every line has the header's fields, and the values of the log.
    for (quint32 r = 0; r < records; ++r) {
        // Records 0 to 3 were edited by hand, so GPS and power-module checks start at record 4;
        // float sensors round-trip through lround(x * 100) to the stored int16.
        const QList<QByteArray> f = lines.at(int(r) + 1).split(',');
        QCOMPARE(f.size(), header.size());
        QCOMPARE(f.at(0).toULongLong(), quint64(r) * 1000 / 50);
        QCOMPARE(qint16(std::lround(f.at(1).toDouble() * 100)),
                 reinterpret_cast<const qint16 *>(fx.channels[0].data.constData())[r]);
        QCOMPARE(f.at(2).toInt(), int(reinterpret_cast<const qint16 *>(fx.channels[1].data.constData())[r]));
        QCOMPARE(qint16(std::lround(f.at(5).toDouble() * 100)),
                 reinterpret_cast<const qint16 *>(fx.channels[4].data.constData())[r]);
        if (r >= 4) {
            const VlogGpsFix &g = fixes.at(int(r));
            QVERIFY(std::fabs(f.at(6).toDouble() - double(vlogLatitude(g))) < 1e-6);
            QCOMPARE(f.at(13).toInt(), int(g.satellites));
            VlogPdmSample s;
            std::memcpy(&s, fx.channels[6].data.constData() + r * sizeof(s), sizeof(s));
            QCOMPARE(f.at(14).toInt(), int(s.boardTemperature));
            for (int k = 0; k < 20; ++k)
                QCOMPARE(f.at(17 + k).toInt(), int((s.inputsState >> k) & 1));
            QCOMPARE(f.at(157).toInt(), int(s.pwmDuties[0]));
            QCOMPARE(f.at(186).toInt(), int(s.pwmDuties[29]));
        }
    }
}

// A separate CSV parser reads the file to confirm quoting and field counts: 301 rows of 187
// fields, header field 3, the time of record 299 (299000 / 30 = 9966) and the RPM of record 1.
void TestCsvExport::standardCsvReader()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not available");
    const VlogFixture fx = VlogFixture::realistic(1, 300, 30);
    QVERIFY(!exportOf(fx, testNames()).isEmpty());
    QProcess py;
    py.start(python, {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\n"
                                     "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
                                     "print(len(rows), sorted(set(len(r) for r in rows)), rows[0][3], rows[300][0], rows[2][2])\n"),
                      path(QStringLiteral("out.csv"))});
    // Thirty seconds; a hung interpreter fails the test instead of blocking it.
    QVERIFY(py.waitForFinished(30000));
    QCOMPARE(py.exitCode(), 0);
    const qint16 rpm2 = reinterpret_cast<const qint16 *>(fx.channels[1].data.constData())[1];
    QCOMPARE(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
             QStringLiteral("301 [187] Maslo  t 9966 %1").arg(rpm2));
}

// For 1000 records progress must start at 2, rise strictly, never report 0 or 1, take at most 100
// calls and end at 100; events show hideBusy, progress 100, then the success message with the
// output path.
void TestCsvExport::progressAndSuccess()
{
    Recorder rec;
    const VlogFixture fx = VlogFixture::realistic(1, 1000, 50);
    QVERIFY(!exportOf(fx, testNames(), &rec).startsWith("export failed"));
    QVERIFY(!rec.progress.isEmpty());
    QVERIFY(rec.progress.size() <= 100);
    QVERIFY(!rec.progress.contains(1u));
    QVERIFY(!rec.progress.contains(0u));
    for (int i = 1; i < rec.progress.size(); ++i)
        QVERIFY(rec.progress.at(i) > rec.progress.at(i - 1));
    QCOMPARE(rec.progress.first(), 2u);
    QCOMPARE(rec.progress.last(), 100u);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("progress:100"),
                                      QStringLiteral("info:Успешно экспортирован лог\n") + path(QStringLiteral("out.csv"))}));
}

// With compress on, the export writes only target.gzip, replacing an older file there, and that
// file must inflate to the same bytes as the plain export.
void TestCsvExport::compressed()
{
    const VlogFixture fx = VlogFixture::realistic(1, 700, 50);
    const QByteArray plain = exportOf(fx, testNames());
    QVERIFY(plain.size() > 100000);

    QVERIFY(fx.write(path(QStringLiteral("in.vlog"))));
    const QString target = path(QStringLiteral("run1.csv"));
    QVERIFY(VlogFixture::writeBytes(target + QStringLiteral(".gzip"), "old"));
    Recorder rec;
    QCOMPARE(convertVlogToCsv(path(QStringLiteral("in.vlog")), target, true, testNames(), standardLogRecordSizes(),
                              rec.reporter()), 1);
    QVERIFY(!QFile::exists(target));
    const QByteArray gz = readAll(target + QStringLiteral(".gzip"));
    // 1f 8b is the gzip magic number.
    QVERIFY(gz.startsWith("\x1f\x8b"));
    QCOMPARE(gunzip(gz), plain);
    // One gzip member, compressed in blocks: within 1 % of compressing the
    // text in one piece at level 9.
    bool single = false;
    QCOMPARE(TestSupport::inflateGzipMember(gz, single), plain);
    QVERIFY(single);
    const qint64 whole = gzipCompress(plain).size();
    // E.g. whole 30000 allows up to 30300 bytes.
    QVERIFY2(gz.size() <= whole + whole / 100, qPrintable(QStringLiteral("%1 against %2").arg(gz.size()).arg(whole)));
    // The first 10 bytes, the gzip header, must match those gzipCompress writes.
    QCOMPARE(gz.left(10), gzipCompress(plain).left(10));
    QCOMPARE(rec.events.last(), QStringLiteral("info:Успешно экспортирован лог\n") + target + QStringLiteral(".gzip"));
}

// Input that is not a log makes the export return 0 and leaves an existing target untouched;
// hideBusy is reported on both sides of the message and no progress is sent.
void TestCsvExport::unreadableLog()
{
    const QString target = path(QStringLiteral("old.csv"));
    QVERIFY(VlogFixture::writeBytes(target, "older export"));
    QVERIFY(VlogFixture::writeBytes(path(QStringLiteral("bad.vlog")), "not a log"));
    Recorder rec;
    QCOMPARE(convertVlogToCsv(path(QStringLiteral("bad.vlog")), target, false, testNames(), standardLogRecordSizes(),
                              rec.reporter()), 0);
    QCOMPARE(readAll(target), QByteArray("older export"));   // kept: only a complete export replaces it
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("info:Похоже файл поврежден"),
                                      QStringLiteral("hideBusy")}));
    QVERIFY(rec.progress.isEmpty());
}

// A target in a missing folder fails with 0 before any progress, with the no-permission message.
void TestCsvExport::outputNotCreatable()
{
    QVERIFY(VlogFixture::realistic(1, 10).write(path(QStringLiteral("in.vlog"))));
    Recorder rec;
    QCOMPARE(convertVlogToCsv(path(QStringLiteral("in.vlog")), path(QStringLiteral("no/such/folder/x.csv")), false,
                              testNames(), standardLogRecordSizes(), rec.reporter()), 0);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"),
                                      QStringLiteral("info:Похоже нет прав для создания файлов")}));
}

// When a folder holds the .gzip path, the export fails with the compression message naming that
// path but keeps the plain CSV at target.
void TestCsvExport::gzipNotCreatable()
{
    QVERIFY(VlogFixture::realistic(1, 10).write(path(QStringLiteral("in.vlog"))));
    const QString target = path(QStringLiteral("blocked.csv"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.csv.gzip")));   // a folder stands in the way
    Recorder rec;
    QCOMPARE(convertVlogToCsv(path(QStringLiteral("in.vlog")), target, true, testNames(), standardLogRecordSizes(),
                              rec.reporter()), 0);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"),
                                      QStringLiteral("info:Не удалось создать сжатый файл\n") + target + QStringLiteral(".gzip")}));
    QVERIFY(readAll(target).startsWith("Time,"));   // the plain CSV is kept
}

// The export must return 0 and leave the log intact when the target is the log itself. The plain
// pass spells the path with /./, so the check has to see through path spelling; the compressed
// pass renames the log to self.gzip so that target plus .gzip names it, then renames it back for
// the next pass.
void TestCsvExport::refusesToOverwriteTheLog()
{
    const QString log = path(QStringLiteral("self.vlog"));
    const VlogFixture fx = VlogFixture::realistic(1, 10);
    QVERIFY(fx.write(log));
    for (const bool compress : {false, true}) {
        Recorder rec;
        const QString target = compress ? log.chopped(5) : dir.path() + QStringLiteral("/./self.vlog");
        if (compress)
            QVERIFY(QFile::rename(log, target + QStringLiteral(".gzip")));
        const QString source = compress ? target + QStringLiteral(".gzip") : log;
        QCOMPARE(convertVlogToCsv(source, target, compress, testNames(), standardLogRecordSizes(), rec.reporter()), 0);
        QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"),
                                          QStringLiteral("info:Нельзя сохранить экспорт поверх самого лога")}));
        QCOMPARE(readAll(source), fx.file());
        if (compress)
            QVERIFY(QFile::rename(source, log));
    }
}

// A file-size limit makes the disk "full" part way through the export.
void TestCsvExport::writeFailure()
{
    const VlogFixture fx = VlogFixture::realistic(1, 700, 50);
    QVERIFY(fx.write(path(QStringLiteral("in.vlog"))));
    const QString target = path(QStringLiteral("full.csv"));
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so going over the limit makes the write fail with an error instead of
    // ending the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 64 KiB is well under the text of 700 realistic records, which the compressed test shows to
    // exceed 100000 bytes.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    Recorder rec;
    const int result = convertVlogToCsv(path(QStringLiteral("in.vlog")), target, false, testNames(),
                                        standardLogRecordSizes(), rec.reporter());
    // Limit and handler are restored before any QCOMPARE, since a failing compare returns at once
    // and would leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result, 0);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("info:Ошибка записи файла\n") + target}));
    QVERIFY(!QFile::exists(target));
    // No partial file or leftover temporary, hidden ones included, may remain.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("full.csv*")}, QDir::Files | QDir::Hidden), QStringList());
}

// The export formats rows on several threads; its bytes are those of the
// row-by-row formatter, header aside, for logs below, at and above the
// chunk sizes and for records of any bytes.
void TestCsvExport::sameBytesAsRowByRow_data()
{
    QTest::addColumn<VlogFixture>("log");
    // Record counts straddle 100 and reach 12000, so the threaded output is compared on short and
    // long logs alike.
    for (quint32 records : {1u, 99u, 100u, 101u, 2345u, 12000u})
        QTest::addRow("realistic, %u records", records) << VlogFixture::realistic(1, records, 50);
    QTest::addRow("version 0, 777 records") << VlogFixture::realistic(0, 777, 10);
    QTest::addRow("any bytes, 3000 records") << wildLog(3000, 1);
    QTest::addRow("any bytes, 101 records") << wildLog(101, 2);
}

void TestCsvExport::sameBytesAsRowByRow()
{
    QFETCH(VlogFixture, log);
    // The same raw bytes are decoded here for the reference rows and written to in.vlog for the
    // export, so both sides see identical records.
    const QByteArray raw = log.raw();
    VlogData data;
    QCOMPARE(decodeVlog(raw, data, standardLogRecordSizes()), VlogReadError::None);
    const QByteArray expected = Reference::rows(data, testNames());
    for (const bool compress : {false, true}) {
        QVERIFY(log.write(path(QStringLiteral("in.vlog"))));
        Recorder rec;
        const QString target = path(QStringLiteral("same.csv"));
        QCOMPARE(convertVlogToCsv(path(QStringLiteral("in.vlog")), target, compress, testNames(),
                                  standardLogRecordSizes(), rec.reporter()), 1);
        QByteArray csv = compress ? gunzip(readAll(target + QStringLiteral(".gzip"))) : readAll(target);
        // The header line is skipped, since the reference formats rows only.
        const qsizetype headerEnd = csv.indexOf('\n');
        QVERIFY(headerEnd > 0);
        QVERIFY(csv.mid(headerEnd + 1) == expected);   // no diff printed for megabytes
        // Progress rises to 100; in steps of 1 % from 2 on where 1 % of the
        // rows is a chunk (200 records or more) and, compressed, a block
        // (64 KiB of text or more).
        QCOMPARE(rec.progress.last(), 100u);
        for (int i = 1; i < rec.progress.size(); ++i)
            QVERIFY(rec.progress.at(i) > rec.progress.at(i - 1));
        // Exact steps: with 99 calls the values run 2, 3, ... 99 and then 100; 100 × 64 KiB is
        // 6,553,600 bytes of text.
        if (log.recordsCount >= 200 && (!compress || expected.size() >= 100 * 64 * 1024))
            for (int i = 0; i < rec.progress.size(); ++i)
                QCOMPARE(rec.progress.at(i), i + 1 == rec.progress.size() ? 100u : quint32(i + 2));
    }
}

// Runs the tests with a core application only; no GUI is needed.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
