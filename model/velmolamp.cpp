#include "velmolamp.h"

VelmoLamp::VelmoLamp(QObject *parent)
    : QObject(parent)
{
}

void VelmoLamp::setInChannelType(uint8_t newValue)
{
    if (m_inChannelType == newValue)
        return;
    m_inChannelType = newValue;
    emit dataChanged();
}

void VelmoLamp::setInChannel(uint8_t newValue)
{
    if (m_inChannel == newValue)
        return;
    m_inChannel = newValue;
    emit dataChanged();
}

void VelmoLamp::setIsInverse(bool newValue)
{
    if (m_isInverse == newValue)
        return;
    m_isInverse = newValue;
    emit dataChanged();
}

void VelmoLamp::setIsPullUp(bool newValue)
{
    if (m_isPullUp == newValue)
        return;
    m_isPullUp = newValue;
    emit dataChanged();
}

void VelmoLamp::fromStruct(const LampStruct *r)
{
    if (!r)
        return;
    m_inChannelType = r->inChannelType;
    m_inChannel = r->inChannel;
    m_isInverse = (r->flags & 0x01) != 0;
    m_isPullUp = (r->flags & 0x02) != 0;
    emit dataChanged();
}

void VelmoLamp::toStruct(LampStruct *r) const
{
    if (!r)
        return;
    r->inChannelType = m_inChannelType;
    r->inChannel = m_inChannel;
    r->flags = quint8((m_isInverse ? 0x01 : 0) | (m_isPullUp ? 0x02 : 0));
    r->reserved = 0;
}
