#pragma once

#include <QByteArray>
#include <QString>
#include <cstring>

// Text stored in a fixed byte array of a settings record: UTF-8, cut back to a
// whole character so that at most (size - 1) bytes and a terminating zero fit.
// Bytes behind the terminator are left as they are. Readers take the text up
// to the first zero or the end of the array.
namespace FixedText {

// The UTF-8 form of text, cut at a character boundary to at most maxBytes.
QByteArray utf8Cut(const QString &text, int maxBytes);

// Writes text into dst[0..size) as described above.
void write(char *dst, int size, const QString &text);
QString read(const char *src, int size);
// Whether read(src, size) gives text: the same characters, and text is not
// null. Compares in place (a text of plain ASCII characters; any other is
// taken as different), so that a reader can keep a text it already holds
// instead of making it anew.
bool holds(const QString &text, const char *src, int size);

template <size_t N>
inline void write(char (&dst)[N], const QString &text) { write(dst, int(N), text); }
template <size_t N>
inline QString read(const char (&src)[N]) { return read(src, int(N)); }

} // namespace FixedText
