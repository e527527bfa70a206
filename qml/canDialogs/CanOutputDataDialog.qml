pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canTransmitSources.js" as Sources

// The page reaches the window, its kernel and its helpers through App.

// The data items of one transmitted CAN message: the payload map at the top
// shows the bits each item takes, the list below describes the items, adds
// and deletes them, and the settings pop-up edits one item's source, place
// in the payload and conversion. Every edit goes into the item at once
// through its field, which marks the CAN object changed; the header's apply
// button sends it.
BasicDialog {
    id: page

    property int parentDev: VelmoEnums.Device_Rokta
    property int parentMessage: 0
    readonly property bool isPdm: parentDev === VelmoEnums.Device_Rokta
    property var customCanSettings: isPdm ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan
    property var packetGraphBitsArray: []
    property var dataChannelsErrors: []
    property int lastRowFocusedIndex: 0
    property bool setupWindowInited: false
    property var velmoDescription: App.kernel.velmoDescription
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
    readonly property var pdmFunctions: DevSettings.pdm.functions // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<PdmOutputSettings*> (outputs).
    readonly property var pdmOutputs: DevSettings.pdm.outputs // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<PdmTicInput*> (inputs).
    readonly property var doz124Inputs: DevSettings.pdm.inputs // qmllint disable type
    // Qt 6.4's lint has no type for the C++ list QList<PdmKeypadConfig*> (keypads).
    readonly property var pdmKeypadSettings: DevSettings.pdm.keypads // qmllint disable type
    readonly property var pdmOtherSettings: DevSettings.pdm.other
    readonly property int noItem: 255
    readonly property int itemSlots: 16

    readonly property alias packetMap: map
    readonly property alias canOutputDataModel: rowsModel
    readonly property alias inChannelTypeModel: typesModel
    readonly property alias inChannelModel: channelsModel
    readonly property alias dataSizeModel: sizesModel
    readonly property alias itemsList: list
    readonly property alias settingsPopUp: popUp
    readonly property alias inChannelTypeCombo: popUp.typeCombo
    readonly property alias inChannelCombo: popUp.channelCombo
    readonly property alias constantValueField: popUp.constantField
    readonly property alias byteOffsetSpinBox: popUp.byteSpin
    readonly property alias bitOffsetSpinBox: popUp.bitSpin
    readonly property alias dataSizeCombo: popUp.sizeCombo
    readonly property alias swapBytesCombo: popUp.swapCombo
    readonly property alias multiplierField: popUp.multiplier
    readonly property alias dividerField: popUp.divider
    readonly property alias offsetField: popUp.offset
    readonly property alias byteCaption: popUp.byteLabel

    property bool _rebuilding: false

    signal popUpBackSignal()

    // The row of the item the pop-up edited last blinks when it closes.
    function blinkRows() {
        for (var r = 0; r < rowsModel.count; ++r) {
            var shown = list.itemAtIndex(r)
            if (shown)
                // Qt 6.4's lint types ListView.itemAtIndex() as Item, not the row with its blink().
                shown.blink() // qmllint disable type
        }
    }

    fullScreen: true
    customBackButtonFunction: false
    headerIcon: "qrc:/VELMO/images/icons/settings/ecu_white.svg"
    dialogTitle.text: "Настройка передачи данных по Can"
    applyButtonRight.visible: isPdm ? DevSettings.pdm.hasChanges : DevSettings.dash.hasChanges

    function message() {
        var list = customCanSettings ? customCanSettings.canOutMessages : []
        return parentMessage >= 0 && parentMessage < list.length ? list[parentMessage] : null
    }
    function items() {
        var m = message()
        return m ? m.userData : []
    }
    function item(slot) { return items()[slot] }
    // An edit of the item in `slot`, stored through its field; true when it
    // changed the stored value.
    function storeIn(slot, name, value) {
        itemField.target = item(slot) || null
        itemField.property = name
        return itemField.edit(value)
    }
    // An edit of the item open in the pop-up.
    function store(name, value) { return storeIn(popUp.currentItemIndex, name, value) }
    // A value typed into the pop-up: typed again, it still counts as an edit.
    function enter(name, value) {
        if (!store(name, value))
            itemField.touch()
    }
    function refresh() { customCanSettingsChanged() }

    function updatePacketGraph() {
        dataChannelsErrors = map.updatePacketGraph(customCanSettings, parentMessage, popUp.currentItemIndex)
        packetGraphBitsArray = map.packetGraphBitsArray
    }
    onCustomCanSettingsChanged: updatePacketGraph()

    function usedCount() {
        var n = 0
        var list = items()
        for (var i = 0; i < list.length; ++i)
            n += Number(list[i].inChannelType) !== 0 ? 1 : 0
        return n
    }

    // Rows of the used slots, by slot, then the add row.
    function rebuildRows() {
        rowsModel.clear()
        var list = items()
        for (var i = 0; i < list.length; ++i) {
            if (Number(list[i].inChannelType) !== 0)
                rowsModel.append({ isAddNew: false, idd: i })
        }
        rowsModel.append({ isAddNew: true, idd: 0 })
    }

    function updateAll() {
        updatePacketGraph()
        _rebuilding = true
        typesModel.clear()
        var rows = Sources.typeRows(isPdm, pdmFunctions)
        for (var i = 0; i < rows.length; ++i)
            typesModel.append({ text: rows[i][0], channelTypeIndex: rows[i][1] })
        _rebuilding = false
        rebuildRows()
        // An open pop-up is loaded again from its item.
        if (popUp.isActive && popUp.currentItemIndex !== noItem)
            prepareSettingsPopup(popUp.currentItemIndex)
    }

    function inChannelTypeChanged(newChannelType) {
        var rows = Sources.channelRows(Number(newChannelType), {
            pdm: DevSettings.pdm, dash: DevSettings.dash,
            di: velmoDescription && velmoDescription.DI ? velmoDescription.DI : []
        })
        _rebuilding = true
        channelsModel.clear()
        for (var i = 0; i < rows.length; ++i)
            channelsModel.append({ text: rows[i][0], channelIndex: rows[i][1] })
        _rebuilding = false
    }

    function getChannelTypeName(inChannelType) { return Sources.typeName(inChannelType) }

    function sizeText(it) {
        for (var r = 0; r < sizesModel.count; ++r) {
            var row = sizesModel.get(r)
            if (row.sizeId === Number(it.dataSize) && row.signed === it.isSignedValue)
                return row.text
        }
        return " - "
    }

    // A binding's form of makeDescriptionText: it follows the settings
    // object's change notification and the error flags.
    function describe(t, settings, errors) {
        return settings && errors ? makeDescriptionText(t) : ""
    }

    function makeDescriptionText(t) {
        if (t < 0 || t >= items().length) {
            console.debug("makeDescriptionText ERROR", t)
            return ""
        }
        var it = item(t)
        var bad = dataChannelsErrors[t] === true
        return "<table width='100%'><tr><td width='60%'>Тип: <font color='#000000'>"
                + getChannelTypeName(it.inChannelType) + "</font></td>"
                + (bad ? "<td width='60%'><font color='#FF0000'>Младший байт:#"
                       : "<td width='60%'>Младший байт:<font color='#000000'>#")
                + it.dataByteIndex + "</font></td></tr><tr><td width='40%'>Источник: <font color='#000000'>"
                + Sources.sourceText(it, App.kernel, App.window.getChannelName)
                + "</font></td><td width='40%'>Размер:<font color='#000000'>#" + sizeText(it)
                + "</font></td></tr></table>"
    }

    // Adds an item in the first empty slot and opens it; the new slot, or -1.
    function addItem() {
        var slots = items()
        var k = -1
        for (var i = 0; i < slots.length && k < 0; ++i) {
            if (Number(slots[i].inChannelType) === 0)
                k = i
        }
        if (k < 0)
            return -1
        storeIn(k, "inChannelType", isPdm ? VelmoEnums.ChannelType_Doz124LogicInput
                                          : VelmoEnums.ChannelType_VelmoCanSensorsData)
        storeIn(k, "inChannel", isPdm ? 0 : VelmoEnums.EngineRpm_index)
        rebuildRows()
        for (var r = 0; r < rowsModel.count; ++r) {
            if (!rowsModel.get(r).isAddNew && rowsModel.get(r).idd === k)
                list.positionViewAtIndex(r, ListView.Center)
        }
        prepareSettingsPopup(k)
        refresh()
        return k
    }

    function deleteItem(slot) {
        customCanSettings.removeOutMessageData(parentMessage, slot)
        rebuildRows()
        refresh()
    }

    // ------------------------------------------------ the settings pop-up

    function _writing() { return setupWindowInited && popUp.currentItemIndex !== noItem && !_rebuilding }
    function _edited() { return item(popUp.currentItemIndex) }

    function sizeRowOf(size, signed) {
        for (var r = 0; r < sizesModel.count; ++r) {
            if (sizesModel.get(r).sizeId === size && sizesModel.get(r).signed === signed)
                return r
        }
        return -1
    }
    function bitLimit(size) { return size > 8 ? 7 : Math.max(0, 8 - size) }

    function selectChannel(channel) {
        var row = 0
        for (var r = 0; r < channelsModel.count; ++r) {
            if (channelsModel.get(r).channelIndex === channel) {
                row = r
                break
            }
        }
        popUp.channelCombo.currentIndex = channelsModel.count > 0 ? row : -1
        popUp.channelCombo.enabled = channelsModel.count > 0
    }

    // A type row chosen (by the user, or by opening for a type the list
    // lacks): the item takes the type, constant 0 and the first channel.
    function takeType(row) {
        var type = typesModel.get(row).channelTypeIndex
        store("inChannelType", type)
        store("constantData", 0)
        popUp.channelCombo.enabled = false
        inChannelTypeChanged(type)
        store("inChannel", channelsModel.count > 0 ? channelsModel.get(0).channelIndex : 0)
        selectChannel(Number(_edited().inChannel))
        popUp.constantField.text = "0"
        popUp.constantField.visible = type === VelmoEnums.ChannelType_Constant
    }

    function prepareSettingsPopup(rowIndex) {
        setupWindowInited = false
        lastRowFocusedIndex = rowIndex
        popUp.currentItemIndex = rowIndex
        customBackButtonFunction = true
        var it = item(rowIndex)
        // Size and signedness.
        if (Number(it.dataSize) === 0)
            store("dataSize", 8)
        var sizeRow = sizeRowOf(Number(it.dataSize), it.isSignedValue)
        if (sizeRow < 0) {
            sizeRow = sizeRowOf(Number(it.dataSize), false)
            if (sizeRow < 0)
                sizeRow = 3
            store("dataSize", sizesModel.get(sizeRow).sizeId)
            store("isSignedValue", sizesModel.get(sizeRow).signed)
        }
        popUp.sizeCombo.currentIndex = sizeRow
        // Byte order, then the low byte within the limits it sets.
        popUp.swapCombo.enabled = Number(it.dataSize) > 8
        popUp.swapCombo.currentIndex = popUp.swapCombo.enabled && it.isSwapBytes ? 1 : 0
        if (Number(it.dataByteIndex) >= popUp.byteSpin.minimumValue && Number(it.dataByteIndex) <= popUp.byteSpin.maximumValue) {
            popUp.byteSpin.value = Number(it.dataByteIndex)
        } else {
            store("dataByteIndex", popUp.byteSpin.minimumValue)
            popUp.byteSpin.value = popUp.byteSpin.minimumValue
        }
        // Conversion.
        if (Number(it.dataValueMultiplier) === 0)
            store("dataValueMultiplier", 1)
        if (Number(it.dataValueDivider) === 0)
            store("dataValueDivider", 1)
        popUp.multiplier.text = String(it.dataValueMultiplier)
        popUp.divider.text = String(it.dataValueDivider)
        popUp.offset.text = String(it.dataValueOffset)
        // Start bit.
        popUp.bitSpin.maximumValue = bitLimit(Number(it.dataSize))
        if (Number(it.dataBitIndex) > popUp.bitSpin.maximumValue)
            store("dataBitIndex", 0)
        popUp.bitSpin.value = Number(it.dataBitIndex)
        popUp.bitSpin.enabled = Number(it.dataSize) < 8
        // Type and channel.
        var typeRow = -1
        for (var r = 0; r < typesModel.count && typeRow < 0; ++r) {
            if (typesModel.get(r).channelTypeIndex === Number(it.inChannelType))
                typeRow = r
        }
        if (typeRow >= 0) {
            popUp.typeCombo.currentIndex = typeRow
            inChannelTypeChanged(Number(it.inChannelType))
            selectChannel(Number(it.inChannel))
            popUp.constantField.visible = Number(it.inChannelType) === VelmoEnums.ChannelType_Constant
        } else {
            popUp.typeCombo.currentIndex = 0
            takeType(0)
        }
        popUp.constantField.text = String(it.constantData)
        refresh()
        setupWindowInited = true
        popUp.isActive = true
    }

    function customBackButtonAction() {
        endEdit()
        popUp.isActive = false
        popUp.currentItemIndex = noItem
        customBackButtonFunction = false
        refresh()
        popUpBackSignal()
        blinkRows()
    }

    Connections {
        target: page.applyButtonRight
        function onClicked() {
            if (page.isPdm)
                App.kernel.applyNewPdmSettings()
            else
                App.kernel.applyNewVelmoSettings()
        }
    }

    Component.onCompleted: {
        App.kernel.newConfigDownloadedFromVelmo.connect(updateAll)
        updateAll()
    }
    Component.onDestruction: App.kernel.newConfigDownloadedFromVelmo.disconnect(updateAll)

    SettingField { id: itemField }

    ListModel { id: rowsModel }
    ListModel { id: typesModel }
    ListModel { id: channelsModel }
    ListModel {
        id: sizesModel
        ListElement { text: "1bit(unsigned)"; sizeId: 1; signed: false }
        ListElement { text: "2bit(unsigned)"; sizeId: 2; signed: false }
        ListElement { text: "4bit(unsigned)"; sizeId: 4; signed: false }
        ListElement { text: "8bit(unsigned)"; sizeId: 8; signed: false }
        ListElement { text: "8bit(signed)"; sizeId: 8; signed: true }
        ListElement { text: "16bit(unsigned)"; sizeId: 15; signed: false }
        ListElement { text: "16bit(signed)"; sizeId: 15; signed: true }
    }

    // Items moved into the content area are stacked by z: the order they
    // are moved in is not the order they are declared in. The background
    // stays above the content area's own face (z 0), the content above it.
    Rectangle {
        parent: page.backgroundItem
        z: 0
        anchors.fill: parent
        color: "#F4F5F7"
    }

    CanPayloadMap {
        id: map
        parent: page.backgroundItem
        z: 1
        bytesShown: 8
        width: 0.98 * parent.width
        anchors.horizontalCenter: parent.horizontalCenter
    }

    ListView {
        id: list
        parent: page.backgroundItem
        z: 1
        anchors.top: map.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        cacheBuffer: 50 * AppStyle.basicRowHeight
        model: rowsModel

        delegate: CanOutputDataRow { dialog: page }
    }

    Image {
        parent: page.backgroundItem
        z: 2
        anchors.top: map.bottom
        width: parent.width
        height: 15 * AppStyle.pixelScale
        opacity: 0.2
        source: "qrc:/VELMO/images/gradients/333333_transparent_h.svg"
    }

    // The settings pop-up of one item, sliding in from the right.
    CanOutputDataPopUp {
        id: popUp
        dialog: page
        parent: page.backgroundItem
        y: map.height
        z: 10
        width: parent.width
        height: parent.height - map.height
    }
}
