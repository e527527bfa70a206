pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The whole-number field bound to one setting: range from the field; every
// acceptable number typed is stored through it, one outside the range is
// shown in red and not stored.
IntTextField {
    id: control

    required property SettingField field
    property bool _ready: false

    intFrom: Math.max(-2147483648, field.minimum)
    intTo: Math.min(2147483647, field.maximum)
    enabled: _ready && !field.readOnly

    function _show() { intValue = Number(field.value) || 0 }

    onValidIntEntered: {
        if (_ready && intValue >= intFrom && intValue <= intTo && intValue !== Number(field.value))
            field.edit(intValue)
    }
    Connections {
        target: control.field
        function onValueChanged() { control._show() }
    }
    Component.onCompleted: {
        _show()
        text = String(intValue)
        _ready = true
    }
}
