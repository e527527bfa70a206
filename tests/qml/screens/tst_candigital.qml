import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The CAN digital inputs page on the real kernel and settings, linked to the
// fake power module: naming an input, the row's summary, the settings panel
// (what opening repairs, the frame window, each control's store) and the
// input's bytes in the stored and sent image.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The fake plays the power module for this file only.
    Component.onCompleted: testDevice.playModule(true)
    Component.onDestruction: testDevice.playModule(false)

    TestCase {
        name: "CanDigitalInputs"
        when: windowShown && win.ready

        property var page: null
        property var can: DevSettings.pdm.customCan
        // The power module's CAN block and its first digital input.
        readonly property int inputImage: 30464 + 2432

        function init() {
            failOnWarning(/.*/)
            DevSettings.pdm.reloadFromStruct()
            useMessages([1, 4])
            for (var i = 0; i < can.canDigitalInputs.length; ++i)
                can.canDigitalInputs[i].reset()
            DevSettings.pdm.hasChanges = false
            DevSettings.dash.hasChanges = false
        }
        function cleanup() {
            if (H.alive(page))
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return H.overlaysLeft(win) === 0 }, 30000)
        }

        function useMessages(enabled) {
            for (var i = 0; i < can.canInMessages.length; ++i) {
                can.canInMessages[i].isMessageEnabled = enabled.indexOf(i) >= 0
                can.canInMessages[i].isFrameSet = false
            }
        }

        function openPage(dev) {
            page = win.make(ScreenOpener.url("CanDigitalInputsDialog"), { parentDev: dev === undefined ? VelmoEnums.Device_Rokta : dev })
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            compare(page.canDiModel.count, 32)
            return page
        }
        function row(i) {
            var r = null
            page.listOfMessages.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { r = page.listOfMessages.itemAtIndex(i); return r !== null }, 30000)
            return r
        }
        function input(i) { return can.canDigitalInputs[i] }
        function type(field, text) {
            field.forceActiveFocus()
            field.text = text
        }
        function value(v) { return "<font color='#000000'>" + v + "</font>" }

        // A named input of message 1, opened in the panel.
        function openPanel(fields) {
            var x = input(0)
            x.inputName = "x"
            x.isInputEnabled = true
            x.canInMessageIndex = 1
            x.dataMask = 1
            for (var key in fields)
                x[key] = fields[key]
            DevSettings.pdm.hasChanges = false
            openPage()
            row(0).configBtn.clicked()
            verify(page.settingsPopUp.isActive)
            verify(page.customBackButtonFunction)
            return page.settingsPopUp
        }

        function test_a_name_turns_the_input_on_and_reaches_the_module() {
            tryVerify(function() { return win.kernel.velmoStatus === 1 && win.kernel.deviceId === VelmoEnums.Device_Rokta }, 30000)
            openPage()
            var r = row(0)
            verify(!r.canMessageIdCombo.visible)
            verify(!page.applyButtonRight.visible)
            type(r.nameField, "A")
            compare(input(0).inputName, "A")
            verify(input(0).isInputEnabled)
            compare(input(0).canInMessageIndex, 1)
            compare(input(0).dataMask, 1)
            verify(can.hasChanges)
            verify(page.applyButtonRight.visible)
            verify(r.canMessageIdCombo.visible)
            compare(r.canMessageIdCombo.currentText, can.canInMessages[1].getCanIdStr())
            verify(r.configBtn.visible && r.configBtn.enabled)
            compare(r.description.text, "БАЙТ: " + value("#0") + " БИТ: " + value("#0")
                    + "<br>ПРИ ТАЙМАУТЕ: " + value("ПОСЛЕДНЕЕ СОСТ."))

            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            var stored = testSettings.pdmImageBytes(win.kernel, inputImage, 36)
            compare(stored.slice(0, 2), [0x41, 0])
            compare(stored.slice(32, 36), [0x11, 0, 0x01, 0x00])
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.PdmCommonSettings).length >= 1 }, 30000)
            var frames = testDevice.framesOf(0, VelmoEnums.PdmCommonSettings)
            compare(frames.length, 1)
            verify(testDevice.pdmImageSound(frames[0].data))
            compare(frames[0].data.slice(inputImage, inputImage + 36), stored)
        }

        function test_spaces_and_clearing_turn_the_input_off() {
            openPage()
            var r = row(2)
            type(r.nameField, "   ")
            compare(input(2).inputName, "")
            verify(!input(2).isInputEnabled)
            verify(!r.configBtn.visible)
            type(r.nameField, " B ")
            compare(input(2).inputName, "B")
            input(2).dataByteIndex = 5
            type(r.nameField, "")
            verify(!input(2).isInputEnabled)
            compare(input(2).dataByteIndex, 5)
            verify(!r.description.visible)
        }

        // The record keeps 31 bytes of UTF-8: the field stops there, so the
        // stored name is the name shown.
        function test_a_name_stops_at_the_bytes_the_record_keeps() {
            openPage()
            var r = row(0)
            type(r.nameField, "Ж".repeat(20))
            compare(r.nameField.text, "Ж".repeat(15))
            compare(input(0).inputName, "Ж".repeat(15))
            type(r.nameField, "a".repeat(31))
            compare(r.nameField.text.length, 30)
        }

        function test_message_choice_stores_its_slot() {
            openPage()
            var r = row(0)
            type(r.nameField, "A")
            can.hasChanges = false
            r.canMessageIdCombo.currentIndex = 1
            compare(input(0).canInMessageIndex, 4)
            verify(can.hasChanges)
        }

        function test_description_data() {
            return [
                { tag: "mask", fields: { isSetupByMask: true, dataMask: 0xF0 }, text: "БАЙТ: " + value("#0") + " ПО МАСКЕ: " + value("0xF0") },
                { tag: "bit 3", fields: { dataMask: 0x08, dataByteIndex: 9 }, text: "БАЙТ: " + value("#9") + " БИТ: " + value("#3") },
                { tag: "bit of mask 0", fields: { dataMask: 0 }, text: "БАЙТ: " + value("#0") + " БИТ: " + value("#0") },
            ]
        }
        function test_description(data) {
            input(0).inputName = "x"
            input(0).isInputEnabled = true
            input(0).canInMessageIndex = 1
            for (var key in data.fields)
                input(0)[key] = data.fields[key]
            openPage()
            compare(row(0).description.text, data.text + "<br>ПРИ ТАЙМАУТЕ: " + value("ПОСЛЕДНЕЕ СОСТ."))
            input(0).isResetOnTimeout = true
            can.canInMessages[1].isFrameSet = true
            input(0).frameId = 7
            compare(row(0).description.text, data.text + "<br>ПРИ ТАЙМАУТЕ: " + value("СБРОС")
                    + "<br>ИНДЕКС В ЦЕПОЧКЕ КАДРОВ: " + value("7"))
        }

        function test_without_a_message_the_panel_does_not_open() {
            useMessages([])
            input(0).inputName = "x"
            input(0).isInputEnabled = true
            openPage()
            verify(!row(0).canMessageIdCombo.enabled)
            row(0).configBtn.clicked()
            verify(!page.settingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            var info = H.last(H.infoOverlays(win))
            verify(info !== null)
            compare(info.infoMessageText, "Нужен хотя бы один настроенный CAN входящий пакет")
            compare(info.busyTimeout, 20000)
            verify(info.ignoreHideBusy)
        }

        function test_opening_repairs_data() {
            return [
                { tag: "mask 0", fields: { dataMask: 0 }, field: "dataMask", stored: 1, flag: true },
                { tag: "chain 61", fields: { frameId: 61 }, field: "frameId", stored: 0, flag: true },
                { tag: "chain 60", fields: { frameId: 60 }, field: "frameId", stored: 60, flag: false },
                { tag: "byte 9", fields: { dataByteIndex: 9 }, field: "dataByteIndex", stored: 9, flag: false },
            ]
        }
        function test_opening_repairs(data) {
            can.canInMessages[1].isFrameSet = true
            var p = openPanel(data.fields)
            compare(input(0)[data.field], data.stored)
            compare(can.hasChanges, data.flag)
            if (data.field === "dataByteIndex")
                compare(p.byteOffsetSpinBox.value, 0)
            if (data.field === "frameId")
                compare(p.frameIdSpinBox.value, data.stored)
        }

        function test_frame_window_data() {
            return [
                { tag: "0", offset: 0, bytes: [0, 1, 2], left: 0, right: 1 },
                { tag: "1", offset: 1, bytes: [0, 1, 2], left: 0, right: 1 },
                { tag: "2", offset: 2, bytes: [1, 2, 3], left: 1, right: 1 },
                { tag: "5", offset: 5, bytes: [4, 5, 6], left: 1, right: 1 },
                { tag: "6", offset: 6, bytes: [5, 6, 7], left: 1, right: 0 },
                { tag: "7", offset: 7, bytes: [5, 6, 7], left: 1, right: 0 },
            ]
        }
        function test_frame_window(data) {
            var p = openPanel({})
            p.byteOffsetSpinBox.value = data.offset
            compare(input(0).dataByteIndex, data.offset)
            var map = p.frameWindow
            for (var i = 0; i < 3; ++i)
                compare(map.byteLabels.itemAt(i).currentByte, data.bytes[i])
            tryCompare(map.leftFade, "opacity", data.left, 30000)
            tryCompare(map.rightFade, "opacity", data.right, 30000)
        }

        function test_bit_choice_marks_and_stores_the_bit() {
            var p = openPanel({})
            p.byteOffsetSpinBox.value = 3
            can.hasChanges = false
            p.bitOffsetSpinBox.value = 5
            compare(input(0).dataMask, 0x20)
            verify(can.hasChanges)
            var map = p.frameWindow
            compare(map.bitLabels.itemAt(0).text, "16")
            compare(map.bitLabels.itemAt(23).text, "39")
            for (var c = 0; c < 24; ++c) {
                var cell = map.bitCells.itemAt(c)
                var expected = c === 10 ? "#88d0f0" : c >= 8 && c < 16 ? "#ffffff" : "#d3d3d3"
                compare(String(cell.color), expected, "cell " + c)
                compare(cell.text, c === 10 ? "5" : "")
            }
        }

        function test_mask_mode() {
            var p = openPanel({})
            can.hasChanges = false
            p.setupModeCombo.currentIndex = 1
            verify(input(0).isSetupByMask)
            compare(input(0).dataMask, 1)
            verify(can.hasChanges)
            tryVerify(function() { return p.hexMaskField.visible }, 30000)
            verify(!p.bitOffsetSpinBox.visible)
            compare(p.hexMaskField.text, "0x1")
            type(p.hexMaskField, "0x100")
            compare(input(0).dataMask, 1)
            type(p.hexMaskField, "0x3")
            compare(input(0).dataMask, 3)
            type(p.hexMaskField, "0xF0")
            compare(input(0).dataMask, 0xF0)
            compare(p.bitOffsetSpinBox.value, 4)
            p.setupModeCombo.currentIndex = 0
            verify(!input(0).isSetupByMask)
            compare(input(0).dataMask, 1)
            compare(p.bitOffsetSpinBox.value, 0)
        }

        function test_timeout_choice() {
            var p = openPanel({})
            verify(p.lastStateRadioBtn.checked)
            var steps = [[p.resetStateRadioBtn, true, false], [p.forceStateRadioBtn, false, true], [p.lastStateRadioBtn, false, false]]
            for (var i = 0; i < steps.length; ++i) {
                can.hasChanges = false
                steps[i][0].checked = true
                compare([input(0).isResetOnTimeout, input(0).isSetOnTimeout], [steps[i][1], steps[i][2]])
                verify(can.hasChanges)
            }
        }

        // The chain index spin box stops where opening would reset.
        function test_chain_index_stops_at_the_opening_bound() {
            can.canInMessages[1].isFrameSet = true
            var p = openPanel({})
            verify(p.frameIdSpinBox.enabled)
            p.frameIdSpinBox.value = 70
            compare(p.frameIdSpinBox.value, 60)
            compare(input(0).frameId, 60)
            page.customBackButtonAction()
            can.hasChanges = false
            row(0).configBtn.clicked()
            compare(input(0).frameId, 60)
            verify(!can.hasChanges)
        }

        function test_single_frame_message_leaves_the_chain_index_alone() {
            var p = openPanel({ frameId: 3 })
            verify(!p.frameIdSpinBox.enabled)
            p.frameIdSpinBox.value = 5
            compare(input(0).frameId, 3)
            verify(!can.hasChanges)
        }

        function test_back_closes_the_panel_first() {
            openPanel({})
            page.customBackButtonAction()
            verify(!page.settingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
        }

        function test_the_dash_page_edits_the_dash() {
            var dashCan = DevSettings.dash.extra.customCan
            dashCan.canInMessages[2].isMessageEnabled = true
            dashCan.canDigitalInputs[0].reset()
            DevSettings.dash.hasChanges = false
            openPage(VelmoEnums.Device_Velmo7)
            type(row(0).nameField, "D")
            compare(dashCan.canDigitalInputs[0].inputName, "D")
            verify(dashCan.hasChanges)
            verify(DevSettings.dash.hasChanges)
            verify(!DevSettings.pdm.hasChanges)
            verify(page.applyButtonRight.visible)
            page.applyButtonRight.clicked()
            verify(!DevSettings.dash.hasChanges)
        }

        function test_a_download_rebuilds_the_rows() {
            openPage()
            type(row(0).nameField, "A")
            var before = row(0)
            win.kernel.newConfigDownloadedFromVelmo()
            tryVerify(function() { return page.listOfMessages.itemAtIndex(0) !== before }, 30000)
            compare(row(0).nameField.text, "A")
        }
    }
}
