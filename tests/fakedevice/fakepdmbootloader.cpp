/*
 * Plays the power module and its boot loader on a FakeDevice: onFrame answers commands first as
 * the running module, then in the boot role. The second PrepareToFlash installs onBytes as the
 * device's raw-byte sink, so later bytes bypass the frame reader. onBytes buffers them in pending,
 * cuts packets by PowerModuleGeometry, notes bad layout or checksums in problems, and acknowledges
 * each packet with FlashPacketVerify, or once with FlashPacketBadCrc on request.
 */
#include "fakepdmbootloader.h"

#include "flashpacket.h"
#include "framecodec.h"
#include "velmoenums.h"

#include <cstring>

FakePdmBootLoader::FakePdmBootLoader(FakeDevice *device, QObject *parent)
    : QObject(parent)
    , dev(device)
{
    dev->setRole(FakeDevice::Role::PowerModule);
    dev->onFrame = [this](const FakeDevice::Received &r) { onFrame(r); };
}

void FakePdmBootLoader::onFrame(const FakeDevice::Received &r)
{
    if (!r.isCommand())
        return;
    const bool boot = dev->role() == FakeDevice::Role::PowerModuleBoot;
    switch (r.header.dataOrCommand) {
    case VelmoEnums::KeepOnline: {
        const quint32 version = boot ? 0x30312E31u : 0x30312E53u;   // "1.10" / "S.10" as four characters
        dev->sendCommand(VelmoEnums::KeepOnline, version, 2);
        break;
    }
    case VelmoEnums::DeviceSerialNum:
        dev->sendCommand(VelmoEnums::DeviceSerialNum, 4321);
        break;
    case VelmoEnums::CheckPdmSettingsSync:
        // Settings equal, settings memory sound: nothing holds the queue.
        dev->sendCommand(VelmoEnums::CheckPdmSettingsSync, 1, 1);
        break;
    // The first PrepareToFlash only switches to the boot role and sends no answer; the repeated
    // one carries the image size and starts packet intake.
    case VelmoEnums::PrepareToFlash:
        if (!boot) {
            // The running module restarts into its boot loader.
            dev->setRole(FakeDevice::Role::PowerModuleBoot);
        } else {
            expectedSize = r.header.parameter;
            dev->onRawBytes = [this](const QByteArray &b) { onBytes(b); };
            dev->sendCommand(VelmoEnums::ReadyToFlash, expectedSize);
        }
        break;
    default:
        break;
    }
}

void FakePdmBootLoader::onBytes(const QByteArray &bytes)
{
    pending += bytes;
    const FlashPacket::Geometry g = FlashPacket::PowerModuleGeometry;
    for (;;) {
        // A valid frame header at the front is dropped, so a frame sent before onRawBytes took
        // over is not read as packet data.
        if (pending.size() >= Frame::HeaderSize && Frame::isValidHeader(pending.left(Frame::HeaderSize))) {
            pending.remove(0, Frame::HeaderSize);   // a frame that was still on its way
            continue;
        }
        const bool first = firmware.isEmpty();
        // Only the first packet has the image header before its 16-byte packet header; e.g. with
        // an imageHeader of 64, the packet header is bytes 64..79 and the chunk starts at 80.
        const int head = (first ? int(g.imageHeader) : 0) + 16;
        if (pending.size() < head)
            return;
        FlashPacket::FlashPacketHeader h;
        std::memcpy(&h, pending.constData() + head - 16, 16);
        if (h.chunkLength > g.block) {
            problems << QStringLiteral("chunk of %1 bytes").arg(h.chunkLength);
            pending.clear();
            return;
        }
        if (pending.size() < head + int(h.chunkLength))
            return;
        const QByteArray chunk = pending.mid(head, int(h.chunkLength));
        const QByteArray image = first ? pending.left(int(g.imageHeader)) : QByteArray();
        pending.remove(0, head + int(h.chunkLength));
        const quint32 half = h.chunkLength > g.halfBlock ? crc32Mpeg2(chunk.constData(), g.halfBlock) : 0;
        if (h.chunkCrc != crc32Mpeg2(chunk) || h.halfBlockCrc != half || h.packetNum != quint32(accepted))
            problems << QStringLiteral("packet %1 malformed").arg(h.packetNum);
        // The chosen packet is refused once, neither stored nor counted, so the resend with the
        // same number is then accepted.
        if (accepted == badCrcPacket) {
            badCrcPacket = -1;
            dev->sendCommand(VelmoEnums::FlashPacketBadCrc, h.packetNum);
            continue;
        }
        firmware += image + chunk;
        ++accepted;
        // done lets only the first packet that reaches expectedSize emit firmwareComplete.
        const bool complete = !done && quint32(firmware.size()) >= expectedSize;
        if (complete)
            done = true;
        dev->sendCommand(VelmoEnums::FlashPacketVerify, h.packetNum);
        if (complete)
            emit firmwareComplete();
    }
}
