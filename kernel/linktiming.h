#pragma once

#include <QString>
#include <QtGlobal>
#include <cmath>

// Every interval, limit and notice text of the device link, in one place.
// Production code never changes these values; tests shrink the intervals
// through an IntervalScale so that a 3 s stall or a 120 s silent device does
// not make a test wait that long.
namespace LinkTiming {

constexpr int KeepOnlineMs = 1000;        // keep-alive and reconnection tick
constexpr int CheckOnlineMs = 6000;       // silence supervision
constexpr int CheckOnlineLogMs = 12000;   // silence supervision after a log request
constexpr int FlashingMs = 10000;         // firmware upload supervision
constexpr int GotHeaderMs = 3000;         // payload stall supervision
constexpr int SendPumpMs = 400;           // one queued frame per tick
constexpr int OldBootFallbackMs = 4000;   // old boot-loader fallback
constexpr int HeaderParseMs = 50;         // incomplete header supervision
constexpr int LogDataMs = 5000;           // log transfer: silence between chunks
constexpr int LogDataFirstMs = 15000;     // log transfer: wait for the first chunk
constexpr int BusyTimeoutMs = 3000;       // busy indicator shown for requests that take time
constexpr int SocketWriteWaitMs = 100;    // wait for pending output around a write (not scaled)

constexpr quint32 ReplyWaitTicks = 300;   // pump ticks a silent device may hold the queue
constexpr int BadHeadersTolerated = 20;   // the next invalid header in a row closes the link
constexpr int SearchNoticeTicks = 6;      // failed reconnection ticks before "no link"
constexpr int MaxExplanationRuns = 3;     // runs that show the offline explanation

} // namespace LinkTiming

namespace LinkLimits {

// Largest payload a device may announce. Fixed records are far smaller (the
// power-module image, 40960 bytes, is the largest); log chunks, log lists and
// the compressed reference lap have no fixed size, so they get generous room.
// A header announcing more is treated as an invalid header, so a peer can
// never make the client buffer an unbounded payload.
constexpr quint32 MaxPayloadLength = 256 * 1024;
// Room taken for a payload when its header arrives: what the header
// announces, up to this much (every fixed record fits), so that the payload
// is not copied again on every read that adds to it; a longer one grows as
// it arrives.
constexpr quint32 PayloadReserveLength = 64 * 1024;

// Longest send queue. Regular use queues a handful of entries (a whole
// settings upload is eight); a device that keeps provoking resend requests
// while the pump is held must not make the queue grow without end.
constexpr int MaxQueuedEntries = 256;

} // namespace LinkLimits

namespace LinkTexts {

// The "c" in NoLink is a Latin letter, as the devices' users know the text.
inline QString disconnected() { return QStringLiteral("отключен"); }
inline QString noLink() { return QStringLiteral("нет связи c\nустройством"); }
inline QString searching() { return QStringLiteral("поиск устройства"); }
inline QString offlineExplanation()
{
    return QStringLiteral("соединение с устройством не установлено, все произведенные изменения "
                          "будут применены при первом же подключении");
}

// A request of the user's that the link dropped unsent.
inline QString requestNotSent()
{
    return QStringLiteral("Запрос не отправлен, нет связи с устройством.\nПовторите его после подключения");
}

} // namespace LinkTexts

// Multiplies intervals; 1.0 in the program, smaller in tests.
class IntervalScale
{
public:
    IntervalScale() = default;
    explicit IntervalScale(double factor) : f(factor > 0 ? factor : 1.0) {}
    double factor() const { return f; }
    int operator()(int ms) const
    {
        if (f == 1.0)
            return ms;
        const long v = std::lround(ms * f);
        return v < 1 ? 1 : int(v);
    }

private:
    double f = 1.0;
};
