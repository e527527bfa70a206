import QtQuick

// First content of the main screen area while the window is being built.
Rectangle {
    anchors.fill: parent
    color: "black"

    Image {
        anchors.centerIn: parent
        source: "qrc:/VELMO/images/splash.svg"
        sourceSize.width: Math.max(1, Math.floor(parent.width / 4))
        fillMode: Image.PreserveAspectFit
        smooth: true
        antialiasing: true
    }
}
