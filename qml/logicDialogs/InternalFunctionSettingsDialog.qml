pragma ComponentBehavior: Bound
import QtQuick
import VELMO
import "../utils/logicChannels.js" as LogicChannels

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
    id: editor

    // The pool's fields are uint and byte lists of the settings objects, and
    // the channel lists come from a script library: types Qt 6.4's lint does
    // not know.
    // Qt 6.4's lint has no type for the C++ list QList<PdmFunctionSettings*> (functions); it does not know the C++ integer types uint (configBits), uint (inChannelType), uint8_t (ecuProtocol).
    // qmllint disable type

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
    readonly property PdmFunctionSettings thisFunc: pdm ? pdm.functions[thisFunctionId] : null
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
    readonly property alias channelTypeComboBox: typeBox
    readonly property alias channelComboBox: sourceBox
    readonly property alias operatorComboBox: operatorBox
    readonly property alias edgeComboBox: edgeBox
    readonly property alias timeUnitComboBox: timeUnitBox
    readonly property alias memoryComboBox: memoryBox
    readonly property alias startStateComboBox: startBox
    readonly property alias invertComboBox: invertBox
    readonly property alias valueField: valueField1
    readonly property alias secondValueField: valueField2
    readonly property alias onDelaySpinBox: onDelayBox
    readonly property alias offDelaySpinBox: offDelayBox
    readonly property alias sourceLabel: sourceLabelText
    readonly property alias memoryLabel: memoryLabelText
    readonly property alias valueLabel: valueLabelText
    readonly property alias onDelayLabel: onDelayLabelText
    readonly property alias offDelayLabel: offDelayLabelText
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

    // --- Catalogue ----------------------------------------------------------------
    readonly property var _operatorTexts: {
        var t = {}
        t[VelmoEnums.IfTrue] = "Если да(активный)"
        t[VelmoEnums.IfFalse] = "Если нет(не активный)"
        t[VelmoEnums.IfToggle] = "Переключатель, циклический выбор(2 положения)"
        t[VelmoEnums.IfFlash] = "Переключение, мигание(по времени)"
        t[VelmoEnums.IfPulse] = "Импульс"
        t[VelmoEnums.IfEqual] = "Если равно"
        t[VelmoEnums.IfNotEqual] = "Если не равно"
        t[VelmoEnums.IfLessThan] = "Если меньше"
        t[VelmoEnums.IfLessThanOrEqual] = "Если меньше или равно"
        t[VelmoEnums.IfGreaterThan] = "Если больше"
        t[VelmoEnums.IfGreaterThanOrEqual] = "Если больше или равно"
        t[VelmoEnums.IfHysteresis] = "Гистерезис"
        return t
    }
    readonly property var _switchOps: [VelmoEnums.IfTrue, VelmoEnums.IfFalse, VelmoEnums.IfToggle,
                                       VelmoEnums.IfFlash, VelmoEnums.IfPulse]
    readonly property var _compareOps: [VelmoEnums.IfEqual, VelmoEnums.IfNotEqual, VelmoEnums.IfLessThan,
                                        VelmoEnums.IfLessThanOrEqual, VelmoEnums.IfGreaterThan,
                                        VelmoEnums.IfGreaterThanOrEqual]
    // Types whose compare values a save keeps.
    readonly property var _valueTypes: [VelmoEnums.ChannelType_ECU_CanData, VelmoEnums.ChannelType_VelmoCanSensorsData,
                                        VelmoEnums.ChannelType_OutputCurrent, VelmoEnums.ChannelType_Doz124AnalogInput,
                                        VelmoEnums.ChannelType_Keypad1_AddADCInputs,
                                        VelmoEnums.ChannelType_Keypad2_AddADCInputs,
                                        VelmoEnums.ChannelType_Keypad3_AddADCInputs,
                                        VelmoEnums.ChannelType_Keypad4_AddADCInputs, VelmoEnums.ChannelType_PdmData,
                                        VelmoEnums.ChannelType_CanbusInData, VelmoEnums.ChannelType_GlobalCounter]
    // The battery voltage in hundredths fills the 16-bit field at 655.35.
    readonly property real voltageMaximum: 655.35

    function _typeAt(row) { return row >= 0 && row < typeModel.count ? typeModel.get(row).channelTypeIndex : -1 }
    function _operatorAt(row) { return row >= 0 && row < opModel.count ? opModel.get(row).operatorIndexBit : -1 }
    function _channelAt(row) { return row >= 0 && row < sourceModel.count ? sourceModel.get(row).channelIndex : -1 }
    function _bit(value, n) { return ((Number(value) >>> n) & 1) === 1 }
    function _storedBit(n) { return thisFunc !== null && _bit(thisFunc.configBits, n) }

    // The type list rows of a parent kind.
    function _typeRows() {
        var E = VelmoEnums
        if (isMasterSwitch)
            return [["Цифровые входы PDM", E.ChannelType_Doz124LogicInput], ["Константы", E.ChannelType_Constant]]
        var rows = [["Цифровые входы PDM", E.ChannelType_Doz124LogicInput],
                    ["Аналоговые входы PDM", E.ChannelType_Doz124AnalogInput, true],
                    ["Состояние выходов PDM", E.ChannelType_PdmOutputState],
                    ["Ток выхода PDM", E.ChannelType_OutputCurrent],
                    ["Флаг перегрузки выхода PDM", E.ChannelType_OutputOvercurrentFlag],
                    ["Флаг ошибки выхода PDM", E.ChannelType_OutputFaultFlag],
                    ["Константы", E.ChannelType_Constant],
                    ["Счетчики", E.ChannelType_GlobalCounter],
                    ["Глобальная функция", E.ChannelType_GlobalFunction],
                    ["Данные PDM", E.ChannelType_PdmData],
                    ["Данные Velmo", E.ChannelType_VelmoCanSensorsData],
                    ["Данные ECU", E.ChannelType_ECU_CanData],
                    ["CAN (данные)", E.ChannelType_CanbusInData],
                    ["CAN (цифровые входы)", E.ChannelType_CanbusDigitalInput]]
        return rows.concat(LogicChannels.keypadTypeRows(pdm, App.window.getKeypadName))
    }

    // The type list; a stored type the list does not offer gets a row of
    // its own, so that a save keeps it.
    function _buildTypeModel() {
        LogicChannels.fillTypeModel(typeModel, _typeRows(), (!isAddNew && thisFunc) ? Number(thisFunc.inChannelType) : -1)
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

    // The dash's sensors offered as a source: enabled built-in sensors 1..31
    // and custom sensors, or the built-in sensors of the power module's ECU
    // protocol. An existing slot's own sensor is always offered.
    function _sensorRows(isEcu) {
        var rows = []
        var dash = DevSettings.dash
        var protocol = pdm.other ? Number(pdm.other.ecuProtocol) : 0
        var i = 0
        if (dash) {
            for (i = 1; i < 32 && i < dash.sensors.length; ++i) {
                var s = dash.sensors[i]
                if (!s)
                    continue
                var offered = isEcu ? (protocol > 0 && s.ecuProtocolsSupport.indexOf(protocol) >= 0) : s.enable
                if (offered)
                    rows.push([String(s.sensorName), Number(s.sensorID)])
            }
            if (!isEcu) {
                for (i = 0; i < 32 && i < dash.customSensors.length; ++i) {
                    var c = dash.customSensors[i]
                    if (c && c.enable)
                        rows.push([String(c.sensorName), Number(c.sensorID)])
                }
            }
        }
        var storedType = thisFunc ? Number(thisFunc.inChannelType) : -1
        var wanted = isEcu ? VelmoEnums.ChannelType_ECU_CanData : VelmoEnums.ChannelType_VelmoCanSensorsData
        if (!isAddNew && thisFunc && storedType === wanted) {
            var own = Number(thisFunc.inChannel)
            var found = false
            for (i = 0; i < rows.length; ++i)
                found = found || rows[i][1] === own
            if (!found)
                rows.push([_sensorText(own), own])
        }
        return rows
    }

    function _operatorRows(t) {
        var E = VelmoEnums
        var hyst = [E.IfHysteresis]
        if (t === E.ChannelType_Doz124LogicInput || t === E.ChannelType_GlobalFunction
                || t === E.ChannelType_CanbusDigitalInput || LogicChannels.isKeypadButtons(t) || LogicChannels.isKeypadInputs(t))
            return _switchOps
        if (t === E.ChannelType_PdmOutputState)
            return [E.IfTrue, E.IfFalse, E.IfFlash, E.IfPulse]
        if (t === E.ChannelType_OutputOvercurrentFlag || t === E.ChannelType_OutputFaultFlag || t === E.ChannelType_Constant)
            return [E.IfTrue, E.IfFalse, E.IfFlash]
        if (t === E.ChannelType_GlobalCounter)
            return _compareOps
        if (t === E.ChannelType_PdmData)
            return [E.IfTrue, E.IfFalse].concat(_compareOps, hyst)
        if (t === E.ChannelType_Doz124AnalogInput || t === E.ChannelType_OutputCurrent
                || t === E.ChannelType_VelmoCanSensorsData || t === E.ChannelType_ECU_CanData
                || t === E.ChannelType_CanbusInData || LogicChannels.isKeypadAdc(t))
            return _compareOps.concat(hyst)
        // A type kept from elsewhere: every operator the editor knows.
        return _switchOps.concat(_compareOps, hyst)
    }

    function _operatorText(op, t) {
        if (t === VelmoEnums.ChannelType_Constant && op === VelmoEnums.IfTrue)
            return "ВСЕГДА да(активный)"
        if (t === VelmoEnums.ChannelType_Constant && op === VelmoEnums.IfFalse)
            return "ВСЕГДА нет(не активный)"
        return _operatorTexts[op]
    }

    // --- Loading ---------------------------------------------------------------
    function updateAll() {
        if (isAddNew) {
            var id = App.window.createNewFuncId(pdm.functions)
            if (id < 0) {
                destroyBasicDialog()
                return
            }
            thisFunctionId = id
        }
        _buildTypeModel()
        if (isAddNew) {
            onDelayBox.value = 0
            offDelayBox.value = 0
            channelTypeChanged(VelmoEnums.ChannelType_Doz124LogicInput, true)
        } else {
            onDelayBox.value = Number(thisFunc.trueDelayHystOrFlash)
            offDelayBox.value = Number(thisFunc.falseDelayHystOrFlash)
            timeUnitBox.currentIndex = _storedBit(VelmoEnums.FunctionIsTimeMinutes) ? 1 : 0
            channelTypeChanged(Number(thisFunc.inChannelType), true)
        }
    }

    function channelTypeChanged(newChannelType, isFromUpdateAll) {
        var E = VelmoEnums
        var t = Number(newChannelType)
        var fresh = !isFromUpdateAll || isAddNew
        sourceBox.enabled = false
        operatorBox.enabled = false
        sourceLabelText.text = t === E.ChannelType_Constant ? " " : "Выберите источник"
        if (fresh)
            onDelayBox.value = 0
        LogicChannels.fillModel(sourceModel, _sourceRows(t), "channelIndex")
        var ops = _operatorRows(t)
        opModel.clear()
        for (var i = 0; i < ops.length; ++i)
            opModel.append({ text: _operatorText(ops[i], t), operatorIndexBit: ops[i] })
        if (fresh && (t === E.ChannelType_Doz124LogicInput || t === E.ChannelType_Doz124AnalogInput
                      || t === E.ChannelType_OutputCurrent))
            onDelayBox.value = 100
        if (!isFromUpdateAll) {
            sourceBox.currentIndex = sourceModel.count > 0 ? 0 : -1
            operatorBox.currentIndex = opModel.count > 0 ? 0 : -1
            memoryBox.currentIndex = 0
        } else {
            typeBox.currentIndex = 0
            sourceBox.currentIndex = sourceModel.count > 0 ? 0 : -1
            operatorBox.currentIndex = opModel.count > 0 ? 0 : -1
            memoryBox.currentIndex = 0
            if (!isAddNew) {
                typeBox.currentIndex = Math.max(0, LogicChannels.rowOf(typeModel, "channelTypeIndex", t))
                var s = LogicChannels.rowOf(sourceModel, "channelIndex", Number(thisFunc.inChannel))
                if (s >= 0)
                    sourceBox.currentIndex = s
                var o = LogicChannels.rowOf(opModel, "operatorIndexBit", Number(thisFunc.conditionOperator))
                if (o >= 0)
                    operatorBox.currentIndex = o
            }
        }
        if (onDelayBox.value < onDelayMinimum)
            onDelayBox.value = onDelayMinimum
        if (t === E.ChannelType_Constant) {
            sourceBox.currentIndex = 1
            sourceBox.enabled = false
        } else {
            sourceBox.enabled = true
        }
        operatorBox.enabled = true
        typeBox.enabled = true
        _updateOperatorFlags()
        edgeBox.currentIndex = (isAddNew || _storedBit(E.FunctionIsInChannelRisingEdge)) ? 1 : 0
        memoryBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsStoreInEeprom)) ? 1 : 0
        startBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsToggleAndIsActiveOnStart)) ? 1 : 0
        invertBox.currentIndex = (!isAddNew && _storedBit(E.FunctionIsInvert)) ? 1 : 0
        loadCompareValues()
    }

    function _updateOperatorFlags() {
        var op = _operatorAt(operatorBox.currentIndex)
        isFlash = op === VelmoEnums.IfFlash
        isToggle = op === VelmoEnums.IfToggle
        isPulse = op === VelmoEnums.IfPulse
        isValueCompare = _compareOps.indexOf(op) >= 0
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
        var channel = _channelAt(sourceBox.currentIndex)
        if (t === E.ChannelType_OutputCurrent) {
            _setRange(true, 120)
        } else if (t === E.ChannelType_Doz124AnalogInput || LogicChannels.isKeypadAdc(t)) {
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
            valueField1.show(Number(first))
            valueField2.show(Number(thisFunc.constMinValueToCompareWith))
        } else {
            var scale = isFloatValue ? 100 : 1
            valueField1.show(valueField1.floatValue * scale)
            valueField2.show(valueField2.floatValue * scale)
        }
    }

    // --- User actions ------------------------------------------------------------
    function operatorChanged() {
        _updateOperatorFlags()
        if (!isFlash && !isPulse)
            timeUnitBox.currentIndex = 0
        if (isFlash || isPulse) {
            onDelayBox.value = 500
            offDelayBox.value = 500
        } else {
            onDelayBox.value = onDelayMinimum
            offDelayBox.value = 0
        }
    }

    function _showInfo(text) {
        ScreenOpener.open("InfoDialog", App.window, { infoMessageText: text, busyTimeout: 60000, ignoreHideBusy: true },
                          editor)
    }

    // --- Saving -----------------------------------------------------------------
    function save() {
        var E = VelmoEnums
        var f = thisFunc
        if (!f)
            return
        var t = currentChannelType
        f.inChannelType = t < 0 ? 0 : t
        f.inChannel = sourceModel.count > 0 ? Math.max(0, _channelAt(sourceBox.currentIndex)) : 0
        f.conditionOperator = opModel.count > 0 ? Math.max(0, _operatorAt(operatorBox.currentIndex)) : 0
        f.changeConfigBit(E.FunctionIsInternal, true)
        f.changeConfigBit(E.FunctionIsInChannelRisingEdge, edgeBox.currentIndex === 1)
        f.changeConfigBit(E.FunctionIsStoreInEeprom, isToggle && memoryBox.currentIndex === 1)
        f.changeConfigBit(E.FunctionIsToggleAndIsActiveOnStart,
                          isToggle && memoryBox.currentIndex === 0 && startBox.currentIndex === 1)
        f.changeConfigBit(E.FunctionIsInvert, invertBox.currentIndex === 1 && !isFlash && !isToggle)
        f.changeConfigBit(E.FunctionIsTimeMinutes, timeUnitBox.currentIndex === 1)
        f.trueDelayHystOrFlash = showsOnDelay ? onDelayBox.value : 100
        f.falseDelayHystOrFlash = showsOffDelay ? offDelayBox.value : 100
        f.constValueToCompareWith = 0
        f.constMaxValueToCompareWith = 0
        f.constMinValueToCompareWith = 0
        if ((isValueCompare || isHysteresis) && _valueTypes.indexOf(t) >= 0) {
            if (isHysteresis) {
                f.constMaxValueToCompareWith = valueField1.storedValue
                f.constMinValueToCompareWith = valueField2.storedValue
            } else {
                f.constValueToCompareWith = valueField1.storedValue
            }
        }
        if (isAddNew)
            _linkIntoParent()
        pdm.functionsHasChanges = true
        editor.onAccepted()
    }

    function _linkIntoParent() {
        var E = VelmoEnums
        var id = thisFunctionId
        if (isPwmModeActive) {
            var out = pdm.outputs[parentOutput]
            out.pwmFunctionsOrder = LogicChannels.withEntry(out.pwmFunctionsOrder, functionDutyIndex, id)
            out.pwmFunctionsActiveBits = Number(out.pwmFunctionsActiveBits) | (1 << functionDutyIndex)
            pdm.outputsHasChanges = true
        } else if (functionParent === E.FunctionParent_PdmOutput
                   || functionParent === E.FunctionParent_PdmGlobalFunction) {
            var isOutput = functionParent === E.FunctionParent_PdmOutput
            var owner = isOutput ? pdm.outputs[parentOutput] : pdm.functions[parentGlobalFunction]
            owner.functionsOrder = LogicChannels.withEntry(owner.functionsOrder, parentFunctionsCount, id)
            owner.functionsCount = parentFunctionsCount + 1
            // The new condition joins the one above it with AND.
            if (parentFunctionsCount > 0)
                owner.operatorsBetweenFunctions = Number(owner.operatorsBetweenFunctions) | (1 << (parentFunctionsCount - 1))
            if (isOutput)
                pdm.outputsHasChanges = true
        } else if (functionParent === E.FunctionParent_PdmKeypad) {
            var pad = pdm.keypads[parentKeypad]
            var b = parentKeypadButtonIndex
            if (parentKeypadButtonColor === "red") {
                pad.redFunctionsActiveBits = Number(pad.redFunctionsActiveBits) | (1 << b)
                pad.ledRedFunction = LogicChannels.withEntry(pad.ledRedFunction, b, id)
            } else if (parentKeypadButtonColor === "green") {
                pad.greenFunctionsActiveBits = Number(pad.greenFunctionsActiveBits) | (1 << b)
                pad.ledGreenFunction = LogicChannels.withEntry(pad.ledGreenFunction, b, id)
            } else if (parentKeypadButtonColor === "blue") {
                pad.blueFunctionsActiveBits = Number(pad.blueFunctionsActiveBits) | (1 << b)
                pad.ledBlueFunction = LogicChannels.withEntry(pad.ledBlueFunction, b, id)
            }
            pdm.keypadsHasChanges = true
        } else if (isMasterSwitch) {
            pdm.other.masterShutdownFunctionId = id
            pdm.other.pdmOtherSettingConfigBits = Number(pdm.other.pdmOtherSettingConfigBits)
                    | (1 << E.PdmOtherSettingsConfigBits_isMasterShutdownFunctionEnabled)
            pdm.otherHasChanges = true
        }
    }

    Connections {
        target: editor.saveButton
        function onClicked() { editor.save() }
    }
    Connections {
        target: App.kernel
        function onNewConfigDownloadedFromVelmo() { editor.newConfigDownloadedFromDevice() }
    }
    function newConfigDownloadedFromDevice() { destroyBasicDialog() }

    Component.onCompleted: {
        backgroundItem.color = "#D9D8DE"
        backgroundItem.radius = 10 * _s
        updateBackgroundItemSize()
        updateAll()
        flick.scrollbar.color = "#2385b2"
    }

    ListModel { id: typeModel }
    ListModel { id: sourceModel }
    ListModel { id: opModel }
    ListModel {
        id: edgeModel
        ListElement { text: "По заднему фронту" }
        ListElement { text: "По переднему фронту" }
    }
    ListModel {
        id: timeUnitModel
        ListElement { text: "в секундах" }
        ListElement { text: "в минутах" }
    }
    ListModel {
        id: noYesModel
        ListElement { text: "Нет" }
        ListElement { text: "Да" }
    }
    ListModel {
        id: offOnModel
        ListElement { text: "Выкл" }
        ListElement { text: "Вкл" }
    }

    // A compare value: whole, or two decimals stored in hundredths. An entry
    // outside 0..maxPossibleValue is shown in red and not taken.
    component ValueField: FloatTextField {
        id: vf
        // The value a save stores (hundredths when two decimals are shown).
        property int storedValue: 0
        function show(stored) {
            var scale = editor.isFloatValue ? 100 : 1
            var v = Math.min(Number(stored) / scale, editor.maxPossibleValue)
            enabled = false
            floatValue = v
            text = valueText(v, floatDec)
            storedValue = Math.round(v * scale)
            enabled = true
        }
        width: editor.backgroundItem.width * 0.3
        height: AppStyle.comboHeight
        floatDec: editor.isFloatValue ? 2 : 0
        floatFrom: 0
        floatTo: editor.maxPossibleValue
        floatValue: 0
        onValidFloatEntered: storedValue = Math.round(floatValue * (editor.isFloatValue ? 100 : 1))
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
        contentHeight: Math.max(600 * editor._s, grid.height + 40 * editor._s)

        Grid {
            id: grid
            x: (flick.width - width) / 2 - 20 * editor._s
            columns: 2
            columnSpacing: 30 * editor._s
            rowSpacing: 20 * editor._s
            verticalItemAlignment: Grid.AlignVCenter

            RowLabel { text: "Выберите тип источника" }
            MyComboBox {
                id: typeBox
                width: editor.backgroundItem.width * 0.4
                model: typeModel
                onActivated: (index) => editor.channelTypeChanged(editor._typeAt(index), false)
            }

            RowLabel { id: sourceLabelText; text: "Выберите источник"; visible: editor.hasSources }
            MyComboBox {
                id: sourceBox
                width: typeBox.width
                model: sourceModel
                visible: editor.hasSources
                onActivated: editor.loadCompareValues()
            }

            RowLabel { text: "выберите оператор условия"; visible: editor.hasSources }
            MyComboBox {
                id: operatorBox
                width: typeBox.width
                model: opModel
                visible: editor.hasSources
                onActivated: editor.operatorChanged()
            }

            RowLabel { text: " "; visible: editor.showsEdge }
            Row {
                visible: editor.showsEdge
                spacing: 10 * editor._s
                MyComboBox {
                    id: edgeBox
                    width: typeBox.width - 10 * editor._s - AppStyle.comboHeight
                    model: edgeModel
                    enabled: true
                }
                InfoButton {
                    onClicked: editor._showInfo("Передний фронт (\"По переднему фронту\") - это изменение сигнала из состояния 0 в состояние 1, "
                                                + "например нажатие кнопки.\n\nЗадний фронт (\"По заднему фронту\") - это изменение сигнала "
                                                + "из состояния 1 в состояние 0, например отпускание кнопки.\n\n"
                                                + "Подробнее: справочники по цифровой электронике, раздел \"фронт сигнала\"")
                }
            }

            RowLabel { text: " "; visible: false }
            MyComboBox {
                id: timeUnitBox
                width: typeBox.width
                model: timeUnitModel
                enabled: true
                visible: false
            }

            RowLabel {
                id: memoryLabelText
                visible: editor.isToggle
                textFormat: Text.StyledText
                text: "Запоминать состояние" + ((App.kernel.velmoStatus > 0 && App.kernel.deviceId === VelmoEnums.Device_Rokta
                                                  && !App.kernel.IsPdmEeepromOk)
                                                 ? "<br><font color='#FF0000'>не доступно в данном PDM</font>" : "")
            }
            Row {
                visible: editor.isToggle
                spacing: 10 * editor._s
                MyComboBox {
                    id: memoryBox
                    width: typeBox.width - 10 * editor._s - AppStyle.comboHeight
                    model: noYesModel
                    enabled: true
                    onCurrentIndexChanged: if (currentIndex === 1) startBox.currentIndex = 0
                }
                InfoButton {
                    onClicked: editor._showInfo("Устроства Rokta выпущенные во второй половине 2019 года и имееющие серийный номер 100+, "
                                                + "имеют возможность сохранять состояние счетчиков и переключателей, между циклами питания")
                }
            }

            RowLabel { text: "Состояние при старте PDM"; visible: editor.isToggle }
            MyComboBox {
                id: startBox
                width: typeBox.width
                model: offOnModel
                visible: editor.isToggle
                enabled: memoryBox.currentIndex === 0
            }

            RowLabel {
                id: valueLabelText
                visible: editor.hasSources && (editor.isValueCompare || editor.isHysteresis)
                text: editor.isHysteresis ? "Активный если > чем" : "значение для сравнения"
            }
            ValueField {
                id: valueField1
                visible: editor.hasSources && (editor.isValueCompare || editor.isHysteresis)
            }

            RowLabel { text: "Не активный если < чем"; visible: editor.hasSources && editor.isHysteresis }
            ValueField {
                id: valueField2
                visible: editor.hasSources && editor.isHysteresis
            }

            RowLabel {
                id: onDelayLabelText
                visible: editor.showsOnDelay
                text: (editor.isFlash || editor.isPulse) ? "Время активности" : "Задержка включения"
            }
            MySpinBox {
                id: onDelayBox
                visible: editor.showsOnDelay
                minimumValue: editor.onDelayMinimum
                maximumValue: 60000
                spinStepSize: 100
                value: 0
                pseudoFloat: true
                precision: 1000
                units: timeUnitBox.currentIndex === 1 ? "мин" : "сек"
            }

            RowLabel {
                id: offDelayLabelText
                visible: editor.showsOffDelay
                text: editor.isFlash ? "Время не активности" : "Задержка выключения"
            }
            MySpinBox {
                id: offDelayBox
                visible: editor.showsOffDelay
                minimumValue: 0
                maximumValue: 60000
                spinStepSize: 100
                value: 0
                pseudoFloat: true
                precision: 1000
                units: timeUnitBox.currentIndex === 1 ? "мин" : "сек"
            }

            RowLabel { text: "Инвертировать результат"; visible: editor.showsInvert }
            MyComboBox {
                id: invertBox
                width: typeBox.width
                model: noYesModel
                enabled: true
                visible: editor.showsInvert
            }
        }
    }
}
