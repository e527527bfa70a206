#pragma once

#include <QtGlobal>

// Whether a supervision timer fired half its interval or more after it was
// due (`waited` is measured from its start): the thread was stalled
// meanwhile, so what the timer waits for may have arrived and still wait to
// be read. Such a timeout gets one more interval instead of counting as
// silence.
inline bool firedAfterStall(qint64 waited, int interval)
{
    return waited - interval >= interval / 2;
}
