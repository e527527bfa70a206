.pragma library
.import VELMO 1.0 as Velmo

// What a CAN keypad model offers, judged from its stored model id (a
// DeviceModelId): the same rules for the power module's and the dash's
// keypads, and for an id that the catalogue does not list.

var E = Velmo.VelmoEnums

// Bits of keypadConfigBits.
var ConfigureBit = 0x01
var UseBit = 0x04

function isVelmoKeypad(type) { return type === E.Device_Keypad7 || type === E.Device_Keypad8 }
// A keypad that several devices can read and light at the same time.
function isSlaveAvailable(type) { return isVelmoKeypad(type) || type === E.Device_GrayHill_J1939_Keypad }
function isBackBrightnessAvailable(type) { return type !== E.Device_BMW_IDrive_Joystic }
function isLedsBrightnessAvailable(type) {
    return type !== E.Device_BMW_IDrive_Joystic && type !== E.Device_Kivra_I_Keypad && type !== E.Device_Kivra_RGB_Keypad
}
function isEcumasterKeypad(type) {
    return type === E.Device_EcumasterKeypad12 || type === E.Device_EcumasterKeypad10
            || type === E.Device_EcumasterKeypadUpTo8
}
function isSerialChangeable(type) { return type !== E.Device_BMW_IDrive_Joystic }
function isCanIdChangeable(type) { return type === E.Device_Kivra_I_Keypad || type === E.Device_Kivra_RGB_Keypad }
function isColorChangeable(type) { return isVelmoKeypad(type) || isEcumasterKeypad(type) }
function backlightMaximum(type) { return isVelmoKeypad(type) ? 10 : 15 }

// Number of buttons (rows of the buttons page); 16 for any other model.
function buttonsCount(type) {
    switch (type) {
    case E.Device_Keypad7: return 7
    case E.Device_Keypad8: return 8
    case E.Device_EcumasterKeypadUpTo8: return 8
    case E.Device_EcumasterKeypad10: return 10
    case E.Device_EcumasterKeypad12: return 12
    default: return 16
    }
}

// "0x" and upper-case hex digits, at least minDigits of them.
function hexText(value, minDigits) {
    var s = Number(value).toString(16).toUpperCase()
    while (s.length < minDigits)
        s = "0" + s
    return "0x" + s
}

// Backlight in the low nibble, indication in the high nibble.
function withBacklight(byte, value) { return (Number(byte) & 0xF0) | value }
function withIndication(byte, value) { return (Number(byte) & 0x0F) | ((value * 16) & 0xF0) }

// A colour channel 0..1 as a byte, halves up.
function colorByte(component) { return Math.floor(component * 255 + 0.5) }

// The tab's subtitle for the stored bits.
function useText(bits) {
    if (Number(bits) & ConfigureBit)
        return "Используется"
    if (Number(bits) & UseBit)
        return "Используется, без настройки"
    return ""
}
