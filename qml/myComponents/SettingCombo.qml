pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The drop-down list bound to one setting. Row i stands for values[i], or
// for the value i when values is empty; a choice is stored through the field.
// A screen that must approve a choice first gives acceptChoice, a function
// of the chosen value: false keeps the stored value (and the list shows it).
MyComboBox {
    id: control

    required property SettingField field
    property var values: []
    property var acceptChoice: null
    // The row shown while the stored value has none (-1: no row).
    property int unmatchedIndex: -1

    enabled: !field.readOnly

    function _valueAt(i) { return values.length > 0 ? values[i] : i }
    function _show() {
        // While the list is taken down its field may go first.
        if (!field)
            return
        var v = Number(field.value)
        var i = values.length > 0 ? values.indexOf(v) : v
        currentIndex = i < 0 ? unmatchedIndex : i
    }
    // Whether the stored value has a row of its own.
    function matches() {
        return field !== null && (values.length > 0 ? values.indexOf(Number(field.value)) >= 0
                                                     : Number(field.value) >= 0 && Number(field.value) < count)
    }

    onActivated: function(index) {
        var value = _valueAt(index)
        if (!isIndexDisabled(index) && (!acceptChoice || acceptChoice(value)))
            field.edit(value)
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
