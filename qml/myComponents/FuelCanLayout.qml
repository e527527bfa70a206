pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The layout takes its scale (scaleX) from the face that shows it, which
// passes its own.

// The fuel can a rectangular cell shows for the fuel level in a corner of
// the round face: the empty can, its fill up to the level, the red can that
// pulses while the cell's warning stands, the level in per cent and the
// sensor's name under it. The cell loads it only while it shows the can;
// its width is the can's width.
Item {
    id: fuel
    // The scale of the face that shows its cell.
    property real scaleX: cell ? cell.scaleX : AppStyle.pixelScale

    // The cell that shows the can.
    required property WarningButtonRedRect cell

    height: fIcon.height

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
        height: Math.min(Math.trunc(fIcon.height * fuel.cell.sensorValue / 100), fIcon.height)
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

        property bool blink: fuel.cell.warningActive
        onBlinkChanged: if (blink && fuel.cell.fuelTank) fanimationOne.start()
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
        y: 65 * fuel.scaleX
        text: fuel.cell.sensorValue + "%"
        color: "white"
        font.pixelSize: fIcon.width / 3
    }
    BasicLabel {
        id: fuelLabel
        objectName: "fuelLabel"
        text: fuel.cell._fuelSensor ? fuel.cell._fuelSensor.sensorName : ""
        color: fuel.cell.labelsColor
        font.pixelSize: 26 * fuel.scaleX
        width: contentWidth
        x: (fuel.width - width) / 2
        y: fIcon.y + fIcon.height + height
    }
}
