import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "MainMenu"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property QtObject menu: null
        property var k: win.kernel

        function init() {
            failOnWarning(/.*/)
            k.calls = []
            k.velmoStatus = 1
            win.isMobile = false
            win.wifi_device_name = ""
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
        }
        function cleanup() {
            if (win.lastDialog)
                win.lastDialog.destroy()
            if (menu)
                menu.destroy()
            tryCompare(this, "menu", null, 30000)
            k.killAllInfoMessageDialogs()
            tryVerify(function() {
                return win.infoDialogs().length === 0 && !win.isBusyOnScreen && testDevice.queued(k).length === 0
            }, 30000)
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
        }

        function make() {
            menu = win.make("qrc:/VELMO/qml/MainMenu.qml", { width: 75, height: win.height })
            verify(menu !== null)
            return menu
        }

        function test_settings_title_follows_device() {
            var m = make()
            compare(m.settingsButton.title, "Настройки\nVelmo")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Rokta
            compare(m.settingsButton.title, "Настройки\nPDM")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_RoktaBoot
            compare(m.settingsButton.title, "Настройки\nPDM")
            AppSettings.lastDeviceIdSelected = VelmoEnums.Device_Velmo7
            compare(m.settingsButton.title, "Настройки\nVelmo")
        }

        SignalSpy { id: menuClicks; signalName: "clicked" }

        // Up and Down walk the menu buttons, the focused one shows a frame,
        // and Return presses it.
        function test_keyboard_walks_the_menu() {
            var m = make()
            // One button of each pair, as the window shows them for the dash.
            m.currentState.visible = false
            m.importButton.visible = false
            m.exportButton.visible = false
            var first = m.listButton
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
            var m = make()
            compare(m.listButton.title, "Режим ")
            compare(m.currentState.title, "Текущее\nсостояние ")
            compare(m.logsButton.title, "Логи")
            compare(m.importButton.title, "Загрузить\nнастройки")
            compare(m.brightnessButton.title, "Яркость")
            compare(m.exportButton.title, "Сохранить\nнастройки")
            compare(m.currentState.iconScale, 0.8)
            compare(m.settingsButton.iconScale, 0.9)
        }

        SignalSpy { id: modeChanges; signalName: "skinModeChanged" }

        // The mode button moves the dash to its next screen mode.
        function test_mode_button() {
            var m = make()
            // The window shows one button of a row; here the dash's.
            m.currentState.visible = false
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
        }

        // Online, the power module is asked to start its live stream: the
        // request waits in the kernel's queue and then reaches the device.
        function test_current_state_data() {
            return [
                { tag: "online", status: 1, queued: [[VelmoEnums.CommandMessage, VelmoEnums.PdmStartRealTimeDataLoop, 1]] },
                { tag: "offline", status: 0, queued: [] }
            ]
        }
        function test_current_state(data) {
            var m = make()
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
            m.currentState.clicked()
            compare(streamRequests(), data.queued)
            if (data.status === 1)
                tryVerify(function() { return streamStarts().indexOf(1) >= 0 }, 30000)
        }

        function test_import_and_export_name_power_module() {
            win.isMobile = true
            k.deviceId = VelmoEnums.Device_Velmo7
            var m = make()
            // A phone imports through its system file picker, which the
            // kernel is asked to open and a test cannot show.
            m.importButton.clicked()
            compare(k.calls, [["loadDataFromFile", "openDialog", VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType]])
            win.wifi_device_name = "My Car"
            m.exportButton.clicked()
            var d = win.lastDialog
            verify(d !== null)
            compare(d.dialogText, "My_Car_")
            tryCompare(d, "opened", true, 30000)
            keyClick(Qt.Key_Return)
            // The power module's settings are written under the name (in the
            // runner's own folder): the file the kernel writes for it.
            verify(testLogs.exists("My_Car_"))
            var reference = testLogs.scratchFolder() + "/reference.rokta"
            k.exportFile(reference, VelmoEnums.Device_Rokta, VelmoEnums.Settings_FileType)
            verify(testLogs.fileBytes("My_Car_").length > 0)
            compare(testLogs.fileBytes("My_Car_"), testLogs.fileBytes(reference))
            verify(testLogs.remove("My_Car_"))
            compare(k.calls.length, 1)
        }

        function test_gap_on_desktop() {
            // The window's scale is the style's: a 900 wide window.
            AppStyle.appWindowWidth = 900
            win.minimumHeight = 515.625
            var m = make()
            fuzzyCompare(m.column1.spacing, 56.25, 1e-6)
            fuzzyCompare(m.column1.topPadding, 14.0625, 1e-6)
            // The window growing taller keeps the strip's size.
            m.height = 1000
            fuzzyCompare(m.column1.spacing, 56.25, 1e-6)
            compare(m.column1.y + m.column1.height / 2, m.height / 2)
            AppStyle.appWindowWidth = win.width
            win.minimumHeight = 500
        }

        function test_settings_button_opens_stack() {
            var m = make()
            var before = win.children.length
            m.settingsButton.clicked()
            // The stack covers the window even when its first page is missing.
            compare(win.children.length, before + 1)
            var s = win.children[win.children.length - 1]
            verify(s.hasOwnProperty("mainSettings"))
            s.destroy()
        }

        function test_privacy_counter_rises() {
            var before = AppSettings.android_privacy_cnt
            var m = make()
            compare(AppSettings.android_privacy_cnt, before + 1)
            verify(!m.privacy.visible)
        }
    }
}
