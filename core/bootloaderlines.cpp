#include "bootloaderlines.h"

#include <QByteArrayView>

namespace {

// Every first field the dash's boot loader sends.
constexpr QByteArrayView Words[] = {"bootloader", "BOOT", "FLASHREADY", "2BOOT", "W",
                                    "TIMEOUT", "BADCRC", "DONE", "ERROR"};

} // namespace

QByteArray BootLoaderLines::reply(const QByteArray &line)
{
    const QByteArrayView text(line);
    // Words hold no ':', so the first colon with a word in front of it gives
    // the earliest reply; the longest word there wins ("2BOOT" over "BOOT").
    for (qsizetype colon = text.indexOf(':'); colon >= 0; colon = text.indexOf(':', colon + 1)) {
        qsizetype start = -1;
        for (const QByteArrayView w : Words) {
            if (colon >= w.size() && text.sliced(colon - w.size(), w.size()) == w)
                start = start < 0 ? colon - w.size() : qMin(start, colon - w.size());
        }
        if (start >= 0)
            return text.sliced(start).toByteArray();
    }
    return QByteArray();
}

void BootLoaderLines::hold(QByteArrayView text)
{
    if (text.size() >= MaxHeld) {
        held = text.sliced(text.size() - MaxHeld).toByteArray();
        return;
    }
    held += text;
    if (held.size() > MaxHeld)
        held.remove(0, held.size() - MaxHeld);
}

QList<QByteArray> BootLoaderLines::feed(const QByteArray &bytes)
{
    QList<QByteArray> replies;
    qsizetype begin = 0;
    // Scanned through a plain pointer: payload bytes the link did not take
    // as frames pass through here too, a whole read at a time.
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        hold(QByteArrayView(bytes).sliced(begin, i - begin));
        begin = i + 1;
        if (!held.isEmpty()) {
            const QByteArray r = reply(held);
            if (!r.isEmpty())
                replies << r;
            // Emptied, its room kept for the next line (bounded by MaxHeld).
            held.truncate(0);
        }
    }
    hold(QByteArrayView(bytes).sliced(begin));
    return replies;
}

QByteArray BootLoaderLines::takeUnterminated()
{
    const QByteArray r = reply(held);
    if (!r.isEmpty())
        held.clear();
    return r;
}
