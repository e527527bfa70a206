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
    void powerModuleUploadEndToEnd_data();
    void powerModuleUploadEndToEnd();

private:
    KernelFlow flow;
    FakeDevice *fake = nullptr;
};

void TestFirmwareFlow::initTestCase()
{
    QVERIFY(flow.setUp(this));
    fake = flow.device();
}

void TestFirmwareFlow::dashUploadEndToEnd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("badCrcPacket");
    QTest::addColumn<bool>("flashReady");
    QTest::newRow("three blocks") << 164 + 40960 * 2 + 1234 << -1 << true;
    QTest::newRow("bad crc answered by a resend") << 164 + 40960 * 3 << 1 << true;
    QTest::newRow("old boot loader without FLASHREADY") << 164 + 500 << -1 << false;
}

void TestFirmwareFlow::dashUploadEndToEnd()
{
    QFETCH(int, size);
    QFETCH(int, badCrcPacket);
    QFETCH(bool, flashReady);

    QByteArray image(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 31 + i / 977) & 0xFF);

    fake->onRawBytes = nullptr;
    fake->clearReceived();
    FakeDashBootLoader boot(fake);
    boot.setBadCrcOnPacket(badCrcPacket);
    boot.setSendsFlashReady(flashReady);

    Velmo v;
    v.setProperty("IsMobile", false);
    v.deviceLink()->setIntervalScale(IntervalScale(0.2));
    QDir().mkpath(v.dataFolder());
    const QString name = QStringLiteral("firmware_S0.99_%1_d_X_test.bin").arg(size / 1024);
    QFile f(v.dataFolder() + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();

    QTRY_VERIFY_WITH_TIMEOUT(fake->hasClient(), 5000);
    v.setDeviceId(VelmoEnums::Device_Velmo7);
    v.setVelmoStatus(VelmoEnums::VelmoOnline);
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    QSignalSpy progress(&v, &Velmo::progressMoving);
    v.flashFirmware(name);

    QTRY_VERIFY_WITH_TIMEOUT(boot.finished(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty(), 5000);
    QCOMPARE(info.last().first().toString(), QStringLiteral("Обновление успешно установлено!"));
    QCOMPARE(boot.errors(), QStringList());
    QCOMPARE(boot.received(), image);
    QCOMPARE(v.getVelmoStatus(), int(VelmoEnums::VelmoOffline));
    QCOMPARE(progress.last().first().toUInt(), 100u);
    QCOMPARE(v.firmwareUploader()->firmwareSize(), 0u);
    fake->onRawBytes = nullptr;
    fake->onFrame = nullptr;
    fake->closeClient();
}

void TestFirmwareFlow::powerModuleUploadEndToEnd_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("badCrcPacket");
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
    QTRY_COMPARE_WITH_TIMEOUT(v.getVelmoStatus(), int(VelmoEnums::VelmoOnline), 10000);
    QCOMPARE(v.getDeviceId(), int(VelmoEnums::Device_Rokta));
    QSignalSpy info(&v, &Velmo::showInfoMessage);
    v.flashFirmware(name);

    QTRY_VERIFY_WITH_TIMEOUT(boot.finished(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!info.isEmpty() && info.last().first().toString() == QStringLiteral("Обновление успешно установлено!"), 5000);
    QCOMPARE(boot.errors(), QStringList());
    QCOMPARE(boot.received(), image);
    QCOMPARE(v.firmwareUploader()->firmwareSize(), 0u);
    fake->onRawBytes = nullptr;
    fake->onFrame = nullptr;
    fake->setRole(FakeDevice::Role::Dash);
    fake->closeClient();
}

QTEST_MAIN(TestFirmwareFlow)
#include "tst_firmwareflow.moc"
