#pragma once

#include "linktiming.h"

#include <QList>
#include <QObject>
#include <functional>

class QTimer;

struct SendQueueEntry
{
    quint8 action = 0;          // ActionTypes
    quint8 dataOrCommand = 0;
    quint32 parameter = 0;
    quint8 flag = 0;            // always 0

    bool sameRequest(const SendQueueEntry &o) const
    {
        return action == o.action && dataOrCommand == o.dataOrCommand && parameter == o.parameter;
    }
};

// The send queue and its pump: one entry per tick, a busy indicator for
// requests that take time, waiting for the device's answer before the next
// entry, and a settings check after the last data message to the dash.
// Everything it needs from the link comes in through Hooks; it owns no socket.
class SendQueue : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<bool()> logTransferActive;      // the log transfer holds the pump
        std::function<bool()> socketConnected;
        std::function<quint8()> velmoStatus;
        std::function<quint8()> deviceId;
        std::function<void(const SendQueueEntry &)> send;   // writes one frame at once
        std::function<void()> restartKeepOnline;
        std::function<void(int ms)> restartCheckOnline;    // unscaled milliseconds
        std::function<void()> clearPdmRealtimeData;
        std::function<quint32()> localTimeSeconds;
    };

    explicit SendQueue(QObject *parent = nullptr);

    void setHooks(Hooks h) { hooks = std::move(h); }
    void setIntervalScale(IntervalScale s);

    // Queues a request (duplicate of the first entry, KeepOnline behind
    // others and a settings check while one already waits are refused) and
    // starts the pump.
    void enqueue(quint8 action, quint8 dataOrCommand, quint32 parameter);
    // Drops every entry; the user's requests among them leave through requestsNotSent.
    void clear();
    // Drops every entry without a word: the program replaces what it queued
    // while the link is up (a settings file imported online).
    void discard() { entries.clear(); }
    // The link dropped: queued entries and the wait for an answer go; data
    // still on its way ends as unanswered.
    void abandon();
    // A frame from the device ends the wait for an answer.
    void answerArrived();
    // Data queued for the device whose answer has not come yet.
    bool isUploadPending() const { return uploadPending; }

    // One tick of the pump; the timer calls it every 400 ms.
    void pump();

    const QList<SendQueueEntry> &pending() const { return entries; }
    bool isReplyWait() const { return replyWait; }
    void clearReplyWait() { replyWait = false; }
    quint32 replyWaitTicksLeft() const { return replyWaitTicks; }
    const SendQueueEntry &lastSentEntry() const { return lastSent; }
    QTimer *timer() const { return sendTimer; }

    // Is an entry of this kind sent with the busy indicator / does the pump
    // wait for an answer to it?
    static bool showsBusy(const SendQueueEntry &e);
    static bool awaitsAnswer(const SendQueueEntry &e);
    // Is it a request the user made and waits for, which nothing repeats by
    // itself (settings uploads and the link's own messages are made good at
    // the next connection)?
    static bool isUserRequest(const SendQueueEntry &e);
    // Seconds since 1970 in UTC plus the local offset from UTC.
    static quint32 currentLocalTimeSeconds();

signals:
    void showBusyWithTimeout(int timeoutValue);
    // User requests dropped unsent (the link was down, or went down before
    // their turn).
    void requestsNotSent(const QList<SendQueueEntry> &requests);
    // The last queued data message was answered by the device, or was not
    // answered within the reply wait, or was lost with the link.
    void uploadEnded(bool answered);

private:
    void finishTick();
    void endUpload(bool answered);
    bool dataQueued() const;

    Hooks hooks;
    QList<SendQueueEntry> entries;
    SendQueueEntry lastSent;
    SendQueueEntry awaited;       // the entry whose answer the pump waits for
    bool uploadPending = false;
    bool replyWait = false;
    quint32 replyWaitTicks = 0;
    QTimer *sendTimer;
};
