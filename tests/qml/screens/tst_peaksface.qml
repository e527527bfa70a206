import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The peaks face in the dash preview against the real kernel and the fake
// dash: the grid and header row for each cell count, the title, the peaks
// and MIN / MAX lines, switched-off positions and ids without a sensor,
// what a click opens and what a choice in the picker stores and sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }
    FaceFixture { id: fx; window: win }

    TestCase {
        name: "PeaksFace"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var stack: null
        property var childrenBefore: []

        function init() {
            failOnWarning(/.*/)
            tryCompare(k, "velmoStatus", 1, 30000)
            fx.keep()
            childrenBefore = Array.prototype.slice.call(win.contentItem.children)
            k.curSkinNum = 0
            k.curSkinMode = 3
            stack = win.open("DashLumoSkin")
            verify(stack)
            tryVerify(function() { return face() !== null && face().objectName === "dashLumoPeaks" && !stack.busy }, 30000)
            win.openerCalls = []
        }
        function cleanup() {
            var opened = Array.prototype.slice.call(win.contentItem.children).filter(function(c) {
                return childrenBefore.indexOf(c) < 0
            })
            for (var i = 0; i < opened.length; ++i)
                opened[i].destroy()
            H.clearOverlays(win)
            if (stack)
                stack.destroy()
            stack = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            win.timerDisableAllWarnings.stop()
            fx.restore()
            k.curSkinMode = 0
        }

        function face() { return stack ? stack.currentItem : null }
        function part(name) { return findChild(face(), name) }
        function cell(i) { return face().sensorsRepeater.itemAt(i) }
        function header(i) { return face().tableHeaderRepeater.itemAt(i) }
        function near(a, b) { return Math.abs(a - b) < 0.02 }
        function label(item, name) { return findChild(item, name) }

        function test_grid_for_each_count_data() {
            return [
                { tag: "15", count: 15, columns: 5, rows: 3, w: 230, h: 161, headerY: 120, header: 180, top: 309.66 },
                { tag: "12", count: 12, columns: 4, rows: 3, w: 288, h: 158, headerY: 120, header: 180, top: 309.48 },
                { tag: "8", count: 8, columns: 4, rows: 2, w: 288, h: 172, headerY: 137.2, header: 172, top: 382.6 },
                { tag: "6", count: 6, columns: 3, rows: 2, w: 384, h: 192, headerY: 158.4, header: 192, top: 383.2 },
            ]
        }
        function test_grid_for_each_count(data) {
            var ids = fx.enabledIds()
            for (var p = 0; p < 15; p++)
                fx.setPosition(3, p, ids[p % ids.length])
            // Filled before the count changes: a new layout fills its new cells itself.
            face().updateAll()
            var before = cell(0)
            fx.setCount(3, data.count)
            var grid = part("sensorRepeaterGrid")
            compare(grid.columns, data.columns)
            compare(grid.rows, data.rows)
            compare(face().sensorsRepeater.count, data.count)
            compare(grid.cellWidth, data.w)
            compare(grid.cellHeight, data.h)
            compare(grid.x, 64)
            compare(grid.width, 1152)
            verify(near(grid.y, data.top), "grid top " + grid.y)
            compare(grid.height, data.h * data.rows)
            verify(near(part("topLine").y, data.headerY), "header row y " + part("topLine").y)
            compare(part("topLine").height, data.header)
            compare(part("linesRepeater").count, data.rows)
            for (var i = 0; i < data.count; i++) {
                compare(cell(i).skinPos, i)
                compare(cell(i).sensID, ids[i % ids.length], "cell " + i)
                compare(cell(i).width, data.w)
                // No level bars on this face.
                compare(label(cell(i), "valueRect"), null)
            }
            if (data.count !== 12)
                verify(cell(0) !== before)
            compare(header(3).sensID, VelmoEnums.Speed_index)
        }

        // A count above the cells present (no layout of its own) fills every
        // cell present and goes on with the header row.
        function test_a_count_above_the_cells_present_fills_them_all() {
            var ids = fx.enabledIds()
            for (var p = 0; p < 20; p++)
                fx.setPosition(3, p, ids[p % ids.length])
            fx.setCount(3, 20)
            k.skinModeChanged(3)
            tryVerify(function() { return face() !== null && !stack.busy && face().tableCellsCount === 20 }, 30000)
            compare(face().sensorsRepeater.count, 15)
            for (var i = 0; i < 15; i++)
                compare(cell(i).sensID, ids[i % ids.length], "cell " + i)
            compare(header(1).sensID, VelmoEnums.EngineRpm_index)
            compare(header(3).sensID, VelmoEnums.Speed_index)
        }

        function test_header_row() {
            var xs = [0, 460, 690, 920]
            var ws = [460, 230, 230, 230]
            var ids = [0, VelmoEnums.EngineRpm_index, VelmoEnums.ThrottleLevel_index, VelmoEnums.Speed_index]
            for (var i = 0; i < 4; i++) {
                var h = header(i)
                compare(h.x, xs[i])
                compare(h.width, ws[i])
                compare(h.height, part("topLine").height)
                compare(h.sensID, ids[i])
                compare(h.isValueLevelVisible, false)
                if (i > 0) {
                    compare(h.sensorMaxValue, k.getSensor(ids[i]).warningValueMax)
                    compare(label(h, "valueLabel").text, String(k.getSensor(ids[i]).warningValueMax).substring(0, 5))
                }
            }
            compare(header(0).sensorName, "")
            compare(header(2).sensorUnits, k.getSensor(VelmoEnums.ThrottleLevel_index).units)
            compare(header(1).sensorUnits, "")
        }

        function test_title_follows_the_language() {
            var title = label(header(0), "valueLabel")
            dash.commonSettings.isRu = 1
            compare(title.text, "Пиковые значения")
            dash.commonSettings.isRu = 0
            compare(title.text, "Peak values")
            compare(title.color, Qt.color("white"))
            compare(title.font.pixelSize, Math.floor(0.08 * 460))
        }

        function test_header_peaks_follow_the_settings() {
            fx.setSensor(VelmoEnums.Speed_index, "warningValueMax", 123)
            k.configChangedSignal()
            compare(header(3).sensorMaxValue, 123)
        }

        function test_min_max_lines_data() {
            return [
                { tag: "oil pressure", id: VelmoEnums.OilPressure_index, minMax: true },
                { tag: "fuel pressure", id: VelmoEnums.FuelPress_index, minMax: true },
                { tag: "battery", id: VelmoEnums.BatteryVolts_index, minMax: true },
                { tag: "acceleration x", id: VelmoEnums.GSensorX_index, minMax: true },
                { tag: "acceleration y", id: VelmoEnums.GSensorY_index, minMax: true },
                { tag: "acceleration z", id: VelmoEnums.GSensorZ_index, minMax: true },
                { tag: "custom", id: 100, minMax: true },
                { tag: "engine speed", id: VelmoEnums.EngineRpm_index, minMax: false },
            ]
        }
        function test_min_max_lines(data) {
            // The sensor gets an input, so that it is switched on.
            fx.setSensor(data.id, "inputDataSource", VelmoEnums.InputSourceAnalog)
            if (data.id >= 100 && k.getSensor(data.id).customShortName === "")
                fx.setSensor(data.id, "customShortName", "C100")
            verify(k.getSensor(data.id).enable)
            fx.setPosition(3, 2, data.id)
            fx.setSensor(data.id, "isFloat", false)
            fx.setSensor(data.id, "warningValueMax", 4321)
            fx.setSensor(data.id, "warningValueMin", 12)
            face().updateAll()
            var c = cell(2)
            compare(c.sensID, data.id)
            compare(c.showMinMax, data.minMax)
            compare(label(c, "minMax").visible, data.minMax)
            compare(label(c, "valueLabel").visible, !data.minMax)
            if (data.minMax) {
                compare(label(c, "minValueLabel").text, "12")
                compare(label(c, "maxValueLabel").text, "4321")
            } else {
                compare(label(c, "valueLabel").text, "4321")
            }
        }

        function test_values_data() {
            return [
                { tag: "float 1234", float: true, warn: 1234, text: "12.3" },
                { tag: "float 5", float: true, warn: 5, text: "0.05" },
                { tag: "float 100", float: true, warn: 100, text: "1" },
                { tag: "whole cut to four", float: false, warn: 12345, text: "1234" },
                { tag: "whole", float: false, warn: 8000, text: "8000" },
            ]
        }
        function test_values(data) {
            verify(k.getSensor(13).enable)
            fx.setPosition(3, 0, 13)
            fx.setSensor(13, "isFloat", data.float)
            // The upper value is the peak whichever way the sensor warns.
            fx.setSensor(13, "isWarningIfMore", false)
            fx.setSensor(13, "warningValueMax", data.warn)
            fx.setSensor(13, "warningValueMin", 3)
            face().updateAll()
            // Values appear at once.
            compare(label(cell(0), "valueLabel").text, data.text)
        }

        // A switched-off position shows sensor 0's name, units and values,
        // without MIN and MAX lines.
        function test_switched_off_position_shows_sensor_0() {
            var none = k.getSensor(0)
            fx.setSensor(VelmoEnums.OilPressure_index, "inputDataSource", VelmoEnums.InputSourceAnalog)
            fx.setPosition(3, 0, VelmoEnums.OilPressure_index)
            face().updateAll()
            verify(cell(0).showMinMax)
            fx.switchOff(VelmoEnums.OilPressure_index)
            k.configChangedSignal()
            compare(cell(0).sensID, 0)
            verify(!cell(0).showMinMax)
            compare(cell(0).sensorName, none.shortSensorName)
            compare(cell(0).sensorUnits, none.units)
            if (none.isFloat)
                compare(cell(0).sensorMaxValueFloat, none.warningValueMax / 100)
            else
                compare(cell(0).sensorMaxValue, none.warningValueMax)
        }

        // An id that finds no sensor is filled like a switched-off position,
        // and the fill goes on with the next cells and the header row.
        function test_an_id_without_a_sensor_is_filled_as_switched_off() {
            verify(k.getSensor(60) === null)
            fx.setCount(3, 12)
            fx.setPosition(3, 0, 60)
            fx.setPosition(3, 1, 13)
            fx.setPosition(3, 11, 16)
            fx.setSensor(VelmoEnums.Speed_index, "warningValueMax", 234)
            face().updateAll()
            compare(cell(0).sensID, 0)
            compare(cell(1).sensID, 13)
            compare(cell(11).sensID, 16)
            compare(header(3).sensorMaxValue, 234)
        }

        function test_a_click_on_a_cell_opens_the_picker() {
            var c = cell(4)
            c.mouseArea.clicked(null)
            compare(win.openerCalls, [["sensorMenuShow", 4, 0xFFDFFFFF, 0xFFFFFFFF, true]])
            verify(c.warningActive)
            verify(findChild(win, "SensorMenu"))
            tryVerify(function() { return label(c, "bckG").opacity > 0.3 }, 30000)
        }

        function test_a_click_on_a_header_cell_data() {
            return [
                { tag: "title", index: 0, call: null },
                { tag: "engine speed", index: 1, call: ["showRpmWarningDialog"] },
                { tag: "throttle", index: 2, call: ["warningDialogShow", VelmoEnums.ThrottleLevel_index] },
                { tag: "speed", index: 3, call: ["warningDialogShow", VelmoEnums.Speed_index] },
            ]
        }
        function test_a_click_on_a_header_cell(data) {
            var h = header(data.index)
            h.mouseArea.clicked(null)
            compare(win.openerCalls, data.call ? [data.call] : [])
            compare(h.warningActive, data.call !== null)
            compare(label(h, "bckG").opacity, data.call ? 0.9 : 0)
        }

        function test_a_choice_reaches_the_dash_and_the_face() {
            fx.setPosition(3, 2, 0)
            face().updateAll()
            testDevice.clearFrames()
            cell(2).mouseArea.clicked(null)
            var picker = findChild(win, "SensorMenu")
            verify(picker)
            waitForRendering(picker)
            var entry = findChild(picker.listView, "entry_13")
            verify(entry && entry.visible && entry.enabled)
            mouseClick(entry)
            compare(dash.skinsPos[0][3][2], 13)
            compare(cell(2).sensID, 13)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.SkinsPosData).length > 0 }, 30000)
            var frames = testDevice.framesOf(0, VelmoEnums.SkinsPosData)
            compare(frames.length, 1)
            compare(frames[0].data[3 * 34 + 2], 13)
        }

        function test_a_settings_file_with_every_position_filled() {
            var ids = fx.enabledIds()
            var filled = []
            for (var p = 0; p < 15; p++)
                filled.push(ids[(p + 2) % ids.length])
            var before = face()
            fx.loadAsFile(3, filled, "every-peak.velmo7")
            // The file's default mode brings a new face.
            tryVerify(function() { return face() !== before && !stack.busy }, 30000)
            compare(k.curSkinMode, 3)
            compare(face().objectName, "dashLumoPeaks")
            compare(face().sensorsRepeater.count, 15)
            for (var i = 0; i < 15; i++)
                compare(cell(i).sensID, filled[i], "cell " + i)
            H.clearOverlays(win)
            // The settings of before go back to the image and the dash; a
            // request queued after them arrives after them.
            fx.restoreApplied()
            testDevice.clearFrames()
            k.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetTrip, 0)
            tryVerify(function() { return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.GetTrip).length >= 1 }, 30000)
        }
    }
}
