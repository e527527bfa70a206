pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell takes its scale (scaleX) from the face that shows it, which passes
// its own.

// One cell of the table face's header row (gear, rpm, throttle, speed): the
// name, a large value, on request a level bar along the bottom and a "MAX"
// box with the peak. Its sensor is fixed by the face, so a click opens the
// sensor's settings, not the picker.
BasicSensorItem {
    id: headerCell

    isCanChangeSensID: false

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null

    Rectangle {
        id: bckG
        objectName: "bckG"
        anchors.fill: parent
        color: "#ff4747"
        opacity: 0

        property bool blink: headerCell.warningActive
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
            x: 0.1 * headerCell.height
            y: 0.17 * headerCell.height
            text: headerCell.sensID === VelmoEnums.ThrottleLevel_index ? headerCell.sensorName + " / "
                                                                         : headerCell.sensorName
            color: "#84868F"
            font.pixelSize: Math.max(headerCell.height / 8.5, 23 * headerCell.scaleX)
        }
        BasicLabel {
            objectName: "unitsLabel"
            anchors.left: sensorNameLabel.right
            y: sensorNameLabel.y
            text: headerCell.sensorUnits.trim()
            color: "white"
            font.pixelSize: sensorNameLabel.font.pixelSize
        }
        Rectangle {
            id: valueRect
            objectName: "valueRect"
            x: 0.1 * headerCell.height
            y: 0.83 * headerCell.height
            width: 0.8 * headerCell.width
            height: 0.1 * headerCell.height
            visible: headerCell.isValueLevelVisible
            color: (headerCell.warningActive || headerCell.preWarningActive) ? "#e9454a" : "#ffe943"
        }
        Rectangle {
            objectName: "valueCover"
            x: valueRect.x + valueRect.width - width
            y: valueRect.y
            width: valueRect.width * (1 - headerCell.valueLevel / 100)
            height: valueRect.height
            visible: headerCell.isValueLevelVisible && width > 0
            color: "#2a2f37"
        }
        BasicLabel {
            id: sensorMaxPeakLabel
            objectName: "sensorMaxPeakLabel"
            x: 0.1 * headerCell.height
            y: valueRect.y
            visible: headerCell.isShowMaxPeak
            text: (headerCell._common && headerCell._common.isRu !== 0) ? "МАКС" : "MAX"
            color: "#84868F"
            font.pixelSize: sensorNameLabel.font.pixelSize
        }
        Rectangle {
            id: peakBox
            objectName: "peakBox"
            x: sensorMaxPeakLabel.x + sensorMaxPeakLabel.width + 0.05 * headerCell.height
            y: valueRect.y + valueRect.height / 2 - height / 2
            width: sensorMaxPeakLabel.width
            height: 1.5 * valueRect.height
            visible: headerCell.isShowMaxPeak
            color: "#2a2f37"

            BasicLabel {
                id: sensorMaxPeakValue
                objectName: "sensorMaxPeakValue"
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - font.pixelSize
                text: String(headerCell.sensorMaxValue)
                color: "#ffe843"
                font.pixelSize: 0.9 * peakBox.height
            }
        }
        BasicLabel {
            id: valueLabel
            objectName: "valueLabel"
            x: 0.1 * headerCell.height
            y: sensorNameLabel.y + sensorNameLabel.height + 0.04 * headerCell.height
            width: 0.87 * headerCell.width
            text: CellRules.valueText(headerCell.sensID, headerCell.isFloat, headerCell.sensorValue,
                                      headerCell.sensorValueFloat)
            color: "#ffe843"
            font.pixelSize: 0.55 * headerCell.height
        }
    }
}
