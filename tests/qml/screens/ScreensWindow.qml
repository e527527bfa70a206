import QtQuick
import QtTest
import VELMO

// The program's own window for the screen tests, as the program makes it
// (its kernel, whose link goes to the fake dash of the runner, its events,
// timers, menu, main screen and pop-up strip), pinned to 1280 x 800. What a
// test needs beyond it: the file dialogs are recorded and never shown, the
// overlay openers record their calls before they open as the window does,
// the questions made through createDialog() are kept, the log-rate notice
// is counted instead of asked, and screens open through open() into a host
// that lies above the main screen, the menu and the pop-up strip. A test
// starts once this window has the focus (windowShown && win.ready), so
// that keys reach it.
MainWindow {
    id: win

    // A test may set another width; the limits stay as made (changed on a
    // shown window, they are hints the offscreen platform warns about).
    width: 1280
    height: 800
    minimumWidth: 0
    maximumWidth: 16777215
    minimumHeight: 800
    maximumHeight: 800

    // The size above holds whatever a previous run stored.
    function restoreGeometry() {}

    // The test runner shows and activates its own window after this one
    // (whose transient child this window is, so `active` here says nothing);
    // then this window takes the focus, and is ready once its content has the
    // keyboard and that activation has been delivered in full (tests start on
    // windowShown && win.ready).
    property bool ready: false
    readonly property bool runnerWindowShown: QTestRootObject.windowShown
    readonly property bool hasKeyboard: contentItem.activeFocus
    function _readyWithKeyboard() {
        if (runnerWindowShown && hasKeyboard)
            ready = true
    }
    onRunnerWindowShownChanged: {
        if (runnerWindowShown)
            requestActivate()
    }
    onHasKeyboardChanged: {
        if (hasKeyboard)
            Qt.callLater(_readyWithKeyboard)
    }

    // The file dialogs asked for: [devId, fileType, isImport, fileName].
    property var fileDialogCalls: []
    function showFileDialog(devId, fileType, isImport, fileName) {
        fileDialogCalls = fileDialogCalls.concat([[devId, fileType, isImport, fileName]])
        return null
    }

    // The overlay openers called: [name, arguments...].
    property var openerCalls: []
    function _called(name, args) { openerCalls = openerCalls.concat([[name].concat(args)]) }
    function modeMenuShow() { _called("modeMenuShow", []); events.modeMenuShow() }
    function sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable) {
        _called("sensorMenuShow", [parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable])
        events.sensorMenuShow(parent_id, availableStdSensors, availableCustomSensors, isCircuitSensorsAvailable)
    }
    function warningDialogShow(currIndex) { _called("warningDialogShow", [currIndex]); events.warningDialogShow(currIndex) }
    function showRpmWarningDialog() { _called("showRpmWarningDialog", []); events.showRpmWarningDialog() }
    function gearSettingsDialogShow() { _called("gearSettingsDialogShow", []); events.gearSettingsDialogShow() }
    function showTripConfigDialog() { _called("showTripConfigDialog", []); events.showTripConfigDialog() }
    function oilPressureWarningDialogShow() {
        _called("oilPressureWarningDialogShow", [])
        events.oilPressureWarningDialogShow()
    }

    // The newest question createDialog() made and all of them, oldest first
    // (message dialogs are popups, not children).
    property var lastQuestion: null
    property var questionDialogs: []
    function createDialog(props, handlers) {
        var dialog = events.createDialog(props, handlers)
        lastQuestion = dialog
        if (dialog)
            questionDialogs = questionDialogs.concat([dialog])
        return dialog
    }

    // How often the log-rate notice was asked for.
    property int logWarnings: 0
    function showLogWarningMessage() { logWarnings++ }

    // Opens a screen by name or document URL as the program does; null when
    // nothing opened. The screens go into the host declared here.
    function open(screen, props) {
        return ScreenOpener.open(screen, screensHost, props || {})
    }
    // Screens open through open() and not yet deleted.
    function openCount() { return screensHost.children.length }
    // Creates a document in the window's content, as the window's own code
    // does.
    function make(url, props) {
        var c = Qt.createComponent(url)
        if (c.status !== Component.Ready) {
            console.warn("cannot create", url, c.errorString())
            return null
        }
        return c.createObject(win.contentItem, props || {})
    }

    // Declared after the window's own parts, so it lies above them.
    Item {
        id: screensHost
        anchors.fill: parent
    }
}
