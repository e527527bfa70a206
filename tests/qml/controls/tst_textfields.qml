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

    Component { id: plainComponent; MyTextField { x: 10; y: 10 } }
    Component { id: intComponent; IntTextField { x: 10; y: 100 } }
    Component { id: hexComponent; HexTextField { x: 10; y: 200 } }
    Component { id: floatComponent; FloatTextField { x: 10; y: 300 } }

    // Something to take the focus away.
    Rectangle {
        id: elsewhere
        x: 600
        y: 600
        width: 50
        height: 50
        activeFocusOnTab: true
    }

    TestCase {
        name: "TextFields"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
            testWindow.isMobile = false
            elsewhere.forceActiveFocus()
        }

        function type(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function colour(a, b) {
            return Qt.colorEqual(a, b)
        }

        function test_plainFieldLook() {
            var f = createTemporaryObject(plainComponent, testWindow)
            compare(f.height, 50)
            compare(f.width, 200)
            compare(f.font.pixelSize, 25)
            verify(colour(f.color, "#1a1a1a"))
            verify(colour(f.background.color, "white"))
            verify(colour(f.background.border.color, "#b6b6b6"))
            compare(f.background.border.width, 1)
            fuzzyCompare(f.background.radius, 1.5, 1e-9)
            f.height = 35
            compare(f.font.pixelSize, 17)
            f.enabled = false
            compare(f.opacity, 0.7)
        }

        function test_returnGivesUpFocus() {
            var f = createTemporaryObject(plainComponent, testWindow)
            var screenHandler = 0
            f.accepted.connect(function() { screenHandler++ })
            f.forceActiveFocus()
            type("abc")
            keyClick(Qt.Key_Return)
            compare(screenHandler, 1)
            compare(f.activeFocus, false)
        }

        function test_autoSelectAllOnlyOnMobile() {
            var f = createTemporaryObject(plainComponent, testWindow, { text: "hello", autoSelectAll: true })
            f.forceActiveFocus()
            compare(f.selectedText, "")
            elsewhere.forceActiveFocus()
            testWindow.isMobile = true
            f.forceActiveFocus()
            compare(f.selectedText, "hello")
        }

        function test_intTyping() {
            var f = createTemporaryObject(intComponent, testWindow)
            compare(f.enabled, false)
            compare(f.text, "0")
            f.enabled = true
            var entered = 0
            f.validIntEntered.connect(function() { entered++ })
            f.forceActiveFocus()
            f.selectAll()
            keyClick("3")
            compare(f.intValue, 3)
            type("0")
            compare(f.intValue, 30)
            compare(entered, 2)
            verify(colour(f.borderColor, "lightGreen"))
            type("0")
            compare(f.text, "300")
            compare(f.intValue, 30)
            compare(entered, 2)
            verify(colour(f.color, "red"))
            verify(colour(f.borderColor, "red"))
            // A fourth digit can never be acceptable.
            type("0")
            compare(f.text, "300")
        }

        function test_intOwnerWrites() {
            var f = createTemporaryObject(intComponent, testWindow, { enabled: true })
            var entered = 0
            f.validIntEntered.connect(function() { entered++ })
            f.intValue = 42
            compare(f.text, "42")
            compare(entered, 1)
            verify(colour(f.color, "black"))
            verify(colour(f.borderColor, "#b6b6b6"))
            f.intValue = 300
            compare(f.text, "300")
            compare(entered, 1)
            verify(colour(f.color, "red"))
            // A disabled field writes its text but takes nothing back.
            f.enabled = false
            f.intValue = 7
            compare(f.text, "7")
            compare(entered, 1)
        }

        function test_intClearing() {
            var f = createTemporaryObject(intComponent, testWindow, { enabled: true })
            f.intValue = 12
            f.forceActiveFocus()
            f.selectAll()
            keyClick(Qt.Key_Delete)
            compare(f.text, "")
            compare(f.intValue, 12)
            verify(colour(f.backColor, "#ff7f7f"))
            verify(colour(f.borderColor, "red"))
            elsewhere.forceActiveFocus()
            verify(colour(f.borderColor, "#b6b6b6"))
            f.isBad = true
            verify(colour(f.borderColor, "red"))
        }

        function test_intIsBadMarksBorder() {
            var f = createTemporaryObject(intComponent, testWindow, { enabled: true })
            f.intValue = 5
            verify(colour(f.borderColor, "#b6b6b6"))
            f.isBad = true
            verify(colour(f.borderColor, "red"))
        }

        function test_intReturnOnAcceptableKeepsValue() {
            var f = createTemporaryObject(intComponent, testWindow, { enabled: true })
            f.forceActiveFocus()
            f.selectAll()
            type("30")
            keyClick(Qt.Key_Return)
            compare(f.intValue, 30)
            compare(f.text, "30")
            compare(f.activeFocus, false)
            compare(f.refusedNotice, "")
        }

        // An edit that ends with a refused text puts back the value the field
        // had when the edit began, shows it and says the range; the owner
        // hears the value put back.
        function test_refusedEditPutsBack_data() {
            var ends = [
                { how: "focus leaves", key: -1 },
                { how: "Return", key: Qt.Key_Return },
                { how: "Enter", key: Qt.Key_Enter },
            ]
            var cases = [
                { kind: "int", props: { intTo: 250 }, start: 25, typed: "300", prefix: 30,
                  shown: "25", notice: "Допустимые значения: от 0 до 250" },
                { kind: "int", props: { intTo: 65534 }, start: 100, typed: "65535", prefix: 6553,
                  shown: "100", notice: "Допустимые значения: от 0 до 65534" },
                { kind: "int", props: { intTo: 250 }, start: 25, typed: "", prefix: 25,
                  shown: "25", notice: "Допустимые значения: от 0 до 250" },
                { kind: "float", props: { floatFrom: 0.1, floatTo: 16, floatDec: 1 }, start: 5, typed: "17", prefix: 1,
                  shown: "5.0", notice: "Допустимые значения: от 0.1 до 16.0" },
                { kind: "hex", props: { intTo: 0xFF }, start: 0x7F, typed: "0x100", prefix: 0x10,
                  shown: "0x7F", notice: "Допустимые значения: от 0x0 до 0xFF" },
            ]
            var rows = []
            for (var c = 0; c < cases.length; ++c)
                for (var e = 0; e < ends.length; ++e) {
                    var row = Object.assign({}, cases[c], ends[e])
                    row.tag = cases[c].kind + " " + (cases[c].typed || "cleared") + ", " + ends[e].how
                    rows.push(row)
                }
            return rows
        }

        function test_refusedEditPutsBack(data) {
            var component = data.kind === "float" ? floatComponent : (data.kind === "int" ? intComponent : hexComponent)
            var f = createTemporaryObject(component, testWindow, data.props)
            f.enabled = true
            var isFloat = data.kind === "float"
            var stored = -1
            var store = function() { stored = isFloat ? f.floatValue : f.intValue }
            if (isFloat)
                f.validFloatEntered.connect(store)
            else if (data.kind === "int")
                f.validIntEntered.connect(store)
            else
                f.intValueChanged.connect(store)
            if (isFloat)
                f.floatValue = data.start
            else
                f.intValue = data.start
            stored = data.start
            f.forceActiveFocus()
            f.selectAll()
            if (data.typed === "")
                keyClick(Qt.Key_Delete)
            else
                type(data.typed)
            // Accepted prefixes are stored while the user types.
            compare(stored, data.prefix)
            if (data.key < 0)
                elsewhere.forceActiveFocus()
            else
                keyClick(data.key)
            compare(f.activeFocus, false)
            compare(f.text, data.shown)
            compare(isFloat ? f.floatValue : f.intValue, data.start)
            compare(stored, data.start)
            compare(f.refusedNotice, data.notice)
            verify(colour(f.color, "black"))
            // The next edit starts afresh.
            f.forceActiveFocus()
            compare(f.refusedNotice, "")
        }

        // Leaving a field whose owner set a value out of range, without typing,
        // changes nothing and says nothing.
        function test_untouchedFieldIsLeftAlone() {
            var f = createTemporaryObject(intComponent, testWindow, { enabled: true, intTo: 250 })
            f.intValue = 300
            f.forceActiveFocus()
            elsewhere.forceActiveFocus()
            compare(f.text, "300")
            compare(f.intValue, 300)
            compare(f.refusedNotice, "")
        }

        function test_hexCreation_data() {
            return [
                { tag: "zero", value: 0, text: "0x0" },
                { tag: "2047", value: 2047, text: "0x7FF" },
            ]
        }

        function test_hexCreation(data) {
            var f = createTemporaryObject(hexComponent, testWindow, { intTo: 0x7FF, intValue: data.value })
            compare(f.text, data.text)
        }

        function test_hexEditing() {
            var f = createTemporaryObject(hexComponent, testWindow, { enabled: true, intTo: 0x7FF })
            f.intValue = 0x1F
            compare(f.text, "0x1F")
            compare(f.isValid, true)
            f.forceActiveFocus()
            // Deleting the "x" is refused.
            f.cursorPosition = 2
            keyClick(Qt.Key_Backspace)
            compare(f.text, "0x1F")
            // Deleting everything leaves the prefix.
            f.selectAll()
            keyClick(Qt.Key_Delete)
            compare(f.text, "0x")
            compare(f.intValue, 0x1F)
            verify(colour(f.backColor, "white"))
            // Select all and type 0: "0x0", value 0.
            f.selectAll()
            keyClick("0")
            compare(f.text, "0x0")
            compare(f.intValue, 0)
            // Lower-case digits are taken.
            f.selectAll()
            type("0x1ab")
            compare(f.intValue, 0x1ab)
            verify(colour(f.borderColor, "lightGreen"))
        }

        function test_hexAboveLimit() {
            var f = createTemporaryObject(hexComponent, testWindow, { enabled: true, intTo: 0x7FF })
            f.intValue = 0x100
            f.forceActiveFocus()
            f.selectAll()
            type("0x800")
            compare(f.isValid, false)
            // The last number at or below the limit: "0x80".
            compare(f.intValue, 0x80)
            verify(colour(f.borderColor, "red"))
            // An owner value above the limit is shown but not valid.
            elsewhere.forceActiveFocus()
            f.intValue = 0x900
            compare(f.text, "0x900")
            compare(f.isValid, false)
        }

        function test_hexBelowFromIsTaken() {
            var f = createTemporaryObject(hexComponent, testWindow, { enabled: true, intFrom: 1, intTo: 0x7FF })
            f.intValue = 5
            f.forceActiveFocus()
            f.selectAll()
            type("0x0")
            compare(f.intValue, 0)
            compare(f.isValid, true)
            verify(colour(f.borderColor, "red"))
            // Taken, it stays when the edit ends (owners give zero its meaning).
            elsewhere.forceActiveFocus()
            compare(f.intValue, 0)
            compare(f.text, "0x00")
            compare(f.refusedNotice, "")
        }

        function test_floatTexts_data() {
            return [
                { tag: "dec 3 zero", dec: 3, value: 0, text: "0.00" },
                { tag: "dec 3 2.5", dec: 3, value: 2.5, text: "2.500" },
                { tag: "dec 1 zero", dec: 1, value: 0, text: "0.0" },
                { tag: "dec 0 zero", dec: 0, value: 0, text: "0" },
                { tag: "dec 2 rounds", dec: 2, value: 12.3456, text: "12.35" },
                { tag: "dec 0 half up", dec: 0, value: 1.5, text: "2" },
            ]
        }

        function test_floatTexts(data) {
            var f = createTemporaryObject(floatComponent, testWindow, { floatDec: data.dec })
            f.floatValue = data.value
            compare(f.text, data.text)
        }

        function test_floatInitialTextFollowsDecimals() {
            var f = createTemporaryObject(floatComponent, testWindow)
            compare(f.text, "0.00")
            compare(f.maximumLength, 12)
            var g = createTemporaryObject(floatComponent, testWindow, { floatDec: 1 })
            compare(g.text, "0.0")
        }

        function test_floatCommaTyping() {
            var f = createTemporaryObject(floatComponent, testWindow, { enabled: true, floatDec: 2 })
            var entered = 0
            f.validFloatEntered.connect(function() { entered++ })
            f.forceActiveFocus()
            f.selectAll()
            type("1,5")
            compare(f.text, "1.5")
            compare(f.floatValue, 1.5)
            verify(entered > 0)
            verify(colour(f.borderColor, "lightGreen"))
        }

        function test_floatRoundsOwnerValue() {
            var f = createTemporaryObject(floatComponent, testWindow, { enabled: true, floatDec: 2 })
            var entered = 0
            f.validFloatEntered.connect(function() { entered++ })
            f.floatValue = 3.14159
            compare(f.text, "3.14")
            compare(f.floatValue, 3.14)
            verify(entered > 0)
        }

        function test_floatOutOfRangeKeepsValue() {
            var f = createTemporaryObject(floatComponent, testWindow, { enabled: true, floatDec: 2, floatTo: 100 })
            f.floatValue = 5
            f.forceActiveFocus()
            f.selectAll()
            type("500")
            // The last acceptable entry was "50".
            compare(f.floatValue, 50)
            verify(colour(f.color, "red"))
            verify(colour(f.borderColor, "red"))
            // Return ends the edit: the value from before it comes back.
            keyClick(Qt.Key_Return)
            compare(f.activeFocus, false)
            compare(f.floatValue, 5)
            compare(f.text, "5.00")
        }
    }
}
