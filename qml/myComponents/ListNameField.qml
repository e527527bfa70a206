pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "textFit.js" as TextFit

// A name field for one entry of a list of names in a settings object (the
// names of a keypad's buttons or inputs). Every change of the text while
// `active` is stored through the field of entry `entry` of the list
// `listName` of `target` (which marks the owning section changed) and
// reported by stored(); Enter stores it again when it differs and drops the
// focus. The record keeps maximumBytes of UTF-8: the text stops there,
// at a whole character. Filling the field (load()) stores nothing.
MyTextField {
    id: control

    // The list is read by name from an object of the settings model: a
    // type Qt 6.4's lint does not know.

    required property QtObject target
    required property string listName
    required property int entry
    property bool active: true
    property int maximumBytes: 31
    property bool _loading: true
    readonly property SettingField _field: SettingField {
        target: control.target
        property: control.listName
        index: control.entry
    }

    signal stored(string name)

    maximumLength: 30

    function storedName() {
        var list = control.target[control.listName]
        return (list && entry < list.length) ? String(list[entry]) : ""
    }
    function load() {
        _loading = true
        text = storedName()
        _loading = false
    }
    function store() {
        if (_field.edit(text))
            stored(text)
    }

    onTextChanged: {
        if (_loading || !active)
            return
        if (TextFit.utf8Length(text) > maximumBytes) {
            var f = TextFit.fitted(text, cursorPosition, maximumBytes)
            text = f.text
            cursorPosition = f.cursor
            return
        }
        store()
    }
    onAccepted: {
        if (active && text !== storedName())
            store()
        focus = false
    }
    Component.onCompleted: load()
}
