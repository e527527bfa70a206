pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The decimal field bound to one setting: range and decimals from the field;
// every acceptable number the user types is stored through the field.
FloatTextField {
    id: control

    required property SettingField field
    property bool _ready: false

    floatFrom: field.minimum
    floatTo: field.maximum
    floatDec: field.decimals
    enabled: _ready && !field.readOnly

    function _show() { floatValue = Number(field.value) || 0 }

    onValidFloatEntered: {
        if (_ready && floatValue !== Number(field.value))
            field.edit(floatValue)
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
