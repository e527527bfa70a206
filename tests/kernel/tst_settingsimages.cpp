// The two settings images as a store: factory contents byte for byte, the
// load checks, the move of the old port assignments, the power-module
// commit and the dash reset.

#include "dashrecords.h"
#include "fixedtext.h"
#include "framecodec.h"
#include "hardwaredescription.h"
#include "pdmoutputsettings.h"
#include "pdmothersettings.h"
#include "pdmsettings.h"
#include "pdmticinput.h"
#include "settingsimages.h"
#include "testsupport.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmosettings.h"

#include <QFile>
#include <QSettings>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Checks SettingsImages as the keeper of the dash and power-module byte images: first-start
// factory contents compared byte for byte with tables rebuilt here, the corrections a load applies
// and when it stores or sends them, the move of old port assignments from the short image into the
// extra block, and commit and reset. Each test builds a Fixture whose hooks record every callback,
// so it can read back what was queued, shown or refreshed. Stored images are written through a
// separate QSettings first. They are then loaded with false for start-up, or with true for a
// buffer just received from a device.
constexpr int Utc = 10800;          // the computer's offset in these tests: +3 h
// These are the offsets of the common record and of the extra block within the dash image.
constexpr int Common = 5880;
constexpr int Extra = 16588;

// Little-endian writers and readers used to build expected images and to probe loaded ones.
void put8(QByteArray &b, int at, quint8 v) { b[at] = char(v); }
void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Copies the float's raw bits and writes them little-endian like the integers.
void putFloat(QByteArray &b, int at, float f)
{
    quint32 v;
    std::memcpy(&v, &f, 4);
    put32(b, at, v);
}
quint16 get16(const quint8 *p, int at) { return quint16(p[at] | (p[at + 1] << 8)); }
quint32 get32(const quint8 *p, int at)
{
    return quint32(p[at]) | (quint32(p[at + 1]) << 8) | (quint32(p[at + 2]) << 16) | (quint32(p[at + 3]) << 24);
}

// The common record of the factory settings, written from the table of
// defaults field by field.
QByteArray expectedCommonRecord(quint16 utc)
{
    // The record is 980 bytes: 976 bytes of fields, then at 976 the CRC over them, the same layout
    // sealCommon writes.
    QByteArray r(980, '\0');
    put8(r, 0, 0);            // currSkin
    put8(r, 1, 3);            // can1BaudId 1000 kbps
    put8(r, 2, 4);            // currEcuProtocol
    put8(r, 3, 1);            // isRu
    // These are skin 0's settings. Byte 0 is its mode count (5, as loadChecks expects) and byte 2
    // its default mode.
    const quint8 skin0[24] = {5, 11, 0, 4, 4, 12, 12, 6, 6, 6, 6, 6, 6, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 24; ++i)
        put8(r, 4 + i, skin0[i]);
    put8(r, 244, 50);
    put8(r, 245, 90);
    put16(r, 246, 3500);
    put16(r, 248, 20);
    put16(r, 250, 2000);
    put8(r, 252, 20);
    put8(r, 253, 0);
    put8(r, 254, 3);
    put8(r, 255, 100);
    put8(r, 268, 1);          // settingsVer
    // The offset is passed in, so tests compare with Utc, the value the fixture's hook reports.
    put16(r, 276, utc);
    // Four 32-bit words of 1000 at 280..295. A short-image migration copies them to Extra + 4..19.
    for (int i = 0; i < 4; ++i)
        put32(r, 280 + 4 * i, 1000);
    put16(r, 296, 5);
    put16(r, 298, 3900);
    put32(r, 300, 118375);
    const quint16 ratios[5] = {3251, 1955, 1310, 1000, 753};
    // There are 24 words: the first five come from the table and the rest are 500.
    for (int i = 0; i < 24; ++i)
        put16(r, 304 + 2 * i, i < 5 ? ratios[i] : 500);
    const quint8 fans[3][5] = {{1, 3, 100, 90, 10}, {1, 2, 120, 110, 10}, {0, 0, 100, 90, 10}};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 5; ++k)
            put8(r, 356 + 5 * f + k, fans[f][k]);
    put16(r, 494, 1470);
    put8(r, 496, 0x1E);       // ring, trigger 1 above, trigger 2 above, both; logging off
    put8(r, 497, 30);
    put8(r, 498, 3);
    put8(r, 499, 2);
    put8(r, 500, 10);
    put8(r, 504, 16);
    put8(r, 505, 17);
    put16(r, 508, 3000);
    put16(r, 510, 40);
    const quint16 oil[20] = {80, 100, 200, 200, 250, 300, 350, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 0, 0, 0};
    for (int i = 0; i < 20; ++i)
        put16(r, 592 + 2 * i, oil[i]);
    put16(r, 678, 2);         // one-foot roll-out
    // Sealed last, so the CRC covers every field written above.
    put32(r, 976, crc32Mpeg2(r.constData(), 976));
    return r;
}

QByteArray expectedSkinCells()
{
    // Only skin 0 has factory cells: five modes of 34 bytes with 15 cells each. Every other byte
    // of the 2040 is zero.
    QByteArray r(2040, '\0');
    const quint8 modes[5][15] = {
        {2, 13, 3, 1, 6, 4, 12, 9, 13, 19, 17, 0, 0, 0, 0},
        {2, 16, 3, 1, 6, 4, 12, 9, 19, 13, 17, 0, 0, 0, 0},
        {2, 13, 3, 1, 6, 4, 12, 16, 0, 0, 0, 0, 0, 0, 0},
        {2, 13, 3, 1, 6, 4, 12, 16, 0, 0, 0, 0, 0, 0, 0},
        {16, 18, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (int m = 0; m < 5; ++m)
        for (int c = 0; c < 15; ++c)
            put8(r, 34 * m + c, modes[m][c]);
    return r;
}

QByteArray expectedCustomAnalogPart()
{
    // Only the first custom analog sensor has content. Its name is written as raw UTF-8 bytes, and
    // its other fields as floats at 48..60.
    QByteArray r(9728, '\0');
    const QByteArray name = QByteArray::fromHex("d091d0b0d0ba");   // "Бак"
    r.replace(0, name.size(), name);
    put8(r, 32, 3);
    put8(r, 33, 2);
    putFloat(r, 48, 0.0f);
    putFloat(r, 52, 90.0f);
    putFloat(r, 56, 100.0f);
    putFloat(r, 60, 0.0f);
    return r;
}

QByteArray expectedExtraBlock()
{
    QByteArray r(12288, '\0');
    // shortImageIsMigrated expects this same first word in the block after a migration.
    put32(r, 0, 0x70809000u);
    for (int i = 0; i < 10; ++i)
        put32(r, 4 + 4 * i, 1000);
    // There are 16 eight-byte records from 428 with ids 0x600 + i, then 8 records of 200 bytes
    // from 556 with ids 0x650 + k.
    const int can = 428;
    for (int i = 0; i < 16; ++i) {
        put32(r, can + 8 * i, 0x600u + quint32(i));
        put16(r, can + 8 * i + 6, 1000);
    }
    for (int k = 0; k < 8; ++k) {
        put32(r, can + 128 + 200 * k, 0x650u + quint32(k));
        put16(r, can + 128 + 200 * k + 6, 100);
    }
    for (int i = 4588; i < 4604; ++i)
        put8(r, i, 0xFF);
    // Two 576-byte records start at 9884. Their first eight bytes match the pattern
    // firstStartPdmDefaults expects in the module's four records.
    for (int k = 0; k < 2; ++k) {
        const int at = 9884 + 576 * k;
        put8(r, at + 0, 246);
        put8(r, at + 1, 255);
        put8(r, at + 2, 255);
        put8(r, at + 3, 255);
        put8(r, at + 4, 2);
        put8(r, at + 5, 8);
        put16(r, at + 6, 0xFFFF);
        put16(r, at + 520, 280);
    }
    return r;
}

// A settings store, the two trees and the two images, with what the store
// asked of the kernel.
struct Fixture
{
    // Both images start as 0xEE so that any byte a load never writes stands out. The buffers,
    // store and trees are declared before images, so they are built before and destroyed after the
    // SettingsImages that points at them.
    std::vector<quint8> dash = std::vector<quint8>(DashImage::Size, 0xEE);
    std::vector<quint8> pdm = std::vector<quint8>(PdmImage::ImageSize, 0xEE);
    QSettings store;
    VelmoSettings dashTree;
    PdmSettings pdmTree;
    std::unique_ptr<SettingsImages> images;

    // One queued message, exactly as the queue hook received it.
    struct Sent
    {
        uint action, type, parameter;
    };
    QList<Sent> queued;
    QStringList events;            // configChanged, skinMode <n>, refreshed ...
    QStringList infos;
    QList<int> utcHandedOver;
    // The starting values are sentinels: offline, device 255, logsVerdict -2, and skin and mode
    // 99, so a missing callback is visible.
    quint8 status = VelmoEnums::VelmoOffline;
    quint8 device = 255;
    // The utcOffsetSeconds hook reports this value, and loads replace any other stored offset with
    // it.
    int utc = Utc;
    int logsVerdict = -2;
    quint8 skin = 99, mode = 99;
    QString ssid, pass, pdmSsid, pdmPass;

    Fixture()
    {
        // Each hook only records its arguments or answers from a fixture field. This lets tests
        // steer status, device and offset, and read back what was reported.
        SettingsImages::Hooks h;
        h.configChanged = [this] { events << QStringLiteral("configChanged"); };
        h.skinModeChanged = [this](int m) { events << QStringLiteral("skinMode %1").arg(m); };
        h.queue = [this](uint a, uint t, uint p) { queued.append(Sent{a, t, p}); };
        h.showInfoMessage = [this](const QString &t) { infos << t; };
        h.velmoStatus = [this] { return status; };
        h.deviceId = [this] { return device; };
        h.utcOffsetSeconds = [this] { return utc; };
        h.setUtcOffset = [this](int s) { utcHandedOver << s; };
        h.dashRefreshed = [this](quint8 s, quint8 m, int v) {
            skin = s;
            mode = m;
            logsVerdict = v;
            events << QStringLiteral("refreshed");
        };
        h.dashWifiRead = [this](const QString &s, const QString &p) { ssid = s; pass = p; };
        h.pdmWifiRead = [this](const QString &s, const QString &p) { pdmSsid = s; pdmPass = p; };
        images = std::make_unique<SettingsImages>(dash.data(), pdm.data(), store, &dashTree, &pdmTree, h);
    }

    QByteArray dashBytes(int from, int length) const
    {
        return QByteArray(reinterpret_cast<const char *>(dash.data()) + from, length);
    }
    // Reads through the fixture's own store, the one the images write to.
    QByteArray stored(const QString &key) { return store.value(key).toByteArray(); }
    int count(const QString &event) const { return int(events.count(event)); }
};

// The common record of an image carries the CRC of its bytes 0..975.
void sealCommon(QByteArray &image)
{
    // Overwrites the four bytes at Common + 976 with the CRC of the record's first 976 bytes.
    put32(image, Common + 976, crc32Mpeg2(image.constData() + Common, 976));
}

// A realistic dash image: defaults of the store, then many fields changed
// by hand, its common record sealed as every stored or received one is.
QByteArray filledDashImage()
{
    // Starts from the defaults written by a temporary fixture, then changes fields so that an
    // image loaded as defaults would differ from it.
    Fixture f;
    f.images->loadDefaultAllSettings();
    QByteArray b(reinterpret_cast<const char *>(f.dash.data()), DashImage::Size);
    put8(b, Common + 0, 2);                   // skin 2
    put8(b, Common + 4 + 24 * 2 + 2, 3);      // its default mode 3
    put8(b, Common + 2, 9);
    put8(b, Common + 1, 2);
    put16(b, Common + 276, quint16(Utc));
    put16(b, Common + 494, 1300);
    FixedText::write(reinterpret_cast<char *>(b.data()) + Common + 720, 32, QStringLiteral("Болид №7"));
    // Skin cells get (i * 7) % 26, values 0..25, so a wrong offset inside the cell region shows
    // up.
    for (int i = 0; i < 2040; ++i)
        put8(b, i, quint8((i * 7) % 26));
    // Lamp 5 gets the bytes 0c 05 03, the same record that migrating an inverted input 1 produces.
    put8(b, Extra + 44 + 4 * 5, 12);
    put8(b, Extra + 44 + 4 * 5 + 1, 5);
    put8(b, Extra + 44 + 4 * 5 + 2, 3);
    // Sealed after every edit, so a load finds a valid CRC and has no reason to save.
    sealCommon(b);
    return b;
}

QByteArray soundPdmBlock(int seed)
{
    // Every byte from 4 on follows a seed-dependent pattern, and bytes 0..3 hold the CRC of all
    // bytes after them, which is what a sound block needs.
    QByteArray b(PdmImage::ImageSize, '\0');
    for (int i = 4; i < b.size(); ++i)
        b[i] = char((i * 13 + seed) & 0xFF);
    put32(b, 0, crc32Mpeg2(b.constData() + 4, quint32(b.size() - 4)));
    return b;
}

} // namespace

class TestSettingsImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void firstStartDashDefaults();
    void firstStartPdmDefaults();
    void pdmDefaultOutputsFollowRatedCurrent_data();
    void pdmDefaultOutputsFollowRatedCurrent();
    void storedDashImageLoadsUnchanged();
    void wrongLengthGivesDefaults_data();
    void wrongLengthGivesDefaults();
    void shortImageIsMigrated();
    void transferOldExtraSettings_data();
    void transferOldExtraSettings();
    void loadChecks_data();
    void loadChecks();
    void receivedImageWithCorrectionIsSentBack();
    void unsealedCommonRecordIsSealed();
    void logsVerdict_data();
    void logsVerdict();
    void skinAndModeAreRangeChecked_data();
    void skinAndModeAreRangeChecked();
    void defaultSkinsTouchOnlyTheirBytes();
    void pdmStoredBlock_data();
    void pdmStoredBlock();
    void damagedPdmImageFromDeviceStaysLocal();
    void receivedImageFillsTheModel_data();
    void receivedImageFillsTheModel();
    void pdmCommitSends_data();
    void pdmCommitSends();
    void dashReset();
    void storeIsOwnerOnly();
};

void TestSettingsImages::initTestCase()
{
    TestSupport::setAppNames();
}

void TestSettingsImages::init()
{
    // Warnings fail the test, and the store is cleared and synced so that the file is empty before
    // a fixture opens it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSettings s;
    s.clear();
    s.sync();
}

void TestSettingsImages::firstStartDashDefaults()
{
    Fixture f;
    f.store.setValue(SettingsKeys::ssidWifi, QStringLiteral("Velmo_7"));
    // Only the SSID is stored, so the load builds every section from defaults and passes the SSID
    // to dashWifiRead.
    f.images->loadVelmoSettingsImage(false);

    // Each section is compared with the tables above. The sensor loops then check that byte 0 of
    // every 60-byte record holds its id.
    QCOMPARE(f.dashBytes(0, 2040), expectedSkinCells());
    QCOMPARE(f.dashBytes(Common, 980), expectedCommonRecord(quint16(Utc)));
    QCOMPARE(f.dashBytes(6860, 9728), expectedCustomAnalogPart());
    QCOMPARE(f.dashBytes(Extra, 12288), expectedExtraBlock());
    // Built-in sensor records in id order (the catalogue's 26 sensors).
    for (int id = 0; id < 26; ++id)
        QCOMPARE(int(f.dash[size_t(2040 + 60 * id)]), id);
    // Custom sensors 100..131.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(int(f.dash[size_t(3960 + 60 * i)]), 100 + i);

    // The defaults are stored at once, yet a start-up load queues nothing.
    QCOMPARE(f.stored(SettingsKeys::allSettingsData), f.dashBytes(0, DashImage::Size));
    QVERIFY(f.queued.isEmpty());
    QCOMPARE(f.ssid, QStringLiteral("Velmo_7"));
    // The tree reads the image: skin 0, mode 0, Russian texts, G4+.
    QCOMPARE(f.dashTree.commonSettings()->currEcuProtocol(), quint8(4));
    QCOMPARE(f.dashTree.commonSettings()->fuelType_stoichiometry(), quint16(1470));
    QCOMPARE(f.dashTree.customAnalogSensors().at(0)->property("name").toString(), QStringLiteral("Бак"));
    QCOMPARE(f.skin, quint8(0));
    QCOMPARE(f.mode, quint8(0));
    // Factory byte 496 has logging off, which gives verdict -1.
    QCOMPARE(f.logsVerdict, -1);
    // The skin mode is the last event announced.
    QCOMPARE(f.events.last(), QStringLiteral("skinMode 0"));
}

void TestSettingsImages::firstStartPdmDefaults()
{
    Fixture f;
    f.store.setValue(SettingsKeys::pdmSerialNumber, 4242u);
    f.store.setValue(SettingsKeys::pdmSsidWifi, QStringLiteral("Rokta"));
    // false: no stored block was found, so defaults were written instead.
    QVERIFY(!f.images->loadPdmSettingsImage(false));

    const quint8 *p = f.pdm.data();
    // Bytes 0..3 hold the CRC of everything after them. The word at 4 comes from the
    // pdmSerialNumber store key.
    QCOMPARE(get32(p, 0), crc32Mpeg2(p + 4, PdmImage::ImageSize - 4));
    QCOMPARE(get32(p, 4), 4242u);
    QCOMPARE(int(p[8]), 0);                 // ecuProtocol
    QCOMPARE(int(p[9]), 3);                 // canbusBaud
    QCOMPARE(get16(p, 10), quint16(13000)); // pwmFreq
    QCOMPARE(int(p[19]), 0);                // no password
    for (int k = 0; k < 4; ++k) {
        // Four 1456-byte records start at 24640. Each has the same first eight bytes and 280 at
        // +1312.
        const int at = 24640 + 1456 * k;
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(p) + at, 8), QByteArray::fromHex("f6ffffff0208ffff"));
        QCOMPARE(get16(p, at + 1312), quint16(280));
    }
    // Eight 8-byte records from 30464 with ids 0x500 + i, then eight 200-byte records from 30528
    // with ids 0x550 + i.
    const int can = 30464;
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(get32(p, can + 8 * i), 0x500u + quint32(i));
        QCOMPARE(get16(p, can + 8 * i + 4), quint16(8 << 10));   // frame size 8, not enabled
        QCOMPARE(get16(p, can + 8 * i + 6), quint16(2000));
        QCOMPARE(get32(p, can + 64 + 200 * i), 0x550u + quint32(i));
        QCOMPARE(int(p[can + 64 + 200 * i + 4]), 8 << 2);
        QCOMPARE(get16(p, can + 64 + 200 * i + 6), quint16(100));
    }
    for (int i = 0; i < 8; ++i)
        QCOMPARE(int(p[can + 3584 + i]), 0xFF);
    // Input 19 is the only factory input: word 7 at 2048 + 2*19, and its name among the 32-byte
    // names from 2672.
    QCOMPARE(get16(p, 2048 + 2 * 19), quint16(7));
    QCOMPARE(FixedText::read(reinterpret_cast<const char *>(p) + 2672 + 32 * 19, 32), QStringLiteral("Служеб. кнопка"));
    // Nothing else in the inputs.
    for (int i = 0; i < 24; ++i)
        if (i != 19)
            QCOMPARE(get16(p, 2048 + 2 * i), quint16(0));

    QCOMPARE(f.stored(SettingsKeys::pdmCommonSettings),
             QByteArray(reinterpret_cast<const char *>(p), PdmImage::ImageSize));
    QVERIFY(f.queued.isEmpty());
    QCOMPARE(f.pdmSsid, QStringLiteral("Rokta"));
    QCOMPARE(f.pdmTree.other()->pdmSerialNumber(), 4242u);
    QCOMPARE(f.pdmTree.inputs().at(19)->property("inputName").toString(), QStringLiteral("Служеб. кнопка"));
}

void TestSettingsImages::pdmDefaultOutputsFollowRatedCurrent_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("inrushDelay");
    QTest::addColumn<int>("maxInrush");
    // Outputs 0..7 expect the larger inrush delay and current. maxCurrent follows the hardware
    // table, which gives zero for outputs 30 and 31.
    for (int o = 0; o < 32; ++o)
        QTest::addRow("output %d", o) << o << (o <= 7 ? 1500 : 1000) << (o <= 7 ? 80 : 40);
}

void TestSettingsImages::pdmDefaultOutputsFollowRatedCurrent()
{
    QFETCH(int, output);
    QFETCH(int, inrushDelay);
    QFETCH(int, maxInrush);
    PdmSettingsStruct image;
    PdmImage::writeDefaults(image, 0);
    const PdmOutputStruct &r = image.outputs[output];
    QCOMPARE(int(r.maxCurrent), int(pdmHardwareVariant2().outputsRecommendedCurrent[output]));
    if (output >= 30)
        QCOMPARE(int(r.maxCurrent), 0);
    QCOMPARE(int(r.inrushDelay), inrushDelay);
    QCOMPARE(int(r.maxInrushCurrent), maxInrush);
    QCOMPARE(r.configBits, 1u);
    QCOMPARE(int(r.retryCount), 3);
    QCOMPARE(int(r.retryDelay), 2000);
    QCOMPARE(int(r.minDuty), 60);
    QCOMPARE(FixedText::read(r.outputName), QString());
}

void TestSettingsImages::storedDashImageLoadsUnchanged()
{
    // Written through its own QSettings, which goes out of scope before the fixture opens the
    // store.
    const QByteArray image = filledDashImage();
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, image);
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);
    QCOMPARE(f.dashBytes(0, DashImage::Size), image);
    QCOMPARE(f.stored(SettingsKeys::allSettingsData), image);
    // configChanged fires once for the refresh. A second one would mean the load saved a corrected
    // image.
    QCOMPARE(f.count(QStringLiteral("configChanged")), 1);   // the refresh only: nothing to save
    QCOMPARE(f.skin, quint8(2));
    QCOMPARE(f.mode, quint8(3));
    // The stored offset is handed to setUtcOffset exactly once.
    QCOMPARE(f.utcHandedOver, QList<int>{Utc});
    QCOMPARE(f.dashTree.commonSettings()->deviceName(), QStringLiteral("Болид №7"));
    QCOMPARE(f.dashTree.commonSettings()->fuelType_stoichiometry(), quint16(1300));
}

void TestSettingsImages::wrongLengthGivesDefaults_data()
{
    QTest::addColumn<int>("length");
    // -1 stores nothing at all. Every other length, ShortSize + 1 included, is rejected and
    // replaced by defaults.
    QTest::newRow("absent") << -1;
    QTest::newRow("empty") << 0;
    QTest::newRow("one short") << DashImage::Size - 1;
    QTest::newRow("one long") << DashImage::Size + 1;
    QTest::newRow("short form plus one") << DashImage::ShortSize + 1;
}

void TestSettingsImages::wrongLengthGivesDefaults()
{
    QFETCH(int, length);
    if (length >= 0) {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, QByteArray(length, char(0x5A)));
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);
    QCOMPARE(f.dashBytes(Common, 980), expectedCommonRecord(quint16(Utc)));
    // The defaults are stored at full size and replace the value of the wrong length.
    QCOMPARE(f.stored(SettingsKeys::allSettingsData).size(), DashImage::Size);
    QVERIFY(f.queued.isEmpty());
}

void TestSettingsImages::shortImageIsMigrated()
{
    QByteArray shortImage = filledDashImage().left(DashImage::ShortSize);
    // Four factors in the short common record. After migration they must appear at Extra + 4..19.
    put32(shortImage, Common + 280, 1111);
    put32(shortImage, Common + 284, 2222);
    put32(shortImage, Common + 288, 3333);
    put32(shortImage, Common + 292, 4444);
    // In an old assignment byte the low six bits name the lamp and bit 7 inverts it, so 0x85 is
    // inverted lamp 5.
    put8(shortImage, Common + 353, 0x85);     // inputPortAssigment[1]
    put8(shortImage, Common + 278, 0x45);     // bit 6 set: moves nothing
    // 0x21 is lamp 33, a gear lamp, so the migration also sets the gear sensor's source to 4.
    put8(shortImage, Common + 576 + 2, 0x21); // I/O expander channel 2 to gear lamp 33
    sealCommon(shortImage);
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, shortImage);
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);

    const quint8 *d = f.dash.data();
    // The short image is kept; only the gear sensor's source changed.
    QByteArray expectedFront = shortImage;
    // The gear sensor is record 19, and its source byte sits at +29.
    put8(expectedFront, 2040 + 60 * 19 + 29, 4);
    QCOMPARE(f.dashBytes(0, DashImage::ShortSize), expectedFront);
    QCOMPARE(get32(d, Extra), 0x70809000u);
    QCOMPARE(get32(d, Extra + 4), 1111u);
    QCOMPARE(get32(d, Extra + 16), 4444u);
    // Only four factors move, so the fifth word keeps the factory 1000.
    QCOMPARE(get32(d, Extra + 20), 1000u);
    // Lamp 5: inputs state 5, inverse and pull-up.
    QCOMPARE(f.dashBytes(Extra + 44 + 4 * 5, 4), QByteArray::fromHex("0c050300"));
    // Lamp 33 from the I/O expander channel 2; lamp 5 from the extra port untouched otherwise.
    QCOMPARE(f.dashBytes(Extra + 44 + 4 * 33, 4), QByteArray::fromHex("1e020000"));
    QCOMPARE(int(d[2040 + 60 * 19 + 29]), 4);
    const QByteArray stored = f.stored(SettingsKeys::allSettingsData);
    QCOMPARE(stored.size(), DashImage::Size);
    QCOMPARE(stored, f.dashBytes(0, DashImage::Size));
    QVERIFY(f.queued.isEmpty());
}

void TestSettingsImages::transferOldExtraSettings_data()
{
    // Each row writes one old assignment byte into the common record and presets the flags byte of
    // the target lamp's 4-byte record.
    QTest::addColumn<int>("commonOffset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("presetFlags");
    QTest::addColumn<int>("lamp");
    QTest::addColumn<QByteArray>("expectedLamp");
    QTest::addColumn<bool>("result");

    // An input at 352..355 gives 0x0c with state 4 + input, an extra port at 278..279 gives 0x04,
    // and the expander bytes 576..591 give 0x1e with the channel. Inversion sets flag bits 0 and
    // 1, and the other preset bits stay, so 0x07 becomes 0x04 for a plain input. Lamps 32 and 44
    // count as gear lamps and make the call return true, but only when taken from an input or the
    // expander. Lamp 45 is no gear lamp.
    QTest::newRow("input 1, inverted") << 353 << 0x85 << 0 << 5 << QByteArray::fromHex("0c050300") << false;
    QTest::newRow("input 0, plain, other flag bits kept") << 352 << 0x07 << 0x07 << 7 << QByteArray::fromHex("0c040400") << false;
    QTest::newRow("extra port 0") << 278 << 0x0A << 0 << 10 << QByteArray::fromHex("04000000") << false;
    QTest::newRow("extra port 1") << 279 << 0x8B << 0 << 11 << QByteArray::fromHex("04030300") << false;
    QTest::newRow("bit 6 set moves nothing") << 353 << 0x45 << 0 << 5 << QByteArray(4, '\0') << false;
    QTest::newRow("no lamp") << 353 << 0x80 << 0 << 0 << QByteArray(4, '\0') << false;
    QTest::newRow("expander 15") << 591 << 0x3F << 0 << 63 << QByteArray::fromHex("1e0f0000") << false;
    QTest::newRow("gear neutral from an input") << 354 << 32 << 0 << 32 << QByteArray::fromHex("0c060000") << true;
    QTest::newRow("gear 8 from the expander") << 580 << 44 << 0 << 44 << QByteArray::fromHex("1e040000") << true;
    QTest::newRow("gear lamp from an extra port") << 278 << 40 << 0 << 40 << QByteArray::fromHex("04000000") << false;
    QTest::newRow("lamp 45 is no gear lamp") << 355 << 45 << 0 << 45 << QByteArray::fromHex("0c070000") << false;
}

void TestSettingsImages::transferOldExtraSettings()
{
    QFETCH(int, commonOffset);
    QFETCH(int, value);
    QFETCH(int, presetFlags);
    QFETCH(int, lamp);
    QFETCH(QByteArray, expectedLamp);
    QFETCH(bool, result);

    std::vector<quint8> image(DashImage::Size, 0);
    // Only the extra block starts from factory contents; the rest of the image is zero.
    VelmoExtraSettings::writeFactoryBlock(DashImage::extra(image.data()));
    image[size_t(Common + commonOffset)] = quint8(value);
    image[size_t(Extra + 44 + 4 * lamp + 2)] = quint8(presetFlags);
    const std::vector<quint8> before = image;

    QCOMPARE(DashImage::transferOldExtraSettings(image.data()), result);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.data()) + Extra + 44 + 4 * lamp, 4),
             expectedLamp.isEmpty() ? QByteArray(4, '\0') : expectedLamp);
    const int gearSource = 2040 + 60 * 19 + 29;
    // A gear lamp switches the gear sensor's source to 4. Other rows leave it at 0.
    QCOMPARE(int(image[size_t(gearSource)]), result ? 4 : 0);
    // Nothing else changes but that lamp, the gear source and the copied
    // correction factors (zero here, as in the common record).
    int differences = 0;
    // Only three changes are allowed: the gear source, Extra + 4..19 and the lamp's four bytes.
    for (size_t i = 0; i < image.size(); ++i)
        if (image[i] != before[i] && int(i) != gearSource && (int(i) < Extra + 4 || int(i) >= Extra + 20)
            && (int(i) < Extra + 44 + 4 * lamp || int(i) >= Extra + 48 + 4 * lamp))
            ++differences;
    QCOMPARE(differences, 0);
}

void TestSettingsImages::loadChecks_data()
{
    QTest::addColumn<int>("settingsVer");
    QTest::addColumn<int>("ecu");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("fuel");
    QTest::addColumn<int>("modes");
    QTest::addColumn<int>("utc");
    QTest::addColumn<int>("expectedBaud");
    QTest::addColumn<int>("expectedFuel");
    QTest::addColumn<int>("expectedModes");
    QTest::addColumn<bool>("saved");

    // Each row varies one common field. For ECU 9, version 0 resets the baud to 2; for ECU 0 or 20
    // it resets it to -1; ECU 21 is left alone. Any version other than 1 is rewritten to 1. Fuel
    // outside 1..5000 becomes 1470, fewer than 5 modes become 5, and another UTC offset is
    // replaced by the hook's Utc. Each correction saves the image.
    QTest::newRow("all sound") << 1 << 9 << 0 << 1300 << 5 << Utc << 0 << 1300 << 5 << false;
    QTest::newRow("version 0, ECU 9") << 0 << 9 << 0 << 1300 << 5 << Utc << 2 << 1300 << 5 << true;
    QTest::newRow("version 0, ECU 0") << 0 << 0 << 3 << 1300 << 5 << Utc << -1 << 1300 << 5 << true;
    QTest::newRow("version 0, ECU 20") << 0 << 20 << 3 << 1300 << 5 << Utc << -1 << 1300 << 5 << true;
    QTest::newRow("version 0, ECU 21 keeps baud") << 0 << 21 << 1 << 1300 << 5 << Utc << 1 << 1300 << 5 << true;
    QTest::newRow("version 2 keeps baud") << 2 << 9 << 1 << 1300 << 5 << Utc << 1 << 1300 << 5 << true;
    QTest::newRow("fuel 0") << 1 << 9 << 0 << 0 << 5 << Utc << 0 << 1470 << 5 << true;
    QTest::newRow("fuel 5001") << 1 << 9 << 0 << 5001 << 5 << Utc << 0 << 1470 << 5 << true;
    QTest::newRow("fuel 1") << 1 << 9 << 0 << 1 << 5 << Utc << 0 << 1 << 5 << false;
    QTest::newRow("fuel 5000") << 1 << 9 << 0 << 5000 << 5 << Utc << 0 << 5000 << 5 << false;
    QTest::newRow("4 modes") << 1 << 9 << 0 << 1300 << 4 << Utc << 0 << 1300 << 5 << true;
    QTest::newRow("8 modes stay") << 1 << 9 << 0 << 1300 << 8 << Utc << 0 << 1300 << 8 << false;
    QTest::newRow("other UTC offset") << 1 << 9 << 0 << 1300 << 5 << 3600 << 0 << 1300 << 5 << true;
}

void TestSettingsImages::loadChecks()
{
    QFETCH(int, settingsVer);
    QFETCH(int, ecu);
    QFETCH(int, baud);
    QFETCH(int, fuel);
    QFETCH(int, modes);
    QFETCH(int, utc);
    QFETCH(int, expectedBaud);
    QFETCH(int, expectedFuel);
    QFETCH(int, expectedModes);
    QFETCH(bool, saved);

    QByteArray image = filledDashImage();
    put8(image, Common + 268, quint8(settingsVer));
    put8(image, Common + 2, quint8(ecu));
    // Baud -1 is stored as 0xFF and read back signed.
    put8(image, Common + 1, quint8(qint8(baud)));
    put16(image, Common + 494, quint16(fuel));
    put8(image, Common + 4, quint8(modes));
    put16(image, Common + 276, quint16(utc));
    sealCommon(image);
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, image);
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);
    const CommonSettingsStruct *c = DashImage::common(f.dash.data());
    QCOMPARE(int(c->can1BaudId), expectedBaud);
    QCOMPARE(int(c->fuelType_stoichiometry), expectedFuel);
    QCOMPARE(int(c->skinsSettings[0][0]), expectedModes);
    // A saved image always carries version 1, while an untouched one keeps the version it had.
    QCOMPARE(int(c->settingsVer), saved || settingsVer == 1 ? 1 : settingsVer);
    QCOMPARE(int(c->offsetFromUtc_seconds), Utc);
    QCOMPARE(f.utcHandedOver, QList<int>{Utc});
    // Two configChanged events when the load stored its corrections, one otherwise.
    QCOMPARE(f.count(QStringLiteral("configChanged")), saved ? 2 : 1);
    QCOMPARE(f.stored(SettingsKeys::allSettingsData), saved ? f.dashBytes(0, DashImage::Size) : image);
    QVERIFY(f.queued.isEmpty());       // a start-up load sends nothing
    // The CRC is recomputed after the corrections, so the record stays sealed.
    QCOMPARE(c->commonCrc, crc32Mpeg2(c, 976));   // corrections included
}

// A stored image whose common record lacks its CRC (the factory image of
// earlier runs had none) is sealed and stored; a received one is also sent
// back, so the dash holds the same bytes.
void TestSettingsImages::unsealedCommonRecordIsSealed()
{
    QByteArray image = filledDashImage();
    put32(image, Common + 976, 0);
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, image);
    }
    {
        Fixture f;
        f.images->loadVelmoSettingsImage(false);
        // The CRC is added, and everything before it stays exactly as stored.
        QCOMPARE(get32(f.dash.data(), Common + 976), crc32Mpeg2(image.constData() + Common, 976));
        QCOMPARE(f.dashBytes(0, Common + 976), image.left(Common + 976));
        QCOMPARE(f.stored(SettingsKeys::allSettingsData), f.dashBytes(0, DashImage::Size));
        QVERIFY(f.queued.isEmpty());
    }
    // The same record arrives as a received image: it is sealed and queued once with type 0, so
    // the device gets the sealed bytes.
    Fixture f;
    std::memcpy(f.dash.data(), image.constData(), size_t(image.size()));
    f.store.setValue(SettingsKeys::allSettingsData, image);
    f.images->loadVelmoSettingsImage(true);
    QCOMPARE(get32(f.dash.data(), Common + 976), crc32Mpeg2(image.constData() + Common, 976));
    QCOMPARE(f.queued.size(), 1);
    QCOMPARE(f.queued.at(0).type, 0u);
}

void TestSettingsImages::receivedImageWithCorrectionIsSentBack()
{
    // The caller put a received image in place and stored it; the load
    // corrects the UTC offset, stores it again and queues it as AllData.
    for (const int deviceUtc : {Utc, 0}) {
        // A device offset equal to the hook's needs no correction, so nothing is queued. Offset 0
        // is replaced by Utc, stored, and queued as action 0, type 0, parameter 0.
        Fixture f;
        QByteArray image = filledDashImage();
        put16(image, Common + 276, quint16(deviceUtc));
        sealCommon(image);
        std::memcpy(f.dash.data(), image.constData(), size_t(image.size()));
        f.store.setValue(SettingsKeys::allSettingsData, image);
        f.images->loadVelmoSettingsImage(true);
        if (deviceUtc == Utc) {
            QVERIFY(f.queued.isEmpty());
        } else {
            QCOMPARE(f.queued.size(), 1);
            QCOMPARE(f.queued.at(0).action, 0u);
            QCOMPARE(f.queued.at(0).type, 0u);
            QCOMPARE(f.queued.at(0).parameter, 0u);
            QCOMPARE(get16(f.dash.data(), Common + 276), quint16(Utc));
            QCOMPARE(f.stored(SettingsKeys::allSettingsData), f.dashBytes(0, DashImage::Size));
        }
    }
}

void TestSettingsImages::logsVerdict_data()
{
    QTest::addColumn<int>("config");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("verdict");
    // Bit 0 of byte 496 turns logging on. With logging on, only rate 30 at byte 497 gives 1 and
    // other rates give 0; logging off gives -1.
    QTest::newRow("on, 30 Hz") << 0x01 << 30 << 1;
    QTest::newRow("on, 25 Hz") << 0x1F << 25 << 0;
    QTest::newRow("on, 10 Hz") << 0x01 << 10 << 0;
    QTest::newRow("on, 50 Hz") << 0x01 << 50 << 0;
    QTest::newRow("off, 30 Hz") << 0x1E << 30 << -1;
}

void TestSettingsImages::logsVerdict()
{
    QFETCH(int, config);
    QFETCH(int, rate);
    QFETCH(int, verdict);
    QByteArray image = filledDashImage();
    put8(image, Common + 496, quint8(config));
    put8(image, Common + 497, quint8(rate));
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, image);
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);
    // The verdict goes to dashRefreshed, before configChanged and the skin mode, which is 3, the
    // default of skin 2 in filledDashImage.
    QCOMPARE(f.logsVerdict, verdict);
    // The kernel hears of it before configChanged and the skin mode.
    QCOMPARE(f.events.mid(f.events.size() - 3),
             (QStringList{QStringLiteral("refreshed"), QStringLiteral("configChanged"), QStringLiteral("skinMode 3")}));
}

void TestSettingsImages::skinAndModeAreRangeChecked_data()
{
    QTest::addColumn<int>("currSkin");
    QTest::addColumn<int>("defaultMode");
    QTest::addColumn<int>("skin");
    QTest::addColumn<int>("mode");
    // Skins 0..9 and modes 0..5 are kept. A mode out of range falls back to 0; a skin out of range
    // falls back to skin 0 with its default mode.
    QTest::newRow("skin 9, mode 5") << 9 << 5 << 9 << 5;
    QTest::newRow("mode 6 is beyond") << 9 << 6 << 9 << 0;
    QTest::newRow("skin 10 is beyond") << 10 << 5 << 0 << 0;
    QTest::newRow("skin 255") << 255 << 255 << 0 << 0;
}

void TestSettingsImages::skinAndModeAreRangeChecked()
{
    QFETCH(int, currSkin);
    QFETCH(int, defaultMode);
    QFETCH(int, skin);
    QFETCH(int, mode);
    QByteArray image = filledDashImage();
    put8(image, Common, quint8(currSkin));
    // Skin 0's default mode is zeroed, so a fallback to skin 0 reads mode 0.
    put8(image, Common + 4 + 24 * 0 + 2, 0);
    if (currSkin < 10)
        put8(image, Common + 4 + 24 * currSkin + 2, quint8(defaultMode));
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, image);
    }
    Fixture f;
    f.images->loadVelmoSettingsImage(false);
    QCOMPARE(int(f.skin), skin);
    QCOMPARE(int(f.mode), mode);
}

void TestSettingsImages::defaultSkinsTouchOnlyTheirBytes()
{
    Fixture f;
    // Filling the buffer with 0xAB exposes every byte the skin defaults write.
    std::fill(f.dash.begin(), f.dash.end(), quint8(0xAB));
    f.images->loadDefaultSkinsSettings();
    const QByteArray cells = expectedSkinCells();
    for (int i = 0; i < 2040; ++i) {
        // The factory bytes are the first 15 cells of skin 0's five modes, and every other cell
        // byte stays 0xAB.
        const bool factory = i < 34 * 5 && i % 34 < 15;
        QCOMPARE(int(f.dash[size_t(i)]), factory ? int(quint8(cells.at(i))) : 0xAB);
    }
    // The skin settings at Common + 4..27 are rewritten too, but their neighbours at 3 and 28 are
    // not.
    QCOMPARE(f.dashBytes(Common + 4, 24), expectedCommonRecord(0).mid(4, 24));
    QCOMPARE(int(f.dash[size_t(Common + 3)]), 0xAB);
    QCOMPARE(int(f.dash[size_t(Common + 28)]), 0xAB);
    // No hook fires and nothing is stored: loadDefaultSkinsSettings only edits the buffer.
    QVERIFY(f.events.isEmpty());
    QVERIFY(!f.store.contains(SettingsKeys::allSettingsData));
}

void TestSettingsImages::pdmStoredBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("sound");
    const QByteArray good = soundPdmBlock(3);
    QByteArray flipped = good;
    // One flipped bit, in the body or in the CRC, must fail the check.
    flipped[20000] = char(flipped.at(20000) ^ 0x01);
    QByteArray badCrc = good;
    badCrc[0] = char(badCrc.at(0) ^ 0x80);
    QTest::newRow("sound") << good << true;
    QTest::newRow("one byte changed") << flipped << false;
    QTest::newRow("CRC changed") << badCrc << false;
    QTest::newRow("one byte short") << good.left(PdmImage::ImageSize - 1) << false;
    QTest::newRow("absent") << QByteArray() << false;
}

void TestSettingsImages::pdmStoredBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, sound);
    {
        QSettings s;
        if (!block.isEmpty())
            s.setValue(SettingsKeys::pdmCommonSettings, block);
    }
    Fixture f;
    // Online with the module attached, a load still queues nothing.
    f.status = VelmoEnums::VelmoOnline;          // even online, a load sends nothing
    f.device = VelmoEnums::Device_Rokta;
    QCOMPARE(f.images->loadPdmSettingsImage(false), sound);
    const QByteArray image(reinterpret_cast<const char *>(f.pdm.data()), PdmImage::ImageSize);
    if (sound) {
        QCOMPARE(image, block);
    } else {
        PdmSettingsStruct expected;
        PdmImage::writeDefaults(expected, 0);
        PdmImage::seal(expected);
        QCOMPARE(image, QByteArray(reinterpret_cast<const char *>(&expected), PdmImage::ImageSize));
    }
    QCOMPARE(f.stored(SettingsKeys::pdmCommonSettings), image);
    QVERIFY(f.queued.isEmpty());
    QVERIFY(f.infos.isEmpty());
    // The tree refers to the same image that SettingsImages exposes.
    QCOMPARE(f.pdmTree.imageRef(), f.images->pdmImage());
}

void TestSettingsImages::damagedPdmImageFromDeviceStaysLocal()
{
    Fixture f;
    f.status = VelmoEnums::VelmoOnline;
    f.device = VelmoEnums::Device_Rokta;
    QByteArray received = soundPdmBlock(9);
    // A single flipped bit in an otherwise sound received block.
    received[100] = char(received.at(100) ^ 0x10);
    std::memcpy(f.pdm.data(), received.constData(), size_t(received.size()));
    f.store.setValue(SettingsKeys::pdmCommonSettings, received);
    QVERIFY(!f.images->loadPdmSettingsImage(true));
    QVERIFY(f.queued.isEmpty());
    // A damaged received block raises one info message and is replaced by defaults, which are
    // stored but not sent.
    QCOMPARE(f.infos, QStringList{SettingsImages::pdmImageDamagedText});
    QVERIFY(PdmImage::isSound(f.stored(SettingsKeys::pdmCommonSettings)));
    // 13000, the factory PWM frequency at byte 10, proves that the defaults replaced the received
    // bytes.
    QCOMPARE(get16(f.pdm.data(), 10), quint16(13000));

    // A sound received image is taken as it is.
    Fixture g;
    const QByteArray good = soundPdmBlock(11);
    std::memcpy(g.pdm.data(), good.constData(), size_t(good.size()));
    g.store.setValue(SettingsKeys::pdmCommonSettings, good);
    QVERIFY(g.images->loadPdmSettingsImage(true));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(g.pdm.data()), PdmImage::ImageSize), good);
    QVERIFY(g.infos.isEmpty());
}

// A received image is checked, stored and handed to the model from the
// buffer it arrived in; whatever the store held before never reaches the
// model, the checks or the buffer.
void TestSettingsImages::receivedImageFillsTheModel_data()
{
    QTest::addColumn<bool>("dash");
    QTest::addColumn<QString>("storeHolds");   // other, damaged, nothing
    QTest::addColumn<bool>("receivedSound");

    QTest::newRow("dash over another stored image") << true << "other" << true;
    QTest::newRow("dash over a damaged stored image") << true << "damaged" << true;
    QTest::newRow("dash over an empty store") << true << "nothing" << true;
    QTest::newRow("module over another stored image") << false << "other" << true;
    QTest::newRow("module over a damaged stored image") << false << "damaged" << true;
    QTest::newRow("module over an empty store") << false << "nothing" << true;
    QTest::newRow("damaged module image over a sound stored one") << false << "other" << false;
}

void TestSettingsImages::receivedImageFillsTheModel()
{
    QFETCH(bool, dash);
    QFETCH(QString, storeHolds);
    QFETCH(bool, receivedSound);
    Fixture f;
    const QString key = dash ? SettingsKeys::allSettingsData : SettingsKeys::pdmCommonSettings;

    QByteArray received;
    QByteArray before;
    // The two dash images differ only in the device name at Common + 720, so the tree shows which
    // one it read.
    if (dash) {
        received = filledDashImage();
        FixedText::write(received.data() + Common + 720, 32, QStringLiteral("Принятый"));
        sealCommon(received);
        before = filledDashImage();
        FixedText::write(before.data() + Common + 720, 32, QStringLiteral("Прежний"));
        sealCommon(before);
    } else {
        received = soundPdmBlock(21);
        before = soundPdmBlock(22);
        if (!receivedSound)
            received[200] = char(received.at(200) ^ 0x04);
    }
    // A stored value one byte too short counts as a damaged image.
    if (storeHolds == QLatin1String("damaged"))
        before = before.left(before.size() - 1);
    if (storeHolds != QLatin1String("nothing"))
        f.store.setValue(key, before);
    // Synced, so the earlier value is really on disk before the load.
    f.store.sync();

    if (dash) {
        std::memcpy(f.dash.data(), received.constData(), size_t(received.size()));
        f.images->loadVelmoSettingsImage(true);
        QCOMPARE(f.dashBytes(0, DashImage::Size), received);
        QCOMPARE(f.dashTree.commonSettings()->deviceName(), QStringLiteral("Принятый"));
        QCOMPARE(f.stored(key), received);
        QVERIFY(f.queued.isEmpty());
        return;
    }

    std::memcpy(f.pdm.data(), received.constData(), size_t(received.size()));
    QCOMPARE(f.images->loadPdmSettingsImage(true), receivedSound);
    const QByteArray buffer(reinterpret_cast<const char *>(f.pdm.data()), PdmImage::ImageSize);
    if (receivedSound) {
        QCOMPARE(buffer, received);
        QCOMPARE(f.pdmTree.other()->pdmSerialNumber(), get32(f.pdm.data(), 4));
        QCOMPARE(f.stored(key), received);
        QVERIFY(f.infos.isEmpty());
    } else {
        // The factory image takes the damaged one's place, here only.
        QCOMPARE(f.infos, QStringList{SettingsImages::pdmImageDamagedText});
        // Defaults replace the damaged received block, so both the buffer and the tree show the
        // factory PWM frequency.
        QCOMPARE(get16(f.pdm.data(), 10), quint16(PdmImage::DefaultPwmFreq));
        QCOMPARE(f.pdmTree.other()->pwmFreq(), quint16(PdmImage::DefaultPwmFreq));
        QVERIFY(PdmImage::isSound(buffer));
        QCOMPARE(f.stored(key), buffer);
        QVERIFY(f.queued.isEmpty());
    }
    QCOMPARE(f.pdmTree.imageRef(), f.images->pdmImage());
}

void TestSettingsImages::pdmCommitSends_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<int>("expectedType");   // -1: nothing queued
    // Status 1 with device 4 sends type 20 after defaults and 13 after an edit. Device 0, status 0
    // and status 2 send nothing.
    QTest::newRow("defaults to the module") << 1 << 4 << true << 20;
    QTest::newRow("apply to the module") << 1 << 4 << false << 13;
    QTest::newRow("dash connected") << 1 << 0 << true << -1;
    QTest::newRow("offline") << 0 << 4 << false << -1;
    QTest::newRow("boot loader") << 2 << 4 << false << -1;
}

void TestSettingsImages::pdmCommitSends()
{
    QFETCH(int, status);
    QFETCH(int, device);
    QFETCH(bool, isDefault);
    QFETCH(int, expectedType);
    Fixture f;
    f.status = quint8(status);
    f.device = quint8(device);
    if (isDefault) {
        f.images->loadDefaultPdmSettings(true);
    } else {
        const QByteArray good = soundPdmBlock(5);
        std::memcpy(f.pdm.data(), good.constData(), size_t(good.size()));
        // Changing a byte breaks the CRC, so the isSound check below proves that the commit
        // resealed the image.
        f.pdm[200] ^= 0xFF;                        // an edit: the commit seals it
        f.images->commitPdmSettingsImage(false);
    }
    const QByteArray image(reinterpret_cast<const char *>(f.pdm.data()), PdmImage::ImageSize);
    QVERIFY(PdmImage::isSound(image));
    QCOMPARE(f.stored(SettingsKeys::pdmCommonSettings), image);
    QCOMPARE(f.queued.size(), expectedType < 0 ? 0 : 1);
    if (expectedType >= 0) {
        QCOMPARE(f.queued.at(0).action, 0u);
        QCOMPARE(int(f.queued.at(0).type), expectedType);
    }
    // Each commit or default load reports configChanged exactly once.
    QCOMPARE(f.count(QStringLiteral("configChanged")), 1);
}

void TestSettingsImages::dashReset()
{
    {
        QSettings s;
        s.setValue(SettingsKeys::allSettingsData, filledDashImage());
        // Two keys the reset removes and one it keeps, so the test can see that the reset is
        // selective.
        s.setValue(SettingsKeys::startPointName, QStringLiteral("Старт"));
        s.setValue(SettingsKeys::refLapData, QByteArray("lap"));
        s.setValue(QStringLiteral("serialNum"), 77u);
    }
    Fixture f;
    f.status = VelmoEnums::VelmoOnline;
    f.device = VelmoEnums::Device_Velmo7;
    // The stored skin 2 is loaded first, so the reset's return to skin 0 is visible.
    f.images->loadVelmoSettingsImage(false);
    QCOMPARE(int(f.dash[size_t(Common)]), 2);
    f.images->resetVelmoSettings();
    QCOMPARE(f.dashBytes(Common, 980), expectedCommonRecord(quint16(Utc)));
    QCOMPARE(f.stored(SettingsKeys::allSettingsData), f.dashBytes(0, DashImage::Size));
    QVERIFY(!f.store.contains(SettingsKeys::startPointName));
    QVERIFY(!f.store.contains(SettingsKeys::refLapData));
    QCOMPARE(f.store.value(QStringLiteral("serialNum")).toUInt(), 77u);
    // Even online with a dash attached, the reset queues nothing.
    QVERIFY(f.queued.isEmpty());
    QCOMPARE(f.skin, quint8(0));
}

void TestSettingsImages::storeIsOwnerOnly()
{
    Fixture f;
    f.store.setValue(SettingsKeys::passWifi, QStringLiteral("secret-pass"));
    f.images->loadPdmSettingsImage(false);
    // Once a load has written the store, its file must grant no group or other access, only the
    // owner's.
    const QFile::Permissions p = QFile::permissions(f.store.fileName());
    QVERIFY(p & QFileDevice::ReadOwner);
    QVERIFY(!(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
}

QTEST_GUILESS_MAIN(TestSettingsImages)
#include "tst_settingsimages.moc"
