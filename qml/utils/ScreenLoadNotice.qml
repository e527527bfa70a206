pragma ComponentBehavior: Bound
import QtQuick

// Debug builds: a screen document that did not load shows this band over its
// parent, with the document and the error, until it is clicked away.
Rectangle {
    id: notice

    required property string screenUrl
    required property string errorText

    objectName: "screenLoadNotice"
    width: parent ? parent.width : 640
    height: Math.max(80, message.implicitHeight + 24)
    z: 1000
    color: "#b00020"

    Text {
        id: message
        objectName: "message"
        anchors.fill: parent
        anchors.margins: 12
        color: "white"
        font.pixelSize: 16
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Screen did not load: " + notice.screenUrl + "\n" + notice.errorText
    }

    MouseArea {
        anchors.fill: parent
        onClicked: notice.destroy()
    }
}
