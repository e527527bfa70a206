/*
 * Exercises FakeDevice and the stand-alone fake-device program built from it. Each in-process test
 * makes a FakeDevice listen on the loopback address, connects a plain QTcpSocket to its port and
 * waits for hasClient() before writing or sending anything. Traffic from the client is checked
 * through received() and receivedText(). Traffic from the fake is read raw through readUntil and
 * readAtLeast and taken apart with Frame. One test runs the real Velmo kernel against the fake
 * through FakeResponder, and the last two start the program as a child process and talk to it over
 * TCP.
 */
#include "fakedevice.h"
#include "fakeresponder.h"
#include "framecodec.h"
#include "runguard.h"
#include "testsupport.h"
#include "velmo.h"
#include "velmoenums.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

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
    void responderBringsTheKernelOnline_data();
    void responderBringsTheKernelOnline();
    void programRefusesBadArguments_data();
    void programRefusesBadArguments();
    void programAnswersOnTheLoopbackPort();

private:
    // Reads what arrives until done() holds for everything read so far (or
    // ten seconds pass).
    QByteArray readUntil(QTcpSocket &s, const std::function<bool(const QByteArray &)> &done);
    QByteArray readAtLeast(QTcpSocket &s, qsizetype n);
};

// qWaitFor spins the event loop and calls the lambda on each turn, so done() sees the growing
// buffer. On time-out it simply returns what has arrived, and callers find the shortfall by
// checking the size. The final readAll() picks up bytes that came in after the last poll, so the
// result can be longer than done() needed.
QByteArray TestFakeDevice::readUntil(QTcpSocket &s, const std::function<bool(const QByteArray &)> &done)
{
    QByteArray all;
    QTest::qWaitFor([&] {
        all += s.readAll();
        return done(all);
    }, 10000);
    return all + s.readAll();
}

// Counts only bytes read in this call. A caller that already holds part of a stream must ask for
// the remainder, not the total.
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
    // The stream is text before any frame, then a command frame, then a data frame whose header
    // carries the gzip payload's length and the payload itself. The fake must keep the leading
    // text apart from the frames.
    QByteArray bytes = "BOOT:junk";
    bytes += Frame::toBytes(Frame::commandHeader(VelmoEnums::KeepOnline, 1, VelmoEnums::Device_VelmoClient));
    bytes += Frame::toBytes(Frame::dataHeader(VelmoEnums::PdmCommonSettings, 255, VelmoEnums::Device_VelmoClient, payload));
    bytes += payload;
    // Split at awkward places.
    // Each piece is written only after the fake has taken in the one before.
    QTRY_VERIFY_WITH_TIMEOUT(dev.hasClient(), 30000);
    s.write(bytes.left(5));
    QTRY_COMPARE_WITH_TIMEOUT(dev.receivedText(), QByteArray("BOOT:"), 30000);
    // This piece ends the text and cuts into the command frame's header. The fake must hold a
    // partial header across reads, and receivedText() must stop growing once frame bytes begin.
    s.write(bytes.mid(5, 100));
    QTRY_COMPARE_WITH_TIMEOUT(dev.receivedText(), QByteArray("BOOT:junk"), 30000);
    s.write(bytes.mid(105));
    // Exactly two frames: the command and the 40960-byte-source data frame. The text prefix never
    // counts as a frame, and the header split across two writes still yields one frame.
    QTRY_COMPARE_WITH_TIMEOUT(dev.received().size(), 2, 30000);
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
    QTRY_VERIFY_WITH_TIMEOUT(dev.hasClient(), 30000);
    dev.sendData(VelmoEnums::LogsFileListData, 0, QByteArray(18, 'L'));
    // Expected total is 88 + 1372 + 18 = 1478 bytes. The first 88 are read as the header, the last
    // 18 must be the payload unchanged, and the bytes between are checked only by their count.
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
    // One row per key of the Fault enum, so every added fault gets a row at once. A fault with no
    // case in the switches below is then expected to deliver the whole frame unchanged.
    const QMetaEnum e = QMetaEnum::fromType<FakeDevice::Fault>();
    for (int i = 0; i < e.keyCount(); ++i)
        QTest::newRow(e.key(i)) << FakeDevice::Fault(e.value(i));
}

void TestFakeDevice::faults()
{
    QFETCH(FakeDevice::Fault, fault);
    FakeDevice dev(FakeDevice::Role::PowerModule);
    // The stall length affects only StallMidPayload. It is kept short so the test waits little
    // while still leaving a gap in the middle of the payload.
    dev.setStallMs(150);
    QVERIFY(dev.listen());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, dev.port());
    QVERIFY(s.waitForConnected(3000));
    QTRY_VERIFY_WITH_TIMEOUT(dev.hasClient(), 30000);
    const QByteArray payload(400, 'r');
    const QByteArray frame = Frame::toBytes(Frame::dataHeader(14, 0, 4, payload)) + payload;
    dev.setFault(fault);
    dev.sendData(14, 0, payload);
    // What the faulty frame delivers; a good frame sent behind it marks its
    // end (a stalled frame is read whole first, so that the good one does not
    // overtake its second half).
    qsizetype faulty = frame.size();
    // faulty is the number of bytes the faulty send puts on the wire. Taking the header as the 88
    // bytes the checks below read, the frame is 488 bytes, so Truncated and CloseMidTransfer give
    // 244, Flood 4880 and RandomBytes 585. The cases left to default send exactly 488.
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
    // The fake drops the link after the half frame, so no good frame can follow to mark the end.
    // The read instead lasts until the socket reports it is unconnected.
    if (fault == FakeDevice::Fault::CloseMidTransfer) {
        all = readUntil(s, [&](const QByteArray &) { return s.state() == QAbstractSocket::UnconnectedState; });
    } else {
        if (fault == FakeDevice::Fault::StallMidPayload)
            all = readAtLeast(s, faulty);
        // The fault applies to one frame only.
        dev.sendData(14, 0, payload);
        // For a stall, all already holds the faulty frame, so only the good frame's bytes are
        // asked for. Otherwise all is empty and the request covers both frames.
        all += readAtLeast(s, faulty + frame.size() - all.size());
        QCOMPARE(all.size(), faulty + frame.size());
        QCOMPARE(all.mid(faulty), frame);
    }
    // The second frame has already been matched exactly at the tail, so the first faulty bytes are
    // what the faulty send delivered.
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
        // The 97 extra bytes come before the frame: the total grows by 97 and the frame still sits
        // intact at the end.
        QCOMPARE(got.size(), frame.size() + 97);
        QCOMPARE(got.right(frame.size()), frame);
        break;
    }
}

void TestFakeDevice::responderBringsTheKernelOnline_data()
{
    QTest::addColumn<bool>("module");
    QTest::newRow("dash") << false;
    QTest::newRow("power module") << true;
}

// The standing answers take the real kernel to online and, for the dash,
// to settings in step, with nothing but the fake on the loopback address.
void TestFakeDevice::responderBringsTheKernelOnline()
{
    QFETCH(bool, module);
    // A function-local static, so the fake, the environment and the run guard are set up once and
    // shared by both rows. It is parented to qApp so it outlives the rows. If listen() fails, the
    // static stays null and every row fails at the check below.
    static FakeDevice *dev = [] {
        TestSupport::setAppNames();
        auto *d = new FakeDevice(FakeDevice::Role::Dash, qApp);
        if (!d->listen())
            return static_cast<FakeDevice *>(nullptr);
        // The host and port must be in the environment before tryToRun() and before any Velmo is
        // built, so that the kernel connects to this fake and not to a real device.
        qputenv("VELMO_DEVICE_HOST", "127.0.0.1");
        qputenv("VELMO_DEVICE_PORT", QByteArray::number(d->port()));
        runGuard().tryToRun();
        return d;
    }();
    QVERIFY(dev);
    QVERIFY(runGuard().isPrimaryInstance());
    // Both rows share the application's settings. Clearing them stops values stored by the dash
    // row from showing up in the power-module row.
    QSettings().clear();
    // The same listening fake changes role between rows, and the deviceId check below follows the
    // role chosen here.
    dev->setRole(module ? FakeDevice::Role::PowerModule : FakeDevice::Role::Dash);
    FakeResponder responder(dev);
    auto v = std::make_unique<Velmo>();
    QSignalSpy synced(v.get(), &Velmo::syncCompletedSignal);
    QTRY_COMPARE_WITH_TIMEOUT(v->property("velmoStatus").toInt(), int(VelmoEnums::VelmoOnline), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(v->property("deviceId").toInt(),
                              int(module ? VelmoEnums::Device_Rokta : VelmoEnums::Device_Velmo7), 30000);
    if (module) {
        QTRY_COMPARE_WITH_TIMEOUT(v->property("pdmSerialNum").toUInt(), FakeResponder::ModuleSerial, 30000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!synced.isEmpty(), 30000);
        QCOMPARE(v->property("currFirmwareVersion").toString(), QStringLiteral("S1.14"));
    }
    // The kernel goes first, then the link is dropped, then onFrame is cleared, so no handler
    // outlives this row's responder.
    v.reset();
    dev->closeClient();
    dev->onFrame = nullptr;
}

void TestFakeDevice::programRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row breaks one argument: an unknown role, a port that is not a number, and 70000, which
    // is above the 65535 a TCP port can hold.
    QTest::newRow("unknown role") << QStringList{"--role", "ecu", "--port", "0"};
    QTest::newRow("port not a number") << QStringList{"--role", "dash", "--port", "x"};
    QTest::newRow("port too large") << QStringList{"--role", "pdm", "--port", "70000"};
}

void TestFakeDevice::programRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QProcess p;
    p.start(QStringLiteral(VELMO_FAKEDEVICE_PATH), arguments);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 2 marks a refused command line rather than a crash or a time-out.
    QCOMPARE(p.exitCode(), 2);
}

// The program listens on 127.0.0.1 only and answers the keep-alive.
void TestFakeDevice::programAnswersOnTheLoopbackPort()
{
    QProcess p;
    // Port 0 lets the program pick a free port, which it reports in its first line of standard
    // output.
    p.start(QStringLiteral(VELMO_FAKEDEVICE_PATH), {"--role", "pdm", "--port", "0"});
    QVERIFY(p.waitForStarted(30000));
    QByteArray out;
    // Reads output until a whole first line has come, or until no more output arrives within the
    // wait.
    while (!out.contains('\n') && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    // Anchored at both ends of the first line, so a different role word, another address or extra
    // text fails the match. The captured digits are the chosen port.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^fake pdm listening on 127\\.0\\.0\\.1:(\\d+)\n")).match(QString::fromUtf8(out));
    QVERIFY2(m.hasMatch(), out.constData());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(m.captured(1).toUInt()));
    QVERIFY(s.waitForConnected(30000));
    // A keep-alive command with 255 in the sender field. The reply must be a valid header naming
    // the keep-alive, the module's device id and FakeResponder::ModuleFirmware in its parameter.
    s.write(Frame::toBytes(Frame::commandHeader(VelmoEnums::KeepOnline, 0, 255)));
    QByteArray in;
    while (in.size() < Frame::HeaderSize && s.waitForReadyRead(30000))
        in += s.readAll();
    QVERIFY(in.size() >= Frame::HeaderSize);
    const Frame::FrameHeader h = Frame::fromBytes(in.left(Frame::HeaderSize));
    QVERIFY(Frame::isValidHeader(h));
    QCOMPARE(int(h.dataOrCommand), int(VelmoEnums::KeepOnline));
    QCOMPARE(int(h.senderModelId), int(VelmoEnums::Device_Rokta));
    QCOMPARE(h.parameter, FakeResponder::ModuleFirmware);
    // The program serves until it is killed. Waiting afterwards reaps it before the QProcess is
    // destroyed.
    p.kill();
    p.waitForFinished(30000);
}

QTEST_MAIN(TestFakeDevice)
#include "tst_fakedevice.moc"
