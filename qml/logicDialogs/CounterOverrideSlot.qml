pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/logicChannels.js" as LogicChannels

// One override slot: value, mode, and the input and state that hold or
// set the counter.
Column {
    id: slot

    // The counter editor this belongs to (a var: the editor holds it, and a
    // typed property would make the two documents need each other).
    required property var editor
    required property int index
    property int constValue: 0
    property int inChannelType: 0
    property int inChannel: 0
    property int isTrue: 1
    property int overrideMode: 0
    property bool thisInited: false
    readonly property alias overrideValueSpinBox: valueSpin
    readonly property alias overrideModeComboBox: modePicker
    readonly property alias overrideChannelTypeComboBox: typePicker
    readonly property alias overrideChannelComboBox: channelPicker
    readonly property alias overrideTrueFalseComboBox: flagPicker
    readonly property bool hasType: typePicker.currentIndex > 0
    readonly property bool lockMode: modePicker.currentIndex === 0

    function load() {
        slot.editor.fillTypeModel(slotTypes, inChannelType)
        if (!slot.editor.isAddNew) {
            valueSpin.value = constValue
            modePicker.currentIndex = overrideMode
            flagPicker.currentIndex = isTrue
            typePicker.currentIndex = Math.max(0, LogicChannels.rowOf(slotTypes, "channelTypeIndex", inChannelType))
            overrideChannelTypeChanged(inChannelType)
            var c = LogicChannels.rowOf(channelPicker.model, "channelIndex", inChannel)
            if (c >= 0)
                channelPicker.currentIndex = c
        } else {
            flagPicker.currentIndex = 1
            isTrue = 1
        }
        thisInited = true
    }
    function overrideChannelTypeChanged(type) {
        if (type === VelmoEnums.ChannelType_GlobalFunction) {
            channelPicker.model = slot.editor.globalFunctionsModel
        } else {
            slot.editor.fillInOutModel(slotChannels, type)
            channelPicker.model = slotChannels
        }
    }

    component RowLabel: LogicRowLabel { width: slot.editor.backgroundItem.width * 0.3 }

    spacing: 15 * slot.editor._s
    enabled: thisInited
    ListModel { id: slotTypes }
    ListModel { id: slotChannels }
    ListModel {
        id: lockFlags
        ListElement { text: "нет" }
        ListElement { text: "да" }
    }
    ListModel {
        id: edgeFlags
        ListElement { text: "По переднему фронту" }
        ListElement { text: "По заднему фронту" }
    }
    ListModel {
        id: modes
        ListElement { text: "постоянно(блокировать)" }
        ListElement { text: "по фронту(разово)" }
    }

    Row {
        spacing: 30 * slot.editor._s
        RowLabel { text: "Установить \nзначение счетчика" }
        MySpinBox {
            id: valueSpin
            minimumValue: 0
            maximumValue: slot.editor.maxCounterValue
            spinStepSize: 1
            value: 0
            onValueChanged: if (slot.thisInited) slot.constValue = value
        }
    }
    Row {
        visible: slot.hasType
        spacing: 30 * slot.editor._s
        RowLabel { text: "Когда" }
        MyComboBox {
            id: modePicker
            width: slot.editor.backgroundItem.width * 0.3
            model: modes
            enabled: slot.thisInited
            onActivated: (index) => slot.overrideMode = index
        }
    }
    Row {
        spacing: 30 * slot.editor._s
        RowLabel { text: slot.lockMode && slot.hasType ? "Если" : " " }
        MyComboBox {
            id: typePicker
            width: slot.editor.backgroundItem.width * 0.3
            model: slotTypes
            enabled: slot.thisInited
            onActivated: (index) => {
                var type = slotTypes.get(index).channelTypeIndex
                slot.inChannelType = type
                if (index === 0)
                    return
                slot.overrideChannelTypeChanged(type)
                var m = channelPicker.model
                slot.inChannel = m && m.count > 0 ? m.get(0).channelIndex : 0
                channelPicker.currentIndex = -1
                channelPicker.currentIndex = 0
                slot.editor.scrollTo(slot)
            }
        }
    }
    Row {
        visible: slot.hasType
        spacing: 30 * slot.editor._s
        RowLabel { text: slot.lockMode ? "состояние" : " " }
        MyComboBox {
            id: channelPicker
            width: slot.editor.backgroundItem.width * 0.3
            enabled: slot.thisInited
            onActivated: (index) => {
                var m = channelPicker.model
                slot.inChannel = m.get(index).channelIndex
            }
        }
    }
    Row {
        visible: slot.hasType
        spacing: 30 * slot.editor._s
        RowLabel { text: slot.lockMode ? "равно" : " " }
        MyComboBox {
            id: flagPicker
            width: slot.editor.backgroundItem.width * 0.3
            model: slot.lockMode ? lockFlags : edgeFlags
            enabled: slot.thisInited
            onActivated: (index) => slot.isTrue = index
        }
    }
    Rectangle {
        visible: slot.index < 3
        width: slot.editor.backgroundItem.width * 0.8
        height: 1
        color: "gray"
    }
}
