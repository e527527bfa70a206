/*
 * Unit tests for the user CAN settings trees of the power module (PDM) and the dash (Velmo), and
 * for the messages and inputs they own. Each test builds a tree, usually fills it with fillTree or
 * fills a raw block with seeded random bytes. It then calls the writer (toPdmStruct/toVelmoStruct)
 * or the reader (fromPdmStruct/fromVelmoStruct) and checks bytes, property values or emitted
 * signals. The round-trip tests compare whole trees through dump, which walks every property. Raw
 * blocks are handled as plain byte arrays through fillBytes and bytesOf, so the golden tests also
 * fix the block layout: record sizes, offsets and bit positions.
 */
#include "customcansettings.h"
#include "fixedtext.h"

#include <QQmlEngine>
#include <QtTest>
#include <cstring>

// User CAN trees of both devices and their blocks.
class TestCustomCan : public QObject
{
    Q_OBJECT
private slots:
    // Fixed list sizes and parent links of a freshly built tree of either kind.
    void construction();
    void freshTreeWritesDefaults_data();
    // Writing an untouched tree puts per-device default ids, frame size 8, a 2000 ms timeout and a
    // 100 ms rate into the block and into the message objects.
    void freshTreeWritesDefaults();
    void goldenBytesOfFreshPdmBlock();
    // A disabled analog input is written with device-specific multiplier and divider defaults,
    // whatever the block held before.
    void disabledAnalogInputDefaults();
    // Disabled entries, and inputs that point at a disabled or out-of-range message, are reset
    // silently in both the tree and the block.
    void writerResetsUnusedEntries();
    void resetFollowsIndexPassed_data();
    void resetFollowsIndexPassed();
    void canIdText_data();
    void canIdText();
    // Removing a data item shifts the later items down and appends a fresh one, keeping 16.
    void removeUserDataAt();
    void removeUserDataAtOutOfRange_data();
    void removeUserDataAtOutOfRange();
    void names_data();
    void names();
    void nameWithoutTerminatorReadsWhole();
    // Bits and bytes the tree has no property for survive a write.
    void reservedBitsKept();
    void dashSlots8To15Untouched();
    void bitFieldsGolden();
    void valuesCutToFieldWidth();
    void readerTakesValuesAsStored();
    void readerSignals();
    void pdmBlockRoundTrip();
    void velmoBlockRoundTrip();
    void objectRoundTrip_data();
    void objectRoundTrip();
    void propertyWriteSignals();
    void listLengthsAreFixed();
    void reachableFromQml();
    void idModeChoice_data();
    void idModeChoice();
    void idModeChoiceOutOfRange_data();
    void idModeChoiceOutOfRange();
    void timeoutRepair();
    void dataItemRemoval_data();
    void dataItemRemoval();
};

namespace {

// A filled PDM tree or dash tree with every message and input in use.
void fillTree(CustomCanSettingsBase *tree)
{
    // Receive message i alternates between an extended id near 0x18FF0000 (odd i) and a standard
    // id near 0x360 (even i), so both id modes appear in every filled tree.
    const auto ins = tree->canInMessages();
    for (int i = 0; i < ins.size(); ++i) {
        UserInCanMessage *m = ins[i];
        // Example: i = 3 gives 0x18FF0003 with isIdExtended true; i = 4 gives 0x364 with
        // isIdExtended false.
        m->setCanId(i % 2 ? 0x18FF0000u + quint32(i) : 0x360u + quint32(i));
        m->setIsIdExtended(i % 2);
        m->setIsMessageEnabled(true);
        // Only messages 0, 3 and 6 get isFrameSet, so reader and writer see both states.
        m->setIsFrameSet(i % 3 == 0);
        m->setFrameIdPosition(quint8(i % 8));
        // Frame sizes run from 1 to 8 across the eight messages, so none of them equals the
        // default of 8 by chance except the last.
        m->setFrameSize(quint8(1 + i));
        m->setTimeoutMillis(quint16(100 * (i + 1)));
    }
    const auto outs = tree->canOutMessages();
    for (int j = 0; j < outs.size(); ++j) {
        UserOutCanMessage *m = outs[j];
        // Transmit ids 0x700..0x707 differ from both device defaults, so a reset message is easy
        // to spot in the checks.
        m->setCanId(0x700u + quint32(j));
        m->setIsMessageEnabled(true);
        // Only message 5 is extended on the transmit side.
        m->setIsIdExtended(j == 5);
        m->setFrameSize(quint8(8 - j));
        m->setRateMillis(quint16(10 * (j + 1)));
        const auto items = m->userData();
        for (int k = 0; k < items.size(); ++k) {
            UserOutCanMessageData *d = items[k];
            // inChannelType cycles through 0..19, mixing the message index j into each item so
            // that no two messages hold identical data.
            d->setInChannelType(quint8((k + j) % 20));
            d->setInChannel(quint8(k * 3 + j));
            // dataSize alternates between 8 and the largest value of its 4-bit field.
            d->setDataSize(k % 2 ? 0xF : 8);
            d->setDataByteIndex(quint8(k % 8));
            d->setDataBitIndex(quint8(k % 8));
            d->setConfigBits(quint8(k % 4));
            d->setIsSignedValue(k % 3 == 0);
            d->setIsSwapBytes(k % 5 == 0);
            // Offset -100 + k and constantData -k * 1000 give negative 16-bit values, which checks
            // that the signed fields keep their sign.
            d->setDataValueOffset(qint16(-100 + k));
            d->setDataValueMultiplier(qint16(k + 1));
            d->setDataValueDivider(qint16(10 + j));
            d->setConstantData(qint16(-k * 1000));
        }
    }
    const auto digs = tree->canDigitalInputs();
    for (int d = 0; d < digs.size(); ++d) {
        UserCanDigitalInput *in = digs[d];
        // Odd inputs get Cyrillic names, which take two UTF-8 bytes per letter, and even inputs
        // get ASCII names.
        in->setInputName(d % 2 ? QStringLiteral("Кнопка %1").arg(d) : QStringLiteral("Switch %1").arg(d));
        // Every digital input points at a receive message 0..7, so all of them stay in use once
        // every message is enabled.
        in->setCanInMessageIndex(quint8(d % 8));
        in->setIsInputEnabled(true);
        in->setIsSetupByMask(d % 2);
        // isResetOnTimeout and isSetOnTimeout are set on different inputs (d % 3 == 1 and d % 3 ==
        // 2), never both on one.
        in->setIsResetOnTimeout(d % 3 == 1);
        in->setIsSetOnTimeout(d % 3 == 2);
        // d * 2 % 64 keeps the frame id inside 0..63.
        in->setFrameId(quint8(d * 2 % 64));
        // Exactly one bit set per mask, moving with d.
        in->setDataMask(quint8(1u << (d % 8)));
        in->setDataByteIndex(quint8(d % 8));
    }
    // Eight distinct masks, none zero, so a mask that is lost or reordered shows up in the
    // comparison.
    tree->setCanInMessagesFrameIdMask({0xFF, 0x0F, 0x01, 0x3F, 0x80, 0xFE, 0x7F, 0x10});
    // Analog inputs have different types per device, so the tree is cast to find which list to
    // fill.
    if (auto *pdm = qobject_cast<PdmCustomCanSettings *>(tree)) {
        const auto an = pdm->canAnalogInputs();
        for (int a = 0; a < an.size(); ++a) {
            PdmUserCanAnalogInput *in = an[a];
            in->setInputName(QStringLiteral("Давление %1").arg(a));
            in->setDataByteIndex(quint8(a % 7));
            in->setFrameId(quint8(a * 3));
            in->setIsInputEnabled(true);
            in->setIsSetupByMask(a % 2);
            in->setIsSetValueOnTimeout(a % 3 == 0);
            in->setIsSwapBytes(a % 4 == 1);
            in->setIsSignedValue(a % 5 == 2);
            in->setIsSize16Bit(a % 2 == 0);
            // The PDM analog inputs use messages in reverse (7 - a % 8) compared with the digital
            // inputs.
            in->setCanInMessageIndex(quint8(7 - a % 8));
            // 0xFFFF >> a shrinks the mask by one bit per input: 0xFFFF, 0x7FFF, ... 0x0001 for a
            // = 15.
            in->setDataMask(quint16(0xFFFF >> a));
            in->setDataValueOnTimeout(qint16(-a));
            in->setDataValueOffset(qint16(a * 10 - 40));
            in->setDataValueMultiplier(qint16(a + 2));
            in->setDataValueDivider(qint16(100 - a));
        }
    } else if (auto *dash = qobject_cast<VelmoCustomCanSettings *>(tree)) {
        const auto an = dash->canAnalogInputs();
        for (int a = 0; a < an.size(); ++a) {
            VelmoUserCanAnalogInput *in = an[a];
            in->setInChannelType(quint8(a % 5));
            in->setInChannel(quint8(a));
            // The 64 dash inputs use destination ids 0..31 and then 100..131, so input 63 gets 100
            // + 63 - 32 = 131.
            in->setDestinationSensId(quint8(a < 32 ? a : 100 + a - 32));
            in->setAnalogTableId(quint8(a % 33));
            in->setDataByteIndex(quint8(a % 8));
            in->setFrameId(quint8(a));
            in->setIsInputEnabled(true);
            in->setIsSetupByMask(a % 2);
            in->setIsSetValueOnTimeout(a % 3 == 0);
            in->setIsSwapBytes(a % 4 == 1);
            in->setIsSignedValue(a % 5 == 2);
            in->setIsSize16Bit(a % 2 == 0);
            in->setCanInMessageIndex(quint8(a % 8));
            // 0x0FF0 + a gives a 16-bit mask that differs per input and uses both bytes.
            in->setDataMask(quint16(0x0FF0 + a));
            in->setDataValueOnTimeout(qint16(a * -7));
            in->setDataValueOffset(qint16(a - 32));
            in->setDataValueMultiplier(qint16(a + 1));
            in->setDataValueDivider(qint16(a + 3));
        }
    }
}

// Every property of an object, list properties of objects expanded.
void dump(const QObject *obj, const QString &path, QStringList &out)
{
    // The loop starts at QObject's own property count, so objectName and other inherited QObject
    // properties are left out of the dump.
    const QMetaObject *mo = obj->metaObject();
    // The dump is recursive: a list property whose element type matches one of the branches below
    // is expanded element by element under paths such as tree.canOutMessages[2].userData[5].
    for (int p = QObject::staticMetaObject.propertyCount(); p < mo->propertyCount(); ++p) {
        const QMetaProperty prop = mo->property(p);
        const QVariant v = prop.read(obj);
        const QString name = path + QLatin1Char('.') + QLatin1String(prop.name());
        // Generic lambda, so the same expansion works for each element type of the list.
        auto expand = [&](auto list) {
            for (int i = 0; i < list.size(); ++i)
                dump(list[i], name + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), out);
        };
        // QVariant holds each list type as its own metatype, so each element type needs its own
        // comparison and cast.
        if (v.metaType() == QMetaType::fromType<QList<UserInCanMessage *>>())
            expand(v.value<QList<UserInCanMessage *>>());
        else if (v.metaType() == QMetaType::fromType<QList<UserOutCanMessage *>>())
            expand(v.value<QList<UserOutCanMessage *>>());
        else if (v.metaType() == QMetaType::fromType<QList<UserOutCanMessageData *>>())
            expand(v.value<QList<UserOutCanMessageData *>>());
        else if (v.metaType() == QMetaType::fromType<QList<UserCanDigitalInput *>>())
            expand(v.value<QList<UserCanDigitalInput *>>());
        else if (v.metaType() == QMetaType::fromType<QList<PdmUserCanAnalogInput *>>())
            expand(v.value<QList<PdmUserCanAnalogInput *>>());
        else if (v.metaType() == QMetaType::fromType<QList<VelmoUserCanAnalogInput *>>())
            expand(v.value<QList<VelmoUserCanAnalogInput *>>());
        else if (v.metaType() == QMetaType::fromType<QList<quint8>>()) {
            // Byte lists are printed as comma-joined numbers, because their QVariant does not
            // convert to a readable string.
            QStringList parts;
            for (quint8 b : v.value<QList<quint8>>())
                parts << QString::number(b);
            out << name + QLatin1Char('=') + parts.join(QLatin1Char(','));
        } else {
            // Any other property must convert to a string, otherwise the dump could not compare
            // it. The failing property's path is reported.
            QVERIFY2(v.canConvert<QString>(), qPrintable(name));
            out << name + QLatin1Char('=') + v.toString();
        }
    }
}

// Flat, ordered list of "path=value" lines for a whole tree. Two trees are equal exactly when
// these lists match.
QStringList dumpTree(const CustomCanSettingsBase *tree)
{
    QStringList out;
    dump(tree, QStringLiteral("tree"), out);
    return out;
}

// Fills every byte of a block, padding included, from a generator seeded with a fixed value, so a
// failing run repeats with the same bytes.
template <typename T>
void fillBytes(T &block, quint32 seed)
{
    QRandomGenerator gen(seed);
    auto *b = reinterpret_cast<quint8 *>(&block);
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = quint8(gen.bounded(256));
}

// Raw byte image of a block, used for golden and whole-block comparisons.
template <typename T>
QByteArray bytesOf(const T &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof(T)));
}

// Makes a random block one that a tree reads and writes back unchanged:
// every message and input enabled and pointing at a receive message
// 0..7, names valid UTF-8 with a terminator (the bytes behind it stay).
template <typename Block>
void makeConsistent(Block &block)
{
    using namespace CustomCan;
    // Enabling every message keeps the writer from resetting messages that the inputs refer to.
    for (auto &m : block.canInMessages)
        m.flags |= InMessageEnabledBit;
    for (auto &m : block.canOutMessages)
        m.flags |= OutMessageEnabledBit;
    // n numbers the digital inputs, both for the message index and for the name text.
    int n = 0;
    for (auto &d : block.canDigitalInputs) {
        // Clears the message-index field, sets the enabled bit and stores n % 8, keeping every
        // other flag bit as the random fill left it.
        d.flags = quint8((d.flags & ~DigitalMessageIndexMask & 0xFF) | DigitalEnabledBit | (n % 8));
        // A random name field would not hold valid UTF-8 with a terminator. Writing a real name
        // makes the bytes up to the terminator something the tree reproduces.
        FixedText::write(d.inputName, QStringLiteral("Вход %1").arg(n++));
    }
}

} // namespace

// Checks the fixed sizes: 8 receive, 8 transmit and 32 digital entries in both trees, 16 items per
// transmit message, 16 PDM and 64 dash analog inputs.
void TestCustomCan::construction()
{
    PdmCustomCanSettings pdm;
    VelmoCustomCanSettings dash;
    for (CustomCanSettingsBase *tree : {static_cast<CustomCanSettingsBase *>(&pdm),
                                        static_cast<CustomCanSettingsBase *>(&dash)}) {
        QCOMPARE(tree->canInMessages().size(), 8);
        QCOMPARE(tree->canOutMessages().size(), 8);
        QCOMPARE(tree->canDigitalInputs().size(), 32);
        // A fresh tree has all-zero frame id masks and no pending changes.
        QCOMPARE(tree->canInMessagesFrameIdMask(), QList<quint8>(8, 0));
        QCOMPARE(tree->hasChanges(), false);
        for (UserInCanMessage *m : tree->canInMessages()) {
            // Child objects are parented to their tree, and data items to their transmit message.
            QCOMPARE(m->parent(), tree);
            QCOMPARE(m->canId(), 0u);
            QCOMPARE(m->frameSize(), quint8(0));
            // Each message carries its tree's device flag, which the reset defaults depend on.
            QCOMPARE(m->isPdm(), tree->isPdm());
        }
        for (UserOutCanMessage *m : tree->canOutMessages()) {
            QCOMPARE(m->userData().size(), 16);
            QCOMPARE(m->isPdm(), tree->isPdm());
            QCOMPARE(m->userData().first()->parent(), m);
        }
    }
    // isPdm is reported as a byte, 1 or 0, rather than a bool.
    QCOMPARE(pdm.isPdm(), quint8(1));
    QCOMPARE(dash.isPdm(), quint8(0));
    QCOMPARE(pdm.canAnalogInputs().size(), 16);
    QCOMPARE(dash.canAnalogInputs().size(), 64);
    // Before anything is written, fresh PDM analog inputs hold 0 for the multiplier and divider.
    // The write in disabledAnalogInputDefaults changes this.
    QCOMPARE(pdm.canAnalogInputs().first()->dataValueMultiplier(), qint16(0));
    QCOMPARE(pdm.canAnalogInputs().first()->dataValueDivider(), qint16(0));
    QCOMPARE(pdm.canAnalogInputs().last()->parent(), &pdm);
}

void TestCustomCan::freshTreeWritesDefaults_data()
{
    QTest::addColumn<bool>("isPdm");
    QTest::addColumn<quint32>("inBase");
    QTest::addColumn<quint32>("outBase");
    // Default id bases per device, such as 0x500 for receive and 0x550 for transmit on the power
    // module. Message i gets base + i.
    QTest::newRow("power module") << true << 0x500u << 0x550u;
    QTest::newRow("dash") << false << 0x600u << 0x650u;
}

void TestCustomCan::freshTreeWritesDefaults()
{
    QFETCH(bool, isPdm);
    QFETCH(quint32, inBase);
    QFETCH(quint32, outBase);
    // Shared by both device blocks through a generic lambda, because their struct types differ.
    auto check = [&](const auto &block, CustomCanSettingsBase *tree) {
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(block.canInMessages[i].canId, inBase + quint32(i));
            // Frame size 8 sits in bits 10-15 of the receive flags, so 8 << 10 = 0x2000. Enabled
            // and the other low flags are zero because a fresh message is disabled.
            QCOMPARE(block.canInMessages[i].flags & 0xFC00, 8 << 10);
            QCOMPARE(block.canInMessages[i].timeoutMillis, quint16(2000));
            QCOMPARE(block.canOutMessages[i].canId, outBase + quint32(i));
            // Transmit flags hold the frame size from bit 2, so 8 << 2 = 0x20, with the enabled
            // and extended bits cleared.
            QCOMPARE(block.canOutMessages[i].flags, quint8(8 << 2));
            QCOMPARE(block.canOutMessages[i].rateMillis, quint16(100));
            // The objects themselves were normalised.
            QCOMPARE(tree->canInMessages()[i]->canId(), inBase + quint32(i));
            QCOMPARE(tree->canOutMessages()[i]->canId(), outBase + quint32(i));
            QCOMPARE(tree->canOutMessages()[i]->rateMillis(), quint16(100));
        }
    };
    if (isPdm) {
        PdmCustomCanSettings tree;
        PdmCustomCanStruct block;
        std::memset(&block, 0, sizeof(block));
        // The writer takes the analog list as a separate argument, here the tree's own list.
        tree.toPdmStruct(block, tree.canAnalogInputs());
        check(block, &tree);
    } else {
        VelmoCustomCanSettings tree;
        VelmoCustomCanStruct block;
        std::memset(&block, 0, sizeof(block));
        tree.toVelmoStruct(block, tree.canAnalogInputs());
        check(block, &tree);
    }
}

void TestCustomCan::goldenBytesOfFreshPdmBlock()
{
    PdmCustomCanSettings tree;
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    tree.toPdmStruct(block, tree.canAnalogInputs());
    // Layout implied by the offsets below: receive messages are 8 bytes from offset 0; transmit
    // messages are 200 bytes from 64; PDM analog inputs are 48 bytes from 1664; the digital inputs
    // and masks fill the last 1160 bytes from 2432.
    const QByteArray b = bytesOf(block);
    // Receive message 2: id 0x502, size 8 in bits 10-15, timeout 2000.
    QCOMPARE(b.mid(16, 8), QByteArray::fromHex("0205000000 20 d007"));
    // Transmit message 7 at 64 + 1400: id 0x557, flags 0x20, rate 100.
    QCOMPARE(b.mid(64 + 1400, 8), QByteArray::fromHex("57050000 20 00 6400"));
    // Analog input 15 at 1664 + 720: empty name, multiplier 1, divider 1.
    QCOMPARE(b.mid(1664 + 720 + 32, 16), QByteArray::fromHex("000000 000000 0000 0000 0000 0100 0100"));
    // Digital inputs and masks all zero.
    QCOMPARE(b.mid(2432), QByteArray(1160, '\0'));
}

void TestCustomCan::disabledAnalogInputDefaults()
{
    PdmCustomCanSettings pdm;
    VelmoCustomCanSettings dash;
    PdmCustomCanStruct pblock;
    VelmoCustomCanStruct vblock;
    // Random contents show that the writer sets these fields rather than leaving the old bytes.
    fillBytes(pblock, 1);
    fillBytes(vblock, 2);
    // Setting multiplier 5 on a disabled input shows that the write overwrites the object too, not
    // only the block.
    pdm.canAnalogInputs()[4]->setDataValueMultiplier(5);
    dash.canAnalogInputs()[40]->setDataValueMultiplier(5);
    pdm.toPdmStruct(pblock, pdm.canAnalogInputs());
    dash.toVelmoStruct(vblock, dash.canAnalogInputs());
    for (int a = 0; a < 16; ++a) {
        // A disabled PDM analog input gets multiplier 1, divider 1 and an empty name.
        QCOMPARE(pblock.canAnalogInputs[a].dataValueMultiplier, qint16(1));
        QCOMPARE(pblock.canAnalogInputs[a].dataValueDivider, qint16(1));
        QCOMPARE(pblock.canAnalogInputs[a].inputName[0], '\0');
    }
    for (int a = 0; a < 64; ++a) {
        // A disabled dash analog input gets 0 for both, unlike the PDM.
        QCOMPARE(vblock.canAnalogInputs[a].dataValueMultiplier, qint16(0));
        QCOMPARE(vblock.canAnalogInputs[a].dataValueDivider, qint16(0));
    }
    QCOMPARE(pdm.canAnalogInputs()[4]->dataValueMultiplier(), qint16(1));
    QCOMPARE(dash.canAnalogInputs()[40]->dataValueMultiplier(), qint16(0));
}

void TestCustomCan::writerResetsUnusedEntries()
{
    PdmCustomCanSettings tree;
    fillTree(&tree);
    // In message 2 and out message 6 are disabled on an otherwise full tree.
    tree.canInMessages()[2]->setIsMessageEnabled(false);
    tree.canOutMessages()[6]->setIsMessageEnabled(false);
    // Digital input 2 refers to message 2 (now disabled), 3 to message 9,
    // 4 is disabled itself; 5 stays in use.
    tree.canDigitalInputs()[3]->setCanInMessageIndex(9);
    tree.canDigitalInputs()[4]->setIsInputEnabled(false);
    // Analog 5 refers to the disabled message 2, and analog 6 to index 8, which is out of range.
    tree.canAnalogInputs()[5]->setCanInMessageIndex(2);
    tree.canAnalogInputs()[6]->setCanInMessageIndex(8);

    // The write resets objects without signals: neither the tree nor a reset input emits
    // dataChanged.
    QSignalSpy treeSpy(&tree, &CustomCanSettingsBase::dataChanged);
    QSignalSpy inputSpy(tree.canDigitalInputs()[2], &UserCanDigitalInput::dataChanged);
    PdmCustomCanStruct block;
    // Random bytes show that the reset entries are written as zeros rather than left alone.
    fillBytes(block, 3);
    tree.toPdmStruct(block, tree.canAnalogInputs());
    QCOMPARE(treeSpy.count(), 0);
    QCOMPARE(inputSpy.count(), 0);

    // The disabled receive message is back at its default id 0x500 + 2 and size 8, while its
    // enabled neighbour keeps the fillTree id.
    QCOMPARE(tree.canInMessages()[2]->canId(), 0x502u);
    QCOMPARE(tree.canInMessages()[2]->frameSize(), quint8(8));
    QCOMPARE(tree.canInMessages()[3]->canId(), 0x18FF0003u);
    UserOutCanMessage *out6 = tree.canOutMessages()[6];
    QCOMPARE(out6->canId(), 0x556u);
    // In a disabled transmit message the items are reset too: item 3 had multiplier 4 from
    // fillTree and now reads 0, while the same item in enabled message 5 keeps 3 + 1 = 4.
    QCOMPARE(out6->userData()[3]->dataValueMultiplier(), qint16(0));
    QCOMPARE(tree.canOutMessages()[5]->userData()[3]->dataValueMultiplier(), qint16(4));
    // Inputs 2 (disabled message), 3 (bad index) and 4 (disabled itself) lose name and mask, and
    // their block records get an empty name and zero flags.
    for (int d : {2, 3, 4}) {
        QCOMPARE(tree.canDigitalInputs()[d]->inputName(), QString());
        QCOMPARE(tree.canDigitalInputs()[d]->dataMask(), quint8(0));
        QCOMPARE(block.canDigitalInputs[d].inputName[0], '\0');
        QCOMPARE(block.canDigitalInputs[d].flags, quint8(0));
    }
    // Input 5 still points at enabled message 5 and keeps its name in the object and the block.
    QCOMPARE(tree.canDigitalInputs()[5]->inputName(), QStringLiteral("Кнопка 5"));
    QCOMPARE(FixedText::read(block.canDigitalInputs[5].inputName), QStringLiteral("Кнопка 5"));
    for (int a : {5, 6}) {
        QCOMPARE(tree.canAnalogInputs()[a]->inputName(), QString());
        // Reset PDM analog inputs get divider 1, as in disabledAnalogInputDefaults.
        QCOMPARE(tree.canAnalogInputs()[a]->dataValueDivider(), qint16(1));
    }
    QCOMPARE(tree.canAnalogInputs()[7]->inputName(), QStringLiteral("Давление 7"));
}

void TestCustomCan::resetFollowsIndexPassed_data()
{
    QTest::addColumn<bool>("isPdm");
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("inId");
    QTest::addColumn<quint32>("outId");
    // Each row gives the index passed to reset and the ids expected: base + index, not base +
    // position.
    QTest::newRow("pdm 3") << true << 3 << 0x503u << 0x553u;
    QTest::newRow("dash 3") << false << 3 << 0x603u << 0x653u;
    QTest::newRow("pdm 0") << true << 0 << 0x500u << 0x550u;
    QTest::newRow("dash 7") << false << 7 << 0x607u << 0x657u;
}

void TestCustomCan::resetFollowsIndexPassed()
{
    QFETCH(bool, isPdm);
    QFETCH(int, index);
    QFETCH(quint32, inId);
    QFETCH(quint32, outId);
    std::unique_ptr<CustomCanSettingsBase> tree;
    if (isPdm)
        tree.reset(new PdmCustomCanSettings);
    else
        tree.reset(new VelmoCustomCanSettings);
    fillTree(tree.get());
    // The message at position 1 is reset with the index passed.
    UserInCanMessage *in = tree->canInMessages()[1];
    UserOutCanMessage *out = tree->canOutMessages()[1];
    QSignalSpy inSpy(in, &UserInCanMessage::dataChanged);
    QSignalSpy outSpy(out, &UserOutCanMessage::dataChanged);
    // Reset emits no dataChanged, on the message or on anything it resets.
    in->reset(quint8(index));
    out->reset(quint8(index));
    QCOMPARE(inSpy.count(), 0);
    QCOMPARE(outSpy.count(), 0);
    QCOMPARE(in->canId(), inId);
    QCOMPARE(in->isMessageEnabled(), false);
    QCOMPARE(in->isIdExtended(), false);
    QCOMPARE(in->isFrameSet(), false);
    QCOMPARE(in->frameIdPosition(), quint8(0));
    // After reset the receive message is disabled, standard-id, size 8 with a 2000 ms timeout.
    QCOMPARE(in->frameSize(), quint8(8));
    QCOMPARE(in->timeoutMillis(), quint16(2000));
    QCOMPARE(out->canId(), outId);
    QCOMPARE(out->frameSize(), quint8(8));
    QCOMPARE(out->rateMillis(), quint16(100));
    QCOMPARE(out->isIdExtended(), false);
    // All 16 items of the reset transmit message are zeroed, including the divider.
    for (UserOutCanMessageData *d : out->userData()) {
        QCOMPARE(d->inChannel(), quint8(0));
        QCOMPARE(d->constantData(), qint16(0));
        QCOMPARE(d->dataValueDivider(), qint16(0));
    }
}

void TestCustomCan::canIdText_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QString>("text");
    // Expected format is upper-case hex with 0x, then the decimal value in brackets. Zero prints
    // as 0x0(0), and the largest 29-bit id prints in full.
    QTest::newRow("0x500") << 0x500u << QStringLiteral("0x500(1280)");
    QTest::newRow("0x7FF") << 0x7FFu << QStringLiteral("0x7FF(2047)");
    QTest::newRow("0x5AB") << 0x5ABu << QStringLiteral("0x5AB(1451)");
    QTest::newRow("zero") << 0u << QStringLiteral("0x0(0)");
    QTest::newRow("29 bit") << 0x1FFFFFFFu << QStringLiteral("0x1FFFFFFF(536870911)");
}

void TestCustomCan::canIdText()
{
    QFETCH(quint32, id);
    QFETCH(QString, text);
    UserInCanMessage m;
    m.setCanId(id);
    QCOMPARE(m.getCanIdStr(), text);
}

void TestCustomCan::removeUserDataAt()
{
    // Standalone message with no parent, given 1 as its second constructor argument.
    UserOutCanMessage m(nullptr, 1);
    const auto before = m.userData();
    // Items get inChannel 1..16, so the shift after removal can be traced by value.
    for (int k = 0; k < 16; ++k)
        before[k]->setInChannel(quint8(k + 1));
    // QPointer turns null once the removed item is actually deleted.
    QPointer<UserOutCanMessageData> removed = before[0];
    QSignalSpy spy(&m, &UserOutCanMessage::dataChanged);
    m.removeUserDataAt(0);
    // One dataChanged per removal.
    QCOMPARE(spy.count(), 1);
    const auto after = m.userData();
    QCOMPARE(after.size(), 16);
    QVERIFY(!after.contains(removed.data()));
    // Running the deferred deletes shows that the removed item was handed to deleteLater rather
    // than left alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(removed.isNull());
    // Items shift down by one: the old slot 1 (inChannel 2) is now slot 0, and the old slot 15 is
    // slot 14.
    QCOMPARE(after[0], before[1]);
    QCOMPARE(after[14], before[15]);
    QCOMPARE(after[0]->inChannel(), quint8(2));
    QVERIFY(!before.mid(1).contains(after[15])); // the freed address may be reused
    // The appended item is a fresh one with inChannel 0, parented to the message.
    QCOMPARE(after[15]->inChannel(), quint8(0));
    QCOMPARE(after[15]->parent(), &m);

    // Removing the last slot also works: the old slot-15 item stays at 14 and another fresh item
    // fills slot 15.
    m.removeUserDataAt(15);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m.userData().size(), 16);
    QCOMPARE(m.userData()[14], before[15]);
}

void TestCustomCan::removeUserDataAtOutOfRange_data()
{
    QTest::addColumn<int>("index");
    // Negative, one past the end, and far past the end. Each must leave the list and signals
    // untouched.
    QTest::newRow("-1") << -1;
    QTest::newRow("16") << 16;
    QTest::newRow("1000") << 1000;
}

void TestCustomCan::removeUserDataAtOutOfRange()
{
    QFETCH(int, index);
    UserOutCanMessage m;
    const auto before = m.userData();
    QSignalSpy spy(&m, &UserOutCanMessage::dataChanged);
    m.removeUserDataAt(index);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m.userData(), before);
}

void TestCustomCan::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("stored");
    // U+0414 takes two UTF-8 bytes, so 20 letters are 40 bytes. 15 letters (30 bytes) fit, but 16
    // would need 32 bytes and leave no room for the terminator.
    const QString cyr40 = QString(20, QChar(0x0414)); // 40 bytes
    QTest::newRow("40-byte cyrillic") << cyr40 << cyr40.left(15).toUtf8();
    const QString ascii31(31, QLatin1Char('a'));
    // 31 ASCII bytes plus the terminator fill the field exactly.
    QTest::newRow("31-byte ascii") << ascii31 << ascii31.toUtf8();
    // A 32-byte ASCII name loses its last letter so the terminator fits.
    QTest::newRow("32-byte ascii") << QString(32, QLatin1Char('b')) << QByteArray(31, 'b');
    // 1 + 15 * 2 = 31 bytes, a further letter would split.
    const QString mixed = QLatin1Char('x') + QString(16, QChar(0x044F));
    // Only the first 16 characters, 31 bytes, are kept.
    QTest::newRow("mixed") << mixed << mixed.left(16).toUtf8();
    QTest::newRow("short") << QStringLiteral("Fan") << QByteArray("Fan");
}

// Names go into the 32-byte fields cut at a whole character, with the
// terminator inside; the bytes behind the terminator keep their contents.
void TestCustomCan::names()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, stored);
    PdmCustomCanSettings tree;
    // The inputs need an enabled message to point at, or the writer would reset them and drop the
    // names.
    tree.canInMessages()[1]->setIsMessageEnabled(true);
    UserCanDigitalInput *dig = tree.canDigitalInputs()[0];
    dig->setCanInMessageIndex(1);
    dig->setIsInputEnabled(true);
    dig->setInputName(name);
    PdmUserCanAnalogInput *an = tree.canAnalogInputs()[0];
    an->setCanInMessageIndex(1);
    an->setIsInputEnabled(true);
    an->setInputName(name);
    PdmCustomCanStruct block;
    // A 0x5A fill shows which bytes after the terminator the writer leaves alone.
    std::memset(&block, 0x5A, sizeof(block));
    tree.toPdmStruct(block, tree.canAnalogInputs());
    // The digital and the analog name fields must follow the same rule.
    for (const char *field : {block.canDigitalInputs[0].inputName, block.canAnalogInputs[0].inputName}) {
        QCOMPARE(QByteArray(field, stored.size()), stored);
        QCOMPARE(field[stored.size()], '\0');
        for (int i = stored.size() + 1; i < 32; ++i)
            QCOMPARE(field[i], char(0x5A));
    }
    PdmCustomCanSettings back;
    back.fromPdmStruct(block, back.canAnalogInputs());
    // Reading back gives exactly the cut name, so the cut always happens at a whole character.
    QCOMPARE(back.canDigitalInputs()[0]->inputName(), QString::fromUtf8(stored));
    QCOMPARE(back.canAnalogInputs()[0]->inputName(), QString::fromUtf8(stored));
}

void TestCustomCan::nameWithoutTerminatorReadsWhole()
{
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    // A 32-byte field with no terminator is read as all 32 characters, not cut or dropped.
    std::memset(block.canDigitalInputs[9].inputName, 'Q', 32);
    std::memset(block.canAnalogInputs[3].inputName, 'R', 32);
    PdmCustomCanSettings tree;
    tree.fromPdmStruct(block, tree.canAnalogInputs());
    QCOMPARE(tree.canDigitalInputs()[9]->inputName(), QString(32, QLatin1Char('Q')));
    QCOMPARE(tree.canAnalogInputs()[3]->inputName(), QString(32, QLatin1Char('R')));
}

void TestCustomCan::reservedBitsKept()
{
    PdmCustomCanSettings tree;
    fillTree(&tree);
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    for (int i = 0; i < 8; ++i) {
        // Odd messages have only the reserved bit set, even ones have every bit but it, so the
        // reserved bit must survive in both states.
        block.canInMessages[i].flags = i % 2 ? CustomCan::InReservedBit : 0xFFFF & ~CustomCan::InReservedBit;
        block.canOutMessages[i].reserved = quint8(0xA0 + i);
    }
    for (int d = 0; d < 32; ++d)
        block.canDigitalInputs[d].frame = quint8(d % 4 ? 0xFF : 0xFC);
    for (int a = 0; a < 16; ++a)
        std::memset(block.canAnalogInputs[a].reserved, 0xC0 + a, 3);
    // Even an input the writer resets keeps its reserved frame bits.
    tree.canDigitalInputs()[6]->setIsInputEnabled(false); // reset, but its reserved bits stay
    tree.toPdmStruct(block, tree.canAnalogInputs());
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(bool(block.canInMessages[i].flags & CustomCan::InReservedBit), bool(i % 2));
        QCOMPARE(block.canOutMessages[i].reserved, quint8(0xA0 + i));
    }
    for (int d = 0; d < 32; ++d)
        QCOMPARE(block.canDigitalInputs[d].frame & 0x03, d % 4 ? 3 : 0);
    for (int a = 0; a < 16; ++a)
        for (int r = 0; r < 3; ++r)
            QCOMPARE(block.canAnalogInputs[a].reserved[r], quint8(0xC0 + a));

    VelmoCustomCanSettings dash;
    fillTree(&dash);
    VelmoCustomCanStruct vblock;
    // The dash is checked against a random block copied before the write.
    fillBytes(vblock, 4);
    VelmoCustomCanStruct before = vblock;
    dash.toVelmoStruct(vblock, dash.canAnalogInputs());
    for (int a = 0; a < 64; ++a)
        QCOMPARE(QByteArray(reinterpret_cast<char *>(vblock.canAnalogInputs[a].reserved), 3),
                 QByteArray(reinterpret_cast<char *>(before.canAnalogInputs[a].reserved), 3));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(vblock.canInMessages[i].flags & CustomCan::InReservedBit,
                 before.canInMessages[i].flags & CustomCan::InReservedBit);
}

void TestCustomCan::dashSlots8To15Untouched()
{
    VelmoCustomCanSettings tree;
    VelmoCustomCanStruct block;
    fillBytes(block, 5);
    // The dash block has receive slots past the 8 that the tree owns. The 64 bytes from slot 8 are
    // eight more 8-byte slots, which the writer must not touch.
    const QByteArray unusedSlots = QByteArray(reinterpret_cast<const char *>(&block.canInMessages[8]), 64);
    tree.toVelmoStruct(block, tree.canAnalogInputs());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&block.canInMessages[8]), 64), unusedSlots);
    // Slot 7 is still written, with id 0x600 + 7.
    QCOMPARE(block.canInMessages[7].canId, 0x607u);
}

// Each flag lands in the bit the block layout names.
void TestCustomCan::bitFieldsGolden()
{
    // Each field gets a value that is easy to see in its bit range. The expected words below list
    // the bits field by field.
    PdmCustomCanSettings pdm;
    UserInCanMessage *in = pdm.canInMessages()[0];
    in->setIsMessageEnabled(true);
    in->setIsFrameSet(true);
    in->setFrameIdPosition(5);
    in->setFrameSize(7);
    UserOutCanMessage *out = pdm.canOutMessages()[0];
    out->setIsMessageEnabled(true);
    out->setIsIdExtended(true);
    out->setFrameSize(6);
    UserOutCanMessageData *item = out->userData()[0];
    item->setDataSize(0xF);
    item->setDataByteIndex(3);
    item->setDataBitIndex(5);
    item->setConfigBits(2);
    item->setIsSwapBytes(true);
    UserCanDigitalInput *dig = pdm.canDigitalInputs()[0];
    // The digital input points at message 0, which is enabled above, so it is not reset.
    dig->setCanInMessageIndex(0);
    dig->setIsInputEnabled(true);
    dig->setIsSetOnTimeout(true);
    dig->setFrameId(63);
    PdmUserCanAnalogInput *an = pdm.canAnalogInputs()[0];
    an->setIsInputEnabled(true);
    an->setIsSize16Bit(true);
    an->setFrameId(2);
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    pdm.toPdmStruct(block, pdm.canAnalogInputs());
    // Receive flags: frame id position 5 in the low bits, the two flags at bits 6 and 8, and frame
    // size 7 from bit 10.
    QCOMPARE(block.canInMessages[0].flags, quint16(5 | 1 << 6 | 1 << 8 | 7 << 10));
    // Transmit flags: enabled and extended in bits 0 and 1, frame size 6 from bit 2.
    QCOMPARE(block.canOutMessages[0].flags, quint8(1 | 2 | 6 << 2));
    // Item flags: size in bits 0-3, byte index 3 from bit 4, bit index 5 from bit 8, config 2 from
    // bit 12, swap bytes in bit 15.
    QCOMPARE(block.canOutMessages[0].userData[0].flags, quint16(0xF | 3 << 4 | 5 << 8 | 2 << 12 | 1 << 15));
    // With message index 0, the digital flags hold only the enabled bit (4) and set-on-timeout
    // (7).
    QCOMPARE(block.canDigitalInputs[0].flags, quint8(1 << 4 | 1 << 7));
    QCOMPARE(block.canDigitalInputs[0].frame, quint8(63 << 2));
    // PDM analog frame byte: frame id 2 in the low bits, enabled in bit 6. The size-16-bit flag is
    // bit 3 of its flags byte.
    QCOMPARE(block.canAnalogInputs[0].frame, quint8(2 | 1 << 6));
    QCOMPARE(block.canAnalogInputs[0].flags, quint8(1 << 3));

    VelmoCustomCanSettings dash;
    dash.canInMessages()[3]->setIsMessageEnabled(true);
    VelmoUserCanAnalogInput *va = dash.canAnalogInputs()[1];
    va->setCanInMessageIndex(3);
    va->setIsInputEnabled(true);
    va->setIsSignedValue(true);
    va->setFrameId(9);
    va->setDataMask(0xABCD);
    VelmoCustomCanStruct vblock;
    std::memset(&vblock, 0, sizeof(vblock));
    dash.toVelmoStruct(vblock, dash.canAnalogInputs());
    // The dash analog record is read as 20 raw bytes, because its bit word sits at an unaligned
    // offset.
    const QByteArray rec = QByteArray(reinterpret_cast<const char *>(&vblock.canAnalogInputs[1]), 20);
    // Bit word at the odd offset 5: frameId 9, enabled, signed, message 3.
    QCOMPARE(rec.mid(5, 2), QByteArray::fromHex("4934"));
    // Mask 0xABCD at offset 10, stored low byte first.
    QCOMPARE(rec.mid(10, 2), QByteArray::fromHex("cdab"));
}

void TestCustomCan::valuesCutToFieldWidth()
{
    PdmCustomCanSettings tree;
    tree.canInMessages()[0]->setIsMessageEnabled(true);
    tree.canOutMessages()[0]->setIsMessageEnabled(true);
    // Byte indexes 16 and 17 go past a 4-bit field and come back as 0 and 1.
    tree.canOutMessages()[0]->userData()[0]->setDataByteIndex(16);
    tree.canOutMessages()[0]->userData()[1]->setDataByteIndex(17);
    tree.canDigitalInputs()[0]->setIsInputEnabled(true);
    // Frame ids 64 and 65 go past the 6-bit field and come back as 0 and 1.
    tree.canDigitalInputs()[0]->setFrameId(64);
    tree.canDigitalInputs()[1]->setIsInputEnabled(true);
    tree.canDigitalInputs()[1]->setFrameId(65);
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    tree.toPdmStruct(block, tree.canAnalogInputs());
    PdmCustomCanSettings back;
    back.fromPdmStruct(block, back.canAnalogInputs());
    QCOMPARE(back.canOutMessages()[0]->userData()[0]->dataByteIndex(), quint8(0));
    QCOMPARE(back.canOutMessages()[0]->userData()[1]->dataByteIndex(), quint8(1));
    QCOMPARE(back.canDigitalInputs()[0]->frameId(), quint8(0));
    QCOMPARE(back.canDigitalInputs()[1]->frameId(), quint8(1));
    // A cut value does not spill into nearby flags: input 0 still holds only the enabled bit.
    QCOMPARE(block.canDigitalInputs[0].flags, quint8(1 << 4)); // no spill into neighbours
}

void TestCustomCan::readerTakesValuesAsStored()
{
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    // Frame sizes 0 and 63 for receive and 40 for transmit lie outside 1..8, yet the reader keeps
    // them unchanged.
    block.canInMessages[0].flags = quint16(0 << 10);
    block.canInMessages[1].flags = quint16(63 << 10);
    block.canOutMessages[2].flags = quint8(40 << 2);
    PdmCustomCanSettings tree;
    // The reader leaves a set hasChanges flag as it was.
    tree.setHasChanges(true);
    tree.fromPdmStruct(block, tree.canAnalogInputs());
    QCOMPARE(tree.canInMessages()[0]->frameSize(), quint8(0));
    QCOMPARE(tree.canInMessages()[1]->frameSize(), quint8(63));
    QCOMPARE(tree.canOutMessages()[2]->frameSize(), quint8(40));
    QCOMPARE(tree.hasChanges(), true);
    QCOMPARE(tree.isPdm(), quint8(1));
    // The reader keeps the device flag on the tree and its messages.
    QCOMPARE(tree.canInMessages()[0]->isPdm(), quint8(1));
}

void TestCustomCan::readerSignals()
{
    PdmCustomCanSettings tree;
    QList<QByteArray> order;
    // Slots connected on the last or first child of each list record the order in which the reader
    // emits.
    connect(tree.canInMessages()[7], &UserInCanMessage::dataChanged, this, [&] { order << "in7"; });
    connect(tree.canOutMessages()[0]->userData()[15], &UserOutCanMessageData::dataChanged, this, [&] { order << "item0.15"; });
    connect(tree.canOutMessages()[0], &UserOutCanMessage::dataChanged, this, [&] { order << "out0"; });
    connect(tree.canAnalogInputs()[0], &PdmUserCanAnalogInput::dataChanged, this, [&] { order << "an0"; });
    connect(tree.canDigitalInputs()[31], &UserCanDigitalInput::dataChanged, this, [&] { order << "dig31"; });
    connect(&tree, &CustomCanSettingsBase::dataChanged, this, [&] { order << "tree"; });
    QSignalSpy hasChangesSpy(&tree, &CustomCanSettingsBase::hasChangesUpdated);
    PdmCustomCanStruct block;
    std::memset(&block, 0, sizeof(block));
    tree.fromPdmStruct(block, tree.canAnalogInputs());
    // Emitted even though nothing changed, once each, in reading order.
    QCOMPARE(order, (QList<QByteArray>{"in7", "item0.15", "out0", "an0", "dig31", "tree"}));
    // Reading does not touch hasChanges.
    QCOMPARE(hasChangesSpy.count(), 0);
}

void TestCustomCan::pdmBlockRoundTrip()
{
    PdmCustomCanStruct block;
    fillBytes(block, 11);
    // The random block is first made consistent, so the round trip has to give back every byte.
    makeConsistent(block);
    int n = 0;
    for (auto &a : block.canAnalogInputs) {
        // Each PDM analog input is enabled through the frame byte, with message index n % 8 in
        // bits 4-6 of flags and the low flag nibble kept.
        a.frame |= CustomCan::PdmAnalogEnabledBit;
        a.flags = quint8((a.flags & 0x0F) | ((n % 8) << 4));
        FixedText::write(a.inputName, QStringLiteral("Датчик уровня %1").arg(n++));
    }
    const QByteArray original = bytesOf(block);
    PdmCustomCanSettings tree;
    tree.fromPdmStruct(block, tree.canAnalogInputs());
    PdmCustomCanStruct written;
    // The write goes into a copy of the source block, so the reserved bytes and the bytes after
    // the terminators already match.
    std::memcpy(&written, &block, sizeof(block));
    tree.toPdmStruct(written, tree.canAnalogInputs());
    QCOMPARE(bytesOf(written), original);
    // Into a block that held something else, every byte but the reserved
    // ones and the bytes behind the names' terminators comes from the tree.
    PdmCustomCanStruct other;
    std::memcpy(&other, &block, sizeof(block));
    // Ids, timeouts and masks are XORed so the target differs in fields the tree owns. Writing
    // must restore every one of them.
    for (auto &m : other.canInMessages)
        m.canId ^= 0x55, m.timeoutMillis ^= 0x1234;
    for (auto &d : other.canDigitalInputs)
        d.dataMask ^= 0xFF;
    tree.toPdmStruct(other, tree.canAnalogInputs());
    QCOMPARE(bytesOf(other), original);
}

void TestCustomCan::velmoBlockRoundTrip()
{
    VelmoCustomCanStruct block;
    fillBytes(block, 12);
    makeConsistent(block);
    int n = 0;
    for (auto &a : block.canAnalogInputs) {
        // Dash analog inputs hold the enabled bit and message index n % 8 in bits 12-14 of a
        // 16-bit word, with the low 12 bits kept.
        a.flags = quint16((a.flags & 0x0FFF) | CustomCan::VelmoAnalogEnabledBit | ((n++ % 8) << 12));
    }
    const QByteArray original = bytesOf(block);
    VelmoCustomCanSettings tree;
    tree.fromVelmoStruct(block, tree.canAnalogInputs());
    VelmoCustomCanStruct written;
    std::memcpy(&written, &block, sizeof(block));
    tree.toVelmoStruct(written, tree.canAnalogInputs());
    QCOMPARE(bytesOf(written), original);
}

void TestCustomCan::objectRoundTrip_data()
{
    QTest::addColumn<bool>("isPdm");
    QTest::newRow("power module") << true;
    QTest::newRow("dash") << false;
}

void TestCustomCan::objectRoundTrip()
{
    QFETCH(bool, isPdm);
    if (isPdm) {
        PdmCustomCanSettings tree, back;
        fillTree(&tree);
        PdmCustomCanStruct block;
        // Random bytes under the write check that the tree-owned fields do not depend on what the
        // block held before.
        fillBytes(block, 21);
        tree.toPdmStruct(block, tree.canAnalogInputs());
        back.fromPdmStruct(block, back.canAnalogInputs());
        // The property dumps must match line for line, names and nested items included.
        QCOMPARE(dumpTree(&back), dumpTree(&tree));
        QCOMPARE(back.canAnalogInputs()[9]->inputName(), QStringLiteral("Давление 9"));
    } else {
        VelmoCustomCanSettings tree, back;
        fillTree(&tree);
        VelmoCustomCanStruct block;
        fillBytes(block, 22);
        tree.toVelmoStruct(block, tree.canAnalogInputs());
        back.fromVelmoStruct(block, back.canAnalogInputs());
        QCOMPARE(dumpTree(&back), dumpTree(&tree));
        // Input 63 maps to destination 100 + 63 - 32 = 131 in fillTree.
        QCOMPARE(back.canAnalogInputs()[63]->destinationSensId(), quint8(131));
    }
}

void TestCustomCan::propertyWriteSignals()
{
    PdmCustomCanSettings tree;
    UserInCanMessage *m = tree.canInMessages()[0];
    QSignalSpy spy(m, &UserInCanMessage::dataChanged);
    // Writing the same value twice through the property system emits dataChanged only once.
    QVERIFY(m->setProperty("canId", 0x123u));
    QVERIFY(m->setProperty("canId", 0x123u));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m->canId(), 0x123u);

    QSignalSpy treeSpy(&tree, &CustomCanSettingsBase::dataChanged);
    QSignalSpy hcSpy(&tree, &CustomCanSettingsBase::hasChangesUpdated);
    // hasChangesUpdated fires only on a real change, true then false, and never triggers the
    // tree's dataChanged.
    tree.setHasChanges(true);
    tree.setHasChanges(true);
    tree.setHasChanges(false);
    QCOMPARE(hcSpy.count(), 2);
    QCOMPARE(hcSpy.at(0).at(0).toBool(), true);
    QCOMPARE(hcSpy.at(1).at(0).toBool(), false);
    QCOMPARE(treeSpy.count(), 0);

    // An all-zero mask equals the fresh value and emits nothing. A different mask emits once.
    tree.setCanInMessagesFrameIdMask(QList<quint8>(8, 0));
    QCOMPARE(treeSpy.count(), 0);
    tree.setCanInMessagesFrameIdMask(QList<quint8>{1, 2, 3, 4, 5, 6, 7, 0xFF});
    QCOMPARE(treeSpy.count(), 1);

    QList<UserInCanMessage *> reversed = tree.canInMessages();
    std::reverse(reversed.begin(), reversed.end());
    // A reordered list with the same objects counts as a change. Setting it again does not.
    tree.setCanInMessages(reversed);
    QCOMPARE(treeSpy.count(), 2);
    tree.setCanInMessages(reversed);
    QCOMPARE(treeSpy.count(), 2);
}

void TestCustomCan::listLengthsAreFixed()
{
    PdmCustomCanSettings pdm;
    VelmoCustomCanSettings dash;
    QSignalSpy spy(&pdm, &CustomCanSettingsBase::dataChanged);

    const auto ins = pdm.canInMessages();
    // Each setter given the wrong length, a null entry or an empty list logs a warning and keeps
    // the old list. QTest::ignoreMessage expects the exact text.
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canInMessages needs 8 entries, got 7");
    pdm.setCanInMessages(ins.mid(1));
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canInMessages holds an empty entry");
    pdm.setCanInMessages(ins.mid(1) << nullptr);
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canOutMessages needs 8 entries, got 9");
    pdm.setCanOutMessages(pdm.canOutMessages() << pdm.canOutMessages().first());
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canDigitalInputs needs 32 entries, got 0");
    pdm.setCanDigitalInputs({});
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canInMessagesFrameIdMask needs 8 entries, got 9");
    pdm.setCanInMessagesFrameIdMask(QList<quint8>(9, 1));
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canAnalogInputs needs 16 entries, got 64");
    QList<PdmUserCanAnalogInput *> many;
    for (int i = 0; i < 4; ++i)
        many += pdm.canAnalogInputs();
    pdm.setCanAnalogInputs(many);
    QTest::ignoreMessage(QtWarningMsg, "CAN settings: canAnalogInputs needs 64 entries, got 63");
    dash.setCanAnalogInputs(dash.canAnalogInputs().mid(1));
    QTest::ignoreMessage(QtWarningMsg, "UserOutCanMessage: userData needs 16 entries, got 15");
    pdm.canOutMessages()[0]->setUserData(pdm.canOutMessages()[0]->userData().mid(1));

    // None of the rejected writes emitted dataChanged.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pdm.canInMessages(), ins);
    QCOMPARE(pdm.canOutMessages().size(), 8);
    QCOMPARE(pdm.canDigitalInputs().size(), 32);
    QCOMPARE(pdm.canInMessagesFrameIdMask().size(), 8);
    QCOMPARE(pdm.canAnalogInputs().size(), 16);
    QCOMPARE(dash.canAnalogInputs().size(), 64);
    QCOMPARE(pdm.canOutMessages()[0]->userData().size(), 16);

    // A writer handed a short analog list still writes only its own
    // records and never runs past the block.
    PdmCustomCanStruct block;
    std::memset(&block, 0x33, sizeof(block));
    // A 2-entry list writes only records 0 and 1. Record 2 keeps the 0x33 fill.
    pdm.toPdmStruct(block, pdm.canAnalogInputs().mid(0, 2));
    QCOMPARE(block.canAnalogInputs[1].dataValueDivider, qint16(1));
    QCOMPARE(block.canAnalogInputs[2].dataValueDivider, qint16(0x3333));
    // A 64-entry list still writes only the 16 records the PDM block has.
    pdm.toPdmStruct(block, many);
    QCOMPARE(block.canAnalogInputs[15].dataValueDivider, qint16(1));
}

// The screens reach the trees through their list properties.
void TestCustomCan::reachableFromQml()
{
    PdmCustomCanSettings tree;
    QQmlEngine engine;
    // The tree lives on the stack, so the engine must not take ownership and delete it.
    QQmlEngine::setObjectOwnership(&tree, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("can"), engine.newQObject(&tree));
    const QJSValue result = engine.evaluate(QStringLiteral(
        "can.canInMessages[3].canId = 0x123;"
        "can.canOutMessages[1].userData[15].constantData = -5;"
        "can.canAnalogInputs[15].inputName = 'Топливо';"
        "var m = can.canInMessagesFrameIdMask; m[2] = 0x0F; can.canInMessagesFrameIdMask = m;"
        "[can.canInMessages.length, can.canOutMessages[0].userData.length,"
        " can.canDigitalInputs.length, can.canAnalogInputs.length,"
        " can.canInMessages[3].getCanIdStr(), can.canInMessagesFrameIdMask[2]].join(' ')"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    // The space-joined result shows the list lengths, the id text for 0x123 and the changed mask
    // byte.
    QCOMPARE(result.toString(), QStringLiteral("8 16 32 16 0x123(291) 15"));
    QCOMPARE(tree.canOutMessages()[1]->userData()[15]->constantData(), qint16(-5));
    QCOMPARE(tree.canAnalogInputs()[15]->inputName(), QStringLiteral("Топливо"));
}

void TestCustomCan::idModeChoice_data()
{
    QTest::addColumn<bool>("isPdm");
    QTest::addColumn<bool>("receive");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<quint32>("id");
    // The message starts enabled, extended, id 0x12345, frame size 12.
    QTest::newRow("pdm receive: not used") << true << true << 0 << false << false << 0x505u;
    QTest::newRow("dash receive: not used") << false << true << 0 << false << false << 0x605u;
    QTest::newRow("pdm transmit: not used") << true << false << 0 << false << false << 0x555u;
    QTest::newRow("dash transmit: not used") << false << false << 0 << false << false << 0x655u;
    QTest::newRow("receive: standard cuts the id") << true << true << 1 << true << false << 0x345u;
    QTest::newRow("transmit: standard cuts the id") << false << false << 1 << true << false << 0x345u;
    QTest::newRow("receive: extended keeps the id") << false << true << 2 << true << true << 0x12345u;
    QTest::newRow("transmit: extended keeps the id") << true << false << 2 << true << true << 0x12345u;
}

void TestCustomCan::idModeChoice()
{
    QFETCH(bool, isPdm);
    QFETCH(bool, receive);
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    QFETCH(bool, extended);
    QFETCH(quint32, id);
    std::unique_ptr<CustomCanSettingsBase> tree;
    if (isPdm)
        tree.reset(new PdmCustomCanSettings);
    else
        tree.reset(new VelmoCustomCanSettings);
    // A fixed index of 5 makes the reset id base + 5.
    const int index = 5;
    QObject *message = receive ? static_cast<QObject *>(tree->canInMessages()[index])
                               : static_cast<QObject *>(tree->canOutMessages()[index]);
    message->setProperty("isMessageEnabled", true);
    message->setProperty("isIdExtended", true);
    message->setProperty("canId", 0x12345u);
    message->setProperty("frameSize", 12);
    // A timeout of 500 or a constant of 7 shows whether the mode reset the rest of the message.
    if (receive)
        tree->canInMessages()[index]->setTimeoutMillis(500);
    else
        tree->canOutMessages()[index]->userData()[0]->setConstantData(7);
    QSignalSpy flag(tree.get(), &CustomCanSettingsBase::hasChangesUpdated);

    QVERIFY(receive ? tree->chooseInMessageIdMode(index, mode) : tree->chooseOutMessageIdMode(index, mode));
    QCOMPARE(message->property("isMessageEnabled").toBool(), enabled);
    QCOMPARE(message->property("isIdExtended").toBool(), extended);
    QCOMPARE(message->property("canId").toUInt(), id);
    // Every mode leaves frame size 8, even though it started at 12.
    QCOMPARE(message->property("frameSize").toUInt(), 8u);
    if (receive)
        QCOMPARE(tree->canInMessages()[index]->timeoutMillis(), quint16(mode == 0 ? 2000 : 500));
    else
        QCOMPARE(tree->canOutMessages()[index]->userData()[0]->constantData(), qint16(mode == 0 ? 0 : 7));
    QVERIFY(tree->hasChanges());
    // The choice marks the tree changed with exactly one hasChangesUpdated.
    QCOMPARE(flag.count(), 1);
    // The other messages are left alone.
    QCOMPARE(tree->canInMessages()[receive ? 4 : 5]->isMessageEnabled(), false);
    QCOMPARE(tree->canOutMessages()[receive ? 5 : 4]->isMessageEnabled(), false);
}

void TestCustomCan::idModeChoiceOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("mode");
    // Indexes outside 0..7 and modes outside 0..2 are rejected by both calls.
    QTest::newRow("index -1") << -1 << 1;
    QTest::newRow("index 8") << 8 << 1;
    QTest::newRow("mode -1") << 0 << -1;
    QTest::newRow("mode 3") << 0 << 3;
}

void TestCustomCan::idModeChoiceOutOfRange()
{
    QFETCH(int, index);
    QFETCH(int, mode);
    PdmCustomCanSettings tree;
    // Frame size 0 would be replaced by 8 if a rejected call still touched message 0.
    tree.canInMessages()[0]->setFrameSize(0);
    tree.canOutMessages()[0]->setFrameSize(0);
    QVERIFY(!tree.chooseInMessageIdMode(index, mode));
    QVERIFY(!tree.chooseOutMessageIdMode(index, mode));
    QVERIFY(!tree.hasChanges());
    QCOMPARE(tree.canInMessages()[0]->frameSize(), quint8(0));
    QCOMPARE(tree.canOutMessages()[0]->frameSize(), quint8(0));
}

// Time-outs the receive list cannot show become 2000 ms without a change
// flag; the ones it can show stay.
void TestCustomCan::timeoutRepair()
{
    VelmoCustomCanSettings tree;
    // Timeouts within 100..60000 are kept, as 100, 2500, 60000 and 1000 show. 0, 99, 60001 and
    // 65535 become 2000.
    const QList<quint16> stored = {0, 99, 100, 2500, 60000, 60001, 65535, 1000};
    const QList<quint16> repaired = {2000, 2000, 100, 2500, 60000, 2000, 2000, 1000};
    for (int i = 0; i < stored.size(); ++i)
        tree.canInMessages()[i]->setTimeoutMillis(stored[i]);
    tree.repairInMessageTimeouts();
    for (int i = 0; i < repaired.size(); ++i)
        QCOMPARE(tree.canInMessages()[i]->timeoutMillis(), repaired[i]);
    // The repair does not set hasChanges.
    QVERIFY(!tree.hasChanges());
}

void TestCustomCan::dataItemRemoval_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("removed");
    QTest::newRow("message 2, slot 1") << 2 << 1 << true;
    QTest::newRow("message 7, slot 15") << 7 << 15 << true;
    // Message and slot indexes outside 0..7 and 0..15 return false and change nothing.
    QTest::newRow("message 8") << 8 << 1 << false;
    QTest::newRow("message -1") << -1 << 1 << false;
    QTest::newRow("slot 16") << 2 << 16 << false;
    QTest::newRow("slot -1") << 2 << -1 << false;
}

void TestCustomCan::dataItemRemoval()
{
    QFETCH(int, index);
    QFETCH(int, slot);
    QFETCH(bool, removed);
    PdmCustomCanSettings tree;
    // Clamped to a valid message, so the rows with bad indexes still have a list to check for
    // being unchanged.
    const int message = qBound(0, index, 7);
    const QList<UserOutCanMessageData *> items = tree.canOutMessages()[message]->userData();
    for (int k = 0; k < items.size(); ++k)
        items[k]->setInChannel(quint8(10 + k));
    QCOMPARE(tree.removeOutMessageData(index, slot), removed);
    // A successful removal sets hasChanges, a rejected one does not.
    QCOMPARE(tree.hasChanges(), removed);
    const QList<UserOutCanMessageData *> after = tree.canOutMessages()[message]->userData();
    QCOMPARE(after.size(), 16);
    for (int k = 0; k < after.size(); ++k) {
        // Example, slot 1: after[0] = 10, after[1] = 12 (old slot 2), ... after[14] = 25, and the
        // fresh after[15] = 0. Rejected rows keep 10 + k everywhere.
        const int expected = !removed || k < slot ? 10 + k : k + 1 < 16 ? 10 + k + 1 : 0;
        QCOMPARE(after[k]->inChannel(), quint8(expected));
    }
}

// QCoreApplication without a GUI, which the deferred deletes and the QML engine above need.
QTEST_GUILESS_MAIN(TestCustomCan)
#include "tst_customcan.moc"
