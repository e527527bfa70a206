/*
 * Builds the header and payload of each frame the client sends. build starts from a blank header.
 * For FlashData it compresses the matching slice of the dash image or the whole power-module
 * image, qCompresses the reference lap, or passes the logo as is, then records the payload's
 * length and CRC-32/MPEG-2. For commands it fills the fields a few of them need: the image CRCs
 * for the sync checks, the skin mode and the password digest. Images are zero-padded before any
 * read, and sealHeader is applied last.
 */
#include "outgoingframe.h"

#include "velmoenums.h"

#include <cstring>

namespace OutgoingFrame {

// Each dash settings type maps to a byte range of the dash image. In offset order the ranges are
// SkinsPos, Sensors, CustomSensors, Common, CustomAnalog and Extra, each ending where the next
// begins. AllData has length 0, which build replaces with the firmware's image length.
const DashRange dashRanges[7] = {
    {VelmoEnums::AllData, 0, 0},
    {VelmoEnums::CommonSettingsData, DashImage::CommonOffset, DashImage::CustomAnalogOffset - DashImage::CommonOffset},
    {VelmoEnums::AllSensorData, DashImage::SensorsOffset, DashImage::CustomSensorsOffset - DashImage::SensorsOffset},
    {VelmoEnums::AllCustomSensorData, DashImage::CustomSensorsOffset,
     DashImage::CommonOffset - DashImage::CustomSensorsOffset},
    {VelmoEnums::SkinsPosData, DashImage::SkinsPosOffset, DashImage::SensorsOffset - DashImage::SkinsPosOffset},
    {VelmoEnums::CustomAnalogSensorsData, DashImage::CustomAnalogOffset,
     DashImage::ExtraOffset - DashImage::CustomAnalogOffset},
    {VelmoEnums::DashExtraSettingsData, DashImage::ExtraOffset, DashImage::Size - DashImage::ExtraOffset},
};

namespace {

// The first `length` bytes of an image, zero-padded when the image given is
// shorter, so a short buffer is never read past its end.
QByteArray imagePrefix(const QByteArray &image, int length)
{
    QByteArray out = image.left(length);
    if (out.size() < length)
        out.append(QByteArray(length - out.size(), '\0'));
    return out;
}

const DashRange *dashRangeFor(quint8 type)
{
    for (const DashRange &r : dashRanges)
        if (r.type == type)
            return &r;
    return nullptr;
}

bool isPdmImageType(quint8 type)
{
    return type == VelmoEnums::PdmCommonSettings || type == VelmoEnums::PdmDEFAULTCommonSettings;
}

void copyPasswordHash(Frame::FrameHeader &h, const QByteArray &pdmImage)
{
    const QByteArray img = imagePrefix(pdmImage, PdmImage::ImageSize);
    std::memcpy(h.passwordHash, img.constData() + PdmImage::PasswordHashOffset, Frame::PasswordHashSize);
}

// The credential of a power-module settings frame: an entered digest, else
// the image's digest while its password flag is set, else none.
void stampPassword(Frame::FrameHeader &h, const Context &ctx)
{
    // An entered credential takes precedence and is cut or zero-padded to PasswordHashSize bytes.
    // With neither source, the hash field stays as blankHeader set it.
    if (!ctx.pdmPasswordCredential.isEmpty()) {
        const QByteArray digest = imagePrefix(ctx.pdmPasswordCredential, Frame::PasswordHashSize);
        std::memcpy(h.passwordHash, digest.constData(), Frame::PasswordHashSize);
    } else if (pdmPasswordSet(ctx.pdmImage)) {
        copyPasswordHash(h, ctx.pdmImage);
    }
}

} // namespace

double dashFirmwareNumber(const QString &currFirmwareVersion)
{
    // The first character is skipped and the rest is parsed, so "v0.95" gives 0.95. Any other
    // length, or unparsable text, gives 0.
    if (currFirmwareVersion.size() != 5)
        return 0.0;
    bool ok = false;
    const double v = currFirmwareVersion.mid(1).toDouble(&ok);
    return ok ? v : 0.0;
}

int dashImageLength(const QString &currFirmwareVersion)
{
    const double v = dashFirmwareNumber(currFirmwareVersion);
    // Numbers above 0 and below 0.945 use the short image; 0, meaning unknown, uses the full size.
    // For example, 0.94 gives ShortSize and 0.95 gives Size.
    return (v > 0.0 && v < 0.945) ? DashImage::ShortSize : DashImage::Size;
}

quint32 dashImageCrc(const Context &ctx)
{
    return crc32Mpeg2(imagePrefix(ctx.dashImage, dashImageLength(ctx.currFirmwareVersion)));
}

quint32 pdmImageCrc(const Context &ctx)
{
    return crc32Mpeg2(imagePrefix(ctx.pdmImage, PdmImage::ImageSize));
}

bool pdmPasswordSet(const QByteArray &pdmImage)
{
    // The password counts as set when bit 7 of the flag byte is on. An image too short to hold the
    // flag counts as having no password.
    return pdmImage.size() > PdmImage::PasswordFlagOffset
        && (quint8(pdmImage.at(PdmImage::PasswordFlagOffset)) & 0x80) != 0;
}

bool needsDashImage(quint8 action, quint8 dataOrCommand)
{
    if (action == VelmoEnums::CommandMessage)
        return dataOrCommand == VelmoEnums::CheckSettingsSync;
    return dashRangeFor(dataOrCommand) != nullptr;
}

bool needsPdmImage(quint8 action, quint8 dataOrCommand)
{
    if (action == VelmoEnums::CommandMessage)
        return dataOrCommand == VelmoEnums::CheckPdmSettingsSync
            || dataOrCommand == VelmoEnums::GetSettings;
    return isPdmImageType(dataOrCommand);
}

Built build(quint8 action, quint8 dataOrCommand, quint32 parameter, const Context &ctx)
{
    Built out;
    Frame::FrameHeader &h = out.header;
    h = Frame::blankHeader();
    h.action = action;
    h.dataOrCommand = dataOrCommand;
    h.senderModelId = ClientSenderId;
    h.parameter = parameter;

    if (action == VelmoEnums::FlashData) {
        if (const DashRange *r = dashRangeFor(dataOrCommand)) {
            // The image is padded to full size first, so a range slice never runs past its end.
            const int length = r->length ? r->length : dashImageLength(ctx.currFirmwareVersion);
            const QByteArray image = imagePrefix(ctx.dashImage, DashImage::Size);
            out.payload = gzipCompress(image.mid(r->offset, length));
        } else if (isPdmImageType(dataOrCommand)) {
            out.payload = gzipCompress(imagePrefix(ctx.pdmImage, PdmImage::ImageSize));
            stampPassword(h, ctx);
        } else if (dataOrCommand == VelmoEnums::RefLapData) {
            out.payload = qCompress(ctx.refLapBlob);
        } else if (dataOrCommand == VelmoEnums::UserLogoData) {
            // An unlisted FlashData type leaves the payload empty, so the frame carries length 0
            // and the CRC of no bytes.
            out.payload = ctx.userLogoData;
        }
        // Only RefLap and UserLogo keep the caller's parameter; every other flash frame carries
        // NoParameter.
        if (dataOrCommand != VelmoEnums::RefLapData && dataOrCommand != VelmoEnums::UserLogoData)
            h.parameter = NoParameter;
        h.dataLength = quint32(out.payload.size());
        h.dataCrc = crc32Mpeg2(out.payload);
    } else {
        switch (dataOrCommand) {
        case VelmoEnums::KeepOnline:
            h.extraByte = ctx.curSkinMode;
            break;
        case VelmoEnums::CheckSettingsSync:
            // Only Device_Velmo7 sends the dash image CRC; for other devices dataCrc keeps its
            // blank value.
            if (ctx.deviceId == VelmoEnums::Device_Velmo7)
                h.dataCrc = dashImageCrc(ctx);
            break;
        case VelmoEnums::CheckPdmSettingsSync:
            h.dataCrc = pdmImageCrc(ctx);
            break;
        case VelmoEnums::GetSettings:
            // The password is stamped only on GetSettings for Device_Rokta.
            if (ctx.deviceId == VelmoEnums::Device_Rokta)
                stampPassword(h, ctx);
            break;
        default:
            break;
        }
    }
    // All fields are set before sealHeader, so it sees the finished header.
    Frame::sealHeader(h);
    return out;
}

} // namespace OutgoingFrame
