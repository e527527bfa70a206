import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The main menu as the program's window shows it, with the real kernel on the
// fake dash: which buttons it shows for the selected device, what they say,
// and what a click on them does.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "MainMenu"
        when: windowShown && win.ready

        readonly property var k: win.kernel
        // The window's menu strip (its buttons) and the menu document in it.
        readonly property var m: win.mainMenu
        // What the window's content held when a test began: what a test
        // opens beyond it is closed after it.
        property var contentBefore: []
        property QtObject extraMenu: null

        // The kernel is online with the fake dash before any test.
        function initTestCase() {
            tryCompare(k, "velmoStatus", 1, 30000)
            tryVerify(function() { return m.menu !== null }, 30000)
        }

        function init() {
            failOnWarning(/.*/)
            k.velmoStatus = 1
            win.wifi_device_name = ""
            win.fileDialogCalls = []
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            contentBefore = contentChildren()
        }
        function cleanup() {
            if (extraMenu)
                extraMenu.destroy()
            H.clearOverlays(win)
            k.killAllInfoMessageDialogs()
            var opened = contentChildren().filter(function(c) {
                return contentBefore.indexOf(c) < 0 && c.infoMessageText === undefined
            })
            for (var i = 0; i < opened.length; ++i)
                opened[i].destroy()
            tryVerify(function() {
                return extraMenu === null && H.overlaysLeft(win) === 0 && !win.isBusyOnScreen
                       && testDevice.queued(k).length === 0
                       && contentChildren().length === contentBefore.length
            }, 30000)
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            win.width = root.width
        }

        function contentChildren() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i)
                out.push(win.contentItem.children[i])
            return out
        }
        // Settings stacks open on the window.
        function stacks() {
            return contentChildren().filter(function(c) { return c.mainSettings !== undefined })
        }

        function test_settings_title_follows_device() {
            compare(m.settingsButton.title, "Настройки\nVelmo")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Rokta
            compare(m.settingsButton.title, "Настройки\nPDM")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_RoktaBoot
            compare(m.settingsButton.title, "Настройки\nPDM")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            compare(m.settingsButton.title, "Настройки\nVelmo")
        }

        // The window shows one button of each pair by the selected device:
        // the dash's mode, logs and brightness, or the power module's live
        // data and settings files.
        function test_buttons_follow_device() {
            var dashButtons = [m.listButton, m.logsButton, m.brightnessButton]
            var moduleButtons = [m.currentState, m.importButton, m.exportButton]
            var shown = function(list) { return list.map(function(b) { return H.shown(b) }) }
            compare(shown(dashButtons), [true, true, true])
            compare(shown(moduleButtons), [false, false, false])
            verify(H.shown(m.settingsButton))
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Rokta
            compare(shown(dashButtons), [false, false, false])
            compare(shown(moduleButtons), [true, true, true])
            verify(H.shown(m.settingsButton))
        }

        SignalSpy { id: menuClicks; signalName: "clicked" }

        // Up and Down walk the menu buttons the window shows, the focused one
        // shows a frame, and Return presses it.
        function test_keyboard_walks_the_menu() {
            var first = m.listButton
            verify(H.shown(first))
            verify(!H.shown(m.currentState))
            first.forceActiveFocus(Qt.TabFocusReason)
            verify(first.visualFocus)
            compare(first.background.border.width, 2)
            keyClick(Qt.Key_Down)
            verify(!first.activeFocus)
            verify(m.logsButton.activeFocus)
            keyClick(Qt.Key_Up)
            verify(first.activeFocus)
            menuClicks.target = first
            menuClicks.clear()
            keyClick(Qt.Key_Return)
            compare(menuClicks.count, 1)
        }

        function test_button_titles() {
            // The mode button names the dash's mode the preview shows.
            tryCompare(m.listButton, "title", "Режим " + (k.curSkinMode + 1), 30000)
            compare(m.currentState.title, "Текущее\nсостояние ")
            compare(m.logsButton.title, "Логи")
            compare(m.importButton.title, "Загрузить\nнастройки")
            compare(m.brightnessButton.title, "Яркость")
            compare(m.exportButton.title, "Сохранить\nнастройки")
            compare(m.currentState.iconScale, 0.8)
            compare(m.settingsButton.iconScale, 0.9)
            // The document's own name of the mode button, before a preview
            // numbers it.
            extraMenu = win.make("qrc:/VELMO/qml/MainMenu.qml", { width: 75, height: win.height })
            verify(extraMenu !== null)
            compare(extraMenu.listButton.title, "Режим ")
        }

        SignalSpy { id: modeChanges; signalName: "skinModeChanged" }

        // A click on the mode button moves the dash to its next screen mode.
        function test_mode_button() {
            modeChanges.target = k
            modeChanges.clear()
            testDevice.clearFrames()
            mouseClick(m.listButton)
            compare(modeChanges.count, 1)
            var mode = modeChanges.signalArguments[0][0]
            compare(k.curSkinMode, mode)
            // The dash is asked for that mode (an earlier test's request may
            // come first).
            tryVerify(function() {
                return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.ChangeScreen)
                        .some(function(f) { return f.parameter === mode })
            }, 30000)
            // That request alone: no settings went to the dash.
            compare(testDevice.frames().filter(function(f) { return f.action === VelmoEnums.FlashData }), [])
            tryCompare(m.listButton, "title", "Режим " + (mode + 1), 30000)
        }

        // Online, a click on the power module's live-data button asks it to
        // start its live stream: the request waits in the kernel's queue and
        // then reaches the device; the live-data page opens either way.
        function test_current_state_data() {
            return [
                { tag: "online", status: 1, queued: [[VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1]] },
                { tag: "offline", status: 0, queued: [] }
            ]
        }
        function test_current_state(data) {
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Rokta
            verify(H.shown(m.currentState))
            var streamStarts = function() {
                return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop)
                        .map(function(f) { return f.parameter })
            }
            var streamRequests = function() {
                return testDevice.queued(k).filter(function(e) {
                    return e[0] === VelmoEnums.CommandMessage && e[1] === VelmoEnums.PdmStartRealTimeDataLoop
                           && e[2] === 1
                })
            }
            compare(streamRequests(), [])
            testDevice.clearFrames()
            k.velmoStatus = data.status
            mouseClick(m.currentState)
            compare(streamRequests(), data.queued)
            verify(contentChildren().some(function(c) {
                return contentBefore.indexOf(c) < 0 && String(c).indexOf("PdmRealtimeDataDialog") === 0
            }), "the live-data page opened")
            if (data.status === 1)
                tryVerify(function() { return streamStarts().indexOf(1) >= 0 }, 30000)
        }

        // The power module's import and export buttons ask the window's file
        // dialog for its settings file, the export under the name of the
        // device the program is linked to. (A phone's own file picker and
        // name question behind that dialog are tried in the window's event
        // tests with the same request.)
        function test_import_and_export_name_power_module() {
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Rokta
            mouseClick(m.importButton)
            compare(win.fileDialogCalls, [[VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, true, ""]])
            win.wifi_device_name = "My Car"
            mouseClick(m.exportButton)
            compare(win.fileDialogCalls.length, 2)
            var call = win.fileDialogCalls[1]
            compare(call, [VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType, false, ""])
            compare(win.events.exportFileName(call[1], call[2], call[3], call[0]), "My_Car_")
            // Nothing else was opened or asked.
            compare(H.questions(win), [])
        }

        function test_gap_on_desktop() {
            // The window's scale is the style's: a 900 wide window, 800 high
            // at least.
            win.width = 900
            tryCompare(AppStyle, "pixelScale", 900 / 1280, 30000)
            compare(win.minimumHeight, 800)
            var menu = m.menu
            fuzzyCompare(menu.column1.spacing, (800 - 4 * 75 - 75 / 4 - 2 * 14.0625) / 3, 1e-6)
            fuzzyCompare(menu.column1.topPadding, 14.0625, 1e-6)
            // The strip growing taller keeps its buttons' spacing and centres
            // them.
            m.height = 1000
            compare(menu.height, 1000)
            fuzzyCompare(menu.column1.spacing, (800 - 4 * 75 - 75 / 4 - 2 * 14.0625) / 3, 1e-6)
            // (to the half pixel the anchors round to)
            fuzzyCompare(menu.column1.y + menu.column1.height / 2, menu.height / 2, 0.5)
            m.height = Qt.binding(function() { return win.height })
            compare(menu.height, win.height)
        }

        // A click on the settings button opens the settings stack over the
        // whole window, on the selected device's first page.
        function test_settings_button_opens_stack() {
            compare(stacks(), [])
            mouseClick(m.settingsButton)
            compare(stacks().length, 1)
            var s = stacks()[0]
            compare(s.width, win.width)
            compare(s.height, win.height)
            compare(App.settingsStack, s)
            tryCompare(s, "depth", 1, 30000)
            tryVerify(function() { return s.currentItem !== null && s.currentItem.settingsModel !== undefined }, 30000)
            s.destroy()
            tryCompare(App, "settingsStack", null, 30000)
        }

        function test_privacy_counter_rises() {
            verify(!m.menu.privacy.visible)
            var before = AppSettings.android_privacy_cnt
            extraMenu = win.make("qrc:/VELMO/qml/MainMenu.qml", { width: 75, height: win.height })
            verify(extraMenu !== null)
            compare(AppSettings.android_privacy_cnt, before + 1)
            verify(!extraMenu.privacy.visible)
        }
    }
}
