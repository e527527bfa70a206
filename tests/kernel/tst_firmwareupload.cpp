/*
 * Tests the firmware uploader against a fake link: packet building for each device geometry, the
 * boot-loader line splitter, and whole uploads both over text replies and over boot commands. Link
 * implements FirmwareUploaderHost by recording raw writes, queued commands, reconnects and
 * refreshes. Each test drives FirmwareUploader through parseBootloaderMessage or handleBootCommand
 * and then inspects what Link recorded. Timer expiry is simulated by calling wifi_flashingTimeout
 * directly, except in one test that waits for a real quiet period. reassemble rebuilds the file
 * from the recorded packets, checking each header, so a finished upload can be compared byte for
 * byte with its source image.
 */
#include "bootloaderlines.h"
#include "firmwareuploader.h"
#include "flashpacket.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The link as the uploader sees it, recording what it is asked to do.
struct Link : FirmwareUploaderHost
{
    // Starts online as an ordinary device with a version, so a test that does not touch these
    // fields begins from a running, non-boot device.
    int status = VelmoEnums::VelmoOnline;
    quint8 device = VelmoEnums::Device_Velmo7;
    QString version = QStringLiteral("S0.95");
    QList<QByteArray> writes;
    QList<QPair<quint8, quint32>> queued;
    int reconnects = 0;
    int refreshes = 0;
    QString folder;
    // Only writeRaw reads this; while it is false, writes fail with -1 and nothing is recorded.
    bool connected = true;

    int velmoStatus() const override { return status; }
    void setVelmoStatus(int s) override { status = s; }
    quint8 deviceId() const override { return device; }
    void setDeviceId(quint8 id) override { device = id; }
    QString currFirmwareVersion() const override { return version; }
    void setCurrFirmwareVersion(const QString &v) override { version = v; }
    qint64 writeRaw(const QByteArray &b) override
    {
        if (!connected)
            return -1;
        // Every packet and line the uploader sends lands here in order, which is what the tests
        // take from, compare and reassemble.
        writes << b;
        return b.size();
    }
    // Commands are recorded with their parameter, for example PrepareToFlash paired with the file
    // size, instead of being sent.
    void queueCommand(quint8 c, quint32 p) override { queued << qMakePair(c, p); }
    void restartKeepOnline() override {}
    bool isKeepOnlineActive() const override { return true; }
    void reconnect() override { ++reconnects; }
    void clearReplyWait() override {}
    void resetResendCounter() override {}
    void refreshLocalFirmwares() override { ++refreshes; }
    // Tests set this to the temporary directory with a trailing slash and pass flashFirmware only
    // a bare file name.
    QString dataFolderPath() const override { return folder; }
};

// The i / 251 term shifts the 7-step pattern once every 251 bytes, so equal-length chunks from
// different offsets differ and a misplaced chunk fails the comparison. For example, byte 1 is 7
// and byte 251 is (1757 + 1) & 0xFF = 222.
QByteArray makeImage(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

FlashPacket::FlashPacketHeader headerAt(const QByteArray &packet, int offset)
{
    FlashPacket::FlashPacketHeader h;
    // Copying into a local avoids reading a possibly misaligned header in place; the caller must
    // make sure the packet holds a whole header at that offset.
    memcpy(&h, packet.constData() + offset, sizeof h);
    return h;
}

// Reassembles the file from the packets written, checking every header.
QByteArray reassemble(const QList<QByteArray> &packets, const FlashPacket::Geometry &g)
{
    QByteArray out;
    for (const QByteArray &p : packets) {
        int at = 0;
        const FlashPacket::FlashPacketHeader first = headerAt(p, 0);
        const bool isFirst = out.isEmpty();
        // Only the first packet carries the image header in front of its packet header, so it is
        // copied through as-is and the packet header is read after it.
        if (isFirst) {
            out += p.left(int(g.imageHeader));
            at = int(g.imageHeader);
        }
        const FlashPacket::FlashPacketHeader h = headerAt(p, at);
        Q_UNUSED(first)
        const QByteArray chunk = p.mid(at + 16);
        // A marker string is returned rather than failing here, so the caller's comparison with
        // the image fails and shows it.
        if (h.chunkLength != quint32(chunk.size()) || h.chunkCrc != crc32Mpeg2(chunk))
            return QByteArray("bad packet");
        // Each packet must land exactly where its number says. With the dash block of 40960 and a
        // 164-byte image header, packet 1 is accepted only when 40124 + 1000 bytes… more precisely
        // only when 164 + 40960 bytes are already collected, so a duplicate or skipped packet is
        // rejected.
        if (out.size() != int(g.imageHeader + h.packetNum * g.block))
            return QByteArray("out of order");
        out += chunk;
    }
    return out;
}

} // namespace

class TestFirmwareUpload : public QObject
{
    Q_OBJECT
private slots:
    void packets_data();
    void packets();
    void packetBeyondLastIsLast();
    void lines();
    void replies_data();
    void replies();
    void unterminatedReply();
    void unterminatedReplyTakenWhenQuiet();
    void dashReplyInPiecesAndAfterNoise();
    void bootLoaderNeverReady();
    void dashUpload();
    void dashTimeoutsReconnect();
    void dashErrorLine();
    void powerModuleUpload();
    void powerModuleFifthTimeoutGivesUp();
    void powerModuleErrorTexts_data();
    void powerModuleErrorTexts();
    void flashingTimeoutGraceForLastBlock();
    void tooShortFileRefused();

private:
    void writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &content);
};

void TestFirmwareUpload::writeFile(QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    // The QFile closes when it goes out of scope, so the content is on disk before the uploader
    // opens the file.
    QFile f(dir.path() + "/" + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Rows pin the packet count, the last chunk's length and whether its half-block CRC is filled.
// They imply a dash block of 40960 with a half of 20480 and a power-module block of 22528: a last
// chunk of 20480 gets no half CRC, but 20481 does.
void TestFirmwareUpload::packets_data()
{
    QTest::addColumn<quint8>("device");
    QTest::addColumn<int>("extra");        // file size beyond the image header
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastLength");
    QTest::addColumn<bool>("lastHalfCrc");
    const quint8 dash = VelmoEnums::Device_Velmo7Boot, pdm = VelmoEnums::Device_RoktaBoot;
    QTest::newRow("dash H+1") << dash << 1 << 1 << 1 << false;
    QTest::newRow("dash H+B") << dash << 40960 << 1 << 40960 << true;
    QTest::newRow("dash H+B+1") << dash << 40961 << 2 << 1 << false;
    QTest::newRow("dash short last over half") << dash << 40960 + 20481 << 2 << 20481 << true;
    QTest::newRow("dash last exactly half") << dash << 40960 + 20480 << 2 << 20480 << false;
    QTest::newRow("pdm H+B") << pdm << 22528 << 1 << 22528 << true;
    QTest::newRow("pdm 3 blocks") << pdm << 22528 * 2 + 11265 << 3 << 11265 << true;
}

void TestFirmwareUpload::packets()
{
    QFETCH(quint8, device);
    QFETCH(int, extra);
    QFETCH(int, count);
    QFETCH(int, lastLength);
    QFETCH(bool, lastHalfCrc);
    const FlashPacket::Geometry g = FlashPacket::geometryFor(device);
    const QByteArray image = makeImage(int(g.imageHeader) + extra);
    QCOMPARE(int(FlashPacket::packetCount(quint32(image.size()), g)), count);

    const QByteArray first = FlashPacket::build(image, 0, g);
    QCOMPARE(first.left(int(g.imageHeader)), image.left(int(g.imageHeader)));
    const QByteArray last = FlashPacket::build(image, quint32(count - 1), g);
    // The last packet is also the first when there is only one, and then its header sits after the
    // image header.
    const int at = count == 1 ? int(g.imageHeader) : 0;
    const FlashPacket::FlashPacketHeader h = headerAt(last, at);
    QCOMPARE(int(h.packetNum), count - 1);
    QCOMPARE(int(h.chunkLength), lastLength);
    const QByteArray chunk = last.mid(at + 16);
    QCOMPARE(chunk, image.right(lastLength));
    QCOMPARE(h.chunkCrc, crc32Mpeg2(chunk));
    // A zero half-block CRC means it was not computed; when it is, it covers only the first
    // halfBlock bytes of the chunk.
    QCOMPARE(h.halfBlockCrc, lastHalfCrc ? crc32Mpeg2(chunk.constData(), g.halfBlock) : 0u);
}

void TestFirmwareUpload::packetBeyondLastIsLast()
{
    const FlashPacket::Geometry g = FlashPacket::DashGeometry;
    const QByteArray image = makeImage(int(g.imageHeader) + 40960 * 2 + 5);
    // Index 99 is far past the last packet, 2, and is built as that last packet with its 5
    // remaining bytes.
    const QByteArray p = FlashPacket::build(image, 99, g);
    QCOMPARE(headerAt(p, 0).packetNum, 2u);
    QCOMPARE(headerAt(p, 0).chunkLength, 5u);
    // An image that is only a header has no chunk to send, so no packet is built.
    QVERIFY(FlashPacket::build(makeImage(int(g.imageHeader)), 0, g).isEmpty());
}

void TestFirmwareUpload::lines()
{
    // Both the text and the byte before CR LF change with the size, so two FLASH sizes of
    // different digit counts are checked.
    QCOMPARE(FlashPacket::connectLine(), QByteArray("CONNECT\x07\r\n", 10));
    QCOMPARE(FlashPacket::flashLine(123456), QByteArray("123456FLASH\x0b\r\n", 14));
    QCOMPARE(FlashPacket::flashLine(40960), QByteArray("40960FLASH\x0a\r\n", 13));
}

void TestFirmwareUpload::replies_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("expected");
    using L = QList<QByteArray>;
    // Rows cover how BootLoaderLines splits reads: a reply may span reads or share one, and noise
    // before a known word is dropped. Matching is case-sensitive, a word without its colon is
    // dropped, and the earliest word in a line keeps the rest, so ERROR:TIMEOUT:1 is not cut to
    // TIMEOUT:1.
    QTest::newRow("whole line") << L{"DONE:3\r\n"} << L{"DONE:3"};
    QTest::newRow("two in one read") << L{"W:0\r\nDONE:3\n"} << L{"W:0", "DONE:3"};
    QTest::newRow("in three pieces") << L{"boot", "loader:", "2.1\r\n"} << L{"bootloader:2.1"};
    QTest::newRow("line end split") << L{"DONE:1\r", "\nDONE:2\r\n"} << L{"DONE:1", "DONE:2"};
    QTest::newRow("no line end yet") << L{"DONE:1"} << L{};
    QTest::newRow("stray bytes first") << L{QByteArray("\x00\xff\x68zz", 5) + "BOOT:S0.96\r\n"} << L{"BOOT:S0.96"};
    QTest::newRow("longest word at its colon") << L{"x2BOOT:1\r\n"} << L{"2BOOT:1"};
    QTest::newRow("earliest word wins") << L{"ERROR:TIMEOUT:1\r\n"} << L{"ERROR:TIMEOUT:1"};
    QTest::newRow("damaged word dropped") << L{"DO?E:3\r\nDONE\r\nDONE:4\r\n"} << L{"DONE:4"};
    QTest::newRow("case counts") << L{"done:3\r\nBootloader:1\r\n"} << L{};
    // Payload bytes without a line end never pile up, and the reply behind them is found.
    QTest::newRow("long noise") << L{QByteArray(100000, 'x'), QByteArray(100000, ':'), "FLASHREADY:1\n"}
                                << L{"FLASHREADY:1"};
}

void TestFirmwareUpload::replies()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, expected);
    BootLoaderLines lines;
    QList<QByteArray> got;
    for (const QByteArray &r : reads) {
        got += lines.feed(r);
        // Checked after every read, not only at the end, so a long run of noise can never grow the
        // buffer past MaxHeld, even for a moment.
        QVERIFY(lines.heldBytes() <= BootLoaderLines::MaxHeld);
    }
    QCOMPARE(got, expected);
}

// A boot loader that ends its replies without a line end is still understood
// once it has said all; a piece that is not a whole reply waits.
void TestFirmwareUpload::unterminatedReply()
{
    BootLoaderLines lines;
    QVERIFY(lines.feed("boot").isEmpty());
    // A fragment that is not yet a whole reply is not taken, but it stays held.
    QCOMPARE(lines.takeUnterminated(), QByteArray());
    QVERIFY(lines.holdsText());
    QVERIFY(lines.feed("loader:2.1").isEmpty());
    QCOMPARE(lines.takeUnterminated(), QByteArray("bootloader:2.1"));
    QVERIFY(!lines.holdsText());
}

// The uploader takes a reply without a line end once its reads have stopped,
// however many reads brought it.
void TestFirmwareUpload::unterminatedReplyTakenWhenQuiet()
{
    Link link;
    FirmwareUploader up(&link);
    const QByteArray reply = "bootloader:2.1";
    for (char c : reply)
        up.parseBootloaderMessage(QByteArray(1, c));
    // Waits for the uploader's own quiet period to pass and take the held reply; the 30 s limit
    // only bounds the wait.
    QTRY_COMPARE_WITH_TIMEOUT(link.writes.size(), 1, 30000);
    QCOMPARE(link.writes.takeFirst(), FlashPacket::connectLine());
    // Taken once: nothing more follows for the same bytes.
    up.parseBootloaderMessage("\r\n");
    QCOMPARE(link.writes.size(), 0);
}

// Every reply of a whole upload arrives byte by byte, each after noise: the
// upload goes as with whole lines.
void TestFirmwareUpload::dashReplyInPiecesAndAfterNoise()
{
    QTemporaryDir dir;
    const FlashPacket::Geometry g = FlashPacket::DashGeometry;
    const QByteArray image = makeImage(int(g.imageHeader) + 40960 + 500);
    writeFile(dir, "fw.bin", image);
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("fw.bin");
    auto say = [&](const QByteArray &reply) {
        // Each reply is preceded by a control byte, a zero byte and text, and then sent one byte
        // per call, so the splitter must resync on every reply.
        const QByteArray bytes = QByteArray("\x17\x00noise", 7) + reply + "\r\n";
        for (char c : bytes)
            up.parseBootloaderMessage(QByteArray(1, c));
    };
    say("bootloader:2.1");
    QCOMPARE(link.writes.takeFirst(), FlashPacket::connectLine());
    say("BOOT:S0.96");
    QCOMPARE(link.writes.takeFirst(), FlashPacket::flashLine(quint32(image.size())));
    say("FLASHREADY:1");
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));
    say("DONE:0");
    say("DONE:1");
    // Only the final result is shown; none of the steps in between emits an info message.
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(), QStringLiteral("Обновление успешно установлено!"));
    // 40960 + 500 bytes past the header give two packets, and DONE:0 and DONE:1 acknowledge both.
    QCOMPARE(reassemble(link.writes, g), image);
}

// The device never gets ready for the file: the installation ends with the
// firmware error when its own time-out runs out, and a late boot loader
// finds nothing to install.
void TestFirmwareUpload::bootLoaderNeverReady()
{
    QTemporaryDir dir;
    writeFile(dir, "fw.bin", makeImage(1000));
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("fw.bin");
    // Stands in for the flashing timer firing before any boot-loader reply arrives.
    up.wifi_flashingTimeout();
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.first().first().toString(),
             QStringLiteral("ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и "
                            "попробовать все сначала. При использовании WiFi рабочая дистанция ограничена"));
    QVERIFY(!up.flashingTimer()->isActive());
    // The loaded image is dropped, which is why the late BOOT reply below sends no FLASH line.
    QCOMPARE(up.firmwareSize(), 0u);
    link.writes.clear();
    up.parseBootloaderMessage("BOOT:S0.96\r\n");
    QVERIFY(link.writes.isEmpty());   // no FLASH line
}

void TestFirmwareUpload::dashUpload()
{
    QTemporaryDir dir;
    const FlashPacket::Geometry g = FlashPacket::DashGeometry;
    // Three whole blocks plus 777 bytes give four packets, numbered 0 to 3.
    const QByteArray image = makeImage(int(g.imageHeader) + 40960 * 3 + 777);
    writeFile(dir, "fw.bin", image);
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    QSignalSpy progress(&up, &FirmwareUploader::progressMoving);

    // Starting an upload queues PrepareToFlash with the file size and arms the flashing timer; no
    // bytes are written yet.
    up.flashFirmware("fw.bin");
    QCOMPARE(link.queued.size(), 1);
    QCOMPARE(link.queued.first(), qMakePair(quint8(VelmoEnums::PrepareToFlash), quint32(image.size())));
    QVERIFY(up.flashingTimer()->isActive());

    up.parseBootloaderMessage("bootloader:v2\r\n");
    QCOMPARE(link.writes.takeFirst(), FlashPacket::connectLine());
    // The bootloader reply alone switches the link's device to the boot variant and answers with
    // CONNECT.
    QCOMPARE(link.device, quint8(VelmoEnums::Device_Velmo7Boot));
    up.parseBootloaderMessage("BOOT:B1.02\r\n");
    QCOMPARE(link.status, int(VelmoEnums::VelmoBootOnline));
    QCOMPARE(link.version, QStringLiteral("B1.02"));
    QCOMPARE(link.writes.takeFirst(), FlashPacket::flashLine(quint32(image.size())));
    // The FLASH line arms this timer, and FLASHREADY must stop it before packet 0 goes out.
    QVERIFY(up.kostilStariyBootTimer()->isActive());

    up.parseBootloaderMessage("FLASHREADY:1\r\n");
    QVERIFY(!up.kostilStariyBootTimer()->isActive());
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));
    QCOMPARE(link.writes.size(), 1);
    up.parseBootloaderMessage("W:0\r\n");             // busy: nothing sent
    QCOMPARE(link.writes.size(), 1);
    up.parseBootloaderMessage("BADCRC:0\r\n");        // the same packet again
    QCOMPARE(link.writes.size(), 2);
    QCOMPARE(link.writes.at(1), link.writes.at(0));
    // The duplicate is removed so reassemble sees each packet once, in order.
    link.writes.removeFirst();
    for (int i = 0; i < 3; ++i)
        up.parseBootloaderMessage((i == 1 ? QByteArray("DONE:x") : QByteArray("DONE:") + QByteArray::number(i)) + "\r\n");
    QCOMPARE(link.writes.size(), 4);
    up.parseBootloaderMessage("DONE:3\r\n");
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.last().first().toString(), QStringLiteral("Обновление успешно установлено!"));
    QCOMPARE(progress.last().first().toUInt(), 100u);
    // Finishing clears the version and asks for the local firmware list to be refreshed, because
    // the device now runs new firmware.
    QCOMPARE(link.version, QString());
    QCOMPARE(reassemble(link.writes, g), image);
    QCOMPARE(up.firmwareSize(), 0u);
    QVERIFY(!up.flashingTimer()->isActive());
    QVERIFY(link.refreshes >= 1);
}

void TestFirmwareUpload::dashTimeoutsReconnect()
{
    QTemporaryDir dir;
    // 164 + 6 blocks give packets 0 to 5, so packet 3 is a middle packet that can time out.
    writeFile(dir, "fw.bin", makeImage(164 + 40960 * 6));
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    up.flashFirmware("fw.bin");
    up.parseBootloaderMessage("BOOT:S0.95\r\n");
    up.parseBootloaderMessage("FLASHREADY:1\r\n");
    link.writes.clear();
    up.parseBootloaderMessage("TIMEOUT:3\r\n");
    up.parseBootloaderMessage("TIMEOUT:3\r\n");
    QCOMPARE(link.writes.size(), 2);
    QCOMPARE(headerAt(link.writes.at(0), 0).packetNum, 3u);
    QCOMPARE(link.writes.at(1), link.writes.at(0));
    up.parseBootloaderMessage("TIMEOUT:3\r\n");
    up.parseBootloaderMessage("TIMEOUT:3\r\n");
    QCOMPARE(link.reconnects, 0);
    // Only four resends are allowed per packet; after that the link reconnects, the upload stays
    // in reflash state, and the write count stays at 4.
    up.parseBootloaderMessage("TIMEOUT:3\r\n");   // the fifth reconnects instead of resending
    QCOMPARE(link.reconnects, 1);
    QCOMPARE(link.writes.size(), 4);
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));   // without giving up
}

void TestFirmwareUpload::dashErrorLine()
{
    QTemporaryDir dir;
    writeFile(dir, "fw.bin", makeImage(1000));
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("fw.bin");
    up.parseBootloaderMessage("BOOT:S0.95\r\n");
    up.parseBootloaderMessage("FLASHREADY:1\r\n");
    // ERROR ends the upload at once, with its own text and no retry.
    up.parseBootloaderMessage("ERROR:TIMEOUT\r\n");
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.last().first().toString(),
             QStringLiteral("ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и попробовать все сначала"));
    QCOMPARE(up.firmwareSize(), 0u);
    // A line that is not a reply changes nothing and shows nothing further.
    up.parseBootloaderMessage("no colon here\r\n");   // ignored
    QCOMPARE(info.count(), 1);
}

void TestFirmwareUpload::powerModuleUpload()
{
    QTemporaryDir dir;
    const FlashPacket::Geometry g = FlashPacket::PowerModuleGeometry;
    // Two blocks plus 100 bytes give three packets for the power-module geometry.
    const QByteArray image = makeImage(int(g.imageHeader) + 22528 * 2 + 100);
    writeFile(dir, "pdm.bin", image);
    Link link;
    link.device = VelmoEnums::Device_Rokta;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    QSignalSpy busy(&up, &FirmwareUploader::hideBusy);
    up.flashFirmware("pdm.bin");
    // The boot loader answers the keep-alive; the link moves on.
    link.status = VelmoEnums::VelmoBootOnline;
    link.device = VelmoEnums::Device_RoktaBoot;
    link.queued.clear();
    up.handleBootCommand(VelmoEnums::DeviceSerialNum, 0, 0);
    QCOMPARE(link.queued.first(), qMakePair(quint8(VelmoEnums::PrepareToFlash), quint32(image.size())));
    // ReadyToFlash with the file size switches to reflash and sends packet 0; FlashPacketBadCrc
    // resends it unchanged.
    up.handleBootCommand(VelmoEnums::ReadyToFlash, quint32(image.size()), 0);
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));
    QCOMPARE(link.writes.size(), 1);
    up.handleBootCommand(VelmoEnums::FlashPacketBadCrc, 0, 0);
    QCOMPARE(link.writes.size(), 2);
    link.writes.removeFirst();
    up.handleBootCommand(VelmoEnums::FlashPacketVerify, 0, 0);
    up.handleBootCommand(VelmoEnums::FlashPacketVerify, 1, 0);
    up.handleBootCommand(VelmoEnums::FlashPacketVerify, 2, 0);
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.last().first().toString(), QStringLiteral("Обновление успешно установлено!"));
    // The busy indicator is hidden at least once during the upload and once at its end.
    QVERIFY(busy.count() >= 2);
    QCOMPARE(reassemble(link.writes, g), image);
}

void TestFirmwareUpload::powerModuleFifthTimeoutGivesUp()
{
    QTemporaryDir dir;
    // 112 + 4 blocks give four packets. The literal 112, like 164 for the dash, is the image
    // header size these tests assume.
    writeFile(dir, "pdm.bin", makeImage(112 + 22528 * 4));
    Link link;
    link.device = VelmoEnums::Device_RoktaBoot;
    link.status = VelmoEnums::VelmoBootOnline;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("pdm.bin");
    up.handleBootCommand(VelmoEnums::ReadyToFlash, up.firmwareSize(), 0);
    for (int i = 0; i < 4; ++i)
        up.handleBootCommand(VelmoEnums::FlashPacketTimeout, 1, 0);
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));
    // Packet 0 plus four resends of packet 1 make five writes.
    QCOMPARE(link.writes.size(), 5);
    QCOMPARE(headerAt(link.writes.last(), 0).packetNum, 1u);
    // Unlike the dash path, the fifth timeout both reconnects and gives up, ending offline with
    // the image dropped.
    up.handleBootCommand(VelmoEnums::FlashPacketTimeout, 1, 0);
    QCOMPARE(link.reconnects, 1);
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.last().first().toString(),
             QStringLiteral("ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и попробовать "
                            "все сначала. При использовании WiFi рабочая дистанция ограничена"));
    QCOMPARE(up.firmwareSize(), 0u);
}

void TestFirmwareUpload::powerModuleErrorTexts_data()
{
    QTest::addColumn<quint8>("command");
    QTest::addColumn<quint8>("code");
    QTest::addColumn<QString>("text");
    // Each row pairs a boot command and code with the exact text shown. The abort row passes code
    // 0, and any error code not listed falls to the last text.
    QTest::newRow("abort") << quint8(VelmoEnums::FlashingAbort) << quint8(0)
        << "ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и попробовать все сначала. "
           "При использовании WiFi рабочая дистанция ограничена!";
    QTest::newRow("bad firmware") << quint8(VelmoEnums::ErrorMessage) << quint8(VelmoEnums::Error_BadFirmware)
        << "ОШИБКА, что-то пошло не так. Возможно файл поврежден!";
    QTest::newRow("timeout") << quint8(VelmoEnums::ErrorMessage) << quint8(VelmoEnums::Error_Timeout)
        << "ОШИБКА, что-то пошло не так. Попробуйте отключить питание, закрыть приложение и попробовать все сначала!";
    QTest::newRow("settings size") << quint8(VelmoEnums::ErrorMessage) << quint8(VelmoEnums::Error_SettingsSize)
        << "ОШИБКА, размер настроек не соответствует версии, обновите прошивку и клиентское приложение!";
    QTest::newRow("other") << quint8(VelmoEnums::ErrorMessage) << quint8(VelmoEnums::Error_CanSend)
        << "ОШИБКА, при использовании WiFi рабочая дистанция ограничена, а также возможно файл поврежден!";
}

void TestFirmwareUpload::powerModuleErrorTexts()
{
    QFETCH(quint8, command);
    QFETCH(quint8, code);
    QFETCH(QString, text);
    QTemporaryDir dir;
    writeFile(dir, "pdm.bin", makeImage(5000));
    Link link;
    link.device = VelmoEnums::Device_RoktaBoot;
    link.status = VelmoEnums::VelmoBootOnline;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("pdm.bin");
    up.handleBootCommand(VelmoEnums::ReadyToFlash, 5000, 0);
    up.handleBootCommand(command, 0, code);
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.last().first().toString(), text);
    QCOMPARE(up.firmwareSize(), 0u);
}

void TestFirmwareUpload::flashingTimeoutGraceForLastBlock()
{
    QTemporaryDir dir;
    // Two packets, the last of 10 bytes, so after DONE:0 only that last packet is outstanding.
    writeFile(dir, "fw.bin", makeImage(164 + 40960 + 10));
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("fw.bin");
    up.parseBootloaderMessage("BOOT:S0.95\r\n");
    up.parseBootloaderMessage("FLASHREADY:1\r\n");
    up.parseBootloaderMessage("DONE:0\r\n");   // one packet left, 10 bytes
    // While the last packet is still in flight, the first timeout is tolerated and the upload
    // stays in reflash state.
    up.wifi_flashingTimeout();              // grace
    QCOMPARE(link.status, int(VelmoEnums::VelmoReflash));
    up.wifi_flashingTimeout();              // then it ends
    QCOMPARE(link.status, int(VelmoEnums::VelmoOffline));
    QCOMPARE(info.count(), 1);
    QVERIFY(info.first().first().toString().endsWith("При использовании WiFi рабочая дистанция ограничена"));
}

void TestFirmwareUpload::tooShortFileRefused()
{
    QTemporaryDir dir;
    // A file no larger than the 164-byte image header has nothing to flash, so it is refused
    // before any command is queued.
    writeFile(dir, "short.bin", makeImage(164));
    Link link;
    link.folder = dir.path() + "/";
    FirmwareUploader up(&link);
    QSignalSpy info(&up, &FirmwareUploader::showInfoMessage);
    up.flashFirmware("short.bin");
    QCOMPARE(link.queued.size(), 0);
    QCOMPARE(info.count(), 1);
    QCOMPARE(up.firmwareSize(), 0u);
    // So is a missing file, even after a good one was loaded.
    writeFile(dir, "good.bin", makeImage(5000));
    up.flashFirmware("good.bin");
    QCOMPARE(up.firmwareSize(), 5000u);
    link.queued.clear();
    // A missing file clears the earlier good image as well as showing its own message.
    up.flashFirmware("missing.bin");
    QCOMPARE(link.queued.size(), 0);
    QCOMPARE(info.count(), 2);
    QCOMPARE(up.firmwareSize(), 0u);
    // Boot-loader commands without an image never send or report progress.
    link.device = VelmoEnums::Device_RoktaBoot;
    link.status = VelmoEnums::VelmoReflash;
    // With no image loaded, even a reflash-state link gets no packet for these commands.
    up.handleBootCommand(VelmoEnums::FlashPacketVerify, 0, 0);
    up.handleBootCommand(VelmoEnums::ReadyToFlash, 0, 0);
    QCOMPARE(link.writes.size(), 0);
}

QTEST_GUILESS_MAIN(TestFirmwareUpload)
#include "tst_firmwareupload.moc"
