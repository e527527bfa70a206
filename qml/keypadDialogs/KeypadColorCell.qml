pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The backlight colour of a keypad: a list of the named colours for a Blink
// Marine keypad, else the colour dialog's button and a swatch of the colour.
Row {
    id: cell

    required property bool named
    required property color swatchColor
    required property real comboWidth
    readonly property alias namedCombo: namedCombo
    readonly property alias dialogButton: dialogButton
    readonly property alias swatch: swatch

    signal namedChosen(int row)
    signal dialogWanted()

    spacing: 10 * AppStyle.pixelScale

    BasicLabel {
        anchors.verticalCenter: parent.verticalCenter
        text: "цвет подсветки"
        opacity: cell.enabled ? 1 : 0.5
    }
    MyComboBox {
        id: namedCombo
        width: cell.comboWidth
        anchors.verticalCenter: parent.verticalCenter
        visible: cell.named
        textRole: "text"
        model: ListModel {
            ListElement { text: "Красный" }
            ListElement { text: "Зеленый" }
            ListElement { text: "Синий" }
            ListElement { text: "Желтый" }
            ListElement { text: "Голубой" }
            ListElement { text: "Фиолетовый" }
            ListElement { text: "Белый" }
            ListElement { text: "Янтарь" }
            ListElement { text: "Желтый / Зеленый" }
        }
        onActivated: (index) => cell.namedChosen(index)
    }
    BasicButton {
        id: dialogButton
        width: AppStyle.comboHeight
        height: width
        anchors.verticalCenter: parent.verticalCenter
        visible: !cell.named
        color: "#2385b2"
        icon.source: "qrc:/VELMO/images/icons/settings/settings_white.svg"
        onClicked: cell.dialogWanted()
    }
    Rectangle {
        id: swatch
        width: AppStyle.comboHeight
        height: width
        anchors.verticalCenter: parent.verticalCenter
        visible: !cell.named
        color: cell.swatchColor
        border.width: 1
        border.color: "darkGray"
        opacity: cell.enabled ? 1 : 0.5
    }
}
