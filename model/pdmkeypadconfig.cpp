#include "pdmkeypadconfig.h"

#include "fixedlist.h"

#include "fixedtext.h"

#include <QDebug>


PdmKeypadConfig::PdmKeypadConfig(QObject *parent)
    : QObject(parent)
    , m_buttonsNames(ButtonsCount)
    , m_doz124InputsConfig(InputsCount, 0)
    , m_doz124InputsNames(InputsCount)
    , m_ledRedFunction(ButtonsCount, 0)
    , m_ledGreenFunction(ButtonsCount, 0)
    , m_ledBlueFunction(ButtonsCount, 0)
{
}

void PdmKeypadConfig::setButtonsNames(const QStringList &list)
{
    if (assignFixedList(m_buttonsNames, list, ButtonsCount, "Keypad settings: buttonsNames"))
        emit settingsChanged();
}

void PdmKeypadConfig::setDoz124InputsConfig(const QList<quint8> &list)
{
    if (assignFixedList(m_doz124InputsConfig, list, InputsCount, "Keypad settings: doz124InputsConfig"))
        emit settingsChanged();
}

void PdmKeypadConfig::setDoz124InputsNames(const QStringList &list)
{
    if (assignFixedList(m_doz124InputsNames, list, InputsCount, "Keypad settings: doz124InputsNames"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedRedFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledRedFunction, list, ButtonsCount, "Keypad settings: ledRedFunction"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedGreenFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledGreenFunction, list, ButtonsCount, "Keypad settings: ledGreenFunction"))
        emit settingsChanged();
}

void PdmKeypadConfig::setLedBlueFunction(const QList<quint8> &list)
{
    if (assignFixedList(m_ledBlueFunction, list, ButtonsCount, "Keypad settings: ledBlueFunction"))
        emit settingsChanged();
}

void PdmKeypadConfig::toStruct(PdmKeypadStruct &record) const
{
    record.ledsAndWs2812bBrightness = m_ledsAndWs2812bBrightness;
    record.redColor = m_redColor;
    record.greenColor = m_greenColor;
    record.blueColor = m_blueColor;
    record.keypadConfigBits = m_keypadConfigBits;
    record.keypadType = m_keypadType;
    record.keypadSerial = m_keypadSerial;
    for (int b = 0; b < ButtonsCount; ++b)
        FixedText::write(record.buttonsNames[b], m_buttonsNames.value(b));
    for (int j = 0; j < InputsCount; ++j) {
        record.doz124InputsConfig[j] = m_doz124InputsConfig.value(j);
        FixedText::write(record.doz124InputsNames[j], m_doz124InputsNames.value(j));
    }
    record.canId = m_canId;
    record.redFunctionsActiveBits = m_redFunctionsActiveBits;
    record.greenFunctionsActiveBits = m_greenFunctionsActiveBits;
    record.blueFunctionsActiveBits = m_blueFunctionsActiveBits;
    for (int b = 0; b < ButtonsCount; ++b) {
        record.ledRedFunction[b] = m_ledRedFunction.value(b);
        record.ledGreenFunction[b] = m_ledGreenFunction.value(b);
        record.ledBlueFunction[b] = m_ledBlueFunction.value(b);
    }
}

void PdmKeypadConfig::fromStruct(const PdmKeypadStruct &record)
{
    m_ledsAndWs2812bBrightness = record.ledsAndWs2812bBrightness;
    m_redColor = record.redColor;
    m_greenColor = record.greenColor;
    m_blueColor = record.blueColor;
    m_keypadConfigBits = record.keypadConfigBits;
    m_keypadType = record.keypadType;
    m_keypadSerial = record.keypadSerial;
    for (int b = 0; b < ButtonsCount; ++b)
        m_buttonsNames[b] = FixedText::read(record.buttonsNames[b]);
    for (int j = 0; j < InputsCount; ++j) {
        m_doz124InputsConfig[j] = record.doz124InputsConfig[j];
        m_doz124InputsNames[j] = FixedText::read(record.doz124InputsNames[j]);
    }
    m_canId = record.canId;
    m_redFunctionsActiveBits = record.redFunctionsActiveBits;
    m_greenFunctionsActiveBits = record.greenFunctionsActiveBits;
    m_blueFunctionsActiveBits = record.blueFunctionsActiveBits;
    for (int b = 0; b < ButtonsCount; ++b) {
        m_ledRedFunction[b] = record.ledRedFunction[b];
        m_ledGreenFunction[b] = record.ledGreenFunction[b];
        m_ledBlueFunction[b] = record.ledBlueFunction[b];
    }
    emit settingsChanged();
}
