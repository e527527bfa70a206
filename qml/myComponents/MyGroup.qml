import QtQuick
import QtQuick.Controls.Basic
import VELMO

// A group box whose title stands above the frame.
GroupBox {
    id: group

    label: Item {
        width: group.width * 0.95
        height: AppStyle.basicFontSize
        x: (group.width - width) / 2
        y: -height - 2 * AppStyle.pixelScale

        BasicLabel {
            anchors.fill: parent
            text: group.title
            color: "#1a1a1a"
            horizontalAlignment: Text.AlignLeft
        }
    }
}
