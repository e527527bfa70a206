import QtQuick
import VELMO

// Base of the small overlays that cover the whole window and close
// themselves: a dark backdrop, a close icon in the top right corner, closing
// by a click on either or by Escape/Back, and a 200 ms fade before the
// overlay destroys itself. The deriving document places its own content.
Item {
    id: basicSimpleDialog

    readonly property real _scale: AppStyle.pixelScale

    // An overlay that is not fading out yet is open: a page closing beneath
    // it hands the keyboard to it.
    readonly property bool _closing: opacityAndDestroy.running

    anchors.fill: parent
    visible: opacity !== 0
    focus: true

    Keys.priority: Keys.BeforeItem
    // Back and Escape act on release, and only after a press seen here: the
    // release of an Escape whose press closed a question above is not a
    // second Escape.
    property bool _backPressed: false
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            _backPressed = true
        } else {
            event.accepted = false
        }
    }
    Keys.onReleased: function(event) {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            if (_backPressed)
                opacityAndDestroy.running = true
            _backPressed = false
        } else {
            event.accepted = false
        }
    }

    // Opened over a page that has just closed itself, the dialog still
    // takes the keys, so that Escape closes it.
    Component.onCompleted: forceActiveFocus()

    function hideThisDialog() {
        opacityAndDestroy.start()
    }

    NumberAnimation {
        id: opacityAndDestroy
        target: basicSimpleDialog
        property: "opacity"
        to: 0.0
        duration: 200
        running: false
        onStopped: basicSimpleDialog.destroy()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.7
        MouseArea {
            anchors.fill: parent
            onClicked: basicSimpleDialog.hideThisDialog()
        }
    }

    Item {
        id: closeIcon
        width: 90 * basicSimpleDialog._scale
        height: width
        y: width / 2
        x: basicSimpleDialog.width - 1.5 * width
        z: 10

        Rectangle {
            anchors.centerIn: parent
            width: 0.7 * parent.width
            height: width
            radius: 0.05 * width
            color: "#efefef"
            border.width: 1
            border.color: "darkGray"

            Image {
                anchors.centerIn: parent
                source: "qrc:/VELMO/images/icons/close.svg"
                sourceSize.width: Math.floor(parent.width / 2.5)
                sourceSize.height: Math.floor(parent.height / 2.5)
                smooth: true
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: basicSimpleDialog.hideThisDialog()
        }
    }
}
