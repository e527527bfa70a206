.pragma library
.import VELMO 1.0 as Velmo

// The CAN payload as rows of bit cells: which bytes a window of 3 or 5 bytes
// shows around a value, how each cell of such a window looks, and the grid of
// all 8 bytes with every data item of a transmitted message. Pure functions:
// what they read comes in as arguments, so the map and its tests call them
// alike. Cell j of a byte (0 at the left) stands for bit 7 - j of that byte.

var E = Velmo.VelmoEnums

var PayloadBytes = 8
var ItemsPerMessage = 16
var NoItemSelected = 255

var OutsideColor = "lightGray"
var ValueByteColor = "white"
var KeptBitColor = "#88D0F0"

var FreeCellColor = "lightGray"
var ItemColor = "#ffffff"
var SelectedColor = "#88d0f0"
var ErrorColor = "red"
var SelectedErrorColor = "#ffff00"
var FaintOpacity = 0.05

var InvalidIndex = "Invalid index access"

// ---- windows around one value -----------------------------------------------

// Bytes on each side of the value's byte while the window is not held at an
// end of the payload: 1 for a window of 3 bytes, 2 for one of 5.
function _reach(shown) {
    return Math.floor((shown - 1) / 2)
}

// The window starts at byte 0.
function showsStart(offset, shown) {
    return shown >= PayloadBytes || offset <= _reach(shown)
}

// The window ends at byte 7.
function showsEnd(offset, shown) {
    return shown >= PayloadBytes || offset >= PayloadBytes - 1 - _reach(shown)
}

// The first byte a window of `shown` bytes shows for a value at `offset`.
function firstShownByte(offset, shown) {
    if (showsStart(offset, shown))
        return 0
    if (showsEnd(offset, shown))
        return PayloadBytes - shown
    return offset - _reach(shown)
}

// The high byte of a 16-bit value whose low byte is at offset: after it, or
// before it with the high byte first; -1 for an 8-bit value or a byte that
// would lie outside the payload.
function highByte(offset, is16Bit, highFirst) {
    if (!is16Bit)
        return -1
    var h = highFirst ? offset - 1 : offset + 1
    return h >= 0 && h < PayloadBytes ? h : -1
}

// Cell i of a window starting at byte first: its byte, its bit weight within
// that byte, whether it belongs to the value and whether the mask keeps it.
// value: { offset, mask, is16Bit, highFirst }.
function windowCell(i, first, value) {
    var b = first + Math.floor(i / 8)
    var w = 7 - (i % 8)
    var low = b === value.offset
    var high = !low && b === highByte(value.offset, value.is16Bit, value.highFirst)
    var bit = low ? w : (high ? w + 8 : -1)
    var kept = bit >= 0 && ((Number(value.mask) >> bit) & 1) === 1
    return { byteIndex: b, isCurrentByte: low || high, isHighByte: high, isCurrentBit: kept, bit: bit,
             color: kept ? KeptBitColor : ((low || high) ? ValueByteColor : OutsideColor),
             text: kept ? String(bit) : "" }
}

function windowCells(shown, value) {
    var first = firstShownByte(value.offset, shown)
    var out = []
    for (var i = 0; i < shown * 8; ++i)
        out.push(windowCell(i, first, value))
    return out
}

// ---- the transmitted message, all 8 bytes -------------------------------------

// The grid before any item claims a cell.
function emptyGrid(frameSize) {
    var grid = []
    for (var n = 0; n < PayloadBytes * 8; ++n)
        grid.push({ active: false, isInFrameSize: Math.floor(n / 8) < frameSize, text: "x",
                    color: FreeCellColor, parent: -1 })
    return grid
}

// The cells item d claims, in order, as [byte, cell, text]: whole bytes for
// sizes of 8 or more (the high byte's cell right after the low byte's for a
// 16-bit size), else dataSize cells ending dataBitIndex cells left of the
// byte's right end. Cells outside the payload are listed too; the caller
// skips them.
function claimedCells(item) {
    var size = Number(item.dataSize)
    var byteIndex = Number(item.dataByteIndex)
    var out = []
    if (size >= 8) {
        var high = item.isSwapBytes ? byteIndex - 1 : byteIndex + 1
        for (var j = 0; j < 8; ++j) {
            out.push([byteIndex, j, 7 - j])
            if (size > 8)
                out.push([high, j, 15 - j])
        }
    } else {
        var bitIndex = Number(item.dataBitIndex)
        for (var b = 0; b < size; ++b)
            out.push([byteIndex, 7 - b - bitIndex, b])
    }
    return out
}

// The grid of a message whose payload is frameSize bytes long and its items'
// error flags: overlaps and bits beyond the frame are marked, and an item
// that reaches outside the 8 bytes is drawn without those bits. selected is
// the item being edited (NoItemSelected for none).
function buildPacketGraph(items, frameSize, selected) {
    var grid = emptyGrid(frameSize)
    var errors = []
    for (var e = 0; e < ItemsPerMessage; ++e)
        errors.push(false)
    for (var d = 0; d < Math.min(items.length, ItemsPerMessage); ++d) {
        var item = items[d]
        if (!item || Number(item.inChannelType) === E.ChannelType_DisabledFunction)
            continue
        var mine = d === selected
        var errorColor = mine ? SelectedErrorColor : ErrorColor
        var ownColor = mine ? SelectedColor : ItemColor
        var outside = false
        var cells = claimedCells(item)
        for (var c = 0; c < cells.length; ++c) {
            var byteIndex = cells[c][0]
            var j = cells[c][1]
            if (byteIndex < 0 || byteIndex >= PayloadBytes || j < 0 || j > 7) {
                outside = true
                continue
            }
            var cell = grid[byteIndex * 8 + j]
            cell.parent = d
            if (cell.active) {
                if (mine || selected === NoItemSelected)
                    cell.color = errorColor
                errors[d] = true
            } else {
                cell.active = true
                cell.color = ownColor
                cell.text = mine ? String(cells[c][2]) : "x"
            }
        }
        if (outside) {
            errors[d] = true
            console.debug(InvalidIndex)
        }
    }
    for (var n = 0; n < grid.length; ++n) {
        var g = grid[n]
        if (g.active && !g.isInFrameSize && g.color === ItemColor) {
            g.color = ErrorColor
            errors[g.parent] = true
        }
    }
    return { grid: grid, errors: errors }
}

// The grid of transmit message parentMessage of a CAN settings object.
function updatePacketGraph(customCanSettings, parentMessage, selected) {
    var messages = customCanSettings ? customCanSettings.canOutMessages : []
    var message = parentMessage >= 0 && parentMessage < messages.length ? messages[parentMessage] : null
    if (!message)
        return buildPacketGraph([], 0, selected)
    return buildPacketGraph(message.userData, Number(message.frameSize), selected)
}

// How a grid cell is drawn: faint beyond the frame unless it shows a value
// being edited or a fault.
function cellOpacity(cell) {
    if (cell.isInFrameSize)
        return 1
    var c = String(cell.color).toLowerCase()
    return c === SelectedColor || c === ErrorColor || c === SelectedErrorColor ? 1 : FaintOpacity
}
