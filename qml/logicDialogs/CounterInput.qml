pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/logicChannels.js" as LogicChannels
import "logicHelp.js" as LogicHelp

// The increase or decrease input: type, channel, edge and reset rows.
Column {
    id: input

    // The counter editor this belongs to (a var: the editor holds it, and a
    // typed property would make the two documents need each other).
    required property var editor
    property string title: ""
    property string resetLabel: ""
    property string resetText: ""
    // The stored edge (true: rising), to which a type change returns.
    property bool storedRising: true
    readonly property alias typeBox: typePicker
    readonly property alias channelBox: channelPicker
    readonly property alias edgeBox: edgePicker
    readonly property alias resetCheck: resetBox
    readonly property bool hasType: typePicker.currentIndex > 0

    function selectedType() {
        var r = typePicker.currentIndex
        return r >= 0 && r < ownTypes.count ? ownTypes.get(r).channelTypeIndex : 0
    }
    function selectedChannel() {
        var m = channelPicker.model
        var r = channelPicker.currentIndex
        return (m && r >= 0 && r < m.count) ? m.get(r).channelIndex : 0
    }
    // Loading: the stored type and channel, the stored edge.
    function load(type, channel, rising) {
        storedRising = input.editor.isAddNew || rising
        input.editor.fillTypeModel(ownTypes, type)
        typePicker.enabled = false
        typePicker.currentIndex = Math.max(0, LogicChannels.rowOf(ownTypes, "channelTypeIndex", type))
        showChannels(type)
        // A new counter's edges stay on their first row until a type is chosen.
        if (!input.editor.isAddNew)
            edgePicker.currentIndex = rising ? 1 : 0
        var c = LogicChannels.rowOf(channelPicker.model, "channelIndex", channel)
        if (c >= 0)
            channelPicker.currentIndex = c
        typePicker.enabled = true
        channelPicker.enabled = true
    }
    // The user's choice of a type: its channels from the first, and the
    // stored edge (rising for a new counter).
    function typeChanged(type) {
        showChannels(type)
        edgePicker.currentIndex = storedRising ? 1 : 0
    }
    function showChannels(type) {
        channelPicker.model = emptyChannels
        if (type === VelmoEnums.ChannelType_GlobalFunction) {
            channelPicker.model = input.editor.globalFunctionsModel
        } else {
            input.editor.fillInOutModel(ownChannels, type)
            channelPicker.model = ownChannels
        }
        channelPicker.currentIndex = 0
    }

    component RowLabel: LogicRowLabel { width: input.editor.backgroundItem.width * 0.3 }

    spacing: 20 * input.editor._s
    ListModel { id: ownTypes }
    ListModel { id: ownChannels }
    ListModel { id: emptyChannels }
    ListModel {
        id: edgeModel
        ListElement { text: "По заднему фронту" }
        ListElement { text: "По переднему фронту" }
    }

    Row {
        spacing: 30 * input.editor._s
        RowLabel { text: input.title }
        MyComboBox {
            id: typePicker
            width: input.editor.backgroundItem.width * 0.3
            model: ownTypes
            onActivated: (index) => input.typeChanged(ownTypes.get(index).channelTypeIndex)
        }
    }
    Row {
        visible: input.hasType
        spacing: 30 * input.editor._s
        RowLabel { text: " " }
        MyComboBox { id: channelPicker; width: input.editor.backgroundItem.width * 0.3 }
    }
    Row {
        visible: input.hasType
        spacing: 30 * input.editor._s
        RowLabel { text: " " }
        MyComboBox { id: edgePicker; width: input.editor.backgroundItem.width * 0.3; model: edgeModel; enabled: true }
        LogicInfoButton { onClicked: input.editor._showInfo(LogicHelp.edgeText, 60000) }
    }
    Row {
        visible: input.hasType
        spacing: 30 * input.editor._s
        RowLabel { text: input.resetLabel }
        CheckBoxLumo {
            id: resetBox
            width: input.editor.backgroundItem.width * 0.3
            height: AppStyle.comboHeight
            text: input.resetText
        }
    }
}
