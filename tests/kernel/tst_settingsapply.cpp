// Writing edited settings into the images, the choice of the message an
// apply queues, the brightness throttle and the decoders of device answers.

#include "framecodec.h"
#include "pdmsettings.h"
#include "pdmimage.h"
#include "settingsapply.h"
#include "settingsimages.h"
#include "testsupport.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmosettings.h"

#include <QSettings>
#include <QtTest>
#include <cstring>
#include <vector>

// Exercises the decisions behind applying edited settings: which queued message a mask of changed
// sections maps to, how DashApply and PdmApply write only the flagged sections into a byte image,
// how a password digest is stored and the block resealed, how PwmThrottle spaces repeated
// brightness values and holds refused ones per command, and how DeviceAnswers turns raw answer
// words into texts and degrees. Each slot builds its own trees and zeroed images, so no state
// passes between tests. init clears the store and turns any logged warning into a failure.
class TestSettingsApply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void messageFor_data();
    void messageFor();
    void changedSectionsOnly();
    void sensorConfigBit7Cleared();
    void pdmFunctionsAlwaysWritten();
    void passwordDigestAndImage();
    void pwmThrottle();
    void pwmThrottleHoldsTheLastRefusedValue();
    void versionTexts_data();
    void versionTexts();
    void startPointDegrees_data();
    void startPointDegrees();
    void resendTexts();
};

void TestSettingsApply::initTestCase()
{
    TestSupport::setAppNames();
}

void TestSettingsApply::init()
{
    // Any warning logged during a test fails it, and the store is emptied so every test starts
    // with no saved keys.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QSettings().clear();
}

void TestSettingsApply::messageFor_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("isFull");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("send");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<bool>("outdated");

    // Rows pair a mask of changed sections (1 skin cells, 2 sensors, 4 custom sensors, 8 common,
    // 16 custom analog, 32 extra) with the expected message. A single bit picks its own type,
    // while two bits, no bits or isFull give type 0. Only the extra section looks at the firmware
    // text: S0.94 is refused and flagged outdated, while S0.95, a six-character text, a text
    // without a number and S0.00 all pass.
    const QString v = QStringLiteral("S1.00");
    QTest::newRow("cells of skin 2") << 1 << false << v << true << 4 << 2 << false;
    QTest::newRow("sensors") << 2 << false << v << true << 2 << 0 << false;
    QTest::newRow("custom sensors") << 4 << false << v << true << 3 << 0 << false;
    QTest::newRow("common") << 8 << false << v << true << 1 << 0 << false;
    QTest::newRow("custom analog") << 16 << false << v << true << 5 << 0 << false;
    QTest::newRow("extra, 1.00") << 32 << false << v << true << 21 << 0 << false;
    QTest::newRow("extra, 0.95") << 32 << false << QStringLiteral("S0.95") << true << 21 << 0 << false;
    QTest::newRow("extra, 0.94") << 32 << false << QStringLiteral("S0.94") << false << 21 << 0 << true;
    QTest::newRow("extra, six characters") << 32 << false << QStringLiteral("S0.940") << true << 21 << 0 << false;
    QTest::newRow("extra, no number") << 32 << false << QStringLiteral("Sx.yz") << true << 21 << 0 << false;
    QTest::newRow("extra, 0.00") << 32 << false << QStringLiteral("S0.00") << true << 21 << 0 << false;
    QTest::newRow("sensors and common") << 10 << false << v << true << 0 << 0 << false;
    QTest::newRow("nothing") << 0 << false << v << true << 0 << 0 << false;
    QTest::newRow("full") << 32 << true << QStringLiteral("S0.94") << true << 0 << 0 << false;
}

void TestSettingsApply::messageFor()
{
    QFETCH(int, mask);
    QFETCH(bool, isFull);
    QFETCH(QString, version);
    QFETCH(bool, send);
    QFETCH(int, type);
    QFETCH(int, parameter);
    QFETCH(bool, outdated);
    // The third argument is the current skin, and it comes back as the parameter only for mask 1:
    // row one gives type 4, parameter 2.
    const DashApply::Decision d = DashApply::messageFor(mask, isFull, 2, version);
    QCOMPARE(d.send, send);
    QCOMPARE(int(d.type), type);
    QCOMPARE(int(d.parameter), parameter);
    QCOMPARE(d.outdatedFirmware, outdated);
}

void TestSettingsApply::changedSectionsOnly()
{
    QSettings store;
    std::vector<quint8> image(DashImage::Size, 0);
    std::vector<quint8> pdm(PdmImage::ImageSize, 0);
    VelmoSettings dash;
    PdmSettings pdmTree;
    SettingsImages images(image.data(), pdm.data(), store, &dash, &pdmTree);
    images.loadDefaultAllSettings();
    // A copy of the defaults, so the loop below can prove that a single byte moved.
    const std::vector<quint8> before = image;

    // One cell of skin 1, mode 2, and the common settings' language.
    QVariantList skins = dash.skinsPos();
    // Skin 1, mode 2, cell 3 lands at 1*204 + 2*34 + 3 = 275, consistent with skins of 204 bytes
    // made of 34-byte modes.
    QVariantList modes = skins[1].toList();
    QVariantList cells = modes[2].toList();
    cells[3] = 13u;
    modes[2] = cells;
    skins[1] = modes;
    dash.setSkinsPos(skins);
    dash.setSkinsPosHasChanges(true);
    // The result is the mask of sections written, and only the skin flag is set, so it is 1.
    QCOMPARE(DashApply::writeChangedSections(dash, image.data()), 1);
    QCOMPARE(int(image[275]), 13);
    for (size_t i = 0; i < image.size(); ++i)
        if (i != 275)
            QCOMPARE(image[i], before[i]);

    dash.commonSettings()->setIsRu(0);
    dash.setCommonSettingsHasChanges(true);
    // The skin flag is still set from above, so both sections are written and the mask is 1 | 8 =
    // 9. isRu is byte 3 of the common record at 5880.
    QCOMPARE(DashApply::writeChangedSections(dash, image.data()), 1 | 8);
    QCOMPARE(int(image[5880 + 3]), 0);
    // The common writer also seals the record.
    quint32 crc;
    std::memcpy(&crc, image.data() + 5880 + 976, 4);
    QCOMPARE(crc, crc32Mpeg2(image.data() + 5880, 976));
}

void TestSettingsApply::sensorConfigBit7Cleared()
{
    QSettings store;
    std::vector<quint8> image(DashImage::Size, 0);
    std::vector<quint8> pdm(PdmImage::ImageSize, 0);
    VelmoSettings dash;
    PdmSettings pdmTree;
    SettingsImages images(image.data(), pdm.data(), store, &dash, &pdmTree);
    images.loadDefaultAllSettings();
    TheSensorConfig *s = dash.sensors().at(3);
    s->setProperty("config", QVariant(uint(s->property("config").toUInt() | 0x80u | 0x04u)));
    dash.setSensorsHasChanges(true);
    QCOMPARE(DashApply::writeChangedSections(dash, image.data()), 2);
    // Sensor records are 60 bytes long starting at 2040, and the config is the little-endian word
    // at byte 2 of record 3.
    const quint16 written = quint16(image[2040 + 60 * 3 + 2] | (image[2040 + 60 * 3 + 3] << 8));
    QCOMPARE(written & 0x80, 0);
    QCOMPARE(written & 0x04, 0x04);
    // Bit 7 is cleared in the tree as well as in the image, while bit 2 survives in both.
    QCOMPARE(s->property("config").toUInt() & 0x80u, 0u);
}

void TestSettingsApply::pdmFunctionsAlwaysWritten()
{
    PdmSettings tree;
    PdmSettingsStruct image;
    // 0xEE marks the bytes the writer must leave alone when no section flag is set.
    std::memset(&image, 0xEE, sizeof image);
    PdmApply::writeChangedSections(tree, image);
    // No flag: the head, inputs and outputs stay as they were ...
    QCOMPARE(int(image.otherSettings.ecuProtocol), 0xEE);
    QCOMPARE(int(image.outputs[0].maxCurrent), 0xEE);
    // ... but every function record is rewritten (free slots are zero).
    for (const PdmFunctionStruct &f : image.functions)
        QCOMPARE(f.configBits, 0u);
}

void TestSettingsApply::passwordDigestAndImage()
{
    // The text yields a 64-byte digest, and its first eight bytes are pinned so that any change of
    // algorithm fails here.
    const QByteArray digest = PdmApply::passwordDigest(QStringLiteral("abc"));
    QCOMPARE(digest.size(), 64);
    QCOMPARE(digest.left(8).toHex(), QByteArray("ddaf35a193617aba"));
    PdmSettingsStruct image;
    PdmImage::writeDefaults(image, 7);
    image.otherSettings.flags = 0x41;
    PdmApply::writePassword(image, digest);
    // Writing a password sets bit 7 of the flags and keeps the other bits, so 0x41 becomes 0xC1.
    QCOMPARE(int(image.otherSettings.flags), 0xC1);
    // The digest fills bytes 20..83, and the block still passes its CRC check, so writePassword
    // reseals it.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&image) + 20, 64), digest);
    QVERIFY(PdmImage::isSound(QByteArray(reinterpret_cast<const char *>(&image), sizeof image)));
}

void TestSettingsApply::pwmThrottle()
{
    // allow(value, maximum, time) refuses a value sent within 100 ms of the last accepted one
    // unless it is 0 or equals the maximum. Each accepted value restarts the gap, as the sends at
    // 50, 150 and 152 ms show.
    PwmThrottle t;
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);
    QVERIFY(t.allow(40, 100, t0));
    QVERIFY(!t.allow(50, 100, t0.addMSecs(20)));
    QVERIFY(t.allow(100, 100, t0.addMSecs(50)));       // the largest value always goes
    QVERIFY(!t.allow(60, 100, t0.addMSecs(149)));      // 99 ms after the last send
    QVERIFY(t.allow(60, 100, t0.addMSecs(150)));       // 100 ms
    QVERIFY(t.allow(0, 100, t0.addMSecs(151)));        // 0 always goes
    QVERIFY(t.allow(255, 255, t0.addMSecs(152)));
    // 254 of 255 is neither end of the range, and only 1 ms has passed since the send at 152 ms.
    QVERIFY(!t.allow(254, 255, t0.addMSecs(153)));
}

void TestSettingsApply::pwmThrottleHoldsTheLastRefusedValue()
{
    using Held = QList<QPair<quint8, int>>;
    // With a fourth argument naming the command, a refused value is held for that command until
    // takeHeld is called once the gap has passed.
    PwmThrottle t;
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);
    QCOMPARE(t.heldDueIn(t0), qint64(-1));
    QVERIFY(t.allow(40, 100, t0, 2));
    QVERIFY(!t.allow(50, 100, t0.addMSecs(10), 2));
    QVERIFY(!t.allow(60, 100, t0.addMSecs(20), 2));      // the newer value replaces the held one
    QVERIFY(!t.allow(30, 255, t0.addMSecs(30), 25));     // another command is held beside it
    // The last send was at 0 ms, so held values fall due 100 - 30 = 70 ms later. A result of -1
    // means nothing is held.
    QCOMPARE(t.heldDueIn(t0.addMSecs(30)), qint64(70));
    QCOMPARE(t.takeHeld(t0.addMSecs(99)), Held());       // not before the gap has passed
    // The held values come back together, one per command, here command 2 before 25.
    QCOMPARE(t.takeHeld(t0.addMSecs(100)), (Held{{2, 60}, {25, 30}}));
    QCOMPARE(t.lastSent(), t0.addMSecs(100));            // taking them counts as a send
    QCOMPARE(t.heldDueIn(t0.addMSecs(100)), qint64(-1));

    // A value sent for a command drops the one held for it, not another's.
    QVERIFY(!t.allow(50, 100, t0.addMSecs(110), 2));
    QVERIFY(!t.allow(70, 100, t0.addMSecs(120), 3));
    // The maximum for command 2 goes at once and discards the 50 held for it. The 70 held for
    // command 3 stays and falls due 100 ms after this send, at 230.
    QVERIFY(t.allow(100, 100, t0.addMSecs(130), 2));
    QCOMPARE(t.takeHeld(t0.addMSecs(230)), (Held{{3, 70}}));
    t.allow(50, 100, t0.addMSecs(240), 2);
    // The call at 240 comes 10 ms after the take at 230, so its 50 is held. dropHeld discards it
    // without sending anything.
    t.dropHeld();
    QCOMPARE(t.heldDueIn(t0.addMSecs(240)), qint64(-1));
}

void TestSettingsApply::versionTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("version");
    QTest::addColumn<uint>("number");
    QTest::newRow("S114") << QByteArray("S114") << QStringLiteral("S1.14") << 114u;
    QTest::newRow("S115") << QByteArray("S115") << QStringLiteral("S1.15") << 115u;
    QTest::newRow("S095") << QByteArray("S095") << QStringLiteral("S0.95") << 95u;
    QTest::newRow("no number") << QByteArray("Sabc") << QStringLiteral("Sa.bc") << 0u;
}

void TestSettingsApply::versionTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, version);
    QFETCH(uint, number);
    quint32 parameter = 0;
    // The four characters are copied into the word in host byte order, so the decoders see the
    // bytes of the text.
    std::memcpy(&parameter, text.constData(), 4);
    // A dot goes after the second character. A text with no digits still formats but gives
    // firmware number 0.
    QCOMPARE(DeviceAnswers::versionText(parameter), version);
    QCOMPARE(DeviceAnswers::firmwareNumber(parameter), quint32(number));
}

void TestSettingsApply::startPointDegrees_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("degrees");
    // The code is degrees times 10^7 plus minutes times 10^5. 553000000 is 55 degrees and 30.00000
    // minutes, so 55 + 30/60 = 55.5; 373660000 gives 37 + 36.6/60 = 37.61. The sign applies to the
    // whole value.
    QTest::newRow("55 deg 30 min") << 553000000 << 55.5f;
    QTest::newRow("-55 deg 30 min") << -553000000 << -55.5f;
    QTest::newRow("37 deg 36.6 min") << 373660000 << 37.61f;
    QTest::newRow("zero") << 0 << 0.0f;
}

void TestSettingsApply::startPointDegrees()
{
    QFETCH(int, code);
    QFETCH(float, degrees);
    // A tolerance of 1e-5 absorbs float rounding.
    QVERIFY(qAbs(DeviceAnswers::startPointDegrees(code) - degrees) < 1e-5f);
}

void TestSettingsApply::resendTexts()
{
    // Only codes 1..3 have a text, numbered from #302 on. Codes 0 and 4 give an empty string.
    QVERIFY(DeviceAnswers::resendGiveUpText(1).startsWith(QStringLiteral("Упс #302\n")));
    QVERIFY(DeviceAnswers::resendGiveUpText(1).endsWith(QStringLiteral("обновление")));
    QVERIFY(DeviceAnswers::resendGiveUpText(2).startsWith(QStringLiteral("Упс #303\n")));
    QVERIFY(DeviceAnswers::resendGiveUpText(3).endsWith(QStringLiteral("обновление ")));
    QVERIFY(DeviceAnswers::resendGiveUpText(0).isEmpty());
    QVERIFY(DeviceAnswers::resendGiveUpText(4).isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsApply)
#include "tst_settingsapply.moc"
