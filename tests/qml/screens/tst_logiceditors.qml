import QtQuick
import QtTest
import VELMO

// The power module's logic screens against the real kernel: the condition
// editor, the global functions and counters list, a global function's page
// and the counter editor. Edits land in DevSettings.pdm.functions (slot n of
// the image at 7040 + 88n: configBits +40, type +44, compare values
// +52..+58), raise functionsHasChanges, and the apply writes the image read
// back here.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "LogicEditors"
        when: windowShown && win.ready

        property PdmSettings pdm: null
        property var opened: []
        readonly property int imageFunctions: 7040
        readonly property int slotSize: 88

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultPdmSettings(false)
            pdm = DevSettings.pdm
            pdm.hasChanges = false
            win.isPdmSettingsOnScreen = false
        }
        function cleanup() {
            for (var i = 0; i < opened.length; ++i) {
                // A dialog that closed itself is gone or on its way.
                if (opened[i] && opened[i]._closing === false)
                    opened[i].destroy()
            }
            opened = []
            var kids = windowOverlays()
            for (var k = 0; k < kids.length; ++k)
                kids[k].destroy()
            for (k = 0; k < win.questionDialogs.length; ++k) {
                if (win.questionDialogs[k])
                    win.questionDialogs[k].destroy()
            }
            win.questionDialogs = []
            win.lastQuestion = null
            tryVerify(() => windowOverlays().length === 0, 30000)
        }

        // ---- helpers

        function fn(i) { return pdm.functions[i] }
        function bitOf(n) { return 1 << n }
        function hasBit(value, n) { return ((Number(value) >>> n) & 1) === 1 }
        function windowOverlays() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i) {
                var c = win.contentItem.children[i]
                if (c && !c._closing && (c.infoMessageText !== undefined || c.thisFunctionId !== undefined
                                         || c.dialogText !== undefined))
                    out.push(c)
            }
            return out
        }
        function infoTexts() {
            return windowOverlays().filter(c => c.infoMessageText !== undefined && c.infoMessageText !== "")
                                   .map(c => c.infoMessageText)
        }
        function editorsOnWindow() { return windowOverlays().filter(c => c.thisFunctionId !== undefined) }
        function open(name, props) {
            var d = win.open(name, props)
            verify(d, name)
            opened.push(d)
            return d
        }
        function choose(combo, index) {
            combo.currentIndex = index
            combo.activated(index)
        }
        function chooseBy(combo, model, role, value) {
            for (var i = 0; i < model.count; ++i) {
                if (model.get(i)[role] === value) {
                    choose(combo, i)
                    return
                }
            }
            fail("no row " + value)
        }
        function chooseType(d, type) { chooseBy(d.channelTypeComboBox, d.channelTypeModel, "channelTypeIndex", type) }
        function chooseSource(d, ch) { chooseBy(d.channelComboBox, d.channelModel, "channelIndex", ch) }
        function chooseOp(d, op) { chooseBy(d.operatorComboBox, d.operatorModel, "operatorIndexBit", op) }
        function closed(d) { tryVerify(() => d === null || d._closing, 30000) }
        function setOrder(o, ids) {
            var order = []
            for (var i = 0; i < 16; ++i)
                order.push(i < ids.length ? ids[i] : 0)
            o.functionsOrder = order
            o.functionsCount = ids.length
        }
        // A condition in slot id (FunctionIsInternal).
        function makeCondition(id, type, channel, op) {
            var f = fn(id)
            f.configBits = bitOf(VelmoEnums.FunctionIsInternal)
            f.inChannelType = type
            f.inChannel = channel
            f.conditionOperator = op
            return f
        }
        function makeCounter(id, name) {
            var f = fn(id)
            f.configBits = bitOf(VelmoEnums.FunctionIsCounter)
            f.functionName = name
            return f
        }
        function makeGlobal(id, name, members, bits) {
            var f = fn(id)
            f.configBits = bitOf(VelmoEnums.FunctionIsGlobal)
            f.functionName = name
            setOrder(f, members)
            f.operatorsBetweenFunctions = bits
            return f
        }
        // The applied image of slot n, one number per byte.
        function appliedSlot(n) {
            win.kernel.applyNewPdmSettings()
            return testSettings.pdmImageBytes(win.kernel, imageFunctions + slotSize * n, slotSize)
        }
        function u16(b, at) { return b[at] | (b[at + 1] << 8) }
        function u32(b, at) { return (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0 }

        // ---- condition editor

        function test_new_condition_starts_data() {
            return [
                { tag: "output", props: { isAddNew: true }, onDelay: "0.10 сек", types: 18 },
                { tag: "master switch", props: { isAddNew: true, functionParent: VelmoEnums.FunctionParent_PdmMasterShutdown },
                  onDelay: "0.30 сек", types: 2 },
            ]
        }
        function test_new_condition_starts(data) {
            var d = open("InternalFunctionSettingsDialog", data.props)
            compare(d.thisFunctionId, 0)
            compare(d.channelTypeModel.count, data.types)
            compare(d.channelTypeComboBox.currentText, "Цифровые входы PDM")
            compare(d.channelModel.count, 20)
            compare(d.channelComboBox.currentIndex, 0)
            verify(d.channelComboBox.currentText.startsWith("Вход #1 "))
            compare(d.operatorComboBox.currentText, "Если да(активный)")
            compare(d.operatorModel.count, 5)
            compare(d.onDelaySpinBox.valueText(), data.onDelay)
            compare(d.offDelaySpinBox.valueText(), "0.00 сек")
            compare(d.edgeComboBox.currentText, "По переднему фронту")
            compare(d.invertComboBox.currentText, "Нет")
            verify(d.invertComboBox.visible)
            verify(!d.edgeComboBox.visible)
        }

        function test_type_list_of_the_full_parent() {
            pdm.keypads[1].keypadConfigBits = 0x01
            pdm.keypads[1].keypadType = VelmoEnums.Device_Keypad8
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true })
            var texts = []
            for (var i = 0; i < d.channelTypeModel.count; ++i)
                texts.push(d.channelTypeModel.get(i).text)
            compare(texts, ["Цифровые входы PDM", "Аналоговые входы PDM", "Состояние выходов PDM", "Ток выхода PDM",
                            "Флаг перегрузки выхода PDM", "Флаг ошибки выхода PDM", "Константы", "Счетчики",
                            "Глобальная функция", "Данные PDM", "Данные Velmo", "Данные ECU", "CAN (данные)",
                            "CAN (цифровые входы)", "Кейпад 1 -> нет", "Кейпад 2 -> Velmo 2x4", "Кейпад 3 -> нет",
                            "Кейпад 4 -> нет"])
            verify(d.channelTypeModel.get(1).disabled)
            chooseType(d, VelmoEnums.ChannelType_PdmData)
            compare(d.operatorModel.count, 9)
            chooseType(d, VelmoEnums.ChannelType_OutputOvercurrentFlag)
            compare(d.channelModel.count, 30)
            compare(d.operatorModel.count, 3)
            chooseType(d, VelmoEnums.ChannelType_Constant)
            compare(d.channelComboBox.currentText, "Постоянная")
            verify(!d.channelComboBox.enabled)
            compare(d.operatorComboBox.currentText, "ВСЕГДА да(активный)")
        }

        // What a save stores for each kind of operator (slot 0, a new
        // condition of output 0).
        function test_save_stores_the_kind_data() {
            var E = VelmoEnums
            return [
                { tag: "toggle with memory", op: E.IfToggle, memory: 1, start: 1, set: [7, 13, 2], clear: [9, 0],
                  on: 100, off: 100, shown: [0, 0] },
                { tag: "toggle starting on", op: E.IfToggle, memory: 0, start: 1, set: [7, 9], clear: [13, 0],
                  on: 100, off: 100, shown: [0, 0] },
                { tag: "pulse", op: E.IfPulse, set: [7], clear: [13, 9], on: 500, off: 100, shown: [500, 500] },
                { tag: "flash", op: E.IfFlash, invert: 1, set: [7], clear: [0, 13], on: 500, off: 500, shown: [500, 500] },
                { tag: "state inverted", op: E.IfFalse, invert: 1, set: [7, 0], clear: [13, 9], on: 0, off: 0, shown: [0, 0] },
            ]
        }
        function test_save_stores_the_kind(data) {
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true })
            chooseOp(d, data.op)
            compare([d.onDelaySpinBox.value, d.offDelaySpinBox.value], data.shown)
            if (data.memory !== undefined) {
                choose(d.startStateComboBox, data.start)
                choose(d.memoryComboBox, data.memory)
                compare(d.startStateComboBox.enabled, data.memory === 0)
            }
            if (data.invert !== undefined)
                choose(d.invertComboBox, data.invert)
            var spy = createTemporaryObject(signalSpyComponent, root, { target: d, signalName: "onAccepted" })
            d.saveButton.clicked()
            compare(spy.count, 1)
            var f = fn(0)
            for (var i = 0; i < data.set.length; ++i)
                verify(hasBit(f.configBits, data.set[i]), "bit " + data.set[i])
            for (i = 0; i < data.clear.length; ++i)
                verify(!hasBit(f.configBits, data.clear[i]), "bit " + data.clear[i])
            compare(Number(f.conditionOperator), data.op)
            compare([Number(f.trueDelayHystOrFlash), Number(f.falseDelayHystOrFlash)], [data.on, data.off])
            verify(pdm.functionsHasChanges)
            closed(d)
        }

        function test_output_current_hysteresis_reaches_the_image() {
            // A named output keeps its conditions when the image is written.
            pdm.outputs[0].outputName = "Фара"
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true, parentOutput: 0, parentFunctionsCount: 0 })
            chooseType(d, VelmoEnums.ChannelType_OutputCurrent)
            chooseSource(d, 4)
            chooseOp(d, VelmoEnums.IfHysteresis)
            verify(d.isFloatValue)
            compare(d.valueLabel.text, "Активный если > чем")
            d.valueField.text = "12.50"
            d.secondValueField.text = "10.00"
            d.saveButton.clicked()
            var f = fn(0)
            compare([Number(f.constMaxValueToCompareWith), Number(f.constMinValueToCompareWith),
                     Number(f.constValueToCompareWith)], [1250, 1000, 0])
            compare(Number(pdm.outputs[0].functionsCount), 1)
            compare(Number(pdm.outputs[0].functionsOrder[0]), 0)
            var b = appliedSlot(0)
            verify(hasBit(u32(b, 40), VelmoEnums.FunctionIsInternal))
            compare(b[44], VelmoEnums.ChannelType_OutputCurrent)
            compare(b[45], 4)
            compare([u16(b, 52), u16(b, 56), u16(b, 58)], [0, 1250, 1000])
        }

        function test_stored_value_above_the_bound_is_cut() {
            makeCondition(3, VelmoEnums.ChannelType_Doz124AnalogInput, 1, VelmoEnums.IfGreaterThan)
            fn(3).constValueToCompareWith = 2000
            var d = open("InternalFunctionSettingsDialog", { thisFunctionId: 3 })
            compare(d.channelTypeComboBox.currentText, "Аналоговые входы PDM")
            compare(d.valueField.text, "1024")
            d.saveButton.clicked()
            compare(Number(fn(3).constValueToCompareWith), 1024)
        }

        // The battery voltage in hundredths ends at 655.35 in its 16 bits.
        function test_voltage_compare_value_bounds() {
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true })
            chooseType(d, VelmoEnums.ChannelType_PdmData)
            chooseSource(d, VelmoEnums.PdmData_BattVoltage)
            chooseOp(d, VelmoEnums.IfGreaterThan)
            verify(d.isFloatValue)
            compare(d.maxPossibleValue, 655.35)
            d.valueField.text = "655.35"
            d.valueField.text = "1024.00"
            verify(!d.valueField.acceptableInput)
            d.saveButton.clicked()
            compare(Number(fn(0).constValueToCompareWith), 65535)
        }

        function test_missing_sensor_opens_whole_numbers() {
            makeCondition(2, VelmoEnums.ChannelType_VelmoCanSensorsData, 99, VelmoEnums.IfEqual)
            fn(2).constValueToCompareWith = 777
            var d = open("InternalFunctionSettingsDialog", { thisFunctionId: 2 })
            compare(d.channelTypeComboBox.currentText, "Данные Velmo")
            compare(d.channelComboBox.currentText, "Датчик #99 (нет в списке)")
            verify(!d.isFloatValue)
            compare(d.maxPossibleValue, 10000)
            compare(d.valueField.text, "777")
        }

        // A type the list does not offer keeps its own row: a keypad input
        // stays a keypad input.
        function test_unlisted_type_is_kept() {
            makeCondition(4, VelmoEnums.ChannelType_Keypad2_AddInputs, 3, VelmoEnums.IfFalse)
            var d = open("InternalFunctionSettingsDialog", { thisFunctionId: 4 })
            compare(d.channelTypeComboBox.currentText, "Кейпад 2, доп. входы")
            verify(d.channelComboBox.currentText.startsWith("Доп. вход #4"))
            compare(d.operatorComboBox.currentText, "Если нет(не активный)")
            d.saveButton.clicked()
            compare(Number(fn(4).inChannelType), VelmoEnums.ChannelType_Keypad2_AddInputs)
            compare(Number(fn(4).inChannel), 3)
        }

        function test_new_condition_joins_its_output_with_and() {
            var out = pdm.outputs[2]
            makeCondition(0, 1, 0, 0); makeCondition(1, 1, 1, 0); makeCondition(2, 1, 2, 0)
            setOrder(out, [0, 1, 2])
            out.operatorsBetweenFunctions = 0
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true, parentOutput: 2, parentFunctionsCount: 3 })
            compare(d.thisFunctionId, 3)
            d.saveButton.clicked()
            compare(Number(out.functionsOrder[3]), 3)
            compare(Number(out.functionsCount), 4)
            compare(Number(out.operatorsBetweenFunctions), 0x4)
            verify(pdm.outputsHasChanges)
        }

        function test_no_free_slot_opens_no_editor() {
            for (var i = 0; i < 200; ++i)
                fn(i).inChannelType = VelmoEnums.ChannelType_Constant
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true })
            tryVerify(() => infoTexts().indexOf("Лимит доступного количества функций исчерпан, 200") >= 0, 30000)
            closed(d)
            verify(!pdm.functionsHasChanges)
        }

        function test_closing_without_save_writes_nothing_data() {
            return [ { tag: "cancel" }, { tag: "escape" }, { tag: "download" } ]
        }
        function test_closing_without_save_writes_nothing(data) {
            var d = open("InternalFunctionSettingsDialog", { isAddNew: true, parentOutput: 0, parentFunctionsCount: 0 })
            var accepted = createTemporaryObject(signalSpyComponent, root, { target: d, signalName: "onAccepted" })
            var canceled = createTemporaryObject(signalSpyComponent, root, { target: d, signalName: "onCanceled" })
            chooseOp(d, VelmoEnums.IfPulse)
            if (data.tag === "cancel") {
                d.cancelButton.clicked()
            } else if (data.tag === "escape") {
                d.forceActiveFocus()
                keyClick(Qt.Key_Escape)
            } else {
                win.kernel.newConfigDownloadedFromVelmo()
            }
            closed(d)
            compare(accepted.count, 0)
            compare(canceled.count, data.tag === "cancel" ? 1 : 0)
            compare(Number(fn(0).configBits), 0)
            compare(Number(fn(0).trueDelayHystOrFlash), 0)
            compare(Number(pdm.outputs[0].functionsCount), 0)
            verify(!pdm.hasChanges)
        }

        // ---- list page

        function row(page, i) {
            tryVerify(() => page.listOfFunctions.itemAtIndex(i) !== null, 30000)
            return page.listOfFunctions.itemAtIndex(i)
        }

        function test_add_function() {
            var page = open("GlobalFunctionsAndCountersDialog", {})
            compare(page.workingsModel.count, 0)
            page.addFunctionButton.clicked()
            compare(page.workingsModel.count, 1)
            var f = fn(0)
            compare(Number(f.configBits), 0x40)
            compare(f.functionName, "Новая функция")
            var r = row(page, 0)
            compare(r.thisFunctionTitle, "Функция: ")
            compare(r.globalFunctionDescription, "пустая функция" + page.notUsedText)
            verify(pdm.functionsHasChanges)
            verify(page.applyButtonRight.visible)
            // empty: deleted without a question
            r.deleteButton.clicked()
            tryCompare(page.workingsModel, "count", 0, 30000)
            compare(Number(fn(0).configBits), 0)
        }

        function test_counter_limit() {
            for (var i = 0; i < 32; ++i)
                makeCounter(i, "C" + i)
            var page = open("GlobalFunctionsAndCountersDialog", {})
            page.addCounterButton.clicked()
            tryVerify(() => infoTexts().indexOf("Лимит доступного количества счетчиков исчерпан, 32") >= 0, 30000)
            compare(editorsOnWindow().length, 0)
        }

        function test_delete_data() {
            return [
                { tag: "in use", used: true },
                { tag: "asked and confirmed", used: false },
            ]
        }
        function test_delete(data) {
            makeCounter(5, "Обороты")
            if (data.used) {
                makeCondition(6, VelmoEnums.ChannelType_GlobalCounter, 5, VelmoEnums.IfEqual)
                pdm.outputs[0].outputName = "Насос"
                setOrder(pdm.outputs[0], [6])
            }
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var r = row(page, 0)
            compare(r.usageButton.visible, data.used)
            r.deleteButton.clicked()
            if (data.used) {
                var usage = pdm.getFuncUsageInfo(5)
                verify(usage.indexOf("Насос") > 0)
                tryVerify(() => infoTexts().indexOf(usage + page.inUseText) >= 0, 30000)
                verify(hasBit(fn(5).configBits, VelmoEnums.FunctionIsCounter))
                return
            }
            tryVerify(() => win.lastQuestion !== null && win.lastQuestion.dialogText
                      === "Вы действительно хотите удалить Счетчик 'Обороты' ?", 30000)
            var q = win.lastQuestion
            compare(q.acceptBtnText, "Удалить")
            compare(q.acceptBtnColor, "#975a5a")
            verify(q.isCancelBtnVisible)
            q.onAccepted()
            tryCompare(page.workingsModel, "count", 0, 30000)
            compare(Number(fn(5).configBits), 0)
        }

        function test_list_indexes_are_renumbered_on_opening_data() {
            return [
                { tag: "gap", indexes: [0, 2, 5], renumbered: true },
                { tag: "duplicate", indexes: [1, 1, 0], renumbered: true },
                { tag: "in order", indexes: [2, 0, 1], renumbered: false },
            ]
        }
        function test_list_indexes_are_renumbered_on_opening(data) {
            win.isPdmSettingsOnScreen = true
            makeGlobal(10, "G", [], 0)
            makeCounter(11, "A")
            makeCounter(12, "B")
            for (var i = 0; i < 3; ++i)
                fn(10 + i).listIndex = data.indexes[i]
            pdm.hasChanges = false
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var seen = []
            for (i = 0; i < 3; ++i)
                seen.push(Number(fn(10 + i).listIndex))
            seen.sort()
            compare(seen, [0, 1, 2])
            compare(page.applyButtonRight.visible, data.renumbered)
            compare(page.functionCounter.visible, !data.renumbered)
            if (!data.renumbered)
                compare(page.functionCounter.text, "использовано операций " + pdm.activePdmFunctions + " / 200")
        }

        function test_names_in_descriptions_are_escaped() {
            pdm.inputs[0].inputName = "<b>A&B</b>"
            makeCondition(7, VelmoEnums.ChannelType_Doz124LogicInput, 0, VelmoEnums.IfTrue)
            makeGlobal(8, "G", [7], 0)
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var text = row(page, 0).globalFunctionDescription
            verify(text.indexOf("&lt;b&gt;A&amp;B&lt;/b&gt;") > 0, text)
            verify(text.indexOf("<b>A") < 0)
        }

        // ---- global function page

        function test_members_delete_and_move() {
            makeCondition(20, 1, 0, 0); makeCondition(21, 1, 1, 0); makeCondition(22, 1, 2, 0)
            var g = makeGlobal(30, "G", [20, 21, 22], 0x1)
            var page = open("GlobalFunctionDialog", { parentFuncId: 30 })
            compare(page.dialogTitle.text, "Настройка функции 'G'")
            compare(page.workingsModel.count, 4)
            compare(row(page, 1).orAndComboBox.currentText, "И")
            compare(row(page, 2).orAndComboBox.currentText, "Или")
            verify(!row(page, 0).moveUpButton.enabled)
            verify(!row(page, 2).moveDownButton.enabled)
            // C up: A, C, B with bits 0 and 1 exchanged
            row(page, 2).moveUpButton.clicked()
            compare([Number(g.functionsOrder[0]), Number(g.functionsOrder[1]), Number(g.functionsOrder[2])], [20, 22, 21])
            compare(Number(g.operatorsBetweenFunctions), 0x2)
            tryVerify(() => row(page, 2).thisFuncId === 21, 30000)
            // back, then delete A: B, C with bit 0 clear
            row(page, 2).moveUpButton.clicked()
            compare(Number(g.operatorsBetweenFunctions), 0x1)
            tryVerify(() => row(page, 1).thisFuncId === 21, 30000)
            row(page, 0).deleteButton.clicked()
            tryCompare(page.workingsModel, "count", 3, 30000)
            compare(Number(g.functionsCount), 2)
            compare([Number(g.functionsOrder[0]), Number(g.functionsOrder[1])], [21, 22])
            compare(Number(g.operatorsBetweenFunctions) & 0x1, 0)
            tryVerify(() => row(page, 1).orAndComboBox.currentText === "Или", 30000)
            verify(pdm.functionsHasChanges)
        }

        // An operator chosen before a row sets or clears its bit and flags the
        // functions; the one already shown changes nothing.
        function test_operator_choice_data() {
            return [
                { tag: "third row to and", bits: 0x1, row: 2, index: 1, stored: 0x3, flagged: true },
                { tag: "second row to or", bits: 0x1, row: 1, index: 0, stored: 0x0, flagged: true },
                { tag: "the operator shown", bits: 0x1, row: 1, index: 1, stored: 0x1, flagged: false },
            ]
        }
        function test_operator_choice(data) {
            makeCondition(20, 1, 0, 0); makeCondition(21, 1, 1, 0); makeCondition(22, 1, 2, 0)
            var g = makeGlobal(30, "G", [20, 21, 22], data.bits)
            pdm.functionsHasChanges = false
            var page = open("GlobalFunctionDialog", { parentFuncId: 30 })
            row(page, data.row).orAndComboBox.currentIndex = data.index
            compare(Number(g.operatorsBetweenFunctions), data.stored)
            compare(pdm.functionsHasChanges, data.flagged)
        }

        function test_second_member_joins_with_and() {
            makeCondition(20, 1, 0, 0)
            var g = makeGlobal(30, "G", [20], 0)
            var page = open("GlobalFunctionDialog", { parentFuncId: 30 })
            var editor = page.showInternalFuncDialog(row(page, 1))
            verify(editor)
            opened.push(editor)
            compare(editor.functionParent, VelmoEnums.FunctionParent_PdmGlobalFunction)
            // the function itself is not offered as a source
            editor.channelTypeComboBox.currentIndex = 0
            chooseType(editor, VelmoEnums.ChannelType_GlobalFunction)
            compare(editor.channelModel.count, 0)
            chooseType(editor, VelmoEnums.ChannelType_Doz124LogicInput)
            editor.saveButton.clicked()
            compare(Number(g.functionsCount), 2)
            compare(Number(g.functionsOrder[1]), editor.thisFunctionId)
            compare(Number(g.operatorsBetweenFunctions) & 0x1, 1)
            tryCompare(page.workingsModel, "count", 3, 30000)
            tryVerify(() => row(page, 1).orAndComboBox.currentText === "И", 30000)
        }

        function test_sixteen_members_refuse_a_new_one() {
            var ids = []
            for (var i = 0; i < 16; ++i) {
                makeCondition(40 + i, 1, 0, 0)
                ids.push(40 + i)
            }
            makeGlobal(30, "G", ids, 0)
            var page = open("GlobalFunctionDialog", { parentFuncId: 30 })
            compare(page.showInternalFuncDialog(row(page, 16)), null)
            tryVerify(() => infoTexts().indexOf(page.limitText) >= 0, 30000)
            compare(page.limitText, "Лимит 16 строчек!\nНо вы можете вложить одну глобальную функцию в другую...")
            compare(editorsOnWindow().length, 0)
        }

        function test_leaving_the_page_accepts_once() {
            var page = open("GlobalFunctionDialog", { parentFuncId: 0 })
            var spy = createTemporaryObject(signalSpyComponent, root, { target: page, signalName: "onAccepted" })
            win.kernel.newConfigDownloadedFromVelmo()
            tryCompare(spy, "count", 1, 30000)
            compare(spy.count, 1)
        }

        // ---- counter editor

        function test_new_counter_from_the_list() {
            makeCounter(0, "old")
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var editor = page.addCounter()
            verify(editor)
            opened.push(editor)
            compare(editor.thisFunctionId, 1)
            compare(editor.countersCount, 1)
            verify(!editor.saveButton.enabled)
            compare(editor.counterNameField.borderColor, "red")
            compare([editor.minimumValueSpinBox.value, editor.maxValueSpinBox.value, editor.initialValueSpinBox.value],
                    [0, 2, 0])
            verify(editor.resetToMaxCheckbox.checked)
            verify(!editor.resetToMinCheckbox.checked)
            editor.counterNameField.text = "Круги"
            verify(editor.saveButton.enabled)
            editor.saveButton.clicked()
            var f = fn(1)
            compare(Number(f.configBits), 0x802)
            compare([Number(f.constMinValueToCompareWith), Number(f.constMaxValueToCompareWith),
                     Number(f.constValueToCompareWith)], [0, 2, 0])
            compare(Number(f.operatorsBetweenFunctions), 0x000F)
            for (var i = 0; i < 8; ++i)
                compare(Number(f.functionsOrder[i]), 0)
            compare(Number(f.additionalConstValueToCompareWith), 1)
            compare(Number(f.listIndex), 1)
            tryCompare(page.workingsModel, "count", 2, 30000)
            var b = appliedSlot(1)
            compare(u32(b, 40), 0x802)
            compare(b[44], 0)
            compare([u16(b, 52), u16(b, 56), u16(b, 58)], [0, 2, 0])
        }

        // The editor numbers a new counter by the count before it; the
        // apply renumbers the counters in slot order.
        function test_apply_renumbers_counters_in_slot_order() {
            makeCounter(3, "A")
            makeCounter(4, "B")
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var editor = page.addCounter()
            opened.push(editor)
            compare(editor.thisFunctionId, 0)
            editor.counterNameField.text = "Новый"
            editor.saveButton.clicked()
            compare([Number(fn(3).additionalConstValueToCompareWith), Number(fn(4).additionalConstValueToCompareWith),
                     Number(fn(0).additionalConstValueToCompareWith)], [0, 1, 2])
            compare(u16(appliedSlot(0), 54), 0)
            compare(u16(testSettings.pdmImageBytes(win.kernel, imageFunctions + slotSize * 3, slotSize), 54), 1)
            compare(u16(testSettings.pdmImageBytes(win.kernel, imageFunctions + slotSize * 4, slotSize), 54), 2)
        }

        function test_override_slot_data() {
            return [
                { tag: "lock on input 3", mode: 0, flag: 1, bitI: true, bitMode: false },
                { tag: "falling edge", mode: 1, flag: 1, bitI: true, bitMode: true },
                { tag: "lock while not active", mode: 0, flag: 0, bitI: false, bitMode: false },
            ]
        }
        function test_override_slot(data) {
            var i = 2
            var editor = open("CounterFunctionDialog", { thisFunctionId: 9, isAddNew: true, countersCount: 0 })
            editor.counterNameField.text = "C"
            var slot = editor.overrideRepeater.itemAt(i)
            verify(slot.thisInited)
            choose(slot.overrideChannelTypeComboBox, 1)
            compare(slot.overrideChannelTypeComboBox.currentText, "Цифровые входы PDM")
            choose(slot.overrideChannelComboBox, 2)
            choose(slot.overrideModeComboBox, data.mode)
            choose(slot.overrideTrueFalseComboBox, data.flag)
            slot.overrideValueSpinBox.value = 5
            editor.saveButton.clicked()
            var f = fn(9)
            compare(Number(f.currentStateOveride_InChannelType[i]), 1)
            compare(Number(f.functionsOrder[i]), 2)
            compare(Number(f.functionsOrder[4 + i]), 5)
            compare(hasBit(f.operatorsBetweenFunctions, i), data.bitI)
            compare(hasBit(f.operatorsBetweenFunctions, 4 + i), data.bitMode)
            compare(Number(f.operatorsBetweenFunctions) & 0xB, 0xB)
        }

        function test_counter_input_type_shows_its_channels() {
            var editor = open("CounterFunctionDialog", { thisFunctionId: 9, isAddNew: true })
            compare(editor.channelTypeModel.count, 8)
            compare(editor.increaseRiseOrFallEdgeComboBox.currentIndex, 0)
            choose(editor.increaseChannelTypeComboBox, 1)
            compare(editor.increaseChannelComboBox.count, 20)
            compare(editor.increaseChannelComboBox.currentIndex, 0)
            compare(editor.increaseRiseOrFallEdgeComboBox.currentText, "По переднему фронту")
            choose(editor.increaseChannelComboBox, 6)
            editor.counterNameField.text = "C"
            editor.saveButton.clicked()
            var f = fn(9)
            compare([Number(f.inChannelType), Number(f.inChannel)], [VelmoEnums.ChannelType_Doz124LogicInput, 6])
            verify(hasBit(f.configBits, VelmoEnums.FunctionIsInChannelRisingEdge))
            verify(!hasBit(f.configBits, VelmoEnums.FunctionIsAdditionalChannelRisingEdge))
        }

        function test_counter_bounds() {
            var editor = open("CounterFunctionDialog", { thisFunctionId: 9, isAddNew: true })
            editor.maxValueSpinBox.value = 250
            compare(editor.maxValueSpinBox.value, 200)
            editor.maxValueSpinBox.value = 10
            editor.initialValueSpinBox.value = 8
            editor.maxValueSpinBox.value = 6
            compare(editor.initialValueSpinBox.value, 6)
            editor.minimumValueSpinBox.value = 4
            editor.maxValueSpinBox.value = 1
            compare(editor.maxValueSpinBox.value, 4)
            choose(editor.eepromStateComboBox, 1)
            compare(editor.initialValueSpinBox.value, 0)
            verify(!editor.initialValueSpinBox.enabled)
        }

        // A stored type the type list lacks stays in the slot on opening and
        // through a save.
        function test_counter_keeps_an_unlisted_type() {
            var f = makeCounter(9, "C")
            f.inChannelType = VelmoEnums.ChannelType_OutputFaultFlag
            f.inChannel = 4
            f.constMaxValueToCompareWith = 10
            pdm.hasChanges = false
            var editor = open("CounterFunctionDialog", { thisFunctionId: 9, isAddNew: false })
            compare(Number(f.inChannelType), VelmoEnums.ChannelType_OutputFaultFlag)
            verify(!pdm.functionsHasChanges)
            compare(editor.increaseChannelTypeComboBox.currentText, "Флаг ошибки выхода PDM")
            verify(editor.increaseChannelComboBox.currentText.startsWith("Выход #5"))
            compare(editor.counterNameField.text, "C")
            editor.saveButton.clicked()
            compare(Number(f.inChannelType), VelmoEnums.ChannelType_OutputFaultFlag)
            compare(Number(f.inChannel), 4)
            compare(Number(f.constMaxValueToCompareWith), 10)
        }

        function test_counter_cancel_writes_nothing() {
            var page = open("GlobalFunctionsAndCountersDialog", {})
            var editor = page.addCounter()
            opened.push(editor)
            editor.counterNameField.text = "X"
            editor.cancelButton.clicked()
            closed(editor)
            compare(Number(fn(0).configBits), 0)
            compare(page.workingsModel.count, 0)
        }

        property Component signalSpyComponent: Component { SignalSpy {} }
    }
}
