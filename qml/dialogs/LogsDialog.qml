pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.platform as Platform
import VELMO
import "../myComponents/rowKeys.js" as RowKeys
import "logsCards.js" as LogsCards

// The logs screen is opened with no properties and works with the window's
// names (App.window, App.kernel, App.window.timerGetLogFilesList, popUpMessage, ...).

// The logs held in the dash's memory (download under a chosen name, erase
// all, the logging settings) above the log files kept on this computer
// (open a log, import log files).
BasicDialog {
    id: logsBasicDialog
    objectName: "LogsDialog"

    property var logsFilesList: App.kernel.logsFilesList
    property var localLogsFilesList: App.kernel.localLogsFilesList
    property bool isOnline: false
    // A download was confirmed and its transfer has not ended yet: no second
    // one can be started meanwhile.
    property bool isDownloadPending: false
    // The application is in the foreground.
    // Qt 6.4's lint types Qt.application as QQmlApplication, which has no state.
    property bool applicationActive: Qt.application.state === Qt.ApplicationActive // qmllint disable type

    readonly property alias velmoFileListModel: velmoFileListModel
    readonly property alias localFileListModel: localFileListModel
    readonly property alias saveLogDialog: saveLogDialog
    readonly property alias nameTextField: saveLogDialog.nameTextField
    readonly property alias errorTextLabel: saveLogDialog.errorTextLabel
    readonly property alias saveLogButton: saveLogDialog.saveLogButton
    readonly property alias cancelLogButton: saveLogDialog.cancelLogButton
    readonly property alias removeButton: removeButton
    readonly property alias settingsButton: settingsButton
    readonly property alias statusLabel: lbl2
    readonly property alias remoteListView: remoteListView
    readonly property alias localListView: localListView
    readonly property alias emptyLabel: emptyLocalLabel
    readonly property alias busyIndicator: loadingIndicatorElement1
    readonly property alias fileDialog: fileDialog
    readonly property alias localCaption: localCaption

    readonly property string desktopFolder: String(FilePlaces.startFolder())

    isModal: true
    fullScreen: false
    backgroundItemWidth: Math.floor(0.75 * App.window.width)
    backgroundItemHeight: Math.floor(0.92 * App.window.dialogsHeight)
    dialogTitle.text: ""

    // --- the dash's logs --------------------------------------------------

    function statusChanged() {
        if (!isOnline && App.kernel.velmoStatus === 1) {
            isOnline = true
            if (applicationActive)
                App.window.timerGetLogFilesList.start()
        } else if (App.kernel.velmoStatus === 0) {
            isOnline = false
            isDownloadPending = false
            velmoFileListModel.clear()
            destroyBasicDialog()
        }
    }

    function reloadRemoteFileList() {
        velmoFileListModel.clear()
        var list = logsFilesList
        console.log("logs on the dash: " + list.length)
        for (var i = 0; i < list.length; ++i) {
            var e = list[i]
            console.log("log " + (i + 1) + " percent: " + e.percent)
            velmoFileListModel.append({
                title: String(i + 1), idd: i,
                startDate: e.startDate, startTime: e.startTime,
                endDate: e.endDate, endTime: e.endTime,
                percent: e.percent
            })
        }
    }

    function cardClicked(idd, percent) {
        if (isDownloadPending)
            return
        if (percent > 0) {
            saveLogDialog.fileIdd = idd
            saveLogDialog.visible = true
            nameTextField.text = proposedName(idd)
            nameTextField.selectAll()
            checkName()
            nameTextField.forceActiveFocus()
        } else {
            App.window.popUpMessage.popUp("Файл пуст")
        }
    }

    // The name a dash log is offered under.
    function proposedName(idd) {
        for (var i = 0; i < velmoFileListModel.count; ++i) {
            var e = velmoFileListModel.get(i)
            if (e.idd === idd)
                return LogsCards.proposedName(e.title, e.startDate, e.startTime)
        }
        return ""
    }

    // The typed name against the kernel's rule and the local log files.
    function checkName() {
        var trimmed = nameTextField.text.trim()
        var verdict = LogsCards.nameVerdict(trimmed, trimmed === "" ? "" : App.kernel.logNameRefusal(trimmed),
                                            localLogsFilesList)
        nameTextField.color = verdict.ok ? "black" : "red"
        saveLogButton.enabled = verdict.ok && !isDownloadPending
        errorTextLabel.text = verdict.error
    }

    // The checked (trimmed) name goes to the kernel, bound to this request.
    function downloadLog() {
        if (isDownloadPending || !saveLogButton.enabled)
            return
        App.kernel.logNameToSave = nameTextField.text.trim()
        isDownloadPending = true
        nameTextField.text = ""
        saveLogDialog.visible = false
        App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFile, saveLogDialog.fileIdd)
    }

    function cancelDownload() {
        nameTextField.text = ""
        saveLogDialog.visible = false
        // The keyboard goes back to the page, so that Escape closes it next.
        logsBasicDialog.forceActiveFocus()
    }

    // Erasing the dash's logs cannot be undone: it asks first.
    function askClearLogs() {
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Удалить все файлы логов в памяти Velmo?",
            isCancelBtnVisible: true
        }, function() { logsBasicDialog.clearLogs() })
    }
    function clearLogs() {
        App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.ClearLogs, 0)
        velmoFileListModel.clear()
    }

    function openSettings() {
        App.window.showLogsSettingsDialog()
        destroyBasicDialog()
    }

    function onProgress(progress) {
        logsBasicDialog.progressMove(progress)
        if (progress >= 100)
            isDownloadPending = false
    }

    // --- the local log files ----------------------------------------------

    function reloadLocalFileList() {
        localFileListModel.clear()
        if (!App.window.isMobile)
            localFileListModel.append({ isAddNew: true, name: "", path: "", apath: "", date: "", size: 0 })
        var list = localLogsFilesList
        for (var i = 0; i < list.length; ++i) {
            var e = list[i]
            localFileListModel.append({ isAddNew: false, name: e.name, path: e.path, apath: e.apath,
                                        date: e.date, size: Number(e.size) })
        }
    }

    function sizeText(size) { return LogsCards.sizeText(size) }

    function openLog(path) {
        App.window.showLapsLogDialog(path, false)
    }

    function _connectClosing(on) {
        if (on) {
            App.window.applicationSuspended.connect(logsBasicDialog.destroyBasicDialog)
            App.window.applicationHidden.connect(logsBasicDialog.destroyBasicDialog)
        } else {
            App.window.applicationSuspended.disconnect(logsBasicDialog.destroyBasicDialog)
            App.window.applicationHidden.disconnect(logsBasicDialog.destroyBasicDialog)
        }
    }

    // Steps of an import before the dialog opens; the screen stays open
    // while the dialog is.
    function prepareImport() {
        fileDialog.nameFilters = ["Velmo log file (*.vlog)"]
        fileDialog.title = "Импорт vlog файла"
        fileDialog.fileMode = Platform.FileDialog.OpenFiles
        fileDialog.folder = FilePlaces.existingFolder(AppSettings.lastLogImportFolder)
        _connectClosing(false)
    }
    function startImport() {
        prepareImport()
        fileDialog.open()
    }
    // The end of an import: the chosen files (URLs) when accepted, and the
    // folder the dialog showed.
    function finishImport(accepted, files, folder) {
        _connectClosing(true)
        if (accepted) {
            var skipped = ""
            for (var i = 0; i < files.length; ++i)
                skipped += App.kernel.importVlog(String(files[i]))
            reloadLocalFileList()
            if (skipped !== "")
                App.window.infoDialog("Файлы\n" + skipped + "уже присутсвуют, их импорт отменен")
        }
        if (!App.window.isMobile) {
            AppSettings.lastLogImportFolder = String(folder)
            AppSettings.sync()
        }
    }

    Component.onCompleted: {
        App.window.isLogDialogOn = true
        if (App.kernel.velmoStatus === 1) {
            isOnline = true
            App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 1)
        }
        _connectClosing(true)
        App.kernel.logsFileListUpdateSignal.connect(reloadRemoteFileList)
        App.kernel.localLogsFileListUpdateSignal.connect(reloadLocalFileList)
        App.kernel.velmoStatusChangedSignal.connect(statusChanged)
        App.kernel.progressMoving.connect(onProgress)
        reloadLocalFileList()
    }
    Component.onDestruction: {
        App.window.isLogDialogOn = false
        App.kernel.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetLogFilesList, 0)
        _connectClosing(false)
        App.kernel.logsFileListUpdateSignal.disconnect(reloadRemoteFileList)
        App.kernel.localLogsFileListUpdateSignal.disconnect(reloadLocalFileList)
        App.kernel.velmoStatusChangedSignal.disconnect(statusChanged)
        App.kernel.progressMoving.disconnect(onProgress)
    }

    ListModel { id: velmoFileListModel }
    ListModel { id: localFileListModel }

    Platform.FileDialog {
        id: fileDialog
        folder: logsBasicDialog.desktopFolder
        onAccepted: logsBasicDialog.finishImport(true, files, currentFolder())
        onRejected: logsBasicDialog.finishImport(false, [], currentFolder())
        function currentFolder() { return folder }
    }

    Rectangle {
        id: logsDialog
        parent: logsBasicDialog.backgroundItem
        anchors.fill: parent
        color: "#D9D8DE"

        MouseArea { anchors.fill: parent }

        Column {
            id: rows
            anchors.fill: parent
            readonly property int availableHeight: Math.floor(height - topPadding - bottomPadding)
            readonly property int rowHeight: Math.floor(availableHeight / 12)

            Row {
                id: topRow
                width: rows.width
                height: 2 * rows.rowHeight
                leftPadding: 0.05 * width
                spacing: 0.05 * width

                BasicLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Логирование "
                    font.pixelSize: Math.max(1, 0.6 * settingsButton.height)
                }
                BasicButton {
                    id: settingsButton
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Настройки"
                    icon.source: "qrc:/VELMO/images/icons/settings/settings_white.svg"
                    fontSize: 26 * AppStyle.pixelScale
                    onClicked: logsBasicDialog.openSettings()
                }
                BasicLabel {
                    id: lbl2
                    height: topRow.height
                    font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    text: App.kernel.velmoStatus === 1 ? "логирование приостановлено,\nпока открыто это окно"
                                                        : "не подключен"
                    color: App.kernel.velmoStatus === 1 ? "#c60000" : "blue"
                }
            }

            Row {
                id: labelRow1
                width: rows.width
                height: rows.rowHeight
                leftPadding: 0.05 * width
                spacing: 50 * AppStyle.pixelScale

                BasicLabel {
                    id: lbl1
                    width: Math.max(0, labelRow1.width - 2 * labelRow1.leftPadding - labelRow1.spacing
                                    - removeButton.width)
                    height: labelRow1.height
                    text: "Файлы в памяти Velmo"
                    font.pixelSize: Math.max(1, 20 * AppStyle.pixelScale)
                    color: "#666"
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
                BasicButton {
                    id: removeButton
                    anchors.verticalCenter: parent.verticalCenter
                    text: "удалить все файлы на Velmo"
                    color: "#E24147"
                    icon.source: "qrc:/VELMO/images/icons/delete.svg"
                    fontSize: 26 * AppStyle.pixelScale
                    enabled: velmoFileListModel.count > 0
                    onClicked: logsBasicDialog.askClearLogs()
                }
            }

            Item {
                id: centerRow1
                width: 0.95 * rows.width
                height: 4 * rows.rowHeight
                readonly property real leftPadding: 0.05 * width

                ListView {
                    id: remoteListView
                    // Left and Right move the current card, Return opens it (see rowKeys.js).
                    RowKeyFrame { view: remoteListView }
                    Keys.onPressed: (event) => RowKeys.handle(event, remoteListView)
                    x: centerRow1.leftPadding
                    width: centerRow1.width - centerRow1.leftPadding
                    height: centerRow1.height
                    clip: true
                    orientation: ListView.Horizontal
                    spacing: 0.03 * width
                    model: velmoFileListModel
                    delegate: LogsDashCard {
                        gap: remoteListView.spacing
                        busy: logsBasicDialog.isDownloadPending
                        onChosen: (idd, percent) => logsBasicDialog.cardClicked(idd, percent)
                    }
                }

                BusyIndicator {
                    id: loadingIndicatorElement1
                    anchors.fill: parent
                    // Spins only while a list is awaited from the dash.
                    visible: logsBasicDialog.isOnline && velmoFileListModel.count === 0
                    running: visible
                }
            }

            Item {
                id: labelRow2
                width: rows.width
                height: rows.rowHeight

                BasicLabel {
                    id: localCaption
                    x: 0.05 * labelRow2.width
                    height: labelRow2.height
                    text: "Файлы в памяти " + (App.window.isMobile ? "мобильного устройства" : "компьютера")
                    font.pixelSize: Math.max(1, 20 * AppStyle.pixelScale)
                    color: "#666"
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                }
            }

            Item {
                id: centerRow2
                width: 0.95 * rows.width
                height: 4 * rows.rowHeight
                readonly property real leftPadding: 0.05 * width

                ListView {
                    id: localListView
                    // Left and Right move the current card, Return opens it (see rowKeys.js).
                    RowKeyFrame { view: localListView }
                    Keys.onPressed: (event) => RowKeys.handle(event, localListView)
                    x: centerRow2.leftPadding
                    width: centerRow2.width - centerRow2.leftPadding
                    height: centerRow2.height
                    clip: true
                    orientation: ListView.Horizontal
                    spacing: 0.03 * width
                    model: localFileListModel
                    delegate: LogsLocalCard {
                        id: lc
                        gap: localListView.spacing
                        onChosen: lc.isAddNew ? logsBasicDialog.startImport() : logsBasicDialog.openLog(lc.path)
                    }
                }
            }
        }

        // The naming overlay of a download.
        LogsNameOverlay {
            id: saveLogDialog
            onNameEdited: logsBasicDialog.checkName()
            onSaveRequested: logsBasicDialog.downloadLog()
            onCancelRequested: logsBasicDialog.cancelDownload()
        }
    }

    BasicLabel {
        id: emptyLocalLabel
        parent: logsBasicDialog.backgroundItem
        z: 5
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        y: centerRow2.y + (logsDialog.height - contentHeight - centerRow2.y) / 2
        text: "пусто, скачайте файлы с Velmo"
        color: "#666"
        visible: logsBasicDialog.localLogsFilesList.length === 0
        onYChanged: console.log("пусто, скачайте файлы с Velmo centerRow2.height: " + centerRow2.height
                                + " contentHeight: " + contentHeight + " centerRow2.y: " + centerRow2.y
                                + " Y:" + y + " logsDialog.height: " + logsDialog.height)
    }
}
