/*
 * Simulates the dash's boot loader on a FakeDevice for flashing tests. A PrepareToFlash command
 * switches the device into raw mode. onBytes then splits incoming bytes into text lines for
 * line(), or, once a FLASH line has set the expected size, into flash packets that are checked,
 * counted and appended to the firmware. say() shapes each reply according to replyForm, and failed
 * checks are collected in problems instead of stopping the dialogue.
 */
#include "fakedashbootloader.h"

#include "flashpacket.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <QTimer>
#include <cstring>

FakeDashBootLoader::FakeDashBootLoader(FakeDevice *device, QObject *parent)
    : QObject(parent)
    , dev(device)
{
    dev->onFrame = [this](const FakeDevice::Received &r) {
        if (r.isCommand() && r.header.dataOrCommand == VelmoEnums::PrepareToFlash)
            enterBootLoader();
    };
}

void FakeDashBootLoader::enterBootLoader()
{
    // Restart into the boot loader: from now on raw text and packets.
    dev->onRawBytes = [this](const QByteArray &b) { onBytes(b); };
    say("bootloader:2.1");
}

void FakeDashBootLoader::say(const QByteArray &reply)
{
    if (replyForm == Replies::Bare) {
        dev->sendRaw(reply);
        return;
    }
    QByteArray bytes = reply + "\r\n";
    // Byte 1 becomes '?', e.g. "DONE:3" turns into "D?NE:3", so the acknowledgement cannot be
    // read.
    if (replyForm == Replies::DamagedDone && reply == "DONE:" + QByteArray::number(damagedDone))
        bytes[1] = '?';
    if (replyForm == Replies::AfterNoise)
        bytes.prepend(QByteArray("\x00\xfe~#noise", 8));
    if (replyForm != Replies::InPieces) {
        dev->sendRaw(bytes);
        return;
    }
    // Never a whole reply in the first piece, however the pieces are read.
    const int cut = qMax(1, int(bytes.indexOf(':')) / 2);
    // For "DONE:3\r\n", ':' is at 4 and cut is 2, so "DO" goes now and "NE:3\r\n" 20 ms later; a
    // reply without ':' gives indexOf -1 and a cut of 1.
    dev->sendRaw(bytes.left(cut));
    QTimer::singleShot(20, this, [this, rest = bytes.mid(cut)] { dev->sendRaw(rest); });
}

void FakeDashBootLoader::onBytes(const QByteArray &bytes)
{
    pending += bytes;
    for (;;) {
        if (!flashing) {
            // Keep-alive frames that were on their way before the restart.
            if (pending.size() >= Frame::HeaderSize && Frame::isValidHeader(pending.left(Frame::HeaderSize))) {
                pending.remove(0, Frame::HeaderSize);
                continue;
            }
            // A start byte with fewer than 88 bytes behind it may still become a header, so wait
            // instead of reading it as text.
            if (pending.startsWith(char(Frame::StartByte)) && pending.size() < Frame::HeaderSize)
                return;
            const int end = int(pending.indexOf("\r\n"));
            if (end < 0)
                return;
            line(pending.left(end));
            pending.remove(0, end + 2);
            continue;
        }
        const FlashPacket::Geometry g = FlashPacket::DashGeometry;
        const bool first = firmware.isEmpty();
        // The first packet carries the image header before its 16-byte packet header; later
        // packets have the 16-byte header only.
        const int head = (first ? int(g.imageHeader) : 0) + 16;
        if (pending.size() < head)
            return;
        FlashPacket::FlashPacketHeader h;
        std::memcpy(&h, pending.constData() + head - 16, 16);
        if (pending.size() < head + int(h.chunkLength))
            return;
        const QByteArray chunk = pending.mid(head, int(h.chunkLength));
        const QByteArray image = first ? pending.left(int(g.imageHeader)) : QByteArray();
        pending.remove(0, head + int(h.chunkLength));

        // A half-block CRC is expected only when the chunk is longer than halfBlock, otherwise 0;
        // packetNum must equal the count accepted so far. A malformed packet is logged but still
        // stored.
        const quint32 expectedHalf = h.chunkLength > g.halfBlock ? crc32Mpeg2(chunk.constData(), g.halfBlock) : 0;
        const quint32 expectedNum = quint32(accepted);
        if (h.chunkCrc != crc32Mpeg2(chunk) || h.halfBlockCrc != expectedHalf || h.packetNum != expectedNum)
            problems << QStringLiteral("packet %1 malformed").arg(h.packetNum);
        // BADCRC drops the packet uncounted, so the resent copy is expected under the same number.
        if (accepted == badCrcPacket) {
            badCrcPacket = -1;
            say("BADCRC:" + QByteArray::number(h.packetNum));
            continue;
        }
        firmware += image + chunk;
        ++accepted;
        // The size compared includes the image header bytes; a FLASH size that failed to parse is
        // 0, so the first stored packet completes.
        if (quint32(firmware.size()) >= expectedSize) {
            done = true;
            flashing = false;
            say("DONE:" + QByteArray::number(h.packetNum));
            emit firmwareComplete();
        } else {
            say("DONE:" + QByteArray::number(h.packetNum));
        }
    }
}

void FakeDashBootLoader::line(const QByteArray &text)
{
    if (text == QByteArray("CONNECT\x07", 8)) {
        say("BOOT:S0.90");
        return;
    }
    // Matches a line ending in FLASH plus a byte equal to the line length minus one: "40960FLASH"
    // followed by byte 10 is 11 bytes long, and its first 5 bytes give expectedSize 40960.
    if (text.endsWith(QByteArray("FLASH") + char(text.size() - 1))) {
        expectedSize = text.left(text.size() - 6).toUInt();
        flashing = true;
        if (flashReady) {
            say("FLASHREADY:1");
        } else {
            // An old boot loader only reports that packet 0 did not come.
            QTimer::singleShot(1500, this, [this] {
                if (firmware.isEmpty())
                    say("TIMEOUT:0");
            });
        }
        return;
    }
    problems << QStringLiteral("unexpected line: ") + QString::fromLatin1(text.toHex());
}
