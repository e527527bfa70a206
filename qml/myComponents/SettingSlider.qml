pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The titled slider bound to one setting: range and units from the field; a
// move by the user is stored through the field.
MySlider {
    id: control

    required property SettingField field
    property bool _ready: false

    minimumValue: Math.max(-2147483648, field.minimum)
    maximumValue: Math.min(2147483647, field.maximum)
    stepSize: Math.max(1, Math.round(field.step))
    units: field.units
    enabled: !field.readOnly

    function _show() { value = Number(field.value) || 0 }

    onValueChanged: {
        if (!_ready || value === Number(field.value))
            return
        field.edit(value)
        _show()
    }
    Connections {
        target: control.field
        function onValueChanged() { control._show() }
    }
    Component.onCompleted: {
        _show()
        _ready = true
    }
}
