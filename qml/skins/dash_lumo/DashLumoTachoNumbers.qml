pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "dashLumoTacho.js" as Tacho

// The thousands along the scale, each centred on the scale's path at its
// share of the path's length and left of its share of the width.
Item {
    id: pathTachoNumbers
    // The scale's full value in rpm.
    property int maxRpm: 0

    // The number of places (0 to the last full thousand).
    readonly property int count: Math.max(0, Math.floor(maxRpm / 1000))
    readonly property real cellHeight: height / 3
    property var cellTops: []
    // Placed once the path is complete, then again on every change.
    property bool _complete: false

    function placeNumbers() {
        if (_complete)
            cellTops = Tacho.topsAlong(numbersPath, count, cellHeight)
    }
    onCountChanged: placeNumbers()
    onCellHeightChanged: placeNumbers()
    Component.onCompleted: {
        _complete = true
        placeNumbers()
    }

    Path {
        id: numbersPath
        startX: 0; startY: 0.8 * pathTachoNumbers.height
        PathQuad { x: 0.24 * pathTachoNumbers.width; y: 0.2 * pathTachoNumbers.height
                   controlX: 0.3 * pathTachoNumbers.width; controlY: 0.3 * pathTachoNumbers.height }
        PathLine { x: pathTachoNumbers.width; y: 0.2 * pathTachoNumbers.height }
        onChanged: pathTachoNumbers.placeNumbers()
    }
    Repeater {
        objectName: "tachoNumbers"
        model: pathTachoNumbers.count
        Rectangle {
            id: numberCell
            required property int index
            readonly property int fontSize: 0.43 * height
            color: "transparent"
            opacity: 0.7
            width: pathTachoNumbers.width / pathTachoNumbers.count
            height: pathTachoNumbers.cellHeight
            x: index * (pathTachoNumbers.width / pathTachoNumbers.count) - tLbl.contentWidth / 2
            y: index < pathTachoNumbers.cellTops.length ? pathTachoNumbers.cellTops[index] : 0
            BasicLabel {
                id: tLbl
                anchors.fill: parent
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                text: numberCell.index > 0 ? String(numberCell.index) : ""
                font.pixelSize: Math.max(1, numberCell.fontSize)
                color: "black"
            }
        }
    }
}
