pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The layout takes its scale (scaleX) from the face that shows it, which
// passes its own.

// The big gear letter a rectangular cell shows for the gear in a corner of
// the round face, with the gear sensor's name under it. The cell loads it
// only while it shows the letter; it covers the cell.
Item {
    id: bigGear
    // The scale of the face that shows its cell.
    property real scaleX: cell ? cell.scaleX : AppStyle.pixelScale

    // The cell that shows the letter.
    required property WarningButtonRedRect cell

    BasicLabel {
        id: gear
        objectName: "gearLetter"
        text: "N"
        color: "#ffffff"
        font.pixelSize: 165 * bigGear.scaleX
        x: (bigGear.cell.width - contentWidth) / 2
        y: 25 * bigGear.scaleX
    }
    BasicLabel {
        objectName: "gearLabel"
        text: bigGear.cell._gearSensor ? bigGear.cell._gearSensor.sensorName : ""
        color: bigGear.cell.labelsColor
        font.pixelSize: 26 * bigGear.scaleX
        horizontalAlignment: Text.AlignHCenter
        x: (bigGear.cell.width - contentWidth) / 2
        // Under the letter; where the letter's face sits low (Windows) the
        // caption follows half its lift.
        y: gear.contentHeight * 0.9 + gear.y + (Qt.platform.os === "windows" ? gear.topPadding / 2 : 0)
    }
}
