import QtQuick
import QtTest
import VELMO
import "qrc:/VELMO/qml/myComponents/cellRules.js" as CellRules

// The dash cells and widgets against the real kernel and its settings: value
// texts, level bars, the warning flash, header texts in both languages, the
// round gauge's scale and needle, the rectangular cell's variants, the
// drivetrain indicator's input marks and the centre differential's pictures.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "DashCells"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var made: []
        // The window's children before a test; overlays a click opened go in cleanup().
        property var childrenBefore: []

        function init() {
            failOnWarning(/.*/)
            childrenBefore = Array.prototype.slice.call(win.contentItem.children)
            k.curSkinNum = 0
            k.curSkinMode = 0
        }
        function cleanup() {
            for (var i = 0; i < made.length; ++i)
                made[i].destroy()
            made = []
            var opened = Array.prototype.slice.call(win.contentItem.children).filter(function(c) {
                return childrenBefore.indexOf(c) < 0
            })
            for (var j = 0; j < opened.length; ++j)
                opened[j].destroy()
            tryVerify(function() { return win.contentItem.children.length <= childrenBefore.length }, 30000)
            win.timerDisableAllWarnings.stop()
            dash.commonSettings.isRu = 0
            k.curSkinMode = 0
        }

        function make(doc, props) {
            var item = win.make("qrc:/VELMO/qml/myComponents/" + doc + ".qml", props || {})
            verify(item, doc)
            made = made.concat([item])
            return item
        }
        function part(item, name) {
            var p = findChild(item, name)
            verify(p, name)
            return p
        }
        // The highest opacity a layer reaches from now on.
        function peakOf(layer) {
            var seen = { max: layer.opacity }
            layer.opacityChanged.connect(function() { seen.max = Math.max(seen.max, layer.opacity) })
            return seen
        }
        function animationsOf(layer) {
            return Array.prototype.filter.call(layer.resources, function(r) { return r.duration !== undefined })
        }

        // --- value texts --------------------------------------------------

        function test_value_texts_data() {
            const f = function(v) { return { isFloat: true, sensorValueFloat: v } }
            const i = function(v) { return { sensorValue: v } }
            const gear = function(v) { return { sensID: VelmoEnums.Gear_index, sensorValue: v } }
            const peak = function(v) { return { sensID: VelmoEnums.OilTemp_index, sensorMaxValue: v } }
            return [
                { tag: "table float", doc: "LumoTableCell", props: f(12.34), text: "12.3" },
                { tag: "table float point", doc: "LumoTableCell", props: f(123.45), text: "123." },
                { tag: "table negative float", doc: "LumoTableCell", props: f(-1.25), text: "-1.2" },
                { tag: "table whole float", doc: "LumoTableCell", props: f(7), text: "7" },
                { tag: "table integer", doc: "LumoTableCell", props: i(123456), text: "12345" },
                { tag: "table gear 0", doc: "LumoTableCell", props: gear(0), text: "N" },
                { tag: "table gear 3", doc: "LumoTableCell", props: gear(3), text: "3" },
                { tag: "table 0 not gear", doc: "LumoTableCell", props: i(0), text: "0" },
                { tag: "header float", doc: "LumoTableHeaderCell", props: f(123.45), text: "123." },
                { tag: "header integer", doc: "LumoTableHeaderCell", props: i(123456), text: "12345" },
                { tag: "header gear 0", doc: "LumoTableHeaderCell", props: gear(0), text: "N" },
                { tag: "accel float", doc: "LumoTableHeaderCell_2", props: f(12.345), text: "12.3" },
                { tag: "accel integer", doc: "LumoTableHeaderCell_2", props: i(654321), text: "65432" },
                { tag: "accel gear 0", doc: "LumoTableHeaderCell_2", props: gear(0), text: "N" },
                { tag: "accel gear 4", doc: "LumoTableHeaderCell_2", props: gear(4), text: "4" },
                { tag: "peaks integer cut to 4", doc: "LumoPeaksTableCell", props: peak(12000), text: "1200" },
                { tag: "peaks integer", doc: "LumoPeaksTableCell", props: peak(8000), text: "8000" },
                { tag: "peaks float", doc: "LumoPeaksTableCell", props: { isFloat: true, sensorMaxValueFloat: 10.05 }, text: "10.0" },
                { tag: "peaks gear 0", doc: "LumoPeaksTableCell", props: { sensID: VelmoEnums.Gear_index, sensorMaxValue: 0 }, text: "N" },
                { tag: "peaks gear 6", doc: "LumoPeaksTableCell", props: { sensID: VelmoEnums.Gear_index, sensorMaxValue: 6 }, text: "6" },
                { tag: "peaks min", doc: "LumoPeaksTableCell", label: "minValueLabel",
                  props: { showMinMax: true, sensorMinValue: 12345 }, text: "1234" },
                { tag: "peaks max without gear rule", doc: "LumoPeaksTableCell", label: "maxValueLabel",
                  props: { showMinMax: true, sensID: VelmoEnums.Gear_index, sensorMaxValue: 0 }, text: "0" },
                { tag: "peaks header in full", doc: "LumoPeaksTableHeaderCell", props: peak(65535), text: "65535" },
                { tag: "peaks header cut to 5", doc: "LumoPeaksTableHeaderCell", props: peak(123456), text: "12345" },
                { tag: "rect float", doc: "WarningButtonRedRect", props: f(0.125), text: "0.12" },
                { tag: "rect pi", doc: "WarningButtonRedRect", props: f(3.14159), text: "3.14" },
                { tag: "rect integer", doc: "WarningButtonRedRect", props: i(1234567), text: "12345" },
                { tag: "rect negative", doc: "WarningButtonRedRect", props: i(-1234), text: "-1234" },
                { tag: "rect gear 0", doc: "WarningButtonRedRect", props: gear(0), text: "N" },
                { tag: "rect gear 11", doc: "WarningButtonRedRect", props: gear(11), text: "R" },
                { tag: "rect gear 13", doc: "WarningButtonRedRect", props: gear(13), text: "13" },
                { tag: "rect gear -1", doc: "WarningButtonRedRect", props: gear(-1), text: "-1" },
                { tag: "gauge float", doc: "LumoCircleGauge", label: "lrValueLabel", props: f(100.25), text: "100." },
                { tag: "gauge integer", doc: "LumoCircleGauge", label: "lrValueLabel", props: i(654321), text: "65432" },
                { tag: "gauge gear 0", doc: "LumoCircleGauge", label: "gear", props: gear(0), text: "N" },
                { tag: "gauge gear 3", doc: "LumoCircleGauge", label: "gear", props: gear(3), text: "3" },
            ]
        }
        function test_value_texts(data) {
            const cell = make(data.doc, data.props)
            const label = part(cell, data.label || "valueLabel")
            compare(label.text, data.text)
            verify(label.visible)
        }

        function test_shared_rules() {
            compare(CellRules.numberText(true, 0, 0.5), "0.5")
            compare(CellRules.numberText(false, -12345, 0), "-1234")
            compare(CellRules.valueText(VelmoEnums.Gear_index, true, 0, 2.5), "N")
            compare(CellRules.gearLetterText(VelmoEnums.Gear_index, false, 12, 0, ["N", "1", "2", "3", "4", "5", "6", "7", "8", "9", "P", "R", "D"]), "D")
            // The peaks cell shows a MIN / MAX pair for these sensors and every custom one.
            const both = [1, 4, 12, 23, 24, 25]
            for (var id = 0; id < 26; ++id)
                compare(CellRules.showsMinMax(id, false), both.indexOf(id) >= 0, "sensor " + id)
            verify(CellRules.showsMinMax(101, true))
        }

        // A cell whose id finds no sensor shows sensor 0's texts.
        function test_cell_without_sensor_shows_sensor_0_data() {
            return [
                { tag: "table", doc: "LumoTableCell" },
                { tag: "table header", doc: "LumoTableHeaderCell" },
                { tag: "peaks", doc: "LumoPeaksTableCell" },
                { tag: "peaks header", doc: "LumoPeaksTableHeaderCell" },
                { tag: "accel header", doc: "LumoTableHeaderCell_2" },
                { tag: "rect", doc: "WarningButtonRedRect" },
            ]
        }
        function test_cell_without_sensor_shows_sensor_0(data) {
            verify(k.getSensor(60) === null)
            const cell = make(data.doc, { sensID: 60 })
            compare(cell.sensorName, k.getSensor(0).shortSensorName)
            const label = findChild(cell, "sensorNameLabel") || findChild(cell, "nameLabel")
            compare(label.text, k.getSensor(0).shortSensorName)
        }

        // --- warning flash ------------------------------------------------

        function test_flash_data() {
            return [
                { tag: "table", doc: "LumoTableCell", layer: "bckG", peak: 0.7 },
                { tag: "table header", doc: "LumoTableHeaderCell", layer: "bckG", peak: 0.7 },
                { tag: "peaks", doc: "LumoPeaksTableCell", layer: "bckG", peak: 0.7 },
                { tag: "accel header", doc: "LumoTableHeaderCell_2", layer: "bckG", peak: 0.7 },
                { tag: "rect", doc: "WarningButtonRedRect", layer: "bckG", peak: 1 },
                { tag: "gauge", doc: "LumoCircleGauge", layer: "thisGaugeWarning", peak: 0.8 },
            ]
        }
        function test_flash(data) {
            const cell = make(data.doc, { width: 300, height: 200 })
            const layer = part(cell, data.layer)
            compare(layer.opacity, 0)
            const steps = animationsOf(layer)
            compare(steps.length, 2)
            compare([steps[0].to, steps[0].duration, steps[1].to, steps[1].duration], [data.peak, 500, 0, 300])
            verify(steps[0].alwaysRunToEnd && steps[1].alwaysRunToEnd)

            const seen = peakOf(layer)
            cell.warningActive = true
            verify(steps[0].running)
            // Lowered during the rise: the rise ends at its peak, the fall follows,
            // and the layer rests at 0.
            cell.warningActive = false
            tryVerify(function() { return steps[1].running }, 30000)
            fuzzyCompare(seen.max, data.peak, 1e-6)
            tryVerify(function() { return !steps[0].running && !steps[1].running }, 30000)
            compare(layer.opacity, 0)
            // While raised it flashes again and again.
            cell.warningActive = true
            tryVerify(function() { return steps[1].running }, 30000)
            tryVerify(function() { return steps[0].running }, 30000)
            cell.warningActive = false
            tryVerify(function() { return !steps[0].running && !steps[1].running && layer.opacity === 0 }, 30000)
        }

        // --- table cells --------------------------------------------------

        function test_table_level_bar_data() {
            return [
                { tag: "empty", level: 0, cover: 1 },
                { tag: "half", level: 50, cover: 0.5 },
                { tag: "full", level: 100, cover: 0 },
                { tag: "over", level: 150, cover: 0 },
            ]
        }
        function test_table_level_bar(data) {
            const cell = make("LumoTableCell", { width: 240, height: 160, valueLevel: data.level })
            const bar = part(cell, "valueRect")
            const cover = part(cell, "valueCover")
            compare(bar.color, Qt.color("#ffe943"))
            compare(cover.color, Qt.color("#2a2f37"))
            compare(bar.x, 0.1 * 240)
            compare(bar.width, 0.08 * 240)
            compare(cover.visible, data.cover > 0)
            if (data.cover > 0)
                fuzzyCompare(cover.height, bar.height * data.cover, 1e-6)
            cell.warningActive = true
            compare(bar.color, Qt.color("#e9454a"))
            compare(part(cell, "valueLabel").color, Qt.color("#ffffff"))
            cell.warningActive = false
            cell.preWarningActive = true
            compare(bar.color, Qt.color("#e9454a"))
            compare(part(cell, "valueLabel").color, Qt.color("#fff157"))
        }

        function test_table_names_and_units() {
            const cell = make("LumoTableCell", { width: 240, height: 160, sensID: 1, sensorUnits: " Bar" })
            compare(part(cell, "sensorNameLabel").text, k.getSensor(1).shortSensorName + " / ")
            compare(part(cell, "unitsLabel").text, "Bar")
            compare(part(cell, "sensorNameLabel").font.pixelSize, 23)
            cell.sensorUnits = "  "
            compare(part(cell, "sensorNameLabel").text, k.getSensor(1).shortSensorName + " / ")
            compare(part(cell, "unitsLabel").text, "")
            cell.sensorUnits = ""
            compare(part(cell, "sensorNameLabel").text, k.getSensor(1).shortSensorName)
        }

        // Every sensor's name and units, in both languages, stay inside the
        // tile the preview gives a cell at 1280 wide (the grid is 0.9 of the
        // face); a name that does not fit ends in "…" and the units stay whole.
        function test_name_and_units_fit_the_tile_data() {
            const tile = function(columns, heightFactor) {
                const w = Math.trunc(0.9 * 1280 / columns)
                return { width: w, height: Math.trunc(w * heightFactor) }
            }
            return [
                { tag: "table 15", doc: "LumoTableCell", size: tile(5, 0.7) },
                { tag: "table 12", doc: "LumoTableCell", size: tile(4, 0.55) },
                { tag: "table 6", doc: "LumoTableCell", size: tile(3, 0.5) },
                { tag: "peaks 15", doc: "LumoPeaksTableCell", size: tile(5, 0.7) },
                { tag: "peaks 12", doc: "LumoPeaksTableCell", size: tile(4, 0.55) },
                { tag: "peaks 6", doc: "LumoPeaksTableCell", size: tile(3, 0.5) },
            ]
        }
        function test_name_and_units_fit_the_tile(data) {
            const cell = make(data.doc, data.size)
            const name = part(cell, "sensorNameLabel")
            const units = part(cell, "unitsLabel")
            const cases = []
            for (let ru = 0; ru < 2; ++ru) {
                dash.commonSettings.isRu = ru
                for (let id = 0; id < 26; ++id) {
                    const s = k.getSensor(id)
                    cases.push({ name: s.shortSensorName, units: s.units })
                }
            }
            // A long name and a long unit as a user may give a custom sensor.
            cases.push({ name: "Давление наддува", units: "кПа/с" })
            let elided = 0
            for (let i = 0; i < cases.length; ++i) {
                cell.sensorName = cases[i].name
                cell.sensorUnits = cases[i].units
                const what = cases[i].name + " / " + cases[i].units
                verify(name.x + name.width + units.paintedWidth <= cell.width, what)
                verify(name.paintedWidth <= name.width + 1, what)
                compare(units.x, name.x + name.width, what)
                compare(units.truncated, false, what)
                if (name.implicitWidth > name.width + 1) {
                    verify(name.truncated, what)
                    ++elided
                }
            }
            if (data.tag.endsWith("6"))
                compare(elided, 0)
        }

        function test_table_header_max_box_follows_the_language() {
            const cell = make("LumoTableHeaderCell", { width: 200, height: 180, sensID: VelmoEnums.Speed_index,
                                                       isShowMaxPeak: true, sensorMaxValue: 123456 })
            verify(!cell.isCanChangeSensID)
            const max = part(cell, "sensorMaxPeakLabel")
            compare(max.text, "MAX")
            compare(max.color, Qt.color("#84868F"))
            dash.commonSettings.isRu = 1
            compare(max.text, "МАКС")
            compare(part(cell, "peakBox").width, max.width)
            compare(part(cell, "sensorMaxPeakValue").text, "123456")
            // A hidden bar keeps its place: the MAX box sits on it.
            verify(!part(cell, "valueRect").visible)
            compare(max.y, 0.83 * 180)
            // Only the throttle gets " / " after its name.
            cell.sensorUnits = "km/h"
            compare(part(cell, "sensorNameLabel").text, cell.sensorName)
            cell.sensID = VelmoEnums.ThrottleLevel_index
            compare(part(cell, "sensorNameLabel").text, cell.sensorName + " / ")
        }

        // --- peaks cells --------------------------------------------------

        function test_peaks_min_max() {
            const cell = make("LumoPeaksTableCell", { width: 250, height: 180, sensID: 1, showMinMax: true,
                                                      isFloat: true, sensorMinValueFloat: 1.5, sensorMaxValueFloat: 6.25 })
            verify(!part(cell, "valueLabel").visible)
            verify(part(cell, "minMax").visible)
            compare(part(cell, "minLabel").text, "MIN:")
            compare(part(cell, "maxLabel").text, "MAX:")
            compare(part(cell, "minLabel").color, Qt.color("#84868F"))
            compare(part(cell, "maxLabel").color, Qt.color("#84868F"))
            compare(part(cell, "minValueLabel").text, "1.5")
            compare(part(cell, "maxValueLabel").text, "6.25")
            cell.warningActive = true
            compare(part(cell, "minLabel").color, Qt.color("#ffffff"))
            cell.showMinMax = false
            verify(part(cell, "valueLabel").visible)
            verify(!part(cell, "minMax").visible)
        }

        function test_peaks_header_title_and_solid_warning() {
            const title = make("LumoPeaksTableHeaderCell", { width: 400, height: 180, sensorName: "" })
            const text = part(title, "valueLabel")
            compare(text.text, "Peak values")
            compare(text.color, Qt.color("white"))
            dash.commonSettings.isRu = 1
            compare(text.text, "Пиковые значения")
            // The title's box is centred.
            fuzzyCompare(text.x + text.width / 2, 200, 0.5)

            const cell = make("LumoPeaksTableHeaderCell", { width: 200, height: 180, sensID: VelmoEnums.Speed_index,
                                                            sensorMaxValue: 65535 })
            compare(part(cell, "valueLabel").color, Qt.color("#ffe843"))
            compare(part(cell, "valueLabel").x, 0.1 * 200)
            const bck = part(cell, "bckG")
            compare(bck.opacity, 0)
            compare(animationsOf(bck).length, 0)
            mouseClick(cell)
            verify(cell.warningActive)
            // Solid red at once, no blink, and a white name.
            compare(bck.opacity, 0.9)
            compare(bck.color, Qt.color("#ff4747"))
            compare(part(cell, "sensorNameLabel").color, Qt.color("white"))
            cell.warningActive = false
            compare(bck.opacity, 0)
        }

        // --- round gauge --------------------------------------------------

        function test_gauge_scale_data() {
            return [
                { tag: "integer 100", props: { sensorMaxValue: 100 }, step: 20, micro: 5, lines: 25,
                  figures: ["", "20", "40", "60", "80"], sizes: [35, 35, 35, 35, 35] },
                { tag: "integer 38", props: { sensorMaxValue: 38 }, step: 20, micro: 5, lines: 9,
                  figures: ["", "20"], sizes: [35, 35] },
                { tag: "float 1000", props: { isFloat: true, sensorMaxValue: 1000 }, step: 1, micro: 10, lines: 100,
                  figures: ["", "1", "2", "3", "4", "5", "6", "7", "8", "9"] },
                { tag: "float 250", props: { isFloat: true, sensorMaxValue: 250 }, step: 1, micro: 20, lines: 60,
                  figures: ["", "1", "2"] },
                { tag: "boost 300", props: { sensID: VelmoEnums.BoostPressure_index, isFloat: true, sensorMaxValue: 300 },
                  step: 0.5, micro: 5, lines: 30, figures: ["", "-0.5", "0", "0.5", "1", "1.5"],
                  sizes: [45, 25, 45, 25, 45, 25] },
                { tag: "maximum 0", props: { sensorMaxValue: 0 }, lines: 0, figures: [] },
            ]
        }
        function test_gauge_scale(data) {
            const g = make("LumoCircleGauge", data.props)
            if (data.step !== undefined) {
                compare(g.step, data.step)
                compare(g.microStep, data.micro)
            }
            compare(g.linesCount, data.lines)
            const labels = part(g, "thisGaugeLabelsRepeater")
            compare(labels.count, data.figures.length)
            for (var i = 0; i < labels.count; ++i) {
                const figure = findChild(labels.itemAt(i), "figure")
                compare(figure.text, data.figures[i])
                if (data.sizes)
                    compare(figure.font.pixelSize, data.sizes[i])
            }
            const canvas = part(g, "thisGaugeCanvas")
            tryVerify(function() { return canvas.paintCount > 0 }, 30000)
            compare(canvas.paintedTicks, data.lines > 0 ? data.lines + 1 : 0)
        }

        // The step follows from the maximum alone: no maximum draws more than
        // 200 ticks, and a gauge that painted another maximum first ends as a
        // fresh one.
        function test_gauge_step_for_every_maximum() {
            const g = make("LumoCircleGauge", {})
            const maxima = [0, 1, 3, 16, 150, 400, 6000, 15000, 15001, 20000, 30001, 65535, 65655]
            for (var boost = 0; boost < 2; ++boost) {
                for (var i = 0; i < maxima.length; ++i) {
                    for (var isFloat = 0; isFloat < 2; ++isFloat) {
                        g.sensID = boost ? VelmoEnums.BoostPressure_index : VelmoEnums.OilTemp_index
                        g.isFloat = isFloat === 1
                        g.sensorMaxValue = maxima[i]
                        const what = "max " + maxima[i] + (isFloat ? " float" : "") + (boost ? " boost" : "")
                        verify(g.linesCount + 1 <= 200, what)
                        verify(isFinite(g.step) && g.step > 0, what)
                        const fresh = make("LumoCircleGauge", { sensID: g.sensID, isFloat: g.isFloat,
                                                                sensorMaxValue: maxima[i] })
                        compare([g.step, g.microStep, g.linesCount], [fresh.step, fresh.microStep, fresh.linesCount], what)
                    }
                }
            }
            g.sensID = VelmoEnums.OilTemp_index
            g.isFloat = false
            g.sensorMaxValue = 20000
            compare(g.step, 5000)
            g.sensorMaxValue = 65655
            compare(g.step, 10000)
        }

        function test_gauge_needle_data() {
            return [
                { tag: "half", props: { sensorMaxValue: 100 }, value: { sensorValue: 50 }, angle: -45 },
                { tag: "full", props: { sensorMaxValue: 100 }, value: { sensorValue: 100 }, angle: 90 },
                { tag: "above", props: { sensorMaxValue: 100 }, value: { sensorValue: 400 }, angle: 90 },
                { tag: "float 80 %", props: { isFloat: true, sensorMaxValue: 250 }, value: { sensorValueFloat: 2 }, angle: 36 },
                { tag: "boost", props: { sensID: VelmoEnums.BoostPressure_index, isFloat: true, sensorMaxValue: 300 },
                  value: { sensorValueFloat: 1.5 }, angle: -180 + 270 * 250 / 300 },
                { tag: "maximum 0", props: { sensorMaxValue: 0 }, value: { sensorValue: 5 }, angle: 90 },
                { tag: "maximum 0, value 0", props: { sensorMaxValue: 1 }, value: { sensorMaxValue: 0 }, angle: 90 },
                { tag: "maximum 0, negative", props: { sensorMaxValue: 0 }, value: { sensorValue: -5 }, angle: 90 },
            ]
        }
        function test_gauge_needle(data) {
            const g = make("LumoCircleGauge", {})
            const needle = part(g, "strelka")
            // Straight up until the first value or scale arrives.
            compare(needle.rotation, 0)
            for (var prop in data.props)
                g[prop] = data.props[prop]
            for (var name in data.value)
                g[name] = data.value[name]
            tryVerify(function() { return Math.abs(needle.rotation - data.angle) < 1e-6 }, 30000,
                      "rotation " + needle.rotation)
            verify(isFinite(needle.rotation))
        }

        function test_gauge_gear_and_drivetrain() {
            const g = make("LumoCircleGauge", { sensID: VelmoEnums.Gear_index })
            verify(part(g, "gear").visible)
            verify(!part(g, "thisGaugeCanvas").visible)
            compare(part(g, "thisGaugeLabelsRepeater").count, 0)
            g.sensID = VelmoEnums.AWD_Indicator_index
            verify(!part(g, "gear").visible)
            verify(!part(g, "thisGaugeCanvas").visible)
            const awd = part(g, "awdIndicator")
            verify(awd.visible)
            compare(awd.width, 0.6 * g.width)
        }

        // --- acceleration-test header and ECU map -----------------------

        function test_accel_header_geometry() {
            const cell = make("LumoTableHeaderCell_2", { width: 262, height: 147, isValueLevelVisible: true })
            compare(part(cell, "sensorNameLabel").font.pixelSize, 23)
            compare(part(cell, "valueLabel").font.pixelSize, 80)
            const bar = part(cell, "valueRect")
            fuzzyCompare(bar.height, 7.35, 1e-9)
            fuzzyCompare(147 - (bar.y + bar.height), 11.76, 1e-9)
            compare(part(cell, "valueCover").width, bar.width)
            cell.height = 300
            compare(part(cell, "sensorNameLabel").font.pixelSize, 35)
            compare(part(cell, "valueLabel").font.pixelSize, 165)
        }

        function test_ecu_map() {
            const map = make("EcuMap")
            compare([map.width, map.height], [77, 77])
            const box = part(map, "ecuMapBox")
            compare([box.x, box.y, box.width, box.height, box.radius], [11, 0, 55, 45, 8])
            compare(box.color, Qt.color("#27282d"))
            const number = part(map, "ecuMapNumber")
            compare([number.text, number.font.pixelSize], ["1", 32])
            compare(number.color, Qt.color("white"))
            const word = part(map, "ecuMapWord")
            compare([word.text, word.font.pixelSize, word.y], ["Map", 24, 55])
            compare(word.color, Qt.color("#848b93"))
            dash.commonSettings.isRu = 1
            compare(word.text, "Карта")
            compare(number.text, "1")
        }

        // --- rectangular cell ---------------------------------------------

        function test_rect_variants_data() {
            return [
                { tag: "gear at 7", mode: 1, pos: 7, id: VelmoEnums.Gear_index, layout: "gear" },
                { tag: "gear at 8", mode: 1, pos: 8, id: VelmoEnums.Gear_index, layout: "gear" },
                { tag: "gear at 6", mode: 1, pos: 6, id: VelmoEnums.Gear_index, layout: "standardLayout" },
                { tag: "fuel at 6", mode: 1, pos: 6, id: VelmoEnums.FuelLevel_index, layout: "fuelLayout" },
                { tag: "drivetrain at 8", mode: 1, pos: 8, id: VelmoEnums.AWD_Indicator_index, layout: "awdIndicator" },
                { tag: "fuel at 5", mode: 1, pos: 5, id: VelmoEnums.FuelLevel_index, layout: "standardLayout" },
                { tag: "main face", mode: 0, pos: 7, id: VelmoEnums.Gear_index, layout: "standardLayout" },
                { tag: "other skin", mode: 1, skin: 1, pos: 7, id: VelmoEnums.Gear_index, layout: "standardLayout" },
            ]
        }
        function test_rect_variants(data) {
            k.curSkinMode = data.mode
            k.curSkinNum = data.skin || 0
            const cell = make("WarningButtonRedRect", { skinPos: data.pos, sensID: data.id, width: 218, height: 164 })
            const layouts = ["gear", "fuelLayout", "awdIndicator", "standardLayout"]
            for (var i = 0; i < layouts.length; ++i)
                compare(part(cell, layouts[i]).visible, layouts[i] === data.layout, layouts[i])
            compare(cell.standartIndicator, data.layout === "standardLayout")
            // Back to the main face: every cell is a standard one.
            k.curSkinNum = 0
            k.curSkinMode = 0
            verify(part(cell, "standardLayout").visible)
        }

        function test_rect_fuel_can() {
            k.curSkinMode = 1
            const cell = make("WarningButtonRedRect", { skinPos: 6, sensID: VelmoEnums.FuelLevel_index,
                                                        width: 218, height: 164, sensorValue: 150 })
            const can = part(cell, "fIcon")
            tryCompare(can, "status", Image.Ready, 30000)
            verify(can.height > 0)
            compare(part(cell, "fuelPercent").text, "150%")
            compare(part(cell, "fuelFill").height, can.height)
            compare(part(cell, "fuelLabel").text, dash.sensors[VelmoEnums.FuelLevel_index].sensorName)
            // The red can pulses to full opacity.
            const warn = part(cell, "fuel_level_Warning")
            const seen = peakOf(warn)
            cell.warningActive = true
            cell.warningActive = false
            tryVerify(function() { return seen.max === 1 && warn.opacity === 0 }, 30000)
        }

        // --- drivetrain ---------------------------------------------------

        function test_drivetrain_marks_assigned_differentials() {
            const common = dash.commonSettings
            const ports = common.inputPortAssigment
            const module = common.input16ChannelModuleSettings
            const awd = make("AwdIndicator", { width: 100 })
            const front = part(awd, "frontDiff")
            const centre = part(awd, "centreDiff")
            const rear = part(awd, "rearDiff")
            compare(front.color, Qt.color("#3B3C41"))
            compare(rear.color, Qt.color("#67B43F"))
            compare(centre.color, Qt.color("#3B3C41"))
            compare(part(awd, "rearLeftWheel").color, Qt.color("#67B43F"))

            // The rear lamp on a dash input, the front one on an inverted module input.
            var p = [0, 0, 0, 0]
            p[2] = VelmoEnums.Lamp_RearDiffOn
            var m = []
            for (var i = 0; i < 16; ++i)
                m.push(0)
            m[5] = 0x80 | VelmoEnums.Lamp_FrontDiffOn
            common.inputPortAssigment = p
            common.input16ChannelModuleSettings = m
            // Nothing changes before the kernel's next change signal.
            compare(front.width, awd.wheelWidth)
            k.configChangedSignal()
            verify(awd.fDiff && awd.rDiff && !awd.cDiff)
            fuzzyCompare(front.width, 1.3 * awd.wheelWidth, 1e-9)
            fuzzyCompare(rear.width, 1.3 * awd.wheelWidth, 1e-9)
            compare(centre.width, awd.wheelWidth)
            compare(front.border.color, Qt.color("#c6c6c6"))
            compare(centre.border.color, Qt.color("transparent"))
            // Grown about its own centre.
            fuzzyCompare(front.x + front.width / 2, awd.width / 2, 1e-9)

            // A locked differential is orange.
            awd.cDiff_active = true
            compare(centre.color, Qt.color("#EF7F1A"))
            compare(centre.border.color, Qt.color("#c6c6c6"))

            // A hidden indicator marks none.
            awd.visible = false
            k.configChangedSignal()
            verify(!awd.fDiff && !awd.rDiff)

            common.inputPortAssigment = ports
            common.input16ChannelModuleSettings = module
        }

        // --- centre differential ------------------------------------------

        function visibleImages(dccd) {
            const rep = part(dccd, "dccdImages")
            var out = []
            for (var i = 0; i < rep.count; ++i) {
                if (rep.itemAt(i).visible)
                    out.push(rep.itemAt(i))
            }
            return out
        }

        function test_dccd_follows_the_face_mode_data() {
            return [
                { tag: "main", mode: 0, file: "DCCD_V0_MODE0_6.svg", rotation: 0 },
                { tag: "round", mode: 1, file: "DCCD_V0_MODE1_6.svg", rotation: 2 },
                { tag: "table", mode: 2 },
                { tag: "peaks", mode: 3 },
                { tag: "acceleration", mode: 4 },
                { tag: "unknown", mode: 7 },
            ]
        }
        function test_dccd_follows_the_face_mode(data) {
            const dccd = make("DCCD", { width: 85 })
            dccd.curSkinMode = data.mode
            const rep = part(dccd, "dccdImages")
            if (!data.file) {
                verify(!dccd.visible)
                compare(rep.count, 0)
                return
            }
            verify(dccd.visible)
            compare(rep.count, 7)
            const shown = visibleImages(dccd)
            compare(shown.length, 1)
            compare(String(shown[0].source), "qrc:/VELMO/images/skins/dash_lumo/DCCD/" + data.file)
            compare(shown[0].rotation, data.rotation)
            tryCompare(shown[0], "status", Image.Ready, 30000)
            compare(part(dccd, "dccdAutoLabel").color, Qt.color("#3C3B40"))
            // A level outside 0..6 shows no bar; caption and "A" stay.
            dccd.curPossition = 7
            compare(visibleImages(dccd).length, 0)
            verify(part(dccd, "dccdLabel").visible)
        }

        // Every one of the 42 pictures loads.
        function test_dccd_pictures() {
            const dccd = make("DCCD", { width: 85 })
            for (var c = 0; c < 3; ++c) {
                for (var m = 0; m < 2; ++m) {
                    dccd.curSkinMode = m
                    dccd.colorVersion = c
                    const rep = part(dccd, "dccdImages")
                    for (var n = 0; n < 7; ++n)
                        tryCompare(rep.itemAt(n), "status", Image.Ready, 30000, "V" + c + " MODE" + m + " " + n)
                }
            }
        }
    }
}
