#include "velmokeypad.h"

namespace {

using S = VelmoKeypadStruct;

constexpr FieldDescriptor Fields[] = {
    RECORD_FIELD(S, ledsAndWs2812bBrightness),
    RECORD_FIELD(S, redColor),
    RECORD_FIELD(S, greenColor),
    RECORD_FIELD(S, blueColor),
    RECORD_FIELD(S, keypadConfigBits),
    RECORD_FIELD(S, keypadType),
    RECORD_FIELD(S, keypadSerial),
    RECORD_FIELD(S, buttonsNames),
    RECORD_FIELD(S, canId).range(0, 0x7FF),
    RECORD_FIELD(S, redFunctionsActiveBits),
    RECORD_FIELD(S, greenFunctionsActiveBits),
    RECORD_FIELD(S, blueFunctionsActiveBits),
    RECORD_FIELD(S, ledRedFunction),
    RECORD_FIELD(S, ledGreenFunction),
    RECORD_FIELD(S, ledBlueFunction),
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
    r->keypadConfigBits = FactoryConfigBit;
    r->keypadType = FactoryType;
    r->keypadSerial = FactorySerial;
    r->canId = FactoryCanId;
}
