.pragma library

// The keyboard in the settings lists: Up and Down (Left and Right in a
// list laid out across) move the list's current row and give the list the
// keyboard, also when they reach the page first; Return, Enter and Space
// activate the current row. A key it does not use travels on.
//
// view is a ListView or a list of the same face (orientation, currentItem,
// incrementCurrentIndex(), decrementCurrentIndex()), such as the channel
// pages' ChannelRowsView. A row is activated by activate(row) when given,
// else through its main control (the row's `mainButton`): a button is
// pressed as a click does, a drop-down (one with openByKey(), MyComboBox)
// opens its list and has the keyboard until the list closes.
//
// Keys typed into a text field are the field's: the arrows that reach the
// list from a field move nothing (the field keeps them), and Return, Enter
// and Space travel on untouched.
function handle(event, view, activate) {
    if (!view)
        return
    var across = view.orientation === Qt.Horizontal
    var back = across ? Qt.Key_Left : Qt.Key_Up
    var forward = across ? Qt.Key_Right : Qt.Key_Down
    var moves = event.key === back || event.key === forward
    var presses = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
    if (!moves && !presses)
        return
    if (editorHasKeyboard(view)) {
        if (moves)
            event.accepted = true
        return
    }
    if (moves) {
        view.forceActiveFocus()
        if (event.key === back)
            view.decrementCurrentIndex()
        else
            view.incrementCurrentIndex()
        event.accepted = true
        return
    }
    var row = view.currentItem
    if (!row)
        return
    if (activate) {
        activate(row)
        event.accepted = true
        return
    }
    var control = row.mainButton
    if (!control || !control.visible || !control.enabled)
        return
    if (typeof control.openByKey === "function")
        openList(control, view)
    else
        control.clicked()
    event.accepted = true
}

// True while the keyboard is in a field that takes typed text: looked for
// below the nearest of view and its ancestors on the keyboard's way (the
// list itself, or the page when the key reached the page first).
function editorHasKeyboard(view) {
    var scope = view
    while (scope && !scope.activeFocus)
        scope = scope.parent
    return scope ? _editorIn(scope) : false
}

function _editorIn(item) {
    if (!item.visible)
        return false
    if (item.activeFocus && item.readOnly === false && typeof item.cursorPosition === "number")
        return true
    var kids = item.children
    for (var i = 0; i < kids.length; ++i) {
        if (_editorIn(kids[i]))
            return true
    }
    return false
}

// Opens the drop-down's list with the keyboard on it; once the list closes,
// the keyboard goes back to the rows.
function openList(combo, view) {
    var popup = combo.listPopup()
    var giveBack = function() {
        popup.closed.disconnect(giveBack)
        if (combo.activeFocus) {
            combo.focus = false
            view.forceActiveFocus()
        }
    }
    popup.closed.connect(giveBack)
    combo.openByKey()
}
