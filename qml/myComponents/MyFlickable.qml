import QtQuick
import VELMO

// A vertical scroll area with a slim position bar, animated scrolling from
// script, and a request that brings an item into view.
Flickable {
    id: flick

    property Rectangle scrollbar: Rectangle {
        id: bar
        parent: flick
        x: flick.width - width
        y: flick.visibleArea.yPosition * flick.height
        width: 15 * AppStyle.pixelScale
        height: flick.visibleArea.heightRatio * flick.height
        color: "black"
        opacity: 0.9
        radius: width / 2

        // Any new colour plays a blink and ends in the accent blue.
        Behavior on color {
            objectName: "scrollbarBlink"
            SequentialAnimation {
                loops: 5
                ColorAnimation { target: bar; property: "color"; from: "#2385b2"; to: "black"; duration: 300 }
                ColorAnimation { target: bar; property: "color"; from: "black"; to: "#2385b2"; duration: 300 }
            }
        }
    }

    Behavior on contentY {
        objectName: "contentYGlide"
        NumberAnimation { duration: 500; easing.type: Easing.InOutQuad }
    }

    function ensureItemVisibleY(item, margin) {
        if (!item || typeof item.mapToItem !== "function")
            return
        var m = (margin === undefined || margin === null) ? 0 : margin
        var y = item.mapToItem(flick.contentItem, 0, 0).y
        var h = item.height
        var viewTop = flick.contentY
        var viewBottom = flick.contentY + flick.height
        var itemTop = y - m
        var itemBottom = y + h + m
        if (itemTop >= viewTop && itemBottom <= viewBottom)
            return
        if (itemTop < viewTop) {
            flick.contentY = Math.max(0, itemTop)
            return
        }
        flick.contentY = Math.min(flick.contentHeight - flick.height, Math.max(0, itemBottom - flick.height))
    }

    function scroll_to_item_vert(item, margin) {
        // Qt 6.4's lint takes Qt.callLater for a QJSValue property, not a method.
        Qt.callLater(function() { // qmllint disable type
            if (item)
                flick.ensureItemVisibleY(item, margin)
        })
    }
}
