pragma ComponentBehavior: Bound
import QtQuick

// The frame over the row a list's keyboard is on, shown while the list has
// the keyboard. Declared inside the list (a ListView, or a list of the same
// face that rowKeys.js walks), it lies over the list's rows.
Rectangle {
    required property var view

    readonly property Item row: view ? view.currentItem : null

    objectName: "rowKeyFrame"

    x: row ? row.x : 0
    y: row ? row.y : 0
    width: row ? row.width : 0
    height: row ? row.height : 0
    z: 2
    visible: row !== null && view.activeFocus
    color: "transparent"
    border.width: 3
    border.color: "#2385b2"
}
