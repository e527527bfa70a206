pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The fuel's stoichiometric air-fuel ratio, 0 to 50 with two decimals; the
// setting keeps hundredths.
Row {
    id: block

    required property SettingField field
    readonly property alias textField: stoichField

    spacing: 20 * AppStyle.pixelScale

    BasicLabel {
        anchors.verticalCenter: parent.verticalCenter
        color: "gray"
        text: "Стехиометрия"
        textFormat: Text.PlainText
    }
    FloatTextField {
        id: stoichField
        anchors.verticalCenter: parent.verticalCenter
        floatFrom: 0
        floatTo: 50
        floatDec: 2
        onValidFloatEntered: block.field.edit(Math.round(floatValue * 100))
        Component.onCompleted: {
            floatValue = Number(block.field.value) / 100
            writeValueText()
            enabled = true
        }
    }
}
