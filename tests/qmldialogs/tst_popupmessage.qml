import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "PopUpMessage"
        when: windowShown

        property var p: win.popUp

        function init() {
            failOnWarning(/.*/)
            // Back to hidden.
            p.popUpAnimationOnShow.stop()
            p.popUpAnimationOnHide.stop()
            p.popUpDelay.stop()
            p.anchors.topMargin = -2 * p.height
        }

        function test_geometry() {
            compare(p.width, 384)
            compare(p.height, 64)
            fuzzyCompare(p.popUpLabel.width, 281.6, 0.01)
            var fresh = win.make("qrc:/VELMO/qml/myComponents/PopUpMessage.qml", {})
            compare(fresh.popUpLabel.text, "нет связи c\nустройством")
            fresh.destroy()
            compare(p.anchors.topMargin, -128)
            compare(p.popUpLabel.textFormat, Text.PlainText)
        }

        function test_cycle_800_2000_800() {
            var start = Date.now()
            win.kernel.popUpSignal("Связь установлена")
            compare(p.popUpLabel.text, "Связь установлена")
            verify(p.popUpAnimationOnShow.running)
            tryCompare(p.popUpDelay, "running", true, 2000)
            var shown = Date.now() - start
            verify(shown >= 700 && shown < 2000, "slide-in took " + shown)
            compare(p.anchors.topMargin, p.height / 2)
            tryCompare(p.popUpAnimationOnHide, "running", true, 3000)
            var rested = Date.now() - start - shown
            verify(rested >= 1900 && rested < 3500, "rest took " + rested)
            tryCompare(p.popUpAnimationOnHide, "running", false, 2000)
            var total = Date.now() - start
            verify(total >= 3500 && total < 7000, "cycle took " + total)
            compare(p.anchors.topMargin, -2 * p.height)
        }

        function test_text_during_rest_does_not_restart_timer() {
            p.popUp("один")
            tryCompare(p.popUpDelay, "running", true, 2000)
            var restStart = Date.now()
            wait(1000)
            p.popUp("два")
            compare(p.popUpLabel.text, "два")
            tryCompare(p.popUpAnimationOnHide, "running", true, 3000)
            var rested = Date.now() - restStart
            // A restarted rest would last at least 3000 ms from here.
            verify(rested < 2800, "rest was restarted: " + rested)
        }

        function test_text_while_sliding_out_shows_again() {
            p.popUp("один")
            tryCompare(p.popUpAnimationOnHide, "running", true, 4000)
            p.popUp("два")
            verify(p.popUpAnimationOnShow.running)
            tryCompare(p.popUpAnimationOnHide, "running", false, 2000)
            tryCompare(p.popUpDelay, "running", true, 2000)
            tryCompare(p.popUpAnimationOnShow, "running", false, 2000)
            compare(p.anchors.topMargin, p.height / 2)
        }
    }
}
