pragma ComponentBehavior: Bound
import QtQuick
import "dashLumoTacho.js" as Tacho

// The rpm steps along the scale: a faint outline every 100 rpm and an
// arrow every 1000. Each step is as wide as its share of the scale's
// width, with its centre on the scale's path at its share of the path's
// length. The outlines are drawn in one piece and only the arrows are
// items, so the scale costs a handful of items however many steps it has.
Item {
    id: pathTachoLines
    // The scale's full value in rpm.
    property int maxRpm: 0

    // The number of steps.
    readonly property int count: Math.max(0, Math.floor(maxRpm / 100))
    readonly property real stepWidth: count > 0 ? width / count : 0
    readonly property real stepHeight: height / 2.5
    // The top edge of each step, from the path.
    property var stepTops: []

    // Placed once the path is complete, then again on every change.
    property bool _complete: false

    function placeSteps() {
        if (_complete)
            stepTops = Tacho.topsAlong(linesPath, count, stepHeight)
    }
    onCountChanged: placeSteps()
    onStepHeightChanged: placeSteps()
    Component.onCompleted: {
        _complete = true
        placeSteps()
    }

    Path {
        id: linesPath
        startX: 0; startY: 0.84 * pathTachoLines.height
        PathQuad { x: 0.24 * pathTachoLines.width; y: 0.2 * pathTachoLines.height
                   controlX: 0.3 * pathTachoLines.width; controlY: 0.2 * pathTachoLines.height }
        PathLine { x: pathTachoLines.width; y: 0.2 * pathTachoLines.height }
        onChanged: pathTachoLines.placeSteps()
    }

    Canvas {
        id: tachoLineFrames
        objectName: "tachoLineFrames"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        Connections {
            target: pathTachoLines
            function onStepTopsChanged() { tachoLineFrames.requestPaint() }
        }
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = "black"
            ctx.globalAlpha = 0.1
            var w = pathTachoLines.stepWidth, h = pathTachoLines.stepHeight
            if (w <= 0 || h <= 0)
                return
            for (var i = 0; i < pathTachoLines.stepTops.length; ++i) {
                var l = i * w, t = pathTachoLines.stepTops[i]
                ctx.fillRect(l, t, w, 1)
                ctx.fillRect(l, t + h - 1, w, 1)
                ctx.fillRect(l, t + 1, 1, h - 2)
                ctx.fillRect(l + w - 1, t + 1, 1, h - 2)
            }
        }
    }
    Repeater {
        objectName: "tachoArrows"
        model: Math.max(0, Math.floor((pathTachoLines.count - 1) / 10))
        Image {
            id: arrow
            required property int index
            readonly property int step: (index + 1) * 10
            source: "qrc:/VELMO/images/icons/arrow_black.svg"
            sourceSize.width: 0.01 * pathTachoLines.width
            sourceSize.height: 0.01 * pathTachoLines.width
            x: arrow.step * pathTachoLines.stepWidth - sourceSize.width / 2
            // Above the step's bottom edge by 0.7 of its own height.
            y: (arrow.step < pathTachoLines.stepTops.length ? pathTachoLines.stepTops[arrow.step] : 0)
               + pathTachoLines.stepHeight - 1.7 * height
        }
    }
}
