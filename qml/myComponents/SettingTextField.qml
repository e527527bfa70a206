pragma ComponentBehavior: Bound
import QtQuick
import VELMO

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

    // Bytes of s in UTF-8.
    function utf8Length(s) {
        var n = 0
        for (var i = 0; i < s.length; ++i) {
            var c = s.charCodeAt(i)
            if (c < 0x80) {
                n += 1
            } else if (c < 0x800) {
                n += 2
            } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.length) {
                n += 4  // a surrogate pair is one character of four bytes
                ++i
            } else {
                n += 3
            }
        }
        return n
    }
    // s without its last character (a surrogate pair counts as one).
    function _dropLast(s) {
        var c = s.charCodeAt(s.length - 1)
        var cut = (c >= 0xDC00 && c < 0xE000 && s.length > 1) ? 2 : 1
        return s.substring(0, s.length - cut)
    }
    // Takes back what does not fit: the characters just typed (those before
    // the cursor) first, then the end of the text.
    function _fit() {
        var limit = field.maximumBytes
        var head = text.substring(0, cursorPosition)
        var tail = text.substring(cursorPosition)
        while (head.length > 0 && utf8Length(head + tail) > limit)
            head = _dropLast(head)
        while (tail.length > 0 && utf8Length(head + tail) > limit)
            tail = _dropLast(tail)
        text = head + tail
        cursorPosition = head.length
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
