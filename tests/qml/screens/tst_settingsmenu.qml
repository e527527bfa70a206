import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The dash settings menu with the real settings and kernel on the fake dash.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "SettingsMenu"
        when: windowShown && win.ready

        property var page: null
        readonly property var dash: DevSettings.dash

        function init() {
            failOnWarning(/.*/)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            dash.reloadFromStruct()
            dash.hasChanges = false
            page = win.open("BasicSettingsDialog", { kernel: win.kernel })
            verify(page !== null)
            compare(page.settingsModel.count, 22)
        }

        function cleanup() {
            if (page && H.alive(page.gpsHints))
                page.gpsHints.destroy()
            if (page)
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function row(idd) {
            var r = page.rowOf(idd)
            verify(r !== null, "row " + idd)
            return r
        }

        // Sets the sources of the sensors as stored, with no change flag.
        function setSources(ids, source) {
            for (var i = 0; i < ids.length; ++i)
                dash.sensors[ids[i]].inputDataSource = source[i]
            dash.hasChanges = false
            page.reloadAll()
        }

        function test_rows_in_order() {
            compare(page.dialogTitle.text, "меню настроек")
            var expected = [
                [0, "Язык"], [2, "Предупреждения"], [17, "Настройка данных всех показателей"],
                [18, "Настройка значков индикаторов(лампы)"], [24, "Кейпад"], [1, "Связь с Ecu, CAN 1 или RS232"],
                [21, "Can 1 Скорость"], [19, "Can 1 прием ->"], [22, "Can 1 передача"],
                [23, "Встроенные функции и действия"], [5, "Выходы для вентиляторов и прочего"],
                [6, "Пользовательские датчики"], [7, "Пользовательские показатели"], [8, "WIFI"],
                [9, "Обновление прошивки Velmo"], [10, "Модуль расширения логических входов"],
                [11, "Модуль GPS, CAN 2"], [12, "Модуль EGT -> CAN 1 или CAN 2"], [14, "Сбросить настройки Velmo"],
                [16, "Загрузить настройки Velmo из файла"], [15, "Сохранить настройки Velmo в файл"],
                [20, "Логотип, заставка"]
            ]
            for (var i = 0; i < expected.length; ++i) {
                compare(page.settingsModel.get(i).idd, expected[i][0])
                compare(page.settingsModel.get(i).title, expected[i][1])
            }
            // Building the rows wrote nothing.
            verify(!dash.hasChanges)
            verify(!page.applyButtonRight.visible)
        }

        function test_can_speed_data() {
            return [
                { tag: "off", stored: -1, row: 0, choose: 3, to: 2 },
                { tag: "125", stored: 0, row: 1, choose: 0, to: -1 },
                { tag: "250", stored: 1, row: 2, choose: 4, to: 3 },
                { tag: "500", stored: 2, row: 3, choose: 1, to: 0 },
                { tag: "1M", stored: 3, row: 4, choose: 2, to: 1 },
            ]
        }
        function test_can_speed(data) {
            dash.commonSettings.can1BaudId = data.stored
            dash.hasChanges = false
            page.reloadAll()
            var combo = row(VelmoEnums.Settings_CanBus).itemCombo
            verify(combo.enabled)
            compare(combo.currentIndex, data.row)
            combo.activated(data.choose)
            compare(dash.commonSettings.can1BaudId, data.to)
            verify(dash.commonSettingsHasChanges)
            verify(page.applyButtonRight.visible)
        }

        function test_unknown_can_speed_leaves_the_selector_disabled() {
            dash.commonSettings.can1BaudId = 5
            dash.hasChanges = false
            page.reloadAll()
            verify(!row(VelmoEnums.Settings_CanBus).itemCombo.enabled)
            compare(dash.commonSettings.can1BaudId, 5)
            verify(!dash.hasChanges)
        }

        function test_egt_count_data() {
            var egt = VelmoEnums.InputSourceEgtModule
            return [
                { tag: "0 releases the module's", from: [egt, 2], count: 0, to: [0, 2] },
                { tag: "0 keeps others", from: [2, 3], count: 0, to: [2, 3] },
                { tag: "1 takes the first", from: [2, 3], count: 1, to: [egt, 3] },
                { tag: "1 frees the second", from: [egt, egt], count: 1, to: [egt, 0] },
                { tag: "2 takes both", from: [2, 3], count: 2, to: [egt, egt] },
                { tag: "8 takes both", from: [egt, 1], count: 8, to: [egt, egt] },
            ]
        }
        function test_egt_count(data) {
            var ids = [VelmoEnums.ExhaustTemp_index, VelmoEnums.ExhaustTemp2_index]
            setSources(ids, data.from)
            row(VelmoEnums.Settings_ModuleEGT).itemCombo.activated(data.count)
            compare(dash.sensors[6].inputDataSource, data.to[0])
            compare(dash.sensors[22].inputDataSource, data.to[1])
            compare(dash.commonSettings.egt2canSensorsCount, data.count)
            verify(dash.commonSettingsHasChanges)
            compare(dash.sensorsHasChanges, data.from[0] !== data.to[0] || data.from[1] !== data.to[1])
        }

        function test_egt_apply_sends_the_whole_image() {
            setSources([6, 22], [2, 3])
            row(VelmoEnums.Settings_ModuleEGT).itemCombo.activated(1)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            verify(!dash.hasChanges)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.AllData).length === 1 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length, 0)
            compare(testDevice.framesOf(0, VelmoEnums.AllSensorData).length, 0)
        }

        function test_gps_switch() {
            var gps = [VelmoEnums.GPS_Speed_index, VelmoEnums.GSensorX_index, VelmoEnums.GSensorY_index]
            setSources(gps, [0, 0, 0])
            var r = row(VelmoEnums.Settings_ModuleGPS)
            var sw = r.itemCheckBox
            verify(!sw.checked && sw.enabled)
            sw.checked = true
            sw.toggled()
            for (var i = 0; i < gps.length; ++i)
                compare(dash.sensors[gps[i]].inputDataSource, VelmoEnums.InputSourceGpsModule)
            verify(dash.sensorsHasChanges)
            // The arrow comes in; its end opens the hints.
            tryVerify(function() { return H.alive(page.gpsHints) }, 30000)
            compare(page.gpsHints.hintsCount, 3)
            compare(page.gpsHints.hintsPath, "qrc:/VELMO/images/hints/gps_hints/gps_hint_")
            sw.checked = false
            sw.toggled()
            for (i = 0; i < gps.length; ++i)
                compare(dash.sensors[gps[i]].inputDataSource, VelmoEnums.InputSourceNo)
        }

        function test_language() {
            dash.commonSettings.isRu = 1
            dash.hasChanges = false
            page.reloadAll()
            var combo = row(VelmoEnums.Settings_Language).itemCombo
            compare(combo.currentIndex, 0)
            combo.activated(0)
            verify(!dash.hasChanges)
            combo.activated(1)
            compare(dash.commonSettings.isRu, 0)
            verify(dash.commonSettingsHasChanges)
        }

        function test_ecu_choice_hints_the_can_speed() {
            var r = row(VelmoEnums.Settings_Ecu)
            r.itemCombo.activated(3)
            compare(dash.commonSettings.currEcuProtocol, 3)
            verify(dash.commonSettingsHasChanges)
            verify(row(VelmoEnums.Settings_CanBus).selectorPulse.running)
            verify(r.arrowIn.running)
        }

        function test_file_rows_open_the_file_dialog() {
            win.fileDialogCalls = []
            page.rowClicked(row(VelmoEnums.Settings_ImportFile))
            page.rowClicked(row(VelmoEnums.Settings_ExportFile))
            compare(win.fileDialogCalls, [[0, 1, true, ""], [0, 1, false, ""]])
        }

        function test_reset() {
            dash.commonSettings.can1BaudId = 0
            dash.commonSettingsHasChanges = true
            win.kernel.applyNewVelmoSettings()
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length > 0 }, 30000)
            AppSettings.canInputMessagesIdFormatIsHexDash = [1, 0]
            AppSettings.canOutputMessagesIdFormatIsHexDash = [1]
            testDevice.clearFrames()
            page.rowClicked(row(VelmoEnums.Settings_RESET))
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Вы действительно хотите сбросить настройки Velmo?")
            verify(q.isCancelBtnVisible)
            q.acceptClicked()
            // The defaults are stored and shown; only the screen is sent.
            compare(dash.commonSettings.can1BaudId, 3)
            compare(page.rowOf(VelmoEnums.Settings_CanBus).itemCombo.currentIndex, 4)
            compare(AppSettings.canInputMessagesIdFormatIsHexDash.length, 0)
            compare(AppSettings.canOutputMessagesIdFormatIsHexDash.length, 0)
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.ChangeScreen).length === 1 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.ChangeScreen)[0].parameter, win.kernel.curSkinMode)
            var data = testDevice.frames().filter(function(f) { return f.action === 0 })
            compare(data.length, 0)
        }

        // The arrows walk the rows, the current one shows a frame, and
        // Return opens it as a click does.
        function test_keyboard_walks_the_menu() {
            tryCompare(page, "opacity", 1, 30000)
            verify(page.settingsList.activeFocus)
            compare(page.settingsList.currentIndex, 0)
            for (var i = 0; i < 18; ++i)
                keyClick(Qt.Key_Down)
            compare(page.settingsList.currentIndex, 18)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Down)
            var r = row(VelmoEnums.Settings_RESET)
            verify(r.keyboardCurrent)
            compare(r.border.width, 3)
            verify(!row(VelmoEnums.Settings_Language).keyboardCurrent)
            var before = H.questions(win).length
            keyClick(Qt.Key_Return)
            tryVerify(function() { return H.questions(win).length === before + 1 }, 30000)
            compare(H.last(H.questions(win)).dialogText, "Вы действительно хотите сбросить настройки Velmo?")
        }

        function test_logo_needs_the_dash() {
            var r = row(VelmoEnums.Settings_Logo)
            win.kernel.velmoStatus = 0
            r.logoRemoveButton.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "Нужно быть подключенным к Velmo")
            verify(!q.isCancelBtnVisible)
            win.fileDialogCalls = []
            r.logoLoadButton.clicked()
            compare(win.fileDialogCalls.length, 0)
            H.clearOverlays(win)
        }

        function test_logo_remove_and_load() {
            var r = row(VelmoEnums.Settings_Logo)
            testDevice.clearFrames()
            r.logoRemoveButton.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Вы действительно хотите удалить заставку?")
            q.acceptClicked()
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.RemoveUserLogo).length === 1 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.RemoveUserLogo)[0].parameter, 0)
            win.fileDialogCalls = []
            r.logoLoadButton.clicked()
            compare(win.fileDialogCalls, [[0, VelmoEnums.UserLogoSvg_FileType, true, ""]])
            r.logoInfoButton.clicked()
            var info = H.last(H.infoOverlays(win))
            compare(info.busyTimeout, 20000)
            verify(info.ignoreHideBusy)
        }

        function test_back_asks_about_changes_data() {
            return [
                { tag: "apply", accept: true, isRu: 0 },
                { tag: "drop", accept: false, isRu: 1 },
            ]
        }
        function test_back_asks_about_changes(data) {
            page.destroy()
            dash.commonSettings.isRu = 1
            dash.commonSettingsHasChanges = true
            win.kernel.applyNewVelmoSettings()
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            var stack = win.open("Settings", {})
            tryVerify(function() { return stack.currentItem !== null }, 30000)
            page = stack.currentItem
            verify(page.settingsModel !== undefined)
            page.rowOf(VelmoEnums.Settings_Language).itemCombo.activated(1)
            verify(dash.hasChanges)
            page.customBackButtonAction()
            var q = H.last(H.questions(win))
            compare(q.dialogText, "Применить изменения?")
            compare(q.acceptBtnText, "Применить")
            compare(q.cancelBtnText, "Нет, Удалить")
            if (data.accept)
                q.acceptClicked()
            else
                q.cancelClicked()
            compare(dash.commonSettings.isRu, data.isRu)
            verify(!dash.hasChanges)
            page = null
            tryVerify(function() { return !H.alive(stack) }, 30000)
        }
    }
}
