/*
 * Static helpers that rewrite whole settings records for QML pages and then mark the changed
 * section through SettingField::markSectionChanged; an object of another type is ignored and gives
 * false.
 */
#include "settingactions.h"

#include "customcanitems.h"
#include "customcansettings.h"
#include "settingfield.h"
#include "velmoenums.h"
#include "velmoextrasettings.h"
#include "velmolamp.h"
#include "velmosettings.h"

SettingActions::SettingActions(QObject *parent)
    : QObject(parent)
{
}

bool SettingActions::freeGearLampInputs(QObject *settings)
{
    auto *dash = qobject_cast<VelmoSettings *>(settings);
    if (!dash || !dash->extra())
        return false;
    const QList<VelmoLamp *> lamps = dash->extra()->lamps();
    VelmoLamp *freed = nullptr;
    // Walks the gear lamp slots by their enum indices and stops early when the lamp list is
    // shorter.
    for (int n = VelmoEnums::Lamp_Gear_Neutral; n <= VelmoEnums::Lamp_Gear_8 && n < lamps.size(); ++n) {
        VelmoLamp *lamp = lamps.at(n);
        // A lamp that is already free is skipped, so a second call changes nothing and returns
        // false.
        if (lamp->inChannelType() == VelmoEnums::ChannelType_DisabledFunction && lamp->inChannel() == 0
                && !lamp->isInverse() && !lamp->isPullUp())
            continue;
        lamp->setInChannelType(VelmoEnums::ChannelType_DisabledFunction);
        lamp->setInChannel(0);
        lamp->setIsInverse(false);
        lamp->setIsPullUp(false);
        freed = lamp;
    }
    // Only the last freed lamp is passed on for marking; the result is also false when that mark
    // fails.
    return freed && SettingField::markSectionChanged(freed);
}

int SettingActions::firstByteAllowed(const UserCanAnalogInput *input)
{
    return input->isSize16Bit() && input->isSwapBytes() ? 1 : 0;
}

int SettingActions::lastByteAllowed(const UserCanAnalogInput *input)
{
    // Together with firstByteAllowed this gives 1..7 for a swapped 16-bit value, 0..6 for an
    // unswapped one and 0..7 for any other size.
    return input->isSize16Bit() && !input->isSwapBytes() ? 6 : 7;
}

bool SettingActions::prepareCanInputForEditor(QObject *slot, bool repairByteIndex, int maxFrameId)
{
    auto *input = qobject_cast<UserCanAnalogInput *>(slot);
    if (!input)
        return false;
    // Neither this mask reset nor switching the input on below counts as a repair, so on their own
    // they leave the sections unmarked.
    if (input->dataMask() == 0 || input->isSignedValue())
        input->setDataMask(input->isSize16Bit() ? 0xFFFF : 0xFF);
    bool repaired = false;
    const int byte = input->dataByteIndex();
    // Example: an unswapped 16-bit input at byte 7 lies past 6 and moves to byte 0.
    if (repairByteIndex && (byte < firstByteAllowed(input) || byte > lastByteAllowed(input))) {
        input->setDataByteIndex(quint8(firstByteAllowed(input)));
        repaired = true;
    }
    if (input->dataValueMultiplier() == 0) {
        input->setDataValueMultiplier(1);
        repaired = true;
    }
    if (input->dataValueDivider() == 0) {
        input->setDataValueDivider(1);
        repaired = true;
    }
    if (input->frameId() > maxFrameId) {
        input->setFrameId(0);
        repaired = true;
    }
    input->setIsInputEnabled(true);
    return repaired && SettingField::markSectionChanged(input);
}

int SettingActions::canIdLimit(int mode)
{
    return int(CustomCanSettingsBase::idLimit(mode));
}
