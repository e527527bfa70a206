import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        id: tc
        name: "MessageDialog"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property int acceptedRuns: 0
        property int canceledRuns: 0
        property var lastSeen: null

        function init() {
            failOnWarning(/.*/)
            acceptedRuns = 0
            canceledRuns = 0
            lastSeen = null
        }

        function cleanup() {
            if (win.lastDialog)
                win.lastDialog.destroy()
            tryCompare(win, "lastDialog", null, 30000)
        }

        function open(props, handlers) {
            var d = win.createDialog(props, handlers)
            verify(d !== null)
            tryCompare(d, "opened", true, 30000)
            return d
        }

        function onAcc(d) { acceptedRuns++; lastSeen = { text: d.dialogText, i: d.intValue, f: d.floatValue } }
        function onCan(d) { canceledRuns++ }

        function test_notice_accepts_by_return_and_closes() {
            var d = open({ dialogTitle: "Внимание", dialogText: "Файл сохранён" }, onAcc)
            compare(d.okBtn.text, "Ок")
            verify(!d.cancelBtn.visible)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
            tryCompare(win, "lastDialog", null, 30000)
        }

        function test_notice_click_without_handler() {
            var d = open({ dialogText: "x" })
            compare(d.dialogTitle, "Внимание!")
            mouseClick(d.okBtn)
            tryCompare(win, "lastDialog", null, 30000)
        }

        function test_question_return_does_nothing_cancel_runs_handler() {
            var d = open({ dialogText: "?", isCancelBtnVisible: true }, { accepted: onAcc, canceled: onCan })
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(acceptedRuns, 0)
            verify(win.lastDialog !== null)
            compare(d.cancelBtn.text, "Отмена")
            mouseClick(d.cancelBtn)
            compare(canceledRuns, 1)
            compare(acceptedRuns, 0)
            tryCompare(win, "lastDialog", null, 30000)
        }

        function test_short_form_cancel_runs_nothing() {
            var d = open({ isCancelBtnVisible: true }, onAcc)
            mouseClick(d.cancelBtn)
            compare(acceptedRuns, 0)
            tryCompare(win, "lastDialog", null, 30000)
        }

        function test_corner_button_runs_no_handler() {
            var d = open({ acceptBtnText: "Применить", cancelBtnText: "Нет, Удалить", cancelBtnColor: "#975a5a",
                           isCancelBtnVisible: true, isExitBtnVisible: true }, { accepted: onAcc, canceled: onCan })
            verify(d.cornerCloseIcon.visible)
            mouseClick(d.cornerCloseIcon)
            tryCompare(win, "lastDialog", null, 30000)
            compare(acceptedRuns, 0)
            compare(canceledRuns, 0)
        }

        function test_escape_destroys_without_handler() {
            var d = open({ isCancelBtnVisible: true }, { accepted: onAcc, canceled: onCan })
            keyClick(Qt.Key_Escape)
            tryCompare(win, "lastDialog", null, 30000)
            compare(acceptedRuns, 0)
            compare(canceledRuns, 0)
        }

        // Tab and Shift+Tab walk the buttons in reading order; the focused
        // one shows it and takes Return, Enter and Space.
        function test_keyboard_reaches_the_buttons_data() {
            return [
                { tag: "Return on Ок", path: [Qt.Key_Tab, Qt.Key_Tab], key: Qt.Key_Return, accepted: 1, canceled: 0 },
                { tag: "Enter on Ок", path: [Qt.Key_Tab, Qt.Key_Tab], key: Qt.Key_Enter, accepted: 1, canceled: 0 },
                { tag: "Space on Отмена", path: [Qt.Key_Tab], key: Qt.Key_Space, accepted: 0, canceled: 1 },
                { tag: "back to Отмена", path: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Backtab], key: Qt.Key_Return,
                  accepted: 0, canceled: 1 }
            ]
        }
        function test_keyboard_reaches_the_buttons(data) {
            var d = open({ dialogText: "?", isCancelBtnVisible: true }, { accepted: onAcc, canceled: onCan })
            for (var i = 0; i < data.path.length; ++i)
                keyClick(data.path[i], data.path[i] === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier)
            var focused = data.accepted ? d.okBtn : d.cancelBtn
            verify(focused.activeFocus)
            verify(focused.visualFocus)
            compare(focused.background.border.color, Qt.color("white"))
            keyClick(data.key)
            compare(acceptedRuns, data.accepted)
            compare(canceledRuns, data.canceled)
            tryCompare(win, "lastDialog", null, 30000)
        }

        // Escape ends every kind of message and question without accepting it.
        function test_escape_never_accepts_data() {
            return [
                { tag: "notice", props: { dialogText: "x" } },
                { tag: "question", props: { dialogText: "?", isCancelBtnVisible: true } },
                { tag: "text entry", props: { dialogText: "name", isTextInput: true, isCancelBtnVisible: true } },
                { tag: "number entry", props: { isIntInput: true, intValue: 3, isCancelBtnVisible: true } }
            ]
        }
        function test_escape_never_accepts(data) {
            open(data.props, { accepted: onAcc, canceled: onCan })
            keyClick(Qt.Key_Escape)
            tryCompare(win, "lastDialog", null, 30000)
            compare(acceptedRuns, 0)
        }

        function test_press_outside_keeps_dialog() {
            var d = open({ dialogText: "x" })
            mouseClick(root, 5, 5)
            var done = false
            Qt.callLater(function() { done = true })
            tryVerify(function() { return done }, 30000)
            verify(win.lastDialog !== null)
            verify(d.visible)
        }

        function test_text_entry_selected_and_trimmed() {
            var d = open({ dialogTitle: "Введите имя файла", dialogText: "My_Car_", isTextInput: true,
                           isCancelBtnVisible: true }, onAcc)
            verify(!d.dialogTextLbl.visible)
            compare(d.textInput.text, "My_Car_")
            compare(d.textInput.selectedText, "My_Car_")
            verify(d.textInput.activeFocus)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Space)
            compare(d.textInput.text, " ab ")
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
            compare(lastSeen.text, "ab")
        }

        function test_text_entry_blank_cannot_accept() {
            var d = open({ dialogText: "  ", isTextInput: true, isCancelBtnVisible: true }, onAcc)
            verify(!d.okBtn.enabled)
            keyClick(Qt.Key_Return)
            d.textInput.focus = false
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 0)
            verify(win.lastDialog !== null)
        }

        function test_int_entry_takes_acceptable() {
            var d = open({ dialogTitle: "Ввод значения", isIntInput: true, isCancelBtnVisible: true,
                           intValue: 5, intFrom: 0, intTo: 100 }, onAcc)
            compare(d.intInput.text, "5")
            verify(d.intInput.activeFocus)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_5)
            compare(d.intInput.intValue, 15)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
            compare(lastSeen.i, 15)
        }

        // A refused entry is never accepted unseen: Return puts back the
        // preset and shows it with the range; OK cannot be pressed meanwhile.
        // The next Return accepts what is shown.
        function test_int_entry_refused_put_back_data() {
            return [
                { tag: "past the range", keys: [Qt.Key_1, Qt.Key_5, Qt.Key_0], text: "150" },
                { tag: "cleared", keys: [Qt.Key_Backspace], text: "" },
            ]
        }
        function test_int_entry_refused_put_back(data) {
            var d = open({ isIntInput: true, isCancelBtnVisible: true, intValue: 5, intFrom: 0, intTo: 100 }, onAcc)
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(d.intInput.text, data.text)
            verify(!d.okBtn.enabled)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 0)
            compare(d.intInput.text, "5")
            compare(d.intInput.refusedNotice, "Допустимые значения: от 0 до 100")
            verify(d.okBtn.enabled)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
            compare(lastSeen.i, 5)
        }

        function test_int_range_labels_data() {
            return [
                { tag: "default", props: { isIntInput: true }, from: "от 0", to: "до 10000" },
                { tag: "negative", props: { isIntInput: true, intFrom: -5, intTo: 5 }, from: "от -5", to: "до 5" },
                { tag: "float", props: { isFloatInput: true, floatFrom: 0.5, floatTo: 2 }, from: "от 0.5", to: "до 2" }
            ]
        }
        function test_int_range_labels(data) {
            var d = open(data.props)
            compare(d.fromLabel.text, data.from)
            compare(d.toLabel.text, data.to)
            var ps = AppStyle.pixelScale
            fuzzyCompare(d.fromLabel.x + d.fromLabel.contentWidth, (d.background.width - d.intInput.width) / 2 - 20 * ps, 0.01)
            fuzzyCompare(d.toLabel.x, (d.background.width + d.intInput.width) / 2 + 20 * ps, 0.01)
            // Empty message: the field stands 10 units below the title.
            fuzzyCompare(d.intInput.y, d.dialogTitleLbl.y + d.dialogTitleLbl.height + 10 * ps, 0.01)
        }

        function test_float_entry_data() {
            return [
                { tag: "1.237 dec2", value: 1.237, dec: 2, text: "1.24", result: 1.24 },
                { tag: "0 dec2", value: 0, dec: 2, text: "0.00", result: 0 },
                { tag: "0 dec1", value: 0, dec: 1, text: "0.0", result: 0 },
                { tag: "0 dec0", value: 0, dec: 0, text: "0", result: 0 }
            ]
        }
        function test_float_entry(data) {
            var d = open({ isFloatInput: true, isCancelBtnVisible: true, floatValue: data.value,
                           floatDec: data.dec }, onAcc)
            compare(d.floatInput.text, data.text)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
            fuzzyCompare(lastSeen.f, data.result, 1e-9)
        }

        function test_delayed_confirmation() {
            var d = open({ dialogTitle: "Вы уверены?", acceptBtnText: "Да", acceptBtnColor: "#975a5a",
                           acceptBtnDelay: 2000, isCancelBtnVisible: true, isTextInput: true }, onAcc)
            verify(!d.okBtn.enabled)
            verify(d.acceptBtnTimer.running)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 0)
            tryCompare(d.okBtn, "enabled", true, 30000)
            keyClick(Qt.Key_Return)
            compare(acceptedRuns, 1)
        }

        function test_widths() {
            var ps = AppStyle.pixelScale
            var d = open({ acceptBtnText: "Очень длинная надпись на кнопке подтверждения" })
            fuzzyCompare(d.width, 400 * ps, 0.01)
            d.destroy()
            tryCompare(win, "lastDialog", null, 30000)
            d = open({ isCancelBtnVisible: true })
            fuzzyCompare(d.width, Math.max(400 * ps, d.okBtn.width + d.cancelBtn.width + 125 * ps), 0.01)
            d.destroy()
            tryCompare(win, "lastDialog", null, 30000)
            d = open({ isCancelBtnVisible: true, isIntInput: true, acceptBtnText: "Подтвердить ввод значения" })
            fuzzyCompare(d.width, Math.max(500 * ps, d.okBtn.width + d.cancelBtn.width + 125 * ps), 0.01)
            verify(d.width > 500 * ps)
        }

        function test_height_rule() {
            var ps = AppStyle.pixelScale
            var d = open({ dialogText: "x" })
            fuzzyCompare(d.height, d.buttonsRow.height + d.dialogTitleLbl.height + d.dialogTextLbl.height + 45 * ps, 0.01)
            d.destroy()
            tryCompare(win, "lastDialog", null, 30000)
            d = open({ isIntInput: true })
            fuzzyCompare(d.height, d.buttonsRow.height + d.dialogTitleLbl.height + 2 * AppStyle.textInputHeight + 45 * ps, 0.01)
        }

        function test_device_text_is_plain() {
            var d = open({ dialogText: "<b>name</b>" })
            compare(d.dialogTextLbl.textFormat, Text.PlainText)
        }
    }
}
