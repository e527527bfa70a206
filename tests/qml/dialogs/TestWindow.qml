import QtQuick
import VELMO
import VelmoTest

// A small main window: the members the dialogs use through App, the real
// kernel (its link goes to the fake dash of the runner; what cannot happen
// in a test run is taken aside, see RecordingKernel) and the window's
// kernel-event handlers; it fills App.
Item {
    id: velmo
    width: 1280
    height: 800

    property bool isMobile: false
    property real dialogsWidth: width
    property real dialogsHeight: height
    property bool isBusyOnScreen: false
    property bool isSyncDialogOn: false
    property bool isBlockImportDialog: false
    property bool isPdmSettingsOnScreen: false
    property var incomingFileInfo: ({})
    property string wifi_device_name: ""
    property int logWarnings: 0
    property alias kernel: velmoKernel
    property alias events: kernelEvents
    property alias popUp: popUpMessage
    property alias warningTimer: timerDisableAllWarnings
    property QtObject lastDialog: null
    property int dialogCount: 0
    property QtObject windowUtils: QtObject {
        property int raised: 0
        function raiseWindow() { raised++ }
    }

    function showLogWarningMessage() { logWarnings++ }

    FontLoader {
        id: cFontLoaderMediumItalic
        source: "qrc:/VELMO/fonts/display_medium_italic.ttf"
    }

    RecordingKernel {
        id: velmoKernel
        Component.onCompleted: {
            IsMobile = velmo.isMobile
            setDeviceId(VelmoEnums.Device_Velmo7)
        }
    }
    // Online with the fake dash and in step with it: the link's own start
    // (its notices, the first settings check) is over.
    property int syncs: 0
    readonly property bool linkReady: syncs > 0 && velmoKernel.velmoStatus === VelmoEnums.VelmoOnline
                                      && testDevice.hasClient
    Connections {
        target: velmoKernel
        function onSyncCompletedSignal() { velmo.syncs++ }
    }

    Item {
        id: mainMenuLeft
        width: 100
        height: velmo.height
    }

    Timer {
        id: timerDisableAllWarnings
        interval: 1500
        property int fired: 0
        onTriggered: fired++
    }

    KernelEvents {
        id: kernelEvents
        window: velmo
        kernel: velmoKernel
    }

    PopUpMessage {
        id: popUpMessage
    }

    function createDialog(props, handlers) {
        var d = kernelEvents.createDialog(props, handlers)
        if (d) {
            lastDialog = d
            dialogCount++
        }
        return d
    }
    function infoDialog(infoText) { kernelEvents.infoDialog(infoText) }
    function showFileDialog(devId, fileType, isImport, fileName) {
        return kernelEvents.showFileDialog(devId, fileType, isImport, fileName)
    }
    function openIncomingFileDialog(fileInfo) { kernelEvents.openIncomingFileDialog(fileInfo) }
    function warningDialogClosed() { kernelEvents.warningDialogClosed() }

    readonly property string displayFontFamily: cFontLoaderMediumItalic.name
    readonly property alias mainMenu: mainMenuLeft
    readonly property alias popUpMessage: popUpMessage
    readonly property alias timerDisableAllWarnings: timerDisableAllWarnings

    Component.onCompleted: {
        App.window = velmo
        App.kernel = velmoKernel
        App.events = kernelEvents
        AppStyle.appWindowWidth = width
    }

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

    // Children of a type, newest last.
    function childrenOf(predicate) {
        var out = []
        for (var i = 0; i < velmo.children.length; ++i) {
            if (predicate(velmo.children[i]))
                out.push(velmo.children[i])
        }
        return out
    }
    function infoDialogs() {
        return childrenOf(function(c) { return c.hasOwnProperty("infoMessageText") })
    }
    function syncDialogs() {
        return childrenOf(function(c) { return c.hasOwnProperty("localBtnText") })
    }
}
