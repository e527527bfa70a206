import QtQuick
import QtQuick.Window

// Keeps the main window's place and height between runs on the desktop and
// brings the window to the front on request. The width is never stored: it
// follows from the screen.
Item {
    id: windowUtils

    readonly property bool isMobile: Qt.platform.os === "android" || Qt.platform.os === "ios"
    property bool isRestored: false
    property var win: null
    property var settings: null

    visible: false
    width: 0
    height: 0

    Timer {
        id: _saveTimer
        interval: 500
        repeat: false
        onTriggered: {
            if (!windowUtils.win || !windowUtils.settings || !windowUtils.isRestored || !windowUtils.win.visible)
                return
            windowUtils.saveWindow()
        }
    }

    function clamp(v, lo, hi) {
        return Math.max(lo, Math.min(hi, v))
    }

    // A screen's whole rectangle in virtual-desktop coordinates.
    function screenRect(screen) {
        if (!screen)
            return { x: 0, y: 0, w: 0, h: 0 }
        if (screen.virtualX !== undefined)
            return { x: screen.virtualX, y: screen.virtualY, w: screen.width, h: screen.height }
        if (screen.geometry !== undefined)
            return { x: screen.geometry.x, y: screen.geometry.y, w: screen.geometry.width, h: screen.geometry.height }
        return { x: 0, y: 0, w: screen.width || 0, h: screen.height || 0 }
    }

    function rectIntersectionArea(a, b) {
        var x1 = Math.max(a.x, b.x)
        var y1 = Math.max(a.y, b.y)
        var x2 = Math.min(a.x + a.w, b.x + b.w)
        var y2 = Math.min(a.y + a.h, b.y + b.h)
        var w = x2 - x1
        var h = y2 - y1
        if (w <= 0 || h <= 0)
            return 0
        return w * h
    }

    // The screen that shows the largest part of winRect (the earlier one on a
    // tie), or fallback when no screen overlaps it.
    function findScreenForWindowRect(winRect, fallback) {
        // Qt 6.4's lint types Qt.application as QQmlApplication, which has no screens.
        var screens = Qt.application.screens // qmllint disable type
        if (!screens || screens.length === 0)
            return fallback
        var best = fallback
        var bestArea = 0
        for (var i = 0; i < screens.length; ++i) {
            var area = rectIntersectionArea(winRect, screenRect(screens[i]))
            if (area > bestArea) {
                bestArea = area
                best = screens[i]
            }
        }
        return best
    }

    function _isStored(v) {
        return v !== undefined && v !== null && v !== -1
    }

    function restoreWindow() {
        if (!win || !settings || isMobile)
            return
        isRestored = false
        var stored = _isStored(settings.app_x) && _isStored(settings.app_y) && _isStored(settings.app_height)
        var x, y, h
        if (stored) {
            x = settings.app_x
            y = settings.app_y
            h = settings.app_height
        } else {
            var cur = screenRect(win.screen)
            x = cur.w / 2 - win.width / 2
            y = cur.h / 2 - win.height / 2
            h = Math.floor(win.width / 1.6)
        }
        var r = screenRect(findScreenForWindowRect({ x: x, y: y, w: win.width, h: h }, win.screen))
        var m = 10
        win.x = clamp(x, r.x + m, r.x + r.w - win.width - m)
        // A stored height may come from a smaller window: the window's own
        // minimum still holds (setting the height does not enforce it).
        if (win.minimumHeight > 0)
            h = Math.max(h, win.minimumHeight)
        win.height = h
        if (win.height > r.h - 2 * m) {
            win.height = r.h - 2 * m
            win.y = r.y + m
        } else {
            win.y = clamp(y, r.y + m, r.y + r.h - win.height - m)
        }
        isRestored = true
    }

    function saveWindow() {
        _saveTimer.stop()
        if (!win || !settings || isMobile || !isRestored || !win.visible)
            return
        settings.app_x = Math.floor(win.x)
        settings.app_y = Math.floor(win.y)
        settings.app_height = Math.floor(win.height)
    }

    function saveWindowLater() {
        _saveTimer.restart()
    }

    function raiseWindow() {
        if (!win)
            return
        if (win.visibility === Window.Minimized) {
            win.showNormal()
            return
        }
        if (win.active)
            return
        if (Qt.platform.os !== "windows") {
            win.show()
            win.raise()
            win.requestActivate()
            return
        }
        // Windows does not always let a window take the focus: minimise and
        // restore it once the event loop has run, then raise it.
        win.visibility = Window.Minimized
        Qt.callLater(function() {
            if (!win)
                return
            win.visibility = Window.Windowed
            win.show()
            win.raise()
            win.requestActivate()
        })
    }
}
