/*
 * Qt Test checks for PdmFunctionSettings, a QObject holding one function record's settings. Each
 * test body builds a fresh instance, writes through typed setters or the QObject property system,
 * then compares stored values and counts settingsChanged emissions with a QSignalSpy. Data-driven
 * cases pair a _data slot that adds rows with a body that fetches them by column name. The cases
 * cover narrowing of written values, script-number conversion of configBits, fixed list lengths,
 * bit and child-function editing, reset, and the round trip through the PdmFunctionStruct byte
 * record.
 */
#include "pdmfunctionsettings.h"
#include "pdmsettingsstruct.h"
#include "velmoenums.h"

#include <QSignalSpy>
#include <QtTest>

// QtTest runs each private slot as a test function, and a slot ending in _data supplies rows to
// the slot of the same name without it.
class TestPdmFunctionSettings : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void narrowWrites_data();
    void narrowWrites();
    void scriptNumberWrites_data();
    void scriptNumberWrites();
    void sameValueEmitsNothing();
    void listsKeepTheirLength();
    void changeConfigBit_data();
    void changeConfigBit();
    void resetClearsEverything();
    void removeChildFunc_data();
    void removeChildFunc();
    void removeChildFunc_entries();
    void moveUpChildFunc_data();
    void moveUpChildFunc();
    void moveDownChildFunc_data();
    void moveDownChildFunc();
    void recordRoundTrip();
    void recordNameCut();
};

// Builds the 16-entry list shape that functionsOrder keeps: each value is cast to uint8_t, then
// zeros are appended until there are 16, so ids({3, 4}) gives {3, 4, 0, …, 0}; a longer input is
// not cut.
static QList<uint8_t> ids(std::initializer_list<int> values)
{
    QList<uint8_t> out;
    for (int v : values)
        out.append(uint8_t(v));
    while (out.size() < 16)
        out.append(0);
    return out;
}

void TestPdmFunctionSettings::construction()
{
    PdmFunctionSettings f;
    QCOMPARE(f.configBits(), 0u);
    QCOMPARE(f.functionsOrder(), QList<uint8_t>(16, 0));
    QCOMPARE(f.currentStateOveride_InChannelType(), QList<uint8_t>(4, 0));
    QVERIFY(f.functionName().isEmpty());
    QCOMPARE(f.property("listIndex").toUInt(), 0u);
    // Published in types the QML tools know.
    QCOMPARE(f.property("functionsCount").metaType().id(), QMetaType::Int);
    // A double holds every 32-bit unsigned value exactly, so configBits can carry all 32 bits
    // through a script number, as scriptNumberWrites relies on.
    QCOMPARE(f.property("configBits").metaType().id(), QMetaType::Double);
}

// Each row writes a uint through setProperty and expects only the low bits that fit the field to
// remain: 300 in an 8-bit field keeps 300 − 256 = 44, 70000 in a 16-bit field keeps 70000 − 65536
// = 4464, and configBits keeps all 32 bits.
void TestPdmFunctionSettings::narrowWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("written");
    QTest::addColumn<uint>("stored");
    QTest::newRow("inChannel 300") << "inChannel" << 300u << 44u;
    QTest::newRow("inChannelType 256") << "inChannelType" << 256u << 0u;
    QTest::newRow("listIndex 511") << "listIndex" << 511u << 255u;
    QTest::newRow("src_dev 260") << "src_dev" << 260u << 4u;
    QTest::newRow("functionsCount 272") << "functionsCount" << 272u << 16u;
    QTest::newRow("conditionOperator 257") << "conditionOperator" << 257u << 1u;
    QTest::newRow("trueDelay 65537") << "trueDelayHystOrFlash" << 65537u << 1u;
    QTest::newRow("constMax 70000") << "constMaxValueToCompareWith" << 70000u << 4464u;
    QTest::newRow("operators 0x1ffff") << "operatorsBetweenFunctions" << 0x1FFFFu << 0xFFFFu;
    QTest::newRow("configBits full") << "configBits" << 0xFFFFFFFFu << 0xFFFFFFFFu;
}

void TestPdmFunctionSettings::narrowWrites()
{
    QFETCH(QString, name);
    QFETCH(uint, written);
    QFETCH(uint, stored);
    PdmFunctionSettings f;
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    QVERIFY(f.setProperty(name.toLatin1(), written));
    QCOMPARE(f.property(name.toLatin1()).toUInt(), stored);
    // A fresh object holds zero, so a row whose narrowed value is 0, such as inChannelType 256,
    // changes nothing and must emit no signal.
    QCOMPARE(spy.count(), stored == 0 ? 0 : 1);
}

// The 32 configuration bits, published as a script number, take a written
// number as the script engine takes one to an unsigned 32-bit integer.
void TestPdmFunctionSettings::scriptNumberWrites_data()
{
    QTest::addColumn<double>("written");
    QTest::addColumn<uint>("stored");
    // Out-of-range numbers wrap modulo 2^32 after dropping the fraction toward zero: 2^32 + 5
    // gives 5, −1.5 becomes −1 and so 0xFFFFFFFF, while NaN and infinity give 0.
    QTest::newRow("top bit") << 2147483648.0 << 0x80000000u;
    QTest::newRow("all bits") << 4294967295.0 << 0xFFFFFFFFu;
    QTest::newRow("-1") << -1.0 << 0xFFFFFFFFu;
    QTest::newRow("top bit as int32") << -2147483648.0 << 0x80000000u;
    QTest::newRow("2^32 + 5") << 4294967301.0 << 5u;
    QTest::newRow("fraction") << 6.9 << 6u;
    QTest::newRow("negative fraction") << -1.5 << 0xFFFFFFFFu;
    QTest::newRow("NaN") << qQNaN() << 0u;
    QTest::newRow("infinity") << qInf() << 0u;
}

void TestPdmFunctionSettings::scriptNumberWrites()
{
    QFETCH(double, written);
    QFETCH(uint, stored);
    PdmFunctionSettings f;
    // Starting from 0x1234 makes the rows that store 0 an actual change, so a write that was
    // ignored would fail the comparison.
    f.setConfigBits(0x1234u);
    QVERIFY(f.setProperty("configBits", written));
    QCOMPARE(f.configBits(), stored);
    // Reading back as a double checks that the getter reports the unsigned value, not a negative
    // one, for rows with the top bit set.
    QCOMPARE(f.property("configBits").toDouble(), double(stored));
}

void TestPdmFunctionSettings::sameValueEmitsNothing()
{
    PdmFunctionSettings f;
    f.setFunctionName(QStringLiteral("Вентилятор"));
    f.setInChannel(7);
    f.setFunctionsOrder(ids({3, 4}));
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    f.setFunctionName(QStringLiteral("Вентилятор"));
    f.setInChannel(7);
    f.setInChannel(7 + 256); // same after narrowing
    f.setFunctionsOrder(ids({3, 4}));
    QCOMPARE(spy.count(), 0);
    // Only the last of the 16 entries differs, so the single emission shows the setter compares
    // the whole list rather than a prefix.
    QList<uint8_t> changed = ids({3, 4});
    changed[15] = 9;
    f.setFunctionsOrder(changed);
    QCOMPARE(spy.count(), 1);
}

void TestPdmFunctionSettings::listsKeepTheirLength()
{
    PdmFunctionSettings f;
    // Short lists are padded with zeros and long ones cut to the fixed length: three entries
    // become 16, twenty entries keep their first 16, and the override list is held at 4.
    f.setFunctionsOrder({1, 2, 3});
    QCOMPARE(f.functionsOrder(), ids({1, 2, 3}));
    f.setFunctionsOrder(QList<uint8_t>(20, 5));
    QCOMPARE(f.functionsOrder(), QList<uint8_t>(16, 5));
    f.setCurrentStateOveride_InChannelType({9});
    QCOMPARE(f.currentStateOveride_InChannelType(), (QList<uint8_t>{9, 0, 0, 0}));
}

void TestPdmFunctionSettings::changeConfigBit_data()
{
    // Setting a bit that is already set or clearing one already clear emits nothing; indexes 32
    // and above leave the bits untouched, and 0x42 with bit 1 cleared gives 0x40.
    QTest::addColumn<uint>("before");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("state");
    QTest::addColumn<uint>("after");
    QTest::addColumn<int>("emitted");
    QTest::newRow("set bit 6") << 0u << 6 << true << 0x40u << 1;
    QTest::newRow("set already set") << 0x40u << 6 << true << 0x40u << 0;
    QTest::newRow("clear bit 1") << 0x42u << 1 << false << 0x40u << 1;
    QTest::newRow("clear already clear") << 0x40u << 1 << false << 0x40u << 0;
    QTest::newRow("bit 31") << 0u << 31 << true << 0x80000000u << 1;
    QTest::newRow("bit 32 ignored") << 0u << 32 << true << 0u << 0;
    QTest::newRow("bit 255 ignored") << 1u << 255 << false << 1u << 0;
}

void TestPdmFunctionSettings::changeConfigBit()
{
    QFETCH(uint, before);
    QFETCH(int, bit);
    QFETCH(bool, state);
    QFETCH(uint, after);
    QFETCH(int, emitted);
    PdmFunctionSettings f;
    f.setConfigBits(before);
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    // The bit index is passed as uint8_t, so 255 is the largest index a row can test.
    f.changeConfigBit(uint8_t(bit), state);
    QCOMPARE(f.configBits(), after);
    QCOMPARE(spy.count(), emitted);
}

void TestPdmFunctionSettings::resetClearsEverything()
{
    PdmFunctionSettings f;
    f.setFunctionName(QStringLiteral("Counter"));
    f.setConfigBits(1u << VelmoEnums::FunctionIsCounter);
    f.setInChannelType(8);
    f.setInChannel(12);
    f.setAdditionalInChannelType(1);
    f.setAdditionalInChannel(2);
    f.setTrueDelayHystOrFlash(100);
    f.setFalseDelayHystOrFlash(200);
    f.setConstValueToCompareWith(3);
    f.setAdditionalConstValueToCompareWith(4);
    f.setConstMaxValueToCompareWith(5);
    f.setConstMinValueToCompareWith(6);
    f.setFunctionsCount(2);
    f.setConditionOperator(3);
    f.setOperatorsBetweenFunctions(0x55);
    f.setFunctionsOrder(ids({1, 2, 3}));
    f.setCurrentStateOveride_InChannelType({1, 2, 3, 4});
    f.setListIndex(9);
    f.setSrc_dev(4);

    // reset must emit once in total, not once per cleared field.
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    f.reset();
    QCOMPARE(spy.count(), 1);
    const QMetaObject *mo = f.metaObject();
    // Starting at propertyOffset skips QObject's own properties and visits only those declared by
    // the class, so a newly added property is checked without editing this loop.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QVariant v = p.read(&f);
        if (p.metaType().id() == QMetaType::QString)
            QVERIFY2(v.toString().isEmpty(), p.name());
        else if (p.metaType() == QMetaType::fromType<QList<uint8_t>>())
            QVERIFY2(!v.value<QList<uint8_t>>().isEmpty() && v.value<QList<uint8_t>>() == QList<uint8_t>(v.value<QList<uint8_t>>().size(), 0), p.name());
        else
            QVERIFY2(v.toUInt() == 0, p.name());
    }
    // Reset refills the lists with zeros at their fixed lengths rather than emptying them.
    QCOMPARE(f.functionsOrder().size(), 16);
    QCOMPARE(f.currentStateOveride_InChannelType().size(), 4);
}

void TestPdmFunctionSettings::removeChildFunc_data()
{
    // Removing child i (i > 0) drops operator bit i − 1 and shifts the higher bits down by one;
    // index 0 drops bit 0. Example: 0b1011 without child 2 keeps bit 0, and old bits 2 and 3 (0
    // and 1) move to bits 1 and 2, giving 0b101. The count falls by one, while an index below 0 or
    // at or past functionsCount returns false, changes nothing and emits nothing.
    QTest::addColumn<int>("count");
    QTest::addColumn<uint>("operators");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("operatorsAfter");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("index 2 of 0b1011") << 5 << 0b1011u << 2 << true << 0b101u << 4;
    QTest::newRow("index 0 of 0b101") << 4 << 0b101u << 0 << true << 0b10u << 3;
    QTest::newRow("index 1 of 0b110") << 4 << 0b110u << 1 << true << 0b11u << 3;
    QTest::newRow("last of 16") << 16 << 0xC001u << 15 << true << 0x4001u << 15;
    QTest::newRow("index 16") << 16 << 0xFFu << 16 << false << 0xFFu << 16;
    QTest::newRow("index -1") << 3 << 0x3u << -1 << false << 0x3u << 3;
    QTest::newRow("at functionsCount") << 3 << 0x3u << 3 << false << 0x3u << 3;
    QTest::newRow("past functionsCount") << 0 << 0x0u << 5 << false << 0x0u << 0;
}

void TestPdmFunctionSettings::removeChildFunc()
{
    QFETCH(int, count);
    QFETCH(uint, operators);
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(uint, operatorsAfter);
    QFETCH(int, countAfter);
    PdmFunctionSettings f;
    f.setFunctionsCount(uint8_t(count));
    f.setOperatorsBetweenFunctions(uint16_t(operators));
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    QCOMPARE(f.removeChildFunc(index), result);
    QCOMPARE(uint(f.operatorsBetweenFunctions()), operatorsAfter);
    QCOMPARE(int(f.functionsCount()), countAfter);
    QCOMPARE(spy.count(), result ? 1 : 0);
}

void TestPdmFunctionSettings::removeChildFunc_entries()
{
    // Distinct values 100 to 115 show where each entry lands: removing index 2 shifts the later
    // entries forward and appends a zero, so the length stays 16.
    PdmFunctionSettings f;
    QList<uint8_t> order;
    for (int i = 0; i < 16; ++i)
        order.append(uint8_t(100 + i));
    f.setFunctionsOrder(order);
    f.setFunctionsCount(16);
    QVERIFY(f.removeChildFunc(2));
    QList<uint8_t> expected = order;
    expected.removeAt(2);
    expected.append(0);
    QCOMPARE(f.functionsOrder(), expected);
    QCOMPARE(f.functionsOrder().size(), 16);
}

void TestPdmFunctionSettings::moveUpChildFunc_data()
{
    // Moving child i up swaps order entries i − 1 and i, and operator bits i − 2 and i − 1; for
    // index 1 only bit 0 lies between the pair, so the bits stay. Example: index 3 turns 0b010
    // into 0b100. These rows accept indexes 1 to 15.
    QTest::addColumn<uint>("operators");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("operatorsAfter");
    QTest::addColumn<QList<uint8_t>>("orderAfter");
    QTest::newRow("index 1 keeps operators") << 0b01u << 1 << true << 0b01u << ids({11, 10, 12, 13});
    QTest::newRow("index 3 swaps bits 1 and 2") << 0b010u << 3 << true << 0b100u << ids({10, 11, 13, 12});
    // Entries 14 and 15 are both padding zeros, so the expected list has the same values as the
    // starting one.
    QTest::newRow("index 15") << 0x4000u << 15 << true << 0x2000u << []{ QList<uint8_t> l = ids({10, 11, 12, 13}); l.swapItemsAt(14, 15); return l; }();
    QTest::newRow("index 0") << 0b11u << 0 << false << 0b11u << ids({10, 11, 12, 13});
    QTest::newRow("index 16") << 0b11u << 16 << false << 0b11u << ids({10, 11, 12, 13});
}

void TestPdmFunctionSettings::moveUpChildFunc()
{
    QFETCH(uint, operators);
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(uint, operatorsAfter);
    QFETCH(QList<uint8_t>, orderAfter);
    PdmFunctionSettings f;
    f.setFunctionsOrder(ids({10, 11, 12, 13}));
    f.setFunctionsCount(4);
    f.setOperatorsBetweenFunctions(uint16_t(operators));
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    QCOMPARE(f.moveUpChildFunc(index), result);
    QCOMPARE(uint(f.operatorsBetweenFunctions()), operatorsAfter);
    QCOMPARE(f.functionsOrder(), orderAfter);
    QCOMPARE(spy.count(), result ? 1 : 0);
}

void TestPdmFunctionSettings::moveDownChildFunc_data()
{
    // Moving child i down swaps order entries i and i + 1, and operator bits i − 1 and i, with
    // index 0 keeping the bits; indexes below 0 and from functionsCount − 1 upward are rejected.
    QTest::addColumn<uint>("operators");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("operatorsAfter");
    QTest::addColumn<QList<uint8_t>>("orderAfter");
    QTest::newRow("index 0 keeps operators") << 0b01u << 0 << true << 0b01u << ids({11, 10, 12, 13});
    QTest::newRow("index 2 swaps bits 1 and 2") << 0b010u << 2 << true << 0b100u << ids({10, 11, 13, 12});
    QTest::newRow("index 15") << 0b11u << 15 << false << 0b11u << ids({10, 11, 12, 13});
    QTest::newRow("index -1") << 0b11u << -1 << false << 0b11u << ids({10, 11, 12, 13});
    QTest::newRow("at functionsCount") << 0b11u << 4 << false << 0b11u << ids({10, 11, 12, 13});
    QTest::newRow("last child") << 0b11u << 3 << false << 0b11u << ids({10, 11, 12, 13});
}

void TestPdmFunctionSettings::moveDownChildFunc()
{
    QFETCH(uint, operators);
    QFETCH(int, index);
    QFETCH(bool, result);
    QFETCH(uint, operatorsAfter);
    QFETCH(QList<uint8_t>, orderAfter);
    PdmFunctionSettings f;
    f.setFunctionsOrder(ids({10, 11, 12, 13}));
    f.setFunctionsCount(4);
    f.setOperatorsBetweenFunctions(uint16_t(operators));
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    QCOMPARE(f.moveDownChildFunc(index), result);
    QCOMPARE(uint(f.operatorsBetweenFunctions()), operatorsAfter);
    QCOMPARE(f.functionsOrder(), orderAfter);
    QCOMPARE(spy.count(), result ? 1 : 0);
}

void TestPdmFunctionSettings::recordRoundTrip()
{
    // A realistic counter record with every byte of every field non-trivial.
    PdmFunctionStruct in;
    // Zeroing first fills padding and the name's tail with known bytes, which the whole-record
    // byte comparison at the end depends on.
    std::memset(&in, 0, sizeof(in));
    const QByteArray name = QStringLiteral("Счётчик кругов").toUtf8();
    // The UTF-8 bytes are copied without a terminator; the zeroed struct supplies it.
    std::memcpy(in.functionName, name.constData(), size_t(name.size()));
    in.configBits = 0x2C12;
    in.inChannelType = 15;
    in.inChannel = 3;
    in.additionalInChannelType = 1;
    in.additionalInChannel = 19;
    in.trueDelayHystOrFlash = 0x1234;
    in.falseDelayHystOrFlash = 0xFEDC;
    in.constValueToCompareWith = 7;
    in.additionalConstValueToCompareWith = 31;
    in.constMaxValueToCompareWith = 0xFFFF;
    in.constMinValueToCompareWith = 0x8001;
    in.functionsCount = 4;
    in.conditionOperator = 9;
    in.operatorsBetweenFunctions = 0xA5C3;
    for (int i = 0; i < 16; ++i)
        in.functionsOrder[i] = quint8(199 - i * 7);
    for (int i = 0; i < 4; ++i)
        in.currentStateOveride_InChannelType[i] = quint8(i * 5 + 1);
    in.listIndex = 42;
    in.src_dev = 5;

    PdmFunctionSettings f;
    QSignalSpy spy(&f, &PdmFunctionSettings::settingsChanged);
    f.fromStruct(in);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.functionName(), QStringLiteral("Счётчик кругов"));
    // 0x8001 has the top bit of a 16-bit field set, checking that it reads back unsigned.
    QCOMPARE(f.property("constMinValueToCompareWith").toUInt(), 0x8001u);
    QCOMPARE(f.functionsOrder().at(15), quint8(199 - 105));

    PdmFunctionStruct out;
    // toStruct writes into a zeroed struct so that unwritten bytes match the zeroed input record.
    std::memset(&out, 0, sizeof(out));
    f.toStruct(out);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&out), sizeof(out)),
             QByteArray(reinterpret_cast<const char *>(&in), sizeof(in)));
}

void TestPdmFunctionSettings::recordNameCut()
{
    PdmFunctionStruct r;
    // Filling with 0x55 marks every byte, so any byte toStruct leaves untouched still reads 0x55.
    std::memset(&r, 0x55, sizeof(r));
    PdmFunctionSettings f;
    // 25 two-byte letters make 50 bytes; only 19 whole letters (38 bytes) fit before the
    // terminator at byte 38, since a 20th letter would leave no room for it.
    f.setFunctionName(QString(25, QChar(0x0416))); // 25 two-byte letters
    f.toStruct(r);
    QCOMPARE(QByteArray(r.functionName, 39), QString(19, QChar(0x0416)).toUtf8() + QByteArray(1, '\0'));
    QCOMPARE(quint8(r.functionName[39]), quint8(0x55)); // behind the terminator: untouched
    QCOMPARE(r.zero[0], quint8(0x55));                   // spare bytes are not written
}

// Runs the tests under a core application without a GUI; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPdmFunctionSettings)
#include "tst_pdmfunctionsettings.moc"
