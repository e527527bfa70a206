#pragma once

#include "notifyingproperty.h"
#include "pdmrealtimedatastruct.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace PdmRealtime {
// A written list brought to the record's Count entries (missing ones 0),
// each entry kept to the width the module sends (Stored).
template <typename Stored, int Count, typename T>
QList<T> fitted(const QList<T> &value)
{
    QList<T> out(Count, T(0));
    for (int i = 0; i < Count && i < value.size(); ++i)
        out[i] = T(Stored(value.at(i)));
    return out;
}
} // namespace PdmRealtime

// The latest live values streamed by the power module. Lists keep their
// lengths for the object's whole life. Numbers are published as int, 32-bit
// unsigned ones as double: types the QML tools know.
class PdmRealtimeData : public QObject
{
    Q_OBJECT
    NARROWED_PROPERTY(double, quint32, pdmSerialNumber, setPdmSerialNumber, dataChanged)
    NARROWED_PROPERTY(int, qint16, boardTemperature, setBoardTemperature, dataChanged)
    NARROWED_PROPERTY(int, qint16, stmTemperature, setStmTemperature, dataChanged)
    NARROWED_PROPERTY(int, quint16, totalCurrent, setTotalCurrent, dataChanged)
    NARROWED_PROPERTY(int, quint16, battVoltage, setBattVoltage, dataChanged)
    NARROWED_PROPERTY(double, quint32, inputsState, setInputsState, dataChanged)
    NORMALIZED_PROPERTY(QList<int>, doz124AdcValues, setDoz124AdcValues, dataChanged,
                        (PdmRealtime::fitted<quint16, PdmRealtime::AdcInputsCount, int>))
    NARROWED_PROPERTY(double, quint32, outputsState, setOutputsState, dataChanged)
    NARROWED_PROPERTY(double, quint32, outputsOvercurrentFlags, setOutputsOvercurrentFlags, dataChanged)
    NARROWED_PROPERTY(double, quint32, outputsFaultFlags, setOutputsFaultFlags, dataChanged)
    NORMALIZED_PROPERTY(QList<int>, outputsRetriesDone, setOutputsRetriesDone, dataChanged,
                        (PdmRealtime::fitted<quint8, PdmRealtime::OutputsCount, int>))
    NORMALIZED_PROPERTY(QList<int>, outputsCurrent, setOutputsCurrent, dataChanged,
                        (PdmRealtime::fitted<quint16, PdmRealtime::OutputsCount, int>))
    NORMALIZED_PROPERTY(QList<int>, pwmDuties, setPwmDuties, dataChanged,
                        (PdmRealtime::fitted<quint8, PdmRealtime::OutputsCount, int>))
    NORMALIZED_PROPERTY(QList<uint>, functionsState, setFunctionsState, dataChanged,
                        (PdmRealtime::fitted<quint32, PdmRealtime::FunctionStateWords, uint>))
    NORMALIZED_PROPERTY(QList<int>, countersValue, setCountersValue, dataChanged,
                        (PdmRealtime::fitted<quint8, PdmRealtime::CountersCount, int>))
    NARROWED_PROPERTY(double, quint32, pdmFlags, setPdmFlags, dataChanged)
    NARROWED_PROPERTY(double, quint32, pdmCAN_DI, setPdmCAN_DI, dataChanged)
    NORMALIZED_PROPERTY(QList<int>, pdmCAN_AI, setPdmCAN_AI, dataChanged,
                        (PdmRealtime::fitted<qint16, PdmRealtime::CanAnalogInputsCount, int>))
    NORMALIZED_PROPERTY(QList<int>, ecuSensors, setEcuSensors, dataChanged,
                        (PdmRealtime::fitted<qint16, PdmRealtime::EcuSensorsCount, int>))

public:
    explicit PdmRealtimeData(QObject *parent = nullptr);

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
};
