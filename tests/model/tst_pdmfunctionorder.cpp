/*
 * Checks PdmSettings: the shared list of global functions and counters, deletion, counter
 * numbering, editing and linking members, and the usage search that builds the texts the screens
 * show. Each test builds a fresh PdmSettings, sets function, output, keypad and CAN records
 * through their setters, then checks the results, the per-section change flags and the signals
 * caught by QSignalSpy. Many tests call getGlobalFuncListOrder first: it renumbers list positions
 * to 0..n-1 and raises flags only when a stored index changed, so later edits start from a list
 * that is already in order and unflagged.
 */
#include "pdmsettings.h"
#include "velmoenums.h"

#include <QSignalSpy>
#include <QtTest>

// Order of the global functions and counters, deletion, counter numbering
// and the usage search with the text the screens show.
class TestPdmFunctionOrder : public QObject
{
    Q_OBJECT
private slots:
    void listOrder_data();
    void listOrder();
    void listOrderRenumbersFunctionsSilently();
    void deleteOutOfRange();
    void deleteClosesGap();
    void deleteCounterReindexes();
    void reindexCounters();
    void reindexCountersCap();
    void reindexCountersNoChange();

    void startGlobalFunction();
    void swapListNeighbours();
    void memberEdits_data();
    void memberEdits();
    void links_data();
    void links();
    void releaseKeypadLed();

    void usageInternalOutputAndKeypad();
    void usageGlobalThroughInternal();
    void usageCounterInCanMessage();
    void usageUnused_data();
    void usageUnused();
    void usageHeadFunctions();
    void usageGlobalReadByCounters();
    void usagePwmSlots();
    void usageCanDisabledMessageIgnored();
    void usageSkipsBrokenChildCounts();
    void usageLinesInOrder();
};

namespace {

// Single-bit mask; n must be below 32.
constexpr uint32_t bit(int n) { return 1u << n; }
const uint32_t Global = bit(VelmoEnums::FunctionIsGlobal);
const uint32_t Counter = bit(VelmoEnums::FunctionIsCounter);
const uint32_t Internal = bit(VelmoEnums::FunctionIsInternal);

// Pads to 16 entries with zeros, the width the member tables use; each value is cut to 8 bits.
QList<uint8_t> list16(std::initializer_list<int> values)
{
    QList<uint8_t> out;
    for (int v : values)
        out.append(uint8_t(v));
    while (out.size() < 16)
        out.append(0);
    return out;
}

using Pairs = QList<QPair<int, int>>; // (funcId, listIndex)

// A map with a non-int key makes the whole result empty, so a type mismatch fails the compare
// rather than being converted silently.
Pairs pairsOf(const QList<QVariantMap> &maps)
{
    Pairs out;
    for (const QVariantMap &m : maps) {
        // both keys are ints
        if (m.value("funcId").metaType().id() != QMetaType::Int || m.value("listIndex").metaType().id() != QMetaType::Int)
            return {};
        out.append({ m.value("funcId").toInt(), m.value("listIndex").toInt() });
    }
    return out;
}

} // namespace

void TestPdmFunctionOrder::listOrder_data()
{
    QTest::addColumn<Pairs>("functions");   // (id, listIndex); even ids global, odd counters
    QTest::addColumn<Pairs>("expected");
    QTest::addColumn<bool>("raised");
    // The list sorts by listIndex and renumbers from 0. For example, in "1 and 2", 9 at 1 becomes
    // 0 and 4 at 2 becomes 1. Ties keep id order, so 3 stays 0 and 8 moves to 1. A gap closes, so
    // 3 becomes 2. Flags are raised only when a stored index moved.
    QTest::newRow("7 before 3") << Pairs{ { 3, 1 }, { 7, 0 } } << Pairs{ { 7, 0 }, { 3, 1 } } << false;
    QTest::newRow("0 and 0") << Pairs{ { 3, 0 }, { 8, 0 } } << Pairs{ { 3, 0 }, { 8, 1 } } << true;
    QTest::newRow("1 and 2") << Pairs{ { 4, 2 }, { 9, 1 } } << Pairs{ { 9, 0 }, { 4, 1 } } << true;
    QTest::newRow("none") << Pairs{} << Pairs{} << false;
    QTest::newRow("gap") << Pairs{ { 10, 0 }, { 11, 1 }, { 12, 3 } } << Pairs{ { 10, 0 }, { 11, 1 }, { 12, 2 } } << true;
    QTest::newRow("ids 199 and 0") << Pairs{ { 199, 1 }, { 0, 0 } } << Pairs{ { 0, 0 }, { 199, 1 } } << false;
}

void TestPdmFunctionOrder::listOrder()
{
    QFETCH(Pairs, functions);
    QFETCH(Pairs, expected);
    QFETCH(bool, raised);
    PdmSettings s;
    // internal functions never enter the list
    s.functions()[50]->setConfigBits(Internal);
    s.functions()[50]->setListIndex(0);
    for (const auto &f : functions) {
        // Odd ids become counters and even ids globals, so both kinds share one list.
        s.functions()[f.first]->setConfigBits(f.first % 2 ? Counter : Global);
        s.functions()[f.first]->setListIndex(uint(f.second));
    }
    // Created after setup, so only the signal from the order call is counted.
    QSignalSpy flag(&s, &PdmSettings::functionsUpdated);
    QCOMPARE(pairsOf(s.getGlobalFuncListOrder()), expected);
    QCOMPARE(s.functionsHasChanges(), raised);
    QCOMPARE(s.hasChanges(), raised);
    QCOMPARE(flag.count(), raised ? 1 : 0);
    // The cache holds one entry per listed function, so internal function 50 is not counted.
    QCOMPARE(s.funcOrderCache().size(), expected.size());
    for (const auto &e : expected)
        QCOMPARE(int(s.functions()[e.first]->listIndex()), e.second);
}

// A moved index goes from 5 to 0 without the per-function settingsChanged signal.
void TestPdmFunctionOrder::listOrderRenumbersFunctionsSilently()
{
    PdmSettings s;
    s.functions()[1]->setConfigBits(Global);
    s.functions()[1]->setListIndex(5);
    QSignalSpy spy(s.functions()[1], &PdmFunctionSettings::settingsChanged);
    s.getGlobalFuncListOrder();
    QCOMPARE(int(s.functions()[1]->listIndex()), 0);
    QCOMPARE(spy.count(), 0);
}

// Ids 200 and 255 lie past the 200-entry table and are ignored. Function 199 stays global and no
// flag is raised.
void TestPdmFunctionOrder::deleteOutOfRange()
{
    PdmSettings s;
    s.functions()[199]->setConfigBits(Global);
    s.getGlobalFuncListOrder();
    s.deleteGlobFunction(200);
    s.deleteGlobFunction(255);
    QCOMPARE(s.functions()[199]->configBits(), Global);
    QVERIFY(!s.functionsHasChanges());
}

void TestPdmFunctionOrder::deleteClosesGap()
{
    PdmSettings s;
    const int ids[] = { 12, 4, 30, 7 }; // list positions 0..3
    for (int p = 0; p < 4; ++p) {
        s.functions()[ids[p]]->setConfigBits(Global);
        s.functions()[ids[p]]->setFunctionName(QStringLiteral("G%1").arg(p));
        s.functions()[ids[p]]->setListIndex(uint(p));
    }
    // Positions are already 0..3, so this call changes nothing and leaves the flags down.
    s.getGlobalFuncListOrder();
    QVERIFY(!s.functionsHasChanges());
    QSignalSpy resetSpy(s.functions()[4], &PdmFunctionSettings::settingsChanged);
    // Deleting clears bits and name and signals once for the deleted record, then each later entry
    // moves up one place: 30 goes 2 to 1, and 7 goes 3 to 2.
    s.deleteGlobFunction(4); // list position 1
    QCOMPARE(resetSpy.count(), 1);
    QCOMPARE(s.functions()[4]->configBits(), 0u);
    QVERIFY(s.functions()[4]->functionName().isEmpty());
    QCOMPARE(int(s.functions()[12]->listIndex()), 0);
    QCOMPARE(int(s.functions()[30]->listIndex()), 1);
    QCOMPARE(int(s.functions()[7]->listIndex()), 2);
    QVERIFY(s.functionsHasChanges());
    QCOMPARE(pairsOf(s.getGlobalFuncListOrder()), (Pairs{ { 12, 0 }, { 30, 1 }, { 7, 2 } }));
}

// Counter numbers live in additionalConstValueToCompareWith. Deleting 5, numbered 1, renumbers 9
// from 2 to 1 and moves its list position to 1 as well.
void TestPdmFunctionOrder::deleteCounterReindexes()
{
    PdmSettings s;
    for (int id : { 2, 5, 9 }) {
        s.functions()[id]->setConfigBits(Counter);
        s.functions()[id]->setListIndex(uint(id == 2 ? 0 : id == 5 ? 1 : 2));
    }
    s.functions()[2]->setAdditionalConstValueToCompareWith(0);
    s.functions()[5]->setAdditionalConstValueToCompareWith(1);
    s.functions()[9]->setAdditionalConstValueToCompareWith(2);
    s.getGlobalFuncListOrder();
    s.deleteGlobFunction(5);
    QCOMPARE(int(s.functions()[2]->additionalConstValueToCompareWith()), 0);
    QCOMPARE(int(s.functions()[9]->additionalConstValueToCompareWith()), 1);
    QCOMPARE(int(s.functions()[9]->listIndex()), 1);
}

// Counters are numbered in ascending id order: 9 gets 0 even though it also has the global bit,
// and 40 gets 1. The plain global 3 keeps 9. The call returns the count and signals
// functionsUpdated once, with no per-function signal.
void TestPdmFunctionOrder::reindexCounters()
{
    PdmSettings s;
    s.functions()[40]->setConfigBits(Counter);
    s.functions()[40]->setAdditionalConstValueToCompareWith(0);
    s.functions()[9]->setConfigBits(Counter | Global);
    s.functions()[9]->setAdditionalConstValueToCompareWith(7);
    s.functions()[3]->setConfigBits(Global); // not a counter
    s.functions()[3]->setAdditionalConstValueToCompareWith(9);
    QSignalSpy flag(&s, &PdmSettings::functionsUpdated);
    QSignalSpy silent(s.functions()[40], &PdmFunctionSettings::settingsChanged);
    QCOMPARE(int(s.reindexCounters()), 2);
    QCOMPARE(int(s.functions()[9]->additionalConstValueToCompareWith()), 0);
    QCOMPARE(int(s.functions()[40]->additionalConstValueToCompareWith()), 1);
    QCOMPARE(int(s.functions()[3]->additionalConstValueToCompareWith()), 9);
    QCOMPARE(flag.count(), 1);
    QCOMPARE(silent.count(), 0);
    QVERIFY(s.hasChanges());
}

// Counters at ids 0, 3, ..., 96 with numbers 40 and up; numbering stops at 32, so the 33rd, id 96,
// keeps 40 + 32 = 72.
void TestPdmFunctionOrder::reindexCountersCap()
{
    PdmSettings s;
    for (int i = 0; i < 33; ++i) {
        s.functions()[i * 3]->setConfigBits(Counter);
        s.functions()[i * 3]->setAdditionalConstValueToCompareWith(uint(40 + i));
    }
    QCOMPARE(int(s.reindexCounters()), 32);
    for (int i = 0; i < 32; ++i)
        QCOMPARE(int(s.functions()[i * 3]->additionalConstValueToCompareWith()), i);
    QCOMPARE(int(s.functions()[32 * 3]->additionalConstValueToCompareWith()), 40 + 32);
}

// Counter 4 already holds the default 0 and counter 8 holds 1, so nothing changes and no flag is
// raised.
void TestPdmFunctionOrder::reindexCountersNoChange()
{
    PdmSettings s;
    s.functions()[4]->setConfigBits(Counter);
    s.functions()[8]->setConfigBits(Counter);
    s.functions()[8]->setAdditionalConstValueToCompareWith(1);
    QCOMPARE(int(s.reindexCounters()), 2);
    QVERIFY(!s.functionsHasChanges());
    QVERIFY(!s.hasChanges());
}

// The record becomes global with the default name and the given list position. Only the functions
// flag is raised; id 200 is refused with no flag.
void TestPdmFunctionOrder::startGlobalFunction()
{
    PdmSettings s;
    s.functions()[9]->setConfigBits(Internal);
    QVERIFY(s.startGlobalFunction(9, 3));
    QCOMPARE(s.functions()[9]->configBits(), Global);
    QCOMPARE(s.functions()[9]->functionName(), QStringLiteral("Новая функция"));
    QCOMPARE(int(s.functions()[9]->listIndex()), 3);
    QVERIFY(s.functionsHasChanges());
    QVERIFY(!s.keypadsHasChanges() && !s.outputsHasChanges());

    PdmSettings t;
    QVERIFY(!t.startGlobalFunction(200, 0));
    QVERIFY(!t.functionsHasChanges());
}

// The two list positions swap, so 6 comes first. A partner id of 200 is refused and nothing is
// flagged.
void TestPdmFunctionOrder::swapListNeighbours()
{
    PdmSettings s;
    s.functions()[4]->setConfigBits(Global);
    s.functions()[4]->setListIndex(0);
    s.functions()[6]->setConfigBits(Counter);
    s.functions()[6]->setListIndex(1);
    QVERIFY(s.swapListNeighbours(4, 6));
    QVERIFY(s.functionsHasChanges());
    QCOMPARE(pairsOf(s.getGlobalFuncListOrder()), (Pairs{ { 6, 0 }, { 4, 1 } }));

    PdmSettings t;
    QVERIFY(!t.swapListNeighbours(4, 200));
    QVERIFY(!t.functionsHasChanges());
}

void TestPdmFunctionOrder::memberEdits_data()
{
    // The members column holds the first entries expected after the edit, padded to 16.
    QTest::addColumn<QString>("edit");   // "remove", "up", "down"
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<uint8_t>>("members");
    QTest::newRow("remove the middle") << "remove" << 1 << true << list16({ 10, 30 });
    QTest::newRow("remove past the end") << "remove" << 3 << false << list16({ 10, 20, 30 });
    QTest::newRow("up from the second") << "up" << 1 << true << list16({ 20, 10, 30 });
    QTest::newRow("up from the first") << "up" << 0 << false << list16({ 10, 20, 30 });
    QTest::newRow("down from the second") << "down" << 1 << true << list16({ 10, 30, 20 });
    QTest::newRow("down from the last") << "down" << 2 << false << list16({ 10, 20, 30 });
}

void TestPdmFunctionOrder::memberEdits()
{
    QFETCH(QString, edit);
    QFETCH(int, index);
    QFETCH(bool, done);
    QFETCH(QList<uint8_t>, members);
    PdmSettings s;
    PdmFunctionSettings *f = s.functions()[5];
    f->setConfigBits(Global);
    f->setFunctionsOrder(list16({ 10, 20, 30 }));
    f->setFunctionsCount(3);
    // Remove drops the entry and shifts the rest down; up or down swaps with a neighbour. Moving
    // past either end, or removing at or past the count, returns false and raises nothing.
    const bool result = edit == "remove" ? s.removeFunctionMember(5, index)
                                         : s.moveFunctionMember(5, index, edit == "up");
    QCOMPARE(result, done);
    QCOMPARE(s.functionsHasChanges(), done);
    // Only the first functionsCount entries are compared; entries past the count are not checked.
    QCOMPARE(f->functionsOrder().mid(0, f->functionsCount()), members.mid(0, f->functionsCount()));
    QCOMPARE(int(f->functionsCount()), edit == "remove" && done ? 2 : 3);
}

void TestPdmFunctionOrder::links_data()
{
    // marked lists exactly the section flags a successful link must raise; every other section
    // must stay down.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("output member") << "output" << QStringList{ "outputs", "functions" };
    QTest::newRow("function member") << "function" << QStringList{ "functions" };
    QTest::newRow("pwm duty") << "pwm" << QStringList{ "outputs", "functions" };
    QTest::newRow("keypad led") << "keypad" << QStringList{ "keypads", "functions" };
    QTest::newRow("master switch") << "master" << QStringList{ "other", "functions" };
}

void TestPdmFunctionOrder::links()
{
    QFETCH(QString, owner);
    QFETCH(QStringList, marked);
    PdmSettings s;
    const uint id = 42;
    PdmOutputSettings *out = s.outputs()[3];
    PdmFunctionSettings *g = s.functions()[7];
    // Output 3 and function 7 both start with members 1 and 2 and no operator bits, so the link
    // appends at index 2.
    for (ObjectWithChildFunctions *o : std::initializer_list<ObjectWithChildFunctions *>{ out, g }) {
        o->setFunctionsOrder(list16({ 1, 2 }));
        o->setFunctionsCount(2);
        o->setOperatorsBetweenFunctions(0);
    }
    PdmKeypadConfig *pad = s.keypads()[2];
    // LED 0 is already active, so the link must add its bit rather than replace the mask.
    pad->setGreenFunctionsActiveBits(0x01);

    bool done = false;
    if (owner == "output")
        done = s.linkOutputMember(3, 2, id);
    else if (owner == "function")
        done = s.linkFunctionMember(7, 2, id);
    else if (owner == "pwm")
        done = s.linkPwmDuty(3, 5, id);
    else if (owner == "keypad")
        done = s.linkKeypadLed(2, "green", 4, id);
    else
        done = s.linkMasterShutdown(id);
    QVERIFY(done);

    if (owner == "output" || owner == "function") {
        ObjectWithChildFunctions *o = owner == "output" ? static_cast<ObjectWithChildFunctions *>(out) : g;
        QCOMPARE(o->functionsOrder(), list16({ 1, 2, int(id) }));
        QCOMPARE(int(o->functionsCount()), 3);
        QCOMPARE(int(o->operatorsBetweenFunctions()), 0x02);   // ANDed with the one above
    } else if (owner == "pwm") {
        QCOMPARE(int(out->pwmFunctionsOrder().at(5)), int(id));
        // Slot 5 gets the id and only bit 5, 0x20, becomes active.
        QCOMPARE(int(out->pwmFunctionsActiveBits()), 1 << 5);
    } else if (owner == "keypad") {
        // 0x01 | (1 << 4) = 0x11; the red mask must stay untouched.
        QCOMPARE(int(pad->greenFunctionsActiveBits()), 0x11);
        QCOMPARE(int(pad->ledGreenFunction().at(4)), int(id));
        QCOMPARE(int(pad->redFunctionsActiveBits()), 0);
    } else {
        QCOMPARE(int(s.other()->masterShutdownFunctionId()), int(id));
        QVERIFY(s.other()->pdmOtherSettingConfigBits()
                & (1u << VelmoEnums::PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled));
    }
    QCOMPARE(s.outputsHasChanges(), marked.contains("outputs"));
    QCOMPARE(s.functionsHasChanges(), marked.contains("functions"));
    QCOMPARE(s.keypadsHasChanges(), marked.contains("keypads"));
    QCOMPARE(s.otherHasChanges(), marked.contains("other"));
    QVERIFY(!s.inputsHasChanges());

    // Places outside the owners change nothing.
    PdmSettings t;
    // Each call names a place outside its owner: member 16 past 16 slots, id 200 past the table,
    // output 32, an unknown color, LED 16. All are refused with no flag raised.
    QVERIFY(!t.linkOutputMember(3, 16, id));
    QVERIFY(!t.linkFunctionMember(7, 0, 200));
    QVERIFY(!t.linkPwmDuty(32, 0, id));
    QVERIFY(!t.linkKeypadLed(2, "yellow", 4, id));
    QVERIFY(!t.linkKeypadLed(2, "red", 16, id));
    QVERIFY(!t.hasChanges());
}

void TestPdmFunctionOrder::releaseKeypadLed()
{
    PdmSettings s;
    PdmKeypadConfig *pad = s.keypads()[1];
    pad->setBlueFunctionsActiveBits(0x0C);
    pad->setLedBlueFunction(list16({ 0, 0, 9, 9 }));
    // Clearing bit 2 of 0x0C leaves 0x08 and raises both the keypad and the functions flags.
    QVERIFY(s.releaseKeypadLed(1, "blue", 2));
    QCOMPARE(int(pad->blueFunctionsActiveBits()), 0x08);
    QCOMPARE(int(pad->ledBlueFunction().at(2)), 9);   // the slot id stays; the next write frees it
    QVERIFY(s.keypadsHasChanges());
    QVERIFY(s.functionsHasChanges());

    // An LED without a condition is left alone and marks nothing.
    PdmSettings t;
    t.keypads()[1]->setBlueFunctionsActiveBits(0x0C);
    // LED 0 has no active bit, keypad 4 lies past the four keypads and the color is unknown, so
    // each call returns false and changes nothing.
    QVERIFY(!t.releaseKeypadLed(1, "blue", 0));
    QVERIFY(!t.releaseKeypadLed(4, "blue", 2));
    QVERIFY(!t.releaseKeypadLed(1, "purple", 2));
    QCOMPARE(int(t.keypads()[1]->blueFunctionsActiveBits()), 0x0C);
    QVERIFY(!t.hasChanges());
}

void TestPdmFunctionOrder::usageInternalOutputAndKeypad()
{
    PdmSettings s;
    const int f = 17;
    s.functions()[f]->setConfigBits(Internal);
    s.functions()[f]->setInChannelType(1);
    s.outputs()[2]->setOutputName(QStringLiteral("Фары"));
    s.outputs()[2]->setFunctionsOrder(list16({ 3, 4, f }));
    s.outputs()[2]->setFunctionsCount(3);
    PdmKeypadConfig *kp = s.keypads()[1];
    // Sixteen empty names; only button 4, at index 3, is named.
    QStringList names(16);
    names[3] = QStringLiteral("Свет");
    kp->setButtonsNames(names);
    kp->setLedGreenFunction(list16({ 0, 0, 0, f }));
    kp->setGreenFunctionsActiveBits(bit(3));
    // The same button's red indicator too: the button is listed once.
    kp->setLedRedFunction(list16({ 0, 0, 0, f }));
    kp->setRedFunctionsActiveBits(bit(3));

    const PdmFuncUsage usage = s.collectFuncUsage(f);
    // One list per keypad, four in all, even when only one is used; the button appears once though
    // both colors use it.
    QCOMPARE(usage.keypadButtons.size(), 4);
    QCOMPARE(usage.keypadButtons.at(1), QList<uint32_t>{ 3 });
    QVERIFY(s.isFuncUsed(f));
    // Keypads and buttons are printed counting from 1, so keypad index 1, button 3 reads as Кейпад
    // #2, Кнопка #4.
    QCOMPARE(s.getFuncUsageInfo(f),
             QStringLiteral("Встроенная функция используется в настройках:\n"
                            "ВЫХОД - 'Фары', \n"
                            "Индикация, Кейпад #2 - Кнопка #4 'Свет'"));
}

void TestPdmFunctionOrder::usageGlobalThroughInternal()
{
    PdmSettings s;
    s.functions()[20]->setConfigBits(Global);
    s.functions()[21]->setConfigBits(Internal);
    // The global is found only through an internal child whose channel kind is GlobalFunction and
    // whose channel is 20.
    s.functions()[21]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[21]->setInChannel(20);
    s.outputs()[5]->setOutputName(QStringLiteral("Насос"));
    s.outputs()[5]->setFunctionsOrder(list16({ 21 }));
    s.outputs()[5]->setFunctionsCount(1);
    QCOMPARE(s.getFuncUsageInfo(20),
             QStringLiteral("Глобальная функция используется в настройках:\nВЫХОД - 'Насос'"));
    // An internal function reading another kind does not count.
    s.functions()[21]->setInChannelType(VelmoEnums::ChannelType_GlobalCounter);
    QCOMPARE(s.getFuncUsageInfo(20), QString());
}

void TestPdmFunctionOrder::usageCounterInCanMessage()
{
    PdmSettings s;
    s.functions()[60]->setConfigBits(Counter);
    UserOutCanMessage *msg = s.customCan()->canOutMessages()[2];
    msg->setCanId(0x18F);
    msg->setIsMessageEnabled(true);
    msg->userData()[4]->setInChannelType(VelmoEnums::ChannelType_GlobalCounter);
    msg->userData()[4]->setInChannel(60);
    msg->userData()[9]->setInChannelType(VelmoEnums::ChannelType_GlobalCounter);
    msg->userData()[9]->setInChannel(60);
    // The message uses the counter twice, yet it is listed once; the id prints in decimal then
    // hex, so 0x18F reads 399(0x18f).
    QCOMPARE(s.getFuncUsageInfo(60),
             QStringLiteral("Счетчик используется в настройках:\nCAN передача, id пакета - '399(0x18f)'"));
    QCOMPARE(s.collectFuncUsage(60).canIds, QList<uint32_t>{ 0x18F });
}

void TestPdmFunctionOrder::usageUnused_data()
{
    QTest::addColumn<uint>("id");
    // A free slot, an unused global, id 200 and a huge id all give empty text, no use, and four
    // empty keypad lists.
    QTest::newRow("free slot") << 0u;
    QTest::newRow("unused global") << 1u;
    QTest::newRow("200") << 200u;
    QTest::newRow("huge") << 100000u;
}

void TestPdmFunctionOrder::usageUnused()
{
    QFETCH(uint, id);
    PdmSettings s;
    s.functions()[1]->setConfigBits(Global);
    QCOMPARE(s.getFuncUsageInfo(id), QString());
    QVERIFY(!s.isFuncUsed(id));
    const PdmFuncUsage usage = s.collectFuncUsage(id);
    QCOMPARE(usage.keypadButtons.size(), 4);
    QVERIFY(!PdmSettings::isFuncUsageNonEmpty(usage));
}

void TestPdmFunctionOrder::usageHeadFunctions()
{
    PdmSettings s;
    for (int f : { 10, 11, 12 })
        s.functions()[f]->setConfigBits(Internal);
    PdmOtherSettings *o = s.other();
    o->setMasterShutdownFunctionId(10);
    o->setMasterRetryFunctionId(11);
    o->setPdmSleepFunctionId(12);
    // disabled: nothing
    QCOMPARE(s.getFuncUsageInfo(10), QString());
    o->setPdmOtherSettingConfigBits(0x07);
    QCOMPARE(s.getFuncUsageInfo(10), QStringLiteral("Встроенная функция используется в настройках:\nФункция - 'Размыкатель'"));
    QCOMPARE(s.getFuncUsageInfo(11), QStringLiteral("Встроенная функция используется в настройках:\nФункция - 'Сброс ошибок'"));
    QCOMPARE(s.getFuncUsageInfo(12), QStringLiteral("Встроенная функция используется в настройках:\nФункция - 'Переход в сон'"));
    o->setPdmOtherSettingConfigBits(0x05);
    QCOMPARE(s.getFuncUsageInfo(11), QString());
}

void TestPdmFunctionOrder::usageGlobalReadByCounters()
{
    PdmSettings s;
    s.functions()[30]->setConfigBits(Global);
    s.functions()[30]->setFunctionName(QStringLiteral("Зажигание"));
    const auto counter = [&](int id, const QString &name) {
        s.functions()[id]->setConfigBits(Counter);
        s.functions()[id]->setFunctionName(name);
        return s.functions()[id];
    };
    // Counter 31 reads 30 through its main channel, 32 through the additional channel, and 33
    // through override slot 3, whose functionsOrder entry is 30.
    counter(31, QStringLiteral("Up"))->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[31]->setInChannel(30);
    counter(32, QStringLiteral("Down"))->setAdditionalInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[32]->setAdditionalInChannel(30);
    counter(33, QStringLiteral("Override"))->setCurrentStateOveride_InChannelType({ 0, 0, 0, VelmoEnums::ChannelType_GlobalFunction });
    s.functions()[33]->setFunctionsOrder(list16({ 0, 0, 0, 30 }));
    // override kind set but the channel is elsewhere: no
    counter(34, QStringLiteral("Other"))->setCurrentStateOveride_InChannelType({ VelmoEnums::ChannelType_GlobalFunction, 0, 0, 0 });
    // Counter 34 has the kind at slot 0 but entry 29 there, so its entry 30 at slot 1 does not
    // match.
    s.functions()[34]->setFunctionsOrder(list16({ 29, 30 }));
    // a global function with it as a child
    s.functions()[35]->setConfigBits(Global);
    s.functions()[35]->setFunctionName(QStringLiteral("Parent"));
    s.functions()[35]->setFunctionsOrder(list16({ 1, 30 }));
    s.functions()[35]->setFunctionsCount(2);

    const PdmFuncUsage usage = s.collectFuncUsage(30);
    QCOMPARE(usage.counterIds, (QList<uint32_t>{ 31, 32, 33 }));
    // a global function is found through internal functions and counters only
    QVERIFY(usage.globalFunctionIds.isEmpty());
    QCOMPARE(s.getFuncUsageInfo(30),
             QStringLiteral("Глобальная функция используется в настройках:\n"
                            "Счетчик - 'Up', \nСчетчик - 'Down', \nСчетчик - 'Override'"));
    // Counters reading a counter are not listed as users.
    s.functions()[40]->setConfigBits(Counter);
    s.functions()[41]->setConfigBits(Counter);
    s.functions()[41]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[41]->setInChannel(40);
    // Counter 41 uses the GlobalFunction kind on id 40, which is a counter, and is still not
    // listed.
    QVERIFY(s.collectFuncUsage(40).counterIds.isEmpty());
}

void TestPdmFunctionOrder::usagePwmSlots()
{
    PdmSettings s;
    s.functions()[8]->setConfigBits(Internal);
    PdmOutputSettings *out = s.outputs()[28];
    out->setOutputName(QStringLiteral("Вентилятор"));
    out->setPwmFunctionsOrder(list16({ 0, 8, 0, 8 }));
    // 0x000A activates slots 1 and 3, the two holding 8; none of this counts until PWM mode is on.
    out->setPwmFunctionsActiveBits(0x000A);
    // PWM mode off: slots do not count
    QCOMPARE(s.getFuncUsageInfo(8), QString());
    out->changeConfigBit(VelmoEnums::OutputPwmModeActive, true);
    QCOMPARE(s.collectFuncUsage(8).pwmOutputIds, QList<uint32_t>{ 28 });
    QCOMPARE(s.getFuncUsageInfo(8), QStringLiteral("Встроенная функция используется в настройках:\nВЫХОД - 'Вентилятор (PWM)'"));
    // an inactive slot does not count
    out->setPwmFunctionsActiveBits(0x0001);
    QCOMPARE(s.getFuncUsageInfo(8), QString());
}

void TestPdmFunctionOrder::usageCanDisabledMessageIgnored()
{
    PdmSettings s;
    s.functions()[3]->setConfigBits(Global);
    UserOutCanMessage *msg = s.customCan()->canOutMessages()[0];
    msg->setCanId(0x7FF);
    msg->userData()[0]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    msg->userData()[0]->setInChannel(3);
    // The message is disabled, so its data is ignored until it is enabled; 0x7FF reads
    // 2047(0x7ff).
    QCOMPARE(s.getFuncUsageInfo(3), QString());
    msg->setIsMessageEnabled(true);
    QCOMPARE(s.getFuncUsageInfo(3), QStringLiteral("Глобальная функция используется в настройках:\nCAN передача, id пакета - '2047(0x7ff)'"));
    // the counter kind does not match a global function
    msg->userData()[0]->setInChannelType(VelmoEnums::ChannelType_GlobalCounter);
    QCOMPARE(s.getFuncUsageInfo(3), QString());
}

void TestPdmFunctionOrder::usageSkipsBrokenChildCounts()
{
    PdmSettings s;
    s.functions()[5]->setConfigBits(Internal);
    s.outputs()[0]->setFunctionsOrder(list16({ 5 }));
    // A count past 16 makes the whole output skipped, even though its first member is 5.
    s.outputs()[0]->setFunctionsCount(17); // corrupt: skipped
    s.functions()[9]->setConfigBits(Global);
    s.functions()[9]->setFunctionsOrder(list16({ 1, 5 }));
    // Child 5 sits at index 1, so a count of 1 leaves it out; raising the count to 2 lists G9.
    s.functions()[9]->setFunctionsCount(1); // child 5 is past the count
    QCOMPARE(s.getFuncUsageInfo(5), QString());
    s.functions()[9]->setFunctionsCount(2);
    s.functions()[9]->setFunctionName(QStringLiteral("G9"));
    QCOMPARE(s.getFuncUsageInfo(5), QStringLiteral("Встроенная функция используется в настройках:\nФункция - 'G9'"));
}

void TestPdmFunctionOrder::usageLinesInOrder()
{
    // A global function used everywhere at once: outputs, PWM, global
    // functions (through an internal child), counters, keypads, head, CAN.
    PdmSettings s;
    s.functions()[0]->setConfigBits(Global);
    s.functions()[1]->setConfigBits(Internal);
    s.functions()[1]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[1]->setInChannel(0);
    s.outputs()[0]->setOutputName(QStringLiteral("O1"));
    s.outputs()[0]->setFunctionsOrder(list16({ 1 }));
    s.outputs()[0]->setFunctionsCount(1);
    s.outputs()[0]->setConfigBits(bit(VelmoEnums::OutputPwmModeActive));
    s.outputs()[0]->setPwmFunctionsOrder(list16({ 1 }));
    s.outputs()[0]->setPwmFunctionsActiveBits(1);
    s.functions()[2]->setConfigBits(Global);
    s.functions()[2]->setFunctionName(QStringLiteral("G2"));
    s.functions()[2]->setFunctionsOrder(list16({ 1 }));
    s.functions()[2]->setFunctionsCount(1);
    s.functions()[3]->setConfigBits(Counter);
    s.functions()[3]->setFunctionName(QStringLiteral("C3"));
    s.functions()[3]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    s.functions()[3]->setInChannel(0);
    QStringList names(16);
    names[0] = QStringLiteral("B");
    s.keypads()[3]->setButtonsNames(names);
    s.keypads()[3]->setLedBlueFunction(list16({ 1 }));
    s.keypads()[3]->setBlueFunctionsActiveBits(1);
    s.other()->setPdmOtherSettingConfigBits(0x07);
    s.other()->setMasterShutdownFunctionId(1);
    s.other()->setMasterRetryFunctionId(1);
    s.other()->setPdmSleepFunctionId(1);
    // The lines follow a fixed order: outputs, PWM, functions, counters, keypads, head functions,
    // CAN. The 29-bit id 0x1ABCDEF0 prints as 448585456(0x1abcdef0).
    UserOutCanMessage *msg = s.customCan()->canOutMessages()[7];
    msg->setIsMessageEnabled(true);
    msg->setCanId(0x1ABCDEF0);
    msg->userData()[15]->setInChannelType(VelmoEnums::ChannelType_GlobalFunction);
    msg->userData()[15]->setInChannel(0);
    QCOMPARE(s.getFuncUsageInfo(0),
             QStringLiteral("Глобальная функция используется в настройках:\n"
                            "ВЫХОД - 'O1', \n"
                            "ВЫХОД - 'O1 (PWM)', \n"
                            "Функция - 'G2', \n"
                            "Счетчик - 'C3', \n"
                            "Индикация, Кейпад #4 - Кнопка #1 'B', \n"
                            "Функция - 'Размыкатель', \n"
                            "Функция - 'Сброс ошибок', \n"
                            "Функция - 'Переход в сон', \n"
                            "CAN передача, id пакета - '448585456(0x1abcdef0)'"));
}

QTEST_GUILESS_MAIN(TestPdmFunctionOrder)
#include "tst_pdmfunctionorder.moc"
