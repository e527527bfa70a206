.pragma library

// Names kept in a fixed number of UTF-8 bytes: how long a text is in
// UTF-8, and what is left of an edited text once it fits.

// Bytes of s in UTF-8.
function utf8Length(s) {
    var n = 0
    for (var i = 0; i < s.length; ++i) {
        var c = s.charCodeAt(i)
        if (c < 0x80) {
            n += 1
        } else if (c < 0x800) {
            n += 2
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.length) {
            n += 4  // a surrogate pair is one character of four bytes
            ++i
        } else {
            n += 3
        }
    }
    return n
}

// s without its last character (a surrogate pair counts as one).
function dropLast(s) {
    var c = s.charCodeAt(s.length - 1)
    var cut = (c >= 0xDC00 && c < 0xE000 && s.length > 1) ? 2 : 1
    return s.substring(0, s.length - cut)
}

// The text split at the cursor, cut to limit bytes: the characters just
// typed (those before the cursor) go first, then the end of the text.
// Returns { text, cursor }.
function fitted(text, cursor, limit) {
    var head = text.substring(0, cursor)
    var tail = text.substring(cursor)
    while (head.length > 0 && utf8Length(head + tail) > limit)
        head = dropLast(head)
    while (tail.length > 0 && utf8Length(head + tail) > limit)
        tail = dropLast(tail)
    return { text: head + tail, cursor: head.length }
}
