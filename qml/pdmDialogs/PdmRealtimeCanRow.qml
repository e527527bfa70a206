pragma ComponentBehavior: Bound
import QtQuick
import VELMO

// The row reaches the kernel through App.

// One source of CAN data of the live monitor: the dash and the ECU with
// their link lamps, an ECU sensor or a CAN analog input with its value, a CAN
// digital input with its lamp.
Rectangle {
    id: canDataListItem

    required property int canDataType
    required property string canDataName
    required property int idd
    // The monitor page: its live values, sizes and helpers.
    required property var monitor

    readonly property alias nameLabel: canLabel
    readonly property alias lamp: canDIIndicator
    readonly property bool lampShown: canDataType === VelmoEnums.ChannelType_CanbusDigitalInput
        || (canDataType === VelmoEnums.ChannelType_VelmoCanSensorsData && canDataName === "Velmo")
        || (canDataType === VelmoEnums.ChannelType_ECU_CanData && canDataName === "ECU")

    height: monitor.rowHeight
    color: "#F4F5F7"
    border.color: "#ecedef"
    border.width: 1
    clip: true

    MyRow {
        id: canRow
        anchors.fill: parent
        leftPadding: 15 * AppStyle.pixelScale
        rightPadding: 15 * AppStyle.pixelScale
        BasicLabel {
            id: canLabel
            anchors.verticalCenter: parent.verticalCenter
            width: font.pixelSize * (canDataListItem.lampShown ? 16 : 20) / 1.5
            font.pixelSize: canDataListItem.monitor.listItemFontSize
            elide: Text.ElideMiddle
            text: canDataListItem.canDataType === VelmoEnums.ChannelType_CanbusInData
                  ? canDataListItem.canDataName + "   "
                    + canDataListItem.monitor.listEntry(canDataListItem.monitor.live(canDataListItem.monitor.liveStamp).pdmCAN_AI,
                                                        canDataListItem.idd)
                  : canDataListItem.canDataName
            function updateState() {
                var data = canDataListItem.monitor.pdmRealtimeData
                if (!data)
                    return
                var name = canDataListItem.canDataName
                var index = canDataListItem.idd
                if (canDataListItem.canDataType === VelmoEnums.ChannelType_ECU_CanData && index > 0)
                    // A sensor beyond the module's list has no value.
                    text = index < data.ecuSensors.length
                            ? name + "   " + canDataListItem.monitor.listEntry(data.ecuSensors, index) : name
                else if (canDataListItem.canDataType === VelmoEnums.ChannelType_CanbusInData)
                    text = name + "   " + canDataListItem.monitor.listEntry(data.pdmCAN_AI, index)
                else
                    text = name
            }
            Connections {
                target: App.kernel
                function onNewPdmRealtimeDataRecieved() { canLabel.updateState() }
            }
        }
        PdmRealtimeLamp {
            id: canDIIndicator
            visible: canDataListItem.lampShown
            width: canDataListItem.monitor.listItemFontSize * 5 / 1.5
            height: canDataListItem.monitor.rowHeight
            onWidthChanged: canRow.calcSpacing()
            function updateState() {
                var data = canDataListItem.monitor.pdmRealtimeData
                if (!visible || !data)
                    return
                if (canDataListItem.canDataType === VelmoEnums.ChannelType_VelmoCanSensorsData)
                    active = canDataListItem.monitor.bitSet(data.pdmFlags, VelmoEnums.IsVelmoOnline_PdmFlag)
                else if (canDataListItem.canDataType === VelmoEnums.ChannelType_ECU_CanData)
                    active = canDataListItem.monitor.bitSet(data.pdmFlags, VelmoEnums.IsEcuOnline_PdmFlag)
                else
                    active = canDataListItem.monitor.bitSet(data.pdmCAN_DI, canDataListItem.idd)
            }
            Connections {
                target: App.kernel
                function onNewPdmRealtimeDataRecieved() { canDIIndicator.updateState() }
            }
        }
    }
}
