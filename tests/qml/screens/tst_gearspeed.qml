import QtQuick
import QtTest
import QtPositioning
import VELMO
import "ScreenTestHelpers.js" as H

// The gear settings overlay and the speed calibration overlay on the real
// kernel and the fake dash: what they store in the common record, the
// calibration requests the dash receives, what its answers change, and the
// ways the sensor sources page and the window open them.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    // The dash's calibration answers as the kernel hands them on.
    SignalSpy {
        id: gearAnswers
        target: win.kernel
        signalName: "newGearCalibrationValueRecieved"
    }
    // The settings checks the kernel finished with the dash in step.
    SignalSpy {
        id: syncs
        target: win.kernel
        signalName: "syncCompletedSignal"
    }

    // A position source as the overlay reads one.
    QtObject {
        id: fakeSource
        property int supportedPositioningMethods: PositionSource.SatellitePositioningMethods
        property int sourceError: PositionSource.NoError
        property var position: ({ speed: 0, speedValid: false })
    }

    TestCase {
        id: tc
        name: "GearSpeed"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: null
        property var d: null
        property var page: null

        readonly property string movingGearText: "для калибровки, вы должны находиться в движении на выбранной передаче\n скорость должна превышать 30км/ч, а обороты двигателя выше 1000об/мин"
        readonly property string movingSpeedText: "для калибровки, вы должны находиться в движении\n\nлибо проверьте подключение датчика к нужному порту"

        function init() {
            failOnWarning(/.*/)
            k.loadDefaultAllSettings()
            dash = DevSettings.dash
            dash.hasChanges = false
            AppSettings.gear_settings_isUseDiff = true
            AppSettings.gear_settings_isGearsKnown = true
            gearAnswers.clear()
            fakeSource.supportedPositioningMethods = PositionSource.SatellitePositioningMethods
            fakeSource.sourceError = PositionSource.NoError
            fakeSource.position = { speed: 0, speedValid: false }
            testDevice.clearFrames()
        }
        function cleanup() {
            var list = [findChild(win, "GearSettingsDialog"), findChild(win, "SpeedGpsCalibrationDialog"), d, page]
            for (var i = 0; i < list.length; ++i) {
                if (H.alive(list[i]))
                    list[i].destroy()
            }
            d = null
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return findChild(win, "GearSettingsDialog") === null
                                   && findChild(win, "SpeedGpsCalibrationDialog") === null
                                   && H.overlaysLeft(win) === 0 }, 30000)
            AppSettings.gear_settings_isUseDiff = true
            AppSettings.gear_settings_isGearsKnown = true
            if (testDevice.refusing)
                linkBack()
        }

        function online() { tryCompare(k, "velmoStatus", 1, 30000) }
        // The link down, and kept down until cleanup: the dash hangs up on
        // every connection (from a live link, so that no answer of the old
        // connection is still on its way).
        function offline() {
            online()
            testDevice.refusing = true
            tryCompare(k, "velmoStatus", 0, 30000)
        }
        // The dash answers again; back once the kernel is in step with it
        // and its start is over: nothing left to ask, no busy veil.
        function linkBack() {
            syncs.clear()
            testDevice.refusing = false
            tryVerify(function() {
                return k.velmoStatus === 1 && syncs.count > 0 && queued().length === 0 && !win.isBusyOnScreen
            }, 30000)
        }
        // What the kernel holds for the dash and has not sent.
        function queued() { return testDevice.queued(k) }
        function settingsDataSent() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData) }
        function record() { return testSettings.commonRecord(dash) }
        function u16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8) }
        function u32(bytes, at) { return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16)) + bytes[at + 3] * 16777216 }
        function infoTexts() { return H.infoOverlays(win).map(function(o) { return o.infoMessageText }) }
        function commands(command) {
            return testDevice.framesOf(VelmoEnums.CommandMessage, command).map(function(f) { return f.parameter })
        }
        function choose(combo, index) {
            combo.currentIndexCache = combo.currentIndex
            combo.currentIndex = index
            combo.activated(index)
        }

        // --- gear settings ------------------------------------------------------

        function calculated() {
            dash.sensors[VelmoEnums.Gear_index].inputDataSource = VelmoEnums.InputSourceCalculated
            dash.hasChanges = false
        }
        function openGearByWindow() {
            win.gearSettingsDialogShow()
            d = findChild(win, "GearSettingsDialog")
            verify(d !== null)
            return d
        }
        function openGear() {
            d = win.open("GearSettingsDialog", { dash: dash, kernel: k })
            verify(d !== null)
            return d
        }
        function gearRow(n) {
            var r = null
            tryVerify(function() { r = d.gearsListView.itemAtIndex(n); return r !== null }, 30000)
            tryVerify(function() { return r.ratioValueField.enabled || r.isDiffRow }, 30000)
            return r
        }

        function test_gear_opening_writes_nothing() {
            calculated()
            openGearByWindow()
            verify(d.applyOnSave)
            compare(d.sourceCombo.currentIndex, 1)
            compare(d.gearsListModel.count, 6)
            compare(gearRow(0).ratioValueField.text, "3.900")
            compare(gearRow(5).ratioValueField.text, "0.753")
            compare(d.gearsCountSpinBox.value, 5)
            verify(d.isUseDiff.checked)
            verify(!dash.hasChanges)
        }

        function test_gear_sources_data() {
            return [
                { tag: "none", src: VelmoEnums.InputSourceNo, rows: 2, text: "Не использовать индикатор передачи" },
                { tag: "pulse input: no row", src: VelmoEnums.InputSourceFrequency, rows: 2, text: "Не использовать индикатор передачи" },
                { tag: "analog input 3", src: VelmoEnums.InputSourceAnalog, index: 2, rows: 3, text: "Аналоговый вход #3" },
                { tag: "digital inputs", src: VelmoEnums.InputSourceDigital_IO, rows: 3, text: "Цифровые входы" },
                { tag: "CAN", src: VelmoEnums.InputSourceCustomCan, rows: 3, text: "Custom CAN" },
            ]
        }
        function test_gear_sources(data) {
            var s = dash.sensors[VelmoEnums.Gear_index]
            s.inputDataSource = data.src
            s.inputSourceIndex = data.index || 0
            dash.hasChanges = false
            // The ECU row is there while the dash's protocol delivers a gear.
            var ecu = s.ecuProtocolsSupport.indexOf(Number(dash.commonSettings.currEcuProtocol)) >= 0
            openGearByWindow()
            var texts = []
            for (var i = 0; i < d.inputsListModel.count; ++i)
                texts.push(d.inputsListModel.get(i).text)
            compare(texts.length, data.rows + (ecu ? 1 : 0))
            compare(texts.indexOf("Получать номер передачи с ECU") >= 0, ecu)
            compare(d.sourceCombo.currentIndex, texts.indexOf(data.text))
            verify(!d.isCalculated)
            verify(d.infoLabel.visible)
            verify(!dash.hasChanges)
            choose(d.sourceCombo, 1)
            compare(s.inputDataSource, VelmoEnums.InputSourceCalculated)
            verify(dash.sensorsHasChanges)
            verify(d.isCalculated)
            // The source row written back.
            choose(d.sourceCombo, texts.indexOf(data.text))
            compare(s.inputDataSource, data.src === VelmoEnums.InputSourceFrequency ? VelmoEnums.InputSourceNo : data.src)
        }

        function test_gear_count_and_ratio_bytes() {
            calculated()
            openGearByWindow()
            d.gearsCountSpinBox.value = 6
            compare(u16(record(), 296), 6)
            verify(dash.commonSettingsHasChanges)
            d.gearsCountSpinBox.value = 13
            compare(u16(record(), 296), 12)
            d.gearsCountSpinBox.value = 1
            compare(u16(record(), 296), 2)
            // The list keeps the rows read at opening.
            compare(d.gearsListModel.count, 6)
            var f = gearRow(2).ratioValueField
            f.text = "1"
            compare(u16(record(), 306), 1000)
            f.text = "1.5"
            compare(u16(record(), 306), 1500)
            f.text = "0"
            compare(u16(record(), 306), 1500)
        }

        function test_gear_ratio_field_range_data() {
            return [
                { tag: "65.535 fits", text: "65.535", stored: 65535 },
                { tag: "65.536 does not", text: "65.536", stored: 1955 },
                { tag: "10000 does not", text: "10000", stored: 1955 },
                { tag: "0.001 fits", text: "0.001", stored: 1 },
            ]
        }
        function test_gear_ratio_field_range(data) {
            calculated()
            openGearByWindow()
            var f = gearRow(2).ratioValueField
            f.text = data.text
            compare(u16(record(), 306), data.stored)
            compare(f.acceptableInput, data.stored !== 1955)
        }

        function test_gear_standard_final_drive() {
            calculated()
            dash.commonSettings.diffRatio = 3900
            dash.hasChanges = false
            openGearByWindow()
            var field = gearRow(0).ratioValueField
            verify(field.enabled)
            d.isNoUseDiff.checked = true
            compare(record()[298], 0x3C)
            compare(record()[299], 0x0F)
            verify(dash.commonSettingsHasChanges)
            verify(!AppSettings.gear_settings_isUseDiff)
            verify(!field.enabled)
            tryCompare(field, "opacity", 0.5, 30000)
            compare(field.text, "3.900")
        }

        function test_gear_calibration_requests() {
            calculated()
            online()
            AppSettings.gear_settings_isGearsKnown = false
            openGearByWindow()
            var r = gearRow(3)
            tryVerify(function() { return r.calibrateGearButton.visible }, 30000)
            verify(!gearRow(0).calibrateGearButton.visible)
            testDevice.clearFrames()
            r.calibrateGearButton.clicked()
            tryVerify(function() { return commands(VelmoEnums.GearCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.GearCalibration), [3])
            // The wheel: a gear choice first, row 0 only keeps it open.
            d.wheelButton.clicked()
            verify(d.gearSelect.visible)
            compare(d.gearSelectModel.count, 6)
            compare(d.gearSelectModel.get(0).text, "Выберите передачу, по которой калибровать размер колеса")
            compare(d.gearSelectModel.get(2).text, " по 2 передаче")
            choose(d.gearSelect, 0)
            verify(d.gearSelect.visible)
            choose(d.gearSelect, 2)
            verify(!d.gearSelect.visible)
            tryVerify(function() { return commands(VelmoEnums.AllGearsCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.AllGearsCalibration), [2])
            d.wheelButton.clicked()
            compare(d.gearSelect.currentIndex, 0)
        }

        function test_gear_offline_queues_nothing() {
            calculated()
            AppSettings.gear_settings_isGearsKnown = false
            offline()
            openGear()
            gearRow(2).calibrateGearButton.clicked()
            d.wheelButton.clicked()
            verify(!d.gearSelect.visible)
            compare(queued(), [])
            tryVerify(function() { return H.infoOverlays(win).length === 2 }, 30000)
            compare(infoTexts()[0], d.offlineText)
        }

        function test_gear_answers_from_the_dash() {
            calculated()
            online()
            openGearByWindow()
            compare(u16(record(), 304 + 4), 1310)
            testDevice.sendCommandWith(VelmoEnums.GearCalibration, 1320, 3)
            tryVerify(function() { return u16(record(), 304 + 4) === 1320 }, 30000)
            verify(dash.commonSettingsHasChanges)
            compare(H.infoOverlays(win).length, 0)
            // The wheel answer is stored and, opened by the window, applied.
            testDevice.clearFrames()
            testDevice.sendCommandWith(VelmoEnums.AllGearsCalibration, 123456, 4)
            tryVerify(function() { return infoTexts().indexOf("Калибровка с учетом колеса, по 4 передаче произведена успешно") >= 0 }, 30000)
            compare(u32(record(), 300), 123456)
            verify(!dash.hasChanges)
            tryVerify(function() { return settingsDataSent().length === 1 }, 30000)
            compare(u32(settingsDataSent()[0].data, 300), 123456)
            // A failed calibration: the kernel's text, nothing stored.
            testDevice.sendCommandWith(VelmoEnums.GearCalibration, 0, 2)
            tryVerify(function() { return infoTexts().indexOf(tc.movingGearText) >= 0 }, 30000)
            compare(u16(record(), 306), 1955)
        }

        function test_gear_answers_outside_the_box_data() {
            return [
                { tag: "gear 0", num: 0, value: 1000 },
                { tag: "gear above the count", num: 6, value: 1000 },
                { tag: "above 16 bits", num: 2, value: 65536 },
            ]
        }
        function test_gear_answers_outside_the_box(data) {
            calculated()
            online()
            openGear()
            var before = record()
            testDevice.sendCommandWith(VelmoEnums.GearCalibration, data.value, data.num)
            tryCompare(gearAnswers, "count", 1, 30000)
            compare(gearAnswers.signalArguments[0][0], data.num)
            compare(record(), before)
            verify(!dash.hasChanges)
        }

        function test_gear_save_and_reload() {
            calculated()
            online()
            openGear()
            d.gearsCountSpinBox.value = 7
            d.saveButton.clicked()
            // Applied: the change is the kernel's, and the dash is sent it once.
            verify(!dash.hasChanges)
            tryVerify(function() { return settingsDataSent().length === 1 }, 30000)
            compare(u16(settingsDataSent()[0].data, 296), 7)
            tryVerify(function() { return findChild(win, "GearSettingsDialog") === null }, 30000)
            openGear()
            k.newConfigDownloadedFromVelmo()
            tryVerify(function() { return findChild(win, "GearSettingsDialog") === null }, 30000)
        }

        function test_gear_help_text() {
            calculated()
            openGear()
            d.helpButton.clicked()
            tryVerify(function() { return H.infoOverlays(win).length === 1 }, 30000)
            var t = infoTexts()[0]
            compare(t.split("\n\n\n").length, 6)
            verify(t.endsWith("Двигаться во время калибровки нужно равномерно, удерживая скорость и обороты примерно в одном значении\n"))
            verify(t.indexOf("нажав на кнопку \"Калибровать по передаче, размер колеса\" находясь в движении") > 0)
        }

        // --- the sensor sources page opens both overlays -------------------------

        function openSources() {
            page = win.make(ScreenOpener.url("AllSensorsConfigDialog"), { kernel: k })
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
        }
        function sourceRow(id) {
            var i = -1
            for (var n = 0; n < page.sensorsListModel.count; ++n) {
                if (page.sensorsListModel.get(n).idd === id)
                    i = n
            }
            verify(i >= 0)
            var r = null
            page.listOfSensors.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { r = page.listOfSensors.itemAtIndex(i); return r !== null }, 30000)
            // Made is not yet shown: the list lays the row out in view on a
            // later frame, and a click reaches only what a user can see.
            tryVerify(function() { return testScene.uncovered(r.configButton) }, 30000)
            return r
        }

        function test_sources_page_opens_the_gear_settings() {
            calculated()
            openSources()
            mouseClick(sourceRow(VelmoEnums.Gear_index).configButton)
            d = findChild(win, "GearSettingsDialog")
            verify(d !== null)
            verify(d.isFromAllSensorsConfigDialog)
            verify(!d.sourceCombo.visible)
            verify(!d.infoLabel.visible)
            d.gearsCountSpinBox.value = 8
            d.saveButton.clicked()
            // The page's own apply button sends it.
            verify(dash.commonSettingsHasChanges)
            tryVerify(function() { return findChild(win, "GearSettingsDialog") === null }, 30000)
        }

        function test_sources_page_opens_the_speed_calibration() {
            online()
            dash.sensors[VelmoEnums.Speed_index].inputDataSource = VelmoEnums.InputSourceFrequency
            dash.sensors[VelmoEnums.Speed_index].inputSourceIndex = 2
            dash.hasChanges = false
            openSources()
            mouseClick(sourceRow(VelmoEnums.Speed_index).configButton)
            tryCompare(page.freqInputSettingsPopUp, "isActive", true, 30000)
            // The panel slides in frame by frame; a busy machine draws them slowly.
            tryCompare(page.freqInputSettingsPopUp, "shown", 1, 30000)
            mouseClick(page.calibrateSpeedBtn)
            var s = findChild(win, "SpeedGpsCalibrationDialog")
            verify(s !== null)
            compare(s.portN, 2)
            d = s
        }

        // --- speed calibration ---------------------------------------------------

        function openSpeed(props) {
            var p = { kernel: k, positionSource: fakeSource }
            for (var key in props)
                p[key] = props[key]
            d = win.open("SpeedGpsCalibrationDialog", p)
            verify(d !== null)
            return d
        }

        function test_speed_manual_mode_sends_60() {
            online()
            fakeSource.supportedPositioningMethods = PositionSource.NoPositioningMethods
            openSpeed({ portN: 1 })
            verify(!d.isGpsAvailable)
            compare(d.titleLabel.text, "калибровка датчика скорости")
            compare(d.leftLabel.text, "встроенный gps не найден")
            verify(d.calibrateButton.enabled)
            d.calibrateButton.clicked()
            tryVerify(function() { return commands(VelmoEnums.SpeedSensor_2_GpsCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.SpeedSensor_2_GpsCalibration), [60])
            verify(H.alive(d))
        }

        function test_speed_gps_mode_data() {
            return [
                { tag: "16.9 m/s", speed: 16.9, valid: true, kmh: 61 },
                { tag: "16.8 m/s", speed: 16.8, valid: true, kmh: 60 },
                { tag: "no valid speed", speed: 16.8, valid: false, kmh: 0 },
            ]
        }
        function test_speed_gps_mode(data) {
            online()
            openSpeed({ portN: 0 })
            verify(d.isGpsAvailable)
            compare(d.titleLabel.text, "калибровка датчика скорости по GPS с мобильного телефона")
            verify(!d.calibrateButton.enabled)
            fakeSource.position = { speed: data.speed, speedValid: data.valid }
            compare(d.currGpsSpeed, data.kmh)
            compare(d.leftLabel.text, String(data.kmh))
            compare(d.calibrateButton.enabled, data.kmh > 0)
            if (data.kmh === 0)
                return
            d.calibrateButton.clicked()
            tryVerify(function() { return commands(VelmoEnums.SpeedSensor_1_GpsCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.SpeedSensor_1_GpsCalibration), [data.kmh])
        }

        function test_speed_source_error_on_desktop_is_manual() {
            online()
            openSpeed({})
            verify(d.isGpsAvailable)
            fakeSource.sourceError = PositionSource.UnknownSourceError
            fakeSource.sourceError = PositionSource.NoError
            verify(!d.isGpsAvailable)
            d.calibrateButton.clicked()
            tryVerify(function() { return commands(VelmoEnums.SpeedSensor_1_GpsCalibration).length === 1 }, 30000)
            compare(commands(VelmoEnums.SpeedSensor_1_GpsCalibration), [60])
        }

        function test_speed_answers() {
            online()
            fakeSource.supportedPositioningMethods = PositionSource.NoPositioningMethods
            openSpeed({ portN: 3 })
            testDevice.sendCommandWith(VelmoEnums.SpeedSensor_4_GpsCalibration, 0, 3)
            tryVerify(function() { return infoTexts().indexOf(tc.movingSpeedText) >= 0 }, 30000)
            verify(H.alive(d))
            // Any input's correction closes it.
            testDevice.sendCommandWith(VelmoEnums.SpeedSensor_1_GpsCalibration, 1020, 0)
            tryVerify(function() { return findChild(win, "SpeedGpsCalibrationDialog") === null }, 30000)
        }

        function test_speed_settings_download_closes() {
            openSpeed({})
            k.newConfigDownloadedFromVelmo()
            tryVerify(function() { return findChild(win, "SpeedGpsCalibrationDialog") === null }, 30000)
        }
    }
}
