pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "utils/faceFill.js" as FaceFill

// The round face's controller: fills the cells from the dash settings (each
// configured sensor at its warning value), sets the round gauge's scale and
// the tachometer, lays out the lower row for the mode's cell count and refills
// on every stored change of the dash settings. It reaches the window, its
// kernel and its helpers through App.
DashLumoRoundSkin {
    id: dashLumoRound
    objectName: "dashLumoRound"

    property int thisModeNum: 1
    readonly property real _s: scaleX
    // The cell whose scale and warning mark follow its sensor.
    readonly property int _gaugePos: 9

    visible: true
    width: parent ? parent.width : 1280
    height: parent ? parent.height : width / 1.6
    x: 0
    y: 0

    Behavior on throttleValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }

    function updateAll() {
        var skins = DevSettings.dash ? DevSettings.dash.skinsPos : undefined
        var modes = skins ? skins[App.previewSkin] : undefined
        var shown = FaceFill.fillCells(App.kernel, modes ? modes[thisModeNum] : undefined, sensorsList)
        var gauge = shown[_gaugePos]
        if (gauge) {
            var limits = FaceFill.gaugeLimits(gauge)
            sensorsList[_gaugePos].sensorMaxValue = limits.maxValue
            sensorsList[_gaugePos].sensorWarningValue = limits.mark
        }
        var dash = DevSettings.dash
        var rpm = dash ? dash.sensors[VelmoEnums.EngineRpm_index] : null
        var throttle = dash ? dash.sensors[VelmoEnums.ThrottleLevel_index] : null
        tachoValue = rpm ? rpm.warningValueMax : 0
        tachoMaxValue = rpm ? rpm.maxPossibleValue : 0
        throttleValue = throttle ? throttle.maxPossibleValue : 0
    }

    function moveLowRowToMountCount() {
        var rows = DevSettings.dash ? DevSettings.dash.commonSettings.skinsSettings : undefined
        var count = FaceFill.cellsCount(rows, App.kernel.curSkinNum, VelmoEnums.Mode_1_CellsCount)
        FaceFill.layLowerRow(sensorsList, count, width, _s, true)
    }

    Connections {
        target: dashLumoRound
        function onWidthChanged() { dashLumoRound.moveLowRowToMountCount() }
    }
    // Both tachometer areas open the rpm warning and shift-light settings.
    Connections {
        target: dashLumoRound.tacho_mouseArea
        function onClicked() { App.window.showRpmWarningDialog() }
    }
    Connections {
        target: dashLumoRound.tacho_mouseArea2
        function onClicked() { App.window.showRpmWarningDialog() }
    }

    Component.onCompleted: {
        updateAll()
        moveLowRowToMountCount()
        App.kernel.configChangedSignal.connect(updateAll)
        App.kernel.configChangedSignal.connect(moveLowRowToMountCount)
    }
    Component.onDestruction: {
        App.kernel.configChangedSignal.disconnect(updateAll)
        App.kernel.configChangedSignal.disconnect(moveLowRowToMountCount)
    }
}
