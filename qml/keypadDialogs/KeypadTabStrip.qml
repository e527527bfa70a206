pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/keypadRules.js" as KeypadRules

// The keypad page's tabs, one per keypad slot: "Кейпад n" and what the slot
// is used for; a click selects the slot.
Row {
    id: strip

    required property var keypads
    required property int count
    required property int selectedIndex
    readonly property alias repeater: tabs

    signal chosen(int index)

    Repeater {
        id: tabs
        model: strip.count
        delegate: Rectangle {
            id: tab
            required property int index
            readonly property QtObject pad: strip.keypads[index]
            // A keypad here is a PdmKeypadConfig or a VelmoKeypad: the lint knows only their common base QObject.
            readonly property string subtitle: KeypadRules.useText(pad ? pad.keypadConfigBits : 0) // qmllint disable type
            readonly property bool selected: strip.selectedIndex === index
            width: strip.width / strip.count
            height: strip.height
            color: selected ? "#F4F5F7" : "#ebebeb"
            Rectangle {
                // faint shadow next to the selected tab
                visible: !tab.selected
                anchors.fill: parent
                color: "transparent"
                border.width: 1
                border.color: "#14000000"
            }
            Column {
                anchors.centerIn: parent
                BasicLabel {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Кейпад " + (tab.index + 1)
                }
                BasicLabel {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tab.subtitle
                    color: "#67AA43"
                    font.pixelSize: 0.7 * AppStyle.basicFontSize
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: strip.chosen(tab.index)
            }
        }
    }
}
