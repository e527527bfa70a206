.pragma library
.import VELMO 1.0 as Velmo

// The channel lists of the logic editors: for a source type, the rows the
// condition and counter editors offer, each [text, channel value]. Reads
// the power module's settings object (inputs, outputs, functions, keypads,
// customCan) passed in; a missing entry gives an empty name, never a script
// error.

var E = Velmo.VelmoEnums

var PdmInputs = 20
var PdmOutputs = 30
var KeypadButtons = 16

function isKeypadButtons(t) { return t >= E.ChannelType_Keypad1 && t <= E.ChannelType_Keypad4 }
function isKeypadInputs(t) { return t >= E.ChannelType_Keypad1_AddInputs && t <= E.ChannelType_Keypad4_AddInputs }
function isKeypadAdc(t) { return t >= E.ChannelType_Keypad1_AddADCInputs && t <= E.ChannelType_Keypad4_AddADCInputs }
function isOutputList(t) {
    return t === E.ChannelType_PdmOutputState || t === E.ChannelType_OutputCurrent
        || t === E.ChannelType_OutputOvercurrentFlag || t === E.ChannelType_OutputFaultFlag
}

function bit(value, n) { return ((Number(value) >>> n) & 1) === 1 }

function nameOf(list, index, prop) {
    var item = (list && index < list.length) ? list[index] : null
    if (item === null || item === undefined)
        return ""
    var value = prop ? item[prop] : item
    return value === undefined || value === null ? "" : String(value)
}

// The slots of the pool carrying configuration bit bitNum, in slot order,
// by name; skip is a slot left out (-1 for none).
function slotRows(pdm, bitNum, skip) {
    var rows = []
    var functions = pdm ? pdm.functions : []
    for (var i = 0; i < functions.length; ++i) {
        if (i !== skip && functions[i] && bit(functions[i].configBits, bitNum))
            rows.push([nameOf(functions, i, "functionName"), i])
    }
    return rows
}

// Rows of a type; an empty list for a type without one (sensor data is
// built by the condition editor, which knows the dash and the kernel).
// skipGlobal: a global function left out of the "Глобальная функция" list.
function channelRows(pdm, t, skipGlobal) {
    var rows = []
    var i = 0
    if (!pdm)
        return rows
    if (t === E.ChannelType_Doz124LogicInput || t === E.ChannelType_Doz124AnalogInput) {
        for (i = 0; i < PdmInputs; ++i) {
            var input = pdm.inputs[i]
            var off = t === E.ChannelType_Doz124LogicInput && input && Number(input.config) === 0
            rows.push(["Вход #" + (i + 1) + " " + nameOf(pdm.inputs, i, "inputName") + (off ? " - не активирован" : ""), i])
        }
    } else if (isOutputList(t)) {
        for (i = 0; i < PdmOutputs; ++i)
            rows.push(["Выход #" + (i + 1) + " " + nameOf(pdm.outputs, i, "outputName"), i])
    } else if (t === E.ChannelType_Constant) {
        rows = [["Константа Нет", 0], ["Постоянная", 1]]
    } else if (t === E.ChannelType_GlobalCounter) {
        rows = slotRows(pdm, E.FunctionIsCounter, -1)
    } else if (t === E.ChannelType_GlobalFunction) {
        rows = slotRows(pdm, E.FunctionIsGlobal, skipGlobal === undefined ? -1 : skipGlobal)
    } else if (t === E.ChannelType_PdmData) {
        rows = [["Температура", E.PdmData_InternalTemp], ["Общий ток", E.PdmData_TotalCurrent],
                ["Напряжение", E.PdmData_BattVoltage], ["Есть ли связь с Velmo", E.PdmData_IsVelmoOnline_PdmFlag],
                ["Есть ли связь с ECU", E.PdmData_IsEcuOnline_PdmFlag]]
    } else if (t === E.ChannelType_CanbusInData || t === E.ChannelType_CanbusDigitalInput) {
        var can = pdm.customCan
        var list = can ? (t === E.ChannelType_CanbusInData ? can.canAnalogInputs : can.canDigitalInputs) : []
        var head = t === E.ChannelType_CanbusInData ? "Данные #" : "Вход #"
        for (i = 0; i < list.length; ++i)
            rows.push([head + (i + 1) + " " + nameOf(list, i, "inputName"), i])
    } else if (isKeypadButtons(t)) {
        var pad = pdm.keypads[t - E.ChannelType_Keypad1]
        for (i = 0; i < KeypadButtons; ++i)
            rows.push(["Кнопка #" + (i + 1) + " " + nameOf(pad ? pad.buttonsNames : [], i), i])
    } else if (isKeypadInputs(t)) {
        var padIn = pdm.keypads[t - E.ChannelType_Keypad1_AddInputs]
        for (i = 0; i < KeypadButtons; ++i)
            rows.push(["Доп. вход #" + (i + 1) + " " + nameOf(padIn ? padIn.doz124InputsNames : [], i), i])
    } else if (isKeypadAdc(t)) {
        var padAdc = pdm.keypads[t - E.ChannelType_Keypad1_AddADCInputs]
        for (i = 16; i < 20; ++i)
            rows.push(["Вход #" + (i + 1) + " " + nameOf(padAdc ? padAdc.doz124InputsNames : [], i), i])
    }
    return rows
}

// The text of a type row for a stored type that an editor's type list does
// not offer: the row keeps the type so that a save writes it back.
function extraTypeText(t) {
    if (isKeypadInputs(t))
        return "Кейпад " + (t - E.ChannelType_Keypad1_AddInputs + 1) + ", доп. входы"
    if (isKeypadAdc(t))
        return "Кейпад " + (t - E.ChannelType_Keypad1_AddADCInputs + 1) + ", аналоговые входы"
    if (t === E.ChannelType_OutputOvercurrentFlag)
        return "Флаг перегрузки выхода PDM"
    if (t === E.ChannelType_OutputFaultFlag)
        return "Флаг ошибки выхода PDM"
    if (t === E.ChannelType_GlobalFunction)
        return "Глобальная функция"
    return "Тип источника #" + t
}

// Fills a list model with rows {text, channelTypeIndex, disabled} from
// [text, type, disabled] entries, plus a row for stored when it is not
// among them (stored < 0: none).
function fillTypeModel(model, rows, stored) {
    model.clear()
    var found = false
    for (var i = 0; i < rows.length; ++i) {
        model.append({ text: rows[i][0], channelTypeIndex: rows[i][1], disabled: rows[i][2] === true })
        found = found || rows[i][1] === stored
    }
    if (stored >= 0 && !found)
        model.append({ text: extraTypeText(stored), channelTypeIndex: stored, disabled: false })
}

// Fills a list model with rows {text, <role>} from [text, value] entries.
function fillModel(model, rows, role) {
    model.clear()
    for (var i = 0; i < rows.length; ++i) {
        var row = { text: rows[i][0] }
        row[role] = rows[i][1]
        model.append(row)
    }
}

// The first row of model whose role equals value, or -1.
function rowOf(model, role, value) {
    for (var i = 0; i < model.count; ++i) {
        if (model.get(i)[role] === value)
            return i
    }
    return -1
}

// A copy of a byte list (as numbers) with entry index set to value.
function withEntry(list, index, value) {
    var copy = []
    for (var i = 0; i < list.length; ++i)
        copy.push(Number(list[i]))
    copy[index] = value
    return copy
}

// The keypad rows "Кейпад 1" .. "Кейпад 4" with their name suffix.
function keypadTypeRows(pdm, keypadName) {
    var rows = []
    for (var k = 0; k < 4; ++k)
        rows.push(["Кейпад " + (k + 1) + keypadName(k, pdm ? pdm.keypads : []), E.ChannelType_Keypad1 + k])
    return rows
}
