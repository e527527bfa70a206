import QtQuick
import QtTest
import QtQuick.Controls
import VELMO

// The pages with the longest texts at 1280×800: every drop-down caption that
// can show one of the known long texts, and every visible text that shows
// one, fits its box or ends in "…".
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    TestCase {
        name: "TextFit"
        when: windowShown && win.ready

        property var page: null

        // The texts known to be longer than the boxes that show them.
        readonly property var longTexts: [
            "Link G4X/+ Can GenericDash",
            "Link G4 Can GenericDash",
            "Пин 34, 1 Вход(с подтяжкой)",
            "Расчет из скорости и оборотов",
            "Вентилятор(Гистерезис)",
            "Таблица, Омы(Термистор, Варистор)",
            "формат CSV (таблицы, просмотрщики логов, ...)",
            "формат CSV + сжатие gzip"
        ]

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
        }
        function cleanup() {
            if (page)
                page.destroy()
            page = null
            tryVerify(function() { return win.openCount() === 0 }, 30000)
        }

        function pages_data() {
            var log = testLogs.scratchFolder() + "/fit.vlog"
            testLogs.writeNoGpsLog(log)
            return [
                { tag: "sensor sources", screen: "AllSensorsConfigDialog", props: { kernel: win.kernel } },
                { tag: "outputs", screen: "OutputPortConfigDialog", props: {} },
                { tag: "custom analog", screen: "CustomAnalogSensorDialog",
                  props: { dash: DevSettings.dash, kernel: win.kernel, window: win } },
                { tag: "laps", screen: "LapsLogDialog", props: { logFilePath: log, isExternalFile: false } },
                { tag: "first settings page", screen: "BasicSettingsDialog", props: { kernel: win.kernel } }
            ]
        }

        function isLong(text) {
            var t = String(text).toLowerCase()
            for (var i = 0; i < longTexts.length; ++i)
                if (t.indexOf(longTexts[i].toLowerCase()) >= 0)
                    return true
            return false
        }
        function shown(item) {
            for (var i = item; i; i = i.parent)
                if (!i.visible || i.opacity === 0)
                    return false
            return true
        }
        function walk(item, visit) {
            visit(item)
            var kids = item.children
            for (var i = 0; i < kids.length; ++i)
                walk(kids[i], visit)
        }
        function isCombo(item) {
            return typeof item.getModelText === "function" && item.contentItem && item.count !== undefined
        }

        TextMetrics { id: metrics }

        // The caption of a combo measured with each of its long entries.
        function comboOffenders(combo) {
            var out = []
            var caption = combo.contentItem
            if (caption.elide !== Text.ElideNone)
                return out
            metrics.font = caption.font
            for (var i = 0; i < combo.count; ++i) {
                var text = combo.getModelText(i)
                if (!isLong(text))
                    continue
                metrics.text = text
                if (metrics.advanceWidth > caption.width + 1)
                    out.push(text + " (+" + Math.round(metrics.advanceWidth - caption.width) + " px)")
            }
            return out
        }

        function test_pages_data() { return pages_data() }
        function test_pages(data) {
            page = win.open(data.screen, data.props)
            verify(page !== null, data.screen)
            tryCompare(page, "opacity", 1, 30000)
            waitForRendering(page)
            var offenders = []
            var combos = 0
            var texts = 0
            walk(page, function(item) {
                if (!shown(item))
                    return
                if (isCombo(item)) {
                    ++combos
                    offenders = offenders.concat(comboOffenders(item))
                }
                if (item.elide !== undefined && item.implicitWidth !== undefined && item.text !== undefined
                        && item.wrapMode === Text.NoWrap && isLong(item.text)) {
                    ++texts
                    if (item.implicitWidth > item.width + 1 && item.elide === Text.ElideNone)
                        offenders.push(item.text + " (+" + Math.round(item.implicitWidth - item.width) + " px)")
                    if (item.implicitWidth > item.width + 1)
                        verify(item.truncated, item.text)
                }
            })
            verify(combos > 0, "no drop-down seen")
            compare(offenders, [])
            // With a picture path set (make-cells-screenshot.sh's variable),
            // each page is saved beside it for a person to look at.
            if (cellsShotPath !== "")
                grabImage(win.contentItem).save(cellsShotPath.replace(/\.png$/, "") + "_" + data.tag.replace(/ /g, "_") + ".png")
        }

        // The full text of an elided caption is in its tool tip.
        function test_elided_caption_has_the_whole_text_in_its_tool_tip() {
            var log = testLogs.scratchFolder() + "/tip.vlog"
            testLogs.writeNoGpsLog(log)
            page = win.open("LapsLogDialog", { logFilePath: log, isExternalFile: false })
            verify(page !== null)
            tryCompare(page, "opacity", 1, 30000)
            var combo = page.formatCombo
            combo.currentIndex = 0
            var caption = combo.contentItem
            verify(caption.implicitWidth > caption.width)
            verify(caption.truncated)
            compare(caption.ToolTip.text, "формат CSV (таблицы, просмотрщики логов, ...)")
            tryVerify(function() { return combo.enabled }, 30000)
            // The offscreen platform asks for no hover effects; a desktop does.
            combo.hoverEnabled = true
            mouseMove(combo, combo.width / 2, combo.height / 2)
            mouseMove(combo, combo.width / 2 + 1, combo.height / 2)
            tryVerify(function() { return combo.hovered }, 30000, "hovered")
            tryVerify(function() { return caption.ToolTip.visible }, 30000)
        }
    }
}
