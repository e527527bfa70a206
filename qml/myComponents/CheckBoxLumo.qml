import QtQuick
import QtQuick.Controls.Basic
import VELMO
// The customised parts of the control carry ids that its own bindings use.
// qmllint disable deferred-property-id

// The on/off switch: a pill-shaped track with a sliding knob and an
// upper-case caption to its right.
CheckBox {
    id: thisCheckBox

    property string uncheckedColor: "white"
    property string checkedColor: "#66aa42"
    property string uncheckedTextColor: "gray"
    property string checkedTextColor: "black"
    property real textPixelSize: 0.4 * height

    text: ""
    implicitHeight: AppStyle.checkboxHeight
    implicitWidth: 7 * height
    opacity: enabled ? 1 : 0.5

    Behavior on opacity { NumberAnimation { duration: 500 } }

    contentItem: Item {}

    background: Item {
        Rectangle {
            id: bckRect
            objectName: "bckRect"
            width: 2 * thisCheckBox.height
            height: thisCheckBox.height
            radius: width / 2
            x: thisCheckBox.height / 20
            y: (thisCheckBox.height - height) / 2
            border.width: 1
            border.color: (thisCheckBox.enabled && thisCheckBox.checked) ? thisCheckBox.checkedColor : "gray"
            color: !thisCheckBox.enabled ? "transparent"
                                         : (thisCheckBox.checked ? thisCheckBox.checkedColor : thisCheckBox.uncheckedColor)
            Behavior on color { ColorAnimation { duration: 500 } }
        }

        Text {
            id: caption
            objectName: "caption"
            x: bckRect.x + bckRect.width + thisCheckBox.height / 2
            width: thisCheckBox.width - bckRect.width - thisCheckBox.height / 2
            height: thisCheckBox.height
            text: thisCheckBox.text
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            clip: true
            font.pixelSize: thisCheckBox.textPixelSize
            font.family: (App.window !== null ? App.window.displayFontFamily : "")
            font.capitalization: Font.AllUppercase
            smooth: true
            color: thisCheckBox.checked ? thisCheckBox.checkedTextColor : thisCheckBox.uncheckedTextColor
            Behavior on color { ColorAnimation { duration: 500 } }
        }
    }

    indicator: Item {
        width: thisCheckBox.height
        height: thisCheckBox.height
        x: 0
        y: -0.5

        Rectangle {
            id: knob
            objectName: "knob"
            width: 0.86 * thisCheckBox.height
            height: width
            radius: width / 2
            y: (parent.height - height) / 2
            x: thisCheckBox.checked ? 1.22 * width : 0.15 * width
            border.width: 1
            border.color: (thisCheckBox.enabled && thisCheckBox.checked) ? "white" : "gray"
            color: !thisCheckBox.enabled ? "transparent"
                                         : (thisCheckBox.checked ? "white" : thisCheckBox.uncheckedColor)
            Behavior on x { NumberAnimation { duration: 150 } }
            Behavior on color { ColorAnimation { duration: 500 } }
        }
    }
}
