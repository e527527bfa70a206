.pragma library

// The output page's rules: how stored values are shown and which duty steps
// the page lists.

// A stored minimum duty shown on the 5 % grid within 10..85, so that every
// duty step index is whole.
function gridDuty(v) { return Math.min(85, Math.max(10, Math.ceil(Number(v) / 5) * 5)) }

// The first duty step a minimum duty leaves, and the rows of the duty list
// from it: steps of 5 % from 15 % up, the last one 100 %.
function firstDutyStep(minDuty) { return (Number(minDuty) - 10) / 5 }
function dutyRows(minDuty) {
    var rows = []
    for (var d = firstDutyStep(minDuty); d < 15; ++d)
        rows.push({ idd: d, duty: (5 * d + 15) + "%" })
    rows.push({ idd: 15, duty: "100%" })
    return rows
}

// The stored value a field shows its substitute for: a time below the
// slider's least one (undefined when the value is in range).
function belowFloor(stored, floor) { return Number(stored) < floor ? Number(stored) : undefined }

// operators with the joint before condition `row` set to AND or to OR.
function withOperator(operators, row, isAnd) {
    var mask = 1 << (row - 1)
    return isAnd ? (Number(operators) | mask) : (Number(operators) & ~mask)
}
