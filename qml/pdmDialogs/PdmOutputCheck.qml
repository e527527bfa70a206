pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// An on/off setting of the output page: it shows its field, and any change of
// the switch (a click, or a page setting `checked`) is stored through the
// field. `stored` follows a change the field took.
CheckBoxLumo {
    id: control

    required property SettingField field
    signal stored(bool on)

    checked: !!Number(field.value)

    onCheckedChanged: {
        if (checked !== !!Number(field.value) && field.edit(checked ? 1 : 0))
            stored(checked)
    }
}
