#include "pdmfunctionsettings.h"

#include "velmoenums.h"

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
