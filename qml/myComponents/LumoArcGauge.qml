pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The gauge takes its scale (scaleX) from the face that shows it, which passes
// its own.

// The round face's arc gauge: a ring open at the lower right with a yellow
// lead-in, ticks and figures chosen by the size of the scale, a red mark at
// the warning value, a yellow arc from the start to the value, the value and
// the short name in the middle, and a red disc that pulses while the cell's
// warning stands. The two boost pressure sensors count from -1. Value
// changes repaint only the value arc; the ring is repainted when the
// maximum, the warning value, the kind of value (whole, real, boost) or the
// size changes.
BasicSensorItem {
    id: leftRound

    readonly property bool isBoost: sensID === VelmoEnums.BoostPressure_index
                                    || sensID === VelmoEnums.BoostPressure_index2

    onSensorValueChanged: if (!isFloat) leftRoundValueCanvas.requestPaint()
    onSensorValueFloatChanged: if (isFloat) leftRoundValueCanvas.requestPaint()
    onSensorMaxValueChanged: { leftRoundCanvas.requestPaint(); leftRoundValueCanvas.requestPaint() }
    onSensorWarningValueChanged: { leftRoundCanvas.requestPaint(); leftRoundValueCanvas.requestPaint() }
    onIsFloatChanged: { leftRoundCanvas.requestPaint(); leftRoundValueCanvas.requestPaint() }
    onIsBoostChanged: { leftRoundCanvas.requestPaint(); leftRoundValueCanvas.requestPaint() }

    // The ring: scale, ticks and warning mark.
    Canvas {
        id: leftRoundCanvas
        objectName: "leftRoundCanvas"
        anchors.fill: parent

        property real piZeroOffset: 0.35
        property real piStartOffset: 0.5
        property real piEndOffset: 2
        property real startRadianAngle: piStartOffset * Math.PI
        property real endRadianAngle: piEndOffset * Math.PI
        property int circleWidth: 16 * leftRound.scaleX
        property int outerRadius: width / 2 - 2 * leftRound.scaleX
        property int innerRadius: outerRadius - circleWidth
        property int cx: width / 2
        property int cy: height / 2
        property int valuesCount: leftRound.isFloat
                                  ? (leftRound.sensorMaxValue % 100 === 0 ? leftRound.sensorMaxValue / 100
                                                                           : Math.trunc(leftRound.sensorMaxValue / 100) + 1)
                                  : leftRound.sensorMaxValue
        readonly property var _scale: CellRules.roundGaugeStep(valuesCount, leftRound.isBoost)
        property int microStep: _scale.microStep
        property real step: _scale.step
        property int linesCount: CellRules.gaugeLines(valuesCount, step, microStep)
        // What the last painting drew, for a look from outside.
        property int paintedTicks: 0
        property int paintCount: 0

        // Canvas angle of a fraction of the scale, kept on the scale.
        function angleOf(fraction) {
            var a = startRadianAngle + (endRadianAngle - startRadianAngle) * fraction
            if (isNaN(a))
                return startRadianAngle
            return Math.min(Math.max(a, startRadianAngle), endRadianAngle)
        }
        // The fraction of the scale a value in the cell's units fills.
        function fractionOf(v) {
            return leftRound.isBoost ? v / (valuesCount * 100) : v / leftRound.sensorMaxValue
        }
        function disableWarning() {
            leftRound.warningActive = false
        }
        function sector(ctx, a, b, color) {
            ctx.fillStyle = color
            ctx.beginPath()
            ctx.arc(cx, cy, outerRadius, a, b, false)
            ctx.arc(cx, cy, innerRadius, b, a, true)
            ctx.closePath()
            ctx.fill()
        }

        onPaint: {
            var ctx = getContext("2d")
            if (leftRound.isBoost)
                leftRoundValueCanvas.requestPaint()
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ctx.fillStyle = "#151515"
            ctx.beginPath()
            ctx.arc(cx, cy, Math.max(innerRadius + 1, 0), 0, 2 * Math.PI, false)
            ctx.fill()
            // The ring leaves the lower right open for the tachometer's band.
            sector(ctx, piZeroOffset * Math.PI, 2.1 * Math.PI, "#2a2b30")
            sector(ctx, piZeroOffset * Math.PI, startRadianAngle * 1.005, "#fec939")
            if (leftRound.sensorWarningValue !== 0) {
                var m = angleOf(fractionOf(leftRound.sensorWarningValue))
                sector(ctx, m - 0.04 * leftRound.scaleX, m, "#ff4747")
            }
            ctx.strokeStyle = "#505256"
            ctx.globalAlpha = 1
            ctx.lineWidth = 2
            var from = innerRadius - 2 * circleWidth
            var ticks = 0
            // No scale (maximum 0): no ticks.
            for (var l = 0; linesCount > 0 && l <= linesCount; ++l) {
                var a = angleOf(l / linesCount)
                var to = l % microStep === 0 ? innerRadius - 0.65 * circleWidth : innerRadius - circleWidth
                ctx.beginPath()
                ctx.moveTo(cx + from * Math.cos(a), cy + from * Math.sin(a))
                ctx.lineTo(cx + to * Math.cos(a), cy + to * Math.sin(a))
                ctx.stroke()
                ++ticks
            }
            paintedTicks = ticks
            ++paintCount
        }

        Component.onCompleted: App.window.disableAllWarnings.connect(disableWarning)
        Component.onDestruction: App.window.disableAllWarnings.disconnect(disableWarning)

        // The red disc that pulses while the gauge's warning stands.
        Canvas {
            id: leftRoundWarning
            objectName: "leftRoundWarning"
            anchors.fill: parent
            opacity: 0

            property bool blink: leftRound.warningActive
            onBlinkChanged: if (blink) warningIn.start()
            Component.onCompleted: CellRules.chainFlash(warningIn, warningOut, function() { return leftRoundWarning.blink })

            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                ctx.clearRect(0, 0, width, height)
                ctx.fillStyle = "#ff4747"
                ctx.beginPath()
                ctx.arc(leftRoundCanvas.cx, leftRoundCanvas.cy, Math.max(leftRoundCanvas.innerRadius + 1, 0),
                        0, 2 * Math.PI, false)
                ctx.fill()
            }

            PropertyAnimation {
                id: warningIn
                target: leftRoundWarning
                property: "opacity"
                to: 0.8
                duration: 500
                easing.type: Easing.Linear
                alwaysRunToEnd: true
            }
            PropertyAnimation {
                id: warningOut
                target: leftRoundWarning
                property: "opacity"
                to: 0
                duration: 300
                easing.type: Easing.Linear
                alwaysRunToEnd: true
            }
        }

        Repeater {
            id: leftRoundLabelsRepeater
            objectName: "leftRoundLabelsRepeater"
            model: leftRoundCanvas.linesCount < 1000 ? Math.trunc(leftRoundCanvas.linesCount / leftRoundCanvas.microStep) : 0

            Item {
                id: labelSlot
                required property int index
                readonly property real angle: leftRoundCanvas.angleOf(index * leftRoundCanvas.microStep
                                                                      / leftRoundCanvas.linesCount)
                readonly property real radius: leftRoundCanvas.innerRadius - 3.5 * leftRoundCanvas.circleWidth
                width: lLbl.contentWidth
                height: lLbl.contentHeight
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: leftRoundCanvas.cx + radius * Math.cos(angle) - width / 2
                anchors.topMargin: leftRoundCanvas.cy + radius * Math.sin(angle) - height / 2.5

                BasicLabel {
                    id: lLbl
                    objectName: "lLbl"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    color: "#FFFFFF"
                    text: labelSlot.index === 0 ? ""
                          : String(leftRound.isBoost ? labelSlot.index * leftRoundCanvas.step - 1
                                                     : labelSlot.index * leftRoundCanvas.step)
                    font.pixelSize: (text.indexOf(".") >= 0 ? 20 : leftRound.isBoost ? 35 : 25) * leftRound.scaleX
                }
            }
        }

        BasicLabel {
            id: lrValueLabel
            objectName: "lrValueLabel"
            anchors.centerIn: parent
            color: "#fec939"
            text: CellRules.numberText(leftRound.isFloat, leftRound.sensorValue, leftRound.sensorValueFloat)
            font.pixelSize: ((leftRound.isFloat ? leftRound.sensorValueFloat * 100 : leftRound.sensorValue) < 1300 ? 70 : 50)
                            * leftRound.scaleX
        }
        BasicLabel {
            id: lrNameLabel
            objectName: "lrNameLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: lrValueLabel.y + lrValueLabel.height - 5 * leftRound.scaleX
            color: "#868686"
            text: leftRound.sensorName
            font.pixelSize: 20 * leftRound.scaleX
        }

        // The value arc, from the scale's start to the value.
        Canvas {
            id: leftRoundValueCanvas
            objectName: "leftRoundValueCanvas"
            anchors.fill: parent

            property int paintCount: 0

            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                ctx.clearRect(0, 0, width, height)
                ++paintCount
                var g = leftRoundCanvas
                var shown = leftRound.isFloat ? leftRound.sensorValueFloat : leftRound.sensorValue
                if (shown === 0)
                    return
                var v = leftRound.isBoost ? (leftRound.sensorValueFloat + 1) * 100
                                          : leftRound.isFloat ? leftRound.sensorValueFloat * 100 : leftRound.sensorValue
                var a = g.angleOf(g.fractionOf(v))
                ctx.fillStyle = "#fec939"
                ctx.beginPath()
                ctx.arc(g.cx, g.cy, g.outerRadius, g.startRadianAngle, a, false)
                ctx.arc(g.cx, g.cy, g.innerRadius, a, g.startRadianAngle, true)
                ctx.closePath()
                ctx.fill()
            }
        }
    }
}
