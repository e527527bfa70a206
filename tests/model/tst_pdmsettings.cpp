/*
 * Unit tests for PdmSettings, the settings tree of a power module. They drive the per-section
 * change flags and check the exact order of the signals those flags emit. They also write a filled
 * tree into the binary image and read it back, comparing whole byte ranges, fixed offsets and name
 * fields. The anonymous-namespace helpers supply a signal recorder, zeroed images, little-endian
 * readers at byte offsets and fillTree, a shared configuration used by the round-trip, offset and
 * reload tests. fromStruct keeps a pointer to the image it read, and reloadFromStruct reads that
 * image again. The last test reaches the tree through a QML engine, as the screens do.
 */
#include "fixedtext.h"
#include "pdmimage.h"
#include "pdmsettings.h"
#include "pdmrealtimedata.h"
#include "velmoenums.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>

// The power-module settings tree: construction, change tracking and the
// conversion between the tree and the 40960-byte image.
class TestPdmSettings : public QObject
{
    Q_OBJECT
private slots:
    // Each private slot runs as one test case, and a slot with a matching _data slot runs once per
    // row added there.
    void construction();
    void passwordDigestIsNotPublished();

    void sectionFlagRaisesHasChanges_data();
    void sectionFlagRaisesHasChanges();
    void clearingSectionLeavesHasChanges();
    void clearHasChangesClearsSections();
    void clearHasChangesWhenClearDoesNothing();
    void canTreeFlagFollows();
    void rootCanFlagSetsTree();
    void listenerRaisesSectionAgain();
    void listenerKeepsHasChanges();
    void listReplacementKeepsLengths();
    void outputListEditsMarkSections_data();
    void outputListEditsMarkSections();

    void imageRoundTrip();
    void writeIntoReservedPatternKeepsReserved();
    void goldenOffsets();
    void namesIntoFields_data();
    void namesIntoFields();
    void nameTailsKeptOrCleared();
    void inputNameWithoutTerminator();
    void unnamedOutputGetsDefaults_data();
    void unnamedOutputGetsDefaults();
    void internalFunctionsFreedWhenUnused();
    void countersNumberedInIdOrder();
    void globalCounterWrittenUnchanged();
    void counterNumbersCappedInImage();
    void activeFunctionsCountedAfterWrite();
    void fromStructSignalsAndFlags();
    void fromStructWhenCleanEmitsNoHasChanges();
    void reloadFromStruct();
    void reloadBeforeAnyImage();
    void reachableFromQml();
};

namespace {

// Records every change-tracking signal of a tree, in order.
struct SignalLog
{
    // Entries appear in emission order. The tree(true) and tree(false) entries come from the
    // custom-CAN subtree's own flag, not from the root's signals.
    QStringList log;
    // The tree is the context object of every connection, so the connections end when the tree is
    // destroyed.
    explicit SignalLog(PdmSettings &s)
    {
        // add returns a slot that appends one fixed name. It is only called with string literals,
        // so the captured pointer stays valid.
        auto add = [this](const char *name) { return [this, name] { log << QLatin1String(name); }; };
        QObject::connect(&s, &PdmSettings::hasChangesUpdated, &s, add("hasChanges"));
        QObject::connect(&s, &PdmSettings::otherUpdated, &s, add("other"));
        QObject::connect(&s, &PdmSettings::inputsUpdated, &s, add("inputs"));
        QObject::connect(&s, &PdmSettings::outputsUpdated, &s, add("outputs"));
        QObject::connect(&s, &PdmSettings::functionsUpdated, &s, add("functions"));
        QObject::connect(&s, &PdmSettings::keypadsUpdated, &s, add("keypads"));
        QObject::connect(&s, &PdmSettings::customCanUpdated, &s, add("customCan"));
        // The subtree's signal carries the new value, so its entry records which way the flag
        // went.
        QObject::connect(s.customCan(), &CustomCanSettingsBase::hasChangesUpdated, &s,
                         [this](bool v) { log << (v ? QStringLiteral("tree(true)") : QStringLiteral("tree(false)")); });
    }
};

// Every byte, padding included, is zero. Byte comparisons between images made this way therefore
// see only what the writers put in.
std::unique_ptr<PdmSettingsStruct> zeroImage()
{
    auto image = std::make_unique<PdmSettingsStruct>();
    std::memset(image.get(), 0, sizeof(PdmSettingsStruct));
    return image;
}

// Copies n raw bytes. n is narrowed to int because QByteArray's constructor takes an int length.
QByteArray bytesOf(const void *p, size_t n) { return QByteArray(reinterpret_cast<const char *>(p), int(n)); }
QByteArray bytesOf(const PdmSettingsStruct &image) { return bytesOf(&image, sizeof(image)); }

// Reads a little-endian value at a byte offset from the start of the image, whatever the host byte
// order or the alignment. The offset is not bounds-checked.
quint16 u16At(const PdmSettingsStruct &image, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(&image) + offset);
}
quint32 u32At(const PdmSettingsStruct &image, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(&image) + offset);
}
// Single byte at an offset, for one-byte fields in the image.
quint8 u8At(const PdmSettingsStruct &image, int offset)
{
    return reinterpret_cast<const uchar *>(&image)[offset];
}

// Pads with zeros to 16 entries, e.g. list16({13, 14}) gives 13, 14 and then fourteen zeros. More
// than 16 values are all kept, and each value is narrowed to uint8_t.
QList<uint8_t> list16(std::initializer_list<int> values)
{
    QList<uint8_t> out;
    for (int v : values)
        out.append(uint8_t(v));
    while (out.size() < 16)
        out.append(0);
    return out;
}

// Mask for config and active-bit words, e.g. bit(13) is 0x2000.
constexpr uint32_t bit(int n) { return 1u << n; }

// A realistic configuration that the writers leave as it is: every output
// named, every function in use, counters numbered in id order.
void fillTree(PdmSettings &s)
{
    PdmOtherSettings *o = s.other();
    o->setEcuProtocol(5);
    o->setCanbusBaud(VelmoEnums::CanbusBaud_500kbps);
    o->setPwmFreq(17000);
    o->setPdmOtherSettingConfigBits(0x07);
    o->setMasterShutdownFunctionId(10);
    o->setMasterRetryFunctionId(11);
    o->setPdmSleepFunctionId(12);
    o->setDeviceName(QStringLiteral("Rokta болид №7"));
    o->setPdmsSerial({ 1201, 65535 });
    o->setVelmoSerial({ 77, 4242 });

    // Input configs cycle through 0..7. Inputs whose index divides by 3 get ASCII names and the
    // rest Cyrillic, so both one-byte and two-byte UTF-8 text reaches the name fields.
    for (int i = 0; i < PdmSettings::InputsCount; ++i) {
        s.inputs()[i]->setConfig(uint16_t(i % 8));
        s.inputs()[i]->setInputName(i % 3 ? QStringLiteral("Вход %1").arg(i + 1) : QStringLiteral("Input %1").arg(i + 1));
    }

    // Functions 0..9: internal conditions of outputs 0..9 (child 0 each).
    // 10..12: master shutdown / retry / sleep. 20: a global function with
    // children 13 and 14, which are internal. 30, 31: counters; 32: an
    // internal function that reads global 20 and lights keypad 0 button 2.
    for (int f = 0; f < 15; ++f) {
        PdmFunctionSettings *fn = s.functions()[f];
        // Functions 0..14 are all internal, and the odd ids also carry the invert bit.
        fn->setConfigBits(bit(VelmoEnums::FunctionIsInternal) | (f % 2 ? bit(VelmoEnums::FunctionIsInvert) : 0));
        fn->setInChannelType(1 + f % 6);
        fn->setInChannel(uint(f));
        fn->setConditionOperator(uint(f % 7));
        fn->setConstValueToCompareWith(uint(100 * f));
        fn->setTrueDelayHystOrFlash(uint(50 + f));
        fn->setFalseDelayHystOrFlash(uint(60 + f));
        // Ids divisible by 3 get src_dev 4, which goldenOffsets reads back from byte 85 of
        // function 0's record.
        fn->setSrc_dev(f % 3 == 0 ? 4 : 0);
    }
    for (int i = 0; i < PdmSettings::OutputsCount; ++i) {
        PdmOutputSettings *out = s.outputs()[i];
        out->setOutputName(i % 2 ? QStringLiteral("Выход %1").arg(i + 1) : QStringLiteral("Out %1").arg(i + 1));
        // Every output gets bit 0, and output 28 also gets the PWM-mode bit for its PWM slots set
        // below.
        out->setConfigBits(i == 28 ? bit(VelmoEnums::OutputPwmModeActive) | 1u : 1u);
        out->setInrushDelay(uint16_t(1000 + i));
        out->setMaxInrushCurrent(uint8_t(40 + i));
        out->setMaxCurrent(uint8_t(8 + i % 20));
        // Output 3 alone gets retry count 255, which goldenOffsets checks.
        out->setRetryCount(i == 3 ? 255 : 3);
        out->setRetryDelay(uint16_t(2000 + i));
        out->setMinDuty(uint8_t(20 + i));
        // Outputs 0..9 each name their own function id as their single condition, which gives
        // functions 0..9 a user.
        if (i < 10) {
            out->setFunctionsOrder(list16({ i }));
            out->setFunctionsCount(1);
        }
    }
    // PWM slots of output 28 use functions 13 and 14 as well.
    s.outputs()[28]->setPwmFunctionsOrder(list16({ 0, 13, 0, 14 }));
    // 0x000A sets bits 1 and 3, the two slots of the list that hold 13 and 14. Slots 0 and 2 hold
    // 0 and stay inactive.
    s.outputs()[28]->setPwmFunctionsActiveBits(0x000A);

    PdmFunctionSettings *g = s.functions()[20];
    g->setFunctionName(QStringLiteral("Вентилятор"));
    g->setConfigBits(bit(VelmoEnums::FunctionIsGlobal));
    g->setFunctionsOrder(list16({ 13, 14 }));
    g->setFunctionsCount(2);
    g->setOperatorsBetweenFunctions(1);
    // The list index of global 20 is 2. reloadFromStruct expects this value back after an edit to
    // 99.
    g->setListIndex(2);

    // Only functions 30 and 31 are counters, so the id-order number the writer assigns (0, then 1)
    // equals the value c already stored and the image keeps it.
    for (int c = 0; c < 2; ++c) {
        PdmFunctionSettings *ctr = s.functions()[30 + c];
        ctr->setFunctionName(QStringLiteral("Счетчик %1").arg(c));
        ctr->setConfigBits(bit(VelmoEnums::FunctionIsCounter) | bit(VelmoEnums::FunctionIsStoreInEeprom));
        ctr->setInChannelType(VelmoEnums::ChannelType_Keypad1);
        ctr->setInChannel(uint(c));
        ctr->setAdditionalInChannelType(VelmoEnums::ChannelType_GlobalFunction);
        ctr->setAdditionalInChannel(20);
        ctr->setConstValueToCompareWith(1);
        ctr->setAdditionalConstValueToCompareWith(uint(c));
        ctr->setConstMaxValueToCompareWith(10);
        ctr->setConstMinValueToCompareWith(0);
        ctr->setCurrentStateOveride_InChannelType({ 1, 0, 0, 0 });
        // Entry 4 of this list is 3, which goldenOffsets reads back for counter 31.
        ctr->setFunctionsOrder(list16({ 5, 0, 0, 0, 3 }));
        ctr->setOperatorsBetweenFunctions(0x0003);
        ctr->setListIndex(uint(c));
    }

    // Function 32's only user is keypad 0's green LED slot 2, set below. It is still counted among
    // the 19 active functions after a round trip.
    PdmFunctionSettings *lamp = s.functions()[32];
    lamp->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    lamp->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    lamp->setInChannel(20);

    for (int k = 0; k < PdmSettings::KeypadsCount; ++k) {
        PdmKeypadConfig *kp = s.keypads()[k];
        // Keypad values depend on k, so a record written into the wrong keypad's slot would not
        // match.
        kp->setLedsAndWs2812bBrightness(uint8_t(0x5A + k));
        kp->setRedColor(uint8_t(3 + k));
        kp->setGreenColor(253);
        kp->setBlueColor(181);
        kp->setKeypadConfigBits(k == 0 ? 0x05 : 0x04);
        kp->setKeypadType(k == 0 ? VelmoEnums::Device_Keypad8 : VelmoEnums::Device_Kivra_RGB_Keypad);
        kp->setKeypadSerial(uint16_t(0xFFFF - k));
        QStringList names;
        for (int b = 0; b < 16; ++b)
            names << QStringLiteral("Кн %1-%2").arg(k).arg(b);
        kp->setButtonsNames(names);
        // Keypad k marks input k with mode 1 and input 23 - k with mode 4, so each keypad's list
        // differs.
        QList<quint8> modes(24, 0);
        modes[k] = 1;
        modes[23 - k] = 4;
        kp->setDoz124InputsConfig(modes);
        QStringList inputs;
        for (int j = 0; j < 24; ++j)
            inputs << QStringLiteral("In %1.%2").arg(k).arg(j);
        kp->setDoz124InputsNames(inputs);
        // CAN ids run 0x180..0x183, and goldenOffsets reads 0x183 for keypad 3.
        kp->setCanId(uint16_t(0x180 + k));
        if (k == 0) {
            kp->setLedGreenFunction(list16({ 0, 0, 32 }));
            // 0x0004 is bit 2, the active bit of the green slot that holds function 32.
            kp->setGreenFunctionsActiveBits(0x0004);
        }
    }

    PdmCustomCanSettings *can = s.customCan();
    for (int i = 0; i < can->canInMessages().size(); ++i) {
        UserInCanMessage *m = can->canInMessages()[i];
        // In-message ids 0x500 upward and out-message ids 0x18F upward keep every message
        // distinct. goldenOffsets reads 0x18F for out message 0.
        m->setCanId(0x500u + quint32(i));
        m->setIsMessageEnabled(true);
        m->setFrameSize(8);
        m->setTimeoutMillis(2000);
    }
    for (int j = 0; j < can->canOutMessages().size(); ++j) {
        UserOutCanMessage *m = can->canOutMessages()[j];
        m->setCanId(0x18Fu + quint32(j));
        m->setIsMessageEnabled(true);
        m->setFrameSize(8);
        m->setRateMillis(100);
        // The first data field of each out message reads global counter channel 30.
        m->userData()[0]->setInChannelType(VelmoEnums::ChannelType_GlobalCounter);
        m->userData()[0]->setInChannel(30);
        m->userData()[0]->setDataSize(8);
    }
    for (PdmUserCanAnalogInput *a : can->canAnalogInputs()) {
        a->setDataValueMultiplier(1);
        a->setDataValueDivider(1);
    }
    can->setCanInMessagesFrameIdMask({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
}

} // namespace

// A fresh tree has the fixed section sizes, every child parented to the root, no flags set, no
// image attached and zeroed digest, reserved area and serials.
void TestPdmSettings::construction()
{
    PdmSettings s;
    QVERIFY(s.other());
    QCOMPARE(s.other()->parent(), &s);
    QCOMPARE(s.inputs().size(), 24);
    QCOMPARE(s.outputs().size(), 32);
    QCOMPARE(s.functions().size(), 200);
    QCOMPARE(s.keypads().size(), 4);
    QVERIFY(s.customCan());
    QCOMPARE(s.customCan()->parent(), &s);
    for (QObject *child : s.outputs())
        QCOMPARE(child->parent(), &s);
    for (QObject *child : s.functions())
        QCOMPARE(child->parent(), &s);
    QVERIFY(!s.hasChanges());
    QCOMPARE(s.activePdmFunctions(), 0u);
    QVERIFY(!s.imageRef());
    QVERIFY(s.funcOrderCache().isEmpty());
    QCOMPARE(s.other()->passwordHash(), QByteArray(64, '\0'));
    QCOMPARE(s.other()->reserved(), QByteArray(1924, '\0'));
    QCOMPARE(s.other()->pdmsSerial(), (QList<uint16_t>{ 0, 0 }));

    // Signals and invokable slots in the order the screens know them.
    const QMetaObject *mo = s.metaObject();
    QStringList signalNames, slotNames;
    // Starting at methodOffset lists only methods PdmSettings declares itself. Anything that is
    // not a signal goes to slotNames, so invokable methods count as slots here.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        (m.methodType() == QMetaMethod::Signal ? signalNames : slotNames) << QString::fromLatin1(m.name());
    }
    // Lists compare in order, so this pins the declaration order of the signals and slots, not
    // just their presence.
    QCOMPARE(signalNames, (QStringList{ "dataChanged", "hasChangesUpdated", "otherUpdated", "inputsUpdated",
                                        "outputsUpdated", "functionsUpdated", "keypadsUpdated", "customCanUpdated",
                                        "pdmActiveFunctionsCountUpdated" }));
    QCOMPARE(slotNames, (QStringList{ "getGlobalFuncListOrder", "getFuncUsageInfo", "reloadFromStruct",
                                      "deleteGlobFunction", "reindexCounters", "startGlobalFunction",
                                      "swapListNeighbours", "removeFunctionMember", "moveFunctionMember",
                                      "linkOutputMember", "linkFunctionMember", "linkPwmDuty", "linkKeypadLed",
                                      "linkMasterShutdown", "releaseKeypadLed" }));
}

void TestPdmSettings::passwordDigestIsNotPublished()
{
    // passwordHash has a C++ getter but no declared property. setProperty on an undeclared name
    // adds a dynamic property and returns false, so the digest must stay zero either way.
    PdmOtherSettings o;
    QCOMPARE(o.metaObject()->indexOfProperty("passwordHash"), -1);
    QVERIFY(o.metaObject()->indexOfProperty("isPasswordProtectionSet") >= 0);
    QVERIFY(!o.setProperty("passwordHash", QByteArray(64, 'x')) || o.passwordHash() == QByteArray(64, '\0'));
    QCOMPARE(o.passwordHash(), QByteArray(64, '\0'));
}

void TestPdmSettings::sectionFlagRaisesHasChanges_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("signal");
    // Each row pairs a section's writable flag property with the log name of the signal it must
    // emit.
    QTest::newRow("other") << "otherHasChanges" << "other";
    QTest::newRow("inputs") << "inputsHasChanges" << "inputs";
    QTest::newRow("outputs") << "outputsHasChanges" << "outputs";
    QTest::newRow("functions") << "functionsHasChanges" << "functions";
    QTest::newRow("keypads") << "keypadsHasChanges" << "keypads";
}

void TestPdmSettings::sectionFlagRaisesHasChanges()
{
    QFETCH(QString, property);
    QFETCH(QString, signal);
    PdmSettings s;
    SignalLog log(s);
    // The write goes through the meta-object, so the property must be writable. The section's
    // signal must come before hasChanges.
    QVERIFY(s.setProperty(property.toLatin1(), true));
    QCOMPARE(log.log, (QStringList{ signal, "hasChanges" }));
    QVERIFY(s.hasChanges());
    QVERIFY(s.property(property.toLatin1()).toBool());
    // Writing the same value again does nothing.
    QVERIFY(s.setProperty(property.toLatin1(), true));
    // A second write of the same value emits nothing, so the log stays at two entries.
    QCOMPARE(log.log.size(), 2);
}

void TestPdmSettings::clearingSectionLeavesHasChanges()
{
    PdmSettings s;
    s.setOutputsHasChanges(true);
    SignalLog log(s);
    // Clearing one section flag emits only that section's signal and does not clear the root flag.
    s.setOutputsHasChanges(false);
    QCOMPARE(log.log, QStringList{ "outputs" });
    QVERIFY(s.hasChanges());
}

void TestPdmSettings::clearHasChangesClearsSections()
{
    PdmSettings s;
    s.setOutputsHasChanges(true);
    s.setFunctionsHasChanges(true);
    SignalLog log(s);
    // Clearing the root emits hasChanges first and then one signal for each section that was set,
    // in section order. Sections already clear stay silent.
    s.setHasChanges(false);
    QCOMPARE(log.log, (QStringList{ "hasChanges", "outputs", "functions" }));
    QVERIFY(!s.hasChanges());
    QVERIFY(!s.otherHasChanges() && !s.inputsHasChanges() && !s.outputsHasChanges());
    QVERIFY(!s.functionsHasChanges() && !s.keypadsHasChanges() && !s.customCanHasChanges());
}

void TestPdmSettings::clearHasChangesWhenClearDoesNothing()
{
    PdmSettings s;
    SignalLog log(s);
    // With nothing set, clearing the root emits no signal at all.
    s.setHasChanges(false);
    QVERIFY(log.log.isEmpty());
}

void TestPdmSettings::canTreeFlagFollows()
{
    PdmSettings s;
    SignalLog log(s);
    // The subtree's own flag raises the root's customCan section and the root flag.
    s.customCan()->setHasChanges(true);
    // The root's own connection runs before the log's.
    QCOMPARE(log.log, (QStringList{ "customCan", "hasChanges", "tree(true)" }));
    QVERIFY(s.customCanHasChanges());
    QVERIFY(s.hasChanges());

    log.log.clear();
    s.setHasChanges(false);
    // Clearing the root pushes the flag down into the subtree, so the subtree's own signal comes
    // last.
    QCOMPARE(log.log, (QStringList{ "hasChanges", "customCan", "tree(false)" }));
    QVERIFY(!s.customCan()->hasChanges());
    QVERIFY(!s.customCanHasChanges());
    QVERIFY(!s.hasChanges());
}

void TestPdmSettings::rootCanFlagSetsTree()
{
    PdmSettings s;
    SignalLog log(s);
    // Setting the root's CAN flag sets the subtree's flag too. Each signal fires exactly once, so
    // the two flags do not echo each other in a loop.
    s.setCustomCanHasChanges(true);
    QVERIFY(s.customCan()->hasChanges());
    QVERIFY(s.customCanHasChanges());
    QVERIFY(s.hasChanges());
    QCOMPARE(log.log.count("customCan"), 1);
    QCOMPARE(log.log.count("hasChanges"), 1);
    QCOMPARE(log.log.count("tree(true)"), 1);
}

void TestPdmSettings::listenerRaisesSectionAgain()
{
    PdmSettings s;
    s.setOutputsHasChanges(true);
    s.setKeypadsHasChanges(true);
    // once stops the listener from reacting to the outputsUpdated that its own set(true) emits.
    bool once = true;
    connect(&s, &PdmSettings::outputsUpdated, &s, [&] {
        if (once && !s.outputsHasChanges()) {
            once = false;
            s.setOutputsHasChanges(true);
        }
    });
    // The re-raised outputs flag survives and sets the root again. Keypads, cleared after outputs,
    // still end clear, so the clearing runs to the end.
    s.setHasChanges(false);
    QVERIFY(s.outputsHasChanges());
    QVERIFY(s.hasChanges());
    QVERIFY(!s.keypadsHasChanges());
}

void TestPdmSettings::listenerKeepsHasChanges()
{
    // A listener of hasChangesUpdated() that sets hasChanges again stops the
    // clearing: the section flags stay as they were.
    PdmSettings s;
    s.setOutputsHasChanges(true);
    s.customCan()->setHasChanges(true);
    bool once = true;
    // once stops the listener from reacting to the hasChangesUpdated that its own set(true) emits.
    connect(&s, &PdmSettings::hasChangesUpdated, &s, [&] {
        if (once && !s.hasChanges()) {
            once = false;
            s.setHasChanges(true);
        }
    });
    s.setHasChanges(false);
    QVERIFY(s.hasChanges());
    QVERIFY(s.outputsHasChanges());
    QVERIFY(s.customCanHasChanges());
    QVERIFY(s.customCan()->hasChanges());
}

// Lists of the wrong length, lists that contain null and a null section are all ignored, without
// dataChanged. A reorder of the same length is taken and emits dataChanged once.
void TestPdmSettings::listReplacementKeepsLengths()
{
    PdmSettings s;
    QSignalSpy spy(&s, &PdmSettings::dataChanged);
    QList<PdmOutputSettings *> shorter = s.outputs();
    shorter.removeLast();
    s.setOutputs(shorter);
    QCOMPARE(s.outputs().size(), 32);
    QList<PdmFunctionSettings *> withNull = s.functions();
    withNull[5] = nullptr;
    s.setFunctions(withNull);
    QVERIFY(s.functions().at(5));
    s.setOther(nullptr);
    QVERIFY(s.other());
    QCOMPARE(spy.count(), 0);

    QList<PdmTicInput *> swapped = s.inputs();
    swapped.swapItemsAt(0, 1);
    s.setInputs(swapped);
    QCOMPARE(s.inputs(), swapped);
    QCOMPARE(spy.count(), 1);
}

void TestPdmSettings::outputListEditsMarkSections_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("arg");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("functions");
    // order lists the first functionsCount entries of the conditions.
    QTest::addColumn<QList<int>>("order");      // conditions after the edit
    QTest::addColumn<int>("operators");
    QTest::addColumn<int>("dutyBits");
    // The output starts with the conditions 5, 6, 7 joined by 0b10 and the
    // duty steps 0, 1 and 3 set (functions 20, 21, 23).
    QTest::newRow("remove condition") << "removeCondition" << 1 << true << true << QList<int>{ 5, 7 } << 0x1 << 0xB;
    // Traced from the start state: removing condition 1 drops 6 and turns the operator word 0b10
    // into 0b1. Removing duty step 1 clears only its bit, so 0xB becomes 0x9. Moving step 3 into
    // the empty step 2 gives 0x7. Clearing 2 steps from the start gives 0x8.
    QTest::newRow("remove past the end") << "removeCondition" << 3 << false << false << QList<int>{ 5, 6, 7 } << 0x2 << 0xB;
    // Moves do not change the functions section, while removals and clears mark it. An index past
    // the end returns false and marks nothing.
    QTest::newRow("move condition up") << "moveUp" << 2 << true << false << QList<int>{ 5, 7, 6 } << 0x1 << 0xB;
    QTest::newRow("move condition down") << "moveDown" << 0 << true << false << QList<int>{ 6, 5, 7 } << 0x2 << 0xB;
    QTest::newRow("remove duty step") << "removeDutyStep" << 1 << true << true << QList<int>{ 5, 6, 7 } << 0x2 << 0x9;
    QTest::newRow("remove a step that is not") << "removeDutyStep" << 16 << false << false << QList<int>{ 5, 6, 7 } << 0x2 << 0xB;
    QTest::newRow("move duty step into an empty one") << "moveDutyStepUp" << 3 << true << false << QList<int>{ 5, 6, 7 } << 0x2 << 0x7;
    QTest::newRow("clear two steps") << "clearDutySteps" << 2 << true << true << QList<int>{ 5, 6, 7 } << 0x2 << 0x8;
    QTest::newRow("clear every step") << "clearDutySteps" << 16 << true << true << QList<int>{ 5, 6, 7 } << 0x2 << 0x0;
}

void TestPdmSettings::outputListEditsMarkSections()
{
    QFETCH(QString, edit);
    QFETCH(int, arg);
    QFETCH(bool, done);
    QFETCH(bool, functions);
    QFETCH(QList<int>, order);
    QFETCH(int, operators);
    QFETCH(int, dutyBits);
    PdmSettings s;
    PdmOutputSettings *o = s.outputs().at(4);
    o->setFunctionsOrder({ 5, 6, 7 });
    o->setFunctionsCount(3);
    o->setOperatorsBetweenFunctions(0x2);
    o->setPwmFunctionsOrder({ 20, 21, 0, 23 });
    o->setPwmFunctionsActiveBits(0xB);
    // Clearing every flag after setup means only the edit itself can raise flags.
    s.setHasChanges(false);

    bool result = false;
    if (edit == "removeCondition")
        result = o->removeCondition(arg);
    else if (edit == "moveUp" || edit == "moveDown")
        result = o->moveCondition(arg, edit == "moveUp");
    else if (edit == "removeDutyStep")
        result = o->removeDutyStep(arg);
    else if (edit == "moveDutyStepUp")
        result = o->moveDutyStep(arg, true);
    else {
        // clearDutySteps returns nothing, so every clear row expects done to be true.
        o->clearDutySteps(arg);
        result = true;
    }
    QCOMPARE(result, done);
    QCOMPARE(s.outputsHasChanges(), done);
    QCOMPARE(s.functionsHasChanges(), functions);
    QCOMPARE(s.hasChanges(), done);
    QList<int> conditions;
    for (int i = 0; i < o->functionsCount(); ++i)
        conditions.append(o->functionsOrder().at(i));
    QCOMPARE(conditions, order);
    QCOMPARE(int(o->operatorsBetweenFunctions()), operators);
    QCOMPARE(int(o->pwmFunctionsActiveBits()), dutyBits);
    // An emptied step keeps no function.
    for (int step = 0; step < PdmOutputSettings::PwmSlots; ++step) {
        if (!o->isPwmSlotActive(step))
            QCOMPARE(int(o->pwmFunctionsOrder().at(step)), 0);
    }
}

void TestPdmSettings::imageRoundTrip()
{
    // Objects -> image: a normalised image.
    PdmSettings source;
    fillTree(source);
    // The first image is the reference. It is written from fillTree, then the fields the writers
    // skip are filled by hand, and it is sealed last.
    auto first = zeroImage();
    source.toStruct(*first);
    first->otherSettings.pdmSerialNumber = 0x00C0FFEE;
    first->otherSettings.flags = PdmImage::PasswordProtectionFlag;
    for (int i = 0; i < 64; ++i)
        first->otherSettings.passwordHash[i] = quint8(i * 3 + 1);
    PdmImage::seal(*first);

    // Image -> objects -> image gives the same bytes.
    PdmSettings tree;
    tree.fromStruct(*first);
    // The second image starts as a copy of the first, so bytes outside the writers' reach already
    // match. toStruct must then reproduce every byte it writes.
    auto second = std::make_unique<PdmSettingsStruct>(*first);
    tree.toStruct(*second);
    QCOMPARE(bytesOf(*second), bytesOf(*first));

    // And into a cleared image too, but for the parts the writers never
    // touch (CRC, serial, flags, password digest).
    auto third = zeroImage();
    tree.toStruct(*third);
    // Copies 84 bytes from the start of otherSettings, the 20 head bytes and the 64-byte digest.
    // After that, any remaining difference can only come from the writers.
    std::memcpy(&third->otherSettings, &first->otherSettings, 20 + 64);
    QCOMPARE(bytesOf(*third), bytesOf(*first));

    // The objects read what the source held.
    QCOMPARE(tree.other()->deviceName(), QStringLiteral("Rokta болид №7"));
    QCOMPARE(tree.other()->pdmSerialNumber(), 0x00C0FFEEu);
    QVERIFY(tree.other()->isPasswordProtectionSet());
    QVERIFY(!tree.other()->isThisTestSettings());
    QCOMPARE(tree.other()->passwordHash().at(63), char(63 * 3 + 1));
    QCOMPARE(tree.other()->settingsCrc(), first->otherSettings.settingsCrc);
    QCOMPARE(tree.other()->velmoSerial(), (QList<uint16_t>{ 77, 4242 }));
    QCOMPARE(tree.inputs()[23]->inputName(), QStringLiteral("Вход 24"));
    QCOMPARE(tree.outputs()[28]->pwmFunctionsActiveBits(), uint16_t(0x000A));
    QCOMPARE(tree.functions()[20]->functionName(), QStringLiteral("Вентилятор"));
    QCOMPARE(tree.keypads()[0]->ledGreenFunction().at(2), quint8(32));
    QCOMPARE(tree.customCan()->canOutMessages()[0]->canId(), 0x18Fu);
    // Active functions are 0..14, 20, the counters 30 and 31, and 32, which makes 15 + 1 + 2 + 1 =
    // 19.
    QCOMPARE(tree.activePdmFunctions(), 19u);
}

void TestPdmSettings::writeIntoReservedPatternKeepsReserved()
{
    PdmSettings s;
    fillTree(s);
    auto image = std::make_unique<PdmSettingsStruct>();
    // Every byte starts as 0xA5, so a byte the writer touches shows up. The listed ranges must
    // come back unchanged.
    std::memset(image.get(), 0xA5, sizeof(PdmSettingsStruct));
    const QByteArray before = bytesOf(*image);
    s.toStruct(*image);
    const QByteArray after = bytesOf(*image);
    struct Range { int from, size; };
    const Range untouched[] = {
        { 0, 8 },           // settingsCrc, pdmSerialNumber
        { 16, 68 },         // reserved head bytes, flags, password digest
        { 124, 1924 },
        { 2096, 576 },
        { 3440, 656 },
        { 34056, 6904 },
    };
    for (const Range &r : untouched)
        QCOMPARE(after.mid(r.from, r.size), before.mid(r.from, r.size));
    // An 88-byte area at byte 1368 of each 1456-byte keypad record, counted from 24640, is left as
    // it was.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(after.mid(24640 + 1456 * k + 1368, 88), before.mid(24640 + 1456 * k + 1368, 88));
    // Output and function records are cleared before they are written.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(after.mid(4096 + 92 * i + 84, 8), QByteArray(8, '\0'));
    for (int i = 0; i < 200; ++i)
        QCOMPARE(after.mid(7040 + 88 * i + 86, 2), QByteArray(2, '\0'));
}

void TestPdmSettings::goldenOffsets()
{
    // Fixed little-endian offsets catch any change to the struct layout that the round trip alone
    // would not detect.
    PdmSettings s;
    fillTree(s);
    auto image = zeroImage();
    s.toStruct(*image);
    QCOMPARE(u8At(*image, 8), quint8(5));
    QCOMPARE(u8At(*image, 9), quint8(2));
    QCOMPARE(u16At(*image, 10), quint16(17000));
    QCOMPARE(u8At(*image, 12), quint8(7));
    QCOMPARE(u8At(*image, 13), quint8(10));
    QCOMPARE(u8At(*image, 14), quint8(11));
    QCOMPARE(u8At(*image, 15), quint8(12));
    QCOMPARE(FixedText::read(reinterpret_cast<const char *>(image.get()) + 84, 32), QStringLiteral("Rokta болид №7"));
    QCOMPARE(u16At(*image, 116), quint16(1201));
    QCOMPARE(u16At(*image, 118), quint16(65535));
    QCOMPARE(u16At(*image, 120), quint16(77));
    QCOMPARE(u16At(*image, 122), quint16(4242));
    QCOMPARE(u16At(*image, 2048 + 2 * 7), quint16(7));
    QCOMPARE(FixedText::read(reinterpret_cast<const char *>(image.get()) + 2672 + 32 * 23, 32), QStringLiteral("Вход 24"));
    const int out3 = 4096 + 92 * 3;
    // Output 3's values follow fillTree: inrush 1000 + 3 = 1003, retry delay 2000 + 3 = 2003 and
    // min duty 20 + 3 = 23, with one condition, function 3.
    QCOMPARE(u32At(*image, out3 + 32), 1u);
    QCOMPARE(u16At(*image, out3 + 36), quint16(1003));
    QCOMPARE(u8At(*image, out3 + 41), quint8(255));
    QCOMPARE(u16At(*image, out3 + 42), quint16(2003));
    QCOMPARE(u8At(*image, out3 + 46), quint8(23));
    QCOMPARE(u8At(*image, out3 + 47), quint8(1));
    QCOMPARE(u8At(*image, out3 + 50), quint8(3));
    // For output 28, the active-bit word 0x000A and slot 3 holding function 14 come from the PWM
    // list set in fillTree.
    QCOMPARE(u16At(*image, 4096 + 92 * 28 + 82), quint16(0x000A));
    QCOMPARE(u8At(*image, 4096 + 92 * 28 + 66 + 3), quint8(14));
    const int ctr = 7040 + 88 * 31;
    // Counter 31 is the c = 1 copy, so its list index and extra input bytes read 1 while the
    // shared settings read 20, 1, 10 and 3.
    QCOMPARE(u32At(*image, ctr + 40), bit(1) | bit(13));
    QCOMPARE(u8At(*image, ctr + 44), quint8(VelmoEnums::ChannelType_Keypad1));
    QCOMPARE(u8At(*image, ctr + 47), quint8(20));
    QCOMPARE(u16At(*image, ctr + 54), quint16(1));
    QCOMPARE(u16At(*image, ctr + 56), quint16(10));
    QCOMPARE(u16At(*image, ctr + 62), quint16(3));
    QCOMPARE(u8At(*image, ctr + 68), quint8(3));
    QCOMPARE(u8At(*image, ctr + 80), quint8(1));
    QCOMPARE(u8At(*image, ctr + 84), quint8(1));
    QCOMPARE(u8At(*image, 7040 + 88 * 0 + 85), quint8(4));
    QCOMPARE(u8At(*image, 24640 + 1456 * 0 + 1336 + 2), quint8(32));
    QCOMPARE(u16At(*image, 24640 + 1456 * 3 + 1312), quint16(0x183));
    QCOMPARE(u32At(*image, 30464 + 64), 0x18Fu);
}

void TestPdmSettings::namesIntoFields_data()
{
    QTest::addColumn<QString>("name");
    // In the rows below, output names keep at most 31 bytes and function names at most 39, and a
    // cut never splits a UTF-8 sequence. Twenty-five two-byte letters therefore keep 30 and 38
    // bytes. Thirty 'e' plus a three-byte sign keep 30 bytes in an output (33 would not fit) and
    // all 33 in a function.
    QTest::addColumn<int>("outputBytes");   // bytes kept in a 32-byte field
    QTest::addColumn<int>("functionBytes"); // bytes kept in the 40-byte field
    QTest::newRow("31 ASCII") << QString(31, 'a') << 31 << 31;
    QTest::newRow("32 ASCII") << QString(32, 'b') << 31 << 32;
    QTest::newRow("40 ASCII") << QString(40, 'c') << 31 << 39;
    QTest::newRow("two-byte letters") << QString(25, QChar(0x0416)) << 30 << 38;
    // byte 31 starts a two-byte letter: the name ends before it
    QTest::newRow("split at 31") << QString(31, 'd') + QChar(0x0416) << 31 << 33;
    QTest::newRow("three-byte at 30") << QString(30, 'e') + QChar(0x20AC) << 30 << 33;
}

void TestPdmSettings::namesIntoFields()
{
    QFETCH(QString, name);
    QFETCH(int, outputBytes);
    QFETCH(int, functionBytes);
    PdmSettings s;
    s.outputs()[4]->setOutputName(name);
    // Making the function global keeps its record from being cleared as a function of no kind.
    s.functions()[9]->setConfigBits(bit(VelmoEnums::FunctionIsGlobal));
    s.functions()[9]->setFunctionName(name);
    auto image = zeroImage();
    s.outputsToStruct(*image);
    s.functionsToStruct(*image);
    const QByteArray utf8 = name.toUtf8();
    // Reading one byte more than the kept length also checks the terminator that follows the kept
    // bytes.
    QCOMPARE(QByteArray(image->outputs[4].outputName, outputBytes + 1), utf8.left(outputBytes) + QByteArray(1, '\0'));
    QCOMPARE(QByteArray(image->functions[9].functionName, functionBytes + 1), utf8.left(functionBytes) + QByteArray(1, '\0'));
}

void TestPdmSettings::nameTailsKeptOrCleared()
{
    PdmSettings s;
    s.other()->setDeviceName(QStringLiteral("PDM"));
    s.inputs()[2]->setInputName(QStringLiteral("Старт"));
    s.outputs()[2]->setOutputName(QStringLiteral("Фары"));
    s.functions()[2]->setConfigBits(bit(VelmoEnums::FunctionIsGlobal));
    s.functions()[2]->setFunctionName(QStringLiteral("Fan"));
    QStringList names(16, QString());
    names[0] = QStringLiteral("A");
    s.keypads()[1]->setButtonsNames(names);
    auto image = std::make_unique<PdmSettingsStruct>();
    // Filling with 'x' shows which bytes of each name field the writer touches.
    std::memset(image.get(), 'x', sizeof(PdmSettingsStruct));
    s.toStruct(*image);
    // Device, input and button names get a terminator and leave the rest of the field as it was,
    // e.g. "PDM", NUL and 28 'x' make 32 bytes.
    QCOMPARE(QByteArray(image->otherSettings.deviceName, 32), QByteArray("PDM") + '\0' + QByteArray(28, 'x'));
    const QByteArray start = QStringLiteral("Старт").toUtf8();
    QCOMPARE(QByteArray(image->inputsNames[2], 32), start + '\0' + QByteArray(31 - start.size(), 'x'));
    QCOMPARE(QByteArray(image->keypads[1].buttonsNames[0], 32), QByteArray("A") + '\0' + QByteArray(30, 'x'));
    const QByteArray fary = QStringLiteral("Фары").toUtf8();
    // Output and function names come out zero-padded to the full field, because their records are
    // cleared before they are written.
    QCOMPARE(QByteArray(image->outputs[2].outputName, 32), fary + QByteArray(32 - fary.size(), '\0'));
    QCOMPARE(QByteArray(image->functions[2].functionName, 40), QByteArray("Fan") + QByteArray(37, '\0'));
}

void TestPdmSettings::inputNameWithoutTerminator()
{
    auto image = zeroImage();
    // A 32-byte name with no terminator is read as all 32 characters.
    std::memset(image->inputsNames[5], 'Q', 32);
    std::memset(image->outputs[1].outputName, 'R', 32);
    image->inputsNames[6][0] = 0;
    // Reading stops at the first NUL, so "hidden" after a leading zero is never read.
    std::memcpy(image->inputsNames[6] + 1, "hidden", 6);
    PdmSettings s;
    s.fromStruct(*image);
    QCOMPARE(s.inputs()[5]->inputName(), QString(32, 'Q'));
    QCOMPARE(s.outputs()[1]->outputName(), QString(32, 'R'));
    QVERIFY(s.inputs()[6]->inputName().isEmpty());
}

void TestPdmSettings::unnamedOutputGetsDefaults_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("inrushDelay");
    QTest::addColumn<int>("maxInrush");
    // The defaults depend on the output index. In these rows, 0 and 7 get current 20, 1 and 6 get
    // 25, 8 and 27 get 8, 28 and 29 get 15, and 30 and 31 get 0. Outputs 0..7 use 1500/80 for
    // inrush delay and maximum, and later outputs 1000/40.
    QTest::newRow("0") << 0 << 20 << 1500 << 80;
    QTest::newRow("1") << 1 << 25 << 1500 << 80;
    QTest::newRow("6") << 6 << 25 << 1500 << 80;
    QTest::newRow("7") << 7 << 20 << 1500 << 80;
    QTest::newRow("8") << 8 << 8 << 1000 << 40;
    QTest::newRow("27") << 27 << 8 << 1000 << 40;
    QTest::newRow("28") << 28 << 15 << 1000 << 40;
    QTest::newRow("29") << 29 << 15 << 1000 << 40;
    QTest::newRow("30") << 30 << 0 << 1000 << 40;
    QTest::newRow("31") << 31 << 0 << 1000 << 40;
}

void TestPdmSettings::unnamedOutputGetsDefaults()
{
    QFETCH(int, output);
    QFETCH(int, current);
    QFETCH(int, inrushDelay);
    QFETCH(int, maxInrush);
    PdmSettings s;
    PdmOutputSettings *out = s.outputs()[output];
    out->setOutputName(QStringLiteral("Old"));
    out->setConfigBits(0x1C);
    out->setRetryCount(9);
    out->setFunctionsOrder(list16({ 4, 5 }));
    out->setFunctionsCount(2);
    // Clearing the name is what makes outputsToStruct reset this output. The earlier settings
    // exist to show that they are overwritten.
    out->setOutputName(QString()); // cleared by the user
    QSignalSpy spy(out, &PdmOutputSettings::settingsChanged);
    auto image = zeroImage();
    s.outputsToStruct(*image);
    // The reset reaches the object as well as the record, with one settingsChanged for the whole
    // reset.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(out->configBits(), 1u);
    QCOMPARE(int(out->retryCount()), 3);
    QCOMPARE(int(out->retryDelay()), 2000);
    QCOMPARE(int(out->minDuty()), 60);
    QCOMPARE(int(out->maxCurrent()), current);
    QCOMPARE(int(out->inrushDelay()), inrushDelay);
    QCOMPARE(int(out->maxInrushCurrent()), maxInrush);
    QCOMPARE(int(out->functionsCount()), 0);
    const PdmOutputStruct &r = image->outputs[output];
    QCOMPARE(r.configBits, 1u);
    QCOMPARE(int(r.retryCount), 3);
    QCOMPARE(int(r.retryDelay), 2000);
    QCOMPARE(int(r.minDuty), 60);
    QCOMPARE(int(r.maxCurrent), current);
    QCOMPARE(int(r.inrushDelay), inrushDelay);
    QCOMPARE(int(r.maxInrushCurrent), maxInrush);
    QCOMPARE(int(r.functionsOrder[0]), 0);
}

void TestPdmSettings::internalFunctionsFreedWhenUnused()
{
    PdmSettings s;
    // 1: internal without input kind -> freed.
    s.functions()[1]->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    s.functions()[1]->setFunctionName(QStringLiteral("x"));
    s.outputs()[0]->setOutputName(QStringLiteral("Out"));
    s.outputs()[0]->setFunctionsOrder(list16({ 1, 2 }));
    s.outputs()[0]->setFunctionsCount(2);
    // 2: internal, used by output 0 -> kept.
    s.functions()[2]->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    s.functions()[2]->setInChannelType(1);
    // 3: internal with an input but no user -> freed.
    s.functions()[3]->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    s.functions()[3]->setInChannelType(1);
    s.functions()[3]->setInChannel(4);
    // 4: used only as the (enabled) sleep function -> kept; 5: only by a
    // disabled master retry -> freed.
    s.functions()[4]->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    s.functions()[4]->setInChannelType(2);
    s.functions()[5]->setConfigBits(bit(VelmoEnums::FunctionIsInternal));
    s.functions()[5]->setInChannelType(2);
    s.other()->setPdmOtherSettingConfigBits(0x04);
    s.other()->setPdmSleepFunctionId(4);
    s.other()->setMasterRetryFunctionId(5);
    // 6: a bit pattern of no kind (invert only) -> freed.
    s.functions()[6]->setConfigBits(bit(VelmoEnums::FunctionIsInvert));
    s.functions()[6]->setInChannelType(3);

    auto image = std::make_unique<PdmSettingsStruct>();
    // The 0x77 fill shows that a freed function's record is zeroed in full, all 88 bytes, and that
    // an untouched function such as 199 is zeroed too.
    std::memset(image.get(), 0x77, sizeof(PdmSettingsStruct));
    s.functionsToStruct(*image);
    const QByteArray zero(88, '\0');
    for (int f : { 1, 3, 5, 6 }) {
        QCOMPARE(bytesOf(&image->functions[f], 88), zero);
        QCOMPARE(s.functions()[f]->configBits(), 0u);
        QVERIFY(s.functions()[f]->functionName().isEmpty());
    }
    QCOMPARE(image->functions[2].configBits, bit(VelmoEnums::FunctionIsInternal));
    QCOMPARE(image->functions[4].configBits, bit(VelmoEnums::FunctionIsInternal));
    QCOMPARE(bytesOf(&image->functions[199], 88), zero);
    // Only functions 2 and 4 survive, so the count is 2.
    QCOMPARE(s.activePdmFunctions(), 2u);
}

void TestPdmSettings::countersNumberedInIdOrder()
{
    PdmSettings s;
    // Counters are set up in the order 40, 9, 5. The writer still numbers them by id, 5 to 0, 9 to
    // 1 and 40 to 2, replacing the stored 17.
    for (int id : { 40, 9, 5 }) {
        s.functions()[id]->setConfigBits(bit(VelmoEnums::FunctionIsCounter));
        s.functions()[id]->setAdditionalConstValueToCompareWith(17);
    }
    QSignalSpy spy(s.functions()[5], &PdmFunctionSettings::settingsChanged);
    auto image = zeroImage();
    s.functionsToStruct(*image);
    QCOMPARE(int(image->functions[5].additionalConstValueToCompareWith), 0);
    QCOMPARE(int(image->functions[9].additionalConstValueToCompareWith), 1);
    QCOMPARE(int(image->functions[40].additionalConstValueToCompareWith), 2);
    // The new number is stored in the tree as well as in the image.
    QCOMPARE(int(s.functions()[40]->additionalConstValueToCompareWith()), 2);
    QCOMPARE(spy.count(), 0); // numbers are stored without a signal
}

void TestPdmSettings::globalCounterWrittenUnchanged()
{
    PdmSettings s;
    s.functions()[3]->setConfigBits(bit(VelmoEnums::FunctionIsCounter));
    PdmFunctionSettings *both = s.functions()[7];
    both->setConfigBits(bit(VelmoEnums::FunctionIsGlobal) | bit(VelmoEnums::FunctionIsCounter));
    both->setAdditionalConstValueToCompareWith(9);
    both->setFunctionName(QStringLiteral("Both"));
    s.functions()[8]->setConfigBits(bit(VelmoEnums::FunctionIsCounter));
    auto image = zeroImage();
    s.functionsToStruct(*image);
    // A counter that is also global keeps its own number 9 and is skipped by the numbering, so 3
    // and 8 get 0 and 1.
    QCOMPARE(int(image->functions[7].additionalConstValueToCompareWith), 9);
    QCOMPARE(image->functions[7].configBits, bit(VelmoEnums::FunctionIsGlobal) | bit(VelmoEnums::FunctionIsCounter));
    QCOMPARE(int(image->functions[3].additionalConstValueToCompareWith), 0);
    QCOMPARE(int(image->functions[8].additionalConstValueToCompareWith), 1);
}

void TestPdmSettings::counterNumbersCappedInImage()
{
    // An image from elsewhere with 40 counters: the numbers written stay
    // below 32, the number of counter values the module reports.
    auto source = zeroImage();
    for (int i = 0; i < 40; ++i) {
        // Counters sit at the even ids 0..78. Counter 33 already holds 5 and every other counter
        // holds its own index.
        source->functions[i * 2].configBits = bit(VelmoEnums::FunctionIsCounter);
        source->functions[i * 2].additionalConstValueToCompareWith = quint16(i == 33 ? 5 : i);
    }
    PdmSettings s;
    s.fromStruct(*source);
    auto image = zeroImage();
    s.functionsToStruct(*image);
    for (int i = 0; i < 40; ++i) {
        const int number = image->functions[i * 2].additionalConstValueToCompareWith;
        QVERIFY2(number < 32, qPrintable(QString::number(i)));
        if (i < 32)
            QCOMPARE(number, i);
    }
    QCOMPARE(int(image->functions[33 * 2].additionalConstValueToCompareWith), 5); // in range: kept
    // The first 32 counters keep 0..31, counter 32 gets 31, and counter 33's 5 is kept because it
    // is in range.
    QCOMPARE(int(image->functions[32 * 2].additionalConstValueToCompareWith), 31);
    QCOMPARE(s.activePdmFunctions(), 40u);
}

void TestPdmSettings::activeFunctionsCountedAfterWrite()
{
    PdmSettings s;
    s.functions()[0]->setConfigBits(bit(VelmoEnums::FunctionIsGlobal));
    s.functions()[1]->setConfigBits(bit(VelmoEnums::FunctionIsInternal)); // unused: freed
    QSignalSpy spy(&s, &PdmSettings::pdmActiveFunctionsCountUpdated);
    auto image = zeroImage();
    s.functionsToStruct(*image);
    QCOMPARE(s.activePdmFunctions(), 1u);
    // pdmActiveFunctionsCountUpdated fires on every write, not only when the count changes.
    // Function 1 is internal and unused, so it is freed and the count is 1.
    QCOMPARE(spy.count(), 1);
    s.functionsToStruct(*image);
    QCOMPARE(spy.count(), 2); // also when the number did not change
    QCOMPARE(s.property("activePdmFunctions").toUInt(), 1u);
}

void TestPdmSettings::fromStructSignalsAndFlags()
{
    PdmSettings source;
    fillTree(source);
    auto image = zeroImage();
    source.toStruct(*image);

    PdmSettings s;
    s.setOutputsHasChanges(true);
    s.customCan()->setHasChanges(true);
    SignalLog log(s);
    QSignalSpy data(&s, &PdmSettings::dataChanged);
    QSignalSpy active(&s, &PdmSettings::pdmActiveFunctionsCountUpdated);
    QSignalSpy otherSpy(s.other(), &PdmOtherSettings::settingsChanged);
    QSignalSpy outSpy(s.outputs()[31], &PdmOutputSettings::settingsChanged);
    QSignalSpy fnSpy(s.functions()[199], &PdmFunctionSettings::settingsChanged);
    QSignalSpy kpSpy(s.keypads()[3], &PdmKeypadConfig::settingsChanged);
    s.fromStruct(*image);
    // Reading an image clears the flags. It emits hasChanges first, then only the sections that
    // were set (outputs, customCan), then the subtree's own flag.
    QCOMPARE(log.log, (QStringList{ "hasChanges", "outputs", "customCan", "tree(false)" }));
    // Each spied signal fires once, and for a child that includes the last output, function and
    // keypad, so every record is read.
    QCOMPARE(data.count(), 1);
    QCOMPARE(active.count(), 1);
    QCOMPARE(otherSpy.count(), 1);
    QCOMPARE(outSpy.count(), 1);
    QCOMPARE(fnSpy.count(), 1);
    QCOMPARE(kpSpy.count(), 1);
    // The tree keeps a pointer to the caller's image, so that image must outlive the tree or be
    // read again before reloadFromStruct.
    QCOMPARE(s.imageRef(), image.get());
    QVERIFY(!s.hasChanges() && !s.outputsHasChanges() && !s.customCanHasChanges() && !s.customCan()->hasChanges());
    QCOMPARE(s.activePdmFunctions(), 19u);
}

void TestPdmSettings::fromStructWhenCleanEmitsNoHasChanges()
{
    auto image = zeroImage();
    PdmSettings s;
    QSignalSpy spy(&s, &PdmSettings::hasChangesUpdated);
    // A tree that has no flags set emits no hasChanges while reading an image.
    s.fromStruct(*image);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!s.hasChanges());
}

void TestPdmSettings::reloadFromStruct()
{
    PdmSettings source;
    fillTree(source);
    auto image = zeroImage();
    source.toStruct(*image);

    PdmSettings s;
    s.fromStruct(*image);
    s.outputs()[3]->setOutputName(QStringLiteral("Edited"));
    s.setOutputsHasChanges(true);
    s.functions()[20]->setListIndex(99);
    s.setFunctionsHasChanges(true);
    // The reload reads the image kept by fromStruct. Output 3's name returns to "Выход 4" and list
    // index 99 returns to 2, with every flag cleared.
    s.reloadFromStruct();
    QCOMPARE(s.outputs()[3]->outputName(), QStringLiteral("Выход 4"));
    QCOMPARE(int(s.functions()[20]->listIndex()), 2);
    QVERIFY(!s.hasChanges() && !s.outputsHasChanges() && !s.functionsHasChanges());
}

void TestPdmSettings::reloadBeforeAnyImage()
{
    PdmSettings s;
    s.outputs()[0]->setOutputName(QStringLiteral("Kept"));
    s.setOutputsHasChanges(true);
    SignalLog log(s);
    // With no image attached the reload does nothing: no signal, the edits stay and the flags stay
    // set.
    s.reloadFromStruct();
    QVERIFY(log.log.isEmpty());
    QCOMPARE(s.outputs()[0]->outputName(), QStringLiteral("Kept"));
    QVERIFY(s.hasChanges());
}

// The screens reach the tree, its children and slots through properties.
void TestPdmSettings::reachableFromQml()
{
    PdmSettings s;
    PdmRealtimeData live;
    QList<uint> words(8, 0);
    // Bit 7 of word 6 is function 6 * 32 + 7 = 199, so getFuncState(199) is true and 198 is false.
    words[6] = 1u << 7;
    live.setFunctionsState(words);
    live.setBoardTemperature(-10);
    QQmlEngine engine;
    // CppOwnership stops the JS garbage collector from deleting these stack objects.
    QQmlEngine::setObjectOwnership(&s, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&live, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("pdm"), engine.newQObject(&s));
    engine.globalObject().setProperty(QStringLiteral("live"), engine.newQObject(&live));
    // Traced results: config bit 6 gives 64, and an inChannel of 300 reads back as 44, which is
    // 300 - 256. Function 3 is the single entry of the global list. Moving PWM slot 1 up turns
    // active bits 2 into 1. reindexCounters returns 0 because there are no counters. The usage
    // info is an empty string. passwordHash is undefined in JS because it is not a property.
    const QJSValue result = engine.evaluate(QStringLiteral(
        "var f = pdm.functions[3];"
        "f.changeConfigBit(6, true);"
        "f.inChannel = 300;"
        "f.functionName = 'Свет';"
        "var o = pdm.functions[3].functionsOrder; o[1] = 9; f.functionsOrder = o;"
        "f.functionsCount = 2;"
        "pdm.outputs[2].outputName = 'Фары';"
        "pdm.outputs[2].maxCurrent = 15;"
        "pdm.outputs[2].pwmFunctionsActiveBits = 2;"
        "var moved = pdm.outputs[2].moveUpPwmFunc(1);"
        "pdm.functionsHasChanges = true;"
        "var order = pdm.getGlobalFuncListOrder();"
        "[pdm.inputs.length, pdm.outputs.length, pdm.functions.length, pdm.keypads.length,"
        " f.configBits, f.inChannel, pdm.functions[3].functionsOrder[1], order.length, order[0].funcId,"
        " moved, pdm.outputs[2].pwmFunctionsActiveBits, pdm.hasChanges, pdm.reindexCounters(),"
        " JSON.stringify(pdm.getFuncUsageInfo(3)), pdm.other.isPasswordProtectionSet,"
        " typeof pdm.other.passwordHash, live.getFuncState(199), live.getFuncState(198),"
        " live.boardTemperature, live.countersValue.length].join(' ')"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    // The joined string compares every traced value in order. The checks after it confirm that the
    // JS writes reached the C++ objects.
    QCOMPARE(result.toString(), QStringLiteral("24 32 200 4 64 44 9 1 3 true 1 true 0 \"\" false undefined true false -10 32"));
    QCOMPARE(s.functions()[3]->functionName(), QStringLiteral("Свет"));
    QCOMPARE(int(s.functions()[3]->functionsCount()), 2);
    QCOMPARE(s.outputs()[2]->outputName(), QStringLiteral("Фары"));
    QCOMPARE(int(s.outputs()[2]->maxCurrent()), 15);
}

// Runs the tests under a QCoreApplication without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPdmSettings)
#include "tst_pdmsettings.moc"
