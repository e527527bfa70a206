/*
 * Bridges edited settings and device images. DashApply writes the changed dash sections into the
 * image bytes, returns a bit mask of them, and messageFor turns that mask into one message type.
 * PdmApply writes changed power-module sections and a password digest. PwmThrottle spaces PWM
 * commands, holding back intermediate duties that come too soon. DeviceAnswers decodes values
 * packed into device answer parameters.
 */
#include "settingsapply.h"

#include "pdmsettings.h"
#include "pdmimage.h"
#include "settingsimages.h"
#include "skinspos.h"
#include "thecustomanalogsensor.h"
#include "thepreferencetransport.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmosettings.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cstring>
#include <utility>

namespace DashApply {

// Each bit matches the one writeChangedSections sets for that section.
const PartMessage partMessages[] = {
    {1, VelmoEnums::SkinsPosData},
    {2, VelmoEnums::AllSensorData},
    {4, VelmoEnums::AllCustomSensorData},
    {8, VelmoEnums::CommonSettingsData},
    {16, VelmoEnums::CustomAnalogSensorsData},
    {32, VelmoEnums::DashExtraSettingsData},
};
const int partMessagesCount = int(sizeof(partMessages) / sizeof(partMessages[0]));

int writeChangedSections(VelmoSettings &s, quint8 *image)
{
    // Example: changed skin positions and common settings give 1|8 = 9.
    int mask = 0;
    if (s.skinsPosHasChanges()) {
        SkinsPos::write(s.skinsPos(), *DashImage::skinsPos(image));
        mask |= 1;
    }
    if (s.sensorsHasChanges()) {
        s.writeSensors(image);
        mask |= 2;
    }
    if (s.customSensorsHasChanges()) {
        s.writeCustomSensors(image);
        mask |= 4;
    }
    if (s.commonSettingsHasChanges()) {
        s.commonSettings()->toStruct(DashImage::common(image));
        mask |= 8;
    }
    if (s.customAnalogSensorsHasChanges()) {
        const auto list = s.customAnalogSensors();
        // Entries beyond ListSize are not written, even if the list is longer.
        for (int i = 0; i < list.size() && i < VelmoSettings::ListSize; ++i)
            list.at(i)->toStruct(DashImage::customAnalog(image, i));
        mask |= 16;
    }
    if (s.extraSettingsHasChanges()) {
        s.extra()->toStruct(DashImage::extra(image));
        mask |= 32;
    }
    return mask;
}

bool firmwareHasExtraBlock(const QString &currFirmwareVersion)
{
    // A version text that is not 5 characters long, does not parse, or reads as zero counts as
    // having the block. Otherwise "S0.95" gives 0.95, which is true, and "S0.94" is false.
    if (currFirmwareVersion.size() != 5)
        return true;
    bool ok = false;
    const float v = currFirmwareVersion.mid(1).toFloat(&ok);
    if (!ok || v == 0.0f)
        return true;
    return double(v) > 0.945;
}

Decision messageFor(int mask, bool isFull, quint8 currSkin, const QString &currFirmwareVersion)
{
    Decision d;
    d.send = true;
    if (isFull) {
        d.type = VelmoEnums::AllData;
        return d;
    }
    for (int i = 0; i < partMessagesCount; ++i) {
        // Only an exact single-bit mask matches. Mask 9 or 0 matches nothing and falls through to
        // AllData.
        if (mask != partMessages[i].bit)
            continue;
        d.type = partMessages[i].type;
        if (d.type == VelmoEnums::SkinsPosData)
            d.parameter = currSkin;
        // A change to the extra settings alone, on older firmware, is not sent; outdatedFirmware
        // is flagged instead.
        if (d.type == VelmoEnums::DashExtraSettingsData && !firmwareHasExtraBlock(currFirmwareVersion)) {
            d.send = false;
            d.outdatedFirmware = true;
        }
        return d;
    }
    d.type = VelmoEnums::AllData;    // none or several parts
    return d;
}

} // namespace DashApply

namespace PdmApply {

void writeChangedSections(PdmSettings &s, PdmSettingsStruct &image)
{
    if (s.otherHasChanges())
        s.otherToStruct(image);
    if (s.inputsHasChanges())
        s.inputsToStruct(image);
    if (s.outputsHasChanges())
        s.outputsToStruct(image);
    if (s.keypadsHasChanges())
        s.keypadsToStruct(image);
    if (s.customCanHasChanges())
        s.customCanToStruct(image);
    // Functions are written every time, whether or not they changed.
    s.functionsToStruct(image);
}

QByteArray passwordDigest(const QString &password)
{
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha512);
}

void writePassword(PdmSettingsStruct &image, const QByteArray &digest)
{
    // Zero-filling first means a short digest leaves zeros at the end; a longer one is cut to the
    // field size.
    std::memset(image.otherSettings.passwordHash, 0, sizeof image.otherSettings.passwordHash);
    std::memcpy(image.otherSettings.passwordHash, digest.constData(),
                size_t(qMin<qsizetype>(digest.size(), sizeof image.otherSettings.passwordHash)));
    image.otherSettings.flags |= PdmImage::PasswordProtectionFlag;
    PdmImage::seal(image);
}

} // namespace PdmApply

bool PwmThrottle::allow(int duty, int largest, const QDateTime &now, quint8 command)
{
    auto heldOf = std::find_if(held.begin(), held.end(), [command](const QPair<quint8, int> &h) {
        return h.first == command;
    });
    // Duties of 0 or at least largest always pass. Others within MinGapMs of the last pass are
    // held, with the latest duty per command replacing an earlier one.
    const bool extreme = duty <= 0 || duty >= largest;
    if (!extreme && last.isValid() && last.msecsTo(now) < MinGapMs) {
        if (heldOf != held.end())
            heldOf->second = duty;
        else
            held.append({command, duty});
        return false;
    }
    if (heldOf != held.end())
        held.erase(heldOf);
    last = now;
    return true;
}

qint64 PwmThrottle::heldDueIn(const QDateTime &now) const
{
    if (held.isEmpty())
        return -1;
    // Returns -1 when nothing is held; otherwise the milliseconds until the gap has passed, never
    // below 0.
    return qMax<qint64>(0, MinGapMs - last.msecsTo(now));
}

QList<QPair<quint8, int>> PwmThrottle::takeHeld(const QDateTime &now)
{
    // Held duties come out only when due. Setting last spaces the next allow from this send.
    if (heldDueIn(now) != 0)
        return {};
    last = now;
    return std::exchange(held, {});
}

namespace DeviceAnswers {

namespace {
QString fourCharacters(quint32 parameter)
{
    QByteArray b(4, '\0');
    // Bytes are taken from low to high as Latin-1 characters.
    for (int i = 0; i < 4; ++i)
        b[i] = char((parameter >> (8 * i)) & 0xFF);
    return QString::fromLatin1(b);
}
} // namespace

QString versionText(quint32 parameter)
{
    QString t = fourCharacters(parameter);
    // For example, the characters "S095" give "S0.95".
    t.insert(2, QLatin1Char('.'));
    return t;
}

quint32 firmwareNumber(quint32 parameter)
{
    bool ok = false;
    // Characters 2 to 4 are read as a decimal number: "S095" gives 95, and non-digits give 0.
    const uint n = fourCharacters(parameter).mid(1, 3).toUInt(&ok);
    return ok ? n : 0;
}

float startPointDegrees(qint32 code)
{
    // For example, 553000000 gives 55 + 3000000/6000000 = 55.5. Negative codes keep both parts
    // negative, so -553000000 gives -55.5.
    const qint32 degrees = code / 10000000;
    const qint32 rest = code % 10000000;
    return float(degrees) + float(rest) / 6000000.0f;
}

QString resendGiveUpText(quint32 parameter)
{
    // Parameters 1 to 3 each have their own message; any other value gives an empty text.
    switch (parameter) {
    case 1:
        return QStringLiteral("Упс #302\nчто-то идет не так\nпроверьте соответсвие версий \nвозможно требуется обновление");
    case 2:
        return QStringLiteral("Упс #303\nчто-то идет не так\nпроверьте соответсвие версий \nвозможно требуется обновление ");
    case 3:
        return QStringLiteral("Упс #304\nчто-то идет не так\nпроверьте соответсвие версий \nвозможно требуется обновление ");
    default:
        return QString();
    }
}

} // namespace DeviceAnswers
