import QtQuick
import VELMO

// Short messages and waiting states over the whole window: a message with
// "Ok", an offer with "Скачать" (the installer download), or the busy face
// (empty text). Ends by its time-out, the kernel's hideBusy (unless ignored),
// the kernel's killAllInfoMessageDialogs, or the user.
BasicDialog {
    id: infoDialog

    property string infoMessageText: ""
    property int busyTimeout: 0
    readonly property bool isBusy: infoMessageText === ""
    property bool ignoreHideBusy: false
    // Closes when the link to the device is back (a notice about its absence).
    property bool closeWhenOnline: false
    property string url: ""
    property bool isAllUppercase: true
    // The text as shown: in capitals (when isAllUppercase), but a web address
    // and a line naming a file or folder stay as written, so that they can be
    // typed in and found.
    readonly property string shownText: isAllUppercase ? upperExceptAddresses(infoMessageText) : infoMessageText
    property VelmoKernel kernel: App.kernel

    property alias hideTimer: hideTimer
    property alias titleText: messageLabel
    property alias okButton: okButton
    property alias downloadButtons: downloadButtons

    signal hide()
    function _linkChanged() {
        if (closeWhenOnline && kernel && kernel.velmoStatus === 1)
            destroyBasicDialog()
    }
    // The message goes (by the user, its time-out or the kernel).
    signal closed()

    property bool _progressConnected: false

    // The notice about the link (closeWhenOnline) blocks nothing: it leaves
    // the main menu at the window's left free and lies at the level of the
    // pages, so a page the menu opens comes over it.
    readonly property real _menuRight: (App.window !== null)
                                       ? App.window.mainMenu.x + App.window.mainMenu.width : 0

    fullScreen: false
    showDialogButtons: false
    showWithAnimation: false
    isModal: true
    isLoading: isBusy
    x: closeWhenOnline ? _menuRight : 0
    width: parent ? parent.width - x : 0
    z: closeWhenOnline ? 0 : 999
    backgroundItem.color: "transparent"

    Timer {
        id: hideTimer
        interval: Math.max(0, infoDialog.busyTimeout)
        repeat: false
        running: infoDialog.busyTimeout > 0
        onTriggered: infoDialog.destroyBasicDialog()
    }

    Text {
        id: messageLabel
        parent: infoDialog.backgroundItem
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: okButton.top
        anchors.margins: 50 * infoDialog._s
        text: infoDialog.shownText
        textFormat: Text.PlainText
        color: "white"
        font.family: infoDialog._fontFamily
        font.pixelSize: Math.max(1, Math.floor(infoDialog.backgroundItem.width / 15
                                               / (infoDialog.infoMessageText.length > 500 ? 3.3 : 2.5)))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        clip: false
        visible: !infoDialog.isBusy
    }

    BasicButton {
        id: okButton
        parent: infoDialog.backgroundItem
        z: 1
        text: "Ok"
        color: "#999"
        textHorizontalAlignment: Text.AlignHCenter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: height / 3
        visible: !infoDialog.isBusy && infoDialog.url === ""
        onClicked: infoDialog.destroyBasicDialog()
        Keys.onReturnPressed: (event) => { event.accepted = true; infoDialog.destroyBasicDialog() }
        Keys.onEnterPressed: (event) => { event.accepted = true; infoDialog.destroyBasicDialog() }
    }

    BasicButton {
        id: downloadButtons
        parent: infoDialog.backgroundItem
        z: 1
        text: "Скачать"
        color: "#67AA43"
        textHorizontalAlignment: Text.AlignHCenter
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: height / 3
        visible: !infoDialog.isBusy && infoDialog.url !== ""
        onClicked: {
            if (infoDialog.kernel)
                infoDialog.kernel.downloadClientUpdate(infoDialog.url)
            infoDialog.isLoading = true
            infoDialog.ignoreHideBusy = true
            if (infoDialog.kernel && !infoDialog._progressConnected) {
                infoDialog.kernel.progressMoving.connect(infoDialog.progressMove)
                infoDialog._progressConnected = true
            }
        }
    }

    function upperExceptAddresses(text) {
        var lines = String(text).split("\n")
        for (var l = 0; l < lines.length; ++l) {
            // A path: "/…", "~/…", "C:\…", "C:/…" or "\\server\…".
            if (/^\s*(\/|~\/|[A-Za-z]:[\\\/]|\\\\)/.test(lines[l]))
                continue
            var parts = lines[l].split(/([A-Za-z][A-Za-z0-9+.-]*:\/\/\S+)/)
            for (var i = 0; i < parts.length; i += 2)
                parts[i] = parts[i].toUpperCase()
            lines[l] = parts.join("")
        }
        return lines.join("\n")
    }

    onHide: {
        if (!ignoreHideBusy)
            destroyBasicDialog()
    }

    onProgressMove: (progress) => {
        if (isLoading && progress > 90)
            ignoreHideBusy = false
    }

    Component.onCompleted: {
        if (kernel) {
            kernel.hideBusy.connect(infoDialog.hide)
            kernel.killAllInfoMessageDialogs.connect(infoDialog.destroyBasicDialog)
            if (closeWhenOnline)
                kernel.velmoStatusChangedSignal.connect(infoDialog._linkChanged)
        }
        if (infoMessageText !== "" && url === "")
            okButton.forceActiveFocus()
    }

    Component.onDestruction: {
        closed()
        if (kernel) {
            kernel.hideBusy.disconnect(infoDialog.hide)
            kernel.killAllInfoMessageDialogs.disconnect(infoDialog.destroyBasicDialog)
            if (closeWhenOnline)
                kernel.velmoStatusChangedSignal.disconnect(infoDialog._linkChanged)
            if (_progressConnected)
                kernel.progressMoving.disconnect(infoDialog.progressMove)
        }
        if (isBusy && App.window !== null)
            App.window.isBusyOnScreen = false
    }
}
