.pragma library

// Rules the dash cells share: how a value is written and how a warned cell
// flashes. Pure functions of their arguments, so every cell binds to them
// and a test can call them alone.

var GearIndex = 19

// Sensors whose peaks cell shows a minimum and a maximum rather than one
// peak: oil pressure, fuel pressure, battery voltage and the three
// acceleration axes, and every custom sensor.
var MinMaxSensors = [1, 4, 12, 23, 24, 25]

function showsMinMax(sensID, isCustom) {
    return isCustom || MinMaxSensors.indexOf(sensID) >= 0
}

// A value as the dash writes it: a real number as its shortest decimal text
// (the engine's ordinary number-to-text form) cut to its first 4
// characters, an integer as its decimal text cut to its first intChars
// characters (5 unless given). Texts are cut, never rounded.
function numberText(isFloat, value, valueFloat, intChars) {
    if (isFloat)
        return String(valueFloat).substring(0, 4)
    return String(value).substring(0, intChars === undefined ? 5 : intChars)
}

// The value text of a cell: "N" for the gear sensor at gear 0, otherwise
// the number as numberText() writes it. gearValue is the number the gear
// rule looks at (the value, or the peak in the peaks cells).
function valueText(sensID, isFloat, value, valueFloat, intChars, gearValue) {
    var gear = gearValue === undefined ? value : gearValue
    if (sensID === GearIndex && gear === 0)
        return "N"
    return numberText(isFloat, value, valueFloat, intChars)
}

// The rectangular cell's rule: the gear sensor shows the gear letter of
// gearValues for a gear number it has one for, else the plain number.
function gearLetterText(sensID, isFloat, value, valueFloat, gearValues) {
    if (sensID === GearIndex && value >= 0 && value < gearValues.length)
        return String(gearValues[value])
    return numberText(isFloat, value, valueFloat)
}

// The two-step flash of a warned cell: `rise` takes the layer up, `fall`
// takes it back to 0 when the rise ends, and the rise starts again when the
// fall ends while keepGoing() still holds. Both run to their end, so the
// layer always comes to rest at 0. The owner starts `rise` itself.
function chainFlash(rise, fall, keepGoing) {
    rise.stopped.connect(function() { fall.start() })
    fall.stopped.connect(function() {
        if (keepGoing())
            rise.start()
    })
}

// Scale of a round gauge: the distance between labelled divisions (step)
// and the minor divisions per labelled step (microStep) for a range of
// valuesCount display units, by the first row of the gauge's table whose
// range reaches valuesCount. Derived from the range alone, never from an
// earlier painting, and chosen so that no range draws more than MaxTicks
// ticks. The boost sensors count in halves while that fits.
var MaxTicks = 200
// The main face's needle gauge: range up to, step, microStep.
var GaugeSteps = [
    [3, 1, 20], [10, 1, 10], [16, 2, 10], [30, 5, 10], [150, 20, 5], [200, 50, 10],
    [400, 50, 5], [1200, 200, 5], [2000, 250, 5], [6000, 1000, 5], [10000, 2000, 5],
    [15000, 3000, 5], [30000, 5000, 5], [70000, 10000, 5],
]
// The round face's arc gauge.
var RoundGaugeSteps = [
    [3, 1, 20], [10, 1, 5], [16, 2, 5], [30, 5, 5], [150, 20, 10], [200, 50, 10],
    [400, 50, 5], [1200, 200, 5], [2000, 250, 5], [6000, 1000, 5], [10000, 2000, 5],
    [15000, 3000, 5],
]

function gaugeLines(valuesCount, step, microStep) {
    var lines = Math.floor(valuesCount * microStep / step)
    return isFinite(lines) && lines > 0 ? lines : 0
}

function gaugeStepIn(table, valuesCount, isBoost) {
    if (isBoost && gaugeLines(valuesCount, 0.5, 5) < MaxTicks)
        return { step: 0.5, microStep: 5 }
    for (var i = 0; i < table.length; ++i) {
        if (valuesCount <= table[i][0])
            return { step: table[i][1], microStep: table[i][2] }
    }
    // Beyond the table: multiples of its last step, as many as keep the ticks in bounds.
    var last = table[table.length - 1]
    return { step: last[1] * Math.ceil(valuesCount * 5 / ((MaxTicks - 1) * last[1])), microStep: 5 }
}

function gaugeStep(valuesCount, isBoost) {
    return gaugeStepIn(GaugeSteps, valuesCount, isBoost)
}

function roundGaugeStep(valuesCount, isBoost) {
    return gaugeStepIn(RoundGaugeSteps, valuesCount, isBoost)
}
