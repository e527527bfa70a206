/*
 * Queues outgoing requests and sends them from a timer, one entry per tick, reaching the link only
 * through Hooks. enqueue filters and appends entries and starts the timer. pump takes the first
 * entry, drops it while the device is not online, and sends it. For entries that await an answer
 * it sets replyWait, so later ticks only count down until answerArrived clears the wait or the
 * count runs out. uploadPending follows queued data messages until the last one is answered or
 * given up, which uploadEnded reports. The timer stops once nothing is queued and no wait is open.
 */
#include "sendqueue.h"

#include "velmoenums.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

namespace {

bool isCommand(const SendQueueEntry &e, int code)
{
    return e.action == VelmoEnums::CommandMessage && e.dataOrCommand == code;
}

bool isPdmCalibrationCode(quint8 code)
{
    // Codes 49 to 62 inclusive get neither the busy indicator nor a reply wait (see showsBusy and
    // awaitsAnswer).
    return code >= 49 && code <= 62;
}

} // namespace

SendQueue::SendQueue(QObject *parent)
    : QObject(parent)
    , sendTimer(new QTimer(this))
{
    sendTimer->setInterval(LinkTiming::SendPumpMs);
    connect(sendTimer, &QTimer::timeout, this, &SendQueue::pump);
}

void SendQueue::setIntervalScale(IntervalScale s)
{
    // The scale function maps the base pump interval to the one used, replacing the interval set
    // in the constructor.
    sendTimer->setInterval(s(LinkTiming::SendPumpMs));
}

quint32 SendQueue::currentLocalTimeSeconds()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Gives local wall-clock seconds counted as if they were UTC; for example, at an offset of
    // UTC+3 it adds 10800.
    return quint32(now.toSecsSinceEpoch() + now.offsetFromUtc());
}

bool SendQueue::showsBusy(const SendQueueEntry &e)
{
    // Among data messages, only the two power-module common-settings types show the indicator.
    if (e.action == VelmoEnums::FlashData)
        return e.dataOrCommand == VelmoEnums::PdmCommonSettings
            || e.dataOrCommand == VelmoEnums::PdmDEFAULTCommonSettings;
    switch (e.dataOrCommand) {
    case VelmoEnums::KeepOnline:
    case VelmoEnums::SetLcdPwm:
    case VelmoEnums::SetLedsPwm:
    case VelmoEnums::VerifiedOk:
    case VelmoEnums::NoAction:
    case VelmoEnums::SetLightSensorSensivity:
    case VelmoEnums::GetLogFilesList:
    case VelmoEnums::GetLogFile:
    case VelmoEnums::LogPacketVerify:
    case VelmoEnums::LogPacketCrcBAD:
    case VelmoEnums::PdmStartRealTimeDataLoop:
    case VelmoEnums::StartLineCalibration:
    case VelmoEnums::GetVelmoADCRawData:
        return false;
    default:
        return !isPdmCalibrationCode(e.dataOrCommand);
    }
}

bool SendQueue::awaitsAnswer(const SendQueueEntry &e)
{
    if (e.action == VelmoEnums::FlashData)
        return true;
    switch (e.dataOrCommand) {
    case VelmoEnums::KeepOnline:
    case VelmoEnums::SetLcdPwm:
    case VelmoEnums::SetLedsPwm:
    case VelmoEnums::PrepareToFlash:
    case VelmoEnums::VerifiedOk:
    case VelmoEnums::NoAction:
    case VelmoEnums::SetLightSensorSensivity:
    case VelmoEnums::LogPacketVerify:
    case VelmoEnums::LogPacketCrcBAD:
    case VelmoEnums::GetVelmoADCRawData:
        return false;
    default:
        return !isPdmCalibrationCode(e.dataOrCommand);
    }
}

bool SendQueue::isUserRequest(const SendQueueEntry &e)
{
    if (e.action != VelmoEnums::CommandMessage)
        return false;
    switch (e.dataOrCommand) {
    case VelmoEnums::AnalogCalibrationCommandMin:
    case VelmoEnums::AnalogCalibrationCommandMax:
    case VelmoEnums::PrepareToFlash:
    case VelmoEnums::GearCalibration:
    case VelmoEnums::AllGearsCalibration:
    case VelmoEnums::A20_Command_ResetPeaks:
    case VelmoEnums::SpeedSensor_1_GpsCalibration:
    case VelmoEnums::SpeedSensor_2_GpsCalibration:
    case VelmoEnums::SpeedSensor_3_GpsCalibration:
    case VelmoEnums::SpeedSensor_4_GpsCalibration:
    case VelmoEnums::GetLogFile:
    case VelmoEnums::ClearLogs:
    case VelmoEnums::AccelerometerCalibration:
    case VelmoEnums::StartLineCalibration:
    case VelmoEnums::EraseRefLap:
    case VelmoEnums::RemoveUserLogo:
    case VelmoEnums::LoadDefaultSettingsFromFlash:
        return true;
    default:
        return false;
    }
}

void SendQueue::clear()
{
    QList<SendQueueEntry> dropped;
    // Only user requests are reported; the link's own entries and settings uploads vanish without
    // a signal.
    for (const SendQueueEntry &e : qAsConst(entries))
        if (isUserRequest(e))
            dropped << e;
    entries.clear();
    if (!dropped.isEmpty())
        emit requestsNotSent(dropped);
}

void SendQueue::enqueue(quint8 action, quint8 dataOrCommand, quint32 parameter)
{
    const SendQueueEntry e{action, dataOrCommand, parameter, 0};
    // A settings check carries the time it was asked at; one waiting check
    // answers for every later one, wherever it waits.
    const bool checkWaits = isCommand(e, VelmoEnums::CheckSettingsSync)
        && std::any_of(entries.cbegin(), entries.cend(),
                       [](const SendQueueEntry &q) { return isCommand(q, VelmoEnums::CheckSettingsSync); });
    // A duplicate is checked only against the first entry. A refused request still restarts the
    // timer so the waiting one goes out.
    if (checkWaits || (!entries.isEmpty() && entries.first().sameRequest(e))) {
        if (!sendTimer->isActive())
            sendTimer->start();
        return;
    }
    // KeepOnline is queued only into an empty queue.
    if (isCommand(e, VelmoEnums::KeepOnline) && !entries.isEmpty())
        return;
    // A full queue drops the new entry without any signal, user requests included.
    if (entries.size() >= LinkLimits::MaxQueuedEntries)
        return;
    entries.append(e);
    // uploadPending is set here and cleared only by endUpload or abandon.
    if (e.action == VelmoEnums::FlashData)
        uploadPending = true;
    if (!sendTimer->isActive())
        sendTimer->start();
}

bool SendQueue::dataQueued() const
{
    return std::any_of(entries.cbegin(), entries.cend(),
                       [](const SendQueueEntry &q) { return q.action == VelmoEnums::FlashData; });
}

void SendQueue::endUpload(bool answered)
{
    // While further data waits in the queue, this call is ignored, so a batch of uploads ends with
    // a single uploadEnded.
    if (!uploadPending || dataQueued())
        return;
    uploadPending = false;
    emit uploadEnded(answered);
}

void SendQueue::abandon()
{
    clear();
    // Unlike clear, this also drops the open wait and ends a pending upload as unanswered.
    replyWait = false;
    if (uploadPending) {
        uploadPending = false;
        emit uploadEnded(false);
    }
}

// Any frame after the data went out answers it: also one that comes after
// the wait was cleared by a damaged or late frame.
void SendQueue::answerArrived()
{
    replyWait = false;
    if (awaited.action == VelmoEnums::FlashData)
        endUpload(true);
}

void SendQueue::finishTick()
{
    // enqueue restarts the timer when new entries arrive.
    if (entries.isEmpty() && !replyWait)
        sendTimer->stop();
}

void SendQueue::pump()
{
    // While a log transfer runs, the tick does nothing, and wait ticks are not counted either.
    if (hooks.logTransferActive && hooks.logTransferActive())
        return;

    if (replyWait) {
        const bool connected = hooks.socketConnected && hooks.socketConnected();
        // Each connected tick uses up one wait tick. When the count reaches zero, or the socket is
        // down, the next tick gives up and sends nothing.
        if (connected && replyWaitTicks != 0) {
            --replyWaitTicks;
            return;
        }
        replyWait = false;
        replyWaitTicks = LinkTiming::ReplyWaitTicks;
        if (awaited.action == VelmoEnums::FlashData)
            endUpload(false);
        finishTick();
        return;
    }

    if (entries.isEmpty()) {
        finishTick();
        return;
    }
    // The entry leaves the queue before the status check, so an entry dropped while offline is
    // never retried.
    const SendQueueEntry e = entries.takeFirst();
    const quint8 status = hooks.velmoStatus ? hooks.velmoStatus() : quint8(VelmoEnums::VelmoOffline);
    const quint8 device = hooks.deviceId ? hooks.deviceId() : quint8(255);

    // While the device is not online, only KeepOnline goes out, unless the device is
    // Device_RoktaBoot, which accepts everything.
    if (status != VelmoEnums::VelmoOnline && !isCommand(e, VelmoEnums::KeepOnline)
        && device != VelmoEnums::Device_RoktaBoot) {
        replyWait = false;
        replyWaitTicks = LinkTiming::ReplyWaitTicks;
        if (e.action == VelmoEnums::FlashData)
            endUpload(false);
        finishTick();
        if (isUserRequest(e))
            emit requestsNotSent({e});
        return;
    }

    if (showsBusy(e))
        emit showBusyWithTimeout(LinkTiming::BusyTimeoutMs);

    // Stored realtime data is cleared before the loop restarts. This command opens no reply wait
    // and does not restart the online check.
    if (isCommand(e, VelmoEnums::PdmStartRealTimeDataLoop)) {
        if (hooks.clearPdmRealtimeData)
            hooks.clearPdmRealtimeData();
        if (hooks.send)
            hooks.send(e);
        if (hooks.restartKeepOnline)
            hooks.restartKeepOnline();
    } else {
        if (hooks.send)
            hooks.send(e);
        // Re-read after the send, so a status the send changed decides whether to wait.
        const quint8 statusAfter = hooks.velmoStatus ? hooks.velmoStatus() : status;
        if (statusAfter != VelmoEnums::VelmoOffline && awaitsAnswer(e)) {
            replyWait = true;
            replyWaitTicks = LinkTiming::ReplyWaitTicks;
            // Data sent stays the awaited entry until it is answered.
            if (e.action == VelmoEnums::FlashData || !uploadPending)
                awaited = e;
        } else if (e.action == VelmoEnums::FlashData) {
            // Data sent while the status went offline is not awaited, and ends the upload as
            // unanswered.
            endUpload(false);
        }
        if (hooks.restartKeepOnline)
            hooks.restartKeepOnline();
        // GetLogFile gets the longer check-online time.
        if (!isCommand(e, VelmoEnums::KeepOnline) && hooks.restartCheckOnline)
            hooks.restartCheckOnline(isCommand(e, VelmoEnums::GetLogFile) ? LinkTiming::CheckOnlineLogMs
                                                                        : LinkTiming::CheckOnlineMs);
    }

    // A command other than KeepOnline ends the tick here.
    if (e.action == VelmoEnums::CommandMessage && e.dataOrCommand != VelmoEnums::KeepOnline)
        return;

    // After the last queued data message to a Device_Velmo7, a settings check carrying the local
    // time is queued; it goes out on a later tick, once the reply wait ends.
    if (e.action == VelmoEnums::FlashData && entries.isEmpty()
        && (hooks.deviceId ? hooks.deviceId() : device) == VelmoEnums::Device_Velmo7) {
        const quint32 now = hooks.localTimeSeconds ? hooks.localTimeSeconds() : currentLocalTimeSeconds();
        enqueue(VelmoEnums::CommandMessage, VelmoEnums::CheckSettingsSync, now);
    }
    // Only data messages and KeepOnline reach this line, because other commands return above.
    lastSent = e;
    finishTick();
}
