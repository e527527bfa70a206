/*
 * Works on a caller's byte buffer laid out as the dash image, through the typed record views of
 * the header. accept and extraBlockMissing classify a received block by its size and the extra
 * block's marker. The writeDefault functions fill a zeroed image with factory content.
 * transferOldExtraSettings then moves the common record's old port bytes into an extra block that
 * must already hold its factory content. checkLoadedImage repairs a loaded image and reseals the
 * common record's CRC as its last step, so the checksum covers every repair before it.
 */
#include "dashimage.h"

#include "dashfactory.h"
#include "skinspos.h"
#include "thepreferencetransport.h"
#include "thesensorconfig.h"
#include "velmoenums.h"

#include <QDateTime>
#include <cstring>

namespace DashImage {


namespace {
// Factory rows for higher modes are skipped by writeDefaultSkins, so only modes 0..4 of skin 0
// receive cells.
constexpr int DefaultSkinModes = 5;          // modes 0..4 of skin 0 have factory cells
constexpr int DefaultSkinCells = 15;         // cells 0..14 of each of them
constexpr quint16 DefaultStoichiometry = 1470;
constexpr quint16 MaxStoichiometry = 5000;
constexpr quint8 MinModesOfSkin0 = 5;
constexpr quint8 CurrentSettingsVer = 1;
constexpr int HighestEcuWithBaud = 20;
constexpr quint8 LampFlagsMask = 0x03;       // isInverse, isPullUp
constexpr int FirstGearLamp = VelmoEnums::Lamp_Gear_Neutral;
constexpr int LastGearLamp = VelmoEnums::Lamp_Gear_8;
// The channel type the dash firmware gives the two extra input ports.
constexpr quint8 ExtraPortChannelType = 4;
} // namespace

// Only the two exact sizes pass; a block one byte longer or shorter than either is refused.
Acceptance accept(qsizetype size)
{
    if (size == Size)
        return Acceptance::Whole;
    if (size == ShortSize)
        return Acceptance::Short;
    return Acceptance::Refused;
}

bool extraBlockMissing(const quint8 *image, qsizetype size)
{
    // The || short-circuits, so the marker is read only when the size is not the short one; a
    // short image has no extra block bytes to read.
    return size == ShortSize || extra(image)->initMarker != VelmoExtraSettings::InitMarker;
}

int localUtcOffsetSeconds()
{
    // Returns an int; stored in the 16-bit record field, a negative offset wraps, so -3600 becomes
    // 61936.
    return QDateTime::currentDateTime().offsetFromUtc();
}

void writeDefaultSkins(quint8 *image)
{
    SkinsPosStruct *cells = skinsPos(image);
    // Each factory row names its mode; rows are copied in table order, so a later row for the same
    // mode overwrites an earlier one.
    for (int i = 0; i < SkinsPos::factoryCellsCount; ++i) {
        const SkinsPos::FactoryMode &row = SkinsPos::factoryCells[i];
        if (row.mode >= DefaultSkinModes)
            continue;
        // Only the first 15 of the row's 34 cells are written; cells 15..33 keep what the buffer
        // held.
        std::memcpy(cells->cells[0][row.mode], row.cells, DefaultSkinCells);
    }
    // Skin 0's settings bytes come from the common record's factory table.
    CommonSettingsStruct factory;
    // The temporary record starts zeroed so that its skin 0 bytes are exactly the factory values,
    // zeros where the table lists nothing; the 0 UTC offset never reaches the image because only
    // skinsSettings[0] is copied.
    std::memset(&factory, 0, sizeof factory);
    DashFactory::writeCommonSettings(factory, 0);
    std::memcpy(common(image)->skinsSettings[0], factory.skinsSettings[0], sizeof factory.skinsSettings[0]);
}

void writeDefaultCommon(quint8 *image, quint16 offsetFromUtc16)
{
    // Fields first, then the seal, so the CRC covers the written values; custom analog record 0
    // lies outside the common record and does not affect that CRC.
    DashFactory::writeCommonSettings(*common(image), offsetFromUtc16);
    ThePreferenceTransport::sealRecord(common(image));
    DashFactory::writeCustomAnalogSensor0(*customAnalog(image, 0));
}

// Table order is the order of the move: a later source wins over an earlier
// one for the same lamp.
const OldPortSource oldPortSources[] = {
    {int(offsetof(CommonSettingsStruct, inputExtraPortAssigment)) + 0, ExtraPortChannelType, 0},
    {int(offsetof(CommonSettingsStruct, inputExtraPortAssigment)) + 1, ExtraPortChannelType, 3},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 0, VelmoEnums::ChannelType_VelmoInputsState, 4},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 1, VelmoEnums::ChannelType_VelmoInputsState, 5},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 2, VelmoEnums::ChannelType_VelmoInputsState, 6},
    {int(offsetof(CommonSettingsStruct, inputPortAssigment)) + 3, VelmoEnums::ChannelType_VelmoInputsState, 7},
#define IO16(i) {int(offsetof(CommonSettingsStruct, input16ChannelModuleSettings)) + (i), \
                 VelmoEnums::ChannelType_CAN_IO16_Expander, (i)}
    IO16(0), IO16(1), IO16(2), IO16(3), IO16(4), IO16(5), IO16(6), IO16(7),
    IO16(8), IO16(9), IO16(10), IO16(11), IO16(12), IO16(13), IO16(14), IO16(15),
#undef IO16
};
const int oldPortSourcesCount = int(sizeof(oldPortSources) / sizeof(oldPortSources[0]));

bool transferOldExtraSettings(quint8 *image)
{
    CommonSettingsStruct *c = common(image);
    VelmoExtraSettingsStruct *x = extra(image);
    std::memcpy(x->inputCaptureCorrection, c->inputCaptureCorrection, sizeof c->inputCaptureCorrection);

    const auto *commonBytes = reinterpret_cast<const quint8 *>(c);
    for (int i = 0; i < oldPortSourcesCount; ++i) {
        const OldPortSource &src = oldPortSources[i];
        const quint8 b = commonBytes[src.commonOffset];
        // Low 7 bits are the lamp index, with 0 meaning unassigned; a set bit 6 also skips the
        // byte. Example: 0x85 moves to lamp 5 with both flags set, while 0x45 is ignored.
        if ((b & 0x7F) == 0 || (b & 0x40) != 0)
            continue;
        LampStruct &lamp = x->lamps[b & 0x7F];
        lamp.inChannelType = src.inChannelType;
        lamp.inChannel = src.inChannel;
        // Clears only the inverse and pull-up bits, keeping the rest of the factory flags; bit 7
        // of the source byte then sets both at once.
        lamp.flags = quint8(lamp.flags & ~LampFlagsMask);
        if (b & 0x80)
            lamp.flags |= LampFlagsMask;
    }

    // Scans the gear lamps in order and stops at the first one driven by the dash's inputs or an
    // I/O16 expander; lamps read from other channel types leave the gear sensor untouched.
    for (int l = FirstGearLamp; l <= LastGearLamp; ++l) {
        const quint8 type = x->lamps[l].inChannelType;
        if (type == VelmoEnums::ChannelType_VelmoInputsState || type == VelmoEnums::ChannelType_CAN_IO16_Expander) {
            sensor(image, VelmoEnums::Gear_index)->inputDataSource = quint8(VelmoEnums::InputSourceDigital_IO);
            return true;
        }
    }
    return false;
}

CheckResult checkLoadedImage(quint8 *image, quint16 offsetFromUtc16)
{
    CheckResult r;
    CommonSettingsStruct *c = common(image);
    quint8 &modes = c->skinsSettings[0][VelmoEnums::ModesCount];
    if (modes < MinModesOfSkin0) {
        modes = MinModesOfSkin0;
        r.changed = true;
    }
    // Always rewritten to the current offset, so moving the computer to another time zone marks
    // the image changed.
    if (c->offsetFromUtc_seconds != offsetFromUtc16) {
        c->offsetFromUtc_seconds = offsetFromUtc16;
        r.changed = true;
    }
    // Zero or anything above 5000 resets to 1470; example: 6000 becomes 1470 and sets mustSave.
    if (c->fuelType_stoichiometry < 1 || c->fuelType_stoichiometry > MaxStoichiometry) {
        c->fuelType_stoichiometry = DefaultStoichiometry;
        r.mustSave = true;
    }
    // Entered on a version mismatch or after any earlier repair. The baud default applies only to
    // version 0 and protocols within the 21-entry table: protocol 1 gives id 2, while protocol 0
    // or 20 stores -1 in the signed field.
    if (c->settingsVer != CurrentSettingsVer || r.needsSave()) {
        if (c->settingsVer == 0 && c->currEcuProtocol <= HighestEcuWithBaud)
            c->can1BaudId = ecuDefaultCanBaud[c->currEcuProtocol];
        if (c->settingsVer != CurrentSettingsVer) {
            c->settingsVer = CurrentSettingsVer;
            r.changed = true;
        }
    }
    // Last: the record carries the checksum of what the checks left.
    if (ThePreferenceTransport::sealRecord(c))
        r.changed = true;
    return r;
}

quint8 currentSkin(const quint8 *image)
{
    const quint8 skin = common(image)->currSkin;
    // An out-of-range skin falls back to 0 rather than indexing past the 10 skin rows.
    return skin < SkinsPos::SkinsCount ? skin : 0;
}

quint8 defaultModeOf(const quint8 *image, quint8 skin)
{
    if (skin >= SkinsPos::SkinsCount)
        skin = 0;
    const quint8 mode = common(image)->skinsSettings[skin][VelmoEnums::DefaultMode];
    // Same fallback for the mode: a stored value at or beyond ModesCount yields mode 0.
    return mode < SkinsPos::ModesCount ? mode : 0;
}

int logsSettingsVerdict(const quint8 *image)
{
    const LogsSettingsStruct &logs = common(image)->logsSettings;
    // With the logging bit clear the rate is not examined at all.
    if (!(logs.config & (1u << VelmoEnums::Log_OnOff)))
        return -1;
    const quint8 rate = logs.rateHz;
    // Example: the factory rate of 30 Hz gives 1 once logging is switched on.
    return (rate == 10 || rate == 25 || rate == 50) ? 0 : 1;
}


void writeDefaultExtra(quint8 *image)
{
    VelmoExtraSettings::writeFactoryBlock(extra(image));
}

void writeSensors(quint8 *image, const QList<TheSensorConfig *> &sensors)
{
    // Stops at whichever ends first, the list or the 32 records, so a short list leaves the
    // remaining records as they were.
    for (int i = 0; i < sensors.size() && i < SensorsCount; ++i)
        sensors.at(i)->toStruct(*sensor(image, i));
}

void writeCustomSensors(quint8 *image, const QList<TheSensorConfig *> &sensors)
{
    for (int i = 0; i < sensors.size() && i < CustomSensorsCount; ++i)
        sensors.at(i)->toStruct(*customSensor(image, i));
}

} // namespace DashImage
