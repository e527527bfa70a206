pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canPayloadMap.js" as PayloadMap

// The CAN payload drawn as rows of bit cells: bit numbers, the cells (bit 7
// of each byte at the left) and byte numbers. Two ways to feed it:
// - a window of 3 (digital input) or 5 (analog input) bytes around one value,
//   bound to the editor's byte, mask, mask limit (0xFFFF: a 16-bit value) and
//   byte order; fades at its ends say that the payload goes on there;
// - all 8 bytes of a transmitted message with every data item at once, built
//   by updatePacketGraph(), which also hands back each item's error flag.
// The map only shows; it writes nothing.
Item {
    id: map

    property int bytesShown: 5
    property int byteOffset: 0
    property int mask: 0
    property int maskLimit: 0xFF
    // 0 low byte first, 1 high byte first.
    property int byteOrder: 0

    // Transmit use: the grid and the items' error flags of the last build.
    property var packetGraphBitsArray: []
    property var dataChannelsErrors: PayloadMap.buildPacketGraph([], 0, PayloadMap.NoItemSelected).errors

    readonly property bool isTransmit: bytesShown >= PayloadMap.PayloadBytes
    readonly property bool is16Bit: maskLimit === 0xFFFF
    readonly property bool showStartOfPacket: PayloadMap.showsStart(byteOffset, bytesShown)
    readonly property bool showEndOfPacket: PayloadMap.showsEnd(byteOffset, bytesShown)
    readonly property int firstByte: PayloadMap.firstShownByte(byteOffset, bytesShown)
    readonly property var _value: ({ offset: byteOffset, mask: mask, is16Bit: is16Bit, highFirst: byteOrder === 1 })
    readonly property var cells: isTransmit ? packetGraphBitsArray : PayloadMap.windowCells(bytesShown, _value)
    readonly property real cellSize: width / (bytesShown * 8)
    readonly property real byteRowFactor: bytesShown === 3 ? 1.25 : 1.15

    readonly property alias bitLabels: bitLabelRepeater
    readonly property alias bitCells: bitCellRepeater
    readonly property alias byteLabels: byteLabelRepeater
    readonly property alias leftFade: leftFadeImage
    readonly property alias rightFade: rightFadeImage

    height: cellSize * (2 + byteRowFactor)

    // Builds the grid of transmit message parentMessage of customCanSettings
    // with item `selected` being edited (255: none); returns the error flags.
    function updatePacketGraph(customCanSettings, parentMessage, selected) {
        var built = PayloadMap.updatePacketGraph(customCanSettings, parentMessage, selected)
        dataChannelsErrors = built.errors
        packetGraphBitsArray = built.grid
        bytesShown = PayloadMap.PayloadBytes
        return built.errors
    }

    // Cell i of a window: its place, and whether it lies in the low byte or
    // in a high byte after or before it, and whether the mask keeps its bit.
    function getPos(i) { return Math.floor(i / 8) }
    function _byteOf(i) { return firstByte + getPos(i) }
    function _maskBit(bit) { return ((mask >> bit) & 1) === 1 }
    function getLowByte(i) { return _byteOf(i) === byteOffset }
    function getLowBit(i) { return _maskBit(7 - i % 8) }
    function getHighByteNormal(i) { return is16Bit && _byteOf(i) === byteOffset + 1 }
    function getHighBitNormal(i) { return _maskBit(15 - i % 8) }
    function getHighByteSwaped(i) { return is16Bit && _byteOf(i) === byteOffset - 1 }
    function getHighBitSwaped(i) { return _maskBit(15 - i % 8) }
    function getIsCurrentByte(i) { return PayloadMap.windowCell(i, firstByte, _value).isCurrentByte }
    function getIsCurrentBit(i) { return PayloadMap.windowCell(i, firstByte, _value).isCurrentBit }
    function getBitIndexText(i) { return PayloadMap.windowCell(i, firstByte, _value).text }

    Column {
        id: rows
        width: map.width

        Row {
            Repeater {
                id: bitLabelRepeater
                model: map.cells.length
                Text {
                    required property int index
                    readonly property int startPosCurrent: map.firstByte * 8 + index
                    width: map.cellSize
                    height: map.cellSize
                    text: String(startPosCurrent)
                    color: "black"
                    font.pixelSize: Math.max(1, height / 2)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }

        Row {
            Repeater {
                id: bitCellRepeater
                model: map.cells.length
                Rectangle {
                    id: bitBckgnd
                    required property int index
                    readonly property var cell: map.cells[index] || ({})
                    readonly property bool isCurrentByte: cell.isCurrentByte === true
                    readonly property bool isCurrentBit: isCurrentByte && cell.isCurrentBit === true
                    readonly property string text: cell.text || ""
                    width: map.cellSize
                    height: map.cellSize
                    color: cell.color || PayloadMap.OutsideColor
                    opacity: map.isTransmit ? PayloadMap.cellOpacity(cell) : 1
                    border.color: "black"
                    border.width: 1
                    Text {
                        anchors.fill: parent
                        text: bitBckgnd.text
                        color: "black"
                        font.pixelSize: Math.max(1, height / 2)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        Item {
            width: map.width
            height: map.cellSize * map.byteRowFactor
            visible: map.cells.length > 0

            Row {
                Repeater {
                    id: byteLabelRepeater
                    model: map.cells.length / 8
                    Text {
                        required property int index
                        readonly property int currentByte: map.firstByte + index
                        width: 8 * map.cellSize
                        height: map.cellSize * map.byteRowFactor
                        text: String(currentByte)
                        color: "black"
                        font.pixelSize: Math.max(1, height / 2)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
            // Byte boundaries.
            Repeater {
                model: Math.max(0, map.cells.length / 8 - 1)
                Rectangle {
                    required property int index
                    x: (index + 1) * 8 * map.cellSize - width / 2
                    width: 1
                    height: map.cellSize / 2
                    color: "black"
                }
            }
        }
    }

    Image {
        id: leftFadeImage
        anchors.left: parent.left
        width: 200 * AppStyle.pixelScale
        height: map.height
        rotation: 180
        source: "qrc:/VELMO/images/gradients/F4F5F7_transparent.svg"
        visible: !map.isTransmit
        opacity: map.showStartOfPacket ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }
    Image {
        id: rightFadeImage
        anchors.right: parent.right
        width: 200 * AppStyle.pixelScale
        height: map.height
        source: "qrc:/VELMO/images/gradients/F4F5F7_transparent.svg"
        visible: !map.isTransmit
        opacity: map.showEndOfPacket ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }
}
