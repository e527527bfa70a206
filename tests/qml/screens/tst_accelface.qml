import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as Helpers

// The acceleration-test face of the dash preview against the real kernel
// and the fake dash: the demonstration run and every row after it, the
// rows' rules at chosen speeds and distances, the top line's fill from the
// factory settings and from a settings file, what a click offers and what a
// choice stores and sends, the refill without a replay and the captions.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "AccelFace"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var stack: null
        property var saved: ({})
        property var savedSettings: null

        function init() {
            failOnWarning(/.*/)
            tryCompare(k, "velmoStatus", 1, 30000)
            savedSettings = Helpers.snapshot(dash)
            k.curSkinNum = 0
            k.curSkinMode = 4
            stack = win.open("DashLumoSkin")
            verify(stack)
            tryVerify(function() { return face() !== null && face().objectName === "dashLumoRazgon" && !stack.busy }, 30000)
            win.openerCalls = []
            testDevice.clearFrames()
        }
        function cleanup() {
            var p = findChild(win, "SensorMenu")
            if (p)
                p.destroy()
            if (stack)
                stack.destroy()
            stack = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            for (var key in saved) {
                var parts = key.split(".")
                k.getSensor(Number(parts[0]))[parts[1]] = saved[key]
            }
            saved = {}
            dash.commonSettings.isRu = 1
            if (JSON.stringify(savedSettings) !== JSON.stringify(Helpers.snapshot(dash)))
                Helpers.restore(k, dash, savedSettings)
            Helpers.clearOverlays(win)
            k.curSkinMode = 0
        }

        function face() { return stack ? stack.currentItem : null }
        function part(name) { return findChild(face(), name) }
        function cell(i) { return face().topLineRepeater.itemAt(i) }
        function row(name) { return part(name) }
        function rowPart(rowName, name) { return findChild(row(rowName), name) }
        function setSensor(id, field, value) {
            var s = k.getSensor(id)
            if (saved[id + "." + field] === undefined)
                saved[id + "." + field] = s[field]
            s[field] = value
        }
        function shownId(id) { return k.getSensor(id) && k.getSensor(id).enable ? id : 0 }
        function runEnded() {
            tryCompare(face(), "currentSpeed", 170, 30000)
            tryCompare(face(), "currentTime", 1000, 30000)
            tryCompare(face(), "distanceDone", 200, 30000)
        }
        function near(a, b) { return Math.abs(a - b) < 0.01 }
        function checkRow(rowName, kind, data) {
            var bar = rowPart(rowName, "bar")
            verify(near(bar.width, data.width), rowName + " bar " + bar.width)
            compare(bar.visible, data.width > 0, rowName + " bar visible")
            if (data.width > 0)
                compare(String(bar.color), String(Qt.color(data.bar)), rowName + " bar colour")
            var time = rowPart(rowName, kind + "TimeLbl")
            compare(time.text, data.time, rowName + " time")
            compare(String(time.color), String(Qt.color(data.timeColor)), rowName + " time colour")
        }

        function test_a_fixed_face_scaled_as_a_whole() {
            compare(face().width, 1280)
            compare(face().height, 800)
            compare(face().scale, win.skinScale)
            compare(face().transformOrigin, Item.TopLeft)
            var header = part("dashLumoHeader")
            compare(header.height, 80)
            compare(header.width, 1280)
        }

        // Every row after one demonstration run.
        function rowsAtTheEnd() {
            return [
                { tag: "0 - 60", row: "razgonMeasureItem0", kind: "razgon", width: 200, bar: "#94e001", time: "1.77", timeColor: "#94e001" },
                { tag: "0 - 100", row: "razgonMeasureItem1", kind: "razgon", width: 200, bar: "#94e001", time: "5.83", timeColor: "#94e001" },
                { tag: "0 - 200", row: "razgonMeasureItem2", kind: "razgon", width: 170, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
                { tag: "100 - 200", row: "razgonMeasureItem3", kind: "razgon", width: 140, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
                { tag: "0 - 300", row: "razgonMeasureItem4", kind: "razgon", width: 113.33, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
                { tag: "100 - 300", row: "razgonMeasureItem5", kind: "razgon", width: 70, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
                { tag: "200 - 300", row: "razgonMeasureItem6", kind: "razgon", width: 0, time: "-", timeColor: "#6f7072" },
                { tag: "60FT", row: "distanceMeasureItem0", kind: "distance", width: 177, bar: "#94e001", time: "3.22", timeColor: "#94e001", speed: "53 км/ч", speedColor: "#94e001" },
                { tag: "330FT", row: "distanceMeasureItem1", kind: "distance", width: 177, bar: "#94e001", time: "7.55", timeColor: "#94e001", speed: "98 км/ч", speedColor: "#94e001" },
                { tag: "1/8", row: "distanceMeasureItem2", kind: "distance", width: 176.12, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072", speed: "170", speedColor: "#6f7072" },
                { tag: "1000FT", row: "distanceMeasureItem3", kind: "distance", width: 117.61, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072", speed: "170", speedColor: "#6f7072" },
                { tag: "1/4", row: "distanceMeasureItem4", kind: "distance", width: 88.06, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072", speed: "170", speedColor: "#6f7072" },
                { tag: "1 km", row: "distanceMeasureItem5", kind: "distance", width: 35.4, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072", speed: "170", speedColor: "#6f7072" },
                { tag: "1 mile", row: "distanceMeasureItem6", kind: "distance", width: 22.12, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072", speed: "170", speedColor: "#6f7072" },
                { tag: "0 - 90", row: "additionalRazgonMeasureItem0", kind: "additionalRazgon", width: 200, bar: "#94e001", time: "5.11", timeColor: "#94e001" },
                { tag: "100 - 150", row: "additionalRazgonMeasureItem1", kind: "additionalRazgon", width: 200, bar: "#94e001", time: "10.30", timeColor: "#94e001" },
                { tag: "100 - 180", row: "additionalRazgonMeasureItem2", kind: "additionalRazgon", width: 175, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
                { tag: "150 - 200", row: "additionalRazgonMeasureItem3", kind: "additionalRazgon", width: 80, bar: "#ff9a00", time: "10.00", timeColor: "#6f7072" },
            ]
        }
        function test_the_run_ends_at_170() {
            runEnded()
            var rows = rowsAtTheEnd()
            for (var i = 0; i < rows.length; i++) {
                var data = rows[i]
                checkRow(data.row, data.kind, data)
                compare(rowPart(data.row, data.kind + "NameLbl").text, data.tag)
                if (data.speed !== undefined) {
                    var speed = rowPart(data.row, "distanceSpeedLbl")
                    compare(speed.text, data.speed, data.tag + " speed")
                    compare(String(speed.color), String(Qt.color(data.speedColor)), data.tag + " speed colour")
                    compare(speed.font.capitalization, Font.MixedCase)
                }
            }
        }

        function test_after_the_run_the_header_braking_and_peaks() {
            runEnded()
            compare(face().speedLabel.text, "170")
            compare(face().speedMaxLabel.text, "323")
            compare(face().gpsSatellitesLabel.text, "10")
            compare(face().currentTimeDiffString, "10.00")
            compare(part("accPeakValueLbl").text, "2.5 G")
            compare(part("breakPeakValueLbl").text, "1.5 G")
            verify(!rowPart("breakMeasureItem", "bar").visible)
            compare(part("breakTimeLbl").text, "-")
            compare(part("breakDistanceLbl").text, "-")
            compare(String(part("breakTimeLbl").color), String(Qt.color("#6f7072")))
            compare(String(part("breakDistanceLbl").color), String(Qt.color("#6f7072")))
            compare(part("breakNameLbl").text, "100 - 0")
        }

        function test_distances() {
            compare(face().distanceSegmentsTextArray, ["60FT", "330FT", "1/8", "1000FT", "1/4", "1 km", "1 mile"])
            compare(face().distanceSegmentsArray, [18, 101, 201, 301, 402, 1000, 1600])
        }

        // The rules at chosen run states: the run's properties are set and
        // waited for (they move through the controller's animations).
        function test_rows_at_a_chosen_state_data() {
            return [
                { tag: "speed at a lower bound", speed: 100, running: true, row: "razgonMeasureItem3", kind: "razgon",
                  width: 0, time: "-", timeColor: "#6f7072" },
                { tag: "speed at an upper bound", speed: 100, running: true, row: "razgonMeasureItem1", kind: "razgon",
                  width: 200, bar: "#94e001", time: "5.83", timeColor: "#94e001" },
                { tag: "filling with a result", speed: 50, running: true, row: "razgonMeasureItem0", kind: "razgon",
                  width: 166.67, bar: "#ff9a00", time: "10.00", timeColor: "#ff9a00" },
                { tag: "stopped, with a result", speed: 50, running: false, row: "razgonMeasureItem0", kind: "razgon",
                  width: 166.67, bar: "#ff9a00", time: "-", timeColor: "#ff9a00" },
                { tag: "stopped, without a result", speed: 50, running: false, row: "razgonMeasureItem2", kind: "razgon",
                  width: 50, bar: "#ff9a00", time: "-", timeColor: "#6f7072" },
                { tag: "full without a result", speed: 300, running: true, row: "razgonMeasureItem4", kind: "razgon",
                  width: 200, bar: "#94e001", time: "0.00", timeColor: "#6f7072" },
                { tag: "no distance", speed: 170, distance: 0, running: true, row: "distanceMeasureItem0", kind: "distance",
                  width: 0, time: "-", timeColor: "#6f7072" },
                { tag: "full distance without a result", speed: 170, distance: 1600, running: true, row: "distanceMeasureItem6",
                  kind: "distance", width: 177, bar: "#94e001", time: "0.00", timeColor: "#6f7072" },
            ]
        }
        function test_rows_at_a_chosen_state(data) {
            runEnded()
            var f = face()
            f.isRunning = data.running
            f.currentSpeed = data.speed
            f.distanceDone = data.distance === undefined ? 200 : data.distance
            tryCompare(f, "currentSpeed", data.speed, 30000)
            tryCompare(f, "distanceDone", data.distance === undefined ? 200 : data.distance, 30000)
            checkRow(data.row, data.kind, data)
            if (data.tag === "full distance without a result") {
                compare(rowPart(data.row, "distanceSpeedLbl").text, "0 км/ч")
                compare(String(rowPart(data.row, "distanceSpeedLbl").color), String(Qt.color("#6f7072")))
            }
        }

        function test_factory_top_line() {
            var ids = [16, 18, 13]
            for (var i = 0; i < 3; i++) {
                compare(cell(i).skinPos, i)
                compare(cell(i).sensID, shownId(ids[i]), "position " + i)
                verify(near(cell(i).x, i * 785 / 3))
                compare(cell(i).height, 147)
                verify(cell(i).isCanChangeSensID)
            }
        }

        function test_every_position_from_a_settings_file() {
            var ids = [VelmoEnums.Gear_index, 1, 2]
            var path = Helpers.settingsFileWith(k, dash, testLogs.scratchFolder() + "/accel.velmo7", 4, ids, {})
            var before = face()
            k.loadDataFromFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType)
            tryVerify(function() { return face() !== before && face().objectName === "dashLumoRazgon" && !stack.busy }, 30000)
            for (var i = 0; i < 3; i++)
                compare(cell(i).sensID, shownId(ids[i]), "position " + i)
            // The gear hides the level strip.
            verify(!findChild(cell(0), "valueRect").visible)
            verify(findChild(cell(1), "valueRect").visible)
            compare(findChild(cell(0), "valueLabel").text, cell(0).sensorValue === 0 ? "N" : String(cell(0).sensorValue))
        }

        function test_a_click_offers_every_sensor_data() {
            return [ { tag: "0", pos: 0 }, { tag: "1", pos: 1 }, { tag: "2", pos: 2 } ]
        }
        function test_a_click_offers_every_sensor(data) {
            cell(data.pos).mouseArea.clicked(null)
            compare(win.openerCalls, [["sensorMenuShow", data.pos, 0xFFDFFFFF, 0xFFFFFFFF, true]])
            verify(cell(data.pos).warningActive)
        }

        function test_a_choice_refills_without_replaying_the_run() {
            runEnded()
            cell(1).mouseArea.clicked(null)
            var p = findChild(win, "SensorMenu")
            verify(p)
            waitForRendering(p)
            // The first offered sensor other than the one the cell shows.
            var choice = [VelmoEnums.EngineRpm_index, 13, 1, 2, 3, 4, 5, 6].filter(function(id) {
                var entry = findChild(p.listView, "entry_" + id)
                return id !== cell(1).sensID && entry && entry.visible && entry.enabled
            })[0]
            var e = findChild(p.listView, "entry_" + choice)
            verify(e && e.visible && e.enabled, "entry " + choice)
            // The choice goes out at once only over a live link: the run's
            // wait may have outlasted it on a busy machine.
            tryCompare(k, "velmoStatus", 1, 30000)
            testDevice.clearFrames()
            mouseClick(e)
            compare(Number(dash.skinsPos[0][4][1]), choice)
            compare(cell(1).sensID, choice)
            // The run stays at its end.
            compare(face().currentSpeed, 170)
            compare(face().currentTime, 1000)
            tryVerify(function() { return testDevice.framesOf(0, 4).length === 1 }, 30000)
            compare(testDevice.framesOf(0, 4)[0].data[4 * 34 + 1], choice)
            compare(face().currentSpeed, 170)
        }

        function test_a_refill_during_the_run_does_not_restart_it() {
            var f = face()
            tryVerify(function() { return f.currentSpeed > 0 }, 30000)
            var speed = f.currentSpeed
            k.configChangedSignal()
            verify(f.currentSpeed >= speed)
            runEnded()
        }

        function test_preview_values_data() {
            return [
                { tag: "float 1234", float: true, custom: false, text: "12.3" },
                { tag: "an id without a sensor", missing: true },
            ]
        }
        function test_preview_values(data) {
            if (data.missing) {
                Helpers.holdPositions(dash, 0, 4, [60, 18, 13])
                face().updateAll()
                compare(cell(0).sensID, 0)
                compare(cell(1).sensID, shownId(18))
                compare(cell(2).sensID, shownId(13))
                return
            }
            var id = cell(0).sensID
            setSensor(id, "isFloat", true)
            setSensor(id, "isWarningIfMore", true)
            setSensor(id, "warningValueMax", 1234)
            face().updateAll()
            verify(cell(0).isFloat)
            tryCompare(cell(0), "sensorValueFloat", 12.34, 30000)
            compare(findChild(cell(0), "valueLabel").text, data.text)
        }

        function test_captions_follow_the_language_data() {
            return [
                { tag: "ru", isRu: 1, speed: "РАЗГОН", unit: "53 км/ч", peak: "ПИКОВОЕ \nУСКОРЕНИЕ", gps: "СКОРОСТЬ GPS" },
                { tag: "en", isRu: 0, speed: "speed", unit: "53 km/h", peak: "MAX \naccel.", gps: "GPS Speed" },
            ]
        }
        function test_captions_follow_the_language(data) {
            runEnded()
            dash.commonSettings.isRu = data.isRu
            compare(part("razgonLbl").text, data.speed)
            compare(part("accPeakLbl").text, data.peak)
            compare(part("maxLbl1").text, data.gps)
            compare(rowPart("distanceMeasureItem0", "distanceSpeedLbl").text, data.unit)
            compare(part("razgonLbl").font.capitalization, Font.AllUppercase)
        }
    }
}
