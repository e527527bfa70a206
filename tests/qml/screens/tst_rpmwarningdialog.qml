import QtQuick
import QtTest
import VELMO

// The shift lights against the real kernel and the fake dash: the redline and
// stage steps, the rpm bar, the live brightness and what Save writes into the
// engine speed's record.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "RpmWarningDialog"
        when: windowShown && win.ready

        property VelmoSettings dash: null
        property TheSensorConfig tacho: null
        property var dialog: null

        // Settings the dash received since init() (data messages); the
        // settings check of the link also reports a change, so it is no measure.
        function appliedCount() { return testDevice.frames().filter(function(f) { return f.action === 0 }).length }

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        function init() {
            failOnWarning(/.*/)
            // What a test sends goes out at once only over a live link, which
            // a busy machine may have let drop since the last test.
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            dash = DevSettings.dash
            dash.reloadFromStruct()
            tacho = dash.sensors[VelmoEnums.EngineRpm_index]
            testDevice.clearFrames()
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
            dash.reloadFromStruct()
        }

        function setStages(max, green, yellow, red) {
            tacho.maxPossibleValue = max
            tacho.preWarningValue = green
            tacho.warningValueMin = yellow
            tacho.warningValueMax = red
        }
        function open(props) {
            var p = { dash: dash, kernel: win.kernel }
            for (var k in props)
                p[k] = props[k]
            dialog = win.open("RpmWarningDialog", p)
            verify(dialog)
            return dialog
        }
        function stages() { return [dialog.maxRpm, dialog.greenStart, dialog.yellowStart, dialog.redStart] }
        function shown() {
            return [dialog.redLineSpinBox.value, dialog.greenSpinBox.value, dialog.yellowSpinBox.value,
                    dialog.redSpinBox.value]
        }
        // A user's click, as the control reports it: a switch flips first.
        function click(control) {
            if (control.checkable) {
                control.toggle()
                control.toggled()
            }
            control.clicked()
        }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }

        function test_opening_sends_and_flags_nothing() {
            dash.commonSettings.shiftLightPwmDuty = 70
            setStages(7000, 5000, 5400, 5800)
            open({})
            compare(dialog.dialogTitle.text, "Лампы индикации оборотов")
            compare(stages(), [7000, 5000, 5400, 5800])
            compare(shown(), [7000, 5000, 5400, 5800])
            compare(dialog.brightnessSlider.value, 70)
            compare(dialog.brightnessLabel.text, "Яркость 70%")
            verify(!dash.hasChanges)
            compare(testDevice.framesOf(1, VelmoEnums.SetLedsPwm).length, 0)
        }

        function test_redline_data() {
            return [
                { tag: "minus at 4000", from: [4000, 1000, 1400, 1800], btn: "minus", to: [4000, 1000, 1400, 1800] },
                { tag: "minus at 5000", from: [5000, 2000, 2400, 2800], btn: "minus", to: [4000, 2000, 2400, 2800] },
                { tag: "plus at 15000", from: [15000, 12000, 13000, 14000], btn: "plus",
                  to: [15000, 12000, 13000, 14000] },
                { tag: "plus at 14000", from: [14000, 12000, 13000, 13500], btn: "plus",
                  to: [15000, 12000, 13000, 13500] },
                { tag: "minus resets below the top", from: [7000, 6000, 6500, 6800], btn: "minus",
                  to: [6000, 4000, 5000, 5500] },
                { tag: "plus resets above the scale start", from: [7000, 4000, 4400, 4800], btn: "plus",
                  to: [8000, 5000, 5400, 5800] },
                { tag: "plus from 2000", from: [2000, 500, 600, 700], btn: "plus", to: [3000, 500, 600, 700] },
            ]
        }
        function test_redline(data) {
            setStages.apply(null, data.from)
            open({})
            click(data.btn === "plus" ? dialog.redLineSpinBox.plusButton : dialog.redLineSpinBox.minusButton)
            compare(stages(), data.to)
            compare(shown(), data.to)
            compare(dialog.minRpm, data.to[0] - 4000)
        }

        function test_stage_steps_data() {
            return [
                { tag: "green minus at the scale start", from: [7000, 3000, 3500, 4000], box: "greenSpinBox",
                  btn: "minus", to: [3000, 3500, 4000] },
                { tag: "green plus against yellow", from: [7000, 3000, 3050, 4000], box: "greenSpinBox",
                  btn: "plus", to: [3000, 3050, 4000] },
                { tag: "green plus", from: [7000, 3000, 3500, 4000], box: "greenSpinBox", btn: "plus",
                  to: [3050, 3500, 4000] },
                { tag: "yellow plus against red", from: [7000, 3000, 3950, 4000], box: "yellowSpinBox",
                  btn: "plus", to: [3000, 3950, 4000] },
                { tag: "yellow minus", from: [7000, 3000, 3950, 4000], box: "yellowSpinBox", btn: "minus",
                  to: [3000, 3900, 4000] },
                { tag: "red plus at the top", from: [7000, 3000, 3500, 6950], box: "redSpinBox", btn: "plus",
                  to: [3000, 3500, 6950] },
                { tag: "never a short step", from: [7000, 3000, 3500, 6930], box: "redSpinBox", btn: "plus",
                  to: [3000, 3500, 6930] },
                { tag: "no start below 0", from: [3000, 0, 500, 1000], box: "greenSpinBox", btn: "minus",
                  to: [0, 500, 1000] },
            ]
        }
        function test_stage_steps(data) {
            setStages.apply(null, data.from)
            open({})
            var box = dialog[data.box]
            click(data.btn === "plus" ? box.plusButton : box.minusButton)
            compare(stages().slice(1), data.to)
            compare(shown().slice(1), data.to)
        }

        function test_lamps_follow_their_switches() {
            tacho.isUseShiftLight = true
            tacho.isWarningIfMore = true
            open({})
            compare(dialog.greenLamp.color, Qt.color("green"))
            compare(dialog.yellowLamp.color, Qt.color("yellow"))
            click(dialog.greenEnableCheckBox)
            compare(dialog.greenLamp.color, Qt.color("gray"))
            verify(dialog.greenSpinBox.enabled)
            compare(dialog.redLamp.color, Qt.color("red"))
        }

        // The brightness goes to the dash while the slider moves; cancelling
        // keeps it stored and flagged.
        function test_brightness_is_live() {
            dash.commonSettings.shiftLightPwmDuty = 10
            open({ applyOnSave: true })
            dialog.brightnessSlider.value = 37.6
            compare(dialog.brightnessLabel.text, "Яркость 38%")
            compare(dash.commonSettings.shiftLightPwmDuty, 37)
            verify(dash.commonSettingsHasChanges)
            tryVerify(() => testDevice.framesOf(1, VelmoEnums.SetLedsPwm).length === 1, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.SetLedsPwm)[0].parameter, 37)
            click(dialog.cancelButton)
            dialog = null
            verify(dash.commonSettingsHasChanges)
            compare(appliedCount(), 0)
            compare(testSettings.commonOffset(dash, "shiftLightPwmDuty"), 253)
            compare(testSettings.commonRecord(dash)[253], 37)
        }

        // Values the 100 ms rule holds back while the slider moves fast are
        // sent once the gap has passed: the dash ends at the value shown.
        function test_brightness_ends_at_the_value_shown() {
            open({ applyOnSave: true })
            dialog.brightnessSlider.value = 20
            dialog.brightnessSlider.value = 45
            dialog.brightnessSlider.value = 70
            compare(dialog.brightnessLabel.text, "Яркость 70%")
            tryVerify(function() {
                var f = testDevice.framesOf(1, VelmoEnums.SetLedsPwm)
                return f.length > 0 && f[f.length - 1].parameter === 70
            }, 30000)
            verify(testDevice.framesOf(1, VelmoEnums.SetLedsPwm).length <= 3)
        }

        // Saved through the window's opener: one sensors message with the
        // engine speed's record (image 3000 = sensors 2040 + 60 * 16).
        function test_save_reaches_the_dash() {
            setStages(7000, 5000, 5400, 5800)
            tacho.isWarningEnable = false
            tacho.isWarningIfMore = false
            tacho.isUseShiftLight = false
            win.showRpmWarningDialog()
            var c = win.contentItem.children
            dialog = c[c.length - 1]
            verify(dialog.hasOwnProperty("maxRpm"))
            click(dialog.redLineSpinBox.plusButton)
            click(dialog.redSpinBox.plusButton)
            click(dialog.enableCheckBox)
            click(dialog.yellowEnableCheckBox)
            click(dialog.saveButton)
            tryVerify(function() { return appliedCount() === 1 }, 30000)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1, 30000)
            var rec = testDevice.framesOf(0, VelmoEnums.AllSensorData)[0].data.slice(60 * 16, 60 * 17)
            compare(u16(rec, 32), 5000)
            compare(u16(rec, 34), 5850)
            compare(u16(rec, 36), 5400)
            compare(u16(rec, 38), 8000)
            compare((u16(rec, 2) >> 3) & 7, 1 | 2)
        }

        function test_save_inside_the_list_only_flags() {
            setStages(7000, 5000, 5400, 5800)
            open({})
            click(dialog.greenSpinBox.minusButton)
            click(dialog.saveButton)
            compare(tacho.preWarningValue, 4950)
            verify(dash.sensorsHasChanges)
            compare(appliedCount(), 0)
        }

        function test_save_unchanged_flags_nothing() {
            setStages(7000, 0, 8000, 100)   // out of order and off the scale: kept as they are
            open({ applyOnSave: true })
            click(dialog.saveButton)
            verify(!dash.hasChanges)
            compare(appliedCount(), 0)
            compare([tacho.preWarningValue, tacho.warningValueMin, tacho.warningValueMax], [0, 8000, 100])
        }

        function test_bar_scale_data() {
            return [
                { tag: "7000", max: 7000, numbers: ["3500", "4000", "4500", "5000", "5500", "6000", "6500"] },
                { tag: "15000", max: 15000, numbers: ["11500", "12000", "12500", "13000", "13500", "14000", "14500"] },
            ]
        }
        function test_bar_scale(data) {
            setStages(data.max, data.max - 2000, data.max - 1000, data.max - 500)
            open({})
            compare(dialog.pathLines.count, 80)
            compare(dialog.pathNumbers.count, 8)
            verify(!dialog.pathNumbers.itemAt(0).visible)
            var texts = []
            for (var i = 1; i < 8; ++i) {
                verify(dialog.pathNumbers.itemAt(i).visible)
                texts.push(dialog.pathNumbers.itemAt(i).text)
            }
            compare(texts, data.numbers)
        }

        function test_bar_release_snaps_data() {
            return [
                { tag: "5420", start: 5420, snapped: 5400 },
                { tag: "5430", start: 5430, snapped: 5450 },
                { tag: "on the grid", start: 5500, snapped: 5500 },
            ]
        }
        function test_bar_release_snaps(data) {
            setStages(7000, 4000, data.start, 6500)
            open({})
            var b = dialog.yellowButton
            b.release()
            compare(dialog.yellowStart, data.snapped)
            compare(dialog.yellowSpinBox.value, data.snapped)
        }

        function test_bar_red_dragged_fully_right() {
            setStages(7000, 5000, 5400, 5800)
            open({})
            var bar = dialog.shiftLightCustomSlider
            var b = dialog.redButton
            var x0 = b.x + b.width / 2
            var y0 = b.y + b.height / 2
            mousePress(bar, x0, y0)
            for (var x = x0 + 10; x < bar.width + 100; x += 40)
                mouseMove(bar, x, y0)
            mouseMove(bar, bar.width + 100, y0)
            mouseRelease(bar, bar.width + 100, y0)
            compare(dialog.redStart, 6900)
            compare(dialog.redSpinBox.value, 6900)
            tryCompare(b, "x", (6900 - dialog.minRpm) / 4000 * bar.width, 30000)
        }
    }
}
