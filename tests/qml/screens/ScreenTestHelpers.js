.pragma library
// Finders the screen tests share: the overlays a screen opened on the
// stand-in window.

// Info overlays on the window, oldest first.
function infoOverlays(win) {
    var out = []
    for (var i = 0; i < win.children.length; ++i) {
        var c = win.children[i]
        if (c.infoMessageText !== undefined && c.busyTimeout !== undefined)
            out.push(c)
    }
    return out
}

// Questions (message dialogs) on the window, oldest first.
function questions(win) {
    var out = []
    for (var i = 0; i < win.children.length; ++i) {
        var c = win.children[i]
        if (c.acceptBtnText !== undefined && c.dialogText !== undefined)
            out.push(c)
    }
    return out
}

function last(list) {
    return list.length > 0 ? list[list.length - 1] : null
}

// Removes every overlay and question the window holds.
function clearOverlays(win) {
    var all = infoOverlays(win).concat(questions(win))
    for (var i = 0; i < all.length; ++i)
        all[i].destroy()
}
