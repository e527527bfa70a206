import QtQuick
import QtTest
import VELMO

// The oil-pressure warning against the real kernel and the fake dash: one
// level field per whole 1000 rpm, what an entry stores at the common
// record's levels (image 6472 + 2i) and which section a save flags and sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "OilPressureWarningDialog"
        when: windowShown && win.ready

        property VelmoSettings dash: null
        property var dialog: null
        // The levels' offset in the common record (image 5880 + 592 = 6472).
        readonly property int levelsAt: 592

        // Settings the dash received since init() (data messages); the
        // settings check of the link also reports a change, so it is no measure.
        function appliedCount() { return testDevice.frames().filter(function(f) { return f.action === 0 }).length }

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        property int savedRpmMax: 0
        property var savedLevels: []

        function init() {
            failOnWarning(/.*/)
            dash = DevSettings.dash
            dash.reloadFromStruct()
            savedRpmMax = dash.sensors[VelmoEnums.EngineRpm_index].maxPossibleValue
            savedLevels = Array.from(dash.commonSettings.oilPressWarningLevels)
            testDevice.clearFrames()
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
            dash.reloadFromStruct()
            // A saved entry applied the whole dash: put the stored settings
            // back as they were, for the screens tested after this one.
            var rpm = dash.sensors[VelmoEnums.EngineRpm_index]
            var levels = Array.from(dash.commonSettings.oilPressWarningLevels)
            if (rpm.maxPossibleValue !== savedRpmMax || JSON.stringify(levels) !== JSON.stringify(savedLevels)) {
                rpm.maxPossibleValue = savedRpmMax
                dash.setSensorHasChanges(VelmoEnums.EngineRpm_index)
                dash.commonSettings.oilPressWarningLevels = savedLevels
                dash.commonSettingsHasChanges = true
                win.kernel.applyNewVelmoSettings()
                tryVerify(function() { return !dash.hasChanges }, 30000)
                dash.reloadFromStruct()
                compare(dash.sensors[VelmoEnums.EngineRpm_index].maxPossibleValue, savedRpmMax)
            }
        }

        function setRpmMax(max) { dash.sensors[VelmoEnums.EngineRpm_index].maxPossibleValue = max }
        function setLevel(i, v) {
            var levels = dash.commonSettings.oilPressWarningLevels
            levels[i] = v
            dash.commonSettings.oilPressWarningLevels = levels
        }
        function level(i) { return Number(dash.commonSettings.oilPressWarningLevels[i]) }
        function openPlain() {
            dialog = win.open("OilPressureWarningDialog", { dash: dash, kernel: win.kernel })
            verify(dialog)
        }
        function openByWindow() {
            win.oilPressureWarningDialogShow()
            var c = win.contentItem.children
            dialog = c[c.length - 1]
            verify(dialog.hasOwnProperty("tableRepeater"))
        }
        function cell(i) { return dialog.tableRepeater.itemAt(i) }
        // A user's click, as the control reports it: a switch flips first.
        function click(control) {
            if (control.checkable) {
                control.toggle()
                control.toggled()
            }
            control.clicked()
        }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }

        function test_fields_follow_the_rpm_maximum_data() {
            return [
                { tag: "8000", max: 8000, fields: 8, card: 600 },
                { tag: "9500", max: 9500, fields: 9, card: 600 },
                { tag: "10000", max: 10000, fields: 10, card: 600 },
                { tag: "11000", max: 11000, fields: 11, card: 700 },
                { tag: "25000 stops at the last level", max: 25000, fields: 20, card: 700 },
            ]
        }
        function test_fields_follow_the_rpm_maximum(data) {
            setRpmMax(data.max)
            openPlain()
            compare(dialog.dialogTitle.text,
                    "Настройка предупреждения по давлению масла\n с привязкой к оборотам двигателя")
            compare(dialog.tableRepeater.count, data.fields)
            compare(dialog.backgroundItemHeight, Math.floor(data.card * AppStyle.pixelScale))
            compare(cell(0).rpmLabel.text, "до 1000")
            for (var i = 1; i < data.fields; ++i)
                compare(cell(i).rpmLabel.text, String((i + 1) * 1000))
        }

        function test_levels_show_with_one_decimal() {
            setRpmMax(8000)
            setLevel(2, 1234)
            setLevel(3, 0)
            openPlain()
            compare(cell(2).field.text, "12.3")
            compare(cell(3).field.text, "0.0")
            verify(!cell(3).field.acceptableInput)
            click(dialog.saveButton)
            compare(level(2), 1234)
            verify(!dash.hasChanges)
        }

        // An entry through the window's opener: stored, applied at once, and
        // the dash receives the common settings alone.
        function test_entry_reaches_the_dash() {
            setRpmMax(8000)
            setLevel(5, 500)
            openByWindow()
            cell(5).field.text = "12.3"
            click(dialog.saveButton)
            compare(level(5), 1230)
            tryVerify(function() { return appliedCount() === 1 }, 30000)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1, 30000)
            var data = testDevice.framesOf(0, VelmoEnums.CommonSettingsData)[0].data
            compare(u16(data, levelsAt + 2 * 5), 1230)
            tryVerify(() => testDevice.framesOf(1, VelmoEnums.CheckSettingsSync).length > 0, 30000)
            compare(testDevice.frames().filter(f => f.action === 0).length, 1)
        }

        function test_rejected_entries_store_nothing_data() {
            return [
                { tag: "above 16", text: "17" },
                { tag: "empty", text: "" },
                { tag: "below 0.1", text: "0.05" },
            ]
        }
        function test_rejected_entries_store_nothing(data) {
            setRpmMax(8000)
            setLevel(1, 800)
            openByWindow()
            cell(1).field.text = data.text
            click(dialog.saveButton)
            compare(level(1), 800)
            verify(!dash.hasChanges)
            compare(appliedCount(), 0)
        }

        // "17" typed over 5.0: "1" is taken while typed, but the level the
        // user sees when the edit ends is 5.0, and that is what is saved.
        function test_typed_refused_level_put_back_data() {
            return [
                { tag: "Enter, then save", enter: true },
                { tag: "save while editing", enter: false },
            ]
        }
        function test_typed_refused_level_put_back(data) {
            setRpmMax(8000)
            setLevel(1, 500)
            openByWindow()
            var f = cell(1).field
            compare(f.text, "5.0")
            // Typed as the user does, one character at a time.
            f.forceActiveFocus()
            f.text = "1"
            f.text = "17"
            compare(cell(1).thisValue, 100)
            if (data.enter) {
                keyClick(Qt.Key_Enter)
                compare(f.text, "5.0")
                compare(f.refusedNotice, "Допустимые значения: от 0.1 до 16.0")
            }
            click(dialog.saveButton)
            compare(cell(1).thisValue, 500)
            compare(level(1), 500)
            verify(!dash.hasChanges)
            compare(appliedCount(), 0)
        }

        function test_switch_and_level_send_the_whole_image() {
            setRpmMax(8000)
            var oil = dash.sensors[VelmoEnums.OilPressure_index]
            oil.isWarningEnable = false
            openByWindow()
            click(dialog.warningEnableCheckBox)
            cell(0).field.text = "2.5"
            click(dialog.saveButton)
            verify(oil.isWarningEnable)
            compare(level(0), 250)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllData).length === 1, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length, 0)
            compare(testDevice.framesOf(0, VelmoEnums.AllSensorData).length, 0)
        }

        function test_inside_the_list_only_flags() {
            setRpmMax(8000)
            var oil = dash.sensors[VelmoEnums.OilPressure_index]
            oil.sensorAutoWarningOffDelay = 0
            openPlain()
            verify(!dialog.autoDisableWarningCheckBox.checked)
            compare(dialog.autoWarningOffTimeSpinBox.value, 30)
            verify(!dialog.autoWarningOffTimeSpinBox.enabled)
            click(dialog.autoDisableWarningCheckBox)
            click(dialog.saveButton)
            compare(oil.sensorAutoWarningOffDelay, 30)
            verify(dash.sensorsHasChanges)
            verify(!dash.commonSettingsHasChanges)
            compare(appliedCount(), 0)
        }

        function test_new_settings_close_without_storing() {
            setRpmMax(8000)
            setLevel(0, 100)
            win.timerDisableAllWarnings.stop()
            openPlain()
            cell(0).field.text = "3.0"
            win.kernel.newConfigDownloadedFromVelmo()
            tryCompare(win.timerDisableAllWarnings, "running", true, 30000)
            dialog = null
            compare(level(0), 100)
            verify(!dash.hasChanges)
        }
    }
}
