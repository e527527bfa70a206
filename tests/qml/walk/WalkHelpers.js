// Finding things in the program's window as a user sees them.
.pragma library

// Every item below root (root included) that pred accepts, depth first.
function all(root, pred, out) {
    out = out || []
    if (!root)
        return out
    if (pred(root))
        out.push(root)
    var kids = root.children || []
    for (var i = 0; i < kids.length; ++i)
        all(kids[i], pred, out)
    return out
}

function first(root, pred) {
    var found = all(root, pred)
    return found.length > 0 ? found[0] : null
}

// The items of the window's top level, in the order they are painted.
function topLevel(win) {
    var kids = []
    for (var i = 0; i < win.contentItem.children.length; ++i)
        kids.push({ item: win.contentItem.children[i], order: i })
    kids.sort(function(a, b) { return a.item.z - b.item.z || a.order - b.order })
    return kids.map(function(k) { return k.item })
}

function isStack(item) {
    return item && item.depth !== undefined && item.currentItem !== undefined && item.pop !== undefined
}

// The layer of the open pop-ups (Quick Controls' overlay).
function isOverlay(item) {
    return item && item.z >= 1000000
}

// A pop-up's own item in that layer (not its dimming).
function isPopUp(item) {
    return item && item.visible && item.padding !== undefined && item.width > 0
}

function isSimpleDialog(item) {
    return item && typeof item.hideThisDialog === "function"
}

function isPage(item) {
    return item && ((item.dialogTitle !== undefined && item.destroyBasicDialog !== undefined) || isSimpleDialog(item))
}

// What the user looks at: the topmost page or pop-up (a settings stack's
// current page), or null on the home screen.
function topPage(win) {
    var kids = topLevel(win)
    for (var i = kids.length - 1; i >= 0; --i) {
        var k = kids[i]
        if (!k.visible)
            continue
        if (isOverlay(k)) {
            for (var p = k.children.length - 1; p >= 0; --p) {
                if (isPopUp(k.children[p]))
                    return k.children[p]
            }
            continue
        }
        if (isStack(k) && k.currentItem)
            return openedOver(k.currentItem)
        if (isPage(k))
            return openedOver(k)
    }
    return null
}

// The page opened as a child of page (a sensor's warning over the list of
// warnings), or page itself.
function openedOver(page) {
    var inner = all(page, function(i) { return i !== page && i.visible && isPage(i) })
    return inner.length > 0 ? openedOver(inner[inner.length - 1]) : page
}

// A page whose entrance is over.
function settled(page) {
    if (!page)
        return true
    if (page.opacityAndShow && page.opacityAndShow.running)
        return false
    if (page.scaleAnimationOnShow && page.scaleAnimationOnShow.running)
        return false
    var stack = page.parent
    if (isStack(stack) && stack.busy)
        return false
    return page.opacity === 1 && page.scale === 1
}

// The pop-up strip at rest.
function stripIdle(win) {
    var strip = first(win.contentItem, function(i) { return i.popUpAnimationOnShow !== undefined })
    return !strip || (!strip.popUpAnimationOnShow.running && !strip.popUpAnimationOnHide.running
                      && !strip.popUpDelay.running)
}

function textOf(item) {
    return item && typeof item.text === "string" ? item.text.replace(/\s+/g, " ").trim() : ""
}

// The shown item below root whose text is text (spaces folded), or null.
function byText(walk, root, text) {
    return first(root, function(i) { return textOf(i) === text && walk.shown(i) })
}

// The shown lists (ListView, GridView) of a page.
function lists(walk, page) {
    return all(page, function(i) {
        return typeof i.itemAtIndex === "function" && typeof i.count === "number" && walk.shown(i)
    })
}

// The rows of a list a user can see without scrolling.
function rowsInView(list) {
    var rows = []
    for (var i = 0; i < list.count; ++i) {
        var r = list.itemAtIndex(i)
        if (!r)
            continue
        // Along the direction the list scrolls in.
        var c = r.mapToItem(list, r.width / 2, r.height / 2)
        var horizontal = list.orientation === 1
        var at = horizontal ? c.x : c.y
        if (at >= 0 && at < (horizontal ? list.width : list.height))
            rows.push(r)
    }
    return rows
}

// The main menu at the window's left.
function mainMenu(win) {
    return first(win.contentItem, function(i) { return i.settingsButton !== undefined && i.column1 !== undefined })
}
