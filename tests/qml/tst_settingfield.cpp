// The bound setting field: an edit through it reaches the settings object,
// the record bytes the object writes, and exactly the change flag of the
// section that owns the object; values out of range are limited first.
#include "customcanitems.h"
#include "customcansettings.h"
#include "dashrecords.h"
#include "pdmfunctionsettings.h"
#include "pdmoutputsettings.h"
#include "pdmsettings.h"
#include "pdmsettingsstruct.h"
#include "pdmticinput.h"
#include "settingfield.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoextrasettings.h"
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

struct Trees
{
    VelmoSettings dash;
    PdmSettings pdm;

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
        return nullptr;
    }

    // The bytes the object writes: its own record, or for the power-module
    // inputs the whole image.
    QByteArray recordOf(Target t)
    {
        QObject *o = object(t);
        auto bytes = [](const auto &record) {
            return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
        };
        switch (t) {
        case Target::Common: {
            auto r = std::make_unique<CommonSettingsStruct>();
            std::memset(r.get(), 0, sizeof(*r));
            static_cast<ThePreferenceTransport *>(o)->toStruct(r.get());
            return bytes(*r);
        }
        case Target::Sensor: {
            SensorConfigStruct r{};
            static_cast<TheSensorConfig *>(o)->toStruct(r);
            return bytes(r);
        }
        case Target::Lamp: {
            LampStruct r{};
            static_cast<VelmoLamp *>(o)->toStruct(&r);
            return bytes(r);
        }
        case Target::DashCanIn:
        case Target::PdmCanIn: {
            CanInMessageStruct r{};
            static_cast<UserInCanMessage *>(o)->toStruct(r);
            return bytes(r);
        }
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
        case Target::PdmInput: {
            auto image = std::make_unique<PdmSettingsStruct>();
            std::memset(image.get(), 0, sizeof(*image));
            pdm.toStruct(*image);
            return bytes(*image);
        }
        }
        return {};
    }

    // Every change flag of both trees that is raised, by name.
    QStringList raisedFlags()
    {
        QStringList raised;
        const auto collect = [&raised](const QObject *o, const char *prefix) {
            const QMetaObject *m = o->metaObject();
            for (int i = 0; i < m->propertyCount(); ++i) {
                const QMetaProperty p = m->property(i);
                if (QByteArray(p.name()).endsWith("asChanges") && p.read(o).toBool())
                    raised << QString::fromLatin1(prefix) + QLatin1String(p.name());
            }
        };
        collect(&dash, "dash.");
        collect(dash.extra(), "extra.");
        collect(dash.extra()->customCan(), "dashCan.");
        collect(&pdm, "pdm.");
        collect(pdm.customCan(), "pdmCan.");
        return raised;
    }
};

QByteArray le(quint32 v, int width)
{
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
    return b;
}

} // namespace

class TestSettingField : public QObject
{
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void editReachesRecordAndFlag_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("flags");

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
        QTest::newRow("dash CAN message timeout") << Target::DashCanIn << "timeoutMillis" << QVariant(1500)
                << int(offsetof(CanInMessageStruct, timeoutMillis)) << le(1500, 2)
                << QStringList{"dash.hasChanges", "dash.extraSettingsHasChanges", "extra.customCanHasChanges",
                               "dashCan.hasChanges"};
        QTest::newRow("dash logic function delay") << Target::DashFunction << "trueDelayHystOrFlash" << QVariant(250)
                << int(offsetof(PdmFunctionStruct, trueDelayHystOrFlash)) << le(250, 2)
                << QStringList{"dash.hasChanges", "dash.extraSettingsHasChanges", "extra.functionsHasChanges"};
        QTest::newRow("custom analog tolerance") << Target::CustomAnalog << "rangeTolerance" << QVariant(65534)
                << int(offsetof(CustomAnalogSensorStruct, rangeTolerance)) << le(65534, 2)
                << QStringList{"dash.hasChanges", "dash.customAnalogSensorsHasChanges"};
        QTest::newRow("pdm output retries") << Target::PdmOutput << "retryCount" << QVariant(9)
                << int(offsetof(PdmOutputStruct, retryCount)) << le(9, 1)
                << QStringList{"pdm.hasChanges", "pdm.outputsHasChanges"};
        QTest::newRow("pdm function delay") << Target::PdmFunction << "trueDelayHystOrFlash" << QVariant(1234)
                << int(offsetof(PdmFunctionStruct, trueDelayHystOrFlash)) << le(1234, 2)
                << QStringList{"pdm.hasChanges", "pdm.functionsHasChanges"};
        QTest::newRow("pdm input config") << Target::PdmInput << "config" << QVariant(0x0102)
                << int(offsetof(PdmSettingsStruct, inputsConfig) + 6 * 2) << le(0x0102, 2)
                << QStringList{"pdm.hasChanges", "pdm.inputsHasChanges"};
        QTest::newRow("pdm CAN message id") << Target::PdmCanIn << "canId" << QVariant(0x18FF1234u)
                << int(offsetof(CanInMessageStruct, canId)) << le(0x18FF1234u, 4)
                << QStringList{"pdm.customCanHasChanges", "pdm.hasChanges", "pdmCan.hasChanges"};
    }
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
        QVERIFY(before.mid(offset, bytes.size()) != bytes);

        SettingField field;
        field.setTarget(object);
        field.setPropertyName(property);
        QVERIFY(field.valid());
        QVERIFY(!field.readOnly());
        QSignalSpy valueSpy(&field, &SettingField::valueChanged);
        QVERIFY(field.edit(value));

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
        if (target != Target::Common)
            QCOMPARE(after, expected);

        // The same value again changes nothing and raises nothing new.
        QVERIFY(!field.edit(value));
    }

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
        QCOMPARE(field.maximumBytes(), 0);
        field.setTarget(trees.object(target));
        field.setPropertyName(property);
        QCOMPARE(field.maximumBytes(), bytes);
    }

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
        QCOMPARE(field.value(), QVariant((start & mask) == mask));

        const bool changes = stored != start;
        QCOMPARE(field.edit(value), changes);
        QCOMPARE(int(common->autoBrightness()), stored);
        QCOMPARE(field.value(), QVariant((stored & mask) == mask));
        QCOMPARE(trees.recordOf(Target::Common).at(int(offsetof(CommonSettingsStruct, autoBrightness))),
                 char(stored));
        QStringList raised = trees.raisedFlags();
        raised.sort();
        const QStringList expected = changes
                ? QStringList{QStringLiteral("dash.commonSettingsHasChanges"), QStringLiteral("dash.hasChanges")}
                : QStringList();
        QCOMPARE(raised, expected);
    }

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
};

QTEST_GUILESS_MAIN(TestSettingField)
#include "tst_settingfield.moc"
