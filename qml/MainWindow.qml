import QtQuick
import QtQuick.Window
import VELMO

// The program's one window: the main menu on the left, the main screen of
// the selected device beside it, the device selector on top. It creates the
// kernel, hands its settings objects to DevSettings, and itself, its kernel
// and its kernel-event handlers to App, through which every screen reaches
// the window-level functions below. The objects it declares get what they
// need from it as properties; the menu, the main screen and the pop-up strip
// are made once App is filled.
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
    // The family of the display font the faces and controls use.
    readonly property string displayFontFamily: cFontLoaderMediumItalic.name

    // The window's parts that screens use.
    readonly property alias kernel: velmoKernel
    readonly property alias events: kernelEvents
    readonly property alias mainMenu: mainMenuLeft
    readonly property alias mainScreenLoader: mainScreenLoader
    readonly property alias deviceSelector: deviceSelector
    readonly property alias popUpMessage: popUpMessage
    readonly property alias windowUtils: windowUtils
    readonly property alias timerGetTrips: timerGetTrips
    readonly property alias timerGetLogFilesList: timerGetLogFilesList
    readonly property alias timerDisableAllWarnings: timerDisableAllWarnings
    readonly property alias pdmStartRealtimeTimer: pdmStartRealtimeTimer
    // The application-state watcher: act(state) does what a change to state does.
    readonly property alias appState: appStateWatcher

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

    // Puts the window where the user left it, at the height they left it;
    // a window given a fixed size (a test's) replaces this with nothing.
    function restoreGeometry() { windowUtils.restoreWindow() }

    function _saveGeometryLater() {
        if (windowUtils)
            windowUtils.saveWindowLater()
    }

    // --- Close question ---------------------------------------------------
    onClosing: function(close) { close.accepted = closeQuestion.mayClose() }
    CloseQuestion {
        id: closeQuestion
        kernel: velmoKernel
        events: kernelEvents
    }

    // --- Start-up -----------------------------------------------------------
    // With buildAfterFirstFrame the window is first shown with only its
    // splash image, at its stored place and size, and the program calls
    // completeStartUp() once that frame is on the screen; otherwise the
    // window is complete when it is created. startUpCompleted() tells that
    // the menu, the main screen and the pop-up strip are there.
    property bool buildAfterFirstFrame: false
    property bool startUpComplete: false
    signal startUpCompleted()

    Component.onCompleted: {
        App.window = velmo
        App.kernel = velmoKernel
        App.events = kernelEvents
        DevSettings.pdm = velmoKernel.currentPdmSettings
        DevSettings.dash = velmoKernel.currentVelmoSettings
        mainScreenLoader.sourceComponent = componentOf("splashScreen")
        velmo.restoreGeometry()
        if (velmoKernel.IsDEBUG) {
            if (Qt.platform.os !== "windows")
                velmo.flags = Qt.WindowStaysOnTopHint
            debugWarningLabel.active = true
        }
        console.log("platform: " + Qt.platform.os + ", stored geometry: "
                    + AppSettings.app_x + ", " + AppSettings.app_y + ", " + AppSettings.app_height)
        if (!buildAfterFirstFrame)
            completeStartUp()
    }

    function completeStartUp() {
        if (startUpComplete)
            return
        // The kernel's settings and connections come first: the menu and the
        // main screen show them.
        velmoKernel.completeStart()
        startUpComplete = true
        menuLoader.sourceComponent = componentOf("MainMenu")
        popUpMessage.strip = ScreenOpener.open("PopUpMessage", popUpMessage, {}, velmo)
        if (!isMobile && velmo.height === velmo.minimumHeight && AppSettings.variableHeightDemoCnt < 3)
            variableHeightDemoAnim.start()
        disabledModeMask.startFollowing()
        velmoKernel.completeStartUp()
        startUpCompleted()
    }
    Component.onDestruction: {
        if (windowUtils)
            windowUtils.saveWindow()
    }

    // --- Documents of other screens, used when present ----------------------
    property var _components: ({})

    // The component of a screen (by its name in ScreenOpener) for the
    // window's loaders; null when the program has no such document yet or it
    // does not load (reported by the opener, and shown in debug builds).
    function componentOf(name) {
        if (_components[name] !== undefined)
            return _components[name]
        var url = ScreenOpener.url(name)
        var c = url.toString() !== "" ? Qt.createComponent(url) : null
        if (!c || c.status !== Component.Ready) {
            ScreenOpener.reportLoadFailure(url.toString() !== "" ? url : name,
                                           c ? c.errorString() : "no screen of this name", velmo)
            c = null
        }
        _components[name] = c
        return c
    }

    // A new overlay of a screen (by name, or a document URL) as a child of
    // the window; null when the program lacks it or it fails.
    function openOverlay(screen, props) {
        return ScreenOpener.open(screen, velmo, props || {}, velmo)
    }

    // --- Message dialog -------------------------------------------------------
    property url messageDialogDocument: ScreenOpener.url("MessageDialog")

    function createDialog(props, handlers) { return kernelEvents.createDialog(props, handlers) }

    // --- Window functions offered to every screen ---------------------------
    // The dialogs, file dialogs and overlays are made by kernelEvents; these
    // forward to it.
    function infoDialog(infoText) { kernelEvents.infoDialog(infoText) }
    function openIncomingFileDialog(fileInfo) { kernelEvents.openIncomingFileDialog(fileInfo) }
    function fileDialogSetup(devId, fileType) { return kernelEvents.fileDialogSetup(devId, fileType) }
    function showFileDialog(devId, fileType, isImport, fileName) {
        return kernelEvents.showFileDialog(devId, fileType, isImport, fileName)
    }
    function modeMenuShow() { kernelEvents.modeMenuShow() }
    function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
        kernelEvents.sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable)
    }
    function warningDialogShow(currIndex) { kernelEvents.warningDialogShow(currIndex) }
    function showRpmWarningDialog() { kernelEvents.showRpmWarningDialog() }
    function gearSettingsDialogShow() { kernelEvents.gearSettingsDialogShow() }
    function showLogsSettingsDialog() { kernelEvents.showLogsSettingsDialog() }
    function showTripConfigDialog() { kernelEvents.showTripConfigDialog() }
    function oilPressureWarningDialogShow() { kernelEvents.oilPressureWarningDialogShow() }
    function showLapsLogDialog(logPath, isExternalFile) { kernelEvents.showLapsLogDialog(logPath, isExternalFile) }
    function warningDialogClosed() { kernelEvents.warningDialogClosed() }

    // The power module's logic texts and free-slot finder (see KernelEvents).
    property alias keypadTypeModel: kernelEvents.keypadTypeModel
    function getKeypadName(k, settings) { return kernelEvents.getKeypadName(k, settings) }
    function getChannelName(inChannelType, inChannel) { return kernelEvents.getChannelName(inChannelType, inChannel) }
    function getPdmFunctionDescription(thisFunctionID) { return kernelEvents.getPdmFunctionDescription(thisFunctionID) }
    function getGlobalFuncDescription(f_list, f_id) { return kernelEvents.getGlobalFuncDescription(f_list, f_id) }
    function getCounterDescription(f_list, f_id) { return kernelEvents.getCounterDescription(f_list, f_id) }
    function createNewFuncId(funcList) { return kernelEvents.createNewFuncId(funcList) }

    function changeCurrentDeviceInterface(deviceId) {
        if (deviceId === AppSettings.lastDeviceIdSelected)
            return
        AppSettings.lastDeviceIdSelected = deviceId
        // A device that answered from its boot loader keeps that id in the
        // kernel while the window follows it to its pages: the kernel goes
        // on serving the boot loader (an update finishes, a sync dialog sees
        // the restart) instead of taking it for the running device.
        var bootLoader = deviceId === VelmoEnums.Device_Rokta ? VelmoEnums.Device_RoktaBoot
                                                                : VelmoEnums.Device_Velmo7Boot
        if (velmoKernel.deviceId !== bootLoader)
            velmoKernel.setDeviceId(deviceId)
        loadMainScreen(deviceId)
    }

    // The main screen of a device: the power module's home screen or the dash
    // face preview (an empty area while the program has no preview).
    function loadMainScreen(deviceId) {
        var name = deviceId === VelmoEnums.Device_Rokta ? "rokta_logo" : "DashLumoSkin"
        console.log("mainScreenLoader source: " + ScreenOpener.url(name))
        mainScreenLoader.sourceComponent = componentOf(name)
    }

    // The log-rate notice (also run on every newly downloaded configuration).
    function showLogWarningMessage() {
        velmoKernel.showLogWarningMessage()
    }

    // --- Children, in creation order -----------------------------------------
    // Made in debug builds only.
    Loader {
        id: debugWarningLabel
        anchors.fill: parent
        z: 9999999
        active: false
        visible: active
        sourceComponent: BasicLabel {
            text: "DEBUG"
            color: "red"
            opacity: 0.05
            rotation: 25
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Math.max(1, 300 * AppStyle.pixelScale)
        }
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

    // The display font is read when the window's start-up completes: the
    // splash frame shows no text in it.
    FontLoader {
        id: cFontLoaderMediumItalic
        source: velmo.startUpComplete ? "qrc:/VELMO/fonts/display_medium_italic.ttf" : ""
    }

    // Turns the application's state changes into window signals.
    Connections {
        id: appStateWatcher
        target: Qt.application
        // Qt 6.4's lint types Qt.application as QQmlApplication, which has no state.
        function onStateChanged() { act(Qt.application.state) } // qmllint disable type
        function act(state) {
            switch (state) {
            case Qt.ApplicationSuspended:
                if (velmo.isLogDialogOn)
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
                velmo.loadMainScreen(VelmoEnums.Device_Rokta)
                setDeviceId(VelmoEnums.Device_Rokta)
            } else {
                velmo.loadMainScreen(VelmoEnums.Device_Velmo7)
                setDeviceId(VelmoEnums.Device_Velmo7)
            }
            IsMobile = velmo.isMobile
            showLogWarningMessage()
        }

        function showLogWarningMessage() {
            if (!IsLogsSettingsMustBeChanged)
                return
            velmo.createDialog({
                dialogTitle: "Внимание",
                dialogText: "В текущей версии доступные частоты логирования\n изменены на 10, 25 или 50гц\nВам нужно изменить настройки логирования"
            }, function() {
                openOverlay("LogsDialog")
            })
        }
    }

    // The kernel's notice, busy, synchronisation, incoming-file, password and
    // link-state handlers, and the window's dialogs and overlays; it is given
    // the window and the kernel.
    KernelEvents {
        id: kernelEvents
        window: velmo
        kernel: velmoKernel
        messageDialogDocument: velmo.messageDialogDocument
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
    PdmStartRealtimeTimer {
        id: pdmStartRealtimeTimer
        kernel: velmoKernel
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

        readonly property var menu: menuLoader.item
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
    DisabledModeMask {
        id: disabledModeMask
        // Not over the splash image: the veil follows the modes once the
        // window's start-up is complete.
        visible: velmo.startUpComplete && opacity !== 0
        kernel: velmoKernel
        menu: mainMenuLeft
        screen: mainScreenLoader
        deviceSelector: deviceSelector
        onSettingsClicked: velmo.modeMenuShow()
    }

    DeviceSelector {
        id: deviceSelector
        built: velmo.startUpComplete
        kernel: velmoKernel
        menu: mainMenuLeft
        isAlwaysOnDisplay: !velmo.isMobile && (velmo.height - velmo.minimumHeight) / 2 > height
    }

    // The pop-up strip at the top right; screens call popUpMessage.popUp(text).
    // The strip is its own document, placed here when the program has it.
    // It lies above the main screen and below every dialog and page opened
    // later (children of the window made after it), so it never covers their
    // controls: their close buttons, selectors and headers.
    Item {
        id: popUpMessage
        objectName: "popUpMessage"
        anchors.fill: parent
        signal popUp(string popUpText)
        property var strip: null
        // The strip rests above the main screen's lamps, which it never covers.
        readonly property var mainScreen: mainScreenLoader.item
        readonly property real roomAbove: mainScreen && mainScreen.lampsTop !== undefined
                                          ? mainScreenLoader.y + Number(mainScreen.lampsTop) : height
        onStripChanged: {
            if (strip)
                strip.room = Qt.binding(function() { return popUpMessage.roomAbove })
        }
        onPopUp: function(popUpText) {
            if (strip && typeof strip.popUp === "function")
                strip.popUp(popUpText)
        }
    }
}
