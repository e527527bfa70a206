import QtQuick
import QtTest
import VELMO

// The settings choice (sync dialog) the program's window opens on the
// kernel's request, with the real kernel on the fake dash.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The settings checks the kernel finished with the device in step.
    SignalSpy {
        id: syncs
        target: win.kernel
        signalName: "syncCompletedSignal"
    }

    TestCase {
        name: "SyncDialog"
        when: windowShown && win.ready

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() {
            tryVerify(function() {
                return syncs.count > 0 && win.kernel.velmoStatus === VelmoEnums.VelmoOnline && testDevice.hasClient
            }, 60000)
        }

        property var k: win.kernel
        // Where the power-module image keeps the inputs' modes (two bytes
        // each).
        readonly property int inputModes: 2048

        function init() {
            failOnWarning(/.*/)
            k.deviceId = VelmoEnums.Device_Velmo7
            compare(AppSettings.lastDeviceIdSelected, VelmoEnums.Device_Velmo7)
            settle()
            testDevice.clearFrames()
        }
        // Online with the dash, every answer to what was asked before taken
        // in (the settings check asked now is answered last) and the busy
        // veil of a request gone.
        function settle() {
            tryCompare(k, "velmoStatus", 1, 30000)
            var before = syncs.count
            k.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.CheckSettingsSync, 0)
            tryVerify(function() {
                return syncs.count > before && testDevice.queued(k).length === 0 && !win.isBusyOnScreen
            }, 30000)
        }
        function cleanup() {
            testDevice.settingsInStep = true
            win.changeCurrentDeviceInterface(VelmoEnums.Device_Velmo7)
            var s = syncDialogs()
            for (var i = 0; i < s.length; ++i)
                s[i].destroy()
            tryVerify(function() { return syncDialogs().length === 0 }, 30000)
            tryCompare(win, "isSyncDialogOn", false, 30000)
        }

        // The sync dialogs open on the window, oldest first.
        function syncDialogs() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i) {
                var c = win.contentItem.children[i]
                if (c.localBtnText !== undefined)
                    out.push(c)
            }
            return out
        }

        // The commands of one kind the dash has received, by parameter.
        function sentCommands(command) {
            return testDevice.framesOf(VelmoEnums.CommandMessage, command).map(function(f) { return f.parameter })
        }
        // Every settings message the dash has received, as [action, type].
        function sentSettings() {
            return testDevice.frames().filter(function(f) { return f.action === VelmoEnums.FlashData })
                    .map(function(f) { return [f.action, f.command] })
        }
        // The commands of one kind the kernel holds for the dash, unsent.
        function queuedCommands(command) {
            return testDevice.queued(k).filter(function(e) {
                return e[0] === VelmoEnums.CommandMessage && e[1] === command
            })
        }
        // Everything the kernel queued before now has reached the dash once
        // a mode change asked for now has.
        function sentSoFar() {
            var before = sentCommands(VelmoEnums.ChangeScreen).length
            k.changeSkinMode()
            tryVerify(function() { return sentCommands(VelmoEnums.ChangeScreen).length === before + 1 }, 30000)
        }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }

        function openSync(extra) {
            k.showSyncDiaglog(extra)
            var s = syncDialogs()
            compare(s.length, 1)
            verify(win.isSyncDialogOn)
            return s[0]
        }

        function test_normal_mode_look() {
            var d = openSync(false)
            verify(d.isModal)
            verify(!d.cornerCloseIcon.visible)
            compare(d.localBtnText, "СТЕРЕТЬ НАСТРОЙКИ \nи применить новые")
            verify(d.titleText.text.indexOf("компьютера?") > 0)
            compare(d.titleText.font.pixelSize, Math.floor(d.backgroundItem.width / 15 / 2.5))
            compare(String(d.clientIcon.source), "qrc:/VELMO/images/icons/laptop_white.svg")
            compare(String(d.deviceIcon.source), "qrc:/VELMO/images/icons/Velmo_white.svg")
            compare(d.device_name, "Velmo")
        }

        function test_second_signal_keeps_one_dialog_and_resets_buttons() {
            var d = openSync(false)
            mouseClick(d.velmoButton)
            verify(!d.velmoButton.enabled)
            verify(!d.localButton.enabled)
            verify(d.syncTimer.running)
            // The device is asked for its settings.
            tryVerify(function() { return sentCommands(VelmoEnums.GetSettings).length === 1 }, 30000)
            compare(sentCommands(VelmoEnums.GetSettings), [0])
            k.showSyncDiaglog(false)
            compare(syncDialogs().length, 1)
            verify(d.velmoButton.enabled)
            verify(d.localButton.enabled)
            verify(!d.syncTimer.running)
        }

        function test_reset_mode_and_title_size_sticks() {
            var d = openSync(false)
            mouseClick(d.velmoButton)
            k.showSyncDiaglog(true)
            verify(d.extra)
            verify(d.velmoButton.enabled)
            verify(!d.syncTimer.running)
            verify(d.cornerCloseIcon.visible)
            compare(d.localBtnText, "Сбросить настройки \nк стандартным")
            verify(d.titleText.text.indexOf("На Rokta установлен пароль") === 0)
            var size = Math.floor(d.width / 15 / 3)
            compare(d.titleText.font.pixelSize, size)
            k.showSyncDiaglog(false)
            verify(!d.cornerCloseIcon.visible)
            compare(d.titleText.font.pixelSize, size)
        }

        function test_opened_in_reset_mode() {
            var d = openSync(true)
            verify(d.cornerCloseIcon.visible)
            compare(d.titleText.font.pixelSize, Math.floor(d.width / 45))
        }

        function test_local_choice_data() {
            return [
                { tag: "dash", device: VelmoEnums.Device_Velmo7, extra: false, name: "Velmo",
                  text: "Ваши настройки на устройстве Velmo будут удалены и применены новые с вашего компьютера",
                  sent: [[VelmoEnums.FlashData, VelmoEnums.AllData]] },
                { tag: "pdm", device: VelmoEnums.Device_Rokta, extra: false, name: "Rokta",
                  text: "Ваши настройки на устройстве Rokta будут удалены и применены новые с вашего компьютера",
                  sent: [[VelmoEnums.FlashData, VelmoEnums.PdmCommonSettings]] },
                { tag: "reset", device: VelmoEnums.Device_Velmo7, extra: true, name: "Velmo",
                  text: "Ваши настройки на устройстве Velmo будут удалены и применены заводские",
                  sent: [] },
                { tag: "reset pdm", device: VelmoEnums.Device_Rokta, extra: true, name: "Rokta",
                  text: "Ваши настройки на устройстве Rokta будут удалены и применены заводские",
                  sent: [[VelmoEnums.FlashData, VelmoEnums.PdmDEFAULTCommonSettings]] }
            ]
        }
        function test_local_choice(data) {
            // The kernel's power-module settings at their factory content,
            // then one input's mode changed and stored: a reset brings the
            // factory mode back.
            var pdm = k.currentPdmSettings
            k.deviceId = VelmoEnums.Device_Velmo7
            k.loadDefaultPdmSettings(false)
            var factoryMode = pdm.inputs[3].config
            pdm.inputs[3].config = factoryMode === 1 ? 2 : 1
            pdm.inputsHasChanges = true
            k.applyNewPdmSettings()
            var changedMode = pdm.inputs[3].config
            compare(u16(testSettings.pdmImageBytes(k, inputModes + 6, 2), 0), changedMode)
            k.deviceId = data.device
            testDevice.clearFrames()
            var d = openSync(data.extra)
            var reloads = 0
            var count = function() { reloads++ }
            k.newConfigDownloadedFromVelmo.connect(count)
            mouseClick(d.localButton)
            var c = d.confirmDialog
            verify(c !== null)
            compare(c.dialogTitle, "Вы уверены?")
            compare(c.dialogText, data.text)
            compare(c.acceptBtnText, "Да")
            compare(c.acceptBtnColor, "#975a5a")
            tryCompare(c, "opened", true, 30000)
            verify(!c.okBtn.enabled)
            // "Да" is held back: a click before does nothing.
            mouseClick(c.okBtn)
            sentSoFar()
            compare(sentSettings(), [])
            compare(u16(testSettings.pdmImageBytes(k, inputModes + 6, 2), 0), changedMode)
            compare(reloads, 0)
            tryCompare(c.okBtn, "enabled", true, 30000)
            mouseClick(c.okBtn)
            compare(reloads, data.extra ? 1 : 0)
            k.newConfigDownloadedFromVelmo.disconnect(count)
            verify(!d.localButton.enabled)
            verify(!d.velmoButton.enabled)
            verify(d.syncTimer.running)
            // The settings went to the device (a reset only where the device
            // is the power module); a reset brought the factory content
            // back in the kernel's image and settings.
            sentSoFar()
            compare(sentSettings(), data.sent)
            var stored = u16(testSettings.pdmImageBytes(k, inputModes + 6, 2), 0)
            compare(stored, data.extra ? factoryMode : changedMode)
            compare(pdm.inputs[3].config, stored)
        }

        function test_confirmation_cancel_keeps_buttons() {
            var d = openSync(false)
            mouseClick(d.localButton)
            var c = d.confirmDialog
            tryCompare(c, "opened", true, 30000)
            mouseClick(c.cancelBtn)
            verify(d.localButton.enabled)
            sentSoFar()
            compare(sentSettings(), [])
        }

        // "Apply mine": once the device acknowledged the settings, the power
        // module is asked for the settings check (the kernel checks the dash
        // itself) and "in step" closes the dialog; a differing answer brings
        // the choice back. Not acknowledged: the dialog closes. The fake
        // device acknowledges every upload at once, so the acknowledgement
        // (or its absence) is the kernel's signal given here; the check it
        // leads to is the kernel's request, and "in step" or "differs" the
        // device's answer.
        function test_apply_mine_then_check_data() {
            return [
                { tag: "power module, acknowledged, in step", device: VelmoEnums.Device_Rokta, extra: false,
                  answered: true, check: 1, answer: "in step", closes: true },
                { tag: "power module, acknowledged, differs", device: VelmoEnums.Device_Rokta, extra: false,
                  answered: true, check: 1, answer: "differs", closes: false },
                { tag: "power module reset, acknowledged", device: VelmoEnums.Device_Rokta, extra: true,
                  answered: true, check: 1, answer: "in step", closes: true },
                { tag: "power module, not acknowledged", device: VelmoEnums.Device_Rokta, extra: false,
                  answered: false, check: 0, answer: "", closes: true },
                { tag: "dash, acknowledged", device: VelmoEnums.Device_Velmo7, extra: false,
                  answered: true, check: 0, answer: "in step", closes: true },
                { tag: "dash, not acknowledged", device: VelmoEnums.Device_Velmo7, extra: false,
                  answered: false, check: 0, answer: "", closes: true },
            ]
        }
        function test_apply_mine_then_check(data) {
            k.deviceId = data.device
            sentSoFar()
            testDevice.clearFrames()
            testDevice.settingsInStep = data.answer !== "differs"
            var d = openSync(data.extra)
            // The buttons come back here only by the device's answer.
            d.syncTimer.interval = 3600000
            // An acknowledgement of someone else's upload changes nothing.
            k.settingsUploadEnded(true)
            compare(queuedCommands(VelmoEnums.CheckPdmSettingsSync), [])
            d.localBtnClicked()
            k.settingsUploadEnded(data.answered)
            // The check waits in the kernel's queue for the device.
            compare(queuedCommands(VelmoEnums.CheckPdmSettingsSync).length, data.check)
            if (data.answer === "in step") {
                // The device is asked and answers "in step" (the dash: the
                // kernel's own check after the upload).
                if (data.check > 0)
                    tryVerify(function() { return sentCommands(VelmoEnums.CheckPdmSettingsSync).length === 1 }, 30000)
            } else if (data.answer === "differs") {
                // The module's answer brings the choice back.
                verify(!d.localButton.enabled && !d.velmoButton.enabled)
                tryVerify(function() { return d.localButton.enabled && d.velmoButton.enabled }, 30000)
                verify(!d.syncTimer.running)
                compare(sentCommands(VelmoEnums.CheckPdmSettingsSync).length, 1)
            }
            if (data.closes) {
                tryVerify(function() { return syncDialogs().length === 0 }, 30000)
                verify(!win.isSyncDialogOn)
            } else {
                compare(syncDialogs().length, 1)
                verify(win.isSyncDialogOn)
                // A later acknowledgement no longer asks again.
                k.settingsUploadEnded(true)
                compare(queuedCommands(VelmoEnums.CheckPdmSettingsSync), [])
            }
            // Nothing asked twice.
            sentSoFar()
            compare(sentCommands(VelmoEnums.CheckPdmSettingsSync).length, data.check)
        }

        // A device restarting into its boot loader, the selected one or one
        // of the other kind (the window then follows it to its own pages and
        // the kernel keeps the boot loader's id).
        function test_closes_on_link_events_data() {
            return [
                { tag: "offline", act: function() { k.velmoStatus = 0; k.velmoStatusChangedSignal() } },
                { tag: "boot", selected: VelmoEnums.Device_Rokta,
                  act: function() { k.deviceId = VelmoEnums.Device_RoktaBoot } },
                { tag: "boot of the other device", bootId: VelmoEnums.Device_RoktaBoot,
                  act: function() { k.deviceId = VelmoEnums.Device_RoktaBoot } },
                { tag: "dash boot", act: function() { k.deviceId = VelmoEnums.Device_Velmo7Boot } },
                { tag: "sync completed", act: function() { k.syncCompletedSignal() } }
            ]
        }
        function test_closes_on_link_events(data) {
            if (data.selected !== undefined)
                win.changeCurrentDeviceInterface(data.selected)
            compare(AppSettings.lastDeviceIdSelected, data.selected !== undefined ? data.selected : VelmoEnums.Device_Velmo7)
            var d = openSync(false)
            mouseClick(d.localButton)
            var c = d.confirmDialog
            verify(c !== null)
            data.act()
            tryVerify(function() { return syncDialogs().length === 0 }, 30000)
            verify(!win.isSyncDialogOn)
            tryVerify(function() { return !d.confirmDialog || !c.visible }, 30000)
            if (data.bootId !== undefined) {
                compare(AppSettings.lastDeviceIdSelected, VelmoEnums.Device_Rokta)
                compare(k.deviceId, data.bootId)
            }
            // A new signal opens a new dialog.
            win.changeCurrentDeviceInterface(VelmoEnums.Device_Velmo7)
            k.deviceId = VelmoEnums.Device_Velmo7
            k.velmoStatus = 1
            openSync(false)
        }

        function test_link_drop_closes_during_transfer_data() {
            return [
                { tag: "offline", act: function() { k.velmoStatus = 0; k.velmoStatusChangedSignal() } },
                { tag: "boot", act: function() { k.deviceId = VelmoEnums.Device_Velmo7Boot } }
            ]
        }
        function test_link_drop_closes_during_transfer(data) {
            var d = openSync(false)
            mouseClick(d.velmoButton)
            k.progressMoving(45)
            verify(d.isLoading)
            compare(d.loadingProgressValue, 45)
            data.act()
            tryVerify(function() { return syncDialogs().length === 0 }, 30000)
            verify(!win.isSyncDialogOn)
        }

        function test_online_status_change_keeps_it() {
            var d = openSync(false)
            k.velmoStatusChangedSignal()
            k.deviceId = VelmoEnums.Device_Rokta
            verify(d.enabled)
            verify(!d.opacityAndDestroy.running)
            compare(d.device_name, "Rokta")
        }

        function test_dim_area_and_progress() {
            var d = openSync(false)
            mouseClick(d, 3, 3)
            verify(d.enabled)
            verify(!d.opacityAndDestroy.running)
            k.progressMoving(30)
            verify(d.isLoading)
            keyClick(Qt.Key_Escape)
            d.destroyBasicDialog()
            verify(d.enabled)
            verify(!d.opacityAndDestroy.running)
            k.progressMoving(100)
            verify(!d.isLoading)
            d.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return syncDialogs().length === 0 }, 30000)
        }

        function test_buttons_return_after_timer() {
            var d = openSync(false)
            d.syncTimer.interval = 200
            mouseClick(d.velmoButton)
            verify(!d.velmoButton.enabled)
            tryCompare(d.velmoButton, "enabled", true, 30000)
            verify(d.localButton.enabled)
        }
    }
}
