import QtQuick
import QtTest
import VELMO

Item {
    id: testWindow
    width: 1280
    height: 800

    // What the main window gives the controls.
    property real scaleX: AppStyle.pixelScale
    property bool isMobile: false
    property var lastDialog: null
    property int dialogCount: 0

    FontLoader {
        id: cFontLoaderMediumItalic
        source: "qrc:/VELMO/fonts/display_medium_italic.ttf"
    }

    Component {
        id: fakeDialogComponent
        FakeMessageDialog {}
    }

    function createDialog(props, handlers) {
        var dialog = fakeDialogComponent.createObject(testWindow, props || {})
        if (typeof handlers === "function") {
            dialog.accepted.connect(function() { handlers(dialog) })
        } else if (handlers) {
            if (handlers.accepted)
                dialog.accepted.connect(function() { handlers.accepted(dialog) })
            if (handlers.canceled)
                dialog.canceled.connect(function() { handlers.canceled(dialog) })
        }
        lastDialog = dialog
        dialogCount++
        return dialog
    }

    readonly property string displayFontFamily: cFontLoaderMediumItalic.name

    // The controls reach this stand-in of the window through App.
    Component.onCompleted: {
        App.window = testWindow
        AppStyle.appWindowWidth = width
    }

    Component {
        id: spinComponent
        MySpinBox {
            x: 100
            y: 100
            enabled: true
        }
    }

    TestCase {
        name: "MySpinBox"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
            testWindow.lastDialog = null
            testWindow.dialogCount = 0
        }

        function make(props) {
            var spin = createTemporaryObject(spinComponent, testWindow, props || {})
            verify(spin)
            return spin
        }

        function valueText(spin) {
            return spin.centerSpinBox.children[0].text
        }

        function test_defaults() {
            var spin = make()
            compare(spin.height, 50)
            compare(spin.width, 250)
            compare(spin.centerSpinBox.width, 150)
            compare(spin.minimumValue, 1000)
            compare(spin.maximumValue, 15000)
            compare(spin.spinStepSize, 50)
            compare(valueText(spin), "1000 ")
            compare(findChild(spin, "thisTimer").interval, 200)
            compare(findChild(spin, "thisTimer").running, false)
        }

        function test_steps_data() {
            return [
                { tag: "minus to minimum", value: 1030, button: "minus", expected: 1000 },
                { tag: "minus not aligned", value: 1230, button: "minus", expected: 1180 },
                { tag: "plus to maximum", value: 14980, button: "plus", expected: 15000 },
                { tag: "plus at maximum", value: 15000, button: "plus", expected: 15000 },
                { tag: "minus at minimum", value: 1000, button: "minus", expected: 1000 },
            ]
        }

        function test_steps(data) {
            var spin = make({ value: data.value })
            var btn = data.button === "plus" ? spin.plusButton : spin.minusButton
            mouseClick(btn)
            compare(spin.value, data.expected)
        }

        function test_lastStepLandsOnBound() {
            var spin = make({ maximumValue: 1020 })
            mouseClick(spin.plusButton)
            compare(spin.value, 1020)
        }

        function test_clamping() {
            var spin = make()
            spin.value = 20000
            compare(spin.value, 15000)
            spin.value = 10
            compare(spin.value, 1000)
            spin.value = 1200
            spin.maximumValue = 1100
            compare(spin.value, 1100)
            spin.minimumValue = 1150
            compare(spin.value, 1150)
            // A new maximum below the minimum still pulls the value down...
            spin.minimumValue = 1000
            spin.value = 1000
            spin.maximumValue = 500
            compare(spin.value, 500)
            // ...and with crossed limits a written value is not corrected.
            spin.value = 99999
            compare(spin.value, 99999)
            spin.value = -5
            compare(spin.value, -5)
        }

        function test_pseudoFloatText_data() {
            return [
                { tag: "thousandths", precision: 1000, value: 1500, units: "", text: "1.50 " },
                { tag: "hundredths", precision: 100, value: 1234, units: "bar", text: "12.34 bar" },
            ]
        }

        function test_pseudoFloatText(data) {
            var spin = make({ minimumValue: 0, pseudoFloat: true, precision: data.precision,
                              value: data.value, units: data.units })
            compare(valueText(spin), data.text)
        }

        function test_uppercaseUnits() {
            var spin = make({ units: "rpm" })
            compare(spin.centerSpinBox.children[0].font.capitalization, Font.AllUppercase)
            spin.uppercase = false
            compare(spin.centerSpinBox.children[0].font.capitalization, Font.MixedCase)
        }

        // The hold repeat: the gap after each tick is the shortened interval.
        function holdAndRecord(spin, button, ticks) {
            var timer = findChild(spin, "thisTimer")
            var intervals = []
            var startValue = spin.value
            var watcher = function() { intervals.push(timer.interval) }
            spin.valueChanged.connect(watcher)
            mousePress(button)
            tryVerify(function() { return intervals.length >= ticks }, 30000)
            mouseRelease(button)
            spin.valueChanged.disconnect(watcher)
            return intervals
        }

        function test_holdPlusRepeatsFaster() {
            var spin = make({ minimumValue: 0, maximumValue: 100000, value: 0, spinStepSize: 1 })
            var timer = findChild(spin, "thisTimer")
            var clicked = 0
            spin.plusButton.clicked.connect(function() { clicked++ })
            var intervals = holdAndRecord(spin, spin.plusButton, 12)
            compare(intervals.slice(0, 12), [230, 210, 190, 170, 150, 130, 110, 90, 70, 70, 70, 70])
            // Released: stopped, back at 250, and the held press gave no click.
            compare(timer.running, false)
            compare(timer.interval, 250)
            compare(clicked, 0)
            compare(spin.value, intervals.length)
            // A second hold starts again at 250.
            intervals = holdAndRecord(spin, spin.plusButton, 2)
            compare(intervals.slice(0, 2), [230, 210])
        }

        function test_holdMinusKeepsItsInterval() {
            var spin = make({ minimumValue: 0, maximumValue: 100000, value: 50000, spinStepSize: 1 })
            var timer = findChild(spin, "thisTimer")
            // From creation the timer holds 200 ms.
            var intervals = holdAndRecord(spin, spin.minusButton, 10)
            compare(intervals.slice(0, 10), [180, 160, 140, 120, 100, 80, 60, 60, 60, 60])
            compare(timer.running, false)
            compare(timer.interval, 60)
            // The next minus hold repeats at 60 ms from its first step.
            intervals = holdAndRecord(spin, spin.minusButton, 2)
            compare(intervals.slice(0, 2), [60, 60])
            // Any release of plus, a plain click included, resets to 250.
            mouseClick(spin.plusButton)
            compare(timer.interval, 250)
            intervals = holdAndRecord(spin, spin.minusButton, 1)
            compare(intervals[0], 230)
        }

        function test_customButtonFunctions() {
            var spin = make({ customBtnFunctions: true, value: 3000 })
            var ownerClicks = 0
            spin.plusButton.clicked.connect(function() { ownerClicks++ })
            spin.minusButton.clicked.connect(function() { ownerClicks++ })
            mouseClick(spin.plusButton)
            mouseClick(spin.minusButton)
            compare(ownerClicks, 2)
            compare(spin.value, 3000)
            var timer = findChild(spin, "thisTimer")
            var ticks = 0
            timer.triggered.connect(function() { ticks++ })
            mousePress(spin.plusButton)
            tryVerify(function() { return ticks >= 3 }, 30000)
            mouseRelease(spin.plusButton)
            compare(spin.value, 3000)
        }

        function test_integerEntry() {
            var spin = make({ value: 2000 })
            var accepted = 0
            spin.newInputValueAccepted.connect(function() { accepted++ })
            mouseClick(spin.centerSpinBox)
            compare(testWindow.dialogCount, 1)
            var d = testWindow.lastDialog
            compare(d.dialogTitle, "Ввод значения")
            compare(d.dialogText, "")
            compare(d.isCancelBtnVisible, true)
            compare(d.isIntInput, true)
            compare(d.isFloatInput, false)
            compare(d.intValue, 2000)
            compare(d.intFrom, 1000)
            compare(d.intTo, 15000)
            d.intValue = 4321
            d.accepted()
            compare(spin.value, 4321)
            compare(accepted, 1)
            // OK without a change still reports.
            mouseClick(spin.centerSpinBox)
            testWindow.lastDialog.accepted()
            compare(spin.value, 4321)
            compare(accepted, 2)
            // Cancel changes nothing.
            mouseClick(spin.centerSpinBox)
            testWindow.lastDialog.intValue = 7000
            testWindow.lastDialog.canceled()
            compare(spin.value, 4321)
            compare(accepted, 2)
        }

        function test_decimalEntry_data() {
            return [
                { tag: "thousandths", precision: 1000, step: 50, value: 1500, min: 0, max: 15000,
                  dec: 2, shown: 1.5, entered: 2.5, stored: 2500 },
                { tag: "2.34", precision: 1000, step: 50, value: 1500, min: 0, max: 15000,
                  dec: 2, shown: 1.5, entered: 2.34, stored: 2340 },
                { tag: "product below the half", precision: 100, step: 50, value: 1234, min: 0, max: 15000,
                  dec: 2, shown: 12.34, entered: 1.15, stored: 115 },
                { tag: "step 100 gives one decimal", precision: 1000, step: 100, value: 1000, min: 100, max: 9000,
                  dec: 1, shown: 1, entered: 0.3, stored: 300 },
                { tag: "negative half away from zero", precision: 100, step: 10, value: 0, min: -1000, max: 1000,
                  dec: 2, shown: 0, entered: -0.125, stored: -13 },
            ]
        }

        function test_decimalEntry(data) {
            var spin = make({ minimumValue: data.min, maximumValue: data.max, spinStepSize: data.step,
                              pseudoFloat: true, precision: data.precision, value: data.value })
            mouseClick(spin.centerSpinBox)
            var d = testWindow.lastDialog
            verify(d)
            compare(d.isFloatInput, true)
            compare(d.isIntInput, false)
            compare(d.floatDec, data.dec)
            fuzzyCompare(d.floatValue, data.shown, 1e-9)
            fuzzyCompare(d.floatFrom, data.min / data.precision, 1e-9)
            fuzzyCompare(d.floatTo, data.max / data.precision, 1e-9)
            d.floatValue = data.entered
            d.accepted()
            compare(spin.value, data.stored)
        }

        function test_tapZoneIsMiddleTwoThirds() {
            var spin = make()
            var box = spin.centerSpinBox
            mouseClick(box, box.width / 12, box.height / 2)
            mouseClick(box, box.width - box.width / 12, box.height / 2)
            compare(testWindow.dialogCount, 0)
            mouseClick(box, box.width / 6 + 3, box.height / 2)
            compare(testWindow.dialogCount, 1)
        }

        function test_noEntryWhenUnavailable() {
            var spin = make({ isTextInputAvailable: false })
            mouseClick(spin.centerSpinBox)
            compare(testWindow.dialogCount, 0)
        }

        function test_disabled() {
            var spin = make()
            spin.enabled = false
            compare(spin.minusButton.visible, false)
            compare(spin.plusButton.visible, false)
            compare(spin.centerSpinBox.visible, true)
            verify(spin.opacity > 0.5)
            tryCompare(spin, "opacity", 0.5, 30000)
            mouseClick(spin.centerSpinBox)
            compare(testWindow.dialogCount, 0)
            spin.enabled = true
            compare(spin.plusButton.visible, true)
            tryCompare(spin, "opacity", 1, 30000)
        }
    }
}
