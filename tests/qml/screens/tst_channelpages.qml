import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The lamp, action and gear lamp pages on the real kernel and settings,
// linked to the fake dash: the rows and the lists they offer, who holds a
// digital input, what a choice stores and sends, the warnings, the question
// before leaving with a red choice, and the rebuild on a settings download.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    TestCase {
        id: tc
        name: "ChannelPages"
        when: windowShown && win.ready

        property var dash: null
        property var page: null
        property var stack: null

        readonly property int typeNone: VelmoEnums.ChannelType_DisabledFunction
        readonly property int typeDigital: VelmoEnums.ChannelType_VelmoInputsState
        readonly property int typeCan: VelmoEnums.ChannelType_VelmoCanbusDigitalInput
        readonly property int typeOutput: VelmoEnums.ChannelType_PdmOutputState
        readonly property string busyText: "Данный вход занят: "

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            win.kernel.velmoBoardVer = 4
            dash = DevSettings.dash
            dash.hasChanges = false
            testDevice.clearFrames()
        }
        function cleanup() {
            if (stack && H.alive(stack))
                stack.destroy()
            else if (page && H.alive(page))
                page.destroy()
            page = null
            stack = null
            win.kernel.velmoBoardVer = 4
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 && win.openCount() === 0 }, 30000)
            win.questionDialogs = []
            win.questionDialogs = []
        }

        // --- Helpers ----------------------------------------------------------------
        function open(name) {
            page = win.open(name, {})
            verify(page !== null, name)
            tryCompare(page, "opacity", 1, 30000)
            return page
        }
        function list() {
            return page.lampsList !== undefined ? page.lampsList : page.actionsList
        }
        function rowAt(i) {
            var r = null
            tryVerify(function() { r = list().itemAtIndex(i); return r !== null }, 30000, "row " + i)
            return r
        }
        // The row of a lamp slot (lamp pages) or of an action id.
        function rowOf(id) {
            for (var i = 0; i < list().count; ++i) {
                var r = rowAt(i)
                if ((r.currentLampIndex !== undefined ? r.currentLampIndex : r.currentActionIndex) === id)
                    return r
            }
            fail("no row for " + id)
            return null
        }
        function texts(model) {
            var out = []
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).text)
            return out
        }
        function roles(model, role) {
            var out = []
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i)[role])
            return out
        }
        // The user picks an entry of a combo.
        function activate(combo, i) {
            combo.currentIndexCache = combo.currentIndex
            combo.currentIndex = i
            combo.activated(i)
        }
        function pickType(r, type) {
            var i = roles(page.channelTypeModel, "channelTypeIndex").indexOf(type)
            verify(i >= 0, "type " + type)
            activate(r.channelTypeCombo, i)
        }
        function pickInput(r, channel) {
            var i = roles(r.channelInModel, "channelIndex").indexOf(channel)
            verify(i >= 0, "input " + channel)
            activate(r.channelInCombo, i)
        }
        function assign(item, type, channel, inverse, pullUp) {
            item.inChannelType = type
            item.inChannel = channel
            item.isInverse = !!inverse
            item.isPullUp = !!pullUp
        }
        function record(item) {
            return [item.inChannelType, item.inChannel, item.isInverse, item.isPullUp]
        }
        function slotOf(pageName, id) {
            return pageName === "ActionsConfigDialog" ? dash.extra.actions[id] : dash.extra.lamps[id]
        }
        // No sensor reads a pulse input.
        function freeFrequencyInputs() {
            var lists = [dash.sensors, dash.customSensors]
            for (var l = 0; l < lists.length; ++l) {
                for (var i = 0; i < lists[l].length; ++i) {
                    if (lists[l][i].inputDataSource === VelmoEnums.InputSourceFrequency)
                        lists[l][i].inputDataSource = VelmoEnums.InputSourceNo
                }
            }
        }
        function lastQuestion() {
            return H.last(H.questions(win))
        }
        function extraFrames() {
            return testDevice.framesOf(0, VelmoEnums.DashExtraSettingsData)
        }

        // --- Lamps -----------------------------------------------------------------------
        function test_lamp_rows_follow_the_catalogue() {
            open("LampsConfigDialog")
            compare(page.dialogTitle.text, "Настройка лампочек")
            compare(page.headerIcon, "qrc:/VELMO/images/icons/settings/button_white.svg")
            compare(page.lampsListModel.count, 43)
            compare(texts(page.channelTypeModel), ["Нет", "Цифровые входы Velmo", "CAN цифровые входы Velmo"])
            var info = win.kernel.lampsInfo
            for (var i = 0; i < 43; ++i) {
                var r = rowAt(i)
                compare(r.currentLampIndex, info[i].lampIndex)
                compare(r.fullName, info[i].lampName)
                compare(r.iconSource, info[i].icon)
            }
            // Building the rows wrote nothing.
            verify(!dash.hasChanges)
            verify(!page.applyButtonRight.visible)
            verify(!page.checkProblems())
        }

        // A lamp on a power-module output brings the fourth type; a choice
        // there, then "Нет", reach the extra block and the dash.
        function test_output_choice_reaches_the_image_and_the_dash() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            assign(dash.extra.lamps[1], typeOutput, 0)
            dash.extra.lamps[12].isInverse = true
            dash.hasChanges = false
            open("LampsConfigDialog")
            compare(texts(page.channelTypeModel)[3], "Состояние выходов Rokta")
            var r = rowOf(12)
            pickType(r, typeOutput)
            verify(r.channelInCombo.focusHighlight)
            verify(r.hasUnselectedCombo)
            compare(r.channelInModel.count, 30)
            compare(r.channelInModel.get(5).text, "Выход #6 " + DevSettings.pdm.outputs[5].outputName)
            compare(record(dash.extra.lamps[12]), [0, 0, true, false])
            pickInput(r, 5)
            verify(!r.hasUnselectedCombo)
            compare(record(dash.extra.lamps[12]), [typeOutput, 5, true, false])
            verify(dash.extraSettingsHasChanges)
            verify(page.applyButtonRight.visible)
            page.applyButtonRight.clicked()
            tryVerify(function() { return extraFrames().length === 1 }, 30000)
            var block = extraFrames()[0].data
            compare(block.length, 12288)
            compare(block.slice(92, 96), [3, 5, 1, 0])
            verify(!page.applyButtonRight.visible)

            pickType(r, typeNone)
            compare(record(dash.extra.lamps[12]), [0, 0, false, false])
            verify(dash.extraSettingsHasChanges)
            page.applyButtonRight.clicked()
            tryVerify(function() { return extraFrames().length === 2 }, 30000)
            compare(extraFrames()[1].data.slice(92, 96), [0, 0, 0, 0])
        }

        // Old dash firmware: the image is stored, nothing goes out, the user
        // is told. The next apply on newer firmware is the only frame.
        function test_outdated_firmware_stores_without_sending() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            open("LampsConfigDialog")
            var r = rowOf(5)
            pickType(r, typeCan)
            pickInput(r, 3)
            var firmware = win.kernel.currFirmwareVersion
            win.kernel.currFirmwareVersion = "S0.94"
            page.applyButtonRight.clicked()
            win.kernel.currFirmwareVersion = firmware
            var info = H.last(H.infoOverlays(win))
            verify(info !== null)
            compare(info.infoMessageText,
                    "Версия прошивки Velmo устарела, новые настройки не будут применены.\n\nВам нужно выполнить обновление.")
            verify(!dash.hasChanges)
            dash.reloadFromStruct()
            compare(record(dash.extra.lamps[5]), [typeCan, 3, false, false])

            pickInput(rowOf(5), 4)
            page.applyButtonRight.clicked()
            tryVerify(function() { return extraFrames().length === 1 }, 30000)
            compare(extraFrames()[0].data.slice(44 + 4 * 5, 48 + 4 * 5), [typeCan, 4, 0, 0])
        }

        function test_pull_up_and_inverse_boxes() {
            assign(dash.extra.lamps[3], typeDigital, 4, true, true)
            dash.hasChanges = false
            open("LampsConfigDialog")
            var r = rowOf(3)
            verify(r.invertCheckbox.checked && r.pulUpCheckbox.checked)
            verify(r.invertCheckbox.enabled && r.pulUpCheckbox.enabled)
            r.pulUpCheckbox.toggle()
            r.pulUpCheckbox.toggled()
            compare(record(dash.extra.lamps[3]), [typeDigital, 4, true, false])
            verify(dash.extraSettingsHasChanges)
            // A CAN input clears the pull-up and keeps the inversion.
            dash.extra.lamps[3].isPullUp = true
            pickType(r, typeCan)
            verify(!r.invertCheckbox.enabled && !r.pulUpCheckbox.enabled)
            pickInput(r, 7)
            compare(record(dash.extra.lamps[3]), [typeCan, 7, true, false])
            verify(r.invertCheckbox.enabled)
            verify(!r.pulUpCheckbox.enabled)
            verify(!r.pulUpCheckbox.checked)
        }

        // --- Digital-input lists ------------------------------------------------------------
        function test_digital_input_list_data() {
            return [
                { tag: "numbered pins", board: 4, first: "Пин 13, вход #1", last: "Пин 20, вход #10" },
                { tag: "connector pins", board: 3, first: "Пин G1 - 4, вход #1", last: "Пин  -- , вход #10" },
            ]
        }
        function test_digital_input_list(data) {
            freeFrequencyInputs()
            win.kernel.velmoBoardVer = data.board
            assign(dash.extra.lamps[1], typeDigital, 2)
            dash.hasChanges = false
            open("LampsConfigDialog")
            var r = rowOf(1)
            compare(roles(r.channelInModel, "channelIndex"), [0, 3, 4, 5, 6, 7, 8, 9])
            compare(r.channelInModel.get(0).text, data.first)
            compare(r.channelInModel.get(7).text, data.last)
            // A stored input that is not offered shows the first entry.
            compare(r.channelInCombo.currentIndex, 0)
            compare(dash.extra.lamps[1].inChannel, 2)
            verify(!dash.hasChanges)
        }

        function test_busy_entries_name_their_owner_data() {
            return [
                { tag: "sensor", holder: "sensor", suffix: " — занят датчиком: " },
                { tag: "named lamp", holder: "lamp", id: 14, suffix: " — занят индикатором: ", owner: "Открыта дверь" },
                { tag: "unnamed lamp", holder: "lamp", id: 24, suffix: " — занят индикатором: ", owner: "лампа #25" },
                { tag: "named action", holder: "action", id: 2, suffix: " — занят действием: ", owner: "Сброс пиков" },
                { tag: "unknown action", holder: "action", id: 7, suffix: " — занят действием: ", owner: "действие #8" },
            ]
        }
        function test_busy_entries_name_their_owner(data) {
            var owner = data.owner
            if (data.holder === "sensor") {
                dash.customSensors[2].customShortName = "<b>Турбо</b>"
                dash.customSensors[2].inputDataSource = VelmoEnums.InputSourceFrequency
                dash.customSensors[2].inputSourceIndex = 4
                owner = "<b>Турбо</b>"
            } else {
                assign(data.holder === "lamp" ? dash.extra.lamps[data.id] : dash.extra.actions[data.id], typeDigital, 4)
            }
            assign(dash.extra.lamps[1], typeDigital, 4)
            dash.hasChanges = false
            open("LampsConfigDialog")
            var r = rowOf(1)
            var entry = r.channelInModel.get(r.channelInCombo.currentIndex)
            compare(entry.channelIndex, 4)
            compare(entry.text, "Пин 28, вход #5" + data.suffix + owner)
            verify(entry.disabled)
            // Names from the settings are shown as they are, not as markup.
            compare(r.channelInCombo.contentItem.textFormat, Text.PlainText)
            compare(r.channelInCombo.contentItem.text, entry.text)
            // A busy entry chosen anyway: the warning, a red combo, nothing stored.
            activate(r.channelInCombo, r.channelInCombo.currentIndex)
            compare(lastQuestion().dialogText, busyText + owner + "\n\nизменения не будут сохранены")
            compare(lastQuestion().dialogTitle, "Внимание")
            verify(r.channelInCombo.focusHighlight)
            verify(!dash.hasChanges)
            verify(!r.invertCheckbox.enabled)
        }

        // A lamp in another row owns the input: the row's own lamp never does,
        // the lower position wins, and a stored input that has become busy
        // turns red at the next refresh.
        function test_busy_marks_follow_edits_across_rows() {
            assign(dash.extra.lamps[2], typeDigital, 5)
            assign(dash.extra.lamps[3], typeDigital, 6)
            dash.hasChanges = false
            open("LampsConfigDialog")
            var a = rowOf(2)
            var b = rowOf(3)
            compare(page.getVelmoInputBusyInfo(5, 3, -1).ownerName, "Левый поворотник")
            compare(page.getVelmoInputBusyInfo(5, 2, -1).isBusy, false)
            var i5 = roles(b.channelInModel, "channelIndex").indexOf(5)
            verify(b.channelInModel.get(i5).disabled)
            verify(!b.channelInModel.get(roles(b.channelInModel, "channelIndex").indexOf(6)).disabled)
            // Lamp 2 moves to input 6, which lamp 3 holds: lamp 2's entry
            // refuses it; lamp 3 moves off first.
            pickType(b, typeNone)
            verify(!a.channelInModel.get(roles(a.channelInModel, "channelIndex").indexOf(6)).disabled)
            pickInput(a, 6)
            compare(record(dash.extra.lamps[2]), [typeDigital, 6, false, false])
            // Input 5 is free again for every row, input 6 is now lamp 2's.
            pickType(b, typeDigital)
            compare(b.channelInModel.get(i5).text, "Пин 11, вход #6")
            verify(b.channelInModel.get(roles(b.channelInModel, "channelIndex").indexOf(6)).text
                   .endsWith(" — занят индикатором: Левый поворотник"))
            // A second holder of lamp 2's input appears: lamp 2 turns red.
            assign(dash.extra.lamps[1], typeDigital, 6)
            page.notifyDigitalInputsBusyStateChanged()
            verify(a.channelInCombo.focusHighlight)
            verify(page.checkProblems())
        }

        // --- Leaving ---------------------------------------------------------------------------
        function test_leaving_with_a_red_choice_data() {
            return [
                { tag: "lamps, ok", name: "LampsConfigDialog", id: 4, accept: true },
                { tag: "lamps, cancel", name: "LampsConfigDialog", id: 4, accept: false },
                { tag: "actions, ok", name: "ActionsConfigDialog", id: 1, accept: true },
                { tag: "gear lamps, cancel", name: "GearDigitalInputsDialog", id: 40, accept: false },
            ]
        }
        function test_leaving_with_a_red_choice(data) {
            assign(slotOf(data.name, data.id), typeDigital, 8)
            dash.hasChanges = false
            open(data.name)
            var r = rowOf(data.id)
            // Nothing unfinished: leaves at once.
            verify(!page.checkProblems())
            page.customBackButtonAction()
            verify(page._closing)
            compare(H.questions(win).length, 0)
            page.destroy()

            open(data.name)
            r = rowOf(data.id)
            pickType(r, typeCan)
            verify(r.hasUnselectedCombo)
            page.customBackButtonAction()
            var q = lastQuestion()
            verify(q !== null)
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "Некоторые изменения не будут применены\n\nВы не выбрали пункт списка\n"
                    + "(отмечено красным цветом)!\n\nВсе равно выйти?")
            verify(q.isCancelBtnVisible)
            verify(!page._closing)
            if (data.accept)
                q.acceptClicked()
            else
                q.cancelClicked()
            compare(page._closing, data.accept)
            compare(slotOf(data.name, data.id).inChannelType, typeDigital)
            compare(slotOf(data.name, data.id).inChannel, 8)
        }

        // "Нет" on a row already unassigned: the lamp pages raise the change
        // flag all the same, the actions page compares first.
        function test_none_on_an_unassigned_row_data() {
            return [
                { tag: "lamps", name: "LampsConfigDialog", id: 6, raised: true },
                { tag: "gear lamps", name: "GearDigitalInputsDialog", id: 32, raised: true },
                { tag: "actions", name: "ActionsConfigDialog", id: 0, raised: false },
            ]
        }
        function test_none_on_an_unassigned_row(data) {
            open(data.name)
            var spy = signalSpy.createObject(tc, { target: page, signalName: "digitalInputsBusyStateChanged" })
            pickType(rowOf(data.id), typeNone)
            compare(dash.extraSettingsHasChanges, data.raised)
            compare(spy.count, 1)
            compare(record(slotOf(data.name, data.id)), [0, 0, false, false])
            spy.destroy()
        }

        // --- The keyboard ----------------------------------------------------------------------
        function test_keyboard_walks_the_rows_data() {
            return [
                { tag: "lamps", name: "LampsConfigDialog" },
                { tag: "actions", name: "ActionsConfigDialog" },
                { tag: "gear lamps", name: "GearDigitalInputsDialog" },
            ]
        }
        // Down and Up move the current row, which shows a frame and is
        // scrolled into view; Return opens the row's type list with the
        // keyboard on it, Return there chooses, and the keyboard is back on
        // the rows.
        function test_keyboard_walks_the_rows(data) {
            var slot = data.name === "LampsConfigDialog" ? win.kernel.lampsInfo[2].lampIndex
                     : data.name === "GearDigitalInputsDialog" ? VelmoEnums.Lamp_Gear_Neutral + 2 : 2
            assign(slotOf(data.name, slot), typeCan, 3)
            dash.hasChanges = false
            open(data.name)
            var rows = list()
            var r = rowAt(2)
            tryVerify(function() { return r.channelInCombo.visible }, 30000)
            compare(r.channelTypeCombo.currentIndex, 2)
            var frame = findChild(rows, "rowKeyFrame")
            verify(!frame.visible)
            page.forceActiveFocus()
            keyClick(Qt.Key_Down)
            verify(rows.activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Up)
            compare(rows.currentIndex, 2)
            verify(frame.visible)
            compare(frame.y, r.y)
            compare(frame.height, r.height)

            keyClick(Qt.Key_Return)
            var combo = r.channelTypeCombo
            tryVerify(function() { return combo.popup.opened }, 30000)
            verify(combo.activeFocus)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !combo.popup.visible }, 30000)
            compare(combo.currentText, "Цифровые входы Velmo")
            verify(r.hasUnselectedCombo)
            compare(record(slotOf(data.name, slot)), [typeCan, 3, false, false])
            verify(rows.activeFocus && !combo.activeFocus)
            keyClick(Qt.Key_Down)
            compare(rows.currentIndex, 3)
            compare(combo.currentIndex, 1)

            // To the last row and one more: the row stays in view.
            for (var i = 3; i < rows.count; ++i)
                keyClick(Qt.Key_Down)
            compare(rows.currentIndex, rows.count - 1)
            var last = rowAt(rows.count - 1)
            compare(frame.y, last.y)
            var flick = rows.flickable
            verify(last.y >= flick.contentY && last.y + last.height <= flick.contentY + flick.height + 0.5,
                   "last row in view")
            keyClick(Qt.Key_Up)
            compare(rows.currentIndex, rows.count - 2)
        }

        // --- Actions ---------------------------------------------------------------------------
        function test_action_rows_and_types() {
            var keypads = dash.extra.keypads
            keypads[0].keypadConfigBits = 1
            keypads[0].keypadType = VelmoEnums.Device_EcumasterKeypad10
            keypads[1].keypadConfigBits = 0
            open("ActionsConfigDialog")
            compare(page.dialogTitle.text, "Настройка действий")
            compare(roles(page.actionsListModel, "actionName"),
                    ["Кнопка 3 в 1, листать, сбрасывать варнинги и пики", "Сброс предупреждений", "Сброс пиков",
                     "Следующий экран", "Предыдущий экран"])
            var short10 = ""
            for (var i = 0; i < win.keypadTypeModel.count; ++i) {
                if (win.keypadTypeModel.get(i).idd === VelmoEnums.Device_EcumasterKeypad10)
                    short10 = win.keypadTypeModel.get(i).shortName
            }
            verify(short10 !== "")
            compare(texts(page.channelTypeModel), ["Нет", "Цифровые входы Velmo", "CAN цифровые входы Velmo",
                                                   "Кейпад 1 -> " + short10, "Кейпад 2 -> нет"])
            compare(roles(page.channelTypeModel, "channelTypeIndex"), [0, 12, 29, 15, 16])
            verify(!dash.hasChanges)
        }

        function test_keypad_button_counts_data() {
            return [
                { tag: "keypad 7", model: VelmoEnums.Device_Keypad7, count: 7 },
                { tag: "keypad 8", model: VelmoEnums.Device_Keypad8, count: 8 },
                { tag: "up to 8", model: VelmoEnums.Device_EcumasterKeypadUpTo8, count: 8 },
                { tag: "keypad 10", model: VelmoEnums.Device_EcumasterKeypad10, count: 10 },
                { tag: "keypad 12", model: VelmoEnums.Device_EcumasterKeypad12, count: 12 },
                { tag: "other", model: 0, count: 16 },
            ]
        }
        function test_keypad_button_counts(data) {
            var keypad = dash.extra.keypads[1]
            keypad.keypadType = data.model
            var names = keypad.buttonsNames
            names[0] = "Свет"
            keypad.buttonsNames = names
            open("ActionsConfigDialog")
            compare(page.getKeypadButtonsCount(1), data.count)
            var r = rowOf(3)
            pickType(r, VelmoEnums.ChannelType_Keypad2)
            compare(r.channelInModel.count, data.count)
            compare(r.channelInModel.get(0).text, "Кнопка #1 Свет")
            compare(r.channelInModel.get(data.count - 1).channelIndex, data.count - 1)
            pickInput(r, data.count - 1)
            compare(record(dash.extra.actions[3]), [VelmoEnums.ChannelType_Keypad2, data.count - 1, false, false])
            verify(dash.extraSettingsHasChanges)
        }

        function test_action_leaving_digital_inputs_clears_its_flags() {
            assign(dash.extra.actions[1], typeDigital, 7, true, true)
            dash.hasChanges = false
            open("ActionsConfigDialog")
            var r = rowOf(1)
            tryVerify(function() { return r.checkboxColumn.visible }, 30000)
            verify(r.invertCheckbox.checked && r.pulUpCheckbox.checked)
            pickType(r, typeCan)
            compare(record(dash.extra.actions[1]), [typeDigital, 7, false, false])
            verify(!r.checkboxColumn.visible)
            verify(r.hasUnselectedCombo)
            pickInput(r, 9)
            compare(record(dash.extra.actions[1]), [typeCan, 9, false, false])
            verify(!r.hasUnselectedCombo)
            // Choosing the stored entry again writes nothing.
            dash.hasChanges = false
            pickInput(r, 9)
            verify(!dash.hasChanges)
        }

        function test_action_busy_input_warning() {
            assign(dash.extra.lamps[15], typeDigital, 5)
            assign(dash.extra.actions[0], typeDigital, 5)
            dash.hasChanges = false
            open("ActionsConfigDialog")
            var r = rowOf(0)
            tryVerify(function() { return r.channelInCombo.visible }, 30000)
            activate(r.channelInCombo, r.channelInCombo.currentIndex)
            compare(lastQuestion().dialogText, busyText + "Низкое давление масла\n\nИзменения не будут сохранены")
            verify(r.hasUnselectedCombo)
            verify(!dash.hasChanges)
        }

        // --- Gear lamps ------------------------------------------------------------------------
        function test_gear_rows_and_owners() {
            assign(dash.extra.lamps[33], typeDigital, 4)
            assign(dash.extra.lamps[40], typeDigital, 4)
            dash.hasChanges = false
            open("GearDigitalInputsDialog")
            compare(page.dialogTitle.text, "Настройка передач")
            compare(roles(page.gearsListModel, "gear_index"), [32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44])
            compare(rowAt(0).shortName, "N")
            compare(rowAt(12).fullName, "Восьмая передача")
            compare(page.getLampNameByIndex(33), "Задний ход")
            compare(page.getLampNameByIndex(6), "Неисправность двигателя")
            compare(page.getLampNameByIndex(50), "лампа #51")
            var r = rowOf(40)
            var entry = r.channelInModel.get(r.channelInCombo.currentIndex)
            compare(entry.text, "Пин 28, вход #5 — занят индикатором: Задний ход")
            activate(r.channelInCombo, r.channelInCombo.currentIndex)
            var info = H.last(H.infoOverlays(win))
            compare(info.infoMessageText, "данный вход занят, Задний ход\n\nизменения не будут сохранены")
            verify(r.hasUnselectedCombo)
            verify(!dash.hasChanges)
        }

        // A settings download rebuilds the rows and drops red choices; the
        // output type appears on the lamps page then, on the gear page only
        // when it is opened again.
        function test_settings_download_rebuilds_data() {
            return [
                { tag: "lamps", name: "LampsConfigDialog", id: 12, fourth: true },
                { tag: "gear lamps", name: "GearDigitalInputsDialog", id: 37, fourth: false },
            ]
        }
        function test_settings_download_rebuilds(data) {
            open(data.name)
            pickType(rowOf(data.id), typeCan)
            verify(page.checkProblems())
            assign(dash.extra.lamps[12], typeOutput, 5)
            win.kernel.newConfigDownloadedFromVelmo()
            verify(!page.checkProblems())
            compare(page.channelTypeModel.count, data.fourth ? 4 : 3)
            if (data.fourth) {
                var r = rowOf(12)
                compare(r.channelInCombo.currentIndex, 5)
                compare(r.channelTypeCombo.currentText, "Состояние выходов Rokta")
            }
            page.destroy()
            open(data.name)
            compare(page.channelTypeModel.count, 4)
        }

        // The sensor sources page hears the gear lamps page it opened.
        function test_sensor_sources_follow_the_gear_page() {
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            stack = win.open("Settings", {})
            tryVerify(function() { return stack.currentItem !== null }, 30000)
            stack.push(stack.allSensorsConfigDialog, { kernel: win.kernel })
            var sources = stack.currentItem
            verify(sources.openGearDigitalInputs !== undefined)
            var spy = signalSpy.createObject(tc, { target: sources, signalName: "digitalInputsBusyStateChanged" })
            sources.openGearDigitalInputs()
            tryVerify(function() { return stack.currentItem && stack.currentItem.gearsListModel !== undefined }, 30000)
            page = stack.currentItem
            tryCompare(page, "opacity", 1, 30000)
            var r = rowOf(38)
            pickType(r, typeDigital)
            pickInput(r, 9)
            compare(record(dash.extra.lamps[38]), [typeDigital, 9, false, false])
            tryVerify(function() { return spy.count > 0 }, 30000)
            compare(spy.count, 1)
            spy.destroy()
        }
    }
}
