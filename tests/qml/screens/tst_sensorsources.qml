import QtQuick
import QtTest
import VELMO

// The sensor sources page on the real kernel and its settings, linked to the
// fake dash: the rows it lists and offers, what a choice stores and sends,
// input conflicts and busy inputs, the pulse and analog pop-ups, and how Back
// and a settings download leave the pop-ups.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The settings checks the kernel finished with the dash in step.
    SignalSpy {
        id: syncs
        target: win.kernel
        signalName: "syncCompletedSignal"
    }

    TestCase {
        id: tc
        name: "SensorSources"
        when: windowShown && win.ready

        property var dash: null
        property var page: null

        readonly property int srcNo: VelmoEnums.InputSourceNo
        readonly property int srcAnalog: VelmoEnums.InputSourceAnalog
        readonly property int srcFreq: VelmoEnums.InputSourceFrequency
        readonly property int srcCustomAnalog: VelmoEnums.InputSourceCustomAnalog
        readonly property int srcCan: VelmoEnums.InputSourceCustomCan

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            dash = DevSettings.dash
            dash.hasChanges = false
            testDevice.clearFrames()
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            closeMessages()
            if (testDevice.refusing)
                linkBack()
        }

        // The link down, and kept down until cleanup: the dash hangs up on
        // every connection (from a live link, so that no answer of the old
        // connection is still on its way).
        function offline() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            testDevice.refusing = true
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
        }
        // The dash answers again; back once the kernel is in step with it
        // and its start is over: nothing left to ask, no busy veil.
        function linkBack() {
            syncs.clear()
            testDevice.refusing = false
            tryVerify(function() {
                return win.kernel.velmoStatus === 1 && syncs.count > 0
                        && testDevice.queued(win.kernel).length === 0 && !win.isBusyOnScreen
            }, 30000)
        }

        // The question and information overlays on the window.
        function messages() {
            var out = win.questionDialogs.filter(function(q) { return q !== null })
            for (var i = win.data.length - 1; i >= 0; --i) {
                var c = win.data[i]
                if (c && c.infoMessageText !== undefined)
                    out.push(c)
            }
            return out
        }
        function closeMessages() {
            var list = messages()
            for (var i = 0; i < list.length; ++i)
                list[i].destroy()
            win.questionDialogs = []
        }

        function open(props) {
            page = win.make(ScreenOpener.url("AllSensorsConfigDialog"), props || {})
            verify(page !== null)
            // Clicks reach the page once it has faded in.
            tryCompare(page, "opacity", 1, 30000)
            return page
        }

        function esc(text) {
            return page.escapeHtml(text)
        }

        function ids() {
            var out = []
            for (var i = 0; i < page.sensorsListModel.count; ++i)
                out.push(page.sensorsListModel.get(i).idd)
            return out
        }

        // A user's click: on the item once the list has laid it out where a
        // user sees it (made is not yet shown).
        function userClick(item) {
            tryVerify(function() { return testScene.uncovered(item) }, 30000)
            mouseClick(item)
        }

        function row(id) {
            var i = ids().indexOf(id)
            verify(i >= 0, "no row for " + id)
            var r = null
            tryVerify(function() { r = page.listOfSensors.itemAtIndex(i); return r !== null }, 30000)
            return r
        }

        function sourceTexts(r) {
            var out = []
            for (var i = 0; i < r.channelTypeModel.count; ++i)
                out.push(r.channelTypeModel.get(i).text)
            return out
        }

        // The user picks a source entry of a row by its text.
        function pickSource(r, text) {
            var i = sourceTexts(r).indexOf(text)
            verify(i >= 0, text)
            r.channelTypeComboBox.currentIndexCache = r.channelTypeComboBox.currentIndex
            r.channelTypeComboBox.currentIndex = i
            r.channelTypeComboBox.activated(i)
        }

        // The user activates entry i of a row's input list.
        function pickInput(r, i) {
            r.channelInComboBox.currentIndexCache = r.channelInComboBox.currentIndex
            r.channelInComboBox.currentIndex = i
            r.channelInComboBox.activated(i)
        }

        function setSource(id, source, index, table) {
            var s = id > 99 ? dash.customSensors[id - 100] : dash.sensors[id]
            s.inputDataSource = source
            s.inputSourceIndex = index
            s.analogTableID = table || 0
        }

        function setCustomAnalogTypes(types) {
            for (var i = 0; i < dash.customAnalogSensors.length; ++i)
                dash.customAnalogSensors[i].sensorType = i < types.length ? types[i] : 0
        }

        function messageWith(text) {
            var list = messages()
            for (var i = 0; i < list.length; ++i) {
                if (list[i].dialogText === text || list[i].infoMessageText === text)
                    return list[i]
            }
            return null
        }

        function test_rows_list_named_custom_sensors_then_builtins_by_group() {
            dash.customSensors[3].customShortName = "Давл. турбо"
            dash.customSensors[0].customShortName = "Датчик А"
            // A named placeholder of the hidden ids still gets no row.
            open()
            compare(ids(), [100, 103, 16, 17, 1, 4, 13, 14, 2, 3, 5, 10, 11, 7, 8, 6, 22, 15, 9, 18, 19])
            compare(page.sensorsListModel.get(0).title, "Датчик А")
            compare(page.listOfSensors.currentIndex, 0)
            compare(page.listOfSensors.cacheBuffer, 50 * AppStyle.basicRowHeight)
        }

        // Every custom sensor named: 51 rows, all of them made by the rebuild
        // (the list keeps 50 rows beyond the visible ones).
        function test_rebuild_with_every_custom_sensor_named() {
            for (var i = 0; i < 32; ++i)
                dash.customSensors[i].customShortName = "Д" + i
            open()
            // The rows beyond the shown ones follow the page's first frame.
            tryVerify(function() { return page.listOfSensors.itemAtIndex(50) !== null }, 30000)
            var started = Date.now()
            page.refreshModel()
            console.log("rebuild of", page.sensorsListModel.count, "rows:", Date.now() - started, "ms")
            compare(page.sensorsListModel.count, 51)
            compare(ids().slice(0, 3), [100, 101, 102])
            for (var r = 0; r < 51; ++r)
                verify(page.listOfSensors.itemAtIndex(r) !== null, "row " + r)
            // The same from an empty list: every row made anew.
            page.sensorsListModel.clear()
            started = Date.now()
            page.refreshModel()
            console.log("all", page.sensorsListModel.count, "rows made anew:", Date.now() - started, "ms")
            compare(page.sensorsListModel.count, 51)
            for (var n = 0; n < 51; ++n)
                verify(page.listOfSensors.itemAtIndex(n) !== null, "row " + n)
        }

        function test_sources_offered_per_sensor_data() {
            return [
                { tag: "rpm", id: 16, has: ["Импульсный датчик"], not: ["Аналоговый датчик", "EGT CAN модуль"] },
                { tag: "speed", id: 17, has: ["Импульсный датчик"], not: ["Аналоговый датчик"] },
                { tag: "oil pressure", id: 1, has: ["Аналоговый датчик"], not: ["Импульсный датчик", "EGT CAN модуль",
                                                                          "Цифровые входы"] },
                { tag: "egt", id: 6, has: ["EGT CAN модуль"], not: ["Расчет из скорости и оборотов"] },
                { tag: "egt 2", id: 22, has: ["EGT CAN модуль"], not: [] },
                { tag: "gear", id: 19, has: ["Расчет из скорости и оборотов", "Цифровые входы"], not: ["EGT CAN модуль"] },
                { tag: "custom group 0", id: 100, has: ["Аналоговый датчик", "Импульсный датчик"], not: [] },
                { tag: "custom group 1", id: 101, has: ["Аналоговый датчик"], not: ["Импульсный датчик"] },
            ]
        }
        function test_sources_offered_per_sensor(data) {
            dash.customSensors[0].customShortName = "А"
            dash.customSensors[1].customShortName = "Б"
            dash.customSensors[1].analogGroup = 1
            open()
            var texts = sourceTexts(row(data.id))
            compare(texts[0], "Нет(другое)")
            compare(texts[texts.length - 1], "CAN")
            for (var i = 0; i < data.has.length; ++i)
                verify(texts.indexOf(data.has[i]) > 0, data.has[i])
            for (var j = 0; j < data.not.length; ++j)
                verify(texts.indexOf(data.not[j]) < 0, data.not[j])
        }

        function test_ecu_entry_follows_the_protocol() {
            var support = dash.sensors[7].ecuProtocolsSupport
            dash.commonSettings.currEcuProtocol = support[0]
            open()
            var ecu = "ECU " + win.kernel.ecuList_Velmo[support[0]].name
            var texts = sourceTexts(row(7))
            compare(texts.filter(function(t) { return t === ecu }).length, 1)
            compare(texts.indexOf(ecu), texts.length - 2)
        }

        // An analog input and a calibration: what is stored where, and the
        // image the apply button sends.
        function test_analog_choice_is_stored_and_applied() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            setCustomAnalogTypes([])
            open()
            var r = row(1)
            pickSource(r, "Аналоговый датчик")
            compare(r.channelInComboBox.visible, true)
            compare(r.infoLabel.text, esc("<- Выберите нужный вход"))
            compare(r.infoLabel.color, Qt.color("red"))
            verify(!dash.sensorsHasChanges)
            pickInput(r, 2)
            verify(page.adcInputSettingsPopUp.isActive)
            verify(page.customBackButtonFunction)
            compare(r.infoLabel.text, esc("Выберите тарировку ->"))
            compare(page.adcInputSettingsPopUp.inputIndex, 2)
            verify(page.adcSensorsListModel.count > 0)
            var title = page.adcSensorsListModel.get(1).title
            page.chooseCalibration(1)
            verify(!page.adcInputSettingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            compare(dash.sensors[1].inputDataSource, srcAnalog)
            compare(dash.sensors[1].inputSourceIndex, 2)
            compare(dash.sensors[1].analogTableID, 1)
            verify(dash.sensorsHasChanges)
            compare(r.infoLabel.text, esc(title))
            compare(r.infoLabel.color, Qt.color("#333"))

            verify(page.applyButtonRight.visible && page.applyButtonRight.enabled)
            // What is applied goes out at once only over a live link.
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            page.applyButtonRight.clicked()
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.AllSensorData).length === 1 }, 30000)
            var payload = testDevice.framesOf(0, VelmoEnums.AllSensorData)[0].data
            compare(payload.length, 1920)
            compare(payload[60 * 1 + 28], 1)   // analogTableID
            compare(payload[60 * 1 + 29], srcAnalog)
            compare(payload[60 * 1 + 30], 2)   // inputSourceIndex
            verify(!page.applyButtonRight.visible)
        }

        function test_apply_sends_the_sections_changed_data() {
            return [
                { tag: "built-in", ids: [1], type: VelmoEnums.AllSensorData },
                { tag: "custom", ids: [100], type: VelmoEnums.AllCustomSensorData },
                { tag: "both", ids: [1, 100], type: VelmoEnums.AllData },
            ]
        }
        function test_apply_sends_the_sections_changed(data) {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            dash.customSensors[0].customShortName = "А"
            for (var i = 0; i < data.ids.length; ++i)
                setSource(data.ids[i], VelmoEnums.InputSourceCustomCan, 0)
            dash.hasChanges = false
            open()
            for (var j = 0; j < data.ids.length; ++j)
                pickSource(row(data.ids[j]), "Нет(другое)")
            for (var k = 0; k < data.ids.length; ++k)
                compare(data.ids[k] > 99 ? dash.customSensors[0].inputDataSource : dash.sensors[1].inputDataSource, srcNo)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            page.applyButtonRight.clicked()
            tryVerify(function() { return testDevice.framesOf(0, data.type).length === 1 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.AllSensorData).length
                    + testDevice.framesOf(0, VelmoEnums.AllCustomSensorData).length
                    + testDevice.framesOf(0, VelmoEnums.AllData).length, 1)
        }

        function test_manual_calibration_sends_table_and_stored_input() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            setCustomAnalogTypes([0, 0, 0, VelmoEnums.ManualCalibration_CustomAnalogType])
            setSource(1, srcCustomAnalog, 7, 3)
            open()
            var r = row(1)
            verify(r.isCalibrationAvailable)
            compare(r.infoLabel.verticalAlignment, Text.AlignTop)
            // An input picked but not stored does not count.
            r.channelInComboBox.currentIndex = 2
            tryVerify(function() { return r.calibrationButton !== null }, 30000)
            userClick(r.calibrationButton)
            verify(r.calibrationButton.isClicked)
            tryVerify(function() { return r.calibrationMinButton.visible }, 30000)
            userClick(r.calibrationMinButton)
            userClick(r.calibrationMaxButton)
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.AnalogCalibrationCommandMax).length === 1 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.AnalogCalibrationCommandMin)[0].parameter, 55)
            compare(testDevice.framesOf(1, VelmoEnums.AnalogCalibrationCommandMax)[0].parameter, 55)
        }

        function test_manual_calibration_offline_and_on_a_bad_input() {
            setCustomAnalogTypes([0, 0, 0, VelmoEnums.ManualCalibration_CustomAnalogType])
            setSource(1, srcCustomAnalog, 11, 3)
            offline()
            open()
            var r = row(1)
            tryVerify(function() { return r.calibrationButton !== null }, 30000)
            mouseClick(r.calibrationButton)
            verify(!r.calibrationButton.isClicked)
            verify(messageWith("Вы не подключены к Velmo") !== null)
            // Stored input 11 is not an input: nothing is sent.
            r.sendCalibration(VelmoEnums.AnalogCalibrationCommandMin)
            compare(testDevice.queued(win.kernel), [])
            dash.sensors[1].inputSourceIndex = 10
            r.sendCalibration(VelmoEnums.AnalogCalibrationCommandMin)
            compare(testDevice.queued(win.kernel), [[1, 7, (3 << 4) | 10]])
            // Offline the kernel drops it unsent and says so.
            tryVerify(function() { return messageWith("Запрос не отправлен, нет связи с устройством.\nПовторите его после подключения") !== null }, 30000)
        }

        function test_fuel_level_averaging_time() {
            dash.commonSettings.fuelLevelApproxTime = 6
            setSource(9, srcCan, 0)
            dash.hasChanges = false
            open()
            var r = row(9)
            verify(r.fuelLevelSettings.visible)
            compare(r.fuelLevelSpinBox.value, 60)
            compare(r.fuelLevelSpinBox.units, "сек")
            verify(!dash.commonSettingsHasChanges)
            r.fuelLevelSpinBox.stepPlus()
            compare(dash.commonSettings.fuelLevelApproxTime, 7)
            verify(dash.commonSettingsHasChanges)
        }

        function test_fuel_level_time_out_of_range_shows_ten_seconds() {
            dash.commonSettings.fuelLevelApproxTime = 61
            setSource(9, srcCan, 0)
            dash.hasChanges = false
            open()
            compare(row(9).fuelLevelSpinBox.value, 10)
            compare(dash.commonSettings.fuelLevelApproxTime, 61)
            verify(!dash.hasChanges)
        }

        function test_stoichiometric_ratio() {
            var support = dash.sensors[7].ecuProtocolsSupport
            dash.commonSettings.currEcuProtocol = support[0]
            setSource(7, VelmoEnums.InputSourceEcu, 0)
            dash.commonSettings.fuelType_stoichiometry = 1400
            dash.hasChanges = false
            open()
            var r = row(7)
            verify(r.stoichiometryLabel.visible)
            verify(!r.infoLabel.visible)
            r.stoichiometryField.text = "14.7"
            compare(dash.commonSettings.fuelType_stoichiometry, 1470)
            verify(dash.commonSettingsHasChanges)
        }

        function test_pulse_coefficient_and_back() {
            var corrections = dash.extra.inputCaptureCorrection
            corrections[2] = 1000
            dash.extra.inputCaptureCorrection = corrections
            setSource(17, srcFreq, 2)
            dash.hasChanges = false
            offline()
            open()
            var r = row(17)
            compare(r.infoLabel.text, "Коеффициент: 1.000")
            userClick(r.configButton)
            verify(page.freqInputSettingsPopUp.isActive)
            compare(page.freqCoeffFloatField.text, "1.000")
            // The panel has slid in (frame by frame: slowly on a busy machine).
            tryCompare(page.freqInputSettingsPopUp, "shown", 1, 30000)
            verify(page.calibrateSpeedBtn.visible)
            verify(!dash.hasChanges)
            page.freqCoeffFloatField.text = "1.25"
            compare(dash.extra.inputCaptureCorrection[2], 1250)
            verify(dash.extraSettingsHasChanges)
            // Offline the speed calibration only explains.
            userClick(page.calibrateSpeedBtn)
            verify(messageWith("нет подключения к Velmo, калибровка возможна только при активном подключении и находясь в движении, со скоростью больше 30 км/ч, удерживая скорость примерно в одном значении") !== null)
            closeMessages()
            tryVerify(function() { return messageWith("нет подключения к Velmo, калибровка возможна только при активном подключении и находясь в движении, со скоростью больше 30 км/ч, удерживая скорость примерно в одном значении") === null }, 30000)
            page.forceActiveFocus()
            // Back closes the pop-up only; a second Back leaves the page.
            mouseClick(page.header.backButton)
            verify(!page.freqInputSettingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            verify(!page._closing)
            mouseClick(page.header.backButton)
            verify(page._closing)
        }

        function test_rpm_pulse_pop_up_has_no_calibration_button() {
            setSource(16, srcFreq, 0)
            open()
            userClick(row(16).configButton)
            verify(page.freqInputSettingsPopUp.isActive)
            verify(!page.calibrateSpeedBtn.visible)
        }

        function test_can_without_enabled_message_falls_back() {
            var messages = dash.extra.customCan.canInMessages
            for (var i = 0; i < messages.length; ++i)
                messages[i].isMessageEnabled = false
            setSource(1, srcAnalog, 2, 0)
            dash.hasChanges = false
            open()
            var r = row(1)
            pickSource(r, "CAN")
            compare(dash.sensors[1].inputDataSource, srcNo)
            compare(dash.sensors[1].inputSourceIndex, 0)
            verify(dash.sensorsHasChanges)
            compare(r.channelTypeComboBox.currentIndex, 0)
            var question = messageWith("Перейти к настройкам CAN фильтров?")
            verify(question !== null)
            compare(question.dialogTitle, "Не настроен ни один CAN Фильтр")
            verify(question.isCancelBtnVisible)
        }

        function test_can_with_one_message_is_stored_at_once() {
            var messages = dash.extra.customCan.canInMessages
            for (var i = 0; i < messages.length; ++i)
                messages[i].isMessageEnabled = i === 5
            open()
            var r = row(1)
            pickSource(r, "CAN")
            compare(dash.sensors[1].inputDataSource, srcCan)
            compare(dash.sensors[1].inputSourceIndex, 5)
            compare(dash.extra.customCan.canAnalogInputs[1].canInMessageIndex, 5)
            verify(dash.extraSettingsHasChanges)
            verify(page.customCanPopup.isActive)
            compare(page.customCanPopup.sensID, 1)
            verify(!page.extraButtonRight.visible)
            compare(page.dialogTitle.text, "Прием <- " + dash.sensors[1].sensorName + " <- CAN ID "
                    + messages[5].getCanIdStr())
            page.customBackButtonAction()
            verify(page.extraButtonRight.visible)
        }

        function test_conflicts_in_stored_settings_show_at_opening() {
            setCustomAnalogTypes([])
            setSource(1, srcAnalog, 2, 0)
            setSource(4, srcAnalog, 2, 0)
            open()
            var a = row(1)
            var b = row(4)
            compare(a.infoLabel.text, esc(a.channelInComboBox.currentText + " занят " + dash.sensors[4].sensorName + "."))
            compare(b.infoLabel.text, esc(b.channelInComboBox.currentText + " занят " + dash.sensors[1].sensorName + "."))
            compare(a.infoLabel.color, Qt.color("red"))
            verify(a.channelInComboBox.focusHighlight)
            verify(page.isHaveConflicts)
            verify(!page.applyButtonRight.enabled)
            // Moving one away ends both.
            pickSource(b, "Нет(другое)")
            page.checkInputsConflictSignal()
            verify(!page.isHaveConflicts)
            verify(page.applyButtonRight.enabled)
            // A rebuild starts from the stored settings again.
            setSource(4, srcCustomAnalog, 2, 0)
            page.refreshModel()
            verify(page.isHaveConflicts)
        }

        function test_analog_input_without_calibration_is_a_conflict() {
            setCustomAnalogTypes([])
            setSource(1, srcAnalog, 7, 0)
            open()
            var r = row(1)
            compare(r.infoLabel.text, esc("нет доступной тарировки, попробуйте другой тип входа или создайте тарировку в пользовательских датчиках."))
            verify(!r.configButton.enabled)
            verify(page.isHaveConflicts)
        }

        function test_busy_pulse_inputs_name_their_owner_data() {
            return [
                { tag: "lamp", lamp: 5, action: -1, suffix: " — занят индикатором: ",
                  conflict: "занят индикатором\n" },
                { tag: "action", lamp: -1, action: 7, suffix: " — занят действием: ", conflict: "занят действием\n" },
                { tag: "missing lamp", lamp: 50, action: -1, suffix: " — занят индикатором: ",
                  conflict: "занят индикатором\n" },
            ]
        }
        function test_busy_pulse_inputs_name_their_owner(data) {
            var item = data.lamp >= 0 ? dash.extra.lamps[data.lamp] : dash.extra.actions[data.action]
            item.inChannelType = VelmoEnums.ChannelType_VelmoInputsState
            item.inChannel = 1
            setSource(16, srcFreq, 1)
            open()
            var owner = data.lamp >= 0 ? page.getLampNameByIndex(data.lamp) : "действие #8"
            if (data.lamp === 50)
                compare(owner, "индикатор #50")
            var r = row(16)
            var entry = r.channelInModel.get(1)
            verify(entry.text.endsWith(data.suffix + owner), entry.text)
            verify(entry.disabled)
            verify(!r.channelInModel.get(0).disabled)
            compare(r.infoLabel.text, esc(entry.text + " " + data.conflict + owner + "."))
            verify(page.isHaveConflicts)
        }

        function test_lamp_zero_does_not_hold_an_input() {
            dash.extra.lamps[0].inChannelType = VelmoEnums.ChannelType_VelmoInputsState
            dash.extra.lamps[0].inChannel = 1
            open()
            verify(!page.getDigitalInputBusyInfo(1).isBusy)
        }

        function test_gear_leaving_digital_inputs_frees_the_gear_lamps() {
            setSource(19, VelmoEnums.InputSourceDigital_IO, 0)
            dash.extra.lamps[37].inChannelType = VelmoEnums.ChannelType_VelmoInputsState
            dash.extra.lamps[37].inChannel = 2
            dash.extra.lamps[44].isPullUp = true
            dash.hasChanges = false
            open()
            var spy = signalSpy.createObject(tc, { target: page, signalName: "digitalInputsBusyStateChanged" })
            pickSource(row(19), "Расчет из скорости и оборотов")
            compare(dash.sensors[19].inputDataSource, VelmoEnums.InputSourceCalculated)
            for (var n = 32; n <= 44; ++n) {
                compare(dash.extra.lamps[n].inChannelType, VelmoEnums.ChannelType_DisabledFunction)
                compare(dash.extra.lamps[n].inChannel, 0)
                verify(!dash.extra.lamps[n].isPullUp)
            }
            verify(dash.extraSettingsHasChanges)
            compare(spy.count, 1)
            // Free already: nothing more.
            pickSource(row(19), "Нет(другое)")
            compare(spy.count, 1)
            spy.destroy()
        }

        function test_analog_calibrations_by_input_data() {
            return [
                { tag: "0-5 V input", input: 3, customs: [0, 1, 3, 5] },
                { tag: "pull-up input", input: 8, customs: [2, 3, 5] },
            ]
        }
        function test_analog_calibrations_by_input(data) {
            setCustomAnalogTypes([1, 2, 3, 4, 5, 6])
            open()
            page.openAdcPopUp(null, 1, data.input)
            var customs = []
            for (var i = 0; i < page.adcSensorsListModel.count; ++i) {
                var e = page.adcSensorsListModel.get(i)
                if (e.isCustomAnalog)
                    customs.push(e.aidd)
            }
            compare(customs, data.customs)
            var first = data.customs[0]
            compare(page.adcSensorsListModel.get(0).title,
                    "Пользовательский датчик #" + (first + 1) + " " + dash.customAnalogSensors[first].name)
        }

        function test_empty_calibration_list_says_so() {
            setCustomAnalogTypes([])
            dash.customSensors[0].customShortName = "А"
            open()
            page.openAdcPopUp(null, 100, 2)
            compare(page.adcSensorsListModel.count, 0)
            verify(page.checkAvailableSensors(dash.customSensors[0], 2) === false)
            var label = null
            for (var i = 0; i < page.adcInputSettingsPopUp.children.length; ++i) {
                if (page.adcInputSettingsPopUp.children[i].text === "Нет ни одной доступной тарировки")
                    label = page.adcInputSettingsPopUp.children[i]
            }
            verify(label !== null)
            tryVerify(function() { return label.visible }, 30000)
        }

        function test_gear_gearbox_table_on_a_5v_input() {
            setCustomAnalogTypes([])
            open()
            page.openAdcPopUp(null, 19, 2)
            var last = page.adcSensorsListModel.get(page.adcSensorsListModel.count - 1)
            compare(last.title, "SAMSONAS секвентальная кпп, 5 передач(5В подключение)")
            compare(last.tableId, 0)
        }

        function test_pop_up_closed_without_choice_leaves_its_row() {
            setCustomAnalogTypes([])
            open()
            var a = row(1)
            var b = row(4)
            var before = [dash.sensors[1].inputDataSource, dash.sensors[1].inputSourceIndex, dash.sensors[1].analogTableID]
            pickSource(a, "Аналоговый датчик")
            pickInput(a, 3)
            verify(page.adcInputSettingsPopUp.isActive)
            page.customBackButtonAction()
            compare(a.channelInComboBox.isSensorChoosed, false)
            pickSource(b, "Аналоговый датчик")
            pickInput(b, 4)
            page.chooseCalibration(0)
            verify(b.channelInComboBox.isSensorChoosed)
            compare(a.channelInComboBox.isSensorChoosed, false)
            compare([dash.sensors[1].inputDataSource, dash.sensors[1].inputSourceIndex, dash.sensors[1].analogTableID],
                    before)
            compare(dash.sensors[4].inputSourceIndex, 4)
        }

        function test_stored_numbers_past_their_lists_data() {
            return [
                { tag: "custom table 40", source: VelmoEnums.InputSourceCustomAnalog, table: 40 },
                { tag: "group table 99", source: VelmoEnums.InputSourceAnalog, table: 99 },
            ]
        }
        function test_stored_numbers_past_their_lists(data) {
            setCustomAnalogTypes([VelmoEnums.RangeTable_CustomAnalogType])
            setSource(1, data.source, 2, data.table)
            open()
            var r = row(1)
            verify(!r.isCalibrationAvailable)
            compare(r.infoLabel.text, esc("Выберите тарировку ->"))
            verify(r.channelInComboBox.isChannelOk)
            verify(r.configButton.enabled)
            userClick(r.configButton)
            verify(page.adcInputSettingsPopUp.isActive)
        }

        function test_can_message_index_past_the_list() {
            dash.extra.customCan.canInMessages[0].isMessageEnabled = true
            setSource(1, srcCan, 0)
            dash.extra.customCan.canAnalogInputs[1].canInMessageIndex = 9
            open()
            compare(row(1).infoLabel.text, "ошибка, настройте CAN фильтры")
        }

        function test_names_in_the_info_text_are_escaped() {
            setCustomAnalogTypes([VelmoEnums.RangeTable_CustomAnalogType])
            dash.customAnalogSensors[0].name = "<b>x</b>"
            setSource(1, srcCustomAnalog, 2, 0)
            open()
            compare(row(1).infoLabel.text, "Пользовательский датчик #1 &lt;b&gt;x&lt;/b&gt;")
        }

        function test_settings_download_closes_pop_up_and_rebuilds() {
            setCustomAnalogTypes([])
            setSource(1, srcAnalog, 2, 0)
            setSource(4, srcAnalog, 2, 0)
            setSource(16, srcFreq, 0)
            open()
            verify(page.isHaveConflicts)
            userClick(row(16).configButton)
            page.listOfSensors.currentIndex = 5
            verify(page.customBackButtonFunction)
            setSource(4, srcNo, 0)
            win.kernel.newConfigDownloadedFromVelmo()
            verify(!page.freqInputSettingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            verify(!page.isHaveConflicts)
            compare(page.listOfSensors.currentIndex, 0)
            compare(page.content.color, Qt.color("#F4F5F7"))
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }
    }
}
