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

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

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

        SignalSpy { id: delayRuns; signalName: "runningChanged" }
        SignalSpy { id: hideRuns; signalName: "runningChanged" }

        function test_cycle_800_2000_800() {
            compare(p.popUpAnimationOnShow.duration, 800)
            compare(p.popUpDelay.interval, 2000)
            compare(p.popUpDelay.repeat, false)
            compare(p.popUpAnimationOnHide.duration, 800)
            // Slide in, rest, slide out: one after the other.
            win.kernel.popUpSignal("Связь установлена")
            compare(p.popUpLabel.text, "Связь установлена")
            verify(p.popUpAnimationOnShow.running)
            verify(!p.popUpDelay.running)
            tryCompare(p.popUpDelay, "running", true, 30000)
            verify(!p.popUpAnimationOnShow.running)
            compare(p.anchors.topMargin, p.height / 2)
            verify(!p.popUpAnimationOnHide.running)
            tryCompare(p.popUpAnimationOnHide, "running", true, 30000)
            verify(!p.popUpDelay.running)
            tryCompare(p.popUpAnimationOnHide, "running", false, 30000)
            compare(p.anchors.topMargin, -2 * p.height)
            verify(!p.popUpAnimationOnShow.running)
            verify(!p.popUpDelay.running)
        }

        function test_text_during_rest_does_not_restart_timer() {
            p.popUp("один")
            tryCompare(p.popUpDelay, "running", true, 30000)
            delayRuns.target = p.popUpDelay
            hideRuns.target = p.popUpAnimationOnHide
            delayRuns.clear()
            hideRuns.clear()
            p.popUp("два")
            compare(p.popUpLabel.text, "два")
            // Resting in view, the strip does not slide in again.
            verify(!p.popUpAnimationOnShow.running)
            // The rest runs on from the first text: it is neither stopped nor
            // started again before the slide-out.
            tryCompare(p.popUpAnimationOnHide, "running", true, 30000)
            compare(delayRuns.count, 1)   // the one stop when it ran out
            verify(!p.popUpDelay.running)
            tryCompare(p.popUpAnimationOnHide, "running", false, 30000)
            compare(hideRuns.count, 2)
            compare(delayRuns.count, 1)
        }

        function test_text_while_sliding_out_shows_again() {
            p.popUp("один")
            tryCompare(p.popUpAnimationOnHide, "running", true, 30000)
            p.popUp("два")
            verify(p.popUpAnimationOnShow.running)
            tryCompare(p.popUpAnimationOnHide, "running", false, 30000)
            tryCompare(p.popUpDelay, "running", true, 30000)
            tryCompare(p.popUpAnimationOnShow, "running", false, 30000)
            compare(p.anchors.topMargin, p.height / 2)
        }
    }
}
