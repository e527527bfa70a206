pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The main window's restarter of the power module's live data: the live
// monitor restarts it on every live message; the first tick after that only
// counts, every later one asks for the stream again (1500 ms apart, 6000 ms
// once more than ten went unanswered). Ticks while offline do nothing.
Timer {
    required property VelmoKernel kernel
    property int errors: 0

    interval: 1000
    repeat: true
    onRunningChanged: errors = 0
    onTriggered: {
        if (!kernel || kernel.velmoStatus === 0)
            return
        if (errors > 0)
            kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
        errors = errors + 1
        interval = errors > 10 ? 6000 : 1500
    }
}
