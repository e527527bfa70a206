import QtQuick
import QtTest
import VELMO

// The dash cell base and the sensor picker against the real kernel and the
// fake dash: what a click opens, the warning flag's cycle, which sensors the
// picker offers for a position, where it opens, and what a choice stores and
// sends.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    SignalSpy { id: allWarningsSpy; target: win; signalName: "disableAllWarnings" }

    TestCase {
        name: "SensorCells"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var cell: null

        // The window's children before a test; whatever a test opens on top
        // of them (pickers, warning overlays) goes in cleanup(), so that no
        // overlay still fading out covers the next test's cell.
        property var childrenBefore: []

        function init() {
            failOnWarning(/.*/)
            childrenBefore = Array.prototype.slice.call(win.contentItem.children)
            win.openerCalls = []
            k.curSkinNum = 0
            k.curSkinMode = 0
        }
        function cleanup() {
            if (cell)
                cell.destroy()
            cell = null
            var p = picker()
            if (p)
                p.destroy()
            tryVerify(function() { return picker() === null }, 30000)
            var opened = Array.prototype.slice.call(win.contentItem.children).filter(function(c) {
                return childrenBefore.indexOf(c) < 0
            })
            for (var i = 0; i < opened.length; ++i)
                opened[i].destroy()
            tryVerify(function() { return win.contentItem.children.length <= childrenBefore.length }, 30000)
            win.timerDisableAllWarnings.stop()
        }

        function picker() { return findChild(win, "SensorMenu") }

        function makeCell(props) {
            cell = win.make("qrc:/VELMO/qml/myComponents/BasicSensorItem.qml", props)
            verify(cell)
            cell.width = 200
            cell.height = 100
            return cell
        }

        // Only the listed sensors are enabled (the battery, the gear and the
        // drivetrain indicator always are).
        function enableOnly(ids) {
            var sensors = dash.sensors
            for (var i = 1; i < 26; ++i)
                sensors[i].inputDataSource = ids.indexOf(i) >= 0 ? VelmoEnums.InputSourceAnalog : VelmoEnums.InputSourceNo
            var customs = dash.customSensors
            for (var j = 0; j < customs.length; ++j) {
                customs[j].inputDataSource = VelmoEnums.InputSourceNo
                customs[j].customShortName = ids.indexOf(100 + j) >= 0 ? "C" + (100 + j) : ""
            }
        }
        function maskOf(ids) {
            var m = 0
            for (var i = 0; i < ids.length; ++i)
                m |= 1 << (ids[i] % 32)
            return m
        }
        // The sensor a position of the current skin and mode holds, written
        // straight into the settings (nothing applied).
        function hold(pos, id) {
            var skins = dash.skinsPos
            var modes = skins[k.curSkinNum]
            var cells = modes[k.curSkinMode]
            cells[pos] = id
            modes[k.curSkinMode] = cells
            skins[k.curSkinNum] = modes
            dash.skinsPos = skins
        }
        function openPicker(pos, std, custom, laps) {
            win.sensorMenuShow(pos, std, custom, laps)
            win.openerCalls = []
            var p = picker()
            verify(p)
            // The rows are laid out before anything is clicked.
            waitForRendering(p)
            return p
        }
        // The model as [idd, idd2] pairs, fillers included.
        function columns(p) {
            var out = []
            for (var i = 0; i < p.listModel.count; ++i) {
                var r = p.listModel.get(i)
                out.push([r.idd, r.idd2])
            }
            return out
        }
        function entry(p, id) { return findChild(p.listView, "entry_" + id) }

        // --- cell -------------------------------------------------------

        function test_cell_defaults() {
            makeCell({})
            compare(cell.availableStdSensors, 0xFFDFFFFF)
            compare(cell.availableCustomSensors, 0xFFFFFFFF)
            verify(cell.isCircuitSensorsAvailable)
            verify(cell.isCanChangeSensID)
            compare(cell.gearValues, ["N", "1", "2", "3", "4", "5", "6", "7", "8", "9", "P", "R", "D"])
            compare(cell.transformOrigin, Item.Left)
            compare(cell.sensorName, k.getSensor(0).shortSensorName)
        }

        function test_cell_name_follows_the_sensor() {
            makeCell({ sensID: VelmoEnums.EngineRpm_index })
            compare(cell.sensorName, k.getSensor(16).shortSensorName)
            // A custom sensor's own name, and its changes.
            const custom = k.getSensor(101)
            const name = custom.customShortName
            custom.customShortName = "Boost 2"
            cell.sensID = 101
            compare(cell.sensorName, "Boost 2")
            custom.customShortName = "Boost 3"
            compare(cell.sensorName, "Boost 3")
            custom.customShortName = name
            // A blank sensor row shows an empty name; an id without a sensor
            // shows sensor 0's name.
            cell.sensID = 16
            cell.sensID = 40
            verify(k.getSensor(40) === null)
            compare(cell.sensorName, k.getSensor(0).shortSensorName)
            verify(cell.sensorName !== "")
            cell.sensID = 27
            compare(cell.sensorName, "")
        }

        function test_cell_click_routing_data() {
            return [
                { tag: "rpm", id: 16, call: ["showRpmWarningDialog"] },
                { tag: "gear", id: 19, call: ["gearSettingsDialogShow"] },
                { tag: "oil pressure", id: 1, call: ["warningDialogShow", 1] },
                { tag: "custom", id: 101, call: ["warningDialogShow", 101] },
                { tag: "no sensor", id: 0, call: null },
            ]
        }
        function test_cell_click_routing(data) {
            makeCell({ sensID: data.id, isCanChangeSensID: false })
            // By the cell's own signal: what a window put up meanwhile (the
            // link's notices) must not take the click.
            cell.mouseArea.clicked(null)
            compare(win.openerCalls, data.call ? [data.call] : [])
            compare(cell.warningActive, data.call !== null)
        }

        function test_disabled_cell_ignores_clicks() {
            makeCell({ sensID: 16, isCanChangeSensID: false })
            cell.enabled = false
            mouseClick(cell)
            compare(win.openerCalls, [])
            verify(!cell.warningActive)
        }

        function test_cell_opens_the_picker_and_drops_its_flag_after_the_picker() {
            makeCell({ sensID: 0, skinPos: 5, availableStdSensors: 0x80000, availableCustomSensors: 0,
                       isCircuitSensorsAvailable: false })
            allWarningsSpy.clear()
            cell.mouseArea.clicked(null)
            compare(win.openerCalls, [["sensorMenuShow", 5, 0x80000, 0, false]])
            verify(cell.warningActive)
            const p = picker()
            verify(p)
            compare(p.parent_id, 5)
            compare(p.availableStdSensors, 0x80000)

            p.hideThisDialog()
            tryVerify(function() { return picker() === null }, 30000)
            // The picker is gone: the count of the window runs, the flag still stands.
            verify(win.timerDisableAllWarnings.running)
            verify(cell.warningActive)
            compare(allWarningsSpy.count, 0)
            // The window's count ends and lowers the flag.
            tryVerify(function() { return !cell.warningActive }, 30000)
            compare(allWarningsSpy.count, 1)
        }

        function test_cell_value_counts_up_from_zero() {
            makeCell({})
            cell.sensorValue = 80
            verify(cell.sensorValue < 80)
            tryCompare(cell, "sensorValue", 80, 30000)
        }

        // --- picker: offer and placement -----------------------------------

        function test_picker_pairs_sensors_then_lap_values() {
            enableOnly([1, 2, 3, 12, 16])
            hold(0, 0)
            const p = openPicker(0, maskOf([1, 2, 3, 12, 16]), 0, true)
            compare(columns(p), [[0, 0], [1, 2], [3, 12], [16, 0], [164, 165], [166, 167], [168, 0], [0, 0]])
            compare(p.listModel.get(3).title2, "nil")
            compare(p.listModel.get(1).title, k.getSensor(1).sensorName)
            compare(p.listModel.get(1).imgSrc, k.getSensor(1).icon)
            compare(p.listView.currentIndex, 0)
            verify(!p.warningsButton.visible && !p.removeButton.visible && !p.extraButton.visible)
        }

        function test_picker_opens_at_the_held_sensor_data() {
            return [
                { tag: "16 at s 2", held: 16, row: 0 },
                { tag: "165 at s 4", held: 165, row: 2 },
                { tag: "167 at s 5", held: 167, row: 4 },
                { tag: "168 at s 6", held: 168, row: 4 },
            ]
        }
        function test_picker_opens_at_the_held_sensor(data) {
            enableOnly([1, 2, 3, 12, 16])
            hold(0, data.held)
            const p = openPicker(0, maskOf([1, 2, 3, 12, 16]), 0, true)
            compare(p.currIndex, data.held)
            compare(p.listView.currentIndex, data.row)
            compare(String(entry(p, data.held).face.color), String(Qt.color("#F0D438")))
            compare(String(entry(p, 1).face.color), String(Qt.color("transparent")))
        }

        function test_goto_index_rounds_odd_rows_down() {
            enableOnly([1, 2, 3, 12, 16])
            const p = openPicker(0, maskOf([1, 2, 3, 12, 16]), 0, true)
            const table = [[0, 0], [1, 0], [2, 2], [3, 2], [4, 4], [5, 4], [6, 6], [7, 6]]
            for (var i = 0; i < table.length; ++i) {
                p.gotoIndex(table[i][0])
                compare(p.listView.currentIndex, table[i][1], "gotoIndex(" + table[i][0] + ")")
            }
        }

        function test_picker_masks_data() {
            return [
                { tag: "no custom sensors", enabled: [1, 100, 101], std: 0xFFFFFFFF, custom: 0,
                  offered: [[1, 12], [19, 21]] },
                { tag: "custom bits wrap round", enabled: [100, 128, 131], std: 0, custom: maskOf([128]),
                  offered: [[128, 0]] },
                { tag: "gear and drivetrain only", enabled: [1, 2], std: maskOf([19, 21]), custom: 0xFFFFFFFF,
                  offered: [[19, 21]] },
                { tag: "disabled never offered", enabled: [], std: maskOf([1, 2, 12]), custom: 0,
                  offered: [[12, 0]] },
            ]
        }
        function test_picker_masks(data) {
            enableOnly(data.enabled)
            const p = openPicker(0, data.std, data.custom, false)
            compare(columns(p), [[0, 0]].concat(data.offered).concat([[0, 0]]))
        }

        // --- picker: buttons ---------------------------------------------

        function test_picker_buttons_by_held_sensor_data() {
            return [
                { tag: "lap value", held: 164, warnings: false, extra: false, call: null },
                { tag: "no sensor object", held: 40, warnings: false, extra: false, call: null },
                { tag: "rpm", held: 16, warnings: true, extra: false, call: ["showRpmWarningDialog"] },
                { tag: "oil pressure", held: 1, warnings: true, extra: false, call: ["oilPressureWarningDialogShow"] },
                { tag: "oil temperature", held: 2, warnings: true, extra: false, call: ["warningDialogShow", 2] },
            ]
        }
        function test_picker_buttons_by_held_sensor(data) {
            enableOnly([1, 16])
            hold(2, data.held)
            const p = openPicker(2, 0xFFFFFFFF, 0, true)
            verify(p.warningsButton.visible)
            verify(p.removeButton.visible)
            compare(p.removeButton.color, "#E24147")
            compare(p.panel.color, Qt.color("#D9D8DE"))
            compare(p.warningsButton.enabled, data.warnings)
            compare(p.extraButton.visible, data.extra)
            if (!data.call)
                return
            mouseClick(p.warningsButton)
            compare(win.openerCalls, [data.call])
            tryVerify(function() { return picker() === null }, 30000)
        }

        function test_gear_button_opens_the_gear_settings() {
            hold(2, 19)
            const p = openPicker(2, 0xFFFFFFFF, 0, true)
            verify(p.extraButton.visible)
            compare(p.extraButton.text, "Настройка передач")
            compare(p.warningsButton.enabled, k.getSensor(19).isWarningPermit)
            mouseClick(p.extraButton)
            compare(win.openerCalls, [["gearSettingsDialogShow"]])
            tryVerify(function() { return picker() === null }, 30000)
        }

        // --- picker: choosing stores and sends ------------------------------

        function test_choice_stores_the_sensor_and_sends_the_cells() {
            tryCompare(k, "velmoStatus", 1, 30000)
            enableOnly([13])
            k.curSkinNum = 1
            k.curSkinMode = 2
            hold(3, 0)
            testDevice.clearFrames()
            const p = openPicker(3, maskOf([13]), 0, false)
            const e = entry(p, 13)
            verify(e && e.visible && e.enabled)
            mouseClick(e)
            compare(dash.skinsPos[1][2][3], 13)
            verify(!dash.hasChanges)   // applied at once
            tryVerify(function() { return picker() === null }, 30000)
            tryVerify(function() { return testDevice.framesOf(0, 4).length > 0 }, 30000)
            const frames = testDevice.framesOf(0, 4)
            compare(frames.length, 1)
            compare(frames[0].data.length, 2040)
            compare(frames[0].data[275], 13)
            compare(testDevice.framesOf(0, 0).length, 0)   // no whole image

            // Emptying the position stores sensor 0.
            const p2 = openPicker(3, maskOf([13]), 0, false)
            compare(p2.currIndex, 13)
            mouseClick(p2.removeButton)
            compare(dash.skinsPos[1][2][3], 0)
            tryVerify(function() { return testDevice.framesOf(0, 4).length === 2 }, 30000)
            compare(testDevice.framesOf(0, 4)[1].data[275], 0)
        }

        function test_closing_without_a_choice_stores_nothing() {
            enableOnly([13])
            hold(3, 13)
            const before = dash.skinsPos
            const p = openPicker(3, maskOf([13]), 0, false)
            // The backdrop beside the panel.
            mouseClick(p, 10, p.height - 10)
            tryVerify(function() { return picker() === null }, 30000)
            compare(dash.skinsPos, before)
            verify(!dash.skinsPosHasChanges)
        }
    }
}
