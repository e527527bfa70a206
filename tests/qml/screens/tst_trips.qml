import QtQuick
import QtTest
import VELMO

// The trip line and the trip settings card against the real kernel and the
// fake dash: the line's texts, the trip requests the dash receives and when,
// the readings from the dash's answers, the resets, the trip line switch and
// the ways the card closes.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "Trips"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash
        property var line: null

        function init() {
            failOnWarning(/.*/)
            win.openerCalls = []
            k.curSkinNum = 0
            k.curSkinMode = 0
        }
        function cleanup() {
            if (line)
                line.destroy()
            line = null
            var d = dialog()
            if (d)
                d.destroy()
            tryVerify(function() { return dialog() === null }, 30000)
            win.timerGetTrips.stop()
            testDevice.setTripTotal(0)
            k.curSkinMode = 0
        }

        function dialog() { return findChild(win, "TripConfigDialog") }
        // A byte of skin 0's settings row, written straight into the settings.
        function setConfigByte(index, value) {
            var skins = dash.commonSettings.skinsSettings
            var row = skins[0]
            row[index] = value
            skins[0] = row
            dash.commonSettings.skinsSettings = skins
        }
        function tripRequests() { return testDevice.framesOf(VelmoEnums.CommandMessage, VelmoEnums.GetTrip) }
        function online() { tryCompare(k, "velmoStatus", 1, 30000) }
        // Opens the card online; the dash answers trip requests with total.
        function openOnline(total) {
            online()
            testDevice.setTripTotal(total || 0)
            testDevice.clearFrames()
            win.showTripConfigDialog()
            var d = dialog()
            verify(d)
            return d
        }
        // The dash sends its total distance unasked.
        function answer(d, total) {
            testDevice.sendCommand(VelmoEnums.GetTrip, total)
            tryCompare(d, "trip", total, 30000)
        }

        // --- the line ---------------------------------------------------

        function test_line_texts_data() {
            return [
                { tag: "Russian, one reading", isRu: 1, both: false, word: "одометр ", shown: ["000000", "одометр "] },
                { tag: "English, both", isRu: 0, both: true, word: "trip",
                  shown: ["000000", "B ", "| ", "000000", "A ", "trip"] },
                { tag: "any non-zero is Russian", isRu: 7, both: false, word: "одометр ", shown: ["000000", "одометр "] },
            ]
        }
        function test_line_texts(data) {
            const common = dash.commonSettings
            const ru = common.isRu
            common.isRu = data.isRu
            line = win.make("qrc:/VELMO/qml/myComponents/TripsItem.qml", { showBoth: data.both, width: 600, height: 38 })
            verify(line)
            compare(line.tripLabel.text, data.word)
            compare(line.fontSize, 30)
            compare(line.tripLabel.font.pixelSize, 24)
            // Right to left: the labels shown, from the right edge.
            const row = line.children[0]
            var shown = []
            for (var i = 0; i < row.children.length; ++i) {
                if (row.children[i].visible)
                    shown.push(row.children[i].text)
            }
            compare(shown, data.shown)
            const first = row.children[data.both ? 0 : 3]
            compare(first.x + first.width, line.width)
            common.isRu = ru
        }

        function test_line_click_opens_the_card() {
            line = win.make("qrc:/VELMO/qml/myComponents/TripsItem.qml", { width: 600, height: 38 })
            // The empty left part of the line.
            mouseClick(line, 5, 19)
            compare(win.openerCalls, [["showTripConfigDialog"]])
            const d = dialog()
            verify(d)
            compare(d.backgroundItem.width, Math.floor(500 * AppStyle.pixelScale))
            compare(d.backgroundItem.height, Math.floor(380 * AppStyle.pixelScale))
        }

        // --- requests and readings ----------------------------------------

        function test_opened_online_asks_once_after_its_timer() {
            const d = openOnline()
            verify(d.isOnline)
            compare(win.timerGetTrips.interval, 1000)
            verify(win.timerGetTrips.running)
            compare(tripRequests().length, 0)
            compare(d.tripAValueLabel.text, "------")
            verify(d.busyIndicator.running)
            verify(!d.tripAButton.enabled && !d.tripBButton.enabled)
            tryVerify(function() { return tripRequests().length > 0 }, 30000)
            compare(tripRequests().length, 1)
            compare(tripRequests()[0].parameter, 0)
        }

        function test_readings_data() {
            return [
                { tag: "234.5", total: 12345, refA: 10000, refB: 12345, a: "234.5 км", b: "0.0 км" },
                { tag: "negative", total: 950, refA: 1000, refB: 0, a: "-5.0 км", b: "95.0 км" },
            ]
        }
        function test_readings(data) {
            const common = dash.commonSettings
            common.tripA = data.refA
            common.tripB = data.refB
            const d = openOnline(data.total)
            tryCompare(d, "trip", data.total, 30000)
            compare(d.tripAValueLabel.text, data.a)
            compare(d.tripBValueLabel.text, data.b)
            verify(!d.busyIndicator.running)
            verify(d.tripAButton.enabled && d.tripBButton.enabled)
        }

        function test_total_zero_is_no_value() {
            const d = openOnline(500)
            tryCompare(d, "trip", 500, 30000)
            answer(d, 0)
            compare(d.tripAValueLabel.text, "------")
            verify(d.busyIndicator.running)
            verify(!d.tripAButton.enabled)
        }

        function test_reset_a_stores_the_next_answer_and_applies() {
            const common = dash.commonSettings
            common.tripA = 1000
            common.tripB = 2000
            const d = openOnline(12345)
            tryCompare(d, "trip", 12345, 30000)
            compare(tripRequests().length, 1)

            testDevice.setTripTotal(20000)
            mouseClick(d.tripAButton)
            compare(d.trip, 0)
            compare(d.tripAValueLabel.text, "------")
            compare(d.tripBValueLabel.text, "------")
            verify(!d.tripAButton.enabled && !d.tripBButton.enabled)
            tryCompare(d, "trip", 20000, 30000)
            compare(tripRequests().length, 2)
            compare(Number(common.tripA), 20000)
            compare(Number(common.tripB), 2000)
            verify(!dash.hasChanges)   // applied
            compare(d.tripAValueLabel.text, "0.0 км")
            compare(d.tripBValueLabel.text, "1800.0 км")
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1 }, 30000)

            // The next answer is a reading only.
            answer(d, 20100)
            compare(Number(common.tripA), 20000)
        }

        function test_offline_and_back() {
            const d = openOnline(12345)
            tryCompare(d, "trip", 12345, 30000)
            compare(tripRequests().length, 1)
            testDevice.dropClient()
            tryCompare(d, "isOnline", false, 30000)
            compare(d.tripAValueLabel.text, "------")
            verify(!d.tripAButton.enabled)
            tryCompare(k, "velmoStatus", 1, 30000)
            // The last total shows again at once; the request follows after 1500 ms.
            verify(d.isOnline)
            compare(d.trip, 12345)
            verify(d.tripAValueLabel.text !== "------")
            compare(win.timerGetTrips.interval, 1500)
            tryVerify(function() { return tripRequests().length === 2 }, 30000)
        }

        // --- the trip line switch -------------------------------------------

        function test_switch_toggles_bit_0_of_the_mode_byte() {
            k.curSkinMode = 2
            const index = VelmoEnums.Mode_0_Config + 2
            setConfigByte(index, 0x40)
            const d = openOnline()
            const box = d.isShowTripCheckBox
            verify(box.visible && box.enabled && !box.checked)
            compare(box.text, "показывать одометр")
            // Toggled as a click toggles it; the link's notices meanwhile
            // must not take the click.
            box.toggle()
            compare(Number(dash.commonSettings.skinsSettings[0][index]), 0x41)
            verify(!dash.hasChanges)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 1 }, 30000)
            box.toggle()
            compare(Number(dash.commonSettings.skinsSettings[0][index]), 0x40)
        }

        function test_switch_hidden_above_mode_10() {
            k.curSkinMode = 11
            win.showTripConfigDialog()
            const d = dialog()
            verify(d)
            verify(!d.isShowTripCheckBox.visible)
            verify(!d.isShowTripCheckBox.checked)
        }

        function test_switch_reads_a_downloaded_configuration_without_saving() {
            k.curSkinMode = 1
            const index = VelmoEnums.Mode_0_Config + 1
            setConfigByte(index, 0)
            const d = openOnline()
            verify(!d.isShowTripCheckBox.checked)
            setConfigByte(index, 1)
            k.newConfigDownloadedFromVelmo()
            verify(d.isShowTripCheckBox.checked)
            verify(!dash.commonSettingsHasChanges)
        }

        // --- closing -------------------------------------------------------

        function test_closes_when_the_application_goes_data() {
            return [
                { tag: "inactive", state: Qt.ApplicationInactive },
                { tag: "suspended", state: Qt.ApplicationSuspended },
            ]
        }
        function test_closes_when_the_application_goes(data) {
            const d = openOnline()
            win.appState.act(data.state)
            tryVerify(function() { return dialog() === null }, 30000)
        }
    }
}
