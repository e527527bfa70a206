/*
 * Turns a live-data message from the power module into the object's fields and list properties,
 * emitting dataChanged() once per accepted message. clear() zeroes the values without a signal,
 * and reset() does the same and then emits. Neither touches ecuSensors. getFuncState reads one
 * function's bit out of the packed state words.
 */
#include "pdmrealtimedata.h"

#include <cstring>

// Each list is created at its record count, so the index loops in fillFromMessage write within
// bounds.
PdmRealtimeData::PdmRealtimeData(QObject *parent)
    : QObject(parent),
      m_doz124AdcValues(PdmRealtime::AdcInputsCount, 0),
      m_outputsRetriesDone(PdmRealtime::OutputsCount, 0),
      m_outputsCurrent(PdmRealtime::OutputsCount, 0),
      m_pwmDuties(PdmRealtime::OutputsCount, 0),
      m_functionsState(PdmRealtime::FunctionStateWords, 0),
      m_countersValue(PdmRealtime::CountersCount, 0),
      m_pdmCAN_AI(PdmRealtime::CanAnalogInputsCount, 0),
      m_ecuSensors(PdmRealtime::EcuSensorsCount, 0)
{
}

bool PdmRealtimeData::fillFromMessage(const QByteArray &payload)
{
    if (payload.size() != PdmRealtime::MessageSize)
        return false;
    PdmRealtimeMessage msg;
    // The bytes are copied into a typed local message instead of being read in place from the
    // QByteArray's storage.
    std::memcpy(&msg, payload.constData(), sizeof(msg));
    const pdmRealtimeDataStruct &d = msg.data;

    m_pdmSerialNumber = d.pdmSerialNumber;
    m_boardTemperature = d.boardTemperature;
    m_stmTemperature = d.stmTemperature;
    m_totalCurrent = d.totalCurrent;
    m_battVoltage = d.battVoltage;
    m_inputsState = d.inputsState;
    for (int i = 0; i < PdmRealtime::AdcInputsCount; ++i)
        m_doz124AdcValues[i] = d.doz124AdcValues[i];
    m_outputsState = d.outputsState;
    m_outputsOvercurrentFlags = d.outputsOvercurrentFlags;
    m_outputsFaultFlags = d.outputsFaultFlags;
    for (int i = 0; i < PdmRealtime::OutputsCount; ++i) {
        m_outputsRetriesDone[i] = d.outputsRetriesDone[i];
        m_outputsCurrent[i] = d.outputsCurrent[i];
        m_pwmDuties[i] = d.pwmDuties[i];
    }
    for (int i = 0; i < PdmRealtime::FunctionStateWords; ++i)
        m_functionsState[i] = d.functionsState[i];
    for (int i = 0; i < PdmRealtime::CountersCount; ++i)
        m_countersValue[i] = d.countersValue[i];
    m_pdmFlags = d.pdmFlags;
    m_pdmCAN_DI = d.pdmCAN_DI;
    for (int i = 0; i < PdmRealtime::CanAnalogInputsCount; ++i)
        m_pdmCAN_AI[i] = d.pdmCAN_AI[i];
    // Bounded by both the list's size and the record's sensor count.
    for (int i = 0; i < m_ecuSensors.size() && i < PdmRealtime::EcuSensorsCount; ++i)
        m_ecuSensors[i] = msg.ecuSensors[i];
    emit dataChanged();
    return true;
}

void PdmRealtimeData::clear()
{
    m_pdmSerialNumber = 0;
    m_boardTemperature = 0;
    m_stmTemperature = 0;
    m_totalCurrent = 0;
    m_battVoltage = 0;
    m_inputsState = 0;
    m_doz124AdcValues.fill(0);
    m_outputsState = 0;
    m_outputsOvercurrentFlags = 0;
    m_outputsFaultFlags = 0;
    m_outputsRetriesDone.fill(0);
    m_outputsCurrent.fill(0);
    m_pwmDuties.fill(0);
    m_functionsState.fill(0);
    m_countersValue.fill(0);
    m_pdmFlags = 0;
    m_pdmCAN_DI = 0;
    m_pdmCAN_AI.fill(0);
    // ecuSensors keeps the last values received
}

void PdmRealtimeData::reset()
{
    clear();
    emit dataChanged();
}

bool PdmRealtimeData::getFuncState(uint8_t f) const
{
    // Function f lives in word f / 32 at bit f % 32; for example, function 37 is bit 5 of word 1.
    return (m_functionsState.at(f / 32) >> (f % 32)) & 1u;
}
