pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.platform as Platform
import VELMO
import "../myComponents/rowKeys.js" as RowKeys

// The logs screen is opened with no properties and works with the window's
// names (App.window, App.kernel, App.window.timerGetLogFilesList, popUpMessage, ...).
// The cards' faces carry ids that their own bindings use.
// qmllint disable deferred-property-id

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
    readonly property alias nameTextField: nameTextField
    readonly property alias errorTextLabel: errorTextLabel
    readonly property alias saveLogButton: saveLogButton
    readonly property alias cancelLogButton: cancelLogButton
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

    // The two text lines of a dash log's card.
    function startLine(startDate, startTime, endDate) {
        return startDate === endDate ? startDate : startDate + " " + startTime
    }
    function endLine(startDate, startTime, endDate, endTime) {
        return startDate === endDate ? startTime + " - " + endTime : endDate + " " + endTime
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

    // The name a dash log is offered under: its number on the dash and its
    // start ("log2_05_Mar_14-02"), in characters every file system takes.
    function proposedName(idd) {
        for (var i = 0; i < velmoFileListModel.count; ++i) {
            var e = velmoFileListModel.get(i)
            if (e.idd !== idd)
                continue
            var name = "log" + e.title
            if (e.startDate !== "")
                name += "_" + e.startDate + "_" + e.startTime
            return name.replace(/[\s\\\/:*?"<>|]+/g, function(m) { return m.indexOf(":") >= 0 ? "-" : "_" })
        }
        return ""
    }

    // The typed name against the local log files. The computer's file
    // system ignores letter case, so the names are compared without it.
    function checkName() {
        var trimmed = nameTextField.text.trim()
        if (trimmed === "") {
            nameTextField.color = "red"
            saveLogButton.enabled = false
            errorTextLabel.text = ""
            return
        }
        // The kernel stores the log under this name only when it is one
        // plain file name: anything else is refused before the download.
        var refusal = App.kernel.logNameRefusal(trimmed)
        if (refusal !== "") {
            nameTextField.color = "red"
            saveLogButton.enabled = false
            errorTextLabel.text = refusal
            return
        }
        var candidate = (trimmed + ".vlog").toLowerCase()
        var local = localLogsFilesList
        for (var i = 0; i < local.length; ++i) {
            if (String(local[i].name).toLowerCase() === candidate) {
                nameTextField.color = "red"
                saveLogButton.enabled = false
                var names = ""
                for (var j = 0; j < local.length; ++j)
                    names += local[j].name + ", "
                errorTextLabel.text = "Файл с таким именем уже существует \r\n" + names
                        + "\r\nвсего файлов: " + local.length
                return
            }
        }
        nameTextField.color = "black"
        saveLogButton.enabled = !isDownloadPending
        errorTextLabel.text = ""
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

    // A file size as the cards show it: above 1 MiB in Mb, else in Kb, one
    // decimal, a half rounded up.
    function sizeText(size) {
        var mb = 1024 * 1024
        if (size > mb)
            return (Math.round(size / mb * 10) / 10).toFixed(1) + " Mb"
        return (Math.round(size / 1024 * 10) / 10).toFixed(1) + " Kb"
    }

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
                infoDialog("Файлы\n" + skipped + "уже присутсвуют, их импорт отменен")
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
                    delegate: logCard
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
                    delegate: localCard
                }
            }
        }

        // The naming overlay of a download.
        Rectangle {
            id: saveLogDialog
            property int fileIdd: 0
            anchors.fill: parent
            z: 10
            color: "black"
            opacity: 0.8
            visible: false

            MouseArea { anchors.fill: parent }
            // Escape and Back close the overlay alone; the page stays.
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                    event.accepted = true
                    logsBasicDialog.cancelDownload()
                }
            }

            MyTextField {
                id: nameTextField
                anchors.centerIn: parent
                width: saveLogDialog.width / 1.5
                height: 80 * AppStyle.pixelScale
                onTextChanged: logsBasicDialog.checkName()
                onAccepted: logsBasicDialog.downloadLog()
            }
            BasicLabel {
                id: namePrompt
                anchors.horizontalCenter: nameTextField.horizontalCenter
                anchors.bottom: nameTextField.top
                anchors.bottomMargin: height / 2
                text: "Введите имя файла для сохранения"
                color: "white"
            }
            Text {
                id: errorTextLabel
                anchors.horizontalCenter: nameTextField.horizontalCenter
                anchors.bottom: nameTextField.top
                anchors.bottomMargin: 2.5 * height
                width: 0.8 * saveLogDialog.width
                height: 2 * font.pixelSize * 1.2
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                color: "red"
                font.pixelSize: Math.max(1, AppStyle.basicFontSize)
                text: ""
            }
            BasicButton {
                id: saveLogButton
                anchors.top: nameTextField.bottom
                anchors.topMargin: height / 2
                x: nameTextField.x + (nameTextField.width - (width + cancelLogButton.width
                                                             + cancelLogButton.anchors.leftMargin)) / 2
                text: "Сохранить"
                enabled: false
                onClicked: logsBasicDialog.downloadLog()
            }
            BasicButton {
                id: cancelLogButton
                anchors.top: saveLogButton.top
                anchors.left: saveLogButton.right
                anchors.leftMargin: 60 * AppStyle.pixelScale
                text: "Отмена"
                color: "gray"
                onClicked: logsBasicDialog.cancelDownload()
            }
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

    Component {
        id: logCard
        Item {
            id: card
            required property string title
            required property int idd
            required property string startDate
            required property string startTime
            required property string endDate
            required property string endTime
            required property int percent
            objectName: "logCard" + idd
            height: ListView.view ? ListView.view.height : 0
            // Wide enough for its date lines.
            width: Math.max(height / 1.65, Math.max(fileStartDate.implicitWidth, fileEndDate.implicitWidth)
                            + 20 * AppStyle.pixelScale)
            readonly property alias fileNum: fileNum
            readonly property alias fileStartDate: fileStartDate
            readonly property alias fileEndDate: fileEndDate
            readonly property alias filePercent: filePercent
            function click() { button.clicked() }
            // Return, Enter and Space press it when the keyboard is on the card.
            readonly property alias mainButton: button

            Button {
                id: button
                anchors.fill: parent
                enabled: !logsBasicDialog.isDownloadPending
                onClicked: logsBasicDialog.cardClicked(card.idd, card.percent)
                background: Rectangle {
                    y: remoteListView.spacing
                    width: button.width
                    // Tall enough for its date lines, within the list.
                    height: Math.min(button.height - y,
                                     Math.max(0.8 * button.height,
                                              cardText.y + cardText.height + 8 * AppStyle.pixelScale - y))
                    radius: 5
                    color: button.pressed ? "#F0D438" : "#ffffff"
                }
            }
            Column {
                id: cardText
                anchors.horizontalCenter: parent.horizontalCenter
                y: (remoteListView.spacing)
                   + (App.window.isMobile && App.window.isNarrowScreen ? 0.25 : 0.7) * fileNum.height
                spacing: 5 * AppStyle.pixelScale
                Text {
                    id: fileNum
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.85 * card.width
                    horizontalAlignment: Text.AlignHCenter
                    text: card.title
                    font.pixelSize: Math.max(1, 38 * AppStyle.pixelScale)
                    font.family: App.window.displayFontFamily
                    font.capitalization: Font.AllUppercase
                    lineHeight: 1.3
                    color: "black"
                }
                Text {
                    id: filePercent
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.percent + "%"
                    font.pixelSize: Math.max(1, 20 * AppStyle.pixelScale)
                    font.family: App.window.displayFontFamily
                    font.capitalization: Font.AllUppercase
                    lineHeight: 1.3
                    color: "#666"
                }
                Text {
                    id: fileStartDate
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: logsBasicDialog.startLine(card.startDate, card.startTime, card.endDate)
                    font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                    font.family: App.window.displayFontFamily
                    font.capitalization: Font.AllUppercase
                    lineHeight: 1.3
                    color: "black"
                }
                Text {
                    id: fileEndDate
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: logsBasicDialog.endLine(card.startDate, card.startTime, card.endDate, card.endTime)
                    font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                    font.family: App.window.displayFontFamily
                    font.capitalization: Font.AllUppercase
                    lineHeight: 1.3
                    color: "black"
                }
            }
        }
    }

    Component {
        id: localCard
        Item {
            id: lcard
            required property bool isAddNew
            required property string name
            required property string path
            required property string date
            required property real size
            objectName: isAddNew ? "importCard" : "localCard_" + name
            height: ListView.view ? ListView.view.height : 0
            // Wide enough for the file's name on one line, up to twice the
            // usual width.
            width: Math.max(height / 1.65, Math.min(2 * height / 1.65,
                                                    titleMetrics.advanceWidth / 0.95 + 20 * AppStyle.pixelScale))
            TextMetrics {
                id: titleMetrics
                font: localTitle.font
                text: lcard.isAddNew ? "" : lcard.name.toUpperCase()
            }
            readonly property alias localTitle: localTitle
            readonly property alias localFileSize: localFileSize
            readonly property alias localFileDate: localFileDate
            function click() { lbutton.clicked() }
            // Return, Enter and Space press it when the keyboard is on the card.
            readonly property alias mainButton: lbutton

            Button {
                id: lbutton
                anchors.top: parent.top
                anchors.topMargin: localListView.spacing
                width: lcard.width
                height: lcard.height - anchors.topMargin
                onClicked: {
                    if (lcard.isAddNew)
                        logsBasicDialog.startImport()
                    else
                        logsBasicDialog.openLog(lcard.path)
                }
                background: Rectangle {
                    id: face
                    width: lbutton.width
                    height: 0.8 * lbutton.height
                    radius: 5
                    color: lbutton.pressed ? "#F0D438" : "#ffffff"
                }
            }
            Text {
                id: localTitle
                visible: !lcard.isAddNew
                x: (lcard.width - width) / 2
                y: lbutton.y + 10 * AppStyle.pixelScale
                width: 0.95 * lcard.width
                height: Math.max(0, localFileSize.y - 10 * AppStyle.pixelScale - y)
                text: lcard.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                lineHeight: 1.1
                clip: true
                font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                font.family: App.window.displayFontFamily
                font.capitalization: Font.AllUppercase
                color: "black"
            }
            Image {
                visible: lcard.isAddNew
                source: "qrc:/VELMO/images/icons/plusIcon.svg"
                width: lcard.width / 3
                height: width
                sourceSize.width: Math.max(1, Math.floor(width))
                fillMode: Image.PreserveAspectFit
                opacity: 0.85
                x: (lcard.width - width) / 2
                y: lbutton.y + (0.8 * lbutton.height - localFileSize.height) / 2 - height / 2
            }
            Text {
                id: localFileSize
                x: (lcard.width - width) / 2
                y: localFileDate.y - height
                width: 0.95 * lcard.width
                text: lcard.isAddNew ? "Импорт\n(*.vlog)" : logsBasicDialog.sizeText(lcard.size)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeight: 1.3
                font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                font.family: App.window.displayFontFamily
                font.capitalization: Font.AllUppercase
                color: "black"
            }
            Text {
                id: localFileDate
                visible: !lcard.isAddNew
                width: lcard.width
                y: lbutton.y + 0.8 * lbutton.height - height
                text: lcard.date
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeight: 1.3
                font.pixelSize: Math.max(1, 18 * AppStyle.pixelScale)
                font.family: App.window.displayFontFamily
                font.capitalization: Font.AllUppercase
                color: "black"
            }
        }
    }
}
