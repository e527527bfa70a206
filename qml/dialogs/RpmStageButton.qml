pragma ComponentBehavior: Bound
import QtQuick

// A stage start on the bar: a pointer that can be dragged sideways. Its
// x follows its start value except while it is dragged.
Item {
    id: stage

    required property real barWidth
    required property real barHeight
    required property int minRpm
    required property int visibleRpm
    required property int start
    required property real lowestX
    required property real highestX
    // The start the button asks for (trailing while dragged, snapped on release).
    signal moved(int value)

    function xOf(v) { return (v - minRpm) / visibleRpm * barWidth }
    // The rpm of a left edge at x, to the nearest multiple of 50 (halves away from zero).
    function snappedAt(px) {
        const n = (minRpm + px / barWidth * visibleRpm) / 50
        return (n < 0 ? -Math.round(-n) : Math.round(n)) * 50
    }
    function follow() { x = Qt.binding(() => stage.xOf(stage.start)) }
    // Released, dragged or not: the start is where the button stands, snapped.
    function release() {
        moved(snappedAt(x))
        follow()
    }

    width: barHeight / 2 / 2.2
    height: barHeight / 2
    x: xOf(start)
    clip: true

    Rectangle {
        width: stage.width
        height: 0.75 * stage.height
        color: "#323033"
    }
    Rectangle {
        width: 0.8 * stage.width
        height: width
        x: (stage.width - width) / 2
        y: stage.height - 1.2 * height
        rotation: 45
        color: "#323033"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        drag.target: stage
        drag.axis: Drag.XAxis
        drag.minimumX: stage.lowestX
        drag.maximumX: Math.max(stage.lowestX, stage.highestX)
        onReleased: stage.release()
        onCanceled: stage.follow()
    }
    onXChanged: {
        if (!area.drag.active)
            return
        const d = x / barWidth * visibleRpm
        if (Math.abs(d - (start - minRpm)) >= 50)
            moved(snappedAt(x))
    }
}
