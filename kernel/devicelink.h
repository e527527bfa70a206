#pragma once

#include "framecodec.h"
#include "linktiming.h"
#include "outgoingframe.h"
#include "sendqueue.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTcpSocket;
class QTimer;

// The TCP link to the connected device: connection and reconnection, the
// keep-alive, silence supervision, the link state, the reception of frames
// (header scan, dash filler, payload with checksum, resend requests) and the
// writing of frames, with the send queue. The kernel owns one; what the link
// needs from the kernel (incoming frame handlers, images for outgoing frames,
// log-transfer state) comes through Hooks, and what the user should see
// leaves through signals named like the kernel's own.
//
// What the kernel's other parts use: rxHeader() for the command handlers,
// queue()->lastSentEntry() to repeat the last entry, queue()->clearReplyWait()
// for boot-loader lines, setSettingsSynced(), setKeepOnlineInterval(),
// flashingTimer()/kostilStariyBootTimer() for the firmware upload (their
// timeouts leave as signals), and intervalScale() for timers of their own.
class DeviceLink : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // A valid command frame arrived (header as received).
        std::function<void(const Frame::FrameHeader &)> incomingCommand;
        // A data frame arrived whose payload checksum is right.
        std::function<void(const QByteArray &payload, quint8 type, quint32 parameter, quint8 extraByte)> incomingData;
        // A received chunk that held no valid frame header (boot-loader text).
        std::function<void(const QByteArray &chunk)> bootloaderChunk;
        // The connection ended (an error or the peer closed), before the link
        // goes offline.
        std::function<void()> connectionEnded;

        std::function<bool()> applicationActive;   // default: the GUI application is active
        std::function<bool()> isMobile;            // default: false
        std::function<quint8()> deviceId;          // default: 255 (none chosen)
        std::function<bool()> pdmRealtimeModeOn;   // default: false

        // Log transfer (owned by the kernel): bytes held so far, its timer,
        // and the start of a transfer. A damaged chunk leaves as
        // logPayloadChecksumBad.
        std::function<quint32()> logBytesHeld;          // default: 0
        std::function<bool()> logTimerActive;           // default: false
        std::function<void()> restartLogTimer;          // with the 5000 ms interval
        // GetLogFile (parameter: the log's index) written: clear the buffer,
        // start the timer, bind the transfer to its request.
        std::function<void(quint32 parameter)> logTransferRequested;

        std::function<void()> clearPdmRealtimeData;
        // What outgoing frames are built from (images, reference lap, logo).
        std::function<OutgoingFrame::Context(quint8 action, quint8 dataOrCommand)> outgoingContext;
    };

    explicit DeviceLink(QObject *parent = nullptr);
    ~DeviceLink() override;

    void setHooks(Hooks h);
    // Only tests change it (before or after open()).
    void setIntervalScale(IntervalScale s);
    IntervalScale intervalScale() const { return scale; }

    // Creates the socket and the timers and starts connecting to the device
    // address of Endpoints::get(). Called once.
    void open();
    bool isOpen() const { return socket != nullptr; }

    // Link state (SocketStatus); setVelmoStatus notifies only on a change.
    quint8 velmoStatus() const { return status; }
    void setVelmoStatus(quint8 newStatus);
    bool settingsSynced() const { return synced; }
    void setSettingsSynced(bool s) { synced = s; }

    // Sending: at once, or through the queue.
    void sendToVelmo(uint action, uint dataOrCommand, uint parameter);
    void sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter);
    SendQueue *queue() { return &sendQueue; }

    // Suspended or hidden application: go offline and close the socket.
    void goWifiOffline();
    // Aborts the socket and connects again (firmware upload recovery).
    void reconnect();
    // The link no longer hears the socket (a device it cannot understand);
    // the socket itself stays.
    void stopListening();

    // Reception of one chunk as read from the socket (also the test entry).
    void processChunk(const QByteArray &chunk);

    // Reception state, for the kernel's handlers and for tests.
    const Frame::FrameHeader &rxHeader() const { return header; }
    bool payloadExpected() const { return expectingPayload; }
    quint32 rxCount() const { return count; }
    quint32 fillerSkipped() const { return filler; }
    qsizetype rxPayloadSize() const { return payload.size(); }
    quint8 badHeaderCount() const { return badHeaders; }
    quint8 connectAttempts() const { return attempts; }

    QTcpSocket *tcpSocket() const { return socket; }
    QTimer *keepOnlineTimer() const { return keepOnline; }
    QTimer *checkOnlineTimer() const { return checkOnline; }
    QTimer *flashingTimer() const { return flashing; }
    QTimer *gotHeaderTimer() const { return gotHeader; }
    QTimer *sendTimer() const { return sendQueue.timer(); }
    QTimer *kostilStariyBootTimer() const { return oldBoot; }
    QTimer *headerParseTimer() const { return headerParse; }

    // Restart a timer with a new (unscaled) interval; set the keep-alive
    // interval without restarting it.
    void restartKeepOnline(int ms);
    void setKeepOnlineInterval(int ms);
    void restartCheckOnline(int ms);

public slots:
    void onWifiConnected();
    void onWifiDisconnected();
    void onWifiError(QAbstractSocket::SocketError socketError);
    void onWifiDataReady();
    void wifi_keepOnlineTimeout();
    void wifi_checkOnlineTimeout();
    void wifi_gotHeaderTimeout();
    void wifi_headerParseTimeout();

signals:
    void velmoStatusChangedSignal();
    void popUpSignal(QString popUpText);
    void showInfoMessage(QString infoMessageText);
    void showBusy();
    void hideBusy();
    void progressMoving(uint progress);
    void showBusyWithTimeout(int timeoutValue);
    // A log chunk arrived whose payload checksum is wrong; the log transfer
    // answers it. Unheard, the link asks again from logBytesHeld itself.
    void logPayloadChecksumBad();
    // Timers of the firmware upload, run by the kernel.
    void flashingTimeout();
    void kostilStariyBootTimeout();

private:
    quint32 parseHeader(const char *data, quint32 length, bool *headerFound);
    quint32 receivePayload(const char *data, quint32 length);
    void acceptHeader();
    void rejectHeader();
    void completePayload();
    bool headerIsValid() const;
    bool applicationActive() const;
    quint8 deviceId() const;
    bool pdmRealtimeModeOn() const;
    quint32 logBytesHeld() const;
    bool logTimerActive() const;
    void restartLogTimer();
    void connectToDevice();
    bool isConnected() const;
    QTimer *makeTimer(int ms, void (DeviceLink::*slot)());
    // Tells the user of the link's state: a notice equal to the last one
    // goes out only after the link was online in between, so a device that
    // stays away does not bring the same notice up again on every attempt.
    void notice(const QString &text);

    Hooks hooks;
    IntervalScale scale;
    SendQueue sendQueue;
    QTcpSocket *socket = nullptr;
    QTimer *keepOnline = nullptr;
    QTimer *checkOnline = nullptr;
    QElapsedTimer checkOnlineArmed;   // since the silence supervision last (re)started
    QElapsedTimer unanswered;         // since the first frame sent after the device last spoke
    void armCheckOnline();
    QTimer *flashing = nullptr;
    QTimer *gotHeader = nullptr;
    QTimer *oldBoot = nullptr;
    QTimer *headerParse = nullptr;

    quint8 status = 0;          // VelmoOffline
    bool synced = false;

    // Reception.
    bool expectingPayload = false;
    quint32 count = 0;
    quint32 filler = 0;
    Frame::FrameHeader header;
    QByteArray payload;
    quint8 badHeaders = 0;
    quint8 attempts = 0;
    QString lastNotice;
};
