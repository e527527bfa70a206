import QtQuick
import QtQuick.Controls.Basic

// A text button at the foot of a dialog's card ("Сохранить", "Отмена").
Button {
    id: button
    property color face: "#999"
    property string fontFamily: ""
    // The dialog sets the size; the text's size follows the height.
    implicitHeight: 40

    background: Rectangle {
        color: button.face
        radius: 0.2 * button.height
    }
    contentItem: Text {
        text: button.text
        color: button.pressed ? "black" : "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: button.fontFamily
        font.capitalization: Font.AllUppercase
        font.pixelSize: Math.max(1, button.height / 2.5)
    }
}
