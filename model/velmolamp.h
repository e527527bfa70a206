#pragma once

#include <QObject>
#include <cstdint>

#include "dashrecords.h"

// Which input lights one of the dash's 64 indicator lamps (VelmoLamp) or
// triggers one of its 32 built-in actions (VelmoAction). Both mirror a
// 4-byte record of the extra settings block.
class VelmoLamp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint8_t inChannelType READ inChannelType WRITE setInChannelType NOTIFY dataChanged)
    Q_PROPERTY(uint8_t inChannel READ inChannel WRITE setInChannel NOTIFY dataChanged)
    Q_PROPERTY(bool isInverse READ isInverse WRITE setIsInverse NOTIFY dataChanged)
    Q_PROPERTY(bool isPullUp READ isPullUp WRITE setIsPullUp NOTIFY dataChanged)

public:
    explicit VelmoLamp(QObject *parent = nullptr);

    uint8_t inChannelType() const { return m_inChannelType; }
    void setInChannelType(uint8_t newValue);
    uint8_t inChannel() const { return m_inChannel; }
    void setInChannel(uint8_t newValue);
    bool isInverse() const { return m_isInverse; }
    void setIsInverse(bool newValue);
    bool isPullUp() const { return m_isPullUp; }
    void setIsPullUp(bool newValue);

    // Reads bytes 0..2 (flag bits 0 and 1 only), then emits dataChanged().
    void fromStruct(const LampStruct *record);
    // Writes the whole record; unused bits and byte 3 as 0.
    void toStruct(LampStruct *record) const;

signals:
    void dataChanged();

private:
    uint8_t m_inChannelType = 0;
    uint8_t m_inChannel = 0;
    bool m_isInverse = false;
    bool m_isPullUp = false;
};

// A built-in action's input: the same fields and record as a lamp.
class VelmoAction : public VelmoLamp
{
    Q_OBJECT
public:
    explicit VelmoAction(QObject *parent = nullptr) : VelmoLamp(parent) {}
};
