/*
 * Tests SendQueue, the outgoing queue that a timer pump drains toward the device, one entry per
 * tick. Port attaches a set of hooks, so each test sets link state, device id, clock and the
 * log-transfer flag through plain fields, and reads back what was sent and which timers were
 * restarted. Tests call pump directly to step ticks, and call clearReplyWait or answerArrived to
 * play the device's reply, because an entry that awaits an answer holds the pump for up to 300
 * ticks. Together the tests fix the enqueue rules against duplicates and floods, which entries
 * wait, raise the busy indicator or restart timers, when the timer stops, and which signals report
 * dropped requests and finished uploads.
 */
#include "sendqueue.h"
#include "velmoenums.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Action 1 marks a command and 0 a data message, as the describe strings show: GetTrip prints as
// 1/33/0 and AllData as 0/0/0.
constexpr quint8 Cmd = VelmoEnums::CommandMessage;
constexpr quint8 Data = VelmoEnums::FlashData;

// A link stand-in: records what the pump sends and restarts.
struct Port
{
    // The defaults describe a connected, online dash with no log transfer, so a pump call sends.
    bool logActive = false;
    bool connected = true;
    quint8 status = VelmoEnums::VelmoOnline;
    quint8 device = VelmoEnums::Device_Velmo7;
    QList<SendQueueEntry> sent;
    int keepOnlineRestarts = 0;
    QList<int> checkOnlineRestarts;
    int realtimeClears = 0;
    // A fixed clock value, so a CheckSettingsSync parameter can be compared with it exactly.
    quint32 now = 1700000000u;

    void attach(SendQueue &q)
    {
        SendQueue::Hooks h;
        // The lambdas read the fields when called, so a test can change connected, status or
        // device between pumps and the queue sees the change.
        h.logTransferActive = [this] { return logActive; };
        h.socketConnected = [this] { return connected; };
        h.velmoStatus = [this] { return status; };
        h.deviceId = [this] { return device; };
        h.send = [this](const SendQueueEntry &e) { sent.append(e); };
        h.restartKeepOnline = [this] { ++keepOnlineRestarts; };
        h.restartCheckOnline = [this](int ms) { checkOnlineRestarts.append(ms); };
        h.clearPdmRealtimeData = [this] { ++realtimeClears; };
        h.localTimeSeconds = [this] { return now; };
        q.setHooks(h);
    }
};

// Prints entries as action/code/parameter separated by spaces, so one QCOMPARE checks both the
// order and the content of a whole queue.
QString describe(const QList<SendQueueEntry> &l)
{
    QStringList s;
    for (const auto &e : l)
        s << QStringLiteral("%1/%2/%3").arg(e.action).arg(e.dataOrCommand).arg(e.parameter);
    return s.join(QLatin1Char(' '));
}

} // namespace

class TestSendQueue : public QObject
{
    Q_OBJECT
private slots:
    void duplicateOfFirstEntryOnly();
    void keepOnlineNeverBehindOthers();
    void checkSettingsSyncAfterLastDataToDash_data();
    void checkSettingsSyncAfterLastDataToDash();
    void offlineDropsOnePerTick_data();
    void offlineDropsOnePerTick();
    void silentDeviceReleasedAfter300Ticks();
    void disconnectedSocketReleasesAtOnce();
    void logTransferHoldsThePump();
    void busyIndicator_data();
    void busyIndicator();
    void awaitsAnswer_data();
    void awaitsAnswer();
    void checkOnlineRestart_data();
    void checkOnlineRestart();
    void realtimeLoopStart();
    void lastSentEntry();
    void timerStartsAndStops();
    void pumpInterval();
    void queueLengthIsBounded();
    void oneSettingsCheckWaitsAtATime();
    void droppedUserRequestsReported_data();
    void droppedUserRequestsReported();
    void uploadEnds_data();
    void uploadEnds();
};

void TestSendQueue::duplicateOfFirstEntryOnly()
{
    SendQueue q;
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);      // same as first: refused
    QCOMPARE(q.pending().size(), 1);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 1);      // other parameter: added
    q.enqueue(Cmd, VelmoEnums::ClearLogs, 0);
    q.enqueue(Cmd, VelmoEnums::ClearLogs, 0);    // same as a later entry: added
    q.enqueue(Cmd, VelmoEnums::GetTrip, 1);      // same as second: added
    QCOMPARE(describe(q.pending()), QStringLiteral("1/33/0 1/33/1 1/28/0 1/28/0 1/33/1"));
    // Enqueuing alone starts the pump timer; no hooks are attached here and nothing is pumped.
    QVERIFY(q.timer()->isActive());
}

void TestSendQueue::keepOnlineNeverBehindOthers()
{
    SendQueue q;
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 1);
    QCOMPARE(q.pending().size(), 1);
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 0);   // behind another KeepOnline: refused
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 1);
    // The second KeepOnline 1 is refused too: a KeepOnline never joins a non-empty queue, whatever
    // its parameter.
    QCOMPARE(describe(q.pending()), QStringLiteral("1/0/1 1/33/0"));
    // A data message may still queue behind anything.
    q.enqueue(Data, VelmoEnums::AllData, 0);
    QCOMPARE(q.pending().size(), 3);
}

void TestSendQueue::checkSettingsSyncAfterLastDataToDash_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("dataMessages");
    QTest::addColumn<int>("checksExpected");
    QTest::newRow("dash, one data message") << int(VelmoEnums::Device_Velmo7) << 1 << 1;
    QTest::newRow("dash, three data messages") << int(VelmoEnums::Device_Velmo7) << 3 << 1;
    QTest::newRow("power module") << int(VelmoEnums::Device_Rokta) << 2 << 0;
    // 255 matches neither device row; like the power module, it gets no check.
    QTest::newRow("no device chosen") << 255 << 1 << 0;
}

void TestSendQueue::checkSettingsSyncAfterLastDataToDash()
{
    QFETCH(int, device);
    QFETCH(int, dataMessages);
    QFETCH(int, checksExpected);
    SendQueue q;
    Port p;
    p.device = quint8(device);
    p.attach(q);
    // Three distinct data codes, so dataMessages may be at most 3; distinct codes also keep the
    // duplicate rule out of play.
    const quint8 types[] = {VelmoEnums::SkinsPosData, VelmoEnums::AllSensorData, VelmoEnums::CommonSettingsData};
    for (int i = 0; i < dataMessages; ++i)
        q.enqueue(Data, types[i], 0);
    // The device answers every frame at once (the receiver clears replyWait).
    for (int tick = 0; tick < 20; ++tick) {
        // Twenty ticks are more than enough for three data frames plus the check, and they empty
        // the queue so the timer stops.
        q.pump();
        q.clearReplyWait();
    }
    int checks = 0;
    for (int i = 0; i < p.sent.size(); ++i) {
        const auto &e = p.sent[i];
        if (e.action == Cmd && e.dataOrCommand == VelmoEnums::CheckSettingsSync) {
            ++checks;
            // Only one check occurs, so this proves it was the very last frame sent.
            QCOMPARE(i, p.sent.size() - 1);         // after the last data message
            QCOMPARE(e.parameter, p.now);           // local time
        }
    }
    QCOMPARE(checks, checksExpected);
    // For example, three data messages to the dash give 3 + 1 = 4 frames, and two to the power
    // module give 2.
    QCOMPARE(p.sent.size(), dataMessages + checksExpected);
    QVERIFY(!q.timer()->isActive());
}

void TestSendQueue::offlineDropsOnePerTick_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("sentExpected");
    QTest::newRow("dash offline: only KeepOnline goes") << int(VelmoEnums::Device_Velmo7) << 1;
    QTest::newRow("power-module boot loader: everything goes") << int(VelmoEnums::Device_RoktaBoot) << 3;
}

void TestSendQueue::offlineDropsOnePerTick()
{
    QFETCH(int, device);
    QFETCH(int, sentExpected);
    SendQueue q;
    Port p;
    // Offline, every tick removes one entry: for the dash only the KeepOnline is really sent,
    // while for the boot-loader id all three are.
    p.status = VelmoEnums::VelmoOffline;
    p.device = quint8(device);
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 0);
    q.enqueue(Data, VelmoEnums::AllData, 0);
    q.enqueue(Cmd, VelmoEnums::DeviceSerialNum, 0);
    for (int tick = 1; tick <= 3; ++tick) {
        q.pump();
        QCOMPARE(q.pending().size(), 3 - tick);    // one entry leaves per tick
    }
    QCOMPARE(p.sent.size(), sentExpected);
    // KeepOnline goes first in both rows because it was queued first.
    QCOMPARE(p.sent.first().dataOrCommand, quint8(VelmoEnums::KeepOnline));
    QVERIFY(!q.isReplyWait());                     // offline: nothing awaited
}

// Of what the link drops unsent, the user's requests are reported, each once;
// settings uploads and the link's own messages are not (they are made good
// at the next connection).
void TestSendQueue::droppedUserRequestsReported_data()
{
    QTest::addColumn<bool>("byClear");
    QTest::newRow("dropped by the pump while offline") << false;
    QTest::newRow("cleared when the link drops or returns") << true;
}

void TestSendQueue::droppedUserRequestsReported()
{
    QFETCH(bool, byClear);
    SendQueue q;
    Port p;
    // With byClear the link stays online, so nothing drops until clear; otherwise pumping while
    // offline drops the entries tick by tick.
    p.status = byClear ? VelmoEnums::VelmoOnline : VelmoEnums::VelmoOffline;
    p.attach(q);
    QSignalSpy reported(&q, &SendQueue::requestsNotSent);
    // Of these five, KeepOnline and CheckSettingsSync belong to the link and AllData is a settings
    // upload; only GetLogFile and PrepareToFlash count as user requests.
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 0);
    q.enqueue(Cmd, VelmoEnums::GetLogFile, 3);
    q.enqueue(Data, VelmoEnums::AllData, 0);
    q.enqueue(Cmd, VelmoEnums::CheckSettingsSync, 0);
    q.enqueue(Cmd, VelmoEnums::PrepareToFlash, 5000);
    QList<SendQueueEntry> dropped;
    if (byClear) {
        q.clear();
    } else {
        for (int tick = 0; tick < 5; ++tick)
            q.pump();
    }
    QVERIFY(q.pending().isEmpty());
    // Each emission carries a list, and they are joined so that both paths compare as one
    // sequence.
    for (const QList<QVariant> &args : qAsConst(reported))
        dropped += args.first().value<QList<SendQueueEntry>>();
    QCOMPARE(describe(dropped), QStringLiteral("1/27/3 1/13/5000"));
    // clear reports everything in one emission, while the pump reports each dropped user request
    // on its own tick, hence two.
    QCOMPARE(reported.count(), byClear ? 1 : 2);

    // The program replacing what it queued while the link is up (a settings
    // file imported online) tells the user nothing: the link did not fail.
    reported.clear();
    q.enqueue(Cmd, VelmoEnums::GetLogFile, 4);
    // discard empties the queue like clear but emits no requestsNotSent.
    q.discard();
    QVERIFY(q.pending().isEmpty());
    QCOMPARE(reported.count(), 0);
}

void TestSendQueue::silentDeviceReleasedAfter300Ticks()
{
    SendQueue q;
    Port p;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.enqueue(Cmd, VelmoEnums::ClearLogs, 0);
    q.pump();                                    // sends GetTrip, waits
    QCOMPARE(p.sent.size(), 1);
    QVERIFY(q.isReplyWait());
    // The reply wait starts at 300 ticks; at the default 400 ms interval that is 120 s.
    QCOMPARE(q.replyWaitTicksLeft(), 300u);
    // Each tick counts down by one without sending, so the count reaches 0 after exactly 300.
    for (int tick = 1; tick <= 300; ++tick)
        q.pump();
    QCOMPARE(p.sent.size(), 1);
    QVERIFY(q.isReplyWait());
    QCOMPARE(q.replyWaitTicksLeft(), 0u);
    q.pump();                                    // 301st: gives up, sends nothing
    QVERIFY(!q.isReplyWait());
    QCOMPARE(p.sent.size(), 1);
    // The timer keeps running because ClearLogs is still pending.
    QVERIFY(q.timer()->isActive());
    q.pump();                                    // the tick after: next entry
    QCOMPARE(p.sent.size(), 2);
    QCOMPARE(p.sent.last().dataOrCommand, quint8(VelmoEnums::ClearLogs));
}

void TestSendQueue::disconnectedSocketReleasesAtOnce()
{
    SendQueue q;
    Port p;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.pump();
    QVERIFY(q.isReplyWait());
    p.connected = false;
    // A dropped socket ends the wait on the next tick, without counting down, and resets the
    // counter to 300 for the next wait.
    q.pump();
    QVERIFY(!q.isReplyWait());
    QCOMPARE(q.replyWaitTicksLeft(), 300u);
    QVERIFY(!q.timer()->isActive());   // nothing left: the pump stops
}

void TestSendQueue::logTransferHoldsThePump()
{
    SendQueue q;
    Port p;
    // While the log-transfer hook returns true, every tick holds: nothing is sent and the entry
    // stays queued.
    p.logActive = true;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    for (int i = 0; i < 5; ++i)
        q.pump();
    QVERIFY(p.sent.isEmpty());
    QCOMPARE(q.pending().size(), 1);
    p.logActive = false;
    q.pump();
    QCOMPARE(p.sent.size(), 1);
}

void TestSendQueue::busyIndicator_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("busy");
    // Action 0 rows are data and action 1 rows are commands; among data, only the two
    // common-settings codes raise the indicator.
    QTest::newRow("data PdmCommonSettings") << 0 << int(VelmoEnums::PdmCommonSettings) << true;
    QTest::newRow("data PdmDEFAULTCommonSettings") << 0 << int(VelmoEnums::PdmDEFAULTCommonSettings) << true;
    QTest::newRow("data AllData") << 0 << int(VelmoEnums::AllData) << false;
    QTest::newRow("data RefLapData") << 0 << int(VelmoEnums::RefLapData) << false;
    const int quiet[] = {VelmoEnums::KeepOnline, VelmoEnums::SetLcdPwm, VelmoEnums::SetLedsPwm,
                         VelmoEnums::VerifiedOk, VelmoEnums::NoAction, VelmoEnums::SetLightSensorSensivity,
                         VelmoEnums::GetLogFilesList, VelmoEnums::GetLogFile, VelmoEnums::LogPacketVerify,
                         VelmoEnums::LogPacketCrcBAD, VelmoEnums::PdmStartRealTimeDataLoop, 49, 55, 62,
                         VelmoEnums::StartLineCalibration, VelmoEnums::GetVelmoADCRawData};
    for (int c : quiet)
        QTest::addRow("command %d quiet", c) << 1 << c << false;
    const int busy[] = {VelmoEnums::CheckSettingsSync, VelmoEnums::GetSettings, VelmoEnums::PrepareToFlash,
                        VelmoEnums::AskResendPrevPacket, VelmoEnums::GetTrip, VelmoEnums::DeviceSerialNum,
                        VelmoEnums::CheckPdmSettingsSync, 48, 63, VelmoEnums::GetRefLap};
    for (int c : busy)
        QTest::addRow("command %d busy", c) << 1 << c << true;
}

void TestSendQueue::busyIndicator()
{
    QFETCH(int, action);
    QFETCH(int, code);
    QFETCH(bool, busy);
    SendQueue q;
    Port p;
    p.device = VelmoEnums::Device_Rokta;
    p.attach(q);
    QSignalSpy spy(&q, &SendQueue::showBusyWithTimeout);
    q.enqueue(quint8(action), quint8(code), 0);
    q.pump();
    QCOMPARE(p.sent.size(), 1);
    QCOMPARE(spy.size(), busy ? 1 : 0);
    if (busy)
        QCOMPARE(spy.first().first().toInt(), 3000);
}

void TestSendQueue::awaitsAnswer_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("waits");
    QTest::newRow("data AllData") << 0 << int(VelmoEnums::AllData) << true;
    QTest::newRow("data UserLogoData") << 0 << int(VelmoEnums::UserLogoData) << true;
    const int noWait[] = {VelmoEnums::KeepOnline, VelmoEnums::SetLcdPwm, VelmoEnums::SetLedsPwm,
                          VelmoEnums::PrepareToFlash, VelmoEnums::VerifiedOk, VelmoEnums::NoAction,
                          VelmoEnums::SetLightSensorSensivity, VelmoEnums::LogPacketVerify,
                          VelmoEnums::LogPacketCrcBAD, VelmoEnums::GetVelmoADCRawData, 49, 57, 60, 62};
    for (int c : noWait)
        QTest::addRow("command %d no wait", c) << 1 << c << false;
    const int wait[] = {VelmoEnums::CheckSettingsSync, VelmoEnums::GetSettings, VelmoEnums::GetLogFile,
                        VelmoEnums::GetLogFilesList, VelmoEnums::StartLineCalibration, 48, 63};
    for (int c : wait)
        QTest::addRow("command %d waits", c) << 1 << c << true;
}

void TestSendQueue::awaitsAnswer()
{
    QFETCH(int, action);
    QFETCH(int, code);
    QFETCH(bool, waits);
    SendQueue q;
    Port p;
    p.device = VelmoEnums::Device_Rokta;
    p.attach(q);
    q.enqueue(quint8(action), quint8(code), 0);
    q.pump();
    QCOMPARE(q.isReplyWait(), waits);
    // Every sent entry restarts the keep-online timer once, whether or not it waits for an answer.
    QCOMPARE(p.keepOnlineRestarts, 1);
}

void TestSendQueue::checkOnlineRestart_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("restarts");
    // GetLogFile restarts the online check with 12000 ms and other ordinary frames with 6000;
    // KeepOnline and the realtime-loop start do not restart it.
    QTest::newRow("GetLogFile") << 1 << int(VelmoEnums::GetLogFile) << QList<int>{12000};
    QTest::newRow("GetTrip") << 1 << int(VelmoEnums::GetTrip) << QList<int>{6000};
    QTest::newRow("data") << 0 << int(VelmoEnums::SkinsPosData) << QList<int>{6000};
    QTest::newRow("KeepOnline") << 1 << int(VelmoEnums::KeepOnline) << QList<int>{};
    QTest::newRow("PdmStartRealTimeDataLoop") << 1 << int(VelmoEnums::PdmStartRealTimeDataLoop) << QList<int>{};
}

void TestSendQueue::checkOnlineRestart()
{
    QFETCH(int, action);
    QFETCH(int, code);
    QFETCH(QList<int>, restarts);
    SendQueue q;
    Port p;
    p.device = VelmoEnums::Device_Rokta;
    p.attach(q);
    q.enqueue(quint8(action), quint8(code), 1);
    q.pump();
    QCOMPARE(p.checkOnlineRestarts, restarts);
}

void TestSendQueue::realtimeLoopStart()
{
    SendQueue q;
    Port p;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::PdmStartRealTimeDataLoop, 1);
    q.pump();
    // Starting the realtime loop first clears the stored realtime data through its hook.
    QCOMPARE(p.realtimeClears, 1);
    QCOMPARE(p.sent.size(), 1);
    QCOMPARE(p.keepOnlineRestarts, 1);
    QVERIFY(!q.isReplyWait());
    // Commands other than KeepOnline end the tick before the stop check.
    QVERIFY(q.timer()->isActive());
    q.pump();
    // The second tick finds the queue empty and nothing awaited, so the timer stops.
    QVERIFY(!q.timer()->isActive());
}

void TestSendQueue::lastSentEntry()
{
    SendQueue q;
    Port p;
    p.device = VelmoEnums::Device_Rokta;
    p.attach(q);
    q.enqueue(Data, VelmoEnums::PdmCommonSettings, 0);
    q.pump();
    // Clearing the wait lets the next pump send.
    q.clearReplyWait();
    QCOMPARE(q.lastSentEntry().dataOrCommand, quint8(VelmoEnums::PdmCommonSettings));
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);        // a command does not become the last entry
    q.pump();
    q.clearReplyWait();
    QCOMPARE(q.lastSentEntry().action, Data);
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 1);     // KeepOnline does
    q.pump();
    QCOMPARE(q.lastSentEntry().action, Cmd);
    QCOMPARE(q.lastSentEntry().dataOrCommand, quint8(VelmoEnums::KeepOnline));
    // The parameter is kept as well, so the value of the last KeepOnline can be read.
    QCOMPARE(q.lastSentEntry().parameter, 1u);
}

void TestSendQueue::timerStartsAndStops()
{
    SendQueue q;
    Port p;
    p.attach(q);
    QVERIFY(!q.timer()->isActive());
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 0);
    QVERIFY(q.timer()->isActive());
    q.pump();                                   // KeepOnline sent, nothing awaited
    QVERIFY(!q.timer()->isActive());
    q.timer()->stop();
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.pump();                                   // waits for the answer
    q.pump();
    // While an answer is awaited the timer keeps running on an empty queue, so the wait can count
    // down.
    QVERIFY(q.timer()->isActive());
    q.clearReplyWait();
    q.pump();                                   // empty and not waiting
    QVERIFY(!q.timer()->isActive());
}

void TestSendQueue::pumpInterval()
{
    SendQueue q;
    // The default interval is 400 ms, and a scale of 0.05 gives 400 × 0.05 = 20 ms, short enough
    // for the real-timer run below.
    QCOMPARE(q.timer()->interval(), 400);
    q.setIntervalScale(IntervalScale(0.05));
    QCOMPARE(q.timer()->interval(), 20);
    // Driven by its timer: three entries leave on three ticks.
    Port p;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::KeepOnline, 0);
    q.enqueue(Cmd, VelmoEnums::SetLcdPwm, 10);
    q.enqueue(Cmd, VelmoEnums::SetLedsPwm, 20);
    // Real event-loop ticks now: QTRY_ processes events until all three entries are sent and the
    // empty queue has stopped the timer.
    QTRY_COMPARE_WITH_TIMEOUT(p.sent.size(), 3, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!q.timer()->isActive(), 30000);
}

// A held pump and a device provoking requests: the queue stops growing.
void TestSendQueue::queueLengthIsBounded()
{
    SendQueue q;
    Port p;
    p.logActive = true;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::GetLogFilesList, 1);
    for (int i = 0; i < 5000; ++i)
        q.enqueue(Cmd, VelmoEnums::AskResendPrevPacket, 0);
    // enqueue caps the queue at MaxQueuedEntries, and the entry queued first is kept.
    QCOMPARE(q.pending().size(), LinkLimits::MaxQueuedEntries);
    QCOMPARE(q.pending().first().dataOrCommand, quint8(VelmoEnums::GetLogFilesList));
    // It drains as usual once the pump runs again.
    p.logActive = false;
    // Offline, each tick removes one entry whatever it is, so exactly MaxQueuedEntries ticks empty
    // the queue.
    p.status = VelmoEnums::VelmoOffline;
    for (int i = 0; i < LinkLimits::MaxQueuedEntries; ++i)
        q.pump();
    QVERIFY(q.pending().isEmpty());
}

// A flood of serial-number frames queues a settings check each: one waiting
// check, wherever it waits, stands for all of them.
void TestSendQueue::oneSettingsCheckWaitsAtATime()
{
    SendQueue q;
    Port p;
    p.attach(q);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.enqueue(Data, VelmoEnums::AllData, 0);
    for (quint32 t = 0; t < 1000; ++t)
        q.enqueue(Cmd, VelmoEnums::CheckSettingsSync, 1700000000u + t);
    q.enqueue(Cmd, VelmoEnums::ClearLogs, 0);
    // Only the first check is kept, with its timestamp 1700000000.
    QCOMPARE(describe(q.pending()), QStringLiteral("1/33/0 0/0/0 1/4/1700000000 1/28/0"));
    // Other requests still queue behind it, duplicates included.
    q.enqueue(Cmd, VelmoEnums::ClearLogs, 0);
    QCOMPARE(q.pending().size(), 5);

    // Once the check has left, the next one queues again.
    while (!q.pending().isEmpty()) {
        // Clearing before each pump plays an immediate answer, so one entry leaves per tick.
        q.clearReplyWait();
        q.pump();
    }
    // Five frames: GetTrip, AllData, the check and both ClearLogs.
    QCOMPARE(p.sent.size(), 5);
    q.enqueue(Cmd, VelmoEnums::CheckSettingsSync, 5);
    q.enqueue(Cmd, VelmoEnums::CheckSettingsSync, 6);
    // The second check is refused because the first is still waiting in the queue.
    QCOMPARE(describe(q.pending()), QStringLiteral("1/4/5"));
}

// Data queued for the device ends once, after the last data entry: answered
// by any frame of the device, unanswered when the reply wait runs out, when
// the link drops (queued or sent) or when it is taken while offline.
void TestSendQueue::uploadEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QVariantList>("expected");
    QTest::newRow("answer") << "answer" << QVariantList{true};
    QTest::newRow("reply wait runs out") << "silence" << QVariantList{false};
    QTest::newRow("link drops while sent") << "drop" << QVariantList{false};
    QTest::newRow("link drops while queued") << "dropQueued" << QVariantList{false};
    QTest::newRow("taken while offline") << "offline" << QVariantList{false};
}

void TestSendQueue::uploadEnds()
{
    QFETCH(QString, end);
    QFETCH(QVariantList, expected);
    SendQueue q;
    Port p;
    p.attach(q);
    // The device id is set after attach, which still counts because the hooks read it only when
    // called.
    p.device = VelmoEnums::Device_Rokta;
    QSignalSpy ended(&q, &SendQueue::uploadEnded);
    q.enqueue(Cmd, VelmoEnums::GetTrip, 0);
    q.pump();                                   // GetTrip waits for its answer
    q.enqueue(Data, VelmoEnums::PdmCommonSettings, 0);
    q.enqueue(Data, VelmoEnums::PdmCommonSettings, 1);
    // Queuing data marks an upload as pending at once, before anything is sent.
    QVERIFY(q.isUploadPending());
    q.answerArrived();                          // the trip: no upload ends
    QVERIFY(ended.isEmpty());
    if (end == "dropQueued") {
        q.abandon();
    } else if (end == "offline") {
        p.status = VelmoEnums::VelmoOffline;
        q.pump();
        QVERIFY(ended.isEmpty());               // one data entry is left
        q.pump();
    } else {
        q.pump();                               // data 0 sent
        q.answerArrived();
        QVERIFY(ended.isEmpty());               // data 1 is still queued
        q.pump();                               // data 1 sent, waits
        QVERIFY(ended.isEmpty());
        if (end == "answer") {
            q.answerArrived();
        } else if (end == "drop") {
            q.abandon();
        } else {
            // 301 ticks: 300 count the wait down, and the last one gives up and ends the upload
            // unanswered.
            for (int tick = 0; tick <= 300; ++tick)
                q.pump();
        }
    }
    QVariantList got;
    for (const auto &args : ended)
        got << args.first();
    // Exactly one uploadEnded per upload, carrying true only when an answer arrived.
    QCOMPARE(got, expected);
    QVERIFY(!q.isUploadPending());
    // A later answer or drop ends nothing more.
    q.answerArrived();
    q.abandon();
    QCOMPARE(ended.size(), expected.size());
}

QTEST_GUILESS_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
