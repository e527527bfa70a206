pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The main face's controller: fills the cells from the dash settings (each
// configured sensor at its warning value), lays out the lower row for the
// mode's cell count and refills on every stored change of the dash
// settings. It reads the preview screen's thisSkinNum and the kernel
// (velmoKernel) by name.
// qmllint disable unqualified
DashLumoMainSkin {
    id: dashLumoMain
    objectName: "dashLumoMain"

    property int thisModeNum: 0
    // The positions shown and edited are those of the kernel's current
    // mode; a mode that shows this face without being the main mode edits
    // no position from here.
    readonly property bool _editable: velmoKernel.curSkinMode === thisModeNum
    readonly property real _s: scaleX

    visible: true
    width: parent ? parent.width : 1280
    height: parent ? parent.height : width / 1.6
    x: 0
    y: 0

    Behavior on tachoValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }
    Behavior on throttleValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }

    function _positions() {
        var skins = DevSettings.dash ? DevSettings.dash.skinsPos : undefined // qmllint disable type
        var modes = skins ? skins[thisSkinNum] : undefined
        return modes ? modes[thisModeNum] : undefined
    }

    function updateAll() {
        var positions = _positions() || []
        for (var i = 0; i < sensorsList.length; i++) {
            var id = positions[i] !== undefined ? Number(positions[i]) : VelmoEnums.NoSensor_index
            var sensor = velmoKernel.getSensor(id)
            if (!sensor) {
                console.debug("no sensor for id", id, "at position", i)
                sensor = velmoKernel.getSensor(VelmoEnums.NoSensor_index)
            } else if (!sensor.enable) {
                sensor = velmoKernel.getSensor(VelmoEnums.NoSensor_index)
            }
            if (!sensor)
                continue
            var cell = sensorsList[i]
            cell.isFloat = sensor.isFloat
            cell.sensID = sensor.sensorID
            var v = sensor.isWarningIfMore && !sensor.custom ? sensor.warningValueMax : sensor.warningValueMin
            if (sensor.isFloat)
                cell.sensorValueFloat = Math.round(v) / 100
            else
                cell.sensorValue = v
            if (i === 8) {
                var product = sensor.warningValueMax * 1.2
                var maxValue = sensor.isWarningIfMore && product < sensor.maxPossibleValue
                        ? Math.trunc(product) : sensor.maxPossibleValue
                var mark = !sensor.isWarningEnable ? 0
                         : (sensor.isWarningIfMore || sensor.custom) ? sensor.warningValueMax : sensor.warningValueMin
                if (sensor.analogGroup === VelmoEnums.Map_analog) {
                    maxValue += 120
                    if (mark !== 0)
                        mark += 100
                }
                cell.sensorMaxValue = maxValue
                cell.sensorWarningValue = mark
            }
            // Cells of a mode whose positions this face does not show open no picker.
            if (i > 5 && cell.isCanChangeSensID)
                cell.enabled = _editable
        }
        var dash = DevSettings.dash // qmllint disable type
        var rpm = dash ? dash.sensors[VelmoEnums.EngineRpm_index] : null
        var throttle = dash ? dash.sensors[VelmoEnums.ThrottleLevel_index] : null
        tachoValue = rpm ? rpm.warningValueMax : 0
        tachoMaxValue = rpm ? rpm.maxPossibleValue : 0
        throttleValue = throttle ? throttle.maxPossibleValue : 0
    }

    function moveLowRowToMountCount() {
        var rows = DevSettings.dash ? DevSettings.dash.commonSettings.skinsSettings : undefined // qmllint disable type
        var skin = velmoKernel.curSkinNum
        var row = rows && skin >= 0 && skin < 10 ? rows[skin] : undefined
        var count = row ? Number(row[VelmoEnums.Mode_0_CellsCount]) : 0
        var s = _s
        var start = (count > 3 ? 86 : count === 3 ? 180 : 310) * s
        var w = sensorsList[2].width
        var k = 1
        var step = 0
        if (count > 1) {
            k = (width - 2 * start - (start / 5) * (count - 1)) / (w * count)
            if (k > 1)
                k = 1
            start = start * k
            step = (width - 2 * start - k * w * count) / (count - 1) + k * w
        }
        // One cell or none: cell 0 at the row's start at full size.
        for (var j = 0; j < 6; j++) {
            var cell = sensorsList[j]
            cell.scale = k
            cell.x = start + j * step
            cell.opacity = j < count ? 1 : 0
            cell.enabled = j < count && _editable
        }
    }

    Connections {
        target: dashLumoMain
        function onWidthChanged() { dashLumoMain.moveLowRowToMountCount() }
    }
    // The tachometer opens the rpm warning and shift-light settings.
    Connections {
        target: dashLumoMain.tacho_mouseArea
        function onClicked() { showRpmWarningDialog() }
    }

    Component.onCompleted: {
        updateAll()
        moveLowRowToMountCount()
        velmoKernel.configChangedSignal.connect(updateAll)
        velmoKernel.configChangedSignal.connect(moveLowRowToMountCount)
    }
    Component.onDestruction: {
        velmoKernel.configChangedSignal.disconnect(updateAll)
        velmoKernel.configChangedSignal.disconnect(moveLowRowToMountCount)
    }
}
