import QtQuick
import QtTest
import VELMO

Item {
    id: root
    width: 1280
    height: 800

    TestWindow { id: win }

    TestCase {
        name: "BasicDialog"
        when: windowShown

        // The kernel is online with the fake dash and in step before any test.
        function initTestCase() { tryVerify(function() { return win.linkReady }, 60000) }

        property QtObject dlg: null

        function init() {
            failOnWarning(/.*/)
            win.isSyncDialogOn = false
            win.isPdmSettingsOnScreen = false
        }
        function cleanup() {
            if (dlg)
                dlg.destroy()
            tryCompare(this, "dlg", null, 30000)
        }

        // The dialog did not start ending: still enabled, no fade running.
        function stillOpen(d) {
            verify(dlg !== null)
            verify(d.enabled)
            verify(!d.opacityAndDestroy.running)
            verify(!d.opacityAndStackBack.running)
        }

        function make(props) {
            dlg = win.make("TestCard.qml", props)
            verify(dlg !== null)
            return dlg
        }

        function test_progress_data() {
            return [
                { tag: "0,5,3,40,100", reports: [0, 5, 3, 40, 100],
                  loading: [false, true, true, true, false], values: [0, 5, 5, 40, 0] },
                { tag: "10,40,30,100", reports: [10, 40, 30, 100],
                  loading: [true, true, true, false], values: [10, 40, 40, 0] },
                { tag: "0 while busy", reports: [40, 0], loading: [true, true], values: [40, 0] },
                { tag: "above 100", reports: [120], loading: [false], values: [120] },
                { tag: "100 while idle", reports: [100], loading: [false], values: [0] }
            ]
        }
        function test_progress(data) {
            var d = make()
            var spinner = findChild(d, "loadingSpinner")
            verify(spinner)
            verify(!spinner.running)
            for (var i = 0; i < data.reports.length; ++i) {
                d.progressMove(data.reports[i])
                compare(d.isLoading, data.loading[i], "after " + data.reports[i])
                compare(d.loadingProgressValue, data.values[i], "after " + data.reports[i])
                // It spins while busy without a figure, and only then.
                compare(spinner.running, data.loading[i] && data.values[i] === 0, "after " + data.reports[i])
            }
        }

        function test_card_size_data() {
            return [
                { tag: "zero", w: 0, h: 0, ew: 1152, eh: 720 },
                { tag: "larger", w: 2000, h: 720, ew: 1152, eh: 720 },
                { tag: "smaller", w: 700, h: 500, ew: 700, eh: 500 }
            ]
        }
        function test_card_size(data) {
            var d = make({ backgroundItemWidth: data.w, backgroundItemHeight: data.h })
            compare(d.workingWidth, 1152)
            compare(d.backgroundItem.width, data.ew)
            compare(d.backgroundItem.height, data.eh)
            compare(d.backgroundItem.y, (win.height - data.eh) / 2)
        }

        // Created before the window has its size (an early kernel notice):
        // the card follows the window's final size.
        function test_card_follows_late_window_size() {
            win.width = 0
            win.height = 0
            var d = make()
            compare(d.backgroundItem.height, 0)
            win.width = 1280
            win.height = 800
            compare(d.backgroundItem.width, 1152)
            compare(d.backgroundItem.height, 720)
            compare(d.backgroundItem.y, (800 - 720) / 2)
            compare(d.dialogTitle.width, 1152)
            compare(d.dialogText.width, 0.9 * 1152)
        }

        function test_working_width_on_phone() {
            win.isMobile = true
            win.dialogsWidth = 600
            var d = make()
            compare(d.workingWidth, Math.floor(0.99 * 600))
            win.isMobile = false
            win.dialogsWidth = Qt.binding(function() { return win.width })
        }

        function test_modal_outside_stack_and_destroy() {
            var d = make({ isModal: false })
            verify(d.isModal)
            verify(d.activeFocus)
            d.destroyBasicDialog()
            verify(!d.enabled)
            verify(win.activeFocus)
            verify(dlg !== null)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_destroy_refused_while_progress() {
            var d = make()
            d.progressMove(30)
            d.destroyBasicDialog()
            stillOpen(d)
            d.progressMove(0)
            d.destroyBasicDialog()
            tryCompare(this, "dlg", null, 30000)
        }

        function test_busy_without_progress_can_end() {
            var d = make({ isLoading: true })
            d.destroyBasicDialog()
            tryCompare(this, "dlg", null, 30000)
        }

        function test_escape_while_busy_not_taken() {
            var d = make({ isLoading: true })
            verify(d.activeFocus)
            keyClick(Qt.Key_Escape)
            stillOpen(d)
            d.isLoading = false
            keyClick(Qt.Key_Escape)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_escape_runs_custom_action() {
            var d = make({ customBackButtonFunction: true })
            keyClick(Qt.Key_Escape)
            compare(d.customRuns, 1)
            d.confirmBeforeDestroy = true
            keyClick(Qt.Key_Escape)
            compare(d.confirmRuns, 1)
            compare(d.customRuns, 1)
            d.confirmBeforeDestroy = false
            d.customBackButtonFunction = false
            keyClick(Qt.Key_Escape)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_escape_hides_when_not_destroying() {
            var d = make({ destroyOnCancel: false })
            keyClick(Qt.Key_Escape)
            verify(!d.visible)
            verify(dlg !== null)
        }

        function test_back_button_in_page_layout() {
            var d = make({ fullScreen: true, customBackButtonFunction: true })
            verify(d.header.visible)
            verify(!d.cornerCloseIcon.visible)
            mouseClick(d.header.backButton)
            compare(d.customRuns, 1)
            d.customBackButtonFunction = false
            mouseClick(d.header.backButton)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_veil_click() {
            var d = make({ backgroundItemWidth: 400, backgroundItemHeight: 300, destroyOnOverlayClick: false })
            mouseClick(d, 5, d.height - 5)
            stillOpen(d)
            d.isLoading = true
            d.destroyOnOverlayClick = true
            mouseClick(d, 5, d.height - 5)
            stillOpen(d)
            d.isLoading = false
            mouseClick(d.backgroundItem, 10, 10)
            stillOpen(d)
            mouseClick(d, 5, d.height - 5)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_cancel_and_save() {
            var d = make({ showDialogButtons: true })
            var canceled = 0
            d.onCanceled.connect(function() { canceled++ })
            verify(!d.cornerCloseIcon.visible)
            compare(d.cancelButton.text, "Отмена")
            compare(d.saveButton.text, "Сохранить")
            // Centred pair: Save left of the centre, Cancel right of it.
            var cx = d.backgroundItem.width / 2
            var bh = d.width / 22
            fuzzyCompare(d.saveButton.x + d.saveButton.width, cx - bh / 2, 0.5)
            fuzzyCompare(d.cancelButton.x, cx + bh / 2, 0.5)
            mouseClick(d.cancelButton)
            compare(canceled, 1)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_corner_icon_rules() {
            var d = make()
            verify(d.cornerCloseIcon.visible)
            win.isSyncDialogOn = true
            verify(!d.cornerCloseIcon.visible)
            win.isSyncDialogOn = false
            d.isLoading = true
            verify(!d.cornerCloseIcon.visible)
            d.isLoading = false
            mouseClick(d.cornerCloseIcon)
            tryCompare(this, "dlg", null, 30000)
        }

        function test_header_buttons() {
            var d = make({ fullScreen: true })
            win.isPdmSettingsOnScreen = true
            verify(d.functionCounter.visible)
            compare(d.functionCounter.text, "использовано операций 0 / 200")
            d.applyButtonRight.visible = true
            verify(!d.functionCounter.visible)
            compare(d.applyButtonRight.x + d.applyButtonRight.width, d.header.width)
            d.extraButton = "refresh"
            verify(d.extraButtonRight.visible)
            compare(d.applyButtonRight.x + d.applyButtonRight.width, d.header.width - d.extraButtonRight.width - 2)
            compare(String(d.extraButtonRight.contentItem.children[0].source),
                    "qrc:/VELMO/images/icons/settings/cloud_white.svg")
            d.applyButtonRight.enabled = false
            compare(String(d.applyButtonRight.background.color), "#808080")
        }
    }
}
