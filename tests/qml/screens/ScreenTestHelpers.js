.pragma library
// Finders the screen tests share: the overlays a screen opened on the
// program's window.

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

// The dash faces: writes sensor ids into positions 0, 1, ... of a mode of
// a skin in the settings object (nothing applied).
function holdPositions(dash, skin, mode, ids) {
    var skins = dash.skinsPos
    var modes = skins[skin]
    var cells = modes[mode]
    for (var i = 0; i < ids.length; ++i)
        cells[i] = ids[i]
    modes[mode] = cells
    skins[skin] = modes
    dash.skinsPos = skins
}

// Writes entries of a skin's row of the skin settings: {entry: value}.
function holdSkinEntries(dash, skin, entries) {
    var rows = dash.commonSettings.skinsSettings
    var row = rows[skin]
    for (var e in entries)
        row[Number(e)] = entries[e]
    rows[skin] = row
    dash.commonSettings.skinsSettings = rows
}

// The cell positions and skin settings as they stand, for restore().
function snapshot(dash) {
    return { pos: JSON.parse(JSON.stringify(dash.skinsPos)),
             skins: JSON.parse(JSON.stringify(dash.commonSettings.skinsSettings)) }
}

// Puts a snapshot back and stores it through the kernel (the current skin's
// default mode entry is written again, which applies the positions too).
function restore(kernel, dash, saved) {
    dash.skinsPos = saved.pos
    dash.skinsPosHasChanges = true
    dash.commonSettings.skinsSettings = saved.skins
    kernel.saveNewSkinSettings(2, saved.skins[kernel.curSkinNum][2])
}

// A dash settings file whose skin 0 shows `mode` at start with the given
// positions of that mode and skin entries; the program's own settings are
// left as they were. Returns the file's path.
function settingsFileWith(kernel, dash, path, mode, ids, entries) {
    var saved = snapshot(dash)
    holdPositions(dash, 0, mode, ids)
    var all = { 2: mode }
    for (var e in entries)
        all[e] = entries[e]
    holdSkinEntries(dash, 0, all)
    dash.skinsPosHasChanges = true
    kernel.saveNewSkinSettings(2, mode)
    kernel.exportFile(path, 0, 1)
    restore(kernel, dash, saved)
    return path
}

// ---- what the user sees (what covers what: testScene)

// True when `item` is `ancestor` or lies inside it.
function isWithin(item, ancestor) {
    for (var it = item; it; it = it.parent) {
        if (it === ancestor)
            return true
    }
    return false
}

// True when the item and all that holds it are visible and not transparent.
function shown(item) {
    for (var it = item; it; it = it.parent) {
        if (!it.visible || it.opacity <= 0)
            return false
    }
    return true
}

// The rectangle a Text draws its text in, in window coordinates.
function textRect(t) {
    var dx = t.horizontalAlignment === Qt.AlignRight ? t.width - t.contentWidth
           : t.horizontalAlignment === Qt.AlignHCenter ? (t.width - t.contentWidth) / 2 : 0
    var dy = t.verticalAlignment === Qt.AlignBottom ? t.height - t.contentHeight
           : t.verticalAlignment === Qt.AlignVCenter ? (t.height - t.contentHeight) / 2 : 0
    var p = t.mapToItem(null, dx, dy)
    return Qt.rect(p.x, p.y, t.contentWidth, t.contentHeight)
}

function rectsIntersect(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
}
