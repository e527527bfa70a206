#pragma once

#include "framecodec.h"

#include <QByteArray>

class IncomingDispatch;
class Velmo;

// The logs kept on the dash: their list, the length of the log about to
// come, its chunks (handed to the log transfer) and the stored best lap.
class LogTransferHandler
{
public:
    static constexpr int ListEntrySize = 9;
    static constexpr quint8 RefLapMissing = 0x81;

    explicit LogTransferHandler(Velmo &kernel) : k(kernel) {}
    void attach(IncomingDispatch &dispatch);

    void logList(const QByteArray &payload);
    void refLap(const QByteArray &payload);

private:
    Velmo &k;
};
