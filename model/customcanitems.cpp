#include "customcanitems.h"

#include "fixedlist.h"

#include "fixedtext.h"

#include <QDebug>

using namespace CustomCan;

namespace {
template <typename T>
inline T bits(unsigned value, int shift, unsigned mask)
{
    return T((value >> shift) & mask);
}
} // namespace

// ---------------------------------------------------------------- receive

UserInCanMessage::UserInCanMessage(QObject *parent, quint8 isPdm)
    : QObject(parent)
    , m_isPdm(isPdm)
{
}

void UserInCanMessage::reset(quint8 i)
{
    m_canId = (m_isPdm ? 0x500u : 0x600u) + i;
    m_frameIdPosition = 0;
    m_isMessageEnabled = false;
    m_isIdExtended = false;
    m_isFrameSet = false;
    m_frameSize = 8;
    m_timeoutMillis = 2000;
}

QString UserInCanMessage::getCanIdStr() const
{
    return QStringLiteral("0x%1(%2)").arg(QString::number(m_canId, 16).toUpper()).arg(m_canId);
}

void UserInCanMessage::toStruct(CanInMessageStruct &record) const
{
    quint16 flags = record.flags & InReservedBit;
    flags |= m_frameIdPosition & InFrameIdPositionMask;
    if (m_isMessageEnabled)
        flags |= InMessageEnabledBit;
    if (m_isIdExtended)
        flags |= InIdExtendedBit;
    if (m_isFrameSet)
        flags |= InFrameSetBit;
    flags |= quint16((m_frameSize & 0x3F) << InFrameSizeShift);
    record.canId = m_canId;
    record.flags = flags;
    record.timeoutMillis = m_timeoutMillis;
}

void UserInCanMessage::fromStruct(const CanInMessageStruct &record)
{
    const quint16 flags = record.flags;
    m_canId = record.canId;
    m_frameIdPosition = quint8(flags & InFrameIdPositionMask);
    m_isMessageEnabled = flags & InMessageEnabledBit;
    m_isIdExtended = flags & InIdExtendedBit;
    m_isFrameSet = flags & InFrameSetBit;
    m_frameSize = bits<quint8>(flags, InFrameSizeShift, 0x3F);
    m_timeoutMillis = record.timeoutMillis;
    emit dataChanged();
}

// ---------------------------------------------------------------- transmit

UserOutCanMessageData::UserOutCanMessageData(QObject *parent)
    : QObject(parent)
{
}

void UserOutCanMessageData::reset()
{
    m_inChannelType = 0;
    m_inChannel = 0;
    m_dataSize = 0;
    m_dataByteIndex = 0;
    m_dataBitIndex = 0;
    m_configBits = 0;
    m_isSignedValue = false;
    m_isSwapBytes = false;
    m_dataValueOffset = 0;
    m_dataValueMultiplier = 0;
    m_dataValueDivider = 0;
    m_constantData = 0;
}

void UserOutCanMessageData::toStruct(CanOutDataStruct &record) const
{
    quint16 flags = quint16((m_dataSize & 0x0F) << OutDataSizeShift);
    flags |= quint16((m_dataByteIndex & 0x0F) << OutDataByteIndexShift);
    flags |= quint16((m_dataBitIndex & 0x0F) << OutDataBitIndexShift);
    flags |= quint16((m_configBits & 0x03) << OutDataConfigBitsShift);
    if (m_isSignedValue)
        flags |= OutDataSignedBit;
    if (m_isSwapBytes)
        flags |= OutDataSwapBytesBit;
    record.inChannelType = m_inChannelType;
    record.inChannel = m_inChannel;
    record.flags = flags;
    record.dataValueOffset = m_dataValueOffset;
    record.dataValueMultiplier = m_dataValueMultiplier;
    record.dataValueDivider = m_dataValueDivider;
    record.constantData = m_constantData;
}

void UserOutCanMessageData::fromStruct(const CanOutDataStruct &record)
{
    const quint16 flags = record.flags;
    m_inChannelType = record.inChannelType;
    m_inChannel = record.inChannel;
    m_dataSize = bits<quint8>(flags, OutDataSizeShift, 0x0F);
    m_dataByteIndex = bits<quint8>(flags, OutDataByteIndexShift, 0x0F);
    m_dataBitIndex = bits<quint8>(flags, OutDataBitIndexShift, 0x0F);
    m_configBits = bits<quint8>(flags, OutDataConfigBitsShift, 0x03);
    m_isSignedValue = flags & OutDataSignedBit;
    m_isSwapBytes = flags & OutDataSwapBytesBit;
    m_dataValueOffset = record.dataValueOffset;
    m_dataValueMultiplier = record.dataValueMultiplier;
    m_dataValueDivider = record.dataValueDivider;
    m_constantData = record.constantData;
    emit dataChanged();
}

UserOutCanMessage::UserOutCanMessage(QObject *parent, quint8 isPdm)
    : QObject(parent)
    , m_isPdm(isPdm)
{
    m_userData.reserve(OutDataCount);
    for (int k = 0; k < OutDataCount; ++k)
        m_userData.append(new UserOutCanMessageData(this));
}

void UserOutCanMessage::setUserData(const QList<UserOutCanMessageData *> &list)
{
    if (assignFixedList(m_userData, list, OutDataCount, "UserOutCanMessage: userData"))
        emit dataChanged();
}

void UserOutCanMessage::removeUserDataAt(int index)
{
    if (index < 0 || index >= m_userData.size())
        return;
    // Deleted once control returns to the event loop, so that a view still
    // bound to the item sees the new list first.
    m_userData.takeAt(index)->deleteLater();
    m_userData.append(new UserOutCanMessageData(this));
    emit dataChanged();
}

void UserOutCanMessage::reset(quint8 i)
{
    m_canId = (m_isPdm ? 0x550u : 0x650u) + i;
    m_isMessageEnabled = false;
    m_isIdExtended = false;
    m_frameSize = 8;
    m_rateMillis = 100;
    for (UserOutCanMessageData *item : std::as_const(m_userData))
        item->reset();
}

void UserOutCanMessage::toStruct(CanOutMessageStruct &record) const
{
    quint8 flags = quint8((m_frameSize & 0x3F) << OutFrameSizeShift);
    if (m_isMessageEnabled)
        flags |= OutMessageEnabledBit;
    if (m_isIdExtended)
        flags |= OutIdExtendedBit;
    record.canId = m_canId;
    record.flags = flags;
    record.rateMillis = m_rateMillis;
    for (int k = 0; k < OutDataCount && k < m_userData.size(); ++k)
        m_userData.at(k)->toStruct(record.userData[k]);
}

void UserOutCanMessage::fromStruct(const CanOutMessageStruct &record)
{
    const quint8 flags = record.flags;
    m_canId = record.canId;
    m_isMessageEnabled = flags & OutMessageEnabledBit;
    m_isIdExtended = flags & OutIdExtendedBit;
    m_frameSize = bits<quint8>(flags, OutFrameSizeShift, 0x3F);
    m_rateMillis = record.rateMillis;
    for (int k = 0; k < OutDataCount && k < m_userData.size(); ++k)
        m_userData.at(k)->fromStruct(record.userData[k]);
    emit dataChanged();
}

// ---------------------------------------------------------------- inputs

UserCanDigitalInput::UserCanDigitalInput(QObject *parent)
    : QObject(parent)
{
}

void UserCanDigitalInput::reset()
{
    m_inputName.clear();
    m_canInMessageIndex = 0;
    m_isInputEnabled = false;
    m_isSetupByMask = false;
    m_isResetOnTimeout = false;
    m_isSetOnTimeout = false;
    m_frameId = 0;
    m_dataMask = 0;
    m_dataByteIndex = 0;
}

void UserCanDigitalInput::toStruct(CanDigitalInputStruct &record) const
{
    FixedText::write(record.inputName, m_inputName);
    quint8 flags = m_canInMessageIndex & DigitalMessageIndexMask;
    if (m_isInputEnabled)
        flags |= DigitalEnabledBit;
    if (m_isSetupByMask)
        flags |= DigitalSetupByMaskBit;
    if (m_isResetOnTimeout)
        flags |= DigitalResetOnTimeoutBit;
    if (m_isSetOnTimeout)
        flags |= DigitalSetOnTimeoutBit;
    record.flags = flags;
    record.frame = quint8((record.frame & DigitalFrameReservedMask) | ((m_frameId & 0x3F) << DigitalFrameIdShift));
    record.dataMask = m_dataMask;
    record.dataByteIndex = m_dataByteIndex;
}

void UserCanDigitalInput::fromStruct(const CanDigitalInputStruct &record)
{
    m_inputName = FixedText::read(record.inputName);
    m_canInMessageIndex = record.flags & DigitalMessageIndexMask;
    m_isInputEnabled = record.flags & DigitalEnabledBit;
    m_isSetupByMask = record.flags & DigitalSetupByMaskBit;
    m_isResetOnTimeout = record.flags & DigitalResetOnTimeoutBit;
    m_isSetOnTimeout = record.flags & DigitalSetOnTimeoutBit;
    m_frameId = bits<quint8>(record.frame, DigitalFrameIdShift, 0x3F);
    m_dataMask = record.dataMask;
    m_dataByteIndex = record.dataByteIndex;
    emit dataChanged();
}

PdmUserCanAnalogInput::PdmUserCanAnalogInput(QObject *parent)
    : QObject(parent)
{
}

void PdmUserCanAnalogInput::reset()
{
    m_inputName.clear();
    m_dataByteIndex = 0;
    m_frameId = 0;
    m_isInputEnabled = false;
    m_isSetupByMask = false;
    m_isSetValueOnTimeout = false;
    m_isSwapBytes = false;
    m_isSignedValue = false;
    m_isSize16Bit = false;
    m_canInMessageIndex = 0;
    m_dataMask = 0;
    m_dataValueOnTimeout = 0;
    m_dataValueOffset = 0;
    m_dataValueMultiplier = 1;
    m_dataValueDivider = 1;
}

void PdmUserCanAnalogInput::toStruct(PdmCanAnalogInputStruct &record) const
{
    FixedText::write(record.inputName, m_inputName);
    record.dataByteIndex = m_dataByteIndex;
    quint8 frame = m_frameId & PdmAnalogFrameIdMask;
    if (m_isInputEnabled)
        frame |= PdmAnalogEnabledBit;
    if (m_isSetupByMask)
        frame |= PdmAnalogSetupByMaskBit;
    record.frame = frame;
    quint8 flags = quint8((m_canInMessageIndex & 0x0F) << PdmAnalogMessageIndexShift);
    if (m_isSetValueOnTimeout)
        flags |= PdmAnalogSetValueOnTimeoutBit;
    if (m_isSwapBytes)
        flags |= PdmAnalogSwapBytesBit;
    if (m_isSignedValue)
        flags |= PdmAnalogSignedBit;
    if (m_isSize16Bit)
        flags |= PdmAnalogSize16BitBit;
    record.flags = flags;
    record.dataMask = m_dataMask;
    record.dataValueOnTimeout = m_dataValueOnTimeout;
    record.dataValueOffset = m_dataValueOffset;
    record.dataValueMultiplier = m_dataValueMultiplier;
    record.dataValueDivider = m_dataValueDivider;
}

void PdmUserCanAnalogInput::fromStruct(const PdmCanAnalogInputStruct &record)
{
    m_inputName = FixedText::read(record.inputName);
    m_dataByteIndex = record.dataByteIndex;
    m_frameId = record.frame & PdmAnalogFrameIdMask;
    m_isInputEnabled = record.frame & PdmAnalogEnabledBit;
    m_isSetupByMask = record.frame & PdmAnalogSetupByMaskBit;
    m_isSetValueOnTimeout = record.flags & PdmAnalogSetValueOnTimeoutBit;
    m_isSwapBytes = record.flags & PdmAnalogSwapBytesBit;
    m_isSignedValue = record.flags & PdmAnalogSignedBit;
    m_isSize16Bit = record.flags & PdmAnalogSize16BitBit;
    m_canInMessageIndex = bits<quint8>(record.flags, PdmAnalogMessageIndexShift, 0x0F);
    m_dataMask = record.dataMask;
    m_dataValueOnTimeout = record.dataValueOnTimeout;
    m_dataValueOffset = record.dataValueOffset;
    m_dataValueMultiplier = record.dataValueMultiplier;
    m_dataValueDivider = record.dataValueDivider;
    emit dataChanged();
}

VelmoUserCanAnalogInput::VelmoUserCanAnalogInput(QObject *parent)
    : QObject(parent)
{
}

void VelmoUserCanAnalogInput::reset()
{
    m_inChannelType = 0;
    m_inChannel = 0;
    m_destinationSensId = 0;
    m_analogTableId = 0;
    m_dataByteIndex = 0;
    m_frameId = 0;
    m_isInputEnabled = false;
    m_isSetupByMask = false;
    m_isSetValueOnTimeout = false;
    m_isSwapBytes = false;
    m_isSignedValue = false;
    m_isSize16Bit = false;
    m_canInMessageIndex = 0;
    m_dataMask = 0;
    m_dataValueOnTimeout = 0;
    m_dataValueOffset = 0;
    m_dataValueMultiplier = 0;
    m_dataValueDivider = 0;
}

void VelmoUserCanAnalogInput::toStruct(VelmoCanAnalogInputStruct &record) const
{
    record.inChannelType = m_inChannelType;
    record.inChannel = m_inChannel;
    record.destinationSensId = m_destinationSensId;
    record.analogTableId = m_analogTableId;
    record.dataByteIndex = m_dataByteIndex;
    quint16 flags = m_frameId & VelmoAnalogFrameIdMask;
    if (m_isInputEnabled)
        flags |= VelmoAnalogEnabledBit;
    if (m_isSetupByMask)
        flags |= VelmoAnalogSetupByMaskBit;
    if (m_isSetValueOnTimeout)
        flags |= VelmoAnalogSetValueOnTimeoutBit;
    if (m_isSwapBytes)
        flags |= VelmoAnalogSwapBytesBit;
    if (m_isSignedValue)
        flags |= VelmoAnalogSignedBit;
    if (m_isSize16Bit)
        flags |= VelmoAnalogSize16BitBit;
    flags |= quint16((m_canInMessageIndex & 0x0F) << VelmoAnalogMessageIndexShift);
    record.flags = flags;
    record.dataMask = m_dataMask;
    record.dataValueOnTimeout = m_dataValueOnTimeout;
    record.dataValueOffset = m_dataValueOffset;
    record.dataValueMultiplier = m_dataValueMultiplier;
    record.dataValueDivider = m_dataValueDivider;
}

void VelmoUserCanAnalogInput::fromStruct(const VelmoCanAnalogInputStruct &record)
{
    const quint16 flags = record.flags;
    m_inChannelType = record.inChannelType;
    m_inChannel = record.inChannel;
    m_destinationSensId = record.destinationSensId;
    m_analogTableId = record.analogTableId;
    m_dataByteIndex = record.dataByteIndex;
    m_frameId = quint8(flags & VelmoAnalogFrameIdMask);
    m_isInputEnabled = flags & VelmoAnalogEnabledBit;
    m_isSetupByMask = flags & VelmoAnalogSetupByMaskBit;
    m_isSetValueOnTimeout = flags & VelmoAnalogSetValueOnTimeoutBit;
    m_isSwapBytes = flags & VelmoAnalogSwapBytesBit;
    m_isSignedValue = flags & VelmoAnalogSignedBit;
    m_isSize16Bit = flags & VelmoAnalogSize16BitBit;
    m_canInMessageIndex = bits<quint8>(flags, VelmoAnalogMessageIndexShift, 0x0F);
    m_dataMask = record.dataMask;
    m_dataValueOnTimeout = record.dataValueOnTimeout;
    m_dataValueOffset = record.dataValueOffset;
    m_dataValueMultiplier = record.dataValueMultiplier;
    m_dataValueDivider = record.dataValueDivider;
    emit dataChanged();
}
