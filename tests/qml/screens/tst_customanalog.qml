import QtQuick
import QtTest
import VELMO

// The custom analog sensor page against the kernel's own dash settings and
// the fake dash: what the rows store in the settings objects and records,
// the refused type changes, the calibration table, the message "Применить"
// sends, and the raw input panel's request and readings.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "CustomAnalogSensors"
        when: windowShown && win.ready

        property var page: null
        property var dash: DevSettings.dash
        readonly property int recordSize: 304
        readonly property string volts2ohms: "Аналоговый вход №4 уже использует этот датчик,\nнельзя удалить или сменить его тип\nc '0-5В датчик' на 'термистор, варистор'\nЧтобы изменить тип, освободите аналоговый вход"
        readonly property string ohms2volts: "Аналоговый вход №4 уже использует этот датчик,\nнельзя удалить или сменить его тип\nc 'термистор, варистор' на '0-5В датчик'\nЧтобы изменить тип, освободите аналоговый вход"

        function initTestCase() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
        }

        function init() {
            failOnWarning(/.*/)
            closeInfoDialogs()
            dash.reloadFromStruct()
            verify(!dash.hasChanges)
            page = win.open("CustomAnalogSensorDialog", { dash: dash, kernel: win.kernel, window: win })
            verify(page)
        }

        function cleanup() {
            if (page)
                page.destroy()
            page = null
            closeInfoDialogs()
            win.kernel.velmoBoardVer = 4
            dash.reloadFromStruct()
        }

        // ---- helpers

        // The info overlays with a text (the link's busy overlays aside).
        function infoDialogs() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i) {
                var c = win.contentItem.children[i]
                if (c && c.infoMessageText !== undefined && c.infoMessageText !== "" && !c._closing)
                    out.push(c)
            }
            return out
        }
        function closeInfoDialogs() {
            var list = infoDialogs()
            for (var i = 0; i < list.length; ++i)
                list[i].destroy()
        }
        function sensor(i) { return dash.customAnalogSensors[i] }
        function row(i) {
            tryVerify(function() { return page.listOfCustomAnalogSensors.itemAtIndex(i) !== null }, 30000)
            return page.listOfCustomAnalogSensors.itemAtIndex(i)
        }
        // A choice in a row's list as the user makes it.
        function choose(combo, index) {
            combo.currentIndex = index
            combo.activated(index)
        }
        // Gives calibration i a type (through the row) and opens its table.
        function openTable(i, type) {
            var r = row(i)
            choose(r.sensorTypeCombo, type)
            compare(sensor(i).sensorType, type)
            if (r.tableHidden)
                r.showTable.clicked()
            tryCompare(r.sensorAnalogTable, "count", r.shownTableSize, 30000)
            return r
        }
        function line(r, p) {
            tryVerify(function() { return r.sensorAnalogTable.itemAtIndex(p) !== null }, 30000)
            return r.sensorAnalogTable.itemAtIndex(p)
        }
        function point(i, p) { return sensor(i).analogTable[p] }
        function setPoints(i, count) {
            var table = sensor(i).analogTable
            for (var p = 0; p < 32; ++p)
                table[p] = p < count ? [p + 0.5, 100 * p] : [0, 0]
            sensor(i).analogTable = table
        }
        function records(from, to) {
            var out = []
            for (var i = from; i < to; ++i)
                out.push(testSettings.customAnalogRecord(dash, i))
            return out
        }
        function floatBytes(v) {
            var view = new DataView(new ArrayBuffer(4))
            view.setFloat32(0, v, true)
            return [view.getUint8(0), view.getUint8(1), view.getUint8(2), view.getUint8(3)]
        }
        function utf8(s) {
            var bytes = []
            var e = unescape(encodeURIComponent(s))
            for (var i = 0; i < e.length; ++i)
                bytes.push(e.charCodeAt(i))
            return bytes
        }
        // The 32-byte answer of the dash: six u16 millivolt readings, five
        // u32 ohm readings, little-endian.
        function rawPayload(values) {
            var bytes = []
            for (var i = 0; i < values.length; ++i) {
                var width = i < 6 ? 2 : 4
                for (var b = 0; b < width; ++b)
                    bytes.push(Math.floor(values[i] / Math.pow(256, b)) % 256)
            }
            return bytes
        }

        // ---- page frame

        function test_frame_rows_and_the_link_button() {
            compare(page.dialogTitle.text, "Здесь можно добавить свои датчики")
            compare(page.headerIcon, "qrc:/VELMO/images/icons/settings/analog_white.svg")
            compare(page.sensorsModel.count, 20)
            verify(!page.applyButtonRight.visible)
            compare(row(0).rowLabel.text, "1")
            compare(row(19).rowLabel.text, "20")
            compare(row(0).sensorTypeCombo.count, 7)
            compare(page.extraButton, "qrc:/VELMO/images/icons/multimeter_white.svg")
            verify(page.extraButtonRight.visible)

            testDevice.dropClient()
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
            compare(page.extraButton, "")
            verify(!page.extraButtonRight.visible)
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            verify(page.extraButtonRight.visible)
        }

        // Rows with two-digit numbers line up with the one-digit rows.
        function test_rows_line_up() {
            var first = row(0).sensorNameField
            for (var i = 8; i < 11; ++i) {
                var field = row(i).sensorNameField
                compare(field.mapToItem(page, 0, 0).x, first.mapToItem(page, 0, 0).x, "row " + (i + 1))
            }
        }

        function test_rows_edit_their_calibration() {
            var before = records(20, 32)
            var r = row(5)
            var s = sensor(5)
            compare(r.sensorNameField.placeholderText, "без имени")

            r.sensorNameField.text = "Давление"
            compare(s.name, "Давление")
            verify(dash.customAnalogSensorsHasChanges && dash.hasChanges)
            verify(page.applyButtonRight.visible)

            choose(r.sensorTypeCombo, 1)
            compare(s.sensorType, 1)
            compare(r.state, "linearState")
            verify(r.linearAField.visible)
            r.linearAField.text = "1,5"
            compare(s.linearA, 1.5)
            r.linearBField.text = "-2.125"
            compare(s.linearB, -2.125)
            r.linearBField.text = "1.2345"
            compare(s.linearB, -2.125)
            r.linearAField.text = "1000000"
            compare(s.linearA, 1.5)
            verify(Qt.colorEqual(r.linearAField.color, "red"))

            openTable(5, 2)
            compare(r.sensorTableSizeCombo.currentText, String(s.tableSize))
            choose(r.sensorTableSizeCombo, 8)
            compare(s.tableSize, 10)
            tryCompare(r.sensorAnalogTable, "count", 10, 30000)
            choose(r.sensorTableSizeCombo, 30)
            compare(s.tableSize, 32)
            tryCompare(r.sensorAnalogTable, "count", 32, 30000)

            choose(r.sensorTypeCombo, 6)
            verify(r.toleranceField.visible)
            r.toleranceField.text = "65534"
            compare(s.rangeTolerance, 65534)
            r.toleranceField.text = "65535"
            compare(s.rangeTolerance, 65534)
            r.toleranceField.text = "120"
            compare(s.rangeTolerance, 120)

            compare(records(20, 32), before)
        }

        // ---- type changes of a calibration an analog input uses

        function test_used_calibration_keeps_its_kind_data() {
            return [
                { tag: "0-5 V to resistance", from: 2, type: 3, text: volts2ohms },
                { tag: "0-5 V removed", from: 2, type: 0, text: volts2ohms },
                { tag: "0-5 V to CAN", from: 2, type: 5, text: volts2ohms },
                { tag: "0-5 V to linear", from: 2, type: 1, text: "" },
                { tag: "0-5 V to manual", from: 2, type: 4, text: "" },
                { tag: "0-5 V to position", from: 2, type: 6, text: "" },
                { tag: "ohms to 0-5 V", from: 3, type: 2, text: ohms2volts },
                { tag: "ohms removed", from: 3, type: 0, text: ohms2volts },
                { tag: "ohms to CAN", from: 3, type: 5, text: "" },
                { tag: "position to removed", from: 6, type: 0, text: "" },
            ]
        }
        function test_used_calibration_keeps_its_kind(data) {
            var lists = [dash.sensors, dash.customSensors]
            for (var l = 0; l < lists.length; ++l) {
                for (var k = 0; k < lists[l].length; ++k) {
                    if (lists[l][k].inputDataSource === VelmoEnums.InputSourceCustomAnalog)
                        lists[l][k].analogTableID = 9
                }
            }
            var user = dash.sensors[3]
            user.inputDataSource = VelmoEnums.InputSourceCustomAnalog
            user.analogTableID = 2
            user.inputSourceIndex = 4
            verify(dash.getActiveSensorsList().indexOf(user.sensorID) >= 0)
            sensor(2).sensorType = data.from
            page.reloadAll()
            var r = row(2)
            var state = r.state

            choose(r.sensorTypeCombo, data.type)
            if (data.text === "") {
                compare(sensor(2).sensorType, data.type)
                compare(infoDialogs().length, 0)
                verify(dash.customAnalogSensorsHasChanges)
                return
            }
            compare(sensor(2).sensorType, data.from)
            compare(r.sensorTypeCombo.currentIndex, data.from)
            compare(r.state, state)
            verify(!dash.customAnalogSensorsHasChanges)
            var shown = infoDialogs()
            compare(shown.length, 1)
            compare(shown[0].infoMessageText, data.text)
            compare(shown[0].busyTimeout, 0)
        }

        function test_gear_help_closes_itself() {
            var r = openTable(7, 6)
            verify(r.helpButton.visible)
            r.helpButton.clicked()
            var shown = infoDialogs()
            compare(shown.length, 1)
            var help = shown[0]
            compare(help.infoMessageText, page.helpText)
            verify(help.infoMessageText.indexOf("R = -1 или 11\nN = 0\nP = 10\nD = 12\nM = 13") > 0)
            compare(help.busyTimeout, 60000)
            compare(help.hideTimer.interval, 60000)
            verify(help.hideTimer.running)
            // The kernel's busy end leaves it open; its time-out closes it.
            win.kernel.hideBusy()
            compare(infoDialogs().length, 1)
            help.hideTimer.triggered()
            tryVerify(function() { return infoDialogs().length === 0 }, 30000)
        }

        // ---- the calibration table

        function test_table_input_bounds_data() {
            return [
                { tag: "0-5 V top", type: 2, text: "5000", stored: 5000 },
                { tag: "0-5 V above", type: 2, text: "5001", stored: -1 },
                { tag: "ohms", type: 3, text: "999999", stored: 999999 },
                { tag: "ohms 5001", type: 3, text: "5001", stored: 5001 },
                { tag: "CAN", type: 5, text: "999999", stored: 999999 },
                { tag: "position", type: 6, text: "999999", stored: 999999 },
                { tag: "ohms above", type: 3, text: "1000000", stored: -1 },
                { tag: "no sign", type: 6, text: "-5", stored: -1 },
                { tag: "empty", type: 2, text: "", stored: -1 },
            ]
        }
        function test_table_input_bounds(data) {
            setPoints(4, 2)
            var r = openTable(4, data.type)
            var l = line(r, 1)
            compare(l.voltsOrOhmsField.text, "100")
            compare(l.voltsOrOhmsField.placeholderText, r.tableUnits)
            l.voltsOrOhmsField.text = data.text
            compare(point(4, 1)[1], data.stored >= 0 ? data.stored : 100)
            verify(Qt.colorEqual(l.voltsOrOhmsField.color, data.stored >= 0 ? "#1a1a1a" : "red"))
            compare(l.voltsOrOhmsField.backColor, data.text === "" ? "#ff7f7f" : "white")
            compare(point(4, 0), [0.5, 0])
        }

        function test_table_result_bounds_data() {
            return [
                { tag: "comma", text: "1,25", stored: 1.25 },
                { tag: "lowest", text: "-9999", stored: -9999 },
                { tag: "three decimals", text: "-12.125", stored: -12.125 },
                { tag: "below by a half", text: "-9999.5", stored: null },
                { tag: "highest", text: "9999", stored: 9999 },
                { tag: "below", text: "-10000", stored: null },
                { tag: "four decimals", text: "1.2345", stored: null },
            ]
        }
        function test_table_result_bounds(data) {
            setPoints(4, 2)
            var r = openTable(4, 3)
            var l = line(r, 0)
            compare(l.valueField.text, "0.500")
            l.valueField.text = data.text
            compare(point(4, 0)[0], data.stored !== null ? data.stored : 0.5)
            if (data.stored === null)
                verify(Qt.colorEqual(l.valueField.color, "red"))
            compare(point(4, 0)[1], 0)
        }

        function test_range_label_data() {
            return [
                { tag: "1500 ± 100", tolerance: "100", input: "1500", label: "Диапазон от 1400 до 1600" },
                { tag: "50 ± 100", tolerance: "100", input: "50", label: "Диапазон от -50 до 150" },
                { tag: "no tolerance", tolerance: "0", input: "1500", label: "" },
            ]
        }
        function test_range_label(data) {
            var r = openTable(6, 6)
            r.toleranceField.text = data.tolerance
            var l = line(r, 0)
            l.voltsOrOhmsField.text = data.input
            compare(l.rangeLabel.visible, data.label !== "")
            if (data.label !== "")
                compare(l.rangeLabel.text, data.label)
            // Another type hides the labels with the tolerance.
            choose(r.sensorTypeCombo, 3)
            verify(!l.rangeLabel.visible)
        }

        // "65535" typed into the tolerance stores its prefixes while typed;
        // when the edit ends the tolerance from before it comes back, shown
        // with the range, so that an apply never sends a value not seen.
        function test_refused_tolerance_put_back_data() {
            return [
                { tag: "Return", end: "return" },
                { tag: "focus leaves for apply", end: "apply" },
                { tag: "page closes", end: "close" },
            ]
        }
        function test_refused_tolerance_put_back(data) {
            var r = openTable(6, 6)
            var s = sensor(6)
            var f = r.toleranceField
            f.text = "120"
            compare(s.rangeTolerance, 120)
            // Typed as the user does, one character at a time.
            f.forceActiveFocus()
            var typed = "65535"
            for (var i = 1; i <= typed.length; ++i)
                f.text = typed.substring(0, i)
            compare(s.rangeTolerance, 6553)
            if (data.end === "return")
                keyClick(Qt.Key_Return)
            else if (data.end === "apply")
                mouseClick(page.applyButtonRight)
            else
                page.destroyBasicDialog()
            compare(s.rangeTolerance, 120)
            compare(f.text, "120")
            compare(f.refusedNotice, "Допустимые значения: от 0 до 65534")
        }

        function test_smaller_table_keeps_the_hidden_points() {
            setPoints(8, 10)
            sensor(8).tableSize = 10
            var r = openTable(8, 2)
            compare(r.sensorAnalogTable.count, 10)
            choose(r.sensorTableSizeCombo, 2)
            compare(sensor(8).tableSize, 4)
            tryCompare(r.sensorAnalogTable, "count", 4, 30000)
            compare(point(8, 9), [9.5, 900])
            var record = testSettings.customAnalogRecord(dash, 8)
            compare(record[33], 4)
            // The record still holds all 32 points: point 9 at 48 + 9 * 8.
            compare(record.slice(48 + 72, 48 + 80), floatBytes(9.5).concat(floatBytes(900)))

            choose(r.sensorTableSizeCombo, 8)
            tryCompare(r.sensorAnalogTable, "count", 10, 30000)
            for (var p = 4; p < 10; ++p) {
                compare(line(r, p).valueField.text, (p + 0.5).toFixed(3))
                compare(line(r, p).voltsOrOhmsField.text, String(100 * p))
            }
        }

        function test_size_beyond_the_points_is_shown_as_32() {
            sensor(9).tableSize = 40
            sensor(9).sensorType = 3
            page.reloadAll()
            var r = row(9)
            compare(r.sensorTableSizeCombo.currentText, "32")
            r.showTable.clicked()
            tryCompare(r.sensorAnalogTable, "count", 32, 30000)
            verify(line(r, 31) !== null)
            compare(sensor(9).tableSize, 40)
            verify(!dash.customAnalogSensorsHasChanges)
            choose(r.sensorTableSizeCombo, 10)
            compare(sensor(9).tableSize, 12)
            tryCompare(r.sensorAnalogTable, "count", 12, 30000)
        }

        function test_new_settings_rebuild_the_rows_with_tables_closed() {
            var r = openTable(10, 3)
            verify(!r.tableHidden)
            sensor(10).name = "из устройства"
            win.kernel.newConfigDownloadedFromVelmo()
            tryVerify(function() {
                var now = page.listOfCustomAnalogSensors.itemAtIndex(10)
                return now !== null && now !== r
            }, 30000)
            var fresh = row(10)
            verify(fresh.tableHidden)
            compare(fresh.sensorNameField.text, "из устройства")
            compare(fresh.height, AppStyle.basicRowHeight)
        }

        function test_size_below_two_is_raised_at_once() {
            sensor(11).tableSize = 0
            page.reloadAll()
            row(11)
            compare(sensor(11).tableSize, 2)
            verify(dash.customAnalogSensorsHasChanges)
            verify(page.applyButtonRight.visible)
        }

        function test_name_stops_at_the_bytes_the_record_keeps_data() {
            return [
                { tag: "cyrillic", typed: "Ж".repeat(16), shown: "Ж".repeat(15) },
                { tag: "latin and cyrillic", typed: "a" + "Ж".repeat(16), shown: "a" + "Ж".repeat(15) },
                { tag: "latin", typed: "x".repeat(30), shown: "x".repeat(30) },
            ]
        }
        function test_name_stops_at_the_bytes_the_record_keeps(data) {
            var field = row(12).sensorNameField
            field.text = data.typed
            compare(field.text, data.shown)
            compare(sensor(12).name, data.shown)
            var record = testSettings.customAnalogRecord(dash, 12)
            var bytes = utf8(data.shown)
            compare(record.slice(0, bytes.length + 1), bytes.concat([0]))
        }

        // ---- applying

        function test_apply_sends_the_calibrations_once() {
            var s = sensor(3)
            s.sensorType = 2
            s.tableSize = 5
            s.rangeTolerance = 1234
            s.linearA = 1.5
            s.linearB = -2.25
            setPoints(3, 0)
            page.reloadAll()
            var r = openTable(3, 2)
            row(3).sensorNameField.text = "Датчик"
            line(r, 0).valueField.text = "1,25"
            line(r, 0).voltsOrOhmsField.text = "1500"
            verify(page.applyButtonRight.visible)

            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            testDevice.clearFrames()
            page.applyButtonRight.clicked()
            // The settings check follows the data message once the queue is
            // empty; by then every message of the apply has gone out.
            tryVerify(function() {
                var all = testDevice.frames()
                var sent = false
                for (var f = 0; f < all.length; ++f) {
                    if (all[f].action === 0 && all[f].command === VelmoEnums.CustomAnalogSensorsData)
                        sent = true
                    else if (sent && all[f].action === 1 && all[f].command === VelmoEnums.CheckSettingsSync)
                        return true
                }
                return false
            }, 30000)
            var sent = testDevice.framesOf(0, VelmoEnums.CustomAnalogSensorsData)
            compare(sent.length, 1)
            compare(testDevice.framesOf(0, VelmoEnums.AllData).length, 0)
            compare(sent[0].parameter, 255)
            var image = testDevice.unpacked(sent[0].payload)
            compare(image.length, 16588 - 6860)
            var base = 3 * recordSize
            compare(image.slice(base, base + 13), utf8("Датчик").concat([0]))
            compare(image[base + 32], 2)
            compare(image[base + 33], 5)
            compare(image.slice(base + 34, base + 36), [1234 % 256, Math.floor(1234 / 256)])
            compare(image.slice(base + 40, base + 44), floatBytes(1.5))
            compare(image.slice(base + 44, base + 48), floatBytes(-2.25))
            compare(image.slice(base + 48, base + 56), floatBytes(1.25).concat(floatBytes(1500)))
            // Every record as the objects write it; the dash's own bytes aside.
            for (var i = 0; i < 32; ++i) {
                var record = testSettings.customAnalogRecord(dash, i)
                compare(image.slice(i * recordSize, i * recordSize + 36), record.slice(0, 36), "record " + i)
                compare(image.slice(i * recordSize + 40, (i + 1) * recordSize), record.slice(40), "record " + i)
            }
            verify(!dash.hasChanges)
        }

        // ---- the raw input panel

        function test_raw_panel_asks_once_and_lists_the_readings() {
            testDevice.clearFrames()
            page.extraButtonRight.clicked()
            verify(page.customBackButtonFunction)
            verify(page.settingsPopUp.isActive)
            // It slides in from beyond the right edge.
            verify(page.settingsPopUp.x > page.width - page.settingsPopUp.width)
            compare(page.settingsPopUp.width, 650 * AppStyle.pixelScale)
            tryCompare(page.settingsPopUp, "x", page.width - page.settingsPopUp.width, 30000)
            verify(page.closeArea.visible)
            compare(page.rawDataList.opacity, 0.2)
            verify(!page.refreshRawBtn.enabled)
            verify(page.loadingIndicatorElement.visible)
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.GetVelmoADCRawData).length === 1 }, 30000)
            compare(testDevice.framesOf(1, VelmoEnums.GetVelmoADCRawData)[0].parameter, 0)
            verify(!win.isBusyOnScreen)
            compare(infoDialogs().length, 0)

            var readings = [4321, 1125, 0, 65535, 2500, 0, 4700, 2200000, 2200001, 0, 1000]
            var texts = ["4.32 В", "1.13 В", "0.00 В", "65.53 В", "2.50 В", "0.00 В",
                         "4.70 кОм", "2200.00 кОм", "> 2 МОм", "0.00 кОм", "1.00 кОм"]
            testDevice.sendData(VelmoEnums.VelmoAdcRawData_MessageType, 0, rawPayload(readings))
            tryCompare(page.rawListModel, "count", 11, 30000)
            for (var i = 0; i < 11; ++i)
                compare(page.rawListModel.get(i).dataValue, texts[i], "input " + i)
            compare(page.rawListModel.get(0).inputDesc, "1 Вход 5В")
            compare(page.rawListModel.get(6).inputDesc, "1 Вход(с подтяжкой)")
            compare(page.rawDataList.opacity, 1)
            verify(page.refreshRawBtn.enabled)
            verify(!page.loadingIndicatorElement.visible)

            // "Обновить" asks again; an answer of another length keeps the rows.
            page.refreshRawBtn.clicked()
            verify(!page.refreshRawBtn.enabled)
            tryVerify(function() { return testDevice.framesOf(1, VelmoEnums.GetVelmoADCRawData).length === 2 }, 30000)
            testDevice.sendData(VelmoEnums.VelmoAdcRawData_MessageType, 0, rawPayload(readings).slice(0, 30))
            tryVerify(function() { return infoDialogs().length === 1 }, 30000)
            compare(infoDialogs()[0].infoMessageText, "Ошибка #179")
            compare(page.rawListModel.count, 11)
            compare(page.rawListModel.get(7).dataValue, "2200.00 кОм")
            verify(!page.refreshRawBtn.enabled)

            // Back closes the panel and keeps the page; a second Back leaves it.
            closeInfoDialogs()
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            verify(!page.settingsPopUp.isActive)
            verify(!page.customBackButtonFunction)
            verify(!page._closing)
            tryCompare(page.settingsPopUp, "visible", false, 30000)
        }

        function test_raw_panel_pins_follow_the_board_data() {
            return [
                { tag: "board 4", board: 4, pins: ["23", "22", "31"] },
                { tag: "board 3", board: 3, pins: ["BR1 - 9 ", "BR1 - 10", "BR1 - 19"] },
            ]
        }
        function test_raw_panel_pins_follow_the_board(data) {
            win.kernel.velmoBoardVer = data.board
            page.extraButtonRight.clicked()
            testDevice.sendData(VelmoEnums.VelmoAdcRawData_MessageType, 0,
                                rawPayload([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]))
            tryCompare(page.rawListModel, "count", 11, 30000)
            for (var i = 0; i < data.pins.length; ++i)
                compare(page.rawListModel.get(i).pinText, data.pins[i])
            // A click left of the panel closes it.
            mouseClick(page, 10, page.height / 2)
            verify(!page.settingsPopUp.isActive)
        }

        function test_readings_count_other_than_the_pins_change_nothing() {
            page.openRawPanel()
            page.rawDataRecieved([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])
            verify(page.refreshRawBtn.enabled)
            compare(page.rawListModel.count, 0)
        }
    }
}
