import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The older, plainer combo box: the same closed look with the style's own list.
ComboBox {
    id: control

    property string comboColor: "#2385b2"
    property string textColor: "#fff"
    property string borderColor: "transparent"
    property bool uppercase: true
    property bool focusHighlight: false
    property int currentIndexCache: 0

    readonly property real _ps: AppStyle.pixelScale

    enabled: false
    opacity: enabled ? 1 : 0.5
    implicitWidth: 300 * AppStyle.pixelScale
    implicitHeight: AppStyle.comboHeight
    textRole: "text"
    leftPadding: height / 3
    rightPadding: 2 * height / 3
    topPadding: 0
    bottomPadding: 0
    indicator: Item {}

    onPressedChanged: if (pressed) currentIndexCache = currentIndex
    onActivated: focusHighlight = false

    background: Rectangle {
        color: control.pressed ? "#FF512F" : control.comboColor
        radius: 0.05 * control.height
        border.width: (control.focusHighlight ? 6 : (control.visualFocus ? 3 : 2)) * control._ps
        border.color: control.focusHighlight ? "#FF512F" : (control.visualFocus ? "white" : control.borderColor)

        Image {
            source: (control.pressed || control.comboColor === "#333")
                    ? "qrc:/VELMO/images/icons/arrow_down.svg"
                    : "qrc:/VELMO/images/icons/arrow_down_black.svg"
            sourceSize.width: Math.max(1, Math.floor(control.height / 3))
            fillMode: Image.PreserveAspectFit
            y: (control.height - height) / 2
            x: control.width - width - sourceSize.width / 2
        }
    }

    contentItem: Text {
        text: control.currentText
        font.family: (App.window !== null ? App.window.displayFontFamily : "")
        font.pixelSize: control.height / 2.2
        font.capitalization: control.uppercase ? Font.AllUppercase : Font.MixedCase
        color: control.pressed ? "white" : control.textColor
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        // A caption longer than the box ends in "…"; the whole text is in the
        // list and in the tool tip.
        elide: Text.ElideRight
        ToolTip.text: control.currentText
        ToolTip.visible: control.hovered && truncated
        ToolTip.delay: 500
    }
}
