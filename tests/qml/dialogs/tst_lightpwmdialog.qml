import QtQuick
import QtTest
import VELMO

// The brightness dialog against real dash settings read from the factory
// image and the stub kernel: what the controls show, what they hand to the
// kernel, and the record bytes and change flags an automatic switch leaves.
Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "LightPwmDialog"
        when: windowShown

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
                { tag: "screen", slider: "lcdPwmSlider", value: 37, sent: 40, kind: 0 },
                { tag: "screen half rounds up", slider: "lcdPwmSlider", value: 45, sent: 50, kind: 0 },
                { tag: "LEDs", slider: "shiftLightPwmSlider", value: 94, sent: 90, kind: 1 },
                { tag: "sensor in fives", slider: "sensorSensivitySlider", value: 122.5, sent: 125, kind: 3 },
                { tag: "sensor top", slider: "sensorSensivitySlider", value: 255, sent: 255, kind: 3 },
            ]
        }
        function test_slider_hands_its_rounded_value_to_the_kernel(data) {
            const before = testSettings.commonRecord(dash)
            dialog[data.slider].value = data.value
            compare(k.calls, [["setPwmDuty", data.sent, data.kind, 1]])
            // The kernel stores the value; the dialog itself writes nothing.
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

            userToggle(dialog[data.control])

            verify(!dialog[data.control].checked)
            const after = testSettings.commonRecord(dash)
            compare(changedBytes(before, after), [offset])
            compare(after[offset], data.stored)
            verify(dash.commonSettingsHasChanges)
            verify(dash.hasChanges)
            verify(!dash.sensorsHasChanges && !dash.extraSettingsHasChanges)
            compare(k.callsOf("setPwmDuty"), [["setPwmDuty", 20, 0, 0], ["setPwmDuty", 0, 1, 0]])
            compare(k.callsOf("applyNewVelmoSettings").length, 1)

            // Back on: the factory byte again.
            userToggle(dialog[data.control])
            verify(dialog[data.control].checked)
            compare(testSettings.commonRecord(dash)[offset], 0x03)
            compare(k.callsOf("applyNewVelmoSettings").length, 2)
        }

        function test_save_applies_and_closes() {
            const d = dialog
            mouseClick(d.saveButton)
            compare(k.calls, [["applyNewVelmoSettings", undefined]])
            tryVerify(function() { return win.childrenOf(function(c) { return c === d }).length === 0 }, 5000)
            dialog = null
        }
    }
}
