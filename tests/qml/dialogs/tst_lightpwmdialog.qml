import QtQuick
import QtTest
import VELMO

// The brightness dialog against real dash settings read from the factory
// image and the kernel (its applies recorded): what the controls show, what
// the kernel stores and sends to the fake dash, and the record bytes and
// change flags an automatic switch leaves.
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
            k.calls = []
            dash = testSettings.dashFromFactory()
            dialog = win.make("qrc:/VELMO/qml/dialogs/lightPwmDialog.qml", { dash: dash, kernel: k })
            verify(dialog)
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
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
            compare(k.calls, [])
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
            const offset = testSettings.commonOffset(dash, "autoBrightness")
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
            verify(dash.commonSettingsHasChanges)
            verify(dash.hasChanges)
            verify(!dash.sensorsHasChanges && !dash.extraSettingsHasChanges)
            // The sliders' values are stored in the kernel, not sent: the
            // next command the dash gets is the mode change made after them.
            compare(kernelCommon().lcdPwmDuty, 20)
            compare(kernelCommon().shiftLightPwmDuty, 0)
            compare(k.callsOf("applyNewVelmoSettings").length, 1)
            k.changeSkinMode()
            tryVerify(function() { return sentValues(VelmoEnums.ChangeScreen).length === 1 }, 30000)
            compare(sentValues(VelmoEnums.SetLcdPwm), [])
            compare(sentValues(VelmoEnums.SetLedsPwm), [])

            // Back on: the factory byte again.
            userToggle(dialog[data.control])
            verify(dialog[data.control].checked)
            compare(testSettings.commonRecord(dash)[offset], 0x03)
            compare(k.callsOf("applyNewVelmoSettings").length, 2)
        }

        function test_save_applies_and_closes() {
            const d = dialog
            mouseClick(d.saveButton)
            compare(k.calls, [["applyNewVelmoSettings"]])
            tryVerify(function() { return win.childrenOf(function(c) { return c === d }).length === 0 }, 30000)
            dialog = null
        }
    }
}
