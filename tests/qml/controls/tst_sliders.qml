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

    Component { id: sliderComponent; MySlider { x: 100; y: 100; width: 400 } }
    Component { id: buttonsSliderComponent; MySliderWithButtons { x: 100; y: 400; width: 400; height: 160 } }
    Component { id: pwmComponent; SliderLightPWM { x: 100; y: 650; width: 350 } }

    Timer { id: holdTimer; repeat: false }
    SignalSpy { id: holds; target: holdTimer; signalName: "triggered" }

    TestCase {
        name: "Sliders"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
        }

        function make(props) {
            var s = createTemporaryObject(sliderComponent, testWindow, props || {})
            verify(s)
            return s
        }

        function label(s) {
            return findChild(s, "valueLabel")
        }

        function test_geometry() {
            var s = make({ text: "Ток" })
            compare(s.height, 160)
            var t = 80
            var slider = findChild(s, "controlSlider")
            var minus = findChild(s, "minBtn")
            var plus = findChild(s, "plBtn")
            var title = findChild(s, "topLabel")
            compare(title.font.pixelSize, 22)
            compare(slider.width, 400 - 2 * t)
            compare(slider.height, t)
            compare(slider.x, t)
            compare(slider.y, title.height + t / 4)
            compare(minus.width, t)
            fuzzyCompare(minus.x, -t / 6, 1e-9)
            fuzzyCompare(plus.x + plus.width, 400 + t / 6, 1e-9)
            compare(minus.y, slider.y)
            var handle = findChild(s, "handleItem")
            fuzzyCompare(handle.height, 0.8 * t, 1e-9)
            fuzzyCompare(handle.width, 2.2 * 0.8 * t, 1e-9)
            compare(label(s).font.pixelSize, 28)
            var def = createTemporaryObject(Qt.createComponent("qrc:/VELMO/qml/myComponents/MySlider.qml"), testWindow)
            compare(def.width, 200)
            compare(def.height, 80)
        }

        function test_valueTexts_data() {
            return [
                { tag: "seconds", pseudo: true, value: 1000, units: " с", min: 10, max: 12000, text: "1.00 с" },
                { tag: "0.10", pseudo: true, value: 100, units: "", min: 10, max: 12000, text: "0.10" },
                { tag: "12.00", pseudo: true, value: 12000, units: "", min: 10, max: 12000, text: "12.00" },
                { tag: "amperes", pseudo: false, value: 5, units: "A", min: 0, max: 100, text: "5A" },
            ]
        }

        function test_valueTexts(data) {
            var s = make({ minimumValue: data.min, maximumValue: data.max, pseudoFloat: data.pseudo, units: data.units })
            s.value = data.value
            compare(label(s).text, data.text)
        }

        function test_buttons_data() {
            return [
                { tag: "minus pulled to minimum", value: 12, button: "minBtn", expected: 10 },
                { tag: "minus from 15", value: 15, button: "minBtn", expected: 10 },
                { tag: "plus pulled to maximum", value: 1495, button: "plBtn", expected: 1500 },
                { tag: "plus at maximum", value: 1500, button: "plBtn", expected: 1500 },
                { tag: "minus at minimum", value: 10, button: "minBtn", expected: 10 },
                { tag: "plus one step", value: 100, button: "plBtn", expected: 110 },
            ]
        }

        function test_buttons(data) {
            var s = make()
            s.value = data.value
            var changes = 0
            s.valueChanged.connect(function() { changes++ })
            mouseClick(findChild(s, data.button))
            compare(s.value, data.expected)
            if (data.value === data.expected)
                compare(changes, 0)
        }

        function test_buttonsDoNotRepeat() {
            var s = make()
            s.value = 100
            var plus = findChild(s, "plBtn")
            compare(plus.autoRepeat, false)
            // Held for twice the press-and-hold time (a timer that a busy
            // machine only stretches): still one step, on release.
            holdTimer.interval = 2 * Qt.styleHints.mousePressAndHoldInterval
            holds.clear()
            mousePress(plus)
            holdTimer.start()
            holds.wait(60000)
            compare(s.value, 100)
            mouseRelease(plus)
            compare(s.value, 110)
        }

        function test_rangeFollowsValue() {
            var s = make()
            s.value = 40
            s.minimumValue = 50
            compare(s.value, 50)
            var slider = findChild(s, "controlSlider")
            compare(slider.visualPosition, 0)
            s.value = 900
            s.maximumValue = 600
            compare(s.value, 600)
            compare(slider.visualPosition, 1)
        }

        function test_dragSnapsToSteps() {
            var s = make({ minimumValue: 100, maximumValue: 12000, stepSize: 100 })
            s.value = 100
            var seen = []
            s.valueChanged.connect(function() { seen.push(s.value) })
            var slider = findChild(s, "controlSlider")
            var handle = findChild(s, "handleItem")
            var y = slider.height / 2
            mousePress(slider, handle.x + handle.width / 2, y)
            for (var x = handle.x + handle.width / 2; x < slider.width - 5; x += 7)
                mouseMove(slider, x, y)
            mouseRelease(slider, slider.width - 5, y)
            verify(seen.length > 5)
            for (var i = 0; i < seen.length; ++i)
                compare(seen[i] % 100, 0, "value " + seen[i])
            verify(s.value > 6000)
        }

        function test_disabledIgnoresInput() {
            var s = make()
            s.value = 100
            s.enabled = false
            mouseClick(findChild(s, "plBtn"))
            compare(s.value, 100)
        }

        function test_fadeInOnShow() {
            var s = make({ text: "Пауза" })
            var title = findChild(s, "topLabel")
            s.visible = false
            tryCompare(title, "opacity", 0, 30000)
            tryCompare(findChild(s, "minBtn"), "opacity", 0, 30000)
            // Shown again, the parts fade in rather than appear at once.
            s.visible = true
            verify(title.opacity < 1)
            verify(findChild(s, "minBtn").opacity < 1)
            tryCompare(title, "opacity", 1, 30000)
            tryCompare(findChild(s, "minBtn"), "opacity", 1, 30000)
        }

        function test_twoLineTitlePushesDown() {
            var s = make({ text: "Один" })
            var slider = findChild(s, "controlSlider")
            var y1 = slider.y
            s.text = "Один\nДва"
            verify(slider.y > y1)
            compare(s.height, 160)
        }

        function test_withButtons() {
            var s = createTemporaryObject(buttonsSliderComponent, testWindow,
                                          { from: 0, to: 10, stepSize: 0.5 })
            s.value = 2.5
            compare(s.valueText, "3")
            s.isFloat = true
            compare(s.valueText, "2.50")
            s.units = " В"
            compare(s.valueText, "2.50 В")
            mouseClick(findChild(s, "plBtn1"))
            compare(s.value, 3)
            mouseClick(findChild(s, "minusBtn"))
            mouseClick(findChild(s, "minusBtn"))
            compare(s.value, 2)
            s.title = ""
            compare(findChild(s, "minusBtn").y, 80 / 4)
            compare(s.sliderY, 80 / 4)
        }

        function test_withButtonsStepZero() {
            var s = createTemporaryObject(buttonsSliderComponent, testWindow, { from: 0, to: 10 })
            s.value = 1
            mouseClick(findChild(s, "plBtn1"))
            fuzzyCompare(s.value, 1.1, 1e-9)
        }

        function test_lightPwm() {
            var s = createTemporaryObject(pwmComponent, testWindow)
            compare(s.from, 0)
            compare(s.to, 100)
            compare(s.stepSize, 10)
            compare(s.height, 50)
            s.to = 255
            s.value = 255
            compare(s.value, 255)
            compare(s.handle.width, 40)
        }
    }
}
