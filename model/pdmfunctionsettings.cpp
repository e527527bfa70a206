#include "pdmfunctionsettings.h"

#include "fixedtext.h"
#include "pdmsettingsstruct.h"
#include "velmoenums.h"


static_assert(ObjectWithChildFunctions::ChildSlots == PdmImage::ChildrenCount, "child slots");
static_assert(PdmFunctionSettings::OverrideInputs == sizeof(PdmFunctionStruct::currentStateOveride_InChannelType), "override inputs");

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
    m_functionName.clear();
    m_configBits = 0;
    m_functionsOrder.fill(0);
    m_operatorsBetweenFunctions = 0;
    m_functionsCount = 0;
    m_inChannelType = 0;
    m_inChannel = 0;
    m_additionalInChannelType = 0;
    m_additionalInChannel = 0;
    m_trueDelayHystOrFlash = 0;
    m_falseDelayHystOrFlash = 0;
    m_constValueToCompareWith = 0;
    m_additionalConstValueToCompareWith = 0;
    m_constMaxValueToCompareWith = 0;
    m_constMinValueToCompareWith = 0;
    m_conditionOperator = 0;
    m_currentStateOveride_InChannelType.fill(0);
    m_listIndex = 0;
    m_src_dev = 0;
    emit settingsChanged();
}

void PdmFunctionSettings::fromStruct(const PdmFunctionStruct &r)
{
    m_functionName = FixedText::read(r.functionName);
    m_configBits = r.configBits;
    m_inChannelType = r.inChannelType;
    m_inChannel = r.inChannel;
    m_additionalInChannelType = r.additionalInChannelType;
    m_additionalInChannel = r.additionalInChannel;
    m_trueDelayHystOrFlash = r.trueDelayHystOrFlash;
    m_falseDelayHystOrFlash = r.falseDelayHystOrFlash;
    m_constValueToCompareWith = r.constValueToCompareWith;
    m_additionalConstValueToCompareWith = r.additionalConstValueToCompareWith;
    m_constMaxValueToCompareWith = r.constMaxValueToCompareWith;
    m_constMinValueToCompareWith = r.constMinValueToCompareWith;
    m_functionsCount = r.functionsCount;
    m_conditionOperator = r.conditionOperator;
    m_operatorsBetweenFunctions = r.operatorsBetweenFunctions;
    for (int i = 0; i < ChildSlots; ++i)
        m_functionsOrder[i] = r.functionsOrder[i];
    for (int i = 0; i < OverrideInputs; ++i)
        m_currentStateOveride_InChannelType[i] = r.currentStateOveride_InChannelType[i];
    m_listIndex = r.listIndex;
    m_src_dev = r.src_dev;
    emit settingsChanged();
}

void PdmFunctionSettings::toStruct(PdmFunctionStruct &r) const
{
    FixedText::write(r.functionName, m_functionName);
    r.configBits = m_configBits;
    r.inChannelType = m_inChannelType;
    r.inChannel = m_inChannel;
    r.additionalInChannelType = m_additionalInChannelType;
    r.additionalInChannel = m_additionalInChannel;
    r.trueDelayHystOrFlash = m_trueDelayHystOrFlash;
    r.falseDelayHystOrFlash = m_falseDelayHystOrFlash;
    r.constValueToCompareWith = m_constValueToCompareWith;
    r.additionalConstValueToCompareWith = m_additionalConstValueToCompareWith;
    r.constMaxValueToCompareWith = m_constMaxValueToCompareWith;
    r.constMinValueToCompareWith = m_constMinValueToCompareWith;
    r.functionsCount = m_functionsCount;
    r.conditionOperator = m_conditionOperator;
    r.operatorsBetweenFunctions = m_operatorsBetweenFunctions;
    for (int i = 0; i < ChildSlots; ++i)
        r.functionsOrder[i] = m_functionsOrder.at(i);
    for (int i = 0; i < OverrideInputs; ++i)
        r.currentStateOveride_InChannelType[i] = m_currentStateOveride_InChannelType.at(i);
    r.listIndex = m_listIndex;
    r.src_dev = m_src_dev;
}
