import QtQuick
import QtQuick.Controls.Basic
import VELMO
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// The push button: a rounded filled rectangle with an upper-case italic
// caption, an optional icon on the left and an optional small icon on the
// right. Without a size from the screen it sizes itself to its content.
Button {
    id: thisButton

    property string color: "#67AA43"
    property string borderColor: "#000000"
    property int fontSize: AppStyle.basicFontSize * 1.2
    property string fontColor: "#fff"
    property int textHorizontalAlignment: Text.AlignHCenter
    property real radius: height * 0.1
    property real borderWidth: 0
    property string listRightIcon: ""
    property alias buttonIcon: leftIcon
    property alias buttonLabel: label
    property bool isIcon: String(icon.source) !== ""

    readonly property real _ps: AppStyle.pixelScale
    // Left margin of the icon: one and a half times its distance from the top.
    readonly property real _iconMargin: 1.5 * leftIcon.y

    padding: 0
    horizontalPadding: 0
    verticalPadding: 0
    implicitHeight: label.contentHeight * 1.8
    implicitWidth: 2 * _iconMargin
                   + (isIcon ? leftIcon.implicitWidth + (text !== "" ? 20 * _ps : 0) : 0)
                   + (text !== "" ? label.contentWidth : 0)

    // Return and Enter press the button that has the keyboard's focus, as
    // Space does.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            thisButton.clicked()
        }
    }

    background: Rectangle {
        color: !thisButton.enabled ? "#444" : (thisButton.pressed ? "#F0D438" : thisButton.color)
        radius: thisButton.radius
        // The keyboard's focus shows as a white frame.
        border.width: thisButton.visualFocus ? Math.max(2, 3 * thisButton._ps) : thisButton.borderWidth
        border.color: thisButton.visualFocus ? "white" : thisButton.borderColor

        Behavior on color { ColorAnimation { duration: 600 } }
    }

    contentItem: Item {
        Image {
            id: leftIcon
            source: thisButton.icon.source
            sourceSize.height: thisButton.isIcon ? Math.floor(label.contentHeight * 1.2) : 0
            fillMode: Image.PreserveAspectFit
            y: (thisButton.height - height) / 2
            x: 1.5 * y
        }

        Text {
            id: label
            text: thisButton.text
            font.family: (App.window !== null ? App.window.displayFontFamily : "")
            font.pixelSize: thisButton.fontSize
            font.italic: true
            font.capitalization: Font.AllUppercase
            smooth: true
            horizontalAlignment: thisButton.textHorizontalAlignment
            color: !thisButton.enabled ? "gray" : (thisButton.pressed ? "#333" : thisButton.fontColor)
            x: thisButton.isIcon ? leftIcon.x + leftIcon.width + thisButton._iconMargin : 25 * thisButton._ps
            width: Math.max(0, thisButton.width - 25 * thisButton._ps - x)
            height: contentHeight
            y: (thisButton.height - contentHeight) / 2 * 1.1
        }

        Image {
            id: rightIcon
            source: thisButton.listRightIcon
            visible: thisButton.listRightIcon !== ""
            sourceSize.height: Math.floor(thisButton.height * 0.3)
            fillMode: Image.PreserveAspectFit
            y: (thisButton.height - height) / 2
            x: thisButton.width - thisButton.height * 0.3 - width
        }
    }
}
