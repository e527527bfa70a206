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
