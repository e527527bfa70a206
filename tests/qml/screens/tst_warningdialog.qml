import QtQuick
import QtTest
import VELMO

// The warning of one sensor against the real kernel and the fake dash: what
// the dialog shows for each kind of sensor, what Save writes into the sensor,
// the change flags it raises and the one data message that reaches the dash
// when the window's opener opened it.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "WarningDialog"
        when: windowShown && win.ready

        property VelmoSettings dash: null
        property var dialog: null

        SignalSpy { id: applied; target: win.kernel; signalName: "configChangedSignal" }

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        function init() {
            failOnWarning(/.*/)
            dash = DevSettings.dash
            dash.reloadFromStruct()
            win.timerDisableAllWarnings.stop()
            testDevice.clearFrames()
            applied.clear()
        }
        function cleanup() {
            if (dialog)
                dialog.destroy()
            dialog = null
            dash.reloadFromStruct()
        }

        function sensor(id) { return win.kernel.getSensor(id) }
        // Opened from the list page: a child of a page, no apply on Save.
        function openPlain(id) {
            dialog = win.open("WarningDialog", { dash: dash, kernel: win.kernel, currIndex: id })
            verify(dialog)
            return dialog
        }
        // The newest warning overlay the window's opener made, or null.
        function openedByWindow() {
            var c = win.contentItem.children
            for (var i = c.length - 1; i >= 0; --i) {
                if (c[i].hasOwnProperty("currIndex") && c[i].hasOwnProperty("applyOnSave"))
                    return c[i]
            }
            return null
        }
        function dataFrames() { return testDevice.frames().filter(f => f.action === 0) }
        // A user's click, as the control reports it: a switch flips first.
        function click(control) {
            if (control.checkable) {
                control.toggle()
                control.toggled()
            }
            control.clicked()
        }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }
        function save() { click(dialog.saveButton) }

        function test_limits_by_sensor_data() {
            return [
                { tag: "warns above", id: VelmoEnums.OilTemp_index, more: true, showMore: true, showLower: false,
                  moreText: "Если значение выше", lowerText: "Если значение ниже", lowerStep: 1 },
                { tag: "warns below", id: VelmoEnums.OilTemp_index, more: false, showMore: false, showLower: true,
                  moreText: "Если значение выше", lowerText: "Если значение ниже", lowerStep: 1 },
                { tag: "oil pressure from a cell", id: VelmoEnums.OilPressure_index, more: false, showMore: false,
                  showLower: true, moreText: "Если значение выше", lowerText: "Если значение ниже", lowerStep: 1 },
                { tag: "fuel pressure", id: VelmoEnums.FuelPress_index, more: false, showMore: true, showLower: true,
                  moreText: "Допустимая разница с наддувом", lowerText: "Если значение ниже", lowerStep: 1 },
                { tag: "boost, none enabled", id: VelmoEnums.BoostPressure_index, more: true, showMore: false,
                  showLower: true, moreText: "Если значение выше", lowerText: "Мин. наддув для старта(зел. лампы)",
                  lowerStep: 5 },
                { tag: "second boost, first enabled", id: VelmoEnums.BoostPressure_index2, boostOn: true, more: false,
                  showMore: true, showLower: true, moreText: "Если значение выше",
                  lowerText: "Мин. наддув для старта(зел. лампы)", lowerStep: 5 },
                { tag: "custom", id: 100, more: true, showMore: true, showLower: true,
                  moreText: "Если значение выше", lowerText: "Если значение ниже", lowerStep: 1 },
            ]
        }
        function test_limits_by_sensor(data) {
            var s = sensor(data.id)
            s.isFloat = false
            s.isWarningIfMore = data.more
            s.units = "°C"
            sensor(VelmoEnums.BoostPressure_index).inputDataSource = data.boostOn ? VelmoEnums.InputSourceAnalog : 0
            sensor(VelmoEnums.BoostPressure_index2).inputDataSource = 0
            openPlain(data.id)
            compare(dialog.dialogTitle.text, "Настройка предупреждения: " + s.sensorName)
            compare(dialog.ifMoreWarningSpinbox.visible, data.showMore)
            compare(dialog.ifLowerWarningSpinbox.visible, data.showLower)
            compare(dialog.ifMoreLabel.visible, data.showMore)
            compare(dialog.ifLowerLabel.visible, data.showLower)
            compare(dialog.ifMoreLabel.text, data.moreText)
            compare(dialog.ifLowerLabel.text, data.lowerText)
            compare(dialog.ifMoreWarningSpinbox.units, "")
            compare(dialog.ifLowerWarningSpinbox.units, "°C")
            compare(dialog.ifLowerWarningSpinbox.spinStepSize, data.lowerStep)
        }

        function test_auto_hide_data() {
            return [
                { tag: "never", stored: 0, on: false, shown: 30, flip: true, saved: 30, flagged: true },
                { tag: "never, kept", stored: 0, on: false, shown: 30, flip: false, saved: 0, flagged: false },
                { tag: "200 s", stored: 200, on: true, shown: 200, flip: true, saved: 0, flagged: true },
                { tag: "255 loads as 240", stored: 255, on: true, shown: 240, flip: false, saved: 240, flagged: true },
            ]
        }
        function test_auto_hide(data) {
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = true
            s.sensorAutoWarningOffDelay = data.stored
            openPlain(VelmoEnums.WaterTemp_index)
            var check = dialog.autoDisableWarningCheckBox
            compare(check.checked, data.on)
            compare(dialog.autoWarningOffTimeSpinBox.value, data.shown)
            compare(dialog.autoWarningOffTimeSpinBox.enabled, data.on)
            compare(check.text, data.on ? "Автоматически скрывать\nпредупреждение через:"
                                        : "Автоматически скрывать\nпредупреждение")
            if (data.flip) {
                click(check)
                compare(check.checked, !data.on)
                compare(dialog.autoWarningOffTimeSpinBox.enabled, !data.on)
            }
            save()
            compare(s.sensorAutoWarningOffDelay, data.saved)
            compare(testSettings.sensorRecord(s)[41], data.saved)
            compare(dash.sensorsHasChanges, data.flagged)
            compare(applied.count, 0)
        }

        function test_disabled_controls_keep_and_save_their_values() {
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = true
            s.isUseShiftLight = true
            s.isFullscreenWarningEnabled = false
            openPlain(VelmoEnums.WaterTemp_index)
            click(dialog.warningEnableCheckBox)
            verify(!dialog.useShiftLight.enabled && !dialog.isFullScreenWarningCheckBox.enabled)
            verify(!dialog.ifMoreWarningSpinbox.enabled && !dialog.ifLowerWarningSpinbox.enabled)
            verify(dialog.useShiftLight.checked)
            save()
            verify(!s.isWarningEnable)
            verify(s.isUseShiftLight)
            verify(!s.isFullscreenWarningEnabled)
            verify(dash.sensorsHasChanges)
        }

        // A float limit steps in tenths of its unit; the window's opener
        // applies at once and the dash receives the sensors' record.
        function test_float_limit_reaches_the_dash() {
            var id = VelmoEnums.OilTemp_index
            var s = sensor(id)
            s.isFloat = true
            s.isWarningIfMore = true
            s.maxPossibleValue = 300
            s.warningValueMax = 250
            win.warningDialogShow(id)
            dialog = openedByWindow()
            verify(dialog)
            compare(dialog.ifMoreWarningSpinbox.valueText(), "2.50 ")
            click(dialog.ifMoreWarningSpinbox.plusButton)
            compare(dialog.ifMoreWarningSpinbox.valueText(), "2.60 ")
            save()
            compare(s.warningValueMax, 260)
            compare(applied.count, 1)
            verify(!dash.hasChanges)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1, 30000)
            var frame = testDevice.framesOf(0, VelmoEnums.AllSensorData)[0]
            compare(frame.data.length, 1920)
            compare(u16(frame.data, 60 * id + 34), 260)
            // The queue then checks the sync: the one data message stays the only one.
            tryVerify(() => testDevice.framesOf(1, VelmoEnums.CheckSettingsSync).length > 0, 30000)
            compare(dataFrames().length, 1)
        }

        function test_window_opener_sends_the_section_of_the_sensor_data() {
            return [
                { tag: "built-in", id: VelmoEnums.WaterTemp_index, type: VelmoEnums.AllSensorData, at: 60 * 3 },
                { tag: "custom", id: 101, type: VelmoEnums.AllCustomSensorData, at: 60 * 1 },
            ]
        }
        function test_window_opener_sends_the_section_of_the_sensor(data) {
            var s = sensor(data.id)
            s.isWarningEnable = false
            win.warningDialogShow(data.id)
            dialog = openedByWindow()
            verify(dialog)
            click(dialog.warningEnableCheckBox)
            save()
            verify(s.isWarningEnable)
            tryVerify(() => testDevice.framesOf(0, data.type).length === 1, 30000)
            var frame = testDevice.framesOf(0, data.type)[0]
            compare(u16(frame.data, data.at + 2) & 0x08, 0x08)
            tryVerify(() => testDevice.framesOf(1, VelmoEnums.CheckSettingsSync).length > 0, 30000)
            compare(dataFrames().length, 1)
        }

        function test_nothing_changed_sends_nothing() {
            win.warningDialogShow(VelmoEnums.WaterTemp_index)
            dialog = openedByWindow()
            verify(dialog)
            save()
            verify(!dash.hasChanges)
            compare(applied.count, 0)
            tryCompare(win.timerDisableAllWarnings, "running", true, 30000)
            compare(dataFrames().length, 0)
        }

        function test_opened_inside_the_list_only_flags() {
            var s = sensor(100)
            s.isWarningEnable = false
            openPlain(100)
            click(dialog.warningEnableCheckBox)
            save()
            verify(dash.customSensorsHasChanges)
            verify(!dash.sensorsHasChanges)
            verify(dash.hasChanges)
            compare(applied.count, 0)
        }

        function test_new_settings_close_without_storing() {
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = false
            openPlain(VelmoEnums.WaterTemp_index)
            click(dialog.warningEnableCheckBox)
            win.kernel.newConfigDownloadedFromVelmo()
            // Closed: the window hears of it when the dialog is gone.
            tryCompare(win.timerDisableAllWarnings, "running", true, 30000)
            dialog = null
            verify(!s.isWarningEnable)
            verify(!dash.hasChanges)
        }

        function test_no_dialog_for_sensors_without_a_warning_data() {
            return [
                { tag: "gear", id: VelmoEnums.Gear_index },
                { tag: "lap time", id: VelmoEnums.LastLapSensor_index },
                { tag: "no sensor", id: 50 },
            ]
        }
        function test_no_dialog_for_sensors_without_a_warning(data) {
            var before = win.contentItem.children.length
            win.warningDialogShow(data.id)
            compare(win.contentItem.children.length, before)
            compare(openedByWindow(), null)
        }
    }
}
