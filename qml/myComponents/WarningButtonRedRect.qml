pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell takes its scale (scaleX) from the face that shows it, which passes
// its own.

// The rectangular dash cell: the sensor's name over a large value, its
// background pulsing red while the cell's warning stands. In the corners of
// the round face of the built-in skin three sensors get a picture instead:
// the gear a big gear letter, the fuel level a fuel can, the drivetrain
// indicator the drivetrain drawing.
BasicSensorItem {
    id: redRect

    property string labelsColor: "#4e4e53"
    readonly property bool _roundFace: App.kernel.curSkinNum === 0 && App.kernel.curSkinMode === 1
    property bool bigGear: _roundFace && (skinPos === 7 || skinPos === 8) && sensID === VelmoEnums.Gear_index
    property bool fuelTank: _roundFace && skinPos >= 6 && skinPos <= 8 && sensID === VelmoEnums.FuelLevel_index
    property bool awdIcon: _roundFace && skinPos >= 6 && skinPos <= 8 && sensID === VelmoEnums.AWD_Indicator_index
    property bool standartIndicator: !bigGear && !fuelTank && !awdIcon

    // The full names of the gear and fuel level sensors, for the captions.
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig _gearSensor: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.Gear_index] : null // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<TheSensorConfig*> (sensors).
    readonly property TheSensorConfig _fuelSensor: DevSettings.dash ? DevSettings.dash.sensors[VelmoEnums.FuelLevel_index] : null // qmllint disable type

    // Loads a part that shows this cell's sensor (a document with a required
    // `cell`) while it is shown, and drops it when it no longer is.
    function _loadWhileShown(part: Loader, shown: bool, url: string) {
        if (!shown)
            part.source = ""
        else if (!part.item)
            part.setSource(url, { cell: redRect })
    }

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
            y: 30.25 * redRect.scaleX
            width: 0.95 * redRect.width
            anchors.horizontalCenter: parent.horizontalCenter
            text: redRect.sensorName
            color: "#84868F"
            font.pixelSize: 30 * redRect.scaleX
            horizontalAlignment: Text.AlignHCenter
        }
        BasicLabel {
            objectName: "valueLabel"
            y: 74 * redRect.scaleX
            width: 0.87 * redRect.width
            anchors.horizontalCenter: parent.horizontalCenter
            text: CellRules.gearLetterText(redRect.sensID, redRect.isFloat, redRect.sensorValue,
                                           redRect.sensorValueFloat, redRect.gearValues)
            color: "#ffffff"
            font.pixelSize: redRect.width / 2.15
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // The big gear letter, the fuel can and the drivetrain drawing are made
    // only while the cell shows them: most cells never do.
    Loader {
        id: gearPart
        objectName: "gear"
        readonly property bool shown: redRect.bigGear
        anchors.fill: parent
        visible: shown
        onShownChanged: redRect._loadWhileShown(gearPart, gearPart.shown, "BigGearLayout.qml")
        Component.onCompleted: redRect._loadWhileShown(gearPart, gearPart.shown, "BigGearLayout.qml")
    }
    Loader {
        id: fuelPart
        objectName: "fuelLayout"
        readonly property bool shown: redRect.fuelTank
        visible: shown
        width: 105 * redRect.scaleX
        x: (redRect.width - width) / 2
        y: 10 * redRect.scaleX
        onShownChanged: redRect._loadWhileShown(fuelPart, fuelPart.shown, "FuelCanLayout.qml")
        Component.onCompleted: redRect._loadWhileShown(fuelPart, fuelPart.shown, "FuelCanLayout.qml")
    }

    Loader {
        objectName: "awdIndicator"
        visible: redRect.awdIcon
        active: redRect.awdIcon
        width: 0.6 * redRect.width
        x: (redRect.width - width) / 2
        y: 30 * redRect.scaleX
        source: "AwdIndicator.qml"
        onLoaded: (item as AwdIndicator).scaleX = Qt.binding(() => redRect.scaleX)
    }
}
