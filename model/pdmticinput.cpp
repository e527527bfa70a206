/*
 * Binds PdmTicInput's config and inputName properties to the image's parallel inputsConfig and
 * inputsNames arrays through a two-entry field table. fromStruct and toStruct take an input index,
 * which moves every entry to that element of its array.
 */
#include "pdmticinput.h"

#include "pdmsettingsstruct.h"

namespace {

using S = PdmSettingsStruct;
using Owner = PdmTicInput;

// Input 0's entries; input i's lie i elements further on.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER_ENTRY(config, S, inputsConfig),
    RECORD_MEMBER_ENTRY(inputName, S, inputsNames),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

PdmTicInput::PdmTicInput(QObject *parent)
    : QObject(parent)
{
}

const RecordLayout &PdmTicInput::fieldLayout()
{
    return Layout;
}

void PdmTicInput::fromStruct(const PdmSettingsStruct &image, int index)
{
    // The load runs with the object's signals blocked and then emits settingsChanged, so listeners
    // see one change per input.
    RecordFields::loadAndNotify(this, Layout, &image, &PdmTicInput::settingsChanged, index);
}

void PdmTicInput::toStruct(PdmSettingsStruct &image, int index) const
{
    RecordFields::store(this, Layout, &image, index);
}
