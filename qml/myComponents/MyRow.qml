import QtQuick
import VELMO

// A row that spreads its children evenly over its width instead of packing
// them with a fixed gap.
Row {
    id: row

    property bool debug: false

    leftPadding: 40 * (AppStyle.pixelScale)
    rightPadding: leftPadding

    function calcSpacing() {
        var kids = row.children
        var sum = 0
        for (var i = 0; i < kids.length; ++i)
            sum += kids[i].width
        var gap = 0
        // With fewer than two children there is no gap to share.
        if (kids.length > 1 && row.width > sum + row.leftPadding + row.rightPadding)
            gap = (row.width - sum - row.leftPadding - row.rightPadding) / (kids.length - 1)
        if (row.debug) {
            for (var j = 0; j < kids.length; ++j)
                console.log("MyRow child", j, "width", kids[j].width)
            console.log("MyRow spacing", gap, "sum", sum, "children", kids.length)
        }
        row.spacing = gap
    }

    // Reading childrenRect makes the item track its children's bounds, so
    // that childrenRectChanged follows every child change.
    readonly property rect _childrenBounds: childrenRect

    Component.onCompleted: calcSpacing()
    onChildrenRectChanged: calcSpacing()
}
