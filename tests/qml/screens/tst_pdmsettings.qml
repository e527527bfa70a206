import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The power module's settings menu and its settings password dialog, with
// the real kernel on the fake power module.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // SHA-512 of "abc" (the standard's own example).
    readonly property string abcDigest: "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                        + "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"

    // The fake plays the power module for this file only.
    Component.onCompleted: testDevice.playModule(true)
    Component.onDestruction: testDevice.playModule(false)

    SignalSpy { id: syncAsked; target: win.kernel; signalName: "showSyncDiaglog" }
    SignalSpy { id: passwordAsked; target: win.kernel; signalName: "showPdmSettingsPasswordDialog" }

    TestCase {
        name: "PdmSettingsMenu"
        when: windowShown && win.ready

        property var page: null
        readonly property var pdm: DevSettings.pdm

        function online() {
            tryVerify(function() { return win.kernel.velmoStatus === 1 && win.kernel.deviceId === VelmoEnums.Device_Rokta },
                      30000)
        }

        function init() {
            failOnWarning(/.*/)
            online()
            pdm.reloadFromStruct()
            pdm.hasChanges = false
        }

        function cleanup() {
            if (H.alive(page))
                page.destroy()
            page = null
            for (var i = win.data.length - 1; i >= 0; --i) {
                if (win.data[i].isSetPassword !== undefined)
                    win.data[i].destroy()
            }
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
            syncAsked.clear()
            passwordAsked.clear()
        }

        function openMenu() {
            page = win.open("PdmSettingsDialog", {})
            verify(page !== null)
            compare(page.pdmSettingsModel.count, 16)
            return page
        }

        // Rows beyond the visible ones are built in the list's cache, later.
        function row(idd) {
            tryVerify(function() { return page.rowOf(idd) !== null }, 30000, "row " + idd)
            return page.rowOf(idd)
        }

        // Stores other's fields with no change flag, then opens the menu.
        function openWith(fields) {
            for (var k in fields)
                pdm.other[k] = fields[k]
            pdm.hasChanges = false
            return openMenu()
        }

        function passwordDialogs() {
            var out = []
            for (var i = 0; i < win.data.length; ++i) {
                if (win.data[i].isSetPassword !== undefined && H.alive(win.data[i]))
                    out.push(win.data[i])
            }
            return out
        }

        function test_rows_in_order() {
            openWith({ isPasswordProtectionSet: false, pwmFreq: 13000, canbusBaud: 3 })
            compare(page.dialogTitle.text, "Настройки PDM")
            var expected = [
                [0, "Текущее состояние"], [1, "Входы"], [2, "Выходы"], [3, "Кейпад"], [16, "Размыкатель   ->"],
                [4, "Глобальные функции и счетчики"], [15, "Can связь, скорость   ->"], [5, "Can прием  ->"],
                [6, "Can передача"], [14, "Частота PWM выходов"], [13, "WIFI"], [11, "Обновление прошивки PDM"],
                [18, "Установить парольную защиту настроек"], [8, "Сбросить настройки PDM"],
                [10, "Загрузить настройки PDM из файла"], [9, "Сохранить настройки PDM в файл"]
            ]
            var states = { 5: "canInput", 16: "masterSwitch", 14: "pwm", 15: "canEcu" }
            for (var i = 0; i < expected.length; ++i) {
                compare(page.pdmSettingsModel.get(i).idd, expected[i][0])
                var r = row(expected[i][0])
                compare(r.titleLabel.text, expected[i][1])
                compare(r.rowState, states[expected[i][0]] || "basic")
                compare(r.arrow.visible, r.rowState !== "pwm" && r.rowState !== "canEcu")
            }
            verify(!row(VelmoEnums.PdmSettings_CanInput).clickable)
            compare(row(VelmoEnums.PdmSettings_CanInput).filtersButton.text, "CAN Фильтры")
            compare(row(VelmoEnums.PdmSettings_CanInput).dataButton.text, "Прием\nданных")
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)

            pdm.other.isPasswordProtectionSet = true
            compare(row(VelmoEnums.PdmSettings_Password).titleLabel.text, "Парольная защита настроек уже установлена")
        }

        function test_can_speed_data() {
            return [
                { tag: "1 Mbit", stored: 3, text: "1 Mbit", enabled: true },
                { tag: "125", stored: 0, text: "125 kbps", enabled: true },
                { tag: "disabled 255", stored: 255, text: "125 kbps", enabled: false },
            ]
        }
        function test_can_speed(data) {
            openWith({ canbusBaud: data.stored, pwmFreq: 13000 })
            var combo = row(VelmoEnums.PdmSettings_Ecu).canCombo
            compare(combo.enabled, data.enabled)
            compare(combo.currentText, data.text)
            compare(combo.opacity, data.enabled ? 1 : 0.5)
            verify(!pdm.hasChanges)
            if (!data.enabled)
                return
            combo.activated(1)
            compare(pdm.other.canbusBaud, 1)
            verify(pdm.otherHasChanges)
            verify(page.applyButtonRight.visible)
        }

        function test_ecu_protocol() {
            openWith({ ecuProtocol: 0, pwmFreq: 13000 })
            var combo = row(VelmoEnums.PdmSettings_Ecu).ecuCombo
            verify(combo.enabled)
            compare(combo.currentText, "Не выбрано")
            compare(page.ecuModel.get(0).idd, 0)
            var second = page.ecuModel.get(1).idd
            combo.activated(1)
            compare(pdm.other.ecuProtocol, second)
            verify(pdm.otherHasChanges)
            page.destroy()

            openWith({ ecuProtocol: 250, pwmFreq: 13000 })
            verify(!row(VelmoEnums.PdmSettings_Ecu).ecuCombo.enabled)
            compare(pdm.other.ecuProtocol, 250)
            verify(!pdm.hasChanges)
        }

        function test_pwm_frequency() {
            openWith({ pwmFreq: 13000 })
            var spin = row(VelmoEnums.PdmSettings_Pwm).pwmSpinBox
            compare(spin.value, 13000)
            compare(spin.units, "Гц")
            verify(!pdm.hasChanges)
            spin.stepPlus()
            compare(pdm.other.pwmFreq, 13100)
            verify(pdm.otherHasChanges)
            spin.value = 100
            spin.stepMinus()
            compare(pdm.other.pwmFreq, 2)
            spin.stepPlus()
            compare(pdm.other.pwmFreq, 3)
            spin.value = 99
            spin.stepPlus()
            spin.stepPlus()
            compare(pdm.other.pwmFreq, 200)
        }

        function test_pwm_frequency_replaced_data() {
            return [
                { tag: "not set", stored: 0, shown: 17000 },
                { tag: "above", stored: 30000, shown: 25000 },
                { tag: "below", stored: 1, shown: 2 },
            ]
        }
        function test_pwm_frequency_replaced(data) {
            openWith({ pwmFreq: data.stored })
            compare(row(VelmoEnums.PdmSettings_Pwm).pwmSpinBox.value, data.shown)
            compare(pdm.other.pwmFreq, data.shown)
            verify(pdm.otherHasChanges)
            verify(page.applyButtonRight.visible)
        }

        function test_master_switch_description() {
            var bit = 1 << VelmoEnums.PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled
            openWith({ pdmOtherSettingConfigBits: 0, pwmFreq: 13000 })
            var r = row(VelmoEnums.PdmSettings_MasterSwitch)
            compare(r.description.text, " условие не назначено")
            pdm.other.masterShutdownFunctionId = 7
            pdm.other.pdmOtherSettingConfigBits = bit
            compare(r.description.text, "Все выходы, будут выключены при условии:<br><font color='#000000'>"
                    + win.getPdmFunctionDescription(7) + "</font>")
        }

        function test_password_row_data() {
            return [
                { tag: "not set", isSet: false },
                { tag: "set", isSet: true },
            ]
        }
        function test_password_row(data) {
            openWith({ isPasswordProtectionSet: data.isSet, pwmFreq: 13000 })
            page.rowClicked(VelmoEnums.PdmSettings_Password)
            if (data.isSet) {
                compare(syncAsked.count, 1)
                compare(syncAsked.signalArguments[0][0], true)
                compare(passwordAsked.count, 0)
            } else {
                compare(passwordAsked.count, 1)
                compare(passwordAsked.signalArguments[0][0], true)
                compare(syncAsked.count, 0)
                // The window opens the dialog in set mode.
                compare(passwordDialogs().length, 1)
                verify(passwordDialogs()[0].isSetPassword)
            }
        }

        function test_reset_online() {
            AppSettings.canInputMessagesIdFormatIsHex = [true, false]
            AppSettings.canOutputMessagesIdFormatIsHex = [true]
            AppSettings.canInputMessagesIdFormatIsHexDash = [true]
            var bit = 1 << VelmoEnums.PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled
            openWith({ canbusBaud: 0, ecuProtocol: 0, pwmFreq: 500, pdmOtherSettingConfigBits: bit })
            row(VelmoEnums.PdmSettings_Ecu).ecuCombo.activated(1)
            verify(pdm.hasChanges)
            testDevice.clearFrames()
            win.lastQuestion = null
            page.rowClicked(VelmoEnums.PdmSettings_ResetSettings)
            var q = win.lastQuestion
            verify(q)
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "Вы действительно хотите сбросить настройки PDM?")
            tryVerify(function() { return testScene.uncovered(q.okBtn) }, 30000)
            mouseClick(q.okBtn)
            compare(AppSettings.canInputMessagesIdFormatIsHex, [])
            compare(AppSettings.canOutputMessagesIdFormatIsHex, [])
            compare(AppSettings.canInputMessagesIdFormatIsHexDash, [true])
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)
            // The rows are built anew from the factory settings.
            compare(row(VelmoEnums.PdmSettings_Ecu).canCombo.currentText, "1 Mbit")
            compare(row(VelmoEnums.PdmSettings_Ecu).ecuCombo.currentText, "Не выбрано")
            compare(row(VelmoEnums.PdmSettings_Pwm).pwmSpinBox.value, 13000)
            compare(row(VelmoEnums.PdmSettings_MasterSwitch).description.text, " условие не назначено")
            compare(row(VelmoEnums.PdmSettings_Password).titleLabel.text, "Установить парольную защиту настроек")
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.PdmDEFAULTCommonSettings).length === 1 },
                      30000)
            var sent = testDevice.framesOf(0, VelmoEnums.PdmDEFAULTCommonSettings)[0]
            verify(testDevice.pdmImageSound(sent.data))
        }

        function test_reset_declined_keeps_everything() {
            AppSettings.canInputMessagesIdFormatIsHex = [true]
            openWith({ canbusBaud: 0, pwmFreq: 500 })
            win.lastQuestion = null
            page.rowClicked(VelmoEnums.PdmSettings_ResetSettings)
            var q = win.lastQuestion
            tryVerify(function() { return testScene.uncovered(q.cancelBtn) }, 30000)
            mouseClick(q.cancelBtn)
            compare(AppSettings.canInputMessagesIdFormatIsHex, [true])
            compare(pdm.other.canbusBaud, 0)
            compare(pdm.other.pwmFreq, 500)
        }

        function test_current_state_row() {
            openWith({ pwmFreq: 13000 })
            win.isPdmSettingsOnScreen = true
            // The row asks for the live data only over a live link.
            online()
            testDevice.clearFrames()
            page.rowClicked(VelmoEnums.PdmSettings_CurrentState)
            verify(!win.isPdmSettingsOnScreen)
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.PdmStartRealTimeDataLoop).length >= 1 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.PdmStartRealTimeDataLoop)[0].parameter, 1)
        }

        function test_file_rows() {
            openWith({ pwmFreq: 13000 })
            win.fileDialogCalls = []
            page.rowClicked(VelmoEnums.PdmSettings_LoadSettingsFromFile)
            page.rowClicked(VelmoEnums.PdmSettings_SaveSettingToFile)
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, true, ""],
                                          [VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, ""]])
        }

        // The arrows walk the rows, the current one shows a frame, and
        // Return opens it as a click does.
        function test_keyboard_walks_the_menu() {
            // A busy veil of an earlier request would take the keys.
            tryVerify(function() { return !win.isBusyOnScreen && H.overlaysLeft(win) === 0 }, 30000)
            openWith({ pwmFreq: 13000 })
            tryCompare(page, "opacity", 1, 30000)
            // The page puts the keyboard on its list when it opens.
            tryVerify(function() { return page.menuListView.activeFocus }, 30000)
            var target = -1
            for (var i = 0; i < page.pdmSettingsModel.count; ++i)
                if (page.pdmSettingsModel.get(i).idd === VelmoEnums.PdmSettings_SaveSettingToFile)
                    target = i
            verify(target > 0)
            for (var k = 0; k < target; ++k)
                keyClick(Qt.Key_Down)
            compare(page.menuListView.currentIndex, target)
            verify(row(VelmoEnums.PdmSettings_SaveSettingToFile).keyboardCurrent)
            win.fileDialogCalls = []
            keyClick(Qt.Key_Return)
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, ""]])
        }

        function test_apply_button_applies() {
            openWith({ pwmFreq: 13000 })
            row(VelmoEnums.PdmSettings_Pwm).pwmSpinBox.stepPlus()
            verify(page.applyButtonRight.visible)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            verify(!pdm.hasChanges)
            verify(H.alive(page))
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length >= 1 }, 30000)
            var image = testDevice.framesOf(0, VelmoEnums.PdmCommonSettings)[0].data
            // pwmFreq, little-endian, at bytes 10..11.
            compare(image[10] + 256 * image[11], 13100)
        }
    }

    TestCase {
        name: "PdmPasswordDialog"
        when: windowShown && win.ready

        property var dialog: null

        function init() {
            failOnWarning(/.*/)
            tryVerify(function() { return win.kernel.velmoStatus === 1 && win.kernel.deviceId === VelmoEnums.Device_Rokta },
                      30000)
        }
        function cleanup() {
            if (H.alive(dialog))
                dialog.destroy()
            dialog = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function open(isSet) {
            dialog = win.make(ScreenOpener.url("PdmPasswordSettingsDialog"), { isSetPassword: isSet })
            verify(dialog !== null)
            return dialog
        }

        // Typed one character at a time, each edit through the validator.
        function type(field, text) {
            field.clear()
            for (var i = 0; i < text.length; ++i)
                field.insert(field.text.length, text[i])
        }

        function test_texts_data() {
            return [
                { tag: "set", isSet: true, title: "Установить парольную защиту на доступ к настройкам?",
                  prompt: "введите пароль дважды", second: true },
                { tag: "enter", isSet: false, title: "Введите пароль, чтобы получить доступ к настройкам",
                  prompt: "введите пароль", second: false },
            ]
        }
        function test_texts(data) {
            open(data.isSet)
            compare(dialog.dialogTitle.text, data.title)
            compare(dialog.dialogText.text, data.prompt)
            compare(dialog.password2Field.visible, data.second)
            compare(dialog.saveButton.text, "ОК")
            compare(dialog.cancelButton.text, "Отмена")
            compare(dialog.passwordField.echoMode, TextInput.Password)
            compare(dialog.passwordField.maximumLength, 30)
            verify(!dialog.saveButton.enabled)
        }

        function test_ok_rule_data() {
            return [
                { tag: "set, equal 3", isSet: true, a: "abc", b: "abc", ok: true },
                { tag: "set, equal 2", isSet: true, a: "ab", b: "ab", ok: false },
                { tag: "set, case differs", isSet: true, a: "abC", b: "abc", ok: false },
                { tag: "set, second empty", isSet: true, a: "abcd", b: "", ok: false },
                { tag: "enter, 3", isSet: false, a: "a_1", b: "", ok: true },
                { tag: "enter, 2", isSet: false, a: "a1", b: "", ok: false },
                { tag: "enter, second ignored", isSet: false, a: "abc", b: "xyz", ok: true },
            ]
        }
        function test_ok_rule(data) {
            open(data.isSet)
            type(dialog.passwordField, data.a)
            type(dialog.password2Field, data.b)
            compare(dialog.saveButton.enabled, data.ok)
            compare(dialog.saveButton.opacity, data.ok ? 1 : 0.5)
        }

        function test_refused_characters() {
            open(true)
            type(dialog.passwordField, "ab- cЖ_9")
            compare(dialog.passwordField.text, "abc_9")
            verify(Qt.colorEqual(dialog.passwordField.color, "black"))
            type(dialog.passwordField, "a".repeat(31))
            compare(dialog.passwordField.text.length, 30)
        }

        function test_set_online_sends_the_digest() {
            var pdm = DevSettings.pdm
            open(true)
            type(dialog.passwordField, "abc")
            type(dialog.password2Field, "abc")
            testDevice.clearFrames()
            verify(dialog.saveButton.enabled)
            // The button's own signal: a click could land before the
            // dialog's fade-in has settled on a loaded machine.
            dialog.saveButton.clicked()
            verify(pdm.other.isPasswordProtectionSet)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length >= 1 }, 30000)
            var frame = testDevice.framesOf(0, VelmoEnums.PdmCommonSettings)[0]
            var image = frame.data
            verify((image[19] & 0x80) !== 0)
            var hex = ""
            for (var i = 20; i < 84; ++i)
                hex += (image[i] < 16 ? "0" : "") + image[i].toString(16)
            compare(hex, root.abcDigest)
            compare(frame.passwordHash, root.abcDigest)
            verify(testDevice.pdmImageSound(image))
            verify(pdm.other.isPasswordProtectionSet)
            verify(!pdm.hasChanges)
            tryVerify(function() { return !H.alive(dialog) }, 30000)
        }

        function test_cancel_sends_nothing() {
            open(true)
            type(dialog.passwordField, "abcd")
            type(dialog.password2Field, "abcd")
            testDevice.clearFrames()
            var before = DevSettings.pdm.other.isPasswordProtectionSet
            // A click reaches the button once nothing covers it (a busy veil
            // of the link's own requests may stand over it a while).
            tryVerify(function() { return testScene.uncovered(dialog.cancelButton) }, 60000)
            mouseClick(dialog.cancelButton)
            tryVerify(function() { return !H.alive(dialog) }, 30000)
            compare(DevSettings.pdm.other.isPasswordProtectionSet, before)
            compare(testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length, 0)
        }

        // Runs last: the link goes down.
        function test_zz_set_offline_is_refused() {
            open(true)
            type(dialog.passwordField, "xyz")
            type(dialog.password2Field, "xyz")
            testDevice.dropClient()
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
            testDevice.clearFrames()
            verify(dialog.saveButton.enabled)
            dialog.saveButton.clicked()
            var infos = H.infoOverlays(win).filter(function(i) {
                return i.infoMessageText === "Ошибка, Пароль НЕ установлен" })
            compare(infos.length, 1)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length, 0)
        }
    }
}
