/*
 * Keeps a TCP connection to the device, supervises it with timers, and turns its byte stream into
 * frames. Bytes go from onWifiDataReady or processChunk to parseHeader, which scans for a start
 * byte and fills the header byte by byte. acceptHeader then passes a command frame on at once, or
 * hands over to receivePayload until dataLength bytes are in, after the filler of a Velmo7 sender.
 * completePayload checks the CRC and either hands the payload to the hooks or asks for a resend.
 * The reception state (header, count, filler, expectingPayload, payload) lasts across reads, so
 * one frame may span several chunks; count first indexes header bytes, then counts payload bytes.
 * Outgoing frames go through the SendQueue, whose send hook calls sendToVelmo, or straight to
 * sendToVelmo; before open() no socket or timers exist, which is why so many methods test those
 * pointers for null.
 */
#include "devicelink.h"

#include "endpoints.h"
#include "kernellogging.h"
#include "stalledtimer.h"
#include "velmoenums.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <cstring>

namespace {

constexpr quint32 HeaderSize = Frame::HeaderSize;

// Data types whose transfer drives the busy indicator and the progress percentage in
// receivePayload and completePayload.
bool isProgressType(quint8 type)
{
    return type == VelmoEnums::AllData || type == VelmoEnums::PdmCommonSettings;
}

} // namespace

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
{
    // parseHeader writes into the header through a raw byte pointer, and wifi_headerParseTimeout
    // reads it the same way; zeroing it first means those reads never see indeterminate bytes
    // before the first frame.
    std::memset(&header, 0, sizeof header);
    connect(&sendQueue, &SendQueue::showBusyWithTimeout, this, &DeviceLink::showBusyWithTimeout);

    // The queue reaches the link only through these callbacks; each lambda reads the link's state
    // when it is called, so the queue sees later changes of status and hooks.
    SendQueue::Hooks q;
    q.logTransferActive = [this] { return logTimerActive(); };
    q.socketConnected = [this] { return isConnected(); };
    q.velmoStatus = [this] { return status; };
    q.deviceId = [this] { return deviceId(); };
    // A dequeued entry goes to sendToVelmo, not back to sendToVelmoQueue, so it is written rather
    // than queued again.
    q.send = [this](const SendQueueEntry &e) { sendToVelmo(e.action, e.dataOrCommand, e.parameter); };
    q.restartKeepOnline = [this] {
        if (keepOnline)
            keepOnline->start();
    };
    q.restartCheckOnline = [this](int ms) { restartCheckOnline(ms); };
    q.clearPdmRealtimeData = [this] {
        if (hooks.clearPdmRealtimeData)
            hooks.clearPdmRealtimeData();
    };
    sendQueue.setHooks(q);
}

// Cutting the socket's connections to this object first keeps the abort from calling
// onWifiDisconnected or onWifiError on a link that is being destroyed.
DeviceLink::~DeviceLink()
{
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
        socket = nullptr;
    }
}

void DeviceLink::setHooks(Hooks h)
{
    hooks = std::move(h);
}

void DeviceLink::setIntervalScale(IntervalScale s)
{
    scale = s;
    sendQueue.setIntervalScale(s);
    // Before open() only the scale is stored; makeTimer applies it when the timers are created.
    if (!socket)
        return;
    // Already open (the kernel opens the link while it is constructed): put
    // every timer on its scaled default interval.
    keepOnline->setInterval(scale(LinkTiming::KeepOnlineMs));
    checkOnline->setInterval(scale(LinkTiming::CheckOnlineMs));
    flashing->setInterval(scale(LinkTiming::FlashingMs));
    gotHeader->setInterval(scale(LinkTiming::GotHeaderMs));
    oldBoot->setInterval(scale(LinkTiming::OldBootFallbackMs));
    headerParse->setInterval(scale(LinkTiming::HeaderParseMs));
}

// ---------------------------------------------------------------------------
// Hooks with their defaults

bool DeviceLink::applicationActive() const
{
    // Choice in order: the hook, then the Qt GUI state when a QGuiApplication exists, otherwise
    // true, so without a GUI supervision is never suspended.
    if (hooks.applicationActive)
        return hooks.applicationActive();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    return true;
}

quint8 DeviceLink::deviceId() const
{
    return hooks.deviceId ? hooks.deviceId() : quint8(255);
}

bool DeviceLink::pdmRealtimeModeOn() const
{
    return hooks.pdmRealtimeModeOn && hooks.pdmRealtimeModeOn();
}

quint32 DeviceLink::logBytesHeld() const
{
    return hooks.logBytesHeld ? hooks.logBytesHeld() : 0;
}

bool DeviceLink::logTimerActive() const
{
    return hooks.logTimerActive && hooks.logTimerActive();
}

void DeviceLink::restartLogTimer()
{
    if (hooks.restartLogTimer)
        hooks.restartLogTimer();
}

bool DeviceLink::isConnected() const
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

// ---------------------------------------------------------------------------
// Opening and supervision

QTimer *DeviceLink::makeTimer(int ms, void (DeviceLink::*slot)())
{
    // Timers are children of the link and are deleted with it; their interval passes through the
    // scale like each interval set later.
    auto *t = new QTimer(this);
    t->setInterval(scale(ms));
    connect(t, &QTimer::timeout, this, slot);
    return t;
}

void DeviceLink::open()
{
    // The socket doubles as the opened flag, so a second call does nothing; reception state is
    // reset before the first read can arrive.
    if (socket)
        return;
    count = 0;
    payload.clear();
    filler = 0;
    expectingPayload = false;

    socket = new QTcpSocket(this);
    // A read buffer size of 0 lets Qt buffer without limit, so readAll in onWifiDataReady gets all
    // that has arrived.
    socket->setReadBufferSize(0);
    connect(socket, &QTcpSocket::readyRead, this, &DeviceLink::onWifiDataReady);
    connect(socket, &QTcpSocket::connected, this, &DeviceLink::onWifiConnected);
    connect(socket, &QTcpSocket::disconnected, this, &DeviceLink::onWifiDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &DeviceLink::onWifiError);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // Connecting starts before the timers exist; onWifiConnected and the timer helpers test the
    // timer pointers for null.
    connectToDevice();

    keepOnline = makeTimer(LinkTiming::KeepOnlineMs, &DeviceLink::wifi_keepOnlineTimeout);
    checkOnline = makeTimer(LinkTiming::CheckOnlineMs, &DeviceLink::wifi_checkOnlineTimeout);
    flashing = makeTimer(LinkTiming::FlashingMs, &DeviceLink::flashingTimeout);
    gotHeader = makeTimer(LinkTiming::GotHeaderMs, &DeviceLink::wifi_gotHeaderTimeout);
    oldBoot = makeTimer(LinkTiming::OldBootFallbackMs, &DeviceLink::kostilStariyBootTimeout);
    headerParse = makeTimer(LinkTiming::HeaderParseMs, &DeviceLink::wifi_headerParseTimeout);
    keepOnline->start();
    armCheckOnline();
}

void DeviceLink::stopListening()
{
    // Cuts every connection of the socket's signals, to this link and to any other receiver, so no
    // read, connect or error reaches the link again while the socket stays.
    if (socket)
        socket->disconnect();
}

void DeviceLink::reconnect()
{
    if (!socket)
        return;
    // Abort drops pending writes and puts the socket into the unconnected state at once, which
    // connectToHost expects.
    socket->abort();
    connectToDevice();
}

void DeviceLink::connectToDevice()
{
    const Endpoints &ep = Endpoints::get();
    socket->connectToHost(ep.deviceHost, ep.devicePort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void DeviceLink::restartKeepOnline(int ms)
{
    if (!keepOnline)
        return;
    // start(ms) both sets the interval and restarts the count, unlike setKeepOnlineInterval, which
    // changes only the interval.
    keepOnline->start(scale(ms));
}

void DeviceLink::setKeepOnlineInterval(int ms)
{
    if (keepOnline)
        keepOnline->setInterval(scale(ms));
}

void DeviceLink::restartCheckOnline(int ms)
{
    if (!checkOnline)
        return;
    checkOnline->start(scale(ms));
    // checkOnlineArmed restarts with the timer so wifi_checkOnlineTimeout can measure how long the
    // timer really waited.
    checkOnlineArmed.start();
}

void DeviceLink::armCheckOnline()
{
    if (!checkOnline)
        return;
    checkOnline->start();
    checkOnlineArmed.start();
}

void DeviceLink::setVelmoStatus(quint8 newStatus)
{
    // An unchanged status is ignored, so velmoStatusChangedSignal fires only on a real change.
    if (status == newStatus)
        return;
    qCDebug(lcLink) << "status" << status << "->" << newStatus;
    status = newStatus;
    // Clearing the last notice on going online lets the same notice show again the next time the
    // link is lost.
    if (status == VelmoEnums::VelmoOnline)
        lastNotice.clear();
    emit velmoStatusChangedSignal();
}

void DeviceLink::notice(const QString &text)
{
    if (text == lastNotice)
        return;
    lastNotice = text;
    emit popUpSignal(text);
}

void DeviceLink::onWifiConnected()
{
    qCDebug(lcLink) << "connected";
    // A wait for the answer to a frame of the previous connection would
    // hold the new one.
    sendQueue.clear();
    sendQueue.clearReplyWait();
    // No frame of the new connection is unanswered yet; measuring restarts with the first send.
    unanswered.invalidate();
    restartCheckOnline(LinkTiming::CheckOnlineMs);
    // Only when not already online: the keep-alive frame carries the current status as its
    // parameter, and the keep-alive timer restarts so the next tick is a full interval away.
    if (status != VelmoEnums::VelmoOnline) {
        if (keepOnline)
            keepOnline->start();
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::KeepOnline, status);
    }
}

void DeviceLink::onWifiDisconnected()
{
    qCDebug(lcLink) << "disconnected";
    if (hooks.connectionEnded)
        hooks.connectionEnded();
    setVelmoStatus(VelmoEnums::VelmoOffline);
    restartKeepOnline(LinkTiming::KeepOnlineMs);
    expectingPayload = false;
    count = 0;
    sendQueue.abandon();
    emit hideBusy();
    notice(LinkTexts::disconnected());
    // A new connection counts as not in step with the device's settings; wifi_headerParseTimeout
    // asks for a resend while this is false.
    synced = false;
}

void DeviceLink::onWifiError(QAbstractSocket::SocketError socketError)
{
    qCDebug(lcLink) << "socket error" << socketError;
    if (hooks.connectionEnded)
        hooks.connectionEnded();
    setVelmoStatus(VelmoEnums::VelmoOffline);
    expectingPayload = false;
    count = 0;
    notice(LinkTexts::noLink());
    if (socket) {
        // A graceful close comes first, then an abort to drop whatever is still unwritten.
        socket->disconnectFromHost();
        if (socket)
            socket->abort();
    }
    synced = false;
}

void DeviceLink::goWifiOffline()
{
    setVelmoStatus(VelmoEnums::VelmoOffline);
    if (socket)
        socket->close();
}

void DeviceLink::wifi_keepOnlineTimeout()
{
    // On a mobile platform with the application in the background, neither a keep-alive nor a
    // reconnect is made.
    if (!applicationActive() && hooks.isMobile && hooks.isMobile())
        return;
    // Skipped while a frame is partly received (count non-zero or payload expected) or while the
    // status is numbered above VelmoOnline, so a keep-alive never lands in the middle of a frame.
    if (status > VelmoEnums::VelmoOnline || count != 0 || expectingPayload)
        return;
    if (!socket)
        return;

    if (isConnected()) {
        // A device with the Velmo7 boot id gets no keep-alive frames.
        if (deviceId() == VelmoEnums::Device_Velmo7Boot)
            return;
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::KeepOnline, status);
        return;
    }

    qCDebug(lcLink) << "reconnecting from socket state" << socket->state();
    // A socket that is still connecting or closing is reset first, since connectToHost expects an
    // unconnected socket.
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        socket->close();
        socket->abort();
    }
    connectToDevice();
    // attempts stops rising once past SearchNoticeTicks. With SearchNoticeTicks 3, ticks at
    // attempts 0 to 2 show the searching notice; at 3 the link also goes offline and shows the
    // no-link notice and explanation; from 4 on, reconnects go on silently.
    if (attempts > LinkTiming::SearchNoticeTicks)
        return;
    notice(LinkTexts::searching());
    if (attempts == LinkTiming::SearchNoticeTicks) {
        setVelmoStatus(VelmoEnums::VelmoOffline);
        notice(LinkTexts::noLink());
        QSettings settings;
        // teach1 counts in the settings how often the explanation was shown, across runs, up to
        // MaxExplanationRuns.
        const int taught = settings.value(QStringLiteral("teach1"), 0).toInt();
        // A firmware update under way reports its own end; the settings
        // notice would only mislead.
        const bool updating = flashing && flashing->isActive();
        if (taught < LinkTiming::MaxExplanationRuns && !updating) {
            settings.setValue(QStringLiteral("teach1"), taught + 1);
            emit showInfoMessage(LinkTexts::offlineExplanation());
        }
    }
    ++attempts;
}

void DeviceLink::wifi_checkOnlineTimeout()
{
    // In the background this tick never reconnects; it only takes an online link offline, and only
    // when no log transfer holds bytes.
    if (!applicationActive()) {
        if (logBytesHeld() == 0 && status == VelmoEnums::VelmoOnline) {
            setVelmoStatus(VelmoEnums::VelmoOffline);
            if (socket) {
                socket->close();
                socket->abort();
            }
        }
        return;
    }
    // The timer runs on; what it waited for is measured from here.
    const qint64 waited = checkOnlineArmed.isValid() ? checkOnlineArmed.elapsed() : 0;
    checkOnlineArmed.start();
    switch (status) {
    case VelmoEnums::VelmoOnline:
        // A frame in reception or a log transfer holding bytes counts as the device speaking.
        if (expectingPayload || logBytesHeld() != 0)
            return;
        // Silence is the device's, not ours: after a stall of this thread the
        // device's answers may still wait to be read.
        if (firedAfterStall(waited, checkOnline->interval()))
            return;
        // Nor when it has not had half the interval to answer a frame of
        // ours: a thread kept busy in short spells sends its keep-alive late
        // and reads the answer late, though no single spell counts as a stall.
        if (!unanswered.isValid() || unanswered.elapsed() < checkOnline->interval() / 2)
            return;
        qCDebug(lcLink) << "device silent for" << waited << "ms, link closed";
        emit hideBusy();
        notice(LinkTexts::noLink());
        setVelmoStatus(VelmoEnums::VelmoOffline);
        // disconnectFromHost leaves the rest of the teardown to onWifiDisconnected.
        if (socket)
            socket->disconnectFromHost();
        break;
    case VelmoEnums::VelmoOffline:
        // Offline but still connected: the socket is dropped, so the keep-alive tick reconnects
        // from scratch.
        if (isConnected()) {
            socket->close();
            socket->abort();
        }
        break;
    case VelmoEnums::VelmoBootOnline:
        // Any chunk restarts this timer, so a boot-loader connection gets here only after a whole
        // interval without data; it goes offline and the socket is left alone.
        setVelmoStatus(VelmoEnums::VelmoOffline);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Reception

void DeviceLink::onWifiDataReady()
{
    if (!socket)
        return;
    processChunk(socket->readAll());
}

void DeviceLink::processChunk(const QByteArray &chunk)
{
    bool headerFound = false;
    // Any chunk counts as the device speaking, even one with no valid header: the silence timer
    // restarts and the unanswered measurement ends.
    armCheckOnline();
    unanswered.invalidate();
    const char *data = chunk.constData();
    const quint32 size = quint32(chunk.size());
    quint32 offset = 0;
    // A chunk may hold the end of one frame and the start of the next; each remainder goes to the
    // current stage, and a stage that uses 0 bytes ends the chunk.
    while (offset < size) {
        quint32 used;
        if (expectingPayload) {
            // Only a FlashData header leads into payload collection here; with any other action
            // awaiting payload, the rest of the chunk is not parsed.
            if (header.action != VelmoEnums::FlashData)
                break;
            used = receivePayload(data + offset, size - offset);
        } else {
            used = parseHeader(data + offset, size - offset, &headerFound);
        }
        if (used == 0)
            break;
        offset += used;
    }
    // A chunk in which no header completed goes whole to the boot-loader hook, whichever stage
    // used its bytes.
    if (!headerFound && hooks.bootloaderChunk)
        hooks.bootloaderChunk(chunk);
}

bool DeviceLink::headerIsValid() const
{
    if (!Frame::isValidHeader(header))
        return false;
    // A data header announcing more than any payload a device sends is
    // not taken: the client never buffers an unbounded payload.
    if (header.action == VelmoEnums::FlashData && header.dataLength > LinkLimits::MaxPayloadLength)
        return false;
    return true;
}

quint32 DeviceLink::parseHeader(const char *data, quint32 length, bool *headerFound)
{
    // HeaderSize bytes are written straight into the header struct, in the order they arrive.
    auto *bytes = reinterpret_cast<quint8 *>(&header);
    // The bytes of one read arrive together: the header's time-out runs
    // from the read that brought its last byte, started once per read
    // rather than once per byte.
    bool taken = false;
    for (quint32 i = 0; i < length; ++i) {
        const quint8 b = quint8(data[i]);
        // Until a header has begun, every byte but the start byte is skipped, which regains step
        // after stray bytes.
        if (count == 0 && b != Frame::StartByte)
            continue;
        // The second byte, which wifi_headerParseTimeout compares with FlashData, must be 0 or 1.
        // Otherwise both bytes are dropped and the scan goes on from the next one: S,5,S,1 drops
        // S,5 and starts a header at the second S.
        if (count == 1 && b > 1) {
            count = 0;
            continue;
        }
        bytes[count++] = b;
        taken = true;
        if (count < HeaderSize)
            continue;

        // A complete header stops the partial-header timer; count returns to 0 because it next
        // counts payload bytes.
        if (headerParse)
            headerParse->stop();
        taken = false;
        count = 0;
        if (!headerIsValid()) {
            rejectHeader();
            // A rejected header does not end the scan; the rest of the chunk is searched for the
            // next start byte.
            continue;
        }
        *headerFound = true;
        badHeaders = 0;
        acceptHeader();
        // Returns the bytes the header used, so the caller resumes at the payload. Without a
        // complete header the whole length counts as used, because partial header bytes are kept
        // in header itself.
        return i + 1;
    }
    if (taken && headerParse)
        headerParse->start();
    return length;
}

void DeviceLink::rejectHeader()
{
    // badHeaders counts rejected headers in a row and is reset by any valid one; past
    // BadHeadersTolerated the connection is dropped and counting starts over.
    ++badHeaders;
    qCDebug(lcLink) << "header rejected, in a row:" << badHeaders;
    if (badHeaders > LinkTiming::BadHeadersTolerated) {
        badHeaders = 0;
        if (socket)
            socket->disconnectFromHost();
    }
    expectingPayload = false;
    sendQueue.clearReplyWait();
}

void DeviceLink::acceptHeader()
{
    // A command frame has no payload: its header is the whole frame, answers the queue's waiting
    // entry and goes to the hook at once.
    if (header.action == VelmoEnums::CommandMessage) {
        expectingPayload = false;
        sendQueue.answerArrived();
        if (hooks.incomingCommand)
            hooks.incomingCommand(header);
        return;
    }
    // gotHeader bounds the wait for the payload; receivePayload restarts it on every read.
    if (gotHeader)
        gotHeader->start();
    expectingPayload = true;
    filler = 0;
    if (isProgressType(header.dataOrCommand))
        emit hideBusy();
    payload.clear();
    // Only up to PayloadReserveLength is reserved, so a large announced length is not allocated at
    // once; the array grows as bytes come.
    payload.reserve(qsizetype(qMin(header.dataLength, LinkLimits::PayloadReserveLength)));
    // Any incoming data frame but the realtime stream pushes the next keep-alive a full interval
    // away, but only if that timer is already running.
    if (keepOnline && keepOnline->isActive() && header.dataOrCommand != VelmoEnums::PdmRealtimeData_MessageType)
        keepOnline->start();
    // Nothing to collect (no filler, no payload): the frame is complete now,
    // not only when further bytes happen to arrive.
    if (header.senderModelId != VelmoEnums::Device_Velmo7 && header.dataLength == 0)
        completePayload();
}

quint32 DeviceLink::receivePayload(const char *data, quint32 length)
{
    // Every read restarts the payload timeout, so gotHeader measures silence rather than total
    // transfer time.
    if (gotHeader)
        gotHeader->start();
    if (length == 0)
        return 0;
    quint32 used = 0;
    // A Velmo7 sender's frame begins with DashFillerSize filler bytes; they are skipped and
    // counted in filler, possibly over several reads.
    if (header.senderModelId == VelmoEnums::Device_Velmo7 && filler < quint32(Frame::DashFillerSize)) {
        used = qMin(quint32(Frame::DashFillerSize) - filler, length);
        filler += used;
        // More filler to come, or the payload starts with the next read.
        if (filler < quint32(Frame::DashFillerSize) || (used == length && header.dataLength != 0))
            return used;
    }
    if (isProgressType(header.dataOrCommand)) {
        if (count == 0)
            emit showBusy();
        // Progress is the share of payload bytes held before this read, cut to a byte: 500 of 2000
        // bytes gives 25. A 0 is sent as 1 so the first step still moves the bar.
        quint32 p = header.dataLength ? quint32(count * 100u) / header.dataLength : 0;
        p &= 0xFF;
        emit progressMoving(p ? p : 1);
    }
    // At most the announced length is taken; bytes beyond it stay in the chunk for the next
    // header.
    if (count < header.dataLength) {
        const quint32 take = qMin(header.dataLength - count, length - used);
        payload.append(data + used, qsizetype(take));
        count += take;
        used += take;
        // Log chunks keep the log transfer's own timer alive while their bytes arrive.
        if (logTimerActive())
            restartLogTimer();
        if (count < header.dataLength)
            return used;
    }
    // Reached once the payload is complete, or at once after the filler when the length is zero.
    completePayload();
    return used;
}

void DeviceLink::completePayload()
{
    const quint8 type = header.dataOrCommand;
    if (isProgressType(type))
        emit progressMoving(100);
    // The module's live stream answers nothing it was sent.
    if (type == VelmoEnums::PdmRealtimeData_MessageType)
        sendQueue.clearReplyWait();
    else
        sendQueue.answerArrived();
    // Reception state is reset before the hooks run, so a handler that sends, or a chunk that
    // follows, starts clean.
    expectingPayload = false;
    count = 0;
    if (gotHeader)
        gotHeader->stop();
    if (type != VelmoEnums::PdmRealtimeData_MessageType && keepOnline)
        keepOnline->start();

    // The payload is copied and the buffer cleared first, so the hook gets the whole payload even
    // if reception goes on during the call.
    const QByteArray received = payload;
    payload.clear();
    // On a checksum mismatch the payload is dropped. A log chunk goes to logPayloadChecksumBad
    // when that signal has a listener; otherwise the link reports LogPacketCrcBAD with the bytes
    // held. Other frames ask for the previous packet again unless PDM realtime mode is on.
    if (header.dataCrc != crc32Mpeg2(received)) {
        if (type == VelmoEnums::LogFileData) {
            qCDebug(lcLink) << "log chunk with a bad checksum";
            if (isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::logPayloadChecksumBad)))
                emit logPayloadChecksumBad();
            else
                sendToVelmo(VelmoEnums::CommandMessage, VelmoEnums::LogPacketCrcBAD, logBytesHeld());
        } else if (!pdmRealtimeModeOn()) {
            sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::AskResendPrevPacket, 0);
        }
        return;
    }
    if (hooks.incomingData)
        hooks.incomingData(received, type, header.parameter, header.extraByte);
}

void DeviceLink::wifi_headerParseTimeout()
{
    const quint8 *bytes = reinterpret_cast<const quint8 *>(&header);
    // Fires when a header began but did not complete in time. A resend is asked for if the partial
    // header was a FlashData one or the settings are not yet synced; either way the partial header
    // is dropped.
    if ((count >= 2 && bytes[1] == VelmoEnums::FlashData) || !synced)
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::AskResendPrevPacket, 0);
    if (headerParse)
        headerParse->stop();
    expectingPayload = false;
    count = 0;
    sendQueue.clearReplyWait();
}

void DeviceLink::wifi_gotHeaderTimeout()
{
    // Fires when a payload stopped arriving. The partial payload is dropped, and progress ends at
    // 100 except for a log chunk.
    sendQueue.clearReplyWait();
    if (keepOnline)
        keepOnline->start();
    expectingPayload = false;
    count = 0;
    payload.clear();
    if (gotHeader)
        gotHeader->stop();
    const bool logChunk = header.action == VelmoEnums::FlashData && header.dataOrCommand == VelmoEnums::LogFileData;
    if (!logChunk)
        emit progressMoving(100);
    if (logTimerActive())
        restartLogTimer();
    const quint32 held = logBytesHeld();
    // A log transfer is asked to resend from the bytes held, or from 0 for a log chunk with none
    // held; other frames ask for the previous packet unless PDM realtime mode is on.
    if (held != 0)
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::LogPacketCrcBAD, held);
    else if (logChunk)
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::LogPacketCrcBAD, 0);
    else if (!pdmRealtimeModeOn())
        sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::AskResendPrevPacket, 0);
}

// ---------------------------------------------------------------------------
// Sending

void DeviceLink::sendToVelmoQueue(uint action, uint dataOrCommand, uint parameter)
{
    // Action and code are cut to 8 bits, as on the wire; the parameter keeps 32 bits.
    sendQueue.enqueue(quint8(action), quint8(dataOrCommand), parameter);
}

void DeviceLink::sendToVelmo(uint action, uint dataOrCommand, uint parameter)
{
    const quint8 a = quint8(action);
    const quint8 code = quint8(dataOrCommand);
    // While not online only KeepOnline commands leave, except to a device with the
    // Device_RoktaBoot id; data frames are never held back here.
    if (a == VelmoEnums::CommandMessage && code != VelmoEnums::KeepOnline && status != VelmoEnums::VelmoOnline
        && deviceId() != VelmoEnums::Device_RoktaBoot)
        return;

    OutgoingFrame::Context ctx;
    if (hooks.outgoingContext)
        ctx = hooks.outgoingContext(a, code);
    // The id is set after the hook, so the context carries the link's own device id whatever the
    // hook returned.
    ctx.deviceId = deviceId();
    const OutgoingFrame::Built frame = OutgoingFrame::build(a, code, parameter, ctx);

    // GetSettings shows the busy indicator with a timeout; GetLogFile starts the progress at 1 and
    // lets the kernel bind the log transfer to this request before the frame is written.
    if (a == VelmoEnums::CommandMessage) {
        if (code == VelmoEnums::GetSettings) {
            emit showBusyWithTimeout(LinkTiming::BusyTimeoutMs);
        } else if (code == VelmoEnums::GetLogFile) {
            emit progressMoving(1);
            if (hooks.logTransferRequested)
                hooks.logTransferRequested(parameter);
        }
    }

    // A socket that is still connecting buffers the frame and sends it once
    // connected; an unconnected one takes nothing.
    auto writable = [this] { return socket && socket->isOpen() && socket->state() != QAbstractSocket::UnconnectedState; };
    if (!writable())
        return;
    // Blocks this thread up to SocketWriteWaitMs to flush what is still queued; writable is tested
    // again because the socket can close during the wait.
    if (socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(LinkTiming::SocketWriteWaitMs);
    if (!writable())
        return;
    socket->write(Frame::toBytes(frame.header));
    // unanswered starts at the first frame after the device last spoke, and later sends do not
    // restart it, so wifi_checkOnlineTimeout measures from the oldest unanswered frame.
    if (!unanswered.isValid())
        unanswered.start();
    if (socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(LinkTiming::SocketWriteWaitMs);
    // Only FlashData frames carry a payload, written after the header has been flushed.
    if (a == VelmoEnums::FlashData && !frame.payload.isEmpty() && writable())
        socket->write(frame.payload);
}
