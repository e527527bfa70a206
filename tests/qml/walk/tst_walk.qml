import QtQuick
import QtTest
import VELMO
import "WalkHelpers.js" as W

// Every page the user can open, opened in the program's own window by a
// mouse click on what the user clicks, against the stand-in device. Each
// page must show its rows, with the device's values, with nothing over
// them; the back arrow and Escape each lead back to where the user was.
TestCase {
    id: test
    name: "Walk"

    // How long the link, the settings download or a page may take on a
    // loaded machine; a state is waited for, never this long.
    readonly property int patience: 60000
    readonly property bool dash: walk.device === "dash"
    property var win: null
    // A side panel or pop-up of a page the row opened.
    property var panel: null

    function initTestCase() {
        var component = Qt.createComponent("qrc:/VELMO/qml/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        win = component.createObject(null)
        verify(win !== null)
        tryVerify(function() { return win.visible && win.width > 0 }, patience)
        waitForRendering(win.contentItem, patience)
        // The device holds settings of its own: the user takes them.
        var sync = null
        tryVerify(function() {
            sync = W.first(win.contentItem, function(i) { return i.velmoButton !== undefined && i.visible })
            return sync !== null && sync.velmoButton.enabled && W.settled(sync)
        }, patience, "the settings check offers the device's settings")
        click(sync.velmoButton)
        tryVerify(function() { return W.topPage(win) === null && !win.isSyncDialogOn }, patience,
                  "the device's settings are taken and the dialog closes")
        noWarnings()
    }

    function cleanupTestCase() {
        if (win)
            win.destroy()
        noWarnings()
    }

    function init() {
        failOnWarning(/.*/)
    }

    // Edits a row made on the way (a keypad switched on) are dropped.
    function dropEdits() {
        var sets = [DevSettings.dash, DevSettings.pdm]
        for (var i = 0; i < sets.length; ++i) {
            if (sets[i] && sets[i].hasChanges) {
                sets[i].reloadFromStruct()
                sets[i].hasChanges = false
            }
        }
    }

    function cleanup() {
        if (panel && panel.visible) {
            if (panel.isActive !== undefined)
                panel.isActive = false
            else
                panel.visible = false
            tryVerify(function() { return !panel.visible }, patience, "the panel closes")
        }
        panel = null
        dropEdits()
        // Back to the home screen, whatever the row left open, the way back
        // of each page clicked (by a call: a covered page is left too).
        for (var guard = 0; guard < 10 && W.topPage(win) !== null; ++guard) {
            var p = W.topPage(win)
            var back = backControl(p)
            if (back && back.clicked)
                back.clicked()
            else if (W.isSimpleDialog(p))
                p.hideThisDialog()
            else
                walk.key(win, Qt.Key_Escape)
            tryVerify(function() { return W.topPage(win) !== p && W.settled(W.topPage(win)) }, patience,
                      "left " + walk.describe(p))
        }
        compare(W.topPage(win), null, "the walk is back on the home screen")
        noWarnings()
    }

    function noWarnings() {
        var w = walk.takeWarnings()
        compare(w.length, 0, "warnings from the program's documents: " + w.join(" | "))
    }

    function describeTop(item) { return walk.describe(walk.topmostAtCentre(item)) }

    // What the user can see: shown, and not covered at its centre. On the
    // pages whose opaque background is known to end up over their list, the
    // cover by that background is an expected failure until it is mended.
    function verifySeen(item, what, isControl) {
        verify(item !== null && item !== undefined, what + " exists")
        verify(walk.shown(item), what + " is shown")
        // A page still sliding in, or a list still laying out its rows, can
        // lie over the item for a while on a loaded machine: the scene
        // settles first.
        tryVerify(function() { return isControl ? walk.clickable(item) : walk.uncovered(item) }, patience,
                  what + " is covered by " + describeTop(item))
    }

    // Scrolls item's list or flickable, as the user would, until item is in view.
    function bringIntoView(item) {
        for (var f = item.parent; f; f = f.parent) {
            if (f.contentY === undefined || f.contentHeight === undefined || f.flick === undefined)
                continue
            var top = item.mapToItem(f.contentItem, 0, 0).y
            if (top < f.contentY || top + item.height > f.contentY + f.height) {
                var wanted = top - (f.height - item.height) / 2
                f.contentY = Math.max(f.originY, Math.min(wanted, f.originY + f.contentHeight - f.height))
                if (typeof f.returnToBounds === "function")
                    f.returnToBounds()
            }
            return
        }
    }

    // A click at the control's centre, once nothing covers it.
    function click(control, what) {
        what = what || walk.describe(control)
        tryVerify(function() { return W.stripIdle(win) }, patience, "the pop-up strip is at rest")
        bringIntoView(control)
        verifySeen(control, what, true)
        verify(control.enabled !== false, what + " is enabled")
        mouseClick(control)
    }

    // Waits for a new page on top, its entrance over (past the busy face a
    // request the page sends may show over it for a moment).
    function awaitPage(before, what) {
        var page = null
        tryVerify(function() {
            page = W.topPage(win)
            return page !== null && page !== before && page.isBusy !== true && W.settled(page)
        }, patience, what + " opens")
        return page
    }

    function awaitBack(to, what) {
        tryVerify(function() { return W.topPage(win) === to && W.settled(to) }, patience, what)
    }

    // --- the rows of the settings menus ------------------------------------

    function menuRow(page, idd) {
        var r = page.rowOf(idd)
        if (!r) {
            var list = W.lists(walk, page)[0]
            var model = page.settingsModel || list.model
            for (var i = 0; i < model.count; ++i) {
                if (model.get(i).idd === idd)
                    list.positionViewAtIndex(i, ListView.Contain)
            }
            r = page.rowOf(idd)
        }
        verify(r !== null, "menu row " + idd)
        return r
    }

    // What leads back: the back arrow of a full page, the corner cross of
    // a smaller one, or a pop-up's cancel button.
    function backControl(page) {
        if (page.header && page.header.visible)
            return page.header.backButton
        if (page.cornerCloseIcon && page.cornerCloseIcon.visible)
            return page.cornerCloseIcon
        if (page.cancelButton && page.cancelButton.visible)
            return page.cancelButton
        if (W.isSimpleDialog(page)) {
            // The cross in the corner.
            return W.first(page, function(i) { return i.parent === page && i.z === 10 })
        }
        return W.byText(walk, page, "Отмена")
    }

    function openSettings(t) { return W.mainMenu(win).settingsButton }
    function row(idd) { return function(t) { return menuRow(t.page, idd) } }
    function prop(name) { return function(t) { return t.page[name] } }
    function textIn(text) { return function(t) { return W.byText(walk, t.page, text) } }
    // Switches a setting on first, as the user must before the control opens anything.
    function afterSwitching(switchName, control) {
        return function(t) {
            var sw = t.page[switchName]
            if (!sw.checked) {
                click(sw, switchName)
                tryVerify(function() { return sw.checked }, patience, switchName + " switched on")
            }
            return t.page[control]
        }
    }
    function listRow(listName, i, control) {
        return function(t) {
            var list = t.page[listName]
            tryVerify(function() { return list.count > i }, patience, listName + " has its rows")
            list.positionViewAtIndex(i, ListView.Contain)
            var r = list.itemAtIndex(i)
            verify(r !== null, listName + " row " + i)
            return control ? r[control] : r
        }
    }

    // --- the table ------------------------------------------------------------

    function logs(t) { return W.mainMenu(win).logsButton }

    // The first shown item of the home screen that pred accepts.
    function onHome(pred) {
        return function(t) {
            var found = W.first(win.contentItem, function(i) { return pred(i) && walk.shown(i) })
            verify(found !== null, "the home screen shows it")
            return found
        }
    }

    // The first sensor row with its warning switched on.
    function warnedSensor(t) {
        var list = t.page.listOfSensors
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            var r = list.itemAtIndex(i)
            if (r && r.enablChkBox.checked)
                return r.lBtn
        }
        fail("no sensor has its warning switched on")
    }

    // The configure button of the first sensor row that has one.
    function firstConfigButton(t) {
        var list = t.page.listOfSensors
        for (var i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            var r = list.itemAtIndex(i)
            if (r && r.configButton && r.configButton.visible)
                return r.configButton
        }
        fail("no sensor row has a configure button")
    }

    // The ECU row opens the ECU's sensors while an ECU is chosen.
    function ecuRow(t) {
        var r = menuRow(t.page, VelmoEnums.Settings_Ecu)
        verify(r.itemCombo.currentIndex > 0, "the dash has an ECU chosen")
        return r
    }

    // The GPS module's switch, switched off first: switching it on shows the hints.
    function gpsSwitchOff(t) {
        var sw = menuRow(t.page, VelmoEnums.Settings_ModuleGPS).itemCheckBox
        if (sw.checked) {
            click(sw, "the GPS switch, off")
            tryVerify(function() { return !sw.checked }, patience, "the GPS module switched off")
        }
        return sw
    }

    // The GPS row, with the module switched on (the hints it shows then closed).
    function gpsRow(t) {
        var r = menuRow(t.page, VelmoEnums.Settings_ModuleGPS)
        if (!r.itemCheckBox.checked) {
            click(r.itemCheckBox, "the GPS switch")
            awaitPage(t.page, "the GPS hints")
            walk.key(win, Qt.Key_Escape)
            awaitBack(t.page, "Escape closes the GPS hints")
            verify(r.itemCheckBox.checked, "the GPS module switched on")
        }
        return r
    }

    function dashEntries() {
        var s = openSettings
        return [
            { tag: "logs", steps: [function(t) { return W.mainMenu(win).logsButton }], rows: 2 },
            { tag: "brightness", steps: [function(t) { return W.mainMenu(win).brightnessButton }] },
            { tag: "settings", steps: [s], rows: 22 },
            { tag: "warnings", steps: [s, row(VelmoEnums.Settings_Warnings)] },
            { tag: "all sensors", steps: [s, row(VelmoEnums.Settings_SensorsInputConfig)] },
            { tag: "lamps", steps: [s, row(VelmoEnums.Settings_LampsConfig)] },
            { tag: "keypad", steps: [s, row(VelmoEnums.Settings_Keypad)] },
            { tag: "keypad buttons", steps: [s, row(VelmoEnums.Settings_Keypad), afterSwitching("keypadSlaveEnableCheckbox", "buttonsSetBtn")] },
            { tag: "can receive filters", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.Settings_CanInput).filtersButton }],
              rows: 8 },
            { tag: "can receive bits", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.Settings_CanInput).bitsButton }] },
            { tag: "can transmit", steps: [s, row(VelmoEnums.Settings_CanBus_Transmit)], rows: 8 },
            { tag: "can transmit data", steps: [s, row(VelmoEnums.Settings_CanBus_Transmit),
                                                sendFirstMessage] },
            { tag: "actions", steps: [s, row(VelmoEnums.Settings_VelmoActions)] },
            { tag: "outputs", steps: [s, row(VelmoEnums.Settings_Outputs)] },
            { tag: "user sensors", steps: [s, row(VelmoEnums.Settings_UserSensors)] },
            { tag: "user gauges", steps: [s, row(VelmoEnums.Settings_UserGauges)] },
            { tag: "wifi", steps: [s, row(VelmoEnums.Settings_Wifi)] },
            { tag: "update", steps: [s, row(VelmoEnums.Settings_Updates)] },
            { tag: "digital inputs module", steps: [s, row(VelmoEnums.Settings_ModuleDigitalInputs)] },
            { tag: "reset question", steps: [s, row(VelmoEnums.Settings_RESET)] },
            { tag: "warning of a sensor", steps: [s, row(VelmoEnums.Settings_Warnings), warnedSensor] },
            { tag: "sensor configure", steps: [s, row(VelmoEnums.Settings_SensorsInputConfig), firstConfigButton],
              shows: ["adcInputSettingsPopUp", "freqInputSettingsPopUp", "customCanPopup"] },
            { tag: "log card", steps: [logs, listRow("remoteListView", 0)], shows: ["saveLogDialog"],
              close: "cancelLogButton" },
            { tag: "logs settings", steps: [logs, prop("settingsButton")], replaces: true },
            { tag: "preview cell", steps: [onHome(function(i) { return i.isCanChangeSensID === true && i.skinPos !== undefined })],
              fades: "LinearGradient.qml" },
            { tag: "preview mode", steps: [onHome(function(i) { return i.objectName === "settingsMouseArea" })] },
            { tag: "preview trip", steps: [onHome(function(i) { return i.tripLabel !== undefined && i.mouseArea !== undefined })] },
            { tag: "logo help", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.Settings_Logo).logoInfoButton }] },
            { tag: "logo removal question", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.Settings_Logo).logoRemoveButton }] },
            { tag: "ecu sensors", steps: [s, ecuRow] },
            { tag: "gps hints from the menu", steps: [s, gpsSwitchOff], hints: "GpsModuleSettings" },
            { tag: "gps", steps: [s, gpsRow] },
            { tag: "gps hints", steps: [s, gpsRow, prop("extraButtonRight")], hints: "" },
        ]
    }

    // The live page once the module's stream reaches it.
    function streaming(page) { return W.byText(walk, page, "нет подключения") === null }

    // "добавить" adds a row to the list; the new row opens its editor.
    function addedFunction(t) {
        var list = t.page.listOfFunctions
        var count = list.count
        click(t.page.addFunctionButton, "добавить")
        tryCompare(list, "count", count + 1, patience)
        list.positionViewAtIndex(count, ListView.Contain)
        var r = list.itemAtIndex(count)
        verify(r !== null, "the added row")
        tryVerify(function() { return walk.shown(r) && walk.uncovered(r) }, patience, "the added row is seen")
        return r
    }

    function moduleEntries() {
        var s = openSettings
        return [
            { tag: "live data", steps: [function(t) { return W.mainMenu(win).currentState }], waitFor: streaming },
            { tag: "settings", steps: [s], rows: 16 },
            { tag: "live data from settings", steps: [s, row(VelmoEnums.PdmSettings_CurrentState)], waitFor: streaming },
            { tag: "inputs", steps: [s, row(VelmoEnums.PdmSettings_Inputs)], rows: 20, texts: ["Старт"] },
            { tag: "outputs", steps: [s, row(VelmoEnums.PdmSettings_Outputs)], rows: 30, texts: ["Топливный насос"] },
            { tag: "output", steps: [s, row(VelmoEnums.PdmSettings_Outputs), listRow("listOfOutputs", 0, "configBtn")] },
            { tag: "output condition", steps: [s, row(VelmoEnums.PdmSettings_Outputs), listRow("listOfOutputs", 0, "configBtn"),
                                               function(t) { return t.page.listOfFunctions.itemAtIndex(t.page.listOfFunctions.count - 1) }] },
            { tag: "keypad", steps: [s, row(VelmoEnums.PdmSettings_Keypad)] },
            { tag: "keypad buttons", steps: [s, row(VelmoEnums.PdmSettings_Keypad), afterSwitching("keypadSlaveEnableCheckbox", "buttonsSetBtn")] },
            { tag: "master switch", steps: [s, row(VelmoEnums.PdmSettings_MasterSwitch)] },
            { tag: "global functions", steps: [s, row(VelmoEnums.PdmSettings_GlobalFunctions)] },
            { tag: "global function", steps: [s, row(VelmoEnums.PdmSettings_GlobalFunctions), listRow("listOfFunctions", 0)],
              texts: ["Настройка функции 'Тормоз нажат'"] },
            { tag: "global function added", steps: [s, row(VelmoEnums.PdmSettings_GlobalFunctions), addedFunction] },
            { tag: "can receive filters", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.PdmSettings_CanInput).filtersButton }],
              rows: 8 },
            { tag: "can receive bits", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.PdmSettings_CanInput).bitsButton }] },
            { tag: "can receive data", steps: [s, function(t) { return menuRow(t.page, VelmoEnums.PdmSettings_CanInput).dataButton }] },
            { tag: "can transmit", steps: [s, row(VelmoEnums.PdmSettings_CanOutput)], rows: 8 },
            { tag: "can transmit data", steps: [s, row(VelmoEnums.PdmSettings_CanOutput), sendFirstMessage] },
            { tag: "wifi", steps: [s, row(VelmoEnums.PdmSettings_Wifi)] },
            { tag: "update", steps: [s, row(VelmoEnums.PdmSettings_Update)] },
            { tag: "password", steps: [s, row(VelmoEnums.PdmSettings_Password)] },
            { tag: "reset question", steps: [s, row(VelmoEnums.PdmSettings_ResetSettings)] },
        ]
    }

    // Makes the first CAN message sent, as the user does before its data can be set.
    function sendFirstMessage(t) {
        var list = t.page.messagesList
        list.positionViewAtIndex(0, ListView.Contain)
        var r = list.itemAtIndex(0)
        if (r.idControls.mode === 0) {
            r.idControls.idTypeCombo.currentIndex = 1
            r.idControls.idTypeCombo.activated(1)
        }
        tryVerify(function() { return r.dataButton.visible }, patience, "the message's data button")
        return r.dataButton
    }

    // The picture of a hint pager, when it shows its n-th picture.
    function hintPicture(hints, n) {
        return W.first(hints, function(i) {
            return i.status !== undefined && String(i.source).indexOf("_hint_" + n + ".") >= 0 && walk.shown(i)
        })
    }

    // A pager of hint pictures over the page: its picture and button are seen,
    // Escape closes it; opened again, "Далее" pages through the pictures and
    // "Закрыть" ends it, leading to the page data.hints names (objectName),
    // or back when it names none.
    function walkHints(data, t, before) {
        var last = data.steps.length - 1
        var hints = awaitPage(before, data.tag)
        var picture = null
        tryVerify(function() { picture = hintPicture(hints, 1); return picture !== null && picture.status === Image.Ready },
                  patience, data.tag + " shows its first picture")
        verifySeen(picture, data.tag + ", the first picture")
        verifySeen(W.byText(walk, hints, "Далее"), data.tag + ", \"Далее\"", true)
        noWarnings()
        walk.key(win, Qt.Key_Escape)
        awaitBack(before, "Escape closes " + data.tag)
        noWarnings()

        click(data.steps[last](t), data.tag + ", again")
        hints = awaitPage(before, data.tag + ", again")
        var n = 1
        for (; n < 10 && W.byText(walk, hints, "Далее") !== null; ++n) {
            click(W.byText(walk, hints, "Далее"), "\"Далее\" on picture " + n)
            var next = n + 1
            tryVerify(function() { picture = hintPicture(hints, next); return picture !== null && picture.status === Image.Ready },
                      patience, data.tag + " shows picture " + next)
            verifySeen(picture, data.tag + ", picture " + next)
        }
        verify(n > 1, data.tag + " has more than one picture")
        click(W.byText(walk, hints, "Закрыть"), "\"Закрыть\"")
        if (data.hints !== "") {
            var page = awaitPage(before, "\"Закрыть\" opens " + data.hints)
            compare(page.objectName, data.hints)
            verifyContent(page, {})
        } else {
            awaitBack(before, "\"Закрыть\" returns")
        }
        noWarnings()
    }

    // A notice about the missing link leaves the main menu free: one click
    // on a menu entry opens its page over the notice; the notice's own
    // button still closes it afterwards.
    function test_link_notice_leaves_the_menu_free() {
        var kernel = walk.kernelOf(win)
        verify(kernel !== null)
        kernel.showInfoMessage(kernel.offlineNoticeText)
        var notice = null
        tryVerify(function() {
            notice = W.topPage(win)
            return notice !== null && notice.closeWhenOnline === true && W.settled(notice)
        }, patience, "the notice is shown")
        click(openSettings(), "the settings entry beside the notice")
        var page = awaitPage(notice, "the settings")
        verifyContent(page, { rows: dash ? 22 : 16 })
        noWarnings()
        click(backControl(page), "the way back from the settings")
        awaitBack(notice, "the way back returns to the notice")
        click(notice.okButton, "the notice's \"Ok\"")
        tryVerify(function() { return W.topPage(win) === null }, patience, "\"Ok\" closes the notice")
        noWarnings()
    }

    function test_page_data() {
        return dash ? dashEntries() : moduleEntries()
    }

    // The page shows its rows: each list's rows in view are shown and
    // uncovered; the expected count and texts are there.
    function verifyContent(page, data) {
        verifySeen(backControl(page), "the way back")
        if (data.rows !== undefined) {
            tryVerify(function() {
                return W.lists(walk, page).some(function(list) { return list.count === data.rows })
            }, patience, "a list of " + data.rows + " rows")
        }
        var shownLists = W.lists(walk, page)
        var rowsSeen = 0
        for (var l = 0; l < shownLists.length; ++l) {
            var list = shownLists[l]
            if (list.count > 0) {
                tryVerify(function() { return W.rowsInView(list).length > 0 }, patience,
                          "a list of " + list.count + " rows shows none")
            }
            var rows = W.rowsInView(list)
            for (var r = 0; r < rows.length; ++r) {
                // A list that fades out at its ends shows its end rows through the fade.
                if (data.fades && describeTop(rows[r]).endsWith(" in " + data.fades))
                    continue
                verifySeen(rows[r], "row " + r + " of a list of " + list.count)
            }
            rowsSeen += rows.length
        }
        if (data.rows !== undefined) {
            verify(shownLists.some(function(list) { return list.count === data.rows }),
                   "a list of " + data.rows + " rows; lists: "
                   + shownLists.map(function(list) { return list.count }).join(", "))
        }
        var texts = data.texts || []
        for (var i = 0; i < texts.length; ++i) {
            var item = W.first(page, function(it) {
                return W.textOf(it) === texts[i] && walk.shown(it) && walk.uncovered(it)
            })
            verify(item !== null, "\"" + texts[i] + "\" is seen on the page")
        }
    }

    // The first thing of the page's that is shown among names.
    function shownOf(page, names) {
        for (var i = 0; i < names.length; ++i) {
            var it = page[names[i]]
            if (it && it.visible && (it.opened === undefined || it.opened))
                return it
        }
        return null
    }

    function test_page(data) {
        var t = { page: null }
        var before = null
        var last = data.steps.length - 1
        for (var i = 0; i < last; ++i) {
            var control = data.steps[i](t)
            click(control, data.tag + ", step " + (i + 1))
            t.page = awaitPage(t.page, data.tag + ", step " + (i + 1))
        }
        before = t.page
        click(data.steps[last](t), data.tag)
        // A page that closes itself as it opens the next one.
        if (data.replaces)
            before = null
        if (data.shows) {
            // A pop-up of the page's own: shown over the page, closed by Escape.
            var shown = null
            tryVerify(function() { shown = shownOf(before, data.shows); return shown !== null }, patience,
                      data.tag + " shows " + data.shows.join(" or "))
            panel = shown
            // Slid fully in.
            tryVerify(function() { return (shown.shown === undefined || shown.shown === 1) && shown.opacity > 0 },
                      patience)
            verifySeen(shown.contentItem || shown, data.tag)
            noWarnings()
            if (data.close) {
                // Its own way back first, then Escape on the one opened again.
                click(before[data.close], data.close)
                tryVerify(function() { return !shown.visible && W.topPage(win) === before }, patience,
                          data.close + " closes " + data.tag)
                click(data.steps[last](t), data.tag + ", again")
                tryVerify(function() { return shownOf(before, data.shows) === shown && shown.opacity > 0 }, patience,
                          data.tag + " shows again")
            }
            walk.key(win, Qt.Key_Escape)
            tryVerify(function() { return !shown.visible && W.topPage(win) === before }, patience,
                      "Escape closes " + data.tag)
            // Escape closed the pop-up alone: the page stays, and the next Escape closes it.
            verify(before._closing !== true, "the page under " + data.tag + " stays")
            walk.key(win, Qt.Key_Escape)
            tryVerify(function() { return W.topPage(win) !== before }, patience, "the next Escape closes the page")
            noWarnings()
            return
        }
        if (data.hints !== undefined) {
            walkHints(data, t, before)
            return
        }
        t.page = awaitPage(before, data.tag)
        if (data.waitFor)
            tryVerify(function() { return data.waitFor(t.page) }, patience, data.tag + " is ready")
        verifyContent(t.page, data)
        noWarnings()

        // The way back, then Escape, lead back to where the user came from.
        click(backControl(t.page), "the way back")
        awaitBack(before, "the way back returns")
        t.page = before
        if (data.replaces) {
            for (i = 0; i < last; ++i) {
                click(data.steps[i](t), data.tag + ", step " + (i + 1) + " again")
                t.page = awaitPage(t.page, data.tag + ", step " + (i + 1) + " again")
            }
        }
        click(data.steps[last](t), data.tag + ", again")
        t.page = awaitPage(before, data.tag + ", again")
        walk.key(win, Qt.Key_Escape)
        awaitBack(before, "Escape returns")
        noWarnings()
    }
}
