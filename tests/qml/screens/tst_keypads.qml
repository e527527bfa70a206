import QtQuick
import QtTest
import VELMO

// The keypad pages against the real kernel: the keypad settings page of
// either device, a keypad's buttons page and the additional inputs page.
// Power-module keypad k is the record at 24640 + 1456k of the settings
// image (brightness +0, colours +1..+3, config bits +4, model +5, keypad ID
// +6, input modes +520 + i, input names +544 + 32i, CAN ID +1312, LED bits
// +1314 red, +1316 green, +1318 blue).
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "Keypads"
        when: windowShown && win.ready

        property PdmSettings pdm: null
        property var opened: []
        readonly property int imageKeypads: 24640
        readonly property int keypadSize: 1456
        readonly property string cannotControlText:
            "Только кейпады Velmo и Grayhill_J1939 поддерживают управление индикаторами с разных устройств.\n\n"
            + "Текущим кейпадом нужно управлять из мастер пдм, где стоит галочка 'Настроить этот кейпад'"

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultPdmSettings(false)
            win.kernel.loadDefaultExtraSettings()
            pdm = DevSettings.pdm
            pdm.hasChanges = false
            pdm.keypadsHasChanges = false
            pdm.functionsHasChanges = false
            DevSettings.dash.extra.keypadsHasChanges = false
            DevSettings.dash.extra.functionsHasChanges = false
            DevSettings.dash.hasChanges = false
        }
        function cleanup() {
            for (var i = 0; i < opened.length; ++i) {
                if (opened[i] && opened[i]._closing === false)
                    opened[i].destroy()
            }
            opened = []
            var kids = overlays()
            for (var k = 0; k < kids.length; ++k)
                kids[k].destroy()
            for (k = 0; k < win.questionDialogs.length; ++k) {
                if (win.questionDialogs[k])
                    win.questionDialogs[k].destroy()
            }
            win.questionDialogs = []
            win.lastQuestion = null
            tryVerify(() => overlays().length === 0, 30000)
        }

        // ---- helpers

        function overlays() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i) {
                var c = win.contentItem.children[i]
                if (c && !c._closing && (c.infoMessageText !== undefined || c.thisFunctionId !== undefined
                                         || c.dialogText !== undefined || c.isCanControlLeds !== undefined))
                    out.push(c)
            }
            return out
        }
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
        function catalogueRow(idd) {
            for (var i = 0; i < win.keypadTypeModel.count; ++i) {
                if (win.keypadTypeModel.get(i).idd === idd)
                    return i
            }
            fail("no catalogue row " + idd)
        }
        function keypadBytes(k, offset, length) {
            win.kernel.applyNewPdmSettings()
            return testSettings.pdmImageBytes(win.kernel, imageKeypads + keypadSize * k + offset, length)
        }
        function u16(b, at) { return b[at] | (b[at + 1] << 8) }
        function setPad(pad, props) {
            for (var name in props)
                pad[name] = props[name]
        }
        function delegateAt(view, index) {
            var item = null
            tryVerify(() => (item = view.itemAtIndex(index)) !== null, 30000)
            return item
        }
        function openSettings(isDash, pads) {
            var list = isDash ? DevSettings.dash.extra.keypads : pdm.keypads
            for (var i = 0; i < (pads || []).length; ++i)
                setPad(list[i], pads[i])
            DevSettings.dash.hasChanges = false
            DevSettings.dash.extra.keypadsHasChanges = false
            pdm.hasChanges = false
            pdm.keypadsHasChanges = false
            return open("KeypadSettingsDialog", isDash ? { parentDev: VelmoEnums.Device_Velmo7 } : {})
        }

        // ---- keypad settings page

        function test_tabs_data() {
            return [
                { tag: "power module", isDash: false, tabs: 4 },
                { tag: "dash", isDash: true, tabs: 2 }
            ]
        }
        function test_tabs(data) {
            // The factory record of a keypad slot.
            var d = openSettings(data.isDash, [{ keypadType: VelmoEnums.Device_Keypad7, keypadSerial: 0xFFFF, canId: 0x118,
                                                 ledsAndWs2812bBrightness: 0xF6, keypadConfigBits: 0x02,
                                                 redColor: 255, greenColor: 255, blueColor: 255 }])
            compare(d.maxKeypads, data.tabs)
            compare(d.tabsRepeater.count, data.tabs)
            compare(d.selectedKeypadIndex, 0)
            // Defaults: Velmo 1x7, 0x118 (fixed), 0xFFFF, unused, no brightness or colour rows.
            compare(d.keypadTypeCombo.currentText, "Velmo 1x7")
            compare(d.canIdField.text, "0x118")
            verify(!d.canIdField.enabled)
            compare(d.keyPadSerial.text, "0xFFFF")
            verify(!d.keypadSlaveEnableCheckbox.checked)
            verify(!d.keypadEnableCheckbox.checked)
            verify(!d.backlightRow.visible)
            verify(!d.ledsRow.visible)
            compare(d.tabsRepeater.itemAt(0).subtitle, "")
            verify(!d.applyButtonRight.visible)
        }

        function test_model_change_data() {
            return [
                { tag: "to a Blink Marine model", idd: VelmoEnums.Device_EcumasterKeypad12, canId: 0x180, serial: 0x15,
                  colour: [10, 20, 7], canText: "0x180", serialText: "0x15" },
                { tag: "to GrayHill J1939", idd: VelmoEnums.Device_GrayHill_J1939_Keypad, canId: 0, serial: 0x80,
                  colour: [3, 253, 181], canText: "0x0", serialText: "0x80" },
                { tag: "to the device's own keypad", idd: VelmoEnums.Device_Keypad8, canId: 0x118, serial: 0xFFFF,
                  colour: [3, 253, 181], canText: "0x118", serialText: "0xFFFF" }
            ]
        }
        function test_model_change(data) {
            var pad = pdm.keypads[1]
            var d = openSettings(false, [{}, { keypadType: VelmoEnums.Device_Kivra_I_Keypad, keypadConfigBits: 0x07,
                                               canId: 0x181, keypadSerial: 3, redColor: 10, greenColor: 20, blueColor: 30 }])
            d.selectKeypad(1)
            verify(d.buttonsSetBtn.enabled)
            choose(d.keypadTypeCombo, catalogueRow(data.idd))
            compare(pad.keypadType, data.idd)
            compare(pad.keypadConfigBits, 0x02)
            compare(pad.canId, data.canId)
            compare(pad.keypadSerial, data.serial)
            compare([pad.redColor, pad.greenColor, pad.blueColor], data.colour)
            compare(d.canIdField.text, data.canText)
            compare(d.keyPadSerial.text, data.serialText)
            verify(!d.keypadSlaveEnableCheckbox.checked)
            verify(!d.buttonsSetBtn.enabled)
            verify(pdm.keypadsHasChanges)
            tryVerify(() => d.applyButtonRight.visible, 30000)
            var b = keypadBytes(1, 0, 8)
            compare([b[1], b[2], b[3], b[4], b[5], u16(b, 6)], data.colour.concat([0x02, data.idd, data.serial]))
            compare(u16(keypadBytes(1, 1312, 2), 0), data.canId)
        }

        function test_blink_marine_identity_rewritten_on_show() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_EcumasterKeypadUpTo8, keypadSerial: 0xFFFF,
                                           canId: 0x195 }])
            compare(pdm.keypads[0].keypadSerial, 0x15)
            compare(pdm.keypads[0].canId, 0x180)
            compare(d.keyPadSerial.text, "0x0015")
            verify(pdm.keypadsHasChanges)
            tryVerify(() => d.applyButtonRight.visible, 30000)
        }

        function test_use_checkbox_data() {
            return [
                { tag: "power module, Blink Marine", isDash: false, idd: VelmoEnums.Device_EcumasterKeypad12,
                  bits: 0x07, subtitle: "Используется", configureShown: false },
                { tag: "power module, Kivra", isDash: false, idd: VelmoEnums.Device_Kivra_I_Keypad,
                  bits: 0x07, subtitle: "Используется", configureShown: false },
                { tag: "power module, Velmo 1x7", isDash: false, idd: VelmoEnums.Device_Keypad7,
                  bits: 0x06, subtitle: "Используется, без настройки", configureShown: true },
                { tag: "power module, J1939", isDash: false, idd: VelmoEnums.Device_GrayHill_J1939_Keypad,
                  bits: 0x06, subtitle: "Используется, без настройки", configureShown: true },
                { tag: "dash, Blink Marine", isDash: true, idd: VelmoEnums.Device_EcumasterKeypad12,
                  bits: 0x06, subtitle: "Используется, без настройки", configureShown: false },
                { tag: "dash, Velmo 1x7", isDash: true, idd: VelmoEnums.Device_Keypad7,
                  bits: 0x06, subtitle: "Используется, без настройки", configureShown: false }
            ]
        }
        function test_use_checkbox(data) {
            var d = openSettings(data.isDash, [{ keypadType: data.idd, keypadConfigBits: 0x02 }])
            var pad = d.keypads[0]
            d.keypadSlaveEnableCheckbox.toggle()
            compare(pad.keypadConfigBits, data.bits)
            compare(d.tabsRepeater.itemAt(0).subtitle, data.subtitle)
            compare(d.keypadEnableCheckbox.visible, data.configureShown)
            verify(d.isDash ? DevSettings.dash.extra.keypadsHasChanges : pdm.keypadsHasChanges)
            if (data.configureShown) {
                d.keypadEnableCheckbox.toggle()
                compare(pad.keypadConfigBits, 0x07)
                compare(d.tabsRepeater.itemAt(0).subtitle, "Используется")
                compare(d.keypadSlaveEnableCheckbox.text, "Использовать")
            }
            // Off clears both bits.
            d.keypadSlaveEnableCheckbox.toggle()
            compare(pad.keypadConfigBits, 0x02)
            compare(d.tabsRepeater.itemAt(0).subtitle, "")
        }

        function test_dash_keypad_loses_configure_bit() {
            var d = openSettings(true, [{ keypadType: VelmoEnums.Device_Keypad7, keypadConfigBits: 0x07 }])
            verify(d.keypadEnableCheckbox.checked)
            verify(d.backlightRow.visible)
            d.keypadSlaveEnableCheckbox.toggle()
            d.keypadSlaveEnableCheckbox.toggle()
            compare(DevSettings.dash.extra.keypads[0].keypadConfigBits, 0x06)
            verify(!d.backlightRow.visible)
            verify(!d.keypadEnableCheckbox.visible)
        }

        function test_id_fields_show_data() {
            return [
                { tag: "one digit", canId: 7, serial: 0xA, canText: "0x07", serialText: "0x000A" },
                { tag: "three digits", canId: 0x118, serial: 0x15, canText: "0x118", serialText: "0x0015" },
                { tag: "zero", canId: 0, serial: 0, canText: "0x00", serialText: "0x0000" },
                { tag: "four digits", canId: 0x7FF, serial: 0xFFFF, canText: "0x7FF", serialText: "0xFFFF" }
            ]
        }
        function test_id_fields_show(data) {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_Kivra_RGB_Keypad, canId: data.canId,
                                           keypadSerial: data.serial }])
            compare(d.canIdField.text, data.canText)
            compare(d.keyPadSerial.text, data.serialText)
            verify(!pdm.keypadsHasChanges)
        }

        function test_can_id_entry_data() {
            return [
                { tag: "above the limit", text: "0x800", stored: 0x180, changed: false },
                { tag: "the limit", text: "0x7FF", stored: 2047, changed: true },
                { tag: "not hexadecimal", text: "0xZZ", stored: 0x180, changed: false }
            ]
        }
        function test_can_id_entry(data) {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_Kivra_I_Keypad, canId: 0x180 }])
            verify(d.canIdField.enabled)
            d.canIdField.forceActiveFocus()
            d.canIdField.text = data.text
            compare(pdm.keypads[0].canId, data.stored)
            compare(pdm.keypadsHasChanges, data.changed)
        }

        function test_id_fields_enabled_per_model() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_BMW_IDrive_Joystic, keypadConfigBits: 0x07 },
                                         { keypadType: VelmoEnums.Device_Keypad7 }])
            verify(!d.canIdField.enabled)
            verify(!d.keyPadSerial.enabled)
            verify(!d.backlightRow.visible)
            verify(!d.ledsRow.visible)
            d.selectKeypad(1)
            verify(d.keyPadSerial.enabled)
        }

        function test_brightness_data() {
            return [
                { tag: "backlight on a Velmo keypad", idd: VelmoEnums.Device_Keypad7, slider: "backlightBrigthnessSlider",
                  max: 10, before: 0x5C, value: 9, after: 0x59 },
                { tag: "backlight on a Blink Marine keypad", idd: VelmoEnums.Device_EcumasterKeypad10,
                  slider: "backlightBrigthnessSlider", max: 15, before: 0x5C, value: 9, after: 0x59 },
                { tag: "indication", idd: VelmoEnums.Device_Keypad7, slider: "ledsBrigthnessSlider",
                  max: 13, before: 0x59, value: 3, after: 0x39 }
            ]
        }
        function test_brightness(data) {
            var d = openSettings(false, [{ keypadType: data.idd, keypadConfigBits: 0x07,
                                           ledsAndWs2812bBrightness: data.before }])
            var slider = d[data.slider]
            compare(slider.maximumValue, data.max)
            verify(!pdm.keypadsHasChanges)
            slider.value = data.value
            compare(pdm.keypads[0].ledsAndWs2812bBrightness, data.after)
            verify(pdm.keypadsHasChanges)
            compare(keypadBytes(0, 0, 1)[0], data.after)
        }

        function test_stored_indication_zero_is_not_rewritten() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_Keypad7, keypadConfigBits: 0x07,
                                           ledsAndWs2812bBrightness: 0x06 }])
            compare(d.ledsBrigthnessSlider.minimumValue, 1)
            compare(pdm.keypads[0].ledsAndWs2812bBrightness, 0x06)
            verify(!pdm.keypadsHasChanges)
        }

        function test_kivra_rows() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_Kivra_RGB_Keypad, keypadConfigBits: 0x07 }])
            verify(d.canIdField.enabled)
            verify(d.backlightRow.visible)
            compare(d.backlightBrigthnessSlider.maximumValue, 15)
            verify(!d.ledsRow.visible)
            verify(!d.colorCell.enabled)
        }

        function test_colour_dialog_choice() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_Keypad7, keypadConfigBits: 0x07 }])
            verify(d.colorChangeBtn.visible)
            d.colorChosen(Qt.rgba(0.5, 0.5, 0.5, 1))
            var pad = pdm.keypads[0]
            compare([pad.redColor, pad.greenColor, pad.blueColor], [128, 128, 128])
            verify(pdm.keypadsHasChanges)
            compare(keypadBytes(0, 1, 3), [128, 128, 128])
        }

        function test_named_colour() {
            var d = openSettings(false, [{ keypadType: VelmoEnums.Device_EcumasterKeypad12, keypadConfigBits: 0x07,
                                           blueColor: 12 }])
            verify(d.ecumasterColorCombo.visible)
            verify(!d.colorChangeBtn.visible)
            compare(d.ecumasterColorCombo.currentText, "Белый")
            compare(pdm.keypads[0].blueColor, 12)
            choose(d.ecumasterColorCombo, 2)
            compare(pdm.keypads[0].blueColor, 3)
            verify(pdm.keypadsHasChanges)
        }

        function test_buttons_page_opened_with_led_control_data() {
            return [
                { tag: "power module, Blink Marine used", isDash: false, idd: VelmoEnums.Device_EcumasterKeypad12, allowed: true },
                { tag: "dash, Blink Marine used", isDash: true, idd: VelmoEnums.Device_EcumasterKeypad12, allowed: false },
                { tag: "dash, Velmo 1x7 used", isDash: true, idd: VelmoEnums.Device_Keypad7, allowed: true }
            ]
        }
        function test_buttons_page_opened_with_led_control(data) {
            var d = openSettings(data.isDash, [{ keypadType: data.idd, keypadConfigBits: 0x02 }])
            d.keypadSlaveEnableCheckbox.toggle()
            verify(d.buttonsSetBtn.enabled)
            var b = d.openButtonsPage()
            verify(b)
            opened.push(b)
            compare(b.isCanControlLeds, data.allowed)
            compare(b.isDash, data.isDash)
            compare(b.keypadIndex, 0)
        }

        // ---- buttons page

        function test_button_rows_data() {
            return [
                { tag: "Velmo 1x7", type: VelmoEnums.Device_Keypad7, rows: 7 },
                { tag: "Velmo 2x4", type: VelmoEnums.Device_Keypad8, rows: 8 },
                { tag: "Blink Marine 4-8", type: VelmoEnums.Device_EcumasterKeypadUpTo8, rows: 8 },
                { tag: "Blink Marine 10", type: VelmoEnums.Device_EcumasterKeypad10, rows: 10 },
                { tag: "Blink Marine 12", type: VelmoEnums.Device_EcumasterKeypad12, rows: 12 },
                { tag: "BMW iDrive", type: VelmoEnums.Device_BMW_IDrive_Joystic, rows: 16 },
                { tag: "never set", type: 0, rows: 16 }
            ]
        }
        function test_button_rows(data) {
            pdm.keypads[2].keypadType = data.type
            pdm.keypadsHasChanges = false
            pdm.hasChanges = false
            var b = open("KeypadButtonsSettingsDialog", { keypadIndex: 2 })
            compare(b.buttonsModel.count, data.rows)
            compare(b.buttonsModel.get(data.rows - 1).btnBitMask, 1 << (data.rows - 1))
            verify(!pdm.keypadsHasChanges)
            verify(!b.applyButtonRight.visible)
        }

        function test_remove_green_condition() {
            var pad = pdm.keypads[0]
            var f = pdm.functions[5]
            f.configBits = 1 << VelmoEnums.FunctionIsInternal
            f.inChannelType = VelmoEnums.ChannelType_Constant
            f.inChannel = 1
            f.conditionOperator = VelmoEnums.IfTrue
            var ids = pad.ledGreenFunction
            ids[2] = 5
            ids[1] = 5
            pad.ledGreenFunction = ids
            pad.greenFunctionsActiveBits = 0x0F
            pdm.keypadsHasChanges = false
            pdm.functionsHasChanges = false
            pdm.hasChanges = false

            var b = open("KeypadButtonsSettingsDialog", {})
            var row = delegateAt(b.buttonsList, 2)
            var green = row.ledLines.itemAt(0)
            compare(green.ledColor, "green")
            verify(green.deleteButton.enabled)
            compare(green.description.text, win.getPdmFunctionDescription(5))
            verify(green.description.text !== "Не назначено")
            verify(!pdm.keypadsHasChanges && !pdm.functionsHasChanges)

            green.deleteButton.clicked()
            compare(pad.greenFunctionsActiveBits, 0x0B)
            compare(pad.ledGreenFunction[2], 5)
            compare(green.description.text, "Не назначено")
            verify(!green.deleteButton.enabled)
            verify(pdm.keypadsHasChanges)
            verify(pdm.functionsHasChanges)
            tryVerify(() => b.applyButtonRight.visible, 30000)
            compare(u16(keypadBytes(0, 1316, 2), 0), 0x0B)
        }

        function test_names_in_descriptions_stay_text() {
            var pad = pdm.keypads[0]
            var names = pad.buttonsNames
            names[0] = "<b>A</b>"
            pad.buttonsNames = names
            var f = pdm.functions[6]
            f.configBits = 1 << VelmoEnums.FunctionIsInternal
            f.inChannelType = VelmoEnums.ChannelType_Keypad1
            f.inChannel = 0
            f.conditionOperator = VelmoEnums.IfTrue
            var ids = pad.ledRedFunction
            ids[0] = 6
            pad.ledRedFunction = ids
            pad.redFunctionsActiveBits = 1
            var b = open("KeypadButtonsSettingsDialog", {})
            var red = delegateAt(b.buttonsList, 0).ledLines.itemAt(2)
            verify(red.description.text.indexOf("(<b>A</b>)") > 0, red.description.text)
            compare(red.description.textFormat, Text.PlainText)
        }

        function test_edit_button_answers_data() {
            return [
                { tag: "power module, LED control not allowed", isDash: false, allowed: false, text: cannotControlText },
                { tag: "dash, LED control not allowed", isDash: true, allowed: false,
                  text: cannotControlText + "\n\nПриборная панель не может быть мастер устройством, только PDM" },
                { tag: "dash, LED control allowed", isDash: true, allowed: true, text: "В разработке" }
            ]
        }
        function test_edit_button_answers(data) {
            var b = open("KeypadButtonsSettingsDialog", {
                keypads: data.isDash ? DevSettings.dash.extra.keypads : pdm.keypads,
                isDash: data.isDash, isCanControlLeds: data.allowed })
            var line = delegateAt(b.buttonsList, 0).ledLines.itemAt(2)
            compare(line.editButton.color, data.allowed ? "#2385b2" : "#999")
            line.editButton.clicked()
            tryVerify(() => win.lastQuestion !== null, 30000)
            compare(win.lastQuestion.dialogTitle, "Внимание")
            compare(win.lastQuestion.dialogText, data.text)
            compare(overlays().filter(c => c.thisFunctionId !== undefined).length, 0)
        }

        function test_edit_button_opens_the_condition_editor_data() {
            return [
                { tag: "new condition", active: 0, isAddNew: true },
                { tag: "stored condition", active: 1 << 4, isAddNew: false }
            ]
        }
        function test_edit_button_opens_the_condition_editor(data) {
            var pad = pdm.keypads[1]
            var ids = pad.ledBlueFunction
            ids[4] = 9
            pad.ledBlueFunction = ids
            pad.blueFunctionsActiveBits = data.active
            pdm.functions[9].configBits = 1 << VelmoEnums.FunctionIsInternal
            pdm.functions[9].inChannelType = VelmoEnums.ChannelType_Constant
            var b = open("KeypadButtonsSettingsDialog", { keypadIndex: 1 })
            var editor = b.showInternalFunctionDialog("blue", 4)
            verify(editor)
            compare(editor.isAddNew, data.isAddNew)
            if (!data.isAddNew)
                compare(editor.thisFunctionId, 9)
            compare(editor.parentKeypad, 1)
            compare(editor.parentKeypadButtonIndex, 4)
            compare(editor.parentKeypadButtonColor, "blue")
            compare(editor.functionParent, VelmoEnums.FunctionParent_PdmKeypad)
        }

        function test_dash_led_described_from_the_dash_pool() {
            var pad = DevSettings.dash.extra.keypads[0]
            var f = DevSettings.dash.extra.functions[3]
            f.configBits = 1 << VelmoEnums.FunctionIsInternal
            f.inChannelType = VelmoEnums.ChannelType_Constant
            f.inChannel = 1
            f.conditionOperator = VelmoEnums.IfTrue
            var ids = pad.ledRedFunction
            ids[0] = 3
            ids[1] = 250
            pad.ledRedFunction = ids
            pad.redFunctionsActiveBits = 0x03
            var b = open("KeypadButtonsSettingsDialog", { keypads: DevSettings.dash.extra.keypads, isDash: true })
            var red0 = delegateAt(b.buttonsList, 0).ledLines.itemAt(2)
            compare(red0.description.text, "Всегда активен")
            // An id outside the pool reads nothing outside it.
            compare(delegateAt(b.buttonsList, 1).ledLines.itemAt(2).description.text, "?")
            red0.deleteButton.clicked()
            verify(DevSettings.dash.extra.keypadsHasChanges)
            verify(DevSettings.dash.extra.functionsHasChanges)
            verify(!pdm.functionsHasChanges)
        }

        function test_button_name_fits_the_record() {
            var b = open("KeypadButtonsSettingsDialog", {})
            var field = delegateAt(b.buttonsList, 1).nameField
            compare(field.maximumLength, 30)
            field.text = "Ж".repeat(30)
            compare(pdm.keypads[0].buttonsNames[1], "Ж".repeat(15))
            compare(field.text, "Ж".repeat(15))
            verify(pdm.keypadsHasChanges)
            var bytes = keypadBytes(0, 8 + 32, 32)
            compare(bytes[29], 0x96)   // the last byte of the 15th letter
            compare(bytes[30], 0)
        }

        // ---- additional inputs page

        function test_inputs_rows_data() {
            return [
                { tag: "rows 1-10", row: 0, modes: ["не используется", "Подтяжка к питанию", "Подтяжка к 0 В"] },
                { tag: "rows 11-16", row: 15, modes: ["не используется", "Подтяжка к питанию"] },
                { tag: "rows 17-20", row: 19, modes: ["не используется", "Подтяжка к питанию", "Аналоговый вход"] }
            ]
        }
        function test_inputs_rows(data) {
            var d = open("KeypadTicInputsDialog", { keypadIndex: 1 })
            compare(d.dialogTitle.text, "Настройка дополнительных входов кейпад")
            compare(d.inputsModel.count, 20)
            compare(d.inputsModel.get(data.row).title, "       Вход #" + (data.row + 1))
            var combo = delegateAt(d.inputsList, data.row).modeCombo
            var texts = []
            for (var i = 0; i < combo.count; ++i)
                texts.push(combo.textAt(i))
            compare(texts, data.modes)
        }

        function test_input_mode_choice_data() {
            return [
                { tag: "pull-up on row 1", row: 0, entry: 1, stored: 4, colour: "#83221d" },
                { tag: "pull-down on row 1", row: 0, entry: 2, stored: 1, colour: "#2385b2" },
                { tag: "analog on row 20", row: 19, entry: 2, stored: 2, colour: "#2385b2" },
                { tag: "unused on row 12", row: 11, entry: 0, stored: 0, colour: "#717171" }
            ]
        }
        function test_input_mode_choice(data) {
            var pad = pdm.keypads[1]
            var modes = pad.doz124InputsConfig
            modes[data.row] = data.stored === 0 ? 4 : 0
            pad.doz124InputsConfig = modes
            pdm.keypadsHasChanges = false
            pdm.hasChanges = false
            var d = open("KeypadTicInputsDialog", { keypadIndex: 1 })
            var combo = delegateAt(d.inputsList, data.row).modeCombo
            choose(combo, data.entry)
            compare(pad.doz124InputsConfig[data.row], data.stored)
            compare(combo.comboColor, data.colour)
            verify(pdm.keypadsHasChanges)
            tryVerify(() => d.applyButtonRight.visible, 30000)
            compare(keypadBytes(1, 520 + data.row, 1)[0], data.stored)
        }

        function test_unlisted_mode_kept_data() {
            return [
                { tag: "pull-down on row 11", row: 10, stored: 1 },
                { tag: "analog on row 1", row: 0, stored: 2 },
                { tag: "unknown value", row: 18, stored: 9 }
            ]
        }
        function test_unlisted_mode_kept(data) {
            var pad = pdm.keypads[0]
            var modes = pad.doz124InputsConfig
            modes[data.row] = data.stored
            pad.doz124InputsConfig = modes
            pdm.keypadsHasChanges = false
            var d = open("KeypadTicInputsDialog", {})
            var combo = delegateAt(d.inputsList, data.row).modeCombo
            compare(combo.currentIndex, 0)
            compare(combo.currentText, "не используется")
            compare(pad.doz124InputsConfig[data.row], data.stored)
            verify(!pdm.keypadsHasChanges)
        }

        function test_choosing_the_shown_mode_writes_nothing() {
            var d = open("KeypadTicInputsDialog", {})
            var combo = delegateAt(d.inputsList, 3).modeCombo
            choose(combo, combo.currentIndex)
            verify(!pdm.keypadsHasChanges)
        }

        function test_input_name_edit() {
            var d = open("KeypadTicInputsDialog", { keypadIndex: 3 })
            var field = delegateAt(d.inputsList, 4).nameField
            compare(field.placeholderText, "название входа")
            field.text = "Фары <b>"
            compare(pdm.keypads[3].doz124InputsNames[4], "Фары <b>")
            verify(pdm.keypadsHasChanges)
            var bytes = keypadBytes(3, 544 + 32 * 4, 4)
            compare(bytes, [0xD0, 0xA4, 0xD0, 0xB0])
        }

        function test_inputs_page_closes_on_new_configuration() {
            var d = open("KeypadTicInputsDialog", {})
            d.modeChosen(0, 4)
            win.kernel.newConfigDownloadedFromVelmo()
            tryVerify(() => d === null || d._closing, 30000)
        }
    }
}
