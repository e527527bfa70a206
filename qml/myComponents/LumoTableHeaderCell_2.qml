pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "cellRules.js" as CellRules

// The cell reaches the window's names through its base; its own sizes are
// plain design units, since the acceleration-test face scales as a whole.

// A header cell of the acceleration-test face: the sensor's short name, its
// value in large yellow figures and a thin level bar under them, the whole
// cell flashing red while its warning stands.
BasicSensorItem {
    id: headerCell2

    isCanChangeSensID: false

    Rectangle {
        id: bckG
        objectName: "bckG"
        anchors.fill: parent
        color: "#ff4747"
        opacity: 0

        property bool blink: headerCell2.warningActive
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
            x: 0.1 * headerCell2.height
            y: 0.12 * headerCell2.height
            text: headerCell2.sensorName
            color: "#84868F"
            font.pixelSize: headerCell2.height / 8.5 > 23 ? headerCell2.height / 8.5 : 23
        }
        Rectangle {
            id: valueRect
            objectName: "valueRect"
            x: 0.1 * headerCell2.height
            y: headerCell2.height - 0.08 * headerCell2.height - height
            width: 0.8 * headerCell2.width
            height: 0.05 * headerCell2.height
            visible: headerCell2.isValueLevelVisible
            color: (headerCell2.warningActive || headerCell2.preWarningActive) ? "#e9454a" : "#ffe943"
        }
        Rectangle {
            objectName: "valueCover"
            x: valueRect.x + valueRect.width - width
            y: valueRect.y
            width: valueRect.width * (1 - headerCell2.valueLevel / 100)
            height: valueRect.height
            visible: headerCell2.isValueLevelVisible && width > 0
            color: "#2a2f37"
        }
        BasicLabel {
            id: valueLabel
            objectName: "valueLabel"
            x: 0.1 * headerCell2.height
            y: sensorNameLabel.y + sensorNameLabel.height + 0.08 * headerCell2.height
            width: 0.87 * headerCell2.width
            text: CellRules.valueText(headerCell2.sensID, headerCell2.isFloat, headerCell2.sensorValue,
                                      headerCell2.sensorValueFloat)
            color: "#ffe843"
            font.pixelSize: 0.55 * headerCell2.height
        }
    }
}
