import QtQuick
import VELMO

// A decimal number field with a fixed number of decimals. A typed comma is
// taken as the decimal point.
MyTextField {
    id: field

    property real floatValue: 0.001
    property real floatFrom: 0.001
    property real floatTo: 10000
    property int floatDec: 3

    signal validFloatEntered()

    property real _valueAtEditStart: 0

    enabled: false
    putsBackRefused: true
    maximumLength: 12
    text: zeroText(floatDec)
    validator: DoubleValidator { bottom: field.floatFrom; top: field.floatTo; decimals: field.floatDec }
    inputMethodHints: Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : Qt.ImhFormattedNumbersOnly

    color: acceptableInput ? "black" : "red"
    backColor: text.length > 0 ? "white" : "#ff7f7f"
    borderColor: activeFocus ? (acceptableInput ? "lightGreen" : "red") : AppStyle.borderColor

    function zeroText(dec) {
        return dec >= 2 ? "0.00" : (dec === 1 ? "0.0" : "0")
    }

    // Fixed decimals, halves away from zero, never an exponent.
    function valueText(v, dec) {
        if (v === 0 || isNaN(v))
            return zeroText(dec)
        return Number(v).toFixed(Math.max(0, dec))
    }

    function writeValueText() {
        if (!activeFocus)
            text = valueText(floatValue, floatDec)
    }

    onActiveFocusChanged: {
        if (activeFocus) {
            _valueAtEditStart = floatValue
        } else if (!acceptableInput && editChangedText()) {
            floatValue = _valueAtEditStart
            writeValueText()
            sayRefused("Допустимые значения: от " + valueText(floatFrom, floatDec) + " до " + valueText(floatTo, floatDec))
        }
    }
    onFloatValueChanged: writeValueText()
    onFloatDecChanged: writeValueText()
    onTextChanged: {
        if (!enabled)
            return
        if (acceptableInput) {
            floatValue = parseFloat(text.replace(",", "."))
            validFloatEntered()
        } else if (text.indexOf(",") >= 0) {
            text = text.replace(",", ".")
        }
    }
}
