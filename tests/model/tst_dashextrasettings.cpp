/*
 * Tests VelmoExtraSettings, a QObject tree over the VelmoExtraSettingsStruct block. It holds 64
 * lamps, 32 actions, 60 functions, 2 keypads, one custom CAN object and ten input capture
 * corrections, all as child objects. The first group checks its meta-object interface, the bytes
 * at fixed offsets written by the factory writer, and fromStruct/toStruct round trips over seeded
 * noise. Those round trips show which ranges the writer leaves untouched and that a second pass is
 * a fixed point. The second group checks the change flags. Raising a section flag (functions,
 * keypads, customCan) raises the overall hasChanges. Clearing the overall flag clears the sections
 * in a set order, and the CAN section flag follows the CAN object's own flag through the public
 * setCustomCanHasChanges slot. The last tests drive the object from a QML JavaScript engine.
 */
#include "testsupport.h"
#include "velmoextrasettings.h"

#include <QMetaMethod>
#include <QJSEngine>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

using Block = VelmoExtraSettingsStruct;

QByteArray bytesOf(const void *p, size_t n)
{
    return QByteArray(static_cast<const char *>(p), int(n));
}

// Decodes size bytes at offset as a little-endian unsigned value, with the first byte lowest. For
// example, bytes E8 03 give 1000. Sizes above 4 would shift past 32 bits.
quint32 le(const QByteArray &b, int offset, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v |= quint32(quint8(b.at(offset + i))) << (8 * i);
    return v;
}

// Writes the UTF-8 text with its terminator and leaves the bytes after the terminator as they
// were. The assertion keeps one byte free for the terminator.
template <size_t N>
void putName(char (&field)[N], const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    Q_ASSERT(utf8.size() < int(N));
    std::memcpy(field, utf8.constData(), size_t(utf8.size()));
    field[utf8.size()] = 0;
}

// A block of noise whose name fields hold valid UTF-8 names (with noise
// behind their terminators) and whose marker is the newer firmware's.
std::unique_ptr<Block> noiseBlock(quint32 seed)
{
    // The block is large (its checked tail sits at offset 12284), so it is kept on the heap rather
    // than the stack.
    auto b = std::make_unique<Block>();
    QRandomGenerator gen(seed);
    auto *bytes = reinterpret_cast<quint8 *>(b.get());
    for (size_t i = 0; i < sizeof(Block); ++i)
        bytes[i] = quint8(gen.bounded(256));
    b->initMarker = VelmoExtraSettings::InitMarker;
    for (int i = 0; i < 32; ++i)
        putName(b->customCan.canDigitalInputs[i].inputName, QStringLiteral("Вход CAN %1").arg(i));
    for (int i = 0; i < 60; ++i)
        putName(b->functions[i].functionName, QStringLiteral("Функция %1").arg(i));
    for (int k = 0; k < 2; ++k) {
        // Fixed type and CAN id values make both keypads read back as valid, which the round trip
        // relies on when it compares their 1152 bytes whole.
        b->keypads[k].keypadType = quint8(8 + k);
        b->keypads[k].canId = quint16(0x118 + k);
        for (int n = 0; n < 16; ++n)
            putName(b->keypads[k].buttonsNames[n], QStringLiteral("К%1-%2").arg(k).arg(n));
    }
    return b;
}

// Records signal emissions from several objects in one sequence.
class Recorder : public QObject
{
public:
    // Entries are appended in emission order, so one list can show the order across several
    // senders.
    QStringList log;
    void add(const QString &s) { log << s; }
};

} // namespace

class TestDashExtraSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void faceOrder();
    void children();
    void factoryBlockBytes_data();
    void factoryBlockBytes();
    void readFactoryBlock();
    void roundTripNormalisedBlock_data();
    void roundTripNormalisedBlock();
    void writerPlacesRecords();
    void markerZeroReadAsIs();
    void receiveSlots8to15Ignored();
    void readingLeavesFlagsAndCount();
    void readSignals();
    void correctionsKeepTenEntries();
    void objectListsRefuseOtherLengths();

    void sectionFlagRaisesOverall();
    void clearingCascadeOrder();
    void canFlagMirrored();
    void receiverRaisesDuringClearing();
    void releaseKeypadLed();
    void scriptAccess();
};

void TestDashExtraSettings::initTestCase()
{
    TestSupport::setAppNames();
    TestSupport::failOnCriticalMessages();
}

void TestDashExtraSettings::init()
{
    // A catch-all pattern makes any warning fail the test function, so tests that expect one must
    // call QTest::ignoreMessage beforehand.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The first seven properties notify through dataChanged, and each flag property has its own
// signal. Signal order is also fixed. setCustomCanHasChanges is the only public slot, because the
// object connects the CAN child's hasChangesUpdated to it.
void TestDashExtraSettings::faceOrder()
{
    const QMetaObject &mo = VelmoExtraSettings::staticMetaObject;
    QStringList props, notifies;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        props << QString::fromLatin1(mo.property(i).name());
        notifies << QString::fromLatin1(mo.property(i).notifySignal().name());
    }
    QCOMPARE(props, (QStringList{"initMarker", "inputCaptureCorrection", "lamps", "actions",
                                 "customCan", "functions", "keypads", "functionsHasChanges",
                                 "keypadsHasChanges", "customCanHasChanges", "activeVelmoFunctions"}));
    QCOMPARE(notifies, (QStringList{"dataChanged", "dataChanged", "dataChanged", "dataChanged",
                                    "dataChanged", "dataChanged", "dataChanged", "functionsUpdated",
                                    "keypadsUpdated", "customCanUpdated",
                                    "velmoActiveFunctionsCountUpdated"}));
    QStringList signalList, slotList;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        if (m.methodType() == QMetaMethod::Signal)
            signalList << QString::fromLatin1(m.methodSignature());
        else if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public)
            slotList << QString::fromLatin1(m.methodSignature());
    }
    QCOMPARE(signalList, (QStringList{"dataChanged()", "hasChangesUpdated(bool)", "functionsUpdated()",
                                      "keypadsUpdated()", "customCanUpdated()",
                                      "velmoActiveFunctionsCountUpdated()"}));
    QCOMPARE(slotList, QStringList{"setCustomCanHasChanges(bool)"});
}

void TestDashExtraSettings::children()
{
    QObject root;
    // Created under root, so root's destruction frees it. Every child list entry must be parented
    // to x itself.
    auto *x = new VelmoExtraSettings(&root);
    QCOMPARE(x->lamps().size(), 64);
    QCOMPARE(x->actions().size(), 32);
    QCOMPARE(x->functions().size(), 60);
    QCOMPARE(x->keypads().size(), 2);
    QVERIFY(x->customCan());
    QCOMPARE(x->customCan()->parent(), x);
    QCOMPARE(x->lamps().at(63)->parent(), x);
    QCOMPARE(x->functions().at(59)->parent(), x);
    QCOMPARE(x->keypads().at(1)->parent(), x);
    QCOMPARE(x->inputCaptureCorrection().size(), 10);
    QCOMPARE(x->initMarker(), 0u);
    QVERIFY(!x->hasChanges());
}

// Offsets give the block layout. The marker takes 0–3, and ten corrections fill 4–43. Then come 64
// four-byte lamps from 44 and 32 actions from 300 (action 31 at 424). Sixteen 8-byte receive slots
// start at 428 (id, flags, timeout), and transmit messages start at 556 at 200 bytes each (tx 7 at
// +1400). Sixty 88-byte functions start at 4604 and end at 9884. From there come two 576-byte
// keypads with the CAN id at +520; the second starts at 10460, and together they end at 11036.
void TestDashExtraSettings::factoryBlockBytes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    QTest::newRow("marker") << 0 << 4 << 0x70809000u;
    QTest::newRow("correction 0") << 4 << 4 << 1000u;
    QTest::newRow("correction 9") << 40 << 4 << 1000u;
    QTest::newRow("lamp 0") << 44 << 4 << 0u;
    QTest::newRow("action 31") << 424 << 4 << 0u;
    QTest::newRow("rx slot 0 id") << 428 << 4 << 0x600u;
    QTest::newRow("rx slot 0 flags") << 432 << 2 << 0u;
    QTest::newRow("rx slot 0 timeout") << 434 << 2 << 1000u;
    QTest::newRow("rx slot 15 id") << 428 + 120 << 4 << 0x60Fu;
    QTest::newRow("rx slot 15 timeout") << 428 + 126 << 2 << 1000u;
    QTest::newRow("tx 0 id") << 556 << 4 << 0x650u;
    QTest::newRow("tx 0 rate") << 562 << 2 << 100u;
    // Factory ids count up by index: receive slot n gets 0x600 + n and transmit message n gets
    // 0x650 + n.
    QTest::newRow("tx 7 id") << 556 + 1400 << 4 << 0x657u;
    QTest::newRow("tx 7 rate") << 562 + 1400 << 2 << 100u;
    QTest::newRow("masks") << 4588 << 4 << 0xFFFFFFFFu;
    QTest::newRow("after masks") << 4600 << 4 << 0xFFFFFFFFu;
    QTest::newRow("function 0") << 4604 << 4 << 0u;
    QTest::newRow("keypad 0 head") << 9884 << 4 << 0xFFFFFFF6u;
    QTest::newRow("keypad 0 config, type") << 9888 << 2 << 0x0802u;
    QTest::newRow("keypad 0 serial") << 9890 << 2 << 0xFFFFu;
    QTest::newRow("keypad 0 CAN id") << 9884 + 520 << 2 << 0x118u;
    QTest::newRow("keypad 1 head") << 10460 << 4 << 0xFFFFFFF6u;
    QTest::newRow("keypad 1 CAN id") << 10460 + 520 << 2 << 0x118u;
    QTest::newRow("tail") << 12284 << 4 << 0u;
}

void TestDashExtraSettings::factoryBlockBytes()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    // The block starts as noise, so each checked byte proves the factory writer set it rather than
    // leaving it alone.
    auto b = noiseBlock(1);
    VelmoExtraSettings::writeFactoryBlock(b.get());
    QCOMPARE(le(bytesOf(b.get(), sizeof(Block)), offset, size), value);
}

void TestDashExtraSettings::readFactoryBlock()
{
    // make_unique value-initialises the block, so it starts zeroed before the factory writer runs.
    auto b = std::make_unique<Block>();
    VelmoExtraSettings::writeFactoryBlock(b.get());
    VelmoExtraSettings x;
    x.fromStruct(b.get());
    QCOMPARE(x.initMarker(), 0x70809000u);
    QCOMPARE(x.inputCaptureCorrection().at(9).toUInt(), 1000u);
    QCOMPARE(x.keypads().at(1)->keypadType(), uint8_t(8));
    QCOMPARE(x.keypads().at(1)->canId(), uint16_t(0x118));
    QCOMPARE(x.customCan()->canInMessages().at(7)->canId(), 0x607u);
    QCOMPARE(x.customCan()->canOutMessages().at(2)->property("canId").toUInt(), 0x652u);
    QCOMPARE(x.lamps().at(24)->inChannelType(), uint8_t(0));
}

void TestDashExtraSettings::roundTripNormalisedBlock_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 3") << 3u;
    QTest::newRow("seed 4096") << 4096u;
}

// A block written from the objects reads back into objects that write
// the very same bytes; the unused ranges keep what they held.
void TestDashExtraSettings::roundTripNormalisedBlock()
{
    QFETCH(quint32, seed);
    auto noise = noiseBlock(seed);
    VelmoExtraSettings first;
    first.fromStruct(noise.get());
    QCOMPARE(first.functions().at(17)->functionName(), QStringLiteral("Функция 17"));
    QCOMPARE(first.keypads().at(1)->buttonsNames().at(15), QStringLiteral("К1-15"));
    QCOMPARE(first.lamps().at(40)->inChannel(), noise->lamps[40].inChannel);

    auto normalised = std::make_unique<Block>(*noise);
    first.toStruct(normalised.get());
    const QByteArray n = bytesOf(normalised.get(), sizeof(Block));
    const QByteArray original = bytesOf(noise.get(), sizeof(Block));
    // Bytes 4596–4603 and everything from 11036 (past the second keypad) keep the noise. The first
    // 44 bytes, the marker and corrections, are copied back unchanged.
    QCOMPARE(n.mid(4596, 8), original.mid(4596, 8));
    QCOMPARE(n.mid(11036), original.mid(11036));
    QCOMPARE(n.left(44), original.left(44));
    QCOMPARE(n.mid(9884, 1152), original.mid(9884, 1152));   // valid keypads come back whole

    // Other ranges may differ from the noise because the writer normalises them. Reading the
    // normalised block and writing it again must then give exactly the same bytes.
    VelmoExtraSettings second;
    second.fromStruct(normalised.get());
    auto again = std::make_unique<Block>(*normalised);
    second.toStruct(again.get());
    QCOMPARE(bytesOf(again.get(), sizeof(Block)), n);
}

void TestDashExtraSettings::writerPlacesRecords()
{
    auto b = noiseBlock(8);
    const QByteArray before = bytesOf(b.get(), sizeof(Block));
    VelmoExtraSettings x;
    x.setInitMarker(0x70809000u);
    // A three-entry list fills corrections 0–2. The rest are written as zero, so entry 3 at offset
    // 16 reads 0.
    x.setInputCaptureCorrection({1000, 1015, 985});
    x.lamps().at(24)->setInChannelType(12);
    x.lamps().at(24)->setInChannel(3);
    x.lamps().at(24)->setIsInverse(true);
    x.actions().at(4)->setInChannelType(16);
    x.actions().at(4)->setInChannel(9);
    x.functions().at(2)->setFunctionName(QStringLiteral("Вентилятор"));
    x.keypads().at(1)->setCanId(0x195);
    x.keypads().at(1)->setKeypadType(9);
    x.toStruct(b.get());
    const QByteArray a = bytesOf(b.get(), sizeof(Block));
    QCOMPARE(le(a, 0, 4), 0x70809000u);
    QCOMPARE(le(a, 8, 4), 1015u);
    QCOMPARE(le(a, 12, 4), 985u);
    QCOMPARE(le(a, 16, 4), 0u);
    // Lamp 24 sits at 44 + 4 × 24 = 140, and its bytes are channel type, channel, inverse flag and
    // a zero byte. Action 4 sits at 300 + 16 = 316.
    QCOMPARE(a.mid(44 + 4 * 24, 4), QByteArray("\x0C\x03\x01\x00", 4));
    QCOMPARE(a.mid(300 + 4 * 4, 4), QByteArray("\x10\x09\x00\x00", 4));
    // Function 2 starts at 4604 + 2 × 88 = 4780. Past its name terminator, the rest of its 88-byte
    // record is written as zero.
    const int f2 = 4604 + 88 * 2;
    const QByteArray name = QStringLiteral("Вентилятор").toUtf8();
    QCOMPARE(a.mid(f2, name.size() + 1), name + QByteArray(1, 0));
    QCOMPARE(a.mid(f2 + name.size() + 1, 88 - name.size() - 1), QByteArray(88 - name.size() - 1, 0));
    // Keypad 1's CAN id sits at 10460 + 520 = 10980, and its type byte at 10465.
    QCOMPARE(le(a, 10460 + 520, 2), 0x195u);
    QCOMPARE(quint8(a.at(10460 + 5)), quint8(9));
    QCOMPARE(a.mid(4596, 8), before.mid(4596, 8));
    QCOMPARE(a.mid(11036), before.mid(11036));
}

// A zero marker replaces the marker set earlier, and the rest of the block is still read normally.
void TestDashExtraSettings::markerZeroReadAsIs()
{
    auto b = noiseBlock(21);
    b->initMarker = 0;
    VelmoExtraSettings x;
    x.setInitMarker(0x70809000u);
    x.fromStruct(b.get());
    QCOMPARE(x.initMarker(), 0u);
    QCOMPARE(x.inputCaptureCorrection().at(3).toUInt(), b->inputCaptureCorrection[3]);
    QCOMPARE(x.functions().at(59)->functionName(), QStringLiteral("Функция 59"));
    QCOMPARE(x.customCan()->canDigitalInputs().at(31)->property("inputName").toString(),
             QStringLiteral("Вход CAN 31"));
}

// Receive slots 8–15 are ignored on reading. Blocks that differ only there produce identical
// output from zeroed targets.
void TestDashExtraSettings::receiveSlots8to15Ignored()
{
    auto quiet = std::make_unique<Block>();
    VelmoExtraSettings::writeFactoryBlock(quiet.get());
    auto busy = std::make_unique<Block>(*quiet);
    for (int i = 8; i < 16; ++i) {
        busy->customCan.canInMessages[i].canId = 0x7E0u + quint32(i);
        busy->customCan.canInMessages[i].flags = 0xFFFF;
        busy->customCan.canInMessages[i].timeoutMillis = 77;
    }
    VelmoExtraSettings a, b;
    a.fromStruct(quiet.get());
    b.fromStruct(busy.get());
    auto outA = std::make_unique<Block>();
    auto outB = std::make_unique<Block>();
    a.toStruct(outA.get());
    b.toStruct(outB.get());
    QCOMPARE(bytesOf(outB.get(), sizeof(Block)), bytesOf(outA.get(), sizeof(Block)));
}

// Reading a block keeps the function count and all change flags as they were, emits no flag
// signals and fills the existing child objects instead of replacing them.
void TestDashExtraSettings::readingLeavesFlagsAndCount()
{
    VelmoExtraSettings x;
    x.setActiveVelmoFunctions(5);
    x.setKeypadsHasChanges(true);
    QSignalSpy overall(&x, &VelmoExtraSettings::hasChangesUpdated);
    QSignalSpy functions(&x, &VelmoExtraSettings::functionsUpdated);
    QSignalSpy keypads(&x, &VelmoExtraSettings::keypadsUpdated);
    QSignalSpy can(&x, &VelmoExtraSettings::customCanUpdated);
    VelmoLamp *lamp24 = x.lamps().at(24);
    auto b = noiseBlock(2);
    x.fromStruct(b.get());
    QCOMPARE(x.activeVelmoFunctions(), 5u);
    QVERIFY(x.keypadsHasChanges());
    QVERIFY(x.hasChanges());
    QVERIFY(!x.functionsHasChanges());
    QVERIFY(!x.customCanHasChanges());
    QVERIFY(!x.customCan()->hasChanges());
    QCOMPARE(overall.count() + functions.count() + keypads.count() + can.count(), 0);
    QCOMPARE(x.lamps().at(24), lamp24);
}

// Reading emits child signals in block order: lamps by index, actions, CAN, functions, then
// keypads. The object's own dataChanged comes last.
void TestDashExtraSettings::readSignals()
{
    VelmoExtraSettings x;
    Recorder rec;
    connect(x.lamps().at(0), &VelmoLamp::dataChanged, &rec, [&] { rec.add("lamp0"); });
    connect(x.lamps().at(63), &VelmoLamp::dataChanged, &rec, [&] { rec.add("lamp63"); });
    connect(x.actions().at(31), &VelmoAction::dataChanged, &rec, [&] { rec.add("action31"); });
    connect(x.customCan(), &CustomCanSettingsBase::dataChanged, &rec, [&] { rec.add("can"); });
    connect(x.functions().at(59), &PdmFunctionSettings::settingsChanged, &rec, [&] { rec.add("function59"); });
    connect(x.keypads().at(0), &VelmoKeypad::settingsChanged, &rec, [&] { rec.add("keypad0"); });
    connect(x.keypads().at(1), &VelmoKeypad::settingsChanged, &rec, [&] { rec.add("keypad1"); });
    connect(&x, &VelmoExtraSettings::dataChanged, &rec, [&] { rec.add("extra"); });
    auto b = noiseBlock(5);
    x.fromStruct(b.get());
    QCOMPARE(rec.log, (QStringList{"lamp0", "lamp63", "action31", "can", "function59", "keypad0",
                                   "keypad1", "extra"}));
}

// A longer list is cut to its first ten entries, and the cut counts as one change. Setting those
// same ten values again emits nothing.
void TestDashExtraSettings::correctionsKeepTenEntries()
{
    VelmoExtraSettings x;
    QSignalSpy spy(&x, &VelmoExtraSettings::dataChanged);
    QVariantList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << 1000 + i;
    x.setInputCaptureCorrection(twelve);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(x.inputCaptureCorrection().size(), 10);
    QCOMPARE(x.inputCaptureCorrection().at(9).toUInt(), 1009u);
    x.setInputCaptureCorrection(twelve.mid(0, 10));
    QCOMPARE(spy.count(), 1);
}

// Wrong-length lists and lists holding a null entry are refused with a warning, and the current
// list is kept. These warnings must be ignored explicitly because init fails on any warning.
// Passing the same objects emits nothing, but reordering them counts as a change.
void TestDashExtraSettings::objectListsRefuseOtherLengths()
{
    VelmoExtraSettings x;
    QSignalSpy spy(&x, &VelmoExtraSettings::dataChanged);
    const QList<VelmoLamp *> lamps = x.lamps();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("lamps needs 64"));
    x.setLamps(lamps.mid(0, 10));
    QCOMPARE(x.lamps(), lamps);
    QList<VelmoKeypad *> keypads = x.keypads();
    keypads[1] = nullptr;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keypads holds an empty entry"));
    x.setKeypads(keypads);
    QCOMPARE(x.keypads().at(1) != nullptr, true);
    x.setLamps(lamps);
    QCOMPARE(spy.count(), 0);
    QList<VelmoLamp *> reversed(lamps.rbegin(), lamps.rend());
    x.setLamps(reversed);
    QCOMPARE(spy.count(), 1);
}

// The first raise emits the section signal and then hasChangesUpdated(true). Raising the same flag
// again, or another section while the overall flag is already set, adds no hasChangesUpdated.
void TestDashExtraSettings::sectionFlagRaisesOverall()
{
    VelmoExtraSettings x;
    Recorder rec;
    connect(&x, &VelmoExtraSettings::keypadsUpdated, &rec, [&] { rec.add("keypadsUpdated"); });
    connect(&x, &VelmoExtraSettings::hasChangesUpdated, &rec,
            [&](bool v) { rec.add(QStringLiteral("hasChangesUpdated(%1)").arg(v)); });
    x.setKeypadsHasChanges(true);
    QCOMPARE(rec.log, (QStringList{"keypadsUpdated", "hasChangesUpdated(1)"}));
    QVERIFY(x.hasChanges());
    x.setKeypadsHasChanges(true);
    QCOMPARE(rec.log.size(), 2);
    x.setFunctionsHasChanges(true);
    QVERIFY(x.functionsHasChanges());
    QCOMPARE(rec.log.size(), 2);   // overall already raised
}

void TestDashExtraSettings::clearingCascadeOrder()
{
    VelmoExtraSettings x;
    x.setFunctionsHasChanges(true);
    x.setKeypadsHasChanges(true);
    x.setCustomCanHasChanges(true);
    QVERIFY(x.customCan()->hasChanges());
    Recorder rec;
    connect(&x, &VelmoExtraSettings::hasChangesUpdated, &rec,
            [&](bool v) { rec.add(QStringLiteral("hasChangesUpdated(%1)").arg(v)); });
    connect(&x, &VelmoExtraSettings::functionsUpdated, &rec, [&] { rec.add("functionsUpdated"); });
    connect(&x, &VelmoExtraSettings::keypadsUpdated, &rec, [&] { rec.add("keypadsUpdated"); });
    // observe the CAN object's signal ahead of the extra object's own slot,
    // so that the log shows when the emission starts
    QVERIFY(disconnect(x.customCan(), &CustomCanSettingsBase::hasChangesUpdated, &x,
                       &VelmoExtraSettings::setCustomCanHasChanges));
    connect(x.customCan(), &CustomCanSettingsBase::hasChangesUpdated, &rec,
            [&](bool v) { rec.add(QStringLiteral("can.hasChangesUpdated(%1)").arg(v)); });
    connect(x.customCan(), &CustomCanSettingsBase::hasChangesUpdated, &x,
            &VelmoExtraSettings::setCustomCanHasChanges);
    connect(&x, &VelmoExtraSettings::customCanUpdated, &rec, [&] { rec.add("customCanUpdated"); });
    // Clearing emits the overall signal first, then functions, then keypads. It then clears the
    // CAN object, whose own signal reaches the slot and produces customCanUpdated. A second clear
    // finds nothing set and emits nothing.
    x.setHasChanges(false);
    QCOMPARE(rec.log, (QStringList{"hasChangesUpdated(0)", "functionsUpdated", "keypadsUpdated",
                                   "can.hasChangesUpdated(0)", "customCanUpdated"}));
    QVERIFY(!x.hasChanges());
    QVERIFY(!x.functionsHasChanges());
    QVERIFY(!x.keypadsHasChanges());
    QVERIFY(!x.customCanHasChanges());
    QVERIFY(!x.customCan()->hasChanges());
    rec.log.clear();
    x.setHasChanges(false);
    QVERIFY(rec.log.isEmpty());
}

void TestDashExtraSettings::canFlagMirrored()
{
    VelmoExtraSettings x;
    QSignalSpy can(&x, &VelmoExtraSettings::customCanUpdated);
    QSignalSpy overall(&x, &VelmoExtraSettings::hasChangesUpdated);
    // Raising the flag on the CAN object itself reaches the section flag through the slot, and
    // from there the overall flag, once each.
    x.customCan()->setHasChanges(true);
    QCOMPARE(can.count(), 1);
    QCOMPARE(overall.count(), 1);
    QCOMPARE(overall.at(0).at(0).toBool(), true);
    QVERIFY(x.customCanHasChanges());
    QVERIFY(x.hasChanges());
    // clearing the CAN object's flag from a screen clears the section flag
    x.customCan()->setHasChanges(false);
    QCOMPARE(can.count(), 2);
    QVERIFY(!x.customCanHasChanges());
    QVERIFY(x.hasChanges());   // the overall flag is cleared only by its setter
}

// A receiver that raises a section flag during the clearing raises the
// overall flag again; the clearing goes on with the flags not yet visited.
void TestDashExtraSettings::receiverRaisesDuringClearing()
{
    VelmoExtraSettings x;
    x.setFunctionsHasChanges(true);
    bool once = true;
    // Acts only on the clearing emission, when the functions flag is already false, and only once,
    // so it cannot loop.
    connect(&x, &VelmoExtraSettings::functionsUpdated, this, [&] {
        if (once && !x.functionsHasChanges()) {
            once = false;
            x.setCustomCanHasChanges(true);
        }
    });
    QSignalSpy overall(&x, &VelmoExtraSettings::hasChangesUpdated);
    x.setHasChanges(false);
    // The overall flag goes false at the start of the clearing and back to true when the receiver
    // raises the CAN section.
    QCOMPARE(overall.count(), 2);
    QCOMPARE(overall.at(0).at(0).toBool(), false);
    QCOMPARE(overall.at(1).at(0).toBool(), true);
    QVERIFY(x.hasChanges());
    // the CAN section came after functions and was cleared in turn
    QVERIFY(!x.customCanHasChanges());
    QVERIFY(!x.customCan()->hasChanges());
}

// What the screens reach from script: object lists, children and lists.
void TestDashExtraSettings::releaseKeypadLed()
{
    // Releasing bit 0 of keypad 1's red bits turns 0x03 into 0x02. It raises the keypads and
    // functions flags but not the CAN flag.
    VelmoExtraSettings x;
    VelmoKeypad *pad = x.keypads().at(1);
    pad->setRedFunctionsActiveBits(0x03);
    QVERIFY(x.releaseKeypadLed(1, QStringLiteral("red"), 0));
    QCOMPARE(int(pad->redFunctionsActiveBits()), 0x02);
    QVERIFY(x.keypadsHasChanges());
    QVERIFY(x.functionsHasChanges());
    QVERIFY(!x.customCanHasChanges());

    VelmoExtraSettings y;
    y.keypads().at(1)->setRedFunctionsActiveBits(0x03);
    // Each of these calls returns false and changes nothing. Bit 2 is clear in 0x03, index 2 is
    // past the two keypads, and the green request is refused on this object.
    QVERIFY(!y.releaseKeypadLed(1, QStringLiteral("red"), 2));
    QVERIFY(!y.releaseKeypadLed(2, QStringLiteral("red"), 0));
    QVERIFY(!y.releaseKeypadLed(1, QStringLiteral("green"), 0));
    QCOMPARE(int(y.keypads().at(1)->redFunctionsActiveBits()), 0x03);
    QVERIFY(!y.keypadsHasChanges() && !y.functionsHasChanges());
}

void TestDashExtraSettings::scriptAccess()
{
    QQmlEngine engine;
    VelmoExtraSettings x;
    // x is on the stack. C++ ownership keeps the engine's garbage collector from deleting it
    // through the wrapper.
    QQmlEngine::setObjectOwnership(&x, QQmlEngine::CppOwnership);
    auto b = std::make_unique<Block>();
    VelmoExtraSettings::writeFactoryBlock(b.get());
    b->lamps[24].inChannelType = 12;
    b->lamps[24].inChannel = 6;
    x.fromStruct(b.get());
    engine.globalObject().setProperty(QStringLiteral("x"), engine.newQObject(&x));
    // Any script error aborts the test with the failing code and message, instead of comparing
    // against an error value.
    auto eval = [&](const char *code) {
        const QJSValue v = engine.evaluate(QString::fromLatin1(code));
        if (v.isError())
            qFatal("%s: %s", code, qPrintable(v.toString()));
        return v;
    };
    QCOMPARE(eval("x.lamps.length").toInt(), 64);
    QCOMPARE(eval("x.lamps[24].inChannel").toInt(), 6);
    QCOMPARE(eval("x.actions[31].isPullUp").toBool(), false);
    QCOMPARE(eval("x.keypads[1].canId").toInt(), 0x118);
    QCOMPARE(eval("x.keypads[0].buttonsNames.length").toInt(), 16);
    QCOMPARE(eval("x.inputCaptureCorrection[9]").toInt(), 1000);
    QCOMPARE(eval("x.functions.length").toInt(), 60);
    // Writes made from script reach the C++ objects. Setting keypadsHasChanges raises the overall
    // flag just as the C++ setter does.
    eval("x.lamps[3].isInverse = true; x.keypads[0].ledRedFunction = [1, 2, 3]; x.keypadsHasChanges = true");
    QVERIFY(x.lamps().at(3)->isInverse());
    QCOMPARE(x.keypads().at(0)->ledRedFunction().at(2).toUInt(), 3u);
    QVERIFY(x.hasChanges());
}

QTEST_GUILESS_MAIN(TestDashExtraSettings)
#include "tst_dashextrasettings.moc"
