pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The on/off switch bound to one setting (a flag or a one-bit field); a
// toggle by the user is stored through the field.
CheckBoxLumo {
    id: control

    required property SettingField field

    checked: !!Number(field.value)
    enabled: !field.readOnly

    onToggled: {
        field.edit(checked ? 1 : 0)
        checked = Qt.binding(function() { return !!Number(control.field.value) })
    }
}
