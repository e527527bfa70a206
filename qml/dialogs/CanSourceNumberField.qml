pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// A signed 16-bit number of the CAN source pop-up's slot: the field takes
// exactly that range, so every value it accepts is kept, and a typed value
// is stored at once (a 0 is refused where it would wipe the value out).
IntTextField {
    id: field

    // The CAN source pop-up (CanSourcePopUp) and the slot's property.
    required property var popUp
    required property string setting
    property bool refusesZero: false

    width: 250 * AppStyle.pixelScale
    height: 50 * AppStyle.pixelScale
    intFrom: -32768
    intTo: 32767
    enabled: true
    onValidIntEntered: {
        if (field.popUp.isInited && !(field.refusesZero && intValue === 0))
            field.popUp.store(field.setting, intValue)
    }
}
