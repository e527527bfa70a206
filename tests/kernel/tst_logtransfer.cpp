// Log download from the dash: the transfer unit alone, and the whole road
// through the device link against the fake dash.

#include "linkharness.h"
#include "logtransfer.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// A log as the dash stores it: Qt-compressed bytes.
QByteArray compressedLog(int plainSize, quint32 seed)
{
    // Every seventh byte comes from the seeded generator and the rest follow a slow ramp of i /
    // 13, so the data compresses but still differs by seed. The same seed always gives the same
    // bytes, so every run sees the same log.
    QRandomGenerator gen(seed);
    QByteArray plain(plainSize, Qt::Uninitialized);
    for (int i = 0; i < plainSize; ++i)
        plain[i] = char(i % 7 == 0 ? gen.bounded(256) : (i / 13) & 0xFF);
    return qCompress(plain);
}

// Returns an empty array when the file cannot be opened, so a missing file never compares equal to
// a non-empty log.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// One transfer with a recording host; its state and timer under the names
// the kernel once held them by.
struct Rig
{
    // Declared first so the transfer exists before the reference members below bind into its state
    // and timer. Members initialise in declaration order.
    std::unique_ptr<LogTransfer> transfer = std::make_unique<LogTransfer>();
    // Emptied by the cleared connection made in the constructor, so tests can tell whether the
    // transfer reported its end.
    QString name;   // the screens' choice
    QByteArray &buffer = transfer->state().logBuffer;
    quint32 &total = transfer->state().logTotalSize;
    quint8 &retries = transfer->state().logRetryCount;
    QTimer &timer = *transfer->timer();
    // The tests treat values above 114 as the newer protocol, where each chunk's parameter is its
    // end offset. They treat 114 as the older protocol, where only the first chunk carries the
    // total size.
    quint32 firmware = 115;
    bool offline = false;
    QString folder;
    // Every command the transfer asks the host to send, as (command, parameter), in the order
    // asked.
    QList<QPair<uint, quint32>> sent;
    // Each interval the transfer passed to restartCheckOnline.
    QList<int> checkOnline;

    // The host callbacks capture this, so they read and write this Rig's own fields for as long as
    // the transfer lives.
    explicit Rig(const QString &dataFolder) : folder(dataFolder)
    {
        LogTransfer::Host h;
        h.sendCommandNow = [this](uint c, quint32 p) { sent.append({c, p}); };
        h.isOffline = [this] { return offline; };
        h.restartCheckOnline = [this](int ms) { checkOnline.append(ms); };
        h.firmwareNumber = [this] { return firmware; };
        h.dataFolder = [this] { return folder; };
        transfer->setHost(h);
        // What the kernel does with the screens' choice when a transfer ends.
        QObject::connect(transfer.get(), &LogTransfer::cleared, transfer.get(), [this] { name.clear(); });
        // With a repeating timer, isActive stays true until something stops it, so the isActive
        // checks reflect only the transfer's own stop calls.
        timer.setSingleShot(false);
    }
    // What the link does when GetLogFile leaves.
    void start(const QString &logName)
    {
        name = logName;
        transfer->begin(logName);
        // Cleared after begin so that no bytes from an earlier run are in the buffer when the
        // first chunk arrives.
        buffer.clear();
        timer.start(LinkTiming::LogDataFirstMs);
    }
};

// The two replies the transfer sends back: acknowledge a chunk, or ask again from the bytes
// already held.
constexpr uint Verify = VelmoEnums::LogPacketVerify;
constexpr uint CrcBad = VelmoEnums::LogPacketCrcBAD;

} // namespace

class TestLogTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadsInChunks_data();
    void downloadsInChunks();
    void newerProtocolRefusesMisplacedChunk();
    void newerProtocolIgnoresChunksBeforeTotal();
    void olderProtocolIgnoresZeroTotal();
    void oneChunkLog();
    void replacesExistingFile();
    void brokenLogStoresNothing();
    void unsafeNameStoresNothing_data();
    void unsafeNameStoresNothing();
    void unwritableFolderTellsAboutPrivileges();
    void nameBoundWhenRequestLeaves();
    void retriesThenGivesUp();
    void offlineEndsAtNextTimeout();
    void progressArithmetic();

    void overLink_data();
    void overLink();

private:
    // Emptied and recreated by cleanup, so each test function starts with an empty data folder.
    QTemporaryDir dir;
    FakeDevice *fake = nullptr;
    DevicePort *devicePort = nullptr;
};

// Starts the fake dash and the device port once for all tests. It then exports the port's address,
// and the QCOMPARE confirms that Endpoints resolves to this port.
void TestLogTransfer::initTestCase()
{
    TestSupport::setAppNames();
    QVERIFY(dir.isValid());
    fake = new FakeDevice(FakeDevice::Role::Dash, this);
    QVERIFY(fake->listen());
    devicePort = new DevicePort(fake, this);
    QVERIFY(devicePort->listen());
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(devicePort->port()));
    QCOMPARE(Endpoints::get().devicePort, devicePort->port());
}

void TestLogTransfer::init()
{
    // Any warning printed during a test function fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    fake->setFault(FakeDevice::Fault::None);
    fake->clearReceived();
    fake->onFrame = nullptr;
    devicePort->setUp(true);
}

void TestLogTransfer::cleanup()
{
    fake->onFrame = nullptr;
    // Drops the port's connections and the fake's client before emptying the folder, so the next
    // test starts with no link and no files.
    devicePort->dropAll();
    fake->closeClient();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestLogTransfer::downloadsInChunks_data()
{
    QTest::addColumn<quint32>("firmware");
    QTest::newRow("older protocol, 114") << 114u;
    QTest::newRow("newer protocol, 115") << 115u;
}

void TestLogTransfer::downloadsInChunks()
{
    QFETCH(quint32, firmware);
    Rig rig(dir.path() + QLatin1Char('/'));
    rig.firmware = firmware;
    QSignalSpy progress(rig.transfer.get(), &LogTransfer::progressMoving);
    QSignalSpy listed(rig.transfer.get(), &LogTransfer::localLogsFileListUpdateSignal);
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);

    const QByteArray log = compressedLog(30000, 3);
    const int chunk = 4000;
    rig.start(QStringLiteral("Суббота заезд 2"));
    // Only the newer protocol takes the total from the answer to GetLogFile, so it is set here by
    // hand. The older protocol reads it from the first chunk.
    if (firmware > 114)
        rig.total = quint32(log.size());   // the answer to GetLogFile

    QList<QPair<uint, quint32>> expectedSent;
    for (int at = 0; at < log.size(); at += chunk) {
        const QByteArray piece = log.mid(at, chunk);
        // Newer protocol: the end offset, e.g. 8000 for the chunk at 4000. Older protocol: the
        // whole size on the first chunk and 0 after it.
        const quint32 parameter = firmware > 114 ? quint32(at + piece.size()) : (at == 0 ? quint32(log.size()) : 0);
        rig.transfer->chunkReceived(piece, parameter);
        // Each acknowledgement carries the bytes held after that chunk, which is the offset the
        // dash serves next.
        expectedSent.append({Verify, quint32(at + piece.size())});
        // After every chunk but the last, the supervision timer runs with the data interval. After
        // the last, it is stopped, as checked below.
        if (at + piece.size() < log.size()) {
            QVERIFY(rig.timer.isActive());
            QCOMPARE(rig.timer.interval(), LinkTiming::LogDataMs);
        }
    }
    QCOMPARE(rig.sent, expectedSent);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("Суббота заезд 2.vlog"))), log);
    QCOMPARE(listed.count(), 1);
    QCOMPARE(messages.count(), 0);
    // The transfer asks once for the online check at its normal interval when it finishes.
    QCOMPARE(rig.checkOnline, QList<int>{LinkTiming::CheckOnlineMs});
    // Progress climbs and ends at 100; the state is cleared.
    QList<uint> seen;
    for (const auto &args : progress)
        seen << args.at(0).toUInt();
    // The first chunk's share is computed in 64 bits. For a 20000-byte log it would be 4000 * 100
    // / 20000 = 20.
    QCOMPARE(seen.first(), uint(4000ull * 100 / log.size()));
    QCOMPARE(seen.last(), 100u);
    // Progress never goes down from one signal to the next.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(rig.buffer.isEmpty());
    QCOMPARE(rig.total, 0u);
    QVERIFY(rig.name.isEmpty());
    QVERIFY(!rig.timer.isActive());
}

void TestLogTransfer::newerProtocolRefusesMisplacedChunk()
{
    Rig rig(dir.path());
    rig.firmware = 115;
    rig.start(QStringLiteral("a"));
    rig.total = 10000;
    // A truncated compressed log: the test never completes the transfer, so it only needs distinct
    // bytes.
    const QByteArray log = compressedLog(20000, 1).left(10000);
    rig.transfer->chunkReceived(log.left(1000), 1000);
    // Set to 3 to show that a refused chunk leaves the count alone.
    rig.retries = 3;
    // A chunk that skips 1000..1999.
    rig.transfer->chunkReceived(log.mid(2000, 1000), 3000);
    // End 3000 with length 1000 puts the chunk at 2000, but 1000 bytes are held. So the answer is
    // CrcBad asking again from 1000, and the buffer keeps only the first chunk.
    QCOMPARE(rig.sent, (QList<QPair<uint, quint32>>{{Verify, 1000}, {CrcBad, 1000}}));
    QCOMPARE(rig.buffer, log.left(1000));
    QCOMPARE(rig.retries, quint8(3));   // only accepted chunks reset the count
    // An end offset below the chunk's length: dropped without answer.
    rig.transfer->chunkReceived(log.mid(1000, 1000), 999);
    QCOMPARE(rig.sent.size(), 2);
    // A negative end offset is below every length as well.
    rig.transfer->chunkReceived(log.mid(1000, 1000), 0xFFFFFF00u);
    QCOMPARE(rig.sent.size(), 2);
    // The chunk that really follows, 1000..1999, is acknowledged with 2000 and resets the retry
    // count.
    rig.transfer->chunkReceived(log.mid(1000, 1000), 2000);
    QCOMPARE(rig.sent.last(), (QPair<uint, quint32>{Verify, 2000}));
    QCOMPARE(rig.retries, quint8(0));
}

// Under the newer protocol, with the total still 0, a chunk is dropped without any reply.
void TestLogTransfer::newerProtocolIgnoresChunksBeforeTotal()
{
    Rig rig(dir.path());
    rig.firmware = 115;
    rig.start(QStringLiteral("a"));
    rig.transfer->chunkReceived(QByteArray(500, 'x'), 500);
    QVERIFY(rig.sent.isEmpty());
    QVERIFY(rig.buffer.isEmpty());
}

// Under the older protocol, a first chunk whose parameter is 0 gives no total, so it is dropped
// and the total stays 0.
void TestLogTransfer::olderProtocolIgnoresZeroTotal()
{
    Rig rig(dir.path());
    rig.firmware = 114;
    rig.start(QStringLiteral("a"));
    rig.transfer->chunkReceived(QByteArray(500, 'x'), 0);
    QVERIFY(rig.sent.isEmpty());
    QVERIFY(rig.buffer.isEmpty());
    QCOMPARE(rig.total, 0u);
}

// A log that fits in one chunk: the single acknowledgement equals the whole size, and the file is
// written at once.
void TestLogTransfer::oneChunkLog()
{
    Rig rig(dir.path());
    rig.firmware = 114;
    QSignalSpy listed(rig.transfer.get(), &LogTransfer::localLogsFileListUpdateSignal);
    const QByteArray log = compressedLog(800, 9);
    rig.start(QStringLiteral("short"));
    rig.transfer->chunkReceived(log, quint32(log.size()));
    QCOMPARE(rig.sent, (QList<QPair<uint, quint32>>{{Verify, quint32(log.size())}}));
    QCOMPARE(listed.count(), 1);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("short.vlog"))), log);
}

// The old file is 100000 bytes, far longer than the log. The exact match afterwards shows the old
// content is replaced, not overwritten in place.
void TestLogTransfer::replacesExistingFile()
{
    const QString path = dir.filePath(QStringLiteral("run.vlog"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'o'));
    }
    Rig rig(dir.path());
    rig.firmware = 114;
    const QByteArray log = compressedLog(3000, 2);
    rig.start(QStringLiteral("run"));
    rig.transfer->chunkReceived(log, quint32(log.size()));
    QCOMPARE(readAll(path), log);
}

void TestLogTransfer::brokenLogStoresNothing()
{
    Rig rig(dir.path());
    rig.firmware = 114;
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);
    QSignalSpy listed(rig.transfer.get(), &LogTransfer::localLogsFileListUpdateSignal);
    QByteArray log = compressedLog(3000, 2);
    // XOR with 0x55 damages one byte in the middle, so the received data no longer makes a valid
    // log.
    log[log.size() / 2] = char(log.at(log.size() / 2) ^ 0x55);
    rig.start(QStringLiteral("broken"));
    rig.transfer->chunkReceived(log, quint32(log.size()));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Ошибка передачи лога, пожалуйста попробуйте еще раз"));
    QCOMPARE(listed.count(), 0);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A failed check still empties the buffer.
    QVERIFY(rig.buffer.isEmpty());
}

// Names that step out of the folder, use either separator, are only dots, or are empty.
void TestLogTransfer::unsafeNameStoresNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../escaped";
    QTest::newRow("subfolder") << "sub/name";
    QTest::newRow("backslash") << "sub\\name";
    QTest::newRow("dots") << "..";
    QTest::newRow("empty") << "";
}

void TestLogTransfer::unsafeNameStoresNothing()
{
    QFETCH(QString, name);
    // The data folder is a subfolder, so a name that escaped upward would land in dir, which is
    // checked to stay without files.
    QDir(dir.path()).mkpath(QStringLiteral("inner"));
    Rig rig(dir.filePath(QStringLiteral("inner")) + QLatin1Char('/'));
    rig.firmware = 114;
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);
    const QByteArray log = compressedLog(3000, 2);
    rig.start(name);
    rig.transfer->chunkReceived(log, quint32(log.size()));
    // Its own message: the name is at fault, not the application's rights.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(),
             QStringLiteral("Ошибка сохранения лога, пустое или недопустимое имя файла"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // The inner folder must stay without files and also without subfolders, so "sub/name" creates
    // nothing either.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("inner"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

void TestLogTransfer::unwritableFolderTellsAboutPrivileges()
{
    // The data folder is a plain file: a good name cannot be written.
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    {
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A path under a plain file cannot be opened for writing, whatever the name.
    Rig rig(notAFolder + QLatin1Char('/'));
    rig.firmware = 114;
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);
    const QByteArray log = compressedLog(3000, 2);
    rig.start(QStringLiteral("good name"));
    rig.transfer->chunkReceived(log, quint32(log.size()));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(),
             QStringLiteral("Ошибка сохранения лога в память, пожалуйста проверьте привелегии приложения"));
}

// The screens may choose the next name while a transfer runs; the running
// transfer keeps the name it was started with.
void TestLogTransfer::nameBoundWhenRequestLeaves()
{
    Rig rig(dir.path() + QLatin1Char('/'));
    rig.firmware = 114;
    QSignalSpy listed(rig.transfer.get(), &LogTransfer::localLogsFileListUpdateSignal);
    const QByteArray log = compressedLog(3000, 4);
    rig.start(QStringLiteral("first"));
    // This is what the screens do, and it has no effect on the transfer already running.
    rig.name = QStringLiteral("second");   // chosen for a later request
    rig.transfer->chunkReceived(log, quint32(log.size()));
    QCOMPARE(listed.count(), 1);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("first.vlog"))), log);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second.vlog"))));
    // The transfer forgets its bound name once the file is written.
    QCOMPARE(rig.transfer->fileName(), QString());
}

void TestLogTransfer::retriesThenGivesUp()
{
    Rig rig(dir.path());
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);
    QSignalSpy progress(rig.transfer.get(), &LogTransfer::progressMoving);
    rig.start(QStringLiteral("a"));
    // Default firmware 115, so the total is set by hand before the first chunk is accepted.
    rig.total = 5000;
    rig.transfer->chunkReceived(QByteArray(1000, 'z'), 1000);
    // Clears the first acknowledgement so that only the retries are counted below.
    rig.sent.clear();
    // Timeouts 1 to 5 each ask again from 1000 and raise the count, with the timer still running.
    for (int i = 1; i <= 5; ++i) {
        rig.transfer->timeout();
        QCOMPARE(rig.retries, quint8(i));
        QCOMPARE(rig.sent.last(), (QPair<uint, quint32>{CrcBad, 1000}));
        QVERIFY(rig.timer.isActive());
    }
    QCOMPARE(messages.count(), 0);
    // The sixth timeout gives up. It sends nothing, shows the message, reports 100 %, stops the
    // timer, empties the buffer and resets the count.
    rig.transfer->timeout();
    QCOMPARE(rig.sent.size(), 5);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Упс, что-то пошло не так"));
    QCOMPARE(progress.last().at(0).toUInt(), 100u);
    QVERIFY(!rig.timer.isActive());
    QVERIFY(rig.buffer.isEmpty());
    QCOMPARE(rig.retries, quint8(0));
}

void TestLogTransfer::offlineEndsAtNextTimeout()
{
    Rig rig(dir.path());
    QSignalSpy messages(rig.transfer.get(), &LogTransfer::showInfoMessage);
    rig.start(QStringLiteral("a"));
    rig.offline = true;
    // When the host reports offline, a timeout ends the transfer without sending a retry.
    rig.transfer->timeout();
    QVERIFY(rig.sent.isEmpty());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Упс, что-то пошло не так"));
}

void TestLogTransfer::progressArithmetic()
{
    // A log above 42.9 MB needs 64-bit arithmetic; 0 % reads as 1.
    Rig rig(dir.path());
    rig.firmware = 115;
    QSignalSpy progress(rig.transfer.get(), &LogTransfer::progressMoving);
    rig.start(QStringLiteral("big"));
    rig.total = 100000000u;
    // 1000 * 100 / 100000000 is 0 in integer arithmetic, and the test expects 1.
    rig.transfer->chunkReceived(QByteArray(1000, 'a'), 1000);
    QCOMPARE(progress.last().at(0).toUInt(), 1u);
    // 49999000 bytes are held, so a 1000-byte chunk ending at 50000000 is in place.
    rig.buffer.resize(50000000 - 1000);
    // 50000000 * 100 = 5000000000 is beyond 32 bits, and the expected 50 needs the 64-bit product.
    rig.transfer->chunkReceived(QByteArray(1000, 'a'), 50000000);
    QCOMPARE(progress.last().at(0).toUInt(), 50u);
}

// The whole road: the link sends GetLogFile through its queue, the fake dash
// answers with chunks, damaged and lost ones included, and the transfer
// acknowledges each one until the file is written.
void TestLogTransfer::overLink_data()
{
    QTest::addColumn<quint32>("firmware");
    QTest::addColumn<int>("badChunk");     // index of a chunk sent with a damaged payload, -1 none
    QTest::addColumn<int>("lostChunk");    // index of a chunk the dash does not send, -1 none
    QTest::newRow("older protocol") << 114u << -1 << -1;
    QTest::newRow("newer protocol") << 115u << -1 << -1;
    QTest::newRow("older protocol, crc error") << 114u << 2 << -1;
    QTest::newRow("newer protocol, crc error") << 115u << 3 << -1;
    QTest::newRow("older protocol, lost chunk") << 114u << -1 << 1;
    QTest::newRow("newer protocol, lost chunk") << 115u << -1 << 4;
}

void TestLogTransfer::overLink()
{
    QFETCH(quint32, firmware);
    QFETCH(int, badChunk);
    QFETCH(int, lostChunk);
    // Chunk supervision of 1 s: long enough that a busy machine does not
    // re-request chunks that are only late.
    const double scale = 0.2;
    const int chunkSize = 3000;
    const QByteArray log = compressedLog(40000, 17);
    // Rounds up: the last chunk may be shorter than chunkSize. The check ensures chunk indices 1
    // to 4, used by the rows, exist.
    const int chunks = (log.size() + chunkSize - 1) / chunkSize;
    QVERIFY(chunks > 5);

    DeviceLink link;
    // The same scale is given to the link and to the transfer, so both use the same timing.
    link.setIntervalScale(IntervalScale(scale));
    QString name;
    LogTransfer transfer;
    QByteArray &buffer = transfer.state().logBuffer;
    quint32 &total = transfer.state().logTotalSize;
    QTimer &logTimer = *transfer.timer();
    transfer.setIntervalScale(IntervalScale(scale));
    LogTransfer::Host host;
    // Commands from the transfer go out at once and bypass the link's queue.
    host.sendCommandNow = [&](uint c, quint32 p) { link.sendToVelmo(VelmoEnums::CommandMessage, c, p); };
    host.isOffline = [&] { return link.velmoStatus() == VelmoEnums::VelmoOffline; };
    host.restartCheckOnline = [&](int ms) { link.restartCheckOnline(ms); };
    host.firmwareNumber = [&] { return firmware; };
    host.dataFolder = [&] { return dir.path() + QLatin1Char('/'); };
    transfer.setHost(host);

    DeviceLink::Hooks h;
    // A KeepOnline reply marks the dash online. The dash's answer to GetLogFile gives the total
    // under the newer protocol.
    h.incomingCommand = [&](const Frame::FrameHeader &hd) {
        if (hd.dataOrCommand == VelmoEnums::KeepOnline)
            link.setVelmoStatus(VelmoEnums::VelmoOnline);
        else if (hd.dataOrCommand == VelmoEnums::GetLogFile)
            total = hd.parameter;
    };
    // Only log chunks reach the transfer; other data types are ignored.
    h.incomingData = [&](const QByteArray &payload, quint8 type, quint32 parameter, quint8) {
        if (type == VelmoEnums::LogFileData)
            transfer.chunkReceived(payload, parameter);
    };
    h.applicationActive = [] { return true; };
    h.deviceId = [] { return quint8(VelmoEnums::Device_Velmo7); };
    h.logBytesHeld = [&] { return transfer.bytesHeld(); };
    h.logTimerActive = [&] { return transfer.isSupervised(); };
    h.restartLogTimer = [&] { transfer.restartTimer(); };
    // name is captured by reference, so the log gets the name it holds when GetLogFile leaves the
    // queue. That is why it is set before queuing.
    h.logTransferRequested = [&](quint32) { transfer.requested(name); };
    link.setHooks(h);
    // A chunk with a bad payload checksum reaches the transfer through this signal, and the test
    // expects one re-request from the held offset.
    connect(&link, &DeviceLink::logPayloadChecksumBad, &transfer, &LogTransfer::badChecksum);

    // The fake dash: serves the log from the offset the client names.
    bool badSent = false, lostSent = false;
    QList<quint32> verified, reRequested;
    // Serves the chunk starting at the given offset. The acknowledgement after the last chunk
    // names the log's size, and nothing is sent for it.
    auto sendChunkFrom = [&](int offset) {
        if (offset >= log.size())
            return;
        const int index = offset / chunkSize;
        const QByteArray piece = log.mid(offset, chunkSize);
        const quint32 parameter = firmware > 114 ? quint32(offset + piece.size())
                                                 : (offset == 0 ? quint32(log.size()) : 0u);
        if (index == badChunk && !badSent) {
            badSent = true;
            // Set just before this chunk is sent, so it is the chunk that carries the damaged
            // payload.
            fake->setFault(FakeDevice::Fault::BadPayloadCrc);
        } else if (index == lostChunk && !lostSent) {
            lostSent = true;
            return;
        }
        fake->sendData(VelmoEnums::LogFileData, parameter, piece);
    };
    // Acts as the dash. It replies to KeepOnline, and on GetLogFile sends the total first (newer
    // protocol only), then chunk 0. It continues from the offset named by each Verify or CrcBad,
    // recording them.
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::KeepOnline:
            fake->sendCommand(VelmoEnums::KeepOnline, 0x35313130u);
            break;
        case VelmoEnums::GetLogFile:
            if (firmware > 114)
                fake->sendCommand(VelmoEnums::GetLogFile, quint32(log.size()));
            sendChunkFrom(0);
            break;
        case VelmoEnums::LogPacketVerify:
            verified << r.header.parameter;
            sendChunkFrom(int(r.header.parameter));
            break;
        case VelmoEnums::LogPacketCrcBAD:
            reRequested << r.header.parameter;
            sendChunkFrom(int(r.header.parameter));
            break;
        default:
            break;
        }
    };

    QSignalSpy listed(&transfer, &LogTransfer::localLogsFileListUpdateSignal);
    QSignalSpy messages(&transfer, &LogTransfer::showInfoMessage);
    QSignalSpy progress(&transfer, &LogTransfer::progressMoving);
    link.open();
    // The request is queued only after the link reports the dash online.
    QVERIFY(QTest::qWaitFor([&] { return link.velmoStatus() == VelmoEnums::VelmoOnline; }, 5000));

    // The data tag makes each row write its own file.
    name = QStringLiteral("Круг %1").arg(QTest::currentDataTag());
    link.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 3);
    QVERIFY(listed.wait(10000));
    QCOMPARE(messages.count(), 0);

    const QString path = dir.filePath(QStringLiteral("Круг %1.vlog").arg(QTest::currentDataTag()));
    QCOMPARE(readAll(path), log);

    // Every chunk was acknowledged with the bytes held after it, once.
    QList<quint32> expected;
    // e.g. for a 7000-byte log: 3000, 6000, 7000. The bound of log.size() + chunkSize lets the
    // last, shorter chunk in.
    for (int at = chunkSize; at < log.size() + chunkSize; at += chunkSize)
        expected << quint32(qMin(at, int(log.size())));
    // The acknowledgement of the last chunk may still be on the socket after the file is written,
    // so the list is polled.
    QTRY_COMPARE_WITH_TIMEOUT(verified, expected, 30000);   // the last one may still be on its way
    if (badChunk >= 0 || lostChunk >= 0) {
        const int index = badChunk >= 0 ? badChunk : lostChunk;
        // Exactly one re-request, from the start of the faulty chunk, e.g. 6000 for chunk 2.
        QCOMPARE(reRequested, QList<quint32>{quint32(index * chunkSize)});
    } else {
        QVERIFY(reRequested.isEmpty());
    }
    QVERIFY(progress.count() >= chunks);
    QCOMPARE(progress.last().at(0).toUInt(), 100u);
    QVERIFY(!logTimer.isActive());
    // The online check is left at its normal interval once the transfer ends.
    QCOMPARE(link.checkOnlineTimer()->interval(), IntervalScale(scale)(LinkTiming::CheckOnlineMs));
    QVERIFY(buffer.isEmpty());
    // The handler captures locals of this function, so it must not outlive them.
    fake->onFrame = nullptr;
}

QTEST_MAIN(TestLogTransfer)
#include "tst_logtransfer.moc"
