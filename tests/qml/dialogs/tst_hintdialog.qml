import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "HintDialog"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property int acceptedRuns: 0
        property QtObject dlg: null

        function init() {
            failOnWarning(/.*/)
            acceptedRuns = 0
        }
        function cleanup() {
            if (dlg)
                dlg.destroy()
            tryCompare(this, "dlg", null, 30000)
        }

        function make(props) {
            dlg = win.make("qrc:/VELMO/qml/myComponents/HintDialog.qml", props)
            dlg.onAccepted.connect(function() { acceptedRuns++ })
            tryCompare(dlg, "opened", true, 30000)
            return dlg
        }

        function test_paging_three() {
            var d = make({ hintsCount: 3, currIndex: 1 })
            var cx = d.contentItem.width / 2
            compare(d.okBtn.text, "Далее")
            verify(!d.backBtn.visible)
            fuzzyCompare(d.okBtn.x + d.okBtn.width / 2, cx, 0.5)
            compare(String(d.img.source), "qrc:/VELMO/images/hints/gps_hints/gps_hint_1.png")
            mouseClick(d.okBtn)
            compare(d.currIndex, 2)
            verify(d.backBtn.visible)
            compare(d.backBtn.text, "Назад")
            compare(d.okBtn.text, "Далее")
            fuzzyCompare(d.backBtn.x + d.backBtn.width, cx - d.backBtn.height, 0.5)
            fuzzyCompare(d.okBtn.x, cx + d.okBtn.height, 0.5)
            mouseClick(d.backBtn)
            compare(d.currIndex, 1)
            verify(!d.backBtn.visible)
            mouseClick(d.okBtn)
            mouseClick(d.okBtn)
            compare(d.currIndex, 3)
            compare(d.okBtn.text, "Закрыть")
            compare(String(d.img.source), "qrc:/VELMO/images/hints/gps_hints/gps_hint_3.png")
            compare(acceptedRuns, 0)
            mouseClick(d.okBtn)
            compare(acceptedRuns, 1)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_no_hints_closes_at_once() {
            var d = make({ hintsCount: 0 })
            compare(d.okBtn.text, "Закрыть")
            compare(String(d.img.source), "")
            mouseClick(d.okBtn)
            compare(acceptedRuns, 1)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_escape_closes_without_signal() {
            make({ hintsCount: 3, currIndex: 2 })
            keyClick(Qt.Key_Escape)
            tryCompare(this, "dlg", null, 30000)
            compare(acceptedRuns, 0)
        }

        function test_press_outside_keeps_it() {
            var d = make({ hintsCount: 3 })
            mouseClick(root, 2, 2)
            verify(d.visible)
        }
    }
}
