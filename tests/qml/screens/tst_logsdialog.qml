import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The logs screen against the real kernel and the fake dash: the list
// requests, the dash's cards, the naming overlay and the download into the
// logs folder, the erase of the dash's logs, the local cards and the import.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    SignalSpy { id: popUps; target: win.popUpMessage; signalName: "popUp" }

    TestCase {
        name: "LogsDialog"
        when: windowShown && win.ready

        property var k: win.kernel
        property var d: null

        function init() {
            failOnWarning(/.*/)
            popUps.clear()
            testDevice.setLogList([])
            testDevice.setLogFile([])
            tryCompare(k, "velmoStatus", 1, 30000)
        }
        function cleanup() {
            if (H.alive(d))
                d.destroy()
            d = null
            tryVerify(function() { return win.openCount() === 0 && !win.isLogDialogOn }, 30000)
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
            win.timerGetLogFilesList.stop()
        }

        function commands(c) { return testDevice.framesOf(VelmoEnums.CommandMessage, c) }
        // The list requests with this parameter (a request of an earlier
        // test's screen may still arrive).
        function listRequests(p) {
            return commands(VelmoEnums.GetLogFilesList).filter(function(f) { return f.parameter === p })
        }
        function secs(y, mo, day, h, mi) { return Date.UTC(y, mo - 1, day, h, mi) / 1000 }
        function u32(v) { return [v & 255, (v >>> 8) & 255, (v >>> 16) & 255, (v >>> 24) & 255] }
        // One 9-byte entry of the dash's log list.
        function entry(percent, start, end) { return [percent].concat(u32(start)).concat(u32(end)) }
        function openScreen() {
            testDevice.clearFrames()
            d = win.open("LogsDialog")
            verify(d)
            return d
        }
        function cards() {
            var out = []
            var items = d.remoteListView.contentItem.children
            for (var i = 0; i < items.length; ++i)
                if (items[i].objectName.indexOf("logCard") === 0)
                    out.push(items[i])
            out.sort(function(a, b) { return a.idd - b.idd })
            return out
        }
        function localCard(name) {
            var items = d.localListView.contentItem.children
            for (var i = 0; i < items.length; ++i)
                if (items[i].objectName === name)
                    return items[i]
            return null
        }
        // Three logs: 05 Mar 14:02-15:40, an empty one, 05 Mar 23:50 - 06 Mar 00:20.
        function threeLogs() {
            return entry(40, secs(2024, 3, 5, 14, 2), secs(2024, 3, 5, 15, 40))
                    .concat(entry(0, 100, 200))
                    .concat(entry(75, secs(2024, 3, 5, 23, 50), secs(2024, 3, 6, 0, 20)))
        }
        function openWithList(bytes) {
            testDevice.setLogList(bytes)
            openScreen()
            tryCompare(d.velmoFileListModel, "count", bytes.length / 9, 30000)
            tryVerify(function() { return cards().length === bytes.length / 9 }, 30000)
        }
        function writeLocal(name) {
            var path = testLogs.logsFolder() + "/" + name
            verify(testLogs.writeNoGpsLog(path))
            k.localLogsFileListUpdateSignal()
            return path
        }
        function clearLocal() {
            var list = k.localLogsFilesList
            for (var i = 0; i < list.length; ++i)
                testLogs.remove(list[i].path)
            k.localLogsFileListUpdateSignal()
        }

        // --- the dash's side ---------------------------------------------------

        function test_open_and_close_online() {
            openScreen()
            verify(win.isLogDialogOn)
            tryVerify(function() { return listRequests(1).length === 1 }, 30000)
            compare(d.statusLabel.text, "логирование приостановлено,\nпока открыто это окно")
            compare(String(d.statusLabel.color), "#c60000")
            // The empty answer leaves the column empty, the indicator spinning.
            verify(d.busyIndicator.running)
            verify(!d.removeButton.enabled)
            testDevice.clearFrames()
            d.destroyBasicDialog()
            tryVerify(function() { return listRequests(0).length === 1 }, 30000)
            compare(listRequests(1).length, 0)
            verify(!win.isLogDialogOn)
        }

        function test_cards() {
            openWithList(threeLogs())
            var c = cards()
            compare(c.length, 3)
            compare([c[0].fileNum.text, c[1].fileNum.text, c[2].fileNum.text], ["1", "2", "3"])
            compare(c[0].fileStartDate.text.toUpperCase(), "05 MAR")
            compare(c[0].fileEndDate.text, "14:02 - 15:40")
            compare(c[0].fileStartDate.font.capitalization, Font.AllUppercase)
            compare(c[0].filePercent.text, "40%")
            compare(c[2].fileStartDate.text.toUpperCase(), "05 MAR 23:50")
            compare(c[2].fileEndDate.text.toUpperCase(), "06 MAR 00:20")
            // Counts before 2017 give no dates.
            compare(c[1].fileStartDate.text, "")
            compare(c[1].fileEndDate.text, " - ")
            verify(!d.busyIndicator.visible)
            // An empty log only pops up.
            popUps.clear()
            c[1].click()
            var shown = []
            for (var i = 0; i < popUps.count; ++i)
                shown.push(popUps.signalArguments[i][0])
            verify(shown.indexOf("Файл пуст") >= 0)
            verify(!d.saveLogDialog.visible)
        }

        // The cards lie across: Right and Left move the current card, which
        // shows a frame, and Return presses it as a click does.
        function test_keyboard_walks_the_cards() {
            openWithList(threeLogs())
            var list = d.remoteListView
            list.forceActiveFocus()
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Left)
            compare(list.currentIndex, 1)
            var frame = findChild(list, "rowKeyFrame")
            verify(frame.visible)
            compare(frame.x, list.currentItem.x)
            popUps.clear()
            keyClick(Qt.Key_Return)
            var shown = []
            for (var i = 0; i < popUps.count; ++i)
                shown.push(popUps.signalArguments[i][0])
            verify(shown.indexOf("Файл пуст") >= 0)
            verify(!d.saveLogDialog.visible)
        }

        function test_download_stores_the_bytes_sent() {
            var src = testLogs.scratchFolder() + "/sent.vlog"
            verify(testLogs.writeNoGpsLog(src))
            var bytes = testLogs.fileBytes(src)
            testDevice.setLogFile(bytes)
            openWithList(threeLogs())
            var target = testLogs.logsFolder() + "/Заезд 7.vlog"
            testLogs.remove(target)
            cards()[2].click()
            verify(d.saveLogDialog.visible)
            compare(d.saveLogDialog.fileIdd, 2)
            // The log's number and start on the dash are proposed, and may be taken.
            compare(d.nameTextField.text.toLowerCase(), "log3_05_mar_23-50")
            verify(d.saveLogButton.enabled)
            d.nameTextField.text = "  Заезд 7 "
            verify(d.saveLogButton.enabled)
            compare(String(d.nameTextField.color), "#000000")
            testDevice.clearFrames()
            d.saveLogButton.clicked()
            verify(!d.saveLogDialog.visible)
            // Until the transfer ends no second download starts.
            verify(d.isDownloadPending)
            cards()[0].click()
            verify(!d.saveLogDialog.visible)
            tryVerify(function() { return commands(VelmoEnums.GetLogFile).length === 1 }, 30000)
            compare(commands(VelmoEnums.GetLogFile)[0].parameter, 2)
            tryVerify(function() { return testLogs.exists(target) }, 30000)
            tryCompare(d, "isDownloadPending", false, 30000)
            compare(testLogs.fileBytes(target), bytes)
            compare(k.logNameToSave, "")
            // The new file has its card and its name is taken now.
            tryVerify(function() { return localCard("localCard_Заезд 7.vlog") !== null }, 30000)
            tryVerify(function() { return cards().length === 3 }, 30000)
            cards()[0].click()
            d.nameTextField.text = "заезд 7"
            verify(!d.saveLogButton.enabled)
            testLogs.remove(target)
        }

        function test_name_check_data() {
            return [
                { tag: "blank", text: "   ", ok: false, error: false },
                { tag: "taken", text: "run1", ok: false, error: true },
                { tag: "taken with blanks", text: " run1 ", ok: false, error: true },
                { tag: "taken in another case", text: "RUN1", ok: false, error: true },
                { tag: "free", text: "run2", ok: true, error: false },
                { tag: "up a folder", text: "../run2", ok: false, error: false, refused: true },
                { tag: "into a folder", text: "logs/run2", ok: false, error: false, refused: true },
                { tag: "backslash", text: "a\\b", ok: false, error: false, refused: true },
                { tag: "drive", text: "c:run2", ok: false, error: false, refused: true },
                { tag: "dot dot", text: "..", ok: false, error: false, refused: true },
            ]
        }
        function test_name_check(data) {
            clearLocal()
            writeLocal("run1.vlog")
            openWithList(threeLogs())
            cards()[0].click()
            d.nameTextField.text = data.text
            compare(d.saveLogButton.enabled, data.ok)
            compare(String(d.nameTextField.color), data.ok ? "#000000" : "#ff0000")
            if (data.error)
                compare(d.errorTextLabel.text, "Файл с таким именем уже существует \r\nrun1.vlog, \r\nвсего файлов: 1")
            else if (data.refused)
                compare(d.errorTextLabel.text, "Ошибка сохранения лога, пустое или недопустимое имя файла")
            else
                compare(d.errorTextLabel.text, "")
            // Enter with a taken or blank name starts nothing.
            testDevice.clearFrames()
            if (!data.ok) {
                d.downloadLog()
                verify(d.saveLogDialog.visible)
                verify(!d.isDownloadPending)
            }
            d.cancelLogButton.clicked()
            verify(!d.saveLogDialog.visible)
            compare(d.nameTextField.text, "")
            compare(commands(VelmoEnums.GetLogFile).length, 0)
            clearLocal()
        }

        function test_overlay_buttons_stay_centred_under_the_field() {
            openWithList(threeLogs())
            cards()[0].click()
            var f = d.nameTextField
            var left = d.saveLogButton.x
            var right = d.cancelLogButton.x + d.cancelLogButton.width
            fuzzyCompare((left + right) / 2, f.x + f.width / 2, 1)
            d.cancelLogButton.clicked()
        }

        function test_erase_asks_first() {
            openWithList(threeLogs())
            verify(d.removeButton.enabled)
            testDevice.clearFrames()
            d.removeButton.clicked()
            var q = H.last(H.questions(win))
            verify(q.isCancelBtnVisible)
            q.cancelClicked()
            compare(d.velmoFileListModel.count, 3)
            d.removeButton.clicked()
            H.last(H.questions(win)).acceptClicked()
            compare(d.velmoFileListModel.count, 0)
            verify(!d.removeButton.enabled)
            verify(d.busyIndicator.running)
            tryVerify(function() { return commands(VelmoEnums.ClearLogs).length === 1 }, 30000)
            compare(commands(VelmoEnums.ClearLogs)[0].parameter, 0)
        }

        function test_settings_button_opens_the_settings_and_closes() {
            openScreen()
            d.settingsButton.clicked()
            var s = findChild(win, "LogsSettingsDialog")
            verify(s)
            tryVerify(function() { return !win.isLogDialogOn }, 30000)
            s.destroy()
            d = null
        }

        function test_link_coming_up_asks_after_a_second() {
            openScreen()
            // As if the screen had opened offline: the link coming up starts
            // the window's one-second timer, which asks for the list.
            tryVerify(function() { return listRequests(1).length === 1 }, 30000)
            d.isOnline = false
            d.applicationActive = true
            testDevice.clearFrames()
            d.statusChanged()
            verify(d.isOnline)
            verify(win.timerGetLogFilesList.running)
            compare(listRequests(1).length, 0)
            tryVerify(function() { return listRequests(1).length === 1 }, 30000)
            tryVerify(function() { return !win.timerGetLogFilesList.running }, 30000)
            // An application in the background asks nothing.
            d.isOnline = false
            d.applicationActive = false
            d.statusChanged()
            verify(!win.timerGetLogFilesList.running)
            // Already online: nothing more.
            d.statusChanged()
            verify(!win.timerGetLogFilesList.running)
        }

        // Offline nothing is being loaded: the indicator does not spin.
        function test_no_spinner_offline() {
            openScreen()
            tryVerify(function() { return listRequests(1).length === 1 }, 30000)
            verify(d.busyIndicator.running)
            d.isOnline = false
            verify(!d.busyIndicator.running)
            verify(!d.busyIndicator.visible)
            compare(d.velmoFileListModel.count, 0)
            // The closing request reaches the dash before the next test.
            testDevice.clearFrames()
            d.destroyBasicDialog()
            tryVerify(function() { return listRequests(0).length === 1 }, 30000)
        }

        function test_link_lost_closes() {
            openWithList(threeLogs())
            testDevice.dropClient()
            tryVerify(function() { return !win.isLogDialogOn }, 30000)
            d = null
            tryCompare(k, "velmoStatus", 1, 30000)
        }

        function test_suspending_closes() {
            openScreen()
            testDevice.clearFrames()
            win.appState.act(Qt.ApplicationHidden)
            tryVerify(function() { return !win.isLogDialogOn }, 30000)
            d = null
            tryCompare(k, "velmoStatus", 1, 30000)
        }

        // --- the local side --------------------------------------------------------

        function test_sizes_data() {
            return [
                { tag: "0", size: 0, text: "0.0 Kb" },
                { tag: "256", size: 256, text: "0.3 Kb" },
                { tag: "1536", size: 1536, text: "1.5 Kb" },
                { tag: "1 MiB", size: 1048576, text: "1024.0 Kb" },
                { tag: "1 MiB + 1", size: 1048577, text: "1.0 Mb" },
            ]
        }
        function test_sizes(data) {
            openScreen()
            compare(d.sizeText(data.size), data.text)
        }

        function test_empty_local_list() {
            clearLocal()
            openScreen()
            verify(d.emptyLabel.visible)
            compare(d.emptyLabel.text, "пусто, скачайте файлы с Velmo")
            compare(d.localFileListModel.count, 1)
            verify(d.localFileListModel.get(0).isAddNew)
            compare(d.localCaption.text, "Файлы в памяти компьютера")
            // The import dialog starts on the desktop.
            compare(String(d.fileDialog.folder), d.desktopFolder)
            verify(d.desktopFolder.indexOf("file:") === 0)
        }

        function test_local_cards_and_opening_a_log() {
            clearLocal()
            var older = writeLocal("older.vlog")
            var newer = writeLocal("newer.vlog")
            openScreen()
            verify(!d.emptyLabel.visible)
            compare(d.localFileListModel.count, 3)
            var names = [d.localFileListModel.get(1).name, d.localFileListModel.get(2).name]
            compare(names.length, 2)
            verify(names.indexOf("older.vlog") >= 0 && names.indexOf("newer.vlog") >= 0)
            var c = null
            tryVerify(function() { c = localCard("localCard_older.vlog"); return c !== null }, 30000)
            compare(c.localFileSize.font.capitalization, Font.AllUppercase)
            c.click()
            var page = findChild(win, "LapsLogDialog")
            verify(page)
            compare(page.logFilePath, older)
            compare(page.isExternalFile, false)
            H.clearOverlays(win)
            page.destroy()
            clearLocal()
        }

        // Cards grow to their text: a file's name stays one word on one line,
        // dates stay inside their card.
        function test_cards_fit_their_text() {
            clearLocal()
            writeLocal("TRACKDAY_SUMMER.vlog")
            openWithList(threeLogs())
            var c = null
            tryVerify(function() { c = localCard("localCard_TRACKDAY_SUMMER.vlog"); return c !== null }, 30000)
            compare(c.localTitle.lineCount, 1)
            verify(c.localTitle.contentWidth <= c.localTitle.width + 1)
            verify(c.localFileDate.contentWidth <= c.width + 1)
            var remote = cards()
            for (var i = 0; i < remote.length; ++i) {
                verify(remote[i].fileStartDate.implicitWidth <= remote[i].width, remote[i].fileStartDate.text)
                verify(remote[i].fileEndDate.implicitWidth <= remote[i].width, remote[i].fileEndDate.text)
                // The last line stands on the card's face, not below it.
                var face = remote[i].mainButton.background
                var last = remote[i].fileEndDate.mapToItem(remote[i], 0, remote[i].fileEndDate.height)
                verify(last.y <= face.y + face.height, remote[i].fileEndDate.text)
            }
            clearLocal()
        }

        function test_import() {
            clearLocal()
            var dir = testLogs.scratchFolder()
            var a = dir + "/a.vlog", b = dir + "/b.vlog", c = dir + "/c.vlog"
            verify(testLogs.writeNoGpsLog(a) && testLogs.writeNoGpsLog(b) && testLogs.writeNoGpsLog(c))
            writeLocal("a.vlog")
            writeLocal("b.vlog")
            openScreen()
            d.prepareImport()
            compare(d.fileDialog.title, "Импорт vlog файла")
            compare(d.fileDialog.nameFilters, ["Velmo log file (*.vlog)"])
            // While the dialog is open, leaving the application keeps the screen.
            win.appState.act(Qt.ApplicationInactive)
            verify(win.isLogDialogOn)
            d.finishImport(true, [testLogs.fileUrl(a), testLogs.fileUrl(b), testLogs.fileUrl(c)], testLogs.fileUrl(dir))
            verify(testLogs.exists(testLogs.logsFolder() + "/c.vlog"))
            verify(localCard("localCard_c.vlog") !== null || d.localFileListModel.count === 4)
            var info = H.last(H.infoOverlays(win))
            verify(info)
            compare(info.infoMessageText, "Файлы\na.vlog\nb.vlog\nуже присутсвуют, их импорт отменен")
            compare(AppSettings.lastLogImportFolder, testLogs.fileUrl(dir))
            d.prepareImport()
            compare(String(d.fileDialog.folder), testLogs.fileUrl(dir))
            d.finishImport(false, [], testLogs.fileUrl(dir))
            // Closed again by leaving the application.
            win.appState.act(Qt.ApplicationInactive)
            tryVerify(function() { return !win.isLogDialogOn }, 30000)
            d = null
            AppSettings.lastLogImportFolder = ""
            clearLocal()
        }

        function test_failed_import_copy_is_reported() {
            openScreen()
            var missing = testLogs.scratchFolder() + "/gone.vlog"
            d.finishImport(true, [testLogs.fileUrl(missing)], testLogs.fileUrl(testLogs.scratchFolder()))
            tryVerify(function() { return H.infoOverlays(win).length > 0 }, 30000)
            verify(H.last(H.infoOverlays(win)).infoMessageText.indexOf("Не удалось импортировать лог") === 0)
            AppSettings.lastLogImportFolder = ""
        }
    }
}
