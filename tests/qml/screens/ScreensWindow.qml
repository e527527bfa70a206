import QtQuick
import VELMO
import "qrc:/VELMO/qml/utils/logicTexts.js" as LogicTexts

// A stand-in of the main window for the screen tests: the members the screens
// use through App (dialogsWidth, createDialog(), the timers, ...), the real
// kernel, whose link goes to the fake dash of the runner, and App and
// DevSettings filled as the main window fills them. Seams:
// isMobile can be set, the application-state changes are driven through
// appState.act(state), and the file dialogs are recorded instead of shown.
Item {
    id: velmo
    width: 1280
    height: 800

    property bool isMobile: false
    readonly property bool isTablet: width / height < 1.4
    property int menuWidth: 75
    property int dialogsWidth: width
    property int dialogsHeight: (width - menuWidth) / 1.6 > height ? height : (width - menuWidth) / 1.6
    readonly property real scaleX: AppStyle.pixelScale
    readonly property real skinScale: width / 1280
    property bool isNarrowScreen: false
    property var pdmDescription: velmoKernel.pdmDescription
    property string wifi_device_name: ""
    property bool isSyncDialogOn: false
    property bool isLogDialogOn: false
    property bool isBusyOnScreen: false
    property bool isPdmSettingsOnScreen: false
    property bool isBlockImportDialog: false
    property var incomingFileInfo: ({})
    property string messageDialogDocument: "qrc:/VELMO/qml/myComponents/MessageDialog.qml"
    readonly property string displayFontFamily: cFontLoaderMediumItalic.name
    readonly property alias mainScreenLoader: screensHost
    readonly property alias popUpMessage: popUpMessage
    readonly property alias timerGetTrips: timerGetTrips
    readonly property alias timerGetLogFilesList: timerGetLogFilesList
    readonly property alias timerDisableAllWarnings: timerDisableAllWarnings
    readonly property alias pdmStartRealtimeTimer: pdmStartRealtimeTimer

    property alias kernel: velmoKernel
    property alias events: kernelEvents
    property alias popUp: popUpMessage
    property alias warningTimer: timerDisableAllWarnings
    property alias appState: appStateWatcher
    property QtObject windowUtils: QtObject {
        property int raised: 0
        function raiseWindow() { raised++ }
        function saveWindowLater() {}
        function saveWindow() {}
    }
    // The file dialogs asked for: [devId, fileType, isImport, fileName].
    property var fileDialogCalls: []
    // The overlay openers called: [name, arguments...].
    property var openerCalls: []
    function _called(name, args) { openerCalls = openerCalls.concat([[name].concat(args)]) }
    property alias tripsTimer: timerGetTrips
    property alias pdmTimer: pdmStartRealtimeTimer
    // The question dialogs createDialog() made, oldest first.
    property var questions: []
    property int logWarnings: 0

    signal disableAllWarnings()
    signal applicationSuspended()
    signal applicationHidden()
    signal applicationActive()

    // The newest question createDialog() made and all of them, oldest first
    // (message dialogs are popups, not children).
    property var lastQuestion: null
    property var questionDialogs: []
    function createDialog(props, handlers) {
        var dialog = kernelEvents.createDialog(props, handlers)
        lastQuestion = dialog
        if (dialog) {
            questions = questions.concat([dialog])
            questionDialogs = questionDialogs.concat([dialog])
        }
        return dialog
    }
    function infoDialog(infoText) { kernelEvents.infoDialog(infoText) }
    function openIncomingFileDialog(fileInfo) { kernelEvents.openIncomingFileDialog(fileInfo) }
    function fileDialogSetup(devId, fileType) { return kernelEvents.fileDialogSetup(devId, fileType) }
    function showFileDialog(devId, fileType, isImport, fileName) {
        fileDialogCalls = fileDialogCalls.concat([[devId, fileType, isImport, fileName]])
        return null
    }
    function modeMenuShow() { _called("modeMenuShow", []); kernelEvents.modeMenuShow() }
    function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
        _called("sensorMenuShow", [parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable])
        kernelEvents.sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable)
    }
    function warningDialogShow(currIndex) { _called("warningDialogShow", [currIndex]); kernelEvents.warningDialogShow(currIndex) }
    function showRpmWarningDialog() { _called("showRpmWarningDialog", []); kernelEvents.showRpmWarningDialog() }
    function gearSettingsDialogShow() { _called("gearSettingsDialogShow", []); kernelEvents.gearSettingsDialogShow() }
    function showLogsSettingsDialog() { kernelEvents.showLogsSettingsDialog() }
    function showTripConfigDialog() { _called("showTripConfigDialog", []); kernelEvents.showTripConfigDialog() }
    function oilPressureWarningDialogShow() {
        _called("oilPressureWarningDialogShow", [])
        kernelEvents.oilPressureWarningDialogShow()
    }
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
    function showLogWarningMessage() { logWarnings++ }

    // Opens a screen by name or document URL as the program does; null when
    // nothing opened. The screens go into a window-sized host declared here.
    function open(screen, props) {
        return ScreenOpener.open(screen, screensHost, props || {})
    }
    // Screens open through open() and not yet deleted.
    function openCount() { return screensHost.children.length }
    // Creates a document as a child of this window, as the window's own code
    // does.
    function make(url, props) {
        var c = Qt.createComponent(url)
        if (c.status !== Component.Ready) {
            console.warn("cannot create", url, c.errorString())
            return null
        }
        return c.createObject(velmo, props || {})
    }

    Item {
        id: screensHost
        anchors.fill: parent
    }

    FontLoader {
        id: cFontLoaderMediumItalic
        source: "qrc:/VELMO/fonts/display_medium_italic.ttf"
    }

    // The application's state changes as the main window turns them into
    // signals; tests call act() with a state.
    QtObject {
        id: appStateWatcher
        function act(state) {
            switch (state) {
            case Qt.ApplicationSuspended:
                if (velmo.isLogDialogOn)
                    velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 0)
                velmo.applicationSuspended()
                velmoKernel.goWifiOffline()
                break
            case Qt.ApplicationHidden:
                if (velmo.isLogDialogOn)
                    velmoKernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 0)
                velmo.applicationHidden()
                velmoKernel.goWifiOffline()
                break
            case Qt.ApplicationInactive:
                velmo.applicationHidden()
                break
            case Qt.ApplicationActive:
                velmo.applicationActive()
                break
            }
        }
    }

    VelmoKernel {
        id: velmoKernel
        Component.onCompleted: {
            IsMobile = velmo.isMobile
            setDeviceId(VelmoEnums.Device_Velmo7)
        }
    }

    property alias mainMenu: mainMenuLeft
    Item {
        id: mainMenuLeft
        // Only its size is read: it draws nothing over the screens.
        visible: false
        width: velmo.menuWidth
        height: velmo.height
        // The main menu's mode button, whose title the dash preview sets.
        property QtObject listButton: QtObject { property string title: "" }
    }

    // The disabled-mode mask: hidden, with the settings icon whose place the
    // face header copies.
    property alias disabledModeMask: disabledModeMask
    Item {
        id: disabledModeMask
        visible: false
        property alias settings_button: maskSettingsIcon
        Item { id: maskSettingsIcon }
    }

    KernelEvents {
        id: kernelEvents
        window: velmo
        kernel: velmoKernel
        messageDialogDocument: velmo.messageDialogDocument
    }

    // As in the main window, the banner lies below every screen and overlay.
    PopUpMessage {
        id: popUpMessage
        z: -1
    }

    Timer {
        id: timerDisableAllWarnings
        interval: 1500
        repeat: false
        onTriggered: velmo.disableAllWarnings()
    }

    PdmStartRealtimeTimer {
        id: pdmStartRealtimeTimer
        kernel: velmoKernel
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
    property alias logListTimer: timerGetLogFilesList

    Component.onCompleted: {
        App.window = velmo
        App.kernel = velmoKernel
        App.events = kernelEvents
        AppStyle.appWindowWidth = width
        DevSettings.pdm = velmoKernel.currentPdmSettings
        DevSettings.dash = velmoKernel.currentVelmoSettings
    }
}
