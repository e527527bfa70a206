import QtQuick
import QtTest
import VELMO

// The CAN payload map: the windows of 3 and 5 bytes around one value, and
// the grid of all 8 bytes of a transmitted message built from the dash's
// real CAN settings, with overlaps, bits beyond the frame length and items
// that reach outside the payload.
Item {
    id: root
    width: 1280
    height: 800

    ScreensWindow { id: win }

    CanPayloadMap {
        id: map
        width: 1000
    }

    TestCase {
        id: tc
        name: "CanPayloadMap"
        when: windowShown && win.ready

        readonly property string blue: "#88D0F0"

        function init() {
            failOnWarning(/.*/)
            win.kernel.loadDefaultAllSettings()
            map.packetGraphBitsArray = []
            map.bytesShown = 5
            map.byteOffset = 0
            map.mask = 0
            map.maskLimit = 0xFF
            map.byteOrder = 0
        }

        function texts(repeater) {
            var out = []
            for (var i = 0; i < repeater.count; ++i)
                out.push(repeater.itemAt(i).text)
            return out
        }
        function range(from, count) {
            var out = []
            for (var i = 0; i < count; ++i)
                out.push(String(from + i))
            return out
        }

        // lit: cell index -> text of a kept bit; value: cells of the value's
        // bytes (white unless lit); every other cell light grey and empty.
        function test_window_data() {
            return [
                { tag: "digital at 0, mask 0x80", bytes: 3, offset: 0, mask: 0x80, limit: 0xFF, order: 0,
                  first: 0, valueBytes: [0], lit: { 0: "7" }, left: 0, right: 1 },
                { tag: "digital at 4, mask 0x05", bytes: 3, offset: 4, mask: 0x05, limit: 0xFF, order: 0,
                  first: 3, valueBytes: [4], lit: { 15: "0", 13: "2" }, left: 1, right: 1 },
                { tag: "digital at 7", bytes: 3, offset: 7, mask: 0x01, limit: 0xFF, order: 0,
                  first: 5, valueBytes: [7], lit: { 23: "0" }, left: 1, right: 0 },
                { tag: "analog 16-bit LS first at 6", bytes: 5, offset: 6, mask: 0xFFFF, limit: 0xFFFF, order: 0,
                  first: 3, valueBytes: [6, 7], lit: { 24: "7", 25: "6", 31: "0", 32: "15", 33: "14", 39: "8" },
                  left: 1, right: 0, full: true },
                { tag: "analog 16-bit MS first at 1", bytes: 5, offset: 1, mask: 0xFFFF, limit: 0xFFFF, order: 1,
                  first: 0, valueBytes: [0, 1], lit: { 0: "15", 7: "8", 8: "7", 15: "0" }, left: 0, right: 1,
                  full: true },
                { tag: "analog 8-bit at 7", bytes: 5, offset: 7, mask: 0xFF, limit: 0xFF, order: 0,
                  first: 3, valueBytes: [7], lit: { 32: "7", 39: "0" }, left: 1, right: 0, full: true },
                { tag: "analog 16-bit LS first at 0, mask 0x0FF0", bytes: 5, offset: 0, mask: 0x0FF0, limit: 0xFFFF,
                  order: 0, first: 0, valueBytes: [0, 1], lit: { 0: "7", 3: "4", 12: "11", 15: "8" }, left: 0,
                  right: 1, litCount: 8 },
                { tag: "analog at 3", bytes: 5, offset: 3, mask: 0x0F, limit: 0xFF, order: 0,
                  first: 1, valueBytes: [3], lit: { 20: "3", 23: "0" }, left: 1, right: 1, litCount: 4 },
            ]
        }
        function test_window(data) {
            map.bytesShown = data.bytes
            map.byteOffset = data.offset
            map.mask = data.mask
            map.maskLimit = data.limit
            map.byteOrder = data.order
            compare(map.firstByte, data.first)
            compare(texts(map.bitLabels), range(8 * data.first, 8 * data.bytes))
            compare(texts(map.byteLabels), range(data.first, data.bytes))
            var lit = 0
            for (var i = 0; i < 8 * data.bytes; ++i) {
                var cell = map.bitCells.itemAt(i)
                var inValue = data.valueBytes.indexOf(data.first + Math.floor(i / 8)) >= 0
                if (cell.isCurrentBit) {
                    lit++
                    compare(cell.color, Qt.color(blue), "cell " + i)
                    verify(cell.text !== "")
                } else {
                    compare(cell.color, Qt.color(inValue ? "white" : "lightGray"), "cell " + i)
                    compare(cell.text, "", "cell " + i)
                }
                compare(cell.isCurrentByte, inValue, "cell " + i)
                if (data.lit[i] !== undefined) {
                    verify(cell.isCurrentBit, "cell " + i)
                    compare(cell.text, data.lit[i], "cell " + i)
                }
            }
            if (data.full)
                compare(lit, 8 * data.valueBytes.length)
            if (data.litCount !== undefined)
                compare(lit, data.litCount)
            tryCompare(map.leftFade, "opacity", data.left, 30000)
            tryCompare(map.rightFade, "opacity", data.right, 30000)
        }

        // The transmit grid, from real transmit message 0 of the dash.
        function setItems(frameSize, items) {
            var message = DevSettings.dash.extra.customCan.canOutMessages[0]
            message.frameSize = frameSize
            var data = message.userData
            for (var d = 0; d < data.length; ++d) {
                var it = d < items.length ? items[d] : null
                data[d].inChannelType = it ? VelmoEnums.ChannelType_Doz124LogicInput : VelmoEnums.ChannelType_DisabledFunction
                data[d].dataSize = it ? it.size : 0
                data[d].dataByteIndex = it ? it.byte : 0
                data[d].dataBitIndex = it ? (it.bit || 0) : 0
                data[d].isSwapBytes = it ? (it.swap === true) : false
            }
        }
        function build(selected) {
            return map.updatePacketGraph(DevSettings.dash.extra.customCan, 0, selected)
        }
        function cellAt(byteIndex, j) {
            return map.bitCells.itemAt(byteIndex * 8 + j)
        }
        function flagged(errors) {
            var out = []
            for (var i = 0; i < errors.length; ++i) {
                if (errors[i])
                    out.push(i)
            }
            return out
        }

        function test_no_cells_before_the_first_build() {
            map.bytesShown = 8
            compare(map.bitCells.count, 0)
            compare(map.leftFade.visible, false)
        }

        function test_item_beyond_the_frame_length() {
            setItems(4, [{ size: 8, byte: 5 }])
            compare(flagged(build(255)), [0])
            compare(map.bytesShown, 8)
            compare(texts(map.bitLabels), range(0, 64))
            compare(texts(map.byteLabels), range(0, 8))
            for (var j = 0; j < 8; ++j) {
                compare(cellAt(5, j).color, Qt.color("red"))
                compare(cellAt(5, j).opacity, 1)
                compare(cellAt(4, j).opacity, 0.05)
                compare(cellAt(6, j).opacity, 0.05)
                compare(cellAt(7, j).opacity, 0.05)
                compare(cellAt(3, j).opacity, 1)
            }
            compare(map.dataChannelsErrors, build(255))
        }

        function test_two_items_sharing_bits_data() {
            return [
                { tag: "nothing selected", selected: 255, colours: ["red", "red", "red", "red"], texts: ["x", "x", "x", "x"] },
                { tag: "first selected", selected: 0, colours: [blue, blue, blue, blue], texts: ["3", "2", "1", "0"] },
                { tag: "second selected", selected: 1, colours: ["#ffff00", "#ffff00", "#ffff00", "#ffff00"],
                  texts: ["x", "x", "x", "x"] },
            ]
        }
        function test_two_items_sharing_bits(data) {
            setItems(8, [{ size: 4, byte: 0 }, { size: 4, byte: 0 }])
            compare(flagged(build(data.selected)), [1])
            for (var j = 0; j < 4; ++j) {
                compare(cellAt(0, j).color, Qt.color("lightGray"))
                compare(cellAt(0, 4 + j).color, Qt.color(data.colours[j]))
                compare(cellAt(0, 4 + j).text, data.texts[j])
            }
        }

        function test_sixteen_bit_item_high_byte_first_selected() {
            setItems(8, [{ size: 0xF, byte: 2, swap: true }])
            compare(flagged(build(0)), [])
            for (var j = 0; j < 8; ++j) {
                compare(cellAt(1, j).text, String(15 - j))
                compare(cellAt(2, j).text, String(7 - j))
                compare(cellAt(1, j).color, Qt.color(blue))
                compare(cellAt(2, j).color, Qt.color(blue))
            }
        }

        function test_every_item_out_of_use() {
            setItems(8, [])
            compare(flagged(build(255)), [])
            compare(map.bitCells.count, 64)
            for (var i = 0; i < 64; ++i) {
                compare(map.bitCells.itemAt(i).color, Qt.color("lightGray"))
                compare(map.bitCells.itemAt(i).text, "x")
            }
        }

        // Items reaching outside bytes 0..7 keep what lies inside and are
        // flagged; nothing throws.
        function test_items_outside_the_payload_data() {
            return [
                { tag: "byte past 7", item: { size: 8, byte: 9 }, cells: [] },
                { tag: "bits past bit 7", item: { size: 4, byte: 2, bit: 6 }, cells: [[2, 0], [2, 1]] },
                { tag: "high byte after byte 7", item: { size: 0xF, byte: 7 }, cells: [[7, 0], [7, 7]] },
                { tag: "high byte before byte 0", item: { size: 0xF, byte: 0, swap: true }, cells: [[0, 0], [0, 7]] },
            ]
        }
        function test_items_outside_the_payload(data) {
            setItems(8, [data.item, { size: 8, byte: 4 }])
            compare(flagged(build(255)), [0])
            var active = 0
            for (var i = 0; i < 64; ++i) {
                if (map.cells[i].active && map.cells[i].parent === 0)
                    active++
            }
            compare(active, data.cells.length === 0 ? 0 : (data.item.size > 8 ? 8 : 2))
            for (var c = 0; c < data.cells.length; ++c)
                compare(cellAt(data.cells[c][0], data.cells[c][1]).color, Qt.color("white"))
            compare(cellAt(4, 0).color, Qt.color("white"))
        }
    }
}
