import QtQuick
import QtTest
import VELMO

// The CAN receive and transmit message lists of both devices on the real
// kernel and settings objects: id formats and ranges, repeated ids, the
// DEC/HEX flags in the persistent store, the receive side panel, the
// transmit frame length and rate, and the bytes an apply writes.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "CanMessages"
        when: windowShown && win.ready

        property var page: null
        readonly property int pdmBlock: 30464

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            win.kernel.loadDefaultPdmSettings(true)
            DevSettings.pdm.hasChanges = false
            DevSettings.dash.hasChanges = false
            AppSettings.canInputMessagesIdFormatIsHex = []
            AppSettings.canOutputMessagesIdFormatIsHex = []
            AppSettings.canInputMessagesIdFormatIsHexDash = []
            AppSettings.canOutputMessagesIdFormatIsHexDash = []
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
        }

        function can(dev) {
            return dev === VelmoEnums.Device_Rokta ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan
        }
        function settingsOf(dev) {
            return dev === VelmoEnums.Device_Rokta ? DevSettings.pdm : DevSettings.dash
        }
        function messagesOf(doc, dev) {
            return doc === "CanInputMessagesDialog" ? can(dev).canInMessages : can(dev).canOutMessages
        }
        function open(doc, dev) {
            page = win.make(ScreenOpener.url(doc), { parentDev: dev })
            verify(page !== null)
            compare(page.messagesModel.count, 8)
            return page
        }
        function row(i) {
            var r = null
            tryVerify(function() { r = page.messagesList.itemAtIndex(i); return r !== null }, 30000)
            return r
        }
        function idRow(i) { return row(i).idControls }

        // ------------------------------------------------ both lists

        function lists_data() {
            return [
                { tag: "receive, power module", doc: "CanInputMessagesDialog", dev: VelmoEnums.Device_Rokta,
                  key: "canInputMessagesIdFormatIsHex", other: "canInputMessagesIdFormatIsHexDash" },
                { tag: "receive, dash", doc: "CanInputMessagesDialog", dev: VelmoEnums.Device_Velmo7,
                  key: "canInputMessagesIdFormatIsHexDash", other: "canInputMessagesIdFormatIsHex" },
                { tag: "transmit, power module", doc: "CanOutputMessagesDialog", dev: VelmoEnums.Device_Rokta,
                  key: "canOutputMessagesIdFormatIsHex", other: "canOutputMessagesIdFormatIsHexDash" },
                { tag: "transmit, dash", doc: "CanOutputMessagesDialog", dev: VelmoEnums.Device_Velmo7,
                  key: "canOutputMessagesIdFormatIsHexDash", other: "canOutputMessagesIdFormatIsHex" },
            ]
        }

        function test_id_modes_keep_the_formats_bits_data() { return lists_data() }
        function test_id_modes_keep_the_formats_bits(data) {
            var m = messagesOf(data.doc, data.dev)[4]
            m.isMessageEnabled = true
            m.isIdExtended = true
            m.canId = 0x1FFFFFFF
            settingsOf(data.dev).hasChanges = false
            open(data.doc, data.dev)
            var ids = idRow(4)
            compare(ids.idTypeCombo.currentIndex, 2)
            compare(ids.decIdField.text, "536870911")
            verify(!settingsOf(data.dev).hasChanges)
            ids.idTypeCombo.currentIndex = 1
            compare(m.canId, 2047)
            verify(!m.isIdExtended)
            verify(m.isMessageEnabled)
            compare(ids.decIdField.text, "2047")
            compare(ids.hexIdField.text, "0x7FF")
            verify(page.applyButtonRight.visible)
            ids.idTypeCombo.currentIndex = 2
            compare(m.canId, 2047)
            verify(m.isIdExtended)
        }

        function test_ids_outside_the_range_are_refused_data() { return lists_data() }
        function test_ids_outside_the_range_are_refused(data) {
            var m = messagesOf(data.doc, data.dev)[1]
            m.isMessageEnabled = true
            m.isIdExtended = false
            m.canId = 0x100
            open(data.doc, data.dev)
            var ids = idRow(1)
            ids.decIdField.text = "2047"
            compare(m.canId, 2047)
            ids.decIdField.text = "2048"
            compare(m.canId, 2047)
            compare(ids.decIdField.color, Qt.color("red"))
            ids.idTypeCombo.currentIndex = 2
            ids.decIdField.text = "536870911"
            compare(m.canId, 536870911)
            compare(ids.hexIdField.text, "0x1FFFFFFF")
            ids.decIdField.text = "536870912"
            compare(m.canId, 536870911)
        }

        function test_repeated_ids_are_marked_on_both_rows_data() { return lists_data() }
        function test_repeated_ids_are_marked_on_both_rows(data) {
            var list = messagesOf(data.doc, data.dev)
            for (var i = 0; i < 8; ++i) {
                list[i].isMessageEnabled = false
                list[i].canId = 0x100 + i
            }
            list[0].isMessageEnabled = true
            list[0].canId = 256
            list[5].isMessageEnabled = true
            list[5].isIdExtended = true
            list[5].canId = 256
            list[6].canId = 256        // not used: marks nothing
            open(data.doc, data.dev)
            compare(page.similarIds, [true, false, false, false, false, true, false, false])
            verify(idRow(0).decIdField.isBad)
            verify(idRow(5).decIdField.isBad)
            // Row #7 is not used: it shows no id field, and its mark is off.
            verify(idRow(6).decIdField === null)
            verify(!idRow(6).isBad)
            idRow(5).idTypeCombo.currentIndex = 0
            compare(page.similarIds, [false, false, false, false, false, false, false, false])
            verify(!idRow(0).decIdField.isBad)
            // An entered id that repeats another marks both again.
            idRow(2).idTypeCombo.currentIndex = 1
            idRow(2).decIdField.text = "256"
            compare(page.similarIds, [true, false, true, false, false, false, false, false])
            // Row #7 used with its id 256: its field shows the mark too.
            idRow(6).idTypeCombo.currentIndex = 1
            compare(page.similarIds, [true, false, true, false, false, false, true, false])
            verify(idRow(6).decIdField.visible && idRow(6).decIdField.isBad)
            verify(idRow(0).decIdField.isBad && idRow(2).decIdField.isBad)
        }

        function test_hex_choice_is_stored_at_once_data() { return lists_data() }
        function test_hex_choice_is_stored_at_once(data) {
            var m = messagesOf(data.doc, data.dev)[2]
            m.isMessageEnabled = true
            m.isIdExtended = false
            m.canId = 0x123
            AppSettings[data.other] = [1]
            open(data.doc, data.dev)
            compare(AppSettings[data.key], [0, 0, 0, 0, 0, 0, 0, 0])
            verify(idRow(2).decIdField.visible)
            idRow(2).hexButton.checked = true
            compare(AppSettings[data.key], [0, 0, 1, 0, 0, 0, 0, 0])
            verify(idRow(2).hexIdField.visible && !idRow(2).decIdField.visible)
            compare(idRow(2).hexIdField.text, "0x123")
            verify(!settingsOf(data.dev).hasChanges)
            compare(AppSettings[data.other], [1])
            // A new page shows row #3 in hexadecimal.
            page.destroy()
            open(data.doc, data.dev)
            verify(idRow(2).hexButton.checked)
            // Row #2 is not used: its pair shows once it is.
            verify(idRow(1).decButton === null)
            idRow(1).idTypeCombo.currentIndex = 1
            verify(idRow(1).decButton.checked)
            // Hexadecimal entry.
            idRow(2).hexIdField.text = "0x7AB"
            compare(m.canId, 0x7AB)
            compare(idRow(2).decIdField.text, "1963")
        }

        function test_a_wrong_flag_list_is_stored_as_zeros_data() {
            var rows = []
            var base = lists_data()
            for (var i = 0; i < base.length; ++i) {
                rows.push({ tag: base[i].tag + ", empty", doc: base[i].doc, dev: base[i].dev, key: base[i].key, flags: [] })
                rows.push({ tag: base[i].tag + ", short", doc: base[i].doc, dev: base[i].dev, key: base[i].key,
                            flags: [1, 1, 1] })
            }
            return rows
        }
        function test_a_wrong_flag_list_is_stored_as_zeros(data) {
            AppSettings[data.key] = data.flags
            open(data.doc, data.dev)
            compare(AppSettings[data.key], [0, 0, 0, 0, 0, 0, 0, 0])
            for (var i = 0; i < 8; ++i)
                verify(!page.messagesModel.get(i).isHex)
        }

        // ------------------------------------------------ receive page

        function test_receive_not_used_restores_the_defaults_data() {
            return [
                { tag: "power module #1", dev: VelmoEnums.Device_Rokta, row: 0, id: 0x500 },
                { tag: "power module #8", dev: VelmoEnums.Device_Rokta, row: 7, id: 0x507 },
                { tag: "dash #1", dev: VelmoEnums.Device_Velmo7, row: 0, id: 0x600 },
                { tag: "dash #8", dev: VelmoEnums.Device_Velmo7, row: 7, id: 0x607 },
            ]
        }
        function test_receive_not_used_restores_the_defaults(data) {
            var c = can(data.dev)
            var m = c.canInMessages[data.row]
            m.isMessageEnabled = true
            m.isIdExtended = true
            m.canId = 0x12345
            m.frameSize = 3
            m.timeoutMillis = 500
            m.isFrameSet = true
            m.frameIdPosition = 2
            var masks = c.canInMessagesFrameIdMask
            masks[data.row] = 0x3C
            c.canInMessagesFrameIdMask = masks
            settingsOf(data.dev).hasChanges = false
            open("CanInputMessagesDialog", data.dev)
            idRow(data.row).idTypeCombo.currentIndex = 0
            compare(m.canId, data.id)
            compare(m.frameSize, 8)
            compare(m.timeoutMillis, 2000)
            verify(!m.isFrameSet && !m.isMessageEnabled && !m.isIdExtended)
            compare(m.frameIdPosition, 0)
            compare(c.canInMessagesFrameIdMask[data.row], 0x3C)
            verify(settingsOf(data.dev).hasChanges)
            verify(!row(data.row).description.visible && !row(data.row).settingsButton.visible)
            // Re-enabled, it starts from its default id.
            idRow(data.row).idTypeCombo.currentIndex = 1
            compare(m.canId, data.id)
            compare(row(data.row).description.text,
                    "РАЗМЕР: <font color='#000000'>8 БАЙТ</font><br>ТАЙМАУТ: <font color='#000000'>2.0 СЕК</font><br>"
                    + "ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>")
        }

        function test_receive_description_data() {
            var head = "ТАЙМАУТ: <font color='#000000'>"
            return [
                { tag: "8 bytes, 2.0 s", size: 8, timeout: 2000, chain: false,
                  text: "РАЗМЕР: <font color='#000000'>8 БАЙТ</font><br>" + head + "2.0 СЕК</font><br>"
                        + "ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>" },
                { tag: "2 bytes, 2.5 s, chain", size: 2, timeout: 2500, chain: true,
                  text: "РАЗМЕР: <font color='#000000'>2 БАЙТА</font><br>" + head + "2.5 СЕК</font><br>"
                        + "ТИП: <font color='#000000'>ЦЕПОЧКА КАДРОВ</font>" },
                { tag: "size 0", size: 0, timeout: 60000, chain: false,
                  text: head + "60.0 СЕК</font><br>ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>" },
                { tag: "size 12", size: 12, timeout: 100, chain: false,
                  text: "РАЗМЕР: <font color='#000000'>12</font><br>" + head + "0.1 СЕК</font><br>"
                        + "ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>" },
                { tag: "time-out 0 shows 2.0 s", size: 1, timeout: 0, chain: false,
                  text: "РАЗМЕР: <font color='#000000'>1 БАЙТ</font><br>" + head + "2.0 СЕК</font><br>"
                        + "ТИП: <font color='#000000'>ОДИНОЧНЫЙ КАДР</font>" },
            ]
        }
        function test_receive_description(data) {
            var m = can(VelmoEnums.Device_Rokta).canInMessages[3]
            m.isMessageEnabled = true
            m.frameSize = data.size
            m.timeoutMillis = data.timeout
            m.isFrameSet = data.chain
            DevSettings.pdm.hasChanges = false
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            compare(page.makeDescriptionText(3), data.text)
            compare(row(3).description.text, data.text)
            verify(!DevSettings.pdm.hasChanges)
        }

        // Down and Up move the current row, which shows a frame; Return
        // presses its settings button as a click does, and does nothing on a
        // row that has none.
        function test_keyboard_walks_the_list() {
            var msgs = can(VelmoEnums.Device_Rokta).canInMessages
            msgs[0].isMessageEnabled = false
            msgs[3].isMessageEnabled = true
            // A busy veil of an earlier request would take the keys.
            tryVerify(function() { return !win.isBusyOnScreen }, 30000)
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            var list = page.messagesList
            tryCompare(page, "opacity", 1, 30000)
            // The keyboard on the list itself: given to the page it would go
            // back to whichever of its fields had it last, and a field keeps
            // the arrows.
            list.forceActiveFocus()
            tryVerify(function() { return list.activeFocus }, 30000)
            verify(!row(0).settingsButton.visible && row(3).settingsButton.visible)
            keyClick(Qt.Key_Down)
            verify(list.activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Up)
            compare(list.currentIndex, 3)
            var frame = findChild(list, "rowKeyFrame")
            verify(frame.visible)
            compare(frame.y, row(3).y)
            keyClick(Qt.Key_Return)
            verify(page.settingsPopUp.isActive)
            compare(page.settingsPopUp.currentItemIndex, 3)
            page.customBackButtonAction()
            verify(!page.settingsPopUp.isActive)
            list.forceActiveFocus()
            tryVerify(function() { return list.activeFocus }, 30000)
            for (var i = 0; i < 3; ++i)
                keyClick(Qt.Key_Up)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Space)
            verify(!page.settingsPopUp.isActive)
        }

        // Opened by a click on its row's button, the panel closes on Escape,
        // and the next Escape closes the page.
        function test_escape_closes_the_panel() {
            can(VelmoEnums.Device_Rokta).canInMessages[3].isMessageEnabled = true
            tryVerify(function() { return !win.isBusyOnScreen }, 30000)
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            tryCompare(page, "opacity", 1, 30000)
            var button = row(3).settingsButton
            tryVerify(function() { return button.visible && button.width > 0 }, 30000)
            // A click reaches the button once nothing covers it (a busy veil
            // of the link's own requests may stand over it a while).
            tryVerify(function() { return testScene.uncovered(button) }, 30000)
            mouseClick(button)
            tryVerify(function() { return page.settingsPopUp.isActive }, 30000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !page.settingsPopUp.isActive }, 30000)
            verify(page.visible)
        }

        function openPanel(row) {
            page.prepareSettingsPopup(row)
            verify(page.settingsPopUp.isActive)
            compare(page.settingsPopUp.currentItemIndex, row)
            verify(page.customBackButtonFunction)
        }

        function test_receive_panel_time_out_and_mask() {
            var c = can(VelmoEnums.Device_Velmo7)
            var m = c.canInMessages[2]
            m.isMessageEnabled = true
            m.isFrameSet = true
            m.frameSize = 8
            m.timeoutMillis = 3000
            var masks = c.canInMessagesFrameIdMask
            masks[2] = 0
            c.canInMessagesFrameIdMask = masks
            DevSettings.dash.hasChanges = false
            open("CanInputMessagesDialog", VelmoEnums.Device_Velmo7)
            verify(!page.applyButtonRight.visible)
            openPanel(2)
            compare(c.canInMessagesFrameIdMask[2], 0xFF)
            compare(page.frameMaskField.text, "0xFF")
            verify(page.applyButtonRight.visible)
            compare(page.timeoutSpinBox.value, 3000)
            compare(page.timeoutSpinBox.minimumValue, 100)
            compare(page.timeoutSpinBox.maximumValue, 60000)
            compare(page.timeoutSpinBox.spinStepSize, 100)
            page.timeoutSpinBox.stepPlus()
            compare(m.timeoutMillis, 3100)
            page.timeoutSpinBox.value = 70000
            compare(m.timeoutMillis, 60000)
            page.frameMaskField.text = "0x3"
            compare(c.canInMessagesFrameIdMask[2], 3)
            page.frameMaskField.text = "0x100"
            compare(c.canInMessagesFrameIdMask[2], 3)
            // Back closes the panel only and refreshes the description.
            page.customBackButtonAction()
            verify(!page.settingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            compare(row(2).description.text, page.makeDescriptionText(2))
            verify(row(2).description.text.indexOf("60.0 СЕК") > 0)
        }

        // A mask typed past its limit: the prefixes typed are stored, and when
        // the edit ends the mask from before it comes back, shown with the range.
        function test_receive_panel_refused_mask_put_back_data() {
            return [
                { tag: "Return", end: "return" },
                { tag: "panel closed", end: "back" },
            ]
        }
        function test_receive_panel_refused_mask_put_back(data) {
            var c = can(VelmoEnums.Device_Velmo7)
            var m = c.canInMessages[2]
            m.isMessageEnabled = true
            m.isFrameSet = true
            m.frameSize = 8
            var masks = c.canInMessagesFrameIdMask
            masks[2] = 0x7F
            c.canInMessagesFrameIdMask = masks
            open("CanInputMessagesDialog", VelmoEnums.Device_Velmo7)
            openPanel(2)
            var f = page.frameMaskField
            compare(f.text, "0x7F")
            // Typed as the user does, one character at a time.
            f.forceActiveFocus()
            tryVerify(function() { return f.activeFocus }, 30000)
            var typed = "0x100"
            for (var i = 3; i <= typed.length; ++i)
                f.text = typed.substring(0, i)
            compare(c.canInMessagesFrameIdMask[2], 0x10)
            if (data.end === "return")
                keyClick(Qt.Key_Return)
            else
                page.customBackButtonAction()
            compare(c.canInMessagesFrameIdMask[2], 0x7F)
            compare(f.text, "0x7F")
            compare(f.refusedNotice, "Допустимые значения: от 0x1 до 0xFF")
        }

        function test_receive_panel_size_and_position_data() {
            return [
                { tag: "5 reset by 2 bytes", pos: 5, size: 2, expected: 0 },
                { tag: "1 kept by 2 bytes", pos: 1, size: 2, expected: 1 },
                { tag: "7 kept by 8 bytes", pos: 7, size: 8, expected: 7 },
            ]
        }
        function test_receive_panel_size_and_position(data) {
            var m = can(VelmoEnums.Device_Rokta).canInMessages[0]
            m.isMessageEnabled = true
            m.isFrameSet = true
            m.frameSize = 8
            m.frameIdPosition = data.pos
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            openPanel(0)
            compare(page.framePosCombo.currentIndex, data.pos)
            compare(page.framePosModel.count, 8)
            verify(page.framePosCombo.enabled && page.frameMaskField.enabled)
            page.frameSizeCombo.currentIndex = data.size - 1
            compare(m.frameSize, data.size)
            compare(m.frameIdPosition, data.expected)
            compare(page.framePosCombo.currentIndex, data.expected)
            compare(page.framePosModel.count, data.size)
            compare(page.framePosModel.get(data.size - 1).text, "байт #" + (data.size - 1))
        }

        function test_receive_panel_single_frame() {
            var c = can(VelmoEnums.Device_Rokta)
            var m = c.canInMessages[1]
            m.isMessageEnabled = true
            m.isFrameSet = true
            m.frameSize = 4
            m.frameIdPosition = 3
            var masks = c.canInMessagesFrameIdMask
            masks[1] = 0x0F
            c.canInMessagesFrameIdMask = masks
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            openPanel(1)
            page.framePosCombo.currentIndex = 2
            compare(m.frameIdPosition, 2)
            page.frameTypeCombo.currentIndex = 0
            verify(!m.isFrameSet)
            compare(m.frameIdPosition, 0)
            verify(!page.framePosCombo.enabled && !page.frameMaskField.enabled)
            compare(c.canInMessagesFrameIdMask[1], 0x0F)
        }

        // A stored position not below the size shows entry 0 and stays.
        function test_receive_panel_position_past_the_size() {
            var m = can(VelmoEnums.Device_Rokta).canInMessages[1]
            m.isMessageEnabled = true
            m.isFrameSet = true
            m.frameSize = 3
            m.frameIdPosition = 5
            m.timeoutMillis = 1000
            var masks = can(VelmoEnums.Device_Rokta).canInMessagesFrameIdMask
            masks[1] = 1
            can(VelmoEnums.Device_Rokta).canInMessagesFrameIdMask = masks
            DevSettings.pdm.hasChanges = false
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            openPanel(1)
            compare(page.framePosCombo.currentIndex, 0)
            compare(m.frameIdPosition, 5)
            verify(!DevSettings.pdm.hasChanges)
        }

        function test_receive_apply_writes_the_power_modules_block() {
            var c = can(VelmoEnums.Device_Rokta)
            var m = c.canInMessages[7]
            m.isMessageEnabled = true
            m.canId = 0x1234
            open("CanInputMessagesDialog", VelmoEnums.Device_Rokta)
            idRow(7).idTypeCombo.currentIndex = 0
            idRow(6).idTypeCombo.currentIndex = 2
            idRow(6).decIdField.text = "305419896"   // 0x12345678
            verify(page.applyButtonRight.visible)
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            // Message 7: id 0x507, size 8 in bits 10..15, 2000 ms.
            compare(testSettings.pdmImageBytes(win.kernel, pdmBlock + 8 * 7, 8), [0x07, 0x05, 0, 0, 0x00, 0x20, 0xD0, 0x07])
            // Message 6: extended, enabled.
            var six = testSettings.pdmImageBytes(win.kernel, pdmBlock + 8 * 6, 8)
            compare(six.slice(0, 4), [0x78, 0x56, 0x34, 0x12])
            compare(six[4] & 0xC0, 0xC0)
        }

        // ------------------------------------------------ transmit page

        function test_transmit_rates_data() {
            return [
                { tag: "1 гц", row: 0, ms: 1000 }, { tag: "2 гц", row: 1, ms: 500 },
                { tag: "5 гц", row: 2, ms: 200 }, { tag: "10 гц", row: 3, ms: 100 },
                { tag: "20 гц", row: 4, ms: 50 }, { tag: "50 гц", row: 5, ms: 20 },
            ]
        }
        function test_transmit_rates(data) {
            var m = can(VelmoEnums.Device_Rokta).canOutMessages[0]
            m.isMessageEnabled = true
            m.rateMillis = data.ms
            DevSettings.pdm.hasChanges = false
            open("CanOutputMessagesDialog", VelmoEnums.Device_Rokta)
            compare(row(0).rateCombo.currentIndex, data.row)
            compare(row(0).rateCombo.currentText, data.tag)
            verify(!DevSettings.pdm.hasChanges)
            row(0).rateCombo.currentIndex = (data.row + 1) % 6
            compare(m.rateMillis, page.ratePeriods[(data.row + 1) % 6])
            verify(DevSettings.pdm.hasChanges)
        }

        function test_transmit_unknown_rate_stays() {
            var m = can(VelmoEnums.Device_Velmo7).canOutMessages[1]
            m.isMessageEnabled = true
            m.rateMillis = 30
            m.frameSize = 5
            DevSettings.dash.hasChanges = false
            open("CanOutputMessagesDialog", VelmoEnums.Device_Velmo7)
            compare(row(1).rateCombo.currentText, "1 гц")
            compare(row(1).frameSizeCombo.currentIndex, 4)
            compare(m.rateMillis, 30)
            verify(!DevSettings.dash.hasChanges)
            row(1).frameSizeCombo.currentIndex = 1
            compare(m.frameSize, 2)
            compare(m.rateMillis, 30)
        }

        function test_transmit_not_used_on_dash_message_3() {
            var m = can(VelmoEnums.Device_Velmo7).canOutMessages[2]
            m.isMessageEnabled = true
            m.isIdExtended = true
            m.canId = 0x1000
            m.frameSize = 3
            m.rateMillis = 20
            for (var k = 0; k < 16; ++k) {
                m.userData[k].inChannelType = 11
                m.userData[k].inChannel = k
                m.userData[k].dataSize = 8
            }
            DevSettings.dash.hasChanges = false
            open("CanOutputMessagesDialog", VelmoEnums.Device_Velmo7)
            verify(row(2).dataButton.visible)
            idRow(2).idTypeCombo.currentIndex = 0
            compare(m.canId, 0x652)
            compare(m.frameSize, 8)
            compare(m.rateMillis, 100)
            verify(!m.isMessageEnabled && !m.isIdExtended)
            for (k = 0; k < 16; ++k) {
                compare(m.userData[k].inChannelType, 0)
                compare(m.userData[k].inChannel, 0)
                compare(m.userData[k].dataSize, 0)
            }
            verify(DevSettings.dash.hasChanges)
            verify(!row(2).dataButton.visible && !row(2).rateCombo.visible)
            idRow(2).idTypeCombo.currentIndex = 1
            verify(m.isMessageEnabled)
            compare(m.canId, 0x652)
            compare(row(2).rateCombo.currentText, "10 гц")
            compare(row(2).frameSizeCombo.currentText, "8 байт")
        }

        function test_transmit_data_button_opens_the_data_page() {
            var m = can(VelmoEnums.Device_Velmo7).canOutMessages[2]
            m.isMessageEnabled = true
            open("CanOutputMessagesDialog", VelmoEnums.Device_Velmo7)
            verify(row(2).dataButton.visible)
            var data = page.openData(2)
            verify(data !== null)
            compare(data.parentMessage, 2)
            compare(data.parentDev, VelmoEnums.Device_Velmo7)
            verify(data.customCanSettings === can(VelmoEnums.Device_Velmo7))
            data.destroy()
        }

        // A mode choice puts a length the list cannot show to 8 bytes.
        function test_transmit_mode_repairs_the_frame_length() {
            var m = can(VelmoEnums.Device_Rokta).canOutMessages[3]
            m.isMessageEnabled = false
            m.frameSize = 0
            open("CanOutputMessagesDialog", VelmoEnums.Device_Rokta)
            // Not used: no frame length shows, and opening stored none.
            compare(row(3).frameSizeCombo, null)
            compare(m.frameSize, 0)
            idRow(3).idTypeCombo.currentIndex = 2
            compare(m.frameSize, 8)
            compare(row(3).frameSizeCombo.currentIndex, 7)
        }

        function test_transmit_apply_writes_the_power_modules_block() {
            var m = can(VelmoEnums.Device_Rokta).canOutMessages[1]
            m.isMessageEnabled = false
            open("CanOutputMessagesDialog", VelmoEnums.Device_Rokta)
            idRow(1).idTypeCombo.currentIndex = 1
            idRow(1).decIdField.text = "1000"
            row(1).frameSizeCombo.currentIndex = 3
            row(1).rateCombo.currentIndex = 5
            page.applyButtonRight.clicked()
            verify(!DevSettings.pdm.hasChanges)
            var at = pdmBlock + 64 + 200 * 1
            var head = testSettings.pdmImageBytes(win.kernel, at, 8)
            // id 1000, enabled standard with 4 bytes in bits 2..7, 20 ms.
            compare(head.slice(0, 5), [0xE8, 0x03, 0, 0, 0x11])
            compare(head.slice(6, 8), [20, 0])
        }
    }
}
