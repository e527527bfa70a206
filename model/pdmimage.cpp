/*
 * Builds, checks and seals a power-module settings image. crc sums the bytes from CrcStart to the
 * end of the image, seal stores that sum in otherSettings.settingsCrc, and isSound compares the
 * two, so an edited image is accepted only after seal. writeDefaults fills a zeroed image with
 * factory values and does not seal it.
 */
#include "pdmimage.h"

#include "fixedtext.h"
#include "framecodec.h"
#include "pdmsettings.h"
#include "velmoenums.h"
#include "velmokeypad.h"

#include <cstring>

namespace PdmImage {

quint32 crc(const PdmSettingsStruct &image)
{
    const char *bytes = reinterpret_cast<const char *>(&image);
    // Bytes before CrcStart are left out of the sum.
    return crc32Mpeg2(bytes + CrcStart, quint32(ImageSize - CrcStart));
}

void seal(PdmSettingsStruct &image)
{
    image.otherSettings.settingsCrc = crc(image);
}

bool isSound(const PdmSettingsStruct &image)
{
    return image.otherSettings.settingsCrc == crc(image);
}

bool isSound(const QByteArray &block)
{
    // A block of any other length is rejected before it is viewed as an image, so view never reads
    // past the block's data.
    if (block.size() != ImageSize)
        return false;
    return isSound(*view(reinterpret_cast<const quint8 *>(block.constData())));
}

void writeDefaults(PdmSettingsStruct &image, quint32 serialNumber)
{
    // Everything starts at zero; only the fields set below differ from zero, and the spare bytes
    // stay zero.
    std::memset(&image, 0, sizeof image);

    PdmOtherSettingsStruct &head = image.otherSettings;
    head.pdmSerialNumber = serialNumber;
    head.ecuProtocol = 0;
    head.canbusBaud = DefaultCanbusBaud;
    head.pwmFreq = quint16(DefaultPwmFreq);

    for (int i = 0; i < OutputsCount; ++i) {
        PdmOutputStruct &out = image.outputs[i];
        const quint8 rated = PdmSettings::defaultsRecommendedCurrent(i);
        // The rated current chooses one of two default sets: below 20 gets an inrush delay of 1000
        // and a maximum inrush of 40, otherwise 1500 and 80. A rated 15, for example, gets 1000
        // and 40.
        const bool small = rated < 20;
        out.configBits = 1u << VelmoEnums::OutputShutdownWithMasterShutdown;
        out.maxCurrent = rated;
        out.inrushDelay = small ? 1000 : 1500;
        out.maxInrushCurrent = small ? 40 : 80;
        out.retryCount = 3;
        out.retryDelay = 2000;
        out.minDuty = 60;
    }

    for (PdmKeypadStruct &k : image.keypads) {
        k.ledsAndWs2812bBrightness = VelmoKeypad::FactoryBrightness;
        k.redColor = VelmoKeypad::FactoryColor;
        k.greenColor = VelmoKeypad::FactoryColor;
        k.blueColor = VelmoKeypad::FactoryColor;
        k.keypadConfigBits = quint8(1u << VelmoEnums::KeypadWakeFromCan);
        k.keypadType = VelmoKeypad::FactoryType;
        k.keypadSerial = VelmoKeypad::FactorySerial;
        k.canId = VelmoKeypad::FactoryCanId;
    }

    PdmCustomCanStruct &can = image.customCan;
    for (int i = 0; i < CustomCan::InMessagesCount; ++i) {
        // In-messages take consecutive ids from 0x500 and out-messages from 0x550; for example,
        // in-message 2 gets 0x502.
        can.canInMessages[i].canId = 0x500u + quint32(i);
        // A frame size of 8 is placed in the flags at the shift that CustomCan defines for each
        // direction.
        can.canInMessages[i].flags = quint16(8u << CustomCan::InFrameSizeShift);
        can.canInMessages[i].timeoutMillis = 2000;
    }
    for (int k = 0; k < CustomCan::OutMessagesCount; ++k) {
        can.canOutMessages[k].canId = 0x550u + quint32(k);
        can.canOutMessages[k].flags = quint8(8u << CustomCan::OutFrameSizeShift);
        can.canOutMessages[k].rateMillis = 100;
    }
    std::memset(can.canInMessagesFrameIdMask, 0xFF, sizeof can.canInMessagesFrameIdMask);

    // The service input's config bits are OR'd onto the zeroed entry, and its name is written
    // through FixedText into the fixed-size name field.
    image.inputsConfig[ServiceInput] |= ServiceInputConfig;
    FixedText::write(image.inputsNames[ServiceInput], serviceInputName);
}

} // namespace PdmImage
