import QtQuick
import QtTest
import VELMO

// The custom sensor names page on the real settings: names stored keystroke
// by keystroke, trimmed and short, the kind of a named slot, the row colours,
// and the sources page that pushed it rebuilding on each stored change.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "CustomSensorNames"
        when: windowShown && win.ready

        property var dash: null
        property var page: null
        property var stack: null

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            dash = DevSettings.dash
            dash.hasChanges = false
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            if (stack)
                stack.destroy()
            stack = null
        }

        function open() {
            page = win.make(ScreenOpener.url("UserCustomSensorDialog"), {})
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            return page
        }

        function row(i) {
            var r = null
            tryVerify(function() { r = page.listOfCustomSensors.itemAtIndex(i); return r !== null }, 30000)
            return r
        }

        // One keystroke into field (the window's link messages may take the
        // focus meanwhile).
        function typeKey(field, key) {
            field.forceActiveFocus()
            tryVerify(function() { return field.activeFocus }, 30000)
            keyClick(key)
        }

        function spy(target, signalName) {
            return signalSpy.createObject(tc, { target: target, signalName: signalName })
        }

        function test_twenty_slots_with_the_group_names() {
            open()
            compare(page.customSensorsListModel.count, 20)
            compare(page.sensorTypeModel.count, 12)
            compare(page.sensorTypeModel.get(0).text, "нет(или другое..)")
            compare(row(19).sensorNameField.maximumLength, 11)
            compare(page.dialogTitle.text, "добавить свои показатели и настроить их")
        }

        function test_a_name_is_stored_from_the_first_keystroke() {
            dash.customSensors[2].analogGroup = 4
            open()
            var r = row(2)
            var s = spy(page, "customHasChangesSignal")
            compare(r.color, Qt.color("#ebeced"))
            verify(!r.sensorTypeCombo.enabled)
            typeKey(r.sensorNameField, Qt.Key_T)
            compare(dash.customSensors[2].customShortName, "t")
            verify(dash.customSensorsHasChanges)
            verify(r.sensorTypeCombo.enabled)
            compare(r.color, Qt.color("#F4F5F7"))
            // setupCustomSens() took the kept group's range.
            compare(dash.customSensors[2].analogGroup, 4)
            typeKey(r.sensorNameField, Qt.Key_U)
            typeKey(r.sensorNameField, Qt.Key_R)
            typeKey(r.sensorNameField, Qt.Key_B)
            typeKey(r.sensorNameField, Qt.Key_O)
            compare(dash.customSensors[2].customShortName, "turbo")
            compare(s.count, 5)
            compare(s.signalArguments[0][0], 2)
            s.destroy()
        }

        function test_names_are_trimmed_and_short_data() {
            return [
                { tag: "blanks only", text: "   ", stored: "" },
                { tag: "blanks around", text: "  ab  ", stored: "ab" },
                { tag: "twelve characters", text: "абвгдеёжзийк", stored: "абвгдеёжзий" },
            ]
        }
        function test_names_are_trimmed_and_short(data) {
            open()
            var r = row(0)
            r.sensorNameField.text = data.text
            compare(dash.customSensors[0].customShortName, data.stored)
            compare(r.sensorTypeCombo.enabled, data.stored !== "")
            compare(dash.customSensorsHasChanges, data.stored !== "")
            // A field of blanks is drawn light all the same.
            compare(r.color, Qt.color("#F4F5F7"))
        }

        function test_clearing_a_name_frees_the_sensor() {
            var c = dash.customSensors[1]
            c.customShortName = "Масло"
            c.analogGroup = 3
            c.inputDataSource = VelmoEnums.InputSourceAnalog
            c.inputSourceIndex = 4
            dash.hasChanges = false
            open()
            var r = row(1)
            compare(r.sensorTypeCombo.currentIndex, 3)
            verify(r.sensorTypeCombo.enabled)
            r.sensorNameField.text = ""
            compare(c.customShortName, "")
            compare(c.inputDataSource, VelmoEnums.InputSourceNo)
            compare(c.inputSourceIndex, 0)
            compare(c.analogGroup, 3)
            verify(!r.sensorTypeCombo.enabled)
            compare(r.sensorTypeCombo.currentIndex, 0)
            verify(dash.customSensorsHasChanges)
        }

        function test_group_choice() {
            dash.customSensors[0].customShortName = "А"
            dash.customSensors[0].analogGroup = 2
            open()
            var r = row(0)
            var s = spy(page, "customHasChangesSignal")
            r.sensorTypeCombo.currentIndex = 2
            compare(s.count, 0)
            verify(!dash.hasChanges)
            r.sensorTypeCombo.currentIndex = 5
            compare(dash.customSensors[0].analogGroup, 5)
            compare(s.count, 1)
            verify(dash.customSensorsHasChanges)
            s.destroy()
        }

        function test_download_shows_the_new_names_and_stores_nothing() {
            open()
            dash.customSensors[4].customShortName = "Новый"
            dash.customSensors[4].analogGroup = 6
            dash.hasChanges = false
            win.kernel.newConfigDownloadedFromVelmo()
            var r = row(4)
            compare(r.sensorNameField.text, "Новый")
            compare(r.sensorTypeCombo.currentIndex, 6)
            compare(dash.customSensors[4].analogGroup, 6)
            verify(!dash.hasChanges)
        }

        // Pushed by the sources page's plus button, each stored keystroke
        // rebuilds that page.
        function test_sources_page_follows_the_names() {
            stack = win.make("qrc:/VELMO/qml/Settings.qml", {
                selectedDevice: VelmoEnums.Device_Velmo7,
                mainSettings: ScreenOpener.url("AllSensorsConfigDialog")
            })
            verify(stack !== null)
            var sources = stack.currentItem
            verify(sources.sensorsListModel.count > 0)
            compare(sources.sensorsListModel.get(0).idd, 16)
            sources.extraButtonRight.clicked()
            tryCompare(stack, "depth", 2, 30000)
            var names = stack.currentItem
            var r = null
            tryVerify(function() { r = names.listOfCustomSensors.itemAtIndex(0); return r !== null }, 30000)
            // The sources page listens from one turn after the push; the
            // pushed page has faded in by then.
            tryCompare(names, "opacity", 1, 30000)
            r.sensorNameField.text = "Х"
            compare(sources.sensorsListModel.get(0).idd, 100)
            compare(sources.sensorsListModel.get(0).title, "Х")
            compare(sources.listOfSensors.currentIndex, 0)
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }
    }
}
