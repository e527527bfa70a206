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
    property bool _ready: false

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
        if (text !== v)
            text = v
    }

    onTextChanged: {
        if (!_ready)
            return
        if (field.maximumBytes > 0 && utf8Length(text) > field.maximumBytes) {
            _fit()
            return
        }
        if (text !== String(field.value))
            field.edit(text)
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
