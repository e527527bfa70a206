import QtQuick

// A column that spreads its children evenly down its height, optionally with
// an upper bound on the gap.
Column {
    id: column

    property bool debug: false
    property int maxSpacing: 0
    property bool dynamicHeight: false

    function calcSpacing() {
        var kids = column.children
        var sum = 0
        for (var i = 0; i < kids.length; ++i)
            sum += kids[i].height
        var gap = 0
        // The top padding counts twice: once above, once below the children.
        if (kids.length > 1 && column.height > sum + 2 * column.topPadding)
            gap = (column.height - sum - 2 * column.topPadding) / (kids.length - 1)
        if (column.maxSpacing > 0 && gap > column.maxSpacing)
            gap = column.maxSpacing
        if (column.debug) {
            for (var j = 0; j < kids.length; ++j)
                console.log("MyColumn child", j, "height", kids[j].height)
            console.log("MyColumn spacing", gap, "sum", sum, "children", kids.length)
        }
        column.spacing = gap
    }

    // Reading childrenRect makes the item track its children's bounds, so
    // that childrenRectChanged follows every child change.
    readonly property rect _childrenBounds: childrenRect

    Component.onCompleted: calcSpacing()
    onChildrenRectChanged: calcSpacing()
    onHeightChanged: if (dynamicHeight) calcSpacing()
}
