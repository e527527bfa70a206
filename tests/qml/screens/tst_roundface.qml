import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as Helpers

// The round face of the dash preview against the real kernel and the fake
// dash: the fill from the factory settings and from a settings file, what a
// click on each cell offers and what a choice stores and sends, the lower
// row, the round gauge's scale, the tachometer, the speed block and the
// captions.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "RoundFace"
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
            k.curSkinMode = 1
            stack = win.open("DashLumoSkin")
            verify(stack)
            tryVerify(function() { return face() !== null && face().objectName === "dashLumoRound" && !stack.busy }, 30000)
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
        function gauge() { return face().sensorsList[9] }
        function ring() { return part("leftRoundCanvas") }
        function near(a, b) { return Math.abs(a - b) < 0.02 }
        // Changes a sensor field, put back in cleanup().
        function setSensor(id, field, value) {
            var s = k.getSensor(id)
            if (saved[id + "." + field] === undefined)
                saved[id + "." + field] = s[field]
            s[field] = value
        }
        function shownId(id) { return k.getSensor(id) && k.getSensor(id).enable ? id : 0 }
        // Shows sensor `id` at the round gauge through the settings, on a
        // scale of `max` with its warning off, so that a refill of the face
        // (such as the one a late answer to a settings check brings) shows
        // the same as the test set.
        function showAtGauge(id, max, isFloat) {
            Helpers.holdPositions(dash, 0, 1, [2, 16, 3, 1, 6, 4, 12, 9, 19, id])
            if (!k.getSensor(id).enable)
                setSensor(id, "inputDataSource", VelmoEnums.InputSourceAnalog)
            setSensor(id, "isFloat", isFloat)
            setSensor(id, "isWarningIfMore", false)
            setSensor(id, "isWarningEnable", false)
            setSensor(id, "analogGroup", 0)
            setSensor(id, "maxPossibleValue", max)
            face().updateAll()
            compare(gauge().sensID, id)
            compare(gauge().sensorMaxValue, max)
            return gauge()
        }
        function labels() {
            var out = []
            var rep = part("leftRoundLabelsRepeater")
            for (var i = 0; i < rep.count; i++)
                out.push(findChild(rep.itemAt(i), "lLbl").text)
            return out
        }

        function test_factory_fill() {
            var f = face()
            compare(f.sensorsList.length, 11)
            var ids = [2, 16, 3, 1, 6, 4, 12, 9, 19, 13, 17]
            for (var i = 0; i < 11; i++) {
                compare(f.sensorsList[i].skinPos, i)
                compare(f.sensorsList[i].sensID, shownId(ids[i]), "position " + i)
            }
            compare(f.tachoMaxValue, 7000)
            compare(f.tachoValue, 6800)
            tryCompare(f, "throttleValue", 100, 30000)
            compare(part("throttleFill").width, 1280)
            compare(part("numbersRepeater").count, 7)
            var lines = part("tachoLinesCanvas")
            tryVerify(function() { return lines.paintCount > 0 }, 30000)
            compare(lines.paintedLines, 70)
            compare(lines.paintedMarkers, 8)
            verify(lines.paintedZones)
            compare(f.speedPeakValue, 162)
            compare(part("speed_peak").text, " 162")
        }

        function test_tachometer_geometry_at_scale_1() {
            var t = part("tachoBackCanvas")
            compare(face().scaleX, 1)
            compare(t.tachoRadius, 367)
            compare(t.tachoWidth, 75)
            compare(t.cx, 370)
            compare(t.cy, 374)
            compare(t.x, 270)
            compare(t.width, 740)
            // The cells beside the arc.
            compare(face().sensorsList[6].x, 1036)
            compare(face().sensorsList[8].x, 26)
            verify(near(face().sensorsList[7].height, 218 / 1.33))
        }

        function test_every_position_from_a_settings_file() {
            var ids = [1, 2, 3, 4, 5, 6, VelmoEnums.AWD_Indicator_index, VelmoEnums.Gear_index, VelmoEnums.FuelLevel_index,
                       VelmoEnums.BoostPressure_index2, VelmoEnums.GPS_Speed_index]
            var path = Helpers.settingsFileWith(k, dash, testLogs.scratchFolder() + "/round.velmo7", 1, ids,
                                                { 4: 6 })
            var before = face()
            // The program's own settings are untouched by the export.
            compare(face().sensorsList[0].sensID, shownId(2))
            k.loadDataFromFile(path, VelmoEnums.Device_Velmo7, VelmoEnums.Settings_FileType)
            tryVerify(function() { return face() !== before && face().objectName === "dashLumoRound" && !stack.busy }, 30000)
            for (var i = 0; i < 11; i++)
                compare(face().sensorsList[i].sensID, shownId(ids[i]), "position " + i)
            for (var j = 0; j < 6; j++)
                tryCompare(face().sensorsList[j], "opacity", 1, 30000)
            // A choice was loaded, so the dash gets the whole image.
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.AllData).length > 0 }, 30000)
        }

        function test_a_click_offers_the_position_its_sensors_data() {
            return [
                { tag: "lower row 0", pos: 0, std: 0xFFDFFFFF, custom: 0xFFFFFFFF, laps: true },
                { tag: "lower row 3", pos: 3, std: 0xFFDFFFFF, custom: 0xFFFFFFFF, laps: true },
                { tag: "right up 6", pos: 6, std: 0xFFFFFFFF, custom: 0xFFFFFFFF, laps: true },
                { tag: "right bottom 7", pos: 7, std: 0xFFFFFFFF, custom: 0xFFFFFFFF, laps: true },
                { tag: "left bottom 8", pos: 8, std: 0xFFFFFFFF, custom: 0xFFFFFFFF, laps: true },
                { tag: "round gauge 9", pos: 9, std: 0xFE57FFFF, custom: 0xFFFFFFFF, laps: false },
                { tag: "speed 10", pos: 10, std: 0x00130000, custom: 0, laps: false },
            ]
        }
        function test_a_click_offers_the_position_its_sensors(data) {
            var cell = face().sensorsList[data.pos]
            cell.mouseArea.clicked(null)
            compare(win.openerCalls, [["sensorMenuShow", data.pos, data.std, data.custom, data.laps]])
            verify(cell.warningActive)
            var p = findChild(win, "SensorMenu")
            verify(p)
            compare(p.parent_id, data.pos)
            compare(p.availableStdSensors, data.std)
        }

        function test_a_choice_reaches_the_image_and_the_dash() {
            var cell = face().sensorsList[9]
            cell.mouseArea.clicked(null)
            var p = findChild(win, "SensorMenu")
            verify(p)
            waitForRendering(p)
            // The first sensor the gauge offers other than the one it shows.
            var choice = [VelmoEnums.EngineRpm_index, 1, 2, 3, 4, 5].filter(function(id) {
                var entry = findChild(p.listView, "entry_" + id)
                return id !== cell.sensID && entry && entry.visible && entry.enabled
            })[0]
            var e = findChild(p.listView, "entry_" + choice)
            verify(e && e.visible && e.enabled, "entry " + choice)
            testDevice.clearFrames()
            mouseClick(e)
            compare(Number(dash.skinsPos[0][1][9]), choice)
            verify(!dash.hasChanges)
            tryCompare(cell, "sensID", choice, 30000)
            tryVerify(function() { return testDevice.framesOf(0, 4).length === 1 }, 30000)
            compare(testDevice.framesOf(0, 4)[0].data[34 + 9], choice)
        }

        function test_lower_row_data() {
            return [
                { tag: "0", count: 0, k: 1, xs: [] },
                { tag: "1", count: 1, k: 1, xs: [310] },
                { tag: "2", count: 2, k: 1, xs: [310, 732] },
                { tag: "3", count: 3, k: 1, xs: [180, 521, 862] },
                { tag: "4", count: 4, k: 1, xs: [86, 376, 666, 956] },
                { tag: "5", count: 5, k: 0.87328, xs: [75.10, 305.59, 536.08, 766.57, 997.06] },
                { tag: "6", count: 6, k: 0.71569, xs: [61.55, 258.86, 456.18, 653.49, 850.80, 1048.12] },
            ]
        }
        function test_lower_row(data) {
            k.saveNewSkinSettings(VelmoEnums.Mode_1_CellsCount, data.count)
            var f = face()
            for (var j = 0; j < 6; j++) {
                var cell = f.sensorsList[j]
                if (j < data.count) {
                    tryVerify(function() { return near(cell.x, data.xs[j]) && near(cell.scale, data.k) && cell.opacity === 1 },
                              30000, "cell " + j + " x " + cell.x)
                    verify(isFinite(cell.x))
                    verify(cell.enabled)
                } else {
                    tryCompare(cell, "opacity", 0, 30000)
                    verify(!cell.enabled)
                }
            }
        }

        function test_round_gauge_steps_data() {
            return [
                { tag: "3", max: 3, step: 1, micro: 20 },
                { tag: "10", max: 10, step: 1, micro: 5 },
                { tag: "16", max: 16, step: 2, micro: 5, labels: ["", "2", "4", "6", "8", "10", "12", "14"] },
                { tag: "30", max: 30, step: 5, micro: 5 },
                { tag: "150", max: 150, step: 20, micro: 10 },
                { tag: "200", max: 200, step: 50, micro: 10 },
                { tag: "400", max: 400, step: 50, micro: 5 },
                { tag: "1200", max: 1200, step: 200, micro: 5 },
                { tag: "2000", max: 2000, step: 250, micro: 5 },
                { tag: "6000", max: 6000, step: 1000, micro: 5 },
                { tag: "10000", max: 10000, step: 2000, micro: 5 },
                { tag: "15000", max: 15000, step: 3000, micro: 5 },
                { tag: "boost", max: 300, step: 0.5, micro: 5, boost: true, labels: ["", "-0.5", "0", "0.5", "1", "1.5"] },
            ]
        }
        function test_round_gauge_steps(data) {
            var paints = ring().paintCount
            showAtGauge(data.boost ? VelmoEnums.BoostPressure_index : 1, data.max, !!data.boost)
            compare(ring().step, data.step)
            compare(ring().microStep, data.micro)
            tryVerify(function() { return ring().paintCount > paints }, 30000)
            compare(ring().paintedTicks, ring().linesCount + 1)
            if (data.labels)
                compare(labels(), data.labels)
        }

        // Beyond the table the scale keeps to a bounded number of ticks.
        function test_round_gauge_beyond_the_table() {
            showAtGauge(1, 60000, false)
            verify(ring().step >= 3000)
            verify(ring().linesCount < 200, ring().linesCount)
        }

        function test_round_gauge_maximum_0_draws_no_scale() {
            showAtGauge(1, 10, false)
            var paints = ring().paintCount
            setSensor(1, "maxPossibleValue", 0)
            face().updateAll()
            compare(gauge().sensorMaxValue, 0)
            tryVerify(function() { return ring().paintCount > paints }, 30000)
            compare(ring().paintedTicks, 0)
            compare(part("leftRoundLabelsRepeater").count, 0)
        }

        function test_gauge_fill_data() {
            return [
                { tag: "float 1234", float: true, custom: false, value: 1234, text: "12.3" },
                { tag: "custom shows its lower warning", float: false, custom: true, value: 7, text: "7" },
            ]
        }
        function test_gauge_fill(data) {
            // A custom sensor at the gauge: its lower warning shown, its mark at the upper one.
            var id = data.custom ? 100 : gauge().sensID
            // A lower cell shows the float sensor too and writes the same text.
            if (data.float)
                Helpers.holdPositions(dash, 0, 1, [id, 16, 3, 1, 6, 4, 12, 9, 19, id])
            if (data.custom) {
                Helpers.holdPositions(dash, 0, 1, [2, 16, 3, 1, 6, 4, 12, 9, 19, 100])
                setSensor(id, "inputDataSource", VelmoEnums.InputSourceAnalog)
                setSensor(id, "customShortName", "C1")
            }
            setSensor(id, "isFloat", data.float)
            setSensor(id, "isWarningIfMore", true)
            setSensor(id, "isWarningEnable", true)
            setSensor(id, "warningValueMax", data.custom ? 90 : 1234)
            setSensor(id, "warningValueMin", 7)
            setSensor(id, "maxPossibleValue", 5000)
            setSensor(id, "analogGroup", 0)
            face().updateAll()
            compare(gauge().sensID, id)
            compare(gauge().sensorWarningValue, data.custom ? 90 : 1234)
            tryCompare(part("lrValueLabel"), "text", data.text, 30000)
            if (data.float) {
                var low = face().sensorsList[0]
                compare(low.sensID, id)
                tryCompare(findChild(low, "valueLabel"), "text", "12.3", 30000)
            }
        }

        function test_value_changes_repaint_only_the_value_arc() {
            var g = showAtGauge(1, 100, false)
            tryVerify(function() { return ring().paintCount > 0 }, 30000)
            var ringPaints = ring().paintCount
            var arc = part("leftRoundValueCanvas")
            var arcPaints = arc.paintCount
            // The value moves towards 50. A refill of the face that a late
            // settings answer brings may put the preview value back and move it
            // again: the arc repaints either way, the ring must not.
            g.sensorValue = 50
            tryVerify(function() { return arc.paintCount > arcPaints }, 30000)
            compare(ring().paintCount, ringPaints)
        }

        function test_tachometer_maximum_0_draws_nothing() {
            setSensor(VelmoEnums.EngineRpm_index, "maxPossibleValue", 0)
            var lines = part("tachoLinesCanvas")
            var fill = part("tachoCanvas")
            var linePaints = lines.paintCount
            var fillPaints = fill.paintCount
            k.configChangedSignal()
            compare(face().tachoMaxValue, 0)
            tryVerify(function() { return lines.paintCount > linePaints && fill.paintCount > fillPaints }, 30000)
            compare(lines.paintedLines, 0)
            compare(lines.paintedMarkers, 0)
            verify(!lines.paintedZones)
            verify(isNaN(fill.filledTo))
            compare(part("numbersRepeater").count, 0)
        }

        function test_an_id_without_a_sensor_is_filled_as_switched_off() {
            Helpers.holdPositions(dash, 0, 1, [2, 16, 3, 60])
            face().updateAll()
            compare(face().sensorsList[3].sensID, 0)
            compare(face().sensorsList[9].sensID, shownId(13))
            compare(face().sensorsList[10].sensID, shownId(17))
        }

        function test_speed_block_data() {
            return [
                { tag: "speed", id: VelmoEnums.Speed_index, font: 200, y: 0, block: true, gps: false },
                { tag: "gps speed", id: VelmoEnums.GPS_Speed_index, font: 200, y: 0, block: true, gps: true },
                { tag: "engine rpm", id: VelmoEnums.EngineRpm_index, font: 150, y: 70, block: false, gps: false },
            ]
        }
        function test_speed_block(data) {
            var cell = face().sensorsList[10]
            cell.sensID = data.id
            var label = part("carSpeedLabel")
            compare(label.font.pixelSize, data.font)
            compare(label.y, data.y)
            compare(part("centerItem").visible, data.block)
            compare(part("gpsIcon").visible, data.gps)
        }

        function test_captions_follow_the_language_data() {
            return [
                { tag: "ru", isRu: 1, peak: "МАКС ", unit: "КМ/Ч" },
                { tag: "en", isRu: 0, peak: "MAX ", unit: "kmph" },
            ]
        }
        function test_captions_follow_the_language(data) {
            dash.commonSettings.isRu = data.isRu
            compare(part("speed_peak_label").text, data.peak)
            compare(part("km_h").text, data.unit)
            var box = part("peakCanvas")
            verify(near(box.width, part("speed_peak_label").width + part("speed_peak").width + 40))
            verify(near(box.x, part("speed_peak_label").x - 20))
        }

        function test_both_tachometer_areas_open_the_rpm_warnings_data() {
            return [ { tag: "arc", area: "tacho_mouseArea" }, { tag: "rotated strip", area: "tacho_mouseArea2" } ]
        }
        function test_both_tachometer_areas_open_the_rpm_warnings(data) {
            part(data.area).clicked(null)
            compare(win.openerCalls, [["showRpmWarningDialog"]])
            var d = findChild(win, "RpmWarningDialog")
            if (d)
                d.destroy()
        }

        function test_the_gauge_blinks_until_the_warnings_end() {
            var disc = part("leftRoundWarning")
            gauge().mouseArea.clicked(null)
            tryVerify(function() { return disc.opacity > 0.5 }, 30000)
            findChild(win, "SensorMenu").destroy()
            win.disableAllWarnings()
            verify(!gauge().warningActive)
            tryCompare(disc, "opacity", 0, 30000)
        }
    }
}
