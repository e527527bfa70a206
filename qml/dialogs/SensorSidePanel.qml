import QtQuick
import VELMO

// A panel of the sensor sources page that slides in from the right edge of
// the content while active.
Rectangle {
    id: panel

    property bool isActive: false
    // How far the panel is in: 0 outside, 1 fully in; only this slides,
    // so a page that takes its size later shows no panel passing by.
    property real shown: isActive ? 1 : 0
    readonly property real _outsideX: parent ? parent.width : 0

    height: parent ? parent.height : 0
    x: _outsideX - shown * width
    visible: shown > 0
    color: "#F4F5F7"
    z: 5
    Behavior on shown { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

    Image {
        visible: panel.isActive
        width: 15 * AppStyle.pixelScale
        height: panel.height
        anchors.right: parent.left
        rotation: 180
        opacity: 0.25
        source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
    }
    MouseArea {
        anchors.fill: parent
        z: -1
    }
}
