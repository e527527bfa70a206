import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// What the user sees of pages that move their items into the dialog's
// content area: the rows and buttons are visible and nothing is drawn over
// them (the topmost item at their centre is theirs), before and after a
// settings download; and texts that share a place do not overlap.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "PagesShown"
        when: windowShown && win.ready

        property var page: null
        readonly property int rokta: VelmoEnums.Device_Rokta
        readonly property int dash: VelmoEnums.Device_Velmo7

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            win.kernel.loadDefaultPdmSettings(true)
            DevSettings.pdm.hasChanges = false
            DevSettings.dash.hasChanges = false
            win.isPdmSettingsOnScreen = false
            win.width = root.width
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            win.width = root.width
        }

        function can(dev) { return dev === rokta ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan }

        function open(doc, props) {
            page = win.open(doc, props)
            verify(page !== null, doc)
            tryCompare(page, "opacity", 1, 30000)
            return page
        }
        function download() {
            win.kernel.newConfigDownloadedFromVelmo()
        }
        function seen(item, what) {
            verify(H.shown(item), what + " hidden")
            tryVerify(function() { return testScene.uncovered(item) }, 30000,
                      what + " covered by " + testScene.topmostAt(item, item.width / 2, item.height / 2))
        }
        // Scrolls each row into view and checks that it, and the buttons
        // it shows, can be seen.
        function rowsSeen(list, count, buttons) {
            compare(list.count, count)
            for (var i = 0; i < count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                var r = null
                tryVerify(function() { r = list.itemAtIndex(i); return r !== null }, 30000)
                seen(r, "row " + i)
                for (var b = 0; b < buttons.length; ++b) {
                    var button = r[buttons[b]]
                    if (button && button.visible)
                        seen(button, "row " + i + " " + buttons[b])
                }
            }
        }

        function test_can_message_pages_show_their_rows_data() {
            var rows = []
            var pages = [
                { doc: "CanOutputMessagesDialog", name: "transmit", buttons: ["dataButton"] },
                { doc: "CanInputMessagesDialog", name: "receive", buttons: ["settingsButton"] },
            ]
            var devs = [ { dev: VelmoEnums.Device_Velmo7, name: "dash" }, { dev: VelmoEnums.Device_Rokta, name: "power module" } ]
            for (var p = 0; p < pages.length; ++p) {
                for (var d = 0; d < devs.length; ++d)
                    rows.push({ tag: pages[p].name + ", " + devs[d].name, doc: pages[p].doc, dev: devs[d].dev,
                                buttons: pages[p].buttons })
            }
            return rows
        }
        function test_can_message_pages_show_their_rows(data) {
            var list = data.doc === "CanInputMessagesDialog" ? can(data.dev).canInMessages : can(data.dev).canOutMessages
            list[0].isMessageEnabled = true
            list[5].isMessageEnabled = true
            open(data.doc, { parentDev: data.dev })
            seen(page.header.backButton, "back button")
            rowsSeen(page.messagesList, 8, data.buttons)
            download()
            rowsSeen(page.messagesList, 8, data.buttons)
            // An edit shows the apply button, and nothing covers it.
            page.messagesList.positionViewAtIndex(1, ListView.Contain)
            var ids = null
            tryVerify(function() { var r = page.messagesList.itemAtIndex(1); ids = r ? r.idControls : null; return ids !== null }, 30000)
            ids.idTypeCombo.currentIndex = 1
            verify(page.applyButtonRight.visible)
            seen(page.applyButtonRight, "apply button")
        }

        function test_receive_panel_lies_above_the_list_data() {
            return [ { tag: "dash", dev: VelmoEnums.Device_Velmo7 }, { tag: "power module", dev: VelmoEnums.Device_Rokta } ]
        }
        function test_receive_panel_lies_above_the_list(data) {
            can(data.dev).canInMessages[3].isMessageEnabled = true
            open("CanInputMessagesDialog", { parentDev: data.dev })
            page.prepareSettingsPopup(3)
            var panel = page.settingsPopUp
            tryVerify(function() { return panel.x + panel.width <= panel.parent.width }, 30000)
            seen(panel, "panel")
            seen(page.timeoutSpinBox, "time-out")
            seen(page.frameSizeCombo, "frame size")
            // The darkened list beside the panel closes it.
            var left = testScene.topmostAt(page.messagesList, 10, page.messagesList.height / 2)
            verify(!H.isWithin(left, page.messagesList), "the list beside the panel takes clicks")
        }

        function test_output_data_editor_shows_map_list_and_add_button_data() {
            return [ { tag: "dash", dev: VelmoEnums.Device_Velmo7 }, { tag: "power module", dev: VelmoEnums.Device_Rokta } ]
        }
        function test_output_data_editor_shows_map_list_and_add_button(data) {
            var m = can(data.dev).canOutMessages[0]
            m.isMessageEnabled = true
            m.frameSize = 8
            var it = m.userData[0]
            it.inChannelType = 11
            it.inChannel = 1
            it.dataSize = 8
            it.dataValueMultiplier = 1
            it.dataValueDivider = 1
            for (var round = 0; round < 2; ++round) {
                if (round === 0)
                    open("CanOutputDataDialog", { parentDev: data.dev, parentMessage: 0 })
                else
                    download()
                seen(page.packetMap, "bit map")
                var list = page.itemsList
                tryVerify(function() { return list.count === 2 }, 30000)
                rowsSeen(list, 2, ["deleteButton", "settingsButton", "addButton"])
                var add = list.itemAtIndex(1).addButton
                verify(add.visible)
                compare(add.text, "Добавить данные")
            }
        }

        function test_gps_start_line_titles_do_not_overlap() {
            open("GpsModuleSettings", { kernel: win.kernel })
            var outer = page.startLineGroup.label.children[0]
            var inner = page.coordinatesGroup.label.children[0]
            compare(outer.text, "Линия старта")
            compare(inner.text, "Координаты")
            verify(H.shown(outer) && H.shown(inner))
            verify(!H.rectsIntersect(H.textRect(outer), H.textRect(inner)),
                   JSON.stringify([H.textRect(outer), H.textRect(inner)]))
        }

        function test_keypad_buttons_title_clear_of_the_counter_data() {
            return [ { tag: "1280 wide", width: 1280 }, { tag: "900 wide", width: 900 } ]
        }
        function test_keypad_buttons_title_clear_of_the_counter(data) {
            win.width = data.width
            win.isPdmSettingsOnScreen = true
            open("KeypadButtonsSettingsDialog", {})
            var counter = page.functionCounter
            verify(H.shown(counter))
            verify(counter.text.indexOf("использовано операций ") === 0, counter.text)
            verify(H.shown(page.headerTitle))
            verify(!H.rectsIntersect(H.textRect(page.headerTitle), H.textRect(counter)),
                   JSON.stringify([H.textRect(page.headerTitle), H.textRect(counter)]))
        }
    }
}
