import QtQuick
import QtTest
import VELMO

// The data items of a transmitted CAN message on the real kernel and
// settings objects: the sources each device offers, adding, deleting and
// describing items, the payload map they draw, the item settings pop-up's
// loading repairs and limits, and the record an apply writes.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "CanOutputData"
        when: windowShown && win.ready

        property var page: null
        readonly property int pdmBlock: 30464
        readonly property int rokta: VelmoEnums.Device_Rokta
        readonly property int dash: VelmoEnums.Device_Velmo7

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            win.kernel.loadDefaultPdmSettings(true)
            DevSettings.pdm.hasChanges = false
            DevSettings.dash.hasChanges = false
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
        }

        function can(dev) { return dev === rokta ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan }
        function settingsOf(dev) { return dev === rokta ? DevSettings.pdm : DevSettings.dash }
        function message(dev, j) { return can(dev).canOutMessages[j] }
        function items(dev, j) { return message(dev, j).userData }

        // Items given as field maps fill slots 0.. of message j.
        function fill(dev, j, list) {
            var m = message(dev, j)
            m.isMessageEnabled = true
            m.frameSize = 8
            for (var k = 0; k < list.length; ++k) {
                var it = m.userData[k]
                it.dataValueMultiplier = 1
                it.dataValueDivider = 1
                for (var key in list[k])
                    it[key] = list[k][key]
            }
            settingsOf(dev).hasChanges = false
        }

        function open(dev, j) {
            page = win.make(ScreenOpener.url("CanOutputDataDialog"), { parentDev: dev, parentMessage: j })
            verify(page !== null)
            return page
        }
        function row(r) {
            var item = null
            tryVerify(function() { item = page.itemsList.itemAtIndex(r); return item !== null }, 30000)
            return item
        }
        function rowTexts(model) {
            var out = []
            for (var i = 0; i < model.count; ++i)
                out.push(model.get(i).text)
            return out
        }
        function rowIdds() {
            var out = []
            for (var i = 0; i < page.canOutputDataModel.count; ++i) {
                if (!page.canOutputDataModel.get(i).isAddNew)
                    out.push(page.canOutputDataModel.get(i).idd)
            }
            return out
        }

        // ------------------------------------------------ sources

        function test_power_module_types() {
            open(rokta, 0)
            compare(page.inChannelTypeModel.count, 13)
            var texts = rowTexts(page.inChannelTypeModel)
            verify(texts.indexOf("Счетчики") < 0 && texts.indexOf("Глобальная функция") < 0)
            compare(texts[0], "Цифровые входы PDM")
            compare(texts[12], "Кейпад 4")
            page.destroy()
            DevSettings.pdm.functions[7].configBits = (1 << VelmoEnums.FunctionIsCounter) | (1 << VelmoEnums.FunctionIsGlobal)
            DevSettings.pdm.functions[7].functionName = "F7"
            open(rokta, 0)
            compare(page.inChannelTypeModel.count, 15)
            texts = rowTexts(page.inChannelTypeModel)
            compare(texts.slice(5, 9), ["Константа", "Счетчики", "Глобальная функция", "Данные PDM"])
            page.inChannelTypeChanged(VelmoEnums.ChannelType_GlobalCounter)
            compare(page.inChannelModel.count, 1)
            compare(page.inChannelModel.get(0).text, "F7")
            compare(page.inChannelModel.get(0).channelIndex, 7)
        }

        function test_dash_types_and_inputs() {
            open(dash, 0)
            compare(rowTexts(page.inChannelTypeModel), ["Velmo: Данные показателей", "Velmo: Цифровые входы", "Константа"])
            page.velmoDescription = { DI: ["A1", "A2", "A3", "B4", "B5"] }
            page.inChannelTypeChanged(VelmoEnums.ChannelType_VelmoInputsState)
            compare(rowTexts(page.inChannelModel), ["Пин A1, вход #1", "Пин B4, вход #4", "Пин B5, вход #5"])
            compare(page.inChannelModel.get(1).channelIndex, 3)
            page.inChannelTypeChanged(VelmoEnums.ChannelType_Constant)
            compare(page.inChannelModel.count, 0)
        }

        function test_channel_lists() {
            open(rokta, 0)
            DevSettings.pdm.inputs[0].inputName = ""
            page.inChannelTypeChanged(VelmoEnums.ChannelType_Doz124LogicInput)
            compare(page.inChannelModel.count, 20)
            compare(page.inChannelModel.get(0).text, "Вход #1 ")
            page.inChannelTypeChanged(VelmoEnums.ChannelType_OutputFaultFlag)
            compare(page.inChannelModel.count, 30)
            page.inChannelTypeChanged(VelmoEnums.ChannelType_PdmData)
            compare(rowTexts(page.inChannelModel), ["Температура", "Общий ток", "Напряжение", "Есть ли связь с Velmo",
                                                    "Есть ли связь с ECU"])
            DevSettings.pdm.other.ecuProtocol = 0
            page.inChannelTypeChanged(VelmoEnums.ChannelType_ECU_CanData)
            compare(page.inChannelModel.count, 0)
            // The engine speed sensor is offered enabled or not.
            page.inChannelTypeChanged(VelmoEnums.ChannelType_VelmoCanSensorsData)
            var ids = []
            for (var i = 0; i < page.inChannelModel.count; ++i)
                ids.push(page.inChannelModel.get(i).channelIndex)
            verify(ids.indexOf(VelmoEnums.EngineRpm_index) >= 0)
            verify(ids.indexOf(0) < 0)
        }

        function test_type_names_data() {
            return [
                { tag: "29", type: 29, name: "Velmo: CAN Цифровые входы" },
                { tag: "0", type: 0, name: "Нет" },
                { tag: "13", type: VelmoEnums.ChannelType_VelmoOutputsState, name: "Velmo: Состояние выходов" },
                { tag: "keypad 3", type: VelmoEnums.ChannelType_Keypad3, name: "Кейпад 3" },
                { tag: "unknown", type: 99, name: "" },
            ]
        }
        function test_type_names(data) {
            open(dash, 0)
            compare(page.getChannelTypeName(data.type), data.name)
        }

        // ------------------------------------------------ list

        function test_adding_data() {
            return [
                { tag: "power module", dev: VelmoEnums.Device_Rokta, type: 1, channel: 0 },
                { tag: "dash", dev: VelmoEnums.Device_Velmo7, type: 11, channel: 16 },
            ]
        }
        function test_adding(data) {
            fill(data.dev, 1, [])
            open(data.dev, 1)
            compare(page.canOutputDataModel.count, 1)
            var add = row(0).addButton
            verify(add.visible && add.enabled)
            compare(add.text, "Добавить данные")
            add.clicked()
            var it = items(data.dev, 1)[0]
            compare(it.inChannelType, data.type)
            compare(it.inChannel, data.channel)
            verify(page.settingsPopUp.isActive)
            compare(page.settingsPopUp.currentItemIndex, 0)
            compare(page.dataSizeCombo.currentText, "8bit(unsigned)")
            compare(page.byteOffsetSpinBox.value, 0)
            compare(page.bitOffsetSpinBox.value, 0)
            verify(!page.bitOffsetSpinBox.enabled && !page.swapBytesCombo.enabled)
            compare(page.swapBytesCombo.currentIndex, 0)
            compare(page.multiplierField.text, "1")
            compare(page.dividerField.text, "1")
            compare(page.offsetField.text, "0")
            compare(it.dataSize, 8)
            verify(settingsOf(data.dev).hasChanges)
            compare(page.canOutputDataModel.count, 2)
        }

        function test_add_is_disabled_at_sixteen_items() {
            var list = []
            for (var k = 0; k < 16; ++k)
                list.push({ inChannelType: 1, inChannel: k, dataSize: 1, dataByteIndex: k >> 3, dataBitIndex: k & 7 })
            fill(rokta, 0, list)
            open(rokta, 0)
            compare(page.canOutputDataModel.count, 17)
            verify(!row(16).addButton.enabled)
            compare(page.addItem(), -1)
            verify(!DevSettings.pdm.hasChanges)
        }

        function test_apply_writes_the_new_items_record() {
            fill(rokta, 1, [{ inChannelType: 2, dataSize: 8, dataByteIndex: 1 }, { inChannelType: 3, dataSize: 8, dataByteIndex: 2 }])
            open(rokta, 1)
            row(2).addButton.clicked()
            compare(page.settingsPopUp.currentItemIndex, 2)
            verify(page.applyButtonRight.visible)
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            compare(testSettings.pdmImageBytes(win.kernel, pdmBlock + 64 + 200 * 1 + 8 + 12 * 2, 12),
                    [0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00])
        }

        function test_deleting_row_2_of_5() {
            var list = []
            for (var k = 0; k < 5; ++k)
                list.push({ inChannelType: 1, inChannel: 10 + k, dataSize: 1, dataBitIndex: k })
            fill(rokta, 0, list)
            open(rokta, 0)
            row(2).deleteButton.clicked()
            var its = items(rokta, 0)
            compare(its[2].inChannel, 13)
            compare(its[3].inChannel, 14)
            compare(its[4].inChannelType, 0)
            compare(rowIdds(), [0, 1, 2, 3])
            verify(DevSettings.pdm.hasChanges)
        }

        // A configuration with a gap: rows by slot, adding fills the gap.
        function test_rows_are_addressed_by_slot() {
            fill(dash, 0, [{ inChannelType: 11, inChannel: 16, dataSize: 8 }, {},
                           { inChannelType: 6, constantData: 77, dataSize: 8, dataByteIndex: 2 }])
            open(dash, 0)
            compare(rowIdds(), [0, 2])
            verify(row(1).description.text.indexOf("77") > 0)
            page.addItem()
            compare(items(dash, 0)[1].inChannelType, 11)
            compare(items(dash, 0)[2].constantData, 77)
            compare(rowIdds(), [0, 1, 2])
            compare(page.settingsPopUp.currentItemIndex, 1)
        }

        function test_description() {
            DevSettings.pdm.inputs[3].inputName = "<b>&"
            fill(rokta, 0, [{ inChannelType: 1, inChannel: 3, dataSize: 15, isSignedValue: true, dataByteIndex: 4 },
                            { inChannelType: 6, constantData: -5, dataSize: 0 }])
            open(rokta, 0)
            compare(page.makeDescriptionText(0),
                    "<table width='100%'><tr><td width='60%'>Тип: <font color='#000000'>PDM: Цифровые входы</font></td>"
                    + "<td width='60%'>Младший байт:<font color='#000000'>#4</font></td></tr><tr><td width='40%'>"
                    + "Источник: <font color='#000000'>PDM: вход #4(&lt;b&gt;&amp;)</font></td><td width='40%'>"
                    + "Размер:<font color='#000000'>#16bit(signed)</font></td></tr></table>")
            verify(page.makeDescriptionText(1).indexOf("Источник: <font color='#000000'>-5</font>") > 0)
            verify(page.makeDescriptionText(1).indexOf("Размер:<font color='#000000'># - </font>") > 0)
            compare(page.makeDescriptionText(16), "")
        }

        function test_a_missing_sensor_has_a_placeholder() {
            fill(dash, 0, [{ inChannelType: 11, inChannel: 250, dataSize: 8 }])
            open(dash, 0)
            verify(page.makeDescriptionText(0).indexOf("Источник: <font color='#000000'>(нет источника)</font>") > 0)
        }

        // ------------------------------------------------ map

        function test_overlap_marks_the_later_item() {
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 8, dataByteIndex: 2 }, { inChannelType: 1, dataSize: 8, dataByteIndex: 2 }])
            open(rokta, 0)
            compare(page.dataChannelsErrors[0], false)
            compare(page.dataChannelsErrors[1], true)
            compare(page.packetGraphBitsArray[2 * 8 + 0].color, "red")
            verify(page.makeDescriptionText(1).indexOf("<font color='#FF0000'>Младший байт:#2") > 0)
            verify(page.makeDescriptionText(0).indexOf("#FF0000") < 0)
            // Selected by a press on the later item's description: yellow.
            page.settingsPopUp.currentItemIndex = 1
            page.updatePacketGraph()
            compare(page.packetGraphBitsArray[2 * 8 + 0].color, "#ffff00")
            page.settingsPopUp.currentItemIndex = 255
            page.updatePacketGraph()
        }

        function test_item_beyond_the_frame() {
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 8, dataByteIndex: 5 }])
            message(rokta, 0).frameSize = 4
            open(rokta, 0)
            verify(page.dataChannelsErrors[0])
            compare(page.packetGraphBitsArray[5 * 8 + 3].color, "red")
            page.prepareSettingsPopup(0)
            verify(!page.dataChannelsErrors[0])
            compare(page.packetGraphBitsArray[5 * 8 + 3].color, "#88d0f0")
            compare(String(page.packetGraphBitsArray[5 * 8 + 0].text), "7")
            // Back closes the pop-up only.
            page.customBackButtonAction()
            verify(!page.settingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            verify(page.dataChannelsErrors[0])
        }

        // ------------------------------------------------ pop-up

        // Closing the pop-up makes the edited row blink, light blue for a
        // sound item and red for one whose bits another item takes, and
        // then go back to the row colour; the other rows stay as they are.
        function test_edited_row_blinks_when_the_pop_up_closes_data() {
            return [
                { tag: "sound item", second: 4, target: "#d1ecff" },
                { tag: "overlapping item", second: 2, target: "#FF0000" },
            ]
        }
        function test_edited_row_blinks_when_the_pop_up_closes(data) {
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 8, dataByteIndex: 2 },
                            { inChannelType: 1, dataSize: 8, dataByteIndex: data.second }])
            open(rokta, 0)
            var edited = row(1)
            var other = row(0)
            edited.settingsButton.clicked()
            verify(page.settingsPopUp.isActive)
            compare(page.lastRowFocusedIndex, 1)
            verify(Qt.colorEqual(edited.color, "white"))
            verify(!edited.blinkAnimation.running)
            // Every colour the edited row takes from here on.
            var seen = []
            var record = function() { seen.push(String(edited.color)) }
            edited.colorChanged.connect(record)
            page.customBackButtonAction()
            verify(!page.settingsPopUp.isActive)
            verify(edited.blinkAnimation.running)
            verify(!other.blinkAnimation.running)
            tryVerify(function() { return !edited.blinkAnimation.running }, 30000)
            edited.colorChanged.disconnect(record)
            verify(seen.some(function(c) { return Qt.colorEqual(c, data.target) }), seen.join(" "))
            verify(Qt.colorEqual(edited.color, "#F4F5F7"))
            verify(Qt.colorEqual(other.color, "#F4F5F7"))
            compare(page.dataChannelsErrors[1], data.target === "#FF0000")
        }

        function test_start_bit_limits_data() {
            return [
                { tag: "1 bit", row: 0, max: 7 }, { tag: "2 bits", row: 1, max: 6 }, { tag: "4 bits", row: 2, max: 4 },
                { tag: "8 bits", row: 3, max: 0 }, { tag: "16 bits", row: 5, max: 7 },
            ]
        }
        function test_start_bit_limits(data) {
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 8, dataByteIndex: 7 }])
            open(rokta, 0)
            page.prepareSettingsPopup(0)
            page.dataSizeCombo.currentIndex = data.row
            compare(page.bitOffsetSpinBox.maximumValue, data.max)
            compare(page.bitOffsetSpinBox.enabled, data.row < 3)
            compare(page.byteCaption.text, data.row >= 5 ? "Младший байт" : "Байт")
            var it = items(rokta, 0)[0]
            compare(it.dataBitIndex, 0)
            verify(!it.isSwapBytes)
            // An 8-bit item in byte 7 switched to 16 bits lands on byte 6.
            compare(it.dataByteIndex, data.row >= 5 ? 6 : 7)
        }

        function test_opening_repairs_data() {
            return [
                { tag: "8 bits at start bit 3", fields: { dataSize: 8, dataBitIndex: 3 }, flag: true,
                  expect: { dataSize: 8, dataBitIndex: 0 }, sizeRow: 3 },
                { tag: "16 bits at start bit 3 kept", fields: { dataSize: 15, dataBitIndex: 3, dataByteIndex: 2 }, flag: false,
                  expect: { dataBitIndex: 3 }, sizeRow: 5 },
                { tag: "size 0", fields: { dataSize: 0 }, flag: true, expect: { dataSize: 8 }, sizeRow: 3 },
                { tag: "4 bits signed", fields: { dataSize: 4, isSignedValue: true }, flag: true,
                  expect: { dataSize: 4, isSignedValue: false }, sizeRow: 2 },
                { tag: "size 3", fields: { dataSize: 3 }, flag: true, expect: { dataSize: 8, isSignedValue: false }, sizeRow: 3 },
                { tag: "MS first at byte 0", fields: { dataSize: 15, isSwapBytes: true, dataByteIndex: 0 }, flag: true,
                  expect: { dataByteIndex: 1 }, sizeRow: 5 },
                { tag: "divider 0", fields: { dataSize: 8, dataValueDivider: 0 }, flag: true,
                  expect: { dataValueDivider: 1 }, sizeRow: 3 },
                { tag: "type not offered", fields: { dataSize: 8, inChannelType: VelmoEnums.ChannelType_GlobalCounter, inChannel: 9 },
                  flag: true, expect: { inChannelType: 1, inChannel: 0 }, sizeRow: 3 },
            ]
        }
        function test_opening_repairs(data) {
            var fields = { inChannelType: 1 }
            for (var key in data.fields)
                fields[key] = data.fields[key]
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 15, isSwapBytes: true, dataByteIndex: 5 }, fields])
            open(rokta, 0)
            // Item 0 is opened first: its rows never carry over.
            page.prepareSettingsPopup(0)
            page.customBackButtonAction()
            DevSettings.pdm.hasChanges = false
            page.prepareSettingsPopup(1)
            var it = items(rokta, 0)[1]
            for (var k in data.expect)
                compare(it[k], data.expect[k], k)
            compare(page.dataSizeCombo.currentIndex, data.sizeRow)
            compare(DevSettings.pdm.hasChanges, data.flag)
            verify(page.settingsPopUp.isActive)
        }

        function test_constant_type() {
            fill(dash, 0, [{ inChannelType: 11, inChannel: 16, dataSize: 8, constantData: 9 }])
            open(dash, 0)
            page.prepareSettingsPopup(0)
            verify(page.inChannelCombo.visible && !page.constantValueField.visible)
            page.inChannelTypeCombo.currentIndex = 2
            var it = items(dash, 0)[0]
            compare(it.inChannelType, VelmoEnums.ChannelType_Constant)
            compare(it.constantData, 0)
            compare(it.inChannel, 0)
            verify(page.constantValueField.visible && !page.inChannelCombo.visible)
            page.constantValueField.text = "-300"
            compare(it.constantData, -300)
            page.inChannelTypeCombo.currentIndex = 0
            compare(it.inChannelType, 11)
            compare(it.constantData, 0)
            compare(it.inChannel, page.inChannelModel.get(0).channelIndex)
        }

        function test_byte_order_moves_the_low_byte() {
            fill(rokta, 0, [{ inChannelType: 1, dataSize: 15, dataByteIndex: 0 }])
            open(rokta, 0)
            page.prepareSettingsPopup(0)
            verify(page.swapBytesCombo.enabled)
            compare(page.byteOffsetSpinBox.maximumValue, 6)
            page.swapBytesCombo.currentIndex = 1
            var it = items(rokta, 0)[0]
            verify(it.isSwapBytes)
            compare(it.dataByteIndex, 1)
            page.byteOffsetSpinBox.value = 7
            compare(it.dataByteIndex, 7)
            page.swapBytesCombo.currentIndex = 0
            compare(it.dataByteIndex, 6)
            // Divider 0 is not taken.
            DevSettings.pdm.hasChanges = false
            page.dividerField.text = "0"
            compare(it.dataValueDivider, 1)
            verify(!DevSettings.pdm.hasChanges)
            page.multiplierField.text = "-7"
            compare(it.dataValueMultiplier, -7)
            page.offsetField.text = "0"
            compare(it.dataValueOffset, 0)
        }
    }
}
