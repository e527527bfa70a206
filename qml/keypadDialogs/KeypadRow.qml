import QtQuick
import VELMO

// One row of the keypad page: its title right-aligned in the first third,
// the row's controls placed by the page in the other two.
Item {
    id: row

    required property real cellWidth
    property alias title: label.text
    property real titleOpacity: 1
    readonly property alias label: label

    BasicLabel {
        id: label
        width: row.cellWidth - 20 * AppStyle.pixelScale
        height: parent.height
        horizontalAlignment: Text.AlignRight
        opacity: row.titleOpacity
    }
}
