/*
 * Checks the sentences Logic::get_func_description builds for one function record, and
 * Logic::conditionText on its own. Each description row fills the chosen record of the own device,
 * which is slot 0 of a module or a dash in a fixture installation, and compares the exact text.
 * The text covers the channel kind, the operator, delays, scaling and the source device. Ids
 * outside the owner's table and the device "none" write into a scratch record and expect the F001
 * text. conditionText gets a bare context holding one record and fixed compare values.
 */
#include "logicfixture.h"
#include "testsupport.h"

#include <QtTest>

// Logic functions described in sentences.
class TestLogicDescription : public QObject
{
    Q_OBJECT
private slots:
    // Sets the application names before any test runs.
    void initTestCase();
    void description_data();
    void description();
    void conditionText_data();
    void conditionText();
};

namespace {

using E = VelmoEnums;

// Each mask sets one bit of configBits; rows OR them together, for example INV | GLB for an
// inverted global input.
constexpr quint32 INV = 1u << E::FunctionIsInvert;
constexpr quint32 CNT = 1u << E::FunctionIsCounter;
constexpr quint32 RISE = 1u << E::FunctionIsInChannelRisingEdge;
constexpr quint32 GLB = 1u << E::FunctionIsGlobal;
constexpr quint32 MIN = 1u << E::FunctionIsTimeMinutes;

// Expected whenever the function id cannot be found in the own device's table or there is no own
// device.
const QString F001 = QStringLiteral("ошибка #F001 опознования функции");

// One function record of the own device and the description expected of it.
struct Row
{
    const char *name;
    const char *own;        // "pdm" (slot 0), "dash" (slot 0) or "none"
    // Index into the owner's table: 200 for a module and 60 for a dash already lie past it.
    uint funcId;
    // A value of 0 leaves the record untouched, as the free-record row needs.
    quint32 bits;
    // Written to inChannelType and chooses the wording; kinds 13 and 30 expect no text.
    int type;
    // Written to inChannel. For example, input 30 lies past the fixture's inputs and gives the
    // CHN001 text in place of the channel name.
    int channel;
    // Written to conditionOperator; a pairing the kind does not describe gives the CND#01 text or
    // an empty result.
    int op;
    // Milliseconds printed with two decimals: 1500 gives 1.50, and 250 gives 0.25.
    int trueDelay;
    int falseDelay;
    // Printed as is, or divided by 100 where the channel is shown as a float. For example, 1550 on
    // output current reads 15.50, 95 on lambda reads 0.95, and temperature 80 stays 80.
    int value;
    // maxValue and minValue are printed only by hysteresis rows: 800 and 600 give the on and off
    // limits.
    int maxValue;
    int minValue;
    // Written to src_dev. With 0 the text has no device prefix; other codes add a prefix naming a
    // fixture device or give one of the error texts, depending on the owner.
    int src;
    QString expected;
};

} // namespace

void TestLogicDescription::initTestCase()
{
    TestSupport::setAppNames();
}

void TestLogicDescription::description_data()
{
    // Names the kind whose slot 0 becomes the own device, or "none".
    QTest::addColumn<QString>("own");
    QTest::addColumn<uint>("funcId");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("op");
    // The minutes bit changes only the unit of flash times, which become "мин", not the suffix of
    // the on and off delays, as the rows with MIN show.
    QTest::addColumn<int>("trueDelay");
    QTest::addColumn<int>("falseDelay");
    // For pulse rows the on delay becomes the pulse time, for example 2000 reads 2.00.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("src");
    // An empty string means the kind and operator pair produces no description.
    QTest::addColumn<QString>("expected");

    // Short aliases keep each row on one line; the numbers come from the enum, so their order is
    // not fixed here.
    const int T = E::IfTrue, F = E::IfFalse, EQ = E::IfEqual, NE = E::IfNotEqual, LT = E::IfLessThan,
              LE = E::IfLessThanOrEqual, GT = E::IfGreaterThan, GE = E::IfGreaterThanOrEqual, AND = E::IfAnd,
              FL = E::IfFlash, HY = E::IfHysteresis, PU = E::IfPulse, TG = E::IfToggle;

    // Rows for the own device's kinds, then channels, keypads, module data, and finally source
    // devices and their error texts.
    const Row rows[] = {
        // name, own, id, bits, kind, channel, operator, delays, value, max, min, src_dev
        {"function 200 of a module", "pdm", 200, GLB, 1, 0, T, 0, 0, 0, 0, 0, 0, F001},
        {"function 60 of a dash", "dash", 60, GLB, 1, 0, T, 0, 0, 0, 0, 0, 0, F001},
        {"no device", "none", 0, GLB, 1, 0, T, 0, 0, 0, 0, 0, 0, F001},
        {"counter", "pdm", 7, CNT | GLB, 1, 0, T, 100, 0, 0, 0, 0, 0, QStringLiteral("Счетчик: Cnt")},
        {"counter of another device", "pdm", 7, CNT | GLB, 7, 0, T, 0, 0, 0, 0, 0, 1, QStringLiteral("Счетчик: Cnt")},
        {"free record", "pdm", 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, QString()},
        // Module inputs.
        {"input active", "pdm", 20, GLB, 1, 0, T, 0, 0, 0, 0, 0, 0, QStringLiteral("Вход PDM #1(Start) активен")},
        {"input inverted with on delay", "pdm", 20, GLB | INV, 1, 0, T, 1500, 0, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #1(Start) активен (ИНВЕРТ.) (⬆1.50с)")},
        {"input inverted with both delays", "pdm", 20, GLB | INV, 1, 0, T, 1500, 250, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #1(Start) активен (ИНВЕРТ.) (⬆1.50с) (⬇0.25с)")},
        {"input with off delay only, minutes", "pdm", 20, GLB | MIN, 1, 0, T, 0, 250, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #1(Start) активен (⬇0.25с)")},
        {"input not active", "pdm", 20, GLB, 1, 0, F, 0, 0, 0, 0, 0, 0, QStringLiteral("Вход PDM #1(Start) не активен")},
        {"input flash in minutes", "pdm", 20, GLB | MIN, 1, 0, FL, 500, 1500, 0, 0, 0, 0,
         QStringLiteral("Переключение, мигание, если Вход PDM #1(Start) активен, (ДА = 0.50 мин, НЕТ = 1.50 мин)")},
        {"input flash inverted", "pdm", 20, GLB | INV, 1, 0, FL, 500, 1500, 0, 0, 0, 0,
         QStringLiteral("Переключение, мигание, если Вход PDM #1(Start) активен, (ДА = 0.50 сек, НЕТ = 1.50 сек) (ИНВЕРТ.)")},
        {"input pulse on rising edge", "pdm", 20, GLB | RISE, 1, 0, PU, 2000, 300, 0, 0, 0, 0,
         QStringLiteral("Импульс (по переднему фронту, Вход PDM #1(Start), время импульса = 2.00 сек)")},
        {"input toggle on falling edge", "pdm", 20, GLB, 1, 0, TG, 700, 700, 0, 0, 0, 0,
         QStringLiteral("Переключатель(по заднему фронту, Вход PDM #1(Start))")},
        {"input and: only inversion and delay", "pdm", 20, GLB | INV, 1, 0, AND, 500, 0, 0, 0, 0, 0,
         QStringLiteral(" (ИНВЕРТ.) (⬆0.50с)")},
        {"input past the table", "pdm", 20, GLB, 1, 30, T, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Unknown error #CHN001 активен")},
        {"analog greater", "pdm", 20, GLB, 2, 1, GT, 0, 0, 700, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение больше 700")},
        {"analog equal", "pdm", 20, GLB, 2, 1, EQ, 0, 0, 65535, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение равно 65535")},
        {"analog not equal", "pdm", 20, GLB, 2, 1, NE, 0, 0, 1, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение не равно 1")},
        {"analog less", "pdm", 20, GLB, 2, 1, LT, 0, 0, 2, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение меньше 2")},
        {"analog less or equal", "pdm", 20, GLB, 2, 1, LE, 0, 0, 3, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение меньше или равно 3")},
        {"analog greater or equal", "pdm", 20, GLB, 2, 1, GE, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp), значение больше или равно 0")},
        {"analog hysteresis", "pdm", 20, GLB, 2, 1, HY, 0, 0, 0, 800, 600, 0,
         QStringLiteral("Вход PDM #2(Temp) гистерезис, вкл. если > 800, выкл. если < 600")},
        {"analog with a switch operator", "pdm", 20, GLB, 2, 1, T, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp) error CND#01 ")},
        {"analog bit and", "pdm", 20, GLB, 2, 1, E::IfBitAnd, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Вход PDM #2(Temp) error CND#01 ")},
        // Outputs.
        {"output active", "pdm", 20, GLB, 3, 0, T, 0, 0, 0, 0, 0, 0, QStringLiteral("Выход PDM #1(Main) активен")},
        {"output pulse", "pdm", 20, GLB, 3, 0, PU, 500, 0, 0, 0, 0, 0,
         QStringLiteral("Импульс (по заднему фронту, Выход PDM #1(Main), время импульса = 0.50 сек)")},
        {"output toggle is not served", "pdm", 20, GLB, 3, 0, TG, 500, 0, 0, 0, 0, 0, QString()},
        {"output current greater", "pdm", 20, GLB, 4, 1, GT, 0, 0, 1550, 0, 0, 0,
         QStringLiteral("Ток вых. PDM #2(Fan) больше 15.50")},
        {"output current hysteresis", "pdm", 20, GLB, 4, 1, HY, 0, 0, 0, 1000, 500, 0,
         QStringLiteral("Ток вых. PDM #2(Fan) гистерезис, вкл. если > 10.00, выкл. если < 5.00")},
        {"overcurrent flag flash", "pdm", 20, GLB, 5, 1, FL, 1000, 2000, 0, 0, 0, 0,
         QStringLiteral("Переключение, мигание, если Флаг перегрузки вых. PDM #2(Fan) активен, (ДА = 1.00 сек, НЕТ = 2.00 сек)")},
        {"overcurrent flag pulse is not served", "pdm", 20, GLB, 5, 1, PU, 500, 0, 0, 0, 0, 0, QString()},
        {"fault flag not active", "pdm", 20, GLB, 10, 1, F, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Флаг ошибки вых. PDM #2(Fan) не активен")},
        {"fault flag toggle is not served", "pdm", 20, GLB | INV, 10, 1, TG, 0, 0, 0, 0, 0, 0,
         QStringLiteral(" (ИНВЕРТ.)")},
        // Constants, functions, counters.
        {"constant always", "pdm", 20, GLB, 6, 1, T, 1000, 0, 0, 0, 0, 0, QStringLiteral("Всегда активен (⬆1.00с)")},
        {"constant never", "pdm", 20, GLB, 6, 0, T, 0, 0, 0, 0, 0, 0, QStringLiteral("Никогда")},
        {"constant flash", "pdm", 20, GLB, 6, 3, FL, 1000, 0, 0, 0, 0, 0,
         QStringLiteral("Постоянное переключение, мигание..")},
        {"function toggle", "pdm", 20, GLB, 7, 0, TG, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Переключатель(по заднему фронту, Результат функции PDM Lights)")},
        {"function true", "pdm", 20, GLB, 7, 0, T, 0, 0, 0, 0, 0, 0, QStringLiteral("Результат функции PDM Lights = ДА")},
        {"function false", "pdm", 20, GLB, 7, 0, F, 0, 0, 0, 0, 0, 0, QStringLiteral("Результат функции PDM Lights = НЕТ")},
        {"function flash", "pdm", 20, GLB, 7, 0, FL, 1000, 2000, 0, 0, 0, 0,
         QStringLiteral("Переключение, мигание, если Результат функции PDM Lights = ДА, (ДА = 1.00 сек, НЕТ = 2.00 сек)")},
        {"counter value", "pdm", 20, GLB, 8, 7, GE, 0, 0, 10, 0, 0, 0,
         QStringLiteral("значение счетчика PDM (Cnt) больше или равно 10")},
        {"CAN analog", "pdm", 20, GLB, 9, 0, EQ, 0, 0, 5, 0, 0, 0,
         QStringLiteral("Данные PDM CAN #1(Boost), значение равно 5")},
        {"CAN analog of a dash", "dash", 20, GLB, 9, 0, EQ, 0, 0, 5, 0, 0, 0,
         QStringLiteral("ошибка #F018 опознования функции, значение равно 5")},
        // Dash channels and sensors.
        {"dash input state", "pdm", 20, GLB | INV, 12, 0, T, 1000, 0, 0, 0, 0, 0, QStringLiteral(" (ИНВЕРТ.) (⬆1.00с)")},
        {"dash output state", "pdm", 20, GLB, 13, 0, F, 0, 0, 0, 0, 0, 0, QString()},
        {"float custom sensor", "dash", 20, GLB, 11, 105, GT, 0, 0, 1234, 0, 0, 0,
         QStringLiteral("Velmo, Наддув, больше 12.34")},
        {"whole custom sensor", "dash", 20, GLB, 11, 100, GT, 0, 0, 1234, 0, 0, 0,
         QStringLiteral("Velmo, Oil, больше 1234")},
        {"float built-in sensor via ECU", "pdm", 20, GLB, 14, 4, LT, 0, 0, 95, 0, 0, 0,
         QStringLiteral("ECU, Lambda, меньше 0.95")},
        {"built-in sensor hysteresis", "pdm", 20, GLB, 11, 3, HY, 0, 0, 0, 7000, 6500, 0,
         QStringLiteral("Velmo, RPM, гистерезис, вкл. если > 7000, выкл. если < 6500")},
        {"missing sensor", "pdm", 20, GLB, 11, 5, GT, 0, 0, 1, 0, 0, 0,
         QStringLiteral("ошибка #F009 опознования функции больше 1")},
        // Keypads and CAN inputs.
        {"button active", "pdm", 20, GLB, 16, 3, T, 0, 0, 0, 0, 0, 0, QStringLiteral("2 кейпад, кнопка #4(Horn) активна")},
        {"button not active", "pdm", 20, GLB, 16, 3, F, 0, 0, 0, 0, 0, 0,
         QStringLiteral("2 кейпад, кнопка #4(Horn) не активна")},
        {"button flash", "pdm", 20, GLB, 16, 3, FL, 250, 250, 0, 0, 0, 0,
         QStringLiteral("Переключение, мигание, если 2 кейпад, кнопка #4(Horn) активна, (ДА = 0.25 сек, НЕТ = 0.25 сек)")},
        {"button toggle on rising edge", "pdm", 20, GLB | RISE, 16, 3, TG, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Переключатель(по переднему фронту, 2 кейпад, кнопка #4(Horn))")},
        {"keypad input", "pdm", 20, GLB, 20, 0, T, 0, 0, 0, 0, 0, 0,
         QStringLiteral("1 кейпад, цифровой вход #1(Door) активен")},
        {"keypad analog equal", "pdm", 20, GLB, 24, 0, EQ, 0, 0, 300, 0, 0, 0,
         QStringLiteral("1 кейпад, аналоговый вход #1(Door), значение равно 300")},
        {"keypad analog greater or equal", "pdm", 20, GLB, 24, 0, GE, 0, 0, 301, 0, 0, 0,
         QStringLiteral("1 кейпад, аналоговый вход #1(Door), значение больше или равно 301")},
        {"keypad analog hysteresis", "pdm", 20, GLB, 24, 0, HY, 0, 0, 0, 800, 600, 0,
         QStringLiteral("1 кейпад, аналоговый вход #1(Door) гистерезис, включение если > 800, выключение если < 600")},
        {"keypad analog with a switch operator", "pdm", 20, GLB, 24, 0, T, 0, 0, 0, 0, 0, 0,
         QStringLiteral("1 кейпад, аналоговый вход #1(Door)")},
        {"CAN digital", "pdm", 20, GLB, 28, 0, T, 0, 0, 0, 0, 0, 0, QStringLiteral("Вход PDM CAN #1(Clutch) активен")},
        {"dash CAN digital", "pdm", 20, GLB, 29, 2, F, 0, 0, 0, 0, 0, 0,
         QStringLiteral("Velmo цифровой вход # 3 не активен")},
        {"kind 30", "pdm", 20, GLB, 30, 0, T, 0, 0, 0, 0, 0, 0, QString()},
        // Module data.
        {"battery voltage less", "pdm", 20, GLB, 19, 2, LT, 0, 0, 1150, 0, 0, 0,
         QStringLiteral("PDM: Напряжение, значение меньше 11.50")},
        {"temperature less", "pdm", 20, GLB, 19, 0, LT, 0, 0, 80, 0, 0, 0,
         QStringLiteral("PDM: Температура, значение меньше 80")},
        {"battery voltage hysteresis", "pdm", 20, GLB, 19, 2, HY, 0, 0, 0, 1400, 1200, 0,
         QStringLiteral("PDM: Напряжение гистерезис, вкл. если > 14.00, выкл. если < 12.00")},
        {"total current hysteresis", "pdm", 20, GLB, 19, 1, HY, 0, 0, 0, 1400, 1200, 0,
         QStringLiteral("PDM: Общий ток гистерезис, вкл. если > 1400, выкл. если < 1200")},
        {"ECU online", "pdm", 20, GLB, 19, 4, T, 0, 0, 0, 0, 0, 0, QStringLiteral("PDM: CAN ECU, если активен")},
        {"dash offline", "pdm", 20, GLB, 19, 3, F, 0, 0, 0, 0, 0, 0, QStringLiteral("PDM: CAN Velmo, если не активен")},
        {"module data and", "pdm", 20, GLB, 19, 4, AND, 0, 0, 0, 0, 0, 0, QStringLiteral("PDM: CAN ECU")},
        // Source devices.
        {"dash reads a module", "dash", 5, GLB, 3, 2, T, 0, 0, 0, 0, 0, 1,
         QStringLiteral("PDM(1234, Front): Выход PDM #3(Horn) активен")},
        {"module reads a dash", "pdm", 20, GLB, 7, 0, T, 0, 0, 0, 0, 0, 4,
         QStringLiteral("Velmo(500, Main dash): Результат функции Velmo DashFn = ДА")},
        {"prefix before an inverted channel-less text", "pdm", 20, GLB | INV, 12, 0, T, 0, 0, 0, 0, 0, 5,
         QStringLiteral("Velmo(777, Second):  (ИНВЕРТ.)")},
        {"module code 3", "pdm", 20, GLB, 1, 0, T, 0, 0, 0, 0, 0, 3, QStringLiteral("ошибка #F002 опознования функции")},
        {"dash code 5", "dash", 20, GLB, 1, 0, T, 0, 0, 0, 0, 0, 5, QStringLiteral("ошибка #F003 опознования функции")},
        {"code 6", "pdm", 20, GLB, 1, 0, T, 0, 0, 0, 0, 0, 6, QStringLiteral("ошибка #F005 опознования функции")},
        {"wrong serial", "pdm", 20, GLB, 1, 0, T, 0, 0, 0, 0, 0, 2,
         QStringLiteral("Ошибка, проверьте верно ли указан серийный номер Rokta в настройках PDM, раздел 'Связь с другими Rokta'")},
    };
    // bits is cast to uint to match the column type; QFETCH of a mismatched type would fail.
    for (const Row &r : rows) {
        QTest::newRow(r.name) << QString::fromLatin1(r.own) << r.funcId << uint(r.bits) << r.type << r.channel << r.op
                              << r.trueDelay << r.falseDelay << r.value << r.maxValue << r.minValue << r.src
                              << r.expected;
    }
}

void TestLogicDescription::description()
{
    QFETCH(QString, own);
    QFETCH(uint, funcId);
    QFETCH(uint, bits);
    QFETCH(int, type);
    QFETCH(int, channel);
    QFETCH(int, op);
    QFETCH(int, trueDelay);
    QFETCH(int, falseDelay);
    QFETCH(int, value);
    QFETCH(int, maxValue);
    QFETCH(int, minValue);
    QFETCH(int, src);
    QFETCH(QString, expected);

    // A fresh fixture per row, so edits from one row never reach another.
    LogicFixture fx;
    // Fills the names the texts quote, such as Start, Temp, Main, Fan, Lights and Cnt.
    fx.fillInstallation();
    fx.own(own, 0);
    // Zero-initialised, so rows outside the owner's table change nothing the description reads.
    PdmFunctionStruct scratch{};
    // The dash table takes ids below 60 and the module table ids below 200; anything else, or the
    // device "none", falls to scratch.
    PdmFunctionStruct &f = own == QLatin1String("dash") && funcId < 60 ? fx.dash(0).extra.functions[funcId]
                         : own == QLatin1String("pdm") && funcId < 200 ? fx.pdm(0).functions[funcId]
                                                                       : scratch;
    if (bits != 0) {
        // Record 7 keeps the fixture's name, which the counter rows print for themselves and the
        // counter-value row reads through channel 7.
        if (funcId != 7)
            FixedText::write(f.functionName, QStringLiteral("Описание"));
        f.configBits = bits;
        f.inChannelType = quint8(type);
        f.inChannel = quint8(channel);
        f.conditionOperator = quint8(op);
        f.trueDelayHystOrFlash = quint16(trueDelay);
        f.falseDelayHystOrFlash = quint16(falseDelay);
        f.constValueToCompareWith = quint16(value);
        f.constMaxValueToCompareWith = quint16(maxValue);
        f.constMinValueToCompareWith = quint16(minValue);
        f.src_dev = quint8(src);
        f.additionalInChannelType = E::ChannelType_Doz124LogicInput;   // never part of the text
        // Set beside the additional channel kind to show that neither value reaches the text.
        f.additionalConstValueToCompareWith = 4242;
    }
    // Only the id is passed, so the record is found through the own device set by fx.own.
    QCOMPARE(fx.logic.get_func_description(funcId), expected);
}

void TestLogicDescription::conditionText_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<QString>("expected");

    // Compare operators put the prefix first. The float flag prints 1234 as 12.34, dividing by 100
    // with two decimals.
    QTest::newRow("equal") << int(E::IfEqual) << false << QStringLiteral("<p> равно 1234");
    QTest::newRow("equal, float") << int(E::IfEqual) << true << QStringLiteral("<p> равно 12.34");
    QTest::newRow("not equal") << int(E::IfNotEqual) << false << QStringLiteral("<p> не равно 1234");
    QTest::newRow("less") << int(E::IfLessThan) << true << QStringLiteral("<p> меньше 12.34");
    QTest::newRow("less or equal") << int(E::IfLessThanOrEqual) << false << QStringLiteral("<p> меньше или равно 1234");
    QTest::newRow("greater") << int(E::IfGreaterThan) << false << QStringLiteral("<p> больше 1234");
    QTest::newRow("greater or equal") << int(E::IfGreaterThanOrEqual) << true << QStringLiteral("<p> больше или равно 12.34");
    // Hysteresis drops the prefix and uses the max and min values: 65535 gives 655.35 and 5 gives
    // 0.05 when float.
    QTest::newRow("hysteresis") << int(E::IfHysteresis) << false
                                << QStringLiteral(" гистерезис, вкл. если > 65535, выкл. если < 5");
    QTest::newRow("hysteresis, float") << int(E::IfHysteresis) << true
                                       << QStringLiteral(" гистерезис, вкл. если > 655.35, выкл. если < 0.05");
    // Each listed operator number gets the same error text, also without the prefix.
    for (int op : {0, 1, 8, 9, 10, 11, 13, 14, 15, 16, 255})
        QTest::newRow(qPrintable(QStringLiteral("operator %1").arg(op))) << op << false << QStringLiteral(" error CND#01 ");
}

void TestLogicDescription::conditionText()
{
    QFETCH(int, op);
    QFETCH(bool, isFloat);
    QFETCH(QString, expected);

    // Zeroed, then only the operator and the three compare values are set; the text is expected
    // from these alone.
    PdmFunctionStruct f{};
    f.conditionOperator = quint8(op);
    f.constValueToCompareWith = 1234;
    f.constMaxValueToCompareWith = 65535;
    f.constMinValueToCompareWith = 5;
    // The context keeps a pointer to f, so f must outlive the call below.
    FunctionSourceContext context;
    context.function = &f;
    context.isFloat = isFloat;
    // No fixture is set up for this test; conditionText is given everything through its arguments.
    Logic logic;
    QCOMPARE(logic.conditionText(QStringLiteral("<p>"), context), expected);
}

QTEST_MAIN(TestLogicDescription)
#include "tst_logicdescription.moc"
