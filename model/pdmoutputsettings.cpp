/*
 * Holds one output's settings and edits its 16 PWM duty slots. Each slot is a function id in
 * pwmFunctionsOrder, with its active flag in the same bit of pwmFunctionsActiveBits, and every
 * slot edit keeps the two in step. The page-level slots wrap these edits and the inherited
 * child-function edits. They then flag the outputs section of the owning PdmSettings, and the
 * functions section too when a function may have lost a use. Record copies go through the field
 * table, whose reset values reset() also applies.
 */
#include "pdmoutputsettings.h"

#include "pdmsettings.h"
#include "pdmsettingsstruct.h"

static_assert(PdmOutputSettings::PwmSlots == PdmImage::ChildrenCount, "PWM slots");

namespace {

using S = PdmOutputStruct;
using Owner = PdmOutputSettings;

// The spare bytes are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, outputName),
    RECORD_MEMBER(S, configBits).resetTo(1), // shut down with the master shutdown
    RECORD_MEMBER(S, inrushDelay).withUnits("ms"),
    RECORD_MEMBER(S, maxInrushCurrent).withUnits("A"),
    RECORD_MEMBER(S, maxCurrent).withUnits("A"),
    RECORD_MEMBER(S, minCurrent).withUnits("A"),
    RECORD_MEMBER(S, retryCount).resetTo(3),
    RECORD_MEMBER(S, retryDelay).withUnits("ms").resetTo(2000),
    RECORD_MEMBER(S, minDuty).range(0, 100).withUnits("%").resetTo(60),
    RECORD_MEMBER(S, functionsCount).range(0, PdmImage::ChildrenCount),
    RECORD_MEMBER(S, operatorsBetweenFunctions),
    RECORD_MEMBER(S, functionsOrder),
    RECORD_MEMBER(S, pwmFunctionsOrder),
    RECORD_MEMBER(S, pwmFunctionsActiveBits),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

PdmOutputSettings::PdmOutputSettings(QObject *parent)
    : ObjectWithChildFunctions(parent), m_pwmFunctionsOrder(PwmSlots, 0)
{
}

bool PdmOutputSettings::removePwmFunc(uint index)
{
    // Index 3, for instance, clears entry 3 and bit 0x0008; indices of 16 and above are refused.
    if (index >= uint(PwmSlots))
        return false;
    m_pwmFunctionsOrder[int(index)] = 0;
    m_pwmFunctionsActiveBits = uint16_t(m_pwmFunctionsActiveBits & ~(1u << index));
    emit settingsChanged();
    return true;
}

// Swaps the functions of two neighbouring slots; when the upper one was
// empty the active flag follows the moved function.
void PdmOutputSettings::swapPwmSlots(int from, int to)
{
    m_pwmFunctionsOrder.swapItemsAt(from, to);
    if (!isPwmSlotActive(to)) {
        m_pwmFunctionsActiveBits = uint16_t(m_pwmFunctionsActiveBits | (1u << to));
        m_pwmFunctionsActiveBits = uint16_t(m_pwmFunctionsActiveBits & ~(1u << from));
    }
}

bool PdmOutputSettings::moveUpPwmFunc(uint index)
{
    // Slot 0 has nothing above it, so only slots 1..15 move up; moveDownPwmFunc likewise takes
    // only slots 0..14.
    if (index < 1 || index >= uint(PwmSlots))
        return false;
    swapPwmSlots(int(index), int(index) - 1);
    emit settingsChanged();
    return true;
}

bool PdmOutputSettings::moveDownPwmFunc(uint index)
{
    if (index >= uint(PwmSlots - 1))
        return false;
    swapPwmSlots(int(index), int(index) + 1);
    emit settingsChanged();
    return true;
}

// The table's reset values, and limits that follow the output's rated
// current.
void PdmOutputSettings::reset(uint8_t recommendedCurrent)
{
    RecordFields::reset(this, Layout);
    // A rating of 15 A gives a 1000 ms inrush delay and a 40 A inrush limit; ratings of 20 A and
    // above give 1500 ms and 80 A. maxCurrent takes the rating itself.
    const bool small = recommendedCurrent < 20;
    m_inrushDelay = small ? 1000 : 1500;
    m_maxInrushCurrent = small ? 40 : 80;
    m_maxCurrent = recommendedCurrent;
    emit settingsChanged();
}

const RecordLayout &PdmOutputSettings::fieldLayout()
{
    return Layout;
}

void PdmOutputSettings::fromStruct(const PdmOutputStruct &r)
{
    RecordFields::loadAndNotify(this, Layout, &r, &PdmOutputSettings::settingsChanged);
}

void PdmOutputSettings::toStruct(PdmOutputStruct &r) const
{
    RecordFields::store(this, Layout, &r);
}

void PdmOutputSettings::markChanged(bool functionsToo)
{
    // With no parent, or with a parent that is not PdmSettings, nothing is marked.
    auto *owner = qobject_cast<PdmSettings *>(parent());
    if (!owner)
        return;
    if (functionsToo)
        owner->setFunctionsHasChanges(true);
    owner->setOutputsHasChanges(true);
}

bool PdmOutputSettings::removeCondition(int index)
{
    if (!removeChildFunc(index))
        return false;
    markChanged(true);
    return true;
}

bool PdmOutputSettings::moveCondition(int index, bool up)
{
    if (!(up ? moveUpChildFunc(index) : moveDownChildFunc(index)))
        return false;
    markChanged(false);
    return true;
}

bool PdmOutputSettings::removeDutyStep(int step)
{
    // Negative steps are refused here, before the unsigned conversion.
    if (step < 0 || !removePwmFunc(uint(step)))
        return false;
    markChanged(true);
    return true;
}

bool PdmOutputSettings::moveDutyStep(int step, bool up)
{
    if (step < 0 || !(up ? moveUpPwmFunc(uint(step)) : moveDownPwmFunc(uint(step))))
        return false;
    markChanged(false);
    return true;
}

void PdmOutputSettings::clearDutySteps(int below)
{
    // Clamped to 0..16: a value of 20 clears every slot and a negative value clears none, yet the
    // signal and the marking still follow.
    const int end = qBound(0, below, int(PwmSlots));
    for (int s = 0; s < end; ++s) {
        m_pwmFunctionsOrder[s] = 0;
        m_pwmFunctionsActiveBits = uint16_t(m_pwmFunctionsActiveBits & ~(1u << s));
    }
    emit settingsChanged();
    markChanged(true);
}

void PdmOutputSettings::clearSettings()
{
    // Read before the name is cleared, because the functions section is marked only when the
    // output had conditions to drop.
    const bool hadConditions = functionsCount() != 0;
    setOutputName(QString());
    markChanged(hadConditions);
}
