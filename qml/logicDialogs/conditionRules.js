.pragma library
.import VELMO 1.0 as Velmo
.import "../utils/logicChannels.js" as LogicChannels

// What the condition editor offers: the source types of a parent, the
// operators of a source type and their texts, and the types whose compare
// values a save keeps.

var E = Velmo.VelmoEnums

var operatorTexts = (function() {
    var t = {}
    t[E.IfTrue] = "Если да(активный)"
    t[E.IfFalse] = "Если нет(не активный)"
    t[E.IfToggle] = "Переключатель, циклический выбор(2 положения)"
    t[E.IfFlash] = "Переключение, мигание(по времени)"
    t[E.IfPulse] = "Импульс"
    t[E.IfEqual] = "Если равно"
    t[E.IfNotEqual] = "Если не равно"
    t[E.IfLessThan] = "Если меньше"
    t[E.IfLessThanOrEqual] = "Если меньше или равно"
    t[E.IfGreaterThan] = "Если больше"
    t[E.IfGreaterThanOrEqual] = "Если больше или равно"
    t[E.IfHysteresis] = "Гистерезис"
    return t
})()
var switchOps = [E.IfTrue, E.IfFalse, E.IfToggle, E.IfFlash, E.IfPulse]
var compareOps = [E.IfEqual, E.IfNotEqual, E.IfLessThan, E.IfLessThanOrEqual, E.IfGreaterThan, E.IfGreaterThanOrEqual]
// Types whose compare values a save keeps.
var valueTypes = [E.ChannelType_ECU_CanData, E.ChannelType_VelmoCanSensorsData, E.ChannelType_OutputCurrent,
                  E.ChannelType_Doz124AnalogInput, E.ChannelType_Keypad1_AddADCInputs, E.ChannelType_Keypad2_AddADCInputs,
                  E.ChannelType_Keypad3_AddADCInputs, E.ChannelType_Keypad4_AddADCInputs, E.ChannelType_PdmData,
                  E.ChannelType_CanbusInData, E.ChannelType_GlobalCounter]

// The type list rows [text, type(, flag)] of a parent kind.
function typeRows(isMasterSwitch, pdm, keypadName) {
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
    return rows.concat(LogicChannels.keypadTypeRows(pdm, keypadName))
}

// The operators a source type offers.
function operatorRows(t) {
    var hyst = [E.IfHysteresis]
    if (t === E.ChannelType_Doz124LogicInput || t === E.ChannelType_GlobalFunction
            || t === E.ChannelType_CanbusDigitalInput || LogicChannels.isKeypadButtons(t) || LogicChannels.isKeypadInputs(t))
        return switchOps
    if (t === E.ChannelType_PdmOutputState)
        return [E.IfTrue, E.IfFalse, E.IfFlash, E.IfPulse]
    if (t === E.ChannelType_OutputOvercurrentFlag || t === E.ChannelType_OutputFaultFlag || t === E.ChannelType_Constant)
        return [E.IfTrue, E.IfFalse, E.IfFlash]
    if (t === E.ChannelType_GlobalCounter)
        return compareOps
    if (t === E.ChannelType_PdmData)
        return [E.IfTrue, E.IfFalse].concat(compareOps, hyst)
    if (t === E.ChannelType_Doz124AnalogInput || t === E.ChannelType_OutputCurrent
            || t === E.ChannelType_VelmoCanSensorsData || t === E.ChannelType_ECU_CanData
            || t === E.ChannelType_CanbusInData || LogicChannels.isKeypadAdc(t))
        return compareOps.concat(hyst)
    // A type kept from elsewhere: every operator the editor knows.
    return switchOps.concat(compareOps, hyst)
}

function operatorText(op, t) {
    if (t === E.ChannelType_Constant && op === E.IfTrue)
        return "ВСЕГДА да(активный)"
    if (t === E.ChannelType_Constant && op === E.IfFalse)
        return "ВСЕГДА нет(не активный)"
    return operatorTexts[op]
}

// The dash's sensors offered as a source, rows [name, id]: enabled built-in
// sensors 1..31 and custom sensors, or the built-in sensors of the power
// module's ECU protocol. A stored sensor (own >= 0) is always offered, under
// ownText(own) when the lists do not hold it.
function sensorRows(dash, protocol, isEcu, own, ownText) {
    var rows = []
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
    if (own >= 0) {
        var found = false
        for (i = 0; i < rows.length; ++i)
            found = found || rows[i][1] === own
        if (!found)
            rows.push([ownText(own), own])
    }
    return rows
}
