.pragma library

// How the dash faces fill their cells from the dash settings: every
// configured sensor shows its warning value, a switched-off position (and an
// id that finds no sensor) shows sensor 0. Pure functions of what they are
// given, shared by the face controllers.

var NoSensorId = 0
var MapAnalogGroup = 2

// The sensor a position shows: the stored id's sensor when it exists and is
// switched on, else sensor 0.
function shownSensor(kernel, id, position) {
    var sensor = kernel.getSensor(id)
    if (!sensor) {
        console.debug("no sensor for id", id, "at position", position)
        return kernel.getSensor(NoSensorId)
    }
    return sensor.enable ? sensor : kernel.getSensor(NoSensorId)
}

// The value a face shows for a sensor: the upper warning for a built-in
// sensor warned above, else the lower one.
function previewValue(sensor) {
    return sensor.isWarningIfMore && !sensor.custom ? sensor.warningValueMax : sensor.warningValueMin
}

// Puts a sensor and its preview value into a cell; a real value travels in
// hundredths.
function fillCell(cell, sensor) {
    cell.isFloat = sensor.isFloat
    cell.sensID = sensor.sensorID
    var v = previewValue(sensor)
    if (sensor.isFloat)
        cell.sensorValueFloat = Math.round(v) / 100
    else
        cell.sensorValue = v
}

// The sensor shown at position i of a position list; a missing entry counts
// as sensor 0.
function sensorAtPosition(kernel, positions, i) {
    var id = positions && positions[i] !== undefined ? Number(positions[i]) : NoSensorId
    return shownSensor(kernel, id, i)
}

// Fills the cells in order from a position list. Returns the sensors shown,
// by position.
function fillCells(kernel, positions, cells) {
    var shown = []
    for (var i = 0; i < cells.length; i++) {
        var sensor = sensorAtPosition(kernel, positions, i)
        shown.push(sensor)
        if (sensor)
            fillCell(cells[i], sensor)
    }
    return shown
}

// The round gauge's full scale and warning mark for a sensor: 1.2 times the
// upper warning when that stays below the sensor's own maximum; the mark at
// the warning the sensor watches (none while its warning is off). The
// manifold-pressure group counts from -100, so both move up by 100.
function gaugeLimits(sensor) {
    var product = sensor.warningValueMax * 1.2
    var maxValue = sensor.isWarningIfMore && product < sensor.maxPossibleValue
            ? Math.trunc(product) : sensor.maxPossibleValue
    var mark = !sensor.isWarningEnable ? 0
             : (sensor.isWarningIfMore || sensor.custom) ? sensor.warningValueMax : sensor.warningValueMin
    if (sensor.analogGroup === MapAnalogGroup) {
        maxValue += 120
        if (mark !== 0)
            mark += 100
    }
    return { maxValue: maxValue, mark: mark }
}

// The lower row of a face for `count` cells of `cellWidth` (design width
// times the face's scale s) across `faceWidth`: the cells' scale and the x of
// each of the six places. One cell or none: cell 0 at the row's start at
// full size.
function lowerRow(count, faceWidth, cellWidth, s) {
    var start = (count > 3 ? 86 : count === 3 ? 180 : 310) * s
    var k = 1
    var pitch = 0
    if (count > 1) {
        k = (faceWidth - 2 * start - (start / 5) * (count - 1)) / (cellWidth * count)
        if (k > 1)
            k = 1
        start = start * k
        pitch = (faceWidth - 2 * start - k * cellWidth * count) / (count - 1) + k * cellWidth
    }
    var xs = []
    for (var j = 0; j < 6; j++)
        xs.push(start + j * pitch)
    return { scale: k, xs: xs }
}

// Lays out the first six cells as the lower row of `count` cells; the cells
// beyond the count fade out and take no clicks, and none does unless
// `editable`.
function layLowerRow(cells, count, faceWidth, s, editable) {
    var row = lowerRow(count, faceWidth, cells[2].width, s)
    for (var j = 0; j < 6; j++) {
        var cell = cells[j]
        cell.scale = row.scale
        cell.x = row.xs[j]
        cell.opacity = j < count ? 1 : 0
        cell.enabled = j < count && editable
    }
}

// Entry `entry` (a mode's cell count) of the skin settings row of `skin`;
// 0 when the skin has no row.
function cellsCount(skinsSettings, skin, entry) {
    var row = skinsSettings && skin >= 0 && skin < 10 ? skinsSettings[skin] : undefined
    return row ? Number(row[entry]) : 0
}
