pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row list of the channel pages on its dark ground, with the shadow
// along the seam of the rows' left cells. Every row is made at once and
// stays made while the page is shown, so that a red choice survives
// scrolling and the busy refresh and the leaving check reach every row (and
// a rebuild never meets a row still being made).
Rectangle {
    id: view

    required property ListModel rows
    required property Component rowDelegate
    // Width of the rows' left cells, in design units.
    property real leftCellWidth: 150

    readonly property alias count: repeater.count
    readonly property alias flickable: flick

    color: "#1a1a1a"
    clip: true

    function itemAtIndex(i) {
        return repeater.itemAt(i)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            Repeater {
                id: repeater
                model: view.rows
                delegate: view.rowDelegate
            }
        }
    }

    Image {
        x: view.leftCellWidth * AppStyle.pixelScale
        width: 15 * AppStyle.pixelScale
        height: flick.height
        opacity: 0.4
        source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
    }
}
