/*
 * Checks the dash configuration catalogues: the ECU protocol list and its PDM subset, the lamp
 * list, the analog sensor catalogue grouped by kind, the module sensors and their log record
 * sizes, and the built-in and custom sensor configs. Each test calls a builder function on fresh
 * containers and compares counts, order and single fields against tables written out here, so a
 * changed catalogue fails on a named data row. FakeOwner supplies the language and ECU protocol
 * that TheSensorConfig reads through DashSensorOwner. Tests can therefore change isRu or ecu after
 * creating sensors and see the effect without rebuilding them. Each *_data slot adds QTest rows
 * whose columns the matching slot QFETCHes in the same order and types.
 */
#include "analogsensorcatalogue.h"
#include "ecuprotocols.h"
#include "hardwaredescription.h"
#include "lampcatalogue.h"
#include "modulesensors.h"
#include "sensorcatalogue.h"
#include "sensorowner.h"
#include "thesensorconfig.h"
#include "velmoenums.h"

#include <QtTest>

namespace {

// Stands in for the dash settings object: language and ECU protocol only.
class FakeOwner : public QObject, public DashSensorOwner
{
    Q_OBJECT
    Q_INTERFACES(DashSensorOwner)
public:
    // Returned to sensors on each name lookup: 0 selects the English strings and 1 the Russian
    // ones, and the tests change it after sensors already exist.
    quint8 isRu = 0;
    // Protocol id returned to sensors; builtIn_noRowUsesEcuNoneOrGems sets it to 0 and then 21 and
    // checks that ECU-sourced sensors report themselves disabled.
    quint8 ecu = 0;
    quint8 sensorOwnerIsRu() const override { return isRu; }
    quint8 sensorOwnerEcuProtocol() const override { return ecu; }
    // Returns no built-in config for any index, so nothing in these tests can reach a built-in
    // sensor through the owner.
    TheSensorConfig *sensorOwnerBuiltIn(int) const override { return nullptr; }
};

// Builds a QStringList from UTF-8 literals in the given order, so a whole single-entry catalogue
// group can be checked with one QCOMPARE.
QStringList utf8List(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// QtTest runs the private slots below in declaration order, and each *_data slot feeds the slot of
// the same name without the suffix.
class TestDashCatalogues : public QObject
{
    Q_OBJECT
private slots:
    void ecuList_dash();
    void ecuList_pdm();
    void ecuList_secondCallAddsNothing();
    void ecuProtocolName_pastTable();
    void initEcuLists_fillsListsAndDescriptions();
    void ecuTable_matchesEnumeration();

    void lampsInfo_entries();
    void lampsInfo_order();

    void analogCatalogue_groups_data();
    void analogCatalogue_groups();
    void analogCatalogue_rows();
    void analogCatalogue_rebuildDoesNotDuplicate();

    void logRecordSizes_data();
    void logRecordSizes();
    void moduleSensors_rows();
    void moduleSensors_language();

    void builtIn_names_data();
    void builtIn_names();
    void builtIn_display_data();
    void builtIn_display();
    void builtIn_sources_data();
    void builtIn_sources();
    void builtIn_ld_data();
    void builtIn_ld();
    void builtIn_unitsFollowBuildLanguage();
    void builtIn_noRowUsesEcuNoneOrGems();
    void customRows();
};

// buildEcuList fills both lists in one call; the dash list has 22 entries, one per protocol, and
// idd equals the list position, so a list index can be used directly as a protocol id.
void TestDashCatalogues::ecuList_dash()
{
    QVariantList dash, pdm;
    buildEcuList(dash, pdm);
    QCOMPARE(dash.size(), 22);
    for (int i = 0; i < dash.size(); ++i) {
        const QVariantMap m = dash.at(i).toMap();
        // Each entry has exactly three keys (idd, name, is4PDM), so an added key fails here.
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.value("idd").toInt(), i);
        // The type checks pin idd to int and is4PDM to bool, so a stored string or number would
        // fail even where toInt or toBool could convert it.
        QCOMPARE(m.value("idd").typeId(), QMetaType::Int);
        QCOMPARE(m.value("is4PDM").typeId(), QMetaType::Bool);
    }
    // Index 0 is the placeholder entry for no protocol; names mix Cyrillic and Latin text, so the
    // expected strings are compared exactly.
    QCOMPARE(dash.first().toMap().value("name").toString(), QString::fromUtf8("Не выбрано"));
    QCOMPARE(dash.at(12).toMap().value("name").toString(), QString::fromUtf8("Абит"));
    QCOMPARE(dash.at(8).toMap().value("name").toString(), QStringLiteral("Autronic SM4(v1.09) Rs-232"));
    QCOMPARE(dash.at(21).toMap().value("name").toString(), QStringLiteral("GEMS CAN"));
    // GEMS CAN at index 21 is the last dash entry and is not marked for the PDM, so it never shows
    // up in the pdm list.
    QCOMPARE(dash.at(21).toMap().value("is4PDM").toBool(), false);
}

// The pdm list holds only the entries marked is4PDM, in ascending idd order: 11 of the 22,
// including the placeholder at 0.
void TestDashCatalogues::ecuList_pdm()
{
    QVariantList dash, pdm;
    buildEcuList(dash, pdm);
    QList<int> ids;
    for (const QVariant &v : pdm) {
        QVERIFY(v.toMap().value("is4PDM").toBool());
        ids << v.toMap().value("idd").toInt();
    }
    // The ids appear in the same order as in the dash list, so pdm position 1 is dash entry 3,
    // position 2 is dash entry 4, and so on.
    QCOMPARE(ids, (QList<int>{ 0, 3, 4, 5, 6, 9, 12, 13, 15, 18, 19 }));
    QCOMPARE(pdm.last().toMap().value("name").toString(), QStringLiteral("Ecumaster CAN"));
    // The same map as in the dash list.
    QCOMPARE(pdm.at(1).toMap(), dash.at(3).toMap());
}

// A second call on lists that are already filled must leave both unchanged, so callers can run it
// more than once without getting duplicate entries.
void TestDashCatalogues::ecuList_secondCallAddsNothing()
{
    QVariantList dash, pdm;
    buildEcuList(dash, pdm);
    const QVariantList dashBefore = dash, pdmBefore = pdm;
    buildEcuList(dash, pdm);
    QCOMPARE(dash, dashBefore);
    QCOMPARE(pdm, pdmBefore);
}

// Valid ids 0 to 21 return names; 22 is one past the end of the table, and 255 and -1 are far
// outside it, and all of them return an empty QString.
void TestDashCatalogues::ecuProtocolName_pastTable()
{
    QCOMPARE(ecuProtocolName(19), QStringLiteral("Ecumaster CAN"));
    QCOMPARE(ecuProtocolName(22), QString());
    QCOMPARE(ecuProtocolName(255), QString());
    QCOMPARE(ecuProtocolName(-1), QString());
}

// initEcuLists builds both lists and also fills the two PDM hardware description maps; first
// starts with a stale key to show that the map is replaced, not merged.
void TestDashCatalogues::initEcuLists_fillsListsAndDescriptions()
{
    QVariantList dash, pdm;
    QVariantMap first{ { "stale", 1 } }, second;
    initEcuLists(dash, pdm, first, second);
    QCOMPARE(dash.size(), 22);
    QCOMPARE(pdm.size(), 11);
    QVariantMap expected1, expected2;
    fillPdmHardwareDescription(expected1, 1);
    fillPdmHardwareDescription(expected2, 2);
    // Without this check, two empty maps would make the comparisons below pass trivially.
    QVERIFY(!expected1.isEmpty());
    // expected1 starts empty, so equality means the stale key is gone and only the description for
    // hardware 1 remains.
    QCOMPARE(first, expected1);
    QCOMPARE(second, expected2);
    // Running it again keeps both lists at 22 and 11 entries, the same guard against duplicates as
    // for buildEcuList.
    initEcuLists(dash, pdm, first, second);
    QCOMPARE(dash.size(), 22);
    QCOMPARE(pdm.size(), 11);
}

// Ties the table size to the enum: it must have exactly EcuProtocolCount keys, and the last key
// must have the value EcuProtocolCount - 1, so the values run without gaps up to the count.
void TestDashCatalogues::ecuTable_matchesEnumeration()
{
    const QMetaEnum e = QMetaEnum::fromType<VelmoEnums::EcuProtocols>();
    QCOMPARE(e.keyCount(), EcuProtocolCount);
    QCOMPARE(e.value(EcuProtocolCount - 1), EcuProtocolCount - 1);
}

// lampsInfo has 43 entries, and lampIndex covers 1 to 44 with 24 skipped; with the uniqueness
// check, that means each allowed index appears exactly once.
void TestDashCatalogues::lampsInfo_entries()
{
    QCOMPARE(lampsInfo.size(), 43);
    QSet<int> seen;
    for (int i = 0; i < lampsInfo.size(); ++i) {
        const QVariantMap m = lampsInfo.at(i).toMap();
        // QVariantMap keeps its keys sorted, so this compares against the alphabetical order of
        // exactly these three keys.
        QCOMPARE(m.keys(), (QStringList{ "icon", "lampIndex", "lampName" }));
        const int index = m.value("lampIndex").toInt();
        QVERIFY(index >= 1 && index <= 44);
        QVERIFY(index != 24);
        QVERIFY(!seen.contains(index));
        seen.insert(index);
        // Positions 0 to 22 have an icon path and positions 23 to 42 have an empty icon string;
        // the boundary sits at the first entry after the gap at index 24.
        QCOMPARE(m.value("icon").toString().isEmpty(), i >= 23);
        // Every entry names a ButtonsActionIndexes value.
        QVERIFY(QMetaEnum::fromType<VelmoEnums::ButtonsActionIndexes>().valueToKey(index));
    }
}

// The list is not sorted by lampIndex: positions 8 and 9 hold indexes 10 and 9, so code that
// searches it must not assume position equals index minus one.
void TestDashCatalogues::lampsInfo_order()
{
    auto at = [](int pos) { return lampsInfo.at(pos).toMap(); };
    QCOMPARE(at(0).value("lampIndex").toInt(), 1);
    QCOMPARE(at(0).value("lampName").toString(), QString::fromUtf8("Неисправность ABS"));
    // Icon paths come from two folders, the generic icons folder and a skin folder, as the entries
    // at positions 1 and 17 show.
    QCOMPARE(at(0).value("icon").toString(), QStringLiteral("qrc:/VELMO/images/icons/abs.svg"));
    QCOMPARE(at(8).value("lampIndex").toInt(), 10);
    QCOMPARE(at(9).value("lampIndex").toInt(), 9);
    QCOMPARE(at(9).value("lampName").toString(), QString::fromUtf8("Индикатор задней блокировки дифф."));
    QCOMPARE(at(17).value("lampName").toString(), QStringLiteral("DCCD 85%"));
    QCOMPARE(at(17).value("icon").toString(),
             QStringLiteral("qrc:/VELMO/images/skins/dash_lumo/DCCD/DCCD_V0_MODE0_5.svg"));
    QCOMPARE(at(1).value("icon").toString(),
             QStringLiteral("qrc:/VELMO/images/skins/dash_lumo/main/povorotnik_l.svg"));
    // Position 23 holds index 25, which is where the skipped index 24 shifts the positions by one.
    QCOMPARE(at(23).value("lampIndex").toInt(), 25);
    QCOMPARE(at(23).value("lampName").toString(), QString::fromUtf8("User 1 (без иконки)"));
    QCOMPARE(at(42).value("lampIndex").toInt(), 44);
    QCOMPARE(at(42).value("lampName").toString(), QString::fromUtf8("Передача: 8"));
    // Even the last entry has no icon, but it is still stored as a QString, not as an invalid
    // variant.
    QCOMPARE(at(42).value("icon").typeId(), QMetaType::QString);
}

// Twelve groups with these row counts; 0+16+14+0+7+4+3+0+1+1+1+3 = 50, which matches the total
// checked in analogCatalogue_rows. Groups 0, 3 and 7 are empty.
void TestDashCatalogues::analogCatalogue_groups_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("rows");
    const int rows[] = { 0, 16, 14, 0, 7, 4, 3, 0, 1, 1, 1, 3 };
    for (int g = 0; g < 12; ++g)
        QTest::addRow("group %d", g) << g << rows[g];
}

// Each data row builds a fresh catalogue; the outer list always has 12 groups, empty ones
// included, so an index into it is the group number.
void TestDashCatalogues::analogCatalogue_groups()
{
    QFETCH(int, group);
    QFETCH(int, rows);
    QList<QStringList> catalogue;
    createSensorCatalogue(catalogue);
    QCOMPARE(catalogue.size(), 12);
    QCOMPARE(catalogue.at(group).size(), rows);
}

void TestDashCatalogues::analogCatalogue_rows()
{
    QList<QStringList> c;
    createSensorCatalogue(c);
    QCOMPARE(c[1].first(), QString::fromUtf8("AEM 30-2131-15G - 15  PSIg Brass Sensor 0-5 вольт"));
    QCOMPARE(c[1][5], QString::fromUtf8("AEM 30-2130-500 - 500 PSIg Stainless Sensor 0-5 вольт"));
    // Group 11 repeats rows 5 to 7 of group 1, so three names appear twice.
    QCOMPARE(c[1][5], c[11][0]);
    QCOMPARE(c[1][6], c[11][1]);
    QCOMPARE(c[1][7], c[11][2]);
    QCOMPARE(c[1].last(), QString::fromUtf8("0-10 Бар 4.5в - 0.5в Defi"));
    QCOMPARE(c[2][1], QString::fromUtf8("AEM 30-2131-50 - 50 PSIa or 3.5 Bar Brass Senso 0-5 вольт"));
    QCOMPARE(c[2].last(), QStringLiteral("Defi PDF00603S"));
    QCOMPARE(c[4][1], QString::fromUtf8("TK_CGQ06 (Made in China) +/- 10 ºC"));
    QCOMPARE(c[4].last(), QStringLiteral("PT1000"));
    QCOMPARE(c[5][3], QStringLiteral("Innovate LC-1 Wideband (Gasoline) 0V - 7.35, 5V - 22.35"));
    QCOMPARE(c[6][2], QStringLiteral("AD597 with divider 4K7/3K +/- 10C"));
    // Single-entry groups are compared as whole lists, which also checks that they hold nothing
    // else.
    QCOMPARE(c[8], utf8List({ "AEM 30-2010 - Air Temp Sensor термистор" }));
    QCOMPARE(c[9], utf8List({ "SAMSONAS секвентальная кпп, 5 передач(5В подключение)" }));
    QCOMPARE(c[10], utf8List({ "SAMSONAS секвентальная кпп, 5 передач(белый и черный провода)" }));
    int total = 0;
    QSet<QString> distinct;
    for (const QStringList &g : c) {
        total += g.size();
        for (const QString &n : g)
            distinct.insert(n);
    }
    QCOMPARE(total, 50);
    // 50 rows minus the 3 repeated names shared by groups 1 and 11 gives 47 distinct names.
    QCOMPARE(distinct.size(), 47);
}

// Building twice into the same list must still leave 12 groups, so the second call does not append
// another set. Only the outer size is checked here.
void TestDashCatalogues::analogCatalogue_rebuildDoesNotDuplicate()
{
    QList<QStringList> c;
    createSensorCatalogue(c);
    createSensorCatalogue(c);
    QCOMPARE(c.size(), 12);
}

// Module ids 200 to 204 have fixed sizes (8, 0, 80, 336, 2 bytes); 205 and 215 are inside the
// table but zero, and 199 and 216 lie just outside it.
void TestDashCatalogues::logRecordSizes_data()
{
    QTest::addColumn<int>("moduleId");
    QTest::addColumn<quint32>("size");
    QTest::newRow("time") << 200 << 8u;
    QTest::newRow("internal inputs") << 201 << 0u;
    QTest::newRow("gps") << 202 << 80u;
    QTest::newRow("power module") << 203 << 336u;
    QTest::newRow("gain/loss") << 204 << 2u;
    QTest::newRow("205") << 205 << 0u;
    QTest::newRow("215") << 215 << 0u;
    QTest::newRow("216 past table") << 216 << 0u;
    QTest::newRow("199 before table") << 199 << 0u;
}

void TestDashCatalogues::logRecordSizes()
{
    QFETCH(int, moduleId);
    QFETCH(quint32, size);
    LogRecordSizes sizes;
    // Every slot starts at a non-zero marker, so a slot that createModuleSensors left unwritten
    // would fail the comparison. Zero rows such as 201 show that zero is written explicitly.
    std::fill(std::begin(sizes), std::end(sizes), 0xDEADBEEFu);
    // A plain QObject is enough as owner here because only the sizes array is checked.
    QObject owner;
    QList<TheSensorConfig *> list;
    createModuleSensors(&owner, list, sizes);
    // For 199 and 216 the expected 0 shows that logRecordSize returns 0 for ids outside the table,
    // not the marker value.
    QCOMPARE(logRecordSize(sizes, moduleId), size);
}

void TestDashCatalogues::moduleSensors_rows()
{
    FakeOwner owner;
    QList<TheSensorConfig *> list;
    LogRecordSizes sizes;
    // This entry exists before the call; the list ends up with exactly 5 entries, so
    // createModuleSensors drops what was there before.
    list << new TheSensorConfig(&owner);   // a stale entry is dropped
    createModuleSensors(&owner, list, sizes);
    QCOMPARE(list.size(), 5);
    for (int i = 0; i < 5; ++i) {
        TheSensorConfig *s = list.at(i);
        QCOMPARE(s->parent(), &owner);
        QCOMPARE(s->owner(), static_cast<DashSensorOwner *>(&owner));
        // The five module sensors take consecutive ids 164 to 168 in list order.
        QCOMPARE(int(s->sensorID()), 164 + i);
        // Only index 3 (the laps count) has config 0 and is not float; the others use 0x0004, the
        // float bit described in builtIn_display_data.
        QCOMPARE(s->config(), quint16(i == 3 ? 0x0000 : 0x0004));
        QCOMPARE(s->isFloat(), i != 3);
        QVERIFY(s->enable());
        QVERIFY(!s->custom());
        QVERIFY(!s->isWarningPermit());
        QCOMPARE(s->icon(), QStringLiteral("qrc:/VELMO/images/icons/timer.svg"));
        QCOMPARE(s->inputDataSource(), quint8(0));
        QCOMPARE(s->maxPossibleValue(), quint16(0));
        QVERIFY(s->ecuProtocolsSupport().isEmpty());
        QCOMPARE(s->ldChannelId(), 0);
        QVERIFY(s->ldUnits().isEmpty());
        QVERIFY(s->units().isEmpty());
    }
    QCOMPARE(list.at(0)->sensorName(), QStringLiteral("Last lap"));
    QCOMPARE(list.at(4)->sensorName(), QStringLiteral("Gain/Loss"));
    // Setting isRu after the sensors exist changes the returned names, so names are resolved
    // through the owner on each call, not stored at creation.
    owner.isRu = 1;
    QCOMPARE(list.at(0)->sensorName(), QString::fromUtf8("Последний круг"));
    QCOMPARE(list.at(1)->shortSensorName(), QString::fromUtf8("Лучш. круг"));
    QCOMPARE(list.at(2)->shortSensorName(), QString::fromUtf8("Тек. круг"));
    QCOMPARE(list.at(4)->sensorName(), QString::fromUtf8("Дельта с лучшим кругом"));
}

// Switches the language both ways on the same sensor to show that nothing is stored after the
// first lookup.
void TestDashCatalogues::moduleSensors_language()
{
    FakeOwner owner;
    QList<TheSensorConfig *> list;
    LogRecordSizes sizes;
    createModuleSensors(&owner, list, sizes);
    TheSensorConfig *laps = list.at(3);
    owner.isRu = 1;
    QCOMPARE(laps->sensorName(), QString::fromUtf8("Номер круга"));
    QCOMPARE(laps->shortSensorName(), QString::fromUtf8("№ Круга"));
    owner.isRu = 0;
    QCOMPARE(laps->sensorName(), QStringLiteral("Laps count"));
    QCOMPARE(laps->shortSensorName(), QStringLiteral("Lap"));
}

// One row per built-in id 0 to 25; id 0 is the placeholder with dashes in all four columns.
void TestDashCatalogues::builtIn_names_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("nameRu");
    QTest::addColumn<QString>("shortRu");
    QTest::addColumn<QString>("nameEn");
    QTest::addColumn<QString>("shortEn");
    struct R { const char *a, *b, *c, *d; };
    const R rows[] = {
        { "-----", "-----", "-----", "-----" },
        { "Давление масла", "Давл. масла", "Oil pressure", "Oil press" },
        { "Температура масла", "Темп. масла", "Oil temperature", "Oil temp" },
        { "Температура ОЖ", "Темп. ОЖ", "Water Temp", "Water" },
        { "Давление топлива", "Давл. топл.", "Fuel pressure", "Fuel press" },
        { "Температура топлива", "Темп. топл.", "Fuel temperature", "Fuel temp" },
        { "Температура выхлопных газов", "Т. выхлоп", "EGT", "EGT" },
        { "Топл.воздушная смесь", "Т/В смесь", "AFR", "AFR" },
        { "Топл.воздушная смесь 2", "Т/В смесь 2", "AFR 2", "AFR 2" },
        { "Уровень топлива", "Ур. топл.", "Fuel Level", "Fuel lvl" },
        { "Температура масла редуктора", "Темп. дифф", "Diff oil temp", "Diff oil" },
        { "Температура масла трансмиссии", "Темп. транс.", "Transmission oil temperature", "Тrans oil" },
        { "Напряжение борт сети", "Напр. сети", "Battery voltage", "Battery" },
        { "Давление во впускном коллекторе", "Давл. впуск", "Intake manifold air pressure", "Boost" },
        { "Давление во впускном коллекторе 2", "Давл. впуск 2", "Intake manifold air pressure 2", "Boost 2" },
        { "Температура воздуха на впуске", "Темп. впуск", "Intake air temperature", "Intake air" },
        { "Обороты двигателя", "Обороты", "Engine RPM", "RPM" },
        { "Скорость", "Скорость", "Speed", "Speed" },
        { "Дроссель", "Дроссель", "Throttle", "Throttle" },
        { "Передача", "Передача", "Gear", "Gear" },
        { "Скорость GPS", "Скорость GPS", "Speed GPS", "Speed GPS" },
        { "4WD индикатор", "4WD", "4WD indication", "4WD" },
        { "Температура выхлопных газов 2", "Т. выхлоп 2", "EGT 2", "EGT 2" },
        { "Акселерометр ускорение", "Ускорение", "G Sensor X", "G Sensor X" },
        { "Акселерометр боковая перегрузка", "Б. перегрузка", "G Sensor Y", "G Sensor Y" },
        { "G Sensor Z", "G Sensor Z", "G Sensor Z", "G Sensor Z" },
    };
    // The array position is the sensor id, so rows must stay in id order.
    for (int id = 0; id < 26; ++id)
        QTest::addRow("id %d", id) << id << QString::fromUtf8(rows[id].a) << QString::fromUtf8(rows[id].b)
                                   << QString::fromUtf8(rows[id].c) << QString::fromUtf8(rows[id].d);
}

void TestDashCatalogues::builtIn_names()
{
    QFETCH(int, id);
    QFETCH(QString, nameRu);
    QFETCH(QString, shortRu);
    QFETCH(QString, nameEn);
    QFETCH(QString, shortEn);
    FakeOwner owner;
    // The unit name list affects only units; names follow owner.isRu at the time of each call.
    TheSensorConfig *s = createBuiltInSensor(&owner, id, unitNamesEn());
    QCOMPARE(int(s->sensorID()), id);
    QCOMPARE(s->sensorName(), nameEn);
    QCOMPARE(s->shortSensorName(), shortEn);
    owner.isRu = 1;
    QCOMPARE(s->sensorName(), nameRu);
    QCOMPARE(s->shortSensorName(), shortRu);
    // Pins the first character of the English short name for id 11 as U+0422, so the expected
    // string in the table must keep that exact character.
    if (id == 11)
        QCOMPARE(s->shortSensorNameEn().at(0), QChar(0x0422));
}

// Expected display setup per built-in id; for example id 16 has a pre-warning at 6000, a warning
// minimum of 6500 and a warning maximum of 6800 within 0 to 7000.
void TestDashCatalogues::builtIn_display_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("units");
    QTest::addColumn<quint16>("config");
    QTest::addColumn<int>("minV");
    QTest::addColumn<int>("maxV");
    QTest::addColumn<int>("wMin");
    QTest::addColumn<int>("wMax");
    QTest::addColumn<int>("pre");
    QTest::addColumn<bool>("permit");
    // config: 4 float, 8 warning, 16 if more
    struct R { const char *icon; const char *units; quint16 config; int mn, mx, wmin, wmax, pre; bool permit; };
    // For example, row 1 has config 4|8 = 12 (float, warning), and row 2 has 8|16 = 24 (warning,
    // warning when the value is above the limit) with an upper warning at 120.
    const R rows[] = {
        { "", "", 0, 0, 250, 0, 0, 0, false },
        { "oilPressure.svg", " Bar", 4 | 8, 0, 1200, 120, 0, 0, true },
        { "oilTemp.svg", "C", 8 | 16, -40, 250, 0, 120, 0, true },
        { "waterTemp.svg", "C", 8 | 16, -40, 250, 0, 100, 0, true },
        { "fuelPressure.svg", " Bar", 4 | 8, 0, 1200, 220, 285, 0, true },
        { "fuelTemp.svg", "C", 8 | 16, -40, 250, 0, 50, 0, true },
        { "EGT.svg", "C", 8 | 16, 0, 1250, 0, 950, 0, true },
        { "afRatio.svg", "", 4 | 16, 0, 2400, 0, 1370, 0, false },
        { "afRatio.svg", "", 4 | 16, 0, 2400, 0, 1370, 0, false },
        { "fuelLevel.svg", "%", 8, 0, 100, 30, 0, 0, true },
        { "rearDiffOilTemp.svg", "C", 8 | 16, -40, 250, 0, 100, 0, true },
        { "transmissionOilTemp.svg", "C", 8 | 16, -40, 250, 0, 100, 0, true },
        { "batteryVoltage.svg", "V", 4 | 8, 0, 1800, 1100, 0, 0, true },
        { "boost.svg", " Bar", 4 | 8 | 16, -100, 500, 0, 110, 0, true },
        { "boost.svg", " Bar", 4 | 8 | 16, -100, 500, 0, 110, 0, true },
        { "intakeAirTemp.svg", "C", 16, -40, 150, 0, 50, 0, true },
        { "speed_rpm.svg", "", 8 | 16, 0, 7000, 6500, 6800, 6000, true },
        { "speed_rpm.svg", "km.h", 16, 0, 500, 0, 200, 0, true },
        { "throttlePedal.svg", "%", 0, 0, 100, 0, 0, 0, true },
        { "gearbox.svg", "", 0, -1, 24, 0, 0, 0, false },
        { "settings/gps.svg", "", 16, 0, 500, 0, 200, 0, true },
        { "awd_black.svg", "", 16, 0, 65535, 0, 0, 0, false },
        { "EGT.svg", "C", 8 | 16, 0, 1250, 0, 950, 0, true },
        { "axis.svg", "G", 4 | 16, -800, 800, 0, 0, 0, false },
        { "axis.svg", "G", 4 | 16, -800, 800, 0, 0, 0, false },
        { "axis.svg", "G", 4 | 16, -800, 800, 0, 0, 0, false },
    };
    for (int id = 0; id < 26; ++id) {
        const R &r = rows[id];
        // An empty icon name gives an empty QString (id 0 only); other names get the qrc icons
        // prefix, and for id 20 this produces a path in a subfolder.
        const QString icon = *r.icon ? QStringLiteral("qrc:/VELMO/images/icons/") + QString::fromUtf8(r.icon)
                                     : QString();
        QTest::addRow("id %d", id) << id << icon << QString::fromUtf8(r.units) << r.config << r.mn << r.mx
                                   << r.wmin << r.wmax << r.pre << r.permit;
    }
}

void TestDashCatalogues::builtIn_display()
{
    QFETCH(int, id);
    QFETCH(QString, icon);
    QFETCH(QString, units);
    QFETCH(quint16, config);
    QFETCH(int, minV);
    QFETCH(int, maxV);
    QFETCH(int, wMin);
    QFETCH(int, wMax);
    QFETCH(int, pre);
    QFETCH(bool, permit);
    FakeOwner owner;
    TheSensorConfig *s = createBuiltInSensor(&owner, id, unitNamesEn());
    QCOMPARE(s->icon(), icon);
    QCOMPARE(s->units(), units);
    QCOMPARE(s->config(), config);
    QCOMPARE(int(s->minPossibleValue()), minV);
    QCOMPARE(int(s->maxPossibleValue()), maxV);
    QCOMPARE(int(s->warningValueMin()), wMin);
    QCOMPARE(int(s->warningValueMax()), wMax);
    QCOMPARE(int(s->preWarningValue()), pre);
    QCOMPARE(s->isWarningPermit(), permit);
    // Never set by the catalogue.
    QVERIFY(s->customShortName().isEmpty());
    QCOMPARE(s->analogTableID(), quint8(0));
    QCOMPARE(s->unitsID(), quint8(0));
    QCOMPARE(s->sensorNoWarningTime(), quint8(0));
    QCOMPARE(s->sensorAutoWarningOffDelay(), quint8(0));
    QCOMPARE(s->minValue(), 0);
    QCOMPARE(s->maxValue(), 0);
}

// Expected analog group, input source, source index, frequency capture and supported ECU protocol
// ids for each built-in id.
void TestDashCatalogues::builtIn_sources_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QList<int>>("ecu");
    using L = QList<int>;
    // all20 lists protocols 1 to 20 and no10 leaves out 10; no list contains 0 or 21, which
    // matches builtIn_noRowUsesEcuNoneOrGems.
    const L all20 = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
    const L no10 = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
    QTest::newRow("0") << 0 << 1 << 0 << 0 << false << L{};
    QTest::newRow("1") << 1 << 1 << 1 << 0 << false << L{ 3, 4, 5, 6, 7, 9, 12, 14, 15, 18, 19, 20 };
    QTest::newRow("2") << 2 << 4 << 1 << 0 << false << L{ 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 18, 19, 20 };
    QTest::newRow("3") << 3 << 4 << 1 << 0 << false << all20;
    QTest::newRow("4") << 4 << 1 << 1 << 0 << false << L{ 1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 18, 19, 20 };
    QTest::newRow("5") << 5 << 4 << 0 << 0 << false << L{ 5, 6, 7, 11, 12, 13, 14, 15, 18, 19, 20 };
    QTest::newRow("6") << 6 << 6 << 1 << 0 << false << L{ 5, 6, 7, 11, 12, 14, 15, 18, 19, 20 };
    QTest::newRow("7") << 7 << 5 << 1 << 0 << false << L{ 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18, 19, 20 };
    QTest::newRow("8") << 8 << 5 << 0 << 0 << false << L{ 3, 4, 5, 6, 9, 15, 18 };
    // Id 9 is the only row with source 5, and it uses source index 6; id 19 uses source 7 with
    // index 17.
    QTest::newRow("9") << 9 << 10 << 5 << 6 << false << L{ 1, 2, 15, 18 };
    QTest::newRow("10") << 10 << 4 << 0 << 0 << false << L{ 5, 15 };
    QTest::newRow("11") << 11 << 4 << 0 << 0 << false << L{ 1, 5, 9, 10, 14, 15 };
    QTest::newRow("12") << 12 << 0 << 0 << 0 << false << L{};
    QTest::newRow("13") << 13 << 2 << 1 << 0 << false << no10;
    QTest::newRow("14") << 14 << 2 << 0 << 0 << false << L{ 5 };
    QTest::newRow("15") << 15 << 8 << 1 << 0 << false << no10;
    // Ids 16 and 17 are the only rows with frequency capture, and they use source indexes 0 and 1.
    QTest::newRow("16") << 16 << 0 << 1 << 0 << true << L{ 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
    QTest::newRow("17") << 17 << 0 << 1 << 1 << true << all20;
    QTest::newRow("18") << 18 << 10 << 1 << 0 << false << all20;
    QTest::newRow("19") << 19 << 10 << 7 << 17 << false << L{ 1, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20 };
    QTest::newRow("20") << 20 << 0 << 0 << 0 << false << L{};
    QTest::newRow("21") << 21 << 0 << 0 << 0 << false << L{};
    QTest::newRow("22") << 22 << 6 << 1 << 0 << false << L{ 5, 6, 18 };
    QTest::newRow("23") << 23 << 0 << 0 << 0 << false << L{};
    QTest::newRow("24") << 24 << 0 << 0 << 0 << false << L{};
    QTest::newRow("25") << 25 << 0 << 0 << 0 << false << L{};
}

void TestDashCatalogues::builtIn_sources()
{
    QFETCH(int, id);
    QFETCH(int, group);
    QFETCH(int, source);
    QFETCH(int, index);
    QFETCH(bool, frequency);
    QFETCH(QList<int>, ecu);
    FakeOwner owner;
    TheSensorConfig *s = createBuiltInSensor(&owner, id, unitNamesEn());
    QCOMPARE(int(s->analogGroup()), group);
    QCOMPARE(int(s->inputDataSource()), source);
    QCOMPARE(int(s->inputSourceIndex()), index);
    QCOMPARE(s->frequencyCaptureSupport(), frequency);
    // The comparison is between ordered QLists, so the protocol ids must come back in the
    // ascending order written in the table.
    QCOMPARE(s->ecuProtocolsSupport(), ecu);
}

// Log channel names, short names, units and channel ids; ids 0 and 21 have empty fields and
// channel 0, and some channel ids repeat, such as 5 for several temperature rows.
void TestDashCatalogues::builtIn_ld_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("channel");
    struct R { const char *n, *s, *u; int c; };
    const R rows[] = {
        { "", "", "", 0 },
        { "Eng Oil Pres", "OP", "kPa", 14 },
        { "Eng Oil Temp", "OT", "C", 20101 },
        { "Engine Temp", "ET", "C", 5 },
        { "Fuel Pres", "Fuel Pr", "kPa", 12 },
        { "Fuel Temp", "Fuel Te", "C", 5 },
        { "EGT", "EGT", "C", 5 },
        { "Lambda 1", "Lambda", "LA", 6 },
        { "Lambda 2", "Lambda", "LA", 7 },
        { "Fuel Level", "Fuel Le", "%", 6063 },
        { "Diff Oil Temp", "Diff Oi", "C", 3080 },
        { "Gbox Oil Temp", "Gbox Oi", "C", 3100 },
        { "Bat Volts ADL", "ADL BV", "V", 7012 },
        { "Manifold Pres", "Manifol", "kPa", 3 },
        { "Manifold Pres 2", "Manifol", "kPa", 3 },
        { "Air Temp Inlet", "Air Tem", "C", 4 },
        { "Engine RPM", "Engine", "rpm", 1 },
        { "Ground Speed", "Ground", "km/h", 121 },
        { "Throttle Pos", "TP", "%", 2 },
        { "Gear", "Gear", "", 124 },
        { "Speed GPS", "Speed GPS", "km/h", 121 },
        { "", "", "", 0 },
        { "EGT2", "EGT2", "C", 5 },
        { "G Force Lat", "G Lat", "G", 15 },
        { "G Force Lon", "G Lon", "G", 16 },
        { "G Force Vert", "G Vert", "G", 28 },
    };
    for (int id = 0; id < 26; ++id)
        QTest::addRow("id %d", id) << id << QString(rows[id].n) << QString(rows[id].s) << QString(rows[id].u)
                                   << rows[id].c;
}

void TestDashCatalogues::builtIn_ld()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QFETCH(QString, units);
    QFETCH(int, channel);
    // A plain QObject owner is used because the log channel fields are read without any language
    // lookup.
    QObject owner;
    TheSensorConfig *s = createBuiltInSensor(&owner, id, unitNamesEn());
    QCOMPARE(s->ldChannelName(), name);
    QCOMPARE(s->ldShortName(), shortName);
    QCOMPARE(s->ldUnits(), units);
    QCOMPARE(s->ldChannelId(), channel);
}

// Units are taken from the list passed at creation: the sensor built with English units keeps "
// Bar" after isRu becomes 1, even though its name switches to Russian.
void TestDashCatalogues::builtIn_unitsFollowBuildLanguage()
{
    FakeOwner owner;
    TheSensorConfig *en = createBuiltInSensor(&owner, 1, unitNamesEn());
    TheSensorConfig *ru = createBuiltInSensor(&owner, 1, unitNamesRu());
    QCOMPARE(en->units(), QStringLiteral(" Bar"));
    QCOMPARE(ru->units(), QString::fromUtf8(" Бар"));
    owner.isRu = 1;
    QCOMPARE(en->sensorName(), QString::fromUtf8("Давление масла"));
    QCOMPARE(en->units(), QStringLiteral(" Bar"));
    QCOMPARE(createBuiltInSensor(&owner, 17, unitNamesRu())->units(), QString::fromUtf8("км/ч"));
    QCOMPARE(createBuiltInSensor(&owner, 12, unitNamesRu())->units(), QString::fromUtf8("В"));
    // Both unit lists have 9 entries, and the position of each unit is the same in both languages.
    QCOMPARE(unitNamesEn().size(), 9);
    QCOMPARE(unitNamesRu().size(), 9);
    QCOMPARE(unitNamesRu().at(2), QString::fromUtf8(" кПа"));
}

void TestDashCatalogues::builtIn_noRowUsesEcuNoneOrGems()
{
    // Each row's ecuProtocols is a bit mask indexed by protocol id.
    for (const BuiltInSensorRow &row : builtInSensorTable) {
        // Bit 0 (no protocol) and bit 21 (GEMS CAN) are never set, and the mask stays below bit
        // 22, so it fits the 22 listed protocols.
        QVERIFY(!(row.ecuProtocols & 1u));
        QVERIFY(!(row.ecuProtocols & (1u << 21)));
        QVERIFY(row.ecuProtocols < (1u << 22));
    }
    FakeOwner owner;
    // With the owner set to either of those protocols, every sensor whose source is the ECU must
    // report itself disabled; sensors with other sources are not checked.
    for (quint8 protocol : { quint8(0), quint8(21) }) {
        owner.ecu = protocol;
        for (int id = 0; id < BuiltInSensorCount; ++id) {
            TheSensorConfig *s = createBuiltInSensor(&owner, id, unitNamesEn());
            if (s->inputDataSource() == VelmoEnums::InputSourceEcu)
                QVERIFY(!s->enable());
        }
    }
}

// Ids 100, 129, 130 and 131 are sampled as custom ids; each one gets config 0x0002 and is disabled
// by default, with warnings permitted and log channel 9999 with units "Unit".
void TestDashCatalogues::customRows()
{
    FakeOwner owner;
    for (int id : { 100, 129, 130, 131 }) {
        TheSensorConfig *s = createCustomSensor(&owner, id);
        QCOMPARE(int(s->sensorID()), id);
        QCOMPARE(s->config(), quint16(0x0002));
        QVERIFY(s->custom());
        QCOMPARE(s->icon(), QStringLiteral("qrc:/VELMO/images/icons/settings/custom.svg"));
        QCOMPARE(s->ldUnits(), QStringLiteral("Unit"));
        QCOMPARE(s->ldChannelId(), 9999);
        QVERIFY(s->ldChannelName().isEmpty());
        QVERIFY(s->isWarningPermit());
        QVERIFY(s->units().isEmpty());
        QCOMPARE(s->maxPossibleValue(), quint16(0));
        QVERIFY(!s->enable());
    }
    // A blank sensor has id 0 and empty name and icon.
    TheSensorConfig *blank = createBlankSensor(&owner);
    QCOMPARE(blank->sensorID(), quint8(0));
    QVERIFY(blank->sensorName().isEmpty());
    QVERIFY(blank->icon().isEmpty());
}

// Runs the tests under a QCoreApplication without a GUI; the moc include is needed because this
// .cpp file declares Q_OBJECT classes.
QTEST_GUILESS_MAIN(TestDashCatalogues)
#include "tst_dashcatalogues.moc"
