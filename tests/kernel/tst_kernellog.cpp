#include "fakedevice.h"
#include "kernelflow.h"
#include "linkharness.h"
#include "linktiming.h"
#include "logtransfer.h"
#include "runguard.h"
#include "settingsimages.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QDir>
#include <QMetaEnum>
#include <algorithm>
#include <cstring>
#include <QRandomGenerator>
#include <QSettings>
#include <memory>
#include <QtTest>

// A log downloaded from a fake dash through the kernel itself: the request
// goes through the queue, every chunk through the incoming-data handler, and
// the file the kernel stores equals the dash's copy byte for byte.
class TestKernelLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void download_data();
    void download();
    void laterRequestKeepsItsName();
    void everyFaultModeDuringDownloads();

private:
    std::unique_ptr<Velmo> startKernel();
    KernelFlow flow;
    FakeDevice *fake = nullptr;
};

void TestKernelLog::initTestCase()
{
    QVERIFY(flow.setUp(this));
    fake = flow.device();
}

void TestKernelLog::download_data()
{
    QTest::addColumn<int>("badChunk");
    QTest::newRow("clean") << -1;
    QTest::newRow("damaged chunk asked again") << 2;
}

void TestKernelLog::download()
{
    QFETCH(int, badChunk);
    QRandomGenerator gen(99);
    QByteArray plain(60000, Qt::Uninitialized);
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char(i % 5 == 0 ? gen.bounded(256) : (i / 11) & 0xFF);
    const QByteArray log = qCompress(plain);
    const int chunkSize = 4000;

    bool badSent = false;
    auto sendChunkFrom = [&](int offset) {
        if (offset >= log.size())
            return;
        const QByteArray piece = log.mid(offset, chunkSize);
        if (offset / chunkSize == badChunk && !badSent) {
            badSent = true;
            fake->setFault(FakeDevice::Fault::BadPayloadCrc);
        }
        fake->sendData(VelmoEnums::LogFileData, quint32(offset + piece.size()), piece);
    };
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::KeepOnline:
            fake->sendCommand(VelmoEnums::KeepOnline, 0x35313130u);   // firmware "0115"
            break;
        case VelmoEnums::CheckSettingsSync:
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);   // settings equal
            break;
        case VelmoEnums::GetLogFile:
            fake->sendCommand(VelmoEnums::GetLogFile, quint32(log.size()));
            sendChunkFrom(0);
            break;
        case VelmoEnums::LogPacketVerify:
        case VelmoEnums::LogPacketCrcBAD:
            sendChunkFrom(int(r.header.parameter));
            break;
        default:
            break;
        }
    };

    Velmo v;
    v.setProperty("IsMobile", false);
    v.deviceLink()->setIntervalScale(IntervalScale(0.05));
    QTRY_COMPARE_WITH_TIMEOUT(v.getVelmoStatus(), int(VelmoEnums::VelmoOnline), 30000);
    const QString name = QStringLiteral("Круг %1").arg(QTest::currentDataTag());
    v.setProperty("logNameToSave", name);
    QSignalSpy listed(&v, &Velmo::localLogsFileListUpdateSignal);
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    v.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 3);
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), 30000);

    QFile f(QDir(v.dataFolder()).filePath(name + QStringLiteral(".vlog")));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QCOMPARE(f.readAll(), log);
    for (const QList<QVariant> &m : info)
        QVERIFY2(!m.first().toString().contains(QStringLiteral("Упс")), qPrintable(m.first().toString()));
    QCOMPARE(badSent, badChunk >= 0);
    fake->onFrame = nullptr;
    fake->closeClient();
}

namespace {

QByteArray compressedLog(int plainSize, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray plain(plainSize, Qt::Uninitialized);
    for (int i = 0; i < plainSize; ++i)
        plain[i] = char(i % 5 == 0 ? gen.bounded(256) : (i / 11 + seed) & 0xFF);
    return qCompress(plain);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr quint32 Firmware0115 = 0x35313130u;
constexpr int ChunkSize = 4000;

} // namespace

std::unique_ptr<Velmo> TestKernelLog::startKernel()
{
    return KernelFlow::startKernel();
}

// One log's transfer stalls after its first chunk (as after a dropped
// link); while its timer still runs the user asks for a second log under
// another name. The first transfer gives up, and the second log is stored
// whole under the name chosen for it.
void TestKernelLog::laterRequestKeepsItsName()
{
    const QByteArray logA = compressedLog(30000, 1);
    const QByteArray logB = compressedLog(50000, 2);
    int serving = 0;   // the log the fake dash serves: 1 A, 2 B
    auto sendChunkFrom = [&](int offset) {
        const QByteArray &log = serving == 2 ? logB : logA;
        if (offset >= log.size())
            return;
        const QByteArray piece = log.mid(offset, ChunkSize);
        fake->sendData(VelmoEnums::LogFileData, quint32(offset + piece.size()), piece);
    };
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::KeepOnline:
            fake->sendCommand(VelmoEnums::KeepOnline, Firmware0115);
            break;
        case VelmoEnums::CheckSettingsSync:
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);
            break;
        case VelmoEnums::GetLogFile:
            serving = int(r.header.parameter);
            fake->sendCommand(VelmoEnums::GetLogFile, quint32((serving == 2 ? logB : logA).size()));
            sendChunkFrom(0);
            break;
        case VelmoEnums::LogPacketVerify:
        case VelmoEnums::LogPacketCrcBAD:
            if (serving == 2)   // A never gets further than its first chunk
                sendChunkFrom(int(r.header.parameter));
            break;
        default:
            break;
        }
    };

    auto v = startKernel();
    QTRY_COMPARE_WITH_TIMEOUT(v->getVelmoStatus(), int(VelmoEnums::VelmoOnline), 30000);
    QSignalSpy listed(v.get(), &Velmo::localLogsFileListUpdateSignal);
    QSignalSpy info(v.get(), &Velmo::showInfoMessage);
    fake->clearReceived();
    v->setProperty("logNameToSave", QStringLiteral("Первый"));
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 1);
    QTRY_VERIFY_WITH_TIMEOUT(countCommands(*fake, VelmoEnums::LogPacketVerify) >= 1, 30000);
    QVERIFY(info.isEmpty());   // A's transfer still waits
    v->setProperty("logNameToSave", QStringLiteral("Второй"));
    v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 2);

    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), 30000);
    QCOMPARE(fileBytes(QDir(v->dataFolder()).filePath(QStringLiteral("Второй.vlog"))), logB);
    QVERIFY(!QFile::exists(QDir(v->dataFolder()).filePath(QStringLiteral("Первый.vlog"))));
    QStringList texts;
    for (const QList<QVariant> &m : info)
        texts << m.first().toString();
    QCOMPARE(texts, QStringList{QStringLiteral("Упс, что-то пошло не так")});   // A gave up, nothing else
    QCOMPARE(countCommands(*fake, VelmoEnums::GetLogFile), 2);
    fake->onFrame = nullptr;
    fake->closeClient();
}

// Every fault mode of the fake dash, once on a chunk of a log download and
// once on the answer of a settings download: the kernel recovers (asking
// again as the user would when a download has failed), the stored log equals
// the dash's file byte for byte and the settings image the dash's image.
void TestKernelLog::everyFaultModeDuringDownloads()
{
    QSettings().clear();
    QByteArray dashImage;
    {
        auto scratch = startKernel();
        dashImage = QByteArray(reinterpret_cast<const char *>(scratch->dashImage()), DashImage::Size);
    }
    QSettings().clear();
    auto *common = reinterpret_cast<CommonSettingsStruct *>(dashImage.data() + DashImage::CommonOffset);
    common->offsetFromUtc_seconds = quint16(QDateTime::currentDateTime().offsetFromUtc());
    common->gearsCount = 6;
    const quint32 crc = crc32Mpeg2(dashImage.constData() + DashImage::CommonOffset, 976);
    std::memcpy(dashImage.data() + DashImage::CommonOffset + 976, &crc, 4);

    QByteArray log;
    int faultyChunk = -1;
    bool faultDue = false;
    FakeDevice::Fault fault = FakeDevice::Fault::None;
    bool serving = false;
    auto sendChunkFrom = [&](int offset) {
        if (!serving || offset >= log.size())
            return;
        const QByteArray piece = log.mid(offset, ChunkSize);
        if (faultDue && offset / ChunkSize == faultyChunk) {
            faultDue = false;
            fake->setFault(fault);
        }
        fake->sendData(VelmoEnums::LogFileData, quint32(offset + piece.size()), piece);
    };
    bool settingsFaultDue = false;
    fake->onFrame = [&](const FakeDevice::Received &r) {
        if (!r.isCommand())
            return;
        switch (r.header.dataOrCommand) {
        case VelmoEnums::KeepOnline:
            fake->sendCommand(VelmoEnums::KeepOnline, Firmware0115);
            break;
        case VelmoEnums::CheckSettingsSync:
            fake->sendCommand(VelmoEnums::CheckSettingsSync, 1, 255);
            break;
        case VelmoEnums::GetLogFile:
            serving = true;
            fake->sendCommand(VelmoEnums::GetLogFile, quint32(log.size()));
            sendChunkFrom(0);
            break;
        case VelmoEnums::LogPacketVerify:
        case VelmoEnums::LogPacketCrcBAD:
            sendChunkFrom(int(r.header.parameter));
            break;
        case VelmoEnums::GetSettings:
        case VelmoEnums::AskResendPrevPacket:
            if (settingsFaultDue) {
                settingsFaultDue = false;
                fake->setFault(fault);
            }
            fake->sendData(VelmoEnums::AllData, 0, dashImage);
            break;
        default:
            break;
        }
    };
    const auto greeting = connect(fake, &FakeDevice::clientConnected, this, [this] {
        QTimer::singleShot(0, fake, [this] { fake->sendCommand(VelmoEnums::KeepOnline, Firmware0115); });
    });
    fake->setStallMs(300);

    auto v = startKernel();
    QSignalSpy listed(v.get(), &Velmo::localLogsFileListUpdateSignal);
    QSignalSpy info(v.get(), &Velmo::showInfoMessage);
    QSignalSpy downloaded(v.get(), &Velmo::newConfigDownloadedFromVelmo);
    auto online = [&] { return v->getVelmoStatus() == int(VelmoEnums::VelmoOnline) && fake->hasClient(); };
    // A request either goes out or is dropped with the queue when the link
    // drops first (a stalled event loop looks like a silent dash to the
    // silence supervision). What went out ends by the kernel's own timers.
    SendQueue *queue = v->deviceLink()->queue();
    auto queued = [queue](quint8 code) {
        return std::any_of(queue->pending().cbegin(), queue->pending().cend(), [code](const SendQueueEntry &e) {
            return e.action == VelmoEnums::CommandMessage && e.dataOrCommand == code;
        });
    };
    // The longest a request may take in the link's own time: the pump holds
    // it while it waits for the answer to an earlier frame; then a log
    // transfer waits for its first chunk and for each further one, each wait
    // repeated by every retry before it gives up, and a settings request
    // waits for its answer as the pump does.
    const IntervalScale scale = v->deviceLink()->intervalScale();
    const int replyWaitMs = scale(LinkTiming::SendPumpMs) * int(LinkTiming::ReplyWaitTicks);
    auto logRequestMs = [&](qsizetype logSize) {
        const int chunks = int((logSize + ChunkSize - 1) / ChunkSize);
        return replyWaitMs
            + (LogTransfer::MaxRetries + 1) * (scale(LinkTiming::LogDataFirstMs) + chunks * scale(LinkTiming::LogDataMs));
    };
    const QMetaEnum faults = QMetaEnum::fromType<FakeDevice::Fault>();
    for (int i = 0; i < faults.keyCount(); ++i) {
        fault = FakeDevice::Fault(faults.value(i));
        const QByteArray name = faults.key(i);

        // A log, one of whose chunks meets the fault.
        log = compressedLog(24000 + 1000 * i, 10 + quint32(i));
        faultyChunk = 1 + i % 3;
        faultDue = true;
        listed.clear();
        const QString fileName = QStringLiteral("Лог %1").arg(QString::fromLatin1(name));
        for (int attempt = 0; attempt < 10 && listed.isEmpty(); ++attempt) {
            QVERIFY2(QTest::qWaitFor(online, 10000), name.constData());
            info.clear();
            v->setProperty("logNameToSave", fileName);
            v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, quint32(i));
            // Stored, given up with a message, or dropped before it went out
            // (then asked for again).
            bool started = false;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             const bool running = v->logDataTimer()->isActive();
                             started = started || running;
                             return !listed.isEmpty() || !info.isEmpty() || (!running && !queued(VelmoEnums::GetLogFile));
                         },
                         logRequestMs(log.size())),
                     name.constData());
            if (listed.isEmpty() && info.isEmpty())   // a transfer never ends without a word
                QVERIFY2(!started, name.constData());
        }
        serving = false;
        QVERIFY2(!listed.isEmpty(), name.constData());
        QVERIFY2(fileBytes(QDir(v->dataFolder()).filePath(fileName + QStringLiteral(".vlog"))) == log,
                 name.constData());

        // The settings image, whose answer meets the fault.
        std::memset(v->dashImage(), 0, DashImage::Size);
        settingsFaultDue = true;
        downloaded.clear();
        for (int attempt = 0; attempt < 10 && downloaded.isEmpty(); ++attempt) {
            QVERIFY2(QTest::qWaitFor(online, 10000), name.constData());
            v->sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetSettings, 0);
            // Downloaded, or no longer queued nor awaited (then asked for again).
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return !downloaded.isEmpty()
                                 || (!queued(VelmoEnums::GetSettings) && !queue->isReplyWait());
                         },
                         2 * replyWaitMs),
                     name.constData());
        }
        QVERIFY2(!downloaded.isEmpty(), name.constData());
        QVERIFY2(QByteArray(reinterpret_cast<const char *>(v->dashImage()), DashImage::Size) == dashImage,
                 name.constData());
        QVERIFY2(QSettings().value(SettingsKeys::allSettingsData).toByteArray() == dashImage, name.constData());
    }
    disconnect(greeting);
    fake->onFrame = nullptr;
    fake->closeClient();
}

QTEST_MAIN(TestKernelLog)
#include "tst_kernellog.moc"
