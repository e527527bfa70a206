import QtQuick
import QtTest
import VELMO

// The dash preview against the real kernel and the fake dash: the face of
// each mode and the menu title, the bottom labels, the +/- buttons (what
// they store and what the dash receives), the face header's lamps and the
// main face's fill, lower row, gauge limits, captions and throttle click.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    SignalSpy {
        id: configSpy
        target: win.kernel
        signalName: "configChangedSignal"
    }

    TestCase {
        name: "DashPreview"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var stack: null
        property var saved: ({})

        function init() {
            failOnWarning(/.*/)
            tryCompare(k, "velmoStatus", 1, 30000)
            k.curSkinNum = 0
            k.curSkinMode = 0
            stack = win.open("DashLumoSkin")
            verify(stack)
            tryVerify(function() { return face() !== null && !stack.busy }, 30000)
            testDevice.clearFrames()
        }
        function cleanup() {
            if (stack)
                stack.destroy()
            stack = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
            k.curSkinNum = 0
            k.curSkinMode = 0
            for (var key in saved) {
                var parts = key.split(".")
                k.getSensor(Number(parts[0]))[parts[1]] = saved[key]
            }
            saved = {}
            dash.commonSettings.isRu = 1
        }

        function face() { return stack ? stack.currentItem : null }
        function part(name) { return findChild(face(), name) }
        function button(plus) { return findChild(stack, plus ? "plusButton" : "minusButton") }
        function row() { return dash.commonSettings.skinsSettings[k.curSkinNum] }
        function setCount(mode, count) {
            var skins = dash.commonSettings.skinsSettings
            var r = skins[k.curSkinNum]
            r[VelmoEnums.Mode_0_CellsCount + mode] = count
            skins[k.curSkinNum] = r
            dash.commonSettings.skinsSettings = skins
        }
        function showMode(m) {
            k.curSkinMode = m
            k.skinModeChanged(m)
            tryVerify(function() { return stack.currMode === m && !stack.busy }, 30000)
        }
        // Changes a sensor field, put back in cleanup().
        function setSensor(id, field, value) {
            var s = k.getSensor(id)
            if (saved[id + "." + field] === undefined)
                saved[id + "." + field] = s[field]
            s[field] = value
        }
        // Writes a position of skin 0, mode 0 straight into the settings.
        function setPosition(pos, id) {
            var skins = dash.skinsPos
            var modes = skins[0]
            var cells = modes[0]
            cells[pos] = id
            modes[0] = cells
            skins[0] = modes
            dash.skinsPos = skins
        }
        function near(a, b) { return Math.abs(a - b) < 0.02 }

        // ---- preview screen

        function test_mode_shows_its_face_data() {
            return [ { tag: "main", mode: 0, face: "dashLumoMain" }, { tag: "round", mode: 1, face: "dashLumoRound" },
                     { tag: "table", mode: 2, face: "dashLumoTable" }, { tag: "peaks", mode: 3, face: "dashLumoPeaks" },
                     { tag: "acceleration", mode: 4, face: "dashLumoRazgon" },
                     { tag: "beyond the faces", mode: 7, face: "dashLumoMain" } ]
        }
        function test_mode_shows_its_face(data) {
            var before = face()
            k.curSkinMode = data.mode
            k.skinModeChanged(data.mode)
            tryVerify(function() { return face() !== before && !stack.busy }, 30000)
            compare(stack.currMode, data.mode)
            verify(face() !== before)
            compare(face().objectName, data.face)
            compare(win.mainMenu.listButton.title, "Режим " + (data.mode + 1))
        }

        function test_bottom_labels() {
            var wifi = findChild(stack, "wifiLabel")
            var serial = findChild(stack, "serialNumLbl")
            var version = findChild(stack, "clientVerLabel")
            compare(version.text, "версия клиента: v1.85")
            compare(version.font.pixelSize, 17 * win.scaleX)
            compare(version.color, "#ffffff")
            compare(version.x + version.width, stack.width)
            compare(version.y + version.height, stack.height)
            verify(!wifi.visible)
            win.wifi_device_name = "VELMO_AP"
            verify(wifi.visible)
            compare(wifi.text, "WIFI SSID: VELMO_AP")
            win.wifi_device_name = ""
            compare(serial.text, "серийный номер Velmo: " + k.velmoSerialNum)
            compare(serial.visible, k.velmoSerialNum !== 0)
            compare(serial.x + serial.width, version.x - 17 * win.scaleX)
            compare(wifi.x + wifi.width, serial.x - 17 * win.scaleX)
        }

        function test_buttons_by_mode_and_count_data() {
            return [
                { tag: "main 4", mode: 0, count: 4, plus: true, minus: true },
                { tag: "main 6", mode: 0, count: 6, plus: false, minus: true },
                { tag: "round 2", mode: 1, count: 2, plus: true, minus: false },
                { tag: "table 12", mode: 2, count: 12, plus: true, minus: true },
                { tag: "table 15", mode: 2, count: 15, plus: false, minus: true },
                { tag: "peaks 6", mode: 3, count: 6, plus: true, minus: false },
                { tag: "acceleration", mode: 4, count: 8, plus: false, minus: false },
                { tag: "mode 7", mode: 7, count: 8, plus: true, minus: true },
            ]
        }
        function test_buttons_by_mode_and_count(data) {
            showMode(data.mode)
            setCount(data.mode, data.count)
            compare(button(true).visible, data.plus)
            compare(button(false).visible, data.minus)
            compare(button(true).x, stack.width - 100 * win.scaleX)
            compare(button(false).x, 0)
            compare(button(true).y, stack.height - 143.2 * win.scaleX)
        }

        function test_button_steps_data() {
            return [
                { tag: "main +", mode: 0, count: 4, plus: true, stored: 5 },
                { tag: "main -", mode: 0, count: 4, plus: false, stored: 3 },
                { tag: "round -", mode: 1, count: 6, plus: false, stored: 5 },
                { tag: "table 6+", mode: 2, count: 6, plus: true, stored: 8 },
                { tag: "table 8+", mode: 2, count: 8, plus: true, stored: 12 },
                { tag: "table 12+", mode: 2, count: 12, plus: true, stored: 15 },
                { tag: "table 15+ unchanged", mode: 2, count: 15, plus: true, stored: 15 },
                { tag: "table 15-", mode: 3, count: 15, plus: false, stored: 12 },
                { tag: "table 12-", mode: 3, count: 12, plus: false, stored: 8 },
                { tag: "table 8-", mode: 3, count: 8, plus: false, stored: 6 },
                { tag: "table 6- unchanged", mode: 3, count: 6, plus: false, stored: 6 },
                { tag: "table 10+", mode: 3, count: 10, plus: true, stored: 12 },
                { tag: "table 10-", mode: 3, count: 10, plus: false, stored: 12 },
                { tag: "mode 7 table", mode: 7, count: 8, plus: true, stored: 12 },
            ]
        }
        function test_button_steps(data) {
            showMode(data.mode)
            setCount(data.mode, data.count)
            testDevice.clearFrames()
            button(data.plus).click()
            compare(Number(row()[VelmoEnums.Mode_0_CellsCount + data.mode]), data.stored)
            verify(!dash.hasChanges)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1 }, 30000)
            var payload = testDevice.framesOf(0, VelmoEnums.CommonSettingsData)[0].data
            var at = testSettings.commonOffset(dash, "skinsSettings") + 24 * k.curSkinNum
                    + VelmoEnums.Mode_0_CellsCount + data.mode
            compare(payload[at], data.stored)
            compare(testDevice.framesOf(0, VelmoEnums.AllData).length, 0)
        }

        function test_a_real_click_on_the_plus_button() {
            setCount(0, 4)
            mouseClick(button(true))
            compare(Number(row()[VelmoEnums.Mode_0_CellsCount]), 5)
        }

        function test_offline_click_stores_and_sends_nothing() {
            setCount(0, 3)
            testDevice.dropClient()
            tryCompare(k, "velmoStatus", 0, 30000)
            testDevice.clearFrames()
            button(true).click()
            compare(Number(row()[VelmoEnums.Mode_0_CellsCount]), 4)
            verify(!dash.hasChanges)
            compare(testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length, 0)
            tryCompare(k, "velmoStatus", 1, 30000)
        }

        function test_no_write_outside_the_count_entries_data() {
            return [ { tag: "skin 10", skin: 10, mode: 0 }, { tag: "mode 12", skin: 0, mode: 12 } ]
        }
        function test_no_write_outside_the_count_entries(data) {
            var before = JSON.stringify(dash.commonSettings.skinsSettings)
            k.curSkinNum = data.skin
            showMode(data.mode)
            configSpy.clear()
            button(true).click()
            button(false).click()
            stack.list_right_clicked()
            stack.table_minus_clicked()
            compare(configSpy.count, 0)
            compare(JSON.stringify(dash.commonSettings.skinsSettings), before)
        }

        // ---- face header

        function test_header_lamps() {
            var header = part("dashLumoHeader")
            compare(header.height, 120)
            var left = ["povorotniki_l", "abs", "awderror", "launch", "doors", "brakes"]
            var leftX = [52, 128, 204, 289, 349, 419]
            var right = ["povorotniki_p", "check", "oilpress", "fari_blizhniy", "fari_dalniy", "nos"]
            var rightX = [1172, 1040, 952, 880, 808, 703.03]
            for (var i = 0; i < 6; i++) {
                var l = findChild(header, left[i])
                var r = findChild(header, right[i])
                tryVerify(function() { return l.status === Image.Ready && r.status === Image.Ready }, 30000)
                verify(near(l.mapToItem(header, 0, 0).x, leftX[i]), left[i] + " " + l.mapToItem(header, 0, 0).x)
                verify(near(r.mapToItem(header, 0, 0).x, rightX[i]), right[i] + " " + r.mapToItem(header, 0, 0).x)
                compare(l.opacity, 1)
            }
            compare(findChild(header, "awderrorRound").opacity, 0)
        }

        function test_header_round_mode_swaps_the_column() {
            showMode(1)
            var header = part("dashLumoHeader")
            tryCompare(findChild(header, "awderror"), "opacity", 0, 30000)
            tryCompare(findChild(header, "launchRound"), "opacity", 1, 30000)
            tryCompare(findChild(header, "doorsRound"), "opacity", 1, 30000)
            compare(findChild(header, "brakes").opacity, 1)
            compare(findChild(header, "launchRound").y, 170)
        }

        function test_header_settings_icon_opens_the_mode_menu() {
            var icon = part("settings_button")
            win.openerCalls = []
            findChild(icon, "settingsMouseArea").clicked(null)
            compare(win.openerCalls.length, 1)
            compare(win.openerCalls[0][0], "modeMenuShow")
            var d = findChild(win, "SkinModeSettingsDialog")
            verify(d)
            d.destroy()
            compare(win.disabledModeMask.settings_button.x, icon.x)
        }

        // ---- main face

        function test_factory_fill() {
            var f = face()
            compare(f.sensorsList.length, 11)
            // A stored sensor that is switched off shows sensor 0.
            var ids = [2, 13, 3, 1, 6, 4, 12, 9, 13, 19, 17]
            for (var i = 0; i < 11; i++)
                compare(f.sensorsList[i].sensID, k.getSensor(ids[i]).enable ? ids[i] : 0, "position " + i)
            verify(k.getSensor(13).enable && k.getSensor(19).enable && k.getSensor(17).enable)
            compare(f.tachoMaxValue, 7000)
            tryCompare(f, "tachoValue", 6800, 30000)
            tryCompare(f, "throttleValue", 100, 30000)
            var numbers = part("pathTachoNumbers")
            compare(numbers.count, 7)
            compare(part("pathTachoLines").count, 70)
            tryVerify(function() { return near(part("tacho_green").width, 6800 / 7000 * 1170) }, 30000, part("tacho_green").width + " of " + part("tacho_empty").width)
            verify(part("cornerGear").visible)
            verify(!part("cornerPlus").visible)
            verify(part("carSpeed").visible)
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
            k.saveNewSkinSettings(VelmoEnums.Mode_0_CellsCount, data.count)
            var f = face()
            for (var j = 0; j < 6; j++) {
                var cell = f.sensorsList[j]
                if (j < data.count) {
                    tryVerify(function() { return near(cell.x, data.xs[j]) && near(cell.scale, data.k) && cell.opacity === 1 },
                              30000, "cell " + j + " x " + cell.x)
                    verify(cell.enabled)
                } else {
                    tryCompare(cell, "opacity", 0, 30000)
                    verify(!cell.enabled)
                }
            }
        }

        function test_round_gauge_limits_data() {
            return [
                { tag: "upper warning", max: 1000, warn: 100, ifMore: true, enable: true, group: -1, gMax: 120, mark: 100 },
                { tag: "map group", max: 1000, warn: 100, ifMore: true, enable: true, group: VelmoEnums.Map_analog,
                  gMax: 240, mark: 200 },
                { tag: "no warning", max: 1000, warn: 100, ifMore: true, enable: false, group: -1, gMax: 120, mark: 0 },
                { tag: "sensor maximum lower", max: 110, warn: 100, ifMore: true, enable: true, group: -1, gMax: 110, mark: 100 },
                { tag: "lower warning", max: 1000, warn: 100, ifMore: false, enable: true, group: -1, gMax: 1000, mark: 7 },
                { tag: "fraction dropped", max: 1000, warn: 101, ifMore: true, enable: true, group: -1, gMax: 121, mark: 101 },
            ]
        }
        function test_round_gauge_limits(data) {
            var gauge = part("centerRoundCanvas")
            var id = gauge.sensID
            setSensor(id, "maxPossibleValue", data.max)
            setSensor(id, "warningValueMax", data.warn)
            setSensor(id, "warningValueMin", 7)
            setSensor(id, "isWarningIfMore", data.ifMore)
            setSensor(id, "isWarningEnable", data.enable)
            if (data.group >= 0)
                setSensor(id, "analogGroup", data.group)
            else if (k.getSensor(id).analogGroup === VelmoEnums.Map_analog)
                setSensor(id, "analogGroup", 0)
            face().updateAll()
            compare(gauge.sensorMaxValue, data.gMax)
            compare(gauge.sensorWarningValue, data.mark)
        }

        function test_preview_values() {
            var f = face()
            var cell = f.sensorsList[0]
            var id = cell.sensID
            setSensor(id, "isFloat", true)
            setSensor(id, "isWarningIfMore", true)
            setSensor(id, "warningValueMax", 150)
            f.updateAll()
            verify(cell.isFloat)
            tryCompare(cell, "sensorValueFloat", 1.5, 30000)
            setSensor(id, "isFloat", false)
            setSensor(id, "isWarningIfMore", false)
            setSensor(id, "warningValueMin", 42)
            f.updateAll()
            tryCompare(cell, "sensorValue", 42, 30000)
        }

        function test_an_id_without_a_sensor_is_filled_as_switched_off() {
            setPosition(3, 60)
            face().updateAll()
            compare(face().sensorsList[3].sensID, 0)
            compare(face().sensorsList[8].sensID, 13)
            compare(face().sensorsList[10].sensID, 17)
            setPosition(3, 1)
        }

        function test_position_contents_data() {
            return [
                { tag: "oil pressure at 10", pos: 10, id: 1, shown: "speedIndicator", hidden: ["carSpeed", "peakCanvas", "gpsIcon"] },
                { tag: "awd at 6", pos: 6, id: VelmoEnums.AWD_Indicator_index, shown: "m6_awd", hidden: ["m6_indicator"] },
                { tag: "nothing at 9", pos: 9, id: 0, shown: "cornerPlus", hidden: ["cornerGear", "cornerAwd"] },
            ]
        }
        function test_position_contents(data) {
            var old = dash.skinsPos[0][0][data.pos]
            setPosition(data.pos, data.id)
            face().updateAll()
            verify(part(data.shown).visible)
            for (var i = 0; i < data.hidden.length; i++)
                verify(!part(data.hidden[i]).visible, data.hidden[i])
            setPosition(data.pos, old)
        }

        function test_fuel_bar_opens_the_sensor_warnings_and_blinks() {
            win.openerCalls = []
            var fuel = part("fuel_level_gauge")
            fuel.mouseArea.clicked(null)
            compare(win.openerCalls[0][0], "warningDialogShow")
            compare(win.openerCalls[0][1], VelmoEnums.FuelLevel_index)
            tryVerify(function() { return part("fuelBarWarning").opacity > 0.5 }, 30000)
            var d = findChild(win, "WarningDialog")
            if (d)
                d.destroy()
            win.disableAllWarnings()
            tryCompare(part("fuelBarWarning"), "opacity", 0, 30000)
        }

        function test_tachometer_opens_the_rpm_warnings() {
            win.openerCalls = []
            part("tacho_mouseArea").clicked(null)
            compare(win.openerCalls[0][0], "showRpmWarningDialog")
            var d = findChild(win, "RpmWarningDialog")
            if (d)
                d.destroy()
        }

        function test_tachometer_maximum_0_draws_no_fill() {
            setSensor(VelmoEnums.EngineRpm_index, "maxPossibleValue", 0)
            face().updateAll()
            compare(face().tachoMaxValue, 0)
            tryCompare(face(), "tachoValue", 6800, 30000)
            compare(part("tacho_green").width, 0)
            compare(part("pathTachoNumbers").count, 0)
        }

        function test_captions_follow_the_language_data() {
            return [
                { tag: "ru", isRu: 1, peak: "МАКС ", unit: "КМ/Ч", fuel: "уровень\nтоплива", margin: 40 },
                { tag: "en", isRu: 0, peak: "MAX", unit: "kmph", fuel: "fuel\nlevel", margin: 60 },
            ]
        }
        function test_captions_follow_the_language(data) {
            dash.commonSettings.isRu = data.isRu
            compare(part("speed_peak_label").text, data.peak)
            compare(part("km_h").text, data.unit)
            compare(part("fuelLabel").text, data.fuel)
            var canvas = part("peakCanvas")
            verify(near(canvas.width, part("speed_peak_label").contentWidth + part("speed_peak").contentWidth + data.margin))
            compare(part("ecuMap").visible, true)
        }

        function test_fallback_face_opens_no_picker() {
            showMode(7)
            var f = face()
            for (var i = 0; i < 11; i++) {
                if (i !== 7)
                    verify(!f.sensorsList[i].enabled, "position " + i)
            }
        }

        // Queues a trip request and waits until the dash has it: whatever
        // was queued before has reached the dash by then.
        // Whatever was queued before has gone out once a request queued now
        // has; requests go out only over a live link.
        function flushQueue() {
            tryCompare(k, "velmoStatus", 1, 30000)
            var before = testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.GetTrip).length
            k.sendToVelmoQueue(VelmoEnums.CommandMessage, VelmoEnums.GetTrip, 0)
            tryVerify(function() { return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.GetTrip).length > before }, 30000)
        }

        function test_throttle_click_queues_the_whole_image_once() {
            var level = part("throttle_level")
            tryCompare(face(), "throttleValue", 100, 30000)
            // Whatever earlier steps queued (a resync after a reconnect) goes first.
            flushQueue()
            testDevice.clearFrames()
            level.mouseArea.clicked(null)
            level.mouseArea.clicked(null)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.AllData).length === 1 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.AllData)[0].data.length, 28876)
            // A request queued after the clicks arrives after anything they queued.
            flushQueue()
            compare(testDevice.framesOf(0, VelmoEnums.AllData).length, 1)
        }

        // The deepest visible, enabled item of the window at the point
        // (x, y) of item: the one a click there reaches first (disabled
        // items, such as an overlay on its way out, let clicks through).
        function topmostAt(item, x, y) {
            var p = item.mapToItem(null, x, y)
            function deepest(it) {
                var kids = []
                for (var i = 0; i < it.children.length; i++)
                    kids.push({ item: it.children[i], order: i })
                kids.sort(function(a, b) { return b.item.z - a.item.z || b.order - a.order })
                for (var k = 0; k < kids.length; k++) {
                    var c = kids[k].item
                    var q = c.mapFromItem(null, p.x, p.y)
                    if (c.visible && c.enabled && c.contains(q)) {
                        var d = deepest(c)
                        if (d)
                            return d
                    }
                }
                return it.clip === undefined ? null : it
            }
            return deepest(win.contentItem)
        }
        // Closes every overlay open over the window.
        function closeOverlays() {
            for (var i = 0; i < win.contentItem.children.length; i++) {
                var c = win.contentItem.children[i]
                if (c.destroyBasicDialog !== undefined)
                    c.destroyBasicDialog()
            }
        }
        function chainOf(item) {
            var names = []
            for (var it = item; it; it = it.parent)
                names.push(String(it) + (it.objectName ? "(" + it.objectName + ")" : ""))
            return names.join(" < ")
        }
        function isWithin(child, ancestor) {
            for (var it = child; it; it = it.parent) {
                if (it === ancestor)
                    return true
            }
            return false
        }

        // A real click on the yellow bar: right of x 820 the bar takes it;
        // its left end lies under the round gauge's square, which takes the
        // click there and opens the gauge's sensor menu instead.
        function test_throttle_click_position_data() {
            return [
                { tag: "right of the gauge", x: 900, sent: 1 },
                { tag: "just right of the gauge", x: 821, sent: 1 },
                { tag: "under the gauge", x: 800, sent: 0 },
                { tag: "the gauge's right edge", x: 819, sent: 0 },
            ]
        }
        function test_throttle_click_position(data) {
            var f = face()
            var level = part("throttle_level")
            var gauge = part("centerRoundCanvas")
            // Layout settled: the bar full, the face in place, the gauge centred.
            tryCompare(f, "throttleValue", 100, 30000)
            tryVerify(function() { return near(level.width, part("throttle_back").width) }, 30000)
            tryVerify(function() { return f.mapToItem(win.contentItem, 0, 0).x === 0 && !stack.busy }, 30000)
            tryVerify(function() { return near(gauge.mapToItem(f, 0, 0).x, 460) && near(gauge.width, 360) }, 30000)
            var y = level.y + level.height / 2
            verify(data.x > level.x && data.x < level.x + level.width)
            compare(gauge.contains(gauge.mapFromItem(f, data.x, y)), data.x < 820)
            flushQueue()
            testDevice.clearFrames()
            win.openerCalls = []
            // Nothing over the face at the point: overlays that earlier steps
            // left open (the busy overlay of a request among them) take every
            // click while they stand. The click follows in the same turn of
            // the event loop.
            closeOverlays()
            tryVerify(function() { return isWithin(topmostAt(f, data.x, y), f) }, 30000, "over the face: " + chainOf(topmostAt(f, data.x, y)))
            mouseClick(f, data.x, y)
            if (data.sent) {
                compare(win.openerCalls.length, 0)
                tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.AllData).length === 1 }, 30000)
                compare(testDevice.framesOf(0, VelmoEnums.AllData)[0].data.length, 28876)
            } else {
                compare(win.openerCalls.length, 1)
                compare(win.openerCalls[0][0], "sensorMenuShow")
                compare(win.openerCalls[0][1], 8)
                var menu = findChild(win, "SensorMenu")
                verify(menu)
                menu.destroy()
                win.disableAllWarnings()
            }
            flushQueue()
            compare(testDevice.framesOf(0, VelmoEnums.AllData).length, data.sent)
        }
    }
}
