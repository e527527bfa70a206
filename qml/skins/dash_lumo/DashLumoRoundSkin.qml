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
    readonly property bool _isRu: _common ? Number(_common.isRu) !== 0 : true
    readonly property bool _speedShown: centerItemUsuallySpeed.sensID === VelmoEnums.Speed_index
                                        || centerItemUsuallySpeed.sensID === VelmoEnums.GPS_Speed_index

    color: "#000000"

    // After a change of the settings: repaints what is drawn straight from
    // them (the tachometer's warning zones) when it changed. The tachometer's
    // scale and fill follow the face's properties, and the round gauge its
    // own, each repainting only on a change.
    function updateAllCanvases() {
        var lines = tachoBackCanvas.linesCanvas
        if (lines.drawnFrom() !== lines.paintedFrom)
            lines.requestPaint()
    }

    property list<BasicSensorItem> sensorsList: [
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 0 },
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 1 },
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 2 },
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 3 },
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 4 },
        DashLumoBottomCell { scaleX: roundDash.scaleX; parent: roundDash; skinPos: 5 },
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

    // The tachometer: the band, its fill, lines, zones, markers and numbers.
    DashLumoRoundTacho {
        id: tachoBackCanvas
        objectName: "tachoBackCanvas"
        z: 1
        x: 270 * roundDash.scaleX
        y: 140 * roundDash.scaleX
        width: 740 * roundDash.scaleX
        height: 650 * roundDash.scaleX
        scaleX: roundDash.scaleX
        value: roundDash.tachoValue
        maxValue: roundDash.tachoMaxValue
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
