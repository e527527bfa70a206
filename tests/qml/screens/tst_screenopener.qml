import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// The registry of screen documents and the one opener: every written
// document compiles, the window's own documents open without a warning on
// the program's window with what they require (the settings screens open in
// their own tests), a planned one opens nothing and is not written yet, an
// unknown name and a document that does not load fail visibly.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    SignalSpy {
        id: failures
        target: ScreenOpener
        signalName: "failed"
    }

    TestCase {
        name: "ScreenOpener"
        when: windowShown && win.ready

        // The kernel is online with the fake dash before any test.
        function initTestCase() { tryCompare(win.kernel, "velmoStatus", 1, 30000) }

        property var opened: null

        // What a screen requires to open; the rest open with nothing.
        function requiredProperties(name) {
            switch (name) {
            case "lightPwmDialog":
                return { dash: testSettings.dashFromFactory(), kernel: win.kernel }
            case "ScreenLoadNotice":
                return { screenUrl: "qrc:/x.qml", errorText: "error" }
            default:
                return {}
            }
        }

        // What the window's content holds, oldest first.
        function content() {
            var out = []
            for (var i = 0; i < win.contentItem.children.length; ++i)
                out.push(win.contentItem.children[i])
            return out
        }
        function notices() {
            return content().filter(function(c) { return c.objectName === "screenLoadNotice" })
        }

        function init() {
            failOnWarning(/.*/)
            failures.clear()
        }
        function cleanup() {
            // Info overlays go with the window's other overlays.
            if (opened && opened.infoMessageText === undefined)
                opened.destroy()
            opened = null
            var n = notices()
            for (var i = 0; i < n.length; ++i)
                n[i].destroy()
            H.clearOverlays(win)
            tryVerify(function() {
                return notices().length === 0 && H.overlaysLeft(win) === 0 && App.settingsStack === null
            }, 30000)
        }

        function test_registry_is_sorted_and_unique() {
            var names = ScreenOpener.names()
            verify(names.length > 0)
            for (var i = 1; i < names.length; ++i) {
                var a = names[i - 1].toLowerCase()
                var b = names[i].toLowerCase()
                verify(a < b, names[i - 1] + " before " + names[i])
            }
        }

        function test_url_of_names() {
            compare(String(ScreenOpener.url("SyncDialog")), "qrc:/VELMO/qml/dialogs/SyncDialog.qml")
            compare(String(ScreenOpener.url("MessageDialog")), "qrc:/VELMO/qml/myComponents/MessageDialog.qml")
            compare(String(ScreenOpener.url("NoSuchScreen")), "")
            verify(ScreenOpener.isWritten("InfoDialog"))
            verify(!ScreenOpener.isWritten("NoSuchScreen"))
        }

        // The documents of the window and its dialog framework.
        readonly property var windowDocuments: ["DesktopFileDialog", "HintDialog", "InfoDialog", "lightPwmDialog", "MainMenu",
            "MessageDialog", "PopUpMessage", "rokta_logo", "ScreenLoadNotice", "Settings", "splashScreen",
            "SyncDialog"]

        function test_written_screen_compiles_data() {
            return ScreenOpener.names().filter(function(n) { return ScreenOpener.isWritten(n) })
                    .map(function(n) { return { tag: n, name: n } })
        }
        function test_written_screen_compiles(data) {
            var c = Qt.createComponent(ScreenOpener.url(data.name), Component.PreCompilationOnly)
            tryVerify(function() { return c.status !== Component.Loading }, 30000)
            compare(c.status, Component.Ready, c.errorString())
        }

        function test_written_screen_opens_data() {
            return windowDocuments.map(function(n) { return { tag: n, name: n } })
        }
        function test_written_screen_opens(data) {
            verify(ScreenOpener.isWritten(data.name))
            opened = ScreenOpener.open(data.name, win, requiredProperties(data.name), win.events)
            verify(opened !== null, data.name)
            compare(failures.count, 0)
            compare(notices().length, data.name === "ScreenLoadNotice" ? 1 : 0)
            if (opened instanceof Item)
                compare(opened.parent, win.contentItem)
        }

        // A planned screen is not written yet (once it is, its line in the
        // registry says so); opening it creates nothing and reports nothing.
        function test_planned_screens() {
            var planned = ScreenOpener.names().filter(function(n) { return !ScreenOpener.isWritten(n) })
            for (var i = 0; i < planned.length; ++i) {
                var c = Qt.createComponent(ScreenOpener.url(planned[i]))
                compare(c.status, Component.Error, planned[i])
                verify(/No such file/i.test(c.errorString()), c.errorString())
                var before = content().length
                compare(ScreenOpener.open(planned[i], win, {}, win.events), null, planned[i])
                compare(content().length, before, planned[i])
                compare(failures.count, 0, planned[i])
            }
        }

        // The screen sees the names of the window it is opened from, also
        // when that window is itself declared in another document.
        function test_screen_sees_the_asking_documents_names() {
            opened = ScreenOpener.open("InfoDialog", win, { infoMessageText: "x" }, win.events)
            verify(opened !== null)
            compare(opened.kernel, win.kernel)
            compare(opened.parent, win.contentItem)
        }

        function test_unknown_name_fails_visibly() {
            ignoreWarning(/screen NoSuchScreen did not open: no screen of this name/)
            var before = content().length
            compare(ScreenOpener.open("NoSuchScreen", win, {}, win.events), null)
            compare(failures.count, 1)
            compare(String(failures.signalArguments[0][0]), "NoSuchScreen")
            if (!ScreenOpener.showsFailures)
                return
            compare(notices().length, 1)
            compare(content().length, before + 1)
            verify(notices()[0].visible)
            verify(notices()[0].height > 0)
            var text = findChild(notices()[0], "message").text
            verify(text.indexOf("NoSuchScreen") >= 0, text)
            // A click puts it away.
            mouseClick(notices()[0])
            tryVerify(function() { return notices().length === 0 }, 30000)
        }

        function test_document_that_does_not_load_fails_visibly_data() {
            return [
                { tag: "does not compile", url: Qt.resolvedUrl("BrokenScreen.qml"), props: {},
                  error: /BrokenScreen\.qml.*NoSuchType/ },
                { tag: "required property missing", url: ScreenOpener.url("lightPwmDialog"), props: {},
                  error: /lightPwmDialog\.qml.*[Rr]equired property/ },
                { tag: "file missing", url: Qt.resolvedUrl("NoSuchDocument.qml"), props: {},
                  error: /NoSuchDocument\.qml/ }
            ]
        }
        function test_document_that_does_not_load_fails_visibly(data) {
            ignoreWarning(data.error)
            compare(ScreenOpener.open(data.url, win, data.props, win.events), null)
            compare(failures.count, 1)
            compare(String(failures.signalArguments[0][0]), String(data.url))
            if (!ScreenOpener.showsFailures)
                return
            compare(notices().length, 1)
            var text = findChild(notices()[0], "message").text
            verify(text.indexOf(String(data.url)) >= 0, text)
        }

        // A loader's or the page stack's own component that did not load.
        function test_load_failure_report() {
            var url = Qt.resolvedUrl("BrokenScreen.qml")
            ignoreWarning(/BrokenScreen\.qml did not open: broken/)
            ScreenOpener.reportLoadFailure(url, "broken", win)
            compare(failures.count, 1)
            if (ScreenOpener.showsFailures)
                compare(notices().length, 1)
        }

        // The window's overlays and kernel events go through the opener: a
        // question dialog of a document that does not load shows the notice.
        function test_kernel_events_report_through_the_opener() {
            var saved = win.events.messageDialogDocument
            win.events.messageDialogDocument = Qt.resolvedUrl("BrokenScreen.qml")
            ignoreWarning(/BrokenScreen\.qml did not open/)
            var asked = win.questionDialogs.length
            compare(win.createDialog({ dialogText: "?" }), null)
            compare(win.questionDialogs.length, asked)
            win.events.messageDialogDocument = saved
            compare(failures.count, 1)
            compare(notices().length, ScreenOpener.showsFailures ? 1 : 0)
        }
    }
}
