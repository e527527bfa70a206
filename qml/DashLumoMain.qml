pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "utils/faceFill.js" as FaceFill

// The main face's controller: fills the cells from the dash settings (each
// configured sensor at its warning value), lays out the lower row for the
// mode's cell count and refills on every stored change of the dash settings.
// It reaches the window, its kernel and its helpers through App.
DashLumoMainSkin {
    id: dashLumoMain
    objectName: "dashLumoMain"

    property int thisModeNum: 0
    // The positions shown and edited are those of the kernel's current
    // mode; a mode that shows this face without being the main mode edits
    // no position from here.
    readonly property bool _editable: App.kernel.curSkinMode === thisModeNum
    readonly property real _s: scaleX

    visible: true
    width: parent ? parent.width : 1280
    height: parent ? parent.height : width / 1.6
    x: 0
    y: 0

    Behavior on tachoValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }
    Behavior on throttleValue { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }

    function _positions() {
        var skins = DevSettings.dash ? DevSettings.dash.skinsPos : undefined
        var modes = skins ? skins[App.previewSkin] : undefined
        return modes ? modes[thisModeNum] : undefined
    }

    function updateAll() {
        var shown = FaceFill.fillCells(App.kernel, _positions(), sensorsList)
        var gauge = shown[8]
        if (gauge) {
            var limits = FaceFill.gaugeLimits(gauge)
            sensorsList[8].sensorMaxValue = limits.maxValue
            sensorsList[8].sensorWarningValue = limits.mark
        }
        // Cells of a mode whose positions this face does not show open no picker.
        for (var i = 6; i < sensorsList.length; i++) {
            if (sensorsList[i].isCanChangeSensID)
                sensorsList[i].enabled = _editable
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
        var count = FaceFill.cellsCount(rows, App.kernel.curSkinNum, VelmoEnums.Mode_0_CellsCount)
        FaceFill.layLowerRow(sensorsList, count, width, _s, _editable)
    }

    Connections {
        target: dashLumoMain
        function onWidthChanged() { dashLumoMain.moveLowRowToMountCount() }
    }
    // The tachometer opens the rpm warning and shift-light settings.
    Connections {
        target: dashLumoMain.tacho_mouseArea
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
