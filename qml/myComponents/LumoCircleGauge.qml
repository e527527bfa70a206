pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The gauge takes its scale (scaleX) from the face that shows it, which passes
// its own.

// The round dial in the middle of the main face: a 270-degree scale with
// ticks, figures and a red mark at the warning value, a needle swinging to
// the value, the value and the short name. The gear sensor shows a large
// gear figure instead, the drivetrain sensor the drivetrain drawing. Value
// changes only turn the needle (or refill the value arc); the dial is
// repainted only when the maximum, the warning value or the size changes.
BasicSensorItem {
    id: gauge

    // Needle look (true) or value-arc look (false).
    property bool needleOn: true
    property real piStartOffset: 0.5
    property real piEndOffset: 2
    property real startRadianAngle: piStartOffset * Math.PI
    property real endRadianAngle: piEndOffset * Math.PI
    property int circleWidth: 16 * gauge.scaleX
    property int outerRadius: width / 2 - 2 * gauge.scaleX
    property int innerRadius: outerRadius - circleWidth
    property int cy: height / 2
    property int cx: width / 2
    // The scale: range in display units, the distance between labelled
    // divisions and the minor divisions per labelled step, all derived
    // from the maximum and the sensor.
    property int valuesCount: isFloat ? (sensorMaxValue % 100 === 0 ? sensorMaxValue / 100
                                                                     : Math.trunc(sensorMaxValue / 100) + 1)
                                      : sensorMaxValue
    readonly property var _scale: CellRules.gaugeStep(valuesCount, _isBoost)
    property int microStep: _scale.microStep
    property real step: _scale.step
    property int linesCount: CellRules.gaugeLines(valuesCount, step, microStep)

    readonly property bool _isBoost: sensID === VelmoEnums.BoostPressure_index
                                     || sensID === VelmoEnums.BoostPressure_index2
    readonly property bool _isGear: sensID === VelmoEnums.Gear_index
    readonly property real _sweep: endRadianAngle - startRadianAngle
    // Figures: one slot per major tick while there are fewer than 20.
    readonly property real _slots: linesCount / microStep

    x: 145 * gauge.scaleX
    y: 35 * gauge.scaleX
    width: 360 * gauge.scaleX
    height: width

    // Canvas angle of a fraction of the scale, kept on the scale.
    function angleOf(fraction) {
        const a = startRadianAngle + _sweep * fraction
        if (isNaN(a))
            return startRadianAngle
        return Math.min(Math.max(a, startRadianAngle), endRadianAngle)
    }

    function rotateNeedle() {
        let ratio
        if (_isBoost)
            ratio = (sensorValueFloat + 1) * 100 / (valuesCount * 100)
        else if (isFloat)
            ratio = sensorValueFloat * 100 / sensorMaxValue
        else
            ratio = sensorValue / sensorMaxValue
        const angle = -180 + 270 * ratio
        // Without a scale (maximum 0) the needle rests at the end.
        strelka.rotation = (isFinite(angle) && angle < 90) ? angle : 90
    }

    function _valueMoved() {
        if (needleOn)
            rotateNeedle()
        else
            thisGaugeValueCanvas.requestPaint()
    }
    function _repaintScale() {
        thisGaugeCanvas.requestPaint()
        thisGaugeValueCanvas.requestPaint()
        if (needleOn)
            rotateNeedle()
    }

    onSensorValueChanged: if (!isFloat) _valueMoved()
    onSensorValueFloatChanged: if (isFloat) _valueMoved()
    onSensorMaxValueChanged: _repaintScale()
    onSensorWarningValueChanged: _repaintScale()

    BasicLabel {
        id: gear
        objectName: "gear"
        z: 10
        y: 30 * gauge.scaleX
        width: gauge.width
        height: gauge.height
        visible: gauge._isGear
        text: gauge.sensorValue === 0 ? "N" : String(gauge.sensorValue)
        color: "#ffffff"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 280 * gauge.scaleX
    }

    // The drivetrain drawing, made only while the gauge shows it.
    Loader {
        objectName: "awdIndicator"
        anchors.centerIn: parent
        width: 0.6 * gauge.width
        visible: gauge.sensID === VelmoEnums.AWD_Indicator_index
        active: gauge.sensID === VelmoEnums.AWD_Indicator_index
        source: "AwdIndicator.qml"
        onLoaded: (item as AwdIndicator).scaleX = Qt.binding(() => gauge.scaleX)
    }

    Canvas {
        id: thisGaugeCanvas
        objectName: "thisGaugeCanvas"
        anchors.fill: parent
        visible: !gauge._isGear && gauge.sensID !== VelmoEnums.AWD_Indicator_index

        // What the last painting drew, for a look from outside.
        property int paintedTicks: 0
        property int paintCount: 0

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const g = gauge
            if (g._isBoost)
                thisGaugeValueCanvas.requestPaint()

            ctx.fillStyle = g.needleOn ? "#ddd" : "#2a2b30"
            ctx.beginPath()
            ctx.arc(g.cx, g.cy, Math.max(g.outerRadius, 0), 0, 2 * Math.PI, false)
            ctx.fill()
            ctx.fillStyle = g.needleOn ? "#000000" : "#151515"
            ctx.beginPath()
            ctx.arc(g.cx, g.cy, Math.max(g.needleOn ? g.outerRadius - 1 : g.innerRadius - 1, 0), 0, 2 * Math.PI, false)
            ctx.fill()

            let ticks = 0
            if (!g._isGear) {
                if (g.sensorWarningValue !== 0) {
                    const a = g.angleOf(g._isBoost ? g.sensorWarningValue / (g.valuesCount * 100)
                                                   : g.sensorWarningValue / g.sensorMaxValue)
                    ctx.fillStyle = "#ff4747"
                    ctx.beginPath()
                    ctx.arc(g.cx, g.cy, g.outerRadius, a - 0.04 * gauge.scaleX, a, false)
                    ctx.arc(g.cx, g.cy, g.innerRadius, a, a - 0.04 * gauge.scaleX, true)
                    ctx.closePath()
                    ctx.fill()
                }
                ctx.strokeStyle = "#505256"
                ctx.globalAlpha = 1
                ctx.lineWidth = 2
                const from = g.innerRadius - 2 * g.circleWidth
                // No scale (maximum 0 or less): the lone tick has no place.
                for (let l = 0; g.linesCount > 0 && l <= g.linesCount; ++l) {
                    const a = g.angleOf(l / g.linesCount)
                    const to = l % g.microStep === 0 ? g.innerRadius - 0.65 * g.circleWidth
                                                     : g.innerRadius - g.circleWidth
                    const c = Math.cos(a)
                    const s = Math.sin(a)
                    ctx.beginPath()
                    ctx.moveTo(g.cx + from * c, g.cy + from * s)
                    ctx.lineTo(g.cx + to * c, g.cy + to * s)
                    ctx.stroke()
                    ++ticks
                }
            }
            paintedTicks = ticks
            ++paintCount
        }

        Canvas {
            id: thisGaugeWarning
            objectName: "thisGaugeWarning"
            anchors.fill: parent
            opacity: 0
            visible: !gauge._isGear

            property bool blink: gauge.warningActive
            onBlinkChanged: if (blink) animationOne.start()
            Component.onCompleted: CellRules.chainFlash(animationOne, animationTwo, function() { return thisGaugeWarning.blink })

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.clearRect(0, 0, width, height)
                const g = gauge
                ctx.fillStyle = "#ff4747"
                ctx.beginPath()
                if (g.needleOn) {
                    ctx.arc(g.cx, g.cy, g.outerRadius, 0, g.endRadianAngle * 0.9999999, false)
                    ctx.arc(g.cx, g.cy, g.innerRadius, g.endRadianAngle * 0.9999999, 0, true)
                    ctx.closePath()
                } else {
                    ctx.arc(g.cx, g.cy, g.innerRadius + 1, 0, 2 * Math.PI, false)
                }
                ctx.fill()
            }

            PropertyAnimation {
                id: animationOne
                target: thisGaugeWarning
                property: "opacity"
                to: 0.8
                duration: 500
                easing.type: Easing.Linear
                alwaysRunToEnd: true
            }
            PropertyAnimation {
                id: animationTwo
                target: thisGaugeWarning
                property: "opacity"
                to: 0
                duration: 300
                easing.type: Easing.Linear
                alwaysRunToEnd: true
            }
        }

        Repeater {
            id: thisGaugeLabelsRepeater
            objectName: "thisGaugeLabelsRepeater"
            model: (gauge._isGear || gauge._slots >= 20) ? 0 : Math.round(gauge._slots)

            Item {
                id: slot
                required property int index
                readonly property real angle: gauge.angleOf(index / gauge._slots)
                readonly property real radius: gauge.innerRadius - 3.7 * gauge.circleWidth
                readonly property int px: gauge.cx + radius * Math.cos(angle)
                readonly property int py: gauge.cy + radius * Math.sin(angle)

                width: figure.contentWidth
                height: figure.contentHeight
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: px - width / 2
                anchors.topMargin: py - height / 2.5

                Text {
                    id: figure
                    objectName: "figure"
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: slot.index === 0 ? ""
                                           : String(gauge._isBoost ? slot.index * gauge.step - 1 : slot.index * gauge.step)
                    color: "#fff"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    smooth: true
                    font.family: App.window !== null ? App.window.displayFontFamily : ""
                    font.pixelSize: (text.indexOf(".") >= 0 ? 25 : (gauge._isBoost ? 45 : 35)) * gauge.scaleX
                }
            }
        }

        BasicLabel {
            id: lrValueLabel
            objectName: "lrValueLabel"
            visible: !gauge._isGear
            text: CellRules.numberText(gauge.isFloat, gauge.sensorValue, gauge.sensorValueFloat)
            color: gauge.needleOn ? "#fff" : "#fec939"
            font.pixelSize: (gauge.needleOn ? 50
                             : ((gauge.isFloat ? gauge.sensorValueFloat * 100 : gauge.sensorValue) < 1300 ? 70 : 50)) * gauge.scaleX
            x: gauge.needleOn ? gauge.width - 70 * gauge.scaleX - width : (gauge.width - width) / 2
            y: gauge.needleOn ? 0.67 * gauge.height : (gauge.height - height) / 2
        }
        BasicLabel {
            id: lrNameLabel
            objectName: "lrNameLabel"
            visible: !gauge._isGear
            text: gauge.sensorName
            color: "#868686"
            font.pixelSize: 20 * gauge.scaleX
            x: gauge.needleOn ? gauge.width - 35 * gauge.scaleX - width : (gauge.width - width) / 2
            y: gauge.needleOn ? lrValueLabel.y - 35 * AppStyle.pixelScale : lrValueLabel.y + lrValueLabel.height - 5 * gauge.scaleX
        }

        Image {
            id: strelka
            objectName: "strelka"
            visible: gauge.needleOn && !gauge._isGear
            source: "qrc:/VELMO/images/skins/dash_lumo/main/boost_strelka.svg"
            sourceSize.width: 21 * gauge.scaleX
            sourceSize.height: 132 * gauge.scaleX
            width: 21 * gauge.scaleX
            height: 132 * gauge.scaleX
            fillMode: Image.Stretch
            antialiasing: true
            smooth: true
            x: gauge.cx - width / 2
            y: gauge.cy - height
            transformOrigin: Item.Bottom
            rotation: 0
        }

        Canvas {
            id: thisGaugeValueCanvas
            objectName: "thisGaugeValueCanvas"
            anchors.fill: parent
            visible: !gauge.needleOn

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.clearRect(0, 0, width, height)
                const g = gauge
                const value = g.isFloat ? g.sensorValueFloat : g.sensorValue
                if (g.needleOn || value === 0)
                    return
                const a = g._isBoost ? g.angleOf((g.sensorValueFloat + 1) * 100 / (g.valuesCount * 100))
                                     : g.angleOf((g.isFloat ? g.sensorValueFloat * 100 : g.sensorValue) / g.sensorMaxValue)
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
