/*
 * Unit tests for TheSensorConfig, built on two fakes: FakeKernel supplies the source-name list and
 * the analog catalogue, and FakeOwner supplies the language flag, the ECU protocol, the built-in
 * sensors and a pointer to the name source. init() builds a fresh kernel and owner and fills the
 * owner with every built-in sensor before each test, and cleanup() tears them down, so no test
 * sees another's edits. The tests cover when a sensor counts as enabled, how names follow the
 * owner's language, which setters emit dataChanged, how setupCustomSens clamps a custom row, and
 * the exact bytes that toStruct writes and fromStruct reads.
 */
#include "analogsensorcatalogue.h"
#include "fixedtext.h"
#include "sensorcatalogue.h"
#include "sensorowner.h"
#include "thesensorconfig.h"
#include "velmoenums.h"

#include <QtTest>
#include <cstring>

namespace {

// Stands in for the kernel: the name lists a sensor reads.
class FakeKernel : public QObject, public SensorNameSource
{
    Q_OBJECT
    Q_INTERFACES(SensorNameSource)
public:
    // Index i is the name shown for input source i, so the list's length bounds which source
    // numbers get a name.
    QStringList sources;
    // One inner list per analog group, filled by createSensorCatalogue in init();
    // analogGroupListNames_outOfRange clears it to model a kernel that has not built its catalogue
    // yet.
    QList<QStringList> catalogue;
    const QStringList &inputSourceNameList() const override { return sources; }
    const QList<QStringList> &analogCatalogueNames() const override { return catalogue; }
};

// Stands in for the dash settings object.
class FakeOwner : public QObject, public DashSensorOwner
{
    Q_OBJECT
    Q_INTERFACES(DashSensorOwner)
public:
    using QObject::QObject;
    // Returned as the language flag; names_followLanguage shows that any non-zero value selects
    // Russian.
    quint8 isRu = 0;
    quint8 ecu = 0;
    // Filled by init() in sensor-id order, so builtIn.at(n) is the built-in sensor with id n.
    QList<TheSensorConfig *> builtIn;
    quint8 sensorOwnerIsRu() const override { return isRu; }
    quint8 sensorOwnerEcuProtocol() const override { return ecu; }
    TheSensorConfig *sensorOwnerBuiltIn(int position) const override
    {
        // Returns nullptr for a negative position or one past the list, rather than indexing out
        // of range.
        return position >= 0 && position < builtIn.size() ? builtIn.at(position) : nullptr;
    }
    // Left null in dataSourceName_withoutKernel so the sensor has no names to look up; init() and
    // namesHandedWithoutParent point it at the kernel.
    const SensorNameSource *names = nullptr;
    const SensorNameSource *sensorOwnerNames() const override { return names; }
};

// Eleven names, so valid source numbers run from 0 to 10; the same list feeds both the kernel and
// the expected rows of dataSourceName_data.
QStringList kernelSourceNames()
{
    QStringList l;
    for (const char *s : { "нет(или другое)", "ECU", "Аналоговый вход", "Вход для импульсных датчиков",
                           "Вход/Выход общего назначения", "Аналоговый вход", "GPS модуль",
                           "(расчет из скорости и оборотов)", "Встроенный", "EGT -> CAN модуль", "CAN" })
        l << QString::fromUtf8(s);
    return l;
}

QByteArray recordBytes(const SensorConfigStruct &r)
{
    // Copies the raw bytes of the record so tests can compare exact offsets: id, group and config
    // at 0–3, the 24-byte name at 4–27, and the fields the sensor writes ending at byte 44.
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
}

} // namespace

// Each slot runs against a fresh fixture from init(); the _data slots provide rows for the slot of
// the same name.
class TestTheSensorConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enable_custom();
    void enable_ecu_data();
    void enable_ecu();
    void enable_withoutSource_data();
    void enable_withoutSource();
    void enable_lapTimer();
    void names_followLanguage();
    void bitProperty_signals();
    void setter_signalsOnlyOnChange();
    void minMaxValue_keep16Bits();
    void dataSourceName_data();
    void dataSourceName();
    void dataSourceName_withoutKernel();
    void namesHandedWithoutParent();
    void analogGroupListNames();
    void analogGroupListNames_outOfRange();
    void setupCustomSens_level();
    void setupCustomSens_noneWithoutName();
    void setupCustomSens_fromBuiltIn_data();
    void setupCustomSens_fromBuiltIn();
    void setupCustomSens_notCustom();
    void record_goldenBytes();
    void record_clearsHighConfigBits();
    void record_leavesDeviceBytes();
    void record_cyrillicNameCut();
    void record_readBuiltIn();
    void record_readCustomAtBuiltInPosition();
    void record_readEngineSpeedMaximum();
    void record_roundTrip();
    void dropEcuSource();

private:
    // Owns the owner through QObject parenting, so deleting it in cleanup() destroys the owner
    // too.
    FakeKernel *kernel = nullptr;
    FakeOwner *owner = nullptr;
};

void TestTheSensorConfig::init()
{
    // Built without a parent, so cleanup() must delete it explicitly.
    kernel = new FakeKernel;
    kernel->sources = kernelSourceNames();
    createSensorCatalogue(kernel->catalogue);
    // The kernel is passed as QObject parent, making the owner a child that is freed along with
    // it.
    owner = new FakeOwner(kernel);
    owner->names = kernel;
    // Built with English unit names; the language flag still switches sensor names later, as
    // names_followLanguage checks.
    for (int id = 0; id < BuiltInSensorCount; ++id)
        owner->builtIn << createBuiltInSensor(owner, id, unitNamesEn());
}

void TestTheSensorConfig::cleanup()
{
    delete kernel;
    kernel = nullptr;
    // Only nulled here, because deleting the kernel has already destroyed the owner.
    owner = nullptr;
}

void TestTheSensorConfig::enable_custom()
{
    TheSensorConfig *s = createCustomSensor(owner, 105);
    // A custom row with neither a name nor a source is not enabled.
    QVERIFY(!s->enable());
    s->setCustomShortName(QStringLiteral("Nitro"));
    QVERIFY(s->enable());
    s->setCustomShortName(QString());
    // The name is cleared first, so this check shows that a source on its own is enough to enable
    // the row.
    s->setInputDataSource(VelmoEnums::InputSourceCustomCan);
    QVERIFY(s->enable());
    // An ECU source counts as a source for a custom row, whatever the protocol.
    s->setInputDataSource(VelmoEnums::InputSourceEcu);
    owner->ecu = 0;
    QVERIFY(s->enable());
}

void TestTheSensorConfig::enable_ecu_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("oil pressure, Link G4") << 1 << 3 << true;
    QTest::newRow("oil pressure, OBD") << 1 << 1 << false;
    QTest::newRow("rpm, OBD") << 16 << 1 << true;
    QTest::newRow("rpm, K-line") << 16 << 2 << false;
    QTest::newRow("rpm, none") << 16 << 0 << false;
    QTest::newRow("speed, GEMS") << 17 << 21 << false;
    QTest::newRow("speed, Ecumaster Rs232") << 17 << 20 << true;
}

// Built-in ids 1, 16 and 17 start with the ECU as their source; they are enabled only when the
// owner's protocol appears in their supported list, e.g. rpm is on for protocol 1 but off for 2
// and for 0.
void TestTheSensorConfig::enable_ecu()
{
    QFETCH(int, id);
    QFETCH(int, protocol);
    QFETCH(bool, enabled);
    owner->ecu = quint8(protocol);
    QCOMPARE(owner->builtIn.at(id)->inputDataSource(), quint8(VelmoEnums::InputSourceEcu));
    QCOMPARE(owner->builtIn.at(id)->enable(), enabled);
    // An empty protocol list never enables an ECU-fed sensor.
    TheSensorConfig *s = owner->builtIn.at(12);
    s->setInputDataSource(VelmoEnums::InputSourceEcu);
    QVERIFY(!s->enable());
}

void TestTheSensorConfig::enable_withoutSource_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    for (int id = 0; id < BuiltInSensorCount; ++id)
        QTest::addRow("id %d", id) << id << (id == 12 || id == 19 || id == 21);
}

void TestTheSensorConfig::enable_withoutSource()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    TheSensorConfig *s = owner->builtIn.at(id);
    s->setInputDataSource(VelmoEnums::InputSourceNo);
    QCOMPARE(s->enable(), enabled);
    s->setInputDataSource(VelmoEnums::InputSourceAnalog);
    // With an analog source, every built-in id is enabled.
    QVERIFY(s->enable());
}

void TestTheSensorConfig::enable_lapTimer()
{
    // These ids count as enabled with an ECU source even though the owner's protocol is left at 0
    // and no protocol list is set.
    for (int id : { 164, 168, 179 }) {
        TheSensorConfig s(owner);
        s.setSensorID(quint8(id));
        s.setInputDataSource(VelmoEnums::InputSourceEcu);
        QVERIFY(s.enable());
    }
    TheSensorConfig s(owner);
    // No source is set here, so id 180 is not enabled.
    s.setSensorID(180);
    QVERIFY(!s.enable());
}

void TestTheSensorConfig::names_followLanguage()
{
    TheSensorConfig *oil = owner->builtIn.at(2);
    TheSensorConfig *custom = createCustomSensor(owner, 100);
    custom->setCustomShortName(QString::fromUtf8("Масло КПП"));
    QCOMPARE(oil->sensorName(), QStringLiteral("Oil temperature"));
    QCOMPARE(oil->shortSensorName(), QStringLiteral("Oil temp"));
    // A custom sensor shows its own short name as both the long and short name, whatever the
    // language.
    QCOMPARE(custom->sensorName(), QString::fromUtf8("Масло КПП"));
    owner->isRu = 1;
    QCOMPARE(oil->sensorName(), QString::fromUtf8("Температура масла"));
    QCOMPARE(oil->shortSensorName(), QString::fromUtf8("Темп. масла"));
    QCOMPARE(custom->sensorName(), QString::fromUtf8("Масло КПП"));
    QCOMPARE(custom->shortSensorName(), QString::fromUtf8("Масло КПП"));
    owner->isRu = 2;   // any non-zero value selects Russian
    QCOMPARE(oil->shortSensorName(), QString::fromUtf8("Темп. масла"));
}

void TestTheSensorConfig::bitProperty_signals()
{
    // Clearing the warning-if-more flag takes 0x18 to 0x08, so that flag is 0x10; the fullscreen
    // warning then adds 0x40, and shift light plus float together add 0x24, reaching 0x6C.
    TheSensorConfig *s = owner->builtIn.at(2);   // config 0x18
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    QVERIFY(s->setProperty("isWarningIfMore", true));
    // The flag was already set, so setting it again emits nothing; each of the next four real
    // changes emits once.
    QCOMPARE(spy.count(), 0);
    QVERIFY(s->setProperty("isWarningIfMore", false));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(s->config(), quint16(0x08));
    QVERIFY(s->setProperty("isFullscreenWarningEnabled", true));
    QCOMPARE(s->config(), quint16(0x48));
    QVERIFY(s->setProperty("isUseShiftLight", true));
    QVERIFY(s->setProperty("isFloat", true));
    QCOMPARE(s->config(), quint16(0x6C));
    QCOMPARE(spy.count(), 4);
    QVERIFY(s->property("isFloat").toBool());
    // A built-in sensor reports custom as false.
    QVERIFY(!s->property("custom").toBool());
}

void TestTheSensorConfig::setter_signalsOnlyOnChange()
{
    TheSensorConfig *s = owner->builtIn.at(4);
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    // No signal is expected, so this relies on 285 already being the warning maximum of built-in
    // 4; the two calls after it write back the current values.
    s->setWarningValueMax(285);
    s->setEcuProtocolsSupport(s->ecuProtocolsSupport());
    s->setUnits(s->units());
    QCOMPARE(spy.count(), 0);
    QVERIFY(s->setProperty("warningValueMax", 300));
    QVERIFY(s->setProperty("ecuProtocolsSupport", QVariant::fromValue(QList<int>{ 5 })));
    QVERIFY(s->setProperty("customShortName", QStringLiteral("x")));
    // One signal for each of the three property writes that changes a value.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(s->warningValueMax(), quint16(300));
    QCOMPARE(s->ecuProtocolsSupport(), QList<int>{ 5 });
}

void TestTheSensorConfig::minMaxValue_keep16Bits()
{
    TheSensorConfig *s = owner->builtIn.at(4);
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    QVERIFY(s->setProperty("minValue", 40000));
    // The value is stored in 16 bits, so 40000 wraps to 40000 − 65536 = −25536.
    QCOMPARE(s->minValue(), -25536);
    QVERIFY(s->setProperty("maxValue", -5));
    QCOMPARE(s->maxValue(), -5);
    // Neither write emits dataChanged, even though both change the stored value.
    QCOMPARE(spy.count(), 0);
}

void TestTheSensorConfig::dataSourceName_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    const QStringList names = kernelSourceNames();
    for (int i = 0; i < names.size(); ++i)
        QTest::addRow("source %d", i) << i << names.at(i);
    // Both 11 and 255 lie past the kernel's eleven names and give an empty string.
    QTest::newRow("I/O expander") << 11 << QString();
    QTest::newRow("255") << 255 << QString();
}

void TestTheSensorConfig::dataSourceName()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    // Any built-in slot will do; only the source number is varied.
    TheSensorConfig *s = owner->builtIn.at(1);
    s->setInputDataSource(quint8(source));
    QCOMPARE(s->property("dataSourceName").toString(), name);
}

void TestTheSensorConfig::dataSourceName_withoutKernel()
{
    FakeOwner orphanOwner;
    // The owner has no name source, so both lookups fall back to empty results instead of reading
    // the kernel.
    TheSensorConfig s(&orphanOwner);
    s.setInputDataSource(1);
    QCOMPARE(s.dataSourceName(), QString());
    QVERIFY(s.analogGroupListNames().isEmpty());
}

// The names come from what the owner was handed, not from any parent.
void TestTheSensorConfig::namesHandedWithoutParent()
{
    FakeOwner parentless;
    // The kernel is not this owner's parent; only the handed pointer links them.
    parentless.names = kernel;
    TheSensorConfig s(&parentless);
    s.setInputDataSource(1);
    QCOMPARE(s.dataSourceName(), QStringLiteral("ECU"));
    s.setAnalogGroup(VelmoEnums::Liquid_pressure_analog);
    QCOMPARE(s.analogGroupListNames().size(), 16);
}

void TestTheSensorConfig::analogGroupListNames()
{
    TheSensorConfig *s = createCustomSensor(owner, 101);
    s->setAnalogGroup(VelmoEnums::Liquid_pressure_analog);
    const QStringList names = s->property("analogGroupListNames").toStringList();
    QCOMPARE(names.size(), 16);
    QCOMPARE(names.first(), QString::fromUtf8("AEM 30-2131-15G - 15  PSIg Brass Sensor 0-5 вольт"));
    // These groups have empty name lists, but the sensor keeps the group number it was given.
    for (int g : { 0, 3, 7 }) {
        s->setAnalogGroup(quint8(g));
        QVERIFY(s->analogGroupListNames().isEmpty());
        QCOMPARE(int(s->analogGroup()), g);
    }
    s->setAnalogGroup(11);
    QCOMPARE(s->analogGroupListNames().size(), 3);
}

void TestTheSensorConfig::analogGroupListNames_outOfRange()
{
    TheSensorConfig *s = createCustomSensor(owner, 101);
    // Group 12 lies past the end of the catalogue, so reading the names resets the group to 0, and
    // does so without emitting dataChanged.
    s->setAnalogGroup(12);
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    QVERIFY(s->analogGroupListNames().isEmpty());
    QCOMPARE(s->analogGroup(), quint8(0));
    QCOMPARE(spy.count(), 0);
    // Before the kernel has built its catalogue, every group is out of range.
    kernel->catalogue.clear();
    s->setAnalogGroup(4);
    QVERIFY(s->analogGroupListNames().isEmpty());
    QCOMPARE(s->analogGroup(), quint8(0));
}

void TestTheSensorConfig::setupCustomSens_level()
{
    TheSensorConfig *s = createCustomSensor(owner, 110);
    s->setCustomShortName(QStringLiteral("Lift"));
    s->setAnalogGroup(VelmoEnums::Level_5V_analog);
    s->setWarningValueMax(500);
    s->setIsFloat(true);
    s->setInputDataSource(VelmoEnums::InputSourceAnalog);
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    // Clamping happens without emitting dataChanged.
    s->setupCustomSens();
    QCOMPARE(spy.count(), 0);
    // The level group sets the range to −100…100, so the warning maximum of 500 is cut to 100 and
    // the float flag is cleared, while the analog source is kept.
    QCOMPARE(s->minPossibleValue(), qint16(-100));
    QCOMPARE(s->maxPossibleValue(), quint16(100));
    QCOMPARE(s->warningValueMax(), quint16(100));
    // 0 as a signed value is not below -100: kept.
    QCOMPARE(s->warningValueMin(), quint16(0));
    QVERIFY(!s->isFloat());
    QCOMPARE(s->inputDataSource(), quint8(VelmoEnums::InputSourceAnalog));
}

void TestTheSensorConfig::setupCustomSens_noneWithoutName()
{
    // No name and no analog group: setupCustomSens treats the row as having no sensor.
    TheSensorConfig *s = createCustomSensor(owner, 110);
    s->setConfig(TheSensorConfig::CustomBit | TheSensorConfig::EnabledBit | TheSensorConfig::WarningEnableBit);
    s->setInputDataSource(VelmoEnums::InputSourceCustomAnalog);
    s->setInputSourceIndex(3);
    s->setAnalogTableID(4);
    s->setWarningValueMax(40000);
    s->setupCustomSens();
    // Source, source index and table are reset to 0, and the enabled bit is dropped while the
    // custom and warning bits stay.
    QCOMPARE(s->inputDataSource(), quint8(0));
    QCOMPARE(s->inputSourceIndex(), quint8(0));
    QCOMPARE(s->analogTableID(), quint8(0));
    QCOMPARE(s->config(), quint16(TheSensorConfig::CustomBit | TheSensorConfig::WarningEnableBit));
    // Without a group the range is the full −32000…32000, so 40000 is cut to 32000.
    QCOMPARE(s->minPossibleValue(), qint16(-32000));
    QCOMPARE(s->maxPossibleValue(), quint16(32000));
    QCOMPARE(s->warningValueMax(), quint16(32000));
}

void TestTheSensorConfig::setupCustomSens_fromBuiltIn_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("minV");
    QTest::addColumn<int>("maxV");
    QTest::addColumn<bool>("isFloat");
    // Each row gives the range and float flag that a named custom row takes on from its analog
    // group; group 0 and a group far past the list fall back to the full range without float.
    QTest::newRow("relative pressure") << 1 << 0 << 1200 << true;
    QTest::newRow("map") << 2 << -100 << 500 << true;
    QTest::newRow("liquid temp 5V") << 3 << -40 << 250 << false;
    QTest::newRow("liquid temp") << 4 << -40 << 250 << false;
    QTest::newRow("wideband") << 5 << 0 << 2400 << true;
    QTest::newRow("egt") << 6 << 0 << 1250 << false;
    QTest::newRow("air temp 5V") << 7 << -40 << 150 << false;
    QTest::newRow("air temp") << 8 << -40 << 150 << false;
    QTest::newRow("level varistor") << 10 << -100 << 100 << false;
    QTest::newRow("high pressure") << 11 << -32000 << 32000 << true;
    QTest::newRow("none") << 0 << -32000 << 32000 << false;
    QTest::newRow("past groups") << 40 << -32000 << 32000 << false;
}

void TestTheSensorConfig::setupCustomSens_fromBuiltIn()
{
    QFETCH(int, group);
    QFETCH(int, minV);
    QFETCH(int, maxV);
    QFETCH(bool, isFloat);
    TheSensorConfig *s = createCustomSensor(owner, 120);
    s->setCustomShortName(QStringLiteral("T"));
    s->setAnalogGroup(quint8(group));
    // Stored as the unsigned word 45536, which the test expects to come through unchanged in every
    // row, including rows whose minimum is 0 or −40.
    s->setWarningValueMin(quint16(qint16(-20000)));   // 45536 as unsigned: never below min
    s->setWarningValueMax(10);
    s->setupCustomSens();
    QCOMPARE(int(s->minPossibleValue()), minV);
    QCOMPARE(int(s->maxPossibleValue()), maxV);
    QCOMPARE(s->isFloat(), isFloat);
    QCOMPARE(s->warningValueMin(), quint16(45536));
    QCOMPARE(s->warningValueMax(), quint16(10));
    // The row stays custom after setup.
    QVERIFY(s->custom());
}

void TestTheSensorConfig::setupCustomSens_notCustom()
{
    TheSensorConfig *s = owner->builtIn.at(9);
    const quint16 config = s->config();
    // A built-in row is left untouched: its range and its config word do not change.
    s->setupCustomSens();
    QCOMPARE(s->maxPossibleValue(), quint16(100));
    QCOMPARE(s->config(), config);
}

// Oil pressure fed from analog input 3 with a full set of values.
void TestTheSensorConfig::record_goldenBytes()
{
    TheSensorConfig *s = owner->builtIn.at(1);
    s->setInputDataSource(VelmoEnums::InputSourceAnalog);
    s->setInputSourceIndex(3);
    s->setAnalogTableID(9);
    s->setUnitsID(2);
    s->setPreWarningValue(0x0102);
    s->setWarningValueMax(0x0304);
    s->setWarningValueMin(150);
    s->setSensorNoWarningTime(7);
    s->setSensorAutoWarningOffDelay(30);
    s->setIsFullscreenWarningEnabled(true);
    SensorConfigStruct r;
    // The fill byte 0xAA shows which bytes toStruct leaves alone: the name past its terminating
    // zero and everything from byte 44 on.
    std::memset(&r, 0xAA, sizeof r);
    s->toStruct(r);
    // 16-bit fields are written low byte first, so pre-warning 0x0102 appears as 02 01; oil
    // pressure brings group 1 and a range of 0 to 1200.
    const QByteArray expected = QByteArray::fromHex(
        "01" "01" "4d00"                                   // id, group, config 0x4D
        "00aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" // empty name: one zero, rest kept
        "09" "02" "03" "02"                                // table, source, index, units
        "0201" "0403" "9600" "b004"                        // pre, max, min, maximum 1200
        "07" "1e" "0000"                                   // times, minimum 0
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");               // the dash's own bytes
    QCOMPARE(recordBytes(r).toHex(), expected.toHex());
    // toStruct also stores the normalised config back into the sensor, not only into the record.
    QCOMPARE(s->config(), quint16(0x4D));
}

void TestTheSensorConfig::record_clearsHighConfigBits()
{
    TheSensorConfig *s = owner->builtIn.at(3);
    // Bits from 0x80 upward are cleared on write, and with no source the enabled bit is dropped,
    // leaving only the warning bit in both the record and the sensor.
    s->setConfig(0xFF80 | TheSensorConfig::WarningEnableBit | TheSensorConfig::EnabledBit);
    s->setInputDataSource(VelmoEnums::InputSourceNo);
    SensorConfigStruct r = {};
    s->toStruct(r);
    QCOMPARE(r.config, quint16(TheSensorConfig::WarningEnableBit));
    QCOMPARE(s->config(), quint16(TheSensorConfig::WarningEnableBit));
    // Enabled again once it has a source.
    s->setInputDataSource(VelmoEnums::InputSourceAnalog);
    s->toStruct(r);
    // With a source the enabled bit comes back, so the warning and enabled bits together give
    // 0x09.
    QCOMPARE(r.config, quint16(0x09));
}

void TestTheSensorConfig::record_leavesDeviceBytes()
{
    SensorConfigStruct r;
    for (size_t i = 0; i < sizeof r; ++i)
        reinterpret_cast<quint8 *>(&r)[i] = quint8(i * 7 + 1);
    const QByteArray before = recordBytes(r);
    createCustomSensor(owner, 100)->toStruct(r);
    QCOMPARE(recordBytes(r).mid(44), before.mid(44));
}

void TestTheSensorConfig::record_cyrillicNameCut()
{
    TheSensorConfig *s = createCustomSensor(owner, 100);
    // Each of these letters is two bytes in UTF-8, so 30 of them need 60 bytes, far more than the
    // 24-byte field.
    s->setCustomShortName(QString(30, QChar(0x0416)));   // 60 bytes of UTF-8
    SensorConfigStruct r;
    std::memset(&r, 0x55, sizeof r);
    s->toStruct(r);
    const QByteArray name = recordBytes(r).mid(4, 24);
    // The text is cut at a character boundary, giving 11 letters in 22 bytes plus a zero; byte 23
    // is left at 0x55 because a twelfth letter would not fit whole.
    QCOMPARE(name.left(22), QString(11, QChar(0x0416)).toUtf8());
    QCOMPARE(name.at(22), '\0');
    QCOMPARE(quint8(name.at(23)), quint8(0x55));
    TheSensorConfig back(owner);
    back.fromStruct(r);
    QCOMPARE(back.customShortName(), QString(11, QChar(0x0416)));
}

void TestTheSensorConfig::record_readBuiltIn()
{
    TheSensorConfig *s = owner->builtIn.at(2);
    SensorConfigStruct r;
    std::memset(&r, 0, sizeof r);
    r.sensorID = 77;
    r.analogGroup = 9;
    // fromStruct keeps this config word in full, high bits included; only toStruct clears them.
    r.config = 0xFF39;
    FixedText::write(r.customShortName, QStringLiteral("ignored"));
    r.analogTableID = 3;
    r.inputDataSource = VelmoEnums::InputSourceAnalog;
    r.inputSourceIndex = 6;
    r.unitsID = 4;
    r.preWarningValue = 11;
    r.warningValueMax = 130;
    r.warningValueMin = 12;
    r.maxPossibleValue = 999;
    r.sensorNoWarningTime = 13;
    r.sensorAutoWarningOffDelay = 14;
    r.minPossibleValue = -999;
    QSignalSpy spy(s, &TheSensorConfig::dataChanged);
    // A whole record is read with one dataChanged, not one per field.
    s->fromStruct(r);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(s->config(), quint16(0xFF39));   // whole word
    // A built-in slot keeps its own id, group, name and range; it ignores 77, 9, "ignored" and
    // ±999 from the record, while the user-set fields are copied in.
    QCOMPARE(s->sensorID(), quint8(2));
    QCOMPARE(s->analogGroup(), quint8(VelmoEnums::Liquid_temperature_thermistor_analog));
    QVERIFY(s->customShortName().isEmpty());
    QCOMPARE(s->maxPossibleValue(), quint16(250));
    QCOMPARE(s->minPossibleValue(), qint16(-40));
    QCOMPARE(s->analogTableID(), quint8(3));
    QCOMPARE(s->inputDataSource(), quint8(2));
    QCOMPARE(s->inputSourceIndex(), quint8(6));
    QCOMPARE(s->unitsID(), quint8(4));
    QCOMPARE(s->preWarningValue(), quint16(11));
    QCOMPARE(s->warningValueMax(), quint16(130));
    QCOMPARE(s->warningValueMin(), quint16(12));
    QCOMPARE(s->sensorNoWarningTime(), quint8(13));
    QCOMPARE(s->sensorAutoWarningOffDelay(), quint8(14));
}

void TestTheSensorConfig::record_readCustomAtBuiltInPosition()
{
    TheSensorConfig *s = owner->builtIn.at(5);
    SensorConfigStruct r = {};
    // The custom bit makes a built-in slot take id-free custom data: its group, range and name
    // come from the record.
    r.config = TheSensorConfig::CustomBit;
    r.analogGroup = 8;
    r.maxPossibleValue = 60000;
    r.minPossibleValue = -300;
    // All 24 bytes are letters with no terminator, and the whole field is read as the name.
    std::memcpy(r.customShortName, "ABCDEFGHIJKLMNOPQRSTUVWX", 24);   // no zero byte
    s->fromStruct(r);
    QVERIFY(s->custom());
    QCOMPARE(s->analogGroup(), quint8(8));
    QCOMPARE(s->maxPossibleValue(), quint16(60000));
    QCOMPARE(s->minPossibleValue(), qint16(-300));
    QCOMPARE(s->customShortName(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
    QCOMPARE(s->sensorName(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX"));
}

void TestTheSensorConfig::record_readEngineSpeedMaximum()
{
    TheSensorConfig *rpm = owner->builtIn.at(16);
    TheSensorConfig *speed = owner->builtIn.at(17);
    SensorConfigStruct r = {};
    r.maxPossibleValue = 9000;
    rpm->fromStruct(r);
    speed->fromStruct(r);
    // The rpm sensor takes its maximum from the record, while the speed sensor keeps its own 500.
    QCOMPARE(rpm->maxPossibleValue(), quint16(9000));
    QCOMPARE(speed->maxPossibleValue(), quint16(500));
}

// write(read(bytes)) == bytes for a normalised custom record, and
// read(write(object)) gives the same object.
void TestTheSensorConfig::record_roundTrip()
{
    TheSensorConfig *a = createCustomSensor(owner, 107);
    a->setCustomShortName(QString::fromUtf8("Давл. ГУР"));
    a->setAnalogGroup(VelmoEnums::HighPressureSensors_5V);
    a->setConfig(TheSensorConfig::CustomBit | TheSensorConfig::FloatBit | TheSensorConfig::WarningIfMoreBit);
    a->setAnalogTableID(2);
    a->setInputDataSource(VelmoEnums::InputSourceCustomCan);
    a->setInputSourceIndex(12);
    a->setUnitsID(3);
    a->setPreWarningValue(5000);
    a->setWarningValueMax(9000);
    a->setWarningValueMin(100);
    a->setMaxPossibleValue(32000);
    a->setMinPossibleValue(-32000);
    a->setSensorNoWarningTime(2);
    a->setSensorAutoWarningOffDelay(10);
    SensorConfigStruct first;
    // 0x3C filler checks that the name bytes after the zero, and the bytes from 44 on, survive the
    // round trip.
    std::memset(&first, 0x3C, sizeof first);
    a->toStruct(first);

    TheSensorConfig *b = createCustomSensor(owner, 107);
    b->fromStruct(first);
    SensorConfigStruct second;
    std::memcpy(&second, &first, sizeof second);
    // Only the first 44 bytes, the ones toStruct writes, are zeroed; the rest keep the first
    // record's values.
    std::memset(&second, 0, 44);
    b->toStruct(second);
    // The name field is rewritten from the same text: equal up to its zero.
    QCOMPARE(recordBytes(second).left(4), recordBytes(first).left(4));
    // The name bytes past the zero differ (0x3C in the first record, 0 in the second), so the text
    // is compared instead of the raw bytes.
    QCOMPARE(FixedText::read(second.customShortName), FixedText::read(first.customShortName));
    QCOMPARE(recordBytes(second).mid(28), recordBytes(first).mid(28));
    QCOMPARE(b->customShortName(), a->customShortName());
    // After writing, the config word has the enabled bit added because the row has a source.
    QCOMPARE(b->config(), quint16(0x17));
    QCOMPARE(b->minPossibleValue(), qint16(-32000));
}

void TestTheSensorConfig::dropEcuSource()
{
    TheSensorConfig *oil = owner->builtIn.at(1);
    oil->setConfig(oil->config() | TheSensorConfig::EnabledBit);
    QSignalSpy spy(oil, &TheSensorConfig::dataChanged);
    // Protocol 3 is in the supported list, so nothing changes and the call returns false.
    QVERIFY(!oil->dropEcuSourceUnlessSupported(3));
    // Protocol 1 is not supported: the ECU source, its index and the enabled bit are all cleared,
    // with no dataChanged emitted.
    QVERIFY(oil->dropEcuSourceUnlessSupported(1));
    QCOMPARE(oil->inputDataSource(), quint8(0));
    QCOMPARE(oil->inputSourceIndex(), quint8(0));
    QCOMPARE(oil->config() & TheSensorConfig::EnabledBit, 0);
    QCOMPARE(spy.count(), 0);
    // The source is no longer the ECU, so a second call finds nothing to drop.
    QVERIFY(!oil->dropEcuSourceUnlessSupported(1));
}

QTEST_GUILESS_MAIN(TestTheSensorConfig)
#include "tst_thesensorconfig.moc"
