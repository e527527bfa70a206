.pragma library
.import VELMO 1.0 as Velmo

// Names of keypad slots and logic input channels, and the descriptions of
// the power module's logic functions (conditions, global functions and
// counters). Pure functions: everything they read comes in as arguments,
// so the main window forwards to them with its settings objects and the
// kernel, and they run without a window.
//
//   pdm     the power module's settings object (functions, inputs, outputs,
//           keypads, customCan)
//   kernel  anything with getSensor(id) returning a sensor object
//           (sensorName, isFloat) or null
//
// Every index is checked against the list it reads: an entry that does not
// exist is named MissingName instead of raising a script error, and a
// sensor the kernel does not find has no name.

var E = Velmo.VelmoEnums

var MissingName = "?"

var UpArrow = "\u2B06"
var DownArrow = "\u2B07"

// ---- small helpers ---------------------------------------------------------

function toInt(value) {
    var n = Number(value)
    return (isFinite(n) && Math.floor(n) === n) ? n : NaN
}

// Entry index of list, or undefined when list or index does not give one.
function entryAt(list, index) {
    if (list === undefined || list === null)
        return undefined
    var i = toInt(index)
    var length = Number(list.length)
    if (isNaN(i) || i < 0 || !(i < length))
        return undefined
    var item = list[i]
    return item === null ? undefined : item
}

// Text of entry index of list (property prop of it when given), as stored;
// MissingName when there is no such entry.
function nameAt(list, index, prop) {
    var item = entryAt(list, index)
    if (item === undefined)
        return MissingName
    var value = prop ? item[prop] : item
    return (value === undefined || value === null) ? MissingName : String(value)
}

// n of a channel: its index + 1.
function channelNumber(channel) {
    return isNaN(channel) ? MissingName : String(channel + 1)
}

function bit(value, number) {
    return ((Number(value) >>> number) & 1) === 1
}

function configBit(f, number) {
    return bit(f.configBits, number)
}

function htmlEscaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

// An integer divided by 10^decimals, with two decimals, a half rounded up.
function scaled(value, decimals) {
    var v = toInt(value)
    if (isNaN(v))
        return MissingName
    var negative = v < 0
    if (negative)
        v = -v
    var hundredths = decimals === 3 ? Math.floor((v + 5) / 10) : v
    var fraction = hundredths % 100
    return (negative ? "-" : "") + Math.floor(hundredths / 100) + "." + (fraction < 10 ? "0" : "") + fraction
}

function thousandths(value) { return scaled(value, 3) }
function hundredths(value) { return scaled(value, 2) }

function keypadSlotOf(pdm, type, firstType) {
    return entryAt(pdm ? pdm.keypads : undefined, type - firstType)
}

function sensorOf(kernel, id) {
    if (!kernel || typeof kernel.getSensor !== "function")
        return null
    var sensorId = toInt(id)
    if (isNaN(sensorId) || sensorId < 0 || sensorId > 255)
        return null
    var sensor = kernel.getSensor(sensorId)
    return sensor ? sensor : null
}

function sensorName(kernel, id) {
    var sensor = sensorOf(kernel, id)
    if (!sensor || sensor.sensorName === undefined || sensor.sensorName === null)
        return ""
    return String(sensor.sensorName)
}

function pdmDataName(index) {
    switch (toInt(index)) {
    case E.PdmData_InternalTemp: return "Температура"
    case E.PdmData_TotalCurrent: return "Общий ток"
    case E.PdmData_BattVoltage: return "Напряжение"
    case E.PdmData_IsVelmoOnline_PdmFlag: return "CAN Velmo"
    case E.PdmData_IsEcuOnline_PdmFlag: return "CAN ECU"
    default: return ""
    }
}

function isKeypadButtons(type) { return type >= E.ChannelType_Keypad1 && type <= E.ChannelType_Keypad4 }
function isKeypadInputs(type) { return type >= E.ChannelType_Keypad1_AddInputs && type <= E.ChannelType_Keypad4_AddInputs }
function isKeypadAdc(type) { return type >= E.ChannelType_Keypad1_AddADCInputs && type <= E.ChannelType_Keypad4_AddADCInputs }

// "k кейпад, <what> #n(<name>)" for the keypad channel groups.
function keypadChannelText(pdm, type, channel) {
    var first, what, names
    if (isKeypadButtons(type)) {
        first = E.ChannelType_Keypad1; what = " кейпад, кнопка #"; names = "buttonsNames"
    } else if (isKeypadInputs(type)) {
        first = E.ChannelType_Keypad1_AddInputs; what = " кейпад, цифровой вход #"; names = "doz124InputsNames"
    } else {
        first = E.ChannelType_Keypad1_AddADCInputs; what = " кейпад, аналоговый вход #"; names = "doz124InputsNames"
    }
    var slot = keypadSlotOf(pdm, type, first)
    var name = slot === undefined ? MissingName : nameAt(slot[names], channel)
    return (type - first + 1) + what + channelNumber(channel) + "(" + name + ")"
}

// ---- keypad catalogue and channel names ------------------------------------

// Suffix for keypad slot k of the list settings: empty, " -> нет" for a slot
// that holds no keypad, or " -> " and the catalogue's short name of its
// model. catalogue is the keypad model list (count and get(row)).
function getKeypadName(k, settings, catalogue) {
    var slot = entryAt(settings, k)
    if (slot === undefined)
        return ""
    if ((Number(slot.keypadConfigBits) & 0x05) === 0)
        return " -> нет"
    var rows = (catalogue && typeof catalogue.get === "function") ? toInt(catalogue.count) : NaN
    for (var i = 0; i < rows; ++i) {
        var row = catalogue.get(i)
        if (row && Number(row.idd) === Number(slot.keypadType))
            return " -> " + row.shortName
    }
    return ""
}

// Short name of logic input channel (inChannelType, inChannel); "--" for a
// channel type without a name. Names come from the power module's lists.
function getChannelName(inChannelType, inChannel, pdm, kernel) {
    var type = toInt(inChannelType)
    var channel = toInt(inChannel)
    var n = channelNumber(channel)
    var can = pdm ? pdm.customCan : undefined
    switch (type) {
    case E.ChannelType_Doz124LogicInput:
    case E.ChannelType_Doz124AnalogInput:
        return "PDM: вход #" + n + "(" + nameAt(pdm ? pdm.inputs : undefined, channel, "inputName") + ")"
    case E.ChannelType_CanbusDigitalInput:
        return "PDM: вход CAN #" + n + "(" + nameAt(can ? can.canDigitalInputs : undefined, channel, "inputName") + ")"
    case E.ChannelType_CanbusInData:
        return "PDM: Данные CAN #" + n + "(" + nameAt(can ? can.canAnalogInputs : undefined, channel, "inputName") + ")"
    case E.ChannelType_PdmOutputState:
        return "PDM: выход #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_OutputCurrent:
        return "PDM: ток вых. #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_OutputOvercurrentFlag:
        return "PDM: флаг перегрузки вых. #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_OutputFaultFlag:
        return "PDM: флаг ошибки вых. #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_Constant:
        return channel !== 0 ? "КОНСТАНТА ВСЕГДА" : "КОНСТАНТА НИКОГДА"
    case E.ChannelType_GlobalFunction:
        return "PDM: результат функции " + nameAt(pdm ? pdm.functions : undefined, channel, "functionName")
    case E.ChannelType_GlobalCounter:
        return "PDM: значение счетчика (" + nameAt(pdm ? pdm.functions : undefined, channel, "functionName") + ")"
    case E.ChannelType_VelmoCanSensorsData:
        return "Velmo: " + sensorName(kernel, channel)
    case E.ChannelType_ECU_CanData:
        return "ECU: " + sensorName(kernel, channel)
    case E.ChannelType_VelmoInputsState:
        return "Velmo: цифровой вход #" + n
    case E.ChannelType_VelmoOutputsState:
        return "Velmo: состояние выхода #" + n
    case E.ChannelType_PdmData:
        return "PDM: " + pdmDataName(channel)
    default:
        if (isKeypadButtons(type) || isKeypadInputs(type) || isKeypadAdc(type))
            return keypadChannelText(pdm, type, channel)
        return "--"
    }
}

// ---- condition descriptions -------------------------------------------------

// Source text S of a state source, or undefined when the type is none.
function stateSourceText(f, pdm) {
    var type = toInt(f.inChannelType)
    var channel = toInt(f.inChannel)
    var n = channelNumber(channel)
    var can = pdm ? pdm.customCan : undefined
    switch (type) {
    case E.ChannelType_Doz124LogicInput:
        return "вход PDM #" + n + "(" + nameAt(pdm ? pdm.inputs : undefined, channel, "inputName") + ")"
    case E.ChannelType_CanbusDigitalInput:
        return "вход PDM CAN #" + n + "(" + nameAt(can ? can.canDigitalInputs : undefined, channel, "inputName") + ")"
    case E.ChannelType_PdmOutputState:
        return "выход PDM #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_OutputOvercurrentFlag:
        return "флаг перегрузки вых. PDM #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_OutputFaultFlag:
        return "флаг ошибки вых. PDM #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")"
    case E.ChannelType_GlobalFunction:
        return "результат функции PDM " + nameAt(pdm ? pdm.functions : undefined, channel, "functionName")
    default:
        if (isKeypadButtons(type) || isKeypadInputs(type))
            return keypadChannelText(pdm, type, channel)
        return undefined
    }
}

function stateSourceTitle(f, pdm) {
    var S = stateSourceText(f, pdm)
    var type = toInt(f.inChannelType)
    var op = toInt(f.conditionOperator)
    var isGlobal = type === E.ChannelType_GlobalFunction
    var isButton = isKeypadButtons(type)
    var isOutputFlag = type === E.ChannelType_OutputOvercurrentFlag || type === E.ChannelType_OutputFaultFlag
    var edge = configBit(f, E.FunctionIsInChannelRisingEdge) ? "по переднему фронту, " : "по заднему фронту, "
    var unit = configBit(f, E.FunctionIsTimeMinutes) ? " мин" : " сек"
    switch (op) {
    case E.IfTrue:
        return S + (isGlobal ? " = ДА" : isButton ? " активна" : " активен")
    case E.IfFalse:
        return S + (isGlobal ? " = НЕТ" : isButton ? " не активна" : " не активен")
    case E.IfToggle:
        if (isOutputFlag || type === E.ChannelType_PdmOutputState)
            return ""
        return "Переключатель(" + edge + S + ")"
    case E.IfFlash:
        return "Переключение, мигание, если " + S + (isGlobal ? " = ДА, (ДА = " : " активен, (ДА = ")
            + thousandths(f.trueDelayHystOrFlash) + unit + ", НЕТ = " + thousandths(f.falseDelayHystOrFlash) + unit + ")"
    case E.IfPulse:
        if (isOutputFlag)
            return ""
        return "Импульс (" + edge + S + ", время импульса = " + thousandths(f.trueDelayHystOrFlash) + unit + ")"
    default:
        return ""
    }
}

// Groups of value sources: how they compare and hysteresis texts read.
var AnalogGroup = 0     // analog input, CAN data, keypad analog input, power-module data
var CurrentGroup = 1    // output current
var CountGroup = 2      // counter value, sensor data

var CompareWords = {}
CompareWords[E.IfEqual] = [", значение равно ", " равен ", " равно "]
CompareWords[E.IfNotEqual] = [", значение не равно ", " не равен ", " не равно "]
CompareWords[E.IfLessThan] = [", значение меньше ", " меньше ", " меньше "]
CompareWords[E.IfLessThanOrEqual] = [", значение меньше или равно ", " меньше или равен ", " меньше или равно "]
CompareWords[E.IfGreaterThan] = [", значение больше ", " больше ", " больше "]
CompareWords[E.IfGreaterThanOrEqual] = [", значение больше или равно ", " больше или равен ", " больше или равно "]

var ShortHysteresis = [" гистерезис, вкл. если > ", ", выкл. если < "]
var LongHysteresis = [" гистерезис, включение если > ", ", выключение если < "]

// { prefix, group, hysteresis, write(value) } of a value source, or
// undefined when the type is none.
function valueSource(f, pdm, kernel) {
    var type = toInt(f.inChannelType)
    var channel = toInt(f.inChannel)
    var n = channelNumber(channel)
    var can = pdm ? pdm.customCan : undefined
    var whole = function (v) { return String(v) }
    var sensor
    switch (type) {
    case E.ChannelType_Doz124AnalogInput:
        return { prefix: "вход PDM #" + n + "(" + nameAt(pdm ? pdm.inputs : undefined, channel, "inputName") + ")",
                 group: AnalogGroup, hysteresis: ShortHysteresis, write: whole }
    case E.ChannelType_CanbusInData:
        return { prefix: "Данные PDM CAN #" + n + "(" + nameAt(can ? can.canAnalogInputs : undefined, channel, "inputName") + ")",
                 group: AnalogGroup, hysteresis: LongHysteresis, write: whole }
    case E.ChannelType_OutputCurrent:
        return { prefix: "ток вых. PDM #" + n + "(" + nameAt(pdm ? pdm.outputs : undefined, channel, "outputName") + ")",
                 group: CurrentGroup, hysteresis: LongHysteresis, write: hundredths }
    case E.ChannelType_GlobalCounter:
        return { prefix: "значение счетчика PDM (" + nameAt(pdm ? pdm.functions : undefined, channel, "functionName") + ")",
                 group: CountGroup, hysteresis: null, write: whole }
    case E.ChannelType_VelmoCanSensorsData:
    case E.ChannelType_ECU_CanData:
        sensor = sensorOf(kernel, channel)
        return { prefix: (type === E.ChannelType_ECU_CanData ? "ECU, " : "Velmo, ") + sensorName(kernel, channel) + ",",
                 group: CountGroup, hysteresis: ShortHysteresis,
                 write: (sensor && sensor.isFloat) ? hundredths : whole }
    case E.ChannelType_PdmData:
        return { prefix: "PDM, " + pdmDataName(channel), group: AnalogGroup, hysteresis: ShortHysteresis,
                 write: channel === E.PdmData_BattVoltage ? hundredths : whole, isPdmData: true }
    default:
        if (isKeypadAdc(type))
            return { prefix: keypadChannelText(pdm, type, channel), group: AnalogGroup,
                     hysteresis: LongHysteresis, write: whole }
        return undefined
    }
}

function valueSourceTitle(source, f) {
    var op = toInt(f.conditionOperator)
    var words = CompareWords[op]
    if (words !== undefined)
        return source.prefix + words[source.group] + source.write(f.constValueToCompareWith)
    if (op === E.IfHysteresis && source.hysteresis)
        return source.prefix + source.hysteresis[0] + source.write(f.constMaxValueToCompareWith)
            + source.hysteresis[1] + source.write(f.constMinValueToCompareWith)
    if (source.isPdmData && op === E.IfTrue)
        return source.prefix + ", если активен"
    if (source.isPdmData && op === E.IfFalse)
        return source.prefix + ", если не активен"
    return source.prefix
}

function constantTitle(f) {
    var always = toInt(f.inChannel) !== 0
    var unit = configBit(f, E.FunctionIsTimeMinutes) ? " мин" : " сек"
    switch (toInt(f.conditionOperator)) {
    case E.IfTrue:
        return always ? "Всегда активен" : "Никогда"
    case E.IfFalse:
        return always ? "Никогда" : "Всегда активен"
    case E.IfFlash:
        return always ? "Постоянное переключение, мигание, (ДА = " + thousandths(f.trueDelayHystOrFlash) + unit
                        + ", НЕТ = " + thousandths(f.falseDelayHystOrFlash) + unit + ")"
                      : "Никогда"
    default:
        return ""
    }
}

function describeSlot(f, pdm, kernel) {
    if (configBit(f, E.FunctionIsCounter))
        return "Счетчик: " + f.functionName
    var title
    var source
    if (toInt(f.inChannelType) === E.ChannelType_Constant)
        title = constantTitle(f)
    else if (stateSourceText(f, pdm) !== undefined)
        title = stateSourceTitle(f, pdm)
    else if ((source = valueSource(f, pdm, kernel)) !== undefined)
        title = valueSourceTitle(source, f)
    else
        title = ""
    if (configBit(f, E.FunctionIsInvert))
        title += " (ИНВЕРТ.)"
    var op = toInt(f.conditionOperator)
    if (op !== E.IfPulse && op !== E.IfFlash && op !== E.IfToggle) {
        if (Number(f.trueDelayHystOrFlash) > 0)
            title += " (" + UpArrow + thousandths(f.trueDelayHystOrFlash) + "с)"
        if (Number(f.falseDelayHystOrFlash) > 0)
            title += " (" + DownArrow + thousandths(f.falseDelayHystOrFlash) + "с)"
    }
    return title
}

// One line of plain text for slot thisFunctionID of pdm.functions (a
// condition, or the title of a counter); MissingName for a slot that does
// not exist.
function getPdmFunctionDescription(thisFunctionID, pdm, kernel) {
    var f = entryAt(pdm ? pdm.functions : undefined, thisFunctionID)
    return f === undefined ? MissingName : describeSlot(f, pdm, kernel)
}

// ---- global functions and counters ----------------------------------------

var MaxGlobalMembers = 16

// Rich text listing the conditions of global function f_id of f_list,
// grouped: AND within square brackets, OR between them. The conditions are
// described from pdm.functions and escaped for rich text.
function getGlobalFuncDescription(f_list, f_id, pdm, kernel) {
    var f = entryAt(f_list, f_id)
    if (f === undefined)
        return MissingName
    if (!configBit(f, E.FunctionIsGlobal))
        return "это не глобальная функция"
    var count = toInt(f.functionsCount)
    if (count === 0)
        return "пустая функция"
    if (!(count > 0 && count <= MaxGlobalMembers))
        return ""
    var members = f.functionsOrder
    var joints = Number(f.operatorsBetweenFunctions)
    var text = "Активна<br><font color='#909090'>Если </font><font color='#000000'>["
    for (var i = 0; i < count; ++i) {
        var memberId = entryAt(members, i)
        text += htmlEscaped(memberId === undefined ? MissingName
                                                   : getPdmFunctionDescription(memberId, pdm, kernel))
        if (i === count - 1)
            break
        if (bit(joints, i))
            text += "<br><font color='#909090'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;И </font>"
        else
            text += "] = ДА</font> <br><br><font color='#909090'>ИЛИ</font> <font color='#000000'>["
    }
    return text + "] = ДА</font>"
}

// Rich text with the limits, start value, sources, resets and override
// slots of counter f_id of f_list. Channel names are escaped for rich text.
function getCounterDescription(f_list, f_id, pdm, kernel) {
    var f = entryAt(f_list, f_id)
    if (f === undefined)
        return MissingName
    var channelName = function (type, channel) {
        return htmlEscaped(getChannelName(type, channel, pdm, kernel))
    }
    var text = "<font color='#909090'>Мин: </font>" + f.constMinValueToCompareWith
        + "<font color='#909090'> Макс: </font>" + f.constMaxValueToCompareWith
        + "<font color='#909090'> значение при старте: </font>"
        + (configBit(f, E.FunctionIsStoreInEeprom) ? "последнее состояние" : String(f.constValueToCompareWith))
    if (toInt(f.inChannelType) !== E.ChannelType_DisabledFunction) {
        text += "<br><font color='#909090'>Увеличение счетчика по </font>"
            + (configBit(f, E.FunctionIsInChannelRisingEdge) ? "переднему фронту, " : "заднему фронту, ")
            + channelName(f.inChannelType, f.inChannel)
            + "<br><font color='#909090'>Сбрасывать на минимум </font>"
            + (configBit(f, E.FunctionIsResetCounterOnMax) ? "ДА" : "НЕТ")
    }
    if (toInt(f.additionalInChannelType) !== E.ChannelType_DisabledFunction) {
        text += "<br><font color='#909090'>Уменьшение счетчика по </font>"
            + (configBit(f, E.FunctionIsAdditionalChannelRisingEdge) ? "переднему фронту, " : "заднему фронту, ")
            + channelName(f.additionalInChannelType, f.additionalInChannel)
            + "<br><font color='#909090'>Сбрасывать на максимум </font>"
            + (configBit(f, E.FunctionIsResetCounterOnMin) ? "ДА" : "НЕТ")
    }
    var types = f.currentStateOveride_InChannelType
    var order = f.functionsOrder
    var bits = Number(f.operatorsBetweenFunctions)
    for (var b = 0; b < 4; ++b) {
        var type = entryAt(types, b)
        if (type === undefined || toInt(type) === E.ChannelType_DisabledFunction)
            continue
        var channel = entryAt(order, b)
        var value = entryAt(order, 4 + b)
        var C = channel === undefined ? MissingName : channelName(type, channel)
        var V = value === undefined ? MissingName : String(value)
        if (bit(bits, 4 + b)) {
            text += "<br>Переназначение, "
                + (bit(bits, b) ? "<font color='#909090'>по</font> заднему фронту, "
                                : " <font color='#909090'>по</font> переднему фронту, ")
                + C + "<font color='#909090'>, Значение: </font>" + V
        } else {
            text += "<br>Блокировка, <font color='#909090'>если </font>" + C + " = "
                + (bit(bits, b) ? "ДА" : "НЕТ") + "<font color='#909090'>, Значение: </font>" + V
        }
    }
    return text
}

// ---- free slots --------------------------------------------------------------

function isFreeSlot(f) {
    return !configBit(f, E.FunctionIsCounter) && !configBit(f, E.FunctionIsGlobal)
        && !configBit(f, E.FunctionIsInternal)
        && toInt(f.inChannelType) === E.ChannelType_DisabledFunction
}

// Index of the first free slot of funcList; when there is none, hands the
// limit notice to notify(text) and returns -1. Claims nothing.
function createNewFuncId(funcList, notify) {
    var length = funcList ? toInt(funcList.length) : 0
    if (isNaN(length))
        length = 0
    for (var i = 0; i < length; ++i) {
        var f = funcList[i]
        if (f && isFreeSlot(f))
            return i
    }
    if (typeof notify === "function")
        notify("Лимит доступного количества функций исчерпан, " + length)
    return -1
}
