pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The spin box bound to one setting: its range, step and units come from the
// field, a change by the user is stored through the field (limited, and the
// section marked changed), and a change of the setting shows at once.
MySpinBox {
    id: control

    required property SettingField field
    property bool _ready: false

    minimumValue: Math.max(-2147483648, field.minimum)
    maximumValue: Math.min(2147483647, field.maximum)
    spinStepSize: Math.max(1, Math.round(field.step))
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
