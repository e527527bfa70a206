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
        id: comboComponent
        MyComboBox {
            enabled: true
        }
    }

    Component {
        id: modelComponent
        ListModel {}
    }

    TextMetrics {
        id: boldRowFont
        font.pixelSize: 18
        font.family: "sans-serif"
        font.bold: true
    }

    TestCase {
        name: "MyComboBox"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
        }

        function makeModel(rows) {
            var m = createTemporaryObject(modelComponent, testWindow)
            for (var i = 0; i < rows.length; ++i)
                m.append(typeof rows[i] === "string" ? { text: rows[i] } : rows[i])
            return m
        }

        function rowTexts(n) {
            var r = []
            for (var i = 0; i < n; ++i)
                r.push("Row " + i)
            return r
        }

        function makeCombo(props, rows) {
            var combo = createTemporaryObject(comboComponent, testWindow, props || {})
            verify(combo)
            combo.model = makeModel(rows)
            return combo
        }

        // Returns once every call queued with Qt.callLater so far has run.
        function nextTurn() {
            var done = false
            Qt.callLater(function() { done = true })
            tryVerify(function() { return done }, 30000)
        }

        // The popup's row i, once the list has made it.
        function popupRow(combo, i) {
            var row = null
            tryVerify(function() { row = combo.popup.contentItem.itemAtIndex(i); return row !== null }, 30000)
            return row
        }

        function openAndFit(combo) {
            combo.listPopup().open()
            tryCompare(combo.popup, "visible", true, 30000)
            // The fit runs on a later turn of the event loop.
            tryVerify(function() { return combo.popup.height !== combo.popup.implicitHeight
                                          || combo.popup.y !== combo.height - 1 }, 30000)
            tryCompare(combo.popup, "opened", true, 30000)
            nextTurn()
        }

        function closePopup(combo) {
            combo.popup.close()
            tryCompare(combo.popup, "visible", false, 30000)
        }

        function test_defaults() {
            var combo = makeCombo({}, ["a"])
            compare(combo.width, 300)
            compare(combo.height, 45)
            compare(combo.listRowHeight, 40)
            compare(combo.listFontPixelSize, 18)
            compare(combo.popupCalculatedWidth, 330)
            var fresh = createTemporaryObject(Qt.createComponent("qrc:/VELMO/qml/myComponents/MyComboBox.qml"), testWindow)
            compare(fresh.enabled, false)
            compare(fresh.opacity, 0.5)
        }

        function test_mobileRows() {
            testWindow.isMobile = true
            var combo = makeCombo({}, ["a"])
            compare(combo.listRowHeight, 45)
            compare(combo.listFontPixelSize, 45 / 2.4)
            testWindow.isMobile = false
            compare(combo.listRowHeight, 40)
        }

        function test_opensBelowWhenRoomBelow() {
            var combo = makeCombo({ x: 100, y: 100 }, rowTexts(3))
            openAndFit(combo)
            compare(combo.popup.y, 45 + 5)
            compare(combo.popup.height, 3 * 40 + 3)
            compare(combo.popup.x, -0.05 * 300)
            closePopup(combo)
        }

        function test_opensAboveWhenMoreRoomAbove() {
            var winH = combo_window_height()
            var combo = makeCombo({ x: 100, y: winH - 100 }, rowTexts(3))
            openAndFit(combo)
            compare(combo.popup.y, -(3 * 40 + 5))
            compare(combo.popup.height, 123)
            // Its bottom edge stands 2 px above the box.
            compare(combo.popup.y + combo.popup.height, -2)
            closePopup(combo)
        }

        function test_opensBelowOnEqualRoom() {
            var winH = combo_window_height()
            var combo = makeCombo({ x: 100, y: (winH - 45) / 2 }, rowTexts(3))
            openAndFit(combo)
            compare(combo.popup.y, 50)
            closePopup(combo)
        }

        function test_reserveCostsARow() {
            var winH = combo_window_height()
            // 610 px below, 3 rows of 200 = 600 fit, but (610 - 20) / 200 leaves 2.
            var combo = makeCombo({ x: 100, y: winH - 45 - 610, listRowHeight: 200 }, rowTexts(3))
            verify(combo.y < 610)
            openAndFit(combo)
            compare(combo.popup.height, 2 * 200 + 3)
            compare(combo.popup.y, 50)
            closePopup(combo)
        }

        function combo_window_height() {
            return testWindow.Window.height
        }

        function test_longListGoesBeside_data() {
            return [
                { tag: "right", x: 100, width: 300, side: "right" },
                { tag: "left", x: 1280 - 310, width: 300, side: "left" },
                { tag: "over", x: 400, width: 480, side: "over" },
            ]
        }

        function test_longListGoesBeside(data) {
            var winH = combo_window_height()
            var winW = testWindow.Window.width
            var combo = makeCombo({ x: data.x, y: 300, width: data.width }, rowTexts(40))
            openAndFit(combo)
            var rows = Math.min(40, Math.floor((winH - 10) / 40))
            compare(combo.popup.height, rows * 40 + 3)
            compare(combo.popup.y, -300 + (winH - rows * 40) / 2)
            var pw = combo.popup.width
            if (data.side === "right")
                compare(combo.popup.x, data.width + 5)
            else if (data.side === "left")
                compare(combo.popup.x, -pw - 5)
            else
                compare(combo.popup.x, -0.05 * data.width)
            closePopup(combo)
        }

        function test_popupWidth() {
            var combo = makeCombo({ x: 100, y: 100 }, ["short", "tiny"])
            openAndFit(combo)
            compare(combo.popup.width, 330)
            closePopup(combo)
            var longText = "A row text that is much wider than the combo box itself"
            combo.model = makeModel(["short", longText])
            boldRowFont.text = longText
            verify(boldRowFont.width > 330)
            openAndFit(combo)
            fuzzyCompare(combo.popupCalculatedWidth, boldRowFont.width + 30, 0.01)
            compare(combo.popup.width, combo.popupCalculatedWidth)
            closePopup(combo)
        }

        function test_modelHelpers() {
            var combo = makeCombo({}, [{ text: "a" }, { text: "b", disabled: true }])
            compare(combo.getModelText(0), "a")
            compare(combo.getModelText(5), "")
            compare(combo.getModelText(-1), "")
            compare(combo.getModelItem(2), null)
            compare(combo.isIndexDisabled(1), true)
            compare(combo.isIndexDisabled(0), false)
            compare(combo.isIndexDisabled(7), false)
            combo.model = null
            compare(combo.getModelItem(0), null)
            compare(combo.estimatePopupWidthFromModel(), 300)
        }

        function test_onlyBooleanTrueDisables_data() {
            return [
                { tag: "bool true", value: true, disabled: true },
                { tag: "number 1", value: 1, disabled: false },
                { tag: "text true", value: "true", disabled: false },
                { tag: "bool false", value: false, disabled: false },
            ]
        }

        function test_onlyBooleanTrueDisables(data) {
            var combo = makeCombo({}, [{ text: "a" }, { text: "b", disabled: data.value }])
            compare(combo.isIndexDisabled(1), data.disabled)
        }

        function test_disabledRowLookAndClick() {
            var combo = makeCombo({ x: 100, y: 100 }, ["zero", "one", { text: "two", disabled: true }, "three"])
            combo.focusHighlight = true
            openAndFit(combo)
            var row = popupRow(combo, 2)
            compare(row.enabled, false)
            compare(row.opacity, 0.6)
            verify(Qt.colorEqual(row.contentItem.color, "#999999"))
            verify(Qt.colorEqual(row.background.color, "#222222"))
            var current = popupRow(combo, 0)
            verify(Qt.colorEqual(current.background.color, Qt.rgba(1, 0x51 / 255, 0x2f / 255, 0.8)))
            compare(current.contentItem.font.bold, true)
            verify(Qt.colorEqual(popupRow(combo, 1).contentItem.color, "white"))
            // A click on the disabled row chooses nothing.
            mouseClick(row)
            compare(combo.currentIndex, 0)
            compare(combo.popup.visible, true)
            compare(combo.focusHighlight, true)
            // An enabled row is chosen and clears the mark.
            mouseClick(popupRow(combo, 3))
            compare(combo.currentIndex, 3)
            compare(combo.focusHighlight, false)
            tryCompare(combo.popup, "visible", false, 30000)
        }

        function test_keyboardOntoDisabledRowGoesBack() {
            var combo = makeCombo({ x: 100, y: 100 }, ["zero", "one", { text: "two", disabled: true }, "three"])
            var activated = []
            combo.activated.connect(function(i) { activated.push(combo.currentIndex) })
            combo.currentIndex = 1
            combo.focusHighlight = true
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            // Never pressed: back to index 0; the screen's handler sees the restored index.
            compare(combo.currentIndex, 0)
            compare(activated, [0])
            compare(combo.focusHighlight, true)
            // After a press the cache holds the index of that press.
            combo.currentIndex = 3
            mouseClick(combo)
            tryCompare(combo.popup, "visible", true, 30000)
            compare(combo.currentIndexCache, 3)
            closePopup(combo)
            combo.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(combo.currentIndex, 3)
            compare(combo.focusHighlight, true)
        }

        function test_choosingCurrentRowClearsMark() {
            var combo = makeCombo({ x: 100, y: 100 }, ["zero", "one"])
            combo.focusHighlight = true
            openAndFit(combo)
            mouseClick(popupRow(combo, 0))
            compare(combo.currentIndex, 0)
            compare(combo.focusHighlight, false)
        }

        function test_backdrop() {
            var combo = makeCombo({ x: 100, y: 100 }, ["zero", "one"])
            compare(combo.backdropInstance, null)
            openAndFit(combo)
            verify(combo.backdropInstance !== null)
            compare(combo.backdropInstance.parent, combo.Window.contentItem)
            compare(combo.backdropInstance.width, combo.Window.width)
            compare(combo.backdropInstance.opacity, 0.7)
            combo.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryCompare(combo.popup, "visible", false, 30000)
            compare(combo.backdropInstance, null)
            // A click on the backdrop closes the list as well.
            openAndFit(combo)
            mouseClick(combo.backdropInstance, 5, 5)
            tryCompare(combo.popup, "visible", false, 30000)
            compare(combo.backdropInstance, null)
        }

        function test_emptyModelOpensQuietly() {
            var combo = makeCombo({ x: 100, y: 100 }, [])
            // The click reaches a combo that is laid out and takes input.
            tryVerify(function() { return combo.enabled && combo.visible && combo.width > 0 }, 30000)
            waitForRendering(combo)
            mouseClick(combo)
            tryCompare(combo.popup, "visible", true, 30000)
            tryCompare(combo.popup, "opened", true, 30000)
            nextTurn()
            // Nothing to fit: the list stays where it was put.
            compare(combo.popup.y, 45 - 1)
            closePopup(combo)
            compare(combo.backdropInstance, null)
        }

        function test_closedLook() {
            var combo = makeCombo({ x: 100, y: 100 }, ["zero"])
            var arrow = combo.background.children[0]
            verify(arrow)
            compare(String(arrow.source), "qrc:/VELMO/images/icons/arrow_down_black.svg")
            combo.comboColor = "#333"
            compare(String(arrow.source), "qrc:/VELMO/images/icons/arrow_down.svg")
            combo.comboColor = "#333333"
            compare(String(arrow.source), "qrc:/VELMO/images/icons/arrow_down_black.svg")
            compare(arrow.sourceSize.width, 15)
            verify(Qt.colorEqual(combo.background.color, "#333333"))
            compare(combo.background.border.width, 2)
            combo.focusHighlight = true
            compare(combo.background.border.width, 6)
            verify(Qt.colorEqual(combo.background.border.color, "#FF512F"))
            compare(combo.contentItem.font.capitalization, Font.AllUppercase)
            compare(combo.contentItem.x, 15)
            compare(combo.contentItem.width, 300 - 45)
            combo.uppercase = false
            compare(combo.contentItem.font.capitalization, Font.MixedCase)
        }

        function test_disabledBoxDoesNotOpen() {
            var combo = makeCombo({ x: 100, y: 100, enabled: false }, ["zero"])
            compare(combo.opacity, 0.5)
            mouseClick(combo)
            nextTurn()
            // The list is made by the first press a box takes: none here.
            compare(combo.popup, null)
        }

        function test_comboBox2() {
            var c2 = createTemporaryObject(Qt.createComponent("qrc:/VELMO/qml/myComponents/MyComboBox2.qml"),
                                           testWindow, { x: 100, y: 100 })
            compare(c2.enabled, false)
            c2.enabled = true
            c2.model = makeModel(["a", "b"])
            compare(c2.contentItem.font.pixelSize, Math.floor(45 / 2.2))
            compare(c2.background.radius, 0.05 * 45)
            c2.focusHighlight = true
            c2.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(c2.currentIndex, 1)
            compare(c2.focusHighlight, false)
        }
    }
}
