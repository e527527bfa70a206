pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The tachometer: the band, its green fill up to the value, the lines
// every 100 rpm with the warning zones and a marker every 1000 rpm, and
// the thousands along the band's middle.
Canvas {
    id: tachoBackCanvas
    property real scaleX: 1
    // The engine speed shown and the scale's full value, in rpm.
    property int value: 0
    property int maxValue: 0
    readonly property alias linesCanvas: tachoLinesCanvas

    readonly property real piOffset: 0.92
    readonly property real startRadianAngle: piOffset * Math.PI
    readonly property real maxRadianAngle: ((1 - piOffset) + (2 - piOffset) + piOffset) * Math.PI
    property int tachoWidth: 75 * tachoBackCanvas.scaleX
    property int bottomLineY: 466 * tachoBackCanvas.scaleX
    property int tachoRadius: width * 0.497
    property int cy: bottomLineY - tachoRadius * Math.sin(startRadianAngle)
    property int cx: width / 2
    readonly property int innerRadius: tachoRadius - tachoWidth

    // Canvas angle of an rpm value; NaN without a scale.
    function angleOf(v) {
        return (maxRadianAngle - startRadianAngle) * v / tachoBackCanvas.maxValue + startRadianAngle
    }
    function clamped(a) {
        return Math.min(Math.max(a, startRadianAngle), maxRadianAngle)
    }
    function sector(ctx, r1, r2, a, b, color) {
        ctx.fillStyle = color
        ctx.beginPath()
        ctx.arc(cx, cy, r1, a, b, false)
        ctx.arc(cx, cy, r2, b, a, true)
        ctx.closePath()
        ctx.fill()
    }

    onPaint: {
        var ctx = getContext("2d")
        sector(ctx, tachoRadius, innerRadius, startRadianAngle, maxRadianAngle, "#5c5b60")
        ctx.fillStyle = "#101010"
        ctx.beginPath()
        ctx.arc(cx, cy, innerRadius, maxRadianAngle, startRadianAngle, true)
        ctx.closePath()
        ctx.fill()
    }

    Canvas {
        id: tachoCanvas
        objectName: "tachoCanvas"
        // Nothing is drawn below the band's lowest point.
        width: parent.width
        height: Math.min(parent.height, tachoBackCanvas.bottomLineY + 2)
        property int paintCount: 0
        // The angle the fill reached in the last painting; none without a scale.
        property real filledTo: NaN

        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ++paintCount
            var t = tachoBackCanvas
            // Without a scale (full scale 0) nothing is filled.
            if (tachoBackCanvas.maxValue <= 0) {
                filledTo = NaN
                return
            }
            var a = t.clamped(t.angleOf(tachoBackCanvas.value))
            filledTo = a
            t.sector(ctx, t.tachoRadius, t.innerRadius, t.startRadianAngle, a, "#6ec419")
        }
        Connections {
            target: tachoBackCanvas
            function onValueChanged() { tachoCanvas.requestPaint() }
            function onMaxValueChanged() { tachoCanvas.requestPaint() }
        }
    }

    Canvas {
        id: tachoLinesCanvas
        objectName: "tachoLinesCanvas"
        // Nothing is drawn below the band's lowest point.
        width: parent.width
        height: Math.min(parent.height, tachoBackCanvas.bottomLineY + 2)
        property int linesCount: tachoBackCanvas.maxValue / 100
        // What the last painting drew, for a look from outside.
        property int paintCount: 0
        property int paintedLines: 0
        property int paintedMarkers: 0
        property bool paintedZones: false
        // The settings the last painting was drawn from (see drawnFrom()).
        property string paintedFrom: ""

        // The settings the lines, zones and markers are drawn from.
        function drawnFrom() {
            // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
            var rpm = DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.EngineRpm_index] : null // qmllint disable type
            return [tachoBackCanvas.maxValue, rpm ? rpm.warningValueMax : "", rpm ? rpm.warningValueMin : ""].join(" ")
        }

        Connections {
            target: tachoBackCanvas
            function onMaxValueChanged() { tachoLinesCanvas.requestPaint() }
        }

        onPaint: {
            var ctx = getContext("2d")
            var t = tachoBackCanvas
            paintedFrom = drawnFrom()
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ++paintCount
            var lines = 0
            var markers = 0
            var zones = false
            // Without a scale (full scale 0) there are no lines, zones or markers.
            if (linesCount > 0) {
                var sweep = t.maxRadianAngle - t.startRadianAngle
                ctx.strokeStyle = "#4a494e"
                ctx.globalAlpha = 0.7
                ctx.lineWidth = 1
                for (var l = 0; l < linesCount; l++) {
                    var a = t.clamped(sweep * l / linesCount + t.startRadianAngle)
                    ctx.beginPath()
                    ctx.moveTo(t.cx + t.tachoRadius * Math.cos(a), t.cy + t.tachoRadius * Math.sin(a))
                    ctx.lineTo(t.cx + t.innerRadius * Math.cos(a), t.cy + t.innerRadius * Math.sin(a))
                    ctx.stroke()
                    ++lines
                }
                ctx.globalAlpha = 1
                // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
                var rpm = DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.EngineRpm_index] : null // qmllint disable type
                if (rpm) {
                    // The zones stay on the scale; a yellow start above the red one leaves no yellow.
                    var zoneOuter = t.innerRadius + 11 * tachoBackCanvas.scaleX
                    var red = t.clamped(t.angleOf(rpm.warningValueMax))
                    var yellow = Math.min(t.clamped(t.angleOf(rpm.warningValueMin)), red)
                    t.sector(ctx, zoneOuter, t.innerRadius, red, t.maxRadianAngle, "#dd2c1c")
                    if (yellow < red)
                        t.sector(ctx, zoneOuter, t.innerRadius, yellow, red, "#feca41")
                    zones = true
                }
                ctx.fillStyle = "#121313"
                var thousands = linesCount / 10
                var tip = t.innerRadius + 11 * tachoBackCanvas.scaleX
                var foot = t.innerRadius - 2
                var half = 0.02 * tachoBackCanvas.scaleX
                for (var m = 0; m <= thousands; m++) {
                    var b = t.clamped(sweep * m / thousands + t.startRadianAngle)
                    ctx.beginPath()
                    ctx.moveTo(t.cx + foot * Math.cos(b - half), t.cy + foot * Math.sin(b - half))
                    ctx.lineTo(t.cx + tip * Math.cos(b), t.cy + tip * Math.sin(b))
                    ctx.lineTo(t.cx + foot * Math.cos(b + half), t.cy + foot * Math.sin(b + half))
                    ctx.closePath()
                    ctx.fill()
                    ++markers
                }
            }
            paintedLines = lines
            paintedMarkers = markers
            paintedZones = zones
        }
    }

    Repeater {
        id: numbersRepeater
        objectName: "numbersRepeater"
        model: Math.max(0, Math.trunc(tachoBackCanvas.maxValue / 1000))

        Item {
            id: numberSlot
            required property int index
            readonly property real angle: (tachoBackCanvas.maxRadianAngle - tachoBackCanvas.startRadianAngle)
                                          * index / (tachoBackCanvas.maxValue / 1000) + tachoBackCanvas.startRadianAngle
            readonly property real radius: tachoBackCanvas.tachoRadius - tachoBackCanvas.tachoWidth / 2
            readonly property int px: tachoBackCanvas.cx + radius * Math.cos(angle)
            readonly property int py: tachoBackCanvas.cy + radius * Math.sin(angle)
            width: tLbl.contentWidth
            height: tLbl.contentHeight
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: px - width / 2
            anchors.topMargin: py - height / 2

            BasicLabel {
                id: tLbl
                objectName: "tLbl"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                color: "#121313"
                text: numberSlot.index === 0 ? "" : String(numberSlot.index)
                font.pixelSize: 40 * tachoBackCanvas.scaleX
            }
        }
    }
}
