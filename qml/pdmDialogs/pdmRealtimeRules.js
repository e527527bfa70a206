.pragma library

// The live monitor's rules: which rows its tables list, in which order.

function bitSet(mask, bit) {
    return bit >= 0 && bit < 32 && ((Number(mask) >>> bit) & 1) === 1
}

// The numbers 0..count-1, those whose entry of list has a name first, then
// the unnamed, each in number order.
function namedFirst(count, list, nameRole) {
    var named = []
    var unnamed = []
    for (var i = 0; i < count; ++i) {
        var entry = list && i < list.length ? list[i] : null
        if (entry && String(entry[nameRole]) !== "")
            named.push(i)
        else
            unnamed.push(i)
    }
    return named.concat(unnamed)
}

// The CAN table: the dash; with an ECU protocol the ECU and each ECU sensor
// an internal function reads (a sensor the dash's list lacks is named by its
// number); then the enabled CAN digital and analog inputs.
function canRows(pdm, functions, slots, sensors, types) {
    var rows = [{ canDataType: types.velmo, canDataName: "Velmo", idd: 0 }]
    if (pdm && Number(pdm.other.ecuProtocol) > 0) {
        rows.push({ canDataType: types.ecu, canDataName: "ECU", idd: 0 })
        var seen = []
        for (var s = 0; s < slots; ++s) {
            var f = functions[s]
            if (bitSet(f.configBits, types.internalBit) && Number(f.inChannelType) === types.ecu
                    && seen.indexOf(Number(f.inChannel)) < 0)
                seen.push(Number(f.inChannel))
        }
        for (var e = 0; e < seen.length; ++e) {
            var id = seen[e]
            var sensor = id < sensors.length ? sensors[id] : null
            rows.push({ canDataType: types.ecu, canDataName: sensor ? String(sensor.shortSensorName) : String(id),
                        idd: id })
        }
    }
    var can = pdm ? pdm.customCan : null
    var digital = can ? can.canDigitalInputs : []
    for (var d = 0; d < digital.length; ++d) {
        if (digital[d].isInputEnabled)
            rows.push({ canDataType: types.digital, canDataName: String(digital[d].inputName), idd: d })
    }
    var analog = can ? can.canAnalogInputs : []
    for (var a = 0; a < analog.length; ++a) {
        if (analog[a].isInputEnabled)
            rows.push({ canDataType: types.analog, canDataName: String(analog[a].inputName), idd: a })
    }
    return rows
}

// The global functions and counters, in slot order.
function functionRows(functions, slots, globalBit, counterBit) {
    var rows = []
    for (var g = 0; g < slots; ++g) {
        var fn = functions[g]
        var counter = bitSet(fn.configBits, counterBit)
        if (!counter && !bitSet(fn.configBits, globalBit))
            continue
        var index = Number(fn.additionalConstValueToCompareWith)
        rows.push({ idd: g, functionName: String(fn.functionName), isCounter: counter ? 1 << counterBit : 0,
                    counterValueIndex: index < 32 ? index : 0 })
    }
    return rows
}
