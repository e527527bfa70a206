#pragma once

#include "dashimage.h"
#include "framecodec.h"
#include "pdmimage.h"

#include <QByteArray>
#include <QString>

// Builds the frames this program sends to a device: the header as the wire
// format fixes it and, for data messages, the payload chosen by type (gzip of
// a range of the dash image, the power-module image, the reference lap, the
// prepared logo). Pure data code: the images come in through the context.
namespace OutgoingFrame {

constexpr quint8 ClientSenderId = 6;       // Device_VelmoClient
constexpr quint32 NoParameter = 255;

// One range of the dash image per data type that carries part of it.
struct DashRange
{
    quint8 type;
    int offset;
    int length;   // 0: the whole image, length by firmware version
};
// AllData, CommonSettingsData, AllSensorData, AllCustomSensorData,
// SkinsPosData, CustomAnalogSensorsData, DashExtraSettingsData.
extern const DashRange dashRanges[7];

struct Context
{
    quint8 deviceId = 255;
    quint8 curSkinMode = 0;
    QString currFirmwareVersion = QStringLiteral("S0.00");
    QByteArray dashImage;      // DashImage::Size bytes; shorter reads as zero-padded
    QByteArray pdmImage;       // PdmImage::ImageSize bytes; shorter reads as zero-padded
    QByteArray refLapBlob;     // the stored reference lap, uncompressed
    QByteArray userLogoData;   // already compressed, sent unchanged
    // A digest entered to unlock the power module (64 bytes, or empty): when
    // set it is the settings frames' credential instead of the image's.
    QByteArray pdmPasswordCredential;
};

struct Built
{
    Frame::FrameHeader header;
    QByteArray payload;        // empty for commands
};

// The dash firmware version number: characters 2..5 of a 5-character version
// text read as a decimal number ("S0.95" gives 0.95), else 0.
double dashFirmwareNumber(const QString &currFirmwareVersion);
// DashImage::ShortSize for firmware numbers above 0 and below 0.945, else
// DashImage::Size.
int dashImageLength(const QString &currFirmwareVersion);

// crc32Mpeg2 over the dash image as sent with AllData / CheckSettingsSync.
quint32 dashImageCrc(const Context &ctx);
quint32 pdmImageCrc(const Context &ctx);
bool pdmPasswordSet(const QByteArray &pdmImage);

// Does the data type's payload need the context's images / reference lap /
// logo? Lets the caller skip gathering what is not used.
bool needsDashImage(quint8 action, quint8 dataOrCommand);
bool needsPdmImage(quint8 action, quint8 dataOrCommand);

Built build(quint8 action, quint8 dataOrCommand, quint32 parameter, const Context &ctx);

} // namespace OutgoingFrame
