pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The cell takes its scale (scaleX) from the face that shows it, which passes
// its own.

// One cell of the peaks face's header row: the face's title when its name
// is empty, otherwise a sensor's short name with its peak in large yellow
// figures. Its sensor is fixed by the face, so a click opens the sensor's
// settings; a warned cell turns solid red, without blinking.
BasicSensorItem {
    id: peaksHeaderCell

    isCanChangeSensID: false

    readonly property ThePreferenceTransport _common: DevSettings.dash ? DevSettings.dash.commonSettings : null
    readonly property bool _isTitle: sensorName === ""

    Rectangle {
        id: bckG
        objectName: "bckG"
        anchors.fill: parent
        color: "#ff4747"
        opacity: peaksHeaderCell.warningActive ? 0.9 : 0
    }

    Item {
        anchors.fill: parent

        BasicLabel {
            id: sensorNameLabel
            objectName: "sensorNameLabel"
            x: 0.1 * peaksHeaderCell.height
            y: 0.17 * peaksHeaderCell.height
            text: peaksHeaderCell.sensID === VelmoEnums.ThrottleLevel_index ? peaksHeaderCell.sensorName + " / "
                                                                               : peaksHeaderCell.sensorName
            color: peaksHeaderCell.warningActive ? "white" : "#84868F"
            font.pixelSize: Math.max(peaksHeaderCell.height / 8.5, 23 * peaksHeaderCell.scaleX)
        }
        BasicLabel {
            objectName: "unitsLabel"
            anchors.left: sensorNameLabel.right
            y: sensorNameLabel.y
            text: peaksHeaderCell.sensorUnits.trim()
            color: "white"
            font.pixelSize: sensorNameLabel.font.pixelSize
        }
        BasicLabel {
            id: valueLabel
            objectName: "valueLabel"
            width: 0.87 * peaksHeaderCell.width
            text: peaksHeaderCell._isTitle
                  ? ((peaksHeaderCell._common && peaksHeaderCell._common.isRu !== 0) ? "Пиковые значения" : "Peak values")
                  : String(peaksHeaderCell.sensorMaxValue).substring(0, 5)
            color: peaksHeaderCell._isTitle ? "white" : "#ffe843"
            font.pixelSize: (peaksHeaderCell._isTitle ? 0.08 : 0.35) * peaksHeaderCell.width

            // The place is chosen once, from the name and size the cell has
            // when it is completed: the title is centred in the cell, a value
            // stands under the name.
            Component.onCompleted: {
                if (peaksHeaderCell.sensorName !== "") {
                    valueLabel.x = 0.1 * peaksHeaderCell.width
                    valueLabel.y = sensorNameLabel.y + sensorNameLabel.height + 0.07 * peaksHeaderCell.height
                } else {
                    valueLabel.x = (peaksHeaderCell.width - valueLabel.width) / 2
                    valueLabel.y = (peaksHeaderCell.height - valueLabel.height) / 2
                }
            }
        }
    }
}
