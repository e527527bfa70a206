/*
 * Drives the .vlog reader on logs built by VlogFixture and on damaged or oversized files.
 * decodeVlog parses decompressed bytes into VlogData, whose channelData entries point into those
 * same bytes, so the buffer must outlive the data. readVlogFile reads the file, inflates it and
 * decodes it. On failure it calls the reporter's hideBusy and then showInfoMessage with the error
 * text. Version 0 logs share one record count, while versions 1 and 7 carry per-channel counts,
 * custom channel fields and a start point.
 */
#include "logbombs.h"
#include "vlogfixture.h"
#include "vlogreader.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// Records what the reader reports, in order.
struct Recorder
{
    // Each callback appends one string, so a test compares both which callbacks ran and their
    // order.
    QStringList events;
    LogReporter reporter()
    {
        LogReporter r;
        // The lambdas capture this, so the reporter must not outlive the Recorder.
        r.hideBusy = [this] { events << QStringLiteral("hideBusy"); };
        r.showInfoMessage = [this](const QString &t) { events << QStringLiteral("info:") + t; };
        r.progressMoving = [this](quint32 p) { events << QStringLiteral("progress:%1").arg(p); };
        return r;
    }
};

// Builds a 7-byte version 0 header: version 0, rate, channel count, then the record count in host
// byte order. The failure rows show that 6 bytes is too short and that 8 bytes with no channels
// has the wrong length.
QByteArray header0(quint8 rate, quint8 n, quint32 records)
{
    QByteArray b;
    b.append(char(0));
    b.append(char(rate));
    b.append(char(n));
    b.append(reinterpret_cast<const char *>(&records), 4);
    return b;
}
} // namespace

class TestVlogReader : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    void recordSizeTable();
    void coordinates_data();
    void coordinates();
    void uncompressMatchesQt();
    void uncompressReservesWhatTheInputCanYield_data();
    void uncompressReservesWhatTheInputCanYield();
    void realisticLog_data();
    void realisticLog();
    void customNames();
    void unevenChannels();
    void versionZeroIgnoresCustomFields();
    void emptyVersionZeroLog();
    void failures_data();
    void failures();
    void bombs_data();
    void bombs();
    void missingFileLeavesNameEmpty();
    void mutatedLogsStayInsideTheBuffer();
};

void TestVlogReader::recordSizeTable()
{
    // The table has 16 entries. Ids 1 and 199 both give 2 bytes, 203 gives 336, and 0, 216 and 255
    // give 0.
    const LogRecordSizes &s = standardLogRecordSizes();
    const QVector<quint32> expected{8, 0, 80, 336, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i)
        QCOMPARE(s[size_t(i)], expected.at(i));
    QCOMPARE(vlogRecordSize(0, s), 0u);
    QCOMPARE(vlogRecordSize(1, s), 2u);
    QCOMPARE(vlogRecordSize(199, s), 2u);
    QCOMPARE(vlogRecordSize(203, s), 336u);
    QCOMPARE(vlogRecordSize(216, s), 0u);
    QCOMPARE(vlogRecordSize(255, s), 0u);
}

void TestVlogReader::coordinates_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<qint32>("scale");
    QTest::addColumn<double>("expected");
    // value / scale is degrees*100 + minutes: 5545123 / 1000 = 5545.123, which is 55 degrees and
    // 45.123 minutes.
    QTest::newRow("55 45.123") << 5545123 << 1000 << (55.0 + 45.123 / 60.0);
    // A negative value negates the whole result, minutes included: -(33 + 52.5/60).
    QTest::newRow("south -33 52.5") << -3352500 << 1000 << -(33.0 + 52.5 / 60.0);
    QTest::newRow("scale 100000") << 373720000 << 100000 << (37.0 + 37.2 / 60.0);
    // Scale 0, and a scale the test expects to wrap to 0, both give NaN.
    QTest::newRow("scale 0") << 5545123 << 0 << double(NAN);
    QTest::newRow("scale wraps to 0") << 5545123 << (1 << 30) << double(NAN);
    // -1 marks a row where only a clean return is checked, not the value.
    QTest::newRow("huge scale no overflow") << 2147483647 << 2147483647 << -1.0;
}

void TestVlogReader::coordinates()
{
    QFETCH(qint32, value);
    QFETCH(qint32, scale);
    QFETCH(double, expected);
    const float got = vlogCoordinate(value, scale);
    if (std::isnan(expected))
        QVERIFY(std::isnan(got));
    else if (expected != -1.0)
        QVERIFY2(std::fabs(double(got) - expected) < 1e-5, qPrintable(QString::number(got, 'f', 7)));
    // vlogScaled divides by its scale, 4520/100 = 45.2, and returns 0 for scale 0.
    QCOMPARE(vlogScaled(4520, 100), 45.2f);
    QCOMPARE(vlogScaled(4520, 0), 0.0f);
}

void TestVlogReader::uncompressMatchesQt()
{
    const QByteArray raw = VlogFixture::realistic(1, 300).raw();
    // The input is in qCompress format: a 4-byte big-endian length followed by a zlib stream.
    const QByteArray block = qCompress(raw, 9);
    QCOMPARE(vlogUncompress(block), raw);
    // A declared length that is too small still inflates the whole stream.
    QByteArray lying = block;
    // With the declared length forced to 1, the whole stream is still inflated.
    lying[0] = lying[1] = lying[2] = 0;
    lying[3] = 1;
    QCOMPARE(vlogUncompress(lying), raw);
    // A cut stream, non-zlib bytes after a length, empty input and a compressed empty array all
    // give an empty result.
    QVERIFY(vlogUncompress(block.left(block.size() - 10)).isEmpty());
    QVERIFY(vlogUncompress(QByteArray("\x00\x00\x00\x05hello", 9)).isEmpty());
    QVERIFY(vlogUncompress(QByteArray()).isEmpty());
    QVERIFY(vlogUncompress(qCompress(QByteArray())).isEmpty());
}

void TestVlogReader::uncompressReservesWhatTheInputCanYield_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<quint32>("declared");
    QTest::addColumn<bool>("accepted");
    // A length beyond what the compressed bytes can give is refused unread.
    QTest::newRow("tiny, claims 64 MiB") << QByteArray("abc") << 0x04000000u << false;
    // A claim near 4 GiB from 100 bytes is refused.
    QTest::newRow("tiny, claims 4 GiB") << QByteArray(100, 'x') << 0xFFFFFFFFu << false;
    // 3 MiB claiming 16 bytes: the buffer grows past the claim and inflating succeeds.
    QTest::newRow("large, claims too little") << QByteArray(3 << 20, 'y') << 16u << true;
    // 5 MiB of one letter compresses so far that 64 MiB exceeds what the bytes can yield, so the
    // block is refused; 100 bytes over the real size stays within that bound.
    QTest::newRow("large, claims 64 MiB") << QByteArray(5 << 20, 'z') << 0x04000000u << false;
    QTest::newRow("large, claims a little more") << QByteArray(5 << 20, 'z') << quint32((5 << 20) + 100) << true;
}

// A claimed length never makes the inflate reserve more than the compressed
// bytes can give; a longer stream grows the buffer as it inflates.
void TestVlogReader::uncompressReservesWhatTheInputCanYield()
{
    QFETCH(QByteArray, plain);
    QFETCH(quint32, declared);
    QFETCH(bool, accepted);
    QByteArray block = qCompress(plain, 9);
    for (int k = 0; k < 4; ++k)
        block[k] = char((declared >> (24 - 8 * k)) & 0xFF);
    const QByteArray out = vlogUncompress(block);
    QCOMPARE(out, accepted ? plain : QByteArray());
    // Deflate expands at most about 1032 to 1. The bound is therefore what the bytes after the
    // 4-byte prefix can yield, plus 64: for example, 100 such bytes give 103264.
    const qint64 bound = qint64(block.size() - 4) * 1032 + 64;
    // Growth steps may be rounded up by Qt's allocation.
    QVERIFY2(out.capacity() <= qMax<qint64>(bound, 3 * (plain.size() + (1 << 20))),
             qPrintable(QString::number(out.capacity())));
}

void TestVlogReader::realisticLog_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("v0") << 0;
    QTest::newRow("v1") << 1;
    QTest::newRow("v7") << 7;
}

void TestVlogReader::realisticLog()
{
    QFETCH(int, version);
    const quint32 records = 250;
    // 250 records at rate 25; the fixture's channels are compared one by one below.
    const VlogFixture fx = VlogFixture::realistic(quint8(version), records, 25);
    QVERIFY(fx.write(path("real.vlog")));

    Recorder rec;
    QByteArray raw;
    VlogData data;
    VlogReadError error = VlogReadError::Damaged;
    // 1 means success. The error is reset to None although it started as Damaged.
    QCOMPARE(readVlogFile(path("real.vlog"), raw, data, standardLogRecordSizes(), rec.reporter(), &error), 1);
    QCOMPARE(error, VlogReadError::None);
    // A successful read reports nothing, not even hideBusy.
    QVERIFY(rec.events.isEmpty());
    QCOMPARE(raw, fx.raw());
    // fileName is the base name, without the folder.
    QCOMPARE(data.fileName, QStringLiteral("real.vlog"));
    QCOMPARE(int(data.version), version);
    QCOMPARE(int(data.logRate), 25);
    QCOMPARE(int(data.channelsCount), fx.channels.size());
    QCOMPARE(data.recordsCount, records);
    QCOMPARE(data.channelIds.size(), fx.channels.size());
    QCOMPARE(data.channelData.size(), fx.channels.size());
    for (int i = 0; i < fx.channels.size(); ++i) {
        QCOMPARE(data.channelIds.at(i), fx.channels.at(i).id);
        const QByteArray &expected = fx.channels.at(i).data;
        // Each channel pointer lies inside raw, with its whole block ending before raw's end.
        QVERIFY(data.channelData.at(i) >= raw.constData());
        QVERIFY(data.channelData.at(i) + expected.size() <= raw.constData() + raw.size());
        QCOMPARE(QByteArray(data.channelData.at(i), expected.size()), expected);
        QVERIFY(!data.isChannelUneven(i));
    }
    QVERIFY(data.unevenChannels.isEmpty());

    // A GPS record read back field by field.
    const int gps = data.channelIds.indexOf(202);
    const VlogGpsFix fix = vlogRecord<VlogGpsFix>(data, gps, 100);
    const VlogGpsFix ref = VlogFixture::gpsFix(4, 55.75 + 0.001 * std::sin(4.0 / 30), 37.62 + 0.001 * std::cos(4.0 / 30));
    // Record 100 of channel 202 is compared as 80 raw bytes, so every field must match exactly.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&fix), 80), QByteArray(reinterpret_cast<const char *>(&ref), 80));
    const int pdm = data.channelIds.indexOf(203);
    // Record 249, the last one, of channel 203 checks the far end of a 336-byte record.
    const VlogPdmSample s = vlogRecord<VlogPdmSample>(data, pdm, 249);
    QCOMPARE(s.battVoltage, VlogFixture::pdmSample(249).battVoltage);
    QCOMPARE(s.pwmDuties[31], VlogFixture::pdmSample(249).pwmDuties[31]);

    // Version 0 has no per-channel counts, custom fields or start point, while versions 1 and 7
    // fill them all.
    if (version == 0) {
        QVERIFY(data.channelSamples.isEmpty());
        QVERIFY(data.customChannelFlags.isEmpty());
        QVERIFY(data.customChannelNames.isEmpty());
        QCOMPARE(int(data.customChannelsCount), 0);
        QCOMPARE(data.startPointLat, 0.0f);
        QCOMPARE(data.startPointCourse, 0.0f);
    } else {
        QCOMPARE(data.channelSamples, QVector<quint32>(fx.channels.size(), records));
        QCOMPARE(data.startPointLat, 55.75f);
        QCOMPARE(data.startPointLon, 37.62f);
        QCOMPARE(data.startPointCourse, 90.5f);
        QCOMPARE(int(data.customChannelsCount), 2);
        QCOMPARE(data.customChannelFlags, (QVector<quint8>{1, 0}));
        QCOMPARE(data.customChannelNames, (QStringList{QStringLiteral("Масло, t"), QStringLiteral("Custom 101")}));
    }
}

void TestVlogReader::customNames()
{
    VlogFixture fx;
    fx.recordsCount = 3;
    fx.addSensor(5, {1, 2, 3});
    // A custom channel gets a flag and a 24-byte name field; other channels get neither.
    fx.addCustom(130, {1, 2, 3}, 7, QByteArray(24, 'A'));
    fx.addSensor(140, {1, 2, 3});                           // 132..163: no flag, no name
    fx.addCustom(100, {4, 5, 6}, 0, QByteArray(24, '\0'));
    fx.addCustom(131, {4, 5, 6}, 2, QByteArray("Ab\0zz", 5));
    const QByteArray raw = fx.raw();
    VlogData data;
    // Flags and names follow the custom channels in file order: 130, 100, 131. A full 24-byte name
    // keeps all 24 letters, an all-zero name becomes Custom plus the id, and a name stops at its
    // first zero byte.
    QCOMPARE(decodeVlog(raw, data, standardLogRecordSizes()), VlogReadError::None);
    QCOMPARE(int(data.customChannelsCount), 3);
    QCOMPARE(data.customChannelFlags, (QVector<quint8>{7, 0, 2}));
    QCOMPARE(data.customChannelNames,
             (QStringList{QString(24, QLatin1Char('A')), QStringLiteral("Custom 100"), QStringLiteral("Ab")}));
}

void TestVlogReader::unevenChannels()
{
    VlogFixture fx;
    fx.recordsCount = 10;
    // 21 bytes of 2-byte records is 10 whole records plus one spare byte, and the spare byte does
    // not make the channel uneven.
    fx.addSensor(3, VlogFixture::wave(10, 10, 0, 5)).byteCount = 21;
    fx.channels.last().data.append('\x7f');              // one trailing byte of no record
    fx.addSensor(4, VlogFixture::wave(9, 10, 0, 5));    // one record short
    fx.addGainLoss(VlogFixture::wave(10, 10, 0, 5));
    fx.addSensor(4, VlogFixture::wave(12, 10, 0, 5));   // longer is uneven too
    VlogData data;
    QCOMPARE(decodeVlog(fx.raw(), data, standardLogRecordSizes()), VlogReadError::None);
    // channelSamples counts records per channel. unevenChannels holds the ids, not the indexes, of
    // channels whose count differs from recordsCount, hence 4 twice. isChannelUneven takes an
    // index.
    QCOMPARE(data.channelSamples, (QVector<quint32>{10, 9, 10, 12}));
    QCOMPARE(data.unevenChannels, (QVector<quint8>{4, 4}));
    QVERIFY(!data.isChannelUneven(0));
    QVERIFY(data.isChannelUneven(1));
    QVERIFY(!data.isChannelUneven(2));
    QVERIFY(data.isChannelUneven(3));
}

void TestVlogReader::versionZeroIgnoresCustomFields()
{
    VlogFixture fx;
    fx.version = 0;
    fx.recordsCount = 2;
    fx.addCustom(100, {1, 2}, 3, "x");
    fx.addSensor(140, {1, 2});
    VlogData data;
    // With version 0, custom flags, names and count stay empty, even for a custom channel id.
    QCOMPARE(decodeVlog(fx.raw(), data, standardLogRecordSizes()), VlogReadError::None);
    QVERIFY(data.customChannelFlags.isEmpty());
    QVERIFY(data.customChannelNames.isEmpty());
    QCOMPARE(int(data.customChannelsCount), 0);
}

void TestVlogReader::emptyVersionZeroLog()
{
    VlogData data;
    // A bare 7-byte header with no channels and no records is a valid empty log, and its rate is
    // still read.
    QCOMPARE(decodeVlog(header0(10, 0, 0), data, standardLogRecordSizes()), VlogReadError::None);
    QVERIFY(data.channelIds.isEmpty());
    QCOMPARE(int(data.logRate), 10);
    QVERIFY(VlogFixture::writeBytes(path("empty0.vlog"), qCompress(header0(10, 0, 0))));
    QByteArray raw;
    VlogData fromFile;
    Recorder rec;
    // The error pointer is optional; success still returns 1 and reports nothing.
    QCOMPARE(readVlogFile(path("empty0.vlog"), raw, fromFile, standardLogRecordSizes(), rec.reporter()), 1);
    QVERIFY(rec.events.isEmpty());
}

void TestVlogReader::failures_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    const QString damaged = QStringLiteral("Похоже файл поврежден");
    const QString headerV0 = QStringLiteral("Похоже файл поврежден, либо имеет другую версию");
    const QString e1201 = QStringLiteral("Ошибка чтения структуры файла #1201");
    const QString e1202 = QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1202");
    const QString e1203 = QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1203");
    const QString e1204 = QStringLiteral("Похоже файл поврежден, либо имеет другую версию #1204");
    const int D = int(VlogReadError::Damaged), H0 = int(VlogReadError::HeaderV0),
              S = int(VlogReadError::Structure1201), Z = int(VlogReadError::ZeroRate1202),
              U = int(VlogReadError::UnknownChannel1203), L = int(VlogReadError::LengthV0_1204);

    QTest::newRow("empty file") << QByteArray() << D << damaged;
    QTest::newRow("not compressed") << QByteArray("plain text, not a log at all") << D << damaged;
    const QByteArray good = VlogFixture::realistic(1, 20).file();
    QTest::newRow("truncated stream") << good.left(good.size() / 2) << D << damaged;
    QTest::newRow("v0 shorter than header") << qCompress(header0(10, 0, 0).left(6)) << D << damaged;
    QTest::newRow("v0 one byte") << qCompress(QByteArray(1, '\0')) << D << damaged;
    // Versions above 0 need at least 20 header bytes, and a shorter header gives 1201 rather than
    // the plain damaged text.
    QTest::newRow("v1 shorter than header") << qCompress(QByteArray("\x01\x32\x00\x00", 4)) << S << e1201;
    QTest::newRow("v1 19 bytes") << qCompress(QByteArray(19, '\x01')) << S << e1201;

    // Three channel ids announced, only two present.
    QByteArray ids = header0(10, 3, 0);
    ids.append("\x01\x02", 2);
    QTest::newRow("v0 ids cut off") << qCompress(ids) << H0 << headerV0;
    QByteArray idsRate0 = header0(0, 3, 0);
    // Rate 0 together with missing ids reports the header error, so the ids are checked before the
    // rate.
    QTest::newRow("v0 rate 0 and ids cut off") << qCompress(idsRate0) << H0 << headerV0;

    VlogFixture v1;
    v1.recordsCount = 2;
    v1.addSensor(1, {1, 2});
    v1.addSensor(2, {3, 4});
    // 20 header bytes plus two 5-byte channel entries, minus one.
    QTest::newRow("v1 byte counts cut off") << qCompress(v1.raw().left(20 + 5 * 2 - 1)) << S << e1201;
    QTest::newRow("v1 extra byte") << qCompress(v1.raw() + QByteArray(1, 'x')) << S << e1201;
    QTest::newRow("v1 missing byte") << qCompress(v1.raw().chopped(1)) << S << e1201;
    VlogFixture v1rate = v1;
    v1rate.logRate = 0;
    // For version 1, a wrong length outranks a zero rate; with the length right, rate 0 gives
    // 1202.
    QTest::newRow("v1 rate 0 and wrong length") << qCompress(v1rate.raw().chopped(1)) << S << e1201;
    QTest::newRow("v1 rate 0") << qCompress(v1rate.raw()) << Z << e1202;
    VlogFixture v1huge = v1;
    v1huge.channels[0].byteCount = 0xFFFFFFFF;    // would wrap a 32-bit sum
    v1huge.channels[1].byteCount = 0xFFFFFFFF - 3 + 1 + 4 + 4;
    QTest::newRow("v1 byte counts overflowing 32 bits") << qCompress(v1huge.raw()) << S << e1201;

    VlogFixture v0rate = v1;
    v0rate.version = 0;
    v0rate.logRate = 0;
    QTest::newRow("v0 rate 0") << qCompress(v0rate.raw()) << Z << e1202;

    // Ids outside the known set give 1203 in both versions.
    for (const int id : {0, 201, 205, 210, 215, 216, 255}) {
        VlogFixture bad = v1;
        bad.addRaw(quint8(id), QByteArray(4, '\0'));
        QTest::addRow("v1 channel id %d", id) << qCompress(bad.raw()) << U << e1203;
        bad.version = 0;
        QTest::addRow("v0 channel id %d", id) << qCompress(bad.raw()) << U << e1203;
    }

    // Version 0's length must match exactly, so one spare byte after an empty header fails.
    QTest::newRow("v0 8 bytes, no channels") << qCompress(header0(10, 0, 0) + QByteArray(1, 'x')) << L << e1204;
    VlogFixture v0 = v1;
    v0.version = 0;
    QTest::newRow("v0 missing byte") << qCompress(v0.raw().chopped(1)) << L << e1204;
    QTest::newRow("v0 extra byte") << qCompress(v0.raw() + "x") << L << e1204;
    VlogFixture v0huge = v0;
    // 2^31 records of 2 bytes is 2^32, which wraps to 0 in 32 bits; the length mismatch must still
    // be caught.
    v0huge.recordsCount = 0x80000000u;       // 2^31 records of 2 bytes: would wrap 32 bits
    QTest::newRow("v0 records overflowing 32 bits") << qCompress(v0huge.raw()) << L << e1204;
}

void TestVlogReader::failures()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, error);
    QFETCH(QString, text);
    const QString file = path(QStringLiteral("broken.vlog"));
    QVERIFY(VlogFixture::writeBytes(file, fileBytes));

    Recorder rec;
    QByteArray raw;
    VlogData data;
    VlogReadError got = VlogReadError::None;
    // Every failure returns 0, reports hideBusy and then the error text, and still sets fileName.
    QCOMPARE(readVlogFile(file, raw, data, standardLogRecordSizes(), rec.reporter(), &got), 0);
    QCOMPARE(int(got), error);
    QCOMPARE(vlogReadErrorText(got), text);
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("info:") + text}));
    QCOMPARE(data.fileName, QStringLiteral("broken.vlog"));
}

void TestVlogReader::bombs_data()
{
    QTest::addColumn<QByteArray>("head");      // the file, or the start of a sparse one
    QTest::addColumn<qint64>("sparseSize");    // 0: the file is head alone
    QTest::addColumn<QString>("text");         // empty: any failure
    // Each bomb gives its row name, its bytes and, for a sparse file, the full size to extend it
    // to.
    for (const LogBombs::Bomb &b : LogBombs::bombs())
        QTest::newRow(b.name) << b.head << b.sparseSize << b.text;
}

// A file that would take far more memory than its size is refused; a file
// larger than any log is not read at all (a sparse terabyte would exhaust
// memory if it were).
void TestVlogReader::bombs()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, text);
    QVERIFY(!head.isEmpty());
    const QString file = path(QStringLiteral("bomb.vlog"));
    // When writing fails, the test asserts the bomb was a sparse one and then skips it instead of
    // failing.
    if (!LogBombs::write(file, head, sparseSize)) {
        QVERIFY(sparseSize > 0);
        QSKIP("no sparse files here");
    }
    Recorder rec;
    QByteArray raw;
    VlogData data;
    VlogReadError got = VlogReadError::None;
    QCOMPARE(readVlogFile(file, raw, data, standardLogRecordSizes(), rec.reporter(), &got), 0);
    QVERIFY(got != VlogReadError::None);
    if (!text.isEmpty())
        QCOMPARE(vlogReadErrorText(got), text);
    // After a refused file raw is empty, so no partial data remains.
    QVERIFY(raw.isEmpty());
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("info:") + vlogReadErrorText(got)}));
    // Removes the bomb so a large sparse file does not linger between rows.
    QFile::remove(file);
}

void TestVlogReader::missingFileLeavesNameEmpty()
{
    Recorder rec;
    // raw starts non-empty to show that a failed read clears it.
    QByteArray raw("stale");
    VlogData data;
    QCOMPARE(readVlogFile(path("nothing-here.vlog"), raw, data, standardLogRecordSizes(), rec.reporter()), 0);
    // Unlike a damaged file, a missing one leaves fileName empty.
    QVERIFY(data.fileName.isEmpty());
    QVERIFY(raw.isEmpty());
    QCOMPARE(rec.events, (QStringList{QStringLiteral("hideBusy"), QStringLiteral("info:Похоже файл не найден")}));
    // A folder is not a log file either.
    rec.events.clear();
    // Passing the folder path fails with hideBusy and one message.
    QCOMPARE(readVlogFile(dir.path(), raw, data, standardLogRecordSizes(), rec.reporter()), 0);
    QCOMPARE(rec.events.size(), 2);
}

// Random damage to the header area of real logs: whatever decodes must keep
// every channel block inside the buffer (the sanitizer build watches reads).
void TestVlogReader::mutatedLogsStayInsideTheBuffer()
{
    // A fixed seed applies the same damage on every run, so a failure can be reproduced.
    QRandomGenerator gen(20261213);
    const QByteArray bases[] = {VlogFixture::realistic(0, 40).raw(), VlogFixture::realistic(1, 40).raw()};
    int decoded = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray raw = bases[round % 2];
        const int edits = 1 + int(gen.bounded(4));
        for (int e = 0; e < edits; ++e) {
            // One to four edits per round, all within the first 140 bytes.
            const int at = int(gen.bounded(qMin<qsizetype>(raw.size(), 140)));
            raw[at] = char(gen.bounded(256));
        }
        // One round in four also truncates the buffer to a random shorter length.
        if (gen.bounded(4) == 0)
            raw.truncate(int(gen.bounded(int(raw.size()))));
        raw.detach();
        VlogData data;
        // Rejected inputs are expected; only those that decode must stay in bounds.
        if (decodeVlog(raw, data, standardLogRecordSizes()) != VlogReadError::None)
            continue;
        ++decoded;
        // A decoded log never has rate 0.
        QVERIFY(data.logRate != 0);
        quint64 sum = 0;
        for (int i = 0; i < data.channelIds.size(); ++i) {
            const quint32 size = vlogRecordSize(data.channelIds.at(i), standardLogRecordSizes());
            // Version 0 uses the shared record count; other versions use each channel's own count.
            const quint64 samples = data.version == 0 ? data.recordsCount : data.channelSamples.at(i);
            const char *begin = data.channelData.at(i);
            QVERIFY(begin >= raw.constData());
            // 64-bit arithmetic, so samples * size cannot wrap and hide an overrun.
            QVERIFY(quint64(begin - raw.constData()) + samples * size <= quint64(raw.size()));
            // Reads every byte of each block, so the sanitizer build checks them all; the sum is
            // used below.
            for (quint64 b = 0; b < samples * size; ++b)
                sum += quint8(begin[b]);
        }
        QVERIFY(sum < ~quint64(0));
    }
    // At least one mutated log must decode, or the bounds checks above never ran.
    QVERIFY(decoded > 0);
}

QTEST_GUILESS_MAIN(TestVlogReader)
#include "tst_vlogreader.moc"
