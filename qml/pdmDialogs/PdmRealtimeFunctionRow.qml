pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row reaches the kernel through App.

// One global function of the live monitor with its state lamp, or one
// counter with its value after the name.
Rectangle {
    id: functionListItem

    required property int idd
    required property string functionName
    required property int isCounter
    required property int counterValueIndex
    // The monitor page: its live values, sizes and helpers.
    required property var monitor

    readonly property int curIndex: idd
    readonly property alias nameLabel: functionLabel
    readonly property alias lamp: functionLamp

    height: monitor.rowHeight
    color: "#F4F5F7"
    border.color: "#ecedef"
    border.width: 1
    clip: true

    MyRow {
        id: functionRow
        anchors.fill: parent
        leftPadding: 15 * AppStyle.pixelScale
        rightPadding: 15 * AppStyle.pixelScale
        BasicLabel {
            id: functionLabel
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * (functionListItem.isCounter !== 0 ? 20 : 16) / 1.5
            font.pixelSize: functionListItem.monitor.listItemFontSize
            elide: Text.ElideMiddle
            text: functionListItem.isCounter !== 0
                  ? functionListItem.functionName + "   "
                    + functionListItem.monitor.listEntry(functionListItem.monitor.live(functionListItem.monitor.liveStamp).countersValue,
                                                         functionListItem.counterValueIndex)
                  : functionListItem.functionName
        }
        PdmRealtimeLamp {
            id: functionLamp
            visible: functionListItem.isCounter === 0
            width: functionListItem.monitor.listItemFontSize * 5 / 1.5
            height: functionListItem.monitor.rowHeight
            onWidthChanged: functionRow.calcSpacing()
            function updateState() {
                if (visible && functionListItem.monitor.pdmRealtimeData)
                    active = functionListItem.monitor.pdmRealtimeData.getFuncState(functionListItem.curIndex)
            }
            Connections {
                target: App.kernel
                function onNewPdmRealtimeDataRecieved() { functionLamp.updateState() }
            }
        }
    }
}
