import QtQuick
import Qt.labs.platform 1.1 as Platform

// Confirmation in the system's own message box; opens itself when created
// under a window.
Platform.MessageDialog {
    title: qsTr("Delete content")
    text: qsTr("<p>You are about to delete file.</p><p>Tap 'OK' when you are ready to proceed.</p>")
    buttons: Platform.MessageDialog.Ok | Platform.MessageDialog.Cancel
    Component.onCompleted: {
        if (parentWindow)
            open()
    }
}
