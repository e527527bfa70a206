pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "utils/faceFill.js" as FaceFill

// The acceleration-test face's controller: fills the three cells of the top
// line from the dash settings (each configured sensor at its warning value)
// and plays the demonstration run once, from standstill to 170 km/h over four
// seconds; every stored change of the dash settings refills the cells and
// leaves the run alone. It reaches the window, its kernel and its helpers
// through App.
DashLumoRazgonSkin {
    id: dashLumoRazgon
    objectName: "dashLumoRazgon"

    property int thisModeNum: 4

    x: 0
    y: 0
    scale: App.window.skinScale

    Behavior on currentSpeed { NumberAnimation { duration: 4000; easing.type: Easing.Linear } }
    Behavior on currentTime { NumberAnimation { duration: 4000; easing.type: Easing.Linear } }
    Behavior on distanceDone { NumberAnimation { duration: 4000; easing.type: Easing.Linear } }

    function updateAll() {
        var skins = DevSettings.dash ? DevSettings.dash.skinsPos : undefined
        var modes = skins ? skins[App.previewSkin] : undefined
        var cells = []
        for (var i = 0; i < topLineRepeater.count; i++)
            cells[i] = topLineRepeater.itemAt(i)
        FaceFill.fillCells(App.kernel, modes ? modes[thisModeNum] : undefined, cells)
        // The run's end; writing the same values again changes nothing.
        isRunning = true
        currentSpeed = 170
        currentTime = 1000
        distanceDone = 200
    }

    Component.onCompleted: {
        updateAll()
        App.kernel.configChangedSignal.connect(updateAll)
    }
    Component.onDestruction: App.kernel.configChangedSignal.disconnect(updateAll)
}
