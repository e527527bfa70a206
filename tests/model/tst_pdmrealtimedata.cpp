/*
 * Qt Test cases for PdmRealtimeData, the live values decoded from a 400-byte message. A hand-built
 * message with known values at fixed little-endian offsets is fed to fillFromMessage, and each
 * property is checked after decoding, including the signed temperature and signed analog values.
 * Other cases cover the refusal of every other message size and the word-and-bit lookup of
 * getFuncState. They also cover reset and clear, which both keep the ECU sensors but only reset
 * emits dataChanged, and how list and scalar setters report changes.
 */
#include "pdmrealtimedata.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

class TestPdmRealtimeData : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void fillFromMessage();
    void fillRefusesOtherSizes_data();
    void fillRefusesOtherSizes();
    void getFuncState_data();
    void getFuncState();
    void resetKeepsEcuSensors();
    void clearEmitsNothing();
    void listWrites();
    void scalarWrites();
};

// A message laid out by offsets, independently of the record struct.
static QByteArray goldenMessage()
{
    // Unwritten bytes stay zero, including 312 to 335, between the CAN analog inputs and the ECU
    // sensors.
    QByteArray m(400, '\0');
    auto u8 = [&](int off, quint8 v) { m[off] = char(v); };
    // qToLittleEndian fixes the byte order independently of the host, so the offsets and values
    // mean the same on any machine.
    auto u16 = [&](int off, quint16 v) { qToLittleEndian(v, m.data() + off); };
    auto u32 = [&](int off, quint32 v) { qToLittleEndian(v, m.data() + off); };
    u32(0, 123456);
    u16(4, 0xFFF6);         // board -10 C
    u16(6, 41);
    u16(8, 12345);
    u16(10, 13800);
    // Offsets 16 to 63 hold 24 ADC words. 76, 108 and 172 start the 32 retry bytes, the 32 current
    // words and the 32 PWM duty bytes.
    u32(12, 0x000A0005);
    for (int i = 0; i < 24; ++i)
        u16(16 + 2 * i, quint16(1000 + i));
    u32(64, 0x3FFFFFFF);
    u32(68, 0x00000004);
    u32(72, 0x80000000);
    for (int i = 0; i < 32; ++i) {
        u8(76 + i, quint8(i));
        u16(108 + 2 * i, quint16(100 * i));
        u8(172 + i, quint8(100 - i));
    }
    u32(204, 0xDEADBEEF);   // unused
    for (int i = 0; i < 8; ++i)
        u32(208 + 4 * i, 0x01010101u << (i % 8));
    for (int i = 0; i < 32; ++i)
        u8(240 + i, quint8(200 + i));
    u32(272, 0x3);
    u32(276, 0xF0F0F0F0);
    for (int i = 0; i < 16; ++i)
        u16(280 + 2 * i, quint16(i == 0 ? 0x8000 : i * 11));
    for (int i = 0; i < 32; ++i)
        u16(336 + 2 * i, quint16(-i * 3));
    return m;
}

void TestPdmRealtimeData::construction()
{
    PdmRealtimeData d;
    QCOMPARE(d.doz124AdcValues().size(), 24);
    QCOMPARE(d.outputsRetriesDone().size(), 32);
    QCOMPARE(d.outputsCurrent().size(), 32);
    QCOMPARE(d.pwmDuties().size(), 32);
    QCOMPARE(d.functionsState().size(), 8);
    QCOMPARE(d.countersValue().size(), 32);
    QCOMPARE(d.pdmCAN_AI().size(), 16);
    QCOMPARE(d.ecuSensors().size(), 32);
    QCOMPARE(d.boardTemperature(), 0);
    // 19 properties are declared by PdmRealtimeData itself, beyond the inherited ones.
    QCOMPARE(d.metaObject()->propertyCount() - d.metaObject()->propertyOffset(), 19);
}

void TestPdmRealtimeData::fillFromMessage()
{
    PdmRealtimeData d;
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    QVERIFY(d.fillFromMessage(goldenMessage()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.pdmSerialNumber(), 123456u);
    QCOMPARE(d.boardTemperature(), -10);
    // Read through the property system as well, so the QVariant path must keep the sign.
    QCOMPARE(d.property("boardTemperature").toInt(), -10);
    QCOMPARE(d.stmTemperature(), 41);
    QCOMPARE(d.totalCurrent(), 12345u);
    QCOMPARE(d.battVoltage(), 13800u);
    QCOMPARE(d.inputsState(), 0x000A0005u);
    // Each list value matches its generator: 1000 + 23, 100 * 31, 100 - 31, 200 + 31 and 15 * 11.
    QCOMPARE(d.doz124AdcValues().at(23), 1023);
    QCOMPARE(d.outputsState(), 0x3FFFFFFFu);
    QCOMPARE(d.outputsOvercurrentFlags(), 4u);
    QCOMPARE(d.outputsFaultFlags(), 0x80000000u);
    QCOMPARE(d.outputsRetriesDone().at(31), 31);
    QCOMPARE(d.outputsCurrent().at(31), 3100);
    QCOMPARE(d.pwmDuties().at(31), 69);
    QCOMPARE(d.functionsState().at(7), 0x01010101u << 7);
    QCOMPARE(d.countersValue().at(0), 200);
    QCOMPARE(d.countersValue().at(31), 231);
    QCOMPARE(d.pdmFlags(), 3u);
    QCOMPARE(d.pdmCAN_DI(), 0xF0F0F0F0u);
    QCOMPARE(d.pdmCAN_AI().at(0), -32768);
    QCOMPARE(d.pdmCAN_AI().at(15), 165);
    QCOMPARE(d.ecuSensors().at(0), 0);
    QCOMPARE(d.ecuSensors().at(31), -93);
    QCOMPARE(d.ecuSensors().size(), 32);
}

void TestPdmRealtimeData::fillRefusesOtherSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    // 336 bytes is refused like every size other than exactly 400.
    QTest::newRow("record only") << 336;
    QTest::newRow("399") << 399;
    QTest::newRow("401") << 401;
}

void TestPdmRealtimeData::fillRefusesOtherSizes()
{
    QFETCH(int, size);
    PdmRealtimeData d;
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    QByteArray payload = goldenMessage();
    // resize truncates for the smaller sizes and pads 401 with 0x7F.
    payload.resize(size, '\x7F');
    QVERIFY(!d.fillFromMessage(payload));
    // A refused message changes nothing and emits nothing.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(d.pdmSerialNumber(), 0u);
    QCOMPARE(d.countersValue(), QList<int>(32, 0));
}

void TestPdmRealtimeData::getFuncState_data()
{
    QTest::addColumn<int>("f");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("bit");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("31") << 31 << 0 << 31;
    QTest::newRow("32") << 32 << 1 << 0;
    // Function f sits in word f / 32 at bit f % 32, so 199 = 6 * 32 + 7.
    QTest::newRow("199") << 199 << 6 << 7;
    QTest::newRow("255") << 255 << 7 << 31;
}

void TestPdmRealtimeData::getFuncState()
{
    QFETCH(int, f);
    QFETCH(int, word);
    QFETCH(int, bit);
    PdmRealtimeData d;
    QList<uint> words(8, 0);
    words[word] = 1u << bit;
    d.setFunctionsState(words);
    QVERIFY(d.getFuncState(uint8_t(f)));
    // Every other function reads false.
    for (int g = 0; g < 256; ++g) {
        if (g != f)
            QVERIFY2(!d.getFuncState(uint8_t(g)), qPrintable(QString::number(g)));
    }
    // Inverting the pattern sets every other bit and clears only the bit for f, so a true result
    // here would mean the lookup read another bit.
    words[word] = ~(1u << bit);
    for (int i = 0; i < 8; ++i)
        if (i != word)
            words[i] = 0xFFFFFFFFu;
    d.setFunctionsState(words);
    QVERIFY(!d.getFuncState(uint8_t(f)));
}

void TestPdmRealtimeData::resetKeepsEcuSensors()
{
    PdmRealtimeData d;
    QVERIFY(d.fillFromMessage(goldenMessage()));
    const QList<int> ecu = d.ecuSensors();
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    // reset zeroes every value except ecuSensors and emits dataChanged once.
    d.reset();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.ecuSensors(), ecu);
    QCOMPARE(d.boardTemperature(), 0);
    QCOMPARE(d.pdmSerialNumber(), 0u);
    QCOMPARE(d.pdmFlags(), 0u);
    QCOMPARE(d.doz124AdcValues(), QList<int>(24, 0));
    QCOMPARE(d.outputsCurrent(), QList<int>(32, 0));
    QCOMPARE(d.functionsState(), QList<uint>(8, 0));
    QCOMPARE(d.pdmCAN_AI(), QList<int>(16, 0));
}

void TestPdmRealtimeData::clearEmitsNothing()
{
    PdmRealtimeData d;
    QVERIFY(d.fillFromMessage(goldenMessage()));
    const QList<int> ecu = d.ecuSensors();
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    // clear zeroes the same values as reset but emits no signal, and the lists keep their lengths.
    d.clear();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(d.ecuSensors(), ecu);
    QCOMPARE(d.countersValue(), QList<int>(32, 0));
    QCOMPARE(d.pwmDuties().size(), 32);
}

void TestPdmRealtimeData::listWrites()
{
    PdmRealtimeData d;
    QVERIFY(d.fillFromMessage(goldenMessage()));
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    QList<int> currents = d.outputsCurrent();
    // Writing back the list it already holds emits nothing.
    d.setOutputsCurrent(currents);
    QCOMPARE(spy.count(), 0);
    currents[7] = 4242;
    d.setOutputsCurrent(currents);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.outputsCurrent().at(7), 4242);
    // A shorter list keeps the length: missing entries read 0.
    d.setPwmDuties({1, 2});
    QCOMPARE(d.pwmDuties().size(), 32);
    QCOMPARE(d.pwmDuties().at(1), 2);
    QCOMPARE(d.pwmDuties().at(2), 0);
}

void TestPdmRealtimeData::scalarWrites()
{
    PdmRealtimeData d;
    QSignalSpy spy(&d, &PdmRealtimeData::dataChanged);
    d.setBoardTemperature(25);
    // The repeated write of the same value emits nothing.
    d.setBoardTemperature(25);
    QCOMPARE(spy.count(), 1);
    // setProperty goes through the setter and emits like a direct call.
    QVERIFY(d.setProperty("battVoltage", 14100u));
    QCOMPARE(d.battVoltage(), 14100u);
    QCOMPARE(spy.count(), 2);
}

QTEST_GUILESS_MAIN(TestPdmRealtimeData)
#include "tst_pdmrealtimedata.moc"
