/*
 * Qt Test cases for the keypad settings object PdmKeypadConfig and the KeypadTypes helpers around
 * it. The kind table is checked row by row for its texts, default CAN id and serial, button count
 * and the flags that say what each settings screen may edit. The config-bit helpers are checked
 * against sample bit masks. Setter tests use QSignalSpy on settingsChanged to show that only real
 * changes emit, and that lists of the wrong length are refused with a warning. Round-trip tests
 * move data between PdmKeypadConfig and the raw PdmKeypadStruct record through fromStruct and
 * toStruct, comparing bytes, fixed offsets and every declared property.
 */
#include "fixedtext.h"
#include "keypadtypes.h"
#include "pdmkeypadconfig.h"
#include "tools.h"
#include "velmoenums.h"

#include <QtTest>
#include <cstring>

class TestPdmKeypadConfig : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void kinds_data();
    void kinds();
    void kindTableIsComplete();
    void unknownKind();
    void configBits_data();
    void configBits();
    void listWrites();
    void listLengthsAreFixed();
    void chooseKind_data();
    void chooseKind();
    void blinkMarineSlotNormalised_data();
    void blinkMarineSlotNormalised();
    void recordRoundTrip();
    void objectRoundTrip();
    void recordNames();
};

namespace {

// Gives every property a distinct non-default value, so a round trip that drops or swaps a field
// shows up. The button and input names mix Cyrillic and ASCII, so multibyte UTF-8 text is covered,
// and the input modes cycle through 0, 1 and 4.
void fill(PdmKeypadConfig &k)
{
    k.setLedsAndWs2812bBrightness(0xA5);
    k.setRedColor(10);
    k.setGreenColor(200);
    k.setBlueColor(7);
    // 0x05 sets bits 0 and 2, which configBits_data lists as used and configured here.
    k.setKeypadConfigBits(0x05);
    k.setKeypadType(VelmoEnums::Device_EcumasterKeypad12);
    k.setKeypadSerial(0x15);
    QStringList names;
    for (int b = 0; b < 16; ++b)
        names << (b % 2 ? QStringLiteral("Фары %1").arg(b) : QStringLiteral("Pump %1").arg(b));
    k.setButtonsNames(names);
    QList<quint8> modes;
    QStringList inputs;
    for (int j = 0; j < 24; ++j) {
        modes << quint8(j % 3 == 0 ? 0 : j % 3 == 1 ? 1 : 4);
        inputs << QStringLiteral("Вход %1").arg(j);
    }
    k.setDoz124InputsConfig(modes);
    k.setDoz124InputsNames(inputs);
    k.setCanId(0x180);
    // The three colour masks differ from each other, so a mix-up between the red, green and blue
    // fields fails objectRoundTrip.
    k.setRedFunctionsActiveBits(0x8001);
    k.setGreenFunctionsActiveBits(0x00F0);
    k.setBlueFunctionsActiveBits(0x0F00);
    QList<quint8> r, g, bl;
    // Red counts up 0..15, green counts down from 199 and blue counts up from 100, giving the
    // values objectRoundTrip looks for at fixed offsets.
    for (int b = 0; b < 16; ++b) {
        r << quint8(b);
        g << quint8(199 - b);
        bl << quint8(100 + b);
    }
    k.setLedRedFunction(r);
    k.setLedGreenFunction(g);
    k.setLedBlueFunction(bl);
}

// Renders each property the class declares beyond QObject's own as name=value text, so two objects
// can be compared field by field with a readable diff. Byte lists become comma-terminated numbers,
// and string lists are joined with '|'.
QStringList dump(const QObject &o)
{
    QStringList out;
    const QMetaObject *mo = o.metaObject();
    // Starting at QObject's property count skips the inherited properties such as objectName,
    // leaving only the keypad settings.
    for (int p = QObject::staticMetaObject.propertyCount(); p < mo->propertyCount(); ++p) {
        const QVariant v = mo->property(p).read(&o);
        QString text;
        if (v.metaType() == QMetaType::fromType<QList<quint8>>()) {
            for (quint8 b : v.value<QList<quint8>>())
                text += QString::number(b) + QLatin1Char(',');
        } else if (v.metaType() == QMetaType::fromType<QStringList>()) {
            text = v.toStringList().join(QLatin1Char('|'));
        } else {
            text = v.toString();
        }
        out << QLatin1String(mo->property(p).name()) + QLatin1Char('=') + text;
    }
    return out;
}

QByteArray bytesOf(const PdmKeypadStruct &r)
{
    // Copies the whole struct, padding included, so byte comparisons also cover bytes that no
    // field names.
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

} // namespace

// A fresh object has zero scalars, and each list already has its fixed length: 16 button names and
// 16 bytes per LED function, 24 input modes and 24 input names. QStringList(16) holds 16 empty
// strings.
void TestPdmKeypadConfig::construction()
{
    PdmKeypadConfig k;
    QCOMPARE(k.keypadConfigBits(), quint8(0));
    QCOMPARE(k.keypadType(), quint8(0));
    QCOMPARE(k.canId(), quint16(0));
    // With config bits 0, neither bit 0 nor bit 2 is set, so the slot holds no keypad.
    QVERIFY(!KeypadTypes::holdsKeypad(k.keypadConfigBits()));
    QCOMPARE(k.buttonsNames(), QStringList(16));
    QCOMPARE(k.doz124InputsConfig(), QList<quint8>(24, 0));
    QCOMPARE(k.doz124InputsNames(), QStringList(24));
    QCOMPARE(k.ledRedFunction(), QList<quint8>(16, 0));
    QCOMPARE(k.ledGreenFunction(), QList<quint8>(16, 0));
    QCOMPARE(k.ledBlueFunction(), QList<quint8>(16, 0));
}

void TestPdmKeypadConfig::kinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<int>("canId");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("buttons");
    // Columns: kind id, text for the selection list, shortened name, default CAN id, default
    // serial and button count. The rows for types 11, 26 and 10 share CAN id 0x180 and serial 0x15
    // but differ in button count.
    QTest::newRow("Keypad7") << 8 << "Velmo 1x7" << "Velmo 1x7" << 0x118 << 0xFFFF << 7;
    QTest::newRow("Keypad8") << 9 << "Velmo 2x4" << "Velmo 2x4" << 0x118 << 0xFFFF << 8;
    QTest::newRow("BlinkUpTo8") << 11 << "Blink Marine 4-8 (Link, Ecumaster ID 0x15)"
                                << "Blink Marine 4-8 (Link, Ecumaster...)" << 0x180 << 0x15 << 8;
    QTest::newRow("Blink10") << 26 << "Blink Marine 10 (Link, Ecumaster ID 0x15)"
                             << "Blink Marine 10 (Link, Ecumaster...)" << 0x180 << 0x15 << 10;
    QTest::newRow("Blink12") << 10 << "Blink Marine 12 (Link, Ecumaster ID 0x15)"
                             << "Blink Marine 12 (Link, Ecumaster...)" << 0x180 << 0x15 << 12;
    QTest::newRow("GrayHillCanOpen") << 12 << "GrayHill-CanOpen (Motec use ID 0xA, Haltech use ID 0xC)"
                                     << "GrayHill-CanOpen (Motec, Haltech...)" << 0x700 << 0xA << 16;
    QTest::newRow("GrayHillJ1939") << 23 << "GrayHill-J1939 (CAN 250kbit)" << "GrayHill-J1939"
                                   << 0x000 << 0x80 << 16;
    QTest::newRow("BMW") << 21 << "BMW iDrive" << "BMW iDrive" << 0x267 << 0xFFFF << 16;
    QTest::newRow("KivraI") << 24 << "Kivra-I-X" << "Kivra-I-X" << 0x180 << 0x0000 << 16;
    QTest::newRow("KivraRGB") << 27 << "Kivra-I-X-RGB" << "Kivra-I-X-RGB" << 0x180 << 0x0000 << 16;
}

void TestPdmKeypadConfig::kinds()
{
    QFETCH(int, type);
    QFETCH(QString, listText);
    QFETCH(QString, shortName);
    QFETCH(int, canId);
    QFETCH(int, serial);
    QFETCH(int, buttons);
    // find returns an entry of the kind table, and the default CAN id and serial are read from it;
    // the texts and button count come from the id-based helpers.
    const KeypadTypes::KeypadKind *kind = KeypadTypes::find(type);
    QVERIFY(kind);
    QCOMPARE(KeypadTypes::listText(type), listText);
    QCOMPARE(KeypadTypes::shortName(type), shortName);
    QCOMPARE(int(kind->defaultCanId), canId);
    QCOMPARE(int(kind->defaultSerial), serial);
    QCOMPARE(KeypadTypes::buttonsCount(type), buttons);
}

void TestPdmKeypadConfig::kindTableIsComplete()
{
    const auto &table = KeypadTypes::kinds();
    // Exactly ten kinds, each keypadType appearing once, matching the ten rows of kinds_data.
    QCOMPARE(table.size(), 10);
    QSet<int> seen;
    for (const auto &kind : table) {
        QVERIFY(!seen.contains(kind.keypadType));
        seen.insert(kind.keypadType);
        // Each kind id must also be a DeviceModelId enum value whose name contains Keypad or
        // Joystic, which ties the table to the device enum.
        const QString name = Tools::enumValueName(QStringLiteral("DeviceModelId"), kind.keypadType);
        QVERIFY2(name.contains(QLatin1String("Keypad")) || name.contains(QLatin1String("Joystic")),
                 qPrintable(name));
        // What the screens may edit, per kind.
        const bool bmw = kind.keypadType == VelmoEnums::Device_BMW_IDrive_Joystic;
        const bool kivra = kind.keypadType == VelmoEnums::Device_Kivra_I_Keypad
            || kind.keypadType == VelmoEnums::Device_Kivra_RGB_Keypad;
        // Flag rules: only Device_BMW_IDrive_Joystic has a fixed serial and no brightness
        // settings. Only the two Device_Kivra_* kinds allow editing the CAN id, and they lack
        // indicator brightness. Only Device_Keypad7, Device_Keypad8 and
        // Device_GrayHill_J1939_Keypad set sharedUse. Colour is selectable on Device_Keypad7,
        // Device_Keypad8 and every isBlinkMarine kind.
        QCOMPARE(kind.serialEditable, !bmw);
        QCOMPARE(kind.canIdEditable, kivra);
        QCOMPARE(kind.backlightBrightness, !bmw);
        QCOMPARE(kind.indicatorBrightness, !bmw && !kivra);
        QCOMPARE(kind.sharedUse, kind.keypadType == VelmoEnums::Device_Keypad7
                     || kind.keypadType == VelmoEnums::Device_Keypad8
                     || kind.keypadType == VelmoEnums::Device_GrayHill_J1939_Keypad);
        QCOMPARE(kind.colourSelectable, kind.keypadType == VelmoEnums::Device_Keypad7
                     || kind.keypadType == VelmoEnums::Device_Keypad8 || kind.isBlinkMarine);
    }
}

void TestPdmKeypadConfig::unknownKind()
{
    // Ids outside the table, including 0 and 255, give no kind. For them buttonsCount falls back
    // to 16 and shortName to an empty string.
    for (int type : {0, 4, 13, 25, 28, 255}) {
        QCOMPARE(KeypadTypes::find(type), nullptr);
        QCOMPARE(KeypadTypes::buttonsCount(type), 16);
        QCOMPARE(KeypadTypes::shortName(type), QString());
    }
    PdmKeypadConfig k;
    k.setCanId(0x123);
    // chooseKind refuses an unknown id and returns false without touching the slot, so the CAN id
    // set just before survives.
    QVERIFY(!KeypadTypes::chooseKind(&k, 99));
    QCOMPARE(k.canId(), quint16(0x123));
}

void TestPdmKeypadConfig::configBits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("configuredHere");
    // Bit 0 marks the keypad as configured here and bit 2 marks it as used. holdsKeypad is true
    // when either bit is set, so 0x01 and 0x04 each hold a keypad while 0x02 alone does not.
    QTest::newRow("none") << 0x00 << false << false;
    QTest::newRow("sleep only") << 0x02 << false << false;
    QTest::newRow("used, configured elsewhere") << 0x04 << true << false;
    QTest::newRow("used and configured here") << 0x05 << true << true;
    QTest::newRow("configured here") << 0x01 << true << true;
}

void TestPdmKeypadConfig::configBits()
{
    QFETCH(int, bits);
    QFETCH(bool, holds);
    QFETCH(bool, configuredHere);
    QCOMPARE(KeypadTypes::holdsKeypad(quint8(bits)), holds);
    // ConfigureThisKeypadBit must be bit 0: of these rows, only 0x05 and 0x01 expect it.
    QCOMPARE(bool(bits & KeypadTypes::ConfigureThisKeypadBit), configuredHere);
}

void TestPdmKeypadConfig::listWrites()
{
    PdmKeypadConfig k;
    // settingsChanged counts only writes that actually change a value.
    QSignalSpy spy(&k, &PdmKeypadConfig::settingsChanged);
    QStringList names(16);
    // Writing 16 empty names over the default 16 empty names emits nothing.
    k.setButtonsNames(names);
    QCOMPARE(spy.count(), 0);
    names[3] = QStringLiteral("Старт");
    k.setButtonsNames(names);
    QCOMPARE(spy.count(), 1);
    k.setButtonsNames(names); // the same list again
    QCOMPARE(spy.count(), 1);
    // setProperty returns true, so the property is writable, yet the unchanged list still emits
    // nothing.
    QVERIFY(k.setProperty("buttonsNames", QStringList(names)));
    QCOMPARE(spy.count(), 1);
    QList<quint8> red(16, 0);
    red[15] = 199;
    k.setLedRedFunction(red);
    // Only the first of two identical LED writes emits, taking the count from 1 to 2; the serial
    // pair below takes it to 3.
    k.setLedRedFunction(red);
    QCOMPARE(spy.count(), 2);
    k.setKeypadSerial(0x15);
    k.setKeypadSerial(0x15);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(k.ledRedFunction().at(15), quint8(199));
}

void TestPdmKeypadConfig::listLengthsAreFixed()
{
    PdmKeypadConfig k;
    QSignalSpy spy(&k, &PdmKeypadConfig::settingsChanged);
    // Each expected warning is registered before the call that prints it, and a registered message
    // that never appears fails the test.
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: buttonsNames needs 16 entries, got 17");
    k.setButtonsNames(QStringList(17, QStringLiteral("x")));
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: doz124InputsConfig needs 24 entries, got 16");
    k.setDoz124InputsConfig(QList<quint8>(16, 1));
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: doz124InputsNames needs 24 entries, got 0");
    k.setDoz124InputsNames({});
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: ledRedFunction needs 16 entries, got 15");
    k.setLedRedFunction(QList<quint8>(15, 1));
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: ledGreenFunction needs 16 entries, got 24");
    k.setLedGreenFunction(QList<quint8>(24, 1));
    QTest::ignoreMessage(QtWarningMsg, "Keypad settings: ledBlueFunction needs 16 entries, got 1");
    k.setLedBlueFunction(QList<quint8>(1, 1));
    // Every wrong-length list is refused whole: no signal is emitted, and each list keeps its
    // fixed size of 16 or 24.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(k.buttonsNames().size(), 16);
    QCOMPARE(k.doz124InputsConfig().size(), 24);
    QCOMPARE(k.doz124InputsNames().size(), 24);
    QCOMPARE(k.ledRedFunction().size(), 16);
    QCOMPARE(k.ledGreenFunction().size(), 16);
    QCOMPARE(k.ledBlueFunction().size(), 16);
}

void TestPdmKeypadConfig::chooseKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // The slot starts with colour 10/20/30.
    QTest::newRow("Keypad7 keeps colour") << 8 << 10 << 20 << 30;
    // Type 11 keeps red and green and only sets blue to 7.
    QTest::newRow("Blink Marine white") << 11 << 10 << 20 << 7;
    // Types 12, 27 and 21 overwrite all three channels with the same fixed triple.
    QTest::newRow("GrayHill fixed colour") << 12 << 3 << 253 << 181;
    QTest::newRow("Kivra fixed colour") << 27 << 3 << 253 << 181;
    QTest::newRow("BMW fixed colour") << 21 << 3 << 253 << 181;
}

void TestPdmKeypadConfig::chooseKind()
{
    QFETCH(int, type);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    PdmKeypadConfig k;
    k.setRedColor(10);
    k.setGreenColor(20);
    k.setBlueColor(30);
    // 0x07 sets bits 0, 1 and 2, so the expected 0x02 afterwards shows which bits chooseKind
    // clears.
    k.setKeypadConfigBits(0x07);
    QVERIFY(KeypadTypes::chooseKind(&k, type));
    const KeypadTypes::KeypadKind *kind = KeypadTypes::find(type);
    QCOMPARE(int(k.keypadType()), type);
    // Choosing a kind copies its default CAN id and serial from the table into the slot.
    QCOMPARE(k.canId(), kind->defaultCanId);
    QCOMPARE(k.keypadSerial(), kind->defaultSerial);
    QCOMPARE(int(k.redColor()), red);
    QCOMPARE(int(k.greenColor()), green);
    QCOMPARE(int(k.blueColor()), blue);
    QCOMPARE(k.keypadConfigBits(), quint8(0x02)); // bits 0 and 2 cleared, sleep kept
}

void TestPdmKeypadConfig::blinkMarineSlotNormalised_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("canId");
    QTest::addColumn<bool>("changed");
    // In these rows, only a slot of type 10 or 26 with serial 0xFFFF and CAN id 0x195 is
    // rewritten. A different id, a different serial or type 8 leaves the slot alone.
    QTest::newRow("blink 12 old ids") << 10 << 0xFFFF << 0x195 << true;
    QTest::newRow("blink 10 old ids") << 26 << 0xFFFF << 0x195 << true;
    QTest::newRow("blink other id") << 11 << 0xFFFF << 0x196 << false;
    QTest::newRow("blink other serial") << 11 << 0x16 << 0x195 << false;
    QTest::newRow("velmo keypad") << 8 << 0xFFFF << 0x195 << false;
}

void TestPdmKeypadConfig::blinkMarineSlotNormalised()
{
    QFETCH(int, type);
    QFETCH(int, serial);
    QFETCH(int, canId);
    QFETCH(bool, changed);
    PdmKeypadConfig k;
    k.setKeypadType(quint8(type));
    k.setKeypadSerial(quint16(serial));
    k.setCanId(quint16(canId));
    QCOMPARE(KeypadTypes::normaliseBlinkMarineSlot(&k), changed);
    // When it changes, the slot takes serial 0x15 and CAN id 0x180, the defaults kinds_data lists
    // for those types. Otherwise both values keep their inputs and the call returns false.
    QCOMPARE(int(k.keypadSerial()), changed ? 0x15 : serial);
    QCOMPARE(int(k.canId()), changed ? 0x180 : canId);
}

// A record read into an object and written back gives the same bytes,
// reserved tail and the bytes behind name terminators included.
void TestPdmKeypadConfig::recordRoundTrip()
{
    PdmKeypadStruct record;
    // The fixed seed 99 makes the random fill the same on every run. Every byte gets a random
    // value, so the reserved bytes and the bytes after each name's terminator hold noise that
    // toStruct must reproduce.
    QRandomGenerator gen(99);
    auto *b = reinterpret_cast<quint8 *>(&record);
    for (size_t i = 0; i < sizeof(record); ++i)
        b[i] = quint8(gen.bounded(256));
    for (int n = 0; n < 16; ++n)
        FixedText::write(record.buttonsNames[n], QStringLiteral("Кнопка %1").arg(n));
    for (int j = 0; j < 24; ++j)
        FixedText::write(record.doz124InputsNames[j], j % 5 ? QStringLiteral("In %1").arg(j) : QString());
    const QByteArray original = bytesOf(record);

    PdmKeypadConfig k;
    QSignalSpy spy(&k, &PdmKeypadConfig::settingsChanged);
    k.fromStruct(record);
    // fromStruct loads the whole record with a single settingsChanged.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(k.buttonsNames().size(), 16);
    QCOMPARE(k.doz124InputsNames().size(), 24);
    QCOMPARE(k.buttonsNames().at(15), QStringLiteral("Кнопка 15"));
    QCOMPARE(k.canId(), record.canId);

    // toStruct writes onto a copy of the source record. Bytes it does not own must already match,
    // and every byte it rewrites must come out equal to the original.
    PdmKeypadStruct written = record;
    k.toStruct(written);
    QCOMPARE(bytesOf(written), original);
}

void TestPdmKeypadConfig::objectRoundTrip()
{
    PdmKeypadConfig k, back;
    fill(k);
    PdmKeypadStruct record;
    // 0xEE marks every byte, so the checks below can tell written bytes from untouched ones.
    std::memset(&record, 0xEE, sizeof(record));
    k.toStruct(record);
    const QByteArray rec = bytesOf(record);
    // The record is little-endian: CAN id 0x180 is stored as 80 01 and red bits 0x8001 as 01 80.
    QCOMPARE(rec.mid(1312, 2), QByteArray::fromHex("8001"));       // canId 0x180
    QCOMPARE(rec.mid(1314, 2), QByteArray::fromHex("0180"));       // red bits 0x8001
    QCOMPARE(quint8(rec.at(5)), quint8(10));                         // keypadType
    // The red, green and blue LED function lists are 16 bytes each, at 1320, 1336 and 1352. Byte
    // 15 of red is 15, byte 0 of green is 199 and byte 1 of blue is 100 + 1.
    QCOMPARE(quint8(rec.at(1320 + 15)), quint8(15));
    QCOMPARE(quint8(rec.at(1336)), quint8(199));
    QCOMPARE(quint8(rec.at(1352 + 1)), quint8(101));
    // mid(1368) matching exactly 88 bytes also pins the record size at 1456.
    QCOMPARE(rec.mid(1368), QByteArray(88, char(0xEE)));           // reserved tail untouched
    back.fromStruct(record);
    // Reading the record into a second object must reproduce every declared property of the first.
    QCOMPARE(dump(back), dump(k));
}

void TestPdmKeypadConfig::recordNames()
{
    PdmKeypadConfig k;
    QStringList names(16);
    // Button name slots are 32 bytes holding UTF-8 text plus a terminator, so 31 ASCII letters
    // fill a slot exactly.
    names[0] = QString(31, QLatin1Char('a'));
    names[1] = QString(20, QChar(0x0444));     // 40 bytes: 15 letters kept
    names[2] = QString(40, QLatin1Char('z'));
    k.setButtonsNames(names);
    PdmKeypadStruct record;
    std::memset(&record, 0x7A, sizeof(record));
    k.toStruct(record);
    // 31 letters plus one NUL use all 32 bytes.
    QCOMPARE(QByteArray(record.buttonsNames[0], 32), QByteArray(31, 'a') + '\0');
    // U+0444 takes 2 bytes, so 15 letters are 30 bytes plus the NUL; a 16th letter would need 33
    // bytes. The text is cut at a whole character, leaving byte 31 at the 0x7A fill.
    QCOMPARE(FixedText::read(record.buttonsNames[1]), QString(15, QChar(0x0444)));
    QCOMPARE(record.buttonsNames[1][31], char(0x7A));
    // Overlong ASCII is cut to 31 characters.
    QCOMPARE(FixedText::read(record.buttonsNames[2]), QString(31, QLatin1Char('z')));
    // An empty name writes only the terminator, and the rest of the slot keeps the fill.
    QCOMPARE(record.buttonsNames[3][0], '\0');
    QCOMPARE(record.buttonsNames[3][1], char(0x7A));
}

QTEST_GUILESS_MAIN(TestPdmKeypadConfig)
#include "tst_pdmkeypadconfig.moc"
