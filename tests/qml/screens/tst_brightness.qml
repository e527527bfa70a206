import QtQuick
import QtTest
import VELMO

// The brightness dialog against the real kernel and the fake dash: the live
// commands the dash receives while a slider moves (values on the slider's
// grain; a value held back by the 100 ms rule follows when the gap has
// passed), and what an automatic switch stores and sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "Brightness"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var dialog: null

        function init() {
            failOnWarning(/.*/)
            tryCompare(k, "velmoStatus", 1, 30000)
            dialog = win.open("lightPwmDialog", { dash: dash, kernel: k })
            verify(dialog)
            testDevice.clearFrames()
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
        }

        function sent(command) {
            return testDevice.framesOf(VelmoEnums.CommandMessage, command).map(function(f) { return f.parameter })
        }
        function lastSent(command) {
            var s = sent(command)
            return s.length > 0 ? s[s.length - 1] : undefined
        }

        function test_slider_sends_its_value_on_the_grain_data() {
            return [
                { tag: "screen", slider: "lcdPwmSlider", value: 37, command: VelmoEnums.SetLcdPwm, duty: 40,
                  field: "lcdPwmDuty" },
                { tag: "LEDs", slider: "shiftLightPwmSlider", value: 64, command: VelmoEnums.SetLedsPwm, duty: 60,
                  field: "shiftLightPwmDuty" },
                { tag: "light sensor in fives", slider: "sensorSensivitySlider", value: 122.5,
                  command: VelmoEnums.SetLightSensorSensivity, duty: 125, field: "lightSensorSensivity" },
                { tag: "light sensor top", slider: "sensorSensivitySlider", value: 255,
                  command: VelmoEnums.SetLightSensorSensivity, duty: 255, field: "lightSensorSensivity" },
            ]
        }
        function test_slider_sends_its_value_on_the_grain(data) {
            dialog[data.slider].value = data.value
            compare(Number(dash.commonSettings[data.field]), data.duty)
            verify(dash.commonSettingsHasChanges)
            tryVerify(function() { return lastSent(data.command) === data.duty }, 30000)
        }

        function test_a_held_back_value_follows_when_the_gap_has_passed() {
            // 0 always goes; the middle values that follow within 100 ms are
            // held back, the newest of them goes once the gap has passed.
            dialog.lcdPwmSlider.value = 0
            dialog.lcdPwmSlider.value = 30
            dialog.lcdPwmSlider.value = 60
            tryVerify(function() { return lastSent(VelmoEnums.SetLcdPwm) === 60 }, 30000)
            compare(sent(VelmoEnums.SetLcdPwm)[0], 0)
            compare(Number(dash.commonSettings.lcdPwmDuty), 60)
        }

        function test_automatic_switch_stores_the_sent_values_and_applies() {
            dialog.lcdPwmSlider.value = 47
            dialog.shiftLightPwmSlider.value = 85
            tryVerify(function() { return lastSent(VelmoEnums.SetLedsPwm) === 90 }, 30000)
            const offset = testSettings.commonOffset(dash, "lcdPwmDuty")
            const ledOffset = testSettings.commonOffset(dash, "shiftLightPwmDuty")
            const autoOffset = testSettings.commonOffset(dash, "autoBrightness")
            const autoBefore = testSettings.commonRecord(dash)[autoOffset]

            dialog.lcdAuto.toggle()
            dialog.lcdAuto.toggled()

            const record = testSettings.commonRecord(dash)
            compare(record[offset], 50)
            compare(record[ledOffset], 90)
            compare(record[autoOffset], autoBefore ^ 0x01)
            verify(!dash.hasChanges)   // applied
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1 }, 30000)
        }
    }
}
