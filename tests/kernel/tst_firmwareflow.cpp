/*
 * Runs whole firmware installations through the Velmo kernel against one FakeDevice, which
 * KernelFlow builds once in initTestCase and every test then shares. Each test resets the fake's
 * raw-byte hook and received record and attaches a boot-loader fake for a dash or a power module.
 * It then writes a generated image into the kernel's data folder, calls flashFirmware and waits
 * for the boot-loader fake to finish and for the kernel's info message. Because the fake outlives
 * every test, each one ends by clearing its hooks and closing the client, so the next starts on a
 * fresh connection.
 */
#include "fakedashbootloader.h"
#include "fakedevice.h"
#include "kernelflow.h"
#include "fakepdmbootloader.h"
#include "firmwareuploader.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QDir>
#include <QtTest>

// A firmware file installed through the kernel on a fake dash whose boot
// loader speaks the real text dialogue and checks every packet.
class TestFirmwareFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dashUploadEndToEnd_data();
    void dashUploadEndToEnd();
    void dashDamagedDoneEndsWithError();
    void powerModuleUploadEndToEnd_data();
    void powerModuleUploadEndToEnd();

private:
    // A kernel on the fake dash, online, with the firmware file in its folder.
    bool dashOnlineWithFile(Velmo &v, const QString &name, const QByteArray &image);

    // Set up once for the whole test case; fake points into it and stays valid for every test.
    KernelFlow flow;
    FakeDevice *fake = nullptr;
};

void TestFirmwareFlow::initTestCase()
{
    QVERIFY(flow.setUp(this));
    fake = flow.device();
}

// Returns false rather than failing, so the caller's QVERIFY reports the failure in its own test.
// Status and device id are set directly instead of waiting for a keep-alive reply, putting the
// kernel into the dash's online state at once.
bool TestFirmwareFlow::dashOnlineWithFile(Velmo &v, const QString &name, const QByteArray &image)
{
    v.setProperty("IsMobile", false);
    // Scaling the link's intervals to 0.2 shortens its timers, so time-out paths such as the
    // damaged-reply case finish well within the waits.
    v.deviceLink()->setIntervalScale(IntervalScale(0.2));
    QDir().mkpath(v.dataFolder());
    QFile f(v.dataFolder() + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
        return false;
    f.close();
    if (!QTest::qWaitFor([this] { return fake->hasClient(); }, 5000))
        return false;
    v.setDeviceId(VelmoEnums::Device_Velmo7);
    v.setVelmoStatus(VelmoEnums::VelmoOnline);
    return true;
}

void TestFirmwareFlow::dashUploadEndToEnd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("badCrcPacket");
    QTest::addColumn<bool>("flashReady");
    QTest::addColumn<FakeDashBootLoader::Replies>("replies");
    using R = FakeDashBootLoader::Replies;
    // Sizes are 164 plus whole 40960-byte multiples plus a remainder. The first row is 164 + 81920
    // + 1234 = 83318 bytes, so its last block is short. A badCrcPacket of -1 is used in the rows
    // that send no bad checksum.
    QTest::newRow("three blocks") << 164 + 40960 * 2 + 1234 << -1 << true << R::Bare;
    QTest::newRow("bad crc answered by a resend") << 164 + 40960 * 3 << 1 << true << R::Bare;
    // With flashReady false the boot-loader fake never sends FLASHREADY, and the upload must still
    // complete.
    QTest::newRow("old boot loader without FLASHREADY") << 164 + 500 << -1 << false << R::Bare;
    // These rows keep the bad packet but change only how the boot-loader fake frames its replies:
    // with line ends, split into pieces, or after noise.
    QTest::newRow("replies with line ends") << 164 + 40960 * 2 + 1234 << 1 << true << R::Lines;
    QTest::newRow("replies in pieces") << 164 + 40960 * 2 + 1234 << 1 << true << R::InPieces;
    QTest::newRow("replies after noise") << 164 + 40960 * 2 + 1234 << 1 << true << R::AfterNoise;
}

void TestFirmwareFlow::dashUploadEndToEnd()
{
    QFETCH(int, size);
    QFETCH(int, badCrcPacket);
    QFETCH(bool, flashReady);
    QFETCH(FakeDashBootLoader::Replies, replies);

    QByteArray image(size, Qt::Uninitialized);
    // i*31 alone repeats every 256 bytes. Adding i/977 shifts the pattern along the image, so a
    // block written at the wrong offset or sent twice differs from the original.
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 31 + i / 977) & 0xFF);

    fake->onRawBytes = nullptr;
    fake->clearReceived();
    FakeDashBootLoader boot(fake);
    boot.setBadCrcOnPacket(badCrcPacket);
    boot.setSendsFlashReady(flashReady);
    boot.setReplies(replies);

    Velmo v;
    // size / 1024 goes into the name's size field; for 83318 bytes that is 81.
    const QString name = QStringLiteral("firmware_S0.99_%1_d_X_test.bin").arg(size / 1024);
    QVERIFY(dashOnlineWithFile(v, name, image));
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    QSignalSpy progress(&v, &Velmo::progressMoving);
    v.flashFirmware(name);

    QTRY_VERIFY_WITH_TIMEOUT(boot.finished(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty(), 30000);
    // The success notice is the last info message, and the boot-loader fake must have seen no
    // protocol errors and exactly the image bytes.
    QCOMPARE(info.last().first().toString(), QStringLiteral("Обновление успешно установлено!"));
    QCOMPARE(boot.errors(), QStringList());
    QCOMPARE(boot.received(), image);
    // After a finished install the kernel reports offline and the uploader holds no firmware, so a
    // second flash would start from zero.
    QCOMPARE(v.getVelmoStatus(), int(VelmoEnums::VelmoOffline));
    QCOMPARE(progress.last().first().toUInt(), 100u);
    QCOMPARE(v.firmwareUploader()->firmwareSize(), 0u);
    // Clearing the hooks and closing the client here stops this test's boot-loader fake from
    // answering in the next test.
    fake->onRawBytes = nullptr;
    fake->onFrame = nullptr;
    fake->closeClient();
}

// The boot loader's answer to a packet cannot be read: the installation ends
// with the firmware error once its own time-out runs out, never with the
// link's offline notice and never as a success.
void TestFirmwareFlow::dashDamagedDoneEndsWithError()
{
    const int size = 164 + 40960 * 2 + 1234;
    QByteArray image(size, 'F');
    fake->onRawBytes = nullptr;
    fake->clearReceived();
    FakeDashBootLoader boot(fake);
    boot.setReplies(FakeDashBootLoader::Replies::DamagedDone);
    // The damaged reply is set for one packet. The check that two packets were accepted shows the
    // damage struck after the upload was under way.
    boot.setDamagedDone(1);

    Velmo v;
    const QString name = QStringLiteral("firmware_S0.99_damaged_d_X_test.bin");
    QVERIFY(dashOnlineWithFile(v, name, image));
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    v.flashFirmware(name);
    QTRY_COMPARE_WITH_TIMEOUT(boot.packetsAccepted(), 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty(), 30000);
    // Exactly one message: the firmware error alone, with no offline notice from the link coming
    // before or after it.
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и "
                            "попробовать все сначала. При использовании WiFi рабочая дистанция ограничена"));
    QCOMPARE(v.getVelmoStatus(), int(VelmoEnums::VelmoOffline));
    QCOMPARE(v.firmwareUploader()->firmwareSize(), 0u);
    // The boot-loader fake never reaches its end, so the kernel gave up rather than treating the
    // damaged reply as success.
    QVERIFY(!boot.finished());
    fake->onRawBytes = nullptr;
    fake->onFrame = nullptr;
    fake->closeClient();
}

void TestFirmwareFlow::powerModuleUploadEndToEnd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("badCrcPacket");
    // Same construction as the dash rows with 112 and 22528: 112 + 45056 + 777 = 45945 bytes for
    // the first row.
    QTest::newRow("three blocks") << 112 + 22528 * 2 + 777 << -1;
    QTest::newRow("bad crc answered by a resend") << 112 + 22528 * 2 << 1;
}

void TestFirmwareFlow::powerModuleUploadEndToEnd()
{
    QFETCH(int, size);
    QFETCH(int, badCrcPacket);
    QByteArray image(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 17 + i / 333) & 0xFF);

    fake->onRawBytes = nullptr;
    fake->clearReceived();
    FakePdmBootLoader boot(fake);
    boot.setBadCrcOnPacket(badCrcPacket);

    Velmo v;
    v.setProperty("IsMobile", false);
    v.deviceLink()->setIntervalScale(IntervalScale(0.2));
    QDir().mkpath(v.dataFolder());
    const QString name = QStringLiteral("pdmFirmware_S1.20_%1_d_X_test.bin").arg(size / 1024);
    QFile f(v.dataFolder() + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();

    // The running module answers the keep-alive: the link comes online.
    QTRY_COMPARE_WITH_TIMEOUT(v.getVelmoStatus(), int(VelmoEnums::VelmoOnline), 30000);
    QCOMPARE(v.getDeviceId(), int(VelmoEnums::Device_Rokta));
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    v.flashFirmware(name);

    QTRY_VERIFY_WITH_TIMEOUT(boot.finished(), 30000);
    // The wait covers until the last message is the success notice, so other messages may come
    // before it.
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty() && info.last().first().toString() == QStringLiteral("Обновление успешно установлено!"), 30000);
    QCOMPARE(boot.errors(), QStringList());
    QCOMPARE(boot.received(), image);
    QCOMPARE(v.firmwareUploader()->firmwareSize(), 0u);
    fake->onRawBytes = nullptr;
    fake->onFrame = nullptr;
    // The shared fake is put back into the dash role the other tests expect, ready for whichever
    // test runs next.
    fake->setRole(FakeDevice::Role::Dash);
    fake->closeClient();
}

QTEST_MAIN(TestFirmwareFlow)
#include "tst_firmwareflow.moc"
