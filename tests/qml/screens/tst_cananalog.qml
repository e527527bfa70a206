import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The power module's CAN analog inputs page on the real kernel and
// settings, linked to the fake power module: naming an input, the row's
// summary, the settings panel's limits, stores and frame window, and the
// input's bytes in the stored image.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    Component.onCompleted: testDevice.playModule(true)
    Component.onDestruction: testDevice.playModule(false)

    TestCase {
        name: "CanAnalogInputs"
        when: windowShown && win.ready

        property var page: null
        property var can: DevSettings.pdm.customCan
        readonly property string blue: "#88d0f0"
        readonly property string white: "#ffffff"
        readonly property string gray: "#d3d3d3"

        function init() {
            failOnWarning(/.*/)
            DevSettings.pdm.reloadFromStruct()
            useMessages([0, 2])
            for (var i = 0; i < can.canAnalogInputs.length; ++i)
                zero(can.canAnalogInputs[i])
            DevSettings.pdm.hasChanges = false
        }
        function cleanup() {
            if (H.alive(page))
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        // Every field at zero, the multiplier and the divider included.
        function zero(x) {
            x.reset()
            x.dataValueMultiplier = 0
            x.dataValueDivider = 0
        }
        function useMessages(enabled) {
            for (var i = 0; i < can.canInMessages.length; ++i) {
                can.canInMessages[i].isMessageEnabled = enabled.indexOf(i) >= 0
                can.canInMessages[i].isFrameSet = false
            }
        }
        function input(i) { return can.canAnalogInputs[i] }
        function openPage(props) {
            page = win.make(ScreenOpener.url("CanAnalogInputsDialog"), props || {})
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            compare(page.canAiModel.count, 16)
            return page
        }
        function row(i) {
            var r = null
            page.listOfMessages.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { r = page.listOfMessages.itemAtIndex(i); return r !== null }, 30000)
            return r
        }
        function type(field, text) {
            field.forceActiveFocus()
            field.text = text
        }
        function value(v) { return "<font color='#000000'>" + v + "</font>" }
        function i16(bytes, at) {
            var v = bytes[at] | (bytes[at + 1] << 8)
            return v >= 0x8000 ? v - 0x10000 : v
        }

        // A named input of message 0, opened in the panel.
        function openPanel(fields) {
            var x = input(0)
            x.inputName = "x"
            x.isInputEnabled = true
            x.canInMessageIndex = 0
            x.dataMask = 0xFF
            x.dataValueMultiplier = 1
            x.dataValueDivider = 1
            for (var key in fields)
                x[key] = fields[key]
            DevSettings.pdm.hasChanges = false
            openPage()
            row(0).configBtn.clicked()
            verify(page.settingsPopUp.isActive)
            verify(page.setupWindowInited)
            compare(page.settingsPopUp.currentItemIndex, 0)
            verify(page.customBackButtonFunction)
            return page.settingsPopUp
        }

        function test_a_name_turns_the_input_on_and_is_stored() {
            openPage({ parentDev: VelmoEnums.Device_Velmo7 })
            var r = row(2)
            compare(r.title, "#3")
            type(r.nameField, "Давление")
            var x = input(2)
            compare(x.inputName, "Давление")
            verify(x.isInputEnabled)
            compare(x.canInMessageIndex, 0)
            compare(x.dataValueMultiplier, 1)
            compare(x.dataValueDivider, 1)
            verify(page.applyButtonRight.visible)
            verify(r.canMessageIdCombo.visible)
            compare(r.canMessageIdCombo.currentText, can.canInMessages[0].getCanIdStr())
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            var b = testSettings.pdmImageBytes(win.kernel, 32224, 48)
            compare(b.slice(0, 17), [0xD0, 0x94, 0xD0, 0xB0, 0xD0, 0xB2, 0xD0, 0xBB, 0xD0, 0xB5, 0xD0, 0xBD,
                                     0xD0, 0xB8, 0xD0, 0xB5, 0])
            compare(b[33], 0x40)
            compare(i16(b, 44), 1)
            compare(i16(b, 46), 1)
        }

        function test_only_message_2_enabled() {
            useMessages([2])
            openPage()
            type(row(2).nameField, "Давление")
            compare(input(2).canInMessageIndex, 2)
            compare(row(2).canMessageIdCombo.currentText, can.canInMessages[2].getCanIdStr())
        }

        function test_description_data() {
            return [
                { tag: "unsigned 8-bit", frames: false,
                  fields: { dataByteIndex: 2 },
                  text: "БАЙТ: " + value("#2") + " ТИП: " + value("UNSIGNED_8bit") + "<br>ПРИ ТАЙМАУТЕ: " + value("ПОСЛЕДНЕЕ ЗНАЧ.") },
                { tag: "signed 16-bit chain", frames: true,
                  fields: { dataByteIndex: 4, isSignedValue: true, isSize16Bit: true, isSetValueOnTimeout: true,
                            dataValueOnTimeout: -5, frameId: 3 },
                  text: "БАЙТ: " + value("#4") + " ТИП: " + value("SIGNED_16bit") + "<br>ЗНАЧЕНИЕ ПРИ ТАЙМАУТЕ: " + value("-5")
                        + "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: " + value("3") },
            ]
        }
        function test_description(data) {
            can.canInMessages[0].isFrameSet = data.frames
            var x = input(0)
            x.inputName = "x"
            x.isInputEnabled = true
            for (var key in data.fields)
                x[key] = data.fields[key]
            openPage()
            compare(row(0).description.text, data.text)
        }

        function test_without_a_message_the_panel_does_not_open() {
            useMessages([])
            input(0).inputName = "x"
            input(0).isInputEnabled = true
            openPage()
            row(0).configBtn.clicked()
            verify(!page.settingsPopUp.isActive)
            var info = H.last(H.infoOverlays(win))
            verify(info !== null)
            compare(info.infoMessageText, "Нужен хотя бы один настроенный CAN входящий пакет")
            compare(info.busyTimeout, 20000)
            verify(info.ignoreHideBusy)
        }

        function test_opening_repairs_multiplier_and_mask() {
            openPanel({ dataValueMultiplier: 0, dataMask: 0 })
            compare(input(0).dataValueMultiplier, 1)
            compare(input(0).dataMask, 0xFF)
            verify(can.hasChanges)
        }

        function test_byte_limits_data() {
            return [
                { tag: "8-bit", fields: {}, min: 0, max: 7 },
                { tag: "LS first", fields: { isSize16Bit: true, dataMask: 0xFFFF }, min: 0, max: 6 },
                { tag: "MS first", fields: { isSize16Bit: true, isSwapBytes: true, dataMask: 0xFFFF, dataByteIndex: 1 }, min: 1, max: 7 },
            ]
        }
        function test_byte_limits(data) {
            var p = openPanel(data.fields)
            compare(p.byteOffsetSpinBox.minimumValue, data.min)
            compare(p.byteOffsetSpinBox.maximumValue, data.max)
        }

        function test_sixteen_bits_at_byte_7() {
            var p = openPanel({ dataByteIndex: 7 })
            compare(p.byteOffsetSpinBox.value, 7)
            p.dataSizeCombo.currentIndex = 2
            var x = input(0)
            verify(x.isSize16Bit)
            compare(x.dataMask, 0xFFFF)
            verify(!x.isSetupByMask)
            verify(!x.isSwapBytes)
            compare(x.dataByteIndex, 6)
            compare(p.byteCaption.text, "Младший байт")
            verify(can.hasChanges)
        }

        function test_signed_eight_bits() {
            var p = openPanel({ isSize16Bit: true, dataMask: 0x0FF0, isSetupByMask: true })
            p.dataSizeCombo.currentIndex = 1
            compare(input(0).dataMask, 0xFF)
            verify(input(0).isSignedValue)
            verify(!p.hexMaskField.enabled)
            compare(p.hexMaskField.text, "0xFF")
            verify(!p.swapBytesCombo.enabled)
            compare(p.swapBytesCombo.currentIndex, 0)
        }

        function test_mask_entry_data() {
            return [
                { tag: "0xF0", text: "0xF0", mask: 240, byMask: true },
                { tag: "0xFF", text: "0xFF", mask: 255, byMask: false },
                { tag: "0x0", text: "0x0", mask: 0, byMask: true },
            ]
        }
        function test_mask_entry(data) {
            var p = openPanel({ dataMask: 0x0F, isSetupByMask: true })
            type(p.hexMaskField, data.text)
            compare(input(0).dataMask, data.mask)
            compare(input(0).isSetupByMask, data.byMask)
            verify(can.hasChanges)
        }

        // A mask of 0 reaches the image (input #1's record at 32128); the
        // next opening shows the full mask again.
        function test_a_zero_mask_is_stored_and_applied() {
            var p = openPanel({ dataMask: 0x0F, isSetupByMask: true })
            type(p.hexMaskField, "0x0")
            verify(can.hasChanges)
            verify(DevSettings.pdm.hasChanges)
            page.customBackButtonAction()
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            var b = testSettings.pdmImageBytes(win.kernel, 32128, 48)
            compare(b[33], 0xC0)
            compare([b[38], b[39]], [0, 0])
            row(0).configBtn.clicked()
            compare(input(0).dataMask, 0xFF)
            compare(p.hexMaskField.text, "0xFF")
        }

        function test_divider_zero_is_not_stored() {
            var p = openPanel({ dataValueDivider: 3 })
            type(p.dividerField, "0")
            compare(input(0).dataValueDivider, 3)
            type(p.dividerField, "-4")
            compare(input(0).dataValueDivider, -4)
        }

        // The time-out value takes the stored signed 16-bit range; every
        // accepted value is stored and comes back.
        function test_timeout_value_round_trips() {
            var p = openPanel({ isSetValueOnTimeout: true })
            verify(p.forceValueIntField.enabled)
            type(p.forceValueIntField, "-5")
            compare(input(0).dataValueOnTimeout, -5)
            page.customBackButtonAction()
            compare(row(0).description.text.indexOf("ЗНАЧЕНИЕ ПРИ ТАЙМАУТЕ: " + value("-5")) > 0, true)
            row(0).configBtn.clicked()
            compare(p.forceValueIntField.intValue, -5)
            compare(p.forceValueIntField.text, "-5")
        }

        function test_chain_index_stops_at_the_opening_bound() {
            can.canInMessages[0].isFrameSet = true
            var p = openPanel({})
            p.frameIdSpinBox.value = 70
            compare(input(0).frameId, 60)
            page.customBackButtonAction()
            can.hasChanges = false
            row(0).configBtn.clicked()
            compare(input(0).frameId, 60)
            verify(!can.hasChanges)
        }

        function test_frame_window_data() {
            return [
                { tag: "LS first at 2, 0x0FF0", fields: { isSize16Bit: true, dataMask: 0x0FF0, isSetupByMask: true, dataByteIndex: 2 },
                  first: 0, colours: function(c) { return c >= 16 && c < 20 || c >= 28 && c < 32 ? "b" : c >= 16 && c < 32 ? "w" : "g" } },
                { tag: "MS first at 3", fields: { isSize16Bit: true, isSwapBytes: true, dataMask: 0xFFFF, dataByteIndex: 3 },
                  first: 8, colours: function(c) { return c >= 8 && c < 24 ? "b" : "g" } },
                { tag: "8-bit at 7", fields: { dataByteIndex: 7 },
                  first: 24, colours: function(c) { return c >= 32 ? "b" : "g" } },
            ]
        }
        function test_frame_window(data) {
            var p = openPanel(data.fields)
            var map = p.linkg4Hint
            compare(map.bitLabels.itemAt(0).text, String(data.first))
            compare(map.bitLabels.itemAt(39).text, String(data.first + 39))
            var names = { b: blue, w: white, g: gray }
            for (var c = 0; c < 40; ++c)
                compare(String(map.bitCells.itemAt(c).color), names[data.colours(c)], "cell " + c)
        }

        function test_rows_fade_while_the_panel_is_open() {
            input(3).inputName = "y"
            input(3).isInputEnabled = true
            openPanel({})
            page.customBackButtonAction()
            row(3).configBtn.clicked()
            compare(page.settingsPopUp.currentItemIndex, 3)
            compare(page.lastRowFocusedIndex, 3)
            tryCompare(row(1), "opacity", 0.01, 30000)
            compare(row(3).opacity, 1)
            page.customBackButtonAction()
            tryCompare(row(0), "opacity", 1, 30000)
            row(0).configBtn.clicked()
            compare(row(0).opacity, 1)
            page.customBackButtonAction()
            tryCompare(row(1), "opacity", 1, 30000)
        }
    }
}
