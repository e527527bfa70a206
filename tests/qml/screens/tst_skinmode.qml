import QtQuick
import QtTest
import VELMO

// The screen mode overlay against the real kernel and the fake dash: its
// buttons by the mode's state, the bytes a press stores in the current skin's
// settings row, and the common settings the dash receives.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "SkinModeSettings"
        when: windowShown && win.ready

        property var k: win.kernel
        property var dash: DevSettings.dash

        function init() {
            failOnWarning(/.*/)
            k.curSkinNum = 0
            k.curSkinMode = 0
        }
        function cleanup() {
            var d = dialog()
            if (d)
                d.destroy()
            tryVerify(function() { return dialog() === null }, 30000)
            k.curSkinMode = 0
        }

        function dialog() { return findChild(win, "SkinModeSettingsDialog") }

        // The current skin's row with these modes enabled and this default,
        // written straight into the settings (nothing applied).
        function setRow(enabled, defaultMode) {
            var skins = dash.commonSettings.skinsSettings
            var row = skins[k.curSkinNum]
            row[VelmoEnums.ModesEnabled] = enabled
            row[VelmoEnums.DefaultMode] = defaultMode
            skins[k.curSkinNum] = row
            dash.commonSettings.skinsSettings = skins
        }
        function row() { return dash.commonSettings.skinsSettings[k.curSkinNum] }
        function open() {
            win.modeMenuShow()
            var d = dialog()
            verify(d)
            return d
        }
        // A press on a live button by its signal: a notice the link puts up
        // meanwhile (connected, in step) may cover the button.
        function press(button) {
            verify(button.enabled && button.visible)
            button.clicked()
        }

        function test_buttons_by_the_mode_data() {
            return [
                { tag: "enabled, not default", enabled: 31, def: 0, mode: 3,
                  text1: "сделать не активным", color1: "#E24147", on1: true,
                  text2: "сделать по умолчанию", on2: true },
                { tag: "disabled, not default", enabled: 23, def: 0, mode: 3,
                  text1: "сделать активным", color1: "#67AA43", on1: true,
                  text2: "сделать по умолчанию", on2: false },
                { tag: "the default", enabled: 31, def: 3, mode: 3,
                  text1: "сделать не активным", color1: "#E24147", on1: false,
                  text2: "этот режим активный при включении", on2: false },
                { tag: "a disabled default", enabled: 23, def: 3, mode: 3,
                  text1: "сделать активным", color1: "#67AA43", on1: false,
                  text2: "этот режим активный при включении", on2: false },
            ]
        }
        function test_buttons_by_the_mode(data) {
            k.curSkinMode = data.mode
            setRow(data.enabled, data.def)
            const d = open()
            compare(d.enableButton.text, data.text1)
            compare(d.enableButton.color, data.color1)
            compare(d.enableButton.enabled, data.on1)
            compare(d.defaultButton.text, data.text2)
            compare(d.defaultButton.color, "#67AA43")
            compare(d.defaultButton.enabled, data.on2)
            compare(d.enableButton.height, Math.floor(100 * win.scaleX))
            compare(d.enableButton.y, (d.height - 3 * d.enableButton.height) / 2)
            compare(d.defaultButton.y, d.enableButton.y + 2 * d.enableButton.height)
        }

        function test_disabling_and_enabling_mode_3_sends_the_common_settings() {
            tryCompare(k, "velmoStatus", 1, 30000)
            k.curSkinMode = 3
            setRow(31, 0)
            testDevice.clearFrames()

            var d = open()
            press(d.enableButton)
            compare(Number(row()[VelmoEnums.ModesEnabled]), 23)
            verify(!dash.hasChanges)
            tryVerify(function() { return dialog() === null }, 30000)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length > 0 }, 30000)
            compare(testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length, 1)
            compare(testDevice.framesOf(0, VelmoEnums.AllData).length, 0)

            // Enabling leaves the overlay open with both buttons live.
            d = open()
            press(d.enableButton)
            compare(Number(row()[VelmoEnums.ModesEnabled]), 31)
            verify(dialog() === d)
            compare(d.enableButton.text, "сделать не активным")
            verify(d.enableButton.enabled && d.defaultButton.enabled)
            tryVerify(function() { return testDevice.framesOf(0, VelmoEnums.CommonSettingsData).length === 2 }, 30000)

            // Making it the default closes it; then it cannot be disabled.
            press(d.defaultButton)
            compare(Number(row()[VelmoEnums.DefaultMode]), 3)
            tryVerify(function() { return dialog() === null }, 30000)
            d = open()
            verify(!d.enableButton.enabled)
            mouseClick(d.enableButton)
            compare(Number(row()[VelmoEnums.ModesEnabled]), 31)
        }

        function test_closing_stores_nothing() {
            k.curSkinMode = 2
            setRow(31, 0)
            const d = open()
            // The backdrop, once nothing lies over it (a link notice may).
            tryVerify(function() {
                for (var it = testScene.topmostAt(d, 10, d.height - 10); it; it = it.parent) {
                    if (it === d)
                        return true
                }
                return false
            }, 30000)
            mouseClick(d, 10, d.height - 10)
            tryVerify(function() { return dialog() === null }, 30000)
            compare(Number(row()[VelmoEnums.ModesEnabled]), 31)
            verify(!dash.commonSettingsHasChanges)
        }
    }
}
