import QtQml

// Stands in for the kernel object: the signals, properties and calls that the
// dialogs and the window's handlers use. Every call is recorded in calls as
// [name, arg1, arg2, ...].
QtObject {
    property int deviceId: 0
    property int velmoStatus: 1
    property int dev_conn_type: 1
    property var calls: []
    property bool isPdmRealtimeModeOn: false
    property QtObject pdmRealtimeData: null
    property var pdmDescription: ({})

    signal hideBusy()
    signal killAllInfoMessageDialogs()
    signal progressMoving(int progress)
    signal popUpSignal(string popUpText)
    signal showBusy()
    signal showBusyWithTimeout(int timeoutValue)
    signal showSyncDiaglog(bool extra)
    signal syncCompletedSignal()
    signal settingsUploadEnded(bool answered)
    signal incomingFileSignal(var fileInfo)
    signal showInfoMessage(string infoMessageText)
    signal newClientVersionFound(string verNum)
    signal velmoStatusChangedSignal()
    signal showPdmSettingsPasswordDialog(bool isSetPassword)
    signal incomingVlog_signal(string vlog_path)
    signal newConfigDownloadedFromVelmo()
    signal incomingEvent_focusWindow_signal()
    signal newPdmRealtimeDataRecieved()

    function _record(args) {
        var c = calls.slice()
        c.push(Array.prototype.slice.call(args))
        calls = c
    }
    function callsOf(name) {
        return calls.filter(function(c) { return c[0] === name })
    }

    function loadDataFromFile(filePath, deviceId, fileType) { _record(["loadDataFromFile", filePath, deviceId, fileType]) }
    function exportFile(filePath, deviceId, fileType) { _record(["exportFile", filePath, deviceId, fileType]) }
    function ios_stop_securityScope(inFilePath) { _record(["ios_stop_securityScope", inFilePath]) }
    function sendToVelmoQueue(action, dataOrCommand, parameter) { _record(["sendToVelmoQueue", action, dataOrCommand, parameter]) }
    function applyNewVelmoSettings(full) { _record(["applyNewVelmoSettings", full]) }
    function applyNewPdmSettings() { _record(["applyNewPdmSettings"]) }
    function loadDefaultPdmSettings(send) { _record(["loadDefaultPdmSettings", send]) }
    function downloadClientUpdate(url) { _record(["downloadClientUpdate", url]) }
    function setPwmDuty(duty, lcdOrLeds, needSend) { _record(["setPwmDuty", duty, lcdOrLeds, needSend]) }
    function changeSkinMode() { _record(["changeSkinMode"]) }
    function getSensor(sensId) { return null }
    // A log the laps page can show: no laps in it.
    function findLapsInLog(inputPath) {
        _record(["findLapsInLog", inputPath])
        return { fileName: "a.vlog", logRate: 10, version: 1, lapsError: "Круги не найдены" }
    }
}
