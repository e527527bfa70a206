#pragma once

#include "pdmsettingsstruct.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>

// The power module's settings image: one PdmSettingsStruct of 40960 bytes,
// its first four bytes the CRC of the rest. Owns the image's size and
// offsets, the checks a stored or received image goes through, the CRC
// sealing and the factory contents. Pure data code on a caller's buffer.
namespace PdmImage {

constexpr int ImageSize = 40960;
constexpr int CrcStart = 4;                 // settingsCrc covers bytes 4..40959
constexpr int PasswordFlagOffset = 19;      // head flags: bit 7 a settings password is set
constexpr int PasswordHashOffset = 20;      // PasswordHashSize bytes of the stored digest

static_assert(sizeof(PdmSettingsStruct) == ImageSize, "power-module image");
static_assert(offsetof(PdmSettingsStruct, otherSettings) + offsetof(PdmOtherSettingsStruct, settingsCrc) == 0,
              "power-module image");
static_assert(offsetof(PdmOtherSettingsStruct, pdmSerialNumber) == CrcStart, "power-module image");
static_assert(offsetof(PdmOtherSettingsStruct, flags) == PasswordFlagOffset, "power-module image");
static_assert(offsetof(PdmOtherSettingsStruct, passwordHash) == PasswordHashOffset, "power-module image");

// Factory values.
constexpr quint32 DefaultPwmFreq = 13000;
constexpr quint8 DefaultCanbusBaud = 3;          // 1000 kbps
constexpr int ServiceInput = 19;                  // the service button's input
constexpr quint16 ServiceInputConfig = 0x7;       // pull-down, analog, pull-up
inline const QString serviceInputName = QStringLiteral("Служеб. кнопка");

// Views of a buffer of ImageSize bytes.
inline PdmSettingsStruct *view(quint8 *image) { return reinterpret_cast<PdmSettingsStruct *>(image); }
inline const PdmSettingsStruct *view(const quint8 *image)
{
    return reinterpret_cast<const PdmSettingsStruct *>(image);
}

// The CRC over bytes 4..40959, and storing it in settingsCrc.
quint32 crc(const PdmSettingsStruct &image);
void seal(PdmSettingsStruct &image);

// The load check of a stored, received or imported block: true when it is a
// whole image (ImageSize bytes) whose first four bytes are the CRC of the
// rest. There is no shorter layout of this image.
bool isSound(const QByteArray &block);
bool isSound(const PdmSettingsStruct &image);

// The factory image: zeros, then the head, the 32 outputs rated by the
// variant-2 hardware, 4 keypads, the user CAN defaults and the service
// input. The CRC is left to the caller's seal.
void writeDefaults(PdmSettingsStruct &image, quint32 serialNumber);

} // namespace PdmImage

