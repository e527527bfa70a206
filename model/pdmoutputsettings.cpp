#include "pdmoutputsettings.h"

#include "pdmsettingsstruct.h"

static_assert(PdmOutputSettings::PwmSlots == PdmImage::ChildrenCount, "PWM slots");

namespace {

using S = PdmOutputStruct;

// The spare bytes are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_FIELD(S, outputName),
    RECORD_FIELD(S, configBits),
    RECORD_FIELD(S, inrushDelay).withUnits("ms"),
    RECORD_FIELD(S, maxInrushCurrent).withUnits("A"),
    RECORD_FIELD(S, maxCurrent).withUnits("A"),
    RECORD_FIELD(S, minCurrent).withUnits("A"),
    RECORD_FIELD(S, retryCount),
    RECORD_FIELD(S, retryDelay).withUnits("ms"),
    RECORD_FIELD(S, minDuty).range(0, 100).withUnits("%"),
    RECORD_FIELD(S, functionsCount).range(0, PdmImage::ChildrenCount),
    RECORD_FIELD(S, operatorsBetweenFunctions),
    RECORD_FIELD(S, functionsOrder),
    RECORD_FIELD(S, pwmFunctionsOrder),
    RECORD_FIELD(S, pwmFunctionsActiveBits),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

PdmOutputSettings::PdmOutputSettings(QObject *parent)
    : ObjectWithChildFunctions(parent), m_pwmFunctionsOrder(PwmSlots, 0)
{
}

template <typename T>
void PdmOutputSettings::store(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    emit settingsChanged();
}

void PdmOutputSettings::setOutputName(const QString &value) { store(m_outputName, value); }
void PdmOutputSettings::setInrushDelay(uint16_t value) { store(m_inrushDelay, value); }
void PdmOutputSettings::setMaxInrushCurrent(uint8_t value) { store(m_maxInrushCurrent, value); }
void PdmOutputSettings::setMaxCurrent(uint8_t value) { store(m_maxCurrent, value); }
void PdmOutputSettings::setMinCurrent(uint8_t value) { store(m_minCurrent, value); }
void PdmOutputSettings::setRetryCount(uint8_t value) { store(m_retryCount, value); }
void PdmOutputSettings::setRetryDelay(uint16_t value) { store(m_retryDelay, value); }
void PdmOutputSettings::setMinDuty(uint8_t value) { store(m_minDuty, value); }
void PdmOutputSettings::setPwmFunctionsActiveBits(uint16_t value) { store(m_pwmFunctionsActiveBits, value); }

void PdmOutputSettings::setPwmFunctionsOrder(const QList<uint8_t> &value)
{
    store(m_pwmFunctionsOrder, fitted(value, PwmSlots));
}

bool PdmOutputSettings::removePwmFunc(uint index)
{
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

void PdmOutputSettings::reset(uint8_t recommendedCurrent)
{
    const bool small = recommendedCurrent < 20;
    m_outputName.clear();
    m_configBits = 1; // shut down with the master shutdown
    m_inrushDelay = small ? 1000 : 1500;
    m_maxInrushCurrent = small ? 40 : 80;
    m_maxCurrent = recommendedCurrent;
    m_minCurrent = 0;
    m_retryCount = 3;
    m_retryDelay = 2000;
    m_minDuty = 60;
    m_functionsCount = 0;
    m_operatorsBetweenFunctions = 0;
    m_functionsOrder.fill(0);
    m_pwmFunctionsOrder.fill(0);
    m_pwmFunctionsActiveBits = 0;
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
