/*
 * Checks how lamp, action and keypad settings objects convert to and from their packed device
 * records, and when they emit change signals. Each test builds a raw record by hand, using memcpy,
 * a memset fill pattern or seeded noise from filledKeypad. It pushes the record through fromStruct
 * or a setter, then compares the properties or the bytes that toStruct writes back against fixed
 * expectations. Fill bytes such as 0x66 and 0x44 mark the bytes toStruct should leave alone, so a
 * stray write shows up in the byte comparison. init makes any warning logged during a test fail
 * that test.
 */
#include "dashrecords.h"
#include "testsupport.h"
#include "velmokeypad.h"
#include "velmolamp.h"

#include <QMetaProperty>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

namespace {

// Copies the n raw bytes at p so whole records or slices of them can be compared with QCOMPARE; n
// is narrowed to int for the QByteArray constructor.
QByteArray bytesOf(const void *p, size_t n)
{
    return QByteArray(static_cast<const char *>(p), int(n));
}

// Starting at QObject's property count skips objectName, so the list holds only the properties
// added below QObject, in meta-object order.
QStringList propertyNames(const QMetaObject &mo)
{
    QStringList names;
    // Everything above QObject's own properties, inherited ones included.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i)
        names << QString::fromLatin1(mo.property(i).name());
    return names;
}

// A keypad record of noise with valid names (text, terminator, noise).
VelmoKeypadStruct filledKeypad(quint32 seed)
{
    // A fixed seed makes the noise repeatable, so a failing round trip fails the same way every
    // run.
    QRandomGenerator gen(seed);
    VelmoKeypadStruct r;
    auto *b = reinterpret_cast<quint8 *>(&r);
    for (size_t i = 0; i < sizeof(r); ++i)
        b[i] = quint8(gen.bounded(256));
    // Type 9 with CAN id 0x195 is the one combination in keypadReplacement's rows that fromStruct
    // keeps as read, so the noise ends up in the object instead of being replaced.
    r.keypadType = 9;
    r.canId = 0x195;
    for (int k = 0; k < 16; ++k) {
        // The word takes 12 UTF-8 bytes, then a space and at most two digits, so at most 15 bytes
        // before the terminator; bytes after the terminator keep their noise, which the round trip
        // must reproduce.
        const QByteArray name = QStringLiteral("Кнопка %1").arg(k + 1).toUtf8();
        std::memcpy(r.buttonsNames[k], name.constData(), size_t(name.size()));
        r.buttonsNames[k][name.size()] = 0;
    }
    return r;
}

} // namespace

class TestDashLampsKeypads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void propertyOrder();
    void lampRecord_data();
    void lampRecord();
    void actionRecordSameLayout();
    void lampSignals();

    void keypadDefaults();
    void keypadReplacement_data();
    void keypadReplacement();
    void keypadRoundTrip();
    void keypadNameCut();
    void keypadShortListsWritten();
    void keypadSignals();
    void keypadFactoryIdentityBytes();
};

void TestDashLampsKeypads::initTestCase()
{
    TestSupport::setAppNames();
    TestSupport::failOnCriticalMessages();
}

void TestDashLampsKeypads::init()
{
    // Matching every message turns any warning logged during a test into a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestDashLampsKeypads::propertyOrder()
{
    const QStringList lamp = {"inChannelType", "inChannel", "isInverse", "isPullUp"};
    // Lamps and actions expose one identical property list in one order.
    QCOMPARE(propertyNames(VelmoLamp::staticMetaObject), lamp);
    QCOMPARE(propertyNames(VelmoAction::staticMetaObject), lamp);
    const QStringList keypad = {"ledsAndWs2812bBrightness", "redColor", "greenColor", "blueColor",
                                "keypadConfigBits", "keypadType", "keypadSerial", "buttonsNames",
                                "canId", "redFunctionsActiveBits", "greenFunctionsActiveBits",
                                "blueFunctionsActiveBits", "ledRedFunction", "ledGreenFunction",
                                "ledBlueFunction"};
    QCOMPARE(propertyNames(VelmoKeypad::staticMetaObject), keypad);
    const QMetaObject &mo = VelmoKeypad::staticMetaObject;
    // Every property VelmoKeypad declares itself must notify through settingsChanged.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        QCOMPARE(QByteArray(mo.property(i).notifySignal().name()), QByteArray("settingsChanged"));
}

void TestDashLampsKeypads::lampRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("pullUp");
    QTest::addColumn<QByteArray>("written");
    // Only bit 0 (inverse) and bit 1 (pull-up) of the third byte matter: 0xFF reads as both set
    // and is written back as 0x03, and 0xFE keeps only bit 1, giving 0x02. The fourth byte is
    // written as 0 whatever was read.
    QTest::newRow("flags 0xFF") << QByteArray("\x0C\x05\xFF\x9A", 4) << 12 << 5 << true << true
                                << QByteArray("\x0C\x05\x03\x00", 4);
    QTest::newRow("inverse only") << QByteArray("\x1D\x1F\x01\x00", 4) << 29 << 31 << true << false
                                  << QByteArray("\x1D\x1F\x01\x00", 4);
    QTest::newRow("pull-up, unused bits set") << QByteArray("\x03\x02\xFE\x00", 4) << 3 << 2 << false << true
                                              << QByteArray("\x03\x02\x02\x00", 4);
    QTest::newRow("none") << QByteArray(4, 0) << 0 << 0 << false << false << QByteArray(4, 0);
}

void TestDashLampsKeypads::lampRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(bool, inverse);
    QFETCH(bool, pullUp);
    QFETCH(QByteArray, written);
    LampStruct r;
    std::memcpy(&r, record.constData(), 4);
    VelmoLamp lamp;
    QSignalSpy spy(&lamp, &VelmoLamp::dataChanged);
    lamp.fromStruct(&r);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(lamp.inChannelType()), type);
    QCOMPARE(int(lamp.inChannel()), channel);
    QCOMPARE(lamp.isInverse(), inverse);
    QCOMPARE(lamp.isPullUp(), pullUp);
    LampStruct out;
    // The 0x66 fill shows whether toStruct writes each of the four compared bytes.
    std::memset(&out, 0x66, sizeof(out));
    lamp.toStruct(&out);
    QCOMPARE(bytesOf(&out, 4), written);
}

void TestDashLampsKeypads::actionRecordSameLayout()
{
    // Same byte order as LampStruct: channel type, channel, flags, spare; only the inverse bit is
    // set here.
    ActionStruct r = {15, 7, 0x01, 0};
    VelmoAction action;
    action.fromStruct(&r);
    QCOMPARE(action.inChannelType(), uint8_t(15));
    QCOMPARE(action.inChannel(), uint8_t(7));
    QVERIFY(action.isInverse());
    QVERIFY(!action.isPullUp());
    action.setIsPullUp(true);
    action.toStruct(&r);
    // Setting pull-up adds bit 1 to the inverse bit already read, so 0x01 becomes 0x03.
    QCOMPARE(bytesOf(&r, 4), QByteArray("\x0F\x07\x03\x00", 4));
}

void TestDashLampsKeypads::lampSignals()
{
    VelmoLamp lamp;
    QSignalSpy spy(&lamp, &VelmoLamp::dataChanged);
    // Both setters receive the default values, so they emit nothing; the repeated
    // setInChannelType(12) emits only once, on the real change.
    lamp.setIsInverse(false);
    lamp.setInChannel(0);
    QCOMPARE(spy.count(), 0);
    lamp.setInChannelType(12);
    lamp.setInChannelType(12);
    QCOMPARE(spy.count(), 1);
}

void TestDashLampsKeypads::keypadDefaults()
{
    VelmoKeypad k;
    // A default keypad holds 16 empty names and 16 entries per LED function list, not empty lists.
    QCOMPARE(k.buttonsNames(), QStringList(QVector<QString>(16)));
    QCOMPARE(k.ledRedFunction().size(), 16);
    QCOMPARE(k.keypadType(), uint8_t(0));
    QCOMPARE(k.canId(), uint16_t(0));
}

void TestDashLampsKeypads::keypadReplacement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("canId");
    QTest::addColumn<int>("configBits");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("expectedConfigBits");
    // In these rows every record except type 9 with CAN id 0x195 is replaced on read, and
    // replacement sets bit 1 of the config bits: 0 becomes 2, 5 becomes 7, 1 becomes 3. The kept
    // row stays 5.
    QTest::newRow("all zero") << 0 << 0 << 0 << true << 2;
    QTest::newRow("type 10, CAN id 0, bits 5") << 10 << 0 << 5 << true << 7;
    QTest::newRow("type 0, CAN id 0x195") << 0 << 0x195 << 1 << true << 3;
    QTest::newRow("type 9, CAN id 0x195") << 9 << 0x195 << 5 << false << 5;
}

void TestDashLampsKeypads::keypadReplacement()
{
    QFETCH(int, type);
    QFETCH(int, canId);
    QFETCH(int, configBits);
    QFETCH(bool, replaced);
    QFETCH(int, expectedConfigBits);
    VelmoKeypadStruct r;
    std::memset(&r, 0, sizeof(r));
    r.keypadType = quint8(type);
    r.canId = quint16(canId);
    r.keypadConfigBits = quint8(configBits);
    // Distinct non-default values let the test tell read values apart from replacement values.
    r.ledsAndWs2812bBrightness = 0x31;
    r.redColor = 1;
    r.greenColor = 2;
    r.blueColor = 3;
    r.keypadSerial = 77;
    r.greenFunctionsActiveBits = 0x8001;
    r.ledBlueFunction[15] = 59;
    VelmoKeypad k;
    QSignalSpy spy(&k, &VelmoKeypad::settingsChanged);
    k.fromStruct(&r);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(k.keypadConfigBits()), expectedConfigBits);
    // Replacement changes type, CAN id, serial, brightness and colours; the other branch checks
    // that they come back as read.
    if (replaced) {
        QCOMPARE(k.keypadType(), uint8_t(8));
        QCOMPARE(k.canId(), uint16_t(0x118));
        QCOMPARE(k.keypadSerial(), uint16_t(0xFFFF));
        QCOMPARE(k.ledsAndWs2812bBrightness(), uint8_t(0xF6));
        QCOMPARE(k.redColor(), uint8_t(255));
        QCOMPARE(k.greenColor(), uint8_t(255));
        QCOMPARE(k.blueColor(), uint8_t(255));
    } else {
        QCOMPARE(int(k.keypadType()), type);
        QCOMPARE(int(k.canId()), canId);
        QCOMPARE(k.keypadSerial(), uint16_t(77));
        QCOMPARE(k.ledsAndWs2812bBrightness(), uint8_t(0x31));
        QCOMPARE(k.blueColor(), uint8_t(3));
    }
    // names, active bits and LED functions stay as read either way
    QCOMPARE(k.buttonsNames(), QStringList(QVector<QString>(16)));
    QCOMPARE(k.greenFunctionsActiveBits(), uint16_t(0x8001));
    QCOMPARE(k.ledBlueFunction().at(15).toUInt(), 59u);
}

void TestDashLampsKeypads::keypadRoundTrip()
{
    const VelmoKeypadStruct original = filledKeypad(23);
    VelmoKeypad k;
    k.fromStruct(&original);
    QCOMPARE(k.buttonsNames().at(12), QStringLiteral("Кнопка 13"));
    QCOMPARE(k.canId(), uint16_t(0x195));
    QCOMPARE(k.ledGreenFunction().at(3).toUInt(), uint(original.ledGreenFunction[3]));
    VelmoKeypadStruct written = original;
    k.toStruct(&written);
    // toStruct writes over a copy of the original, so equal bytes mean it wrote back exactly what
    // fromStruct read, noise after the name terminators included.
    QCOMPARE(bytesOf(&written, sizeof(written)), bytesOf(&original, sizeof(original)));

    // read again from what was written: same values
    VelmoKeypad again;
    again.fromStruct(&written);
    const QMetaObject &mo = VelmoKeypad::staticMetaObject;
    // Reading the written record again must give equal values for every keypad property, not just
    // the three checked above.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
        QVERIFY2(mo.property(i).read(&k) == mo.property(i).read(&again), mo.property(i).name());
}

void TestDashLampsKeypads::keypadNameCut()
{
    VelmoKeypadStruct r;
    // The 0x44 fill marks bytes that toStruct leaves alone.
    std::memset(&r, 0x44, sizeof(r));
    VelmoKeypad k;
    QStringList names(QVector<QString>(16));
    names[0] = QString(33, QLatin1Char('n'));
    names[1] = QString(16, QChar(0x0424));   // Ф, two bytes each
    k.setButtonsNames(names);
    k.toStruct(&r);
    // Name slots are 32 bytes, so 33 ASCII letters are cut to 31 plus a terminator.
    QCOMPARE(QByteArray(r.buttonsNames[0], 32), QByteArray(31, 'n') + QByteArray(1, 0));
    // Sixteen Ф take 32 bytes, leaving no room for a terminator, so the cut falls on a character
    // boundary: 15 characters (30 bytes) with the terminator at byte 30.
    QCOMPARE(QByteArray(r.buttonsNames[1], 31), QString(15, QChar(0x0424)).toUtf8() + QByteArray(1, 0));
    QCOMPARE(r.buttonsNames[1][31], char(0x44));   // behind the terminator: untouched
    // An empty name writes only its terminator.
    QCOMPARE(r.buttonsNames[2][0], char(0));
    QCOMPARE(r.buttonsNames[2][1], char(0x44));
}

void TestDashLampsKeypads::keypadShortListsWritten()
{
    VelmoKeypadStruct r;
    std::memset(&r, 0x44, sizeof(r));
    VelmoKeypad k;
    k.setButtonsNames({QStringLiteral("Фары")});
    // Lists shorter than 16 are padded with zeros, and 300 is stored in one byte as 300 mod 256 =
    // 44, which is 0x2C.
    k.setLedRedFunction({1, 2, 300});
    k.toStruct(&r);
    QCOMPARE(QString::fromUtf8(r.buttonsNames[0]), QStringLiteral("Фары"));
    // Names missing from a short list are written as empty strings.
    for (int b = 1; b < 16; ++b)
        QCOMPARE(r.buttonsNames[b][0], char(0));
    QCOMPARE(bytesOf(r.ledRedFunction, 16), QByteArray("\x01\x02\x2C", 3) + QByteArray(13, 0));
    // The green list was never set, so its 16 default entries write zeros over the 0x44 fill.
    QCOMPARE(bytesOf(r.ledGreenFunction, 16), QByteArray(16, 0));
}

void TestDashLampsKeypads::keypadSignals()
{
    VelmoKeypad k;
    QSignalSpy spy(&k, &VelmoKeypad::settingsChanged);
    // Brightness defaults to 0, so setting 0 emits nothing; setters emit only on an actual change.
    k.setLedsAndWs2812bBrightness(0);
    QCOMPARE(spy.count(), 0);
    k.setLedsAndWs2812bBrightness(0x5A);
    k.setLedsAndWs2812bBrightness(0x5A);
    QCOMPARE(spy.count(), 1);
    // Lists and names compare by content: setting an equal list stays silent, while changing one
    // entry emits.
    k.setLedRedFunction(k.ledRedFunction());
    QCOMPARE(spy.count(), 1);
    QVariantList red = k.ledRedFunction();
    red[4] = 17;
    k.setLedRedFunction(red);
    QCOMPARE(spy.count(), 2);
    k.setButtonsNames(k.buttonsNames());
    QCOMPARE(spy.count(), 2);
}

void TestDashLampsKeypads::keypadFactoryIdentityBytes()
{
    VelmoKeypadStruct r;
    std::memset(&r, 0, sizeof(r));
    // Only the identity fields are written. The test checks the first eight bytes and bytes
    // 520–521, and that everything else in the 576-byte record stays zero.
    VelmoKeypad::writeFactoryIdentity(&r);
    const QByteArray b = bytesOf(&r, sizeof(r));
    QCOMPARE(b.left(8), QByteArray("\xF6\xFF\xFF\xFF\x02\x08\xFF\xFF", 8));
    QCOMPARE(b.mid(520, 2), QByteArray("\x18\x01", 2));
    QCOMPARE(b.mid(8, 512), QByteArray(512, 0));
    QCOMPARE(b.mid(522), QByteArray(576 - 522, 0));
}

QTEST_GUILESS_MAIN(TestDashLampsKeypads)
#include "tst_dashlampskeypads.moc"
