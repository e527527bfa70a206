import QtQuick
import VELMO

// A framed group of the CAN source pop-up, with its title above the frame;
// children go into the frame.
Item {
    id: group

    property string title: ""
    readonly property alias titleItem: groupTitle
    default property alias content: frame.data

    BasicLabel {
        id: groupTitle
        width: group.width
        height: AppStyle.basicFontSize * 1.5
        y: -height
        text: group.title
        color: "#1a1a1a"
        horizontalAlignment: Text.AlignLeft
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        color: "transparent"
        border.color: AppStyle.borderColor
        border.width: 1
        radius: 4 * AppStyle.pixelScale
    }
}
