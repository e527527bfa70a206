pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// How long the dash averages the fuel level, in steps of 10 s up to 600 s;
// the setting keeps tens of seconds. A stored time past 600 s shows 10 s and
// stays stored until the user changes it.
Item {
    id: block

    required property SettingField field
    readonly property alias spin: fuelSpin

    BasicLabel {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        text: "Время\nусреднения"
        textFormat: Text.PlainText
    }
    MySpinBox {
        id: fuelSpin
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: AppStyle.basicRowHeight / 2
        width: 4.5 * height
        minimumValue: 0
        maximumValue: 600
        spinStepSize: 10
        value: 10
        units: "сек"
        isTextInputAvailable: false
        enabled: false
        onValueChanged: {
            if (enabled)
                block.field.edit(Math.round(value / 10))
        }
        Component.onCompleted: {
            var time = Number(block.field.value) * 10
            value = time >= 0 && time <= 600 ? time : 10
            enabled = true
        }
    }
}
