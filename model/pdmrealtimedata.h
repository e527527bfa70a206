#pragma once

#include "pdmrealtimedatastruct.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// The latest live values streamed by the power module. Lists keep their
// lengths for the object's whole life.
class PdmRealtimeData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint pdmSerialNumber READ pdmSerialNumber WRITE setPdmSerialNumber NOTIFY dataChanged)
    Q_PROPERTY(int boardTemperature READ boardTemperature WRITE setBoardTemperature NOTIFY dataChanged)
    Q_PROPERTY(int stmTemperature READ stmTemperature WRITE setStmTemperature NOTIFY dataChanged)
    Q_PROPERTY(uint totalCurrent READ totalCurrent WRITE setTotalCurrent NOTIFY dataChanged)
    Q_PROPERTY(uint battVoltage READ battVoltage WRITE setBattVoltage NOTIFY dataChanged)
    Q_PROPERTY(uint inputsState READ inputsState WRITE setInputsState NOTIFY dataChanged)
    Q_PROPERTY(QList<int> doz124AdcValues READ doz124AdcValues WRITE setDoz124AdcValues NOTIFY dataChanged)
    Q_PROPERTY(uint outputsState READ outputsState WRITE setOutputsState NOTIFY dataChanged)
    Q_PROPERTY(uint outputsOvercurrentFlags READ outputsOvercurrentFlags WRITE setOutputsOvercurrentFlags NOTIFY dataChanged)
    Q_PROPERTY(uint outputsFaultFlags READ outputsFaultFlags WRITE setOutputsFaultFlags NOTIFY dataChanged)
    Q_PROPERTY(QList<int> outputsRetriesDone READ outputsRetriesDone WRITE setOutputsRetriesDone NOTIFY dataChanged)
    Q_PROPERTY(QList<int> outputsCurrent READ outputsCurrent WRITE setOutputsCurrent NOTIFY dataChanged)
    Q_PROPERTY(QList<int> pwmDuties READ pwmDuties WRITE setPwmDuties NOTIFY dataChanged)
    Q_PROPERTY(QList<uint> functionsState READ functionsState WRITE setFunctionsState NOTIFY dataChanged)
    Q_PROPERTY(QList<int> countersValue READ countersValue WRITE setCountersValue NOTIFY dataChanged)
    Q_PROPERTY(uint pdmFlags READ pdmFlags WRITE setPdmFlags NOTIFY dataChanged)
    Q_PROPERTY(uint pdmCAN_DI READ pdmCAN_DI WRITE setPdmCAN_DI NOTIFY dataChanged)
    Q_PROPERTY(QList<int> pdmCAN_AI READ pdmCAN_AI WRITE setPdmCAN_AI NOTIFY dataChanged)
    Q_PROPERTY(QList<int> ecuSensors READ ecuSensors WRITE setEcuSensors NOTIFY dataChanged)

public:
    explicit PdmRealtimeData(QObject *parent = nullptr);

    uint pdmSerialNumber() const { return m_pdmSerialNumber; }
    void setPdmSerialNumber(uint value);
    int boardTemperature() const { return m_boardTemperature; }
    void setBoardTemperature(int value);
    int stmTemperature() const { return m_stmTemperature; }
    void setStmTemperature(int value);
    uint totalCurrent() const { return m_totalCurrent; }
    void setTotalCurrent(uint value);
    uint battVoltage() const { return m_battVoltage; }
    void setBattVoltage(uint value);
    uint inputsState() const { return m_inputsState; }
    void setInputsState(uint value);
    QList<int> doz124AdcValues() const { return m_doz124AdcValues; }
    void setDoz124AdcValues(const QList<int> &value);
    uint outputsState() const { return m_outputsState; }
    void setOutputsState(uint value);
    uint outputsOvercurrentFlags() const { return m_outputsOvercurrentFlags; }
    void setOutputsOvercurrentFlags(uint value);
    uint outputsFaultFlags() const { return m_outputsFaultFlags; }
    void setOutputsFaultFlags(uint value);
    QList<int> outputsRetriesDone() const { return m_outputsRetriesDone; }
    void setOutputsRetriesDone(const QList<int> &value);
    QList<int> outputsCurrent() const { return m_outputsCurrent; }
    void setOutputsCurrent(const QList<int> &value);
    QList<int> pwmDuties() const { return m_pwmDuties; }
    void setPwmDuties(const QList<int> &value);
    QList<uint> functionsState() const { return m_functionsState; }
    void setFunctionsState(const QList<uint> &value);
    QList<int> countersValue() const { return m_countersValue; }
    void setCountersValue(const QList<int> &value);
    uint pdmFlags() const { return m_pdmFlags; }
    void setPdmFlags(uint value);
    uint pdmCAN_DI() const { return m_pdmCAN_DI; }
    void setPdmCAN_DI(uint value);
    QList<int> pdmCAN_AI() const { return m_pdmCAN_AI; }
    void setPdmCAN_AI(const QList<int> &value);
    QList<int> ecuSensors() const { return m_ecuSensors; }
    void setEcuSensors(const QList<int> &value);

    // Takes a live-data message (the 336-byte record followed by the ECU
    // values). Anything but exactly 400 bytes is refused: nothing changes
    // and false is returned. Otherwise every field is stored and
    // dataChanged() is emitted once.
    bool fillFromMessage(const QByteArray &payload);

    // Zeroes everything but ecuSensors, without any signal (used before the
    // live stream is started).
    void clear();

signals:
    void dataChanged();

public slots:
    void reset();
    bool getFuncState(uint8_t f) const;

private:
    template <typename T>
    void storeScalar(T &field, T value);
    template <typename Stored, typename T>
    void storeList(QList<T> &field, const QList<T> &value);

    quint32 m_pdmSerialNumber = 0;
    qint16 m_boardTemperature = 0;
    qint16 m_stmTemperature = 0;
    quint16 m_totalCurrent = 0;
    quint16 m_battVoltage = 0;
    quint32 m_inputsState = 0;
    QList<int> m_doz124AdcValues;
    quint32 m_outputsState = 0;
    quint32 m_outputsOvercurrentFlags = 0;
    quint32 m_outputsFaultFlags = 0;
    QList<int> m_outputsRetriesDone;
    QList<int> m_outputsCurrent;
    QList<int> m_pwmDuties;
    QList<uint> m_functionsState;
    QList<int> m_countersValue;
    quint32 m_pdmFlags = 0;
    quint32 m_pdmCAN_DI = 0;
    QList<int> m_pdmCAN_AI;
    QList<int> m_ecuSensors;
};
