import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// One output's settings page: the left column, the switching conditions and
// the duty conditions of PWM mode.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "PdmOutputPage"
        when: windowShown && win.ready

        property var page: null
        property var editors: []
        readonly property var pdm: DevSettings.pdm

        function bitOf(n) { return 1 << n }
        function fn(id) { return pdm.functions[id] }
        function makeCondition(id, channel) {
            var f = fn(id)
            f.configBits = bitOf(VelmoEnums.FunctionIsInternal)
            f.inChannelType = VelmoEnums.ChannelType_Doz124LogicInput
            f.inChannel = channel
            f.conditionOperator = 0
        }
        function setOrder(o, ids, bits) {
            var order = []
            for (var i = 0; i < 16; ++i)
                order.push(i < ids.length ? ids[i] : 0)
            o.functionsOrder = order
            o.functionsCount = ids.length
            o.operatorsBetweenFunctions = bits
            for (var k = 0; k < ids.length; ++k)
                makeCondition(ids[k], k)
        }
        function order(o) {
            var out = []
            for (var i = 0; i < Number(o.functionsCount); ++i)
                out.push(Number(o.functionsOrder[i]))
            return out
        }

        function init() {
            failOnWarning(/.*/)
            win.pdmDescription = testSettings.pdmDescription(2)
            pdm.reloadFromStruct()
            pdm.hasChanges = false
            editors = []
        }
        function cleanup() {
            for (var i = 0; i < editors.length; ++i) {
                if (H.alive(editors[i]))
                    editors[i].destroy()
            }
            if (H.alive(page))
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
            win.pdmDescription = Qt.binding(function() { return win.kernel.pdmDescription })
        }

        function openOutput(n, fields, variant) {
            if (variant)
                win.pdmDescription = testSettings.pdmDescription(variant)
            var o = pdm.outputs[n]
            o.outputName = "Фары"
            for (var k in fields)
                o[k] = fields[k]
            pdm.hasChanges = false
            page = win.open("PdmOutputSettingsDialog", { currOutput: n })
            verify(page !== null)
            verify(page.inited)
            return o
        }
        function row(list, i) {
            tryVerify(function() { list.forceLayout(); return list.itemAtIndex(i) !== null }, 30000, "row " + i)
            return list.itemAtIndex(i)
        }
        function condRow(i) { return row(page.listOfFunctions, i) }
        // The duty tab chosen, row i of the duty list.
        function dutyRow(i) {
            page.normalFuncTab = false
            return row(page.listOfPwmFunctions, i)
        }

        // --- left column ---

        function test_title_and_header_data() {
            return [
                { tag: "on/off", n: 3, bits: 0, pwm: false, header: "Условия включения выхода PDM" },
                { tag: "pwm", n: 28, bits: 4, pwm: true, header: "Условия назначения скважности выхода PDM" },
                { tag: "pwm bit on a plain output", n: 3, bits: 4, pwm: false, header: "Условия включения выхода PDM" },
            ]
        }
        function test_title_and_header(data) {
            openOutput(data.n, { configBits: data.bits })
            compare(page.dialogTitle.text, "Настройка выхода #" + (data.n + 1) + " Фары")
            compare(page.isPwmMode, data.pwm)
            compare(page.listViewHeaderText.text, data.header)
            compare(page.normalAndPwmFunctionsTabs.visible, data.pwm)
            compare(page.isWipersModeCheckbox.visible, data.pwm)
            compare(page.minDutySpinBox.visible, data.bits === 4)
            verify(page.listOfFunctions.visible)
            verify(!pdm.hasChanges)
        }

        function test_zeros_load_as_defaults_without_writing() {
            var o = openOutput(28, { configBits: 4, minDuty: 0, maxCurrent: 0, maxInrushCurrent: 0, inrushDelay: 50,
                                     retryDelay: 0, retryCount: 3 })
            compare(page.minDutySpinBox.value, 10)
            compare(page.maximumCurrentSlider.value, 5)
            compare(page.maximumInrushCurrentSlider.value, 40)
            compare(page.inrushDelaySlider.value, 1000)
            compare(page.retryDelaySlider.value, 1000)
            compare(page.retryCountSpinBox.value, 3)
            verify(page.retryCountSpinBox.enabled)
            verify(!page.alwaysRetryCheckbox.checked)
            compare([Number(o.minDuty), Number(o.maxCurrent), Number(o.maxInrushCurrent), Number(o.inrushDelay)],
                    [0, 0, 0, 50])
            verify(!pdm.hasChanges)
            verify(!page.applyButtonRight.visible)
        }

        function test_bounds_data() {
            return [
                { tag: "20 A output", n: 0, variant: 2, min: 5, max: 25, peak: 150 },
                { tag: "8 A output", n: 10, variant: 2, min: 1, max: 10, peak: 100 },
                { tag: "15 A output, variant 1", n: 28, variant: 1, min: 1, max: 20, peak: 100 },
                { tag: "15 A output, variant 2", n: 28, variant: 2, min: 1, max: 25, peak: 100 },
                { tag: "25 A output", n: 1, variant: 1, min: 5, max: 30, peak: 150 },
            ]
        }
        function test_bounds(data) {
            openOutput(data.n, { maxCurrent: 5, maxInrushCurrent: 40 }, data.variant)
            compare(page.maximumCurrentSlider.minimumValue, data.min)
            compare(page.maximumCurrentSlider.maximumValue, data.max)
            compare(page.maximumInrushCurrentSlider.minimumValue, 6)
            compare(page.maximumInrushCurrentSlider.maximumValue, data.peak)
            compare([page.minDutySpinBox.minimumValue, page.minDutySpinBox.maximumValue,
                     page.minDutySpinBox.spinStepSize], [10, 85, 5])
            compare([page.inrushDelaySlider.minimumValue, page.inrushDelaySlider.maximumValue,
                     page.inrushDelaySlider.stepSize], [100, 12000, 100])
            compare([page.retryDelaySlider.minimumValue, page.retryDelaySlider.maximumValue,
                     page.retryDelaySlider.stepSize], [100, 20000, 100])
            compare([page.retryCountSpinBox.minimumValue, page.retryCountSpinBox.maximumValue], [0, 25])
        }

        function test_always_retry() {
            var o = openOutput(4, { retryCount: 255 })
            verify(page.alwaysRetryCheckbox.checked)
            verify(!page.retryCountSpinBox.visible)
            verify(!page.retryCountSpinBox.enabled)
            compare(page.retryCountSpinBox.value, 0)
            page.alwaysRetryCheckbox.checked = false
            compare(Number(o.retryCount), 3)
            compare(page.retryCountSpinBox.value, 3)
            verify(page.retryCountSpinBox.enabled)
            verify(pdm.outputsHasChanges)
            page.retryCountSpinBox.value = 7
            compare(Number(o.retryCount), 7)
            page.alwaysRetryCheckbox.checked = true
            compare(Number(o.retryCount), 255)
            win.kernel.applyNewPdmSettings()
            compare(testSettings.pdmImageBytes(win.kernel, 4096 + 92 * 4 + 41, 1)[0], 255)
        }

        function test_limit_lifts_the_peak() {
            var o = openOutput(0, { maxCurrent: 10, maxInrushCurrent: 12 })
            page.maximumCurrentSlider.value = 11
            compare(Number(o.maxInrushCurrent), 12)
            page.maximumCurrentSlider.value = 12
            compare(Number(o.maxCurrent), 12)
            compare(page.maximumInrushCurrentSlider.value, 13)
            compare(Number(o.maxInrushCurrent), 13)
            verify(pdm.outputsHasChanges)
            page.maximumCurrentSlider.value = 6
            compare(Number(o.maxInrushCurrent), 13)
            win.kernel.applyNewPdmSettings()
            var b = testSettings.pdmImageBytes(win.kernel, 4096, 92)
            compare([b[38], b[39]], [13, 6])
        }

        function test_config_bits_data() {
            return [
                { tag: "master shutdown", box: "shutdownWithMasterShutdownCheckbox", from: 0, bits: 1 },
                { tag: "wipers", box: "isWipersModeCheckbox", from: 4, bits: 0x14 },
                { tag: "pwm off", box: "isPwmModeCheckbox", from: 4, bits: 0 },
            ]
        }
        function test_config_bits(data) {
            var o = openOutput(28, { configBits: data.from })
            page[data.box].checked = !page[data.box].checked
            compare(Number(o.configBits), data.bits)
            verify(pdm.outputsHasChanges)
            win.kernel.applyNewPdmSettings()
            var b = testSettings.pdmImageBytes(win.kernel, 4096 + 92 * 28 + 32, 4)
            compare(b[0] | (b[1] << 8), data.bits)
        }

        function test_min_duty_clears_lower_steps() {
            var o = openOutput(28, { configBits: 4, minDuty: 10, pwmFunctionsActiveBits: 0x8007,
                                     pwmFunctionsOrder: [3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9] })
            compare(page.workingsPwmModel.count, 16)
            page.minDutySpinBox.value = 20
            compare(Number(o.minDuty), 20)
            compare(Number(o.pwmFunctionsActiveBits), 0x8004)
            compare([Number(o.pwmFunctionsOrder[0]), Number(o.pwmFunctionsOrder[1]), Number(o.pwmFunctionsOrder[2])],
                    [0, 0, 5])
            verify(pdm.outputsHasChanges)
            verify(pdm.functionsHasChanges)
            compare(page.workingsPwmModel.count, 14)
            compare(page.workingsPwmModel.get(0).duty, "25%")
            win.kernel.applyNewPdmSettings()
            var b = testSettings.pdmImageBytes(win.kernel, 4096 + 92 * 28, 92)
            compare(b[46], 20)
            compare([b[66], b[67], b[68], b[81]], [0, 0, 5, 9])
            compare(b[82] | (b[83] << 8), 0x8004)
        }

        function test_pwm_off_clears_every_step() {
            var o = openOutput(28, { configBits: 4, minDuty: 10, pwmFunctionsActiveBits: 0x0300 })
            // PWM mode opens on the on/off list.
            verify(page.normalFuncTab)
            verify(!page.listOfPwmFunctions.visible)
            page.isPwmModeCheckbox.checked = false
            compare(Number(o.pwmFunctionsActiveBits), 0)
            verify(page.normalFuncTab)
            verify(!page.isPwmMode)
            verify(pdm.functionsHasChanges)
            verify(!page.listOfPwmFunctions.visible)
            page.isPwmModeCheckbox.checked = true
            verify(page.pwmFuncTab)
            verify(page.listOfPwmFunctions.visible)
            compare(page.workingsPwmModel.count, 16)
        }

        // --- duty list ---

        function test_duty_rows_data() {
            return [
                { tag: "10", stored: 10, rows: 16, first: "15%" },
                { tag: "60", stored: 60, rows: 6, first: "65%" },
                { tag: "85", stored: 85, rows: 1, first: "100%" },
                { tag: "0 shows 10", stored: 0, rows: 16, first: "15%" },
                { tag: "23 snaps up to 25", stored: 23, rows: 13, first: "30%" },
                { tag: "97 shows 85", stored: 97, rows: 1, first: "100%" },
            ]
        }
        function test_duty_rows(data) {
            openOutput(29, { configBits: 4, minDuty: data.stored })
            compare(page.workingsPwmModel.count, data.rows)
            compare(page.workingsPwmModel.get(0).duty, data.first)
            compare(page.workingsPwmModel.get(data.rows - 1).duty, "100%")
            compare(page.workingsPwmModel.get(data.rows - 1).idd, 15)
            for (var i = 0; i < data.rows; ++i)
                verify(Number.isInteger(page.workingsPwmModel.get(i).idd))
            verify(!pdm.hasChanges)
        }

        function test_duty_move_up_into_an_empty_step() {
            makeCondition(9, 0)
            var o = openOutput(28, { configBits: 4, minDuty: 10, pwmFunctionsActiveBits: 1 << 7,
                                     pwmFunctionsOrder: [0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0] })
            var r = dutyRow(7)
            compare(r.dutyLabel.text, "50%")
            verify(r.isFunctionActive)
            verify(r.thisFunctionTitle !== "")
            verify(!dutyRow(6).isFunctionActive)
            verify(dutyRow(6).addPwmFunctionBtn.visible)
            r.movePwmFuncUpBtn.clicked()
            compare(Number(o.pwmFunctionsOrder[6]), 9)
            compare(Number(o.pwmFunctionsOrder[7]), 0)
            compare(Number(o.pwmFunctionsActiveBits), 1 << 6)
            verify(pdm.outputsHasChanges)
            verify(!pdm.functionsHasChanges)
            verify(dutyRow(6).isFunctionActive)
            verify(dutyRow(7).addPwmFunctionBtn.visible)
            compare(dutyRow(0).movePwmFuncUpBtn.opacity, 0)
            compare(dutyRow(15).movePwmFuncDownBtn.opacity, 0)
        }

        function test_duty_delete() {
            makeCondition(9, 0)
            var o = openOutput(28, { configBits: 4, minDuty: 10, pwmFunctionsActiveBits: 1 << 15,
                                     pwmFunctionsOrder: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9] })
            var r = dutyRow(15)
            verify(r.deletePwmFuncBtn.visible)
            verify(!r.movePwmFuncDownBtn.enabled)
            r.deletePwmFuncBtn.clicked()
            compare(Number(o.pwmFunctionsOrder[15]), 0)
            compare(Number(o.pwmFunctionsActiveBits), 0)
            verify(pdm.outputsHasChanges)
            verify(pdm.functionsHasChanges)
            verify(r.addPwmFunctionBtn.visible)
        }

        function test_duty_add_through_the_editor() {
            var o = openOutput(28, { configBits: 4, minDuty: 85 })
            var r = dutyRow(0)
            var editor = page.showPwmFuncDialog(r, true)
            verify(editor)
            editors.push(editor)
            compare(editor.functionDutyIndex, 15)
            verify(editor.isPwmModeActive)
            editor.saveButton.clicked()
            tryVerify(function() { return r.isFunctionActive }, 30000)
            compare(Number(o.pwmFunctionsActiveBits), 1 << 15)
            compare(Number(o.pwmFunctionsOrder[15]), editor.thisFunctionId)
            verify(r.deletePwmFuncBtn.visible)
        }

        // --- switching conditions ---

        function test_second_condition_joins_with_and() {
            var o = openOutput(5, {})
            setOrder(o, [40], 0)
            page.reloadFuncList()
            compare(page.workingsModel.count, 2)
            verify(!condRow(0).orAndComboBox.visible)
            var editor = page.showInternalFuncDialog(condRow(1))
            verify(editor)
            editors.push(editor)
            compare(editor.parentFunctionsCount, 1)
            editor.saveButton.clicked()
            tryCompare(page.workingsModel, "count", 3, 30000)
            compare(Number(o.functionsCount), 2)
            compare(Number(o.operatorsBetweenFunctions) & 1, 1)
            var r = condRow(1)
            verify(r.orAndComboBox.visible)
            tryCompare(r.orAndComboBox, "currentText", "И", 30000)
            verify(r.isAnd)
            // "Или" clears the bit and the indent.
            r.orAndComboBox.currentIndex = 0
            compare(Number(o.operatorsBetweenFunctions) & 1, 0)
            verify(!r.isAnd)
            verify(pdm.outputsHasChanges)
        }

        function test_editing_a_condition_refreshes_only_its_row() {
            var o = openOutput(9, {})
            setOrder(o, [60, 61], 0x1)
            page.reloadFuncList()
            var first = condRow(0).thisFunctionTitle
            var second = condRow(1).thisFunctionTitle
            fn(60).inChannel = 5
            fn(61).inChannel = 6
            var editor = page.showInternalFuncDialog(condRow(1))
            verify(editor)
            editors.push(editor)
            verify(!editor.isAddNew)
            compare(editor.thisFunctionId, 61)
            editor.saveButton.clicked()
            tryVerify(function() { return condRow(1).thisFunctionTitle !== second }, 30000)
            compare(condRow(0).thisFunctionTitle, first)
            compare(order(o), [60, 61])
            compare(Number(o.operatorsBetweenFunctions), 0x1)
        }

        function test_delete_condition_data() {
            return [
                { tag: "third of five", ids: [10, 11, 12, 13, 14], bits: 0xB, row: 2, order: [10, 11, 13, 14], left: 0x5 },
                { tag: "first of four", ids: [10, 11, 12, 13], bits: 0x5, row: 0, order: [11, 12, 13], left: 0x2 },
                // A slot standing twice: the row's own position goes.
                { tag: "repeated slot", ids: [20, 21, 20], bits: 0x0, row: 2, order: [20, 21], left: 0x0 },
            ]
        }
        function test_delete_condition(data) {
            var o = openOutput(6, {})
            setOrder(o, data.ids, data.bits)
            pdm.hasChanges = false
            page.reloadFuncList()
            condRow(data.row).deleteFuncBtn.clicked()
            compare(order(o), data.order)
            compare(Number(o.operatorsBetweenFunctions), data.left)
            verify(pdm.outputsHasChanges)
            verify(pdm.functionsHasChanges)
            tryCompare(page.workingsModel, "count", data.order.length + 1, 30000)
        }

        function test_move_and_row_over_or_row() {
            var o = openOutput(7, {})
            setOrder(o, [30, 31, 32], 0x2)
            page.reloadFuncList()
            tryCompare(condRow(1).orAndComboBox, "currentText", "Или", 30000)
            tryCompare(condRow(2).orAndComboBox, "currentText", "И", 30000)
            condRow(2).moveFuncUpBtn.clicked()
            compare(order(o), [30, 32, 31])
            verify(pdm.outputsHasChanges)
            tryCompare(condRow(1).orAndComboBox, "currentText", "И", 30000)
            tryCompare(condRow(2).orAndComboBox, "currentText", "Или", 30000)
            compare(condRow(0).moveFuncUpBtn.opacity, 0)
            compare(condRow(2).moveFuncDownBtn.opacity, 0)
        }

        function test_repeated_slot_moves_by_its_row() {
            var o = openOutput(7, {})
            setOrder(o, [20, 21, 20], 0)
            page.reloadFuncList()
            condRow(2).moveFuncUpBtn.clicked()
            compare(order(o), [20, 20, 21])
        }

        function test_sixteen_conditions_limit() {
            var o = openOutput(8, {})
            var ids = []
            for (var i = 0; i < 16; ++i)
                ids.push(50 + i)
            setOrder(o, ids, 0)
            page.reloadFuncList()
            compare(page.workingsModel.count, 17)
            var editor = page.showInternalFuncDialog(condRow(16))
            compare(editor, null)
            tryVerify(function() {
                return H.infoOverlays(win).some(function(c) {
                    return c.infoMessageText === "Лимит 16 строчек!\nНо вы можете вложить логику в глобальные функции\n"
                                                  + "после чего применить здесь"
                })
            }, 30000)
        }

        function test_more_than_sixteen_lists_nothing() {
            var o = openOutput(8, {})
            o.functionsCount = 17
            page.reloadFuncList()
            compare(page.workingsModel.count, 0)
        }

        function test_new_config_closes_the_page() {
            openOutput(2, {})
            var p = page
            win.kernel.newConfigDownloadedFromVelmo()
            tryVerify(function() { return !H.alive(p) || p._closing }, 30000)
        }
    }
}
