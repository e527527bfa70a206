/*
 * Qt Test cases for PdmOutputSettings, the settings object of one output. They check the zero
 * state after construction and the defaults reset() applies depending on the rated current passed
 * in. They also check the PWM slot edits (remove, move up, move down) together with their active
 * bits, and a byte-exact round trip through PdmOutputStruct via fromStruct and toStruct.
 * QSignalSpy on settingsChanged confirms that each successful edit emits once and each refused
 * edit emits nothing.
 */
#include "pdmoutputsettings.h"
#include "pdmsettingsstruct.h"

#include <QSignalSpy>
#include <QtTest>

class TestPdmOutputSettings : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void reset_data();
    void reset();
    void removePwmFunc();
    void removePwmFunc_outOfRange();
    void movePwm_data();
    void movePwm();
    void recordRoundTrip();
};

void TestPdmOutputSettings::construction()
{
    PdmOutputSettings o;
    QCOMPARE(o.configBits(), 0u);
    QCOMPARE(o.maxCurrent(), uint8_t(0));
    QCOMPARE(o.retryCount(), uint8_t(0)); // reset() defaults are not applied
    // Both function lists have their fixed length of 16 from the start.
    QCOMPARE(o.functionsOrder(), QList<uint8_t>(16, 0));
    QCOMPARE(o.pwmFunctionsOrder(), QList<uint8_t>(16, 0));
}

void TestPdmOutputSettings::reset_data()
{
    QTest::addColumn<int>("rc");
    QTest::addColumn<int>("inrushDelay");
    QTest::addColumn<int>("maxInrush");
    // rc below 20 (0, 8, 19) gives an inrush delay of 1000 and a max inrush of 40; rc of 20 and
    // above gives 1500 and 80.
    QTest::newRow("19") << 19 << 1000 << 40;
    QTest::newRow("20") << 20 << 1500 << 80;
    QTest::newRow("0") << 0 << 1000 << 40;
    QTest::newRow("8") << 8 << 1000 << 40;
    QTest::newRow("25") << 25 << 1500 << 80;
}

void TestPdmOutputSettings::reset()
{
    QFETCH(int, rc);
    QFETCH(int, inrushDelay);
    QFETCH(int, maxInrush);
    PdmOutputSettings o;
    // Non-default values are set first so reset has something to clear. The spy starts afterwards,
    // so only reset's own signal is counted.
    o.setOutputName(QStringLiteral("Фары"));
    o.setConfigBits(0x1E);
    o.setMinCurrent(3);
    o.setFunctionsCount(3);
    o.setOperatorsBetweenFunctions(3);
    o.setFunctionsOrder({5, 6, 7});
    o.setPwmFunctionsOrder({1, 2});
    o.setPwmFunctionsActiveBits(3);
    QSignalSpy spy(&o, &PdmOutputSettings::settingsChanged);
    o.reset(uint8_t(rc));
    // The whole reset emits a single settingsChanged.
    QCOMPARE(spy.count(), 1);
    QVERIFY(o.outputName().isEmpty());
    QCOMPARE(o.configBits(), 1u);
    QCOMPARE(int(o.inrushDelay()), inrushDelay);
    QCOMPARE(int(o.maxInrushCurrent()), maxInrush);
    // maxCurrent takes rc as given. configBits becomes 1, and retry count 3, retry delay 2000 and
    // min duty 60 do not depend on rc.
    QCOMPARE(int(o.maxCurrent()), rc);
    QCOMPARE(int(o.minCurrent()), 0);
    QCOMPARE(int(o.retryCount()), 3);
    QCOMPARE(int(o.retryDelay()), 2000);
    QCOMPARE(int(o.minDuty()), 60);
    QCOMPARE(int(o.functionsCount()), 0);
    QCOMPARE(int(o.operatorsBetweenFunctions()), 0);
    // The lists return to 16 zeros even though they were last set with 3 and 2 entries.
    QCOMPARE(o.functionsOrder(), QList<uint8_t>(16, 0));
    QCOMPARE(o.pwmFunctionsOrder(), QList<uint8_t>(16, 0));
    QCOMPARE(int(o.pwmFunctionsActiveBits()), 0);
}

void TestPdmOutputSettings::removePwmFunc()
{
    PdmOutputSettings o;
    QList<uint8_t> duty;
    for (int i = 0; i < 16; ++i)
        duty.append(uint8_t(20 + i));
    o.setPwmFunctionsOrder(duty);
    o.setPwmFunctionsActiveBits(0xFFFF);
    QSignalSpy spy(&o, &PdmOutputSettings::settingsChanged);
    // Removing slot 5 zeroes only its duty and clears bit 5, turning 0xFFFF into 0xFFDF. Later
    // slots do not shift up.
    QVERIFY(o.removePwmFunc(5));
    duty[5] = 0;
    QCOMPARE(o.pwmFunctionsOrder(), duty);
    QCOMPARE(int(o.pwmFunctionsActiveBits()), 0xFFFF & ~(1 << 5));
    QCOMPARE(spy.count(), 1);
}

void TestPdmOutputSettings::removePwmFunc_outOfRange()
{
    PdmOutputSettings o;
    o.setPwmFunctionsActiveBits(0xFFFF);
    QSignalSpy spy(&o, &PdmOutputSettings::settingsChanged);
    // Index 16 is past the 16 slots, slot 0 has nothing above it and slot 15 has nothing below it.
    // Each call returns false, with no signal and the active bits untouched.
    QVERIFY(!o.removePwmFunc(16));
    QVERIFY(!o.moveUpPwmFunc(0));
    QVERIFY(!o.moveUpPwmFunc(16));
    QVERIFY(!o.moveDownPwmFunc(15));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(int(o.pwmFunctionsActiveBits()), 0xFFFF);
}

void TestPdmOutputSettings::movePwm_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<uint>("index");
    QTest::addColumn<uint>("activeBefore");
    QTest::addColumn<uint>("activeAfter");
    QTest::addColumn<int>("other");
    // slot 3 inactive, slot 4 active: slot 3 becomes active, slot 4 inactive
    QTest::newRow("up 4 into empty 3") << true << 4u << 0x10u << 0x08u << 3;
    // A move swaps the duty with the neighbour named in column other and swaps their active bits
    // as well. With both bits set (0x18) the mask stays the same, and bit 15 moving up becomes bit
    // 14 (0x8000 to 0x4000).
    QTest::newRow("up 4 onto active 3") << true << 4u << 0x18u << 0x18u << 3;
    QTest::newRow("up 15") << true << 15u << 0x8000u << 0x4000u << 14;
    QTest::newRow("down 4 into empty 5") << false << 4u << 0x10u << 0x20u << 5;
    QTest::newRow("down 4 onto active 5") << false << 4u << 0x30u << 0x30u << 5;
    // Moving down mirrors moving up: bit 4 (0x10) becomes bit 5 (0x20), and slot 0 can move down.
    QTest::newRow("down 0") << false << 0u << 0x01u << 0x02u << 1;
}

void TestPdmOutputSettings::movePwm()
{
    QFETCH(bool, up);
    QFETCH(uint, index);
    QFETCH(uint, activeBefore);
    QFETCH(uint, activeAfter);
    QFETCH(int, other);
    PdmOutputSettings o;
    QList<uint8_t> duty;
    for (int i = 0; i < 16; ++i)
        duty.append(uint8_t(100 + i));
    o.setPwmFunctionsOrder(duty);
    o.setPwmFunctionsActiveBits(uint16_t(activeBefore));
    QSignalSpy spy(&o, &PdmOutputSettings::settingsChanged);
    QVERIFY(up ? o.moveUpPwmFunc(index) : o.moveDownPwmFunc(index));
    QCOMPARE(spy.count(), 1);
    // The expected list is built by swapping the same two entries locally.
    duty.swapItemsAt(int(index), other);
    QCOMPARE(o.pwmFunctionsOrder(), duty);
    QCOMPARE(uint(o.pwmFunctionsActiveBits()), activeAfter);
}

void TestPdmOutputSettings::recordRoundTrip()
{
    PdmOutputStruct in;
    // Both structs are zeroed so their padding compares equal in the final byte comparison.
    std::memset(&in, 0, sizeof(in));
    const QByteArray name = QStringLiteral("Бензонасос 2").toUtf8();
    std::memcpy(in.outputName, name.constData(), size_t(name.size()));
    in.configBits = 0x15;
    in.inrushDelay = 1500;
    in.maxInrushCurrent = 80;
    in.maxCurrent = 25;
    in.minCurrent = 2;
    // 255 and 0xABCD use the full width of their fields, so any narrowing on the way through the
    // object shows up.
    in.retryCount = 255;
    in.retryDelay = 0xABCD;
    in.minDuty = 35;
    in.functionsCount = 3;
    in.operatorsBetweenFunctions = 0x0003;
    for (int i = 0; i < 16; ++i) {
        in.functionsOrder[i] = quint8(i < 3 ? 10 + i : 0);
        in.pwmFunctionsOrder[i] = quint8(150 + i);
    }
    in.pwmFunctionsActiveBits = 0x8421;

    PdmOutputSettings o;
    o.fromStruct(in);
    QCOMPARE(o.outputName(), QStringLiteral("Бензонасос 2"));
    QCOMPARE(o.retryDelay(), uint16_t(0xABCD));
    PdmOutputStruct out;
    std::memset(&out, 0, sizeof(out));
    o.toStruct(out);
    // toStruct into a zeroed struct must give back the input byte for byte.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&out), sizeof(out)),
             QByteArray(reinterpret_cast<const char *>(&in), sizeof(in)));
}

QTEST_GUILESS_MAIN(TestPdmOutputSettings)
#include "tst_pdmoutputsettings.moc"
