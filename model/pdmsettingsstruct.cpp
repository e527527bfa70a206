/*
 * Computes crc32Mpeg2 over the image from PdmImage::CrcStart to the end of the struct, and stores
 * the result in the head's settingsCrc.
 */
#include "pdmsettingsstruct.h"

#include "framecodec.h"

quint32 pdmSettingsCrc(const PdmSettingsStruct &image)
{
    const char *bytes = reinterpret_cast<const char *>(&image);
    return crc32Mpeg2(bytes + PdmImage::CrcStart, quint32(sizeof(image) - PdmImage::CrcStart));
}

void updatePdmSettingsCrc(PdmSettingsStruct &image)
{
    image.otherSettings.settingsCrc = pdmSettingsCrc(image);
}
