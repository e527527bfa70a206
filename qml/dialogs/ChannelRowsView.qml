pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The row list of the channel pages on its dark ground, with the shadow
// along the seam of the rows' left cells. Every row is made at once and
// stays made while the page is shown, so that a red choice survives
// scrolling and the busy refresh and the leaving check reach every row (and
// a rebuild never meets a row still being made).
//
// The list has the keyboard as a ListView has it (see rowKeys.js): Up and
// Down move the current row, which shows a frame, and Return, Enter or Space
// open the current row's source type list.
FocusScope {
    id: channelRows

    required property ListModel rows
    required property Component rowDelegate
    // Width of the rows' left cells, in design units.
    property real leftCellWidth: 150

    readonly property alias count: repeater.count
    readonly property alias flickable: flick
    readonly property int orientation: Qt.Vertical
    // The keyboard's row; it stays where it is when the rows are made again.
    property int currentIndex: 0
    readonly property Item currentItem: _rowsMade >= 0 && currentIndex >= 0 && currentIndex < repeater.count
                                        ? repeater.itemAt(currentIndex) : null
    // Counts rows made and dropped, so that currentItem follows a rebuild.
    property int _rowsMade: 0

    clip: true

    function itemAtIndex(i) {
        return repeater.itemAt(i)
    }

    function incrementCurrentIndex() {
        _moveTo(currentIndex + 1)
    }
    function decrementCurrentIndex() {
        _moveTo(currentIndex - 1)
    }
    // Makes row i current and scrolls it into view.
    function _moveTo(i) {
        currentIndex = Math.max(0, Math.min(i, count - 1))
        var row = currentItem
        if (!row)
            return
        if (row.y < flick.contentY)
            flick.contentY = row.y
        else if (row.y + row.height > flick.contentY + flick.height)
            flick.contentY = Math.min(row.y + row.height, flick.contentHeight) - flick.height
    }

    Keys.onPressed: (event) => RowKeys.handle(event, channelRows)

    Rectangle {
        anchors.fill: parent
        color: "#1a1a1a"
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
                model: channelRows.rows
                delegate: channelRows.rowDelegate
                onItemAdded: ++channelRows._rowsMade
                onItemRemoved: ++channelRows._rowsMade
            }
        }

        RowKeyFrame { view: channelRows }
    }

    Image {
        x: channelRows.leftCellWidth * AppStyle.pixelScale
        width: 15 * AppStyle.pixelScale
        height: flick.height
        opacity: 0.4
        source: "qrc:/VELMO/images/gradients/333333_transparent.svg"
    }
}
