import QtQuick
import VELMO

// The naming overlay of a log download: the name the log is saved under,
// the reason a name is refused, "Сохранить" and "Отмена".
Rectangle {
    id: overlay
    // The dash log the name is for.
    property int fileIdd: 0
    readonly property alias nameTextField: nameTextField
    readonly property alias errorTextLabel: errorTextLabel
    readonly property alias saveLogButton: saveLogButton
    readonly property alias cancelLogButton: cancelLogButton
    signal nameEdited()
    signal saveRequested()
    signal cancelRequested()

    anchors.fill: parent
    z: 10
    color: "black"
    opacity: 0.8
    visible: false

    MouseArea { anchors.fill: parent }
    // Escape and Back close the overlay alone; the page stays.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            overlay.cancelRequested()
        }
    }

    MyTextField {
        id: nameTextField
        anchors.centerIn: parent
        width: overlay.width / 1.5
        height: 80 * AppStyle.pixelScale
        onTextChanged: overlay.nameEdited()
        onAccepted: overlay.saveRequested()
    }
    BasicLabel {
        id: namePrompt
        anchors.horizontalCenter: nameTextField.horizontalCenter
        anchors.bottom: nameTextField.top
        anchors.bottomMargin: height / 2
        text: "Введите имя файла для сохранения"
        color: "white"
    }
    Text {
        id: errorTextLabel
        anchors.horizontalCenter: nameTextField.horizontalCenter
        anchors.bottom: nameTextField.top
        anchors.bottomMargin: 2.5 * height
        width: 0.8 * overlay.width
        height: 2 * font.pixelSize * 1.2
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        color: "red"
        font.pixelSize: Math.max(1, AppStyle.basicFontSize)
        text: ""
    }
    BasicButton {
        id: saveLogButton
        anchors.top: nameTextField.bottom
        anchors.topMargin: height / 2
        x: nameTextField.x + (nameTextField.width - (width + cancelLogButton.width
                                                     + cancelLogButton.anchors.leftMargin)) / 2
        text: "Сохранить"
        enabled: false
        onClicked: overlay.saveRequested()
    }
    BasicButton {
        id: cancelLogButton
        anchors.top: saveLogButton.top
        anchors.left: saveLogButton.right
        anchors.leftMargin: 60 * AppStyle.pixelScale
        text: "Отмена"
        color: "gray"
        onClicked: overlay.cancelRequested()
    }
}
