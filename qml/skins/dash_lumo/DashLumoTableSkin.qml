pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The table face of the dash: under the lamp strip a header row with gear,
// engine speed, throttle and vehicle speed, and a grid of 6, 8, 12 or 15
// sensor cells, each with its value and a level bar. The controller
// (DashLumoTable) fills it.
DashLumoGridFace {
    id: tableSkin

    cellsCountEntry: VelmoEnums.Mode_2_CellsCount

    // Gear, engine speed (two fifths wide, with a level bar), throttle (with
    // a level bar) and speed (with the peak box), from the row's left edge.
    headerCellDelegate: Component {
        LumoTableHeaderCell {
            scaleX: tableSkin.scaleX
            required property int index
            readonly property real _fifth: tableSkin.topLine.width / 5
            objectName: "headerCell" + index
            x: [0, 1, 3, 4][index] * _fifth
            width: (index === 1 ? 2 : 1) * _fifth
            height: tableSkin.topLine.height
            isValueLevelVisible: index === 1 || index === 2
            isShowMaxPeak: index === 3
        }
    }

    gridCellDelegate: Component {
        LumoTableCell {
            scaleX: tableSkin.scaleX
            required property int index
            objectName: "cell" + index
            skinPos: index
            width: tableSkin.sensorRepeaterGrid.cellWidth
            height: tableSkin.sensorRepeaterGrid.cellHeight
        }
    }
}
