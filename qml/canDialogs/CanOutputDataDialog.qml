pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "canTransmitSources.js" as Sources

// The page reaches the window, its kernel and its helpers through App.

// The data items of one transmitted CAN message: the payload map at the top
// shows the bits each item takes, the list below describes the items, adds
// and deletes them, and the settings pop-up edits one item's source, place
// in the payload and conversion. Every edit goes into the item at once and
// raises the CAN object's change flag; the header's apply button sends it.
BasicDialog {
    id: page

    // The CAN objects' lists are types Qt 6.4's lint does not follow.
    // Qt 6.4's lint has no type for the C++ lists QList<PdmFunctionSettings*> (functions), QList<PdmOutputSettings*> (outputs); nor, then, the members of the items they hold.
    // qmllint disable type

    property int parentDev: VelmoEnums.Device_Rokta
    property int parentMessage: 0
    readonly property bool isPdm: parentDev === VelmoEnums.Device_Rokta
    property var customCanSettings: isPdm ? DevSettings.pdm.customCan : DevSettings.dash.extra.customCan
    property var packetGraphBitsArray: []
    property var dataChannelsErrors: []
    property int lastRowFocusedIndex: 0
    property bool setupWindowInited: false
    property var velmoDescription: App.kernel.velmoDescription
    readonly property var pdmFunctions: DevSettings.pdm.functions
    readonly property var pdmOutputs: DevSettings.pdm.outputs
    readonly property var doz124Inputs: DevSettings.pdm.inputs
    readonly property var pdmKeypadSettings: DevSettings.pdm.keypads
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
    readonly property alias inChannelTypeCombo: typeCombo
    readonly property alias inChannelCombo: channelCombo
    readonly property alias constantValueField: constantField
    readonly property alias byteOffsetSpinBox: byteSpin
    readonly property alias bitOffsetSpinBox: bitSpin
    readonly property alias dataSizeCombo: sizeCombo
    readonly property alias swapBytesCombo: swapCombo
    readonly property alias multiplierField: multiplier
    readonly property alias dividerField: divider
    readonly property alias offsetField: offset
    readonly property alias byteCaption: byteLabel

    property bool _rebuilding: false

    signal popUpBackSignal()

    // The row of the item the pop-up edited last blinks when it closes.
    function blinkRows() {
        for (var r = 0; r < rowsModel.count; ++r) {
            var shown = list.itemAtIndex(r)
            if (shown)
                shown.blink()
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
    function changed() { customCanSettings.hasChanges = true }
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
        changed()
        slots[k].inChannelType = isPdm ? VelmoEnums.ChannelType_Doz124LogicInput
                                       : VelmoEnums.ChannelType_VelmoCanSensorsData
        slots[k].inChannel = isPdm ? 0 : VelmoEnums.EngineRpm_index
        rebuildRows()
        for (var r = 0; r < rowsModel.count; ++r) {
            if (!rowsModel.get(r).isAddNew && rowsModel.get(r).idd === k)
                list.positionViewAtIndex(r, ListView.Center)
        }
        prepareSettingsPopup(k)
        changed()
        refresh()
        return k
    }

    function deleteItem(slot) {
        changed()
        message().removeUserDataAt(slot)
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
        channelCombo.currentIndex = channelsModel.count > 0 ? row : -1
        channelCombo.enabled = channelsModel.count > 0
    }

    // A type row chosen (by the user, or by opening for a type the list
    // lacks): the item takes the type, constant 0 and the first channel.
    function takeType(row) {
        var it = _edited()
        var type = typesModel.get(row).channelTypeIndex
        it.inChannelType = type
        it.constantData = 0
        channelCombo.enabled = false
        inChannelTypeChanged(type)
        it.inChannel = channelsModel.count > 0 ? channelsModel.get(0).channelIndex : 0
        selectChannel(Number(it.inChannel))
        constantField.text = "0"
        constantField.visible = type === VelmoEnums.ChannelType_Constant
    }

    function prepareSettingsPopup(rowIndex) {
        setupWindowInited = false
        lastRowFocusedIndex = rowIndex
        popUp.currentItemIndex = rowIndex
        customBackButtonFunction = true
        var it = item(rowIndex)
        // Size and signedness.
        if (Number(it.dataSize) === 0) {
            changed()
            it.dataSize = 8
        }
        var sizeRow = sizeRowOf(Number(it.dataSize), it.isSignedValue)
        if (sizeRow < 0) {
            sizeRow = sizeRowOf(Number(it.dataSize), false)
            if (sizeRow < 0)
                sizeRow = 3
            changed()
            it.dataSize = sizesModel.get(sizeRow).sizeId
            it.isSignedValue = sizesModel.get(sizeRow).signed
        }
        sizeCombo.currentIndex = sizeRow
        // Byte order, then the low byte within the limits it sets.
        swapCombo.enabled = Number(it.dataSize) > 8
        swapCombo.currentIndex = swapCombo.enabled && it.isSwapBytes ? 1 : 0
        if (Number(it.dataByteIndex) >= byteSpin.minimumValue && Number(it.dataByteIndex) <= byteSpin.maximumValue) {
            byteSpin.value = Number(it.dataByteIndex)
        } else {
            changed()
            it.dataByteIndex = byteSpin.minimumValue
            byteSpin.value = byteSpin.minimumValue
        }
        // Conversion.
        if (Number(it.dataValueMultiplier) === 0) {
            changed()
            it.dataValueMultiplier = 1
        }
        if (Number(it.dataValueDivider) === 0) {
            changed()
            it.dataValueDivider = 1
        }
        multiplier.text = String(it.dataValueMultiplier)
        divider.text = String(it.dataValueDivider)
        offset.text = String(it.dataValueOffset)
        // Start bit.
        bitSpin.maximumValue = bitLimit(Number(it.dataSize))
        if (Number(it.dataBitIndex) > bitSpin.maximumValue) {
            changed()
            it.dataBitIndex = 0
        }
        bitSpin.value = Number(it.dataBitIndex)
        bitSpin.enabled = Number(it.dataSize) < 8
        // Type and channel.
        var typeRow = -1
        for (var r = 0; r < typesModel.count && typeRow < 0; ++r) {
            if (typesModel.get(r).channelTypeIndex === Number(it.inChannelType))
                typeRow = r
        }
        if (typeRow >= 0) {
            typeCombo.currentIndex = typeRow
            inChannelTypeChanged(Number(it.inChannelType))
            selectChannel(Number(it.inChannel))
            constantField.visible = Number(it.inChannelType) === VelmoEnums.ChannelType_Constant
        } else {
            changed()
            typeCombo.currentIndex = 0
            takeType(0)
        }
        constantField.text = String(it.constantData)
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
    ListModel {
        id: byteOrderModel
        ListElement { text: "младший байт первый(LS first)" }
        ListElement { text: "поменять местами(MS first, старший байт первый)" }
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

        delegate: Rectangle {
            id: row
            required property int index
            required property bool isAddNew
            required property int idd
            readonly property alias description: descriptionLabel
            readonly property alias deleteButton: deleteBtn
            readonly property alias settingsButton: settingsBtn
            readonly property alias addButton: addBtn
            readonly property alias blinkAnimation: blinkAnim

            function blink() {
                if (!isAddNew && idd === page.lastRowFocusedIndex) {
                    blinkTo.to = page.dataChannelsErrors[idd] === true ? "#FF0000" : "#d1ecff"
                    blinkAnim.restart()
                }
            }

            width: ListView.view.width
            height: AppStyle.basicRowHeight
            color: !isAddNew && idd === page.settingsPopUp.currentItemIndex ? "white" : "#F4F5F7"
            border.width: 1
            border.color: "lightGray"


            SequentialAnimation {
                id: blinkAnim
                ColorAnimation { id: blinkTo; target: row; property: "color"; duration: 600 }
                ColorAnimation { target: row; property: "color"; to: "#F4F5F7"; duration: 600 }
            }

            BasicLabel {
                id: descriptionLabel
                visible: !row.isAddNew
                x: 70 * AppStyle.pixelScale
                anchors.right: deleteBtn.left
                anchors.rightMargin: 15 * AppStyle.pixelScale
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.RichText
                color: "#909090"
                font.pixelSize: 22 * AppStyle.pixelScale
                font.capitalization: Font.MixedCase
                text: row.isAddNew ? "" : page.describe(row.idd, page.customCanSettings, page.dataChannelsErrors)
                MouseArea {
                    anchors.fill: parent
                    onPressed: {
                        page.settingsPopUp.currentItemIndex = row.idd
                        page.updatePacketGraph()
                    }
                    onReleased: {
                        page.settingsPopUp.currentItemIndex = page.noItem
                        page.updatePacketGraph()
                    }
                }
            }

            BasicButton {
                id: deleteBtn
                visible: !row.isAddNew
                anchors.right: parent.right
                anchors.rightMargin: height + settingsBtn.width + settingsBtn.anchors.rightMargin
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/VELMO/images/icons/delete.svg"
                color: "#E24147"
                onClicked: page.deleteItem(row.idd)
            }

            BasicButton {
                id: settingsBtn
                visible: !row.isAddNew
                anchors.right: parent.right
                anchors.rightMargin: height
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/VELMO/images/icons/settings/custom_white.svg"
                onClicked: page.prepareSettingsPopup(row.idd)
            }

            BasicButton {
                id: addBtn
                visible: row.isAddNew
                anchors.centerIn: parent
                text: "Добавить данные"
                enabled: rowsModel.count - 1 < page.itemSlots
                onClicked: page.addItem()
            }
        }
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

    Rectangle {
        id: popUp
        property bool isActive: false
        property int currentItemIndex: 255

        readonly property real s: AppStyle.pixelScale
        readonly property real third: width / 3

        parent: page.backgroundItem
        y: map.height
        z: 10
        width: parent.width
        height: parent.height - map.height
        x: isActive ? 0 : width
        visible: isActive || x < width
        color: "#F4F5F7"
        Behavior on x { NumberAnimation { duration: 750; easing.type: Easing.OutQuint } }

        MouseArea { anchors.fill: parent }

        Column {
            x: 0.2 * popUp.third * 0.8
            y: 10 * popUp.s
            width: 250 * popUp.s
            spacing: 20 * popUp.s
            BasicLabel { text: "CAN передача"; font.pixelSize: 22 * popUp.s }
            BasicLabel { text: "Тип данных:"; font.pixelSize: 22 * popUp.s }
            MyComboBox {
                id: typeCombo
                width: 250 * popUp.s
                height: 50 * popUp.s
                enabled: true
                model: typesModel
                onCurrentIndexChanged: {
                    if (!page._writing() || currentIndex < 0)
                        return
                    forceActiveFocus()
                    page.changed()
                    page.takeType(currentIndex)
                    page.refresh()
                }
            }
            BasicLabel { text: "Источник данных:"; font.pixelSize: 22 * popUp.s }
            Item {
                width: 250 * popUp.s
                height: 50 * popUp.s
                MyComboBox {
                    id: channelCombo
                    anchors.fill: parent
                    visible: !constantField.visible
                    model: channelsModel
                    onCurrentIndexChanged: {
                        if (!page._writing() || !enabled || currentIndex < 0)
                            return
                        forceActiveFocus()
                        page.changed()
                        page._edited().inChannel = channelsModel.get(currentIndex).channelIndex
                        page.refresh()
                    }
                }
                IntTextField {
                    id: constantField
                    anchors.fill: parent
                    enabled: true
                    visible: false
                    intFrom: -32768
                    intTo: 32767
                    onValidIntEntered: {
                        if (!page._writing())
                            return
                        page.changed()
                        page._edited().constantData = intValue
                        page.refresh()
                    }
                }
            }
        }

        Column {
            x: popUp.third + (popUp.third - width) / 2
            y: 10 * popUp.s
            width: 250 * popUp.s
            spacing: 20 * popUp.s
            BasicLabel { text: "CAN передача"; font.pixelSize: 22 * popUp.s }
            BasicLabel {
                id: byteLabel
                text: sizeCombo.currentIndex >= 5 ? "Младший байт" : "Байт"
                font.pixelSize: 22 * popUp.s
            }
            MySpinBox {
                id: byteSpin
                width: 250 * popUp.s
                height: 50 * popUp.s
                spinStepSize: 1
                units: "Байт"
                uppercase: false
                minimumValue: swapCombo.enabled && swapCombo.currentIndex === 1 ? 1 : 0
                maximumValue: swapCombo.enabled && swapCombo.currentIndex === 0 ? 6 : 7
                value: 0
                onValueChanged: {
                    if (!page._writing())
                        return
                    page.changed()
                    page._edited().dataByteIndex = value
                    page.refresh()
                }
            }
            BasicLabel { text: "Начальный бит:"; font.pixelSize: 22 * popUp.s }
            MySpinBox {
                id: bitSpin
                width: 250 * popUp.s
                height: 50 * popUp.s
                spinStepSize: 1
                uppercase: false
                minimumValue: 0
                maximumValue: 7
                value: 0
                enabled: false
                onValueChanged: {
                    if (!page._writing() || !enabled)
                        return
                    page.changed()
                    page._edited().dataBitIndex = value
                    page.refresh()
                }
            }
            MyComboBox {
                id: sizeCombo
                width: 250 * popUp.s
                height: 50 * popUp.s
                enabled: true
                model: sizesModel
                onCurrentIndexChanged: {
                    if (!page._writing() || currentIndex < 0)
                        return
                    forceActiveFocus()
                    page.changed()
                    var it = page._edited()
                    var size = sizesModel.get(currentIndex).sizeId
                    it.dataSize = size
                    it.isSignedValue = sizesModel.get(currentIndex).signed
                    it.isSwapBytes = false
                    swapCombo.enabled = false
                    swapCombo.currentIndex = 0
                    swapCombo.enabled = size > 8
                    bitSpin.enabled = false
                    bitSpin.value = 0
                    bitSpin.maximumValue = page.bitLimit(size)
                    it.dataBitIndex = 0
                    bitSpin.enabled = size < 8
                    page.refresh()
                }
            }
            MyComboBox {
                id: swapCombo
                width: 250 * popUp.s
                height: 50 * popUp.s
                model: byteOrderModel
                onCurrentIndexChanged: {
                    if (!page._writing() || !enabled || currentIndex < 0)
                        return
                    forceActiveFocus()
                    page.changed()
                    page._edited().isSwapBytes = currentIndex === 1
                    page.refresh()
                }
            }
        }

        Column {
            x: 2 * popUp.third + 0.2 * popUp.third * 0.2
            y: 10 * popUp.s
            width: 250 * popUp.s
            spacing: 15 * popUp.s
            BasicLabel { text: "Конвертация данных"; font.pixelSize: 22 * popUp.s }
            BasicLabel { text: "1.Множитель"; font.pixelSize: 22 * popUp.s }
            IntTextField {
                id: multiplier
                width: 250 * popUp.s
                height: 50 * popUp.s
                enabled: true
                placeholderText: "множитель"
                intFrom: -32768
                intTo: 32767
                onValidIntEntered: {
                    if (!page._writing() || intValue === 0)
                        return
                    page.changed()
                    page._edited().dataValueMultiplier = intValue
                    page.refresh()
                }
            }
            BasicLabel { text: "2.Делитель"; font.pixelSize: 22 * popUp.s }
            IntTextField {
                id: divider
                width: 250 * popUp.s
                height: 50 * popUp.s
                enabled: true
                placeholderText: "делитель"
                intFrom: -32768
                intTo: 32767
                onValidIntEntered: {
                    if (!page._writing() || intValue === 0)
                        return
                    page.changed()
                    page._edited().dataValueDivider = intValue
                    page.refresh()
                }
            }
            BasicLabel { text: "3.Оффсет"; font.pixelSize: 22 * popUp.s }
            IntTextField {
                id: offset
                width: 250 * popUp.s
                height: 50 * popUp.s
                enabled: true
                placeholderText: "смещение"
                intFrom: -32768
                intTo: 32767
                onValidIntEntered: {
                    if (!page._writing())
                        return
                    page.changed()
                    page._edited().dataValueOffset = intValue
                    page.refresh()
                }
            }
        }
    }
}
