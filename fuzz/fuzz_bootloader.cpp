// The dash boot loader's text lines, through
// FirmwareUploader::parseBootloaderMessage with a small fake host.
//
// Input: byte 0 chooses the start (bit 0: a firmware file is loaded first;
// bits 1..2: link status Offline, Online, BootOnline or Reflash), the rest is
// split after each '\n' into the chunks the link hands over.

#include "fuzzer.h"

#include "uploaderhost.h"
#include "velmoenums.h"

#include <cstdlib>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::ensureApplication();
    UploaderHost host(data[0]);
    {
        FirmwareUploader uploader(&host);
        if (data[0] & 1)
            uploader.flashFirmware(QLatin1String(FirmwareName));
        const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
        for (const QByteArray &chunk : input.split('\n'))
            uploader.parseBootloaderMessage(chunk + '\n');
        if (uploader.bytesAcked() > uploader.firmwareSize() + 40960)
            std::abort();
    }
    return 0;
}

QVector<QByteArray> fuzzSeeds()
{
    QVector<QByteArray> seeds;
    const QByteArray upload = "bootloader:\nBOOT:S0.96\nFLASHREADY:\nDONE:0\nW:\nBADCRC:1\nDONE:1\nTIMEOUT:2\nDONE:2\n";
    seeds << QByteArray(1, char(1 | 2 << 1)) + upload;
    seeds << QByteArray(1, char(1 | 1 << 1)) + upload;
    seeds << QByteArray(1, char(1 | 3 << 1)) + "DONE:0\nDONE:1\nTIMEOUT:99\nDONE:3\nDONE:4\n";
    seeds << QByteArray(1, char(1 << 1)) + "2BOOT:\nERROR:TIMEOUT\nERROR:CRC\n";
    seeds << QByteArray(1, char(1 | 3 << 1)) + "TIMEOUT:-1\nTIMEOUT:4294967295\nBADCRC:x\n";
    return seeds;
}
