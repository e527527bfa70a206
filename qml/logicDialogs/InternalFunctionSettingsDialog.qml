pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/logicChannels.js" as LogicChannels
import "conditionRules.js" as Rules

// It reaches the window, its kernel and its helpers through App.

// Condition editor: one slot of the power module's function pool used as a
// condition (source type and channel, operator, compare values, delays,
// edge, toggle memory and start state, invert). It edits an existing slot in
// place, or takes a free slot and links it into its parent when saved.
// Nothing is written before "Сохранить"; "Отмена" emits onCanceled(), Escape
// and a new configuration from the device close it without a signal.
//
// Opened by ScreenOpener.open("InternalFunctionSettingsDialog", App.window, props)
// with the properties below; the opener listens to onAccepted().
BasicDialog {
    id: functionEditor

    // --- Set by the opener ------------------------------------------------------
    property int thisFunctionId: 0
    property bool isAddNew: false
    property int functionParent: VelmoEnums.FunctionParent_PdmOutput
    property int parentOutput: 0
    property int parentFunctionsCount: 0
    property int parentGlobalFunction: 0
    property int parentKeypad: 0
    property int parentKeypadButtonIndex: 0
    property string parentKeypadButtonColor: ""
    property bool isPwmModeActive: false
    property int functionDutyIndex: 0

    // --- State ------------------------------------------------------------------
    property bool isFlash: false
    property bool isToggle: false
    property bool isPulse: false
    property bool isValueCompare: false
    property bool isHysteresis: false
    property bool isFloatValue: false
    property real maxPossibleValue: 1024

    readonly property PdmSettings pdm: DevSettings.pdm
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
    readonly property PdmFunctionSettings thisFunc: pdm ? pdm.functions[thisFunctionId] : null // qmllint disable type
    readonly property bool isMasterSwitch: functionParent === VelmoEnums.FunctionParent_PdmMasterShutdown
    readonly property int onDelayMinimum: isMasterSwitch ? 300 : 0
    // The lists' current rows (-1 when a list is empty).
    readonly property int currentChannelType: _typeAt(channelTypeComboBox.currentIndex)
    readonly property bool hasSources: sourceModel.count > 0
    // Which rows the current operator shows.
    readonly property bool showsEdge: isToggle || isPulse
    readonly property bool showsOnDelay: !isToggle
    readonly property bool showsOffDelay: !isToggle && !isPulse
    readonly property bool showsInvert: !isFlash && !isToggle

    // --- Controls, for the pages and tests that drive the editor -------------
    readonly property alias channelTypeComboBox: form.typeBox
    readonly property alias channelComboBox: form.sourceBox
    readonly property alias operatorComboBox: form.operatorBox
    readonly property alias edgeComboBox: form.edgeBox
    readonly property alias timeUnitComboBox: form.timeUnitBox
    readonly property alias memoryComboBox: form.memoryBox
    readonly property alias startStateComboBox: form.startBox
    readonly property alias invertComboBox: form.invertBox
    readonly property alias valueField: form.valueField1
    readonly property alias secondValueField: form.valueField2
    readonly property alias onDelaySpinBox: form.onDelayBox
    readonly property alias offDelaySpinBox: form.offDelayBox
    readonly property alias sourceLabel: form.sourceLabelText
    readonly property alias memoryLabel: form.memoryLabelText
    readonly property alias valueLabel: form.valueLabelText
    readonly property alias onDelayLabel: form.onDelayLabelText
    readonly property alias offDelayLabel: form.offDelayLabelText
    readonly property alias channelTypeModel: typeModel
    readonly property alias channelModel: sourceModel
    readonly property alias operatorModel: opModel

    readonly property real _s: AppStyle.pixelScale

    isModal: true
    showDialogButtons: true
    showWithAnimation: false
    backgroundItemWidth: 0.7 * width
    backgroundItemHeight: 700 * _s
    onBackgroundItemWidthChanged: updateBackgroundItemSize()
    onBackgroundItemHeightChanged: updateBackgroundItemSize()

    // The battery voltage in hundredths fills the 16-bit field at 655.35.
    readonly property real voltageMaximum: 655.35

    function _typeAt(row) { return row >= 0 && row < typeModel.count ? typeModel.get(row).channelTypeIndex : -1 }
    function _operatorAt(row) { return row >= 0 && row < opModel.count ? opModel.get(row).operatorIndexBit : -1 }
    function _channelAt(row) { return row >= 0 && row < sourceModel.count ? sourceModel.get(row).channelIndex : -1 }
    function _bit(value, n) { return ((Number(value) >>> n) & 1) === 1 }
    function _storedBit(n) { return thisFunc !== null && _bit(thisFunc.configBits, n) }

    // The type list; a stored type the list does not offer gets a row of
    // its own, so that a save keeps it.
    function _buildTypeModel() {
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        LogicChannels.fillTypeModel(typeModel, Rules.typeRows(isMasterSwitch, pdm, App.window.getKeypadName), // qmllint disable type
                                    (!isAddNew && thisFunc) ? Number(thisFunc.inChannelType) : -1)
    }

    // Source rows [text, channelIndex] of a type.
    function _sourceRows(t) {
        if (t === VelmoEnums.ChannelType_VelmoCanSensorsData || t === VelmoEnums.ChannelType_ECU_CanData)
            return _sensorRows(t === VelmoEnums.ChannelType_ECU_CanData)
        var skip = functionParent === VelmoEnums.FunctionParent_PdmGlobalFunction ? parentGlobalFunction : -1
        return LogicChannels.channelRows(pdm, t, skip)
    }

    function _sensorText(id) {
        var s = App.kernel.getSensor(id)
        return s ? String(s.sensorName) : "Датчик #" + id + " (нет в списке)"
    }

    function _sensorRows(isEcu) {
        var wanted = isEcu ? VelmoEnums.ChannelType_ECU_CanData : VelmoEnums.ChannelType_VelmoCanSensorsData
        var own = (!isAddNew && thisFunc && Number(thisFunc.inChannelType) === wanted) ? Number(thisFunc.inChannel) : -1
        return Rules.sensorRows(DevSettings.dash, pdm.other ? Number(pdm.other.ecuProtocol) : 0, isEcu, own, _sensorText)
    }

    // --- Loading ---------------------------------------------------------------
    function updateAll() {
        if (isAddNew) {
            // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions).
            var id = App.window.createNewFuncId(pdm.functions) // qmllint disable type
            if (id < 0) {
                destroyBasicDialog()
                return
            }
            thisFunctionId = id
        }
        _buildTypeModel()
        if (isAddNew) {
            form.onDelayBox.value = 0
            form.offDelayBox.value = 0
            channelTypeChanged(VelmoEnums.ChannelType_Doz124LogicInput, true)
        } else {
            form.onDelayBox.value = Number(thisFunc.trueDelayHystOrFlash)
            form.offDelayBox.value = Number(thisFunc.falseDelayHystOrFlash)
            form.timeUnitBox.currentIndex = _storedBit(VelmoEnums.FunctionIsTimeMinutes) ? 1 : 0
            channelTypeChanged(Number(thisFunc.inChannelType), true)
        }
    }

    function channelTypeChanged(newChannelType, isFromUpdateAll) {
        var E = VelmoEnums
        var t = Number(newChannelType)
        var fresh = !isFromUpdateAll || isAddNew
        form.sourceBox.enabled = false
        form.operatorBox.enabled = false
        form.sourceLabelText.text = t === E.ChannelType_Constant ? " " : "Выберите источник"
        if (fresh)
            form.onDelayBox.value = 0
        // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
        LogicChannels.fillModel(sourceModel, _sourceRows(t), "channelIndex") // qmllint disable type
        var ops = Rules.operatorRows(t)
        opModel.clear()
        for (var i = 0; i < ops.length; ++i)
            opModel.append({ text: Rules.operatorText(ops[i], t), operatorIndexBit: ops[i] })
        if (fresh && (t === E.ChannelType_Doz124LogicInput || t === E.ChannelType_Doz124AnalogInput
                      || t === E.ChannelType_OutputCurrent))
            form.onDelayBox.value = 100
        if (!isFromUpdateAll) {
            form.sourceBox.currentIndex = sourceModel.count > 0 ? 0 : -1
            form.operatorBox.currentIndex = opModel.count > 0 ? 0 : -1
            form.memoryBox.currentIndex = 0
        } else {
            form.typeBox.currentIndex = 0
            form.sourceBox.currentIndex = sourceModel.count > 0 ? 0 : -1
            form.operatorBox.currentIndex = opModel.count > 0 ? 0 : -1
            form.memoryBox.currentIndex = 0
            if (!isAddNew) {
                form.typeBox.currentIndex = Math.max(0, LogicChannels.rowOf(typeModel, "channelTypeIndex", t))
                var s = LogicChannels.rowOf(sourceModel, "channelIndex", Number(thisFunc.inChannel))
                if (s >= 0)
                    form.sourceBox.currentIndex = s
                var o = LogicChannels.rowOf(opModel, "operatorIndexBit", Number(thisFunc.conditionOperator))
                if (o >= 0)
                    form.operatorBox.currentIndex = o
            }
        }
        if (form.onDelayBox.value < onDelayMinimum)
            form.onDelayBox.value = onDelayMinimum
        if (t === E.ChannelType_Constant) {
            form.sourceBox.currentIndex = 1
            form.sourceBox.enabled = false
        } else {
            form.sourceBox.enabled = true
        }
        form.operatorBox.enabled = true
        form.typeBox.enabled = true
        _updateOperatorFlags()
        form.edgeBox.currentIndex = (isAddNew || _storedBit(E.FunctionIsInChannelRisingEdge)) ? 1 : 0
        form.memoryBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsStoreInEeprom)) ? 1 : 0
        form.startBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsToggleAndIsActiveOnStart)) ? 1 : 0
        form.invertBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsInvert)) ? 1 : 0
        loadCompareValues()
    }

    function _updateOperatorFlags() {
        var op = _operatorAt(form.operatorBox.currentIndex)
        isFlash = op === VelmoEnums.IfFlash
        isToggle = op === VelmoEnums.IfToggle
        isPulse = op === VelmoEnums.IfPulse
        isValueCompare = Rules.compareOps.indexOf(op) >= 0
        isHysteresis = op === VelmoEnums.IfHysteresis
    }

    function _setRange(isFloat, maximum) {
        isFloatValue = isFloat
        maxPossibleValue = maximum
    }

    function loadCompareValues() {
        var E = VelmoEnums
        var t = currentChannelType
        if (sourceModel.count === 0) {
            saveButton.enabled = false
            if (t === E.ChannelType_GlobalCounter)
                App.window.infoDialog("список счетчиков пуст")
            else if (t === E.ChannelType_GlobalFunction)
                App.window.infoDialog("список глобальных функций пуст")
            return
        }
        saveButton.enabled = true
        var channel = _channelAt(form.sourceBox.currentIndex)
        if (t === E.ChannelType_OutputCurrent) {
            _setRange(true, 120)
        } else if (t === E.ChannelType_Doz124AnalogInput
                   // Qt 6.4's lint reads this call into the script library LogicChannels as a member of undefined.
                   || LogicChannels.isKeypadAdc(t)) { // qmllint disable type
            _setRange(false, 1024)
        } else if (t === E.ChannelType_VelmoCanSensorsData || t === E.ChannelType_ECU_CanData) {
            var sensor = App.kernel.getSensor(channel)
            if (!sensor)
                _setRange(false, 10000)
            else if (sensor.isFloat)
                _setRange(true, Number(sensor.maxPossibleValue) / 100)
            else
                _setRange(false, Number(sensor.maxPossibleValue))
        } else if (t === E.ChannelType_PdmData) {
            if (channel === E.PdmData_BattVoltage)
                _setRange(true, voltageMaximum)
            else
                _setRange(false, 1024)
        } else {
            _setRange(false, 10000)
        }
        if (!isAddNew && thisFunc) {
            var first = isHysteresis ? thisFunc.constMaxValueToCompareWith : thisFunc.constValueToCompareWith
            form.valueField1.show(Number(first))
            form.valueField2.show(Number(thisFunc.constMinValueToCompareWith))
        } else {
            var scale = isFloatValue ? 100 : 1
            form.valueField1.show(form.valueField1.floatValue * scale)
            form.valueField2.show(form.valueField2.floatValue * scale)
        }
    }

    // --- User actions ------------------------------------------------------------
    function operatorChanged() {
        _updateOperatorFlags()
        if (!isFlash && !isPulse)
            form.timeUnitBox.currentIndex = 0
        if (isFlash || isPulse) {
            form.onDelayBox.value = 500
            form.offDelayBox.value = 500
        } else {
            form.onDelayBox.value = onDelayMinimum
            form.offDelayBox.value = 0
        }
    }

    function _showInfo(text) {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: 60000, ignoreHideBusy: true },
                          functionEditor)
    }

    // --- Saving -----------------------------------------------------------------
    // Stores the slot through its draft (the functions are marked changed)
    // and links a new one into its parent, which the settings do.
    function save() {
        var E = VelmoEnums
        if (!thisFunc)
            return
        var t = currentChannelType
        var compares = (isValueCompare || isHysteresis) && Rules.valueTypes.indexOf(t) >= 0
        var set = {}
        set[E.FunctionIsInternal] = true
        set[E.FunctionIsInChannelRisingEdge] = form.edgeBox.currentIndex === 1
        set[E.FunctionIsStoreInEeprom] = isToggle && form.memoryBox.currentIndex === 1
        set[E.FunctionIsToggleAndIsActiveOnStart] = isToggle && form.memoryBox.currentIndex === 0 && form.startBox.currentIndex === 1
        set[E.FunctionIsInvert] = form.invertBox.currentIndex === 1 && !isFlash && !isToggle
        set[E.FunctionIsTimeMinutes] = form.timeUnitBox.currentIndex === 1
        conditionDraft.put({
            inChannelType: t < 0 ? 0 : t,
            inChannel: sourceModel.count > 0 ? Math.max(0, _channelAt(form.sourceBox.currentIndex)) : 0,
            conditionOperator: opModel.count > 0 ? Math.max(0, _operatorAt(form.operatorBox.currentIndex)) : 0,
            trueDelayHystOrFlash: showsOnDelay ? form.onDelayBox.value : 100,
            falseDelayHystOrFlash: showsOffDelay ? form.offDelayBox.value : 100,
            constValueToCompareWith: compares && !isHysteresis ? form.valueField1.storedValue : 0,
            constMaxValueToCompareWith: compares && isHysteresis ? form.valueField1.storedValue : 0,
            constMinValueToCompareWith: compares && isHysteresis ? form.valueField2.storedValue : 0
        }, set)
        conditionDraft.commit()
        if (isAddNew)
            _linkIntoParent()
        functionEditor.onAccepted()
    }

    function _linkIntoParent() {
        var E = VelmoEnums
        var id = thisFunctionId
        if (isPwmModeActive)
            pdm.linkPwmDuty(parentOutput, functionDutyIndex, id)
        else if (functionParent === E.FunctionParent_PdmOutput)
            pdm.linkOutputMember(parentOutput, parentFunctionsCount, id)
        else if (functionParent === E.FunctionParent_PdmGlobalFunction)
            pdm.linkFunctionMember(parentGlobalFunction, parentFunctionsCount, id)
        else if (functionParent === E.FunctionParent_PdmKeypad)
            pdm.linkKeypadLed(parentKeypad, parentKeypadButtonColor, parentKeypadButtonIndex, id)
        else if (isMasterSwitch)
            pdm.linkMasterShutdown(id)
    }

    SlotDraft {
        id: conditionDraft
        slot: functionEditor.thisFunc
    }

    Connections {
        target: functionEditor.saveButton
        function onClicked() { functionEditor.save() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { functionEditor.newConfigDownloadedFromDevice() }
    }
    function newConfigDownloadedFromDevice() { destroyBasicDialog() }

    Component.onCompleted: {
        backgroundItem.color = "#D9D8DE"
        backgroundItem.radius = 10 * _s
        updateBackgroundItemSize()
        updateAll()
        form.scrollbar.color = "#2385b2"
    }

    ListModel { id: typeModel }
    ListModel { id: sourceModel }
    ListModel { id: opModel }
    ConditionForm {
        id: form
        parent: functionEditor.backgroundItem
        editor: functionEditor
    }
}
