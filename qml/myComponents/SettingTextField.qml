pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "textFit.js" as TextFit

// The text field bound to one text setting (a name): every change of the
// text is stored through the field. A name field's record keeps only so many
// UTF-8 bytes; the text stops there, at a whole character, so the name
// stored is the name shown.
MyTextField {
    id: control

    required property SettingField field
    // Store the text without its leading and trailing blanks; the field keeps
    // them as typed.
    property bool trimmed: false
    property bool _ready: false
    // True while the field shows the stored value (no user edit).
    property bool showing: false

    enabled: !field.readOnly

    function utf8Length(s) { return TextFit.utf8Length(s) }
    // Takes back what does not fit: the characters just typed (those before
    // the cursor) first, then the end of the text.
    function _fit() {
        var f = TextFit.fitted(text, cursorPosition, field.maximumBytes)
        text = f.text
        cursorPosition = f.cursor
    }
    function _show() {
        var v = field.value === undefined ? "" : String(field.value)
        if ((trimmed ? text.trim() : text) !== v) {
            showing = true
            text = v
            showing = false
        }
    }

    onTextChanged: {
        if (!_ready)
            return
        if (field.maximumBytes > 0 && utf8Length(text) > field.maximumBytes) {
            _fit()
            return
        }
        var stored = trimmed ? text.trim() : text
        if (stored !== String(field.value))
            field.edit(stored)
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
