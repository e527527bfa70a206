// The power module's boot loader answers (commands from Device_RoktaBoot),
// through FirmwareUploader::handleBootCommand with a small fake host, as the
// kernel hands them over during a firmware upload.
//
// Input: byte 0 chooses the start (bit 0: a firmware file is loaded first;
// bits 1..2: link status Offline, Online, BootOnline or Reflash); the rest
// is a run of 6-byte answers: command, parameter (u32 little-endian; all
// ones stands for the firmware's size), extra byte.

#include "fuzzer.h"

#include "uploaderhost.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    UploaderHost host(data[0]);
    host.device = VelmoEnums::Device_RoktaBoot;
    {
        FirmwareUploader uploader(&host);
        if (data[0] & 1)
            uploader.flashFirmware(QLatin1String(FirmwareName));
        for (size_t at = 1; at + 6 <= size; at += 6) {
            quint32 parameter;
            std::memcpy(&parameter, data + at + 1, 4);
            if (parameter == 0xFFFFFFFFu)
                parameter = uploader.firmwareSize();
            uploader.handleBootCommand(data[at], parameter, data[at + 5]);
        }
        if (uploader.bytesAcked() > uploader.firmwareSize() + 40960)
            std::abort();
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    auto answer = [](quint8 command, quint32 parameter, quint8 extra = 0) {
        QByteArray b(1, char(command));
        b.append(reinterpret_cast<const char *>(&parameter), 4);
        b.append(char(extra));
        return b;
    };
    const QByteArray upload = answer(VelmoEnums::DeviceSerialNum, 4242) + answer(VelmoEnums::ReadyToFlash, 0xFFFFFFFFu)
        + answer(VelmoEnums::FlashPacketVerify, 0) + answer(VelmoEnums::FlashPacketBadCrc, 1)
        + answer(VelmoEnums::FlashPacketVerify, 1) + answer(VelmoEnums::FlashPacketTimeout, 2)
        + answer(VelmoEnums::FlashPacketVerify, 2) + answer(VelmoEnums::FlashPacketVerify, 3);
    QVector<QByteArray> seeds;
    seeds << QByteArray(1, char(1 | 2 << 1)) + upload;
    seeds << QByteArray(1, char(1 | 3 << 1)) + upload.mid(12) + answer(VelmoEnums::FlashPacketTimeout, 99);
    seeds << QByteArray(1, char(1 | 3 << 1)) + answer(VelmoEnums::ErrorMessage, 0, VelmoEnums::Error_Timeout)
                 + answer(VelmoEnums::FlashingAbort, 0);
    seeds << QByteArray(1, char(2 << 1)) + answer(VelmoEnums::ReadyToFlash, 5);
    return seeds;
}
