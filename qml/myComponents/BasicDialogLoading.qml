import QtQuick
import QtQuick.Controls.Basic

// The busy veil's content: a spinner until a transfer reports progress,
// then its progress bar. It takes the clicks that reach it.
Item {
    id: loadingView
    // The progress of the transfer in per cent, 0 before the first report.
    property int progress: 0

    MouseArea {
        anchors.fill: parent
    }

    BusyIndicator {
        id: spinner
        objectName: "loadingSpinner"
        anchors.centerIn: parent
        // Spins only while it is seen.
        running: loadingView.visible && loadingView.progress === 0
        opacity: running ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    ProgressBar {
        id: progressBar
        anchors.centerIn: parent
        width: loadingView.width / 3
        height: width / 15
        from: 0
        to: 100
        value: loadingView.progress
        visible: loadingView.progress > 0
    }
}
