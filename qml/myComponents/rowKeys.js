.pragma library

// The keyboard in the settings lists: Up and Down (Left and Right in a
// list laid out across) move the list's current row and give the list the
// keyboard, also when they reach the page first; Return, Enter and Space
// press the current row's main button (the row's `mainButton`), as a click
// does. A key it does not use travels on.
function handle(event, view) {
    var across = view.orientation === Qt.Horizontal
    switch (event.key) {
    case across ? Qt.Key_Left : Qt.Key_Up:
        view.forceActiveFocus()
        view.decrementCurrentIndex()
        break
    case across ? Qt.Key_Right : Qt.Key_Down:
        view.forceActiveFocus()
        view.incrementCurrentIndex()
        break
    case Qt.Key_Return:
    case Qt.Key_Enter:
    case Qt.Key_Space:
        var button = view.currentItem ? view.currentItem.mainButton : null
        if (!button || !button.visible || !button.enabled)
            return
        button.clicked()
        break
    default:
        return
    }
    event.accepted = true
}
