pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "myComponents/cellRules.js" as CellRules
import "utils/faceFill.js" as FaceFill

// The peaks face's controller: puts the sensor of each position of the mode on
// its grid cell with its warning values as the peak (or as MIN and MAX), the
// engine speed, throttle and speed peaks on the header row, and fills again
// after every new layout and every stored change of the dash settings. It
// reaches the window, its kernel and its helpers through App.
DashLumoPeaksSkin {
    id: dashLumoPeaks
    objectName: "dashLumoPeaks"

    property int thisModeNum: 3

    width: parent ? parent.width : 1280
    height: parent ? parent.height : width / 1.6
    x: 0
    y: 0

    // The grid cells, then the header row.
    function updateAll() {
        var positions = positionsOf(App.previewSkin, thisModeNum)
        for (var i = 0; i < tableCellsCount && i < sensorsRepeater.count; i++) {
            var cell = sensorsRepeater.itemAt(i) as LumoPeaksTableCell
            if (!cell)
                break
            var sensor = FaceFill.sensorAtPosition(App.kernel, positions, i)
            cell.sensorUnits = sensor.units
            cell.isFloat = sensor.isFloat
            cell.sensID = sensor.sensorID
            cell.showMinMax = CellRules.showsMinMax(sensor.sensorID, sensor.custom)
            if (sensor.isFloat) {
                cell.sensorMaxValueFloat = Math.round(sensor.warningValueMax) / 100
                cell.sensorMinValueFloat = Math.round(sensor.warningValueMin) / 100
            } else {
                cell.sensorMaxValue = sensor.warningValueMax
                cell.sensorMinValue = sensor.warningValueMin
            }
        }
        var ids = [0, VelmoEnums.EngineRpm_index, VelmoEnums.ThrottleLevel_index, VelmoEnums.Speed_index]
        for (var h = 1; h < ids.length; h++) {
            var header = tableHeaderRepeater.itemAt(h) as LumoPeaksTableHeaderCell
            var peak = App.kernel.getSensor(ids[h])
            if (!header || !peak)
                continue
            header.sensID = ids[h]
            header.sensorMaxValue = peak.warningValueMax
            if (h === 2)
                header.sensorUnits = peak.units
        }
    }

    onNeedToUpdate: updateAll()
    onTableCellsCountChanged: updateAll()

    Component.onCompleted: {
        App.kernel.configChangedSignal.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: App.kernel.configChangedSignal.disconnect(updateAll)
}
