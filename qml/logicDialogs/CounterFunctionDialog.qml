pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "qrc:/VELMO/qml/utils/logicChannels.js" as LogicChannels

// It reaches the window, its kernel and its helpers through App.

// Counter editor: one slot of the power module's function pool used as a
// counter (name, increase and decrease inputs with their edges and resets,
// minimum, maximum, start value, state memory and four override slots).
// Nothing is written before "Сохранить"; "Отмена" emits onCanceled(), Escape
// and a new configuration from the device close it without a signal.
//
// Opened by ScreenOpener.open("CounterFunctionDialog", App.window, props) with
// thisFunctionId and isAddNew (and for a new counter listIndex and
// countersCount); the opener listens to onAccepted().
BasicDialog {
    id: editor

    // The pool's fields are uint and byte lists of the settings objects, and
    // the channel lists come from a script library: types Qt 6.4's lint does
    // not know.
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions); it does not know the C++ integer types uint (configBits), uint (inChannelType); nor, then, the members of the items they hold.
    // qmllint disable type

    property bool isAddNew: true
    property int thisFunctionId: 0
    property int countersCount: 0
    property int listIndex: 0

    readonly property PdmSettings pdm: DevSettings.pdm
    readonly property PdmFunctionSettings thisFunc: pdm ? pdm.functions[thisFunctionId] : null
    readonly property int maxCounterValue: 200

    readonly property alias counterNameField: nameField
    readonly property alias increaseChannelTypeComboBox: incInput.typeBox
    readonly property alias increaseChannelComboBox: incInput.channelBox
    readonly property alias increaseRiseOrFallEdgeComboBox: incInput.edgeBox
    readonly property alias resetToMinCheckbox: incInput.resetCheck
    readonly property alias decreaseChannelTypeComboBox: decInput.typeBox
    readonly property alias decreaseChannelComboBox: decInput.channelBox
    readonly property alias decreaseRiseOrFallEdgeComboBox: decInput.edgeBox
    readonly property alias resetToMaxCheckbox: decInput.resetCheck
    readonly property alias minimumValueSpinBox: minSpin
    readonly property alias maxValueSpinBox: maxSpin
    readonly property alias initialValueSpinBox: startSpin
    readonly property alias eepromStateComboBox: memoryBox
    readonly property alias overrideRepeater: overrides
    readonly property alias channelTypeModel: typeModel
    readonly property alias globalFunctionsModel: globalsModel
    readonly property alias memoryLabel: memoryLabelText

    readonly property real _s: AppStyle.pixelScale

    isModal: true
    showDialogButtons: true
    showWithAnimation: false
    backgroundItemWidth: 0.7 * width
    onBackgroundItemWidthChanged: updateBackgroundItemSize()
    onHeightChanged: {
        backgroundItemHeight = height
        updateBackgroundItemSize()
    }

    function _bit(value, n) { return ((Number(value) >>> n) & 1) === 1 }
    function _storedBit(n) { return thisFunc !== null && _bit(thisFunc.configBits, n) }

    // The type list shared by the inputs and the override slots.
    function _typeRows() {
        var E = VelmoEnums
        var rows = [["Нет", E.ChannelType_DisabledFunction], ["Цифровые входы PDM", E.ChannelType_Doz124LogicInput],
                    ["CAN (цифровые входы)", E.ChannelType_CanbusDigitalInput],
                    ["Состояние выходов PDM", E.ChannelType_PdmOutputState]]
        rows = rows.concat(LogicChannels.keypadTypeRows(pdm, App.window.getKeypadName))
        if (globalsModel.count > 0)
            rows.push(["Глобальная функция", E.ChannelType_GlobalFunction])
        return rows
    }

    // A picker's type list: the shared rows plus, for a stored type the list
    // does not offer, a row of its own so that a save keeps it.
    function fillTypeModel(model, stored) {
        LogicChannels.fillTypeModel(model, _typeRows(), isAddNew ? -1 : stored)
    }

    function fillInOutModel(model, type) {
        LogicChannels.fillModel(model, LogicChannels.channelRows(pdm, type, thisFunctionId), "channelIndex")
    }

    function updateAll() {
        var E = VelmoEnums
        var f = thisFunc
        // The fields' first values, in an order their bounds let through.
        minSpin.value = 0
        maxSpin.value = 2
        startSpin.value = 0
        if (isAddNew) {
            incInput.load(0, 0, true)
            decInput.load(0, 0, true)
            decInput.resetCheck.checked = true
            memoryBox.currentIndex = 0
        } else {
            incInput.load(Number(f.inChannelType), Number(f.inChannel), _storedBit(E.FunctionIsInChannelRisingEdge))
            decInput.load(Number(f.additionalInChannelType), Number(f.additionalInChannel),
                          _storedBit(E.FunctionIsAdditionalChannelRisingEdge))
            nameField.text = f.functionName
            maxSpin.value = Number(f.constMaxValueToCompareWith)
            minSpin.value = Number(f.constMinValueToCompareWith)
            startSpin.value = Number(f.constValueToCompareWith)
            decInput.resetCheck.checked = _storedBit(E.FunctionIsResetCounterOnMin)
            incInput.resetCheck.checked = _storedBit(E.FunctionIsResetCounterOnMax)
            memoryBox.currentIndex = _storedBit(E.FunctionIsStoreInEeprom) ? 1 : 0
        }
        var order = f.functionsOrder
        var types = f.currentStateOveride_InChannelType
        for (var i = 0; i < overrides.count; ++i) {
            var slot = overrides.itemAt(i)
            if (!isAddNew) {
                slot.constValue = Number(order[4 + i])
                slot.inChannelType = Number(types[i])
                slot.inChannel = Number(order[i])
                slot.isTrue = _bit(thisFunc.operatorsBetweenFunctions, i) ? 1 : 0
                slot.overrideMode = _bit(thisFunc.operatorsBetweenFunctions, 4 + i) ? 1 : 0
            }
            slot.load()
        }
    }

    function save() {
        var E = VelmoEnums
        var f = thisFunc
        if (!f)
            return
        f.inChannelType = incInput.selectedType()
        f.inChannel = incInput.selectedChannel()
        f.additionalInChannelType = decInput.selectedType()
        f.additionalInChannel = decInput.selectedChannel()
        f.changeConfigBit(E.FunctionIsCounter, true)
        f.changeConfigBit(E.FunctionIsInChannelRisingEdge, incInput.edgeBox.currentIndex > 0)
        f.changeConfigBit(E.FunctionIsResetCounterOnMax, incInput.resetCheck.checked)
        f.changeConfigBit(E.FunctionIsAdditionalChannelRisingEdge, decInput.edgeBox.currentIndex > 0)
        f.changeConfigBit(E.FunctionIsResetCounterOnMin, decInput.resetCheck.checked)
        f.changeConfigBit(E.FunctionIsStoreInEeprom, memoryBox.currentIndex > 0)
        f.constValueToCompareWith = startSpin.value
        if (isAddNew) {
            f.additionalConstValueToCompareWith = countersCount
            f.listIndex = listIndex
        }
        f.constMaxValueToCompareWith = maxSpin.value
        f.constMinValueToCompareWith = minSpin.value
        f.functionName = nameField.text
        var bits = 0
        var order = f.functionsOrder
        var types = f.currentStateOveride_InChannelType
        for (var i = 0; i < overrides.count; ++i) {
            var slot = overrides.itemAt(i)
            if (slot.inChannelType > 0) {
                order = LogicChannels.withEntry(order, 4 + i, slot.constValue)
                types = LogicChannels.withEntry(types, i, slot.inChannelType)
                order = LogicChannels.withEntry(order, i, slot.inChannel)
                if (slot.isTrue === 1)
                    bits |= 1 << i
                if (slot.overrideMode === 1)
                    bits |= 1 << (4 + i)
            } else {
                order = LogicChannels.withEntry(order, 4 + i, 0)
                types = LogicChannels.withEntry(types, i, 0)
                order = LogicChannels.withEntry(order, i, 0)
                bits |= 1 << i
            }
        }
        f.operatorsBetweenFunctions = bits
        f.functionsOrder = order
        f.currentStateOveride_InChannelType = types
        pdm.functionsHasChanges = true
        editor.onAccepted()
    }

    function _showInfo(text, timeout) {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: timeout, ignoreHideBusy: true },
                          editor)
    }
    readonly property string edgeHelpText: "Передний фронт (\"По переднему фронту\") - это изменение сигнала из состояния 0 "
                                           + "в состояние 1, например нажатие кнопки.\n\nЗадний фронт (\"По заднему фронту\") - "
                                           + "это изменение сигнала из состояния 1 в состояние 0, например отпускание кнопки.\n\n"
                                           + "Подробнее: справочники по цифровой электронике, раздел \"фронт сигнала\""
    readonly property string memoryHelpText: "Устроства Rokta выпущенные во второй половине 2019 года и имееющие серийный номер 100+, "
                                             + "имеют возможность сохранять состояние счетчиков и переключателей, между циклами питания"
    readonly property string overrideHelpText: "Доступно 4 слота для настройки переназначения текущей величины счетчика\n\n Два режима, "
                                               + "блокировка и переназначение(по фронту)\n\n В режиме блокировки значение счетчика "
                                               + "удерживается постоянным, несмотря на другие события\nВ режиме по фронту, счетчик "
                                               + "переназначается разово, во время события\n\n Соответственно режим блокировки имеет "
                                               + "приоритет\n\nПриоритеты так же есть у каждого слота\n Нижний слот имеет наивысший приоритет"

    Connections {
        target: editor.saveButton
        function onClicked() { editor.save() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { editor.destroyBasicDialog() }
    }

    Component.onCompleted: {
        backgroundItem.color = "#D9D8DE"
        backgroundItem.radius = 10 * _s
        backgroundItemHeight = height
        updateBackgroundItemSize()
        LogicChannels.fillModel(globalsModel, LogicChannels.slotRows(pdm, VelmoEnums.FunctionIsGlobal,
                                                                     isAddNew ? -1 : thisFunctionId), "channelIndex")
        LogicChannels.fillTypeModel(typeModel, _typeRows(), -1)
        updateAll()
        flick.scrollbar.color = "white"
        if (isAddNew) {
            nameField.forceActiveFocus()
            nameField.selectAll()
        }
    }

    saveButton.enabled: nameField.text.trim() !== ""

    ListModel { id: typeModel }
    ListModel { id: globalsModel }
    ListModel {
        id: edgeModel
        ListElement { text: "По заднему фронту" }
        ListElement { text: "По переднему фронту" }
    }
    ListModel {
        id: noYesModel
        ListElement { text: "Нет" }
        ListElement { text: "Да" }
    }

    component RowLabel: BasicLabel {
        width: editor.backgroundItem.width * 0.3
        height: AppStyle.comboHeight
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        color: "black"
    }

    component InfoButton: BasicButton {
        width: AppStyle.comboHeight
        height: AppStyle.comboHeight
        color: "#333"
        icon.source: "qrc:/VELMO/images/icons/information.svg"
    }

    // The increase or decrease input: type, channel, edge and reset rows.
    component CounterInput: Column {
        id: input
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
            storedRising = editor.isAddNew || rising
            editor.fillTypeModel(ownTypes, type)
            typePicker.enabled = false
            typePicker.currentIndex = Math.max(0, LogicChannels.rowOf(ownTypes, "channelTypeIndex", type))
            showChannels(type)
            // A new counter's edges stay on their first row until a type is chosen.
            if (!editor.isAddNew)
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
                channelPicker.model = globalsModel
            } else {
                editor.fillInOutModel(ownChannels, type)
                channelPicker.model = ownChannels
            }
            channelPicker.currentIndex = 0
        }

        spacing: 20 * editor._s
        ListModel { id: ownTypes }
        ListModel { id: ownChannels }
        ListModel { id: emptyChannels }

        Row {
            spacing: 30 * editor._s
            RowLabel { text: input.title }
            MyComboBox {
                id: typePicker
                width: editor.backgroundItem.width * 0.3
                model: ownTypes
                onActivated: (index) => input.typeChanged(ownTypes.get(index).channelTypeIndex)
            }
        }
        Row {
            visible: input.hasType
            spacing: 30 * editor._s
            RowLabel { text: " " }
            MyComboBox { id: channelPicker; width: editor.backgroundItem.width * 0.3 }
        }
        Row {
            visible: input.hasType
            spacing: 30 * editor._s
            RowLabel { text: " " }
            MyComboBox { id: edgePicker; width: editor.backgroundItem.width * 0.3; model: edgeModel; enabled: true }
            InfoButton { onClicked: editor._showInfo(editor.edgeHelpText, 60000) }
        }
        Row {
            visible: input.hasType
            spacing: 30 * editor._s
            RowLabel { text: input.resetLabel }
            CheckBoxLumo {
                id: resetBox
                width: editor.backgroundItem.width * 0.3
                height: AppStyle.comboHeight
                text: input.resetText
            }
        }
    }

    // One override slot: value, mode, and the input and state that hold or
    // set the counter.
    component OverrideSlot: Column {
        id: slot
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
            editor.fillTypeModel(slotTypes, inChannelType)
            if (!editor.isAddNew) {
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
                channelPicker.model = globalsModel
            } else {
                editor.fillInOutModel(slotChannels, type)
                channelPicker.model = slotChannels
            }
        }

        spacing: 15 * editor._s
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
            spacing: 30 * editor._s
            RowLabel { text: "Установить \nзначение счетчика" }
            MySpinBox {
                id: valueSpin
                minimumValue: 0
                maximumValue: editor.maxCounterValue
                spinStepSize: 1
                value: 0
                onValueChanged: if (slot.thisInited) slot.constValue = value
            }
        }
        Row {
            visible: slot.hasType
            spacing: 30 * editor._s
            RowLabel { text: "Когда" }
            MyComboBox {
                id: modePicker
                width: editor.backgroundItem.width * 0.3
                model: modes
                enabled: slot.thisInited
                onActivated: (index) => slot.overrideMode = index
            }
        }
        Row {
            spacing: 30 * editor._s
            RowLabel { text: slot.lockMode && slot.hasType ? "Если" : " " }
            MyComboBox {
                id: typePicker
                width: editor.backgroundItem.width * 0.3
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
                    flick.scroll_to_item_vert(slot, 20)
                }
            }
        }
        Row {
            visible: slot.hasType
            spacing: 30 * editor._s
            RowLabel { text: slot.lockMode ? "состояние" : " " }
            MyComboBox {
                id: channelPicker
                width: editor.backgroundItem.width * 0.3
                enabled: slot.thisInited
                onActivated: (index) => {
                    var m = channelPicker.model
                    slot.inChannel = m.get(index).channelIndex
                }
            }
        }
        Row {
            visible: slot.hasType
            spacing: 30 * editor._s
            RowLabel { text: slot.lockMode ? "равно" : " " }
            MyComboBox {
                id: flagPicker
                width: editor.backgroundItem.width * 0.3
                model: slot.lockMode ? lockFlags : edgeFlags
                enabled: slot.thisInited
                onActivated: (index) => slot.isTrue = index
            }
        }
        Rectangle {
            visible: slot.index < 3
            width: editor.backgroundItem.width * 0.8
            height: 1
            color: "gray"
        }
    }

    MyFlickable {
        id: flick
        parent: editor.backgroundItem
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 30 * editor._s
        anchors.bottom: parent.bottom
        anchors.bottomMargin: editor.saveButton.height + 40 * editor._s
        clip: true
        contentWidth: width
        contentHeight: content.height + 60 * editor._s

        Column {
            id: content
            x: (flick.width - width) / 2
            spacing: 20 * editor._s

            Row {
                spacing: 30 * editor._s
                RowLabel { text: "Имя счетчика" }
                MyTextField {
                    id: nameField
                    width: editor.backgroundItem.width * 0.3
                    height: AppStyle.comboHeight
                    maximumLength: 38
                    placeholderText: "название счетчика"
                    borderColor: text === "" ? "red" : AppStyle.borderColor
                }
            }
            CounterInput {
                id: incInput
                title: "Увеличение\nсчетчика"
                resetLabel: "При макс. значении"
                resetText: "Сбрасывать на минимум"
            }
            CounterInput {
                id: decInput
                title: "Уменьшение\nсчетчика"
                resetLabel: "При мин. значении"
                resetText: "Сбрасывать на макс."
            }
            Row {
                spacing: 30 * editor._s
                RowLabel { text: "Минимальное" }
                MySpinBox {
                    id: minSpin
                    minimumValue: 0
                    maximumValue: maxSpin.value
                    spinStepSize: 1
                    value: 0
                }
            }
            Row {
                spacing: 30 * editor._s
                RowLabel { text: "Максимальное" }
                MySpinBox {
                    id: maxSpin
                    minimumValue: minSpin.value
                    maximumValue: editor.maxCounterValue
                    spinStepSize: 1
                    value: 2
                }
            }
            Row {
                spacing: 30 * editor._s
                RowLabel { text: "При старте PDM" }
                MySpinBox {
                    id: startSpin
                    minimumValue: 0
                    maximumValue: maxSpin.value
                    spinStepSize: 1
                    value: 0
                    enabled: memoryBox.currentIndex === 0
                }
            }
            Row {
                spacing: 30 * editor._s
                RowLabel {
                    id: memoryLabelText
                    textFormat: Text.StyledText
                    text: "Запоминать состояние" + ((App.kernel.velmoStatus > 0 && App.kernel.deviceId === VelmoEnums.Device_Rokta
                                                      && !App.kernel.IsPdmEeepromOk)
                                                     ? "<br><font color='#FF0000'>не доступно в данном PDM</font>" : "")
                }
                MyComboBox {
                    id: memoryBox
                    width: editor.backgroundItem.width * 0.3
                    model: noYesModel
                    enabled: true
                    onCurrentIndexChanged: if (currentIndex !== 0) startSpin.value = 0
                }
                InfoButton { onClicked: editor._showInfo(editor.memoryHelpText, 30000) }
            }
            MyGroup {
                id: overrideGroup
                width: editor.backgroundItem.width * 0.9
                height: overrideColumn.height + 80 * editor._s
                title: "Переназначение, блокировка счетчика(опционально)"

                InfoButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.top
                    onClicked: editor._showInfo(editor.overrideHelpText, 60000)
                }
                Column {
                    id: overrideColumn
                    spacing: 20 * editor._s
                    Repeater {
                        id: overrides
                        model: 4
                        OverrideSlot {}
                    }
                }
            }
        }
    }
}
