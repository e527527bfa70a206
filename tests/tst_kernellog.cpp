/*
 * Runs the kernel against a fake dash that answers its commands. initTestCase starts the fake and
 * points the kernel's host and port variables at it. download lets the kernel go online, requests
 * a log, and serves that log in chunks from the fake's onFrame callback. The clean row and the row
 * with one damaged chunk must both end with a stored file equal to the served bytes.
 */
#include "fakedevice.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QDir>
#include <QRandomGenerator>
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

private:
    FakeDevice *fake = nullptr;
};

void TestKernelLog::initTestCase()
{
    TestSupport::setAppNames();
    QVERIFY(runGuard().tryToRun());
    fake = new FakeDevice(FakeDevice::Role::Dash, this);
    QVERIFY(fake->listen());
    qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
    qputenv("VELMO_DEVICE_PORT", QByteArray::number(fake->port()));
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
        // The chunk index comes from the offset: offset 8000 with chunkSize 4000 is chunk 2, which
        // the damaged row spoils once; badSent keeps the repeat clean.
        if (offset / chunkSize == badChunk && !badSent) {
            badSent = true;
            fake->setFault(FakeDevice::Fault::BadPayloadCrc);
        }
        // The parameter is the end offset of this piece, 12000 for the piece at 8000.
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
            // The fake sends the chunk that starts at the offset the command's parameter carries.
            sendChunkFrom(int(r.header.parameter));
            break;
        default:
            break;
        }
    };

    Velmo v;
    v.setProperty("IsMobile", false);
    v.deviceLink()->setIntervalScale(IntervalScale(0.05));
    QTRY_COMPARE_WITH_TIMEOUT(v.getVelmoStatus(), int(VelmoEnums::VelmoOnline), 10000);
    // The data tag in the name keeps each row's file apart.
    const QString name = QStringLiteral("Круг %1").arg(QTest::currentDataTag());
    v.setProperty("logNameToSave", name);
    QSignalSpy listed(&v, &Velmo::localLogsFileListUpdateSignal);
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    v.sendToVelmoQueue(VelmoEnums::CommandMessage, VelmoEnums::GetLogFile, 3);
    QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), 15000);

    QFile f(QDir(v.dataFolder()).filePath(name + QStringLiteral(".vlog")));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QCOMPARE(f.readAll(), log);
    for (const QList<QVariant> &m : info)
        QVERIFY2(!m.first().toString().contains(QStringLiteral("Упс")), qPrintable(m.first().toString()));
    QCOMPARE(badSent, badChunk >= 0);
    // onFrame captures this row's locals by reference, so it is cleared before they go out of
    // scope.
    fake->onFrame = nullptr;
    fake->closeClient();
}

QTEST_MAIN(TestKernelLog)
#include "tst_kernellog.moc"
