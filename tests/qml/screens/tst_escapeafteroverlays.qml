import QtQuick
import QtTest
import VELMO
import "ScreenTestHelpers.js" as H

// Escape closes the topmost overlay, question or page, whatever was shown
// before: after an information message, a question, an editor overlay or the
// pop-up strip has come and gone, Escape still closes the page under them;
// and the notice about the missing link goes by itself when the link is back.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        id: tc
        name: "EscapeAfterOverlays"
        when: windowShown && win.ready

        property var page: null

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultPdmSettings(true)
            DevSettings.pdm.hasChanges = false
        }
        function cleanup() {
            if (H.alive(page))
                page.destroy()
            page = null
            H.clearOverlays(win)
            tryVerify(function() { return win.openCount() === 0 && H.overlaysLeft(win) === 0 }, 30000)
        }

        function openPage() {
            page = win.open("CanOutputMessagesDialog", { parentDev: VelmoEnums.Device_Rokta })
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            tryVerify(function() { return page.activeFocus }, 30000)
        }
        function pageClosed() { return !H.alive(page) || page._closing }

        function test_escape_after_overlay_data() {
            return [ { tag: "information message" }, { tag: "question" }, { tag: "editor overlay" },
                     { tag: "pop-up strip" } ]
        }
        function test_escape_after_overlay(data) {
            openPage()
            if (data.tag === "information message") {
                // Online first, so that no notice about the link comes over
                // the message and takes the key meant for it.
                tryCompare(win.kernel, "velmoStatus", 1, 60000)
                win.kernel.showInfoMessage("сообщение")
                var info = H.last(H.infoOverlays(win))
                verify(info !== null)
                tryCompare(info, "opacity", 1, 30000)
                // The keyboard in the message (on its button or on itself),
                // with no busy veil of the link's own requests over it: the
                // settings read after connecting shows one per transfer, and
                // on a loaded machine those can follow each other for a while.
                tryVerify(function() { return (info.activeFocus || info.okButton.activeFocus) && !win.isBusyOnScreen },
                          60000)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !H.alive(info) }, 30000)
            } else if (data.tag === "question") {
                var q = win.createDialog({ dialogTitle: "Вопрос", dialogText: "?", isCancelBtnVisible: true })
                tryCompare(q, "opened", true, 30000)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !H.alive(q) || !q.visible }, 30000)
            } else if (data.tag === "editor overlay") {
                var editor = ScreenOpener.open("InternalFunctionSettingsDialog", win,
                                               { isAddNew: true, parentOutput: 0, parentFunctionsCount: 0 }, page)
                verify(editor !== null)
                tryCompare(editor, "opacity", 1, 30000)
                verify(!pageClosed())
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return !H.alive(editor) }, 30000)
            } else {
                win.popUpMessage.popUp("текст")
                compare(win.popUpMessage.strip.popUpLabel.text, "текст")
                tryVerify(function() { return !win.popUpMessage.strip.popUpAnimationOnShow.running }, 30000)
            }
            verify(!pageClosed())
            keyClick(Qt.Key_Escape)
            tryVerify(pageClosed, 30000)
        }

        // The notice that the link is not there yet, shown before it came
        // back, goes by itself once the device answers again.
        function test_link_notice_closes_when_the_link_is_back() {
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            win.kernel.showInfoMessage(win.kernel.offlineNoticeText)
            var notice = H.last(H.infoOverlays(win))
            verify(notice !== null)
            compare(notice.infoMessageText, "соединение с устройством не установлено, все произведенные изменения "
                                            + "будут применены при первом же подключении")
            testDevice.dropClient()
            tryCompare(win.kernel, "velmoStatus", 0, 30000)
            verify(H.alive(notice))
            tryCompare(win.kernel, "velmoStatus", 1, 30000)
            tryVerify(function() { return !H.alive(notice) }, 30000)
            // Any other message stays.
            win.kernel.showInfoMessage("другое")
            var other = H.last(H.infoOverlays(win))
            win.kernel.velmoStatusChangedSignal()
            verify(H.alive(other) && !other._closing)
        }
    }
}
