/*
 * Keeps the table of keypad kinds and the helpers that look a kind up by keypadType and apply its
 * defaults to a keypad object. Lookups scan the table linearly and fall back to DefaultButtons or
 * an empty string for an unknown type. chooseKind and normaliseBlinkMarineSlot work on any QObject
 * through named properties. Qt's setProperty creates a dynamic property when a name is not
 * declared, so the object should declare keypadType, canId, keypadSerial, the colour properties
 * and keypadConfigBits.
 */
#include "keypadtypes.h"

#include "velmoenums.h"

#include <QObject>
#include <QVariant>

namespace KeypadTypes {

// Values are positional and must follow KeypadKind's member order, as listed in the comment. The
// table is built once and the same list is returned on every call.
const QList<KeypadKind> &kinds()
{
    // keypadType, list text, short name, CAN id, serial, buttons,
    // serial editable, CAN id editable, colour, Blink Marine,
    // backlight brightness, indicator brightness, shared use
    static const QList<KeypadKind> table = {
        {VelmoEnums::Device_Keypad7, "Velmo 1x7", "Velmo 1x7",
         0x118, 0xFFFF, 7, true, false, true, false, true, true, true},
        {VelmoEnums::Device_Keypad8, "Velmo 2x4", "Velmo 2x4",
         0x118, 0xFFFF, 8, true, false, true, false, true, true, true},
        {VelmoEnums::Device_EcumasterKeypadUpTo8, "Blink Marine 4-8 (Link, Ecumaster ID 0x15)",
         "Blink Marine 4-8 (Link, Ecumaster...)", 0x180, 0x15, 8, true, false, true, true, true, true, false},
        {VelmoEnums::Device_EcumasterKeypad10, "Blink Marine 10 (Link, Ecumaster ID 0x15)",
         "Blink Marine 10 (Link, Ecumaster...)", 0x180, 0x15, 10, true, false, true, true, true, true, false},
        {VelmoEnums::Device_EcumasterKeypad12, "Blink Marine 12 (Link, Ecumaster ID 0x15)",
         "Blink Marine 12 (Link, Ecumaster...)", 0x180, 0x15, 12, true, false, true, true, true, true, false},
        {VelmoEnums::Device_GrayHill_CanOpen_Keypad, "GrayHill-CanOpen (Motec use ID 0xA, Haltech use ID 0xC)",
         "GrayHill-CanOpen (Motec, Haltech...)", 0x700, 0xA, 16, true, false, false, false, true, true, false},
        {VelmoEnums::Device_GrayHill_J1939_Keypad, "GrayHill-J1939 (CAN 250kbit)", "GrayHill-J1939",
         0x000, 0x80, 16, true, false, false, false, true, true, true},
        {VelmoEnums::Device_BMW_IDrive_Joystic, "BMW iDrive", "BMW iDrive",
         0x267, 0xFFFF, 16, false, false, false, false, false, false, false},
        {VelmoEnums::Device_Kivra_I_Keypad, "Kivra-I-X", "Kivra-I-X",
         0x180, 0x0000, 16, true, true, false, false, true, false, false},
        {VelmoEnums::Device_Kivra_RGB_Keypad, "Kivra-I-X-RGB", "Kivra-I-X-RGB",
         0x180, 0x0000, 16, true, true, false, false, true, false, false},
    };
    return table;
}

const KeypadKind *find(int keypadType)
{
    for (const KeypadKind &kind : kinds()) {
        // The first row with a matching type wins, so a type listed twice would hide its later
        // row; the returned pointer points into the static table.
        if (kind.keypadType == keypadType)
            return &kind;
    }
    return nullptr;
}

int buttonsCount(int keypadType)
{
    const KeypadKind *kind = find(keypadType);
    // For example, Device_Keypad8 gives 8 buttons, and a type missing from the table gives
    // DefaultButtons.
    return kind ? kind->buttons : DefaultButtons;
}

QString shortName(int keypadType)
{
    const KeypadKind *kind = find(keypadType);
    return kind ? QString::fromUtf8(kind->shortName) : QString();
}

QString listText(int keypadType)
{
    const KeypadKind *kind = find(keypadType);
    return kind ? QString::fromUtf8(kind->listText) : QString();
}

bool chooseKind(QObject *keypad, int keypadType)
{
    const KeypadKind *kind = find(keypadType);
    if (!keypad || !kind)
        return false;
    // keypadType is narrowed to quint8 before wrapping; canId and keypadSerial go in with the
    // table's own field types.
    keypad->setProperty("keypadType", QVariant::fromValue(quint8(kind->keypadType)));
    keypad->setProperty("canId", QVariant::fromValue(kind->defaultCanId));
    keypad->setProperty("keypadSerial", QVariant::fromValue(kind->defaultSerial));
    // Kinds flagged isBlinkMarine get only their blue colour set, to BlinkMarineWhite. Kinds
    // without a selectable colour get all three fixed colours, and the rest keep their current
    // colours.
    if (kind->isBlinkMarine) {
        keypad->setProperty("blueColor", QVariant::fromValue(BlinkMarineWhite));
    } else if (!kind->colourSelectable) {
        keypad->setProperty("redColor", QVariant::fromValue(FixedRed));
        keypad->setProperty("greenColor", QVariant::fromValue(FixedGreen));
        keypad->setProperty("blueColor", QVariant::fromValue(FixedBlue));
    }
    // Reads the current bits first so that only ConfigureThisKeypadBit and UseKeypadBit are
    // cleared and every other config bit is kept.
    const quint8 bits = quint8(keypad->property("keypadConfigBits").toUInt());
    keypad->setProperty("keypadConfigBits",
                        QVariant::fromValue(quint8(bits & ~(ConfigureThisKeypadBit | UseKeypadBit))));
    return true;
}

bool normaliseBlinkMarineSlot(QObject *keypad)
{
    if (!keypad)
        return false;
    const KeypadKind *kind = find(keypad->property("keypadType").toInt());
    if (!kind || !kind->isBlinkMarine)
        return false;
    // Only the exact pair of serial 0xFFFF with CAN id 0x195 is rewritten, to 0x15 and 0x180. Any
    // other combination, or a kind without the isBlinkMarine flag, is left unchanged and the
    // function returns false.
    if (keypad->property("keypadSerial").toUInt() != 0xFFFF || keypad->property("canId").toUInt() != 0x195)
        return false;
    keypad->setProperty("keypadSerial", QVariant::fromValue(quint16(0x15)));
    keypad->setProperty("canId", QVariant::fromValue(quint16(0x180)));
    return true;
}

} // namespace KeypadTypes
