.pragma library
.import VELMO 1.0 as Velmo

// The sensor sources page's rules: which rows it lists, which sources a
// sensor is offered, who holds an input, who reads a digital input and the
// calibrations an analog input offers. Pure functions over the settings
// objects passed in.

var E = Velmo.VelmoEnums

// Analog inputs from this number on have a pull-up.
var FirstPullUpInput = 6
var CustomAnalogShown = 20

// Names from the settings go into rich text escaped.
function escapeHtml(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
}

function sensorOf(builtIns, customs, id) {
    if (id > 99)
        return id - 100 < customs.length ? customs[id - 100] : null
    return id < builtIns.length ? builtIns[id] : null
}

// The custom analog sensor a sensor names by its table number, or null
// when the number is past the list.
function customAnalogOf(tables, sensor) {
    var n = sensor ? Number(sensor.analogTableID) : -1
    return n >= 0 && n < tables.length ? tables[n] : null
}

// The rows of the list, in their order: named custom sensors, then the
// built-in ones by analog group.
function rowEntries(builtIns, customs, groups) {
    var rows = []
    for (var c = 0; c < customs.length; ++c) {
        var custom = customs[c]
        if (custom.sensorName !== "")
            rows.push({ title: custom.sensorName, idd: Number(custom.sensorID), imgSrc: custom.icon })
    }
    var hidden = [E.AWD_Indicator_index, E.BatteryVolts_index, E.GPS_Speed_index,
                  E.GSensorX_index, E.GSensorY_index, E.GSensorZ_index]
    var byGroup = []
    for (var g = 0; g < groups; ++g)
        byGroup.push([])
    for (var p = 1; p < builtIns.length; ++p) {
        var s = builtIns[p]
        var id = Number(s.sensorID)
        var group = Number(s.analogGroup)
        if (group >= 0 && group < groups && s.sensorName !== "" && hidden.indexOf(id) < 0)
            byGroup[group].push({ title: s.sensorName, idd: id, imgSrc: s.icon })
    }
    for (var b = 0; b < byGroup.length; ++b)
        rows = rows.concat(byGroup[b])
    return rows
}

// The sources a sensor is offered ({text, channelType}), "Нет(другое)"
// first and "CAN" last; the ECU only when it sends the sensor.
function offeredSources(sensor, id, ecuProtocol, ecuName) {
    var custom = id > 99
    var rpmOrSpeed = id === E.EngineRpm_index || id === E.Speed_index
    var list = [{ text: "Нет(другое)", channelType: E.InputSourceNo }]
    if (!rpmOrSpeed)
        list.push({ text: "Аналоговый датчик", channelType: E.InputSourceAnalog })
    if (rpmOrSpeed || (custom && Number(sensor.analogGroup) === E.AnalogNone))
        list.push({ text: "Импульсный датчик", channelType: E.InputSourceFrequency })
    if (id === E.ExhaustTemp_index || id === E.ExhaustTemp2_index)
        list.push({ text: "EGT CAN модуль", channelType: E.InputSourceEgtModule })
    if (id === E.Gear_index) {
        list.push({ text: "Расчет из скорости и оборотов", channelType: E.InputSourceCalculated })
        list.push({ text: "Цифровые входы", channelType: E.InputSourceDigital_IO })
    }
    var support = sensor.ecuProtocolsSupport
    for (var i = 0; i < support.length; ++i) {
        if (Number(support[i]) === ecuProtocol) {
            list.push({ text: "ECU " + ecuName, channelType: E.InputSourceEcu })
            break
        }
    }
    list.push({ text: "CAN", channelType: E.InputSourceCustomCan })
    return list
}

// Sources that take no input and have nothing to finish: a choice of one is
// stored at once.
function isWithoutInput(t) {
    return t === E.InputSourceNo || t === E.InputSourceEcu || t === E.InputSourceCalculated
            || t === E.InputSourceEgtModule || t === E.InputSourceDigital_IO
}

// The first sensor other than ownId that holds input x of type t: the
// built-in list first, then all custom sensors, named or not.
function inputHolder(builtIns, customs, ownId, t, x) {
    var lists = [builtIns, customs]
    for (var l = 0; l < lists.length; ++l) {
        for (var i = 0; i < lists[l].length; ++i) {
            var s = lists[l][i]
            var id = Number(s.sensorID)
            if (id === ownId || (l === 0 && id === E.NoSensor_index))
                continue
            var src = Number(s.inputDataSource)
            var sameType = src === t || (src === E.InputSourceCustomAnalog && t === E.InputSourceAnalog)
            if (sameType && Number(s.inputSourceIndex) === x)
                return s
        }
    }
    return null
}

function lampName(lampsInfo, lampIndex) {
    for (var i = 0; i < lampsInfo.length; ++i) {
        if (lampsInfo[i].lampIndex === lampIndex)
            return lampsInfo[i].lampName
    }
    return "индикатор #" + lampIndex
}

function actionName(actionIndex) {
    switch (actionIndex) {
    case 0: return "Кнопка 3 в 1, листать, сбрасывать варнинги и пики"
    case 1: return "Сброс предупреждений"
    case 2: return "Сброс пиков"
    case 3: return "Следующий экран"
    case 4: return "Предыдущий экран"
    }
    return "действие #" + (actionIndex + 1)
}

// Who reads dash digital input x: a lamp (from 1), else an action.
function digitalInputBusyInfo(lamps, actions, lampsInfo, x) {
    var reads = function(item) {
        return Number(item.inChannelType) === E.ChannelType_VelmoInputsState && Number(item.inChannel) === x
    }
    for (var l = 1; l < lamps.length; ++l) {
        if (reads(lamps[l])) {
            var lamp = lampName(lampsInfo, l)
            return { isBusy: true, comboText: " — занят индикатором: " + lamp,
                     conflictText: "занят индикатором\n" + lamp }
        }
    }
    for (var a = 0; a < actions.length; ++a) {
        if (reads(actions[a])) {
            var action = actionName(a)
            return { isBusy: true, comboText: " — занят действием: " + action,
                     conflictText: "занят действием\n" + action }
        }
    }
    return { isBusy: false, comboText: "", conflictText: "" }
}

// The calibrations analog input x offers sensor: the custom ones that
// suit the input, then the built-in tables of the sensor's group that
// suit it. The availability test is whether this list has a row.
function calibrationChoices(sensor, customs, x) {
    var rows = []
    if (!sensor)
        return rows
    var pullUp = x >= FirstPullUpInput
    for (var i = 0; i < Math.min(CustomAnalogShown, customs.length); ++i) {
        var t = Number(customs[i].sensorType)
        var suits = t === E.RangeTable_CustomAnalogType || t === E.ManualCalibration_CustomAnalogType
                || (pullUp ? t === E.TableResistance_CustomAnalogType
                           : (t === E.Linear5V_CustomAnalogType || t === E.Table5V_CustomAnalogType))
        if (suits)
            rows.push({ title: "Пользовательский датчик #" + (i + 1) + " " + customs[i].name,
                        imgSrc: sensor.icon, isCustomAnalog: true, aidd: i, tableId: i })
    }
    var g = Number(sensor.analogGroup)
    var resistive = g === E.Air_temperature_thermistor_analog || g === E.Liquid_temperature_thermistor_analog
            || g === E.Level_varistor_analog
    var names = sensor.analogGroupListNames
    if (pullUp === resistive) {
        for (var n = 0; n < names.length; ++n)
            rows.push({ title: names[n], imgSrc: sensor.icon, isCustomAnalog: false, aidd: 0, tableId: n })
    }
    if (!pullUp && Number(sensor.sensorID) === E.Gear_index && g === E.Level_varistor_analog)
        rows.push({ title: "SAMSONAS секвентальная кпп, 5 передач(5В подключение)", imgSrc: sensor.icon,
                    isCustomAnalog: false, aidd: 0, tableId: 0 })
    return rows
}

// The table choices of the CAN source pop-up: "нет", then the custom
// analog sensors that convert CAN data or a range.
function canTables(customs) {
    var tables = [{ text: "нет", tableId: 0 }]
    for (var t = 0; t < customs.length; ++t) {
        var type = Number(customs[t].sensorType)
        if (type === E.CanData_CustomAnalogType || type === E.RangeTable_CustomAnalogType)
            tables.push({ text: "#" + (t + 1) + " " + customs[t].name, tableId: t + 1 })
    }
    return tables
}

// The input list a source offers a sensor ({text, inputIndex, disabled})
// and the entry to show first: the stored input when isInit, else the
// first. entries is null for a source without inputs and for CAN while no
// received message is enabled. page is the sensor sources page (the dash's
// description, its CAN settings and who reads a digital input).
function inputsOffered(t, sensor, page, isInit) {
    var description = page.velmoDescription
    var customCan = page.customCanSettings
    var stored = Number(sensor.inputSourceIndex)
    var entries = []
    var pos = -1
    var i
    switch (t) {
    case E.InputSourceAnalog: {
        var analog = description.analogInputs
        var pins = analog ? analog.pin : []
        for (i = 0; i < pins.length; ++i)
            entries.push({ text: "Пин " + pins[i] + ", " + analog.description[i], inputIndex: i, disabled: false })
        if (isInit && stored < entries.length)
            pos = stored
        break
    }
    case E.InputSourceFrequency: {
        var freq = description.freqInputs
        var fpins = freq ? freq.pin : []
        for (i = 0; i < fpins.length; ++i) {
            var n = Number(freq.inputIndex[i])
            var busy = page.getDigitalInputBusyInfo(n)
            entries.push({ text: "Пин " + fpins[i] + ", " + freq.description[i] + busy.comboText,
                           inputIndex: n, disabled: busy.isBusy })
            if (isInit && n === stored && pos < 0)
                pos = i
        }
        break
    }
    case E.InputSourceCustomCan: {
        var messages = customCan ? customCan.canInMessages : []
        for (i = 0; i < messages.length; ++i) {
            if (!messages[i].isMessageEnabled)
                continue
            if (isInit && i === stored)
                pos = entries.length
            entries.push({ text: "CAN ID " + messages[i].getCanIdStr(), inputIndex: i, disabled: false })
        }
        if (entries.length === 0)
            return { entries: null, position: -1 }
        break
    }
    default:
        return { entries: null, position: -1 }
    }
    return { entries: entries, position: Math.max(pos, 0) }
}

// What a sources row says next to its lists (rich text): a conflict or the
// choice still to make in red, else what the stored source reads. row is a
// SensorSourceRow, page its page.
function infoText(row, page) {
    var s = row.currentSensor
    var t = row._type
    if (!s)
        return ""
    if (!row.isChannelOk) {
        if (row.conflictString !== "")
            return escapeHtml(row.conflictString + ".")
        return escapeHtml("<- Выберите нужный " + (t === E.InputSourceCustomCan ? "CAN фильтр" : "вход"))
    }
    if (!row.isSensorChoosed)
        return escapeHtml("Выберите тарировку ->")
    switch (Number(s.inputDataSource)) {
    case E.InputSourceAnalog: {
        var names = s.analogGroupListNames
        var n = Number(s.analogTableID)
        return n < names.length ? escapeHtml(names[n]) : ""
    }
    case E.InputSourceFrequency: {
        var entry = row._chosenInput()
        if (!entry)
            return "."
        var list = page._extra ? page._extra.inputCaptureCorrection : []
        var k = entry.inputIndex
        return "Коеффициент: " + (k < list.length ? (Number(list[k]) / 1000).toFixed(3) : "")
    }
    case E.InputSourceCustomAnalog: {
        var table = page.customAnalogOf(s)
        return table ? escapeHtml("Пользовательский датчик #" + (Number(s.analogTableID) + 1) + " " + table.name) : ""
    }
    case E.InputSourceCustomCan: {
        var can = page.customCanSettings // re-read when the CAN pop-up closes
        if (t === E.InputSourceCustomCan && row.isListShown && can)
            return page.makeCanDescriptionText(page.canSlotIdFromSensorId(row.sensId))
        return "ошибка, настройте CAN фильтры"
    }
    }
    return ""
}

// Where the stored source of a sensor stands among the offered ones (a
// custom analog sensor counts as analog); 0 when it is not offered.
function storedSourcePosition(offered, sensor) {
    var stored = Number(sensor.inputDataSource)
    if (stored === E.InputSourceCustomAnalog)
        stored = E.InputSourceAnalog
    for (var p = 0; p < offered.length; ++p) {
        if (offered[p].channelType === stored)
            return p
    }
    return 0
}

// Whether the calibration a sensor's stored analog source names exists.
function storedCalibrationExists(sensor, tables) {
    var src = Number(sensor.inputDataSource)
    if (src === E.InputSourceCustomAnalog)
        return customAnalogOf(tables, sensor) !== null
    if (src === E.InputSourceAnalog)
        return Number(sensor.analogTableID) < sensor.analogGroupListNames.length
    return true
}

// The parameter of a manual calibration command for a sensor: its custom
// analog table (high nibble) and its stored input (low nibble); -1 unless
// the input is a real analog input and the table exists.
function calibrationParameter(sensor, description, tables) {
    var input = Number(sensor.inputSourceIndex)
    var analog = description.analogInputs
    if (input >= (analog ? analog.pin.length : 0) || customAnalogOf(tables, sensor) === null)
        return -1
    return (Number(sensor.analogTableID) << 4) | input
}

// What keeps sensor (id sensorId) from reading the input of entry ({text,
// inputIndex}) with source t: another sensor holding it, a lamp or an
// action reading it (pulse inputs), no calibration for it (analog inputs);
// "" when nothing.
function inputConflict(page, sensorId, sensor, t, entry) {
    var x = entry.inputIndex
    var holder = page.inputHolder(sensorId, t, x)
    if (holder)
        return entry.text + " занят " + holder.sensorName
    var busy = t === E.InputSourceFrequency ? page.getDigitalInputBusyInfo(x) : null
    if (busy && busy.isBusy)
        return entry.text + " " + busy.conflictText
    if (t === E.InputSourceAnalog && !page.checkAvailableSensors(sensor, x))
        return "нет доступной тарировки, попробуйте другой тип входа или создайте тарировку в пользовательских датчиках"
    return ""
}
