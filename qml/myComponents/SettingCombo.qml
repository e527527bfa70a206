pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The drop-down list bound to one setting. Row i stands for values[i], or
// for the value i when values is empty; a choice is stored through the field.
MyComboBox {
    id: control

    required property SettingField field
    property var values: []

    enabled: !field.readOnly

    function _valueAt(i) { return values.length > 0 ? values[i] : i }
    function _show() {
        var v = Number(field.value)
        currentIndex = values.length > 0 ? values.indexOf(v) : v
    }

    onActivated: function(index) {
        if (!isIndexDisabled(index))
            field.edit(_valueAt(index))
        _show()
    }
    onValuesChanged: _show()
    onCountChanged: _show()
    Connections {
        target: control.field
        function onValueChanged() { control._show() }
    }
    Component.onCompleted: _show()
}
