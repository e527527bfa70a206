import QtQuick
import QtQuick.Window
import Qt.labs.platform 1.1 as Platform
import VELMO

// The program's one window: the main menu on the left, the main screen of
// the selected device beside it, the device selector on top. It creates the
// kernel, hands its settings objects to DevSettings and carries the
// window-level functions every screen calls by name.
Window {
    id: velmo
    objectName: "velmo"

    // --- Size rules -------------------------------------------------------
    readonly property bool isMobile: Qt.platform.os === "android" || Qt.platform.os === "ios"
    readonly property bool isTablet: width / height < 1.4
    readonly property bool isNarrowScreen: Screen.width / Screen.height > 2
    readonly property bool isIPhoneX: isNarrowScreen && Qt.platform.os === "ios"
    property string wifi_device_name: ""
    property var menuWidth: !isMobile ? 75
                                      : (isNarrowScreen ? Screen.width * 0.10
                                                        : (isTablet ? Screen.width * 0.08 : Screen.width * 0.11))
    property int dialogsWidth: isNarrowScreen ? (height * 1.6 > width ? width : height * 1.6) : width
    property int dialogsHeight: (width - menuWidth) / 1.6 > height ? height : (width - menuWidth) / 1.6
    readonly property real scaleX: AppStyle.pixelScale
    readonly property real skinScale: mainScreenLoader.width / 1280
    property alias disabledModeMask: disabledModeMask
    property var pdmDescription: velmoKernel.pdmDescription
    property bool isSyncDialogOn: false
    property bool isLogDialogOn: false
    property bool isBusyOnScreen: false
    property bool isPdmSettingsOnScreen: false
    property bool isBlockImportDialog: false
    property var incomingFileInfo: ({})
    // The kernel's notice, busy, synchronisation, incoming-file, password and
    // link-state handlers: their own document (qml/utils/KernelEvents.qml),
    // created at start-up when the program has it, with this window and the
    // kernel; it reaches the window's members by name.
    property var kernelEvents: null

    signal disableAllWarnings()
    signal applicationSuspended()
    signal applicationHidden()
    signal applicationActive()

    width: !isMobile ? (Screen.width - menuWidth > 900 ? 900 : Screen.width * 0.7) : Screen.width
    height: !isMobile ? (width - menuWidth) / 1.6 : Screen.height
    minimumWidth: width
    maximumWidth: width
    minimumHeight: !isMobile ? (width - menuWidth) / 1.6 : height
    maximumHeight: !isMobile ? Screen.height : height
    visibility: isMobile ? Window.FullScreen : Window.AutomaticVisibility
    visible: true
    color: "black"
    title: velmoKernel.velmoStatus === 1 ? "Подключен " + wifi_device_name : "Оффлайн "

    // The style's scale follows the window's width.
    Binding {
        target: AppStyle
        property: "appWindowWidth"
        value: velmo.width
    }

    onHeightChanged: _saveGeometryLater()
    onXChanged: _saveGeometryLater()
    onYChanged: _saveGeometryLater()

    function _saveGeometryLater() {
        if (windowUtils)
            windowUtils.saveWindowLater()
    }

    // --- Close question ---------------------------------------------------
    onClosing: function(close) {
        var dash = DevSettings.dash
        var pdm = DevSettings.pdm
        var dashChanged = dash !== null && dash.hasChanges
        var pdmChanged = pdm !== null && pdm.hasChanges
        if (!dashChanged && !pdmChanged)
            return
        close.accepted = false
        createDialog({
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
                    velmoKernel.applyNewVelmoSettings()
                if (DevSettings.pdm && DevSettings.pdm.hasChanges)
                    velmoKernel.applyNewPdmSettings()
                // Online the window stays open until the queued changes are sent.
                if (velmoKernel.velmoStatus === 0)
                    Qt.quit()
            },
            canceled: function() {
                Qt.quit()
            }
        })
    }

    // --- Start-up -----------------------------------------------------------
    Component.onCompleted: {
        DevSettings.pdm = velmoKernel.currentPdmSettings
        DevSettings.dash = velmoKernel.currentVelmoSettings
        windowUtils.restoreWindow()
        if (velmoKernel.IsDEBUG) {
            if (Qt.platform.os !== "windows")
                velmo.flags = Qt.WindowStaysOnTopHint
            debugWarningLabel.visible = true
        }
        if (!isMobile && velmo.height === velmo.minimumHeight && AppSettings.variableHeightDemoCnt < 3)
            variableHeightDemoAnim.start()
        console.log("platform: " + Qt.platform.os + ", stored geometry: "
                    + AppSettings.app_x + ", " + AppSettings.app_y + ", " + AppSettings.app_height)
        disabledModeMask.startFollowing()
        var events = componentOf("qrc:/VELMO/qml/utils/KernelEvents.qml")
        if (events)
            kernelEvents = events.createObject(velmo, { window: velmo, kernel: velmoKernel })
        velmoKernel.completeStartUp()
    }
    Component.onDestruction: {
        if (windowUtils)
            windowUtils.saveWindow()
    }

    // --- Documents of other screens, used when present ----------------------
    property var _components: ({})

    // The component of a document, or null when the program has no such
    // document (yet) or it does not load.
    function componentOf(url) {
        if (_components[url] !== undefined)
            return _components[url]
        var c = Qt.createComponent(url)
        if (c.status !== Component.Ready) {
            console.log("no screen document " + url
                        + (c.status === Component.Error ? ": " + c.errorString() : ""))
            c = null
        }
        _components[url] = c
        return c
    }

    // A new overlay of the document as a child of the window; null when the
    // document is missing.
    function openOverlay(url, props) {
        var c = componentOf(url)
        if (!c)
            return null
        var o = c.createObject(velmo, props || {})
        if (!o)
            console.log("cannot create " + url)
        return o
    }

    // --- Message dialog -------------------------------------------------------
    property string messageDialogDocument: "qrc:/VELMO/qml/myComponents/MessageDialog.qml"

    function createDialog(props, handlers) {
        var c = Qt.createComponent(messageDialogDocument)
        if (c.status !== Component.Ready) {
            if (c.status === Component.Error)
                console.log("MessageDialog component error:" + c.errorString())
            return null
        }
        var dlg = c.createObject(velmo, props || {})
        if (!dlg) {
            console.log("MessageDialog createObject failed")
            return null
        }
        if (typeof handlers === "function") {
            dlg.onAccepted.connect(function() { handlers(dlg) })
            return dlg
        }
        var h = handlers || {}
        if (typeof h.accepted === "function")
            dlg.onAccepted.connect(function() { h.accepted(dlg) })
        if (typeof h.canceled === "function")
            dlg.onCanceled.connect(function() { h.canceled(dlg) })
        return dlg
    }

    // --- Window functions offered to every screen ---------------------------
    function infoDialog(infoText) {
        openOverlay("qrc:/VELMO/qml/dialogs/InfoDialog.qml", { infoMessageText: infoText, busyTimeout: 30000 })
    }

    function changeCurrentDeviceInterface(deviceId) {
        if (deviceId === AppSettings.lastDeviceIdSelected)
            return
        AppSettings.lastDeviceIdSelected = deviceId
        velmoKernel.setDeviceId(deviceId)
        loadMainScreen(deviceId)
    }

    // The main screen of a device: the power module's home screen or the dash
    // face preview (an empty area while the program has no preview).
    function loadMainScreen(deviceId) {
        var url = deviceId === VelmoEnums.Device_Rokta ? "qrc:/VELMO/qml/rokta_logo.qml"
                                                        : "qrc:/VELMO/qml/DashLumoSkin.qml"
        console.log("mainScreenLoader source: " + url)
        mainScreenLoader.sourceComponent = componentOf(url)
    }

    // The log-rate notice (also run on every newly downloaded configuration).
    function showLogWarningMessage() {
        velmoKernel.showLogWarningMessage()
    }

    function warningDialogClosed() {
        if (!timerDisableAllWarnings.running)
            timerDisableAllWarnings.start()
    }

    function modeMenuShow() { openOverlay("qrc:/VELMO/qml/dialogs/SkinModeSettingsDialog.qml") }
    function showRpmWarningDialog() { openOverlay("qrc:/VELMO/qml/dialogs/RpmWarningDialog.qml") }
    function gearSettingsDialogShow() { openOverlay("qrc:/VELMO/qml/dialogs/GearSettingsDialog.qml") }
    function showLogsSettingsDialog() { openOverlay("qrc:/VELMO/qml/dialogs/LogsSettingsDialog.qml") }
    function showTripConfigDialog() { openOverlay("qrc:/VELMO/qml/dialogs/TripConfigDialog.qml") }
    function oilPressureWarningDialogShow() { openOverlay("qrc:/VELMO/qml/dialogs/OilPressureWarningDialog.qml") }

    function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
        openOverlay("qrc:/VELMO/qml/dialogs/SensorMenu.qml", {
            parent_id: parent_id,
            availableStdSensors: availableStdSensors,
            availableCustomSensors: availableCustomSensors,
            isCircuitSensorsAvailable: isCircuitSensorsAvailable
        })
    }

    function warningDialogShow(currIndex) {
        openOverlay("qrc:/VELMO/qml/dialogs/WarningDialog.qml", { currIndex: currIndex })
    }

    function showLapsLogDialog(logPath, isExternalFile) {
        openOverlay("qrc:/VELMO/qml/dialogs/LapsLogDialog.qml", { logFilePath: logPath, isExternalFile: isExternalFile })
    }

    // The import question for a file handed to the program.
    function openIncomingFileDialog(fileInfo) {
        isBlockImportDialog = false
        blockImportDialogTimer.stop()
        var n = fileInfo.fileName
        var text
        switch (fileInfo.fileType) {
        case VelmoEnums.Settings_FileType:
            text = "Настройки " + (fileInfo.deviceId === VelmoEnums.Device_Velmo7 ? "Velmo"
                                   : (fileInfo.deviceId === VelmoEnums.Device_Rokta ? "Rokta" : ""))
                   + " будут загружены из файла\n " + n
            break
        case VelmoEnums.StartLine_FileType:
            text = "Координаты стартовой линии будут загружены из файла\n " + n
            break
        case VelmoEnums.RefLap_FileType:
            text = "Лучший круг будет загружен из файла\n " + n
            break
        case VelmoEnums.UserLogoSvg_FileType:
            text = "Изображение будет загружено из файла\n " + n
            break
        case VelmoEnums.Vlog_FileType:
            text = "Лог будет загружен из файла\n " + n
            break
        default:
            text = "Загрузить файл " + n + "?"
        }
        createDialog({ dialogTitle: "Внимание", dialogText: text, isCancelBtnVisible: true }, {
            accepted: function() {
                velmoKernel.loadDataFromFile(fileInfo.url, fileInfo.deviceId, fileInfo.fileType)
            },
            canceled: function() {
                console.log("incoming file not taken")
                velmoKernel.ios_stop_securityScope(fileInfo.url)
            }
        })
    }

    // The access point's name as a part of a file name: blanks and characters
    // that file systems refuse become "_", and no leading dot remains.
    function fileNameSafe(text) {
        return String(text).replace(/[\s\\\/:*?"<>|\x00-\x1f\x7f]/g, "_").replace(/^\.+/, "")
    }

    // The remembered folder for a file type and the dialog's name filter.
    function fileDialogSetup(devId, fileType) {
        switch (fileType) {
        case VelmoEnums.Settings_FileType:
            return { folder: AppSettings.lastSettingsFolder,
                     filter: devId === VelmoEnums.Device_Velmo7 ? "файлы настроек Velmo 7 (*.velmo7)"
                                                                : "файлы настроек Rokta (*.rokta)" }
        case VelmoEnums.Vlog_FileType:
            return { folder: AppSettings.lastLogsFolder, filter: "файлы логов Velmo (*.vlog)" }
        case VelmoEnums.StartLine_FileType:
        case VelmoEnums.StartLineInLog_FileType:
            return { folder: AppSettings.lastStartPointFolder, filter: "файлы настроек Velmo (*.vsl)" }
        case VelmoEnums.RefLap_FileType:
        case VelmoEnums.RefLapInLog_FileType:
            return { folder: AppSettings.lastRefLapFolder, filter: "файлы настроек Velmo (*.vrl)" }
        case VelmoEnums.UserLogoSvg_FileType:
            return { folder: AppSettings.lastUserLogoFolder, filter: "файлы SVG (*.svg)" }
        }
        return null
    }

    // Import and export through the file dialogs; returns the desktop dialog
    // it opened (null on a phone or when none could be made).
    function showFileDialog(devId, fileType, isImport, fileName) {
        if (wifi_device_name !== "" && !isImport && fileType === VelmoEnums.Settings_FileType)
            fileName = fileNameSafe(wifi_device_name) + "_" + fileName
        if (isMobile) {
            if (isImport) {
                velmoKernel.loadDataFromFile("openDialog", devId, fileType)
                return null
            }
            createDialog({ dialogTitle: "Введите имя файла", dialogText: fileName,
                           isCancelBtnVisible: true, isTextInput: true }, function(dlg) {
                velmoKernel.exportFile(String(dlg.dialogText).trim(), devId, fileType)
            })
            return null
        }
        var c = componentOf("qrc:/VELMO/qml/myComponents/DesktopFileDialog.qml")
        var dlg = c ? c.createObject(velmo) : null
        if (!dlg)
            return null
        var desktop = Platform.StandardPaths.writableLocation(Platform.StandardPaths.DesktopLocation)
        dlg.folder = desktop
        var setup = fileDialogSetup(devId, fileType)
        if (setup) {
            // A folder never remembered keeps the desktop folder.
            if (setup.folder !== "")
                dlg.folder = setup.folder
            dlg.nameFilters = [setup.filter]
        }
        dlg.fileType = fileType
        dlg.currentDevice = devId
        dlg.rejected.connect(function() { dlg.destroy() })
        if (isImport) {
            dlg.title = "Выберите файл"
            dlg.fileMode = Platform.FileDialog.OpenFile
            dlg.accepted.connect(function() {
                if (dlg.files.length > 0)
                    velmoKernel.loadDataFromFile(String(dlg.files[0]), devId, fileType)
                dlg.destroy()
            })
        } else {
            dlg.fileMode = Platform.FileDialog.SaveFile
            dlg.currentFile = String(dlg.folder) + "/" + fileName
            dlg.title = "Укажите куда сохранить файл"
            dlg.accepted.connect(function() {
                if (dlg.files.length > 0)
                    velmoKernel.exportFile(String(dlg.files[0]), devId, fileType)
                dlg.destroy()
            })
        }
        var proposed = dlg.currentFile
        dlg.open()
        // The system dialog takes the proposed name only once it exists.
        if (!isImport)
            dlg.currentFile = proposed
        return dlg
    }

    // --- Children, in creation order -----------------------------------------
    BasicLabel {
        id: debugWarningLabel
        anchors.fill: parent
        z: 9999999
        visible: false
        text: "DEBUG"
        color: "red"
        opacity: 0.05
        rotation: 25
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Math.max(1, 300 * AppStyle.pixelScale)
    }

    WindowLayoutUtils {
        id: windowUtils
        win: velmo
        settings: AppSettings
    }

    SequentialAnimation {
        id: variableHeightDemoAnim
        loops: 2
        NumberAnimation {
            target: velmo; property: "height"; duration: 300
            from: velmo.minimumHeight; to: velmo.minimumHeight + 30
        }
        NumberAnimation {
            target: velmo; property: "height"; duration: 300
            from: velmo.minimumHeight + 30; to: velmo.minimumHeight
        }
        onRunningChanged: {
            if (!running)
                AppSettings.variableHeightDemoCnt = AppSettings.variableHeightDemoCnt + 1
        }
    }

    FontLoader {
        id: cFontLoaderMediumItalic
        source: "qrc:/VELMO/fonts/display_medium_italic.ttf"
    }

    // Turns the application's state changes into window signals.
    Connections {
        id: appStateWatcher
        target: Qt.application
        function onStateChanged() { act(Qt.application.state) }
        function act(state) {
            switch (state) {
            case Qt.ApplicationSuspended:
                if (isLogDialogOn)
                    velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 0)
                applicationSuspended()
                velmoKernel.goWifiOffline()
                break
            case Qt.ApplicationHidden:
                if (isLogDialogOn)
                    velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 0)
                applicationHidden()
                velmoKernel.goWifiOffline()
                break
            case Qt.ApplicationInactive:
                applicationHidden()
                break
            case Qt.ApplicationActive:
                applicationActive()
                break
            }
        }
    }

    VelmoKernel {
        id: velmoKernel

        // The last start-up step: the selected device's main screen, the
        // kernel's device and phone flag, the log-rate notice.
        function completeStartUp() {
            if (AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Rokta) {
                loadMainScreen(VelmoEnums.Device_Rokta)
                setDeviceId(VelmoEnums.Device_Rokta)
            } else {
                loadMainScreen(VelmoEnums.Device_Velmo7)
                setDeviceId(VelmoEnums.Device_Velmo7)
            }
            IsMobile = velmo.isMobile
            showLogWarningMessage()
        }

        function showLogWarningMessage() {
            if (!IsLogsSettingsMustBeChanged)
                return
            createDialog({
                dialogTitle: "Внимание",
                dialogText: "В текущей версии доступные частоты логирования\n изменены на 10, 25 или 50гц\nВам нужно изменить настройки логирования"
            }, function() {
                openOverlay("qrc:/VELMO/qml/dialogs/LogsDialog.qml")
            })
        }
    }

    Timer {
        id: blockImportDialogTimer
        interval: 2000
        repeat: false
        running: false
        onTriggered: {
            velmoKernel.hideBusy()
            openIncomingFileDialog(incomingFileInfo)
        }
    }

    // The pop-up strip at the top right; screens call popUpMessage.popUp(text).
    // The strip is its own document, placed here when the program has it.
    Item {
        id: popUpMessage
        z: 1
        anchors.fill: parent
        signal popUp(string popUpText)
        property var strip: null
        Component.onCompleted: {
            var c = componentOf("qrc:/VELMO/qml/myComponents/PopUpMessage.qml")
            if (c)
                strip = c.createObject(popUpMessage)
        }
        onPopUp: function(popUpText) {
            if (strip && typeof strip.popUp === "function")
                strip.popUp(popUpText)
        }
    }

    Timer {
        id: timerDisableAllWarnings
        interval: 1500
        repeat: false
        onTriggered: velmo.disableAllWarnings()
    }

    Timer {
        id: timerGetTrips
        interval: 1000
        repeat: false
        onTriggered: {
            console.log("getTrips")
            velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetTrip, 0)
        }
    }

    Timer {
        id: timerGetLogFilesList
        interval: 1000
        repeat: false
        onTriggered: velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 1)
    }

    // Restarts the power module's live data when its frames stop coming.
    Timer {
        id: pdmStartRealtimeTimer
        property int errors: 0
        interval: 1000
        repeat: true
        onRunningChanged: errors = 0
        onTriggered: {
            if (velmoKernel.velmoStatus === 0)
                return
            if (errors > 0)
                velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1)
            errors = errors + 1
            interval = errors > 10 ? 6000 : 1500
        }
    }

    Loader {
        id: mainScreenLoader
        readonly property real _w: velmo.width
        readonly property real _h: velmo.height
        readonly property real _m: velmo.menuWidth
        readonly property real _menuX: mainMenuLeft.x
        readonly property real _free: _w - _m - _menuX
        width: (_w - _h * 1.6 > _m - 1) ? _h * 1.6 : _w - _m
        height: width / 1.6
        x: _free > width ? (_free - width) / 2 + _m + _menuX : _w - width
        y: (_h - height) / 2
        source: "qrc:/VELMO/qml/splashScreen.qml"
    }

    Rectangle {
        id: menuBackgroundStrip
        color: "#222222"
        height: velmo.height
        width: mainMenuLeft.x
        visible: width > 0
    }

    // The main menu. Its document comes with the dialog framework; the
    // window shows one button of each pair by the selected device.
    Item {
        id: mainMenuLeft
        x: velmo.isIPhoneX ? 30 : 0
        width: velmo.menuWidth
        height: velmo.height

        readonly property Item menu: menuLoader.item
        readonly property var listButton: menu ? menu.listButton : null
        readonly property var currentState: menu ? menu.currentState : null
        readonly property var logsButton: menu ? menu.logsButton : null
        readonly property var importButton: menu ? menu.importButton : null
        readonly property var brightnessButton: menu ? menu.brightnessButton : null
        readonly property var exportButton: menu ? menu.exportButton : null
        readonly property var settingsButton: menu ? menu.settingsButton : null

        Rectangle {
            anchors.fill: parent
            color: "#222222"
        }

        Loader {
            id: menuLoader
            anchors.fill: parent
            sourceComponent: componentOf("qrc:/VELMO/qml/MainMenu.qml")
            onLoaded: {
                var dashSelected = function() { return AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7 }
                var m = item
                if (m.listButton) m.listButton.visible = Qt.binding(dashSelected)
                if (m.logsButton) m.logsButton.visible = Qt.binding(dashSelected)
                if (m.brightnessButton) m.brightnessButton.visible = Qt.binding(dashSelected)
                if (m.currentState) m.currentState.visible = Qt.binding(function() { return !m.listButton || !m.listButton.visible })
                if (m.importButton) m.importButton.visible = Qt.binding(function() { return !m.logsButton || !m.logsButton.visible })
                if (m.exportButton) m.exportButton.visible = Qt.binding(function() { return !m.brightnessButton || !m.brightnessButton.visible })
            }
        }
    }

    // Veils the main screen while the dash's current screen mode is switched
    // off or the device selector is open.
    Item {
        id: disabledModeMask
        property bool isThisModeActive: false
        property alias settings_button: settingsIcon
        property bool _following: false

        x: mainMenuLeft.x + mainMenuLeft.width
        width: velmo.width - mainMenuLeft.width - mainMenuLeft.x
        y: mainScreenLoader.y
        height: mainScreenLoader.height
        opacity: isThisModeActive ? 0 : 1
        visible: opacity !== 0
        Behavior on opacity { NumberAnimation { duration: 600 } }

        function modeEnabled() {
            var dash = DevSettings.dash
            if (!dash || !dash.commonSettings)
                return false
            var skins = dash.commonSettings.skinsSettings
            if (!skins || velmoKernel.curSkinNum >= skins.length)
                return false
            var row = skins[velmoKernel.curSkinNum]
            if (!row || row.length <= VelmoEnums.ModesEnabled)
                return false
            return ((row[VelmoEnums.ModesEnabled] >> velmoKernel.curSkinMode) & 1) === 1
        }

        function updateMask() {
            if (AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7)
                isThisModeActive = deviceSelector.isActive ? false : modeEnabled()
            else
                isThisModeActive = !deviceSelector.isActive
            console.log("isThisModeActive: " + isThisModeActive)
        }

        function startFollowing() {
            if (_following)
                return
            _following = true
            velmoKernel.skinModeChanged.connect(updateMask)
            velmoKernel.deviceIdChanged.connect(updateMask)
            velmoKernel.configChangedSignal.connect(updateMask)
            deviceSelector.deviceSelectorChanged.connect(updateMask)
            updateMask()
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (deviceSelector.isActive)
                    deviceSelector.isActive = false
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "#333"
            opacity: 0.8
        }

        Image {
            id: settingsIcon
            source: "qrc:/VELMO/images/icons/settings_yellow.svg"
            width: 59 * velmo.scaleX
            height: width
            sourceSize.width: Math.max(1, Math.floor(width))
            fillMode: Image.PreserveAspectFit
            visible: AppSettings.lastDeviceIdSelected === VelmoEnums.Device_Velmo7
            opacity: settingsIconArea.pressed ? 0.5 : 1
            MouseArea {
                id: settingsIconArea
                anchors.fill: parent
                onClicked: velmo.modeMenuShow()
            }
        }
    }

    DeviceSelector {
        id: deviceSelector
        isAlwaysOnDisplay: !velmo.isMobile && (velmo.height - velmo.minimumHeight) / 2 > height
    }
}
