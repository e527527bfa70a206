#include "pdmticinput.h"

PdmTicInput::PdmTicInput(QObject *parent)
    : QObject(parent)
{
}

void PdmTicInput::setConfig(uint16_t value)
{
    if (m_config == value)
        return;
    m_config = value;
    emit settingsChanged();
}

void PdmTicInput::setInputName(const QString &value)
{
    if (m_inputName == value)
        return;
    m_inputName = value;
    emit settingsChanged();
}
