import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The laps page of one log against the real kernel (its lap finder, its
// exports) and the fake dash: the header, the lap rows and gaps, the export
// formats and their files, deletion, the start-line and best-lap actions.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "LapsLogDialog"
        when: windowShown && win.ready

        property var k: win.kernel
        property var page: null
        property string dir: ""
        property string lapLog: ""
        property string otherLog: ""
        property string noGpsLog: ""
        property string noLineLog: ""

        function initTestCase() {
            dir = testLogs.scratchFolder()
            lapLog = dir + "/track.vlog"
            otherLog = dir + "/other.vlog"
            noGpsLog = dir + "/nogps.vlog"
            noLineLog = dir + "/noline.vlog"
            verify(testLogs.writeLapLog(lapLog, [62, 61.5, 60, 63, 61, 64, 62.5, 61.2, 60.8, 65, 62, 63.3], 25, 1, true))
            verify(testLogs.writeLapLog(otherLog, [75, 74, 76], 10, 1, true))
            verify(testLogs.writeNoGpsLog(noGpsLog))
            verify(testLogs.writeLapLog(noLineLog, [70, 71], 10, 1, false))
        }
        function init() {
            failOnWarning(/.*/)
            win.fileDialogCalls = []
        }
        function cleanup() {
            H.clearOverlays(win)
            if (H.alive(page))
                page.destroy()
            page = null
            tryVerify(function() { return findChild(win, "LapsLogDialog") === null && H.overlaysLeft(win) === 0 }, 30000)
            AppSettings.lastLogExportFolder = ""
            AppSettings.lastLogExportFileFormat = 0
        }

        function openPage(path, external) {
            win.showLapsLogDialog(path, external === true)
            page = findChild(win, "LapsLogDialog")
            verify(page)
            return page
        }
        function row(id) {
            var items = page.listOfLaps.contentItem.children
            for (var i = 0; i < items.length; ++i)
                if (items[i].objectName === "lapRow" + id)
                    return items[i]
            return null
        }
        function lap(ms, valid) {
            return { lapTimeMsecs: valid ? ms : 0, isLapValid: valid, lapTimeString: valid ? "x" : "",
                     finishTime: valid ? "10:00:00" : "", finishDate: valid ? "12 May 24" : "" }
        }

        function test_header_and_laps() {
            openPage(lapLog)
            compare(page.logFileName, "track.vlog")
            compare(page.dialogTitle.text, "track.vlog")
            compare(page.fileDataHeaderLabel.text, "Частота: 25Гц\nВерсия: 1\nКол-во кругов: 12")
            compare(page.workingModel.count, 12)
            compare(page.bestLapNum, 2)
            var best = row(3)
            verify(best)
            compare(best.rightText, "Лучший круг")
            compare(best.faceColor, "#d1f0d1")
            compare(row(1).faceColor, "#F4F5F7")
            verify(row(1).rightText.indexOf("+") === 0)
            verify(page.startLineString.indexOf("Lat: ") === 0)
            compare(page.bestLapString.split("\n")[2], "Время финиша")
            verify(page.exportStartBtn.enabled && page.applyStartBtn.enabled)
            verify(page.exportBestLaptBtn.enabled && page.applyBestLapBtn.enabled)
            verify(!page.lapsErrorLbl.visible)
            verify(page.listOfLaps.cacheBuffer >= 20 * AppStyle.basicRowHeight - 1)
            // The side bar: three groups with their insets.
            fuzzyCompare(page.sideFlickable.contentHeight, 480 * AppStyle.pixelScale + 2 * AppStyle.basicRowHeight, 1)
        }

        // A 60-minute log at 50 Hz (40 laps of 90 s): every lap is listed.
        // The time it takes to open is printed for the benchmark notes, not
        // asserted.
        function test_an_hour_long_log() {
            var laps = []
            for (var i = 0; i < 40; ++i)
                laps.push(90)
            var hourLog = dir + "/hour.vlog"
            verify(testLogs.writeLapLog(hourLog, laps, 50, 1, true))
            var started = Date.now()
            openPage(hourLog)
            tryCompare(page.fileDataHeaderLabel, "text", "Частота: 50Гц\nВерсия: 1\nКол-во кругов: 40", 60000)
            console.log("laps page of a 60-minute log:", Date.now() - started, "ms")
        }

        function test_gaps_and_rows() {
            openPage(lapLog)
            page.logInfo = { bestLapMsec: 60000 }
            page.lapsList = [lap(60512, true), lap(121300, true), lap(60000, true), lap(0, false), lap(60000, true)]
            page.loadModel()
            var m = page.workingModel
            compare(m.get(0).diffString, "+0.512")
            compare(m.get(1).diffString, "+61.300")
            verify(m.get(2).isBestLap && m.get(4).isBestLap)
            // Two equal best laps: the later one counts.
            compare(page.bestLapNum, 4)
            var incomplete = row(4)
            verify(incomplete)
            compare(incomplete.faceColor, "#d7d8db")
            compare(incomplete.mainText, "Не полный круг")
            compare(incomplete.rightText, "")
            compare(incomplete.height, 0.5 * AppStyle.basicRowHeight)
            compare(row(5).rightText, "Лучший круг")
        }

        function test_log_without_gps() {
            openPage(noGpsLog)
            compare(page.lapsErrorLbl.text, "Данные GPS не найдены\nв данном лог файле!\n\nСписок кругов не доступен")
            verify(page.lapsErrorLbl.visible)
            compare(page.fileDataHeaderLabel.text, "Частота: 25Гц\nВерсия: 1\nКол-во кругов: 0")
            verify(!page.exportStartBtn.enabled && !page.applyStartBtn.enabled)
            verify(!page.exportBestLaptBtn.enabled && !page.applyBestLapBtn.enabled)
            // Export still works.
            verify(page.convertLogBtn.enabled)
            verify(page.deleteLogBtn.enabled)
        }

        function test_unreadable_file() {
            openPage(dir + "/missing.vlog")
            verify(page.hasFileError)
            var q = H.last(H.questions(win))
            compare(q.dialogTitle, "Ошибка")
            verify(!page.exportStartBtn.enabled && !page.applyStartBtn.enabled)
            verify(!page.exportBestLaptBtn.enabled && !page.applyBestLapBtn.enabled)
            page.exportStartLine()
            page.exportBestLap()
            compare(win.fileDialogCalls.length, 0)
        }

        function test_start_line_of_zeros_is_not_offered() {
            openPage(lapLog)
            verify(page.startLineUsable)
            page.logInfo = { startPointLat: 0, startPointLon: 0, startPointCourse: 0, bestLapMsec: 1 }
            verify(!page.startLineUsable)
            verify(!page.exportStartBtn.enabled && !page.applyStartBtn.enabled)
        }

        function test_no_complete_lap_offers_no_best_lap() {
            openPage(lapLog)
            page.logInfo = { bestLapMsec: 0, startPointLat: 1, startPointLon: 1, startPointCourse: 1 }
            page.lapsList = [lap(0, false)]
            page.loadModel()
            verify(!page.bestLapUsable)
            verify(!page.exportBestLaptBtn.enabled && !page.applyBestLapBtn.enabled)
        }

        function test_export_formats_data() {
            return [
                { tag: "csv", format: 0, filter: "Comma separated (*.csv)", out: "out.csv", made: "out.csv", suffix: "csv" },
                { tag: "csv gzip", format: 1, filter: "Comma separated (*.csv)", out: "out.csv", made: "out.csv.gzip",
                  suffix: "csv" },
                { tag: "vlog", format: 2, filter: "Velmo log file (*.vlog)", out: "copy.vlog", made: "copy.vlog",
                  suffix: "vlog" },
                { tag: "ld", format: 3, filter: "LD log file (*.ld)", out: "out.ld", made: "out.ld", suffix: "ld" },
                // A name typed without a suffix gets the format's.
                { tag: "csv typed bare", format: 0, filter: "Comma separated (*.csv)", out: "trackday",
                  made: "trackday.csv", suffix: "csv" },
                { tag: "ld typed bare", format: 3, filter: "LD log file (*.ld)", out: "trackday", made: "trackday.ld",
                  suffix: "ld" },
            ]
        }
        function test_export_formats(data) {
            var out = testLogs.scratchFolder()
            openPage(noGpsLog)
            // The dialog starts on the desktop until an export chose another folder.
            compare(String(page.fileDialog.folder), page.desktopFolder)
            page.formatCombo.currentIndex = data.format
            compare(AppSettings.lastLogExportFileFormat, data.format)
            page.prepareExport()
            compare(page.fileDialog.nameFilters, [data.filter])
            compare(page.fileDialog.defaultSuffix, data.suffix)
            // The log's own base name is proposed, in the start folder
            // (no desktop folder here: the home folder).
            compare(page.desktopFolder, String(FilePlaces.startFolder()))
            compare(String(page.fileDialog.currentFile), page.desktopFolder + "/nogps")
            page.finishExport(true, testLogs.fileUrl(out + "/" + data.out), testLogs.fileUrl(out))
            tryVerify(function() { return testLogs.exists(out + "/" + data.made) }, 30000)
            tryVerify(function() { return H.infoOverlays(win).length > 0 }, 30000)
            compare(H.last(H.infoOverlays(win)).infoMessageText,
                    "Успешно экспортирован лог\n" + out + "/" + data.made)
            // The message is in capitals, the path in its own letters.
            compare(H.last(H.infoOverlays(win)).shownText, "УСПЕШНО ЭКСПОРТИРОВАН ЛОГ\n" + out + "/" + data.made)
            if (data.format === 2)
                compare(testLogs.fileBytes(out + "/" + data.made), testLogs.fileBytes(noGpsLog))
            compare(AppSettings.lastLogExportFolder, testLogs.fileUrl(out))
            page.prepareExport()
            compare(String(page.fileDialog.folder), testLogs.fileUrl(out))
        }

        function test_format_choice_is_kept() {
            openPage(noGpsLog)
            compare(page.formatCombo.count, 4)
            page.formatCombo.currentIndex = 3
            page.destroy()
            tryVerify(function() { return findChild(win, "LapsLogDialog") === null }, 30000)
            openPage(noGpsLog)
            compare(page.formatCombo.currentIndex, 3)
        }

        function test_export_never_writes_over_the_log() {
            var before = testLogs.fileBytes(noGpsLog)
            openPage(noGpsLog)
            page.formatCombo.currentIndex = 2
            page.finishExport(true, testLogs.fileUrl(noGpsLog), testLogs.fileUrl(dir))
            tryVerify(function() { return H.infoOverlays(win).length > 0 }, 30000)
            compare(H.last(H.infoOverlays(win)).infoMessageText, "Нельзя сохранить экспорт поверх самого лога")
            compare(testLogs.fileBytes(noGpsLog), before)
            // A cancelled dialog exports nothing and keeps its folder.
            page.finishExport(false, "", testLogs.fileUrl(dir))
            compare(AppSettings.lastLogExportFolder, testLogs.fileUrl(dir))
        }

        function test_delete_asks_first() {
            var path = testLogs.logsFolder() + "/gone.vlog"
            verify(testLogs.writeNoGpsLog(path))
            openPage(path)
            page.deleteLogBtn.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Вы действительно хотите удалить файл лога?")
            verify(q.isCancelBtnVisible)
            q.cancelClicked()
            verify(testLogs.exists(path))
            verify(H.alive(page))
            page.deleteLogBtn.clicked()
            H.last(H.questions(win)).acceptClicked()
            verify(!testLogs.exists(path))
            tryVerify(function() { return findChild(win, "LapsLogDialog") === null }, 30000)
            page = null
        }

        function test_external_file_is_not_deleted() {
            openPage(noGpsLog, true)
            verify(!page.deleteLogBtn.enabled)
        }

        function test_start_line_export_and_apply() {
            openPage(lapLog)
            page.exportStartBtn.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogTitle, "Введите название точки старта")
            verify(q.isTextInput)
            q.textInput.text = "  Трасса  "
            q.acceptClicked()
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Velmo7, VelmoEnums.StartLineInLog_FileType, false, "Трасса"]])
        }

        function test_best_lap_needs_the_dash() {
            openPage(lapLog)
            k.velmoStatus = 0
            page.applyBestLapBtn.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Нужно быть подключенным к Velmo")
            verify(!q.isCancelBtnVisible)
            tryCompare(k, "velmoStatus", 1, 30000)
        }

        function test_best_lap_to_the_dash_is_this_pages_lap() {
            tryCompare(k, "velmoStatus", 1, 30000)
            openPage(lapLog)
            var best = page.bestLapTimeString
            // Another log analysed meanwhile (as another page would).
            var other = k.findLapsInLog(otherLog)
            verify(other.bestLapString !== best)
            testDevice.clearFrames()
            page.applyBestLapBtn.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Перезаписать лучший круг в Velmo на взятый из лога?")
            q.acceptClicked()
            tryVerify(function() { return H.infoOverlays(win).length > 0 }, 30000)
            compare(H.last(H.infoOverlays(win)).infoMessageText, "Настройки лучшего круга загружены")
            compare(k.refLapData.lapTimeString, best)
            tryVerify(function() { return testDevice.framesOf(VelmoEnums.FlashData, VelmoEnums.RefLapData).length === 1 }, 30000)
            // The file export of the best lap goes through the window.
            page.exportBestLaptBtn.clicked()
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Velmo7, VelmoEnums.RefLapInLog_FileType, false, ""]])
        }
    }
}
