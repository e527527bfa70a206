import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The power module's inputs page and outputs list on both hardware variants.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The fake plays the power module for this file: "Применить" reaches it.
    Component.onCompleted: testDevice.playModule(true)
    Component.onDestruction: testDevice.playModule(false)

    readonly property int inputModes: 2048
    readonly property int inputNames: 2672
    readonly property int outputRecords: 4096
    readonly property int outputSize: 92

    function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }
    function cString(bytes) {
        var s = ""
        for (var i = 0; i < bytes.length && bytes[i] !== 0; ++i)
            s += "%" + (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16)
        return decodeURIComponent(s)
    }

    TestCase {
        name: "PdmInputsOutputs"
        when: windowShown && win.ready

        property var page: null
        readonly property var pdm: DevSettings.pdm

        // The link comes up once, before the cases (the kernel's start-up
        // requests are not the pages' business).
        function initTestCase() {
            tryVerify(function() { return win.kernel.velmoStatus === 1 && win.kernel.deviceId === VelmoEnums.Device_Rokta },
                      30000)
        }

        function init() {
            failOnWarning(/.*/)
            win.pdmDescription = testSettings.pdmDescription(2)
            pdm.reloadFromStruct()
            pdm.hasChanges = false
        }

        function cleanup() {
            if (H.alive(page))
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
            win.pdmDescription = Qt.binding(function() { return win.kernel.pdmDescription })
        }

        function open(name, variant) {
            win.pdmDescription = testSettings.pdmDescription(variant)
            page = win.open(name, {})
            verify(page !== null)
            return page
        }
        function row(i) {
            // The outputs list builds rows only near its visible area.
            if (page.listOfOutputs)
                page.listOfOutputs.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { return page.rowAt(i) !== null }, 30000, "row " + i)
            return page.rowAt(i)
        }

        function test_apply_sends_the_settings_data() {
            return [{ tag: "inputs", page: "PdmInputsSettingsDialog", props: {} },
                    { tag: "outputs list", page: "PdmOutputsListDialog", props: {} },
                    { tag: "output page", page: "PdmOutputSettingsDialog", props: { currOutput: 2 } }]
        }
        function test_apply_sends_the_settings(data) {
            page = win.open(data.page, data.props)
            verify(page)
            verify(!page.applyButtonRight.visible)
            pdm.outputs[2].outputName = "Фары"
            pdm.outputsHasChanges = true
            verify(page.applyButtonRight.visible)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)
            verify(H.alive(page))
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length === 1 }, 30000)
            verify(testDevice.pdmImageSound(testDevice.framesOf(0, VelmoEnums.PdmCommonSettings)[0].data))
        }

        // --- inputs ---

        function test_input_rows_data() {
            return [{ tag: "variant 1", variant: 1 }, { tag: "variant 2", variant: 2 }]
        }
        function test_input_rows(data) {
            pdm.inputs[19].inputName = "Кнопка"
            pdm.hasChanges = false
            open("PdmInputsSettingsDialog", data.variant)
            compare(page.dialogTitle.text, "Настройка физических входов PDM")
            compare(page.inputsModel.count, 20)
            compare(page.listOfInputs.count, 20)
            compare(page.inputsModel.get(0).title, "       Вход #1 пин A-33")
            compare(page.inputsModel.get(19).title, "       Вход #20 пин A-25")
            for (var i = 0; i < 20; ++i) {
                var r = row(i)
                var expected = i < 10 ? page.inputsFullModes : i < 19 ? page.inputsHalfModes : page.inputsBootMode
                verify(r.inputConfigCombo.model === expected, "input " + i)
                compare(r.inputConfigCombo.count, i < 10 ? 4 : i < 19 ? 3 : 2)
                tryVerify(function() { return r.inputConfigCombo.enabled }, 30000)
                compare(r.inputNameField.enabled, i !== 19)
            }
            compare(row(19).inputNameField.text, "Кнопка")
            compare(row(19).inputConfigCombo.textAt(1), "Подтяжка к питанию")
            verify(page.inputsFullModes.get(2).disabled)
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)
        }

        function test_stored_mode_shown_data() {
            return [
                { tag: "full not used", input: 0, stored: 0, index: 0, color: "#717171" },
                { tag: "full pull-up", input: 0, stored: 4, index: 1, color: "#83221d" },
                { tag: "full analog", input: 0, stored: 2, index: 2, color: "#717171" },
                { tag: "full pull-down", input: 0, stored: 1, index: 3, color: "#2385b2" },
                { tag: "half analog", input: 12, stored: 2, index: 2, color: "#717171" },
                { tag: "half pull-down has no row", input: 12, stored: 1, index: 0, color: "#717171" },
                { tag: "boot analog has no row", input: 19, stored: 2, index: 0, color: "#717171" },
                { tag: "boot pull-up", input: 19, stored: 4, index: 1, color: "#83221d" },
            ]
        }
        function test_stored_mode_shown(data) {
            pdm.inputs[data.input].config = data.stored
            pdm.hasChanges = false
            open("PdmInputsSettingsDialog", 2)
            var combo = row(data.input).inputConfigCombo
            compare(combo.currentIndex, data.index)
            compare(combo.comboColor, data.color)
            compare(pdm.inputs[data.input].config, data.stored)
            verify(!pdm.hasChanges)
        }

        function test_choose_mode_data() {
            return [
                { tag: "half analog", input: 12, stored: 0, pick: 2, result: 2, changed: true, color: "#717171" },
                { tag: "full pull-down", input: 3, stored: 0, pick: 3, result: 1, changed: true, color: "#2385b2" },
                { tag: "full analog refused", input: 3, stored: 4, pick: 2, result: 4, changed: false,
                  color: "#83221d" },
                { tag: "unmatched, first row again", input: 19, stored: 1, pick: 0, result: 1, changed: false,
                  color: "#717171" },
                { tag: "unmatched, pull-up", input: 19, stored: 1, pick: 1, result: 4, changed: true,
                  color: "#83221d" },
            ]
        }
        function test_choose_mode(data) {
            pdm.inputs[data.input].config = data.stored
            pdm.hasChanges = false
            open("PdmInputsSettingsDialog", 1)
            var combo = row(data.input).inputConfigCombo
            tryVerify(function() { return combo.enabled }, 30000)
            combo.currentIndex = data.pick
            combo.activated(data.pick)
            compare(pdm.inputs[data.input].config, data.result)
            compare(pdm.inputsHasChanges, data.changed)
            compare(combo.comboColor, data.color)
            if (data.changed) {
                win.kernel.applyNewPdmSettings()
                compare(root.u16(testSettings.pdmImageBytes(win.kernel, inputModes + 2 * data.input, 2), 0), data.result)
            }
        }

        function test_input_names() {
            open("PdmInputsSettingsDialog", 2)
            var field = row(4).inputNameField
            tryVerify(function() { return field.enabled }, 30000)
            field.text = "Стоп "
            compare(pdm.inputs[4].inputName, "Стоп ")
            verify(pdm.inputsHasChanges)
            // Twenty Cyrillic letters are 40 bytes: the record keeps 31.
            field.text = "абвгдежзийклмнопрсту"
            compare(pdm.inputs[4].inputName, "абвгдежзийклмно")
            compare(field.text, pdm.inputs[4].inputName)
            win.kernel.applyNewPdmSettings()
            compare(root.cString(testSettings.pdmImageBytes(win.kernel, inputNames + 32 * 4, 32)), "абвгдежзийклмно")
        }

        function test_inputs_rebuild_on_new_config() {
            open("PdmInputsSettingsDialog", 2)
            pdm.inputs[2].config = 1
            pdm.inputs[2].inputName = "Дверь"
            pdm.hasChanges = false
            win.kernel.newConfigDownloadedFromVelmo()
            compare(row(2).inputConfigCombo.currentIndex, 3)
            compare(row(2).inputNameField.text, "Дверь")
            verify(!pdm.hasChanges)
        }

        // --- outputs ---

        function test_output_rows_data() {
            return [{ tag: "variant 1", variant: 1, seventh: "Выход 20A\nпин B-7_16" },
                    { tag: "variant 2", variant: 2, seventh: "Выход 25A\nпин B-7_15_16" }]
        }
        function test_output_rows(data) {
            open("PdmOutputsListDialog", data.variant)
            compare(page.dialogTitle.text, "Список выходов PDM")
            compare(page.workingsModel.count, 30)
            compare(page.listOfOutputs.count, 30)
            var titles = { 0: "  #1 ", 9: "  #10 ", 10: "  #11", 29: "  #30" }
            for (var i in titles)
                compare(row(Number(i)).itemTitle.text, titles[i])
            compare(row(0).itemDescription.text, "Выход 20A\nпин A-1_10")
            compare(row(6).itemDescription.text, data.seventh)
            compare(row(28).itemDescription.text, "Выход 15A ШИМ\nпин A-18_19")
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)
        }

        function test_summary() {
            var o = pdm.outputs[1]
            o.outputName = "Вентилятор"
            o.maxCurrent = 25
            o.maxInrushCurrent = 80
            o.inrushDelay = 1500
            o.retryCount = 3
            o.retryDelay = 2000
            o.configBits = 1
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            var r = row(1)
            compare(r.limitLbl.text, "Лимит: <font color='#000000'>25A</font> Пик: <font color='#000000'>80A (1.50сек)"
                    + "</font><br>Макс Кол-во попыток: <font color='#000000'>3</font><br>Задержка попыток: "
                    + "<font color='#000000'>2.00 сек</font><br>Выкл с аварийным вык-ем: <font color='#000000'>Да"
                    + "</font><br>")
            verify(r.limitLbl.visible)
            // The summary stays inside its row.
            verify(r.limitLbl.contentHeight <= r.height, r.limitLbl.contentHeight + " > " + r.height)
            verify(r.limitLbl.mapToItem(r, 0, 0).y >= 0)
            o.retryCount = 255
            o.inrushDelay = 0
            o.retryDelay = 500
            o.configBits = 0
            verify(r.limitLbl.text.indexOf("попыток: <font color='#000000'>Всегда</font>") > 0)
            verify(r.limitLbl.text.indexOf("(0.00сек)") > 0)
            verify(r.limitLbl.text.indexOf("0.50 сек") > 0)
            verify(r.limitLbl.text.indexOf("вык-ем: <font color='#000000'>Нет") > 0)
            o.retryCount = 254
            verify(r.limitLbl.text.indexOf("попыток: <font color='#000000'>254</font>") > 0)
            verify(!pdm.hasChanges)
        }

        function test_output_name() {
            pdm.outputs[3].outputName = ""
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            var r = row(3)
            tryVerify(function() { return r.nameField.enabled }, 30000)
            verify(!r.configBtn.enabled)
            verify(!r.clearBtn.enabled)
            verify(!r.limitLbl.visible)
            r.nameField.text = "   "
            compare(pdm.outputs[3].outputName, "")
            verify(!r.configBtn.enabled)
            r.nameField.text = " Фары "
            compare(pdm.outputs[3].outputName, "Фары")
            compare(r.nameField.text, " Фары ")
            verify(r.configBtn.enabled)
            verify(r.clearBtn.enabled)
            verify(r.limitLbl.visible)
            pdm.outputsHasChanges = false
            r.nameField.text = " Фары  "
            compare(pdm.outputs[3].outputName, "Фары")
            verify(pdm.outputsHasChanges)
            // The record keeps 31 bytes.
            r.nameField.text = "абвгдежзийклмнопрсту"
            compare(pdm.outputs[3].outputName, "абвгдежзийклмно")
            win.kernel.applyNewPdmSettings()
            compare(root.cString(testSettings.pdmImageBytes(win.kernel, outputRecords + outputSize * 3, 32)), "абвгдежзийклмно")
            compare(r.nameField.text, "абвгдежзийклмно")
        }

        // The arrows typed into a row's name field are the field's: the
        // list's current row stays, the field keeps the keyboard and its
        // text. Outside the field they walk the rows again.
        function test_arrows_in_a_name_field_keep_the_row_data() {
            return [{ tag: "Down", key: Qt.Key_Down }, { tag: "Up", key: Qt.Key_Up }]
        }
        function test_arrows_in_a_name_field_keep_the_row(data) {
            pdm.outputs[3].outputName = "Фары"
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            var list = page.listOfOutputs
            var r = row(3)
            tryVerify(function() { return r.nameField.enabled }, 30000)
            list.currentIndex = 3
            r.nameField.forceActiveFocus()
            r.nameField.cursorPosition = 2
            keyClick(data.key)
            keyClick(data.key)
            compare(list.currentIndex, 3)
            verify(r.nameField.activeFocus)
            compare(r.nameField.text, "Фары")
            verify(!pdm.hasChanges)
            r.nameField.focus = false
            list.forceActiveFocus()
            keyClick(data.key)
            compare(list.currentIndex, data.key === Qt.Key_Down ? 4 : 2)
        }

        // Return in a row's name field ends the edit and nothing more: the
        // row's "Настроить" stays unpressed.
        // Output pages the list opened over the window.
        function outputPagesOpen() {
            var n = 0
            for (var i = 0; i < win.contentItem.children.length; ++i)
                if (win.contentItem.children[i].currOutput !== undefined)
                    ++n
            return n
        }
        function test_return_in_a_name_field_ends_only_the_edit_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter }]
        }
        function test_return_in_a_name_field_ends_only_the_edit(data) {
            pdm.outputs[3].outputName = "Фары"
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            var list = page.listOfOutputs
            var r = row(3)
            tryVerify(function() { return r.nameField.enabled && r.configBtn.enabled }, 30000)
            list.currentIndex = 3
            r.nameField.forceActiveFocus()
            r.nameField.cursorPosition = r.nameField.length
            keyClick(Qt.Key_2)
            compare(pdm.outputs[3].outputName, "Фары2")
            keyClick(data.key)
            verify(!r.nameField.activeFocus)
            compare(list.currentIndex, 3)
            compare(outputPagesOpen(), 0)
            compare(pdm.outputs[3].outputName, "Фары2")
            // The same key on the row itself opens its output page.
            list.forceActiveFocus()
            keyClick(data.key)
            tryVerify(function() { return outputPagesOpen() === 1 }, 30000)
            for (var i = 0; i < win.contentItem.children.length; ++i)
                if (win.contentItem.children[i].currOutput !== undefined)
                    win.contentItem.children[i].destroy()
        }

        function test_delete_data() {
            return [{ tag: "without conditions", count: 0, functions: false },
                    { tag: "with conditions", count: 2, functions: true }]
        }
        function test_delete(data) {
            for (var i = 0; i < 30; ++i)
                pdm.outputs[i].outputName = "Выход " + i
            pdm.outputs[25].functionsCount = data.count
            pdm.outputs[25].maxCurrent = 5
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            page.listOfOutputs.positionViewAtIndex(25, ListView.Beginning)
            var y = page.listOfOutputs.contentY
            verify(y > 0)
            var r = row(25)
            win.lastQuestion = null
            r.nameField.text = "Насос "
            pdm.hasChanges = false
            r.clearBtn.clicked()
            var q = win.lastQuestion
            verify(q)
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "Вы действительно хотите удалить настройки выхода 26 Насос  ?")
            mouseClick(q.okBtn)
            compare(pdm.outputs[25].outputName, "")
            verify(pdm.outputsHasChanges)
            compare(pdm.functionsHasChanges, data.functions)
            compare(pdm.outputs[25].maxCurrent, 5)
            compare(page.listOfOutputs.contentY, y)
            r = row(25)
            compare(r.nameField.text, "")
            verify(!r.configBtn.enabled)
            verify(!r.limitLbl.visible)
            // The apply resets the nameless output; named again it shows the defaults.
            win.kernel.applyNewPdmSettings()
            compare(pdm.outputs[25].maxCurrent, 8)
            compare(pdm.outputs[25].functionsCount, 0)
            compare(pdm.outputs[25].retryCount, 3)
            compare(pdm.outputs[25].retryDelay, 2000)
            r.nameField.text = "Насос"
            verify(r.limitLbl.text.indexOf("Лимит: <font color='#000000'>8A</font>") === 0)
        }

        function test_delete_cancelled() {
            pdm.outputs[0].outputName = "Фары"
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            win.lastQuestion = null
            row(0).clearBtn.clicked()
            mouseClick(win.lastQuestion.cancelBtn)
            compare(pdm.outputs[0].outputName, "Фары")
            verify(!pdm.hasChanges)
        }

        function test_configure_opens_the_output_page() {
            pdm.outputs[4].outputName = "Насос"
            pdm.hasChanges = false
            open("PdmOutputsListDialog", 2)
            row(4).configBtn.clicked()
            // Outside a settings stack the page opens on the window.
            var outputPage = null
            var all = []
            for (var c = 0; c < win.contentItem.children.length; ++c)
                all.push(win.contentItem.children[c])
            for (var d = 0; d < page.parent.children.length; ++d)
                all.push(page.parent.children[d])
            for (var i = 0; i < all.length; ++i) {
                if (all[i].currOutput !== undefined)
                    outputPage = all[i]
            }
            verify(outputPage)
            compare(outputPage.currOutput, 4)
            compare(outputPage.dialogTitle.text, "Настройка выхода #5 Насос")
            outputPage.destroy()
            verify(!pdm.hasChanges)
        }

        function test_outputs_rebuild_on_new_config() {
            open("PdmOutputsListDialog", 2)
            pdm.outputs[2].outputName = "Стартер"
            pdm.hasChanges = false
            win.kernel.newConfigDownloadedFromVelmo()
            compare(row(2).nameField.text, "Стартер")
            verify(!pdm.hasChanges)
        }
    }
}
