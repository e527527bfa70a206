import QtQuick
import VELMO

// A row of the ordered settings lists: it can blink, move itself in its list,
// remove itself with an animation, and scroll a row into the list's middle.
Rectangle {
    id: row

    property ColorAnimation colorHighlightAnim: ColorAnimation {
        target: row
        property: "color"
        to: "#d1ecff"
        duration: 400
        // Also when stopped early: the row always fades back.
        onStopped: row.colorNormalAnim.restart()
    }
    property ColorAnimation colorNormalAnim: ColorAnimation {
        target: row
        property: "color"
        to: "#F4F5F7"
        duration: 1000
    }
    property NumberAnimation removeRowAnimation: NumberAnimation {
        duration: 300
        easing.type: Easing.InOutQuad
    }

    x: 0
    color: "#F4F5F7"
    border.width: 1
    border.color: "lightGray"

    function _refresh(view, position) {
        var item = view.itemAtIndex(position)
        if (item && typeof item.updateRowContent === "function")
            item.updateRowContent()
    }

    function blinkColor() {
        colorNormalAnim.stop()
        colorHighlightAnim.restart()
    }

    function smoothScrollToIndex(targetListView, newIndex) {
        var target = targetListView.itemAtIndex(newIndex)
        if (!target)
            return
        var kids = targetListView.contentItem.children
        var sum = 0
        for (var i = 0; i < newIndex && i < kids.length; ++i)
            sum += kids[i].height
        var y = sum - targetListView.height / 2 + target.height / 2
        y = Math.min(y, targetListView.contentHeight - targetListView.height)
        y = Math.max(0, y)
        targetListView.contentY = y
    }

    function moveInListView(targetListView, from, to) {
        targetListView.model.move(from, to, 1)
        // The deferred steps find nothing to do once the row has gone.
        // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
        Qt.callLater(function() { // qmllint disable type
            if (!row)
                return
            row._refresh(targetListView, from)
            row._refresh(targetListView, to)
        })
        Qt.callLater(function() {
            Qt.callLater(function() {
                if (row)
                    row.smoothScrollToIndex(targetListView, to)
            })
        })
        // The view applies the move at its next layout: the row it returns
        // for the old position now is the moved row.
        var moved = targetListView.itemAtIndex(from)
        if (moved && moved.colorHighlightAnim) {
            moved.colorNormalAnim.stop()
            moved.colorHighlightAnim.restart()
        }
    }

    function removeInListView(listView, index) {
        var model = listView.model
        var count = (model && model.count !== undefined) ? model.count : listView.count
        if (index < 0 || index >= count) {
            console.warn("removeInListView: no row at index " + index)
            return
        }
        var item = listView.itemAtIndex(index)
        if (!item) {
            console.warn("removeInListView: the view has no row at index " + index)
            return
        }
        var anim = item.removeRowAnimation
        anim.target = item
        if (index === 0) {
            anim.property = "opacity"
            anim.to = 0
        } else {
            anim.property = "height"
            anim.to = 10 * AppStyle.pixelScale
        }
        anim.finished.connect(function() {
            model.remove(index)
            for (var i = 0; i < listView.count; ++i)
                row._refresh(listView, i)
        })
        anim.start()
    }
}
