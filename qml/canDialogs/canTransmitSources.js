.pragma library
.import VELMO 1.0 as Velmo
.import "../utils/logicChannels.js" as Channels
.import "../utils/logicTexts.js" as Texts

// What a data item of a transmitted CAN message can send: the channel types
// each device offers, the channels of a type and the names shown for types
// and sources. Pure functions over the objects passed in.

var E = Velmo.VelmoEnums

var SensorSlots = 32
var MissingSource = "(нет источника)"

function hasFunctionWith(functions, bitNum) {
    for (var i = 0; i < functions.length; ++i) {
        if (functions[i] && Channels.bit(functions[i].configBits, bitNum))
            return true
    }
    return false
}

// Type rows [text, type] for a device; functions: the power module's pool.
function typeRows(isPdm, functions) {
    if (!isPdm) {
        return [["Velmo: Данные показателей", E.ChannelType_VelmoCanSensorsData],
                ["Velmo: Цифровые входы", E.ChannelType_VelmoInputsState],
                ["Константа", E.ChannelType_Constant]]
    }
    var rows = [["Цифровые входы PDM", E.ChannelType_Doz124LogicInput],
                ["Состояние выходов PDM", E.ChannelType_PdmOutputState],
                ["Ток выхода PDM", E.ChannelType_OutputCurrent],
                ["Флаг перегрузки выхода PDM", E.ChannelType_OutputOvercurrentFlag],
                ["Флаг ошибки выхода PDM", E.ChannelType_OutputFaultFlag],
                ["Константа", E.ChannelType_Constant]]
    if (hasFunctionWith(functions || [], E.FunctionIsCounter))
        rows.push(["Счетчики", E.ChannelType_GlobalCounter])
    if (hasFunctionWith(functions || [], E.FunctionIsGlobal))
        rows.push(["Глобальная функция", E.ChannelType_GlobalFunction])
    rows.push(["Данные PDM", E.ChannelType_PdmData],
              ["Velmo: Данные показателей", E.ChannelType_VelmoCanSensorsData],
              ["Данные ECU", E.ChannelType_ECU_CanData],
              ["Кейпад 1", E.ChannelType_Keypad1], ["Кейпад 2", E.ChannelType_Keypad2],
              ["Кейпад 3", E.ChannelType_Keypad3], ["Кейпад 4", E.ChannelType_Keypad4])
    return rows
}

function sensorRows(sensors, customSensors) {
    var rows = []
    var i = 0
    for (i = 1; i < Math.min(sensors.length, SensorSlots); ++i) {
        var s = sensors[i]
        if (s && (s.enable || Number(s.sensorID) === E.EngineRpm_index))
            rows.push([String(s.sensorName), Number(s.sensorID)])
    }
    for (i = 0; i < Math.min(customSensors.length, SensorSlots); ++i) {
        var c = customSensors[i]
        if (c && c.enable)
            rows.push([String(c.sensorName), Number(c.sensorID)])
    }
    return rows
}

function ecuRows(sensors, protocol) {
    var rows = []
    if (!(Number(protocol) > 0))
        return rows
    for (var i = 1; i < Math.min(sensors.length, SensorSlots); ++i) {
        var s = sensors[i]
        var support = s ? s.ecuProtocolsSupport : []
        var found = false
        for (var k = 0; support && k < support.length; ++k)
            found = found || Number(support[k]) === Number(protocol)
        if (found)
            rows.push([String(s.sensorName), Number(s.sensorID)])
    }
    return rows
}

// Channel rows [text, channel] of a type. sources: { pdm, dash, di } with
// the power module's and the dash's settings objects and the dash's pin
// labels of its digital inputs.
function channelRows(type, sources) {
    var pdm = sources.pdm
    var dash = sources.dash
    var rows = []
    if (type === E.ChannelType_Doz124LogicInput) {
        for (var i = 0; i < Channels.PdmInputs; ++i)
            rows.push(["Вход #" + (i + 1) + " " + Channels.nameOf(pdm ? pdm.inputs : [], i, "inputName"), i])
    } else if (type === E.ChannelType_Constant) {
        rows = []
    } else if (type === E.ChannelType_VelmoCanSensorsData) {
        rows = dash ? sensorRows(dash.sensors, dash.customSensors) : []
    } else if (type === E.ChannelType_ECU_CanData) {
        rows = dash && pdm ? ecuRows(dash.sensors, pdm.other.ecuProtocol) : []
    } else if (type === E.ChannelType_VelmoInputsState) {
        var di = sources.di || []
        for (var n = 0; n < di.length; ++n) {
            if (n !== 1 && n !== 2)
                rows.push(["Пин " + di[n] + ", вход #" + (n + 1), n])
        }
    } else if (Channels.isOutputList(type) || type === E.ChannelType_PdmData || Channels.isKeypadButtons(type)
               || type === E.ChannelType_GlobalFunction || type === E.ChannelType_GlobalCounter) {
        rows = Channels.channelRows(pdm, type)
    }
    return rows
}

// The name of a type in item descriptions; "" for a type without one.
function typeName(type) {
    switch (Number(type)) {
    case E.ChannelType_DisabledFunction: return "Нет"
    case E.ChannelType_Doz124LogicInput: return "PDM: Цифровые входы"
    case E.ChannelType_Doz124AnalogInput: return "PDM: Аналоговые входы"
    case E.ChannelType_PdmOutputState: return "PDM: Состояние выходов"
    case E.ChannelType_OutputCurrent: return "PDM: Ток выхода"
    case E.ChannelType_OutputOvercurrentFlag: return "PDM: Флаг перегрузки выхода"
    case E.ChannelType_OutputFaultFlag: return "PDM: Флаг ошибки выхода"
    case E.ChannelType_Constant: return "Константа"
    case E.ChannelType_GlobalCounter: return "PDM: Счетчики"
    case E.ChannelType_GlobalFunction: return "PDM: Глобальная функция"
    case E.ChannelType_PdmData: return "PDM: Данные PDM"
    case E.ChannelType_VelmoCanSensorsData: return "Velmo: Данные показателей"
    case E.ChannelType_ECU_CanData: return "Данные ECU"
    case E.ChannelType_VelmoInputsState: return "Velmo: Цифровые входы"
    case E.ChannelType_VelmoOutputsState: return "Velmo: Состояние выходов"
    case E.ChannelType_VelmoCanbusDigitalInput: return "Velmo: CAN Цифровые входы"
    }
    if (Channels.isKeypadButtons(Number(type)))
        return "Кейпад " + (Number(type) - E.ChannelType_Keypad1 + 1)
    return ""
}

// The source text of an item, escaped for rich text: the constant's value,
// else the window's channel name; a sensor the kernel does not know gives a
// placeholder.
function sourceText(item, kernel, channelName) {
    var type = Number(item.inChannelType)
    if (type === E.ChannelType_Constant)
        return String(item.constantData)
    if ((type === E.ChannelType_VelmoCanSensorsData || type === E.ChannelType_ECU_CanData)
            && Texts.sensorOf(kernel, item.inChannel) === null)
        return MissingSource
    return Texts.htmlEscaped(channelName(type, Number(item.inChannel)))
}
