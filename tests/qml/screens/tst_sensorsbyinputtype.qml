import QtQuick
import QtTest
import VELMO

// The sensor list page in its two modes against the real kernel and the fake
// dash: which sensors it lists and in which order, what the rows say, what a
// switch writes and flags, the dialogs a row opens, and that nothing reaches
// the dash before "Применить".
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "SensorsByInputType"
        when: windowShown && win.ready

        property VelmoSettings dash: null
        property var page: null
        // Sensors that never carry a warning.
        readonly property var noWarning: [0, 7, 8, 19, 21, 23, 24, 25]

        // Settings the dash received since init() (data messages); the
        // settings check of the link also reports a change, so it is no measure.
        function appliedCount() { return testDevice.frames().filter(function(f) { return f.action === 0 }).length }

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }
        function init() {
            failOnWarning(/.*/)
            dash = DevSettings.dash
            dash.reloadFromStruct()
            testDevice.clearFrames()
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            dash.reloadFromStruct()
        }

        // A user's click, as the control reports it: a switch flips first.
        function click(control) {
            if (control.checkable) {
                control.toggle()
                control.toggled()
            }
            control.clicked()
        }
        function sensor(id) { return win.kernel.getSensor(id) }
        function open(props) {
            page = win.open("SensorsByInputType", props)
            verify(page)
            return page
        }
        function ids() {
            var out = []
            for (var i = 0; i < page.workingModel.count; ++i)
                out.push(page.workingModel.get(i).idd)
            return out
        }
        function row(id) {
            var list = page.listOfSensors
            list.forceLayout()
            for (var i = 0; i < list.count; ++i) {
                var r = list.itemAtIndex(i)
                if (r && r.idd === id)
                    return r
            }
            return null
        }
        // The newest child of item with the given property, or null.
        function newestWith(item, name) {
            var c = item.children
            for (var i = c.length - 1; i >= 0; --i) {
                if (c[i].hasOwnProperty(name))
                    return c[i]
            }
            return null
        }
        function activateAll() {
            for (var id = 1; id <= 25; ++id) {
                sensor(id).inputDataSource = VelmoEnums.InputSourceAnalog
                sensor(id).inputSourceIndex = 0
            }
        }

        function test_titles_data() {
            return [
                { tag: "warnings", props: { setWarnings: true },
                  title: "Активируйте и настройте предупреждения по желаемым показателям", icon: "alert_white" },
                { tag: "ECU", props: { setEcu: true }, title: "Выберите какие данные получать с ECU",
                  icon: "ecu_white" },
                { tag: "neither", props: {}, title: "Выберите какие данные получать с ECU", icon: "ecu_white",
                  empty: true },
            ]
        }
        function test_titles(data) {
            open(data.props)
            compare(page.dialogTitle.text, data.title)
            verify(page.headerIcon.indexOf(data.icon) > 0)
            verify(!page.applyButtonRight.visible)
            if (data.empty)
                compare(page.workingModel.count, 0)
        }

        function test_warning_rows() {
            activateAll()
            for (var id = 1; id <= 25; ++id)
                sensor(id).isWarningEnable = (id % 3 === 0)
            var s = sensor(VelmoEnums.OilTemp_index)
            s.isWarningEnable = true
            s.isFloat = true
            s.isWarningIfMore = true
            s.warningValueMax = 1234
            s.units = "°C"
            var w = sensor(VelmoEnums.WaterTemp_index)
            w.isFloat = false
            w.isWarningIfMore = false
            w.warningValueMin = 77
            w.units = "°C"
            open({ setWarnings: true })
            var listed = ids()
            for (var i = 0; i < noWarning.length; ++i)
                verify(listed.indexOf(noWarning[i]) < 0, "sensor " + noWarning[i] + " is not listed")
            verify(listed.indexOf(VelmoEnums.OilPressure_index) >= 0)
            verify(listed.indexOf(VelmoEnums.BatteryVolts_index) >= 0)
            // Switched-on rows first.
            var seenOff = false
            for (var j = 0; j < page.workingModel.count; ++j) {
                var on = page.workingModel.get(j).isEnabled
                verify(!(on && seenOff), "row " + j + " on after an off row")
                seenOff = seenOff || !on
            }
            compare(row(VelmoEnums.OilTemp_index).wrnLvl.text, "> 12.34°C")
            compare(row(VelmoEnums.WaterTemp_index).wrnLvl.text, "< 77°C")
            compare(row(VelmoEnums.OilPressure_index).wrnLvl.text, "По таблице")
            compare(row(VelmoEnums.BatteryVolts_index).subTitleText, "Встроенный")
            compare(row(VelmoEnums.OilTemp_index).subTitleText, "Аналоговый 1 Вход 5В, пин "
                    + win.kernel.velmoDescription["analogInputs"]["pin"][0])
            verify(row(VelmoEnums.OilTemp_index).sensorTitle.visible)
        }

        function test_warning_switch_flags_and_waits_for_apply() {
            activateAll()
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = false
            open({ setWarnings: true })
            var r = row(VelmoEnums.WaterTemp_index)
            click(r.enablChkBox)
            verify(s.isWarningEnable)
            verify(dash.sensorsHasChanges)
            click(r.enablChkBox)
            verify(!s.isWarningEnable)
            verify(page.applyButtonRight.visible)
            compare(testDevice.frames().filter(f => f.action === 0).length, 0)
            click(page.applyButtonRight)
            tryVerify(function() { return appliedCount() === 1 }, 30000)
            verify(!page.applyButtonRight.visible)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1, 30000)
        }

        function test_row_click_opens_the_dialog_of_the_sensor_data() {
            return [
                { tag: "engine speed", id: VelmoEnums.EngineRpm_index, has: "maxRpm" },
                { tag: "oil pressure", id: VelmoEnums.OilPressure_index, has: "tableRepeater" },
                { tag: "any other", id: VelmoEnums.WaterTemp_index, has: "currIndex" },
            ]
        }
        function test_row_click_opens_the_dialog_of_the_sensor(data) {
            activateAll()
            sensor(data.id).isWarningEnable = false
            open({ setWarnings: true })
            var r = row(data.id)
            click(r.lBtn)
            compare(newestWith(page, data.has), null)
            click(r.enablChkBox)
            click(r.lBtn)
            var d = newestWith(page, data.has)
            verify(d)
            if (data.has === "currIndex")
                compare(d.currIndex, data.id)
            verify(!d.applyOnSave)
        }

        // A dialog of the page leaves its change for the page's apply button.
        function test_dialog_of_the_page_sends_nothing_until_apply() {
            activateAll()
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = true
            s.isUseShiftLight = false
            open({ setWarnings: true })
            var r = row(VelmoEnums.WaterTemp_index)
            verify(!r.red1.visible)
            click(r.lBtn)
            var d = newestWith(page, "currIndex")
            verify(d)
            click(d.useShiftLight)
            click(d.saveButton)
            verify(s.isUseShiftLight)
            verify(r.red1.visible)
            verify(dash.sensorsHasChanges)
            compare(appliedCount(), 0)
            verify(page.applyButtonRight.visible)
            click(page.applyButtonRight)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1, 30000)
            tryVerify(() => testDevice.framesOf(1, VelmoEnums.CheckSettingsSync).length > 0, 30000)
            compare(testDevice.frames().filter(f => f.action === 0).length, 1)
        }

        function test_new_settings_rebuild_the_list_and_close_its_dialog() {
            activateAll()
            var s = sensor(VelmoEnums.WaterTemp_index)
            s.isWarningEnable = true
            open({ setWarnings: true })
            click(row(VelmoEnums.WaterTemp_index).lBtn)
            var d = newestWith(page, "currIndex")
            verify(d)
            s.isWarningEnable = false
            win.timerDisableAllWarnings.stop()
            win.kernel.newConfigDownloadedFromVelmo()
            tryCompare(win.timerDisableAllWarnings, "running", true, 30000)
            var i = ids().indexOf(VelmoEnums.WaterTemp_index)
            verify(i >= 0)
            verify(!page.workingModel.get(i).isEnabled)
        }

        // ECU mode on a protocol the oil temperature and water temperature
        // support: the first reads the ECU, the second analog input 3.
        function ecuSetup() {
            var protocol = 5
            dash.commonSettings.currEcuProtocol = protocol
            var oil = sensor(VelmoEnums.OilTemp_index)
            var water = sensor(VelmoEnums.WaterTemp_index)
            verify(oil.ecuProtocolsSupport.indexOf(protocol) >= 0)
            verify(water.ecuProtocolsSupport.indexOf(protocol) >= 0)
            oil.inputDataSource = VelmoEnums.InputSourceEcu
            water.inputDataSource = VelmoEnums.InputSourceAnalog
            water.inputSourceIndex = 2
            open({ setEcu: true })
        }

        function test_ecu_switch_off_and_on() {
            ecuSetup()
            var oil = sensor(VelmoEnums.OilTemp_index)
            compare(ids()[0], VelmoEnums.OilTemp_index)
            var r = row(VelmoEnums.OilTemp_index)
            compare(r.subTitleText, "ECU")
            verify(!r.listRightIcon.visible && !r.quickWarning.visible)
            click(r.enablChkBox)
            compare(oil.inputDataSource, VelmoEnums.InputSourceNo)
            verify(dash.sensorsHasChanges)
            click(page.applyButtonRight)
            tryVerify(() => testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.AllSensorData)[0].data[60 * 2 + 29], 0)
            click(r.enablChkBox)
            compare(oil.inputDataSource, VelmoEnums.InputSourceEcu)
            verify(dash.sensorsHasChanges)
            // A click on the row opens nothing.
            click(r.lBtn)
            compare(newestWith(page, "currIndex"), null)
        }

        function test_ecu_reassign_question_data() {
            return [
                { tag: "cancel", accept: false },
                { tag: "accept", accept: true },
            ]
        }
        function test_ecu_reassign_question(data) {
            ecuSetup()
            var water = sensor(VelmoEnums.WaterTemp_index)
            var r = row(VelmoEnums.WaterTemp_index)
            win.lastQuestion = null
            click(r.enablChkBox)
            var q = win.lastQuestion
            verify(q)
            compare(q.dialogTitle, water.sensorName)
            compare(q.dialogText, "Данный показатель уже подключен используя\n" + water.dataSourceName
                    + " #3\n\nХотите переназначить?")
            click(data.accept ? q.okBtn : q.cancelBtn)
            if (data.accept) {
                compare(water.inputDataSource, VelmoEnums.InputSourceEcu)
                verify(dash.sensorsHasChanges)
                verify(r.enablChkBox.checked)
            } else {
                compare(water.inputDataSource, VelmoEnums.InputSourceAnalog)
                verify(!dash.hasChanges)
                verify(!r.enablChkBox.checked)
            }
        }
    }
}
