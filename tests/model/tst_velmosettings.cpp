/*
 * Tests for VelmoSettings, the dash settings object, run against a FakeKernel parent that supplies
 * source and catalogue names. Each test gets a new kernel and dash from init(), and cleanup()
 * deletes the kernel, which takes the dash with it. realisticImage() builds a full byte image that
 * fromStruct() loads. The writers then put sensor records back into that image. SignalLog and
 * QSignalSpy record which signals fire and in what order while change flags are raised and
 * cleared, sensors are looked up by id, the language or ECU protocol is switched, list properties
 * are reassigned and the object is read through a QJSEngine.
 */
#include "analogsensorcatalogue.h"
#include "customcansettings.h"
#include "dashimage.h"
#include "dashrecords.h"
#include "fixedtext.h"
#include "modulesensors.h"
#include "sensorowner.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmosettings.h"
#include "velmolamp.h"

#include <QJSEngine>
#include <QtTest>
#include <cstring>
#include <vector>

namespace {

// Stands in for the kernel: the parent of the dash settings object.
class FakeKernel : public QObject, public SensorNameSource
{
    Q_OBJECT
    Q_INTERFACES(SensorNameSource)
public:
    // Only two source names are listed, so inputDataSource 1 maps to "ECU" here and higher indices
    // have no entry.
    QStringList sources{ QStringLiteral("нет(или другое)"), QStringLiteral("ECU") };
    // Starts empty; init() fills it with createSensorCatalogue before the dash is built.
    QList<QStringList> catalogue;
    const QStringList &inputSourceNameList() const override { return sources; }
    const QList<QStringList> &analogCatalogueNames() const override { return catalogue; }
};

// Records every signal of the watched objects, in emission order, as
// "<tag>.<signal>".
class SignalLog : public QObject
{
    Q_OBJECT
public:
    QStringList entries;
    // Connects every signal of object whose name is in names, across the whole meta-object
    // including inherited signals, to hit(). Overloads that share a name are all connected.
    void watch(QObject *object, const QString &tag, const QList<QByteArray> &names)
    {
        // The tag is stored as the watched object's name, which overwrites any name it had, so
        // hit() can read it back from sender().
        object->setObjectName(tag);
        const QMetaObject *mo = object->metaObject();
        // The slot is looked up on SignalLog's own meta-object; the index-based connect below
        // needs a QMetaMethod on both sides.
        const int slot = metaObject()->indexOfSlot("hit()");
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // A failed connect marks the test failed and returns from watch, leaving later signals
            // unconnected.
            if (m.methodType() == QMetaMethod::Signal && names.contains(m.name()))
                QVERIFY(connect(object, m, this, metaObject()->method(slot)));
        }
    }
public slots:
    // All watched objects live in the test's thread, so the connections are direct and entries are
    // appended in the order the signals are emitted.
    void hit()
    {
        // senderSignalIndex() indexes the sender's own meta-object, so method() on that
        // meta-object gives the signal that fired, e.g. "dash.sensorsUpdated".
        entries << sender()->objectName() + QLatin1Char('.')
                + QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }
};

// Owns a zero-filled buffer of DashImage::Size bytes and gives typed access to its parts at fixed
// offsets.
struct Image
{
    std::vector<quint8> bytes = std::vector<quint8>(DashImage::Size, 0);
    quint8 *data() { return bytes.data(); }
    template <typename T>
    T &at(int offset) { return *reinterpret_cast<T *>(bytes.data() + offset); }
    // Sensor records are 60 bytes apart, so record i starts at SensorsOffset + 60 * i; custom()
    // uses the same stride from its own offset.
    SensorConfigStruct &sensor(int i) { return at<SensorConfigStruct>(DashImage::SensorsOffset + 60 * i); }
    SensorConfigStruct &custom(int i) { return at<SensorConfigStruct>(DashImage::CustomSensorsOffset + 60 * i); }
};

// A dash image with something in every part.
Image realisticImage()
{
    Image img;
    // 2040 bytes is the skin table of 10 skins × 6 modes × 34 cells; the pattern (i * 7) % 26
    // gives byte 2 the value 14, which fromStruct_fillsChildren reads back as skin 0, mode 0, cell
    // 2.
    for (int i = 0; i < 2040; ++i)
        img.bytes[size_t(i)] = quint8((i * 7) % 26);
    // Offset 515 = 2 * 204 + 3 * 34 + 5, using 204 bytes per skin and 34 per mode.
    img.bytes[515] = 131;                  // skin 2, mode 3, cell 5
    for (int i = 0; i < 32; ++i) {
        SensorConfigStruct &r = img.sensor(i);
        r.sensorID = quint8(i);
        // Odd rows get bit 0 set and even rows keep it clear, so the round-trip test can see that
        // bit 0 is rewritten from the sensor's state.
        r.config = quint16(0x08 | (i & 1));
        r.analogTableID = quint8(i % 4);
        r.inputDataSource = quint8(i % 11);
        r.inputSourceIndex = quint8(i % 8);
        r.preWarningValue = quint16(100 + i);
        r.warningValueMax = quint16(200 + i);
        r.warningValueMin = quint16(i);
        r.maxPossibleValue = quint16(1000 + i);
        r.sensorNoWarningTime = 3;
        r.sensorAutoWarningOffDelay = quint8(i);
        // Every row gets a fill value between 0xA0 and 0xAF, so a writer touching deviceOwned
        // would change bytes the round-trip test compares.
        std::memset(r.deviceOwned, 0xA0 + i % 16, sizeof r.deviceOwned);
    }
    for (int i = 0; i < 32; ++i) {
        SensorConfigStruct &r = img.custom(i);
        r.sensorID = quint8(100 + i);
        r.config = 0x02 | 0x04;
        r.analogGroup = quint8(i % 12);
        FixedText::write(r.customShortName, QString::fromUtf8("Датчик %1").arg(i));
        // Only custom rows 0 to 3 are fed from a custom analog sensor; the rest have source 0.
        r.inputDataSource = i < 4 ? VelmoEnums::InputSourceCustomAnalog : 0;
        r.maxPossibleValue = 5000;
        r.minPossibleValue = qint16(-i);
    }
    CommonSettingsStruct &common = img.at<CommonSettingsStruct>(DashImage::CommonOffset);
    common.isRu = 1;
    common.currEcuProtocol = VelmoEnums::CanHaltechV2;
    common.lcdPwmDuty = 80;
    FixedText::write(common.deviceName, QStringLiteral("Track car"));
    // Custom analog records are 304 bytes apart; this fills record 3, which the tests read as
    // customAnalogSensors().at(3).
    CustomAnalogSensorStruct &analog = img.at<CustomAnalogSensorStruct>(DashImage::CustomAnalogOffset + 304 * 3);
    FixedText::write(analog.name, QString::fromUtf8("Бак"));
    analog.sensorType = 3;
    analog.tableSize = 5;
    analog.linearA = 1.5f;
    // The first 32 bits of the extra part are read back as the extra object's initMarker property.
    img.at<quint32>(DashImage::ExtraOffset) = 0x70809000u;
    // Lamp records are 4 bytes each from offset 44 of the extra part; lamp 5 starts at 64, with
    // its input type in the first byte and its input in the second.
    img.bytes[DashImage::ExtraOffset + 44 + 4 * 5] = 12;      // lamp 5 input type
    img.bytes[DashImage::ExtraOffset + 44 + 4 * 5 + 1] = 3;  // lamp 5 input
    // Overlays the same offset as the raw writes above, so only the fields set through extra below
    // are added to them.
    VelmoExtraSettingsStruct &extra = img.at<VelmoExtraSettingsStruct>(DashImage::ExtraOffset);
    extra.inputCaptureCorrection[9] = 1234;
    // Receive slots are 8 bytes each from offset 428 of the extra part, so slot 2 starts at 444.
    img.at<quint32>(DashImage::ExtraOffset + 428 + 8 * 2) = 0x7E8;           // CAN receive slot 2 id
    FixedText::write(extra.functions[59].functionName, QStringLiteral("Fan on"));
    // Only keypad 1 is filled; keypad 0 stays all zero, which the test expects to load as the
    // factory keypad.
    extra.keypads[1].keypadType = 9;
    extra.keypads[1].canId = 0x195;
    return img;
}

// Builds the QList<quint8> that getActiveSensorsList() is compared against, e.g. ids({ 9, 12 }).
QList<quint8> ids(std::initializer_list<int> l)
{
    QList<quint8> out;
    for (int i : l)
        out << quint8(i);
    return out;
}

} // namespace

class TestVelmoSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void construction();
    void fromStruct_fillsChildren();
    void fromStruct_touchesNoFlag();
    void fromStruct_sensorRecordsRoundTrip();
    void reloadFromStruct_discardsEdits();
    void reloadFromStruct_withoutImage();
    void hasChanges_clearCascadeOrder();
    void hasChanges_falseWhenFalse();
    void sectionFlag_raisesHasChanges();
    void sectionFlag_handlerDecides();
    void extraSectionFlag_raisesExtraAndHasChanges();
    void setSensorHasChanges_data();
    void setSensorHasChanges();
    void getSensorName_data();
    void getSensorName();
    void getActiveSensorsList();
    void setIsRu();
    void setCurrEcu();
    void sensorById_data();
    void sensorById();
    void createSensors_keepsOldObjects();
    void listProperties_keepShape();
    void qmlFacingTypes();

private:
    // Created fresh in init() for each test and deleted in cleanup().
    FakeKernel *kernel = nullptr;
    // A child of kernel, so deleting the kernel deletes it; it is never deleted on its own.
    VelmoSettings *dash = nullptr;
};

void TestVelmoSettings::init()
{
    // The catalogue must be filled before the dash is built, because the dash is constructed after
    // it with the kernel as parent.
    kernel = new FakeKernel;
    createSensorCatalogue(kernel->catalogue);
    dash = new VelmoSettings(kernel);
    // The kernel is passed as the name source for sensor names.
    dash->setSensorNames(kernel);
}

void TestVelmoSettings::cleanup()
{
    // Deleting the parent also destroys dash and all its child objects, so both pointers are only
    // reset afterwards.
    delete kernel;
    kernel = nullptr;
    dash = nullptr;
}

void TestVelmoSettings::construction()
{
    QCOMPARE(dash->sensors().size(), 32);
    QCOMPARE(dash->customSensors().size(), 32);
    QCOMPARE(dash->customAnalogSensors().size(), 32);
    QVERIFY(dash->commonSettings());
    QVERIFY(dash->extra());
    QCOMPARE(dash->commonSettings()->parent(), dash);
    QCOMPARE(dash->extra()->parent(), dash);
    for (int i = 0; i < 32; ++i) {
        QCOMPARE(dash->sensors().at(i)->parent(), dash);
        QCOMPARE(dash->sensors().at(i)->owner(), static_cast<DashSensorOwner *>(dash));
        // The catalogue fills rows 0 to 25; rows 26 to 31 exist but keep ID 0 and, as checked
        // next, an empty name.
        QCOMPARE(int(dash->sensors().at(i)->sensorID()), i < 26 ? i : 0);
        QCOMPARE(int(dash->customSensors().at(i)->sensorID()), 100 + i);
        QCOMPARE(dash->customAnalogSensors().at(i)->parent(), dash);
    }
    QVERIFY(dash->sensors().at(26)->sensorName().isEmpty());
    QCOMPARE(dash->sensors().at(0)->sensorName(), QStringLiteral("-----"));
    // A fresh object already has the full 10 × 6 × 34 table, all zeros, so readers never meet a
    // short list.
    const QVariantList skins = dash->skinsPos();
    QCOMPARE(skins.size(), 10);
    for (const QVariant &skin : skins) {
        QCOMPARE(skin.toList().size(), 6);
        for (const QVariant &mode : skin.toList()) {
            QCOMPARE(mode.toList().size(), 34);
            for (const QVariant &cell : mode.toList())
                QCOMPARE(cell.toUInt(), 0u);
        }
    }
    QVERIFY(!dash->hasChanges());
    QVERIFY(!dash->skinsPosHasChanges());
    QVERIFY(!dash->extraSettingsHasChanges());
    // The sensors reach the kernel's lists through this object's parent.
    QCOMPARE(dash->sensors().at(1)->dataSourceName(), QStringLiteral("ECU"));
}

void TestVelmoSettings::fromStruct_fillsChildren()
{
    Image img = realisticImage();
    QSignalSpy rootSpy(dash, &VelmoSettings::dataChanged);
    QSignalSpy sensorSpy(dash->sensors().at(7), &TheSensorConfig::dataChanged);
    QSignalSpy customSpy(dash->customSensors().at(7), &TheSensorConfig::dataChanged);
    QSignalSpy analogSpy(dash->customAnalogSensors().at(3), &TheCustomAnalogSensor::dataChanged);
    dash->fromStruct(img.data());
    // One root dataChanged for the whole load, while each child that is checked also reports its
    // own change.
    QCOMPARE(rootSpy.count(), 1);
    QCOMPARE(sensorSpy.count(), 1);
    QCOMPARE(customSpy.count(), 1);
    // The custom analog sensor may report more than once during a load, so only "at least one" is
    // required.
    QVERIFY(analogSpy.count() >= 1);

    QCOMPARE(dash->skinsPos().at(2).toList().at(3).toList().at(5).toUInt(), 131u);
    // (2 * 7) % 26 = 14, the pattern byte at offset 2.
    QCOMPARE(dash->skinsPos().at(0).toList().at(0).toList().at(2).toUInt(), 14u);

    TheSensorConfig *oil = dash->sensors().at(2);
    QCOMPARE(oil->inputDataSource(), quint8(2));
    QCOMPARE(oil->warningValueMax(), quint16(202));
    QCOMPARE(oil->maxPossibleValue(), quint16(250));   // range stays the catalogue's
    QCOMPARE(oil->config(), quint16(0x08));
    // Row 16 takes the image's value 1016 (1000 + 16), unlike row 2 above, which keeps 250.
    QCOMPARE(dash->sensors().at(16)->maxPossibleValue(), quint16(1016));
    QCOMPARE(dash->sensors().at(31)->sensorAutoWarningOffDelay(), quint8(31));

    TheSensorConfig *c5 = dash->customSensors().at(5);
    QCOMPARE(c5->customShortName(), QString::fromUtf8("Датчик 5"));
    QCOMPARE(c5->analogGroup(), quint8(5));
    QCOMPARE(c5->minPossibleValue(), qint16(-5));
    QVERIFY(c5->isFloat());

    QCOMPARE(dash->commonSettings()->isRu(), quint8(1));
    QCOMPARE(dash->commonSettings()->currEcuProtocol(), quint8(VelmoEnums::CanHaltechV2));
    QCOMPARE(dash->commonSettings()->property("deviceName").toString(), QStringLiteral("Track car"));
    QCOMPARE(dash->customAnalogSensors().at(3)->name(), QString::fromUtf8("Бак"));
    QCOMPARE(dash->customAnalogSensors().at(3)->tableSize(), quint8(5));
    // initMarker holds the raw 32-bit value written at ExtraOffset by realisticImage.
    QCOMPARE(dash->extra()->property("initMarker").toUInt(), 0x70809000u);
    QCOMPARE(dash->extra()->inputCaptureCorrection().at(9).toUInt(), 1234u);
    QCOMPARE(dash->extra()->lamps().at(5)->inChannelType(), quint8(12));
    QCOMPARE(dash->extra()->lamps().at(5)->inChannel(), quint8(3));
    QCOMPARE(dash->extra()->customCan()->canInMessages().at(2)->property("canId").toUInt(), 0x7E8u);
    QCOMPARE(dash->extra()->functions().at(59)->property("functionName").toString(), QStringLiteral("Fan on"));
    QCOMPARE(dash->extra()->keypads().at(1)->property("canId").toUInt(), 0x195u);
    QCOMPARE(dash->extra()->keypads().at(0)->property("canId").toUInt(), 0x118u);   // empty record: factory keypad
    // Language of the image: Russian names.
    QCOMPARE(dash->getSensorName(3), QString::fromUtf8("Температура ОЖ"));
}

void TestVelmoSettings::fromStruct_touchesNoFlag()
{
    // A flag raised before the load must survive it: fromStruct replaces data but leaves every
    // change flag as it was.
    dash->setSkinsPosHasChanges(true);
    Image img = realisticImage();
    QSignalSpy hasSpy(dash, &VelmoSettings::hasChangesUpdated);
    QSignalSpy skinSpy(dash, &VelmoSettings::skinsPosUpdated);
    QSignalSpy commonSpy(dash, &VelmoSettings::commonSettingsUpdated);
    dash->fromStruct(img.data());
    QVERIFY(dash->hasChanges());
    QVERIFY(dash->skinsPosHasChanges());
    QVERIFY(!dash->commonSettingsHasChanges());
    QVERIFY(!dash->extraSettingsHasChanges());
    // No flag signal fires either, so screens bound to the flags do not redraw during a load.
    QCOMPARE(hasSpy.count(), 0);
    QCOMPARE(skinSpy.count(), 0);
    QCOMPARE(commonSpy.count(), 0);
}

// Writing the read sensor records back gives the same bytes, except the
// enable bit, which follows the sensor's state.
void TestVelmoSettings::fromStruct_sensorRecordsRoundTrip()
{
    Image img = realisticImage();
    // Normalise: custom rows carry their names and limits, built-in rows the
    // catalogue's; the enable bit is what enable() gives.
    dash->fromStruct(img.data());
    // out starts as a copy of img, so any byte the writers skip keeps the image's value and shows
    // up in the memcmp checks below.
    Image out = img;
    dash->writeSensors(out.data());
    dash->writeCustomSensors(out.data());
    // The second pass starts from the written bytes; if reading and writing again changes nothing,
    // the writers' normalising has settled.
    Image again = out;
    dash->fromStruct(out.data());
    dash->writeSensors(again.data());
    dash->writeCustomSensors(again.data());
    QCOMPARE(again.bytes, out.bytes);
    // Device-owned bytes and every other part are untouched by the writers.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(std::memcmp(out.sensor(i).deviceOwned, img.sensor(i).deviceOwned, 16), 0);
    // Everything from CommonOffset to the end of the image must stay byte-identical.
    QCOMPARE(std::memcmp(out.data() + DashImage::CommonOffset, img.data() + DashImage::CommonOffset,
                         DashImage::Size - DashImage::CommonOffset), 0);
    // The custom records come back whole.
    for (int i = 0; i < 32; ++i) {
        // The image values are kept: analogGroup is i % 12 and minPossibleValue is -i.
        QCOMPARE(out.custom(i).analogGroup, img.custom(i).analogGroup);
        QCOMPARE(out.custom(i).minPossibleValue, img.custom(i).minPossibleValue);
        QCOMPARE(FixedText::read(out.custom(i).customShortName), QString::fromUtf8("Датчик %1").arg(i));
        QCOMPARE(out.custom(i).config, quint16(0x07));   // named: enabled
    }
    // Bit 0 follows enable(): boost (id 13) has an analog source; battery
    // voltage (id 12) is fed from the ECU, which does not deliver it.
    QCOMPARE(out.sensor(13).config & 1, 1);
    QCOMPARE(out.sensor(12).config & 1, 0);
}

void TestVelmoSettings::reloadFromStruct_discardsEdits()
{
    Image img = realisticImage();
    dash->fromStruct(img.data());
    // Edits made after the load, and raised flags, are all dropped by reloadFromStruct().
    dash->sensors().at(4)->setWarningValueMax(7777);
    dash->customSensors().at(0)->setCustomShortName(QStringLiteral("edited"));
    dash->commonSettings()->setLcdPwmDuty(1);
    dash->setSensorsHasChanges(true);
    dash->setCommonSettingsHasChanges(true);
    dash->setExtraSettingsHasChanges(true);
    QVERIFY(dash->hasChanges());
    // Rereads the image last passed to fromStruct: 204 is 200 + 4 from realisticImage.
    dash->reloadFromStruct();
    QCOMPARE(dash->sensors().at(4)->warningValueMax(), quint16(204));
    QCOMPARE(dash->customSensors().at(0)->customShortName(), QString::fromUtf8("Датчик 0"));
    QCOMPARE(dash->commonSettings()->lcdPwmDuty(), quint8(80));
    // Unlike fromStruct, a reload clears every change flag.
    QVERIFY(!dash->hasChanges());
    QVERIFY(!dash->sensorsHasChanges());
    QVERIFY(!dash->commonSettingsHasChanges());
    QVERIFY(!dash->extraSettingsHasChanges());
}

void TestVelmoSettings::reloadFromStruct_withoutImage()
{
    // No image has been loaded yet, so the reload has nothing to read.
    dash->setSensorsHasChanges(true);
    QSignalSpy spy(dash, &VelmoSettings::dataChanged);
    dash->reloadFromStruct();
    // Nothing is reloaded or announced, and the raised flags stay raised.
    QCOMPARE(spy.count(), 0);
    QVERIFY(dash->hasChanges());
    QVERIFY(dash->sensorsHasChanges());
}

void TestVelmoSettings::hasChanges_clearCascadeOrder()
{
    VelmoExtraSettings *extra = dash->extra();
    // The CAN settings object is reached only through a property, so it is handled as a plain
    // QObject here.
    QObject *can = extra->property("customCan").value<QObject *>();
    QVERIFY(can);
    dash->setSkinsPosHasChanges(true);
    dash->setSensorsHasChanges(true);
    dash->setCustomSensorsHasChanges(true);
    dash->setCommonSettingsHasChanges(true);
    dash->setCustomAnalogSensorsHasChanges(true);
    QVERIFY(extra->setProperty("functionsHasChanges", true));
    QVERIFY(extra->setProperty("keypadsHasChanges", true));
    // Raising the CAN object's flag also raises customCanHasChanges on extra, as the next two
    // checks show.
    QVERIFY(can->setProperty("hasChanges", true));
    QVERIFY(dash->extraSettingsHasChanges());
    QVERIFY(extra->property("customCanHasChanges").toBool());

    SignalLog log;
    log.watch(dash, "dash", { "hasChangesUpdated", "skinsPosUpdated", "sensorsUpdated", "customSensorsUpdated",
                              "commonSettingsUpdated", "customAnalogSensorsUpdated", "extraSettingsUpdated" });
    log.watch(extra, "extra", { "hasChangesUpdated", "functionsUpdated", "keypadsUpdated", "customCanUpdated" });
    log.watch(can, "can", { "hasChangesUpdated" });
    // Attach the root again so that the log sees each extra signal before
    // the root's handler runs, i.e. in emission order.
    VelmoExtraSettings spare;
    // Switching to a spare object and back makes the dash connect to extra again after the log
    // did, so the log's slot runs first for each extra signal.
    dash->setExtra(&spare);
    dash->setExtra(extra);
    VelmoCustomCanSettings spareCan;
    // Same reattachment between extra and the CAN object, so the log sees can.hasChangesUpdated
    // before extra handles it.
    extra->setCustomCan(&spareCan);
    extra->setCustomCan(qobject_cast<VelmoCustomCanSettings *>(can));
    // Clearing hasChanges clears the sections one by one, in the order the expected log below
    // lists.
    dash->setHasChanges(false);
    QCOMPARE(log.entries, (QStringList{ "dash.hasChangesUpdated", "dash.skinsPosUpdated", "dash.sensorsUpdated",
                                        "dash.customSensorsUpdated", "dash.commonSettingsUpdated",
                                        "dash.customAnalogSensorsUpdated", "extra.hasChangesUpdated",
                                        "dash.extraSettingsUpdated", "extra.functionsUpdated",
                                        "extra.keypadsUpdated", "can.hasChangesUpdated",
                                        "extra.customCanUpdated" }));
    QVERIFY(!dash->hasChanges());
    QVERIFY(!dash->skinsPosHasChanges());
    QVERIFY(!dash->customAnalogSensorsHasChanges());
    QVERIFY(!dash->extraSettingsHasChanges());
    QVERIFY(!extra->property("functionsHasChanges").toBool());
    QVERIFY(!extra->property("keypadsHasChanges").toBool());
    QVERIFY(!extra->property("customCanHasChanges").toBool());
    QVERIFY(!can->property("hasChanges").toBool());
}

void TestVelmoSettings::hasChanges_falseWhenFalse()
{
    SignalLog log;
    log.watch(dash, "dash", { "hasChangesUpdated", "skinsPosUpdated", "extraSettingsUpdated" });
    // Already false: nothing is cleared, so no signal fires at all.
    dash->setHasChanges(false);
    QVERIFY(log.entries.isEmpty());
    // Raised without any section: clearing it emits only its own signal.
    dash->setHasChanges(true);
    dash->setHasChanges(false);
    QCOMPARE(log.entries, (QStringList{ "dash.hasChangesUpdated", "dash.hasChangesUpdated" }));
}

void TestVelmoSettings::sectionFlag_raisesHasChanges()
{
    SignalLog log;
    log.watch(dash, "dash", { "hasChangesUpdated", "commonSettingsUpdated" });
    // Setting through the property system goes through the same setter; the section signal comes
    // first and hasChangesUpdated after it.
    QVERIFY(dash->setProperty("commonSettingsHasChanges", true));
    QCOMPARE(log.entries, (QStringList{ "dash.commonSettingsUpdated", "dash.hasChangesUpdated" }));
    QVERIFY(dash->hasChanges());
    // Setting a flag to the value it already has emits nothing, so the log stays at two entries.
    dash->setCommonSettingsHasChanges(true);
    QCOMPARE(log.entries.size(), 2);
    // Clearing one section leaves hasChanges raised.
    dash->setCommonSettingsHasChanges(false);
    QVERIFY(dash->hasChanges());
}

// A handler that lowers the flag again inside the signal decides.
void TestVelmoSettings::sectionFlag_handlerDecides()
{
    // The handler runs inside setSensorsHasChanges(true) and lowers the flag again; its lowering
    // wins, and the top-level flag follows it.
    connect(dash, &VelmoSettings::sensorsUpdated, this, [this] { dash->setSensorsHasChanges(false); });
    dash->setSensorsHasChanges(true);
    QVERIFY(!dash->sensorsHasChanges());
    QVERIFY(!dash->hasChanges());
    // Removes every lambda this test connected to sensorsUpdated before the next connect.
    disconnect(dash, &VelmoSettings::sensorsUpdated, this, nullptr);
    // A handler raising an already cleared flag during the clearing raises
    // hasChanges again; the clearing goes on with the flags not yet visited.
    dash->setSkinsPosHasChanges(true);
    dash->setSensorsHasChanges(true);
    dash->setCustomSensorsHasChanges(true);
    // Acts only after the sensors flag is already cleared, i.e. during the cascade, and raises
    // skinsPos, which the cascade has already visited.
    connect(dash, &VelmoSettings::sensorsUpdated, this, [this] {
        if (!dash->sensorsHasChanges())
            dash->setSkinsPosHasChanges(true);
    });
    dash->setHasChanges(false);
    // The re-raised skinsPos flag raises hasChanges again, while the sensor flags visited after it
    // are still cleared.
    QVERIFY(dash->hasChanges());
    QVERIFY(dash->skinsPosHasChanges());
    QVERIFY(!dash->sensorsHasChanges());
    QVERIFY(!dash->customSensorsHasChanges());
}

void TestVelmoSettings::extraSectionFlag_raisesExtraAndHasChanges()
{
    SignalLog log;
    log.watch(dash, "dash", { "hasChangesUpdated", "extraSettingsUpdated" });
    // A flag inside the extra object travels up: extraSettingsHasChanges first, then hasChanges.
    QVERIFY(dash->extra()->setProperty("functionsHasChanges", true));
    QVERIFY(dash->extraSettingsHasChanges());
    QVERIFY(dash->hasChanges());
    QCOMPARE(log.entries, (QStringList{ "dash.extraSettingsUpdated", "dash.hasChangesUpdated" }));
    // Raising extraSettingsHasChanges here raises the extra object's state too.
    dash->setHasChanges(false);
    // The string-based SIGNAL form is used here, so the spy records the bool argument, read
    // at(0).at(0) below.
    QSignalSpy extraSpy(dash->extra(), SIGNAL(hasChangesUpdated(bool)));
    dash->setExtraSettingsHasChanges(true);
    QCOMPARE(extraSpy.count(), 1);
    QCOMPARE(extraSpy.at(0).at(0).toBool(), true);
    QVERIFY(dash->hasChanges());
}

// Ids below 100 belong to the built-in rows and ids from 100 to the custom rows, up to 164 and
// beyond.
void TestVelmoSettings::setSensorHasChanges_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("builtIn");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("99") << 99 << true;
    QTest::newRow("100") << 100 << false;
    QTest::newRow("164") << 164 << false;
}

void TestVelmoSettings::setSensorHasChanges()
{
    QFETCH(int, id);
    QFETCH(bool, builtIn);
    QSignalSpy sensorsSpy(dash, &VelmoSettings::sensorsUpdated);
    QSignalSpy customSpy(dash, &VelmoSettings::customSensorsUpdated);
    // Called twice with the same id: the second call finds the flag already raised and emits
    // nothing, so each spy counts at most one.
    dash->setSensorHasChanges(quint8(id));
    dash->setSensorHasChanges(quint8(id));
    QCOMPARE(dash->sensorsHasChanges(), builtIn);
    QCOMPARE(dash->customSensorsHasChanges(), !builtIn);
    QCOMPARE(sensorsSpy.count(), builtIn ? 1 : 0);
    QCOMPARE(customSpy.count(), builtIn ? 0 : 1);
    QVERIFY(dash->hasChanges());
}

// Built-in rows 26 and 31 have no name, ids outside the built-in and custom rows give "---", and
// custom rows give their short name, which is empty when unset.
void TestVelmoSettings::getSensorName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("oil") << 1 << QStringLiteral("Oil pressure");
    QTest::newRow("empty row 26") << 26 << QString();
    QTest::newRow("31") << 31 << QString();
    QTest::newRow("32") << 32 << QStringLiteral("---");
    QTest::newRow("50") << 50 << QStringLiteral("---");
    QTest::newRow("custom 100") << 100 << QStringLiteral("Nitrous");
    QTest::newRow("custom 131") << 131 << QString();
    QTest::newRow("132") << 132 << QStringLiteral("---");
    QTest::newRow("164") << 164 << QStringLiteral("---");
    QTest::newRow("255") << 255 << QStringLiteral("---");
}

void TestVelmoSettings::getSensorName()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    // Only custom row 0 (id 100) gets a name; row 31 (id 131) stays unnamed.
    dash->customSensors().at(0)->setCustomShortName(QStringLiteral("Nitrous"));
    QCOMPARE(dash->getSensorName(quint8(id)), name);
}

void TestVelmoSettings::getActiveSensorsList()
{
    // No protocol: every ECU-fed row is off.
    QCOMPARE(dash->getActiveSensorsList(), ids({ 9, 12, 19, 21 }));
    dash->commonSettings()->setCurrEcuProtocol(VelmoEnums::CanLinkG4Plus);
    // Custom row 3 becomes active by its name (id 103), and custom row 31 by its CustomCan source
    // (id 131).
    dash->customSensors().at(3)->setCustomShortName(QStringLiteral("Boost ctl"));
    dash->customSensors().at(31)->setInputDataSource(VelmoEnums::InputSourceCustomCan);
    QCOMPARE(dash->getActiveSensorsList(),
             ids({ 1, 2, 3, 4, 7, 9, 12, 13, 15, 16, 17, 18, 19, 21, 103, 131 }));
}

void TestVelmoSettings::setIsRu()
{
    QSignalSpy rootSpy(dash, &VelmoSettings::dataChanged);
    QSignalSpy commonSpy(dash, &VelmoSettings::commonSettingsUpdated);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (TheSensorConfig *s : dash->sensors())
        spies.emplace_back(new QSignalSpy(s, &TheSensorConfig::dataChanged));
    QSignalSpy customSpy(dash->customSensors().at(0), &TheSensorConfig::dataChanged);

    // isRu is already 0, so nothing is changed, announced or flagged.
    dash->setIsRu(0);
    QCOMPARE(rootSpy.count(), 0);
    QVERIFY(!dash->hasChanges());

    // Switching the language updates common settings, raises their flag, and renames each built-in
    // sensor, so each sensor spy counts one; custom sensors keep their own names.
    dash->setIsRu(1);
    QCOMPARE(dash->commonSettings()->isRu(), quint8(1));
    QCOMPARE(rootSpy.count(), 1);
    QCOMPARE(commonSpy.count(), 1);
    QVERIFY(dash->commonSettingsHasChanges());
    QVERIFY(dash->hasChanges());
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 1);
    QCOMPARE(customSpy.count(), 0);
    // Row 16 is named from the Russian catalogue entry once isRu is 1.
    QCOMPARE(dash->sensors().at(16)->sensorName(), QString::fromUtf8("Обороты двигателя"));
}

void TestVelmoSettings::setCurrEcu()
{
    // The protocol is set on commonSettings directly, so no flags are raised before the spies
    // start.
    dash->commonSettings()->setCurrEcuProtocol(VelmoEnums::CanLinkG4Plus);
    // Every row gets the enable bit first, so the checks below can see which rows lose it.
    for (TheSensorConfig *s : dash->sensors())
        s->setConfig(s->config() | TheSensorConfig::EnabledBit);
    QSignalSpy rootSpy(dash, &VelmoSettings::dataChanged);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (TheSensorConfig *s : dash->sensors())
        spies.emplace_back(new QSignalSpy(s, &TheSensorConfig::dataChanged));

    // Choosing the current protocol again changes nothing.
    dash->setCurrEcu(VelmoEnums::CanLinkG4Plus);
    QVERIFY(!dash->hasChanges());

    dash->setCurrEcu(VelmoEnums::CanOBD);
    QCOMPARE(dash->commonSettings()->currEcuProtocol(), quint8(VelmoEnums::CanOBD));
    QVERIFY(dash->commonSettingsHasChanges());
    QVERIFY(dash->sensorsHasChanges());
    QVERIFY(dash->hasChanges());
    // The protocol switch raises flags but sends no dataChanged, neither from the root nor from
    // any sensor.
    QCOMPARE(rootSpy.count(), 0);
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    // Rows without OBD support lose their ECU source.
    for (int id : { 1, 6, 7, 22 }) {
        TheSensorConfig *s = dash->sensors().at(id);
        QCOMPARE(s->inputDataSource(), quint8(VelmoEnums::InputSourceNo));
        QCOMPARE(s->inputSourceIndex(), quint8(0));
        QCOMPARE(s->config() & TheSensorConfig::EnabledBit, 0);
    }
    // Rows that have it, and rows fed otherwise, keep theirs.
    QCOMPARE(dash->sensors().at(17)->inputDataSource(), quint8(VelmoEnums::InputSourceEcu));
    QCOMPARE(dash->sensors().at(17)->inputSourceIndex(), quint8(1));
    QCOMPARE(dash->sensors().at(9)->inputDataSource(), quint8(VelmoEnums::InputSourceCustomAnalog));
    QCOMPARE(dash->sensors().at(19)->inputDataSource(), quint8(VelmoEnums::InputSourceCalculated));
    // Row 19 is calculated rather than ECU-fed, so it keeps its source and its enable bit.
    QCOMPARE(dash->sensors().at(19)->config() & TheSensorConfig::EnabledBit, 1);
}

void TestVelmoSettings::sensorById_data()
{
    QTest::addColumn<int>("id");
    // The rows map id ranges: 0–31 built-in, 100–131 custom, 164–168 the circuit list, anything
    // else nullptr.
    QTest::addColumn<int>("list");   // 0 none, 1 built-in, 2 custom, 3 circuit
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0 << 1 << 0;
    QTest::newRow("25") << 25 << 1 << 25;
    QTest::newRow("31 blank row") << 31 << 1 << 31;
    QTest::newRow("32") << 32 << 0 << 0;
    QTest::newRow("99") << 99 << 0 << 0;
    QTest::newRow("100") << 100 << 2 << 0;
    QTest::newRow("131") << 131 << 2 << 31;
    QTest::newRow("132") << 132 << 0 << 0;
    QTest::newRow("163") << 163 << 0 << 0;
    QTest::newRow("164") << 164 << 3 << 0;
    QTest::newRow("168") << 168 << 3 << 4;
    QTest::newRow("169") << 169 << 0 << 0;
    QTest::newRow("179") << 179 << 0 << 0;
    QTest::newRow("180") << 180 << 0 << 0;
    QTest::newRow("255") << 255 << 0 << 0;
}

void TestVelmoSettings::sensorById()
{
    QFETCH(int, id);
    QFETCH(int, list);
    QFETCH(int, index);
    QList<TheSensorConfig *> circuit;
    LogRecordSizes sizes;
    // Builds the circuit sensors that ids 164 to 168 resolve into.
    createModuleSensors(dash, circuit, sizes);
    TheSensorConfig *expected = nullptr;
    if (list == 1)
        expected = dash->sensors().at(index);
    else if (list == 2)
        expected = dash->customSensors().at(index);
    else if (list == 3)
        expected = circuit.at(index);
    QCOMPARE(dash->sensorById(quint8(id), circuit), expected);
    // With an empty circuit list, ids 164 to 168 give nullptr while the other ranges still
    // resolve.
    QCOMPARE(dash->sensorById(quint8(id), {}), list == 3 ? nullptr : expected);
}

void TestVelmoSettings::createSensors_keepsOldObjects()
{
    // QPointer becomes null if the object is deleted, so the QVERIFY below shows the old sensor
    // outlives createSensors().
    QPointer<TheSensorConfig> old = dash->sensors().at(1);
    // Set on commonSettings directly, so the existing sensors keep their English texts while the
    // new ones are built in Russian.
    dash->commonSettings()->setIsRu(1);
    QSignalSpy rootSpy(dash, &VelmoSettings::dataChanged);
    QSignalSpy flagSpy(dash, &VelmoSettings::sensorsUpdated);
    dash->createSensors();
    dash->createCustomSensors();
    QVERIFY(old);
    QVERIFY(!dash->sensors().contains(old.data()));
    QCOMPARE(dash->sensors().size(), 32);
    QCOMPARE(dash->customSensors().size(), 32);
    QCOMPARE(dash->sensors().at(1)->units(), QString::fromUtf8(" Бар"));
    QCOMPARE(old->units(), QStringLiteral(" Bar"));
    QCOMPARE(rootSpy.count(), 0);
    // Rebuilding the lists sends no dataChanged and raises no flag.
    QCOMPARE(flagSpy.count(), 0);
    QVERIFY(!dash->hasChanges());
}

void TestVelmoSettings::listProperties_keepShape()
{
    QSignalSpy spy(dash, &VelmoSettings::dataChanged);
    // A list with the wrong size, or a null commonSettings, is ignored: the old lists and object
    // stay and nothing is announced.
    dash->setSensors(dash->sensors().mid(0, 5));
    dash->setCustomSensors({});
    dash->setCommonSettings(nullptr);
    QCOMPARE(dash->sensors().size(), 32);
    QCOMPARE(dash->customSensors().size(), 32);
    QVERIFY(dash->commonSettings());
    QCOMPARE(spy.count(), 0);
    // A broken cell table is brought back to its shape.
    dash->setSkinsPos(QVariantList{ QVariantList{ QVariantList{ 7, 8 } } });
    QCOMPARE(spy.count(), 1);
    QCOMPARE(dash->skinsPos().size(), 10);
    QCOMPARE(dash->skinsPos().at(0).toList().at(0).toList().size(), 34);
    QCOMPARE(dash->skinsPos().at(0).toList().at(0).toList().at(1).toUInt(), 8u);
    QCOMPARE(dash->skinsPos().at(9).toList().at(5).toList().at(33).toUInt(), 0u);
    // Assigning an equal table emits no second dataChanged.
    dash->setSkinsPos(dash->skinsPos());
    QCOMPARE(spy.count(), 1);
}

// What the screens see through the declarative engine.
void TestVelmoSettings::qmlFacingTypes()
{
    QJSEngine engine;
    // dash is owned by the kernel, so the engine must never delete it when its JS wrapper is
    // collected.
    QJSEngine::setObjectOwnership(dash, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("dash"), engine.newQObject(dash));
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors.length")).toInt(), 32);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[16].sensorName")).toString(), QStringLiteral("Engine RPM"));
    // Four active ids, the default set { 9, 12, 19, 21 }, of which index 1 is 12.
    QCOMPARE(engine.evaluate(QStringLiteral("dash.getActiveSensorsList().length")).toInt(), 4);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.getActiveSensorsList()[1]")).toInt(), 12);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.skinsPos[0][0].length")).toInt(), 34);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.getSensorName(200)")).toString(), QStringLiteral("---"));
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[1].ecuProtocolsSupport[0]")).toInt(), 3);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[1].config")).toInt(), 0x0C);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.commonSettings.isRu")).toInt(), 0);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.extra.lamps.length")).toInt(), 64);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.customAnalogSensors.length")).toInt(), 32);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.customSensors[31].sensorID")).toInt(), 131);
    // A property assigned from JS goes through the C++ setter, so hasChanges reads back true in
    // the same script.
    QCOMPARE(engine.evaluate(QStringLiteral("dash.commonSettingsHasChanges = true; dash.hasChanges")).toBool(), true);
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[2].inputDataSource = 4; dash.sensors[2].inputDataSource"))
                 .toInt(), 4);
    QCOMPARE(dash->sensors().at(2)->inputDataSource(), quint8(4));
    // The fake kernel lists only two source names, and the test expects an empty name for source
    // 4.
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[2].dataSourceName")).toString(), QString());
    QCOMPARE(engine.evaluate(QStringLiteral("dash.sensors[2].analogGroupListNames.length")).toInt(), 7);
}

// Runs the private slots as test functions under a QCoreApplication, with init() before and
// cleanup() after each one; the moc include below is needed because this file declares Q_OBJECT
// classes.
QTEST_GUILESS_MAIN(TestVelmoSettings)
#include "tst_velmosettings.moc"
