pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The hexadecimal field bound to one setting (CAN identifiers and masks):
// range from the field; every acceptable number typed is stored through it.
HexTextField {
    id: control

    required property SettingField field
    property bool _ready: false

    intFrom: Math.max(0, field.minimum)
    intTo: Math.min(2147483647, field.maximum)
    enabled: _ready && !field.readOnly

    function _show() { intValue = Number(field.value) || 0 }

    onIntValueChanged: {
        if (_ready && isValid && intValue >= intFrom && intValue !== Number(field.value))
            field.edit(intValue)
    }
    Connections {
        target: control.field
        function onValueChanged() { control._show() }
    }
    Component.onCompleted: {
        _show()
        writeValueText()
        _ready = true
    }
}
