import QtQuick
import QtTest
import VELMO

// The CAN source pop-up of the sensor sources page, opened from a sensor's
// row on the real kernel and settings, linked to the fake dash: what opening
// loads and repairs, the byte window and the fields, what each edit stores,
// the row's summary, and the slot's bytes the dash receives on apply.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "CanSource"
        when: windowShown && win.ready

        property var dash: null
        property var can: null
        property var page: null
        property var popUp: null

        // Sensor 1 reads receive message 0 through CAN slot 1.
        readonly property int sensor: 1
        readonly property string blue: "#88D0F0"

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            dash = DevSettings.dash
            can = dash.extra.customCan
            for (var i = 0; i < can.canInMessages.length; ++i)
                can.canInMessages[i].isMessageEnabled = i === 0
            dash.sensors[sensor].inputDataSource = VelmoEnums.InputSourceCustomCan
            dash.sensors[sensor].inputSourceIndex = 0
            slot().reset()
            slot().canInMessageIndex = 0
            dash.hasChanges = false
            testDevice.clearFrames()
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            popUp = null
        }

        function slot() { return can.canAnalogInputs[sensor] }

        // A slot that opens without repairs.
        function usable(fields) {
            var s = slot()
            s.dataMask = 0xFF
            s.dataValueMultiplier = 1
            s.dataValueDivider = 1
            for (var key in fields)
                s[key] = fields[key]
            dash.hasChanges = false
        }

        function row() {
            var i = -1
            for (var n = 0; n < page.sensorsListModel.count; ++n) {
                if (page.sensorsListModel.get(n).idd === sensor)
                    i = n
            }
            verify(i >= 0)
            page.listOfSensors.positionViewAtIndex(i, ListView.Contain)
            var r = null
            tryVerify(function() { r = page.listOfSensors.itemAtIndex(i); return r !== null }, 30000)
            return r
        }

        // Opens the page and, from the sensor's row, its CAN pop-up.
        function openPopUp() {
            page = win.make(ScreenOpener.url("AllSensorsConfigDialog"), {})
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            popUp = page.customCanPopup
            row().configButton.clicked()
            verify(popUp.isActive)
            verify(popUp.isInited)
            verify(page.customBackButtonFunction)
            return popUp
        }

        function reopen() {
            page.customBackButtonAction()
            verify(!popUp.isActive)
            row().configButton.clicked()
            verify(popUp.isActive)
        }

        function summary() {
            page.customBackButtonAction()
            return row().infoLabel.text
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.text = text
        }

        function test_slot_of_a_sensor_data() {
            return [
                { tag: "built-in", id: 5, slot: 5 },
                { tag: "first custom", id: 100, slot: 32 },
                { tag: "last custom", id: 131, slot: 63 },
            ]
        }
        function test_slot_of_a_sensor(data) {
            openPopUp()
            compare(page.canSlotIdFromSensorId(data.id), data.slot)
        }

        function test_all_zero_slot_opens_with_defaults() {
            openPopUp()
            var s = slot()
            compare(popUp.canSensorIndex, sensor)
            compare(popUp.sensID, sensor)
            compare(s.dataMask, 0xFF)
            compare(s.dataValueMultiplier, 1)
            compare(s.dataValueDivider, 1)
            verify(s.isInputEnabled)
            verify(can.hasChanges)
            verify(dash.extra.customCanHasChanges)
            verify(page.applyButtonRight.visible)
            compare(popUp.dataSizeCombo.currentText, "8bit(unsigned)")
            compare(popUp.byteOffsetSpinBox.value, 0)
            compare(popUp.byteCaption.text, "Байт")
            verify(popUp.lastStateRadioBtn.checked)
            verify(!popUp.forceValueIntField.enabled)
            compare(popUp.analogTableCANCombo.currentText, "нет")
            verify(popUp.analogTableCANCombo.enabled)
            verify(!popUp.frameIdSpinBox.enabled)
            compare(popUp.hexMaskField.text, "0xFF")
            verify(popUp.hexMaskField.enabled)
            compare(page.dialogTitle.text, "Прием <- " + dash.sensors[sensor].sensorName + " <- CAN ID "
                    + can.canInMessages[0].getCanIdStr())
            compare(summary(), "БАЙТ: <font color='#000000'>#0</font> ТИП: <font color='#000000'>UNSIGNED_8bit</font>"
                    + "<br>ПРИ ТАЙМАУТЕ: <font color='#000000'>ПОСЛЕДНЕЕ ЗНАЧ.</font>")
            verify(!page.customBackButtonFunction)
        }

        function test_opening_repairs_data() {
            return [
                { tag: "chain index 61", fields: { frameId: 61 }, frameSet: true, check: "frameId", value: 0, flag: true },
                { tag: "chain index 60", fields: { frameId: 60 }, frameSet: true, check: "frameId", value: 60, flag: false },
                { tag: "MS first at byte 0", fields: { isSize16Bit: true, dataMask: 0xFFFF, isSwapBytes: true, dataByteIndex: 0 },
                  check: "dataByteIndex", value: 1, flag: true },
                { tag: "LS first at byte 7", fields: { isSize16Bit: true, dataMask: 0xFFFF, dataByteIndex: 7 },
                  check: "dataByteIndex", value: 0, flag: true },
                { tag: "signed keeps the full mask", fields: { isSize16Bit: true, isSignedValue: true, dataMask: 0x0FFF },
                  check: "dataMask", value: 0xFFFF, flag: false },
                { tag: "stored negative timeout value", fields: { dataValueOnTimeout: -25536, isSetValueOnTimeout: true },
                  check: "dataValueOnTimeout", value: -25536, flag: false },
            ]
        }
        function test_opening_repairs(data) {
            usable(data.fields)
            slot().isInputEnabled = true
            can.canInMessages[0].isFrameSet = data.frameSet === true
            dash.hasChanges = false
            openPopUp()
            compare(slot()[data.check], data.value)
            compare(can.hasChanges, data.flag)
            // The controls show what is stored, and a second opening
            // changes nothing more.
            compare(popUp.frameIdSpinBox.enabled, data.frameSet === true)
            compare(popUp.frameIdSpinBox.value, slot().frameId)
            compare(popUp.byteOffsetSpinBox.value, slot().dataByteIndex)
            compare(popUp.forceValueIntField.text, String(slot().dataValueOnTimeout))
            verify(popUp.forceValueIntField.acceptableInput)
            compare(popUp.hexMaskField.enabled, !slot().isSignedValue)
            dash.hasChanges = false
            reopen()
            compare(slot()[data.check], data.value)
            verify(!can.hasChanges)
        }

        function test_chain_index_spin_box_stops_at_the_opening_bound() {
            usable({ frameId: 3 })
            can.canInMessages[0].isFrameSet = true
            openPopUp()
            compare(popUp.frameIdSpinBox.maximumValue, 60)
            popUp.frameIdSpinBox.value = 70
            compare(slot().frameId, 60)
            verify(can.hasChanges)
            dash.hasChanges = false
            reopen()
            compare(slot().frameId, 60)
            verify(!can.hasChanges)
            compare(summary(), "БАЙТ: <font color='#000000'>#0</font> ТИП: <font color='#000000'>UNSIGNED_8bit</font>"
                    + "<br>ПРИ ТАЙМАУТЕ: <font color='#000000'>ПОСЛЕДНЕЕ ЗНАЧ.</font>"
                    + "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: <font color='#000000'>60</font>")
        }

        function test_first_byte_in_view_data() {
            return [
                { tag: "0", byte: 0, first: 0 }, { tag: "1", byte: 1, first: 0 }, { tag: "2", byte: 2, first: 0 },
                { tag: "3", byte: 3, first: 1 }, { tag: "4", byte: 4, first: 2 },
                { tag: "5", byte: 5, first: 3 }, { tag: "6", byte: 6, first: 3 }, { tag: "7", byte: 7, first: 3 },
            ]
        }
        function test_first_byte_in_view(data) {
            usable({})
            openPopUp()
            type(popUp.hexMaskField, "0x0F")
            popUp.byteOffsetSpinBox.value = data.byte
            compare(slot().dataByteIndex, data.byte)
            var map = popUp.linkg4Hint
            compare(map.firstByte, data.first)
            compare(map.byteLabels.itemAt(0).text, String(data.first))
            var column = data.byte - data.first
            for (var i = 0; i < 40; ++i) {
                var cell = map.bitCells.itemAt(i)
                var inValue = Math.floor(i / 8) === column
                var kept = inValue && i % 8 >= 4
                compare(cell.color, Qt.color(kept ? blue : (inValue ? "white" : "lightGray")), "cell " + i)
                compare(cell.text, kept ? String(7 - i % 8) : "", "cell " + i)
            }
        }

        function test_data_size_choice_data() {
            return [
                { tag: "8-bit signed", row: 1, caption: "Байт", full: 0xFF, min: 0, max: 7, maskEnabled: false },
                { tag: "16-bit unsigned", row: 2, caption: "Младший байт", full: 0xFFFF, min: 0, max: 6, maskEnabled: true },
                { tag: "16-bit signed", row: 3, caption: "Младший байт", full: 0xFFFF, min: 0, max: 6, maskEnabled: false },
            ]
        }
        function test_data_size_choice(data) {
            usable({ dataMask: 0x0F, isSetupByMask: true, dataByteIndex: 5 })
            openPopUp()
            dash.hasChanges = false
            popUp.dataSizeCombo.currentIndex = data.row
            var s = slot()
            compare(s.isSize16Bit, data.row >= 2)
            compare(s.isSignedValue, data.row % 2 === 1)
            compare(s.dataMask, data.full)
            verify(!s.isSetupByMask)
            verify(!s.isSwapBytes)
            compare(s.dataByteIndex, 5)
            verify(can.hasChanges)
            verify(dash.extra.customCanHasChanges)
            compare(popUp.byteCaption.text, data.caption)
            compare(popUp.hexMaskField.intTo, data.full)
            compare(popUp.hexMaskField.enabled, data.maskEnabled)
            compare(popUp.byteOffsetSpinBox.minimumValue, data.min)
            compare(popUp.byteOffsetSpinBox.maximumValue, data.max)
            compare(popUp.swapBytesCombo.enabled, data.row >= 2)
            if (data.row < 2)
                return
            // High byte first: bytes 1..7, and back.
            popUp.swapBytesCombo.currentIndex = 1
            verify(s.isSwapBytes)
            compare(popUp.byteOffsetSpinBox.minimumValue, 1)
            compare(popUp.byteOffsetSpinBox.maximumValue, 7)
            popUp.byteOffsetSpinBox.value = 7
            compare(s.dataByteIndex, 7)
            popUp.dataSizeCombo.currentIndex = 0
            verify(!s.isSwapBytes)
            compare(s.dataByteIndex, 6)
            compare(popUp.byteCaption.text, "Байт")
        }

        function test_mask_field_data() {
            return [
                { tag: "narrower", text: "0x0F", mask: 15, byMask: true, line: "<br>МАСКА: <font color='#000000'>F</font>" },
                { tag: "full", text: "0xFF", mask: 255, byMask: false, line: "" },
                { tag: "zero", text: "0x0", mask: 0x3C, byMask: true, line: "<br>МАСКА: <font color='#000000'>3C</font>" },
                { tag: "above the bound", text: "0x1FF", mask: 0x3C, byMask: true, line: "<br>МАСКА: <font color='#000000'>3C</font>" },
            ]
        }
        function test_mask_field(data) {
            usable({ dataMask: 0x3C, isSetupByMask: true })
            openPopUp()
            type(popUp.hexMaskField, data.text)
            compare(slot().dataMask, data.mask)
            compare(slot().isSetupByMask, data.byMask)
            compare(can.hasChanges, data.mask !== 0x3C)
            compare(summary(), "БАЙТ: <font color='#000000'>#0</font> ТИП: <font color='#000000'>UNSIGNED_8bit</font>"
                    + data.line + "<br>ПРИ ТАЙМАУТЕ: <font color='#000000'>ПОСЛЕДНЕЕ ЗНАЧ.</font>")
        }

        function test_conversion_fields_data() {
            return [
                { tag: "multiplier 0", field: "multiplierField", property: "dataValueMultiplier", text: "0", stored: 1 },
                { tag: "multiplier -5", field: "multiplierField", property: "dataValueMultiplier", text: "-5", stored: -5 },
                { tag: "divider 0", field: "dividerField", property: "dataValueDivider", text: "0", stored: 1 },
                { tag: "divider 32767", field: "dividerField", property: "dataValueDivider", text: "32767", stored: 32767 },
                { tag: "offset 0", field: "offsetField", property: "dataValueOffset", text: "0", stored: 0 },
                { tag: "offset -32768", field: "offsetField", property: "dataValueOffset", text: "-32768", stored: -32768 },
                { tag: "offset too large", field: "offsetField", property: "dataValueOffset", text: "40000", stored: 7 },
            ]
        }
        function test_conversion_fields(data) {
            usable({ dataValueOffset: 7 })
            openPopUp()
            type(popUp[data.field], data.text)
            compare(slot()[data.property], data.stored)
            compare(can.hasChanges, data.text !== "40000" && !(data.text === "0" && data.property !== "dataValueOffset"))
        }

        function test_timeout_value_data() {
            return [
                { tag: "lowest", text: "-32768", stored: -32768 },
                { tag: "highest", text: "32767", stored: 32767 },
                { tag: "65535 is not taken", text: "65535", stored: 12 },
                { tag: "40000 is not taken", text: "40000", stored: 12 },
            ]
        }
        function test_timeout_value(data) {
            usable({ dataValueOnTimeout: 12 })
            openPopUp()
            verify(!popUp.forceValueIntField.enabled)
            popUp.forceStateRadioBtn.checked = true
            verify(slot().isSetValueOnTimeout)
            verify(popUp.forceValueIntField.enabled)
            type(popUp.forceValueIntField, data.text)
            compare(slot().dataValueOnTimeout, data.stored)
            reopen()
            compare(popUp.forceValueIntField.text, String(data.stored))
            verify(popUp.forceValueIntField.acceptableInput)
            var line = "<br>ЗНАЧЕНИЕ ПРИ ТАЙМАУТЕ: <font color='#000000'>" + data.stored + "</font>"
            compare(summary().indexOf(line) > 0, true)
            // Back to the last value: the value stays stored.
            row().configButton.clicked()
            popUp.lastStateRadioBtn.checked = true
            verify(!slot().isSetValueOnTimeout)
            compare(slot().dataValueOnTimeout, data.stored)
            verify(!popUp.forceValueIntField.enabled)
        }

        function test_table_choice() {
            var customs = dash.customAnalogSensors
            for (var i = 0; i < customs.length; ++i)
                customs[i].sensorType = i === 2 ? VelmoEnums.CanData_CustomAnalogType : 0
            customs[2].name = "Таблица"
            usable({ analogTableId: 5 })
            openPopUp()
            var combo = popUp.analogTableCANCombo
            compare(combo.currentText, "нет")
            compare(slot().analogTableId, 5)
            compare(combo.count, 2)
            combo.currentIndex = 1
            combo.activated(1)
            compare(slot().analogTableId, 3)
            verify(can.hasChanges)
            reopen()
            compare(combo.currentText, "#3 Таблица")
            page.customBackButtonAction()
            verify(!combo.enabled)
        }

        function test_message_index_past_the_list_has_no_message() {
            usable({ canInMessageIndex: 8, frameId: 5 })
            can.canInMessages[0].isFrameSet = true
            openPopUp()
            verify(!popUp.frameIdSpinBox.enabled)
            compare(popUp.messageOf(slot()), null)
            compare(summary(), "ошибка, настройте CAN фильтры")
        }

        // Edits on the pop-up reach the dash in the extra settings message
        // (CAN block at offset 428) once applied.
        function test_apply_sends_the_slot() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            openPopUp()
            popUp.dataSizeCombo.currentIndex = 2
            popUp.swapBytesCombo.currentIndex = 1
            popUp.byteOffsetSpinBox.value = 4
            type(popUp.hexMaskField, "0x0FF0")
            type(popUp.multiplierField, "-5")
            type(popUp.dividerField, "10")
            type(popUp.offsetField, "-40")
            popUp.forceStateRadioBtn.checked = true
            type(popUp.forceValueIntField, "-300")
            verify(dash.extra.customCanHasChanges)
            verify(dash.extraSettingsHasChanges)
            page.customBackButtonAction()
            verify(page.applyButtonRight.visible && page.applyButtonRight.enabled)
            page.applyButtonRight.clicked()
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.DashExtraSettingsData).length === 1 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.DashExtraSettingsData).length, 1)
            var payload = testDevice.framesOf(0, VelmoEnums.DashExtraSettingsData)[0].data
            compare(payload.length, 12288)
            var at = testSettings.canAnalogInputOffset(sensor)
            verify(at > 428)
            var record = testSettings.canAnalogInputRecord(slot())
            compare(payload.slice(at, at + record.length), record)
            var word = function(n) { return payload[at + n] | (payload[at + n + 1] << 8) }
            compare(payload[at + 4], 4)              // byte
            compare(word(5) & 0x0FC0, 0x0BC0)        // enabled, by mask, on timeout, MS first, 16-bit
            compare(word(10), 0x0FF0)                // mask
            compare(word(12), 0x10000 - 300)         // timeout value
            compare(word(14), 0x10000 - 40)          // offset
            compare(word(16), 0x10000 - 5)           // multiplier
            compare(word(18), 10)                    // divider
            verify(!page.applyButtonRight.visible)
        }
    }
}
