pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell takes its scale (scaleX) from the face that shows it, which passes
// its own.

// One cell of the table face's sensor grid: the name and units on one
// line, the value in large figures with a vertical level bar to its left,
// and a red flash over the cell while its warning stands.
BasicSensorItem {
    id: tableCell

    Rectangle {
        id: bckG
        objectName: "bckG"
        anchors.fill: parent
        color: "#ff4747"
        opacity: 0

        property bool blink: tableCell.warningActive
        onBlinkChanged: if (blink) animationOne.start()
        Component.onCompleted: CellRules.chainFlash(animationOne, animationTwo, function() { return bckG.blink })

        PropertyAnimation {
            id: animationOne
            target: bckG
            property: "opacity"
            to: 0.7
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
        anchors.fill: parent

        BasicLabel {
            id: sensorNameLabel
            objectName: "sensorNameLabel"
            x: 0.05 * tableCell.width
            y: 0.17 * tableCell.height
            text: tableCell.sensorUnits !== "" ? tableCell.sensorName + " / " : tableCell.sensorName
            // A long name ends in "…" where the units would leave the tile;
            // the units stay whole, with the same margin on the right as on the left.
            width: Math.max(0, Math.min(implicitWidth, tableCell.width - 2 * x - unitsLabel.implicitWidth))
            elide: Text.ElideRight
            color: "#84868F"
            font.pixelSize: Math.max(tableCell.height / 8.5, 23 * tableCell.scaleX)
        }
        BasicLabel {
            id: unitsLabel
            objectName: "unitsLabel"
            anchors.left: sensorNameLabel.right
            y: sensorNameLabel.y
            text: tableCell.sensorUnits.trim()
            color: "white"
            font.pixelSize: sensorNameLabel.font.pixelSize
        }
        Rectangle {
            id: valueRect
            objectName: "valueRect"
            x: 0.1 * tableCell.width
            y: sensorNameLabel.y + sensorNameLabel.height + 0.05 * tableCell.height
            width: 0.08 * tableCell.width
            height: 0.8 * valueLabel.contentHeight
            color: (tableCell.warningActive || tableCell.preWarningActive) ? "#e9454a" : "#ffe943"
        }
        Rectangle {
            objectName: "valueCover"
            x: valueRect.x
            y: valueRect.y
            width: valueRect.width
            height: valueRect.height * (1 - tableCell.valueLevel / 100)
            visible: height > 0
            color: "#2a2f37"
        }
        BasicLabel {
            id: valueLabel
            objectName: "valueLabel"
            x: valueRect.x + 2 * valueRect.width
            y: valueRect.y
            width: 0.87 * tableCell.width
            text: CellRules.valueText(tableCell.sensID, tableCell.isFloat, tableCell.sensorValue,
                                      tableCell.sensorValueFloat)
            color: (tableCell.preWarningActive && !tableCell.warningActive) ? "#fff157" : "#ffffff"
            font.pixelSize: 0.3 * tableCell.width
        }
    }
}
