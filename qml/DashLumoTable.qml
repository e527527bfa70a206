pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "utils/faceFill.js" as FaceFill

// The table face's controller: puts the sensor of each position of the mode on
// its grid cell at its preview value (the warning value the dash would warn
// at) with its level, fixes the header row's sensors, and fills again after
// every new layout and every stored change of the dash settings. It reaches
// the window, its kernel and its helpers through App.
DashLumoTableSkin {
    id: dashLumoTable
    objectName: "dashLumoTable"

    property int thisModeNum: 2

    width: parent ? parent.width : 1280
    height: parent ? parent.height : width / 1.6
    x: 0
    y: 0

    // Sensors of the grid cells, the header row, then the values.
    function updateAll() {
        var positions = positionsOf(App.previewSkin, thisModeNum)
        for (var i = 0; i < tableCellsCount && i < sensorsRepeater.count; i++) {
            var cell = sensorsRepeater.itemAt(i) as LumoTableCell
            if (!cell)
                break
            var sensor = FaceFill.sensorAtPosition(App.kernel, positions, i)
            cell.isFloat = sensor.isFloat
            cell.sensID = sensor.sensorID
            cell.sensorUnits = sensor.units
            cell.valueLevel = 0
        }
        var throttle = App.kernel.getSensor(VelmoEnums.ThrottleLevel_index)
        var ids = [VelmoEnums.Gear_index, VelmoEnums.EngineRpm_index, VelmoEnums.ThrottleLevel_index, VelmoEnums.Speed_index]
        for (var h = 0; h < ids.length; h++) {
            var header = tableHeaderRepeater.itemAt(h) as LumoTableHeaderCell
            if (!header)
                continue
            header.sensID = ids[h]
            if (h === 2)
                header.sensorUnits = throttle ? throttle.units : ""
        }
        updateValues()
    }

    // Every grid cell present at its position's preview value; a level for
    // sensors that warn above a value (engine speed aside), as a part of
    // the sensor's range.
    function updateValues() {
        var positions = positionsOf(App.previewSkin, thisModeNum)
        for (var i = 0; i < sensorsRepeater.count; i++) {
            var cell = sensorsRepeater.itemAt(i) as LumoTableCell
            if (!cell)
                break
            var sensor = FaceFill.sensorAtPosition(App.kernel, positions, i)
            FaceFill.fillCell(cell, sensor)
            cell.valueLevel = sensor.isWarningIfMore && sensor.sensorID !== VelmoEnums.EngineRpm_index
                    && sensor.maxPossibleValue > 0
                    ? Math.trunc(sensor.warningValueMax / sensor.maxPossibleValue * 100) : 0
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
