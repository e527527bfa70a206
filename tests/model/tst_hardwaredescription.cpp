/*
 * Checks the fixed PDM and dash hardware tables: per-output pins, currents and PWM flags,
 * per-input pins and modes, and the dash pin maps. The PDM tables exist both as
 * PdmHardwareDescription structs and as QVariantMaps built by fillPdmHardwareDescription.
 * initTestCase builds the two variant maps once, and later tests compare against them.
 * pdmBoardInfoMap decodes a raw little-endian board info block into a map. dashBoardDescription
 * picks one of two pin maps by board version.
 */
#include "hardwaredescription.h"

#include <QtEndian>
#include <QtTest>

class TestHardwareDescription : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void variantSelection_data();
    void variantSelection();
    void listLengths_data();
    void listLengths();
    void outputsGolden_data();
    void outputsGolden();
    void inputsGolden();
    void unusedOutputSlots();
    void fillEmptiesMapFirst();
    void boardInfo_data();
    void boardInfo();
    void boardInfoDecoded();
    void dashMapByBoardVersion_data();
    void dashMapByBoardVersion();
    void dashMapShape();

private:
    // Maps for board variants 1 and 2, filled once in initTestCase and only read afterwards.
    QVariantMap m_variant1;
    QVariantMap m_variant2;
};

void TestHardwareDescription::initTestCase()
{
    fillPdmHardwareDescription(m_variant1, 1);
    fillPdmHardwareDescription(m_variant2, 2);
}

void TestHardwareDescription::variantSelection_data()
{
    QTest::addColumn<int>("boardVariant");
    QTest::addColumn<QString>("pins6");
    QTest::addColumn<int>("rated6");
    QTest::addColumn<int>("max6");
    QTest::addColumn<int>("max28");
    // Only 1 selects the variant-1 table; 0, 2 and 255 all fall to variant 2. There, output 6 has
    // a third pin and higher currents (25/30 against 20/25), and outputs 28 and 29 allow 25
    // instead of 20.
    QTest::newRow("0") << 0 << "B-7_15_16" << 25 << 30 << 25;
    QTest::newRow("1") << 1 << "B-7_16" << 20 << 25 << 20;
    QTest::newRow("2") << 2 << "B-7_15_16" << 25 << 30 << 25;
    QTest::newRow("255") << 255 << "B-7_15_16" << 25 << 30 << 25;
}

void TestHardwareDescription::variantSelection()
{
    QFETCH(int, boardVariant);
    QFETCH(QString, pins6);
    QFETCH(int, rated6);
    QFETCH(int, max6);
    QFETCH(int, max28);
    // map refers to one of the two members; a freshly filled map must equal it, so selection and
    // filling agree for every row.
    const QVariantMap &map = selectPdmDescription(m_variant1, m_variant2, quint8(boardVariant));
    QCOMPARE(map.value("outputPins").toList().at(6).toString(), pins6);
    QCOMPARE(map.value("outputsRecommendedCurrent").toList().at(6).toInt(), rated6);
    QCOMPARE(map.value("outputsMaxCurrent").toList().at(6).toInt(), max6);
    QCOMPARE(map.value("outputsMaxCurrent").toList().at(28).toInt(), max28);
    QCOMPARE(map.value("outputsMaxCurrent").toList().at(29).toInt(), max28);
    // The same through a freshly filled map.
    QVariantMap direct;
    fillPdmHardwareDescription(direct, quint8(boardVariant));
    QCOMPARE(direct, map);
}

void TestHardwareDescription::listLengths_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("variant 1") << 1;
    QTest::newRow("variant 2") << 2;
}

void TestHardwareDescription::listLengths()
{
    QFETCH(int, variant);
    const QVariantMap &map = variant == 1 ? m_variant1 : m_variant2;
    // Nine keys: three counts and six lists.
    QCOMPARE(map.size(), 9);
    QCOMPARE(map.value("outputsCount").toInt(), 30);
    QCOMPARE(map.value("inputsCount").toInt(), 20);
    QCOMPARE(map.value("bootInputIndex").toInt(), 19);
    // Lists hold one entry per used output or input, 30 and 20, though the structs have more
    // output slots.
    for (const char *key : {"outputsRecommendedCurrent", "outputsMaxCurrent", "isOutputPwm", "outputPins"})
        QCOMPARE(map.value(key).toList().size(), 30);
    for (const char *key : {"inputsAvailableModes", "inputsPins"})
        QCOMPARE(map.value(key).toList().size(), 20);
    // Type checks catch flags or counts stored as some other variant type.
    QCOMPARE(map.value("isOutputPwm").toList().at(0).typeId(), QMetaType::Bool);
    QCOMPARE(map.value("outputsCount").typeId(), QMetaType::Int);
}

void TestHardwareDescription::outputsGolden_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("pins");
    QTest::addColumn<int>("rated");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("pwm");
    // Variant 2.
    const char *const big[] = {"A-1_10", "A-3_11_12", "A-7_16", "A-9_17", "B-1_10", "B-3_12", "B-7_15_16", "B-9_17"};
    for (int o = 0; o < 8; ++o) {
        // Among the first eight outputs, 1 and 6 are heavy: recommended 25 and maximum 30, against
        // 20 and 25 for the rest.
        const bool heavy = o == 1 || o == 6;
        QTest::newRow(qPrintable(QString::number(o))) << o << big[o] << (heavy ? 25 : 20) << (heavy ? 30 : 25) << false;
    }
    const char *const small[] = {"A-2", "A-4", "A-5", "A-6", "A-8", "A-26", "A-28", "A-30", "A-32", "A-34",
                                 "B-2", "B-4", "B-5", "B-6", "B-8", "B-26", "B-28", "B-30", "B-32", "B-34"};
    // Outputs 8 to 27 map in order onto small, each with 8 recommended and 10 maximum.
    for (int o = 8; o < 28; ++o)
        QTest::newRow(qPrintable(QString::number(o))) << o << small[o - 8] << 8 << 10 << false;
    // Only outputs 28 and 29 are PWM.
    QTest::newRow("28") << 28 << "A-18_19" << 15 << 25 << true;
    QTest::newRow("29") << 29 << "B-24_25" << 15 << 25 << true;
}

void TestHardwareDescription::outputsGolden()
{
    QFETCH(int, output);
    QFETCH(QString, pins);
    QFETCH(int, rated);
    QFETCH(int, max);
    QFETCH(bool, pwm);
    QCOMPARE(m_variant2.value("outputPins").toList().at(output).toString(), pins);
    QCOMPARE(m_variant2.value("outputsRecommendedCurrent").toList().at(output).toInt(), rated);
    QCOMPARE(m_variant2.value("outputsMaxCurrent").toList().at(output).toInt(), max);
    QCOMPARE(m_variant2.value("isOutputPwm").toList().at(output).toBool(), pwm);
    // Variant 1 differs only in outputs 6, 28 and 29.
    const PdmHardwareDescription &v1 = pdmHardwareVariant1();
    const PdmHardwareDescription &v2 = pdmHardwareVariant2();
    // The struct tables of the two variants agree except on outputs 6, 28 and 29; PWM flags agree
    // on every output.
    if (output != 6 && output != 28 && output != 29) {
        QCOMPARE(v1.outputPins[output], v2.outputPins[output]);
        QCOMPARE(v1.outputsRecommendedCurrent[output], v2.outputsRecommendedCurrent[output]);
        QCOMPARE(v1.outputsMaxCurrent[output], v2.outputsMaxCurrent[output]);
    }
    QCOMPARE(v1.isOutputPwm[output], v2.isOutputPwm[output]);
    // Struct and map values agree for variant 2.
    QCOMPARE(v2.outputsRecommendedCurrent[output], quint8(rated));
}

void TestHardwareDescription::inputsGolden()
{
    const QStringList pins = {"A-33", "A-22", "B-21", "B-20", "B-19", "B-29", "B-22", "B-23", "B-31", "B-33",
                              "B-27", "B-18", "B-13", "B-11", "A-15", "A-24", "A-23", "A-27", "A-31", "A-25"};
    for (const QVariantMap *map : {&m_variant1, &m_variant2}) {
        const QVariantList got = map->value("inputsPins").toList();
        const QVariantList modes = map->value("inputsAvailableModes").toList();
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(got.at(i).toString(), pins.at(i));
            // Modes are 7 for inputs 0–9, 6 for 10–18 and 4 for input 19, the index bootInputIndex
            // reports.
            QCOMPARE(modes.at(i).toInt(), i <= 9 ? 7 : i <= 18 ? 6 : 4);
        }
    }
}

void TestHardwareDescription::unusedOutputSlots()
{
    // The struct arrays have two slots past the 30 outputs, and both are left zero, false and
    // empty.
    for (const PdmHardwareDescription *d : {&pdmHardwareVariant1(), &pdmHardwareVariant2()}) {
        for (int o : {30, 31}) {
            QCOMPARE(d->outputsRecommendedCurrent[o], quint8(0));
            QCOMPARE(d->outputsMaxCurrent[o], quint8(0));
            QCOMPARE(d->isOutputPwm[o], false);
            QVERIFY(d->outputPins[o].isEmpty());
        }
    }
    // Compared by address: variant 0 yields the same object as variant 2, and 1 the variant-1
    // object.
    QCOMPARE(&pdmHardwareDescription(0), &pdmHardwareVariant2());
    QCOMPARE(&pdmHardwareDescription(1), &pdmHardwareVariant1());
}

void TestHardwareDescription::fillEmptiesMapFirst()
{
    // Keys outside the description are dropped and existing ones are overwritten, so the result
    // equals a map filled from empty.
    QVariantMap map{{"stale", 1}, {"outputsCount", 99}};
    fillPdmHardwareDescription(map, 1);
    QVERIFY(!map.contains("stale"));
    QCOMPARE(map, m_variant1);
}

void TestHardwareDescription::boardInfo_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("decoded");
    // Blocks under 172 bytes decode nothing: the map still has its five keys and 30 offsets, all
    // zero. From 172 bytes on, the 0x11 fill shows in every field.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("171") << 171 << false;
    QTest::newRow("172") << 172 << true;
    QTest::newRow("400") << 400 << true;
}

void TestHardwareDescription::boardInfo()
{
    QFETCH(int, size);
    QFETCH(bool, decoded);
    QByteArray data(size, char(0x11));
    const QVariantMap map = pdmBoardInfoMap(data);
    QCOMPARE(map.size(), 5);
    const QVariantList offsets = map.value("channelsOffsets").toList();
    QCOMPARE(offsets.size(), 30);
    QCOMPARE(offsets.at(29).toInt(), decoded ? 0x1111 : 0);
    QCOMPARE(map.value("vBat").toUInt(), decoded ? 0x11111111u : 0u);
    QCOMPARE(map.value("boardSerial").toUInt(), decoded ? 0x11111111u : 0u);
}

void TestHardwareDescription::boardInfoDecoded()
{
    QByteArray data(172, '\0');
    uchar *p = reinterpret_cast<uchar *>(data.data());
    // Layout: vBat at 0, thirty signed 16-bit channel offsets from 68, boardVer at 136,
    // boardOptions at 140 and boardSerial at 144, all little-endian. Offsets run c·100 − 1500, so
    // channel 0 gives −1500, 15 gives 0 and 29 gives 1400.
    qToLittleEndian<quint32>(12650, p);
    for (int c = 0; c < 30; ++c)
        qToLittleEndian<qint16>(qint16(c * 100 - 1500), p + 68 + 2 * c);
    qToLittleEndian<quint32>(3, p + 136);
    // The high bit checks that options are read unsigned.
    qToLittleEndian<quint32>(0x80000005u, p + 140);
    qToLittleEndian<quint32>(4242, p + 144);
    const QVariantMap map = pdmBoardInfoMap(data);
    const QVariantList offsets = map.value("channelsOffsets").toList();
    QCOMPARE(offsets.at(0).toInt(), -1500);
    QCOMPARE(offsets.at(15).toInt(), 0);
    QCOMPARE(offsets.at(29).toInt(), 1400);
    QCOMPARE(map.value("vBat").toUInt(), 12650u);
    QCOMPARE(map.value("boardVer").toUInt(), 3u);
    QCOMPARE(map.value("boardOptions").toUInt(), 0x80000005u);
    QCOMPARE(map.value("boardSerial").toUInt(), 4242u);
}

void TestHardwareDescription::dashMapByBoardVersion_data()
{
    QTest::addColumn<int>("boardVer");
    QTest::addColumn<bool>("numbered");
    // Versions below 4 get the connector pin map; 4 and above get the numbered map.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("4") << 4 << true;
    QTest::newRow("9") << 9 << true;
}

void TestHardwareDescription::dashMapByBoardVersion()
{
    QFETCH(int, boardVer);
    QFETCH(bool, numbered);
    const QVariantMap &map = dashBoardDescription(boardVer);
    const QVariantList di = map.value("DI").toList();
    QCOMPARE(di.size(), 10);
    if (numbered) {
        QCOMPARE(map.value("analogInputs").toMap().value("pin").toList().first().toString(), QStringLiteral("23"));
        QCOMPARE(di.at(9).toString(), QStringLiteral("20"));
    } else {
        QCOMPARE(map.value("analogInputs").toMap().value("pin").toList().first().toString(), QStringLiteral("BR1 - 9 "));
        // On the connector map the last two digital inputs have no pin and show " -- ".
        QCOMPARE(di.at(8).toString(), QStringLiteral(" -- "));
        QCOMPARE(di.at(9).toString(), QStringLiteral(" -- "));
    }
}

void TestHardwareDescription::dashMapShape()
{
    for (const QVariantMap *map : {&dashNumberedPinMap(), &dashConnectorPinMap()}) {
        // QVariantMap keys come back sorted, so this pins the key set exactly.
        QCOMPARE(map->keys(), (QStringList{"DI", "analogInputs", "freqInputs"}));
        const QVariantMap analog = map->value("analogInputs").toMap();
        const QVariantMap freq = map->value("freqInputs").toMap();
        QCOMPARE(analog.value("description").toList().size(), 11);
        QCOMPARE(analog.value("pin").toList().size(), 11);
        QCOMPARE(analog.value("description").toList().at(0).toString(), QStringLiteral("1 Вход 5В"));
        QCOMPARE(analog.value("description").toList().at(10).toString(), QStringLiteral("5 Вход(с подтяжкой)"));
        QCOMPARE(freq.value("description").toList().size(), 4);
        QCOMPARE(freq.value("description").toList().at(1).toString(), QStringLiteral("2 Вход для индуктивных датчиков"));
        QCOMPARE(freq.value("description").toList().at(3).toString(), QStringLiteral("4 Вход для датчиков Холла"));
        QCOMPARE(freq.value("inputIndex").toList(), (QVariantList{0, 1, 2, 3}));
        // The first four digital inputs are the frequency inputs.
        QCOMPARE(map->value("DI").toList().mid(0, 4), freq.value("pin").toList());
    }
    // Connector pin labels are padded to eight characters, as in "BR1 - 9 ".
    for (const QVariant &pin : dashConnectorPinMap().value("analogInputs").toMap().value("pin").toList())
        QCOMPARE(pin.toString().size(), 8);
    QCOMPARE(dashNumberedPinMap().value("DI").toList(),
             (QVariantList{"13", "16", "8", "5", "28", "11", "3", "12", "4", "20"}));
    QCOMPARE(dashConnectorPinMap().value("DI").toList().mid(4, 4),
             (QVariantList{"BR1 - 12", "BR1 - 11", "BR1 - 2", "BR1 - 1"}));
}

QTEST_GUILESS_MAIN(TestHardwareDescription)
#include "tst_hardwaredescription.moc"
