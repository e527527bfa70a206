// The device link against the fake device on 127.0.0.1: connection, keep-alive,
// supervision, reconnection notices, the pump, and every fault mode.

#include "linkharness.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr double Scale = 0.1;
constexpr quint32 FirmwareS095 = 0x35393053u;   // "S095" as the device puts it in `parameter`

// The link's debug lines with the milliseconds since a test began, while a
// LinkTrace lives: what the link did is in the log of a failed run.
QElapsedTimer traceClock;
QtMessageHandler traceNext = nullptr;

void traceHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    traceNext(type, context, type == QtDebugMsg ? QStringLiteral("[%1 ms] %2").arg(traceClock.elapsed()).arg(message)
                                                : message);
}

struct LinkTrace
{
    LinkTrace()
    {
        traceClock.start();
        traceNext = qInstallMessageHandler(traceHandler);
        QLoggingCategory::setFilterRules(QStringLiteral("velmo.link.debug=true\nvelmo.test.port.debug=true"));
    }
    ~LinkTrace()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(traceNext);
    }
};

QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const auto &args : spy)
        out << args.first().toString();
    return out;
}

} // namespace

class TestDeviceLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectsToEndpointAndKeepsAlive();
    void timersUseTheNamedIntervals();
    void silentDeviceGoesOfflineAndRecovers();
    void silenceCountsOnlyWhatTheDeviceWasAsked();
    void logRequestRelaxesSilenceSupervision();
    void incompleteHeaderAsksForResend();
    void stalledPayloadAsksForResend();
    void badHeadersInARowCloseTheLink();
    void goWifiOffline();
    void pumpPacesFramesAndChecksSettingsOnce();
    void reconnectNotices();
    void noSettingsNoticeDuringUpdate();
    void everyFaultModeRecovers();
    void replyWaitEndsWithTheConnection();

private:
    std::unique_ptr<DeviceLink> makeLink(LinkRecorder &rec, double scale = Scale);
    bool waitOnline(DeviceLink &link, int timeoutMs = 20000);

    FakeDevice *fake = nullptr;
    DevicePort *devicePort = nullptr;
    bool answerKeepOnline = true;
    bool answerData = false;
};

void TestDeviceLink::initTestCase()
{
    TestSupport::setAppNames();
    fake = new FakeDevice(FakeDevice::Role::Dash, this);
    QVERIFY(fake->listen());
    devicePort = new DevicePort(fake, this);
    QVERIFY(devicePort->listen());
    // The link knows only the address of Endpoints; aim it at the fake.
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(devicePort->port()));
    QCOMPARE(Endpoints::get().deviceHost, QStringLiteral("127.0.0.1"));
    QCOMPARE(Endpoints::get().devicePort, devicePort->port());

    fake->onFrame = [this](const FakeDevice::Received &r) {
        qCDebug(lcDevicePort) << "device received" << r.header.action << r.header.dataOrCommand;
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::KeepOnline && answerKeepOnline)
            fake->sendCommand(VelmoEnums::KeepOnline, FirmwareS095);
        else if (!r.isCommand() && answerData)
            fake->sendCommand(VelmoEnums::VerifiedOk, 0);
    };
}

void TestDeviceLink::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    devicePort->setUp(true);
    fake->setRole(FakeDevice::Role::Dash);
    fake->setFault(FakeDevice::Fault::None);
    fake->clearReceived();
    answerKeepOnline = true;
    answerData = false;
}

void TestDeviceLink::cleanup()
{
    devicePort->dropAll();
    fake->closeClient();
}

std::unique_ptr<DeviceLink> TestDeviceLink::makeLink(LinkRecorder &rec, double scale)
{
    auto link = std::make_unique<DeviceLink>();
    rec.attach(*link);
    link->setIntervalScale(IntervalScale(scale));
    link->open();
    return link;
}

bool TestDeviceLink::waitOnline(DeviceLink &link, int timeoutMs)
{
    return QTest::qWaitFor([&] { return link.velmoStatus() == VelmoEnums::VelmoOnline && fake->hasClient(); },
                           timeoutMs);
}

void TestDeviceLink::connectsToEndpointAndKeepsAlive()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QSignalSpy status(link.get(), &DeviceLink::velmoStatusChangedSignal);
    QVERIFY(waitOnline(*link));
    QCOMPARE(status.size(), 1);

    const auto first = fake->received().first();
    QVERIFY(first.isCommand());
    QCOMPARE(first.header.dataOrCommand, quint8(VelmoEnums::KeepOnline));
    QCOMPARE(first.header.parameter, 0u);                 // velmoStatus when sent: offline
    QCOMPARE(first.header.senderModelId, quint8(6));
    QCOMPARE(rec.commands.first().parameter, FirmwareS095);

    // Keep-alives follow the keep-alive timer while online, one a tick,
    // carrying the link state.
    QSignalSpy ticks(link->keepOnlineTimer(), &QTimer::timeout);
    const qsizetype before = fake->received().size();
    QTRY_VERIFY_WITH_TIMEOUT(fake->received().size() - before >= 8, 30000);
    // Besides one on the wire and one queued when counting began, each needs a tick.
    QVERIFY2(fake->received().size() - before <= ticks.size() + 2,
             qPrintable(QStringLiteral("%1 keep-alives in %2 ticks").arg(fake->received().size() - before).arg(ticks.size())));
    QCOMPARE(fake->received().last().header.parameter, 1u);
    for (const auto &r : fake->received())
        QCOMPARE(r.header.dataOrCommand, quint8(VelmoEnums::KeepOnline));
    QCOMPARE(link->velmoStatus(), quint8(VelmoEnums::VelmoOnline));
}

void TestDeviceLink::timersUseTheNamedIntervals()
{
    for (double scale : {1.0, Scale}) {
        LinkRecorder rec;
        auto link = makeLink(rec, scale);
        const IntervalScale s(scale);
        QCOMPARE(link->keepOnlineTimer()->interval(), s(1000));
        QCOMPARE(link->checkOnlineTimer()->interval(), s(6000));
        QCOMPARE(link->flashingTimer()->interval(), s(10000));
        QCOMPARE(link->gotHeaderTimer()->interval(), s(3000));
        QCOMPARE(link->sendTimer()->interval(), s(400));
        QCOMPARE(link->kostilStariyBootTimer()->interval(), s(4000));
        QCOMPARE(link->headerParseTimer()->interval(), s(50));
        QVERIFY(link->keepOnlineTimer()->isActive());
        QVERIFY(link->checkOnlineTimer()->isActive());
        QVERIFY(!link->flashingTimer()->isActive());
        QVERIFY(!link->gotHeaderTimer()->isActive());
        QVERIFY(!link->kostilStariyBootTimer()->isActive());
        QVERIFY(!link->headerParseTimer()->isActive());
        QVERIFY(!link->keepOnlineTimer()->isSingleShot());
    }
    QCOMPARE(LinkTiming::KeepOnlineMs, 1000);
    QCOMPARE(LinkTiming::CheckOnlineMs, 6000);
    QCOMPARE(LinkTiming::CheckOnlineLogMs, 12000);
    QCOMPARE(LinkTiming::ReplyWaitTicks, 300u);
}

void TestDeviceLink::silentDeviceGoesOfflineAndRecovers()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QVERIFY(waitOnline(*link));
    QSignalSpy popUps(link.get(), &DeviceLink::popUpSignal);
    QSignalSpy hide(link.get(), &DeviceLink::hideBusy);
    // The order of events: the silence supervision runs out, clears the busy
    // mark, tells the user, and only then takes the link offline.
    QSignalSpy silence(link->checkOnlineTimer(), &QTimer::timeout);
    QStringList events;
    connect(link.get(), &DeviceLink::hideBusy, this, [&] { events << QStringLiteral("hide"); });
    connect(link.get(), &DeviceLink::popUpSignal, this, [&](const QString &t) { events << t; });
    connect(link.get(), &DeviceLink::velmoStatusChangedSignal, this, [&] {
        events << QStringLiteral("status %1").arg(link->velmoStatus());
    });
    answerKeepOnline = false;
    QTRY_VERIFY_WITH_TIMEOUT(link->velmoStatus() == VelmoEnums::VelmoOffline, 30000);
    QVERIFY(silence.size() >= 1);
    const QStringList expected{QStringLiteral("hide"), LinkTexts::noLink(),
                               QStringLiteral("status %1").arg(VelmoEnums::VelmoOffline)};
    QVERIFY2(events.mid(0, 3) == expected, qPrintable(events.join(QLatin1Char('|'))));
    QTRY_VERIFY_WITH_TIMEOUT(texts(popUps).contains(LinkTexts::disconnected()), 30000);
    const QStringList seen = texts(popUps);
    QCOMPARE(seen.first(), QStringLiteral("нет связи c\nустройством"));
    QVERIFY(seen.first().contains(QLatin1Char('c')));   // the Latin letter
    QVERIFY(!hide.isEmpty());
    QVERIFY(!link->settingsSynced());

    answerKeepOnline = true;
    QVERIFY(waitOnline(*link));
}

// The device is silent only when it leaves a frame of ours unanswered: a
// link whose own thread sent nothing since the device last spoke (a thread
// kept busy in spells sends its keep-alive late) stays open; once its
// keep-alives go out and stay unanswered, it closes.
void TestDeviceLink::silenceCountsOnlyWhatTheDeviceWasAsked()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QVERIFY(waitOnline(*link));
    QSignalSpy silence(link->checkOnlineTimer(), &QTimer::timeout);
    // Nothing queued, then no more keep-alives.
    QTRY_VERIFY_WITH_TIMEOUT(!link->sendTimer()->isActive(), 30000);
    link->keepOnlineTimer()->stop();
    const int before = silence.size();
    QTRY_VERIFY_WITH_TIMEOUT(silence.size() >= before + 3, 30000);
    QCOMPARE(link->velmoStatus(), quint8(VelmoEnums::VelmoOnline));

    answerKeepOnline = false;
    link->keepOnlineTimer()->start();
    QTRY_COMPARE_WITH_TIMEOUT(link->velmoStatus(), quint8(VelmoEnums::VelmoOffline), 30000);
    answerKeepOnline = true;
    QVERIFY(waitOnline(*link));
}

void TestDeviceLink::logRequestRelaxesSilenceSupervision()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QVERIFY(waitOnline(*link));
    QSignalSpy progress(link.get(), &DeviceLink::progressMoving);
    link->sendToVelmoQueue(1, VelmoEnums::GetLogFile, 3);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetLogFile), 1, 30000);
    QCOMPARE(link->checkOnlineTimer()->interval(), IntervalScale(Scale)(LinkTiming::CheckOnlineLogMs));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.first().first().toUInt(), 1u);
    QCOMPARE(rec.logTransfersStarted, 1);
    // The device answers with the log's length; any later send goes back to
    // the normal supervision.
    fake->sendCommand(VelmoEnums::GetLogFile, 1234);
    link->sendToVelmoQueue(1, VelmoEnums::SetLcdPwm, 50);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::SetLcdPwm), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(link->checkOnlineTimer()->interval(), IntervalScale(Scale)(LinkTiming::CheckOnlineMs), 30000);
}

void TestDeviceLink::incompleteHeaderAsksForResend()
{
    LinkRecorder rec;
    // The real intervals: a starved test process must not reach the silence
    // limit while the resend request waits for its pump tick.
    auto link = makeLink(rec, 1.0);
    QVERIFY(waitOnline(*link));
    link->setSettingsSynced(true);
    QSignalSpy status(link.get(), &DeviceLink::velmoStatusChangedSignal);
    // A device never starts another frame inside a broken one; an answered
    // keep-alive arriving before the header timer runs out would complete
    // the broken header with its bytes instead.
    answerKeepOnline = false;
    fake->clearReceived();
    const QByteArray frame = deviceDataFrame(0, VelmoEnums::LogsFileListData, 0, patternBytes(18, 1));
    fake->sendRaw(frame.left(40));
    QTRY_VERIFY2_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::AskResendPrevPacket) >= 1,
                              qPrintable(QStringLiteral("link status changes: %1").arg(status.size())), 30000);
    answerKeepOnline = true;
    QCOMPARE(status.size(), 0);
    QCOMPARE(link->rxCount(), 0u);
    // The device repeats the frame and it arrives whole.
    fake->sendData(VelmoEnums::LogsFileListData, 0, patternBytes(18, 1));
    QTRY_COMPARE_WITH_TIMEOUT(rec.data.size(), 1, 30000);
    QCOMPARE(rec.data.first().payload, patternBytes(18, 1));
}

void TestDeviceLink::stalledPayloadAsksForResend()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    fake->setRole(FakeDevice::Role::PowerModule);
    QVERIFY(waitOnline(*link));
    QSignalSpy progress(link.get(), &DeviceLink::progressMoving);
    fake->clearReceived();
    const QByteArray payload = patternBytes(900, 2);
    fake->setStallMs(1500);
    const int restsBefore = fake->stalledRestsSent();
    fake->setFault(FakeDevice::Fault::StallMidPayload);
    fake->sendData(VelmoEnums::LogsFileListData, 0, payload);
    QTRY_VERIFY_WITH_TIMEOUT(link->payloadExpected(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::AskResendPrevPacket) >= 1, 30000);
    QVERIFY(!link->payloadExpected());
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().first().toUInt(), 100u);
    // The stalled rest arrives late and is not taken as a payload: once a
    // command sent after it has been read, nothing has been delivered.
    QTRY_VERIFY_WITH_TIMEOUT(fake->stalledRestsSent() > restsBefore, 30000);
    fake->sendCommand(VelmoEnums::GetTrip, 77);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(rec.commands.begin(), rec.commands.end(),
                                         [](const Frame::FrameHeader &h) {
                                             return h.dataOrCommand == VelmoEnums::GetTrip && h.parameter == 77;
                                         }),
                             30000);
    QVERIFY(rec.data.isEmpty());
    QCOMPARE(link->rxCount(), 0u);
    // The repeated frame is.
    fake->sendData(VelmoEnums::LogsFileListData, 0, payload);
    QTRY_COMPARE_WITH_TIMEOUT(rec.data.size(), 1, 30000);
    QCOMPARE(rec.data.first().payload, payload);
}

void TestDeviceLink::badHeadersInARowCloseTheLink()
{
    LinkRecorder rec;
    // The real intervals, and no keep-alive answers while the bad headers
    // are counted: a good frame in between would rightly reset the count.
    auto link = makeLink(rec, 1.0);
    QVERIFY(waitOnline(*link));
    QSignalSpy popUps(link.get(), &DeviceLink::popUpSignal);
    QByteArray bad = deviceCommandFrame(0, VelmoEnums::GetTrip, 0);
    bad[84] = char(bad[84] ^ 1);
    answerKeepOnline = false;
    auto gotTrip = [&] {
        return std::any_of(rec.commands.begin(), rec.commands.end(),
                           [](const Frame::FrameHeader &h) { return h.dataOrCommand == VelmoEnums::GetTrip; });
    };

    // Twenty, a good one, twenty: the link stays.
    fake->sendRaw(bad.repeated(20) + deviceCommandFrame(0, VelmoEnums::GetTrip, 1) + bad.repeated(20));
    QTRY_VERIFY_WITH_TIMEOUT(gotTrip(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(link->badHeaderCount(), quint8(20), 30000);
    QVERIFY(!texts(popUps).contains(LinkTexts::disconnected()));

    // One more in a row closes it.
    fake->sendRaw(bad);
    QTRY_VERIFY_WITH_TIMEOUT(texts(popUps).contains(LinkTexts::disconnected()), 30000);
    QCOMPARE(link->badHeaderCount(), quint8(0));
    answerKeepOnline = true;
    QVERIFY(waitOnline(*link));
}

void TestDeviceLink::goWifiOffline()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QVERIFY(waitOnline(*link));
    QSignalSpy status(link.get(), &DeviceLink::velmoStatusChangedSignal);
    link->goWifiOffline();
    QCOMPARE(link->velmoStatus(), quint8(VelmoEnums::VelmoOffline));
    QCOMPARE(status.size(), 1);
    QVERIFY(link->tcpSocket()->state() != QAbstractSocket::ConnectedState);
    QVERIFY(waitOnline(*link));   // the keep-alive tick reconnects
}

void TestDeviceLink::pumpPacesFramesAndChecksSettingsOnce()
{
    const LinkTrace trace;
    LinkRecorder rec;
    // The real intervals: the silence supervision must not drop the link of
    // a starved test process in the middle of the ticks.
    auto link = makeLink(rec, 1.0);
    QVERIFY(waitOnline(*link));
    QSignalSpy status(link.get(), &DeviceLink::velmoStatusChangedSignal);
    answerData = true;
    // The frames the link builds during each pump tick (this slot runs after
    // the pump's own): one at most.
    // The queue's own frames: data and the settings check (keep-alives and a
    // resend request the link may add on a slow machine are not under test).
    auto isCheck = [](const QPair<quint8, quint8> &f) {
        return f.first == VelmoEnums::CommandMessage && f.second == VelmoEnums::CheckSettingsSync;
    };
    auto underTest = [&](const QPair<quint8, quint8> &f) { return f.first != VelmoEnums::CommandMessage || isCheck(f); };
    QList<qsizetype> perTick;
    qsizetype builtBefore = rec.built.size();
    int ticksSinceCheck = -1;
    auto conn = connect(link->sendTimer(), &QTimer::timeout, this, [&] {
        perTick << rec.built.size() - builtBefore;
        builtBefore = rec.built.size();
        if (ticksSinceCheck >= 0)
            ++ticksSinceCheck;
        else if (std::any_of(rec.built.begin(), rec.built.end(), isCheck))
            ticksSinceCheck = 0;
    });
    fake->clearReceived();
    rec.built.clear();
    builtBefore = 0;
    link->sendToVelmoQueue(0, VelmoEnums::SkinsPosData, 0);
    link->sendToVelmoQueue(0, VelmoEnums::AllSensorData, 0);
    // Four more pump ticks after the check went out, and no second check.
    QTRY_VERIFY2_WITH_TIMEOUT(ticksSinceCheck >= 4,
                              qPrintable(QStringLiteral("link status changes: %1, frames built: %2")
                                             .arg(status.size()).arg(rec.built.size())),
                              30000);
    disconnect(conn);
    QCOMPARE(status.size(), 0);
    QVERIFY(!perTick.isEmpty());
    for (qsizetype n : perTick)
        QVERIFY2(n <= 1, qPrintable(QStringLiteral("%1 frames in one pump tick").arg(n)));
    QList<QPair<quint8, quint8>> sentByLink;
    std::copy_if(rec.built.begin(), rec.built.end(), std::back_inserter(sentByLink), underTest);
    const QList<QPair<quint8, quint8>> expected{{quint8(0), quint8(VelmoEnums::SkinsPosData)},
                                               {quint8(0), quint8(VelmoEnums::AllSensorData)},
                                               {quint8(VelmoEnums::CommandMessage), quint8(VelmoEnums::CheckSettingsSync)}};
    QStringList builtNames;
    for (const auto &f : rec.built)
        builtNames << QStringLiteral("%1/%2").arg(f.first).arg(f.second);
    QVERIFY2(sentByLink == expected, qPrintable(builtNames.join(QLatin1Char(' '))));
    // What the device received of them.
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::CheckSettingsSync) >= 1, 30000);

    QList<FakeDevice::Received> sent;
    for (const auto &r : fake->received())
        if (!r.isCommand() || r.header.dataOrCommand == VelmoEnums::CheckSettingsSync)
            sent << r;
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].header.dataOrCommand, quint8(VelmoEnums::SkinsPosData));
    QCOMPARE(gzipUncompress(sent[0].payload), QByteArray(2040, char(0x11)));
    QCOMPARE(sent[1].header.dataOrCommand, quint8(VelmoEnums::AllSensorData));
    const auto &check = sent[2].header;
    QVERIFY(sent[2].isCommand());
    QCOMPARE(check.dataOrCommand, quint8(VelmoEnums::CheckSettingsSync));
    QCOMPARE(check.dataCrc, crc32Mpeg2(QByteArray(DashImage::Size, char(0x11))));
    QVERIFY(qAbs(qint64(check.parameter) - qint64(SendQueue::currentLocalTimeSeconds())) < 10);
    QCOMPARE(countCommands(*fake, VelmoEnums::CheckSettingsSync), 1);
}

void TestDeviceLink::reconnectNotices()
{
    constexpr double fast = 0.05;
    QSettings().remove(QStringLiteral("teach1"));
    devicePort->setUp(false);
    {
        LinkRecorder rec;
        auto link = makeLink(rec, fast);
        QSignalSpy popUps(link.get(), &DeviceLink::popUpSignal);
        QSignalSpy info(link.get(), &DeviceLink::showInfoMessage);
        QSignalSpy ticks(link->keepOnlineTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 12, 30000);
        QCOMPARE(link->connectAttempts(), quint8(7));
        QCOMPARE(texts(popUps).count(LinkTexts::searching()), 7);
        QVERIFY(texts(popUps).contains(QStringLiteral("нет связи c\nустройством")));
        QCOMPARE(texts(info), QStringList{LinkTexts::offlineExplanation()});
        QCOMPARE(QSettings().value(QStringLiteral("teach1")).toInt(), 1);
        QCOMPARE(link->velmoStatus(), quint8(VelmoEnums::VelmoOffline));
        // Each further failed attempt is like the one before: no notice
        // comes up again while the device stays away.
        const qsizetype noticesShown = popUps.size();
        ticks.clear();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 5, 30000);
        QCOMPARE(popUps.size(), noticesShown);

        // The device comes back; the count does not restart afterwards.
        devicePort->setUp(true);
        QVERIFY(waitOnline(*link));
        devicePort->setUp(false);
        QTRY_VERIFY_WITH_TIMEOUT(link->velmoStatus() == VelmoEnums::VelmoOffline, 30000);
        ticks.clear();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 5, 30000);
        QCOMPARE(texts(popUps).count(LinkTexts::searching()), 7);
        QCOMPARE(info.size(), 1);
    }
    // The explanation is shown in at most three runs in all.
    for (int run = 2; run <= 4; ++run) {
        LinkRecorder rec;
        auto link = makeLink(rec, fast);
        QSignalSpy info(link.get(), &DeviceLink::showInfoMessage);
        QTRY_VERIFY_WITH_TIMEOUT(link->connectAttempts() == 7, 30000);
        QCOMPARE(info.size(), run <= 3 ? 1 : 0);
    }
    QCOMPARE(QSettings().value(QStringLiteral("teach1")).toInt(), 3);
}

// While a firmware update waits for its device, the lost link never shows the
// settings notice (the update ends with its own message), nor uses up a run.
void TestDeviceLink::noSettingsNoticeDuringUpdate()
{
    QSettings().remove(QStringLiteral("teach1"));
    devicePort->setUp(false);
    LinkRecorder rec;
    auto link = makeLink(rec, 0.05);
    link->flashingTimer()->start();
    QSignalSpy info(link.get(), &DeviceLink::showInfoMessage);
    QTRY_VERIFY_WITH_TIMEOUT(link->connectAttempts() == 7, 30000);
    QVERIFY(link->flashingTimer()->isActive());
    QCOMPARE(info.size(), 0);
    QCOMPARE(QSettings().value(QStringLiteral("teach1"), 0).toInt(), 0);
}

void TestDeviceLink::everyFaultModeRecovers()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    fake->setStallMs(700);
    const QHash<int, int> deliveries{
        {int(FakeDevice::Fault::None), 1},         {int(FakeDevice::Fault::NoAnswer), 0},
        {int(FakeDevice::Fault::BadHeaderCrc), 0}, {int(FakeDevice::Fault::BadPayloadCrc), 0},
        {int(FakeDevice::Fault::Truncated), 0},    {int(FakeDevice::Fault::StallMidPayload), 0},
        {int(FakeDevice::Fault::CloseMidTransfer), 0}, {int(FakeDevice::Fault::Flood), 10},
        {int(FakeDevice::Fault::RandomBytes), 1},
    };
    const QMetaEnum faults = QMetaEnum::fromType<FakeDevice::Fault>();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < faults.keyCount(); ++i) {
            const auto fault = FakeDevice::Fault(faults.value(i));
            const QByteArray name = faults.key(i);
            fake->setRole(round == 0 ? FakeDevice::Role::Dash : FakeDevice::Role::PowerModule);
            QVERIFY2(waitOnline(*link, 10000), name.constData());
            rec.data.clear();
            rec.bootChunks.clear();
            // Whole 32-bit words: the frame checksum covers nothing beyond them.
            const QByteArray payload = patternBytes(900 + 4 * i, i);
            fake->setFault(fault);
            fake->sendData(VelmoEnums::LogsFileListData, quint32(i), payload);
            if (fault == FakeDevice::Fault::StallMidPayload) {
                const int frameSize = 88 + (round == 0 ? 1372 : 0) + payload.size();
                QVERIFY(QTest::qWaitFor([&] {
                    qsizetype n = 0;
                    for (const auto &c : rec.bootChunks)
                        n += c.size();
                    return n >= frameSize - frameSize / 2;
                }, 5000));
            }
            // Recovery: a marker command gets through (the device repeats it
            // until the link has settled, as the link would ask it to).
            const quint32 marker = 5000u + quint32(round * 100 + i);
            auto seen = [&] {
                for (const auto &c : rec.commands)
                    if (c.dataOrCommand == VelmoEnums::GetTrip && c.parameter == marker)
                        return true;
                return false;
            };
            for (int attempt = 0; attempt < 60 && !seen(); ++attempt) {
                if (waitOnline(*link, 5000))
                    fake->sendCommand(VelmoEnums::GetTrip, marker);
                if (QTest::qWaitFor(seen, 200))
                    break;
            }
            QVERIFY2(seen(), name.constData());
            // Nothing damaged ever reached the kernel, nothing grew.
            for (const auto &d : rec.data) {
                QCOMPARE(d.payload, payload);
                QCOMPARE(d.parameter, quint32(i));
            }
            const int expected = deliveries.value(int(fault), -1);
            if (expected >= 0)
                QVERIFY2(rec.data.size() == expected, name.constData());
            QVERIFY(link->rxPayloadSize() <= qsizetype(LinkLimits::MaxPayloadLength));
            QVERIFY(link->queue()->pending().size() <= 3);
        }
    }
}

// A log request sent just before the link drops is never answered. The log
// transfer holds the pump through the drop and the reconnection, so the pump
// cannot give up the wait itself: the wait ends with the connection, and the
// next connection starts unblocked.
void TestDeviceLink::replyWaitEndsWithTheConnection()
{
    LinkRecorder rec;
    auto link = makeLink(rec);
    QVERIFY(waitOnline(*link));
    fake->clearReceived();
    link->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 2);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::GetLogFile), 1, 30000);
    QVERIFY(link->queue()->isReplyWait());

    rec.logTimer = true;
    devicePort->dropAll();
    QTRY_VERIFY_WITH_TIMEOUT(link->velmoStatus() == VelmoEnums::VelmoOffline, 30000);
    QVERIFY(!link->queue()->isReplyWait());
    QTRY_VERIFY_WITH_TIMEOUT(link->tcpSocket()->state() == QAbstractSocket::ConnectedState, 30000);
    QVERIFY(!link->queue()->isReplyWait());

    // The transfer ends: the keep-alive goes out at once, the link comes
    // online and a request queued then is sent.
    rec.logTimer = false;
    QVERIFY(waitOnline(*link, 10000));
    link->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::ClearLogs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::ClearLogs), 1, 30000);
}

QTEST_MAIN(TestDeviceLink)
#include "tst_devicelink.moc"
