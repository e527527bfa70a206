import QtQuick

// The frame over the row a list's keyboard is on, shown while the list has
// the keyboard. Declared inside the list, it lies over the list's rows.
Rectangle {
    required property ListView view

    objectName: "rowKeyFrame"

    x: view.currentItem ? view.currentItem.x : 0
    y: view.currentItem ? view.currentItem.y : 0
    width: view.currentItem ? view.currentItem.width : 0
    height: view.currentItem ? view.currentItem.height : 0
    z: 2
    visible: view.activeFocus && view.currentItem !== null
    color: "transparent"
    border.width: 3
    border.color: "#2385b2"
}
