pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The peaks face of the dash: under the lamp strip a header row with the
// title and the peaks of engine speed, throttle and vehicle speed, and a
// grid of 6, 8, 12 or 15 cells, each with its sensor's peak or its MIN and
// MAX. With 8 and 6 cells the header row stands a little below the lamp
// strip. The controller (DashLumoPeaks) fills it.
DashLumoGridFace {
    id: peaksSkin

    cellsCountEntry: VelmoEnums.Mode_3_CellsCount
    headerGapAt8: 0.1
    headerGapAt6: 0.2

    // The title takes two fifths of the row; the three peaks share the rest.
    readonly property int labelWidth: Math.trunc(2 * topLine.width / 5)
    readonly property int headerCellWidth: Math.trunc((topLine.width - labelWidth) / 3)

    headerCellDelegate: Component {
        LumoPeaksTableHeaderCell {
            scaleX: peaksSkin.scaleX
            required property int index
            objectName: "headerCell" + index
            x: index === 0 ? 0 : peaksSkin.labelWidth + (index - 1) * peaksSkin.headerCellWidth
            width: index === 0 ? peaksSkin.labelWidth : peaksSkin.headerCellWidth
            height: peaksSkin.topLine.height
            // The title cell has no name; it shows the face's title instead.
            sensorName: index === 0 ? "" : (_sensor ? _sensor.shortSensorName : "")
        }
    }

    gridCellDelegate: Component {
        LumoPeaksTableCell {
            scaleX: peaksSkin.scaleX
            required property int index
            objectName: "cell" + index
            skinPos: index
            width: peaksSkin.sensorRepeaterGrid.cellWidth
            height: peaksSkin.sensorRepeaterGrid.cellHeight
        }
    }
}
