import QtQuick
import VELMO

// A hexadecimal integer field whose text always carries the "0x" prefix.
MyTextField {
    id: field

    property int intValue: 0
    property int intFrom: 0
    property int intTo: 250
    property bool isValid: false
    property bool isBad: false
    property RegularExpressionValidator hexValidator: RegularExpressionValidator {
        regularExpression: /^0x[0-9A-Fa-f]+/
    }

    readonly property bool _android: Qt.platform.os === "android"
    property int _valueAtEditStart: 0

    enabled: false
    putsBackRefused: true
    text: ""

    color: acceptableInput ? "black" : "red"
    backColor: text.length > 0 ? "white" : "#ff7f7f"
    borderColor: (activeFocus || isBad)
                 ? ((acceptableInput && isValid && intFrom <= intValue && intValue <= intTo && !isBad) ? "lightGreen" : "red")
                 : AppStyle.borderColor

    function writeValueText() {
        text = "0x" + intValue.toString(16).toUpperCase()
        isValid = intValue <= intTo
    }

    onIntValueChanged: {
        if (!activeFocus)
            writeValueText()
    }
    onTextChanged: {
        if (enabled && acceptableInput) {
            var n = parseInt(text, 16)
            if (n <= intTo) {
                isValid = true
                intValue = n
            } else {
                isValid = false
            }
        }
        if (!_android && text.indexOf("0x") < 0)
            text = "0x" + text.toUpperCase()
    }
    onActiveFocusChanged: {
        if (activeFocus) {
            _valueAtEditStart = intValue
        } else if ((!acceptableInput || !isValid) && editChangedText()) {
            intValue = _valueAtEditStart
            writeValueText()
            sayRefused("Допустимые значения: от 0x" + intFrom.toString(16).toUpperCase()
                       + " до 0x" + intTo.toString(16).toUpperCase())
        }
    }
    Component.onCompleted: {
        if (!_android)
            validator = hexValidator
        if (intValue === 0)
            text = "0x0"
        else if (!activeFocus)
            writeValueText()
    }
}
