import QtQuick
import QtTest
import VELMO

// The brightness dialog against real dash settings read from the factory
// image and the kernel: what the controls show, what the kernel stores and
// sends to the fake dash, the record bytes an automatic switch leaves and the
// settings the dash receives when the dialog applies the kernel's own tree.
Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "LightPwmDialog"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property var k: win.kernel
        property var dash: null
        property var dialog: null
        // The common record's CRC (its last four bytes) changes with any byte.
        readonly property int crcOffset: 976

        function init() {
            failOnWarning(/.*/)
            testDevice.clearFrames()
            open(testSettings.dashFromFactory())
        }
        function open(tree) {
            if (dialog)
                dialog.destroy()
            dash = tree
            dialog = win.make("qrc:/VELMO/qml/dialogs/lightPwmDialog.qml", { dash: dash, kernel: k })
            verify(dialog)
        }
        // The dialog on the kernel's own settings, as the window opens it, at
        // their factory content; only what the test does is unapplied.
        function openOnKernelTree() {
            k.loadDefaultAllSettings()
            k.currentVelmoSettings.hasChanges = false
            open(k.currentVelmoSettings)
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
            // The busy veil of a settings upload goes by itself.
            tryVerify(function() { return !win.isBusyOnScreen && testDevice.queued(k).length === 0 }, 30000)
        }

        // Offsets of the bytes that differ between two records, the CRC left out.
        // A user's toggle of a switch: the state flips and the control says so.
        function userToggle(control) {
            control.toggle()
            control.toggled()
        }

        // The kernel's own brightness values, and the frames of a command
        // the fake dash has received, by their parameter.
        function kernelCommon() {
            return k.currentVelmoSettings.commonSettings
        }
        function sentValues(command) {
            return testDevice.framesOf(VelmoEnums.CommandMessage, command).map(function(f) { return f.parameter })
        }
        // The common records the dash has received (the settings messages'
        // contents), oldest first.
        function sentCommonRecords() {
            return testDevice.framesOf(VelmoEnums.FlashData, VelmoEnums.CommonSettingsData)
                    .map(function(f) { return f.data })
        }
        // Every settings message the dash has received.
        function sentSettingsMessages() {
            return testDevice.frames().filter(function(f) { return f.action === VelmoEnums.FlashData })
        }
        // Everything the kernel sent before now has reached the dash once a
        // mode change asked for now has.
        function sentSoFar() {
            var before = sentValues(VelmoEnums.ChangeScreen).length
            k.changeSkinMode()
            tryVerify(function() { return sentValues(VelmoEnums.ChangeScreen).length === before + 1 }, 30000)
        }

        function changedBytes(before, after) {
            var out = []
            for (var i = 0; i < crcOffset; ++i) {
                if (before[i] !== after[i])
                    out.push(i)
            }
            return out
        }

        function test_opening_shows_the_settings_and_sends_nothing() {
            // Factory content: screen 20 %, LEDs 0 %, sensor 100, both automatic.
            compare(dialog.lcdPwmSlider.value, 20)
            compare(dialog.shiftLightPwmSlider.value, 0)
            compare(dialog.sensorSensivitySlider.value, 100)
            compare(dialog.sensorSensivitySlider.to, 255)
            verify(dialog.lcdAuto.checked)
            verify(dialog.shiftLightAuto.checked)
            verify(dialog.lcdPwmSlider.enabled && dialog.lcdAuto.enabled && dialog.sensorSensivitySlider.enabled)
            // Nothing reached the dash: no brightness, no settings.
            sentSoFar()
            compare(sentValues(VelmoEnums.SetLcdPwm), [])
            compare(sentValues(VelmoEnums.SetLedsPwm), [])
            compare(sentValues(VelmoEnums.SetLightSensorSensivity), [])
            compare(sentSettingsMessages(), [])
            verify(!dash.hasChanges)
            compare(dialog.height, Math.min(win.height, Math.floor(700 * AppStyle.pixelScale)))
        }

        function test_slider_hands_its_rounded_value_to_the_kernel_data() {
            return [
                { tag: "screen", slider: "lcdPwmSlider", value: 37, sent: 40,
                  command: VelmoEnums.SetLcdPwm, stored: "lcdPwmDuty" },
                { tag: "screen half rounds up", slider: "lcdPwmSlider", value: 45, sent: 50,
                  command: VelmoEnums.SetLcdPwm, stored: "lcdPwmDuty" },
                { tag: "LEDs", slider: "shiftLightPwmSlider", value: 94, sent: 90,
                  command: VelmoEnums.SetLedsPwm, stored: "shiftLightPwmDuty" },
                { tag: "sensor in fives", slider: "sensorSensivitySlider", value: 122.5, sent: 125,
                  command: VelmoEnums.SetLightSensorSensivity, stored: "lightSensorSensivity" },
                { tag: "sensor top", slider: "sensorSensivitySlider", value: 255, sent: 255,
                  command: VelmoEnums.SetLightSensorSensivity, stored: "lightSensorSensivity" },
            ]
        }
        function test_slider_hands_its_rounded_value_to_the_kernel(data) {
            const before = testSettings.commonRecord(dash)
            testDevice.clearFrames()
            dialog[data.slider].value = data.value
            // The kernel stores the value and sends it to the dash.
            compare(kernelCommon()[data.stored], data.sent)
            tryVerify(function() { return sentValues(data.command).indexOf(data.sent) >= 0 }, 30000)
            // The dialog itself writes nothing.
            compare(testSettings.commonRecord(dash), before)
            verify(!dash.hasChanges)
        }

        function test_automatic_switch_stores_its_bit_and_applies_data() {
            return [
                { tag: "screen", control: "lcdAuto", stored: 0x02 },
                { tag: "LEDs", control: "shiftLightAuto", stored: 0x01 },
            ]
        }
        function test_automatic_switch_stores_its_bit_and_applies(data) {
            openOnKernelTree()
            const offset = testSettings.commonOffset(dash, "autoBrightness")
            const lcdOffset = testSettings.commonOffset(dash, "lcdPwmDuty")
            const ledOffset = testSettings.commonOffset(dash, "shiftLightPwmDuty")
            const before = testSettings.commonRecord(dash)
            compare(before[offset], 0x03)
            // The kernel's values differ from the sliders' (screen 20 %,
            // LEDs 0 %) before the switch.
            kernelCommon().lcdPwmDuty = 70
            kernelCommon().shiftLightPwmDuty = 70
            testDevice.clearFrames()

            userToggle(dialog[data.control])

            verify(!dialog[data.control].checked)
            const after = testSettings.commonRecord(dash)
            compare(changedBytes(before, after), [offset])
            compare(after[offset], data.stored)
            // The sliders' values are stored in the kernel, not sent: the
            // next command the dash gets is the mode change made after them.
            compare(kernelCommon().lcdPwmDuty, 20)
            compare(kernelCommon().shiftLightPwmDuty, 0)
            sentSoFar()
            compare(sentValues(VelmoEnums.SetLcdPwm), [])
            compare(sentValues(VelmoEnums.SetLedsPwm), [])
            // The common settings alone were applied: the dash received them
            // as one common record with the switch's bit and the sliders'
            // values, and nothing is left unapplied.
            compare(sentSettingsMessages().length, 1)
            var records = sentCommonRecords()
            compare(records.length, 1)
            compare(records[0].length, after.length)
            compare(records[0][offset], data.stored)
            compare(records[0][lcdOffset], 20)
            compare(records[0][ledOffset], 0)
            verify(!dash.hasChanges)

            // Back on: the factory byte again, applied again.
            userToggle(dialog[data.control])
            verify(dialog[data.control].checked)
            compare(testSettings.commonRecord(dash)[offset], 0x03)
            tryVerify(function() { return sentCommonRecords().length === 2 }, 30000)
            compare(sentCommonRecords()[1][offset], 0x03)
            verify(!dash.hasChanges)
        }

        // "Сохранить" applies the kernel's settings: the screen's value the
        // slider stored reaches the dash in the common record.
        function test_save_applies_and_closes() {
            openOnKernelTree()
            const lcdOffset = testSettings.commonOffset(dash, "lcdPwmDuty")
            const d = dialog
            d.lcdPwmSlider.value = 50
            compare(kernelCommon().lcdPwmDuty, 50)
            verify(dash.commonSettingsHasChanges)
            testDevice.clearFrames()
            mouseClick(d.saveButton)
            verify(!dash.hasChanges)
            tryVerify(function() { return sentCommonRecords().length === 1 }, 30000)
            compare(sentCommonRecords()[0][lcdOffset], 50)
            compare(sentCommonRecords()[0], testSettings.commonRecord(dash))
            tryVerify(function() { return win.childrenOf(function(c) { return c === d }).length === 0 }, 30000)
            dialog = null
        }
    }
}
