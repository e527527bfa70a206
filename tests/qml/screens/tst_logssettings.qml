import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The logging settings overlay against the real kernel and the fake dash:
// how the record opens in the controls, the estimate, the triggers, the
// channel switches, and what one confirmed save writes and sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "LogsSettingsDialog"
        when: windowShown && win.ready

        property var k: win.kernel
        property var ls: DevSettings.dash.commonSettings.logsSettings
        property var s: null

        function init() {
            failOnWarning(/.*/)
            setRecord({})
            DevSettings.dash.hasChanges = false
        }
        function cleanup() {
            H.clearOverlays(win)
            if (H.alive(s))
                s.destroy()
            s = null
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null && H.overlaysLeft(win) === 0 }, 30000)
        }

        // The logging record: these values, the rest as given here.
        function setRecord(v) {
            ls.config = v.config !== undefined ? v.config : 1
            ls.rateHz = v.rateHz !== undefined ? v.rateHz : 10
            ls.maxFilesCount = v.maxFilesCount !== undefined ? v.maxFilesCount : 2
            ls.logFileSizeMB = v.logFileSizeMB !== undefined ? v.logFileSizeMB : 1
            ls.logPauseDelay = v.logPauseDelay !== undefined ? v.logPauseDelay : 5
            ls.logTrigger1SourceId = v.t1 !== undefined ? v.t1 : 0
            ls.logTrigger2SourceId = v.t2 !== undefined ? v.t2 : 0
            ls.trigger1Value = v.v1 !== undefined ? v.v1 : 0
            ls.trigger2Value = v.v2 !== undefined ? v.v2 : 0
            ls.modules = v.modules !== undefined ? v.modules : 0
            ls.stdSensors = v.std !== undefined ? v.std : 0
            ls.customSensors = v.custom !== undefined ? v.custom : 0
        }
        function openSettings() {
            win.showLogsSettingsDialog()
            s = findChild(win, "LogsSettingsDialog")
            verify(s)
            verify(s.inited)
            return s
        }
        function u16(d, at) { return d[at] + 256 * d[at + 1] }
        function u32(d, at) { return (d[at] + 256 * d[at + 1] + 65536 * d[at + 2] + 16777216 * d[at + 3]) }
        // Entries of trigger 1's list whose sensor is or is not two-decimal.
        function sourceOf(isFloat) {
            var m = s.trigger1ListModel
            for (var i = 0; i < m.count; ++i) {
                var sensor = k.getSensor(m.get(i).idd)
                if (sensor && sensor.isFloat === isFloat)
                    return { index: i, idd: m.get(i).idd }
            }
            return null
        }
        function saveConfirmed() {
            s.saveButton.clicked()
            var q = H.last(H.questions(win))
            verify(q)
            q.acceptClicked()
        }

        function test_opening_maps_stored_values_data() {
            return [
                { tag: "count 0", rec: { maxFilesCount: 0 }, control: "logFilesAmountSpinBox", shown: 2, field: "maxFilesCount", saved: 2 },
                { tag: "count 1", rec: { maxFilesCount: 1 }, control: "logFilesAmountSpinBox", shown: 2, field: "maxFilesCount", saved: 2 },
                { tag: "count 25", rec: { maxFilesCount: 25 }, control: "logFilesAmountSpinBox", shown: 20, field: "maxFilesCount", saved: 20 },
                { tag: "size 0", rec: { logFileSizeMB: 0 }, control: "logFileSizeSpinBox", shown: 1, field: "logFileSizeMB", saved: 1 },
                { tag: "size 30", rec: { logFileSizeMB: 30 }, control: "logFileSizeSpinBox", shown: 24, field: "logFileSizeMB", saved: 24 },
                { tag: "rate 30", rec: { rateHz: 30 }, control: "logRateCombo", index: 0, field: "rateHz", saved: 10 },
                { tag: "rate 100", rec: { rateHz: 100 }, control: "logRateCombo", index: 0, field: "rateHz", saved: 10 },
                { tag: "rate 25", rec: { rateHz: 25 }, control: "logRateCombo", index: 1, field: "rateHz", saved: 25 },
                { tag: "rate 50", rec: { rateHz: 50 }, control: "logRateCombo", index: 2, field: "rateHz", saved: 50 },
                { tag: "delay 0", rec: { logPauseDelay: 0 }, control: "logDelayCombo", index: 9, field: "logPauseDelay", saved: 10 },
                { tag: "delay 3", rec: { logPauseDelay: 3 }, control: "logDelayCombo", index: 2, field: "logPauseDelay", saved: 3 },
                { tag: "delay 12 kept", rec: { logPauseDelay: 12 }, control: "logDelayCombo", index: 9, field: "logPauseDelay", saved: 12 },
                { tag: "config 0xE3", rec: { config: 0xE3 }, control: "", field: "config", saved: 0xE3 },
            ]
        }
        function test_opening_maps_stored_values(data) {
            setRecord(data.rec)
            openSettings()
            if (data.shown !== undefined)
                compare(s[data.control].value, data.shown)
            if (data.index !== undefined)
                compare(s[data.control].currentIndex, data.index)
            if (data.tag === "config 0xE3")
                verify(s.logOnOffCheckbox.checked && s.logCloseloopCheckbox.checked)
            saveConfirmed()
            compare(ls[data.field], data.saved)
            verify(!DevSettings.dash.commonSettingsHasChanges)
        }

        function test_rate_list() {
            openSettings()
            compare(s.logRateCombo.count, 3)
            compare([s.logRateCombo.textAt(0), s.logRateCombo.textAt(1), s.logRateCombo.textAt(2)], ["10", "25", "50"])
            compare(s.logDelayCombo.count, 10)
            compare(s.logDelayCombo.textAt(0), "1 сек")
        }

        function test_estimate_data() {
            return [
                { tag: "one sensor, 10 Hz, 2 x 1 MB", rec: { std: 2, rateHz: 10, maxFilesCount: 2, logFileSizeMB: 1 },
                  text: "± вместимость файла  02:54:45  общая  05:49:31" },
                { tag: "GPS only, 50 Hz, 20 x 24 MB", rec: { modules: 4, rateHz: 50, maxFilesCount: 20, logFileSizeMB: 24 },
                  text: "± вместимость файла  01:35:19  общая  31:46:30" },
                { tag: "one sensor, 10 Hz, 20 x 24 MB", rec: { std: 1, rateHz: 10, maxFilesCount: 20, logFileSizeMB: 24 },
                  text: "± вместимость файла  69:54:18  общая  1398:06:04" },
                { tag: "nothing but gain-loss", rec: { modules: 16, rateHz: 50 },
                  text: "± вместимость файла  00:00:00  общая  00:00:00" },
            ]
        }
        function test_estimate(data) {
            setRecord(data.rec)
            openSettings()
            compare(s.estimateLabel.text, data.text)
        }

        function test_estimate_follows_rate_and_not_the_switch() {
            setRecord({ std: 2, rateHz: 10 })
            openSettings()
            var before = s.logFileDuration
            s.logOnOffCheckbox.checked = false
            s.logOnOffCheckbox.checked = true
            compare(s.logFileDuration, before)
            s.logRateCombo.currentIndex = 2
            compare(s.logFileDuration, "00:34:57")
        }

        function test_logging_off_disables_and_saves_bit_cleared() {
            setRecord({ config: 3 })
            openSettings()
            s.logOnOffCheckbox.checked = false
            verify(!s.logCloseloopCheckbox.enabled)
            verify(!s.logFilesAmountSpinBox.enabled && !s.logRateCombo.enabled)
            verify(!s.logTrigger1SourceCombo.enabled && !s.logTrigger2ValueField.enabled)
            verify(!s.listOfSensors.enabled)
            compare(s.listOfSensors.opacity, 0.5)
            saveConfirmed()
            compare(ls.config, 2)
        }

        function test_save_sends_one_common_record() {
            tryCompare(k, "velmoStatus", 1, 30000)
            setRecord({ config: 0xE1, rateHz: 25, maxFilesCount: 7, logFileSizeMB: 9, logPauseDelay: 4,
                        modules: 4, std: 0x00010002, custom: 0x80000001 })
            openSettings()
            var t1 = s.trigger1ListModel.get(Math.min(1, s.trigger1ListModel.count - 1)).idd
            s.logTrigger1SourceCombo.currentIndex = Math.min(1, s.trigger1ListModel.count - 1)
            s.logTrigger2SourceCombo.currentIndex = 1
            var t2 = s.trigger2ListModel.get(1).idd
            s.logTrigger1IfMoreCombo.currentIndex = 1
            s.logTriggersOrAndCombo.currentIndex = 1
            s.logTrigger1ValueField.text = "12"
            s.logTrigger2ValueField.text = "3"
            var scale1 = s.logTrigger1ValueField.floatDec > 0 ? 100 : 1
            var scale2 = s.logTrigger2ValueField.floatDec > 0 ? 100 : 1
            testDevice.clearFrames()
            // Cancel writes nothing.
            s.saveButton.clicked()
            var q = H.last(H.questions(win))
            compare(q.dialogTitle, "Внимание")
            compare(q.dialogText, "при изменении настроек логирования, все файлы логов находящиеся в памяти Velmo будут удалены\n\nесли вы не скачали нужные файлы на компьютер, сделайте это перед изменением настроек логирования")
            q.cancelClicked()
            compare(ls.config, 0xE1)
            compare(ls.trigger1Value, 0)
            verify(!DevSettings.dash.hasChanges)
            verify(H.alive(s))
            saveConfirmed()
            // Earlier saves may still be on their way: this save's message
            // is the one with its file count.
            function ours() {
                return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).filter(function(f) { return f.data[498] === 7 })
            }
            tryVerify(function() { return ours().length === 1 }, 30000)
            var d = ours()[0].data
            compare(d[496], 0xE1 | 4 | 16)
            compare(d[497], 25)
            compare(d[498], 7)
            compare(d[499], 9)
            compare(d[500], 4)
            compare(d[504], t1)
            compare(d[505], t2)
            compare(u16(d, 506), 4)
            compare(u16(d, 508), 12 * scale1)
            compare(u16(d, 510), 3 * scale2)
            compare(u32(d, 512), 0x00010002)
            compare(u32(d, 516), 0x80000001)
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null }, 30000)
            s = null
        }

        function test_closing_without_save_writes_nothing() {
            setRecord({ maxFilesCount: 5 })
            openSettings()
            s.logFilesAmountSpinBox.value = 9
            s.hideThisDialog()
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null }, 30000)
            s = null
            compare(ls.maxFilesCount, 5)
            verify(!DevSettings.dash.hasChanges)
        }

        // --- triggers -------------------------------------------------------------

        function test_float_threshold() {
            openSettings()
            var f = sourceOf(true)
            if (!f)
                skip("no two-decimal sensor in use")
            s.destroy()
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null }, 30000)
            setRecord({ t1: f.idd, v1: 1234, t2: f.idd, v2: 0 })
            openSettings()
            compare(s.logTrigger1SourceCombo.currentIndex, f.index)
            compare(s.logTrigger2SourceCombo.currentIndex, f.index + 1)
            compare(s.logTrigger1ValueField.text, "12.34")
            compare(s.logTrigger2ValueField.text, "0.00")
            compare(s.logTrigger1ValueField.floatTo, 655.35)
            s.logTrigger1ValueField.text = "655.36"
            verify(!s.logTrigger1ValueField.acceptableInput)
            s.logTrigger1ValueField.text = "12.34"
            saveConfirmed()
            compare(ls.trigger1Value, 1234)
        }

        function test_whole_threshold() {
            openSettings()
            var w = sourceOf(false)
            verify(w)
            s.destroy()
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null }, 30000)
            setRecord({ t1: w.idd, v1: 1234 })
            openSettings()
            compare(s.logTrigger1ValueField.text, "1234")
            compare(s.logTrigger1ValueField.floatTo, 15000)
            compare(s.logTrigger2ValueField.text, "0")
            s.logTrigger1ValueField.text = "15001"
            verify(!s.logTrigger1ValueField.acceptableInput)
            s.logTrigger1ValueField.text = "15000"
            saveConfirmed()
            compare(ls.trigger1Value, 15000)
        }

        function test_unknown_source_opens_as_whole_number() {
            setRecord({ t1: 90, v1: 321, t2: 91 })
            openSettings()
            compare(s.logTrigger1ValueField.text.indexOf("321"), 0)
            compare(s.logTrigger1SourceCombo.currentIndex, 0)
            compare(s.logTrigger2SourceCombo.currentIndex, 0)
            compare(s.logTrigger2SourceCombo.currentText, "нет")
            verify(s.inited && s.logOnOffCheckbox.checked)
        }

        function test_trigger_lists() {
            openSettings()
            var a = s.trigger1ListModel, b = s.trigger2ListModel
            compare(b.count, a.count + 1)
            compare(b.get(0).text, "нет")
            compare(b.get(0).idd, 0)
            for (var i = 0; i < a.count; ++i) {
                compare(b.get(i + 1).idd, a.get(i).idd)
                compare(b.get(i + 1).text, a.get(i).text)
            }
        }

        function test_empty_trigger_list_stores_zero() {
            openSettings()
            s.trigger1ListModel.clear()
            s.logTrigger1SourceCombo.currentIndex = -1
            saveConfirmed()
            compare(ls.logTrigger1SourceId, 0)
            tryVerify(function() { return findChild(win, "LogsSettingsDialog") === null }, 30000)
            s = null
        }

        // --- channels -------------------------------------------------------------

        function test_module_rows() {
            openSettings()
            var m = s.sensorAndModulesListModel
            var n = m.count
            verify(n >= 3)
            compare([m.get(n - 3).title, m.get(n - 2).title, m.get(n - 1).title],
                    ["GPS модуль", "GPS Gain-Loss(Дельта)", "Rokta"])
            compare([m.get(n - 3).idd, m.get(n - 2).idd, m.get(n - 1).idd], [202, 204, 203])
            for (var i = 0; i < n - 3; ++i)
                verify(!m.get(i).isModule)
        }

        function test_channel_bits_data() {
            return [
                { tag: "GPS module", idd: 202, field: "modules", value: 4 },
                { tag: "gain-loss", idd: 204, field: "modules", value: 16 },
                { tag: "Rokta", idd: 203, field: "modules", value: 8 },
                { tag: "sensor 5", idd: 5, field: "stdSensors", value: 32 },
                { tag: "custom 131", idd: 131, field: "customSensors", value: 2147483648 },
                { tag: "custom 100", idd: 100, field: "customSensors", value: 1 },
            ]
        }
        function test_channel_bits(data) {
            openSettings()
            s.channelToggled(data.idd, true)
            compare(ls[data.field], data.value)
            verify(s.isChannelLogged(data.idd))
            s.channelToggled(data.idd, false)
            compare(ls[data.field], 0)
        }

        function test_channel_switch_and_recreated_row() {
            openSettings()
            s.isSettingsActive = false
            var before = s.logFileDuration
            var r = findChild(s.listOfSensors, "channel202")
            tryVerify(function() { r = findChild(s.listOfSensors, "channel202"); return r !== null }, 30000)
            verify(!r.checkBox.checked)
            r.checkBox.toggle()
            r.checkBox.toggled()
            compare(ls.modules, 4)
            verify(s.logFileDuration !== before)
            // The switch shows the record's bit, and a row the view builds
            // again writes nothing by itself.
            ls.modules = 0
            verify(!r.checkBox.checked)
            r.checkBox.checked = true
            compare(ls.modules, 0)
        }
    }
}
