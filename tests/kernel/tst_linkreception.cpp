// Frame reception of the device link, fed chunk by chunk without a socket.

#include "linkharness.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Sender codes for the two devices. The expected strings and the EventLink entries leave the
// sender out, so frames from either device are checked the same way.
constexpr quint8 Dash = VelmoEnums::Device_Velmo7;
constexpr quint8 Pdm = VelmoEnums::Device_Rokta;

// A stream of frames of every shape, and what the kernel must get from it.
struct Stream
{
    // The frames are appended back to back in call order. expected gets one entry per frame in
    // exactly the format EventLink writes, so one list comparison checks that every frame arrived
    // once, in order and intact.
    QByteArray bytes;
    QStringList expected;

    void command(quint8 sender, quint8 code, quint32 parameter)
    {
        bytes += deviceCommandFrame(sender, code, parameter);
        expected << QStringLiteral("C%1:%2").arg(code).arg(parameter);
    }
    void data(quint8 sender, quint8 type, quint32 parameter, const QByteArray &payload)
    {
        bytes += deviceDataFrame(sender, type, parameter, payload);
        expected << QStringLiteral("D%1:%2:%3:%4").arg(type).arg(parameter).arg(payload.size())
                        .arg(crc32Mpeg2(payload), 8, 16, QLatin1Char('0'));
    }
};

// Eight frames that mix both senders, commands and data, and payload sizes of 3001, 400, 0, 0 and
// 63 bytes. The odd and empty sizes make splits land at unaligned places.
Stream mixedStream()
{
    Stream s;
    s.command(Dash, VelmoEnums::KeepOnline, 0x35393053u);
    s.data(Dash, VelmoEnums::AllData, 0, patternBytes(3001, 1));
    s.data(Pdm, VelmoEnums::PdmRealtimeData_MessageType, 0, patternBytes(400, 2));
    s.data(Pdm, VelmoEnums::BoardInfoData_MessageType, 5, QByteArray());   // nothing to collect
    s.command(Dash, VelmoEnums::CheckSettingsSync, 1);
    s.data(Dash, VelmoEnums::VelmoSerialNumData, 4242, QByteArray());       // filler only
    s.data(Dash, VelmoEnums::LogsFileListData, 0, patternBytes(9 * 7, 3));
    s.command(Pdm, VelmoEnums::GetTrip, 77);
    return s;
}

// A link whose kernel side writes one ordered event list.
class EventLink
{
public:
    // Each command and data delivery becomes one entry in the Stream format, so events equals
    // expected exactly when reception is right. The bootloader hook only adds up the bytes it is
    // given.
    EventLink()
    {
        DeviceLink::Hooks h;
        h.incomingCommand = [this](const Frame::FrameHeader &hd) {
            events << QStringLiteral("C%1:%2").arg(hd.dataOrCommand).arg(hd.parameter);
        };
        h.incomingData = [this](const QByteArray &p, quint8 t, quint32 prm, quint8) {
            events << QStringLiteral("D%1:%2:%3:%4").arg(t).arg(prm).arg(p.size())
                          .arg(crc32Mpeg2(p), 8, 16, QLatin1Char('0'));
        };
        h.bootloaderChunk = [this](const QByteArray &c) { bootBytes += c.size(); };
        h.applicationActive = [] { return true; };
        h.deviceId = [] { return quint8(0); };
        link.setHooks(h);
    }
    DeviceLink link;
    QStringList events;
    qsizetype bootBytes = 0;
};

// Flips one bit of byte 84, the header CRC field according to invalidHeaders_data. The result is a
// command frame of the right length whose header fails its check.
QByteArray badCrcHeader(quint8 code)
{
    QByteArray h = deviceCommandFrame(Dash, code, 0);
    h[84] = char(h[84] ^ 0x40);
    return h;
}

} // namespace

class TestLinkReception : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function. Any warning logged during a test fails it, so a reception
    // path that only warns is caught as well.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void gluedFrames();
    void splitAtEveryByteBoundary();
    void oneByteAtATime();
    void randomChunkings();
    void fillerCarriesOverReads();
    void doubleStartByteMissesHeader();
    void actionAboveOneRestartsScan();
    void invalidHeaders_data();
    void invalidHeaders();
    void announcedLength_data();
    void announcedLength();
    void badHeaderCount();
    void badPayloadCrc_data();
    void badPayloadCrc();
    void bootloaderGetsChunksWithoutHeader();
    void progressOfSettingsImage();
    void commandClearsReplyWait();
    void headerParseTimeout_data();
    void headerParseTimeout();
    void gotHeaderTimeout_data();
    void gotHeaderTimeout();
    void randomBytesStayBounded();
};

// The whole stream arrives in one read. Afterwards nothing must be held, neither an expected
// payload nor counted bytes. The bootloader hook gets nothing because the read holds headers.
void TestLinkReception::gluedFrames()
{
    const Stream s = mixedStream();
    EventLink e;
    e.link.processChunk(s.bytes);
    QCOMPARE(e.events, s.expected);
    QVERIFY(!e.link.payloadExpected());
    QCOMPARE(e.link.rxCount(), 0u);
    QCOMPARE(e.bootBytes, 0);
}

// A fresh link for every split point k from 1 to size minus 1. The cut falls once inside each
// header, each payload and each gap between frames. A failure reports k and the events actually
// got.
void TestLinkReception::splitAtEveryByteBoundary()
{
    const Stream s = mixedStream();
    for (int k = 1; k < s.bytes.size(); ++k) {
        EventLink e;
        e.link.processChunk(s.bytes.left(k));
        e.link.processChunk(s.bytes.mid(k));
        if (e.events != s.expected)
            QFAIL(qPrintable(QStringLiteral("split at %1: %2").arg(k).arg(e.events.join(QLatin1Char(' ')))));
    }
}

// Every parser state has to survive across reads here, since no read holds more than one byte.
void TestLinkReception::oneByteAtATime()
{
    const Stream s = mixedStream();
    EventLink e;
    for (char c : s.bytes)
        e.link.processChunk(QByteArray(1, c));
    QCOMPARE(e.events, s.expected);
}

// The seed is fixed, so any failing round can be reproduced. Every third round uses reads of up to
// 2000 bytes, which often hold whole frames. The other rounds use at most 120 bytes, which often
// cut the 88-byte header.
void TestLinkReception::randomChunkings()
{
    const Stream s = mixedStream();
    QRandomGenerator gen(1234);
    for (int round = 0; round < 300; ++round) {
        EventLink e;
        int pos = 0;
        while (pos < s.bytes.size()) {
            const int n = 1 + int(gen.bounded(quint32(round % 3 == 0 ? 2000 : 120)));
            e.link.processChunk(s.bytes.mid(pos, n));
            pos += n;
        }
        QCOMPARE(e.events, s.expected);
    }
}

// The header is the first 88 bytes. Filler comes next, and payload bytes are counted only after
// it. 1000 then 372 filler bytes give fillerSkipped 1372 with rxCount still 0. The next 100 bytes
// are payload, so rxCount is 100. The rest completes the frame as "D7:500:500:…", which is type 7,
// parameter 500 and 500 bytes.
void TestLinkReception::fillerCarriesOverReads()
{
    const QByteArray payload = patternBytes(500, 9);
    const QByteArray frame = deviceDataFrame(Dash, VelmoEnums::LogFileData, 500, payload);
    EventLink e;
    e.link.processChunk(frame.left(88 + 1000));
    QVERIFY(e.link.payloadExpected());
    QCOMPARE(e.link.fillerSkipped(), 1000u);
    QCOMPARE(e.link.rxCount(), 0u);
    e.link.processChunk(frame.mid(88 + 1000, 372));
    QCOMPARE(e.link.fillerSkipped(), 1372u);
    QCOMPARE(e.link.rxCount(), 0u);
    e.link.processChunk(frame.mid(88 + 1372, 100));
    QCOMPARE(e.link.rxCount(), 100u);
    e.link.processChunk(frame.mid(88 + 1372 + 100));
    QCOMPARE(e.events.size(), 1);
    QVERIFY(e.events.first().startsWith(QStringLiteral("D7:500:500:")));
    QVERIFY(!e.link.payloadExpected());
}

// A second 0x68 is taken as the action byte, rejected and not a new start.
void TestLinkReception::doubleStartByteMissesHeader()
{
    EventLink e;
    e.link.processChunk(QByteArray(1, char(0x68)) + deviceCommandFrame(Dash, VelmoEnums::GetTrip, 1));
    // Not only the extra byte is lost: the frame behind it is not delivered either. Its own start
    // byte is not used to scan again.
    QVERIFY(e.events.isEmpty());
    e.link.wifi_headerParseTimeout();   // what the 50 ms supervision does with the leftovers
    QCOMPARE(e.link.rxCount(), 0u);
    e.link.processChunk(deviceCommandFrame(Dash, VelmoEnums::GetTrip, 2));
    QCOMPARE(e.events, QStringList{QStringLiteral("C33:2")});
}

// The byte after 0x68 is the action, and only 0 (data) and 1 (command) are accepted, as
// headerParseTimeout_data also uses them.
void TestLinkReception::actionAboveOneRestartsScan()
{
    EventLink e;
    QByteArray junk;
    junk.append(char(0x68)).append(char(0x02));   // not an action: dropped
    e.link.processChunk(junk);
    QCOMPARE(e.link.rxCount(), 0u);
    junk.clear();
    junk.append(char(0x68)).append(char(0x01));   // plausible start
    e.link.processChunk(junk);
    // Both bytes stay held as the start of a header while the link waits for the rest.
    QCOMPARE(e.link.rxCount(), 2u);
}

// A flipped bit at any of these offsets must make the frame's header be refused, whichever field
// it lands in.
void TestLinkReception::invalidHeaders_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("xorMask");
    QTest::newRow("header CRC") << 84 << 0x01;
    QTest::newRow("CR") << 82 << 0x20;
    QTest::newRow("LF") << 83 << 0x01;
    QTest::newRow("parameter") << 5 << 0x10;
}

void TestLinkReception::invalidHeaders()
{
    QFETCH(int, offset);
    QFETCH(int, xorMask);
    QByteArray frame = deviceCommandFrame(Dash, VelmoEnums::GetTrip, 7);
    frame[offset] = char(frame[offset] ^ xorMask);
    EventLink e;
    // Only the second frame's entry appears, so a refused header does not take the good frame that
    // directly follows it.
    e.link.processChunk(frame + deviceCommandFrame(Dash, VelmoEnums::GetTrip, 8));
    QCOMPARE(e.events, QStringList{QStringLiteral("C33:8")});
}

// 40960 is the image size that progressOfSettingsImage sends. The other rows sit at the limit, one
// past it and at the top of the 32-bit range.
void TestLinkReception::announcedLength_data()
{
    QTest::addColumn<quint32>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("power-module image") << 40960u << true;
    QTest::newRow("largest accepted") << LinkLimits::MaxPayloadLength << true;
    QTest::newRow("one more") << LinkLimits::MaxPayloadLength + 1 << false;
    QTest::newRow("4 GiB") << 0xFFFFFFFFu << false;
}

// A header announcing more than any payload a device sends is a bad header.
void TestLinkReception::announcedLength()
{
    QFETCH(quint32, length);
    QFETCH(bool, accepted);
    // The header is built for an empty payload and then resealed with the length under test. Only
    // the length differs from a valid header, and its CRC still matches.
    Frame::FrameHeader h = Frame::dataHeader(VelmoEnums::LogFileData, 0, Pdm, QByteArray());
    h.dataLength = length;
    Frame::sealHeader(h);
    EventLink e;
    e.link.processChunk(Frame::toBytes(h) + QByteArray(1000, 'x'));
    // When accepted, the 1000 bytes that follow are held as payload, short of the announced
    // length, so no event comes. When refused, the header counts as bad and nothing is held.
    QCOMPARE(e.link.payloadExpected(), accepted);
    QCOMPARE(e.link.badHeaderCount(), quint8(accepted ? 0 : 1));
    QCOMPARE(e.link.rxPayloadSize(), accepted ? 1000 : 0);
    QVERIFY(e.events.isEmpty());
}

void TestLinkReception::badHeaderCount()
{
    EventLink e;
    QByteArray bad;
    for (int i = 0; i < 20; ++i)
        bad += badCrcHeader(VelmoEnums::GetTrip);
    e.link.processChunk(bad);
    // The count is a quint8. With 20 bad headers fed, it must not wrap or close yet.
    QCOMPARE(e.link.badHeaderCount(), quint8(20));
    e.link.processChunk(deviceCommandFrame(Dash, VelmoEnums::GetTrip, 1));   // a good one resets
    QCOMPARE(e.link.badHeaderCount(), quint8(0));
    e.link.processChunk(bad);
    QCOMPARE(e.link.badHeaderCount(), quint8(20));
    e.link.processChunk(badCrcHeader(VelmoEnums::GetTrip));                  // the 21st closes, count restarts
    QCOMPARE(e.link.badHeaderCount(), quint8(0));
    // None of the 41 bad headers yields an event. Only the one good frame is delivered.
    QCOMPARE(e.events, QStringList{QStringLiteral("C33:1")});
}

void TestLinkReception::badPayloadCrc_data()
{
    // realtimeView answers the pdmRealtimeModeOn hook. resendQueued says whether an
    // AskResendPrevPacket is queued. logAnswers counts logPayloadChecksumBad signals.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("realtimeView");
    QTest::addColumn<bool>("resendQueued");
    QTest::addColumn<int>("logAnswers");
    QTest::newRow("settings image") << int(VelmoEnums::AllData) << false << true << 0;
    QTest::newRow("live view open") << int(VelmoEnums::PdmRealtimeData_MessageType) << true << false << 0;
    QTest::newRow("log chunk") << int(VelmoEnums::LogFileData) << false << false << 1;
}

void TestLinkReception::badPayloadCrc()
{
    QFETCH(int, type);
    QFETCH(bool, realtimeView);
    QFETCH(bool, resendQueued);
    QFETCH(int, logAnswers);
    EventLink e;
    DeviceLink::Hooks h;
    int logBad = 0;
    QStringList events;
    h.incomingData = [&](const QByteArray &, quint8, quint32, quint8) { events << "data"; };
    h.pdmRealtimeModeOn = [&] { return realtimeView; };
    // Replaces EventLink's hooks with hooks that write into the local list instead.
    e.link.setHooks(h);
    QObject::connect(&e.link, &DeviceLink::logPayloadChecksumBad, &e.link, [&] { ++logBad; });
    QByteArray frame = deviceDataFrame(Dash, quint8(type), 0, patternBytes(400, 4));
    // A flipped bit near the end of the frame spoils the payload check while leaving the header
    // valid.
    frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 0x01);
    e.link.processChunk(frame);
    // In every row the damaged payload reaches no hook. What differs is only what the link asks or
    // signals next.
    QVERIFY(events.isEmpty());
    QCOMPARE(logBad, logAnswers);
    const auto &q = e.link.queue()->pending();
    QCOMPARE(q.size(), resendQueued ? 1 : 0);
    if (resendQueued) {
        QCOMPARE(q.first().dataOrCommand, quint8(VelmoEnums::AskResendPrevPacket));
        QCOMPARE(q.first().parameter, 0u);
    }
    QVERIFY(!e.link.payloadExpected());
}

// A read is passed to the bootloader hook when it holds no whole header. "BOOT\r\n" gives 6 bytes
// and a read that holds the header gives none. The payload-only rest is passed as well and is
// still parsed into one event. An empty read adds nothing.
void TestLinkReception::bootloaderGetsChunksWithoutHeader()
{
    EventLink e;
    e.link.processChunk(QByteArray("BOOT\r\n"));
    QCOMPARE(e.bootBytes, 6);
    const QByteArray frame = deviceDataFrame(Pdm, VelmoEnums::LogsFileListData, 0, patternBytes(90, 5));
    e.link.processChunk(frame.left(100));    // holds a whole header: not given
    QCOMPARE(e.bootBytes, 6);
    e.link.processChunk(frame.mid(100));     // payload bytes only: given as well
    QCOMPARE(e.bootBytes, 6 + frame.size() - 100);
    QCOMPARE(e.events.size(), 1);
    e.link.processChunk(QByteArray());       // an empty read too
    QCOMPARE(e.bootBytes, 6 + frame.size() - 100);
}

// A 40960-byte PdmCommonSettings image arrives as a header and then four reads of 10240 bytes. The
// header alone hides the busy indicator. The payload shows it once, and progress goes 1, 25, 50,
// 75, 100 as each quarter arrives. The recorder gets the image whole.
void TestLinkReception::progressOfSettingsImage()
{
    DeviceLink link;
    LinkRecorder rec;
    rec.attach(link);
    QSignalSpy busy(&link, &DeviceLink::showBusy);
    QSignalSpy hide(&link, &DeviceLink::hideBusy);
    QSignalSpy progress(&link, &DeviceLink::progressMoving);
    const QByteArray image = patternBytes(40960, 6);
    const QByteArray frame = deviceDataFrame(Pdm, VelmoEnums::PdmCommonSettings, 0, image);
    link.processChunk(frame.left(88));
    QCOMPARE(hide.size(), 1);
    QCOMPARE(busy.size(), 0);
    for (int i = 0; i < 4; ++i)
        link.processChunk(frame.mid(88 + i * 10240, 10240));
    QCOMPARE(busy.size(), 1);
    QList<uint> seen;
    for (const auto &args : progress)
        seen << args.first().toUInt();
    QCOMPARE(seen, (QList<uint>{1, 25, 50, 75, 100}));
    QCOMPARE(rec.data.size(), 1);
    QCOMPARE(rec.data.first().payload, image);
}

// After pump the queue waits for an answer. Any incoming command header ends that wait, and so
// does a header that fails its check.
void TestLinkReception::commandClearsReplyWait()
{
    EventLink e;
    e.link.setVelmoStatus(VelmoEnums::VelmoOnline);
    e.link.sendToVelmoQueue(1, VelmoEnums::GetTrip, 0);
    e.link.queue()->pump();
    QVERIFY(e.link.queue()->isReplyWait());
    e.link.processChunk(deviceCommandFrame(Dash, VelmoEnums::GetTrip, 5));
    QVERIFY(!e.link.queue()->isReplyWait());
    e.link.sendToVelmoQueue(1, VelmoEnums::GetTrip, 1);
    e.link.queue()->pump();
    QVERIFY(e.link.queue()->isReplyWait());
    e.link.processChunk(badCrcHeader(VelmoEnums::GetTrip));      // an invalid header too
    QVERIFY(!e.link.queue()->isReplyWait());
}

void TestLinkReception::headerParseTimeout_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("synced");
    QTest::addColumn<bool>("resend");
    // Whether a resend is queued depends on the held header's action and on settings sync. A cut
    // data header asks again when synced. A cut command header asks again only when not synced. A
    // lone start byte asks nothing.
    QTest::newRow("data header cut, synced") << 40 << 0 << true << true;
    QTest::newRow("command header cut, synced") << 40 << 1 << true << false;
    QTest::newRow("command header cut, not synced") << 40 << 1 << false << true;
    QTest::newRow("start byte only, synced") << 1 << 0 << true << false;
}

void TestLinkReception::headerParseTimeout()
{
    QFETCH(int, bytes);
    QFETCH(int, action);
    QFETCH(bool, synced);
    QFETCH(bool, resend);
    EventLink e;
    e.link.setSettingsSynced(synced);
    const QByteArray frame = action ? deviceCommandFrame(Dash, VelmoEnums::GetTrip, 0)
                                    : deviceDataFrame(Pdm, VelmoEnums::LogsFileListData, 0, patternBytes(9, 1));
    e.link.processChunk(frame.left(bytes));
    // Every byte fed is held, 40 or 1, until the timeout drops them all.
    QCOMPARE(e.link.rxCount(), quint32(bytes));
    e.link.wifi_headerParseTimeout();
    QCOMPARE(e.link.rxCount(), 0u);
    QCOMPARE(e.link.queue()->pending().size(), resend ? 1 : 0);
    // Scanning starts afresh.
    e.link.processChunk(deviceCommandFrame(Dash, VelmoEnums::GetTrip, 3));
    QCOMPARE(e.events, QStringList{QStringLiteral("C33:3")});
}

void TestLinkReception::gotHeaderTimeout_data()
{
    QTest::addColumn<int>("type");
    // logHeld is the number of log bytes the recorder reports as already held. askedParameter
    // equals it, so LogPacketCrcBAD asks again from that offset, 4096 or 0. progress100 says
    // whether the timeout emits one progress value.
    QTest::addColumn<quint32>("logHeld");
    QTest::addColumn<bool>("realtimeView");
    QTest::addColumn<int>("askedCode");    // -1: nothing asked
    QTest::addColumn<quint32>("askedParameter");
    QTest::addColumn<bool>("progress100");
    QTest::newRow("settings image") << int(VelmoEnums::AllData) << 0u << false << int(VelmoEnums::AskResendPrevPacket) << 0u << true;
    QTest::newRow("live view open") << int(VelmoEnums::PdmRealtimeData_MessageType) << 0u << true << -1 << 0u << true;
    QTest::newRow("log bytes held") << int(VelmoEnums::LogFileData) << 4096u << false << int(VelmoEnums::LogPacketCrcBAD) << 4096u << false;
    QTest::newRow("first log chunk") << int(VelmoEnums::LogFileData) << 0u << false << int(VelmoEnums::LogPacketCrcBAD) << 0u << false;
}

void TestLinkReception::gotHeaderTimeout()
{
    QFETCH(int, type);
    QFETCH(quint32, logHeld);
    QFETCH(bool, realtimeView);
    QFETCH(int, askedCode);
    QFETCH(quint32, askedParameter);
    QFETCH(bool, progress100);
    DeviceLink link;
    LinkRecorder rec;
    rec.logBytes = logHeld;
    rec.pdmRealtime = realtimeView;
    rec.attach(link);
    QSignalSpy progress(&link, &DeviceLink::progressMoving);
    const QByteArray frame = deviceDataFrame(Pdm, quint8(type), 0, patternBytes(400, 2));
    // 200 bytes hold the whole header and part of the 400-byte payload, so a payload is expected
    // when the timeout fires.
    link.processChunk(frame.left(200));
    QVERIFY(link.payloadExpected());
    // Clearing the spy leaves only what the timeout itself emits.
    progress.clear();
    link.wifi_gotHeaderTimeout();
    QVERIFY(!link.payloadExpected());
    QCOMPARE(link.rxCount(), 0u);
    QCOMPARE(progress.size(), progress100 ? 1 : 0);
    const auto &q = link.queue()->pending();
    QCOMPARE(q.size(), askedCode < 0 ? 0 : 1);
    if (askedCode >= 0) {
        QCOMPARE(int(q.first().dataOrCommand), askedCode);
        QCOMPARE(q.first().parameter, askedParameter);
    }
}

// One MiB of seeded random bytes in 4096-byte reads. After each read the held payload and the
// count must stay within MaxPayloadLength.
void TestLinkReception::randomBytesStayBounded()
{
    EventLink e;
    QRandomGenerator gen(99);
    QByteArray junk(1 << 20, Qt::Uninitialized);
    for (auto &c : junk)
        c = char(gen.bounded(256));
    for (int i = 0; i < junk.size(); i += 4096) {
        e.link.processChunk(junk.mid(i, 4096));
        QVERIFY(e.link.rxPayloadSize() <= qsizetype(LinkLimits::MaxPayloadLength));
        QVERIFY(e.link.rxCount() <= LinkLimits::MaxPayloadLength);
    }
    // No random frame is delivered, and the queue gains at most two requests.
    QVERIFY(e.events.isEmpty());
    QVERIFY(e.link.queue()->pending().size() <= 2);
    // Both timeouts clear whatever the junk left half-parsed, after which a good frame is
    // delivered as usual.
    e.link.wifi_headerParseTimeout();
    e.link.wifi_gotHeaderTimeout();
    e.link.processChunk(deviceCommandFrame(Dash, VelmoEnums::GetTrip, 9));
    QCOMPARE(e.events, QStringList{QStringLiteral("C33:9")});
}

QTEST_GUILESS_MAIN(TestLinkReception)
#include "tst_linkreception.moc"
