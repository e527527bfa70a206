.pragma library

// The tops of `count` places of the given height centred on a path at
// their shares of its length, the first at its start (as a path view
// places its items).
function topsAlong(path, count, placeHeight) {
    var tops = new Array(count)
    for (var i = 0; i < count; ++i)
        tops[i] = path.pointAtPercent(i / count).y - placeHeight / 2
    return tops
}
