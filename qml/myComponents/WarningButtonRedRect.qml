pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell takes its scale (scaleX) from the face that hosts it and reads
// the kernel's skin and mode (velmoKernel), both by name.
// qmllint disable unqualified

// The rectangular dash cell: the sensor's name over a large value, its
// background pulsing red while the cell's warning stands. In the corners of
// the round face of the built-in skin three sensors get a picture instead:
// the gear a big gear letter, the fuel level a fuel can, the drivetrain
// indicator the drivetrain drawing.
BasicSensorItem {
    id: redRect

    property string labelsColor: "#4e4e53"
    readonly property bool _roundFace: velmoKernel.curSkinNum === 0 && velmoKernel.curSkinMode === 1
    property bool bigGear: _roundFace && (skinPos === 7 || skinPos === 8) && sensID === VelmoEnums.Gear_index
    property bool fuelTank: _roundFace && skinPos >= 6 && skinPos <= 8 && sensID === VelmoEnums.FuelLevel_index
    property bool awdIcon: _roundFace && skinPos >= 6 && skinPos <= 8 && sensID === VelmoEnums.AWD_Indicator_index
    property bool standartIndicator: !bigGear && !fuelTank && !awdIcon

    // The full names of the gear and fuel level sensors, for the captions.
    readonly property TheSensorConfig _gearSensor: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.Gear_index] : null // qmllint disable type
    readonly property TheSensorConfig _fuelSensor: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.FuelLevel_index] : null // qmllint disable type

    x: 86
    y: 593
    width: 238
    height: 179

    Rectangle {
        id: bckG
        objectName: "bckG"
        anchors.fill: parent
        visible: redRect.standartIndicator
        color: "#ff4747"
        opacity: 0

        property bool blink: redRect.warningActive
        onBlinkChanged: if (blink) animationOne.start()
        Component.onCompleted: CellRules.chainFlash(animationOne, animationTwo, function() { return bckG.blink })

        PropertyAnimation {
            id: animationOne
            target: bckG
            property: "opacity"
            to: 1
            duration: 500
            easing.type: Easing.Linear
            alwaysRunToEnd: true
        }
        PropertyAnimation {
            id: animationTwo
            target: bckG
            property: "opacity"
            to: 0
            duration: 300
            easing.type: Easing.Linear
            alwaysRunToEnd: true
        }
    }

    Item {
        objectName: "standardLayout"
        anchors.fill: parent
        visible: redRect.standartIndicator

        BasicLabel {
            objectName: "nameLabel"
            y: 30.25 * scaleX
            width: 0.95 * redRect.width
            anchors.horizontalCenter: parent.horizontalCenter
            text: redRect.sensorName
            color: "#84868F"
            font.pixelSize: 30 * scaleX
            horizontalAlignment: Text.AlignHCenter
        }
        BasicLabel {
            objectName: "valueLabel"
            y: 74 * scaleX
            width: 0.87 * redRect.width
            anchors.horizontalCenter: parent.horizontalCenter
            text: CellRules.gearLetterText(redRect.sensID, redRect.isFloat, redRect.sensorValue,
                                           redRect.sensorValueFloat, redRect.gearValues)
            color: "#ffffff"
            font.pixelSize: redRect.width / 2.15
            horizontalAlignment: Text.AlignHCenter
        }
    }

    BasicLabel {
        id: gear
        objectName: "gear"
        visible: redRect.bigGear
        text: "N"
        color: "#ffffff"
        font.pixelSize: 165 * scaleX
        x: (redRect.width - contentWidth) / 2
        y: 25 * scaleX
    }
    BasicLabel {
        id: gearLabel
        objectName: "gearLabel"
        visible: redRect.bigGear
        text: redRect._gearSensor ? redRect._gearSensor.sensorName : ""
        color: redRect.labelsColor
        font.pixelSize: 26 * scaleX
        horizontalAlignment: Text.AlignHCenter
        x: (redRect.width - contentWidth) / 2
        // Under the letter; where the letter's face sits low (Windows) the
        // caption follows half its lift.
        y: gear.contentHeight * 0.9 + gear.y + (Qt.platform.os === "windows" ? gear.topPadding / 2 : 0)
    }

    Item {
        id: fuel
        objectName: "fuelLayout"
        visible: redRect.fuelTank
        width: 105 * scaleX
        height: fIcon.height
        x: (redRect.width - width) / 2
        y: 10 * scaleX

        Image {
            id: fIcon
            objectName: "fIcon"
            width: fuel.width
            sourceSize.width: fuel.width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/VELMO/images/skins/dash_lumo/round/fuellevel_back.svg"
        }
        Image {
            objectName: "fuelFill"
            x: 0
            width: fuel.width
            height: Math.min(Math.trunc(fIcon.height * redRect.sensorValue / 100), fIcon.height)
            y: fIcon.height - height
            sourceSize.width: fuel.width
            source: "qrc:/VELMO/images/skins/dash_lumo/round/fuellevel.svg"
            verticalAlignment: Image.AlignBottom
            fillMode: Image.PreserveAspectCrop
            antialiasing: true
        }
        Image {
            id: fuel_level_Warning
            objectName: "fuel_level_Warning"
            x: 0
            y: 0
            width: fuel.width
            height: fIcon.height
            sourceSize.width: fuel.width
            source: "qrc:/VELMO/images/skins/dash_lumo/round/fuellevel_warning.svg"
            verticalAlignment: Image.AlignTop
            fillMode: Image.PreserveAspectCrop
            antialiasing: true
            opacity: 0

            property bool blink: redRect.warningActive
            onBlinkChanged: if (blink && redRect.fuelTank) fanimationOne.start()
            Component.onCompleted: CellRules.chainFlash(fanimationOne, fanimationTwo,
                                                        function() { return fuel_level_Warning.blink })

            PropertyAnimation {
                id: fanimationOne
                target: fuel_level_Warning
                property: "opacity"
                to: 1
                duration: 500
                alwaysRunToEnd: true
            }
            PropertyAnimation {
                id: fanimationTwo
                target: fuel_level_Warning
                property: "opacity"
                to: 0
                duration: 300
                alwaysRunToEnd: true
            }
        }
        BasicLabel {
            objectName: "fuelPercent"
            anchors.horizontalCenter: fIcon.horizontalCenter
            y: 65 * scaleX
            text: redRect.sensorValue + "%"
            color: "white"
            font.pixelSize: fIcon.width / 3
        }
        BasicLabel {
            id: fuelLabel
            objectName: "fuelLabel"
            text: redRect._fuelSensor ? redRect._fuelSensor.sensorName : ""
            color: redRect.labelsColor
            font.pixelSize: 26 * scaleX
            width: contentWidth
            x: (fuel.width - width) / 2
            y: fIcon.y + fIcon.height + height
        }
    }

    // The drawing is made only while the cell shows it: most cells never do.
    Loader {
        objectName: "awdIndicator"
        visible: redRect.awdIcon
        active: redRect.awdIcon
        width: 0.6 * redRect.width
        x: (redRect.width - width) / 2
        y: 30 * scaleX
        source: "AwdIndicator.qml"
    }
}
