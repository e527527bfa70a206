pragma ComponentBehavior: Bound
import QtQuick
import QtPositioning
import VELMO

// The overlay reaches the window, its kernel and its helpers through App.

// Calibrates a pulse input that measures road speed: the dash is sent the
// true speed for that input, from this device's satellite position when it
// has one, otherwise a fixed 60 km/h that the driver holds by another
// speedometer. A correction from the dash closes the overlay.
BasicSimpleDialog {
    id: speedGpsCalibrationDialog
    objectName: "SpeedGpsCalibrationDialog"

    required property VelmoKernel kernel
    // The pulse input, 0..3.
    property int portN: 0
    // A usable satellite position source: GPS mode; else manual mode.
    property bool isGpsAvailable: false
    // The position's speed in whole km/h; 0 in manual mode.
    property int currGpsSpeed: 0
    // The position source: the platform's, unless an opener hands over one
    // with the same members (position, supportedPositioningMethods,
    // sourceError and their change signals).
    property var positionSource: null

    readonly property int manualSpeed: 60
    readonly property int speedToSend: isGpsAvailable ? currGpsSpeed : manualSpeed

    readonly property alias calibrateButton: calibrateButton
    readonly property alias titleLabel: titleLabel
    readonly property alias leftLabel: leftLabel
    readonly property alias instructionLabel: instructionLabel

    function _satelliteMethods(methods) {
        return methods === PositionSource.SatellitePositioningMethods
                || methods === PositionSource.AllPositioningMethods
    }

    function _speedOf(position) {
        if (!isGpsAvailable || !position || !position.speedValid)
            return 0
        return Math.floor(Number(position.speed) * 3.6 + 0.5)
    }

    function positionUpdated() {
        currGpsSpeed = _speedOf(positionSource ? positionSource.position : null)
    }

    function sourceErrorUpdated() {
        isGpsAvailable = positionSource.sourceError === PositionSource.NoError
                && _satelliteMethods(positionSource.supportedPositioningMethods)
                && App.window.isMobile === true
        if (!isGpsAvailable)
            currGpsSpeed = 0
    }

    function calibrate() {
        kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.SpeedSensor_1_GpsCalibration + portN,
                                speedToSend)
    }

    Component.onCompleted: {
        if (!positionSource)
            positionSource = platformSource.createObject(speedGpsCalibrationDialog)
        isGpsAvailable = positionSource !== null && _satelliteMethods(positionSource.supportedPositioningMethods)
        kernel.newConfigDownloadedFromVelmo.connect(hideThisDialog)
        kernel.newSpeedInputCorrectionRecieved.connect(hideThisDialog)
    }
    Component.onDestruction: {
        kernel.newConfigDownloadedFromVelmo.disconnect(hideThisDialog)
        kernel.newSpeedInputCorrectionRecieved.disconnect(hideThisDialog)
    }

    Component {
        id: platformSource
        PositionSource {
            active: true
            updateInterval: 100
            preferredPositioningMethods: PositionSource.SatellitePositioningMethods
        }
    }

    Connections {
        target: speedGpsCalibrationDialog.positionSource
        ignoreUnknownSignals: true
        function onPositionChanged() { speedGpsCalibrationDialog.positionUpdated() }
        function onSourceErrorChanged() { speedGpsCalibrationDialog.sourceErrorUpdated() }
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: 0.7 * speedGpsCalibrationDialog.width
        height: 0.7 * speedGpsCalibrationDialog.height
        color: "#F4F5F7"

        BasicLabel {
            id: titleLabel
            anchors.horizontalCenter: parent.horizontalCenter
            y: 34 * speedGpsCalibrationDialog._scale
            text: speedGpsCalibrationDialog.isGpsAvailable ? "калибровка датчика скорости по GPS с мобильного телефона"
                                                           : "калибровка датчика скорости"
        }

        Item {
            id: leftHalf
            width: parent.width / 2
            height: parent.height
            BasicLabel {
                id: leftLabel
                anchors.centerIn: parent
                width: 0.8 * parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: (speedGpsCalibrationDialog.isGpsAvailable ? 175 : 25) * speedGpsCalibrationDialog._scale
                text: speedGpsCalibrationDialog.isGpsAvailable ? String(speedGpsCalibrationDialog.currGpsSpeed)
                                                               : "встроенный gps не найден"
            }
        }

        Item {
            id: rightHalf
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height

            Item {
                id: rightColumn
                anchors.horizontalCenter: parent.horizontalCenter
                width: 0.8 * parent.width
                height: parent.height
                readonly property real gap: 50 * speedGpsCalibrationDialog._scale
                readonly property real leftover: height - instructionLabel.height - calibrateButton.height - gap

                BasicLabel {
                    id: instructionLabel
                    y: rightColumn.leftover / 2
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: speedGpsCalibrationDialog.isGpsAvailable
                          ? "удерживайте равномерно скорость > 40 км/ч ( рекоммендуется 60) и нажмите кнопку калибровать"
                          : "с помощью, например, gps в мобильном телефоне или другого спидометра, удерживайте равномерно скорость 60 кмч и нажмите кнопку калибровать"
                }
                BasicButton {
                    id: calibrateButton
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: instructionLabel.y + instructionLabel.height + rightColumn.gap
                    text: "Калибровать"
                    enabled: !speedGpsCalibrationDialog.isGpsAvailable || speedGpsCalibrationDialog.currGpsSpeed > 0
                    onClicked: speedGpsCalibrationDialog.calibrate()
                }
            }
        }
    }
}
