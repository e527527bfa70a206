import QtQuick
import VELMO

// The question asked when the window is closed with changes not yet applied.
// "Применить" applies them and closes the program once the device has
// acknowledged them, or once the user has read that it did not (offline it
// closes at once); "Нет, Удалить" closes without applying.
QtObject {
    id: question
    required property VelmoKernel kernel
    required property var events
    property bool _quitAfterUpload: false

    // True when the window may close now; otherwise the question is shown.
    function mayClose() {
        var dash = DevSettings.dash
        var pdm = DevSettings.pdm
        var dashChanged = dash !== null && dash.hasChanges
        var pdmChanged = pdm !== null && pdm.hasChanges
        if (!dashChanged && !pdmChanged)
            return true
        events.createDialog({
            dialogTitle: "Внимание",
            dialogText: "У вас есть не сохраненные изменения\nПрименить?",
            acceptBtnText: "Применить",
            cancelBtnText: "Нет, Удалить",
            cancelBtnColor: "#975a5a",
            isCancelBtnVisible: true,
            isExitBtnVisible: true
        }, {
            accepted: function() {
                if (DevSettings.dash && DevSettings.dash.hasChanges)
                    question.kernel.applyNewVelmoSettings()
                if (DevSettings.pdm && DevSettings.pdm.hasChanges)
                    question.kernel.applyNewPdmSettings()
                if (question.kernel.velmoStatus === 0 || !question.kernel.isSettingsUploadPending())
                    Qt.quit()
                else
                    question._quitAfterUpload = true
            },
            canceled: function() {
                Qt.quit()
            }
        })
        return false
    }

    property Connections _uploads: Connections {
        target: question.kernel
        function onSettingsUploadEnded(answered) {
            if (!question._quitAfterUpload)
                return
            var notice = question.events.lastInfo
            if (answered || !notice)
                Qt.quit()
            else
                notice.closed.connect(function() { Qt.quit() })
        }
    }
}
