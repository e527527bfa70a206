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
        id: listComponent
        ListView {
            id: view
            x: 700
            y: 0
            width: 300
            height: 400
            cacheBuffer: 10000
            property int refreshes: 0
            property alias glide: glide
            Behavior on contentY { id: glide; NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            model: ListModel {}
            delegate: MyListViewRow {
                width: view.width
                height: 76
                property string shown: ""
                function updateRowContent() {
                    // A row on its way out has no model data any more.
                    if (index >= 0 && model.name !== undefined)
                        shown = model.name
                    view.refreshes++
                }
                Component.onCompleted: shown = model.name
            }
        }
    }

    Component {
        id: rowHolderComponent
        Item {
            width: 600
            height: 76
            property alias wrapper: wrapper
            ListIconWrapper { id: wrapper }
        }
    }

    TestCase {
        name: "ListRows"
        when: windowShown

        function init() {
            failOnWarning(/.*/)
            AppStyle.appWindowWidth = 1280
        }

        function makeList(n) {
            var view = createTemporaryObject(listComponent, testWindow)
            for (var i = 0; i < n; ++i)
                view.model.append({ name: "row " + i })
            tryVerify(function() { return view.itemAtIndex(n - 1) !== null }, 30000)
            return view
        }

        // Returns once every call queued with Qt.callLater so far has run.
        function nextTurn() {
            var done = false
            Qt.callLater(function() { done = true })
            tryVerify(function() { return done }, 30000)
        }

        // The lowest red component the row's colour takes from now on.
        function watchRed(row) {
            var seen = { minRed: row.color.r }
            row.colorChanged.connect(function() { seen.minRed = Math.min(seen.minRed, row.color.r) })
            return seen
        }

        function names(view) {
            var r = []
            for (var i = 0; i < view.model.count; ++i)
                r.push(view.model.get(i).name)
            return r
        }

        function test_rowLook() {
            var view = makeList(2)
            var row = view.itemAtIndex(0)
            compare(row.x, 0)
            verify(Qt.colorEqual(row.color, "#F4F5F7"))
            verify(Qt.colorEqual(row.border.color, "lightGray"))
            compare(row.border.width, 1)
            compare(row.colorHighlightAnim.running, false)
            compare(row.colorNormalAnim.running, false)
            compare(row.removeRowAnimation.running, false)
        }

        function test_blink() {
            var view = makeList(2)
            var row = view.itemAtIndex(1)
            row.blinkColor()
            compare(row.colorHighlightAnim.running, true)
            compare(row.colorHighlightAnim.to, "#d1ecff")
            compare(row.colorHighlightAnim.duration, 400)
            var seen = watchRed(row)
            // The highlight runs first and hands over to the fade back.
            tryCompare(row.colorNormalAnim, "running", true, 30000)
            compare(row.colorHighlightAnim.running, false)
            verify(seen.minRed < 0xF4 / 255)
            tryVerify(function() { return Qt.colorEqual(row.color, "#F4F5F7") }, 30000)
            // Stopped early, the row still fades back.
            row.blinkColor()
            compare(row.colorHighlightAnim.running, true)
            row.colorHighlightAnim.stop()
            compare(row.colorNormalAnim.running, true)
            tryVerify(function() { return Qt.colorEqual(row.color, "#F4F5F7") }, 30000)
        }

        function test_removeOutOfRange_data() {
            return [ { tag: "minus one", index: -1 }, { tag: "count", index: 5 } ]
        }

        function test_removeOutOfRange(data) {
            var view = makeList(5)
            ignoreWarning(new RegExp("removeInListView: no row at index " + data.index))
            view.itemAtIndex(0).removeInListView(view, data.index)
            compare(view.itemAtIndex(0).removeRowAnimation.running, false)
            nextTurn()
            compare(view.model.count, 5)
        }

        function test_removeFirstFades() {
            var view = makeList(5)
            var row = view.itemAtIndex(0)
            var opacityAtRemoval = -1
            view.model.countChanged.connect(function() { opacityAtRemoval = row.opacity })
            row.removeInListView(view, 0)
            compare(row.removeRowAnimation.property, "opacity")
            // The row fades out first and leaves the model after.
            compare(row.removeRowAnimation.running, true)
            compare(view.model.count, 5)
            tryCompare(view.model, "count", 4, 30000)
            compare(opacityAtRemoval, 0)
            compare(names(view), ["row 1", "row 2", "row 3", "row 4"])
            verify(view.refreshes >= 4)
        }

        function test_removeOtherShrinks() {
            var view = makeList(5)
            var row = view.itemAtIndex(2)
            view.itemAtIndex(0).removeInListView(view, 2)
            compare(row.removeRowAnimation.property, "height")
            compare(row.removeRowAnimation.to, 10)
            var heightAtRemoval = -1
            view.model.countChanged.connect(function() { heightAtRemoval = row.height })
            // The row shrinks first and leaves the model after.
            compare(row.removeRowAnimation.running, true)
            compare(view.model.count, 5)
            tryCompare(view.model, "count", 4, 30000)
            compare(heightAtRemoval, 10)
            compare(names(view), ["row 0", "row 1", "row 3", "row 4"])
            tryVerify(function() { return view.itemAtIndex(2) && view.itemAtIndex(2).shown === "row 3" }, 30000)
        }

        function test_moveUp() {
            var view = makeList(20)
            var moved = view.itemAtIndex(10)
            var seen = watchRed(moved)
            view.itemAtIndex(0).moveInListView(view, 10, 9)
            compare(names(view)[9], "row 10")
            compare(names(view)[10], "row 9")
            // The moved row blinks at once.
            compare(moved.colorHighlightAnim.running, true)
            tryCompare(moved.colorNormalAnim, "running", true, 30000)
            verify(seen.minRed < 0xF4 / 255)
            // Both rows refresh and the list centres the new place.
            tryVerify(function() { return view.refreshes >= 2 }, 30000)
            tryVerify(function() { return view.itemAtIndex(9).shown === "row 10" }, 30000)
            var expected = 9 * 76 - 200 + 38
            tryCompare(view, "contentY", expected, 30000)
            tryVerify(function() { return Qt.colorEqual(moved.color, "#F4F5F7") }, 30000)
        }

        function test_scrollClamps() {
            var view = makeList(20)
            var row = view.itemAtIndex(0)
            row.smoothScrollToIndex(view, 1)
            tryCompare(view, "contentY", 0, 30000)
            row.smoothScrollToIndex(view, 19)
            tryCompare(view, "contentY", 20 * 76 - 400, 30000)
            var shortList = makeList(3)
            shortList.itemAtIndex(0).smoothScrollToIndex(shortList, 2)
            nextTurn()
            // No glide was asked for anywhere but the top.
            verify(shortList.glide.targetValue === undefined || shortList.glide.targetValue === 0,
                   "glide to " + shortList.glide.targetValue)
            compare(shortList.contentY, 0)
        }

        function test_iconWrapper_data() {
            return [
                { tag: "wide 2:1", src: "icon_2to1.svg", factor: 0.8 },
                { tag: "1.8:1 stays", src: "icon_18to10.svg", factor: 0.6 },
            ]
        }

        function test_iconWrapper(data) {
            var holder = createTemporaryObject(rowHolderComponent, testWindow, { y: 100 })
            var w = holder.wrapper
            compare(w.height, 76)
            fuzzyCompare(w.width, 1.4 * 76, 1e-9)
            fuzzyCompare(w.x, 0.85 * 76, 1e-9)
            w.icon_src = Qt.resolvedUrl(data.src)
            var img = findChild(w, "iconImage")
            tryCompare(img, "status", Image.Ready, 30000)
            tryVerify(function() { return Math.abs(img.height - data.factor * 76) < 1e-9 }, 30000)
            nextTurn()
            fuzzyCompare(img.height, data.factor * 76, 1e-9)
            compare(img.width, img.height)
        }

        function test_iconWrapperEmpty() {
            var holder = createTemporaryObject(rowHolderComponent, testWindow)
            fuzzyCompare(holder.wrapper.width, 1.4 * 76, 1e-9)
            fuzzyCompare(findChild(holder.wrapper, "iconImage").height, 0.6 * 76, 1e-9)
        }
    }
}
