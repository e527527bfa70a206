// The bound setting field: an edit through it reaches the settings object,
// the record bytes the object writes, and exactly the change flag of the
// section that owns the object; values out of range are limited first. A
// field given a draft holds the edit there until the page commits it.
#include "customcanitems.h"
#include "customcansettings.h"
#include "dashrecords.h"
#include "pdmfunctionsettings.h"
#include "pdmkeypadconfig.h"
#include "pdmoutputsettings.h"
#include "pdmsettings.h"
#include "pdmsettingsstruct.h"
#include "pdmticinput.h"
#include "settingactions.h"
#include "settingdraft.h"
#include "settingfield.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoextrasettings.h"
#include "velmoenums.h"
#include "velmolamp.h"
#include "velmosettings.h"

#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <memory>

namespace {

// The settings object an edit goes to, picked from the two trees.
enum class Target { Common, Sensor, Lamp, DashCanIn, DashFunction, PdmOutput, PdmFunction, PdmInput, PdmCanIn,
                    CustomAnalog };

// Holds one dash settings tree and one power-module tree, built fresh by each test so that every
// change flag starts lowered. object() picks the settings object an edit goes to, recordOf() turns
// that object into the bytes it writes, and raisedFlags() reports which change flags the edit
// raised.
struct Trees
{
    // The dash tree: common settings, sensors, custom analog sensors and the extra part with
    // lamps, logic functions and its own CAN tree.
    VelmoSettings dash;
    // The power-module tree: outputs, functions, inputs, keypads and its CAN tree.
    PdmSettings pdm;

    // Returns a fixed element of each list, so repeated calls give the same object. For example,
    // Sensor is always sensors().at(5) and PdmInput is always inputs().at(6), which is where the
    // "pdm input config" row's offset of 6 * 2 comes from.
    QObject *object(Target t)
    {
        switch (t) {
        case Target::Common: return dash.commonSettings();
        case Target::Sensor: return dash.sensors().at(5);
        case Target::Lamp: return dash.extra()->lamps().at(3);
        case Target::DashCanIn: return dash.extra()->customCan()->canInMessages().at(2);
        case Target::DashFunction: return dash.extra()->functions().at(1);
        case Target::PdmOutput: return pdm.outputs().at(4);
        case Target::PdmFunction: return pdm.functions().at(7);
        case Target::PdmInput: return pdm.inputs().at(6);
        case Target::PdmCanIn: return pdm.customCan()->canInMessages().at(1);
        case Target::CustomAnalog: return dash.customAnalogSensors().at(4);
        }
        // Reached only for a value outside the enumerators; every named Target returns from the
        // switch.
        return nullptr;
    }

    // The bytes the object writes: its own record, or for the power-module
    // inputs the whole image.
    QByteArray recordOf(Target t)
    {
        // The object is looked up once and then cast per case. Each cast has to match the type
        // object() returns for that Target, because static_cast does no checking.
        QObject *o = object(t);
        // Copies the record's raw bytes, padding included, so two calls can be compared byte for
        // byte.
        auto bytes = [](const auto &record) {
            return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
        };
        switch (t) {
        case Target::Common: {
            // Every byte, padding included, is zeroed before toStruct fills in the fields, so
            // bytes toStruct leaves alone are the same on every call.
            auto r = std::make_unique<CommonSettingsStruct>();
            std::memset(r.get(), 0, sizeof(*r));
            static_cast<ThePreferenceTransport *>(o)->toStruct(r.get());
            return bytes(*r);
        }
        case Target::Sensor: {
            // toStruct takes a reference here; the lamp and custom analog records take a pointer
            // instead.
            SensorConfigStruct r{};
            static_cast<TheSensorConfig *>(o)->toStruct(r);
            return bytes(r);
        }
        case Target::Lamp: {
            LampStruct r{};
            static_cast<VelmoLamp *>(o)->toStruct(&r);
            return bytes(r);
        }
        // Dash and power-module CAN messages share one type and one record layout, so both go
        // through the same cast.
        case Target::DashCanIn:
        case Target::PdmCanIn: {
            CanInMessageStruct r{};
            static_cast<UserInCanMessage *>(o)->toStruct(r);
            return bytes(r);
        }
        // Dash logic functions are PdmFunctionSettings too, so both trees' functions write a
        // PdmFunctionStruct.
        case Target::DashFunction:
        case Target::PdmFunction: {
            PdmFunctionStruct r{};
            static_cast<PdmFunctionSettings *>(o)->toStruct(r);
            return bytes(r);
        }
        case Target::PdmOutput: {
            PdmOutputStruct r{};
            static_cast<PdmOutputSettings *>(o)->toStruct(r);
            return bytes(r);
        }
        case Target::CustomAnalog: {
            CustomAnalogSensorStruct r{};
            static_cast<TheCustomAnalogSensor *>(o)->toStruct(&r);
            return bytes(r);
        }
        // An input is serialised only as part of the whole power-module image. Offsets for
        // PdmInput rows are therefore measured into PdmSettingsStruct.
        case Target::PdmInput: {
            // The whole image is heap-allocated and zeroed like the common record, so bytes
            // toStruct does not write are stable.
            auto image = std::make_unique<PdmSettingsStruct>();
            std::memset(image.get(), 0, sizeof(*image));
            pdm.toStruct(*image);
            return bytes(*image);
        }
        }
        // Like the nullptr above, this is reached only for a value that is not a Target.
        return {};
    }

    // Every change flag of both trees that is raised, by name.
    QStringList raisedFlags()
    {
        // Collects every bool property whose name ends in "asChanges" and reads true. The suffix
        // matches both "hasChanges" and "…HasChanges", for example "commonSettingsHasChanges",
        // which becomes "dash.commonSettingsHasChanges".
        QStringList raised;
        const auto collect = [&raised](const QObject *o, const char *prefix) {
            const QMetaObject *m = o->metaObject();
            for (int i = 0; i < m->propertyCount(); ++i) {
                const QMetaProperty p = m->property(i);
                // A property counts as raised only if it reads as true. Properties with other
                // names are ignored whatever their value.
                if (QByteArray(p.name()).endsWith("asChanges") && p.read(o).toBool())
                    raised << QString::fromLatin1(prefix) + QLatin1String(p.name());
            }
        };
        // Only these five objects are read. Flags on individual sensors, lamps or messages would
        // not show up; the prefix keeps apart the several properties all named hasChanges.
        collect(&dash, "dash.");
        collect(dash.extra(), "extra.");
        collect(dash.extra()->customCan(), "dashCan.");
        collect(&pdm, "pdm.");
        collect(pdm.customCan(), "pdmCan.");
        return raised;
    }
};

// One edit through a drafted field.
struct DraftEdit
{
    // Selects the object through Trees::object().
    Target target;
    // A Latin-1 property name; it is used both for the field's name and to read the property back.
    const char *property;
    // The value passed to SettingField::edit, before any limiting.
    QVariant value;
};

// An object outside every section that counts the writes of its two numbers.
class WriteCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int first READ first WRITE setFirst NOTIFY changed)
    Q_PROPERTY(int second READ second WRITE setSecond NOTIFY changed)
public:
    // Each setter counts its call even when the value is unchanged, so the counters show every
    // write a commit makes.
    int first() const { return m_first; }
    int second() const { return m_second; }
    void setFirst(int v) { ++firstWrites; m_first = v; emit changed(); }
    void setSecond(int v) { ++secondWrites; m_second = v; emit changed(); }
    // Number of times setFirst has been called since construction.
    int firstWrites = 0;
    // Number of times setSecond has been called since construction.
    int secondWrites = 0;
signals:
    void changed();
private:
    // The starting values are 1 and 2. The draft test edits second to 20 and back to 2, so it ends
    // equal to what is stored.
    int m_first = 1;
    int m_second = 2;
};

// Returns the low `width` bytes of v, least significant first. For example, le(1500, 2) gives 0xDC
// 0x05, and le(0x0102, 2) gives 0x02 0x01. The tables use widths of 1, 2 and 4.
QByteArray le(quint32 v, int width)
{
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    return b;
}

} // namespace

// Registers the list type so that QTest can carry it as a data column.
Q_DECLARE_METATYPE(QList<DraftEdit>)

class TestSettingField : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. The ".*" pattern turns any warning into
    // a failure.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Each row names a property, a new value, where that value lands in the object's record, the
    // bytes expected there, and the exact set of change flags the edit must raise.
    void editReachesRecordAndFlag_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("flags");

        // An edit of common settings raises the section flag and the tree flag, and nothing else.
        const QStringList dashCommon{"dash.hasChanges", "dash.commonSettingsHasChanges"};
        const QStringList dashExtra{"dash.hasChanges", "dash.extraSettingsHasChanges"};
        QTest::newRow("dash common gears") << Target::Common << "gearsCount" << QVariant(7)
                << int(offsetof(CommonSettingsStruct, gearsCount)) << le(7, 2) << dashCommon;
        QTest::newRow("dash common lcd duty") << Target::Common << "lcdPwmDuty" << QVariant(40)
                << int(offsetof(CommonSettingsStruct, lcdPwmDuty)) << le(40, 1) << dashCommon;
        QTest::newRow("sensor warning max") << Target::Sensor << "warningValueMax" << QVariant(4321)
                << int(offsetof(SensorConfigStruct, warningValueMax)) << le(4321, 2)
                << QStringList{"dash.hasChanges", "dash.sensorsHasChanges"};
        // The pull-up flag is bit 1 of the lamp's flags byte.
        QTest::newRow("lamp pull-up") << Target::Lamp << "isPullUp" << QVariant(true)
                << int(offsetof(LampStruct, flags)) << le(0x02, 1) << dashExtra;
        // A dash CAN message sits three levels down, so its edit raises the CAN tree's flag,
        // extra's customCan flag, dash's extra flag and dash.hasChanges: four flags in all.
        QTest::newRow("dash CAN message timeout") << Target::DashCanIn << "timeoutMillis" << QVariant(1500)
                << int(offsetof(CanInMessageStruct, timeoutMillis)) << le(1500, 2)
                << QStringList{"dash.hasChanges", "dash.extraSettingsHasChanges", "extra.customCanHasChanges",
                               "dashCan.hasChanges"};
        QTest::newRow("dash logic function delay") << Target::DashFunction << "trueDelayHystOrFlash" << QVariant(250)
                << int(offsetof(PdmFunctionStruct, trueDelayHystOrFlash)) << le(250, 2)
                << QStringList{"dash.hasChanges", "dash.extraSettingsHasChanges", "extra.functionsHasChanges"};
        // 65534 is the top of the range that clampsAtEachLimit expects for this property.
        QTest::newRow("custom analog tolerance") << Target::CustomAnalog << "rangeTolerance" << QVariant(65534)
                << int(offsetof(CustomAnalogSensorStruct, rangeTolerance)) << le(65534, 2)
                << QStringList{"dash.hasChanges", "dash.customAnalogSensorsHasChanges"};
        QTest::newRow("pdm output retries") << Target::PdmOutput << "retryCount" << QVariant(9)
                << int(offsetof(PdmOutputStruct, retryCount)) << le(9, 1)
                << QStringList{"pdm.hasChanges", "pdm.outputsHasChanges"};
        QTest::newRow("pdm function delay") << Target::PdmFunction << "trueDelayHystOrFlash" << QVariant(1234)
                << int(offsetof(PdmFunctionStruct, trueDelayHystOrFlash)) << le(1234, 2)
                << QStringList{"pdm.hasChanges", "pdm.functionsHasChanges"};
        // Input 6's config is the seventh two-byte entry of inputsConfig. 0x0102 is stored there
        // as 0x02 0x01.
        QTest::newRow("pdm input config") << Target::PdmInput << "config" << QVariant(0x0102)
                << int(offsetof(PdmSettingsStruct, inputsConfig) + 6 * 2) << le(0x0102, 2)
                << QStringList{"pdm.hasChanges", "pdm.inputsHasChanges"};
        // A four-byte id. The power module's CAN tree sits directly under pdm, so only three flags
        // are raised.
        QTest::newRow("pdm CAN message id") << Target::PdmCanIn << "canId" << QVariant(0x18FF1234u)
                << int(offsetof(CanInMessageStruct, canId)) << le(0x18FF1234u, 4)
                << QStringList{"pdm.customCanHasChanges", "pdm.hasChanges", "pdmCan.hasChanges"};
    }
    // Edits through a field bound to the row's object, then checks the property, the record bytes
    // and the raised flags.
    void editReachesRecordAndFlag()
    {
        QFETCH(Target, target);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, flags);

        Trees trees;
        QObject *object = trees.object(target);
        QVERIFY(trees.raisedFlags().isEmpty());
        const QByteArray before = trees.recordOf(target);
        // The row's value must differ from what is already stored there. Otherwise edit() would
        // store nothing and return false.
        QVERIFY(before.mid(offset, bytes.size()) != bytes);

        SettingField field;
        field.setTarget(object);
        field.setPropertyName(property);
        QVERIFY(field.valid());
        QVERIFY(!field.readOnly());
        QSignalSpy valueSpy(&field, &SettingField::valueChanged);
        // edit() returns true when it stored a changed value; an edit repeating the stored value
        // returns false.
        QVERIFY(field.edit(value));

        // The field shows what the object now holds. Numbers are compared as doubles because the
        // property's type can differ from the int QVariant the row carries.
        QCOMPARE(object->property(property.toUtf8()), field.value());
        QCOMPARE(field.value().toDouble(), value.toDouble());
        QVERIFY(valueSpy.count() >= 1);
        QStringList raised = trees.raisedFlags();
        raised.sort();
        flags.sort();
        QCOMPARE(raised, flags);
        // Only the edited field's bytes changed (the common record also
        // carries a CRC over its bytes, written anew).
        const QByteArray after = trees.recordOf(target);
        QCOMPARE(after.mid(offset, bytes.size()), bytes);
        QByteArray expected = before;
        expected.replace(offset, bytes.size(), bytes);
        // For the common record, only the field's own bytes are checked, because its CRC bytes
        // change as well.
        if (target != Target::Common)
            QCOMPARE(after, expected);

        // The same value again changes nothing and raises nothing new.
        QVERIFY(!field.edit(value));
    }

    // Each row gives the limits and units the field reports once bound. The field takes them from
    // the record description, or from its C++ type when no table limits it.
    void clampsAtEachLimit_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<bool>("described");
        QTest::addColumn<QString>("units");

        // From the record tables.
        QTest::newRow("gears 2..12") << Target::Common << "gearsCount" << 2.0 << 12.0 << true << "";
        QTest::newRow("lcd duty 0..100 %") << Target::Common << "lcdPwmDuty" << 0.0 << 100.0 << true << "%";
        QTest::newRow("CAN frame size 0..8") << Target::PdmCanIn << "frameSize" << 0.0 << 8.0 << true << "";
        QTest::newRow("lamp flag bit") << Target::Lamp << "isInverse" << 0.0 << 1.0 << true << "";
        // 65535 is not a tolerance the screens offer.
        QTest::newRow("custom analog tolerance 0..65534")
                << Target::CustomAnalog << "rangeTolerance" << 0.0 << 65534.0 << true << "";
        // Described, with the range of the field's own type.
        QTest::newRow("sensor u16 by type") << Target::Sensor << "preWarningValue" << 0.0 << 65535.0 << true << "";
    }
    // Traced for gears 2..12: 1012 becomes 12 and -998 becomes 2. Then 1.6 is limited to 2, which
    // is already held, so that edit returns false. Finally 12.4 becomes 12.
    void clampsAtEachLimit()
    {
        QFETCH(Target, target);
        QFETCH(QString, property);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(bool, described);
        QFETCH(QString, units);

        Trees trees;
        SettingField field;
        field.setTarget(trees.object(target));
        field.setPropertyName(property);
        QCOMPARE(field.described(), described);
        QCOMPARE(field.minimum(), minimum);
        QCOMPARE(field.maximum(), maximum);
        QCOMPARE(field.units(), units);
        QCOMPARE(field.decimals(), 0);
        QCOMPARE(field.step(), 1.0);

        // From the lower end past the upper one and back past the lower one;
        // a value that rounds to the limit already held changes nothing.
        field.edit(minimum);
        QCOMPARE(field.value().toDouble(), minimum);
        QVERIFY(field.edit(maximum + 1000));
        QCOMPARE(field.value().toDouble(), maximum);
        QVERIFY(field.edit(minimum - 1000));
        QCOMPARE(field.value().toDouble(), minimum);
        QVERIFY(!field.edit(minimum - 0.4));
        QVERIFY(field.edit(maximum + 0.4));
        QCOMPARE(field.value().toDouble(), maximum);
    }

    // With three decimals, 1.2345 is stored as 1.235, and -2e6 is limited to -999999. Values are
    // compared as float, so they need only match to float precision.
    void lineCoefficientsKeepThreeDecimalsWithinTheirRange()
    {
        Trees trees;
        SettingField field;
        field.setTarget(trees.object(Target::CustomAnalog));
        field.setPropertyName(QStringLiteral("linearB"));
        QCOMPARE(field.minimum(), -999999.0);
        QCOMPARE(field.maximum(), 999999.0);
        QCOMPARE(field.decimals(), 3);
        QVERIFY(field.edit(1.2345));
        QCOMPARE(field.value().toFloat(), 1.235f);
        QVERIFY(field.edit(-2e6));
        QCOMPARE(field.value().toFloat(), -999999.0f);
    }

    // A name field tells how many UTF-8 bytes its record keeps; other fields
    // say 0.
    void nameFieldTellsTheBytesItsRecordKeeps_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("bytes");
        // The name's record keeps 31 UTF-8 bytes.
        QTest::newRow("custom analog name") << Target::CustomAnalog << "name" << 31;
        QTest::newRow("number") << Target::CustomAnalog << "tableSize" << 0;
        QTest::newRow("table") << Target::CustomAnalog << "analogTable" << 0;
    }
    void nameFieldTellsTheBytesItsRecordKeeps()
    {
        QFETCH(Target, target);
        QFETCH(QString, property);
        QFETCH(int, bytes);
        Trees trees;
        SettingField field;
        // An unbound field reports 0 before it is given a target.
        QCOMPARE(field.maximumBytes(), 0);
        field.setTarget(trees.object(target));
        field.setPropertyName(property);
        QCOMPARE(field.maximumBytes(), bytes);
    }

    // Each row gives a mask on autoBrightness, the starting byte, the edit and the byte expected
    // afterwards. For example, 0xff with mask 0x06 cleared gives 0xf9, and 5 is limited to 1, so
    // it sets bit 1: 0x00 | 0x02 = 0x02.
    void maskedFieldSetsAndClearsItsBits_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("start");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("stored");

        QTest::newRow("set bit 0 beside bit 1") << 0x01 << 0x02 << QVariant(true) << 0x03;
        QTest::newRow("clear bit 1 beside bit 0") << 0x02 << 0x03 << QVariant(false) << 0x01;
        QTest::newRow("bit already set") << 0x01 << 0x81 << QVariant(true) << 0x81;
        QTest::newRow("bit already clear") << 0x02 << 0x81 << QVariant(false) << 0x81;
        QTest::newRow("number above one is limited to set") << 0x02 << 0x00 << QVariant(5) << 0x02;
        QTest::newRow("two-bit mask clears both") << 0x06 << 0xff << QVariant(0) << 0xf9;
    }
    // A masked field exposes the masked bits as one 0..1 value and writes back only those bits.
    void maskedFieldSetsAndClearsItsBits()
    {
        QFETCH(int, mask);
        QFETCH(int, start);
        QFETCH(QVariant, value);
        QFETCH(int, stored);

        Trees trees;
        ThePreferenceTransport *common = trees.dash.commonSettings();
        common->setAutoBrightness(quint8(start));
        SettingField field;
        field.setTarget(common);
        field.setPropertyName(QStringLiteral("autoBrightness"));
        field.setMask(mask);
        QCOMPARE(field.minimum(), 0.0);
        QCOMPARE(field.maximum(), 1.0);
        // The field reads true only when every bit of the mask is set. With mask 0x06, a byte of
        // 0x02 reads false.
        QCOMPARE(field.value(), QVariant((start & mask) == mask));

        // edit() returns true exactly when the stored byte changes. The "already set" and "already
        // clear" rows return false and raise no flags.
        const bool changes = stored != start;
        QCOMPARE(field.edit(value), changes);
        QCOMPARE(int(common->autoBrightness()), stored);
        QCOMPARE(field.value(), QVariant((stored & mask) == mask));
        // The record carries the same byte at autoBrightness's offset.
        QCOMPARE(trees.recordOf(Target::Common).at(int(offsetof(CommonSettingsStruct, autoBrightness))),
                 char(stored));
        QStringList raised = trees.raisedFlags();
        raised.sort();
        const QStringList expected = changes
                ? QStringList{QStringLiteral("dash.commonSettingsHasChanges"), QStringLiteral("dash.hasChanges")}
                : QStringList();
        QCOMPARE(raised, expected);
    }

    // Edits held in a draft reach nothing until the commit, which stores the
    // values that differ (limited as an immediate edit limits them) and
    // raises exactly the flags of the sections that own them.
    void draftCommitStoresChangedFieldsAndMarksTheirSections_data()
    {
        // Each row gives the edits, in order, through fields that share one draft; the values each
        // edited property holds after commit; and the flags the commit raises.
        QTest::addColumn<QList<DraftEdit>>("edits");
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QStringList>("flags");

        QTest::newRow("one sensor limit") << QList<DraftEdit>{{Target::Sensor, "warningValueMax", 4321}}
                << QVariantList{4321} << QStringList{"dash.hasChanges", "dash.sensorsHasChanges"};
        QTest::newRow("sensor and common")
                << QList<DraftEdit>{{Target::Sensor, "warningValueMin", 12}, {Target::Common, "gearsCount", 7}}
                << QVariantList{12, 7}
                << QStringList{"dash.commonSettingsHasChanges", "dash.hasChanges", "dash.sensorsHasChanges"};
        QTest::newRow("power module output and CAN message")
                << QList<DraftEdit>{{Target::PdmOutput, "retryCount", 9}, {Target::PdmCanIn, "canId", 0x123}}
                << QVariantList{9, 0x123}
                << QStringList{"pdm.customCanHasChanges", "pdm.hasChanges", "pdm.outputsHasChanges",
                               "pdmCan.hasChanges"};
        // gearsCount is limited to 2..12, so 50 is pending, and later stored, as 12.
        QTest::newRow("limited as an immediate edit") << QList<DraftEdit>{{Target::Common, "gearsCount", 50}}
                << QVariantList{12} << QStringList{"dash.commonSettingsHasChanges", "dash.hasChanges"};
        // Edited, then edited back: nothing differs, nothing is flagged.
        QTest::newRow("edited back")
                << QList<DraftEdit>{{Target::Lamp, "inChannel", 3}, {Target::Lamp, "inChannel", 0}}
                << QVariantList{0, 0} << QStringList{};
    }
    // Builds one field per edit, checks that nothing reaches the objects before commit, then
    // checks the stored values, the flags and the dirty signal.
    void draftCommitStoresChangedFieldsAndMarksTheirSections()
    {
        QFETCH(QList<DraftEdit>, edits);
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, flags);

        Trees trees;
        SettingDraft draft;
        QSignalSpy dirtySpy(&draft, &SettingDraft::dirtyChanged);
        // A SettingField is a QObject and cannot be moved, so each one lives behind a unique_ptr
        // while the vector grows.
        std::vector<std::unique_ptr<SettingField>> fields;
        QVariantList before;
        for (const DraftEdit &e : edits) {
            fields.push_back(std::make_unique<SettingField>());
            SettingField &field = *fields.back();
            field.setTarget(trees.object(e.target));
            field.setPropertyName(QString::fromLatin1(e.property));
            field.setDraft(&draft);
            // The stored value is captured before the edit, to show afterwards that the draft held
            // the edit back.
            before << trees.object(e.target)->property(e.property);
            field.edit(e.value);
            // Shown as edited, and limited, but not stored.
            QCOMPARE(field.value().toDouble(), RecordFields::bounded(*RecordFields::fieldDescriptor(
                    trees.object(e.target), e.property), e.value).toDouble());
        }
        for (int i = 0; i < edits.size(); ++i)
            QCOMPARE(trees.object(edits[i].target)->property(edits[i].property), before[i]);
        QVERIFY(trees.raisedFlags().isEmpty());
        // The draft is dirty only if some pending value differs from what is stored.
        QCOMPARE(draft.dirty(), !flags.isEmpty());

        // commit() returns true only if it stored something.
        QCOMPARE(draft.commit(), !flags.isEmpty());
        for (int i = 0; i < edits.size(); ++i) {
            QCOMPARE(trees.object(edits[i].target)->property(edits[i].property).toDouble(), stored[i].toDouble());
            QCOMPARE(fields[size_t(i)]->value().toDouble(), stored[i].toDouble());
        }
        QStringList raised = trees.raisedFlags();
        raised.sort();
        QCOMPARE(raised, flags);
        QVERIFY(!draft.dirty());
        // dirtyChanged fires twice: once when the first edit makes the draft dirty, and once when
        // the commit clears it. More edits do not fire it again.
        if (!flags.isEmpty())
            QCOMPARE(dirtySpy.count(), 2);
        // An empty draft commits nothing more.
        QVERIFY(!draft.commit());
    }

    // A commit writes only the properties whose value differs: one edited
    // back is not written again.
    void draftCommitWritesOnlyWhatDiffers()
    {
        // Uses a plain object outside every section, so only the setter counts matter.
        WriteCounter counter;
        SettingDraft draft;
        SettingField first;
        SettingField second;
        for (SettingField *f : {&first, &second}) {
            f->setTarget(&counter);
            f->setDraft(&draft);
        }
        first.setPropertyName(QStringLiteral("first"));
        second.setPropertyName(QStringLiteral("second"));
        QVERIFY(first.edit(10));
        QVERIFY(second.edit(20));
        // Returns true because the pending value moves from 20 to 2, even though 2 equals the
        // stored value.
        QVERIFY(second.edit(2));
        QCOMPARE(counter.firstWrites + counter.secondWrites, 0);
        QVERIFY(draft.commit());
        // Only first differs from what is stored, so the commit calls setFirst once and never
        // calls setSecond.
        QCOMPARE(counter.firstWrites, 1);
        QCOMPARE(counter.secondWrites, 0);
        QCOMPARE(counter.first(), 10);
    }

    // Discarded, or gone with its page: nothing stored, nothing flagged, and
    // the fields show the stored values again.
    void draftDiscardedStoresNothing_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("discard") << false;
        QTest::newRow("draft destroyed") << true;
    }
    // Ends the draft in one of two ways, discarded or destroyed, and checks that the fields fall
    // back to the stored values.
    void draftDiscardedStoresNothing()
    {
        QFETCH(bool, destroyed);
        Trees trees;
        auto draft = std::make_unique<SettingDraft>();
        SettingField limit;
        limit.setTarget(trees.object(Target::Sensor));
        limit.setPropertyName(QStringLiteral("warningValueMax"));
        limit.setDraft(draft.get());
        SettingField bit;
        bit.setTarget(trees.object(Target::Lamp));
        bit.setPropertyName(QStringLiteral("isPullUp"));
        bit.setDraft(draft.get());
        const QVariant limitBefore = limit.value();
        // The limit is moved 100 above its stored value, so the draft holds a real change.
        QVERIFY(limit.edit(limitBefore.toInt() + 100));
        QVERIFY(bit.edit(true));
        QVERIFY(draft->dirty());
        // Spied after the edits, so only the fall-back to the stored value is counted.
        QSignalSpy shown(&limit, &SettingField::valueChanged);
        if (destroyed) {
            draft.reset();
            // The field lets go of a destroyed draft instead of keeping a dangling pointer to it.
            QCOMPARE(limit.draft(), nullptr);
        } else {
            draft->discard();
            QVERIFY(!draft->dirty());
            // Nothing is left to commit after a discard.
            QVERIFY(!draft->commit());
        }
        QVERIFY(shown.count() >= 1);
        QCOMPARE(limit.value(), limitBefore);
        // A lamp's isPullUp starts false in a default tree, which is also why edit(true) above
        // returns true.
        QCOMPARE(bit.value(), QVariant(false));
        QCOMPARE(trees.object(Target::Sensor)->property("warningValueMax"), limitBefore);
        QVERIFY(!trees.object(Target::Lamp)->property("isPullUp").toBool());
        QVERIFY(trees.raisedFlags().isEmpty());
    }

    // A substitute shows in place of a stored value and is not stored unless
    // edited; a stored value outside the range the page narrowed the field
    // to shows limited, and that is what the commit stores.
    void draftShowsSubstitutesAndLimits_data()
    {
        // The field is narrowed to 1..240, with 30 shown in place of a stored 0. Traced: a stored
        // 0 shows as 30, but the draft stays clean and 0 is kept. A stored 255 shows as 240, is
        // pending, and the commit stores 240. An edit of 250 shows and stores 240.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("committed");

        QTest::newRow("0 shown as 30, kept") << 0 << QVariant() << 30 << 0;
        QTest::newRow("0 shown as 30, edited") << 0 << QVariant(45) << 45 << 45;
        QTest::newRow("in range") << 200 << QVariant() << 200 << 200;
        QTest::newRow("255 shown as 240") << 255 << QVariant() << 240 << 240;
        QTest::newRow("edit limited to 240") << 20 << QVariant(250) << 240 << 240;
    }
    // The range, the substitute and the draft are set before binding, and binding leaves the
    // page's 1..240 range in place, as the checks after it show.
    void draftShowsSubstitutesAndLimits()
    {
        QFETCH(int, stored);
        QFETCH(QVariant, edit);
        QFETCH(int, shown);
        QFETCH(int, committed);

        Trees trees;
        auto *sensor = static_cast<TheSensorConfig *>(trees.object(Target::Sensor));
        sensor->setSensorAutoWarningOffDelay(quint8(stored));
        SettingDraft draft;
        SettingField field;
        field.setDraft(&draft);
        field.setMinimum(1);
        field.setMaximum(240);
        field.setSubstitute(30);
        field.setSubstituteFor(0);
        field.setTarget(sensor);
        field.setPropertyName(QStringLiteral("sensorAutoWarningOffDelay"));
        QCOMPARE(field.minimum(), 1.0);
        QCOMPARE(field.maximum(), 240.0);
        // An invalid QVariant in the row means no edit is made.
        if (edit.isValid())
            QVERIFY(field.edit(edit));
        QCOMPARE(field.value().toInt(), shown);
        QCOMPARE(int(sensor->sensorAutoWarningOffDelay()), stored);
        // A shown value that was limited counts as a pending change; a shown substitute does not.
        QCOMPARE(draft.dirty(), committed != stored);
        QCOMPARE(draft.commit(), committed != stored);
        QCOMPARE(int(sensor->sensorAutoWarningOffDelay()), committed);
        QCOMPARE(trees.raisedFlags().isEmpty(), committed == stored);
    }

    // A switch and a time on one property share its pending value: the time
    // switched off shows the time it had, and switched on again stores it.
    void twoFieldsOnOnePropertyShareThePendingValue()
    {
        // Both fields edit sensorAutoWarningOffDelay through one draft. Traced: the time edit 120
        // shows in the plain field. Switching off with 0 fires the time field's valueChanged once,
        // yet it keeps showing 120 rather than its substitute 30. The commit stores 0, and copying
        // 120 back through the plain field stores 120.
        Trees trees;
        auto *sensor = static_cast<TheSensorConfig *>(trees.object(Target::Sensor));
        sensor->setSensorAutoWarningOffDelay(200);
        SettingDraft draft;
        SettingField time;
        time.setDraft(&draft);
        time.setMinimum(1);
        time.setMaximum(240);
        time.setSubstitute(30);
        time.setSubstituteFor(0);
        time.setTarget(sensor);
        time.setPropertyName(QStringLiteral("sensorAutoWarningOffDelay"));
        SettingField plain;
        plain.setDraft(&draft);
        plain.setTarget(sensor);
        plain.setPropertyName(QStringLiteral("sensorAutoWarningOffDelay"));

        QVERIFY(time.edit(120));
        QCOMPARE(plain.value().toInt(), 120);
        QSignalSpy shown(&time, &SettingField::valueChanged);
        QVERIFY(plain.edit(0));
        // The shared pending value changing is reported to the other field too.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(time.value().toInt(), 120);
        QVERIFY(draft.dirty());
        QVERIFY(draft.commit());
        QCOMPARE(int(sensor->sensorAutoWarningOffDelay()), 0);
        // Even after 0 is stored, the time field still shows 120.
        QCOMPARE(time.value().toInt(), 120);
        QVERIFY(plain.edit(time.value()));
        QVERIFY(draft.commit());
        QCOMPARE(int(sensor->sensorAutoWarningOffDelay()), 120);
    }

    // Masked fields on one integer in a draft: the bits combine in one
    // pending value, the other bits stay, and the commit writes it once.
    void draftMaskedFields_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("low");
        QTest::addColumn<bool>("high");
        QTest::addColumn<int>("stored");
        QTest::newRow("set both beside bit 7") << 0x80 << true << true << 0x83;
        QTest::newRow("clear one, set one") << 0x01 << false << true << 0x02;
        QTest::newRow("as they were") << 0x03 << true << true << 0x03;
    }
    // Two masks on one byte in one draft. Traced: 0x80 with both bits set commits 0x83. 0x01 with
    // bit 0 cleared and bit 1 set commits 0x02. 0x03 left as it was commits nothing.
    void draftMaskedFields()
    {
        QFETCH(int, start);
        QFETCH(bool, low);
        QFETCH(bool, high);
        QFETCH(int, stored);
        Trees trees;
        ThePreferenceTransport *common = trees.dash.commonSettings();
        common->setAutoBrightness(quint8(start));
        SettingDraft draft;
        SettingField lowBit;
        SettingField highBit;
        for (SettingField *f : {&lowBit, &highBit}) {
            f->setTarget(common);
            f->setPropertyName(QStringLiteral("autoBrightness"));
            f->setDraft(&draft);
        }
        lowBit.setMask(0x01);
        highBit.setMask(0x02);
        // The results are not checked because the "as they were" row makes both edits no-ops.
        lowBit.edit(low);
        highBit.edit(high);
        QCOMPARE(lowBit.value(), QVariant(low));
        QCOMPARE(highBit.value(), QVariant(high));
        QCOMPARE(int(common->autoBrightness()), start);
        // Both bits go into one pending value, so the commit writes the byte once, and only if it
        // differs.
        QCOMPARE(draft.commit(), stored != start);
        QCOMPARE(int(common->autoBrightness()), stored);
        QCOMPARE(trees.recordOf(Target::Common).at(int(offsetof(CommonSettingsStruct, autoBrightness))),
                 char(stored));
        QCOMPARE(trees.raisedFlags().isEmpty(), stored == start);
    }

    // Entries of one list: each cell edits its own, the others stay, and the
    // list is written once.
    void draftListEntries()
    {
        // Cells at indexes 2, 3 and 4 of oilPressWarningLevels start at 102, 103 and 104. The test
        // assumes the list has at least five entries.
        Trees trees;
        ThePreferenceTransport *common = trees.dash.commonSettings();
        QVariantList levels = common->oilPressWarningLevels();
        // Each entry gets a distinct value, so a wrong index would show up.
        for (int i = 0; i < levels.size(); ++i)
            levels[i] = 100 + i;
        common->setOilPressWarningLevels(levels);
        SettingDraft draft;
        SettingField cells[3];
        for (int i = 0; i < 3; ++i) {
            cells[i].setDraft(&draft);
            cells[i].setTarget(common);
            cells[i].setPropertyName(QStringLiteral("oilPressWarningLevels"));
            cells[i].setIndex(i + 2);
            QCOMPARE(cells[i].value().toInt(), 102 + i);
        }
        QVERIFY(cells[0].edit(1230));
        // 70000 does not fit in 16 bits, so entry 4 becomes 65535.
        QVERIFY(cells[2].edit(70000));   // limited to the entry's 16 bits
        // 103 is already in entry 3, so this edit adds no pending change.
        QVERIFY(!cells[1].edit(103));
        QCOMPARE(common->oilPressWarningLevels(), levels);
        QVERIFY(draft.commit());
        levels[2] = 1230;
        levels[4] = 65535;
        QCOMPARE(common->oilPressWarningLevels(), levels);
        // Entry 2 of two-byte entries sits 4 bytes into the list, and holds 1230 as 0xCE 0x04.
        QCOMPARE(trees.recordOf(Target::Common).mid(int(offsetof(CommonSettingsStruct, oilPressWarningLevels)) + 4, 2),
                 le(1230, 2));
        QStringList raised = trees.raisedFlags();
        raised.sort();
        QCOMPARE(raised, (QStringList{"dash.commonSettingsHasChanges", "dash.hasChanges"}));
    }

    // An entry of a list that is not a QVariantList (a keypad's input modes,
    // its input names): the list keeps its type, the other entries stay, and
    // the keypads' section is marked.
    void listEntryOfTypedList_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("input mode") << "doz124InputsConfig" << QVariant(4);
        QTest::newRow("input name") << "doz124InputsNames" << QVariant(QStringLiteral("Фары"));
    }
    // Edits entry 3 of keypad 1's list through a field and checks that the list keeps its original
    // meta type, with only that entry replaced.
    void listEntryOfTypedList()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        Trees trees;
        QObject *keypad = trees.pdm.keypads().at(1);
        const QByteArray name = property.toUtf8();
        const QVariant before = keypad->property(name);
        SettingField field;
        field.setTarget(keypad);
        field.setPropertyName(property);
        field.setIndex(3);
        QVERIFY(field.edit(value));
        const QVariant after = keypad->property(name);
        QCOMPARE(after.metaType(), before.metaType());
        QVariantList expected = before.toList();
        expected[3] = value;
        QCOMPARE(after.toList(), expected);
        QCOMPARE(field.value(), value);
        // Repeating the same value stores nothing.
        QVERIFY(!field.edit(value));
        QStringList raised = trees.raisedFlags();
        raised.sort();
        QCOMPARE(raised, (QStringList{"pdm.hasChanges", "pdm.keypadsHasChanges"}));
    }

    // An entry of a CAN tree's own list (the receive frame index masks)
    // marks that tree, as an edit of one of its messages does.
    void entryOfCanTreeListMarksTheTree_data()
    {
        QTest::addColumn<bool>("pdm");
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("power module") << true
                << QStringList{"pdm.customCanHasChanges", "pdm.hasChanges", "pdmCan.hasChanges"};
        QTest::newRow("dash") << false
                << QStringList{"dash.extraSettingsHasChanges", "dash.hasChanges", "dashCan.hasChanges",
                               "extra.customCanHasChanges"};
    }
    // Edits entry 2 of the receive-frame index mask list in either tree. The dash tree raises one
    // more flag, because its CAN tree sits under extra.
    void entryOfCanTreeListMarksTheTree()
    {
        QFETCH(bool, pdm);
        QFETCH(QStringList, flags);
        Trees trees;
        // Both CAN trees are cast to their common base so the one ternary has a single type.
        CustomCanSettingsBase *can = pdm ? static_cast<CustomCanSettingsBase *>(trees.pdm.customCan())
                                         : static_cast<CustomCanSettingsBase *>(trees.dash.extra()->customCan());
        SettingField field;
        field.setTarget(can);
        field.setPropertyName(QStringLiteral("canInMessagesFrameIdMask"));
        field.setIndex(2);
        QList<quint8> expected = can->canInMessagesFrameIdMask();
        // Guards that 0x3C is a real change for entry 2.
        QVERIFY(expected.at(2) != 0x3C);
        QVERIFY(field.edit(0x3C));
        expected[2] = 0x3C;
        QCOMPARE(can->canInMessagesFrameIdMask(), expected);
        QCOMPARE(field.value().toInt(), 0x3C);
        QStringList raised = trees.raisedFlags();
        raised.sort();
        flags.sort();
        QCOMPARE(raised, flags);
        QVERIFY(!field.edit(0x3C));
    }

    // An object that goes away takes its pending values with it.
    void draftWhoseTargetGoesAway()
    {
        // One field edits a lamp that no tree owns, and another edits the common settings, both in
        // one draft. Destroying the lamp drops its pending value, and the draft stays usable for
        // the common field.
        Trees trees;
        SettingDraft draft;
        auto loose = std::make_unique<VelmoLamp>();
        SettingField gone;
        gone.setDraft(&draft);
        gone.setTarget(loose.get());
        gone.setPropertyName(QStringLiteral("inChannel"));
        SettingField kept;
        kept.setDraft(&draft);
        kept.setTarget(trees.object(Target::Common));
        kept.setPropertyName(QStringLiteral("lcdPwmDuty"));
        QVERIFY(gone.edit(3));
        QVERIFY(draft.dirty());
        QSignalSpy dirtySpy(&draft, &SettingDraft::dirtyChanged);
        loose.reset();
        // With the only pending value gone, the draft is clean again, and dirtyChanged fired
        // exactly once.
        QVERIFY(!draft.dirty());
        QCOMPARE(dirtySpy.count(), 1);
        // A field whose target has been destroyed shows no value.
        QVERIFY(!gone.value().isValid());
        QVERIFY(kept.edit(40));
        QVERIFY(draft.commit());
        QCOMPARE(int(trees.dash.commonSettings()->lcdPwmDuty()), 40);
    }

    // The field follows the target's own changes, and emits valueChanged once for
    // setGearsCount(5). Neither edit() nor setValue() writes through a read-only field.
    void readOnlyFieldShowsButNeverStores()
    {
        Trees trees;
        ThePreferenceTransport *common = trees.dash.commonSettings();
        SettingField field;
        field.setTarget(common);
        field.setPropertyName(QStringLiteral("gearsCount"));
        field.setReadOnly(true);
        QSignalSpy spy(&field, &SettingField::valueChanged);
        common->setGearsCount(5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(field.value().toInt(), 5);
        QVERIFY(!field.edit(6));
        field.setValue(6);
        QCOMPARE(common->gearsCount(), 5);
        QVERIFY(trees.raisedFlags().isEmpty());
    }

    // A field with no target, or with a name the object lacks, is invalid. Its edits return false
    // and raise nothing.
    void unboundAndUnknownPropertiesDoNothing()
    {
        Trees trees;
        SettingField field;
        QVERIFY(!field.valid());
        QVERIFY(!field.edit(1));
        field.setTarget(trees.dash.commonSettings());
        field.setPropertyName(QStringLiteral("noSuchSetting"));
        QVERIFY(!field.valid());
        QVERIFY(!field.value().isValid());
        QVERIFY(!field.edit(1));
        QVERIFY(trees.raisedFlags().isEmpty());
    }

    // A touch marks the section as an edit does, and writes nothing; a
    // read-only or drafted field marks nothing.
    void touchMarksTheSectionOnly_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("drafted");
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("immediate") << false << false << QStringList{"pdm.hasChanges", "pdm.outputsHasChanges"};
        QTest::newRow("read-only") << true << false << QStringList{};
        QTest::newRow("drafted") << false << true << QStringList{};
    }
    // touch() on an output's name raises that output's section flags without changing its record
    // bytes. In the read-only and drafted rows it returns false and raises nothing; no row emits
    // edited.
    void touchMarksTheSectionOnly()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, drafted);
        QFETCH(QStringList, flags);
        Trees trees;
        const QByteArray before = trees.recordOf(Target::PdmOutput);
        SettingDraft draft;
        SettingField field;
        field.setTarget(trees.object(Target::PdmOutput));
        field.setPropertyName(QStringLiteral("outputName"));
        field.setReadOnly(readOnly);
        if (drafted)
            field.setDraft(&draft);
        QSignalSpy edited(&field, &SettingField::edited);
        QCOMPARE(field.touch(), !flags.isEmpty());
        QStringList raised = trees.raisedFlags();
        raised.sort();
        QCOMPARE(raised, flags);
        QCOMPARE(trees.recordOf(Target::PdmOutput), before);
        // A touch never leaves a pending value in the draft.
        QVERIFY(!draft.dirty());
        QCOMPARE(edited.count(), 0);
    }

    // An edit of an object with no owning section is still stored, but markSectionChanged() finds
    // no section to mark and returns false.
    void objectOutsideEverySectionRaisesNothing()
    {
        Trees trees;
        VelmoLamp loose;    // no owner
        SettingField field;
        field.setTarget(&loose);
        field.setPropertyName(QStringLiteral("inChannel"));
        QVERIFY(field.edit(3));
        QCOMPARE(loose.property("inChannel").toInt(), 3);
        QVERIFY(!SettingField::markSectionChanged(&loose));
        QVERIFY(trees.raisedFlags().isEmpty());
    }

    // Readying a CAN input for its editor: which stored values it repairs,
    // and whether that marks the device's CAN settings changed.
    void canInputReadiedForEditor_data()
    {
        QTest::addColumn<bool>("pdm");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("repairByte");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<bool>("marked");

        // Defaults that make a CAN input usable. `with` adds any of them a row leaves out, and a
        // row's own keys win.
        const QVariantMap usable{{"dataMask", 0xFF}, {"dataValueMultiplier", 1}, {"dataValueDivider", 1}};
        auto with = [&usable](QVariantMap m) {
            for (auto it = usable.begin(); it != usable.end(); ++it) {
                if (!m.contains(it.key()))
                    m.insert(it.key(), it.value());
            }
            return m;
        };
        QTest::newRow("usable") << false << with({{"dataByteIndex", 7}}) << true
                                << QVariantMap{{"dataByteIndex", 7}, {"isInputEnabled", true}} << false;
        // A zero mask on a 16-bit input becomes 0xFFFF, and that repair alone does not mark the
        // CAN settings.
        QTest::newRow("zero mask, 16-bit") << false << with({{"dataMask", 0}, {"isSize16Bit", true}}) << true
                                           << QVariantMap{{"dataMask", 0xFFFF}} << false;
        // A signed input's 0x0F mask becomes 0xFF, again without marking.
        QTest::newRow("signed keeps the full mask") << false
                << with({{"dataMask", 0x0F}, {"isSignedValue", true}}) << true
                << QVariantMap{{"dataMask", 0xFF}} << false;
        // A zero multiplier becomes 1, and this repair does mark.
        QTest::newRow("multiplier 0") << false << with({{"dataValueMultiplier", 0}}) << true
                                      << QVariantMap{{"dataValueMultiplier", 1}} << true;
        QTest::newRow("divider 0, module") << true << with({{"dataValueDivider", 0}}) << false
                                           << QVariantMap{{"dataValueDivider", 1}} << true;
        // With 60 passed as the last argument, a frameId of 61 is reset to 0 and marked, while 60
        // is kept as it is.
        QTest::newRow("chain index 61") << false << with({{"frameId", 61}}) << true
                                        << QVariantMap{{"frameId", 0}} << true;
        QTest::newRow("chain index 60") << false << with({{"frameId", 60}}) << true
                                        << QVariantMap{{"frameId", 60}} << false;
        // With repairByte set, a 16-bit high-byte-first input at index 0 moves to 1, and a
        // low-byte-first one at 7 moves to 0. Both are marked.
        QTest::newRow("high byte first at 0") << false
                << with({{"isSize16Bit", true}, {"dataMask", 0xFFFF}, {"isSwapBytes", true}, {"dataByteIndex", 0}})
                << true << QVariantMap{{"dataByteIndex", 1}} << true;
        QTest::newRow("low byte first at 7") << false
                << with({{"isSize16Bit", true}, {"dataMask", 0xFFFF}, {"dataByteIndex", 7}}) << true
                << QVariantMap{{"dataByteIndex", 0}} << true;
        // Without repairByte, index 7 is kept and nothing is marked.
        QTest::newRow("byte kept where not repaired") << true
                << with({{"isSize16Bit", true}, {"dataMask", 0xFFFF}, {"dataByteIndex", 7}}) << false
                << QVariantMap{{"dataByteIndex", 7}} << false;
    }
    // Stores the row's values on CAN input 3 of the chosen tree, readies it, then checks the
    // repaired values, that the input is enabled, and the flags raised only when it reports
    // marking.
    void canInputReadiedForEditor()
    {
        QFETCH(bool, pdm);
        QFETCH(QVariantMap, stored);
        QFETCH(bool, repairByte);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, marked);

        Trees trees;
        QObject *input = pdm ? static_cast<QObject *>(trees.pdm.customCan()->canAnalogInputs().at(3))
                             : static_cast<QObject *>(trees.dash.extra()->customCan()->canAnalogInputs().at(3));
        // Every stored key has to be a writable property, or the row fails here.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            QVERIFY(input->setProperty(it.key().toUtf8(), it.value()));
        QVERIFY(trees.raisedFlags().isEmpty());

        QCOMPARE(SettingActions::prepareCanInputForEditor(input, repairByte, 60), marked);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(input->property(it.key().toUtf8()).toInt(), it.value().toInt());
        // Every row leaves the input enabled, including rows that repair nothing.
        QVERIFY(input->property("isInputEnabled").toBool());
        const QStringList flags = marked ? (pdm ? QStringList{"pdm.customCanHasChanges", "pdm.hasChanges", "pdmCan.hasChanges"}
                                                : QStringList{"dash.extraSettingsHasChanges", "dash.hasChanges",
                                                              "dashCan.hasChanges", "extra.customCanHasChanges"})
                                         : QStringList();
        QStringList raised = trees.raisedFlags();
        raised.sort();
        QCOMPARE(raised, flags);
        // Readied once, it is left as it is.
        trees.dash.setHasChanges(false);
        trees.pdm.setHasChanges(false);
        // An input already readied needs no repair, so the second call returns false.
        QVERIFY(!SettingActions::prepareCanInputForEditor(input, repairByte, 60));
        QVERIFY(trees.raisedFlags().isEmpty());
    }

    // A gear that leaves the digital inputs frees the gear lamps' inputs,
    // and only theirs; nothing to free marks nothing.
    void gearLampInputsFreed()
    {
        // Every lamp is put on digital input 2 with pull-up. Freeing then resets only the lamps
        // indexed Lamp_Gear_Neutral through Lamp_Gear_8 to disabled, channel 0 and no pull-up.
        Trees trees;
        const QList<VelmoLamp *> lamps = trees.dash.extra()->lamps();
        for (VelmoLamp *lamp : lamps) {
            lamp->setInChannelType(VelmoEnums::ChannelType_VelmoInputsState);
            lamp->setInChannel(2);
            lamp->setIsPullUp(true);
        }
        // The power-module tree has no gear lamps, so it returns false and marks nothing.
        QVERIFY(!SettingActions::freeGearLampInputs(&trees.pdm));
        QVERIFY(trees.raisedFlags().isEmpty());

        QVERIFY(SettingActions::freeGearLampInputs(&trees.dash));
        for (int n = 0; n < lamps.size(); ++n) {
            // A lamp's place in lamps() is compared with the gear enumerators, which assumes the
            // list follows that enum's order.
            const bool gear = n >= VelmoEnums::Lamp_Gear_Neutral && n <= VelmoEnums::Lamp_Gear_8;
            QCOMPARE(lamps.at(n)->inChannelType(), gear ? VelmoEnums::ChannelType_DisabledFunction
                                                        : VelmoEnums::ChannelType_VelmoInputsState);
            QCOMPARE(lamps.at(n)->inChannel(), gear ? 0 : 2);
            QCOMPARE(lamps.at(n)->isPullUp(), !gear);
            QVERIFY(!lamps.at(n)->isInverse());
        }
        QStringList raised = trees.raisedFlags();
        raised.sort();
        // Only the extra section and the dash tree are marked.
        QCOMPARE(raised, (QStringList{"dash.extraSettingsHasChanges", "dash.hasChanges"}));

        trees.dash.setHasChanges(false);
        // With nothing left to free, the second call returns false and marks nothing.
        QVERIFY(!SettingActions::freeGearLampInputs(&trees.dash));
        QVERIFY(trees.raisedFlags().isEmpty());
    }
};

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestSettingField)
#include "tst_settingfield.moc"
