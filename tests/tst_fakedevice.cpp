#include "fakedevice.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <QTcpSocket>
#include <QtTest>

// The fake device itself: it must record what a client sends and put exactly
// the bytes of each fault on the wire, or the link tests built on it prove nothing.
class TestFakeDevice : public QObject
{
    Q_OBJECT
private slots:
    void recordsClientFrames();
    void dashDataCarriesFiller();
    void faults_data();
    void faults();

private:
    QByteArray readFor(QTcpSocket &s, int ms);
};

QByteArray TestFakeDevice::readFor(QTcpSocket &s, int ms)
{
    QByteArray all;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (s.waitForReadyRead(20))
            all += s.readAll();
        QCoreApplication::processEvents();
    }
    return all + s.readAll();
}

void TestFakeDevice::recordsClientFrames()
{
    FakeDevice dev(FakeDevice::Role::PowerModule);
    QVERIFY(dev.listen());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, dev.port());
    QVERIFY(s.waitForConnected(3000));
    const QByteArray payload = gzipCompress(QByteArray(40960, 'p'));
    QByteArray bytes = "BOOT:junk";
    bytes += Frame::toBytes(Frame::commandHeader(VelmoEnums::KeepOnline, 1, VelmoEnums::Device_VelmoClient));
    bytes += Frame::toBytes(Frame::dataHeader(VelmoEnums::PdmCommonSettings, 255, VelmoEnums::Device_VelmoClient, payload));
    bytes += payload;
    // Split at awkward places.
    s.write(bytes.left(5));
    s.flush();
    QTest::qWait(20);
    s.write(bytes.mid(5, 100));
    s.flush();
    QTest::qWait(20);
    s.write(bytes.mid(105));
    QTRY_COMPARE(dev.received().size(), 2);
    QVERIFY(dev.received().at(0).isCommand());
    QCOMPARE(dev.received().at(0).header.parameter, 1u);
    QCOMPARE(dev.received().at(1).payload, payload);
    QCOMPARE(dev.receivedText(), QByteArray("BOOT:junk"));
}

void TestFakeDevice::dashDataCarriesFiller()
{
    FakeDevice dev(FakeDevice::Role::Dash);
    QVERIFY(dev.listen());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, dev.port());
    QVERIFY(s.waitForConnected(3000));
    QTRY_VERIFY(dev.hasClient());
    dev.sendData(VelmoEnums::LogsFileListData, 0, QByteArray(18, 'L'));
    const QByteArray got = readFor(s, 200);
    QCOMPARE(got.size(), 88 + 1372 + 18);
    const Frame::FrameHeader h = Frame::fromBytes(got.left(88));
    QVERIFY(Frame::isValidHeader(h));
    QCOMPARE(h.senderModelId, quint8(0));
    QCOMPARE(h.dataLength, 18u);
    QCOMPARE(got.right(18), QByteArray(18, 'L'));
}

void TestFakeDevice::faults_data()
{
    QTest::addColumn<FakeDevice::Fault>("fault");
    const QMetaEnum e = QMetaEnum::fromType<FakeDevice::Fault>();
    for (int i = 0; i < e.keyCount(); ++i)
        QTest::newRow(e.key(i)) << FakeDevice::Fault(e.value(i));
}

void TestFakeDevice::faults()
{
    QFETCH(FakeDevice::Fault, fault);
    FakeDevice dev(FakeDevice::Role::PowerModule);
    dev.setStallMs(150);
    QVERIFY(dev.listen());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, dev.port());
    QVERIFY(s.waitForConnected(3000));
    QTRY_VERIFY(dev.hasClient());
    const QByteArray payload(400, 'r');
    const QByteArray frame = Frame::toBytes(Frame::dataHeader(14, 0, 4, payload)) + payload;
    dev.setFault(fault);
    dev.sendData(14, 0, payload);
    const QByteArray got = readFor(s, fault == FakeDevice::Fault::StallMidPayload ? 400 : 150);
    switch (fault) {
    case FakeDevice::Fault::None:
        QCOMPARE(got, frame);
        break;
    case FakeDevice::Fault::NoAnswer:
        QVERIFY(got.isEmpty());
        break;
    case FakeDevice::Fault::BadHeaderCrc:
        QCOMPARE(got.size(), frame.size());
        QVERIFY(!Frame::isValidHeader(got.left(88)));
        break;
    case FakeDevice::Fault::BadPayloadCrc:
        QVERIFY(Frame::isValidHeader(got.left(88)));
        QVERIFY(crc32Mpeg2(got.mid(88)) != Frame::fromBytes(got.left(88)).dataCrc);
        break;
    case FakeDevice::Fault::Truncated:
    case FakeDevice::Fault::CloseMidTransfer:
        QCOMPARE(got, frame.left(frame.size() / 2));
        break;
    case FakeDevice::Fault::StallMidPayload:
        QCOMPARE(got, frame);   // whole in the end
        break;
    case FakeDevice::Fault::Flood:
        QCOMPARE(got, frame.repeated(10));
        break;
    case FakeDevice::Fault::RandomBytes:
        QCOMPARE(got.size(), frame.size() + 97);
        QCOMPARE(got.right(frame.size()), frame);
        break;
    }
    // The fault applies to one frame only.
    dev.sendData(14, 0, payload);
    if (fault != FakeDevice::Fault::CloseMidTransfer)
        QCOMPARE(readFor(s, 150).right(frame.size()), frame);
}

QTEST_GUILESS_MAIN(TestFakeDevice)
#include "tst_fakedevice.moc"
