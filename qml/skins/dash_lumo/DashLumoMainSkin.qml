pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The main face of the dash: the tachometer band across the top, the throttle
// bar, odometer line and speed block at the right, the fuel bar, corner cell
// and middle cell at the left, the round gauge in the centre and a row of two
// to six cells along the bottom. Every length is in units of a 1280-wide
// canvas times scaleX. The controller (DashLumoMain) fills it. The cells and
// widgets reach the window, its kernel and its helpers through App.
Rectangle {
    id: mainDash

    readonly property real scaleX: width / 1280
    property int tachoValue: 0
    property int tachoMaxValue: 0
    property int throttleValue: 40
    readonly property alias tacho_mouseArea: tacho_mouseArea
    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null
    readonly property bool _isRu: _common ? Number(_common.isRu) !== 0 : true
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig _rpm: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.EngineRpm_index] : null // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig _throttle: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.ThrottleLevel_index] : null // qmllint disable type
    readonly property bool _speedShown: placeForSpeed.sensID === VelmoEnums.Speed_index
                                        || placeForSpeed.sensID === VelmoEnums.GPS_Speed_index

    color: "#000"

    property list<BasicSensorItem> sensorsList: [
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 0 },
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 1 },
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 2 },
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 3 },
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 4 },
        DashLumoBottomCell { scaleX: mainDash.scaleX; parent: mainDash; skinPos: 5 },
        BasicSensorItem {
            id: m6_sensor
            objectName: "m6_sensor"
            parent: mainDash
            skinPos: 6
            availableStdSensors: 0xFFFFFFFF
            x: 100 * mainDash.scaleX; y: 450 * mainDash.scaleX; width: 300 * mainDash.scaleX; height: 150 * mainDash.scaleX
            Behavior on sensorValue { NumberAnimation { duration: 0 } }
            Behavior on sensorValueFloat { NumberAnimation { duration: 0 } }
            WarningButtonRedRect {
                scaleX: mainDash.scaleX
                objectName: "m6_indicator"
                skinPos: 6
                width: 238 * mainDash.scaleX
                height: 179 * mainDash.scaleX
                x: (m6_sensor.width - width) / 2
                y: -height / 2
                visible: m6_sensor.sensID !== VelmoEnums.AWD_Indicator_index
                sensorName: m6_sensor.sensorName
                sensID: m6_sensor.sensID
                isFloat: m6_sensor.isFloat
                sensorValue: m6_sensor.sensorValue
                sensorValueFloat: m6_sensor.sensorValueFloat
                warningActive: m6_sensor.warningActive
                preWarningActive: m6_sensor.preWarningActive
                availableStdSensors: m6_sensor.availableStdSensors
            }
            // The drivetrain drawing, made only while the cell shows it.
            Loader {
                objectName: "m6_awd"
                visible: m6_sensor.sensID === VelmoEnums.AWD_Indicator_index
                active: m6_sensor.sensID === VelmoEnums.AWD_Indicator_index
                width: m6_sensor.width * 0.5
                x: width * 0.6
                y: -height / 3
                source: "qrc:/VELMO/qml/myComponents/AwdIndicator.qml"
            }
        },
        BasicSensorItem {
            id: fuel_level_gauge
            objectName: "fuel_level_gauge"
            parent: mainDash
            skinPos: 7
            isCanChangeSensID: false
            x: 56 * mainDash.scaleX; y: 242 * mainDash.scaleX; width: 435 * mainDash.scaleX; height: 232 * mainDash.scaleX
            Image {
                id: fIcon
                objectName: "fIcon"
                source: "qrc:/VELMO/images/skins/dash_lumo/main/fuel_back.svg"
                sourceSize.width: fuel_level_gauge.width
                sourceSize.height: fuel_level_gauge.height
                fillMode: Image.PreserveAspectFit
                Image {
                    objectName: "fuel_level"
                    source: "qrc:/VELMO/images/skins/dash_lumo/main/fuel_level.svg"
                    sourceSize.height: fuel_level_gauge.height
                    height: fIcon.height
                    width: fIcon.width * Math.max(0, Math.min(100, fuel_level_gauge.sensorValue)) / 100
                    fillMode: Image.PreserveAspectCrop
                    horizontalAlignment: Image.AlignLeft
                    antialiasing: true
                }
                Image {
                    id: fuel_level_Warning
                    objectName: "fuelBarWarning"
                    source: "qrc:/VELMO/images/skins/dash_lumo/main/fuel_warning.svg"
                    sourceSize.height: fuel_level_gauge.height
                    opacity: 0
                    antialiasing: true
                    readonly property bool blink: fuel_level_gauge.warningActive
                    onBlinkChanged: if (blink) fanimationOne.start()
                    PropertyAnimation {
                        id: fanimationOne
                        target: fuel_level_Warning; property: "opacity"; to: 1; duration: 500
                        easing.type: Easing.Linear; alwaysRunToEnd: true
                        onStopped: fanimationTwo.start()
                    }
                    PropertyAnimation {
                        id: fanimationTwo
                        target: fuel_level_Warning; property: "opacity"; to: 0; duration: 300
                        easing.type: Easing.Linear; alwaysRunToEnd: true
                        onStopped: if (fuel_level_Warning.blink) fanimationOne.start()
                    }
                }
            }
        },
        LumoCircleGauge {
            scaleX: mainDash.scaleX
            id: centerRoundCanvas
            objectName: "centerRoundCanvas"
            parent: mainDash
            skinPos: 8
            availableStdSensors: 0xFFFFFFFF
            isCircuitSensorsAvailable: false
            x: (mainDash.width - width) / 2
            y: 235 * mainDash.scaleX
        },
        BasicSensorItem {
            id: topLeftCorner
            objectName: "topLeftCorner"
            parent: mainDash
            skinPos: 9
            availableStdSensors: (1 << VelmoEnums.Gear_index) | (1 << VelmoEnums.AWD_Indicator_index)
            availableCustomSensors: 0
            isCircuitSensorsAvailable: false
            x: 30 * mainDash.scaleX; y: 100 * mainDash.scaleX; width: 120 * mainDash.scaleX; height: 120 * mainDash.scaleX
            // The drivetrain drawing, made only while the cell shows it.
            Loader {
                id: cornerAwd
                objectName: "cornerAwd"
                width: topLeftCorner.width * 0.85
                height: topLeftCorner.height
                anchors.horizontalCenter: parent.horizontalCenter
                visible: topLeftCorner.sensID === VelmoEnums.AWD_Indicator_index
                active: topLeftCorner.sensID === VelmoEnums.AWD_Indicator_index
                source: "qrc:/VELMO/qml/myComponents/AwdIndicator.qml"
            }
            BasicLabel {
                id: gear
                objectName: "cornerGear"
                text: "N"
                font.pixelSize: 130 * mainDash.scaleX
                color: "#FFFFFF"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10 * mainDash.scaleX
                visible: topLeftCorner.sensID === VelmoEnums.Gear_index
            }
            Image {
                objectName: "cornerPlus"
                source: "qrc:/VELMO/images/icons/plus.svg"
                sourceSize.width: topLeftCorner.width / 2
                opacity: 0.9
                anchors.centerIn: parent
                visible: !cornerAwd.visible && !gear.visible
            }
        },
        BasicSensorItem {
            id: placeForSpeed
            objectName: "placeForSpeed"
            parent: mainDash
            skinPos: 10
            x: 883 * mainDash.scaleX; y: 348 * mainDash.scaleX
            width: peakCanvas.x + peakCanvas.width - x
            height: carSpeed.contentHeight
            Behavior on sensorValue { NumberAnimation { duration: 0 } }
            Behavior on sensorValueFloat { NumberAnimation { duration: 0 } }
            BasicLabel {
                id: carSpeed
                objectName: "carSpeed"
                text: placeForSpeed.sensorValue
                font.pixelSize: 214 * mainDash.scaleX
                color: "#FFFFFF"
                width: placeForSpeed.width
                horizontalAlignment: Text.AlignHCenter
                visible: mainDash._speedShown
            }
            WarningButtonRedRect {
                scaleX: mainDash.scaleX
                objectName: "speedIndicator"
                skinPos: 10
                x: -40 * mainDash.scaleX
                y: 0
                width: 357 * mainDash.scaleX
                height: 268.5 * mainDash.scaleX
                visible: !carSpeed.visible
                sensorName: placeForSpeed.sensorName
                sensID: placeForSpeed.sensID
                isFloat: placeForSpeed.isFloat
                sensorValue: placeForSpeed.sensorValue
                sensorValueFloat: placeForSpeed.sensorValueFloat
                warningActive: placeForSpeed.warningActive
                preWarningActive: placeForSpeed.preWarningActive
                availableStdSensors: placeForSpeed.availableStdSensors
            }
        }
    ]

    DashLumoCommonHeader {
        id: dashLumoHeader
        objectName: "dashLumoHeader"
    }

    TripsItem {

        scaleX: mainDash.scaleX
        objectName: "tripsItem"
        y: 300 * mainDash.scaleX
        width: throttle_back.width
        height: 38 * mainDash.scaleX
        anchors.right: throttle_back.right
        showBoth: true
    }

    Image {
        id: gpsIcon
        objectName: "gpsIcon"
        source: "qrc:/VELMO/images/icons/settings/gps_white.svg"
        sourceSize.width: 35 * mainDash.scaleX
        opacity: 0.6
        anchors.verticalCenter: peakCanvas.verticalCenter
        anchors.right: km_h.left
        anchors.rightMargin: width / 1.5
        visible: placeForSpeed.sensID === VelmoEnums.GPS_Speed_index
    }

    Canvas {
        id: peakCanvas
        objectName: "peakCanvas"
        x: speed_peak_label.x - 20 * mainDash.scaleX
        y: speed_peak.y - 0.3 * speed_peak.contentHeight - 3 * mainDash.scaleX
        width: speed_peak_label.contentWidth + speed_peak.contentWidth + (mainDash._isRu ? 40 : 60) * mainDash.scaleX
        height: 1.6 * speed_peak.contentHeight
        visible: mainDash._speedShown
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            var lw = 2 * mainDash.scaleX
            ctx.reset()
            ctx.lineWidth = lw
            ctx.strokeStyle = "white"
            ctx.globalAlpha = 1
            ctx.beginPath()
            ctx.moveTo(6 * lw, lw)
            ctx.lineTo(width - lw, lw)
            ctx.lineTo(width - 6 * lw, height - lw)
            ctx.lineTo(lw, height - lw)
            ctx.closePath()
            ctx.stroke()
        }
    }
    BasicLabel {
        id: speed_peak_label
        objectName: "speed_peak_label"
        x: 1051 * mainDash.scaleX
        y: 539.25 * mainDash.scaleX
        font.pixelSize: 34 * mainDash.scaleX
        color: "#FFFFFF"
        text: mainDash._isRu ? "МАКС " : "MAX"
        visible: peakCanvas.visible
    }
    BasicLabel {
        id: speed_peak
        objectName: "speed_peak"
        x: 1138 * mainDash.scaleX
        y: 539.25 * mainDash.scaleX
        font.pixelSize: 34 * mainDash.scaleX
        color: "yellow"
        text: " 148"
        visible: peakCanvas.visible
    }
    BasicLabel {
        id: km_h
        objectName: "km_h"
        x: 929 * mainDash.scaleX
        y: 538.25 * mainDash.scaleX
        font.pixelSize: 34 * mainDash.scaleX
        color: "#84868F"
        text: mainDash._isRu ? "КМ/Ч" : "kmph"
        visible: peakCanvas.visible
    }
    BasicLabel {
        id: fuelLabel
        objectName: "fuelLabel"
        x: 367 * mainDash.scaleX
        y: 300 * mainDash.scaleX
        font.pixelSize: 8 * 2.33 * mainDash.scaleX
        font.capitalization: Font.AllUppercase
        color: "#84868F"
        text: mainDash._isRu ? "уровень\nтоплива" : "fuel\nlevel"
    }

    Image {
        id: throttle_back
        objectName: "throttle_back"
        source: "qrc:/VELMO/images/skins/dash_lumo/main/throttle_back.svg"
        x: 784 * mainDash.scaleX
        y: 242 * mainDash.scaleX
        sourceSize.width: 442 * mainDash.scaleX
        opacity: 0.81960784313725
    }
    Image {
        id: throttle_level
        objectName: "throttle_level"
        source: "qrc:/VELMO/images/skins/dash_lumo/main/throttle_level.svg"
        x: 784 * mainDash.scaleX
        y: 242 * mainDash.scaleX
        width: mainDash.throttleValue * throttle_back.width / 100
        height: throttle_back.height
        sourceSize.height: throttle_back.height
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignLeft
        antialiasing: true
        readonly property alias mouseArea: throttleMouseArea
        MouseArea {
            id: throttleMouseArea
            objectName: "throttleMouseArea"
            anchors.fill: parent
            onClicked: App.kernel.sendToVelmoQueue(VelmoEnums.FlashData, VelmoEnums.AllData, 0)
        }
    }
    BasicLabel {
        id: throttle_label
        objectName: "throttle_label"
        x: 956 * mainDash.scaleX
        y: 252 * mainDash.scaleX
        font.pixelSize: 24 * mainDash.scaleX
        color: "#111"
        text: mainDash._throttle ? mainDash._throttle.sensorName : ""
    }

    Image {
        id: tacho_empty
        objectName: "tacho_empty"
        source: "qrc:/VELMO/images/skins/dash_lumo/main/tacho_back.svg"
        x: 57 * mainDash.scaleX
        y: 112 * mainDash.scaleX
        sourceSize.width: 1170 * mainDash.scaleX
        sourceSize.height: 298 * mainDash.scaleX
        width: 1170 * mainDash.scaleX
        height: 298 * mainDash.scaleX
        opacity: 0.34117647058824
        horizontalAlignment: Image.AlignLeft
        fillMode: Image.PreserveAspectCrop
        antialiasing: true
        MouseArea {
            id: tacho_mouseArea
            objectName: "tacho_mouseArea"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 0.9 * parent.width
            height: 0.35 * parent.height
        }
    }
    Image {
        id: tacho_green
        objectName: "tacho_green"
        source: "qrc:/VELMO/images/skins/dash_lumo/main/tacho_green.svg"
        x: 57 * mainDash.scaleX
        y: 112 * mainDash.scaleX
        sourceSize.height: 298 * mainDash.scaleX
        height: tacho_empty.height
        horizontalAlignment: Image.AlignLeft
        fillMode: Image.PreserveAspectCrop
        antialiasing: true
        // No fill while the scale has no end (a maximum of 0).
        width: mainDash.tachoMaxValue > 0
               ? Math.max(0, Math.min(tacho_empty.width, mainDash.tachoValue / mainDash.tachoMaxValue * tacho_empty.width))
               : 0
    }

    // The thousands along the scale and the rpm steps.
    DashLumoTachoNumbers {
        objectName: "pathTachoNumbers"
        x: 57 * mainDash.scaleX
        y: 112 * mainDash.scaleX
        width: 1170 * mainDash.scaleX
        height: 298 * mainDash.scaleX
        maxRpm: mainDash._rpm ? mainDash._rpm.maxPossibleValue : 0
    }
    DashLumoTachoSteps {
        objectName: "pathTachoLines"
        x: 57 * mainDash.scaleX
        y: 112 * mainDash.scaleX
        width: 1170 * mainDash.scaleX
        height: 298 * mainDash.scaleX
        maxRpm: mainDash._rpm ? mainDash._rpm.maxPossibleValue : 0
    }

    DCCD {

        scaleX: mainDash.scaleX
        objectName: "dccd"
        x: 415 * mainDash.scaleX
        y: 362 * mainDash.scaleX
        width: 85 * mainDash.scaleX
    }
    EcuMap {
        objectName: "ecuMap"
        x: 30 * mainDash.scaleX
        y: 500 * mainDash.scaleX
        scale: mainDash.scaleX
    }
}
