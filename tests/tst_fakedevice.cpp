/*
 * Checks the fake device directly over a local TCP socket. recordsClientFrames writes text and
 * frames in split pieces and reads back what the fake recorded. dashDataCarriesFiller and faults
 * read what the fake writes, using readUntil and readAtLeast to collect bytes until a length or a
 * socket state is reached. In faults, each row sends one faulty frame and, except after a close,
 * one good frame whose exact position proves how many bytes the fault put on the wire.
 */
#include "fakedevice.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <QTcpSocket>
#include <QtTest>
#include <functional>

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
    // Reads what arrives until done() holds for everything read so far (or
    // ten seconds pass).
    QByteArray readUntil(QTcpSocket &s, const std::function<bool(const QByteArray &)> &done);
    QByteArray readAtLeast(QTcpSocket &s, qsizetype n);
};

QByteArray TestFakeDevice::readUntil(QTcpSocket &s, const std::function<bool(const QByteArray &)> &done)
{
    QByteArray all;
    QTest::qWaitFor([&] {
        all += s.readAll();
        return done(all);
    }, 10000);
    // A last readAll picks up bytes that arrived after the wait. On timeout the partial data is
    // returned, so callers compare sizes themselves.
    return all + s.readAll();
}

QByteArray TestFakeDevice::readAtLeast(QTcpSocket &s, qsizetype n)
{
    return readUntil(s, [n](const QByteArray &all) { return all.size() >= n; });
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
    // Each piece is written only after the fake has taken in the one before.
    QTRY_VERIFY(dev.hasClient());
    // The first 5 bytes are exactly the "BOOT:" text. The next 100 end the text and run on into
    // the frames, so a header is split across writes.
    s.write(bytes.left(5));
    QTRY_COMPARE(dev.receivedText(), QByteArray("BOOT:"));
    s.write(bytes.mid(5, 100));
    QTRY_COMPARE(dev.receivedText(), QByteArray("BOOT:junk"));
    s.write(bytes.mid(105));
    QTRY_COMPARE(dev.received().size(), 2);
    QVERIFY(dev.received().at(0).isCommand());
    QCOMPARE(dev.received().at(0).header.parameter, 1u);
    QCOMPARE(dev.received().at(1).payload, payload);
    // The text is unchanged, so no frame byte was taken for text.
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
    // The dash-role data frame carries 1372 filler bytes between the 88-byte header and the
    // 18-byte payload, 1478 bytes in all.
    const QByteArray got = readAtLeast(s, 88 + 1372 + 18);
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
    // There is one row per key of Fault, so a new key is tested without editing this list; its
    // expected length then falls to the default of a whole frame.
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
    // The same frame built locally, as a good send of this payload should look on the wire.
    const QByteArray frame = Frame::toBytes(Frame::dataHeader(14, 0, 4, payload)) + payload;
    dev.setFault(fault);
    dev.sendData(14, 0, payload);
    // What the faulty frame delivers; a good frame sent behind it marks its
    // end (a stalled frame is read whole first, so that the good one does not
    // overtake its second half).
    qsizetype faulty = frame.size();
    // Worked lengths for a 488-byte frame: Truncated and CloseMidTransfer 244, Flood 4880,
    // RandomBytes 585, NoAnswer 0.
    switch (fault) {
    case FakeDevice::Fault::NoAnswer:
        faulty = 0;
        break;
    case FakeDevice::Fault::Truncated:
    case FakeDevice::Fault::CloseMidTransfer:
        faulty = frame.size() / 2;
        break;
    case FakeDevice::Fault::Flood:
        faulty = frame.size() * 10;
        break;
    case FakeDevice::Fault::RandomBytes:
        faulty = frame.size() + 97;
        break;
    default:
        break;
    }
    QByteArray all;
    if (fault == FakeDevice::Fault::CloseMidTransfer) {
        // After a close no good frame can follow, so reading stops when the socket disconnects.
        all = readUntil(s, [&](const QByteArray &) { return s.state() == QAbstractSocket::UnconnectedState; });
    } else {
        if (fault == FakeDevice::Fault::StallMidPayload)
            all = readAtLeast(s, faulty);
        // The fault applies to one frame only.
        dev.sendData(14, 0, payload);
        // Counts only the bytes still missing, since a stalled frame may already be in all.
        all += readAtLeast(s, faulty + frame.size() - all.size());
        QCOMPARE(all.size(), faulty + frame.size());
        // The good frame starts exactly at faulty, which proves the fault wrote no more and no
        // fewer bytes than expected.
        QCOMPARE(all.mid(faulty), frame);
    }
    const QByteArray got = all.left(faulty);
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
        // The 97 extra bytes come before the intact frame.
        QCOMPARE(got.right(frame.size()), frame);
        break;
    }
}

QTEST_GUILESS_MAIN(TestFakeDevice)
#include "tst_fakedevice.moc"
