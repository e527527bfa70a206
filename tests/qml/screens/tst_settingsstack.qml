import QtQuick
import QtQuick.Controls
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The settings stack on the program's window, with the real kernel on the
// fake dash, over test pages (TestPage.qml) whose settings the test picks.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The settings checks the kernel finished with the dash in step.
    SignalSpy {
        id: syncs
        target: win.kernel
        signalName: "syncCompletedSignal"
    }

    QtObject {
        id: dashSettings
        property bool hasChanges: false
        property int reloads: 0
        function reloadFromStruct() { reloads++; hasChanges = false }
    }

    TestCase {
        name: "SettingsStack"
        when: windowShown && win.ready

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() {
            tryVerify(function() {
                return syncs.count > 0 && win.kernel.velmoStatus === VelmoEnums.VelmoOnline && testDevice.hasClient
            }, 60000)
        }

        property QtObject stack: null
        readonly property url testPage: Qt.resolvedUrl("TestPage.qml")

        function init() {
            failOnWarning(/.*/)
            dashSettings.hasChanges = false
            dashSettings.reloads = 0
        }
        function cleanup() {
            H.clearOverlays(win)
            if (stack)
                stack.destroy()
            tryCompare(this, "stack", null, 30000)
            // The busy veil of a settings upload goes by itself.
            tryVerify(function() {
                return H.overlaysLeft(win) === 0 && !win.isBusyOnScreen && testDevice.queued(win.kernel).length === 0
            }, 30000)
            compare(App.settingsStack, null)
        }

        // Opens the stack as the window opens its overlays.
        function make(device) {
            stack = win.openOverlay("Settings", {
                selectedDevice: device,
                mainSettings: testPage,
                pdmSettings: testPage
            })
            verify(stack !== null)
            compare(stack.parent, win.contentItem)
            compare(App.settingsStack, stack)
            compare(stack.depth, 1)
            return stack
        }

        function test_first_page_data() {
            return [
                { tag: "dash", device: VelmoEnums.Device_Velmo7, pdm: false },
                { tag: "pdm", device: VelmoEnums.Device_Rokta, pdm: true },
                { tag: "other", device: VelmoEnums.Device_RoktaBoot, pdm: true }
            ]
        }
        function test_first_page(data) {
            win.isPdmSettingsOnScreen = !data.pdm
            var s = make(data.device)
            compare(win.isPdmSettingsOnScreen, data.pdm)
            var page = s.currentItem
            compare(page.stackSeen, s)
            verify(!page.isModal)
            tryVerify(function() { return page.activeFocus }, 30000)
        }

        function test_push_and_pop_through_pages() {
            var s = make(VelmoEnums.Device_Velmo7)
            var second = s.push(s.mainSettings, { pageName: "second", parentDev: VelmoEnums.Device_Rokta },
                                StackView.Immediate)
            compare(s.depth, 2)
            compare(second.parentDev, VelmoEnums.Device_Rokta)
            verify(!second.isModal)
            second.destroyBasicDialog()
            tryCompare(s, "depth", 1, 30000)
            verify(s.activeFocus)
            s.currentItem.destroyBasicDialog()
            tryCompare(this, "stack", null, 30000)
        }

        function test_card_is_a_page_only_inside_the_stack() {
            var s = make(VelmoEnums.Device_Velmo7)
            // A card a page opens over the window is not part of the stack.
            var card = s.currentItem.openCard()
            verify(card.isModal)
            card.destroy()
            // One made inside a page would be a page unless marked modal.
            var inner = s.currentItem.cardComponent.createObject(s.currentItem, {})
            verify(!inner.isModal)
            inner.destroy()
            var outside = win.make("qrc:/VELMO/qml/myComponents/BasicDialog.qml", {})
            verify(outside !== null)
            verify(outside.isModal)
            outside.destroy()
        }

        function test_back_key_on_stack() {
            var s = make(VelmoEnums.Device_Velmo7)
            var second = s.push(s.mainSettings, { pageName: "second" }, StackView.Immediate)
            second.isLoading = true
            second.forceActiveFocus()
            keyClick(Qt.Key_Back)
            compare(s.depth, 1)
            s.forceActiveFocus()
            keyClick(Qt.Key_Back)
            tryCompare(this, "stack", null, 30000)
        }

        function test_escape_on_first_page_without_changes_ends_stack() {
            var s = make(VelmoEnums.Device_Velmo7)
            s.currentItem.settingsObject = dashSettings
            tryVerify(function() { return s.currentItem.activeFocus }, 30000)
            var asked = win.questionDialogs.length
            keyClick(Qt.Key_Escape)
            tryCompare(this, "stack", null, 30000)
            compare(win.questionDialogs.length, asked)
            compare(dashSettings.reloads, 0)
        }

        // The kernel's own settings of the device, at their factory content,
        // with one value changed and not applied: the dash's screen
        // brightness, the power module's mode of input 4.
        function changedSettings(isDash) {
            var k = win.kernel
            if (isDash) {
                k.loadDefaultAllSettings()
                var dash = k.currentVelmoSettings
                var common = dash.commonSettings
                var before = common.lcdPwmDuty
                common.lcdPwmDuty = before === 50 ? 60 : 50
                dash.commonSettingsHasChanges = true
                dash.hasChanges = true
                return { tree: dash, before: before, after: common.lcdPwmDuty,
                         now: function() { return common.lcdPwmDuty } }
            }
            k.deviceId = VelmoEnums.Device_Velmo7
            k.loadDefaultPdmSettings(false)
            var pdm = k.currentPdmSettings
            var mode = pdm.inputs[3].config
            pdm.inputs[3].config = mode === 1 ? 2 : 1
            pdm.inputsHasChanges = true
            pdm.hasChanges = true
            return { tree: pdm, before: mode, after: pdm.inputs[3].config,
                     now: function() { return pdm.inputs[3].config } }
        }
        // Where the power-module image keeps input 4's mode.
        readonly property int input4Mode: 2048 + 2 * 3
        function sentSettings() {
            return testDevice.frames().filter(function(f) { return f.action === VelmoEnums.FlashData })
        }
        // Everything the kernel queued before now has reached the dash once
        // a mode change asked for now has.
        function sentSoFar() {
            var screens = function() { return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.ChangeScreen).length }
            var before = screens()
            win.kernel.changeSkinMode()
            tryVerify(function() { return screens() === before + 1 }, 30000)
        }

        function test_leave_with_changes_data() {
            return [
                { tag: "apply", answer: "accept", device: VelmoEnums.Device_Velmo7, applied: true, reverted: false, ends: true },
                { tag: "apply pdm", answer: "accept", device: VelmoEnums.Device_Rokta, applied: true, reverted: false, ends: true },
                { tag: "discard", answer: "cancel", device: VelmoEnums.Device_Velmo7, applied: false, reverted: true, ends: true },
                { tag: "discard pdm", answer: "cancel", device: VelmoEnums.Device_Rokta, applied: false, reverted: true, ends: true },
                { tag: "close", answer: "corner", device: VelmoEnums.Device_Velmo7, applied: false, reverted: false, ends: false }
            ]
        }
        function test_leave_with_changes(data) {
            var isDash = data.device === VelmoEnums.Device_Velmo7
            var change = changedSettings(isDash)
            testDevice.clearFrames()
            var s = make(data.device)
            var page = s.currentItem
            page.isDashPage = isDash
            page.settingsObject = change.tree
            var asked = win.questionDialogs.length
            mouseClick(page.header.backButton)
            compare(win.questionDialogs.length, asked + 1)
            var q = win.lastQuestion
            verify(q !== null)
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "Применить изменения?")
            compare(q.acceptBtnText, "Применить")
            compare(q.cancelBtnText, "Нет, Удалить")
            compare(q.cancelBtnColor, "#975a5a")
            verify(q.isExitBtnVisible)
            tryCompare(q, "opened", true, 30000)
            if (data.answer === "accept")
                mouseClick(q.okBtn)
            else if (data.answer === "cancel")
                mouseClick(q.cancelBtn)
            else
                mouseClick(q.cornerCloseIcon)
            tryVerify(function() { return !H.alive(q) }, 30000)
            // Applied: stored in the kernel's image (and the dash's settings
            // sent to it); discarded: the stored value is back; closed: the
            // change still waits.
            compare(change.now(), data.reverted ? change.before : change.after)
            compare(change.tree.hasChanges, !data.applied && !data.reverted)
            if (isDash) {
                sentSoFar()
                var sent = sentSettings()
                compare(sent.length, data.applied ? 1 : 0)
                if (data.applied) {
                    compare(sent[0].command, VelmoEnums.CommonSettingsData)
                    compare(sent[0].data[testSettings.commonOffset(change.tree, "lcdPwmDuty")], change.after)
                }
            } else {
                var stored = testSettings.pdmImageBytes(win.kernel, input4Mode, 2)
                compare(stored[0] | (stored[1] << 8), data.applied ? change.after : change.before)
            }
            if (data.ends) {
                tryCompare(this, "stack", null, 30000)
            } else {
                verify(stack !== null)
                compare(s.depth, 1)
                verify(page.enabled)
                verify(!page.opacityAndStackBack.running)
            }
        }
    }
}
