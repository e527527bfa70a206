/*
 * Exercises Logic, which turns a channel kind, channel index and source code into display text,
 * against a LogicFixture that fills module and dash images and then picks which device and slot
 * the Logic answers as. Each test calls fillInstallation, then own, then queries. Each test builds
 * its own fixture, so edits never carry over. The table-driven rows trace source codes, channel
 * kinds and table bounds to exact strings. Other tests cover describers missing host or images,
 * names that fill their fields, a caller-filled FunctionSourceContext, constant inputs, a
 * sanitizer sweep over every kind, and the meta-object and QML face.
 */
#include "logicfixture.h"
#include "testsupport.h"
#include "velmotypes.h"

#include <QMetaClassInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Source devices of logic functions and the names of their input channels.
class TestLogic : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once, before any other slot runs.
    void initTestCase();
    // Each *_data slot adds rows, and QtTest then runs the matching test slot once per row with
    // those values.
    void channelName_data();
    void channelName();
    void unusableDescriber_data();
    void unusableDescriber();
    void namesWithoutTerminator();
    void handedInContext();
    void handedInContextWithoutSource_data();
    void handedInContextWithoutSource();
    void constantFollowsTheRecord_data();
    void constantFollowsTheRecord();
    void everyChannelStaysInsideTheBlock();
    void uiFace();
    void createdByTheUi();
};

namespace {

// Expected identification error texts. They differ only in their code, so each row pins down which
// failure branch of Logic produced the answer.
const QString F001 = QStringLiteral("ошибка #F001 опознования функции");
const QString F002 = QStringLiteral("ошибка #F002 опознования функции");
const QString F003 = QStringLiteral("ошибка #F003 опознования функции");
const QString F005 = QStringLiteral("ошибка #F005 опознования функции");
const QString F008 = QStringLiteral("ошибка #F008 опознования функции");
const QString F009 = QStringLiteral("ошибка #F009 опознования функции");
const QString F010 = QStringLiteral("ошибка #F010 опознования функции");
const QString F011 = QStringLiteral("ошибка #F011 опознования функции");
const QString F012 = QStringLiteral("ошибка #F012 опознования функции");
const QString F013 = QStringLiteral("ошибка #F013 опознования функции");
const QString F014 = QStringLiteral("ошибка #F014 опознования функции");
const QString F015 = QStringLiteral("ошибка #F015 опознования функции");
const QString F018 = QStringLiteral("ошибка #F018 опознования функции");
const QString F026 = QStringLiteral("ошибка #F026 опознования функции");
const QString F027 = QStringLiteral("ошибка #F027 опознования функции");
const QString F029 = QStringLiteral("ошибка #F029 опознования функции");
// Expected for channel kinds or indexes the own module does not know, as in the "disabled", "kind
// 30" and "input 25 is past the table" rows.
const QString CHN001 = QStringLiteral("Unknown error #CHN001");
// Expected when a link names a serial that no slot carries. The variable names read owner, then
// the target kind: pdmWrongPdm answers "pdm code 2" and "pdm empty slot 2 code 1", pdmWrongDash
// answers "pdm slot 1 code 5", and the dash* pair answers rows owned by a dash.
const QString pdmWrongPdm = QStringLiteral(
    "Ошибка, проверьте верно ли указан серийный номер Rokta в настройках PDM, раздел 'Связь с другими Rokta'");
const QString dashWrongPdm = QStringLiteral(
    "Ошибка, проверьте верно ли указан серийный номер Rokta в настройках Velmo, раздел 'Связь с Rokta'");
const QString pdmWrongDash = QStringLiteral(
    "Ошибка, проверьте верно ли указан серийный номер Velmo в настройках PDM, раздел 'Связь с Velmo'");
const QString dashWrongDash = QStringLiteral(
    "Ошибка, проверьте верно ли указан серийный номер второй панели Velmo в настройках, раздел 'Связь с другими Velmo'");

// One channelName case: a row label, the owning device ("pdm", "dash" or "none") and its slot, and
// the query arguments with the exact text expected back.
struct Row
{
    const char *name;
    const char *own;
    int slot;
    // Channel kind. On a module owner, 0 and every value from 30 up answer CHN001.
    uint type;
    // Zero-based index. Found names show it one-based, so channel 2 appears as "#3".
    uint channel;
    // Source code. The rows show 256 resolving like 0, while 0x80000000, negative when read as
    // signed, answers F001.
    uint src;
    QString expected;
};

} // namespace

void TestLogic::initTestCase()
{
    TestSupport::setAppNames();
}

void TestLogic::channelName_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<int>("slot");
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<uint>("src");
    QTest::addColumn<QString>("expected");

    // Worked example: "pdm code 1" owns module slot 0 and asks for kind 3 (output), channel 2,
    // from source 1. It answers the linked module's prefix "PDM(1234, Front): " followed by that
    // module's third output, "Horn".
    const Row rows[] = {
        // Source resolution from a power module.
        {"pdm own output", "pdm", 0, 3, 0, 0, QStringLiteral("Выход PDM #1(Main)")},
        {"pdm own output, empty name", "pdm", 0, 3, 5, 0, QStringLiteral("Выход PDM #6()")},
        {"pdm code 1", "pdm", 0, 3, 2, 1, QStringLiteral("PDM(1234, Front): Выход PDM #3(Horn)")},
        {"pdm code 2, serial of no slot", "pdm", 0, 3, 2, 2, pdmWrongPdm},
        {"pdm code 3", "pdm", 0, 3, 2, 3, F002},
        {"pdm code 4", "pdm", 0, 12, 0, 4, QStringLiteral("Velmo(500, Main dash): Velmo: цифровой вход #1")},
        {"pdm code 5", "pdm", 0, 12, 0, 5, QStringLiteral("Velmo(777, Second): Velmo: цифровой вход #1")},
        {"pdm code 6", "pdm", 0, 3, 0, 6, F005},
        {"pdm code 255", "pdm", 0, 3, 0, 255, F005},
        {"pdm code 256 is its low byte 0", "pdm", 0, 3, 0, 256, QStringLiteral("Выход PDM #1(Main)")},
        {"pdm negative code, no record", "pdm", 0, 3, 0, 0x80000000u, F001},
        {"pdm slot 1 code 1, low half of the serial", "pdm", 1, 1, 0, 1,
         QStringLiteral("PDM(4321, Rear): Вход PDM #1(Start)")},
        {"pdm slot 1 code 4", "pdm", 1, 13, 1, 4, QStringLiteral("Velmo(777, Second): Velmo: состояние выхода #2")},
        {"pdm slot 1 code 5, serial 0 is not linked", "pdm", 1, 13, 1, 5, pdmWrongDash},
        {"pdm empty slot 2 own", "pdm", 2, 1, 0, 0, QStringLiteral("Вход PDM #1()")},
        {"pdm empty slot 2 code 1 not linked", "pdm", 2, 1, 0, 1, pdmWrongPdm},
        {"pdm empty slot 2 code 4 not linked", "pdm", 2, 12, 0, 4, pdmWrongDash},
        {"pdm slot 3", "pdm", 3, 6, 1, 0, F001},
        // Source resolution from a dash.
        {"dash code 1", "dash", 0, 3, 2, 1, QStringLiteral("PDM(1234, Front): Выход PDM #3(Horn)")},
        {"dash code 2", "dash", 0, 1, 0, 2, QStringLiteral("PDM(4321, Rear): Вход PDM #1(Start)")},
        {"dash code 3, serial of no slot", "dash", 0, 1, 0, 3, dashWrongPdm},
        {"dash code 4", "dash", 0, 13, 1, 4, QStringLiteral("Velmo(777, Second): Velmo: состояние выхода #2")},
        {"dash code 5", "dash", 0, 13, 1, 5, F003},
        {"dash code 6", "dash", 0, 13, 1, 6, F005},
        {"dash slot 1 code 1", "dash", 1, 1, 1, 1, QStringLiteral("PDM(4321, Rear): Вход PDM #2(Temp)")},
        {"dash slot 1 code 2 not linked", "dash", 1, 1, 1, 2, dashWrongPdm},
        {"dash slot 1 code 4, serial of no slot", "dash", 1, 12, 0, 4, dashWrongDash},
        {"dash slot 2", "dash", 2, 6, 1, 0, F001},
        {"no device", "none", 0, 6, 1, 0, F001},
        // Channel kinds of the own power module.
        {"disabled", "pdm", 0, 0, 0, 0, CHN001},
        {"kind 30", "pdm", 0, 30, 0, 0, CHN001},
        {"kind 31", "pdm", 0, 31, 0, 0, CHN001},
        {"kind 32", "pdm", 0, 32, 0, 0, CHN001},
        {"kind 1000", "pdm", 0, 1000, 0, 0, CHN001},
        {"logic input", "pdm", 0, 1, 0, 0, QStringLiteral("Вход PDM #1(Start)")},
        {"analog input", "pdm", 0, 2, 1, 0, QStringLiteral("Вход PDM #2(Temp)")},
        {"input 24", "pdm", 0, 1, 23, 0, QStringLiteral("Вход PDM #24(In24)")},
        {"input 25 is past the table", "pdm", 0, 1, 24, 0, CHN001},
        {"input 256 is past the table", "pdm", 0, 2, 255, 0, CHN001},
        {"input of a huge index", "pdm", 0, 1, 0xFFFFFFFFu, 0, CHN001},
        {"output 32", "pdm", 0, 3, 31, 0, QStringLiteral("Выход PDM #32(Out32)")},
        {"output 33 is past the table", "pdm", 0, 3, 32, 0, CHN001},
        {"output current", "pdm", 0, 4, 1, 0, QStringLiteral("Ток вых. PDM #2(Fan)")},
        {"overcurrent flag", "pdm", 0, 5, 1, 0, QStringLiteral("Флаг перегрузки вых. PDM #2(Fan)")},
        {"fault flag", "pdm", 0, 10, 1, 0, QStringLiteral("Флаг ошибки вых. PDM #2(Fan)")},
        {"fault flag past the table", "pdm", 0, 10, 32, 0, CHN001},
        {"constant 0", "pdm", 0, 6, 0, 0, QStringLiteral("КОНСТАНТА НИКОГДА")},
        {"constant 5", "pdm", 0, 6, 5, 0, QStringLiteral("КОНСТАНТА ВСЕГДА")},
        {"function", "pdm", 0, 7, 0, 0, QStringLiteral("Результат функции PDM Lights")},
        {"function 200", "pdm", 0, 7, 199, 0, QStringLiteral("Результат функции PDM F199")},
        {"function 201 is past the table", "pdm", 0, 7, 200, 0, F026},
        {"counter", "pdm", 0, 8, 7, 0, QStringLiteral("значение счетчика PDM (Cnt)")},
        {"counter past the table", "pdm", 0, 8, 200, 0, F027},
        {"CAN analog", "pdm", 0, 9, 0, 0, QStringLiteral("Данные PDM CAN #1(Boost)")},
        {"CAN analog 16", "pdm", 0, 9, 15, 0, QStringLiteral("Данные PDM CAN #16(A16)")},
        {"CAN analog past the table", "pdm", 0, 9, 16, 0, F029},
        {"built-in sensor", "pdm", 0, 11, 3, 0, QStringLiteral("Velmo, RPM,")},
        {"built-in sensor, ECU", "pdm", 0, 14, 4, 0, QStringLiteral("ECU, Lambda,")},
        {"missing built-in sensor", "pdm", 0, 11, 5, 0, F009},
        {"sensor 31 missing", "pdm", 0, 14, 31, 0, F009},
        {"sensor 32", "pdm", 0, 11, 32, 0, F009},
        {"sensor 99", "pdm", 0, 11, 99, 0, F009},
        {"custom sensor without a dash image", "pdm", 0, 11, 100, 0, F009},
        {"dash input", "pdm", 0, 12, 2, 0, QStringLiteral("Velmo: цифровой вход #3")},
        {"channel 255 is #256", "pdm", 0, 12, 255, 0, QStringLiteral("Velmo: цифровой вход #256")},
        {"number wraps at 32 bits", "pdm", 0, 12, 0xFFFFFFFFu, 0, QStringLiteral("Velmo: цифровой вход #0")},
        {"dash output", "pdm", 0, 13, 0, 0, QStringLiteral("Velmo: состояние выхода #1")},
        {"dash CAN digital input", "pdm", 0, 29, 2, 0, QStringLiteral("Velmo цифровой вход # 3")},
        {"keypad 2 button", "pdm", 0, 16, 3, 0, QStringLiteral("2 кейпад, кнопка #4(Horn)")},
        {"keypad 4 button 16", "pdm", 0, 18, 15, 0, QStringLiteral("4 кейпад, кнопка #16(K4B16)")},
        {"keypad button past the table", "pdm", 0, 15, 16, 0, F011},
        {"module data 0", "pdm", 0, 19, 0, 0, QStringLiteral("PDM: Температура")},
        {"module data 1", "pdm", 0, 19, 1, 0, QStringLiteral("PDM: Общий ток")},
        {"module data 2", "pdm", 0, 19, 2, 0, QStringLiteral("PDM: Напряжение")},
        {"module data 3", "pdm", 0, 19, 3, 0, QStringLiteral("PDM: CAN Velmo")},
        {"module data 4", "pdm", 0, 19, 4, 0, QStringLiteral("PDM: CAN ECU")},
        {"module data 7", "pdm", 0, 19, 7, 0, QStringLiteral("PDM: ")},
        {"keypad 1 input", "pdm", 0, 20, 0, 0, QStringLiteral("1 кейпад, цифровой вход #1(Door)")},
        {"keypad 4 input 24", "pdm", 0, 23, 23, 0, QStringLiteral("4 кейпад, цифровой вход #24(K4I24)")},
        {"keypad input past the table", "pdm", 0, 20, 24, 0, F013},
        {"keypad 1 analog input", "pdm", 0, 24, 0, 0, QStringLiteral("1 кейпад, аналоговый вход #1(Door)")},
        {"keypad 4 analog input 24", "pdm", 0, 27, 23, 0, QStringLiteral("4 кейпад, аналоговый вход #24(K4I24)")},
        {"keypad analog input past the table", "pdm", 0, 27, 24, 0, F015},
        {"CAN digital", "pdm", 0, 28, 0, 0, QStringLiteral("Вход PDM CAN #1(Clutch)")},
        {"CAN digital 32", "pdm", 0, 28, 31, 0, QStringLiteral("Вход PDM CAN #32(PD32)")},
        {"CAN digital past the table", "pdm", 0, 28, 32, 0, F026},
        // Channel kinds of the own dash.
        {"dash: module input", "dash", 0, 1, 0, 0, F001},
        {"dash: module analog input", "dash", 0, 2, 0, 0, F001},
        {"dash: module output", "dash", 0, 3, 0, 0, F001},
        {"dash: output current", "dash", 0, 4, 0, 0, F001},
        {"dash: overcurrent flag", "dash", 0, 5, 0, 0, F001},
        {"dash: fault flag", "dash", 0, 10, 0, 0, F001},
        {"dash: function", "dash", 0, 7, 0, 0, QStringLiteral("Результат функции Velmo DashFn")},
        {"dash: function 60", "dash", 0, 7, 59, 0, QStringLiteral("Результат функции Velmo LastFn")},
        {"dash: function past the table", "dash", 0, 7, 60, 0, F026},
        {"dash: counter", "dash", 0, 8, 0, 0, QStringLiteral("значение счетчика Velmo (DashFn)")},
        {"dash: counter past the table", "dash", 0, 8, 60, 0, F027},
        {"dash: CAN analog", "dash", 0, 9, 0, 0, F018},
        {"dash: custom sensor", "dash", 0, 11, 100, 0, QStringLiteral("Velmo, Oil,")},
        {"dash: custom sensor, ECU", "dash", 0, 14, 100, 0, QStringLiteral("ECU, Oil,")},
        {"dash: custom sensor 6", "dash", 0, 11, 105, 0, QStringLiteral("Velmo, Наддув,")},
        {"dash: custom sensor 32", "dash", 0, 11, 131, 0, QStringLiteral("Velmo, Last sensor,")},
        {"dash: custom sensor 33", "dash", 0, 11, 132, 0, F008},
        {"dash: custom sensor of a huge index", "dash", 0, 14, 0xFFFFFFFFu, 0, F008},
        {"dash: built-in sensor", "dash", 0, 11, 3, 0, QStringLiteral("Velmo, RPM,")},
        {"dash: keypad 1 button", "dash", 0, 15, 0, 0, QStringLiteral("1 кейпад, кнопка #1(Сигнал)")},
        {"dash: keypad 2 button 16", "dash", 0, 16, 15, 0, QStringLiteral("2 кейпад, кнопка #16(Wipers)")},
        {"dash: keypad button past the table", "dash", 0, 16, 16, 0, F011},
        {"dash: keypad 3 button", "dash", 0, 17, 0, 0, F010},
        {"dash: keypad 4 button", "dash", 0, 18, 0, 0, F010},
        {"dash: keypad 2 input", "dash", 0, 21, 4, 0, QStringLiteral("2 кейпад, цифровой вход #5(--)")},
        {"dash: keypad 3 input", "dash", 0, 22, 0, 0, F012},
        {"dash: keypad 2 analog input", "dash", 0, 25, 0, 0, QStringLiteral("2 кейпад, аналоговый вход #1(--)")},
        {"dash: keypad 3 analog input", "dash", 0, 26, 0, 0, F014},
        {"dash: keypad 4 analog input", "dash", 0, 27, 0, 0, F014},
        {"dash: CAN digital", "dash", 0, 28, 1, 0, QStringLiteral("Вход Velmo CAN #2(Brake)")},
        {"dash: CAN digital 32", "dash", 0, 28, 31, 0, QStringLiteral("Вход Velmo CAN #32(D32)")},
        {"dash: CAN digital past the table", "dash", 0, 28, 32, 0, F026},
        // Names read from another device.
        {"pdm reads dash function", "pdm", 0, 7, 0, 4, QStringLiteral("Velmo(500, Main dash): Результат функции Velmo DashFn")},
        {"pdm reads dash CAN analog", "pdm", 0, 9, 0, 4, F018},
        {"pdm reads module input of a dash", "pdm", 0, 1, 0, 4, F001},
        {"pdm reads dash CAN digital", "pdm", 0, 28, 1, 4, QStringLiteral("Velmo(500, Main dash): Вход Velmo CAN #2(Brake)")},
        {"pdm reads dash custom sensor", "pdm", 0, 11, 100, 4, QStringLiteral("Velmo(500, Main dash): Velmo, Oil,")},
        {"pdm reads second dash function", "pdm", 0, 8, 3, 5, QStringLiteral("Velmo(777, Second): значение счетчика Velmo (SecondFn)")},
        {"dash reads module function", "dash", 0, 7, 5, 1, QStringLiteral("PDM(1234, Front): Результат функции PDM FrontFn")},
        {"dash reads module keypad input", "dash", 0, 20, 0, 1, QStringLiteral("PDM(1234, Front): 1 кейпад, цифровой вход #1()")},
        {"dash reads module CAN analog", "dash", 0, 9, 0, 2, QStringLiteral("PDM(4321, Rear): Данные PDM CAN #1(Boost)")},
        {"dash reads module keypad 3 button", "dash", 0, 17, 3, 2, QStringLiteral("PDM(4321, Rear): 3 кейпад, кнопка #4()")},
        {"error of a linked device has no prefix", "dash", 0, 7, 200, 1, F026},
    };
    // own is stored as a plain char pointer in Row and is widened from Latin-1 into the QString
    // column.
    for (const Row &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.own) << r.slot << r.type << r.channel << r.src << r.expected;
}

void TestLogic::channelName()
{
    QFETCH(QString, own);
    QFETCH(int, slot);
    QFETCH(uint, type);
    QFETCH(uint, channel);
    QFETCH(uint, src);
    QFETCH(QString, expected);

    // A new fixture per row, so the images a row sees are exactly what fillInstallation wrote.
    LogicFixture fx;
    fx.fillInstallation();
    // Selects the device kind and slot whose point of view the Logic takes. "none" selects no
    // device, which answers F001.
    fx.own(own, slot);
    // No context is passed here, so Logic resolves the source code itself and prefixes answers
    // that come from another device.
    QCOMPARE(fx.logic.get_channel_name(type, channel, src), expected);
}

// Each row removes one thing Logic needs: the host kernel, the image block, or both, or an owner
// of "none".
void TestLogic::unusableDescriber_data()
{
    QTest::addColumn<bool>("withKernel");
    QTest::addColumn<bool>("withImages");
    QTest::addColumn<QString>("own");
    QTest::newRow("neither") << false << false << "pdm";
    QTest::newRow("no kernel") << false << true << "pdm";
    QTest::newRow("no images, module") << true << false << "pdm";
    QTest::newRow("no images, dash") << true << false << "dash";
    QTest::newRow("no device") << true << true << "none";
}

void TestLogic::unusableDescriber()
{
    QFETCH(bool, withKernel);
    QFETCH(bool, withImages);
    QFETCH(QString, own);

    LogicFixture fx;
    fx.fillInstallation();
    fx.own(own, 0);
    // A second Logic built from the fixture's host and block, each replaced by nullptr as the row
    // asks. fx.logic is left untouched.
    Logic logic(withKernel ? &fx.host : nullptr, withImages ? fx.block.get() : nullptr);
    // Constant 5 would answer the "always" text on a usable module owner. Here F001 comes back
    // instead.
    QCOMPARE(logic.get_channel_name(6, 5, 0), F001);
    // Source code 6 answers F005 on a usable describer. Here the unusable check wins and F001
    // comes back.
    QCOMPARE(logic.get_channel_name(12, 0, 6), F001);
    QCOMPARE(logic.get_func_description(0), F001);
    FunctionSourceContext context;
    // The link check fails the same way and leaves the context with no function and no image
    // pointers.
    QCOMPARE(logic.linkErrorText(0, 0, context), F001);
    QVERIFY(!context.function);
    QVERIFY(!context.dashImage);
    QVERIFY(!context.pdmImage);
}

// Every name field is filled to its full size with no terminator. The expected strings show Logic
// stops at each field's size: 32 for an output name, 40 for a function name, 24 for a sensor short
// name, 32 for a device name.
void TestLogic::namesWithoutTerminator()
{
    LogicFixture fx;
    fx.fillInstallation();
    fx.own(QStringLiteral("pdm"), 0);
    PdmSettingsStruct &p = fx.pdm(0);
    std::memset(p.outputs[0].outputName, 'A', sizeof p.outputs[0].outputName);
    // The field right after the name holds non-zero bytes. Had the read gone past the name, they
    // would show up in the result.
    p.outputs[0].configBits = 0x41424344;      // letters right behind the name
    QCOMPARE(fx.logic.get_channel_name(3, 0, 0), "Выход PDM #1(" + QString(32, QLatin1Char('A')) + ")");

    std::memset(p.functions[0].functionName, 'F', sizeof p.functions[0].functionName);
    p.functions[0].configBits = 0x45464748;
    QCOMPARE(fx.logic.get_channel_name(7, 0, 0), "Результат функции PDM " + QString(40, QLatin1Char('F')));

    // The 24-byte short name of a custom sensor, followed by other fields.
    fx.own(QStringLiteral("dash"), 0);
    // customSensors[2] is channel 102, since custom sensors start at channel 100 in the dash rows.
    SensorConfigStruct &s = fx.dash(0).customSensors[2];
    std::memset(s.customShortName, 'S', sizeof s.customShortName);
    // The fields after the short name are set to letters, so an overrun would change the text.
    s.analogTableID = 'X';
    s.inputDataSource = 'Y';
    QCOMPARE(fx.logic.get_channel_name(11, 102, 0), "Velmo, " + QString(24, QLatin1Char('S')) + ",");

    // Device names in prefixes, 32 bytes without a terminator.
    std::memset(fx.pdm(1).otherSettings.deviceName, 'N', sizeof fx.pdm(1).otherSettings.deviceName);
    // The field written after the device name also holds non-zero bytes. The prefix still shows
    // serial 1234 and exactly 32 name characters.
    fx.pdm(1).otherSettings.pdmsSerial[0] = 0x4d4d;
    // Source 1 from dash slot 0 reaches module slot 1, as in the "dash code 1" row.
    QCOMPARE(fx.logic.get_channel_name(12, 0, 1),
             "PDM(1234, " + QString(32, QLatin1Char('N')) + "): Velmo: цифровой вход #1");
}

void TestLogic::handedInContext()
{
    LogicFixture fx;
    fx.fillInstallation();
    fx.own(QStringLiteral("dash"), 0);

    FunctionSourceContext context;
    // With no function record (id 0xFFFFFFFF) and source 1 on a dash owner, the call reports no
    // error and fills the context. The context gets kind 4, the linked module's serial, a pointer
    // to its image and the prefix that would be shown.
    QCOMPARE(fx.logic.linkErrorText(0xFFFFFFFFu, 1, context), QString());
    QVERIFY(!context.function);
    QCOMPARE(context.sourceKind, quint8(4));
    QCOMPARE(context.pdmSerial, quint16(1234));
    QCOMPARE(context.pdmImage, &fx.pdm(1));
    QVERIFY(!context.dashImage);
    QCOMPARE(context.prefix, QStringLiteral("PDM(1234, Front): "));

    // Used as it is: no prefix, no second resolution (the source argument
    // would name another device), and an error stays alone.
    QCOMPARE(fx.logic.get_channel_name(3, 2, 2, &context), QStringLiteral("Выход PDM #3(Horn)"));
    // The empty brackets show the name is read from the context's module, which has no name in
    // that CAN slot. A dash owner on its own answers F018 for this kind.
    QCOMPARE(fx.logic.get_channel_name(9, 0, 0, &context), QStringLiteral("Данные PDM CAN #1()"));
    // Even with a prefix in the context, the error text comes back without it.
    QCOMPARE(fx.logic.get_channel_name(0, 0, 0, &context), CHN001);

    // A sensor channel sets the context's float flag from the sensor.
    FunctionSourceContext dashContext;
    // Source 0 on a dash owner keeps the own dash: kind 0 and no prefix.
    QCOMPARE(fx.logic.linkErrorText(0xFFFFFFFFu, 0, dashContext), QString());
    QCOMPARE(dashContext.sourceKind, quint8(0));
    QCOMPARE(dashContext.dashImage, &fx.dash(0));
    QCOMPARE(dashContext.prefix, QString());
    // isFloat is rewritten by every sensor query, so it is checked right after each one. Custom
    // sensor 105 sets it, ECU custom 100 clears it, built-in 4 sets it and built-in 3 clears it.
    QCOMPARE(fx.logic.get_channel_name(11, 105, 0, &dashContext), QStringLiteral("Velmo, Наддув,"));
    QVERIFY(dashContext.isFloat);
    QCOMPARE(fx.logic.get_channel_name(14, 100, 0, &dashContext), QStringLiteral("ECU, Oil,"));
    QVERIFY(!dashContext.isFloat);
    QCOMPARE(fx.logic.get_channel_name(11, 4, 0, &dashContext), QStringLiteral("Velmo, Lambda,"));
    QVERIFY(dashContext.isFloat);
    QCOMPARE(fx.logic.get_channel_name(11, 3, 0, &dashContext), QStringLiteral("Velmo, RPM,"));
    QVERIFY(!dashContext.isFloat);

    // The own function record is found when its id names one.
    FunctionSourceContext recordContext;
    // Id 59 is the last of the dash's 60 function records. The "dash: function 60" row names the
    // same record.
    QCOMPARE(fx.logic.linkErrorText(59, -1, recordContext), QString());
    QCOMPARE(recordContext.function, &fx.dash(0).extra.functions[59]);
    FunctionSourceContext noRecord;
    // Id 60 is past the table, so the call answers F001 and stores no record.
    QCOMPARE(fx.logic.linkErrorText(60, -1, noRecord), F001);
    QVERIFY(!noRecord.function);
}

// Kind 255 stands for no resolved source. Kinds 0 and 4 claim a dash or a module while the
// matching image pointer stays null.
void TestLogic::handedInContextWithoutSource_data()
{
    QTest::addColumn<int>("sourceKind");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("expected");

    // No kind resolved: the kind's own error.
    QTest::newRow("none: function") << 255 << 7u << F026;
    QTest::newRow("none: counter") << 255 << 8u << F027;
    QTest::newRow("none: CAN analog") << 255 << 9u << F029;
    QTest::newRow("none: button") << 255 << 15u << F011;
    QTest::newRow("none: keypad input") << 255 << 20u << F013;
    QTest::newRow("none: keypad analog") << 255 << 24u << F015;
    QTest::newRow("none: CAN digital") << 255 << 28u << F026;
    QTest::newRow("none: module input") << 255 << 1u << F001;
    QTest::newRow("none: custom sensor") << 255 << 11u << F009;
    // A dash source without a dash image.
    QTest::newRow("dash: function") << 0 << 7u << F001;
    QTest::newRow("dash: counter") << 0 << 8u << F001;
    QTest::newRow("dash: button") << 0 << 15u << F001;
    QTest::newRow("dash: CAN digital") << 0 << 28u << F001;
    // Kind 21 answers without a dash image, and its "--" name matches the own-dash keypad 2 rows.
    QTest::newRow("dash: keypad input") << 0 << 21u << QStringLiteral("2 кейпад, цифровой вход #1(--)");
    // A module source without a module image.
    QTest::newRow("pdm: module input") << 4 << 1u << F001;
    QTest::newRow("pdm: output") << 4 << 3u << F001;
    QTest::newRow("pdm: function") << 4 << 7u << F001;
    QTest::newRow("pdm: CAN analog") << 4 << 9u << F001;
    QTest::newRow("pdm: button") << 4 << 16u << F001;
    QTest::newRow("pdm: keypad input") << 4 << 20u << F001;
    QTest::newRow("pdm: keypad analog") << 4 << 25u << F001;
    QTest::newRow("pdm: CAN digital") << 4 << 28u << F001;
}

void TestLogic::handedInContextWithoutSource()
{
    QFETCH(int, sourceKind);
    QFETCH(uint, type);
    QFETCH(QString, expected);

    LogicFixture fx;
    fx.fillInstallation();
    fx.own(QStringLiteral("pdm"), 0);
    FunctionSourceContext context;
    context.sourceKind = quint8(sourceKind);
    // Set so that any answer leaking the context's prefix would fail. No expected text contains
    // it.
    context.prefix = QStringLiteral("never shown: ");
    QCOMPARE(fx.logic.get_channel_name(type, 0, 0, &context), expected);
}

void TestLogic::constantFollowsTheRecord_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("IfTrue 1") << int(VelmoEnums::IfTrue) << 1 << QStringLiteral("Всегда активен");
    QTest::newRow("IfTrue 0") << int(VelmoEnums::IfTrue) << 0 << QStringLiteral("Никогда");
    QTest::newRow("IfFalse 1") << int(VelmoEnums::IfFalse) << 1 << QStringLiteral("Никогда");
    QTest::newRow("IfFalse 0") << int(VelmoEnums::IfFalse) << 0 << QStringLiteral("Всегда активен");
    QTest::newRow("IfFlash 1") << int(VelmoEnums::IfFlash) << 1 << QStringLiteral("Постоянное переключение, мигание..");
    QTest::newRow("IfFlash 0") << int(VelmoEnums::IfFlash) << 0 << QStringLiteral("Никогда");
    QTest::newRow("IfEqual") << int(VelmoEnums::IfEqual) << 1 << QString();
    QTest::newRow("IfToggle") << int(VelmoEnums::IfToggle) << 1 << QString();
}

void TestLogic::constantFollowsTheRecord()
{
    QFETCH(int, op);
    QFETCH(int, channel);
    QFETCH(QString, expected);

    LogicFixture fx;
    fx.fillInstallation();
    fx.own(QStringLiteral("pdm"), 0);
    // Function 10 of the own module becomes global with a constant input. The row's operator and
    // channel then decide its text.
    PdmFunctionStruct &f = fx.pdm(0).functions[10];
    f.configBits = 1u << VelmoEnums::FunctionIsGlobal;
    f.inChannelType = VelmoEnums::ChannelType_Constant;
    f.inChannel = quint8(channel);
    f.conditionOperator = quint8(op);

    FunctionSourceContext context;
    // Fills the context's function pointer from record 10. The empty result means the link is
    // accepted.
    QCOMPARE(fx.logic.linkErrorText(10, -1, context), QString());
    // The record's channel counts, not the argument.
    QCOMPARE(fx.logic.get_channel_name(6, channel ? 0u : 7u, 0, &context), expected);
}

void TestLogic::everyChannelStaysInsideTheBlock()
{
    // Every kind, channel and source code on every own slot answers some
    // text; the block is allocated at its exact size, so the sanitizer build
    // fails on any read past a slot's table or past the block.
    LogicFixture fx;
    // The serials the fill below wipes out are set again afterwards.
    fx.fillInstallation();
    // Names everywhere without terminators, so an overrun would keep reading.
    std::memset(fx.block.get(), 'Z', LinkedImages::BlockSize);
    // Serials are set again after the fill so that some source codes reach a slot while others
    // still find none. dash(0) links 1234, which is pdm(1). pdm(2) links 777, which is dash(1).
    fx.dash(0).commonSettings.velmoSerialNum = 500;
    fx.dash(1).commonSettings.velmoSerialNum = 777;
    fx.pdm(0).otherSettings.pdmSerialNumber = 4321;
    fx.pdm(1).otherSettings.pdmSerialNumber = 1234;
    fx.pdm(2).otherSettings.pdmSerialNumber = 0x5a5a;
    fx.dash(0).commonSettings.pdmsSerial[0] = 1234;
    fx.pdm(2).otherSettings.velmoSerial[0] = 777;

    // Five owners cover three module slots and two dash slots.
    const struct { const char *own; int slot; } owners[] = {
        {"pdm", 0}, {"pdm", 1}, {"pdm", 2}, {"dash", 0}, {"dash", 1},
    };
    // Indexes near the 16-bit and 32-bit limits and on both sides of the sign bit, past any table.
    const uint huge[] = {300, 1000, 65535, 65536, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
    int answers = 0;
    for (const auto &owner : owners) {
        fx.own(QString::fromLatin1(owner.own), owner.slot);
        // Source codes 0 to 6 include the unknown 6. Kinds 0 to 33 go past the last known kind.
        // Channels up to 259 pass the largest table and the 256 wrap.
        for (uint src = 0; src <= 6; ++src) {
            for (uint type = 0; type <= 33; ++type) {
                for (uint channel = 0; channel < 260; ++channel) {
                    // Every path answers either a name or an error text, so an empty string fails
                    // the test just like an overrun does.
                    QVERIFY(!fx.logic.get_channel_name(type, channel, src).isEmpty());
                    // Counts only the dense loop: 5 owners × 7 codes × 34 kinds × 260 channels =
                    // 309400.
                    ++answers;
                }
                for (uint channel : huge)
                    QVERIFY(!fx.logic.get_channel_name(type, channel, src).isEmpty());
            }
        }
        // The descriptions are discarded. Only the sanitizer judges these calls.
        for (uint id = 0; id < 260; ++id)
            fx.logic.get_func_description(id);
    }
    // Proves the loops ran, so the test cannot pass vacuously.
    QVERIFY(answers > 0);
}

void TestLogic::uiFace()
{
    const QMetaObject &mo = Logic::staticMetaObject;
    // The "QML.Element" class info with value "auto" is what registers Logic as a QML type under
    // its own name.
    const int info = mo.indexOfClassInfo("QML.Element");
    QVERIFY(info >= 0);
    QCOMPARE(QLatin1String(mo.classInfo(info).value()), QLatin1String("auto"));

    const int description = mo.indexOfMethod("get_func_description(uint)");
    const int channel = mo.indexOfMethod("get_channel_name(uint,uint,uint)");
    // Both methods are declared by Logic itself rather than inherited, and get_channel_name comes
    // after get_func_description.
    QVERIFY(description >= mo.methodOffset());
    QVERIFY(channel > description);
    QCOMPARE(mo.method(description).methodType(), QMetaMethod::Slot);
    QCOMPARE(mo.method(channel).methodType(), QMetaMethod::Slot);
    QCOMPARE(mo.method(description).returnType(), int(QMetaType::QString));
    // Logic adds exactly two methods to its meta-object, so QML can reach nothing else.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 2);
    // A Logic can be default-constructed with no parent, which QML needs to create it from "Logic
    // {}".
    QVERIFY(!Logic().parent());
}

void TestLogic::createdByTheUi()
{
    registerVelmoTypes();
    // Any warning during the test, including a QML type or import problem, fails it.
    QTest::failOnWarning(QRegularExpression(".*"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The QML-created Logic has no host and no images, so both bindings answer F001, like the
    // "neither" row of unusableDescriber.
    component.setData("import QtQml\n"
                      "import VELMO 1.0\n"
                      "QtObject {\n"
                      "    property Logic logic: Logic {}\n"
                      "    readonly property string name: logic.get_channel_name(6, 5, 0)\n"
                      "    readonly property string description: logic.get_func_description(0)\n"
                      "}\n",
                      QUrl());
    // The scoped pointer owns the created object and deletes it before the engine goes away.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("name").toString(), F001);
    QCOMPARE(object->property("description").toString(), F001);
}

// The generated main runs every slot. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestLogic)
#include "tst_logic.moc"
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
