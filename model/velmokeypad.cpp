#include "velmokeypad.h"

#include "fixedtext.h"
#include "recordlists.h"

namespace {
QVariantList zeroFunctions()
{
    QVariantList list;
    for (int i = 0; i < VelmoKeypad::ButtonsCount; ++i)
        list.append(QVariant(0u));
    return list;
}
} // namespace

VelmoKeypad::VelmoKeypad(QObject *parent)
    : QObject(parent)
    , m_buttonsNames(QStringList(QVector<QString>(ButtonsCount)))
    , m_ledRedFunction(zeroFunctions())
    , m_ledGreenFunction(zeroFunctions())
    , m_ledBlueFunction(zeroFunctions())
{
}

void VelmoKeypad::setLedRedFunction(const QVariantList &newValue)
{
    const QVariantList value = RecordLists::normalized<quint8>(newValue);
    if (m_ledRedFunction == value)
        return;
    m_ledRedFunction = value;
    emit settingsChanged();
}

void VelmoKeypad::setLedGreenFunction(const QVariantList &newValue)
{
    const QVariantList value = RecordLists::normalized<quint8>(newValue);
    if (m_ledGreenFunction == value)
        return;
    m_ledGreenFunction = value;
    emit settingsChanged();
}

void VelmoKeypad::setLedBlueFunction(const QVariantList &newValue)
{
    const QVariantList value = RecordLists::normalized<quint8>(newValue);
    if (m_ledBlueFunction == value)
        return;
    m_ledBlueFunction = value;
    emit settingsChanged();
}

void VelmoKeypad::fromStruct(const VelmoKeypadStruct *r)
{
    if (!r)
        return;
    m_ledsAndWs2812bBrightness = r->ledsAndWs2812bBrightness;
    m_redColor = r->redColor;
    m_greenColor = r->greenColor;
    m_blueColor = r->blueColor;
    m_keypadConfigBits = r->keypadConfigBits;
    m_keypadType = r->keypadType;
    m_keypadSerial = r->keypadSerial;

    QStringList names;
    for (int b = 0; b < ButtonsCount; ++b)
        names.append(FixedText::read(r->buttonsNames[b]));
    m_buttonsNames = names;

    m_canId = r->canId;
    m_redFunctionsActiveBits = r->redFunctionsActiveBits;
    m_greenFunctionsActiveBits = r->greenFunctionsActiveBits;
    m_blueFunctionsActiveBits = r->blueFunctionsActiveBits;

    m_ledRedFunction = RecordLists::fromArray(r->ledRedFunction, ButtonsCount);
    m_ledGreenFunction = RecordLists::fromArray(r->ledGreenFunction, ButtonsCount);
    m_ledBlueFunction = RecordLists::fromArray(r->ledBlueFunction, ButtonsCount);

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
    if (!r)
        return;
    r->ledsAndWs2812bBrightness = m_ledsAndWs2812bBrightness;
    r->redColor = m_redColor;
    r->greenColor = m_greenColor;
    r->blueColor = m_blueColor;
    r->keypadConfigBits = m_keypadConfigBits;
    r->keypadType = m_keypadType;
    r->keypadSerial = m_keypadSerial;
    for (int b = 0; b < ButtonsCount; ++b)
        FixedText::write(r->buttonsNames[b], b < m_buttonsNames.size() ? m_buttonsNames.at(b) : QString());
    r->canId = m_canId;
    r->redFunctionsActiveBits = m_redFunctionsActiveBits;
    r->greenFunctionsActiveBits = m_greenFunctionsActiveBits;
    r->blueFunctionsActiveBits = m_blueFunctionsActiveBits;
    RecordLists::toArray(m_ledRedFunction, r->ledRedFunction, ButtonsCount);
    RecordLists::toArray(m_ledGreenFunction, r->ledGreenFunction, ButtonsCount);
    RecordLists::toArray(m_ledBlueFunction, r->ledBlueFunction, ButtonsCount);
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
