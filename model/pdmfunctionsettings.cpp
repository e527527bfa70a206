#include "pdmfunctionsettings.h"

#include "pdmsettingsstruct.h"
#include "velmoenums.h"


static_assert(ObjectWithChildFunctions::ChildSlots == PdmImage::ChildrenCount, "child slots");
static_assert(PdmFunctionSettings::OverrideInputs == sizeof(PdmFunctionStruct::currentStateOveride_InChannelType), "override inputs");

namespace {

using S = PdmFunctionStruct;

// The two spare bytes are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_FIELD(S, functionName),
    RECORD_FIELD(S, configBits),
    RECORD_FIELD(S, inChannelType),
    RECORD_FIELD(S, inChannel),
    RECORD_FIELD(S, additionalInChannelType),
    RECORD_FIELD(S, additionalInChannel),
    RECORD_FIELD(S, trueDelayHystOrFlash),
    RECORD_FIELD(S, falseDelayHystOrFlash),
    RECORD_FIELD(S, constValueToCompareWith),
    RECORD_FIELD(S, additionalConstValueToCompareWith),
    RECORD_FIELD(S, constMaxValueToCompareWith),
    RECORD_FIELD(S, constMinValueToCompareWith),
    RECORD_FIELD(S, functionsCount).range(0, PdmImage::ChildrenCount),
    RECORD_FIELD(S, conditionOperator),
    RECORD_FIELD(S, operatorsBetweenFunctions),
    RECORD_FIELD(S, functionsOrder),
    RECORD_FIELD(S, currentStateOveride_InChannelType),
    RECORD_FIELD(S, listIndex),
    RECORD_FIELD(S, src_dev),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

PdmFunctionSettings::PdmFunctionSettings(QObject *parent)
    : ObjectWithChildFunctions(parent), m_currentStateOveride_InChannelType(OverrideInputs, 0)
{
}

template <typename T>
void PdmFunctionSettings::store(T &field, uint value)
{
    const T narrowed = T(value);
    if (field == narrowed)
        return;
    field = narrowed;
    emit settingsChanged();
}

void PdmFunctionSettings::setFunctionName(const QString &value)
{
    if (m_functionName == value)
        return;
    m_functionName = value;
    emit settingsChanged();
}

void PdmFunctionSettings::setInChannelType(uint value) { store(m_inChannelType, value); }
void PdmFunctionSettings::setInChannel(uint value) { store(m_inChannel, value); }
void PdmFunctionSettings::setAdditionalInChannelType(uint value) { store(m_additionalInChannelType, value); }
void PdmFunctionSettings::setAdditionalInChannel(uint value) { store(m_additionalInChannel, value); }
void PdmFunctionSettings::setTrueDelayHystOrFlash(uint value) { store(m_trueDelayHystOrFlash, value); }
void PdmFunctionSettings::setFalseDelayHystOrFlash(uint value) { store(m_falseDelayHystOrFlash, value); }
void PdmFunctionSettings::setConstValueToCompareWith(uint value) { store(m_constValueToCompareWith, value); }
void PdmFunctionSettings::setAdditionalConstValueToCompareWith(uint value) { store(m_additionalConstValueToCompareWith, value); }
void PdmFunctionSettings::setConstMaxValueToCompareWith(uint value) { store(m_constMaxValueToCompareWith, value); }
void PdmFunctionSettings::setConstMinValueToCompareWith(uint value) { store(m_constMinValueToCompareWith, value); }
void PdmFunctionSettings::setConditionOperator(uint value) { store(m_conditionOperator, value); }
void PdmFunctionSettings::setListIndex(uint value) { store(m_listIndex, value); }
void PdmFunctionSettings::setSrc_dev(uint value) { store(m_src_dev, value); }

void PdmFunctionSettings::setCurrentStateOveride_InChannelType(const QList<uint8_t> &value)
{
    const QList<uint8_t> list = fitted(value, OverrideInputs);
    if (m_currentStateOveride_InChannelType == list)
        return;
    m_currentStateOveride_InChannelType = list;
    emit settingsChanged();
}

bool PdmFunctionSettings::isGlobal() const { return hasConfigBit(VelmoEnums::FunctionIsGlobal); }
bool PdmFunctionSettings::isCounter() const { return hasConfigBit(VelmoEnums::FunctionIsCounter); }
bool PdmFunctionSettings::isInternal() const { return hasConfigBit(VelmoEnums::FunctionIsInternal); }

void PdmFunctionSettings::reset()
{
    RecordFields::reset(this, Layout);
    emit settingsChanged();
}

const RecordLayout &PdmFunctionSettings::fieldLayout()
{
    return Layout;
}

void PdmFunctionSettings::fromStruct(const PdmFunctionStruct &r)
{
    RecordFields::loadAndNotify(this, Layout, &r, &PdmFunctionSettings::settingsChanged);
}

void PdmFunctionSettings::toStruct(PdmFunctionStruct &r) const
{
    RecordFields::store(this, Layout, &r);
}
