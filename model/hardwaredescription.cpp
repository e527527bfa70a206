/*
 * Builds the constant hardware descriptions the UI reads. One builder produces the two
 * power-module variants, and each is cached in a function-local static; the two dash pin maps
 * share one layout builder. fillPdmHardwareDescription flattens a variant into parallel lists
 * keyed by name. pdmBoardInfoMap decodes a raw little-endian board-info block, and
 * dashBoardDescription picks the dash map by board version.
 */
#include "hardwaredescription.h"

#include <QVariantList>
#include <QtEndian>

namespace {

// Both variants have 30 outputs and 20 inputs. Variant 1 differs only in the 20 A maximum of
// outputs 28 and 29 and in leaving output 6 at its loop defaults.
PdmHardwareDescription buildVariant(int variant)
{
    PdmHardwareDescription d;
    d.outputsCount = 30;
    static const char *const pins[30] = {
        "A-1_10", "A-3_11_12", "A-7_16", "A-9_17", "B-1_10", "B-3_12", "B-7_16", "B-9_17",
        "A-2", "A-4", "A-5", "A-6", "A-8", "A-26", "A-28", "A-30", "A-32", "A-34",
        "B-2", "B-4", "B-5", "B-6", "B-8", "B-26", "B-28", "B-30", "B-32", "B-34",
        "A-18_19", "B-24_25"};
    for (int o = 0; o < 30; ++o) {
        d.outputPins[o] = QString::fromLatin1(pins[o]);
        // Currents are assigned in three classes by index. Outputs 0–7 get 20/25 A and outputs
        // 8–27 get 8/10 A. Outputs 28–29 get 15 A recommended and are the only PWM outputs; for
        // example, output 29 in variant 2 ends with a 25 A maximum.
        if (o <= 7) {
            d.outputsRecommendedCurrent[o] = 20;
            d.outputsMaxCurrent[o] = 25;
        } else if (o <= 27) {
            d.outputsRecommendedCurrent[o] = 8;
            d.outputsMaxCurrent[o] = 10;
        } else {
            d.outputsRecommendedCurrent[o] = 15;
            d.outputsMaxCurrent[o] = variant == 1 ? 20 : 25;
            d.isOutputPwm[o] = true;
        }
    }
    // These overrides must follow the loop, which would otherwise reset them. Output 1 rises to
    // 25/30 A in both variants. In every variant but 1, output 6 gets pin B-7_15_16 and also 25/30
    // A.
    d.outputsRecommendedCurrent[1] = 25;
    d.outputsMaxCurrent[1] = 30;
    if (variant != 1) {
        d.outputPins[6] = QStringLiteral("B-7_15_16");
        d.outputsRecommendedCurrent[6] = 25;
        d.outputsMaxCurrent[6] = 30;
    }

    d.inputsCount = 20;
    d.bootInputIndex = 19;
    static const char *const inputPins[20] = {
        "A-33", "A-22", "B-21", "B-20", "B-19", "B-29", "B-22", "B-23", "B-31", "B-33",
        "B-27", "B-18", "B-13", "B-11", "A-15", "A-24", "A-23", "A-27", "A-31", "A-25"};
    for (int i = 0; i < 20; ++i) {
        d.inputsPins[i] = QString::fromLatin1(inputPins[i]);
        // Mode masks are set by input index: inputs 0–9 get 7, inputs 10–18 get 6, and input 19,
        // the boot input, gets 4.
        d.inputsAvailableModes[i] = i <= 9 ? 7 : i <= 18 ? 6 : 4;
    }
    return d;
}

QVariantList texts(std::initializer_list<const char *> list)
{
    QVariantList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

// Descriptions and pins are paired by index, so each caller passes 11 analog and 4 frequency pins.
// inputIndex numbers the frequency inputs 0 to 3.
QVariantMap buildDashMap(const QVariantList &analogPins, const QVariantList &freqPins, const QVariantList &diPins)
{
    const QVariantList analogDescriptions = texts({
        "1 Вход 5В", "2 Вход 5В", "3 Вход 5В", "4 Вход 5В", "5 Вход 5В", "6 Вход 5В",
        "1 Вход(с подтяжкой)", "2 Вход(с подтяжкой)", "3 Вход(с подтяжкой)",
        "4 Вход(с подтяжкой)", "5 Вход(с подтяжкой)"});
    const QVariantList freqDescriptions = texts({
        "1 Вход для датчиков Холла", "2 Вход для индуктивных датчиков",
        "3 Вход для индуктивных датчиков", "4 Вход для датчиков Холла"});
    QVariantMap map;
    map.insert(QStringLiteral("analogInputs"),
               QVariantMap{{QStringLiteral("description"), analogDescriptions},
                           {QStringLiteral("pin"), analogPins}});
    map.insert(QStringLiteral("freqInputs"),
               QVariantMap{{QStringLiteral("description"), freqDescriptions},
                           {QStringLiteral("pin"), freqPins},
                           {QStringLiteral("inputIndex"), QVariantList{0, 1, 2, 3}}});
    map.insert(QStringLiteral("DI"), diPins);
    return map;
}

} // namespace

const PdmHardwareDescription &pdmHardwareVariant1()
{
    // Built once on the first call under the language's static initialisation rules and kept until
    // exit, so returned references stay valid.
    static const PdmHardwareDescription d = buildVariant(1);
    return d;
}

const PdmHardwareDescription &pdmHardwareVariant2()
{
    static const PdmHardwareDescription d = buildVariant(2);
    return d;
}

const PdmHardwareDescription &pdmHardwareDescription(int variant)
{
    // Any value other than 1, including 0, selects variant 2.
    return variant == 1 ? pdmHardwareVariant1() : pdmHardwareVariant2();
}

void fillPdmHardwareDescription(QVariantMap &map, quint8 variant)
{
    map.clear();
    const PdmHardwareDescription &d = pdmHardwareDescription(variant);
    // Clamps the counts to the array sizes so that reading never goes past the slots. With the
    // built data this gives 30 outputs and 20 inputs.
    const int outputs = qMin(int(d.outputsCount), int(PdmHardwareDescription::OutputSlots));
    const int inputs = qMin(int(d.inputsCount), int(PdmHardwareDescription::InputSlots));
    QVariantList recommended, maxCurrent, pwm, outputPins, modes, inputPins;
    for (int o = 0; o < outputs; ++o) {
        recommended << int(d.outputsRecommendedCurrent[o]);
        maxCurrent << int(d.outputsMaxCurrent[o]);
        pwm << d.isOutputPwm[o];
        outputPins << d.outputPins[o];
    }
    for (int i = 0; i < inputs; ++i) {
        modes << int(d.inputsAvailableModes[i]);
        inputPins << d.inputsPins[i];
    }
    map.insert(QStringLiteral("outputsCount"), int(d.outputsCount));
    map.insert(QStringLiteral("inputsCount"), int(d.inputsCount));
    map.insert(QStringLiteral("bootInputIndex"), int(d.bootInputIndex));
    map.insert(QStringLiteral("outputsRecommendedCurrent"), recommended);
    map.insert(QStringLiteral("outputsMaxCurrent"), maxCurrent);
    map.insert(QStringLiteral("isOutputPwm"), pwm);
    map.insert(QStringLiteral("outputPins"), outputPins);
    map.insert(QStringLiteral("inputsAvailableModes"), modes);
    map.insert(QStringLiteral("inputsPins"), inputPins);
}

QVariantMap pdmBoardInfoMap(const QByteArray &data)
{
    // The number of offsets follows variant 2's 30 outputs, whichever variant the data comes from.
    const int channels = pdmHardwareVariant2().outputsCount;
    QVariantMap map;
    QVariantList offsets;
    // A block shorter than 172 bytes yields the same keys, all zero, plus 30 zero offsets, so both
    // paths return the same set of keys.
    if (data.size() < PdmBoardInfoMinSize) {
        for (int c = 0; c < channels; ++c)
            offsets << 0;
        map.insert(QStringLiteral("channelsOffsets"), offsets);
        map.insert(QStringLiteral("vBat"), 0);
        map.insert(QStringLiteral("boardVer"), 0);
        map.insert(QStringLiteral("boardOptions"), 0);
        map.insert(QStringLiteral("boardSerial"), 0);
        return map;
    }
    const uchar *p = reinterpret_cast<const uchar *>(data.constData());
    for (int c = 0; c < channels; ++c)
        offsets << int(qFromLittleEndian<qint16>(p + 68 + 2 * c));
    map.insert(QStringLiteral("channelsOffsets"), offsets);
    map.insert(QStringLiteral("vBat"), qFromLittleEndian<quint32>(p + 0));
    map.insert(QStringLiteral("boardVer"), qFromLittleEndian<quint32>(p + 136));
    map.insert(QStringLiteral("boardOptions"), qFromLittleEndian<quint32>(p + 140));
    map.insert(QStringLiteral("boardSerial"), qFromLittleEndian<quint32>(p + 144));
    return map;
}

const QVariantMap &dashNumberedPinMap()
{
    static const QVariantMap map = buildDashMap(
        texts({"23", "22", "31", "21", "30", "29", "34", "33", "32", "25", "24"}),
        texts({"13", "16", "8", "5"}),
        texts({"13", "16", "8", "5", "28", "11", "3", "12", "4", "20"}));
    return map;
}

const QVariantMap &dashConnectorPinMap()
{
    static const QVariantMap map = buildDashMap(
        texts({"BR1 - 9 ", "BR1 - 10", "BR1 - 19", "BR1 - 20", "BR1 - 8 ", "BR1 - 7 ",
               "BR1 - 18", "BR1 - 17", "BR1 - 16", "BR1 - 15", "BR1 - 14"}),
        texts({"G1 - 4", "G1 - 5", "G1 - 6", "G1 - 7"}),
        texts({"G1 - 4", "G1 - 5", "G1 - 6", "G1 - 7", "BR1 - 12", "BR1 - 11", "BR1 - 2", "BR1 - 1",
               " -- ", " -- "}));
    return map;
}

const QVariantMap &dashBoardDescription(int velmoBoardVer)
{
    // Versions 4 and above get the numbered map; 3, 0 and negative versions get the connector map.
    return velmoBoardVer > 3 ? dashNumberedPinMap() : dashConnectorPinMap();
}
