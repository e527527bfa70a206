.pragma library

// Rules shared by the CAN receive and transmit message lists.

// The stored DEC/HEX flags when they are a list of one number per message,
// else a list of zeros of that length (the caller stores it back).
function hexFlags(stored, count) {
    if (stored && stored.length === count)
        return stored
    var zeros = []
    for (var i = 0; i < count; ++i)
        zeros.push(0)
    return zeros
}

// A copy of the flags with entry i set to 1 (hex) or 0 (decimal).
function withHexFlag(flags, i, isHex) {
    var copy = []
    for (var n = 0; n < flags.length; ++n)
        copy.push(Number(flags[n]) > 0 ? 1 : 0)
    copy[i] = isHex ? 1 : 0
    return copy
}

// Stores the DEC/HEX flags under key in the store (AppSettings) and on disk
// at once (writer: SettingsWriter).
function storeHexFlags(store, writer, key, flags) {
    store[key] = flags
    writer.writeNow(key, flags)
}

// true for every enabled message whose id number another enabled message
// repeats (standard and extended ids compare by number alone).
function similarIds(messages) {
    var marks = []
    for (var m = 0; m < messages.length; ++m) {
        var mark = false
        if (messages[m].isMessageEnabled) {
            for (var mm = 0; mm < messages.length && !mark; ++mm) {
                mark = mm !== m && messages[mm].isMessageEnabled
                        && Number(messages[mm].canId) === Number(messages[m].canId)
            }
        }
        marks.push(mark)
    }
    return marks
}

// The id selector's row of a message: 0 not used, 1 standard, 2 extended.
function idMode(message) {
    if (!message.isMessageEnabled)
        return 0
    return message.isIdExtended ? 2 : 1
}

