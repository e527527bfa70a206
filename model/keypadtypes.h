#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QObject;

// The CAN keypad kinds a keypad slot can hold (power module and dash), with
// the defaults that choosing a kind puts into the slot and what the keypad
// screens offer for each kind. One table; keypadType is a DeviceModelId.
namespace KeypadTypes {

struct KeypadKind
{
    quint8 keypadType;          // VelmoEnums::DeviceModelId
    const char *listText;       // text of the selection list
    const char *shortName;      // shown after a slot's title
    quint16 defaultCanId;
    quint16 defaultSerial;
    int buttons;                // buttons the button screen offers
    bool serialEditable;
    bool canIdEditable;
    bool colourSelectable;      // backlight colour can be chosen
    bool isBlinkMarine;         // blueColor holds a colour number 1..9
    bool backlightBrightness;
    bool indicatorBrightness;
    bool sharedUse;             // may be used while another device configures it
};

// keypadConfigBits
constexpr quint8 ConfigureThisKeypadBit = 0x01;
constexpr quint8 SleepBit = 0x02;
constexpr quint8 UseKeypadBit = 0x04;

constexpr int DefaultButtons = 16;      // buttons of a kind not in the table

// Backlight set when a kind without colour choice is chosen, and the
// colour number (white) set for the Blink Marine kinds.
constexpr quint8 FixedRed = 3;
constexpr quint8 FixedGreen = 253;
constexpr quint8 FixedBlue = 181;
constexpr quint8 BlinkMarineWhite = 7;

const QList<KeypadKind> &kinds();
// The table entry of a keypadType, or nullptr.
const KeypadKind *find(int keypadType);
// Buttons offered for a keypadType: the table's count, else 16.
int buttonsCount(int keypadType);
// Short name of a keypadType, empty for a kind not in the table.
QString shortName(int keypadType);
QString listText(int keypadType);

// Whether a slot holds a keypad (bit 0 or bit 2 of keypadConfigBits set).
inline bool holdsKeypad(quint8 keypadConfigBits)
{
    return keypadConfigBits & (ConfigureThisKeypadBit | UseKeypadBit);
}

// What choosing kind keypadType does to a keypad object (PdmKeypadConfig or
// the dash's keypad; both carry the same property names): sets keypadType,
// canId and keypadSerial to the kind's defaults, the fixed backlight colour
// or the Blink Marine white, and clears bits 0 and 2 of keypadConfigBits.
// Returns false, changing nothing, for a kind not in the table.
bool chooseKind(QObject *keypad, int keypadType);

// A Blink Marine slot still holding serial 0xFFFF with CAN id 0x195 gets
// serial 0x15 and CAN id 0x180. Returns whether it changed the slot.
bool normaliseBlinkMarineSlot(QObject *keypad);

} // namespace KeypadTypes
