// The main window's answers to the kernel's signals, its file dialogs and the
// window functions that open the common overlays.
//
// The main window instantiates it once, right after its kernel object, and
// forwards its window functions to it:
//
//     KernelEvents {
//         id: kernelEvents
//         window: velmo
//         kernel: velmoKernel
//     }
//     function createDialog(props, handlers) { return kernelEvents.createDialog(props, handlers) }
//     function infoDialog(infoText) { kernelEvents.infoDialog(infoText) }
//     function showFileDialog(devId, fileType, isImport, fileName) {
//         return kernelEvents.showFileDialog(devId, fileType, isImport, fileName) }
//     function openIncomingFileDialog(fileInfo) { kernelEvents.openIncomingFileDialog(fileInfo) }
//     function fileDialogSetup(devId, fileType) { return kernelEvents.fileDialogSetup(devId, fileType) }
//     function modeMenuShow() { kernelEvents.modeMenuShow() }
//     function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
//         kernelEvents.sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors,
//                                     isCircuitSensorsAvailable) }
//     function warningDialogShow(currIndex) { kernelEvents.warningDialogShow(currIndex) }
//     function showRpmWarningDialog() { kernelEvents.showRpmWarningDialog() }
//     function gearSettingsDialogShow() { kernelEvents.gearSettingsDialogShow() }
//     function showLogsSettingsDialog() { kernelEvents.showLogsSettingsDialog() }
//     function showTripConfigDialog() { kernelEvents.showTripConfigDialog() }
//     function oilPressureWarningDialogShow() { kernelEvents.oilPressureWarningDialogShow() }
//     function showLapsLogDialog(logPath, isExternalFile) { kernelEvents.showLapsLogDialog(logPath, isExternalFile) }
//     function warningDialogClosed() { kernelEvents.warningDialogClosed() }
//
// The window declares the state these handlers read and write, and they
// reach it only through the window property: isBusyOnScreen, isSyncDialogOn,
// isBlockImportDialog, incomingFileInfo, wifi_device_name, isMobile,
// showLogWarningMessage(), the timer timerDisableAllWarnings and the object
// windowUtils (raiseWindow()). Overlays are created as children of the
// window; they reach the window, the kernel and these handlers through App,
// which the window fills (App.events is this object).
import QtQuick
import VELMO
import "logicTexts.js" as LogicTexts
import "fileNames.js" as FileNames
import "webRequest.js" as WebRequest

QtObject {
    id: events

    property var window: null
    // The newest of the kernel's messages (null once it is closed).
    property var lastInfo: null
    property VelmoKernel kernel: null
    // The document of the question dialogs createDialog() makes.
    property url messageDialogDocument: ScreenOpener.url("MessageDialog")

    // The device's access-point page and the vendor's download site, from
    // the singleton VelmoEndpoints (the environment can aim them elsewhere).
    property string accessPointPageUrl: "http://" + VelmoEndpoints.deviceHost + ":" + VelmoEndpoints.deviceWebPort
                                        + "/getData.htm"
    property string downloadSiteUrl: VelmoEndpoints.siteUrl
    // A page that does not answer within this time leaves the name empty.
    property int accessPointTimeout: 5000

    readonly property bool _isMobile: window !== null && window.isMobile === true

    property Timer blockImportDialogTimer: Timer {
        interval: 2000
        repeat: false
        running: false
        onTriggered: {
            if (events.kernel)
                events.kernel.hideBusy()
            events.openIncomingFileDialog(events.window.incomingFileInfo)
        }
    }

    // The access-point name request: one at a time; a link change cancels it
    // and its answer counts only for the link state that sent it.
    property var _apRequest: null
    property int _apSerial: 0
    property Timer _apTimer: Timer {
        interval: events.accessPointTimeout
        repeat: false
        onTriggered: events._cancelAccessPointRequest()
    }

    property Connections _kernelConnections: Connections {
        target: events.kernel
        ignoreUnknownSignals: true

        function onIncomingEvent_focusWindow_signal() {
            if (!events.window)
                return
            console.debug("focus request: visible", events.window.visible, "active", events.window.active)
            var utils = events.window.windowUtils
            if (utils)
                utils.raiseWindow()
        }
        function onNewConfigDownloadedFromVelmo() {
            if (events.window && typeof events.window.showLogWarningMessage === "function")
                events.window.showLogWarningMessage()
        }
        function onShowInfoMessage(infoMessageText) {
            events.lastInfo = events._createInfo({
                infoMessageText: infoMessageText, busyTimeout: 30000, ignoreHideBusy: true,
                // The "no link yet" notice goes by itself when the link is back.
                closeWhenOnline: infoMessageText === events.kernel.offlineNoticeText
            })
        }
        function onNewClientVersionFound(verNum) {
            events._createInfo({
                infoMessageText: "Доступна новая версия данного приложения!\n" + "v" + verNum,
                busyTimeout: 20000,
                ignoreHideBusy: true,
                url: events.installerUrl(verNum)
            })
        }
        function onShowBusy() {
            if (events.window.isBusyOnScreen) {
                console.debug("isBusyOnScreen = true")
                return
            }
            events.window.isBusyOnScreen = true
            events._createInfo({ infoMessageText: "", busyTimeout: 3000 })
        }
        function onShowBusyWithTimeout(timeoutValue) {
            if (events.window.isBusyOnScreen) {
                console.debug("isBusyOnScreen = true")
                return
            }
            events.window.isBusyOnScreen = true
            events._createInfo({ busyTimeout: timeoutValue })
        }
        function onShowSyncDiaglog(extra) {
            if (events.window.isSyncDialogOn)
                return
            events.window.isSyncDialogOn = true
            var dialog = events._open("SyncDialog", { extra: extra })
            if (!dialog)
                events.window.isSyncDialogOn = false
        }
        function onSyncCompletedSignal() {
            if (events.kernel.velmoStatus === 1 && events.window.isBlockImportDialog)
                events.openIncomingFileDialog(events.window.incomingFileInfo)
        }
        function onIncomingFileSignal(fileInfo) {
            events.window.incomingFileInfo = fileInfo
            if (events._isMobile && events.kernel.velmoStatus === 0) {
                events.window.isBlockImportDialog = true
                if (!events.blockImportDialogTimer.running)
                    events.blockImportDialogTimer.start()
                events.kernel.showBusyWithTimeout(2000)
            } else {
                events.openIncomingFileDialog(events.window.incomingFileInfo)
            }
        }
        function onShowPdmSettingsPasswordDialog(isSetPassword) {
            events._open("PdmPasswordSettingsDialog", { isSetPassword: isSetPassword })
        }
        function onVelmoStatusChangedSignal() {
            events.refreshAccessPointName()
        }
        function onIncomingVlog_signal(vlog_path) {
            events.showLapsLogDialog(vlog_path, true)
        }
    }

    // The installer of version verNum on the vendor's site.
    function installerUrl(verNum) {
        var windows = Qt.platform.os === "windows"
        var base = downloadSiteUrl
        if (base.length > 0 && base[base.length - 1] !== "/")
            base += "/"
        return base + "downloads/" + (windows ? "win/" : "macos/") + "Velmo_v" + verNum + (windows ? ".exe" : ".dmg")
    }

    // The access point's name from the page's answer "name:password"; any
    // other answer gives no name.
    function accessPointNameFromAnswer(text) {
        var s = text === undefined || text === null ? "" : String(text)
        var pieces = s.split(":")
        if (pieces.length >= 2 && s.indexOf("div") < 0)
            return pieces[0]
        return ""
    }

    function _cancelAccessPointRequest() {
        _apTimer.stop()
        if (_apRequest) {
            var r = _apRequest
            _apRequest = null
            r.onreadystatechange = null
            r.abort()
        }
    }

    function refreshAccessPointName() {
        if (!window)
            return
        _apSerial++
        _cancelAccessPointRequest()
        window.wifi_device_name = ""
        if (!kernel || kernel.dev_conn_type !== VelmoEnums.Connection_Wifi)
            return
        var serial = _apSerial
        var request = WebRequest.newRequest()
        _apRequest = request
        request.onreadystatechange = function() {
            if (request.readyState !== request.DONE)
                return
            if (events._apRequest === request) {
                events._apRequest = null
                events._apTimer.stop()
            }
            if (serial !== events._apSerial)
                return
            events.window.wifi_device_name = events.accessPointNameFromAnswer(request.responseText)
        }
        request.open("GET", accessPointPageUrl)
        request.setRequestHeader("Content-Encoding", "UTF-8")
        request.send()
        _apTimer.restart()
    }

    // Opens a screen as a child of the window, in this document's scope
    // (where the window's names are); null when the program lacks it or it
    // fails (a failure is reported, and shown in debug builds).
    function _open(screen, props) {
        return ScreenOpener.open(screen, window, props || {}, events)
    }

    function _createInfo(props) {
        var dialog = events._open("InfoDialog", props)
        if (!dialog && props.infoMessageText !== undefined && props.infoMessageText !== "")
            return null
        if (!dialog && window)
            window.isBusyOnScreen = false
        return dialog
    }

    function createDialog(props, handlers) {
        // A child of the window itself: the newest question is the window's
        // newest child.
        var dialog = _open(messageDialogDocument, props)
        if (!dialog)
            return null
        if (typeof handlers === "function") {
            dialog.onAccepted.connect(function() { handlers(dialog) })
            return dialog
        }
        var h = handlers || {}
        if (typeof h.accepted === "function")
            dialog.onAccepted.connect(function() { h.accepted(dialog) })
        if (typeof h.canceled === "function")
            dialog.onCanceled.connect(function() { h.canceled(dialog) })
        return dialog
    }

    // Questions go through the window's createDialog when it has one.
    function _ask(props, handlers) {
        if (window && typeof window.createDialog === "function")
            return window.createDialog(props, handlers)
        return createDialog(props, handlers)
    }

    function infoDialog(infoText) {
        _createInfo({ infoMessageText: infoText, busyTimeout: 30000 })
    }

    // --- The power module's logic: keypad catalogue, channel names and
    // descriptions (qml/utils/logicTexts.js) on DevSettings.pdm and the kernel.
    readonly property KeypadTypeModel keypadTypeModel: KeypadTypeModel {}

    function getKeypadName(k, settings) { return LogicTexts.getKeypadName(k, settings, keypadTypeModel) }
    function getChannelName(inChannelType, inChannel) {
        return LogicTexts.getChannelName(inChannelType, inChannel, DevSettings.pdm, kernel)
    }
    function getPdmFunctionDescription(thisFunctionID) {
        return LogicTexts.getPdmFunctionDescription(thisFunctionID, DevSettings.pdm, kernel)
    }
    function getGlobalFuncDescription(f_list, f_id) {
        return LogicTexts.getGlobalFuncDescription(f_list, f_id, DevSettings.pdm, kernel)
    }
    function getCounterDescription(f_list, f_id) {
        return LogicTexts.getCounterDescription(f_list, f_id, DevSettings.pdm, kernel)
    }
    function createNewFuncId(funcList) {
        return LogicTexts.createNewFuncId(funcList, function(text) { events.window.infoDialog(text) })
    }

    function openIncomingFileDialog(fileInfo) {
        window.isBlockImportDialog = false
        blockImportDialogTimer.stop()
        if (!fileInfo)
            return
        var k = kernel
        _ask({
            dialogTitle: "Внимание",
            dialogText: incomingFileQuestion(fileInfo),
            isCancelBtnVisible: true
        }, {
            accepted: function() {
                k.loadDataFromFile(fileInfo.url, fileInfo.deviceId, fileInfo.fileType)
            },
            canceled: function() {
                console.debug("incoming file refused:", fileInfo.fileName)
                k.ios_stop_securityScope(fileInfo.url)
            }
        })
    }

    // The file dialogs' names, filters and folders (fileNames.js).
    function incomingFileQuestion(fileInfo) { return FileNames.incomingFileQuestion(fileInfo) }
    function fileDialogSetup(devId, fileType) {
        return FileNames.fileDialogSetup(devId, fileType, typeof AppSettings !== "undefined" ? AppSettings : null)
    }
    function fileNameSafe(text) { return FileNames.fileNameSafe(text) }
    function exportFileName(fileType, isImport, fileName, devId) {
        return FileNames.exportFileName(fileType, isImport, fileName, devId, window.wifi_device_name)
    }
    function filterExtension(filter) { return FileNames.filterExtension(filter) }
    function withExtension(fileUrl, extension) { return FileNames.withExtension(fileUrl, extension) }

    // Import and export through the file dialogs. Returns the dialog it
    // opened: the desktop file dialog, the name question on a phone, or null
    // (phone import, or no dialog could be made).
    function showFileDialog(devId, fileType, isImport, fileName) {
        fileName = exportFileName(fileType, isImport, fileName, devId)
        var k = kernel
        if (_isMobile) {
            if (isImport) {
                k.loadDataFromFile("openDialog", devId, fileType)
                return null
            }
            return _ask({
                dialogTitle: "Введите имя файла",
                dialogText: fileName,
                isCancelBtnVisible: true,
                isTextInput: true
            }, function(dialog) {
                k.exportFile(dialog.dialogText.trim(), devId, fileType)
            })
        }
        var dialog = _open("DesktopFileDialog", {})
        if (!dialog)
            return null
        // The desktop folder, or documents or home where there is none.
        dialog.folder = FilePlaces.startFolder()
        var setup = fileDialogSetup(devId, fileType)
        var extension = setup ? filterExtension(setup.filter) : ""
        if (setup) {
            // A folder never remembered, or gone since, keeps the start folder.
            if (setup.folder)
                dialog.folder = FilePlaces.existingFolder(setup.folder)
            dialog.nameFilters = [setup.filter]
        }
        dialog.fileType = fileType
        dialog.currentDevice = devId
        dialog.rejected.connect(function() { dialog.destroy() })
        if (isImport) {
            dialog.title = "Выберите файл"
            dialog.chooseFileToOpen(true)
            dialog.accepted.connect(function() {
                if (dialog.files.length > 0)
                    k.loadDataFromFile(String(dialog.files[0]), devId, fileType)
                dialog.destroy()
            })
        } else {
            dialog.chooseFileToOpen(false)
            dialog.currentFile = String(dialog.folder) + "/" + fileName
            dialog.title = "Укажите куда сохранить файл"
            dialog.accepted.connect(function() {
                if (dialog.files.length > 0)
                    k.exportFile(withExtension(dialog.files[0], extension), devId, fileType)
                dialog.destroy()
            })
        }
        var proposed = dialog.currentFile
        dialog.open()
        // The system dialog takes the proposed name only once it exists.
        if (!isImport)
            dialog.currentFile = proposed
        return dialog
    }

    function modeMenuShow() {
        _open("SkinModeSettingsDialog", { dash: DevSettings.dash, kernel: kernel })
    }
    function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
        _open("SensorMenu", {
            dash: DevSettings.dash,
            kernel: kernel,
            parent_id: parent_id,
            availableStdSensors: availableStdSensors,
            availableCustomSensors: availableCustomSensors,
            isCircuitSensorsAvailable: isCircuitSensorsAvailable
        })
    }
    // The warning overlays opened here stand outside the settings stack, where
    // no apply button is in reach: their Save applies at once.
    function _warningProps(extra) {
        var props = { dash: DevSettings.dash, kernel: kernel, applyOnSave: true }
        for (var key in extra)
            props[key] = extra[key]
        return props
    }
    // Only a sensor that may carry a warning and that the dash settings keep
    // (not one of the kernel's lap-timer values) has a warning to edit.
    function hasWarningDialog(currIndex) {
        if (!kernel || currIndex < 0 || currIndex >= 164)
            return false
        var sensor = kernel.getSensor(currIndex)
        return sensor !== null && sensor.isWarningPermit
    }
    function warningDialogShow(currIndex) {
        if (hasWarningDialog(currIndex))
            _open("WarningDialog", _warningProps({ currIndex: currIndex }))
    }
    function showRpmWarningDialog() {
        _open("RpmWarningDialog", _warningProps({}))
    }
    function gearSettingsDialogShow() {
        _open("GearSettingsDialog", { dash: DevSettings.dash, kernel: kernel })
    }
    function showLogsSettingsDialog() {
        _open("LogsSettingsDialog", {})
    }
    function showTripConfigDialog() {
        _open("TripConfigDialog", { dash: DevSettings.dash, kernel: kernel })
    }
    function oilPressureWarningDialogShow() {
        _open("OilPressureWarningDialog", _warningProps({}))
    }
    function showLapsLogDialog(logPath, isExternalFile) {
        _open("LapsLogDialog", { logFilePath: logPath, isExternalFile: isExternalFile })
    }
    // A new XMLHttpRequest, for the pages that read the device's web page.
    function newRequest() {
        return WebRequest.newRequest()
    }
    function warningDialogClosed() {
        var timer = (window ? window.timerDisableAllWarnings : null)
        if (timer && !timer.running)
            timer.start()
    }
}
