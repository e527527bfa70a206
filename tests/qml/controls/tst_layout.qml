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
        id: rowComponent
        MyRow {
            property alias a: a
            property alias b: b
            property alias c: c
            Rectangle { id: a; width: 100; height: 10 }
            Rectangle { id: b; width: 100; height: 10 }
            Rectangle { id: c; width: 100; height: 10 }
        }
    }
    Component { id: emptyRowComponent; MyRow { width: 600 } }
    Component { id: oneChildRowComponent; MyRow { width: 600; Rectangle { width: 100; height: 10 } } }
    Component {
        id: columnComponent
        MyColumn {
            property alias d: d
            Rectangle { id: d; width: 10; height: 50 }
            Rectangle { width: 10; height: 50 }
            Rectangle { width: 10; height: 50 }
            Rectangle { width: 10; height: 50 }
        }
    }
    Component { id: oneChildColumnComponent; MyColumn { height: 300; Rectangle { width: 10; height: 50 } } }
    Component {
        id: groupComponent
        MyGroup { x: 100; y: 100; width: 400; height: 200; title: "Группа" }
    }
    Component {
        id: flickComponent
        MyFlickable {
            width: 300
            height: 200
            contentHeight: 1000
            property alias topItem: topRect
            property alias middle: middle
            property alias low: low
            property alias bottomItem: bottomRect
            Rectangle { id: topRect; y: 280; width: 10; height: 20 }
            Rectangle { id: middle; y: 400; width: 10; height: 50 }
            Rectangle { id: low; y: 800; width: 10; height: 50 }
            Rectangle { id: bottomRect; y: 950; width: 10; height: 50 }
        }
    }
    Component { id: probeComponent; Rectangle { width: 10; height: 10 } }

    TestCase {
        name: "Layout"
        when: windowShown

        // Returns once every call queued with Qt.callLater so far has run.
        function nextTurn() {
            var done = false
            Qt.callLater(function() { done = true })
            tryVerify(function() { return done }, 30000)
        }


        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
        }

        function test_rowSpacing() {
            var row = createTemporaryObject(rowComponent, testWindow, { width: 600 })
            compare(row.leftPadding, 40)
            compare(row.rightPadding, 40)
            compare(row.spacing, 110)
            tryCompare(row.b, "x", 40 + 100 + 110, 30000)
            // Full: the children pack together.
            row.a.width = 320
            tryCompare(row, "spacing", 0, 30000)
            tryCompare(row.b, "x", 40 + 320, 30000)
            row.a.width = 100
            tryCompare(row, "spacing", 110, 30000)
        }

        function test_rowDefaultPaddings() {
            var row = createTemporaryObject(rowComponent, testWindow, { width: 1000 })
            row.a.width = 200
            row.b.width = 200
            row.c.width = 200
            tryCompare(row, "spacing", 160, 30000)
        }

        function test_rowExactFitIsZero() {
            var row = createTemporaryObject(rowComponent, testWindow, { width: 380 })
            compare(row.spacing, 0)
        }

        function test_rowHiddenChildCounts() {
            var row = createTemporaryObject(rowComponent, testWindow, { width: 600 })
            row.b.visible = false
            row.calcSpacing()
            compare(row.spacing, 110)
        }

        function test_rowOwnWidthAloneDoesNotRecompute() {
            var row = createTemporaryObject(rowComponent, testWindow, { width: 600 })
            row.width = 800
            nextTurn()
            compare(row.spacing, 110)
            row.calcSpacing()
            compare(row.spacing, 210)
        }

        function test_fewChildren() {
            compare(createTemporaryObject(emptyRowComponent, testWindow).spacing, 0)
            compare(createTemporaryObject(oneChildRowComponent, testWindow).spacing, 0)
            compare(createTemporaryObject(oneChildColumnComponent, testWindow).spacing, 0)
        }

        function test_columnSpacing_data() {
            return [
                { tag: "300 capped 25", height: 300, maxSpacing: 25, spacing: 20 },
                { tag: "400 capped 25", height: 400, maxSpacing: 25, spacing: 25 },
                { tag: "400 unbounded", height: 400, maxSpacing: 0, spacing: 160 / 3 },
                { tag: "full", height: 240, maxSpacing: 0, spacing: 0 },
            ]
        }

        function test_columnSpacing(data) {
            var col = createTemporaryObject(columnComponent, testWindow,
                                            { height: data.height, topPadding: 20, maxSpacing: data.maxSpacing })
            col.calcSpacing()
            fuzzyCompare(col.spacing, data.spacing, 1e-9)
        }

        function test_columnDynamicHeight() {
            var col = createTemporaryObject(columnComponent, testWindow, { height: 300, topPadding: 20 })
            compare(col.spacing, 20)
            col.height = 400
            nextTurn()
            compare(col.spacing, 20)
            col.dynamicHeight = true
            col.height = 500
            fuzzyCompare(col.spacing, (500 - 240) / 3, 1e-9)
            // A child change recomputes in any case.
            col.dynamicHeight = false
            col.height = 300
            col.d.height = 60
            tryVerify(function() { return Math.abs(col.spacing - (300 - 210 - 40) / 3) < 1e-9 }, 30000)
        }

        function test_groupTitle() {
            var g = createTemporaryObject(groupComponent, testWindow)
            var titleItem = g.label
            fuzzyCompare(titleItem.width, 380, 1e-9)
            compare(titleItem.height, 20)
            fuzzyCompare(titleItem.x, 10, 1e-9)
            compare(titleItem.y + titleItem.height, -2)
            var text = titleItem.children[0]
            compare(text.text, "Группа")
            verify(Qt.colorEqual(text.color, "#1a1a1a"))
            compare(text.horizontalAlignment, Text.AlignLeft)
            compare(text.font.capitalization, Font.AllUppercase)
        }

        function test_flickVisibleItemStays() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.contentY = 350
            tryCompare(f, "contentY", 350, 30000)
            var glide = findChild(f, "contentYGlide")
            verify(glide)
            var target = glide.targetValue
            f.ensureItemVisibleY(f.middle, 20)
            // No glide was started: the target is still the last one.
            compare(glide.targetValue, target)
            nextTurn()
            compare(glide.targetValue, target)
            compare(f.contentY, 350)
        }

        function test_flickScrollsUp() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.contentY = 300
            tryCompare(f, "contentY", 300, 30000)
            f.ensureItemVisibleY(f.topItem, 20)
            // Glides there: the target is set, the position follows.
            var glide = findChild(f, "contentYGlide")
            verify(glide)
            compare(glide.targetValue, 260)
            compare(f.contentY, 300)
            tryCompare(f, "contentY", 260, 30000)
        }

        function test_flickScrollsUpNotBelowZero() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.contentY = 290
            tryCompare(f, "contentY", 290, 30000)
            f.ensureItemVisibleY(f.topItem, 300)
            tryCompare(f, "contentY", 0, 30000)
        }

        function test_flickScrollsDown() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.ensureItemVisibleY(f.low, 10)
            tryCompare(f, "contentY", 660, 30000)
            f.ensureItemVisibleY(f.bottomItem, 20)
            tryCompare(f, "contentY", 800, 30000)
        }

        function test_flickTallItemBottomMeetsView() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.middle.height = 400
            f.ensureItemVisibleY(f.middle)
            tryCompare(f, "contentY", 600, 30000)
        }

        function test_flickDeferredScroll() {
            var f = createTemporaryObject(flickComponent, testWindow)
            f.scroll_to_item_vert(f.low, 10)
            compare(f.contentY, 0)
            tryCompare(f, "contentY", 660, 30000)
            // An item gone before the deferred call does nothing.
            var probe = probeComponent.createObject(f.contentItem, { y: 700 })
            f.scroll_to_item_vert(probe, 0)
            probe.destroy()
            nextTurn()
            compare(findChild(f, "contentYGlide").targetValue, 660)
            compare(f.contentY, 660)
            f.ensureItemVisibleY(null, 0)
        }

        function test_flickScrollbar() {
            var f = createTemporaryObject(flickComponent, testWindow)
            var bar = f.scrollbar
            compare(bar.parent, f)
            compare(bar.width, 15)
            compare(bar.radius, 7.5)
            compare(bar.opacity, 0.9)
            compare(bar.x, 300 - 15)
            fuzzyCompare(bar.height, 200 * 200 / 1000, 1e-6)
            verify(Qt.colorEqual(bar.color, "black"))
            // A new colour plays the blink: five rounds of accent blue to
            // black and back, never the colour asked for, ending in blue.
            verify(findChild(f, "scrollbarBlink"))
            var seen = []
            bar.colorChanged.connect(function() { seen.push(bar.color.toString()) })
            bar.color = "white"
            verify(!Qt.colorEqual(bar.color, "white"))
            tryVerify(function() { return seen.length > 0 && Qt.colorEqual(bar.color, "#2385b2") }, 30000)
            for (var i = 0; i < seen.length; ++i)
                verify(!Qt.colorEqual(seen[i], "white"), "colour " + i + " " + seen[i])
        }
    }
}
