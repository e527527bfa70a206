import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "KernelEvents"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property var k: win.kernel
        property var ev: win.events

        function init() {
            failOnWarning(/.*/)
            k.calls = []
            k.velmoStatus = 1
            k.dev_conn_type = 1
            win.isMobile = false
            win.wifi_device_name = ""
            win.isBusyOnScreen = false
            win.isBlockImportDialog = false
            win.dialogCount = 0
        }
        function cleanup() {
            k.killAllInfoMessageDialogs()
            if (win.lastDialog)
                win.lastDialog.destroy()
            tryCompare(win, "lastDialog", null, 30000)
            tryVerify(function() { return win.infoDialogs().length === 0 && win.syncDialogs().length === 0 }, 30000)
            ev.blockImportDialogTimer.stop()
        }

        function test_two_busy_requests_show_one_overlay() {
            k.showBusy()
            k.showBusy()
            compare(win.infoDialogs().length, 1)
            verify(win.isBusyOnScreen)
            var o = win.infoDialogs()[0]
            verify(o.isBusy)
            verify(o.isLoading)
            compare(o.busyTimeout, 3000)
            verify(!o.cornerCloseIcon.visible)
            k.hideBusy()
            // Cleared only once the overlay is gone.
            verify(win.isBusyOnScreen)
            k.showBusyWithTimeout(5000)
            compare(win.infoDialogs().length, 1)
            tryCompare(win, "isBusyOnScreen", false, 30000)
            k.showBusyWithTimeout(5000)
            compare(win.infoDialogs().length, 1)
            compare(win.infoDialogs()[0].busyTimeout, 5000)
        }

        function test_busy_overlay_ends_by_timeout() {
            k.showBusyWithTimeout(300)
            compare(win.infoDialogs().length, 1)
            tryCompare(win, "isBusyOnScreen", false, 30000)
        }

        function test_info_hide_rules() {
            win.infoDialog("сообщение")
            k.showInfoMessage("ошибка ядра")
            var infos = win.infoDialogs()
            compare(infos.length, 2)
            compare(infos[0].busyTimeout, 30000)
            verify(!infos[0].ignoreHideBusy)
            verify(infos[1].ignoreHideBusy)
            verify(infos[1].okButton.visible)
            verify(infos[1].titleText.visible)
            compare(infos[1].titleText.textFormat, Text.PlainText)
            k.hideBusy()
            tryVerify(function() { return win.infoDialogs().length === 1 }, 30000)
            compare(win.infoDialogs()[0].infoMessageText, "ошибка ядра")
            k.killAllInfoMessageDialogs()
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
        }

        // The version check may answer before the window has its size.
        function test_new_version_notice_before_window_size() {
            win.width = 0
            win.height = 0
            k.newClientVersionFound("2.6")
            win.width = 1280
            win.height = 800
            var o = win.infoDialogs()[0]
            compare(o.backgroundItem.height, 720)
            verify(o.titleText.visible)
            verify(o.titleText.height > 0)
            verify(o.titleText.font.pixelSize > 1)
            verify(o.titleText.contentHeight > 0)
            verify(o.downloadButtons.y > o.titleText.y)
        }

        function test_info_keeps_web_address_as_written() {
            k.showInfoMessage("Загрузите обновление вручную с сайта\nhttps://www.Velmo.example/Downloads/")
            var o = win.infoDialogs()[0]
            compare(o.titleText.text, "ЗАГРУЗИТЕ ОБНОВЛЕНИЕ ВРУЧНУЮ С САЙТА\nhttps://www.Velmo.example/Downloads/")
            compare(o.titleText.font.capitalization, Font.MixedCase)
            compare(o.infoMessageText, "Загрузите обновление вручную с сайта\nhttps://www.Velmo.example/Downloads/")
        }

        // A path in a message keeps its own letters; the rest is in capitals.
        function test_info_keeps_paths_as_written_data() {
            return [
                { tag: "unix", path: "/home/Anna/Desktop/Car_Velmo7.velmo7" },
                { tag: "windows", path: "C:\\Users\\Anna\\Documents\\Car.rokta" },
                { tag: "home", path: "~/Logs/TrackDay.csv" }
            ]
        }
        function test_info_keeps_paths_as_written(data) {
            k.showInfoMessage("Файл сохранен успешно\n" + data.path)
            var o = win.infoDialogs()[0]
            compare(o.titleText.text, "ФАЙЛ СОХРАНЕН УСПЕШНО\n" + data.path)
        }

        function test_info_escape_closes() {
            win.infoDialog("готово")
            verify(win.infoDialogs()[0].okButton.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
        }

        function test_info_ok_by_return() {
            win.infoDialog("готово")
            var o = win.infoDialogs()[0]
            verify(o.okButton.activeFocus)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
        }

        function test_info_font_shrinks_above_500() {
            win.infoDialog(new Array(501).join("a"))
            win.infoDialog(new Array(502).join("a"))
            var o = win.infoDialogs()
            verify(o[1].titleText.font.pixelSize < o[0].titleText.font.pixelSize)
            compare(o[0].titleText.font.pixelSize, Math.floor(o[0].backgroundItem.width / 15 / 2.5))
        }

        // The requests the site has had for exactly this target.
        function requestsFor(target) {
            return testService.requests.filter(function(r) { return r === target }).length
        }

        // The notice's download comes from the site (on 127.0.0.1); here it
        // stalls halfway: the notice keeps its own rules while it loads (the
        // kernel's progress given here), and the stalled download ends with
        // the kernel's message.
        function test_new_version_offer_and_download() {
            testService.answer("downloads/", 200, new Array(2001).join("v"), true, true)
            var asked = testService.count("downloads/")
            var quits = k.quitRequests
            k.newClientVersionFound("2.5.1")
            var o = win.infoDialogs()[0]
            compare(o.infoMessageText, "Доступна новая версия данного приложения!\nv2.5.1")
            compare(o.busyTimeout, 20000)
            verify(o.ignoreHideBusy)
            verify(o.url.indexOf("downloads/") > 0)
            verify(/Velmo_v2\.5\.1\.(dmg|exe)$/.test(o.url))
            verify(o.downloadButtons.visible)
            verify(!o.okButton.visible)
            var target = o.url.substring(o.url.indexOf("downloads/"))
            var askedTarget = requestsFor(target)
            mouseClick(o.downloadButtons)
            verify(o.isLoading)
            // The kernel asked the site for the notice's address, once (half
            // of the installer comes, then nothing).
            tryVerify(function() { return requestsFor(target) === askedTarget + 1 }, 30000)
            compare(testService.count("downloads/"), asked + 1)
            verify(o.isLoading)
            k.progressMoving(40)
            compare(o.loadingProgressValue, 40)
            k.hideBusy()
            k.killAllInfoMessageDialogs()
            verify(o.enabled)
            verify(!o.opacityAndDestroy.running)
            compare(win.infoDialogs().length, 1)
            k.progressMoving(95)
            verify(!o.ignoreHideBusy)
            k.progressMoving(100)
            verify(!o.isLoading)
            k.killAllInfoMessageDialogs()
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
            // The rest never comes: the kernel gives up and says so; no
            // installer is started.
            tryVerify(function() {
                return win.infoDialogs().some(function(d) {
                    return d.infoMessageText === "Ошибка загрузки обновления\n\nпроверьте подключение к сети интернет!"
                })
            }, 30000)
            compare(k.quitRequests, quits)
        }

        // A whole download is handed to the installer, the program asks to
        // end for it, and the notice goes.
        function test_new_version_download_starts_the_installer() {
            var installer = "installer " + new Array(3001).join("i")
            testService.answer("downloads/", 200, installer, true)
            var asked = testService.count("downloads/")
            var quits = k.quitRequests
            k.newClientVersionFound("2.5.2")
            var o = win.infoDialogs()[0]
            var target = o.url.substring(o.url.indexOf("downloads/"))
            verify(/Velmo_v2\.5\.2\.(dmg|exe)$/.test(target))
            var askedTarget = requestsFor(target)
            mouseClick(o.downloadButtons)
            tryCompare(k, "quitRequests", quits + 1, 30000)
            compare(k.installerBytes, installer)
            // It came from the notice's address, asked for once.
            compare(requestsFor(target), askedTarget + 1)
            compare(testService.count("downloads/"), asked + 1)
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
        }

        function test_incoming_file_question_data() {
            return [
                { tag: "pdm settings", info: { fileName: "car.rokta", fileType: VelmoEnums.Settings_FileType, deviceId: VelmoEnums.Device_Rokta, url: "file:///tmp/car.rokta" },
                  text: "Настройки Rokta будут загружены из файла\n car.rokta" },
                { tag: "dash settings", info: { fileName: "a.velmo7", fileType: VelmoEnums.Settings_FileType, deviceId: VelmoEnums.Device_Velmo7, url: "u" },
                  text: "Настройки Velmo будут загружены из файла\n a.velmo7" },
                { tag: "settings other device", info: { fileName: "b", fileType: VelmoEnums.Settings_FileType, deviceId: VelmoEnums.Device_RoktaBoot, url: "u" },
                  text: "Настройки  будут загружены из файла\n b" },
                { tag: "start line", info: { fileName: "s.vsl", fileType: VelmoEnums.StartLine_FileType, deviceId: 0, url: "u" },
                  text: "Координаты стартовой линии будут загружены из файла\n s.vsl" },
                { tag: "ref lap", info: { fileName: "r.vrl", fileType: VelmoEnums.RefLap_FileType, deviceId: 0, url: "u" },
                  text: "Лучший круг будет загружен из файла\n r.vrl" },
                { tag: "logo", info: { fileName: "l.svg", fileType: VelmoEnums.UserLogoSvg_FileType, deviceId: 0, url: "u" },
                  text: "Изображение будет загружено из файла\n l.svg" },
                { tag: "log", info: { fileName: "x.vlog", fileType: VelmoEnums.Vlog_FileType, deviceId: 0, url: "u" },
                  text: "Лог будет загружен из файла\n x.vlog" },
                { tag: "unlisted", info: { fileName: "x.bin", fileType: VelmoEnums.StartLineInLog_FileType, deviceId: 0, url: "u" },
                  text: "Загрузить файл x.bin?" }
            ]
        }
        function test_incoming_file_question(data) {
            k.incomingFileSignal(data.info)
            var q = win.lastDialog
            verify(q !== null)
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, data.text)
            verify(q.isCancelBtnVisible)
        }

        // The kernel's messages shown now.
        function infoTexts() { return win.infoDialogs().map(function(d) { return d.infoMessageText }) }

        // Accepted, a power-module settings file handed to the program is
        // imported: the kernel's settings become the file's and it says so.
        // Declined, the file is released (a phone's file permission) and
        // nothing is read.
        function test_incoming_file_accept_and_cancel() {
            // A settings file of the power module whose input 4 is in mode
            // 1 or 2, then the kernel's settings changed after it.
            var pdm = k.currentPdmSettings
            var mode = pdm.inputs[3].config === 1 ? 2 : 1
            pdm.inputs[3].config = mode
            pdm.inputsHasChanges = true
            k.applyNewPdmSettings()
            var path = testLogs.scratchFolder() + "/car.rokta"
            k.exportFile(path, VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType)
            verify(testLogs.exists(path))
            k.killAllInfoMessageDialogs()
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)
            pdm.inputs[3].config = mode === 1 ? 2 : 1
            pdm.inputsHasChanges = true
            k.applyNewPdmSettings()
            var url = testLogs.fileUrl(path)
            var info = { fileName: "car.rokta", fileType: VelmoEnums.Settings_FileType, deviceId: VelmoEnums.Device_Rokta, url: url }

            k.incomingFileSignal(info)
            tryCompare(win.lastDialog, "opened", true, 30000)
            mouseClick(win.lastDialog.okBtn)
            compare(pdm.inputs[3].config, mode)
            compare(infoTexts(), ["Настройки Rokta загружены"])
            compare(k.calls, [])
            tryCompare(win, "lastDialog", null, 30000)
            k.killAllInfoMessageDialogs()
            tryVerify(function() { return win.infoDialogs().length === 0 }, 30000)

            pdm.inputs[3].config = mode === 1 ? 2 : 1
            k.incomingFileSignal(info)
            tryCompare(win.lastDialog, "opened", true, 30000)
            mouseClick(win.lastDialog.cancelBtn)
            compare(k.calls, [["ios_stop_securityScope", url]])
            compare(pdm.inputs[3].config, mode === 1 ? 2 : 1)
            compare(infoTexts(), [])
        }

        function test_phone_offline_waits_for_timer() {
            win.isMobile = true
            k.velmoStatus = 0
            var info = { fileName: "x.vlog", fileType: VelmoEnums.Vlog_FileType, deviceId: 0, url: "u" }
            k.incomingFileSignal(info)
            verify(win.isBlockImportDialog)
            verify(ev.blockImportDialogTimer.running)
            compare(win.dialogCount, 0)
            compare(win.infoDialogs().length, 1)
            verify(win.isBusyOnScreen)
            tryCompare(win, "dialogCount", 1, 30000)
            verify(!win.isBlockImportDialog)
            compare(win.lastDialog.dialogText, "Лог будет загружен из файла\n x.vlog")
            tryCompare(win, "isBusyOnScreen", false, 30000)
        }

        function test_phone_offline_sync_completed_shows_at_once() {
            win.isMobile = true
            k.velmoStatus = 0
            k.incomingFileSignal({ fileName: "x.vlog", fileType: VelmoEnums.Vlog_FileType, deviceId: 0, url: "u" })
            k.velmoStatus = 1
            k.syncCompletedSignal()
            compare(win.dialogCount, 1)
            verify(!ev.blockImportDialogTimer.running)
            verify(!win.isBlockImportDialog)
        }

        function test_export_name_on_phone() {
            win.isMobile = true
            win.wifi_device_name = "My Car"
            var d = win.showFileDialog(VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, "")
            verify(d !== null)
            compare(d.dialogTitle, "Введите имя файла")
            compare(d.dialogText, "My_Car_")
            verify(d.isTextInput)
            tryCompare(d, "opened", true, 30000)
            // The name typed replaces the one proposed, and the power
            // module's settings are written under it (in the runner's own
            // folder): the same file the kernel writes for that device.
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Return)
            verify(testLogs.exists("x"))
            var reference = testLogs.scratchFolder() + "/reference.rokta"
            k.exportFile(reference, VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType)
            verify(testLogs.fileBytes("x").length > 0)
            compare(testLogs.fileBytes("x"), testLogs.fileBytes(reference))
            compare(infoTexts()[0], "Файл сохранен успешно\nx")
            verify(testLogs.remove("x"))
        }

        // The save dialog starts on the desktop where there is one, else in
        // documents or at home; a remembered folder gone since counts as none.
        function test_save_dialog_starts_in_an_existing_folder_data() {
            return [
                { tag: "never remembered", remembered: "" },
                { tag: "gone", remembered: "file:///no/such/velmo/folder" }
            ]
        }
        function test_save_dialog_starts_in_an_existing_folder(data) {
            win.isMobile = false
            AppSettings.lastSettingsFolder = data.remembered
            // The offscreen platform's note on the system dialog's window.
            ignoreWarning("This plugin does not support propagateSizeHints()")
            var d = win.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType, false, "")
            verify(d !== null)
            compare(String(d.folder), String(FilePlaces.startFolder()))
            verify(String(d.currentFile).endsWith("/Velmo7"))
            d.close()
            d.destroy()
            AppSettings.lastSettingsFolder = ""
        }

        // A phone's import goes through its system file picker: the kernel
        // is asked to open it ("openDialog"), which a test cannot show.
        function test_import_on_phone() {
            win.isMobile = true
            win.showFileDialog(VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType, true, "")
            compare(k.calls[0], ["loadDataFromFile", "openDialog", VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType])
            compare(win.dialogCount, 0)
        }

        function test_export_name_rules_data() {
            return [
                { tag: "settings export", name: "My Car", type: VelmoEnums.Settings_FileType, imp: false, out: "My_Car_" },
                { tag: "no name, dash", name: "", type: VelmoEnums.Settings_FileType, imp: false,
                  dev: VelmoEnums.Device_Velmo7, out: "Velmo7" },
                { tag: "no name, module", name: "", type: VelmoEnums.Settings_FileType, imp: false,
                  dev: VelmoEnums.Device_Rokta, out: "Rokta" },
                { tag: "no name, start line", name: "", type: VelmoEnums.StartLine_FileType, imp: false, out: "" },
                { tag: "no name, import", name: "", type: VelmoEnums.Settings_FileType, imp: true, out: "" },
                { tag: "log export", name: "My Car", type: VelmoEnums.Vlog_FileType, imp: false, out: "" },
                { tag: "import", name: "My Car", type: VelmoEnums.Settings_FileType, imp: true, out: "" },
                { tag: "unsafe characters", name: "a\\b/c:d*e?f\"g<h>i|j\tk\u0001l\u007f", type: VelmoEnums.Settings_FileType,
                  imp: false, out: "a_b_c_d_e_f_g_h_i_j_k_l__" },
                { tag: "leading dots", name: "..car", type: VelmoEnums.Settings_FileType, imp: false, out: "car_" }
            ]
        }
        function test_export_name_rules(data) {
            win.wifi_device_name = data.name
            compare(ev.exportFileName(data.type, data.imp, "", data.dev), data.out)
        }

        function test_export_adds_missing_extension_data() {
            return [
                { tag: "left out", chosen: "file:///home/u/Rokta", filter: "файлы настроек Rokta (*.rokta)",
                  out: "file:///home/u/Rokta.rokta" },
                { tag: "given", chosen: "file:///home/u/a.velmo7", filter: "файлы настроек Velmo 7 (*.velmo7)",
                  out: "file:///home/u/a.velmo7" },
                { tag: "other extension", chosen: "file:///home/u/a.txt", filter: "файлы настроек Velmo (*.vsl)",
                  out: "file:///home/u/a.txt.vsl" },
                { tag: "no filter", chosen: "file:///home/u/a", filter: "", out: "file:///home/u/a" }
            ]
        }
        function test_export_adds_missing_extension(data) {
            compare(ev.withExtension(data.chosen, ev.filterExtension(data.filter)), data.out)
        }

        function test_file_dialog_filters_data() {
            return [
                { tag: "dash settings", dev: VelmoEnums.Device_Velmo7, type: VelmoEnums.Settings_FileType, filter: "файлы настроек Velmo 7 (*.velmo7)" },
                { tag: "pdm settings", dev: VelmoEnums.Device_Rokta, type: VelmoEnums.Settings_FileType, filter: "файлы настроек Rokta (*.rokta)" },
                { tag: "log", dev: 0, type: VelmoEnums.Vlog_FileType, filter: "файлы логов Velmo (*.vlog)" },
                { tag: "start line", dev: 0, type: VelmoEnums.StartLine_FileType, filter: "файлы настроек Velmo (*.vsl)" },
                { tag: "start line in log", dev: 0, type: VelmoEnums.StartLineInLog_FileType, filter: "файлы настроек Velmo (*.vsl)" },
                { tag: "ref lap", dev: 0, type: VelmoEnums.RefLap_FileType, filter: "файлы настроек Velmo (*.vrl)" },
                { tag: "ref lap in log", dev: 0, type: VelmoEnums.RefLapInLog_FileType, filter: "файлы настроек Velmo (*.vrl)" },
                { tag: "logo", dev: 0, type: VelmoEnums.UserLogoSvg_FileType, filter: "файлы SVG (*.svg)" },
                { tag: "other", dev: 0, type: 0, filter: null }
            ]
        }
        function test_file_dialog_filters(data) {
            var s = ev.fileDialogSetup(data.dev, data.type)
            if (data.filter === null)
                compare(s, null)
            else
                compare(s.filter, data.filter)
        }

        function test_access_point_answer_data() {
            return [
                { tag: "name and password", text: "My Car:secret123", name: "My Car" },
                { tag: "more colons", text: "a:b:c", name: "a" },
                { tag: "div", text: "<div>x:y</div>", name: "" },
                { tag: "no colon", text: "hello", name: "" },
                { tag: "empty", text: "", name: "" }
            ]
        }
        function test_access_point_answer(data) {
            compare(ev.accessPointNameFromAnswer(data.text), data.name)
        }

        function test_access_point_request_over_wifi() {
            var port = testHttp.serve("My Car:pass")
            ev.accessPointPageUrl = "http://127.0.0.1:" + port + "/getData.htm"
            var before = testHttp.requests
            k.dev_conn_type = VelmoEnums.Connection_Wifi
            win.wifi_device_name = "old"
            k.velmoStatusChangedSignal()
            compare(win.wifi_device_name, "")
            tryCompare(win, "wifi_device_name", "My Car", 30000)
            compare(testHttp.requests, before + 1)
            verify(testHttp.lastRequest.indexOf("GET /getData.htm") === 0)
            verify(/Content-Encoding: UTF-8/i.test(testHttp.lastRequest))
            // Offline: cleared at once, and not over Wi-Fi no request.
            k.dev_conn_type = 1
            k.velmoStatusChangedSignal()
            compare(win.wifi_device_name, "")
            compare(ev._apRequest, null)
        }

        function test_access_point_late_answer_is_dropped() {
            var port = testHttp.serve("Late:pass", false)
            ev.accessPointPageUrl = "http://127.0.0.1:" + port + "/getData.htm"
            var before = testHttp.requests
            k.dev_conn_type = VelmoEnums.Connection_Wifi
            k.velmoStatusChangedSignal()
            tryCompare(testHttp, "requests", before + 1, 30000)
            verify(ev._apRequest !== null)
            k.dev_conn_type = 1
            k.velmoStatusChangedSignal()
            compare(ev._apRequest, null)
            compare(win.wifi_device_name, "")
        }

        function test_access_point_timeout() {
            var port = testHttp.serve("Never:pass", false)
            ev.accessPointPageUrl = "http://127.0.0.1:" + port + "/getData.htm"
            ev.accessPointTimeout = 300
            k.dev_conn_type = VelmoEnums.Connection_Wifi
            k.velmoStatusChangedSignal()
            verify(ev._apRequest !== null)
            tryCompare(ev, "_apRequest", null, 30000)
            compare(win.wifi_device_name, "")
            ev.accessPointTimeout = 5000
        }

        function test_warning_closed_starts_timer_once() {
            var fired = win.warningTimer.fired
            var runningChanges = 0
            var count = function() { runningChanges++ }
            win.warningTimer.runningChanged.connect(count)
            win.warningDialogClosed()
            verify(win.warningTimer.running)
            compare(runningChanges, 1)
            // Further closes while it runs neither restart nor stop it.
            win.warningDialogClosed()
            win.warningDialogClosed()
            compare(runningChanges, 1)
            tryCompare(win.warningTimer, "fired", fired + 1, 30000)
            verify(!win.warningTimer.running)
            compare(runningChanges, 2)
            win.warningTimer.runningChanged.disconnect(count)
        }

        function test_focus_and_config_signals() {
            k.incomingEvent_focusWindow_signal()
            compare(win.windowUtils.raised, 1)
            var before = win.logWarnings
            k.newConfigDownloadedFromVelmo()
            compare(win.logWarnings, before + 1)
        }

        // The module's password request opens its one dialog.
        function test_password_request_opens_one_dialog() {
            var n = win.children.length
            k.showPdmSettingsPasswordDialog(true)
            compare(win.children.length, n + 1)
        }

        // A log handed to the program opens its laps page as an outside file.
        function test_incoming_log_opens_its_laps_page() {
            var path = testLogs.scratchFolder() + "/a.vlog"
            verify(testLogs.writeNoGpsLog(path))
            k.incomingVlog_signal(path)
            var page = findChild(win, "LapsLogDialog")
            verify(page)
            compare(page.logFilePath, path)
            verify(page.isExternalFile)
            // The kernel has read the log: it has no GPS channel.
            compare(page.lapsErrorString, "Данные GPS не найдены\nв данном лог файле!")
            page.destroy()
            tryVerify(function() { return findChild(win, "LapsLogDialog") === null }, 30000)
            verify(k.callsOf("ios_stop_securityScope").length > 0)
        }
    }
}
