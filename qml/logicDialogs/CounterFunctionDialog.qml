pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "qrc:/VELMO/qml/utils/logicChannels.js" as LogicChannels
import "logicHelp.js" as LogicHelp

// It reaches the window, its kernel and its helpers through App.

// Counter editor: one slot of the power module's function pool used as a
// counter (name, increase and decrease inputs with their edges and resets,
// minimum, maximum, start value, state memory and four override slots).
// Nothing is written before "Сохранить", which stores the counter through a
// draft; "Отмена" emits onCanceled(), Escape and a new configuration from
// the device close it without a signal.
//
// Opened by ScreenOpener.open("CounterFunctionDialog", App.window, props) with
// thisFunctionId and isAddNew (and for a new counter listIndex and
// countersCount); the opener listens to onAccepted().
BasicDialog {
    id: counterEditor

    property bool isAddNew: true
    property int thisFunctionId: 0
    property int countersCount: 0
    property int listIndex: 0

    readonly property PdmSettings pdm: DevSettings.pdm
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
    readonly property PdmFunctionSettings thisFunc: pdm ? pdm.functions[thisFunctionId] : null // qmllint disable type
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
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        rows = rows.concat(LogicChannels.keypadTypeRows(pdm, App.window.getKeypadName)) // qmllint disable type
        if (globalsModel.count > 0)
            rows.push(["Глобальная функция", E.ChannelType_GlobalFunction])
        return rows
    }

    // A picker's type list: the shared rows plus, for a stored type the list
    // does not offer, a row of its own so that a save keeps it.
    function fillTypeModel(model, stored) {
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        LogicChannels.fillTypeModel(model, _typeRows(), isAddNew ? -1 : stored) // qmllint disable type
    }

    function fillInOutModel(model, type) {
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        LogicChannels.fillModel(model, LogicChannels.channelRows(pdm, type, thisFunctionId), "channelIndex") // qmllint disable type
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
        // Qt 6.4's lint has no type for the C++ list QList<uint8_t> (functionsOrder).
        var order = f.functionsOrder // qmllint disable type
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

    // Stores the counter through its draft, which marks the functions changed.
    function save() {
        var E = VelmoEnums
        if (!thisFunc)
            return
        var values = {
            inChannelType: incInput.selectedType(),
            inChannel: incInput.selectedChannel(),
            additionalInChannelType: decInput.selectedType(),
            additionalInChannel: decInput.selectedChannel(),
            constValueToCompareWith: startSpin.value,
            constMaxValueToCompareWith: maxSpin.value,
            constMinValueToCompareWith: minSpin.value,
            functionName: nameField.text
        }
        if (isAddNew) {
            values.additionalConstValueToCompareWith = countersCount
            values.listIndex = listIndex
        }
        var set = {}
        set[E.FunctionIsCounter] = true
        set[E.FunctionIsInChannelRisingEdge] = incInput.edgeBox.currentIndex > 0
        set[E.FunctionIsResetCounterOnMax] = incInput.resetCheck.checked
        set[E.FunctionIsAdditionalChannelRisingEdge] = decInput.edgeBox.currentIndex > 0
        set[E.FunctionIsResetCounterOnMin] = decInput.resetCheck.checked
        set[E.FunctionIsStoreInEeprom] = memoryBox.currentIndex > 0
        // Each override slot: its input, the value it sets and two operator
        // bits (state or edge, and the mode); an unused slot is cleared.
        var bits = 0
        var entries = []
        for (var i = 0; i < overrides.count; ++i) {
            var slot = overrides.itemAt(i)
            // Qt 6.4's lint types a Repeater's itemAt() as Item, not the CounterOverrideSlot it made.
            var used = slot.inChannelType > 0 // qmllint disable type
            entries.push(["functionsOrder", 4 + i, used ? slot.constValue : 0],
                         ["currentStateOveride_InChannelType", i, used ? slot.inChannelType : 0],
                         ["functionsOrder", i, used ? slot.inChannel : 0])
            if (!used || slot.isTrue === 1)
                bits |= 1 << i
            if (used && slot.overrideMode === 1)
                bits |= 1 << (4 + i)
        }
        values.operatorsBetweenFunctions = bits
        counterDraft.put(values, set, entries)
        counterDraft.commit()
        counterEditor.onAccepted()
    }

    SlotDraft {
        id: counterDraft
        slot: counterEditor.thisFunc
    }

    function _showInfo(text, timeout) {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: timeout, ignoreHideBusy: true },
                          counterEditor)
    }
    // Brings an override slot into view once its input is chosen.
    function scrollTo(item) { flick.scroll_to_item_vert(item, 20) }

    Connections {
        target: counterEditor.saveButton
        function onClicked() { counterEditor.save() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { counterEditor.destroyBasicDialog() }
    }

    Component.onCompleted: {
        backgroundItem.color = "#D9D8DE"
        backgroundItem.radius = 10 * _s
        backgroundItemHeight = height
        updateBackgroundItemSize()
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        LogicChannels.fillModel(globalsModel, LogicChannels.slotRows(pdm, VelmoEnums.FunctionIsGlobal, // qmllint disable type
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
        id: noYesModel
        ListElement { text: "Нет" }
        ListElement { text: "Да" }
    }

    component RowLabel: LogicRowLabel { width: counterEditor.backgroundItem.width * 0.3 }

    MyFlickable {
        id: flick
        parent: counterEditor.backgroundItem
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 30 * counterEditor._s
        anchors.bottom: parent.bottom
        anchors.bottomMargin: counterEditor.saveButton.height + 40 * counterEditor._s
        clip: true
        contentWidth: width
        contentHeight: content.height + 60 * counterEditor._s

        Column {
            id: content
            x: (flick.width - width) / 2
            spacing: 20 * counterEditor._s

            Row {
                spacing: 30 * counterEditor._s
                RowLabel { text: "Имя счетчика" }
                MyTextField {
                    id: nameField
                    width: counterEditor.backgroundItem.width * 0.3
                    height: AppStyle.comboHeight
                    maximumLength: 38
                    placeholderText: "название счетчика"
                    borderColor: text === "" ? "red" : AppStyle.borderColor
                }
            }
            CounterInput {
                id: incInput
                editor: counterEditor
                title: "Увеличение\nсчетчика"
                resetLabel: "При макс. значении"
                resetText: "Сбрасывать на минимум"
            }
            CounterInput {
                id: decInput
                editor: counterEditor
                title: "Уменьшение\nсчетчика"
                resetLabel: "При мин. значении"
                resetText: "Сбрасывать на макс."
            }
            Row {
                spacing: 30 * counterEditor._s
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
                spacing: 30 * counterEditor._s
                RowLabel { text: "Максимальное" }
                MySpinBox {
                    id: maxSpin
                    minimumValue: minSpin.value
                    maximumValue: counterEditor.maxCounterValue
                    spinStepSize: 1
                    value: 2
                }
            }
            Row {
                spacing: 30 * counterEditor._s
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
                spacing: 30 * counterEditor._s
                RowLabel {
                    id: memoryLabelText
                    textFormat: Text.StyledText
                    text: LogicHelp.memoryTitle(App.kernel)
                }
                MyComboBox {
                    id: memoryBox
                    width: counterEditor.backgroundItem.width * 0.3
                    model: noYesModel
                    enabled: true
                    onCurrentIndexChanged: if (currentIndex !== 0) startSpin.value = 0
                }
                LogicInfoButton { onClicked: counterEditor._showInfo(LogicHelp.memoryText, 30000) }
            }
            MyGroup {
                id: overrideGroup
                width: counterEditor.backgroundItem.width * 0.9
                height: overrideColumn.height + 80 * counterEditor._s
                title: "Переназначение, блокировка счетчика(опционально)"

                LogicInfoButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.top
                    onClicked: counterEditor._showInfo(LogicHelp.overrideText, 60000)
                }
                Column {
                    id: overrideColumn
                    spacing: 20 * counterEditor._s
                    Repeater {
                        id: overrides
                        model: 4
                        CounterOverrideSlot { editor: counterEditor }
                    }
                }
            }
        }
    }
}
