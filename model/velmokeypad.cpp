/*
 * Maps a VelmoKeypad's properties onto its keypad record through one field table built from the
 * shared head and tail keypad field lists. Reset, load and store all walk that table, so the
 * constructor, fromStruct and toStruct stay in step; writeFactoryIdentity writes the factory
 * identity straight into a raw record.
 */
#include "velmokeypad.h"

#include "keypadfields.h"

namespace {

using S = VelmoKeypadStruct;
using Owner = VelmoKeypad;

constexpr FieldDescriptor Fields[] = {
    KEYPAD_HEAD_FIELDS(RECORD_FIELD, S),
    KEYPAD_TAIL_FIELDS(RECORD_FIELD, S),
};

constexpr RecordLayout Layout = RecordFields::layoutOf<S>(Fields);

} // namespace

VelmoKeypad::VelmoKeypad(QObject *parent)
    : QObject(parent)
{
    RecordFields::reset(this, Layout);
}

const RecordLayout &VelmoKeypad::fieldLayout()
{
    return Layout;
}

void VelmoKeypad::fromStruct(const VelmoKeypadStruct *r)
{
    if (!r)
        return;
    RecordFields::load(this, Layout, r);
    // Either zero marks an unfilled record; only the identity fields are replaced, and the config
    // byte keeps its other bits.
    if (m_canId == 0 || m_keypadType == 0) {
        m_ledsAndWs2812bBrightness = FactoryBrightness;
        m_redColor = FactoryColor;
        m_greenColor = FactoryColor;
        m_blueColor = FactoryColor;
        m_keypadConfigBits = uint8_t(m_keypadConfigBits | FactoryConfigBit);
        m_keypadType = FactoryType;
        m_keypadSerial = FactorySerial;
        m_canId = FactoryCanId;
    }
    emit settingsChanged();
}

void VelmoKeypad::toStruct(VelmoKeypadStruct *r) const
{
    if (r)
        RecordFields::store(this, Layout, r);
}

void VelmoKeypad::writeFactoryIdentity(VelmoKeypadStruct *r)
{
    if (!r)
        return;
    r->ledsAndWs2812bBrightness = FactoryBrightness;
    r->redColor = FactoryColor;
    r->greenColor = FactoryColor;
    r->blueColor = FactoryColor;
    // Unlike fromStruct, which ORs the factory bit in, this replaces the whole config byte.
    r->keypadConfigBits = FactoryConfigBit;
    r->keypadType = FactoryType;
    r->keypadSerial = FactorySerial;
    r->canId = FactoryCanId;
}
