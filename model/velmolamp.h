#pragma once

#include "notifyingproperty.h"
#include "recordfields.h"
#include <QObject>
#include <cstdint>

#include "dashrecords.h"

// Which input lights one of the dash's 64 indicator lamps (VelmoLamp) or
// triggers one of its 32 built-in actions (VelmoAction). Both mirror a
// 4-byte record of the extra settings block.
class VelmoLamp : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(uint8_t, inChannelType, setInChannelType, dataChanged)
    NOTIFYING_PROPERTY(uint8_t, inChannel, setInChannel, dataChanged)
    NOTIFYING_PROPERTY(bool, isInverse, setIsInverse, dataChanged)
    NOTIFYING_PROPERTY(bool, isPullUp, setIsPullUp, dataChanged)

public:
    explicit VelmoLamp(QObject *parent = nullptr);

    // Reads bytes 0..2 (flag bits 0 and 1 only), then emits dataChanged().
    void fromStruct(const LampStruct *record);
    // Writes the whole record; unused bits and byte 3 as 0.
    void toStruct(LampStruct *record) const;
    static const RecordLayout &fieldLayout();

signals:
    void dataChanged();
};

// A built-in action's input: the same fields and record as a lamp.
class VelmoAction : public VelmoLamp
{
    Q_OBJECT
public:
    explicit VelmoAction(QObject *parent = nullptr) : VelmoLamp(parent) {}
};
