pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell takes its scale (scaleX) from the face that shows it, which passes
// its own.

// One cell of the peaks face's grid: the name and units on one line and
// under them the peak in large figures, or a MIN / MAX pair for sensors
// that have both. The background blinks red while the cell's warning stands.
BasicSensorItem {
    id: peaksCell

    Rectangle {
        id: bckG
        objectName: "bckG"
        width: peaksCell.width
        height: 0.9 * peaksCell.height
        anchors.verticalCenter: parent.verticalCenter
        color: "#ff4747"
        opacity: 0

        property bool blink: peaksCell.warningActive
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
            x: 0.08 * peaksCell.width
            y: 0.17 * peaksCell.height
            text: peaksCell.sensorUnits !== "" ? peaksCell.sensorName + " / " : peaksCell.sensorName
            // A long name ends in "…" where the units would leave the tile;
            // the units stay whole, with the same margin on the right as on the left.
            width: Math.max(0, Math.min(implicitWidth, peaksCell.width - 2 * x - unitsLabel.implicitWidth))
            elide: Text.ElideRight
            color: "#84868F"
            font.pixelSize: Math.max(peaksCell.height / 8.5, 23 * peaksCell.scaleX)
        }
        BasicLabel {
            id: unitsLabel
            objectName: "unitsLabel"
            anchors.left: sensorNameLabel.right
            y: sensorNameLabel.y
            text: peaksCell.sensorUnits.trim()
            color: "white"
            font.pixelSize: sensorNameLabel.font.pixelSize
        }
        BasicLabel {
            id: valueLabel
            objectName: "valueLabel"
            x: 0.1 * peaksCell.width
            y: sensorNameLabel.y + sensorNameLabel.height + 0.05 * peaksCell.height
            width: 0.87 * peaksCell.width
            visible: !peaksCell.showMinMax
            text: CellRules.valueText(peaksCell.sensID, peaksCell.isFloat, peaksCell.sensorMaxValue,
                                      peaksCell.sensorMaxValueFloat, 4)
            color: (peaksCell.preWarningActive && !peaksCell.warningActive) ? "#fff157" : "#ffffff"
            font.pixelSize: Math.min(0.35 * peaksCell.width, 110 * peaksCell.scaleX)
        }
        Item {
            id: minMax
            objectName: "minMax"
            width: peaksCell.width
            height: peaksCell.height - sensorNameLabel.y - 1.25 * sensorNameLabel.contentHeight
            anchors.bottom: parent.bottom
            visible: peaksCell.showMinMax

            BasicLabel {
                id: minLabel
                objectName: "minLabel"
                x: 0.05 * peaksCell.width
                y: 0.05 * minMax.height
                text: "MIN:"
                color: peaksCell.warningActive ? "#ffffff" : "#84868F"
                font.pixelSize: 0.45 * minMax.height
            }
            BasicLabel {
                id: maxLabel
                objectName: "maxLabel"
                x: 0.05 * peaksCell.width
                y: minMax.height - 0.05 * minMax.height - height
                text: "MAX:"
                color: minLabel.color
                font.pixelSize: 0.45 * minMax.height
            }
            BasicLabel {
                objectName: "minValueLabel"
                x: minLabel.x + minLabel.width + 0.05 * peaksCell.width
                y: minLabel.y
                text: CellRules.numberText(peaksCell.isFloat, peaksCell.sensorMinValue,
                                           peaksCell.sensorMinValueFloat, 4)
                color: "#ffffff"
                font.pixelSize: 0.45 * minMax.height
            }
            BasicLabel {
                objectName: "maxValueLabel"
                x: maxLabel.x + maxLabel.width + 0.05 * peaksCell.width
                y: maxLabel.y
                text: CellRules.numberText(peaksCell.isFloat, peaksCell.sensorMaxValue,
                                           peaksCell.sensorMaxValueFloat, 4)
                color: "#ffffff"
                font.pixelSize: 0.45 * minMax.height
            }
        }
    }
}
