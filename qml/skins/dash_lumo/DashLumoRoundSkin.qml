pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The round face of the dash: a wide tachometer arc over the middle, a round
// gauge at the upper left, a big speed number inside the arc with three cells
// beside it, a row of two to six cells along the bottom and a full-width
// throttle bar. Every length is in units of a 1280-wide canvas times scaleX.
// The controller (DashLumoRound) fills it. The cells and widgets reach the
// window, its kernel and its helpers through App.
Rectangle {
    id: roundDash

    readonly property real scaleX: width / 1280
    property int tachoValue: 0
    property int tachoMaxValue: 0
    property int throttleValue: 40
    property int speedPeakValue: 162
    readonly property alias tacho_mouseArea: tacho_mouseArea
    readonly property alias tacho_mouseArea2: tacho_mouseArea2

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null
    // Qt 6.4's lint does not know the C++ integer type uint8_t (isRu).
    readonly property bool _isRu: _common ? Number(_common.isRu) !== 0 : true // qmllint disable type
    readonly property bool _speedShown: centerItemUsuallySpeed.sensID === VelmoEnums.Speed_index
                                        || centerItemUsuallySpeed.sensID === VelmoEnums.GPS_Speed_index

    color: "#000000"

    // After a change of the settings: repaints what is drawn straight from
    // them (the tachometer's warning zones) when it changed. The tachometer's
    // scale and fill follow the face's properties, and the round gauge its
    // own, each repainting only on a change.
    function updateAllCanvases() {
        if (tachoLinesCanvas.drawnFrom() !== tachoLinesCanvas.paintedFrom)
            tachoLinesCanvas.requestPaint()
    }

    property list<BasicSensorItem> sensorsList: [
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low1_warning"; parent: roundDash; skinPos: 0
            x: 86 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low2_warning"; parent: roundDash; skinPos: 1
            x: 376 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low3_warning"; parent: roundDash; skinPos: 2
            x: 666 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low4_warning"; parent: roundDash; skinPos: 3
            x: 956 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low5_warning"; parent: roundDash; skinPos: 4
            x: 1246 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect { scaleX: roundDash.scaleX; objectName: "low6_warning"; parent: roundDash; skinPos: 5
            x: 1536 * roundDash.scaleX; y: 593 * roundDash.scaleX; width: 238 * roundDash.scaleX; height: 179 * roundDash.scaleX },
        WarningButtonRedRect {
            scaleX: roundDash.scaleX
            parent: roundDash
            availableStdSensors: 0xFFFFFFFF
            width: 218 * roundDash.scaleX
            height: width / 1.33
            objectName: "rightUp"
            skinPos: 6
            x: tachoBackCanvas.x + tachoBackCanvas.width + (roundDash.width - tachoBackCanvas.x - tachoBackCanvas.width - width) / 2
            y: 150 * roundDash.scaleX
        },
        WarningButtonRedRect {
            scaleX: roundDash.scaleX
            parent: roundDash
            availableStdSensors: 0xFFFFFFFF
            width: 218 * roundDash.scaleX
            height: width / 1.33
            objectName: "rightBottom"
            skinPos: 7
            z: 10
            x: tachoBackCanvas.x + tachoBackCanvas.width + (roundDash.width - tachoBackCanvas.x - tachoBackCanvas.width - width) / 2
            y: 365 * roundDash.scaleX
        },
        WarningButtonRedRect {
            scaleX: roundDash.scaleX
            parent: roundDash
            availableStdSensors: 0xFFFFFFFF
            width: 218 * roundDash.scaleX
            height: width / 1.33
            objectName: "leftBottom"
            skinPos: 8
            z: 10
            x: (tachoBackCanvas.x - width) / 2
            y: 365 * roundDash.scaleX
        },
        LumoArcGauge {
            scaleX: roundDash.scaleX
            id: leftRound
            objectName: "leftRound"
            parent: roundDash
            skinPos: 9
            // Every built-in sensor but the gear, the drivetrain indicator
            // and the two G-sensor axes; no lap values.
            availableStdSensors: 0xFE57FFFF
            isCircuitSensorsAvailable: false
            x: 145 * roundDash.scaleX
            y: 35 * roundDash.scaleX
            width: 322 * roundDash.scaleX
            height: width
        },
        BasicSensorItem {
            id: centerItemUsuallySpeed
            objectName: "centerItemUsuallySpeed"
            parent: roundDash
            skinPos: 10
            z: 1
            // Engine speed, road speed or GPS speed only.
            availableStdSensors: 0x00130000
            availableCustomSensors: 0
            isCircuitSensorsAvailable: false
            x: (roundDash.width - width) / 2
            y: 330 * roundDash.scaleX
            width: 310 * roundDash.scaleX
            height: carSpeedLabel.contentHeight * 1.08
            Behavior on sensorValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }

            BasicLabel {
                id: carSpeedLabel
                objectName: "carSpeedLabel"
                y: (roundDash._speedShown ? 0 : 70) * roundDash.scaleX
                width: centerItemUsuallySpeed.width
                horizontalAlignment: Text.AlignHCenter
                color: "#FFFFFF"
                text: String(centerItemUsuallySpeed.sensorValue)
                font.pixelSize: (roundDash._speedShown ? 200 : 150) * roundDash.scaleX
            }
        }
    ]

    DashLumoCommonHeader {
        id: dashLumoHeader
        objectName: "dashLumoHeader"
    }

    TripsItem {

        scaleX: roundDash.scaleX
        objectName: "tripsItem"
        width: roundDash.width / 3
        height: 38 * roundDash.scaleX
        x: roundDash.width - width - 52 * roundDash.scaleX
        y: dashLumoHeader.height * 0.9
        showBoth: true
    }

    Item {
        objectName: "tachoClickArea"
        x: tachoBackCanvas.x
        y: tachoBackCanvas.y
        width: tachoBackCanvas.width
        height: tachoBackCanvas.height
        MouseArea {
            id: tacho_mouseArea
            objectName: "tacho_mouseArea"
            anchors.fill: parent
        }
    }

    // The tachometer: the band, its green fill up to the value, the lines
    // every 100 rpm with the warning zones and a marker every 1000 rpm, and
    // the thousands along the band's middle.
    Canvas {
        id: tachoBackCanvas
        objectName: "tachoBackCanvas"
        z: 1
        x: 270 * roundDash.scaleX
        y: 140 * roundDash.scaleX
        width: 740 * roundDash.scaleX
        height: 650 * roundDash.scaleX

        readonly property real piOffset: 0.92
        readonly property real startRadianAngle: piOffset * Math.PI
        readonly property real maxRadianAngle: ((1 - piOffset) + (2 - piOffset) + piOffset) * Math.PI
        property int tachoWidth: 75 * roundDash.scaleX
        property int bottomLineY: 466 * roundDash.scaleX
        property int tachoRadius: width * 0.497
        property int cy: bottomLineY - tachoRadius * Math.sin(startRadianAngle)
        property int cx: width / 2
        readonly property int innerRadius: tachoRadius - tachoWidth

        // Canvas angle of an rpm value; NaN without a scale.
        function angleOf(v) {
            return (maxRadianAngle - startRadianAngle) * v / roundDash.tachoMaxValue + startRadianAngle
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
                if (roundDash.tachoMaxValue <= 0) {
                    filledTo = NaN
                    return
                }
                var a = t.clamped(t.angleOf(roundDash.tachoValue))
                filledTo = a
                t.sector(ctx, t.tachoRadius, t.innerRadius, t.startRadianAngle, a, "#6ec419")
            }
            Connections {
                target: roundDash
                function onTachoValueChanged() { tachoCanvas.requestPaint() }
                function onTachoMaxValueChanged() { tachoCanvas.requestPaint() }
            }
        }

        Canvas {
            id: tachoLinesCanvas
            objectName: "tachoLinesCanvas"
            // Nothing is drawn below the band's lowest point.
            width: parent.width
            height: Math.min(parent.height, tachoBackCanvas.bottomLineY + 2)
            property int linesCount: roundDash.tachoMaxValue / 100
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
                return [roundDash.tachoMaxValue, rpm ? rpm.warningValueMax : "", rpm ? rpm.warningValueMin : ""].join(" ")
            }

            Connections {
                target: roundDash
                function onTachoMaxValueChanged() { tachoLinesCanvas.requestPaint() }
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
                    var rpm = DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.EngineRpm_index] : null
                    if (rpm) {
                        // The zones stay on the scale; a yellow start above the red one leaves no yellow.
                        var zoneOuter = t.innerRadius + 11 * roundDash.scaleX
                        var red = t.clamped(t.angleOf(rpm.warningValueMax))
                        var yellow = Math.min(t.clamped(t.angleOf(rpm.warningValueMin)), red)
                        t.sector(ctx, zoneOuter, t.innerRadius, red, t.maxRadianAngle, "#dd2c1c")
                        if (yellow < red)
                            t.sector(ctx, zoneOuter, t.innerRadius, yellow, red, "#feca41")
                        zones = true
                    }
                    ctx.fillStyle = "#121313"
                    var thousands = linesCount / 10
                    var tip = t.innerRadius + 11 * roundDash.scaleX
                    var foot = t.innerRadius - 2
                    var half = 0.02 * roundDash.scaleX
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
            model: Math.max(0, Math.trunc(roundDash.tachoMaxValue / 1000))

            Item {
                id: numberSlot
                required property int index
                readonly property real angle: (tachoBackCanvas.maxRadianAngle - tachoBackCanvas.startRadianAngle)
                                              * index / (roundDash.tachoMaxValue / 1000) + tachoBackCanvas.startRadianAngle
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
                    font.pixelSize: 40 * roundDash.scaleX
                }
            }
        }
    }

    Item {
        objectName: "tachoClickArea2"
        x: 240 * roundDash.scaleX
        y: 240 * roundDash.scaleX
        width: 350 * roundDash.scaleX
        height: 100 * roundDash.scaleX
        rotation: -45
        MouseArea {
            id: tacho_mouseArea2
            objectName: "tacho_mouseArea2"
            anchors.fill: parent
        }
    }

    // The speed's unit and the peak speed under the big number.
    Item {
        id: centerItem
        objectName: "centerItem"
        z: 1
        x: (roundDash.width - width) / 2
        y: 330 * roundDash.scaleX
        width: 310 * roundDash.scaleX
        height: carSpeedLabel.contentHeight * 1.08
        visible: roundDash._speedShown

        Canvas {
            id: peakCanvas
            objectName: "peakCanvas"
            x: speed_peak_label.x - 20 * roundDash.scaleX
            y: speed_peak.y - 0.3 * speed_peak.height - 3 * roundDash.scaleX
            width: speed_peak_label.width + speed_peak.width + 40 * roundDash.scaleX
            height: speed_peak.height * 1.6
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                var lw = 2 * roundDash.scaleX
                ctx.reset()
                ctx.fillStyle = "#2b2b31"
                ctx.beginPath()
                ctx.moveTo(6 * lw, lw)
                ctx.lineTo(width - lw, lw)
                ctx.lineTo(width - 6 * lw, height - lw)
                ctx.lineTo(lw, height - lw)
                ctx.closePath()
                ctx.fill()
            }
        }
        BasicLabel {
            id: km_h
            objectName: "km_h"
            x: 0
            anchors.bottom: parent.bottom
            color: "#84868F"
            text: roundDash._isRu ? "КМ/Ч" : "kmph"
            font.pixelSize: 30 * roundDash.scaleX
        }
        BasicLabel {
            id: speed_peak_label
            objectName: "speed_peak_label"
            x: km_h.x + km_h.width + 25 * roundDash.scaleX
            anchors.bottom: parent.bottom
            color: "#FFFFFF"
            text: roundDash._isRu ? "МАКС " : "MAX "
            font.pixelSize: 34 * roundDash.scaleX
        }
        BasicLabel {
            id: speed_peak
            objectName: "speed_peak"
            x: speed_peak_label.x + speed_peak_label.width
            anchors.bottom: parent.bottom
            color: "#FFFF00"
            text: " " + roundDash.speedPeakValue
            font.pixelSize: 34 * roundDash.scaleX
        }
        Image {
            id: gpsIcon
            objectName: "gpsIcon"
            source: "qrc:/VELMO/images/icons/settings/gps_white.svg"
            sourceSize.width: 35 * roundDash.scaleX
            opacity: 0.6
            x: peakCanvas.x + peakCanvas.width + width / 4
            anchors.verticalCenter: peakCanvas.verticalCenter
            visible: centerItemUsuallySpeed.sensID === VelmoEnums.GPS_Speed_index
        }
    }

    Rectangle {
        id: throttle
        objectName: "throttle"
        z: 1
        x: 0
        y: 590 * roundDash.scaleX
        width: roundDash.width
        height: 17 * roundDash.scaleX
        color: "#2a2b30"
        Rectangle {
            objectName: "throttleFill"
            height: parent.height
            width: roundDash.throttleValue * roundDash.width / 100
            color: "#ffca41"
        }
    }

    DCCD {

        scaleX: roundDash.scaleX
        objectName: "dccd"
        x: 370 * roundDash.scaleX
        y: 300 * roundDash.scaleX
        width: 105 * roundDash.scaleX
    }
    EcuMap {
        objectName: "ecuMap"
        x: 920 * roundDash.scaleX
        y: 160 * roundDash.scaleX
        scale: roundDash.scaleX
    }

    Component.onCompleted: App.kernel.configChangedSignal.connect(updateAllCanvases)
    Component.onDestruction: App.kernel.configChangedSignal.disconnect(updateAllCanvases)
}
