.pragma library
// Finders the screen tests share: the overlays a screen opened on the
// stand-in window.

// Info overlays with a message on the window, oldest first (the kernel's
// busy overlays, which have no text, are left out).
function infoOverlays(win) {
    return allInfoOverlays(win).filter(function(c) { return c.infoMessageText !== "" })
}

function allInfoOverlays(win) {
    var out = []
    for (var i = 0; i < win.data.length; ++i) {
        var c = win.data[i]
        if (c.infoMessageText !== undefined && c.busyTimeout !== undefined)
            out.push(c)
    }
    return out
}

// Questions (message dialogs) still open, oldest first.
function questions(win) {
    return win.questionDialogs.filter(function(d) { return alive(d) })
}

function last(list) {
    return list.length > 0 ? list[list.length - 1] : null
}

// Removes every overlay and question the window holds.
function clearOverlays(win) {
    var all = allInfoOverlays(win).concat(questions(win))
    for (var i = 0; i < all.length; ++i)
        all[i].destroy()
}

// How many overlays and questions are still open (clearOverlays() leaves
// them until the event loop deletes them).
function overlaysLeft(win) {
    return allInfoOverlays(win).length + questions(win).length
}

// True until object has been destroyed.
function alive(object) {
    return object !== null && object !== undefined && object.parent !== undefined && object.parent !== null
}
