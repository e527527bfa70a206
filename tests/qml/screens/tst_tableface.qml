import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The table face in the dash preview against the real kernel and the fake
// dash: the grid for each cell count, the header row, the preview values
// and levels, switched-off positions and ids without a sensor, what a click
// opens and what a choice in the picker stores and sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }
    FaceFixture { id: fx; window: win }

    TestCase {
        name: "TableFace"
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
            k.curSkinMode = 2
            stack = win.open("DashLumoSkin")
            verify(stack)
            tryVerify(function() { return face() !== null && face().objectName === "dashLumoTable" && !stack.busy }, 30000)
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
                { tag: "15", count: 15, columns: 5, rows: 3, w: 230, h: 161, top: 309.66, header: 180, used: 1150 },
                { tag: "12", count: 12, columns: 4, rows: 3, w: 288, h: 158, top: 309.48, header: 180, used: 1152 },
                { tag: "8", count: 8, columns: 4, rows: 2, w: 288, h: 172, top: 374, header: 172, used: 1152 },
                { tag: "6", count: 6, columns: 3, rows: 2, w: 384, h: 192, top: 364, header: 192, used: 1152 },
            ]
        }
        function test_grid_for_each_count(data) {
            // Every position names a switched-on sensor.
            var ids = fx.enabledIds()
            verify(ids.length > 0)
            for (var p = 0; p < 15; p++)
                fx.setPosition(2, p, ids[p % ids.length])
            // Filled before the count changes: a new layout fills its new cells itself.
            face().updateAll()
            fx.setCount(2, data.count)
            var grid = part("sensorRepeaterGrid")
            compare(grid.columns, data.columns)
            compare(grid.rows, data.rows)
            compare(face().sensorsRepeater.count, data.count)
            compare(grid.cellWidth, data.w)
            compare(grid.cellHeight, data.h)
            compare(grid.width, 1152)
            compare(grid.x, 64)
            verify(near(grid.y, data.top), "grid top " + grid.y)
            compare(grid.height, data.h * data.rows)
            compare(part("topLine").y, 120)
            compare(part("topLine").height, data.header)
            compare(data.columns * cell(0).width, data.used)
            // Every cell is new, in its place and filled.
            for (var i = 0; i < data.count; i++) {
                var c = cell(i)
                compare(c.skinPos, i)
                compare(c.width, data.w)
                compare(c.height, data.h)
                // The grid places its cells when it is next laid out.
                tryCompare(c, "x", (i % data.columns) * data.w, 30000)
                tryCompare(c, "y", Math.floor(i / data.columns) * data.h, 30000)
                compare(c.sensID, ids[i % ids.length], "cell " + i)
            }
            // A grey line along the top of every row.
            var lines = part("linesRepeater")
            compare(lines.count, data.rows)
            for (var r = 0; r < data.rows; r++) {
                var line = lines.itemAt(r)
                verify(near(line.y, data.top + r * data.h))
                compare(line.width, 1152)
                compare(line.height, 2)
                compare(line.color, Qt.color("gray"))
                compare(line.opacity, 0.4)
            }
            compare(header(0).sensID, VelmoEnums.Gear_index)
        }

        function test_stepping_the_count_makes_new_cells() {
            var steps = [6, 8, 12, 15, 12, 8, 6]
            var previous = cell(0)
            for (var s = 0; s < steps.length; s++) {
                fx.setCount(2, steps[s])
                compare(face().sensorsRepeater.count, steps[s])
                verify(cell(0) !== previous, "new cells at " + steps[s])
                previous = cell(0)
                var positions = dash.skinsPos[0][2]
                for (var i = 0; i < steps[s]; i++) {
                    var s0 = k.getSensor(Number(positions[i]))
                    compare(cell(i).sensID, s0 && s0.enable ? s0.sensorID : 0, steps[s] + " cell " + i)
                }
            }
        }

        function test_other_count_keeps_the_geometry() {
            // A new face with a count that has no layout keeps the first one.
            fx.setCount(2, 10)
            k.skinModeChanged(2)
            tryVerify(function() { return face() !== null && !stack.busy && face().tableCellsCount === 10 }, 30000)
            var grid = part("sensorRepeaterGrid")
            compare(grid.columns, 5)
            compare(grid.rows, 3)
            compare(grid.cellWidth, 230)
            compare(grid.cellHeight, 115)
            compare(grid.height, 450)
            compare(face().sensorsRepeater.count, 15)
            // The header row is filled all the same.
            compare(header(3).sensID, VelmoEnums.Speed_index)
            // From 12 a count without a layout leaves the 12 cells.
            fx.setCount(2, 12)
            fx.setCount(2, 9)
            compare(grid.columns, 4)
            compare(face().sensorsRepeater.count, 12)
        }

        // A count above the cells present (no layout of its own) fills every
        // cell present and goes on with the header row.
        function test_a_count_above_the_cells_present_fills_them_all() {
            var ids = fx.enabledIds()
            for (var p = 0; p < 20; p++)
                fx.setPosition(2, p, ids[p % ids.length])
            fx.setCount(2, 20)
            k.skinModeChanged(2)
            tryVerify(function() { return face() !== null && !stack.busy && face().tableCellsCount === 20 }, 30000)
            compare(face().sensorsRepeater.count, 15)
            for (var i = 0; i < 15; i++)
                compare(cell(i).sensID, ids[i % ids.length], "cell " + i)
            compare(header(1).sensID, VelmoEnums.EngineRpm_index)
            compare(header(3).sensID, VelmoEnums.Speed_index)
        }

        function test_header_row() {
            var xs = [0, 230.4, 691.2, 921.6]
            var ws = [230.4, 460.8, 230.4, 230.4]
            var ids = [VelmoEnums.Gear_index, VelmoEnums.EngineRpm_index, VelmoEnums.ThrottleLevel_index, VelmoEnums.Speed_index]
            for (var i = 0; i < 4; i++) {
                var h = header(i)
                verify(near(h.x, xs[i]), "x " + h.x)
                verify(near(h.width, ws[i]), "width " + h.width)
                compare(h.height, part("topLine").height)
                compare(h.sensID, ids[i])
                compare(h.isValueLevelVisible, i === 1 || i === 2)
                compare(h.isShowMaxPeak, i === 3)
                compare(h.sensorUnits, i === 2 ? k.getSensor(VelmoEnums.ThrottleLevel_index).units : "")
            }
            compare(label(header(0), "valueLabel").text, "N")
            dash.commonSettings.isRu = 1
            compare(label(header(3), "sensorMaxPeakLabel").text, "МАКС")
            dash.commonSettings.isRu = 0
            compare(label(header(3), "sensorMaxPeakLabel").text, "MAX")
        }

        function test_values_and_levels_data() {
            return [
                { tag: "float 1234", id: 13, float: true, ifMore: true, warn: 1234, max: 5000, text: "12.3", level: 24 },
                { tag: "float 5", id: 13, float: true, ifMore: true, warn: 5, max: 5000, text: "0.05", level: 0 },
                { tag: "float 100", id: 13, float: true, ifMore: true, warn: 100, max: 400, text: "1", level: 25 },
                { tag: "whole of five digits", id: 13, float: false, ifMore: true, warn: 12345, max: 20000, text: "12345", level: 61 },
                { tag: "above the range", id: 13, float: false, ifMore: true, warn: 300, max: 200, text: "300", level: 150 },
                { tag: "range 0", id: 13, float: false, ifMore: true, warn: 300, max: 0, text: "300", level: 0 },
                { tag: "warns below", id: 13, float: false, ifMore: false, warn: 300, max: 1000, text: "7", level: 0 },
                { tag: "engine speed", id: 16, float: false, ifMore: true, warn: 6800, max: 7000, text: "6800", level: 0 },
            ]
        }
        function test_values_and_levels(data) {
            verify(k.getSensor(data.id).enable)
            fx.setPosition(2, 0, data.id)
            fx.setSensor(data.id, "isFloat", data.float)
            fx.setSensor(data.id, "isWarningIfMore", data.ifMore)
            fx.setSensor(data.id, "warningValueMax", data.warn)
            fx.setSensor(data.id, "warningValueMin", 7)
            fx.setSensor(data.id, "maxPossibleValue", data.max)
            face().updateAll()
            var c = cell(0)
            compare(c.sensID, data.id)
            compare(c.isFloat, data.float)
            compare(c.valueLevel, data.level)
            tryCompare(label(c, "valueLabel"), "text", data.text, 30000)
        }

        function test_gear_at_0_shows_N() {
            verify(k.getSensor(VelmoEnums.Gear_index).enable)
            fx.setPosition(2, 1, VelmoEnums.Gear_index)
            fx.setSensor(VelmoEnums.Gear_index, "isWarningIfMore", false)
            fx.setSensor(VelmoEnums.Gear_index, "warningValueMin", 0)
            face().updateAll()
            tryCompare(cell(1), "sensorValue", 0, 30000)
            compare(label(cell(1), "valueLabel").text, "N")
        }

        // A switched-off position shows sensor 0 with sensor 0's value, not
        // the value the cell showed before.
        function test_switched_off_position_shows_sensor_0() {
            var none = k.getSensor(0)
            fx.setPosition(2, 0, 13)
            fx.setSensor(13, "isFloat", false)
            fx.setSensor(13, "isWarningIfMore", true)
            fx.setSensor(13, "warningValueMax", fx.previewValue(none) + 77)
            fx.setSensor(13, "maxPossibleValue", 60000)
            face().updateAll()
            tryCompare(cell(0), "sensorValue", fx.previewValue(none) + 77, 30000)
            verify(cell(0).valueLevel >= 0)
            fx.switchOff(13)
            verify(!k.getSensor(13).enable)
            k.configChangedSignal()
            compare(cell(0).sensID, 0)
            compare(cell(0).sensorName, none.shortSensorName)
            compare(cell(0).isFloat, none.isFloat)
            compare(cell(0).valueLevel, 0)
            tryCompare(cell(0), none.isFloat ? "sensorValueFloat" : "sensorValue",
                       none.isFloat ? fx.previewValue(none) / 100 : fx.previewValue(none), 30000)
        }

        // An id that finds no sensor is filled like a switched-off position,
        // and the fill goes on with the next cells and the header row.
        function test_an_id_without_a_sensor_is_filled_as_switched_off() {
            verify(k.getSensor(60) === null)
            fx.setCount(2, 12)
            fx.setPosition(2, 3, 60)
            fx.setPosition(2, 4, 13)
            fx.setPosition(2, 11, 16)
            face().updateAll()
            compare(cell(3).sensID, 0)
            compare(cell(3).sensorName, k.getSensor(0).shortSensorName)
            compare(cell(4).sensID, 13)
            compare(cell(11).sensID, 16)
            compare(header(1).sensID, VelmoEnums.EngineRpm_index)
            tryCompare(cell(11), "sensorValue", k.getSensor(16).warningValueMax, 30000)
        }

        function test_a_click_on_a_cell_opens_the_picker() {
            fx.setCount(2, 12)
            var c = cell(7)
            c.mouseArea.clicked(null)
            compare(win.openerCalls, [["sensorMenuShow", 7, 0xFFDFFFFF, 0xFFFFFFFF, true]])
            verify(c.warningActive)
            var picker = findChild(win, "SensorMenu")
            verify(picker)
            compare(picker.parent_id, 7)
            tryVerify(function() { return label(c, "valueRect").color === Qt.color("#e9454a") }, 30000)
        }

        function test_a_click_on_a_header_cell_data() {
            return [
                { tag: "gear", index: 0, call: ["gearSettingsDialogShow"] },
                { tag: "engine speed", index: 1, call: ["showRpmWarningDialog"] },
                { tag: "throttle", index: 2, call: ["warningDialogShow", VelmoEnums.ThrottleLevel_index] },
                { tag: "speed", index: 3, call: ["warningDialogShow", VelmoEnums.Speed_index] },
            ]
        }
        function test_a_click_on_a_header_cell(data) {
            header(data.index).mouseArea.clicked(null)
            compare(win.openerCalls, [data.call])
            verify(header(data.index).warningActive)
            tryVerify(function() { return label(header(data.index), "bckG").opacity > 0.3 }, 30000)
        }

        // A choice in the picker is stored at that position of the current
        // skin and mode, reaches the dash and comes back on the face.
        function test_a_choice_reaches_the_dash_and_the_face() {
            fx.setCount(2, 12)
            fx.setPosition(2, 5, 0)
            face().updateAll()
            testDevice.clearFrames()
            cell(5).mouseArea.clicked(null)
            var picker = findChild(win, "SensorMenu")
            verify(picker)
            waitForRendering(picker)
            var entry = findChild(picker.listView, "entry_13")
            verify(entry && entry.visible && entry.enabled)
            mouseClick(entry)
            compare(dash.skinsPos[0][2][5], 13)
            verify(!dash.hasChanges)
            compare(cell(5).sensID, 13)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.SkinsPosData).length > 0 }, 30000)
            var frames = testDevice.framesOf(0, VelmoEnums.SkinsPosData)
            compare(frames.length, 1)
            compare(frames[0].data[2 * 34 + 5], 13)
        }

        // Settings from a file with every position filled: every cell shows
        // its sensor.
        function test_a_settings_file_with_every_position_filled() {
            var ids = fx.enabledIds()
            var filled = []
            for (var p = 0; p < 15; p++)
                filled.push(ids[(p + 1) % ids.length])
            var before = face()
            fx.loadAsFile(2, filled, "every-position.velmo7")
            // The file's default mode brings a new face.
            tryVerify(function() { return face() !== before && !stack.busy }, 30000)
            compare(k.curSkinMode, 2)
            compare(face().objectName, "dashLumoTable")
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
