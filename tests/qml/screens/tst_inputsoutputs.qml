import QtQuick
import QtTest
import VELMO

// The logic-input module page and the outputs page on the real kernel and
// its settings: what the rows show of the stored bytes, the bytes a choice
// stores in the common record, the change flag, and what "Применить" sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "InputsOutputs"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: null
        property var page: null

        // Common record offsets.
        readonly property int moduleAt: 576
        readonly property int fansAt: 356

        function init() {
            failOnWarning(/.*/)
            k.loadDefaultAllSettings()
            dash = DevSettings.dash
            dash.hasChanges = false
            testDevice.clearFrames()
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
        }

        function record() { return testSettings.commonRecord(dash) }
        function openPage(name) {
            page = win.open(name, {})
            verify(page !== null, name)
            return page
        }
        function choose(combo, index) {
            combo.currentIndexCache = combo.currentIndex
            combo.currentIndex = index
            combo.activated(index)
        }
        function toggle(check) {
            check.checked = !check.checked
            check.toggled()
        }

        // --- logic-input module ---------------------------------------------

        function setModuleByte(input, value) {
            var list = dash.commonSettings.input16ChannelModuleSettings
            list[input - 1] = value
            dash.commonSettings.input16ChannelModuleSettings = list
            dash.hasChanges = false
        }
        function moduleRow(input) {
            var r = null
            page.listOfAnalogInputs.positionViewAtIndex(input - 1, ListView.Contain)
            tryVerify(function() { r = page.listOfAnalogInputs.itemAtIndex(input - 1); return r !== null }, 30000)
            tryVerify(function() { return r.actionSelect.enabled && r.invertCheckbox.enabled }, 30000)
            return r
        }
        function rowOfText(text) {
            for (var i = 0; i < page.actionsListModel.count; ++i) {
                if (page.actionsListModel.get(i).text === text)
                    return i
            }
            return -1
        }

        function test_module_lamp_list() {
            openPage("ButtonsSetupDialog")
            compare(page.dialogTitle.text, "Настройка кнопок и других логических входов")
            compare(page.actionsListModel.count, 38)
            // Rows and lamp indexes part after the fixed lamps: no user lamps.
            compare(page.actionsListModel.get(24).idd, 24)
            compare(page.actionsListModel.get(25).text, "Передача - N")
            compare(page.actionsListModel.get(25).idd, 32)
            compare(page.actionsListModel.get(37).idd, 44)
        }

        function test_module_new_image_shows_no_lamps() {
            openPage("ButtonsSetupDialog")
            compare(page.inputsModel.count, 16)
            for (var n = 1; n <= 16; ++n) {
                var r = moduleRow(n)
                compare(r.title, "       Логический вход #" + n)
                compare(r.actionSelect.currentText, "----------------")
                verify(!r.invertCheckbox.checked)
            }
            verify(!dash.hasChanges)
        }

        function test_module_stored_byte_shown_data() {
            return [
                { tag: "0x81", value: 0x81, text: "Лампа неисправности ABS", inverted: true },
                { tag: "0x20", value: 0x20, text: "Передача - N", inverted: false },
                { tag: "0xAC", value: 0xAC, text: "Передача - 8", inverted: true },
            ]
        }
        function test_module_stored_byte_shown(data) {
            setModuleByte(5, data.value)
            openPage("ButtonsSetupDialog")
            var r = moduleRow(5)
            compare(r.actionSelect.currentText, data.text)
            compare(r.invertCheckbox.checked, data.inverted)
            verify(!dash.hasChanges)
        }

        function test_module_choice_stores_byte_data() {
            return [
                { tag: "gear 3", input: 3, invert: false, byte: 0x27 },
                { tag: "gear 3 inverted", input: 16, invert: true, byte: 0xA7 },
            ]
        }
        function test_module_choice_stores_byte(data) {
            openPage("ButtonsSetupDialog")
            var r = moduleRow(data.input)
            if (data.invert)
                toggle(r.invertCheckbox)
            choose(r.actionSelect, rowOfText("Передача - 3"))
            var expected = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
            expected[data.input - 1] = data.byte
            compare(record().slice(moduleAt, moduleAt + 16), expected)
            verify(dash.commonSettingsHasChanges)
        }

        function test_module_invert_on_empty_entry() {
            openPage("ButtonsSetupDialog")
            var r = moduleRow(1)
            toggle(r.invertCheckbox)
            compare(record()[moduleAt], 0x80)
            verify(dash.commonSettingsHasChanges)
            toggle(r.invertCheckbox)
            compare(record()[moduleAt], 0)
        }

        function test_module_same_row_and_reload_store_nothing() {
            setModuleByte(2, 0x81)
            openPage("ButtonsSetupDialog")
            var r = moduleRow(2)
            choose(r.actionSelect, r.actionSelect.currentIndex)
            verify(!dash.hasChanges)
            k.newConfigDownloadedFromVelmo()
            r = moduleRow(2)
            compare(r.actionSelect.currentText, "Лампа неисправности ABS")
            verify(!dash.hasChanges)
            compare(record()[moduleAt + 1], 0x81)
        }

        // A lamp the list does not offer stays stored until a row is chosen.
        function test_module_lamp_not_offered_stays() {
            setModuleByte(4, 27)
            openPage("ButtonsSetupDialog")
            var r = moduleRow(4)
            compare(r.actionSelect.currentIndex, -1)
            toggle(r.invertCheckbox)
            compare(record()[moduleAt + 3], 27)
            verify(!dash.hasChanges)
        }

        function test_module_apply_sends_common_settings() {
            tryCompare(k, "velmoStatus", 1, 30000)
            openPage("ButtonsSetupDialog")
            verify(!page.applyButtonRight.visible)
            choose(moduleRow(3).actionSelect, rowOfText("Передача - 3"))
            verify(page.applyButtonRight.visible)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.CommonSettingsData)[0].data[moduleAt + 2], 0x27)
            verify(!dash.hasChanges)
        }

        // --- outputs ------------------------------------------------------------

        function column(i) {
            var c = page.columns.itemAt(i)
            verify(c !== null)
            tryVerify(function() { return c.inited }, 30000)
            return c
        }
        function fans() { return record().slice(fansAt, fansAt + 15) }

        function test_outputs_factory_bytes() {
            var factory = testSettings.dashFromFactory()
            compare(testSettings.commonRecord(factory).slice(fansAt, fansAt + 15),
                    [1, 3, 100, 90, 10, 1, 2, 120, 110, 10, 0, 0, 100, 90, 10])
            compare(fans(), [1, 3, 100, 90, 10, 1, 2, 120, 110, 10, 0, 0, 100, 90, 10])
        }

        function test_outputs_defaults_shown() {
            dash.commonSettings.isRu = 1
            dash.hasChanges = false
            openPage("OutputPortConfigDialog")
            var expect = [["Вентилятор(Гистерезис)", "Температура ОЖ", "100", "90", true],
                          ["Вентилятор(Гистерезис)", "Температура масла", "120", "110", true],
                          ["--------", "-------", "100", "90", false]]
            for (var i = 0; i < 3; ++i) {
                var c = column(i)
                compare(c.combo1.currentText, expect[i][0])
                compare(c.combo2.currentText, expect[i][1])
                compare(c.onTemp.text, expect[i][2])
                compare(c.offTemp.text, expect[i][3])
                compare(c.combo2.enabled, expect[i][4])
            }
            verify(!dash.hasChanges)
        }

        function test_outputs_fan_and_none_data() {
            return [
                { tag: "output 3 to fan", port: 2, row: 1, bytes: [1, 3], sources: 8 },
                { tag: "output 1 to none", port: 0, row: 0, bytes: [0, 0], sources: 1 },
            ]
        }
        function test_outputs_fan_and_none(data) {
            openPage("OutputPortConfigDialog")
            var c = column(data.port)
            choose(c.combo1, data.row)
            var f = fans()
            compare([f[5 * data.port], f[5 * data.port + 1]], data.bytes)
            verify(dash.commonSettingsHasChanges)
            verify(page.applyButtonRight.visible)
            compare(c.combo2.enabled, data.row === 1)
            verify(c.sourceModel.count >= data.sources)
            // The other outputs keep their bytes.
            var others = [0, 1, 2].filter(function(p) { return p !== data.port })
            var defaults = [[1, 3, 100, 90, 10], [1, 2, 120, 110, 10], [0, 0, 100, 90, 10]]
            for (var o = 0; o < others.length; ++o)
                compare(f.slice(5 * others[o], 5 * others[o] + 5), defaults[others[o]])
        }

        function test_outputs_source_choice() {
            openPage("OutputPortConfigDialog")
            var c = column(1)
            choose(c.combo2, c.combo2.currentIndex)
            verify(!dash.hasChanges)
            choose(c.combo2, 6)
            compare(fans()[6], VelmoEnums.Speed_index)
            verify(dash.commonSettingsHasChanges)
        }

        function test_outputs_custom_sources() {
            dash.customSensors[0].customShortName = "   "
            dash.customSensors[1].customShortName = " Масло КПП "
            dash.hasChanges = false
            openPage("OutputPortConfigDialog")
            var c = column(0)
            var texts = []
            for (var i = 0; i < c.sourceModel.count; ++i)
                texts.push(c.sourceModel.get(i).text)
            verify(texts.indexOf(" Масло КПП ") === 8, texts.join("|"))
            compare(c.sourceModel.get(8).idd, 101)
            verify(texts.indexOf("   ") < 0)
        }

        function test_outputs_unoffered_source_takes_first() {
            var list = dash.commonSettings.fansSettings
            list[1] = [1, 130, 50, 40, 10]
            dash.commonSettings.fansSettings = list
            dash.hasChanges = false
            openPage("OutputPortConfigDialog")
            column(1)
            compare(fans().slice(5, 10), [1, 3, 50, 40, 10])
            verify(dash.commonSettingsHasChanges)
        }

        function test_outputs_number_fields_data() {
            return [
                { tag: "95 on", field: "onTemp", text: "95", byte: 95, at: 2 },
                { tag: "251 keeps 25", field: "offTemp", text: "251", byte: 25, at: 3 },
                { tag: "250 off", field: "offTemp", text: "250", byte: 250, at: 3 },
            ]
        }
        function test_outputs_number_fields(data) {
            openPage("OutputPortConfigDialog")
            var c = column(0)
            var f = c[data.field]
            f.forceActiveFocus()
            f.text = ""
            verify(!f.acceptableInput)
            for (var i = 1; i <= data.text.length; ++i)
                f.text = data.text.substring(0, i)
            compare(fans()[data.at], data.byte)
            compare(fans()[4], 10)
            verify(dash.commonSettingsHasChanges)
        }
    }
}
