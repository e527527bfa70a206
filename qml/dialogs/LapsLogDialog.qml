pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.platform as Platform
import VELMO

// The page is opened by the window with the log's path only and works with
// the window's names (App.window, App.kernel, createDialog, showFileDialog, ...).

// One log file of this computer: its rate, version and laps with their gaps
// to the best lap; export of the file in four formats and its deletion; the
// log's start line and best lap to a file or to the dash.
BasicDialog {
    id: lapsLogDialog
    objectName: "LapsLogDialog"

    property string logFilePath: ""
    property bool isExternalFile: false
    property var logInfo: ({})
    property string logFileName: ""
    property string logInfoString: "Частота: " + (logInfo.logRate !== undefined ? logInfo.logRate : "") + "Гц"
                                   + "\nВерсия: " + (logInfo.version !== undefined ? logInfo.version : "")
                                   + "\nКол-во кругов: " + lapsCount
    property int lapsCount: 0
    property var lapsList: []
    property string bestLapTimeString: ""
    property int bestLapNum: 0
    property string lapsErrorString: ""
    property string startLineString: ""
    property string bestLapString: ""
    // The log could not be read.
    property bool hasFileError: false

    // The start line of the log is a real one (not 0, 0, 0) and the laps
    // were found.
    readonly property bool startLineUsable: !hasFileError && lapsErrorString === ""
                                            && !(Number(logInfo.startPointLat || 0) === 0
                                                 && Number(logInfo.startPointLon || 0) === 0
                                                 && Number(logInfo.startPointCourse || 0) === 0)
    // At least one complete lap, so there is a best lap to hand on.
    readonly property bool bestLapUsable: !hasFileError && lapsErrorString === "" && _hasCompleteLap
    property bool _hasCompleteLap: false

    readonly property string desktopFolder: String(FilePlaces.startFolder())

    readonly property alias workingModel: workingModel
    readonly property alias listOfLaps: listOfLaps
    readonly property alias fileDataHeaderLabel: fileDataHeaderLabel
    readonly property alias lapsErrorLbl: lapsErrorLbl
    readonly property alias formatCombo: formatCombo
    readonly property alias convertLogBtn: convertLogBtn
    readonly property alias deleteLogBtn: deleteLogBtn
    readonly property alias exportStartBtn: startExportGroup.exportButton
    readonly property alias applyStartBtn: startExportGroup.applyButton
    readonly property alias exportBestLaptBtn: bestLapExportGroup.exportButton
    readonly property alias applyBestLapBtn: bestLapExportGroup.applyButton
    readonly property alias fileDialog: fileDialog
    readonly property alias sideFlickable: sideFlickable

    fullScreen: true
    isModal: true
    headerIcon: "qrc:/VELMO/images/icons/lap_white.svg"
    dialogTitle.text: logFileName

    function loadModel() {
        workingModel.clear()
        var best = logInfo.bestLapMsec
        var complete = false
        for (var l = 0; l < lapsList.length; ++l) {
            var lap = lapsList[l]
            var gap = Number(lap.lapTimeMsecs) - Number(best)
            var isBest = best !== undefined && Number(lap.lapTimeMsecs) === Number(best)
            if (isBest)
                bestLapNum = l
            if (lap.isLapValid)
                complete = true
            workingModel.append({
                lapId: l + 1,
                isLapValid: lap.isLapValid === true,
                lapTimeMsecs: Number(lap.lapTimeMsecs),
                finishTime: lap.finishTime || "",
                finishDate: lap.finishDate || "",
                lapTimeString: lap.lapTimeString || "",
                diffString: "+" + (gap / 1000).toFixed(3),
                isBestLap: isBest
            })
        }
        _hasCompleteLap = complete && best !== undefined
        listOfLaps.positionViewAtIndex(bestLapNum, ListView.Center)
    }

    function analyse() {
        logInfo = App.kernel.findLapsInLog(logFilePath)
        logFileName = logInfo.fileName !== undefined ? logInfo.fileName : ""
        if (logInfo.fileError !== undefined) {
            hasFileError = true
            App.window.createDialog({ dialogTitle: "Ошибка", dialogText: logInfo.fileError })
            return
        }
        if (logInfo.lapsError !== undefined) {
            lapsErrorString = logInfo.lapsError
            return
        }
        lapsCount = Number(logInfo.lapsCount)
        bestLapTimeString = logInfo.bestLapString || ""
        lapsList = logInfo.lapsList || []
        loadModel()
        startLineString = "Lat: " + Number(logInfo.startPointLat).toFixed(7)
                + "\nLon: " + Number(logInfo.startPointLon).toFixed(7)
                + "\nCourse: " + Number(logInfo.startPointCourse).toFixed(2)
        if (lapsCount > 0 && bestLapNum < lapsList.length) {
            var bl = lapsList[bestLapNum]
            bestLapString = bestLapTimeString + "\n\nВремя финиша" + "\n" + bl.finishTime + "\n" + bl.finishDate
        } else {
            bestLapString = ""
        }
    }

    // The kernel keeps the laps of the log analysed last; another page may
    // have analysed another log since. The best-lap actions analyse this
    // page's log again first, and act only when it still gives its laps.
    function _bestLapOfThisLog() {
        var again = App.kernel.findLapsInLog(logFilePath)
        return !("fileError" in again) && !("lapsError" in again)
    }

    // --- export of the file -------------------------------------------------

    function exportFilter(format) {
        switch (format) {
        case 2: return "Velmo log file (*.vlog)"
        case 3: return "LD log file (*.ld)"
        }
        return "Comma separated (*.csv)"
    }
    // The suffix a name typed without one gets in a format.
    function exportSuffix(format) {
        switch (format) {
        case 2: return "vlog"
        case 3: return "ld"
        }
        return "csv"
    }
    function suggestedName() {
        var dot = logFileName.lastIndexOf(".")
        return dot < 0 ? "" : logFileName.substring(0, dot)
    }
    function prepareExport() {
        fileDialog.nameFilters = [exportFilter(formatCombo.currentIndex)]
        fileDialog.title = "Укажите куда сохранить файл"
        fileDialog.fileMode = Platform.FileDialog.SaveFile
        fileDialog.defaultSuffix = exportSuffix(formatCombo.currentIndex)
        fileDialog.folder = FilePlaces.existingFolder(AppSettings.lastLogExportFolder)
        fileDialog.currentFile = String(fileDialog.folder) + "/" + suggestedName()
    }
    function exportLog() {
        if (App.window.isMobile) {
            App.kernel.exportLog_mobile(logFilePath, formatCombo.currentIndex)
            return
        }
        prepareExport()
        fileDialog.open()
    }
    // The end of the export dialog: the chosen file when accepted, and the
    // folder it showed.
    function finishExport(accepted, file, folder) {
        if (accepted)
            App.kernel.exportLog_x64(logFilePath, String(file), formatCombo.currentIndex)
        if (!App.window.isMobile) {
            AppSettings.lastLogExportFolder = String(folder)
            AppSettings.sync()
        }
    }

    function askDelete() {
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Вы действительно хотите удалить файл лога?",
            isCancelBtnVisible: true
        }, function() {
            App.kernel.deleteFileWithAbsolutePath(lapsLogDialog.logFilePath)
            lapsLogDialog.destroyBasicDialog()
        })
    }

    // --- start line ---------------------------------------------------------

    function askStartLineName(apply) {
        App.window.createDialog({
            dialogTitle: "Введите название точки старта",
            dialogText: "",
            isCancelBtnVisible: true,
            isTextInput: true
        }, function(dialog) {
            var name = String(dialog.dialogText).trim()
            App.kernel.setStartLineLogFileData(name, lapsLogDialog.logInfo.startPointLat,
                                                lapsLogDialog.logInfo.startPointLon,
                                                lapsLogDialog.logInfo.startPointCourse, apply)
            if (!apply)
                showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.StartLineInLog_FileType, false, name)
        })
    }
    function exportStartLine() {
        if (startLineUsable)
            askStartLineName(false)
    }
    function applyStartLine() {
        if (!startLineUsable)
            return
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Перезаписать линию старта в настройках на взятую из лога?",
            isCancelBtnVisible: true
        }, function() { lapsLogDialog.askStartLineName(true) })
    }

    // --- best lap -------------------------------------------------------------

    function exportBestLap() {
        if (bestLapUsable && _bestLapOfThisLog())
            App.window.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.RefLapInLog_FileType, false, "")
    }
    function applyBestLap() {
        if (!bestLapUsable)
            return
        if (App.kernel.velmoStatus !== 1 || App.kernel.deviceId !== VelmoEnums.Device_Velmo7) {
            App.window.createDialog({ dialogTitle: "Внимание", dialogText: "Нужно быть подключенным к Velmo" })
            return
        }
        App.window.createDialog({
            dialogTitle: "Внимание",
            dialogText: "Перезаписать лучший круг в Velmo на взятый из лога?",
            isCancelBtnVisible: true
        }, function() {
            if (lapsLogDialog._bestLapOfThisLog())
                App.kernel.setRefLapLogFileData()
        })
    }

    Component.onCompleted: analyse()
    Component.onDestruction: {
        if (isExternalFile)
            App.kernel.ios_stop_securityScope(logFilePath)
    }

    ListModel { id: workingModel }

    Platform.FileDialog {
        id: fileDialog
        title: "Укажите куда сохранить файл"
        folder: lapsLogDialog.desktopFolder
        fileMode: Platform.FileDialog.SaveFile
        nameFilters: ["Comma separated (*.csv)"]
        onAccepted: lapsLogDialog.finishExport(true, file, folder)
        onRejected: lapsLogDialog.finishExport(false, "", folder)
    }

    Item {
        id: fileDataHeader
        parent: lapsLogDialog.header
        anchors.right: parent ? parent.right : undefined
        anchors.bottom: parent ? parent.bottom : undefined
        width: parent ? 0.25 * parent.width : 0
        height: parent ? 0.95 * parent.height : 0
        BasicLabel {
            id: fileDataHeaderLabel
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: Math.max(1, 0.9 * AppStyle.basicFontSize)
            horizontalAlignment: Text.AlignLeft
            text: lapsLogDialog.logInfoString
        }
    }

    Rectangle {
        id: content
        parent: lapsLogDialog.backgroundItem
        anchors.fill: parent
        color: "#F4F5F7"

        ListView {
            id: listOfLaps
            width: content.width / 2
            height: content.height
            clip: true
            model: workingModel
            cacheBuffer: Math.max(0, Math.floor(20 * AppStyle.basicRowHeight))
            delegate: LapsLogRow {}
        }

        Text {
            id: lapsErrorLbl
            anchors.centerIn: listOfLaps
            visible: lapsLogDialog.lapsErrorString !== ""
            text: lapsLogDialog.lapsErrorString + "\n\nСписок кругов не доступен"
            color: "#1a1a1a"
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.pixelSize: Math.max(1, AppStyle.basicFontSize)
            font.family: App.window.displayFontFamily
            font.capitalization: Font.AllUppercase
        }

        Flickable {
            id: sideFlickable
            x: content.width / 2
            width: content.width / 2
            height: content.height
            clip: true
            flickableDirection: Flickable.VerticalFlick
            contentHeight: fileExportGroup.height + startExportGroup.height + bestLapExportGroup.height
                           + 2 * sideBar.topPadding + 2 * sideBar.spacing
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

            Column {
                id: sideBar
                width: sideFlickable.width
                topPadding: AppStyle.basicRowHeight / 2
                spacing: AppStyle.basicRowHeight / 2

                MyGroup {
                    id: fileExportGroup
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.9 * sideBar.width
                    height: 160 * AppStyle.pixelScale
                    title: "Конвертация, экспорт, удаление файла vlog"

                    MyColumn {
                        id: fileExportGroupClmn
                        width: convertLogBtn.width
                        height: fileExportGroup.availableHeight

                        MyComboBox {
                            id: formatCombo
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: convertLogBtn.width
                            height: 60 * AppStyle.pixelScale
                            enabled: false
                            textRole: "text"
                            uppercase: false
                            model: ListModel {
                                id: formatModel
                                ListElement { text: "формат CSV (таблицы, просмотрщики логов, ...)" }
                                ListElement { text: "формат CSV + сжатие gzip" }
                                ListElement { text: "формат vlog(Velmo)" }
                                Component.onCompleted: {
                                    if (!App.window.isMobile)
                                        append({ text: "формат LD(I2)" })
                                    formatCombo.currentIndex = Math.min(AppSettings.lastLogExportFileFormat,
                                                                        count - 1)
                                    formatCombo.enabled = true
                                }
                            }
                            onCurrentIndexChanged: {
                                if (enabled)
                                    AppSettings.lastLogExportFileFormat = currentIndex
                            }
                        }
                        BasicButton {
                            id: convertLogBtn
                            text: "Экспорт в файл"
                            icon.source: "qrc:/VELMO/images/icons/export_white.svg"
                            onClicked: lapsLogDialog.exportLog()
                        }
                    }
                    Rectangle {
                        id: divider
                        x: fileExportGroupClmn.width + fileExportGroup.padding
                        width: 2
                        height: fileExportGroup.availableHeight
                        color: "#999"
                        border.color: "#999"
                    }
                    Item {
                        anchors.right: parent.right
                        width: fileExportGroup.availableWidth - fileExportGroupClmn.width
                               - (fileExportGroupClmn.width - convertLogBtn.width) / 2 - 2
                               - 2 * fileExportGroup.padding
                        height: fileExportGroup.availableHeight
                        BasicButton {
                            id: deleteLogBtn
                            anchors.centerIn: parent
                            text: "Удалить"
                            color: "#E24147"
                            enabled: !lapsLogDialog.isExternalFile
                            onClicked: lapsLogDialog.askDelete()
                        }
                    }
                }

                LapsLogExportGroup {
                    id: startExportGroup
                    width: 0.9 * sideBar.width
                    title: "Линия старта(в логе)"
                    text: lapsLogDialog.startLineString
                    usable: lapsLogDialog.startLineUsable
                    onExportClicked: lapsLogDialog.exportStartLine()
                    onApplyClicked: lapsLogDialog.applyStartLine()
                }

                LapsLogExportGroup {
                    id: bestLapExportGroup
                    width: 0.9 * sideBar.width
                    title: "Лучший круг(в логе)"
                    text: lapsLogDialog.bestLapString
                    usable: lapsLogDialog.bestLapUsable
                    onExportClicked: lapsLogDialog.exportBestLap()
                    onApplyClicked: lapsLogDialog.applyBestLap()
                }
            }
        }
    }
}
