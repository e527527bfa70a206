/*
 * Tests how ThePreferenceTransport turns a CommonSettingsStruct record into Qt properties with
 * fromStruct and back into bytes with toStruct, along with its LogsSettings and
 * GpsAccelerationMeasureSettings child objects. The tests assume a 980-byte record: data in bytes
 * 0..975 and a CRC at byte 976, computed by crc32Mpeg2 over those 976 bytes. Records come from
 * DashFactory::writeCommonSettings or from seeded noise, and the checks read them back at fixed
 * offsets with the little-endian helper. Other tests cover property order, when dataChanged fires,
 * script access through QQmlEngine, and the start point name kept in QSettings.
 */
#include "dashfactory.h"
#include "dashrecords.h"
#include "framecodec.h"
#include "gpsaccelerationmeasuresettings.h"
#include "logssettings.h"
#include "testsupport.h"
#include "thepreferencetransport.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <cstring>

namespace {

QByteArray recordBytes(const CommonSettingsStruct &r)
{
    // Views the record's own memory as bytes, so offsets here are raw struct offsets.
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

CommonSettingsStruct recordFrom(const QByteArray &bytes)
{
    CommonSettingsStruct r;
    // Copies sizeof(CommonSettingsStruct) bytes, so the array must be at least that long;
    // filledRecord makes 980.
    std::memcpy(&r, bytes.constData(), sizeof(r));
    return r;
}

// Builds an unsigned value from size bytes, lowest byte first (size 1 to 4). For example, bytes A0
// 8C at offset 276 give 0x8CA0.
quint32 le(const QByteArray &b, int offset, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v |= quint32(quint8(b.at(offset + i))) << (8 * i);
    return v;
}

// Puts text and its terminator at the start of a name field, leaving the
// bytes behind it as they are.
void putName(QByteArray &b, int offset, const QByteArray &utf8)
{
    // The name fields are 32 bytes apart (372, 404), so the text plus its zero terminator must fit
    // in 32 bytes.
    Q_ASSERT(utf8.size() < 32);
    std::memcpy(b.data() + offset, utf8.constData(), size_t(utf8.size()));
    b[offset + utf8.size()] = 0;
}

// 980 bytes of noise with valid UTF-8 names in front of noise.
QByteArray filledRecord(quint32 seed)
{
    // A seeded generator makes each seed give the same bytes on every run, so a failing row can be
    // repeated.
    QRandomGenerator gen(seed);
    QByteArray b(980, Qt::Uninitialized);
    for (auto &c : b)
        c = char(gen.bounded(256));
    // UTF-8 Cyrillic text here shows that multi-byte names survive the read and the write.
    putName(b, 372, QStringLiteral("Гоночный №7").toUtf8());
    putName(b, 404, QByteArray("pilot"));
    putName(b, 720, QStringLiteral("Velmo щиток").toUtf8());
    // float fields hold ordinary numbers (noise could be a signalling NaN)
    float lat = 55.75f, lon = 37.61f, course = 271.5f;
    // The three floats go at 688, 692 and 696, the start point's latitude, longitude and course
    // slots.
    std::memcpy(b.data() + 688, &lat, 4);
    std::memcpy(b.data() + 692, &lon, 4);
    std::memcpy(b.data() + 696, &course, 4);
    return b;
}

} // namespace

class TestDashCommonSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void propertyOrder();
    void factoryRecord_data();
    void factoryRecord();
    void factoryRecordReads();
    void roundTrip_data();
    void roundTrip();
    void freshObjectWritesZeros();
    void nameFieldCut_data();
    void nameFieldCut();
    void shortListPaddedWithZeros();
    void listValuesKeptInFieldWidth();
    void sameValueEmitsNothing();
    void readSignalOrder();
    void wrongCrcAccepted();
    void loggingSpareBytesIgnoredAndKept();
    void speedRangesPadded();
    void nanAlwaysDiffers();
    void startPointName();
    void secretsNotInDebugOutput();
    void scriptAccess();
    void scriptWritesKeepFieldWidth_data();
    void scriptWritesKeepFieldWidth();
};

void TestDashCommonSettings::initTestCase()
{
    // Helpers from TestSupport, run once before any test.
    TestSupport::setAppNames();
    TestSupport::failOnCriticalMessages();
}

void TestDashCommonSettings::init()
{
    // Matches every message, so any warning during any test function fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The screens bind to these names; their order is the published face.
void TestDashCommonSettings::propertyOrder()
{
    const QStringList expected = {
        "currSkin", "can1BaudId", "currEcuProtocol", "isRu", "skinsSettings", "ewp_minDuty",
        "ewp_TargetTemp", "ewp_PID_Kp", "ewp_PID_Ki", "ewp_PID_Kd", "lcdPwmDuty",
        "shiftLightPwmDuty", "autoBrightness", "lightSensorSensivity", "animationsOnOff", "tripA",
        "tripB", "settingsVer", "velmoSerialNum", "secondVelmoSerialNum", "offsetFromUtc_seconds",
        "inputExtraPortAssigment", "inputCaptureCorrection", "gearsCount", "diffRatio",
        "wheelCircleLenght", "gearRatios", "inputPortAssigment", "fansSettings",
        "fuelLevelApproxTime", "userLabel", "userLogin", "userPasswordHash", "fuelPressDiffBoost",
        "fuelType_stoichiometry", "logsSettings", "input16ChannelModuleSettings",
        "oilPressWarningLevels", "output3ChannelModuleSettings", "egt2canSensorsCount",
        "gpsAccelerationMeasureSettings", "deviceName", "pdmsSerial"};
    const QMetaObject &mo = ThePreferenceTransport::staticMetaObject;
    QStringList actual;
    // Starts at propertyOffset so properties inherited from QObject, such as objectName, are left
    // out of the list.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        actual << QString::fromLatin1(p.name());
        QVERIFY2(p.isWritable(), p.name());
        // Every property must notify through the single dataChanged signal, so one connection in a
        // screen sees every change.
        QCOMPARE(QByteArray(p.notifySignal().name()), QByteArray("dataChanged"));
    }
    QCOMPARE(actual, expected);

    const QStringList logs = {"config", "rateHz", "maxFilesCount", "logFileSizeMB", "logPauseDelay",
                              "logTrigger1SourceId", "logTrigger2SourceId", "modules",
                              "trigger1Value", "trigger2Value", "stdSensors", "customSensors"};
    const QStringList gps = {"userSpeedRanges", "userDistanceRanges", "userBreakingSpeed",
                             "configBits", "accXCalibrationValue", "accYCalibrationValue",
                             "accZCalibrationValue", "startPointLat", "startPointLon",
                             "startPointCourse", "startPointName"};
    // Collects only the class's own property names in declaration order, as done above for the
    // transport.
    auto names = [](const QMetaObject &m) {
        QStringList n;
        for (int i = m.propertyOffset(); i < m.propertyCount(); ++i)
            n << QString::fromLatin1(m.property(i).name());
        return n;
    };
    QCOMPARE(names(LogsSettings::staticMetaObject), logs);
    QCOMPARE(names(GpsAccelerationMeasureSettings::staticMetaObject), gps);
}

// Golden bytes of the factory record at their raw offsets.
void TestDashCommonSettings::factoryRecord_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    // Each row checks one field of the factory record: the little-endian value at offset, read
    // over size bytes, must equal value.
    QTest::newRow("can1BaudId") << 1 << 1 << 3u;
    QTest::newRow("ecu") << 2 << 1 << 4u;
    QTest::newRow("isRu") << 3 << 1 << 1u;
    QTest::newRow("skin0 modes") << 4 << 1 << 5u;
    QTest::newRow("skin0 enabled") << 5 << 1 << 11u;
    QTest::newRow("skin0 mode2 cells") << 9 << 1 << 12u;
    QTest::newRow("skin0 mode0 config") << 17 << 1 << 1u;
    QTest::newRow("skin0 mode2 config") << 19 << 1 << 0u;
    QTest::newRow("skin1 modes") << 28 << 1 << 0u;
    // Two-byte fields hold scaled integers, such as a gain of 3500 here.
    QTest::newRow("ewp Kp") << 246 << 2 << 3500u;
    QTest::newRow("ewp Kd") << 250 << 2 << 2000u;
    QTest::newRow("lcd duty") << 252 << 1 << 20u;
    QTest::newRow("auto brightness") << 254 << 1 << 3u;
    QTest::newRow("light sensor") << 255 << 1 << 100u;
    QTest::newRow("settingsVer") << 268 << 1 << 1u;
    QTest::newRow("utc offset") << 276 << 2 << 0x8CA0u;
    QTest::newRow("capture correction 4") << 292 << 4 << 1000u;
    QTest::newRow("gearsCount") << 296 << 2 << 5u;
    QTest::newRow("diffRatio") << 298 << 2 << 3900u;
    QTest::newRow("wheel") << 300 << 4 << 118375u;
    QTest::newRow("gear 1") << 304 << 2 << 3251u;
    QTest::newRow("gear 5") << 312 << 2 << 753u;
    QTest::newRow("gear 6") << 314 << 2 << 500u;
    // Gears take two bytes each from 304, so gear 24 sits at 304 + 23·2 = 350; gears 6 to 24 hold
    // the factory filler 500.
    QTest::newRow("gear 24") << 350 << 2 << 500u;
    QTest::newRow("fan 2 on") << 363 << 1 << 120u;
    QTest::newRow("fan 3 config") << 366 << 1 << 0u;
    QTest::newRow("fan 3 interval") << 370 << 1 << 10u;
    QTest::newRow("stoichiometry") << 494 << 2 << 1470u;
    QTest::newRow("log config") << 496 << 1 << 0x1Eu;
    QTest::newRow("log trigger2 value") << 510 << 2 << 40u;
    QTest::newRow("oil 0") << 592 << 2 << 80u;
    QTest::newRow("oil 7") << 606 << 2 << 400u;
    QTest::newRow("oil 16") << 624 << 2 << 400u;
    // Entry 17 is zero, while entries 7 to 16 hold 400.
    QTest::newRow("oil 17") << 626 << 2 << 0u;
    QTest::newRow("gps config") << 678 << 2 << 2u;
}

void TestDashCommonSettings::factoryRecord()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    CommonSettingsStruct r;
    // Zeroing first means any byte the factory writer leaves alone reads as zero, not as stack
    // garbage.
    std::memset(&r, 0, sizeof(r));
    DashFactory::writeCommonSettings(r, quint16(0x8CA0));   // +36000 s, low 16 bits
    QCOMPARE(le(recordBytes(r), offset, size), value);
}

void TestDashCommonSettings::factoryRecordReads()
{
    CommonSettingsStruct r;
    std::memset(&r, 0, sizeof(r));
    DashFactory::writeCommonSettings(r, 0);
    ThePreferenceTransport p;
    // Reads the factory record, then checks that the values reach the child objects and the list
    // properties.
    p.fromStruct(&r);
    LogsSettings *l = p.logsSettings();
    QCOMPARE(l->config(), uint8_t(0x1E));
    QCOMPARE(l->rateHz(), uint8_t(30));
    QCOMPARE(l->maxFilesCount(), uint8_t(3));
    QCOMPARE(l->logFileSizeMB(), uint8_t(2));
    QCOMPARE(l->logPauseDelay(), uint8_t(10));
    QCOMPARE(l->logTrigger1SourceId(), uint8_t(16));
    QCOMPARE(l->logTrigger2SourceId(), uint8_t(17));
    QCOMPARE(l->trigger1Value(), uint16_t(3000));
    QCOMPARE(l->trigger2Value(), uint16_t(40));
    QCOMPARE(l->modules(), uint16_t(0));
    QCOMPARE(l->stdSensors(), 0u);
    QCOMPARE(l->customSensors(), 0u);
    QCOMPARE(p.gearRatios().at(0).toUInt(), 3251u);
    // Always 24 entries, the full width of the gear field (304..351), even though the factory sets
    // only five real gears.
    QCOMPARE(p.gearRatios().size(), 24);
    // Row 1, entry 2 is the byte the golden row "fan 2 on" checks at 363.
    QCOMPARE(p.fansSettings().at(1).toList().at(2).toUInt(), 120u);
    QCOMPARE(p.gpsAccelerationMeasureSettings()->configBits(), uint16_t(2));
    QCOMPARE(p.can1BaudId(), 3);
}

void TestDashCommonSettings::roundTrip_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 977") << 977u;
}

// Read then write over the same bytes: 0..975 unchanged, unused ranges and
// the bytes behind the names' terminators included; the CRC recomputed.
void TestDashCommonSettings::roundTrip()
{
    QFETCH(quint32, seed);
    const QByteArray original = filledRecord(seed);
    // The noise fills every field, so the round trip is checked against arbitrary bit patterns and
    // not only against sensible values.
    CommonSettingsStruct r = recordFrom(original);

    ThePreferenceTransport p;
    p.fromStruct(&r);
    QCOMPARE(p.userLabel(), QStringLiteral("Гоночный №7"));
    QCOMPARE(p.deviceName(), QStringLiteral("Velmo щиток"));
    // The password hash is exposed as its raw 32 bytes, not as text.
    QCOMPARE(p.userPasswordHash(), original.mid(436, 32));
    // Two 12-byte blocks (468..479 and 480..491) are held as raw bytes so that writing puts them
    // back unchanged.
    QCOMPARE(p.preservedBlock1(), original.mid(468, 12));
    QCOMPARE(p.preservedBlock2(), original.mid(480, 12));
    QCOMPARE(p.wheelCircleLenght(), le(original, 300, 4));
    QCOMPARE(uint(p.pdmsSerial().at(2).toUInt()), le(original, 756, 2));
    // The accelerometer calibration is a signed 16-bit value, so the noise bytes are read as
    // qint16 before comparing.
    QCOMPARE(int(p.gpsAccelerationMeasureSettings()->accYCalibrationValue()),
             int(qint16(le(original, 682, 2))));
    QCOMPARE(p.logsSettings()->customSensors(), le(original, 516, 4));

    p.toStruct(&r);
    const QByteArray written = recordBytes(r);
    // Because the first 976 bytes match, the CRC of the written record must equal the CRC of the
    // original bytes, whatever noise sat at 976..979.
    QCOMPARE(written.left(976), original.left(976));
    const quint32 crc = crc32Mpeg2(original.constData(), 976);
    QCOMPARE(le(written, 976, 4), crc);
    QCOMPARE(p.commonCrc(), crc);

    // a second object fed with what the first wrote holds the same values
    ThePreferenceTransport q;
    q.fromStruct(&r);
    const QMetaObject &mo = ThePreferenceTransport::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty prop = mo.property(i);
        // Child-object properties hold pointers to different objects in p and q, so they can never
        // compare equal and are skipped; their contents are covered elsewhere.
        if (prop.metaType().flags() & QMetaType::PointerToQObject)
            continue;
        QVERIFY2(prop.read(&p) == prop.read(&q), prop.name());
    }
}

void TestDashCommonSettings::freshObjectWritesZeros()
{
    CommonSettingsStruct r;
    // 0xAA marks every byte, so the test can tell which bytes toStruct wrote and which it left
    // alone.
    std::memset(&r, 0xAA, sizeof(r));
    ThePreferenceTransport p;
    p.toStruct(&r);
    const QByteArray b = recordBytes(r);

    struct Range { int from, size; };
    // every field the writer owns is zero (names: only the terminator)
    const Range zeroed[] = {{0, 269}, {270, 4}, {276, 96}, {372, 1}, {404, 1}, {436, 56},
                            {492, 9}, {504, 16}, {576, 110}, {688, 12}, {720, 1}, {752, 6}};
    for (const Range &z : zeroed)
        QVERIFY2(b.mid(z.from, z.size) == QByteArray(z.size, 0), qPrintable(QString::number(z.from)));
    // unused ranges and the bytes behind the terminators keep their content
    const Range kept[] = {{269, 1}, {274, 2}, {373, 31}, {405, 31}, {501, 3}, {520, 56},
                          {686, 2}, {700, 20}, {721, 31}, {758, 218}};
    for (const Range &k : kept)
        QVERIFY2(b.mid(k.from, k.size) == QByteArray(k.size, char(0xAA)), qPrintable(QString::number(k.from)));
    // The CRC covers the marker bytes left in the gaps too, because it is taken over all 976 bytes
    // as they stand after the write.
    QCOMPARE(le(b, 976, 4), crc32Mpeg2(b.constData(), 976));
}

void TestDashCommonSettings::nameFieldCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    const QString ascii40 = QString(40, QLatin1Char('x'));
    // 40 characters do not fit: 31 bytes remain, plus one byte for the terminator.
    QTest::newRow("40 ascii") << ascii40 << QByteArray(31, 'x');
    const QString cyr16 = QString(16, QChar(0x0416));   // Ж, two bytes each
    // 16 two-byte characters need 32 bytes plus a terminator, so the cut keeps 15 characters (30
    // bytes) and never splits a character in half.
    QTest::newRow("16 cyrillic") << cyr16 << QString(15, QChar(0x0416)).toUtf8();
    QTest::newRow("31 ascii whole") << QString(31, QLatin1Char('y')) << QByteArray(31, 'y');
    // Empty text stores only the terminator, so all 31 bytes after it must keep their 0x55.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestDashCommonSettings::nameFieldCut()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    CommonSettingsStruct r;
    std::memset(&r, 0x55, sizeof(r));
    ThePreferenceTransport p;
    p.setUserLabel(text);
    p.setDeviceName(text);
    p.toStruct(&r);
    const QByteArray b = recordBytes(r);
    for (int offset : {372, 720}) {
        QCOMPARE(b.mid(offset, stored.size()), stored);
        QCOMPARE(b.at(offset + stored.size()), char(0));
        // bytes after the terminator are left as they were
        const int rest = 32 - stored.size() - 1;
        QCOMPARE(b.mid(offset + stored.size() + 1, rest), QByteArray(rest, char(0x55)));
    }
}

void TestDashCommonSettings::shortListPaddedWithZeros()
{
    CommonSettingsStruct r;
    std::memset(&r, 0x77, sizeof(r));
    ThePreferenceTransport p;
    // Five gears fill 304..313; the other 19 entries, 38 bytes up to 351, must be written as zeros
    // rather than left as 0x77.
    p.setGearRatios({3100, 2000, 1400, 1100, 900});
    // A single skin row with two values: bytes 4 and 5 get them, and the rest of the skins area
    // (6..243) is zeroed.
    p.setSkinsSettings(QVariantList{QVariant(QVariantList{1, 2})});
    p.toStruct(&r);
    const QByteArray b = recordBytes(r);
    QCOMPARE(le(b, 304, 2), 3100u);
    QCOMPARE(le(b, 312, 2), 900u);
    QCOMPARE(b.mid(314, 38), QByteArray(38, 0));
    QCOMPARE(b.mid(4, 2), QByteArray("\x01\x02", 2));
    QCOMPARE(b.mid(6, 238), QByteArray(238, 0));
}

void TestDashCommonSettings::listValuesKeptInFieldWidth()
{
    ThePreferenceTransport p;
    QSignalSpy spy(&p, &ThePreferenceTransport::dataChanged);
    // Values are cut to the byte width of the field when they are set: 300 mod 256 = 44, and −1
    // becomes 255.
    p.setInputExtraPortAssigment({300, -1});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p.inputExtraPortAssigment(), (QVariantList{44u, 255u}));
    // the same values in another numeric form are no change
    p.setInputExtraPortAssigment({44.0, 255});
    QCOMPARE(spy.count(), 1);
    // a nested list with a non-list row becomes an empty row
    p.setFansSettings({QVariantList{1, 2, 3, 4, 5}, QVariant(7)});
    QCOMPARE(p.fansSettings().at(1).toList(), QVariantList());
}

void TestDashCommonSettings::sameValueEmitsNothing()
{
    ThePreferenceTransport p;
    QSignalSpy spy(&p, &ThePreferenceTransport::dataChanged);
    // A fresh object already holds 0, so setting 0 is no change.
    p.setIsRu(0);
    QCOMPARE(spy.count(), 0);
    p.setIsRu(1);
    QCOMPARE(spy.count(), 1);
    p.setIsRu(1);
    QCOMPARE(spy.count(), 1);
    p.setUserPasswordHash(QByteArray());
    QCOMPARE(spy.count(), 1);
    // A list equal to the current one and the same child pointer both count as no change.
    p.setGearRatios(p.gearRatios());
    QCOMPARE(spy.count(), 1);
    p.setLogsSettings(p.logsSettings());
    QCOMPARE(spy.count(), 1);
}

void TestDashCommonSettings::readSignalOrder()
{
    ThePreferenceTransport p;
    QStringList order;
    connect(p.logsSettings(), &LogsSettings::dataChanged, this, [&] { order << "logs"; });
    connect(p.gpsAccelerationMeasureSettings(), &GpsAccelerationMeasureSettings::dataChanged, this,
            [&] { order << "gps"; });
    connect(&p, &ThePreferenceTransport::dataChanged, this, [&] { order << "common"; });
    // Reading fills both children and the parent at once. The children must signal first, so a
    // listener to the parent sees finished children.
    CommonSettingsStruct r = recordFrom(filledRecord(5));
    p.fromStruct(&r);
    QCOMPARE(order, (QStringList{"logs", "gps", "common"}));
}

void TestDashCommonSettings::wrongCrcAccepted()
{
    QByteArray bytes = filledRecord(9);
    CommonSettingsStruct good = recordFrom(bytes);
    // Give the good record a matching CRC so the only difference from bad is the CRC field.
    good.commonCrc = crc32Mpeg2(&good, 976);
    CommonSettingsStruct bad = good;
    bad.commonCrc = ~good.commonCrc;
    ThePreferenceTransport a, b;
    a.fromStruct(&good);
    b.fromStruct(&bad);
    // A CRC mismatch does not stop the read: both objects hold the same values.
    QCOMPARE(b.tripA(), a.tripA());
    QCOMPARE(b.skinsSettings(), a.skinsSettings());
    // Writing recomputes the CRC from the data, so the bad stored value is replaced by the correct
    // one.
    b.toStruct(&bad);
    QCOMPARE(bad.commonCrc, good.commonCrc);
}

void TestDashCommonSettings::loggingSpareBytesIgnoredAndKept()
{
    CommonSettingsStruct withData;
    std::memset(&withData, 0, sizeof(withData));
    DashFactory::writeCommonSettings(withData, 0);
    CommonSettingsStruct zero = withData;
    // notUsed5 lies at bytes 501..503 of the record, inside the logging block.
    withData.logsSettings.notUsed5[0] = 0x12;
    withData.logsSettings.notUsed5[1] = 0x34;
    withData.logsSettings.notUsed5[2] = 0x56;

    ThePreferenceTransport a, b;
    a.fromStruct(&withData);
    b.fromStruct(&zero);
    const QMetaObject &mo = LogsSettings::staticMetaObject;
    // The spare bytes are not exposed: every logging property reads the same with or without them.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        QCOMPARE(mo.property(i).read(a.logsSettings()), mo.property(i).read(b.logsSettings()));
    a.logsSettings()->setRateHz(50);
    a.toStruct(&withData);
    const QByteArray bytes = recordBytes(withData);
    // The write changes rateHz at 497 but puts back the spare bytes read before.
    QCOMPARE(bytes.mid(501, 3), QByteArray("\x12\x34\x56", 3));
    QCOMPARE(quint8(bytes.at(497)), quint8(50));
}

void TestDashCommonSettings::speedRangesPadded()
{
    CommonSettingsStruct r;
    std::memset(&r, 0x33, sizeof(r));
    ThePreferenceTransport p;
    GpsAccelerationMeasureSettings *g = p.gpsAccelerationMeasureSettings();
    // Speed ranges are pairs of 16-bit values from 648; two pairs given fill 648..655, and the
    // last two pairs (656..663) must be zero.
    g->setUserSpeedRanges({QVariantList{0, 100}, QVariantList{60, 200}});
    // A distance row with a single zero still leaves the whole distance area (664..675) zeroed.
    g->setUserDistanceRanges(QVariantList{QVariant(QVariantList{0})});
    p.toStruct(&r);
    const QByteArray b = recordBytes(r);
    QCOMPARE(le(b, 648, 2), 0u);
    QCOMPARE(le(b, 650, 2), 100u);
    QCOMPARE(le(b, 652, 2), 60u);
    QCOMPARE(le(b, 654, 2), 200u);
    QCOMPARE(b.mid(656, 8), QByteArray(8, 0));    // ranges 3 and 4
    QCOMPARE(b.mid(664, 12), QByteArray(12, 0));  // distance ranges
    // 686..687 is a gap between fields and keeps the fill byte.
    QCOMPARE(b.mid(686, 2), QByteArray(2, char(0x33)));
}

void TestDashCommonSettings::nanAlwaysDiffers()
{
    GpsAccelerationMeasureSettings g;
    QSignalSpy spy(&g, &GpsAccelerationMeasureSettings::dataChanged);
    // NaN never compares equal to itself, so each of the two identical sets counts as a change and
    // emits.
    g.setStartPointCourse(std::nanf(""));
    g.setStartPointCourse(std::nanf(""));
    QCOMPARE(spy.count(), 2);
    QVERIFY(std::isnan(g.startPointCourse()));
    g.setStartPointLat(12.5f);
    // An ordinary float set twice emits only once, bringing the count from 2 to 3.
    g.setStartPointLat(12.5f);
    QCOMPARE(spy.count(), 3);
}

void TestDashCommonSettings::startPointName()
{
    // The name lives in QSettings, not in the record. Removing it at the start and end keeps runs
    // from affecting each other.
    QSettings().remove(QStringLiteral("startPointName"));
    {
        GpsAccelerationMeasureSettings g;
        // With nothing stored, the getter returns a default text and does not write it into the
        // settings.
        QCOMPARE(g.startPointName(), QStringLiteral("без имени"));
        QVERIFY(!QSettings().contains(QStringLiteral("startPointName")));
        QSignalSpy spy(&g, &GpsAccelerationMeasureSettings::dataChanged);
        g.setStartPointName(QStringLiteral("Смоленское кольцо"));
        QCOMPARE(g.startPointName(), QStringLiteral("Смоленское кольцо"));
        // Setting the same name again emits nothing; the first set emitted too, but before the spy
        // existed.
        g.setStartPointName(QStringLiteral("Смоленское кольцо"));
        QCOMPARE(spy.count(), 0);
    }
    // flushed at once: a store opened afresh, as after a restart, has it
    QSettings fresh;
    QCOMPARE(fresh.value(QStringLiteral("startPointName")).toString(), QStringLiteral("Смоленское кольцо"));
    GpsAccelerationMeasureSettings later;
    QCOMPARE(later.startPointName(), QStringLiteral("Смоленское кольцо"));

    // reading a record does not touch the name
    CommonSettingsStruct r = recordFrom(filledRecord(3));
    ThePreferenceTransport p;
    p.fromStruct(&r);
    QCOMPARE(p.gpsAccelerationMeasureSettings()->startPointName(), QStringLiteral("Смоленское кольцо"));
    QSettings().remove(QStringLiteral("startPointName"));
}

// Reading and writing a record with a login and a password hash prints
// nothing at all.
void TestDashCommonSettings::secretsNotInDebugOutput()
{
    QByteArray bytes = filledRecord(11);
    putName(bytes, 404, QByteArray("secret-login"));
    CommonSettingsStruct r = recordFrom(bytes);
    QStringList messages;
    // A function pointer handler cannot capture, so the lambda reaches the list through a static
    // pointer.
    static QStringList *sink = nullptr;
    sink = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { *sink << m; });
    ThePreferenceTransport p;
    p.fromStruct(&r);
    p.setUserLogin(QStringLiteral("other-login"));
    p.toStruct(&r);
    // The previous handler is restored before the check, so later output goes where it went
    // before.
    qInstallMessageHandler(previous);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
}

// The screens read and write these properties from script: small
// integers, signed bytes, nested lists and child objects must come through
// as numbers and arrays.
void TestDashCommonSettings::scriptAccess()
{
    QQmlEngine engine;
    ThePreferenceTransport p;
    // The object lives on the stack; C++ ownership stops the engine from trying to delete it.
    QQmlEngine::setObjectOwnership(&p, QQmlEngine::CppOwnership);
    CommonSettingsStruct r;
    std::memset(&r, 0, sizeof(r));
    DashFactory::writeCommonSettings(r, 0);
    // The baud id field is signed: −1 must come through to script as −1, not 255.
    r.can1BaudId = -1;
    p.fromStruct(&r);
    engine.globalObject().setProperty(QStringLiteral("p"), engine.newQObject(&p));
    auto eval = [&](const char *code) {
        const QJSValue v = engine.evaluate(QString::fromLatin1(code));
        // A script error stops the whole run, naming the failing code and the error text.
        if (v.isError())
            qFatal("%s: %s", code, qPrintable(v.toString()));
        return v;
    };
    QCOMPARE(eval("p.can1BaudId").toInt(), -1);
    // 4 is the factory ECU value ("ecu" row at byte 2), so the property is a number in script: 4 +
    // 1 = 5, not a string join.
    QCOMPARE(eval("p.currEcuProtocol + 1").toInt(), 5);
    // Row 0, entry 1 is the factory 11 checked at byte 5.
    QCOMPARE(eval("p.skinsSettings[0][1]").toInt(), 11);
    QCOMPARE(eval("p.gearRatios.length").toInt(), 24);
    QCOMPARE(eval("p.logsSettings.rateHz").toInt(), 30);
    QCOMPARE(eval("p.gpsAccelerationMeasureSettings.userSpeedRanges.length").toInt(), 4);
    // Script gets the list as an array; the code edits it and assigns the whole list back, which
    // is what calls the setter.
    eval("p.isRu = 0; var g = p.gearRatios; g[0] = 3300; p.gearRatios = g;");
    QCOMPARE(p.isRu(), uint8_t(0));
    QCOMPARE(p.gearRatios().at(0).toUInt(), 3300u);
    eval("p.can1BaudId = 2");
    QCOMPARE(p.can1BaudId(), 2);
    p.toStruct(&r);
    QCOMPARE(r.can1BaudId, qint8(2));
    p.setCan1BaudId(-1);
    p.toStruct(&r);
    // −1 in a signed byte field is written as the bit pattern 0xFF.
    QCOMPARE(quint8(recordBytes(r).at(1)), quint8(0xFF));
    // The same read, edit, assign-back pattern works for a row inside the nested list.
    eval("var s = p.skinsSettings; var row = s[2]; row[5] = 7; s[2] = row; p.skinsSettings = s;");
    QCOMPARE(p.skinsSettings().at(2).toList().at(5).toUInt(), 7u);
    eval("p.gpsAccelerationMeasureSettings.startPointLat = 55.5");
    QCOMPARE(p.gpsAccelerationMeasureSettings()->startPointLat(), 55.5f);
}

// A number written from script is stored as the record field keeps it: the
// bits that fit a byte or 16-bit field, a 32-bit field modulo 2^32 (also
// from a negative or fractional number); reading gives the stored value.
void TestDashCommonSettings::scriptWritesKeepFieldWidth_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("read");
    QTest::addColumn<double>("stored");
    // 300 mod 256 = 44.
    QTest::newRow("byte 300") << "p.isRu = 300" << "p.isRu" << 44.0;
    QTest::newRow("byte -1") << "p.lcdPwmDuty = -1" << "p.lcdPwmDuty" << 255.0;
    // The fraction is dropped: 7.9 stores 7.
    QTest::newRow("byte 7.9") << "p.shiftLightPwmDuty = 7.9" << "p.shiftLightPwmDuty" << 7.0;
    // 65537 mod 65536 = 1.
    QTest::newRow("16 bits 65537") << "p.velmoSerialNum = 65537" << "p.velmoSerialNum" << 1.0;
    QTest::newRow("32 bits all set") << "p.tripA = 4294967295" << "p.tripA" << 4294967295.0;
    QTest::newRow("32 bits -1") << "p.tripB = -1" << "p.tripB" << 4294967295.0;
    // 4294967301 − 4294967296 = 5.
    QTest::newRow("32 bits 2^32 + 5") << "p.tripA = 4294967301" << "p.tripA" << 5.0;
    // In script 1 << 31 is the signed value −2147483648; modulo 2^32 it is stored and read as
    // 2147483648.
    QTest::newRow("32 bits top bit from a shift") << "p.logsSettings.stdSensors = 1 << 31"
                                                  << "p.logsSettings.stdSensors" << 2147483648.0;
    QTest::newRow("32 bits mask test") << "p.logsSettings.customSensors = 0xFFFFFFFF"
                                       << "(p.logsSettings.customSensors & (1 << 31)) !== 0 ? 1 : 0" << 1.0;
    // 256 mod 256 = 0, the same byte rule inside the logging child.
    QTest::newRow("logging byte 256") << "p.logsSettings.rateHz = 256" << "p.logsSettings.rateHz" << 0.0;
}

void TestDashCommonSettings::scriptWritesKeepFieldWidth()
{
    QFETCH(QString, write);
    QFETCH(QString, read);
    QFETCH(double, stored);
    QQmlEngine engine;
    ThePreferenceTransport p;
    QQmlEngine::setObjectOwnership(&p, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("p"), engine.newQObject(&p));
    // Each row uses a new engine and a fresh object, so a row sees no values left by another.
    const QJSValue written = engine.evaluate(write);
    QVERIFY2(!written.isError(), qPrintable(written.toString()));
    const QJSValue value = engine.evaluate(read);
    // The value must come back as a script number, not a string or an object.
    QVERIFY2(value.isNumber(), qPrintable(value.toString()));
    QCOMPARE(value.toNumber(), stored);
}

QTEST_GUILESS_MAIN(TestDashCommonSettings)
#include "tst_dashcommonsettings.moc"
