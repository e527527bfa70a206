.pragma library

// The logging settings page's rules: the channel bits of the logging record
// and the estimate of how long the files last.

function bitOf(value, n) { return ((Number(value) >>> n) & 1) === 1 }

// value with bit n set or cleared, as an unsigned number.
function withBit(value, n, on) {
    var v = Number(value) >>> 0
    var mask = (1 << n) >>> 0
    return on ? ((v | mask) >>> 0) : ((v & ~mask) >>> 0)
}

function bitCount(v) {
    var n = 0
    v = Number(v) >>> 0
    while (v !== 0) {
        n += v & 1
        v = v >>> 1
    }
    return n
}

function durationText(t) {
    var h = Math.floor(t / 3600)
    var m = Math.floor((t - h * 3600) / 60)
    var s = Math.floor(t - h * 3600 - m * 60)
    var two = function(x) { return x < 10 ? "0" + x : String(x) }
    return two(h) + ":" + two(m) + ":" + two(s)
}

// The record's property holding a channel's bit, and the bit: modules from
// 200, custom sensors from 100, standard sensors below.
function channelProperty(idd) {
    return idd >= 200 ? "modules" : (idd > 99 ? "customSensors" : "stdSensors")
}
function channelBit(idd) {
    return idd >= 200 ? idd - 200 : (idd > 99 ? idd - 100 : idd)
}

// How long one file and all files last: { file, all } as "hh:mm:ss".
// gpsBit and roktaBit are the modules' bits in the modules mask.
function estimate(rate, fileSizeMB, fileCount, stdSensors, customSensors, modules, gpsBit, roktaBit) {
    var S = bitCount(stdSensors) + bitCount(customSensors)
    var M = 8
    if (bitOf(modules, gpsBit))
        M += 80
    if (bitOf(modules, roktaBit))
        M += 336
    if (S === 0 && M === 8)
        return { file: "00:00:00", all: "00:00:00" }
    var B = rate * 2 * S + rate * M
    var fileSeconds = fileSizeMB * 1024 * 1024 / B
    return { file: durationText(fileSeconds), all: durationText(fileCount * fileSeconds) }
}
