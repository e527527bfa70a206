/*
 * Ties each field of a logic-function record to its property through one constant table, which
 * reset, fromStruct and toStruct all hand to RecordFields. The child-list fields are members of
 * ObjectWithChildFunctions. The asserts keep the list sizes in step with the record's arrays.
 */
#include "pdmfunctionsettings.h"

#include "pdmsettingsstruct.h"
#include "velmoenums.h"


// The base class's 16 child slots must equal the record's children count, or the order list and
// the record array would not line up when copied.
static_assert(ObjectWithChildFunctions::ChildSlots == PdmImage::ChildrenCount, "child slots");
// The override list has one entry per byte of the record's array, and fourInputs fits every
// written list to that count.
static_assert(PdmFunctionSettings::OverrideInputs == sizeof(PdmFunctionStruct::currentStateOveride_InChannelType), "override inputs");

namespace {

using S = PdmFunctionStruct;
using Owner = PdmFunctionSettings;

// The two spare bytes are neither read nor written.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(S, functionName),
    RECORD_MEMBER(S, configBits),
    RECORD_MEMBER(S, inChannelType),
    RECORD_MEMBER(S, inChannel),
    RECORD_MEMBER(S, additionalInChannelType),
    RECORD_MEMBER(S, additionalInChannel),
    RECORD_MEMBER(S, trueDelayHystOrFlash),
    RECORD_MEMBER(S, falseDelayHystOrFlash),
    RECORD_MEMBER(S, constValueToCompareWith),
    RECORD_MEMBER(S, additionalConstValueToCompareWith),
    RECORD_MEMBER(S, constMaxValueToCompareWith),
    RECORD_MEMBER(S, constMinValueToCompareWith),
    RECORD_MEMBER(S, functionsCount).range(0, PdmImage::ChildrenCount),
    RECORD_MEMBER(S, conditionOperator),
    RECORD_MEMBER(S, operatorsBetweenFunctions),
    RECORD_MEMBER(S, functionsOrder),
    RECORD_MEMBER(S, currentStateOveride_InChannelType),
    RECORD_MEMBER(S, listIndex),
    RECORD_MEMBER(S, src_dev),
};

// Built once at compile time; fieldLayout() returns this object and the three record methods use
// it.
constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

// The override list starts as four zeros, the length its normalising setter always keeps.
PdmFunctionSettings::PdmFunctionSettings(QObject *parent)
    : ObjectWithChildFunctions(parent), m_currentStateOveride_InChannelType(OverrideInputs, 0)
{
}

// Each flag tests one configuration bit through hasConfigBit, which also rejects bit numbers
// outside 0..31.
bool PdmFunctionSettings::isGlobal() const { return hasConfigBit(VelmoEnums::FunctionIsGlobal); }
bool PdmFunctionSettings::isCounter() const { return hasConfigBit(VelmoEnums::FunctionIsCounter); }
bool PdmFunctionSettings::isInternal() const { return hasConfigBit(VelmoEnums::FunctionIsInternal); }

void PdmFunctionSettings::reset()
{
    RecordFields::reset(this, Layout);
    // The table reset is followed here by exactly one settingsChanged(), so listeners see a single
    // update.
    emit settingsChanged();
}

const RecordLayout &PdmFunctionSettings::fieldLayout()
{
    return Layout;
}

void PdmFunctionSettings::fromStruct(const PdmFunctionStruct &r)
{
    // settingsChanged, declared by the base class, is the one signal emitted after the whole
    // record has been taken.
    RecordFields::loadAndNotify(this, Layout, &r, &PdmFunctionSettings::settingsChanged);
}

void PdmFunctionSettings::toStruct(PdmFunctionStruct &r) const
{
    RecordFields::store(this, Layout, &r);
}
