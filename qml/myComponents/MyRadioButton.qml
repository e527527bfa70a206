import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The round radio button with an upper-case label. Buttons under one parent
// exclude each other.
RadioButton {
    id: control

    readonly property real _s: AppStyle.pixelScale

    font.pixelSize: {
        var size = control.width / control.text.length * 1.5
        return isFinite(size) ? size : 0
    }
    font.family: (App.window !== null ? App.window.displayFontFamily : "")
    font.capitalization: Font.AllUppercase

    indicator: Rectangle {
        width: 40 * control._s
        height: width
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: width / 2
        color: "white"
        border.width: 1
        border.color: control.down ? "#999" : "#777"

        Rectangle {
            width: parent.width * 0.7
            height: width
            radius: width / 2
            anchors.centerIn: parent
            color: control.down ? "#555" : "#333"
            visible: control.checked
        }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        verticalAlignment: Text.AlignVCenter
        leftPadding: control.indicator.width + control.spacing
        color: control.down ? "#333" : "#000"
        opacity: control.enabled ? 1.0 : 0.3
    }
}
