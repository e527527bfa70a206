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

    Component { id: labelComponent; BasicLabel {} }
    Component { id: buttonComponent; BasicButton { x: 50; y: 50 } }
    Component { id: checkComponent; CheckBoxLumo { x: 50; y: 200 } }
    Component {
        id: radioPairComponent
        Item {
            width: 600
            height: 100
            y: 400
            property alias first: first
            property alias second: second
            MyRadioButton { id: first; width: 300; height: 50; text: "DEC" }
            MyRadioButton { id: second; x: 300; width: 300; height: 50; text: "HEX" }
        }
    }

    TestCase {
        name: "ButtonsAndLabels"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
        }

        function test_labelDefaults() {
            var l = createTemporaryObject(labelComponent, testWindow, { text: "mixed case" })
            compare(l.font.capitalization, Font.AllUppercase)
            compare(l.font.pixelSize, 20)
            compare(l.font.italic, false)
            compare(l.font.family, cFontLoaderMediumItalic.name)
            compare(cFontLoaderMediumItalic.status, FontLoader.Ready)
            compare(cFontLoaderMediumItalic.name, "Velmo Display")
            verify(Qt.colorEqual(l.color, "black"))
            compare(l.verticalAlignment, Text.AlignVCenter)
            // Linux: no lift.
            compare(l.topPadding, 0)
        }

        function test_buttonFontSize() {
            var b = createTemporaryObject(buttonComponent, testWindow, { text: "Ок" })
            compare(b.fontSize, 24)
            AppStyle.appWindowWidth = 900
            compare(b.fontSize, 16)
            AppStyle.appWindowWidth = 1280
        }

        function test_textOnlyButtonSize() {
            var b = createTemporaryObject(buttonComponent, testWindow, { text: "Применить" })
            var ch = b.buttonLabel.contentHeight
            var cw = b.buttonLabel.contentWidth
            verify(ch > 0)
            fuzzyCompare(b.height, 1.8 * ch, 1e-6)
            fuzzyCompare(b.width, 1.5 * b.height + cw, 1e-6)
            compare(b.buttonLabel.x, 25)
            fuzzyCompare(b.buttonLabel.y, (b.height - ch) / 2 * 1.1, 1e-6)
            compare(b.buttonLabel.font.italic, true)
            compare(b.buttonLabel.font.capitalization, Font.AllUppercase)
            compare(b.radius, b.height * 0.1)
        }

        function test_emptyButtonSize() {
            var b = createTemporaryObject(buttonComponent, testWindow)
            verify(b.height > 0)
            fuzzyCompare(b.width, 1.5 * b.height, 1e-6)
        }

        function test_iconButtonSizes() {
            var icon = "qrc:/VELMO/images/icons/arrow_down.svg"
            var b = createTemporaryObject(buttonComponent, testWindow, { "icon.source": icon })
            compare(b.isIcon, true)
            var ch = b.buttonLabel.contentHeight
            var iconH = Math.floor(ch * 1.2)
            tryCompare(b.buttonIcon, "status", Image.Ready, 30000)
            compare(b.buttonIcon.height, iconH)
            var L = 0.75 * (b.height - iconH)
            fuzzyCompare(b.buttonIcon.x, L, 1e-6)
            // Icon only: no gap.
            fuzzyCompare(b.width, 2 * L + b.buttonIcon.implicitWidth, 1e-6)
            b.text = "Экспорт"
            fuzzyCompare(b.width, 2 * L + b.buttonIcon.implicitWidth + 20 + b.buttonLabel.contentWidth, 1e-6)
            fuzzyCompare(b.buttonLabel.x, b.buttonIcon.x + b.buttonIcon.width + L, 1e-6)
        }

        function test_twoLineCaptionGrows() {
            var b = createTemporaryObject(buttonComponent, testWindow, { text: "Один" })
            var h1 = b.height
            b.text = "  Цифровые\n  входы(биты)"
            verify(b.buttonLabel.lineCount === 2)
            verify(b.height > 1.8 * h1)
        }

        function test_pressAndStateColours() {
            var b = createTemporaryObject(buttonComponent, testWindow, { text: "Жми" })
            var clicks = 0
            b.clicked.connect(function() { clicks++ })
            verify(Qt.colorEqual(b.background.color, "#67AA43"))
            verify(Qt.colorEqual(b.buttonLabel.color, "#fff"))
            mousePress(b)
            // Label at once, fill over 600 ms.
            verify(Qt.colorEqual(b.buttonLabel.color, "#333"))
            verify(!Qt.colorEqual(b.background.color, "#F0D438"))
            tryVerify(function() { return Qt.colorEqual(b.background.color, "#F0D438") }, 30000)
            mouseRelease(b)
            compare(clicks, 1)
            verify(Qt.colorEqual(b.buttonLabel.color, "#fff"))
            tryVerify(function() { return Qt.colorEqual(b.background.color, "#67AA43") }, 30000)
            b.color = "#975a5a"
            b.fontColor = "yellow"
            b.enabled = false
            verify(Qt.colorEqual(b.buttonLabel.color, "gray"))
            tryVerify(function() { return Qt.colorEqual(b.background.color, "#444") }, 30000)
            mouseClick(b)
            compare(clicks, 1)
        }

        function test_rightIcon() {
            var b = createTemporaryObject(buttonComponent, testWindow,
                                          { text: "Меню", listRightIcon: "qrc:/VELMO/images/icons/arrow_down.svg" })
            var right = b.contentItem.children[2]
            compare(right.visible, true)
            compare(right.sourceSize.height, Math.floor(b.height * 0.3))
            fuzzyCompare(right.x + right.width, b.width - b.height * 0.3, 1e-6)
            b.listRightIcon = ""
            compare(right.visible, false)
        }

        function test_checkBoxGeometry() {
            var c = createTemporaryObject(checkComponent, testWindow, { text: "Инверсия" })
            compare(c.height, 45)
            compare(c.width, 315)
            var track = findChild(c, "bckRect")
            var knob = findChild(c, "knob")
            var caption = findChild(c, "caption")
            verify(track && knob && caption)
            fuzzyCompare(track.x, 2.25, 1e-9)
            fuzzyCompare(track.x + track.width, 92.25, 1e-9)
            fuzzyCompare(knob.width, 38.7, 1e-9)
            fuzzyCompare(knob.x, 5.805, 1e-9)
            fuzzyCompare(caption.x, 114.75, 1e-9)
            compare(caption.font.pixelSize, 18)
            compare(caption.font.capitalization, Font.AllUppercase)
            verify(Qt.colorEqual(caption.color, "gray"))
            // A click anywhere toggles; the knob slides in 150 ms.
            mouseClick(c, 280, 20)
            compare(c.checked, true)
            tryVerify(function() { return Math.abs(knob.x - 47.214) < 1e-6 }, 30000)
            tryVerify(function() { return Qt.colorEqual(track.color, "#66aa42") }, 30000)
            tryVerify(function() { return Qt.colorEqual(caption.color, "black") }, 30000)
            verify(Qt.colorEqual(track.border.color, "#66aa42"))
            verify(Qt.colorEqual(knob.border.color, "white"))
            AppStyle.appWindowWidth = 900
            compare(c.height, 31)
            AppStyle.appWindowWidth = 1280
        }

        function test_checkBoxDisabledKeepsCaptionColour() {
            var c = createTemporaryObject(checkComponent, testWindow, { text: "Вкл", checked: true })
            var track = findChild(c, "bckRect")
            var knob = findChild(c, "knob")
            var caption = findChild(c, "caption")
            c.enabled = false
            verify(c.opacity > 0.5)
            tryCompare(c, "opacity", 0.5, 30000)
            tryVerify(function() { return Qt.colorEqual(track.color, "transparent") }, 30000)
            tryVerify(function() { return Qt.colorEqual(knob.color, "transparent") }, 30000)
            verify(Qt.colorEqual(track.border.color, "gray"))
            verify(Qt.colorEqual(knob.border.color, "gray"))
            verify(Qt.colorEqual(caption.color, "black"))
            fuzzyCompare(knob.x, 1.22 * knob.width, 1e-9)
            mouseClick(c)
            compare(c.checked, true)
        }

        function test_checkBoxCaptionWraps() {
            var c = createTemporaryObject(checkComponent, testWindow, { text: "Всегда\nперезапускать", height: 90 })
            var caption = findChild(c, "caption")
            compare(caption.lineCount, 2)
            compare(caption.wrapMode, Text.WordWrap)
            compare(caption.clip, true)
        }

        function test_radioButtons() {
            var pair = createTemporaryObject(radioPairComponent, testWindow)
            compare(pair.first.font.pixelSize, 150)
            compare(pair.first.font.capitalization, Font.AllUppercase)
            compare(pair.first.indicator.width, 40)
            mouseClick(pair.first)
            compare(pair.first.checked, true)
            mouseClick(pair.second)
            compare(pair.second.checked, true)
            compare(pair.first.checked, false)
            // No text: the size rule has nothing to divide by and warns not.
            pair.first.text = ""
            pair.second.enabled = false
            compare(pair.second.contentItem.opacity, 0.3)
        }
    }
}
