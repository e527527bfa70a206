import QtQuick
import VELMO

// A decimal integer field with limits.
MyTextField {
    id: field

    property int intValue: 0
    property int intFrom: 0
    property int intTo: 250
    property bool isBad: false

    signal validIntEntered()

    property int _valueAtEditStart: 0

    enabled: false
    putsBackRefused: true
    text: "0"
    validator: IntValidator { bottom: field.intFrom; top: field.intTo }
    inputMethodHints: Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : Qt.ImhDigitsOnly

    color: acceptableInput ? "black" : "red"
    backColor: text.length > 0 ? "white" : "#ff7f7f"
    borderColor: (activeFocus || isBad)
                 ? ((acceptableInput && intFrom <= intValue && intValue <= intTo && !isBad) ? "lightGreen" : "red")
                 : AppStyle.borderColor

    onIntValueChanged: {
        if (!activeFocus)
            text = String(intValue)
    }
    onTextChanged: {
        if (enabled && acceptableInput) {
            intValue = parseInt(text, 10)
            validIntEntered()
        }
    }
    onActiveFocusChanged: {
        if (activeFocus) {
            _valueAtEditStart = intValue
        } else if (!acceptableInput && editChangedText()) {
            intValue = _valueAtEditStart
            text = String(_valueAtEditStart)
            sayRefused("Допустимые значения: от " + intFrom + " до " + intTo)
        }
    }
    Component.onCompleted: {
        if (intValue !== 0 && !activeFocus)
            text = String(intValue)
    }
}
