#include "fixedtext.h"

namespace FixedText {

QByteArray utf8Cut(const QString &text, int maxBytes)
{
    QByteArray utf8 = text.toUtf8();
    if (maxBytes < 0)
        maxBytes = 0;
    if (utf8.size() <= maxBytes)
        return utf8;
    int cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the
    // character that does not fit whole.
    while (cut > 0 && (quint8(utf8.at(cut)) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return utf8;
}

void write(char *dst, int size, const QString &text)
{
    if (size <= 0)
        return;
    const QByteArray bytes = utf8Cut(text, size - 1);
    std::memcpy(dst, bytes.constData(), size_t(bytes.size()));
    dst[bytes.size()] = 0;
}

QString read(const char *src, int size)
{
    int n = 0;
    while (n < size && src[n] != 0)
        ++n;
    return QString::fromUtf8(src, n);
}

bool holds(const QString &text, const char *src, int size)
{
    if (text.isNull() || text.size() > size)
        return false;
    const QChar *have = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 b = quint8(src[i]);
        if (b == 0 || b >= 0x80 || have[i].unicode() != b)
            return false;
    }
    // The stored text ends where this one does.
    return n == size || src[n] == 0;
}

} // namespace FixedText
