#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// What the connected hardware offers: the two power-module hardware
// variants (outputs with their ratings, PWM ability and pins, inputs with
// their modes and pins) and the two dash pin maps (boards up to version 3
// and from version 4 on). Constant data, built on first use, kept to exit.

struct PdmHardwareDescription
{
    static constexpr int OutputSlots = 32;
    static constexpr int InputSlots = 20;

    quint8 outputsCount = 0;
    quint8 outputsRecommendedCurrent[OutputSlots] = {};   // A
    quint8 outputsMaxCurrent[OutputSlots] = {};           // A, the user's upper limit
    bool isOutputPwm[OutputSlots] = {};
    QString outputPins[OutputSlots];
    quint8 inputsCount = 0;
    quint8 bootInputIndex = 0;                              // the service button
    quint8 inputsAvailableModes[InputSlots] = {};         // Doz124ModesBits set
    QString inputsPins[InputSlots];
};

const PdmHardwareDescription &pdmHardwareVariant1();
const PdmHardwareDescription &pdmHardwareVariant2();
// Variant 1 for variant 1, variant 2 for anything else.
const PdmHardwareDescription &pdmHardwareDescription(int variant);

// Empties map and fills it from variant 1 (variant == 1) or variant 2 with
// the keys "outputsCount", "inputsCount", "bootInputIndex" (ints),
// "outputsRecommendedCurrent", "outputsMaxCurrent" (outputsCount ints),
// "isOutputPwm" (outputsCount bools), "outputPins" (outputsCount strings),
// "inputsAvailableModes" (inputsCount ints), "inputsPins" (inputsCount strings).
void fillPdmHardwareDescription(QVariantMap &map, quint8 variant);

// The description the UI gets for the power module's board variant:
// variant1 when pdmBoardVariant is 1, variant2 otherwise.
inline const QVariantMap &selectPdmDescription(const QVariantMap &variant1, const QVariantMap &variant2,
                                               quint8 pdmBoardVariant)
{
    return pdmBoardVariant == 1 ? variant1 : variant2;
}

// The power module's board information as a map: "channelsOffsets" (one
// signed offset per output of variant 2, from byte 68), "vBat" (u32 at 0),
// "boardVer" (u32 at 136), "boardOptions" (u32 at 140), "boardSerial"
// (u32 at 144); all zero when data is shorter than 172 bytes.
constexpr int PdmBoardInfoMinSize = 172;
QVariantMap pdmBoardInfoMap(const QByteArray &data);

// The dash pin maps: keys "analogInputs" {"description", "pin"},
// "freqInputs" {"description", "pin", "inputIndex"} and "DI" (pins).
const QVariantMap &dashNumberedPinMap();     // boards of version 4 and later
const QVariantMap &dashConnectorPinMap();    // boards up to version 3
// The map for a dash board version: numbered pins above 3, else connector pins.
const QVariantMap &dashBoardDescription(int velmoBoardVer);
