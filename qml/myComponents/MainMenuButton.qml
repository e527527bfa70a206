import QtQuick
import QtQuick.Controls.Basic
import VELMO

// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// Square button of the main menu: icon at the top, caption on the bottom
// edge, blue while held down. Everything is drawn in the background.
Button {
    id: thisButton

    property string title: "Яркость"
    property string iconPath: "qrc:/VELMO/images/icons/brightness_white.svg"
    property real iconScale: 1

    x: 0
    width: parent ? parent.width : 0
    height: width
    padding: 0
    text: ""
    contentItem: Item {}

    // The keyboard: Up and Down move to the neighbouring menu button, Return
    // and Enter press this one as Space does.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            thisButton.clicked()
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            var next = thisButton.nextItemInFocusChain(event.key === Qt.Key_Down)
            // Only within the menu: another menu button.
            if (next && next !== thisButton && "iconPath" in next && "iconScale" in next) {
                event.accepted = true
                next.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    background: Rectangle {
        color: thisButton.pressed ? "#2385b2" : "transparent"
        // The keyboard's focus shows as a white frame.
        border.width: thisButton.visualFocus ? 2 : 0
        border.color: "white"

        Image {
            id: buttonIcon
            source: thisButton.iconPath
            sourceSize.height: Math.floor(0.7 * thisButton.width)
            fillMode: Image.PreserveAspectFit
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            scale: thisButton.iconScale
            transformOrigin: Item.Center
            smooth: true
        }

        BasicLabel {
            id: caption
            text: thisButton.title
            width: thisButton.width
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            wrapMode: Text.NoWrap
            color: "white"
            font.pixelSize: Math.max(1, Math.floor(thisButton.width / 7))
        }
    }
}
