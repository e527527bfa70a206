/*
 * Binds the user-editable CAN configuration items to their packed records. Each item kind has a
 * constant table of field descriptors, each naming a record member or a bit range of one. From
 * each table a RecordLayout is built at compile time. The items' toStruct and fromStruct, and most
 * resets, pass that layout to RecordFields instead of copying fields by hand. A transmit message
 * owns a fixed number of data items and converts them along with its own fields. The two analog
 * input kinds share a base whose reset, load and store go through recordLayout().
 */
#include "customcanitems.h"

#include "fixedlist.h"

#include <QDebug>

using namespace CustomCan;

namespace {

// Bit positions of a mask whose lowest set bit is its first bit.
constexpr int firstBit(unsigned mask)
{
    // Counts the zero bits below the lowest set bit, so 0x40 gives 6; a mask of 0 gives 0, as does
    // 1. It is constexpr so that FLAG can run inside the constant tables.
    int n = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Turns a one-bit mask into the bit position and width 1 that RECORD_MEMBER_BITS takes, so each
// flag is named by its mask constant.
#define FLAG(property, Record, member, mask) RECORD_MEMBER_BITS(property, Record, member, firstBit(mask), 1)

namespace InMessage {
using Owner = UserInCanMessage;
// frameIdPosition takes the low 6 bits of flags; frameSize is a 6-bit field of flags declared with
// range 0..8 and timeoutMillis carries the units "ms".
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(CanInMessageStruct, canId),
    RECORD_MEMBER_BITS(frameIdPosition, CanInMessageStruct, flags, 0, 6),
    FLAG(isMessageEnabled, CanInMessageStruct, flags, InMessageEnabledBit),
    FLAG(isIdExtended, CanInMessageStruct, flags, InIdExtendedBit),
    FLAG(isFrameSet, CanInMessageStruct, flags, InFrameSetBit),
    RECORD_MEMBER_BITS(frameSize, CanInMessageStruct, flags, InFrameSizeShift, 6).range(0, 8),
    RECORD_MEMBER(CanInMessageStruct, timeoutMillis).withUnits("ms"),
};
} // namespace InMessage

namespace OutData {
using Owner = UserOutCanMessageData;
// dataSize, dataByteIndex and dataBitIndex (4 bits each), configBits (2 bits) and two flags all
// share the flags member, each at its own shift constant.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(CanOutDataStruct, inChannelType),
    RECORD_MEMBER(CanOutDataStruct, inChannel),
    RECORD_MEMBER_BITS(dataSize, CanOutDataStruct, flags, OutDataSizeShift, 4),
    RECORD_MEMBER_BITS(dataByteIndex, CanOutDataStruct, flags, OutDataByteIndexShift, 4),
    RECORD_MEMBER_BITS(dataBitIndex, CanOutDataStruct, flags, OutDataBitIndexShift, 4),
    RECORD_MEMBER_BITS(configBits, CanOutDataStruct, flags, OutDataConfigBitsShift, 2),
    FLAG(isSignedValue, CanOutDataStruct, flags, OutDataSignedBit),
    FLAG(isSwapBytes, CanOutDataStruct, flags, OutDataSwapBytesBit),
    RECORD_MEMBER(CanOutDataStruct, dataValueOffset),
    RECORD_MEMBER(CanOutDataStruct, dataValueMultiplier),
    RECORD_MEMBER(CanOutDataStruct, dataValueDivider),
    RECORD_MEMBER(CanOutDataStruct, constantData),
};
} // namespace OutData

namespace OutMessage {
using Owner = UserOutCanMessage;
// Only the message's own fields; its data items have their own table and are converted by
// UserOutCanMessage::toStruct and fromStruct.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(CanOutMessageStruct, canId),
    FLAG(isMessageEnabled, CanOutMessageStruct, flags, OutMessageEnabledBit),
    FLAG(isIdExtended, CanOutMessageStruct, flags, OutIdExtendedBit),
    RECORD_MEMBER_BITS(frameSize, CanOutMessageStruct, flags, OutFrameSizeShift, 6).range(0, 8),
    RECORD_MEMBER(CanOutMessageStruct, rateMillis).withUnits("ms"),
};
} // namespace OutMessage

namespace DigitalInput {
using Owner = UserCanDigitalInput;
// The low 4 bits of flags hold the index of the receive message this input reads; frameId is a
// 6-bit field of frame.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(CanDigitalInputStruct, inputName),
    RECORD_MEMBER_BITS(canInMessageIndex, CanDigitalInputStruct, flags, 0, 4),
    FLAG(isInputEnabled, CanDigitalInputStruct, flags, DigitalEnabledBit),
    FLAG(isSetupByMask, CanDigitalInputStruct, flags, DigitalSetupByMaskBit),
    FLAG(isResetOnTimeout, CanDigitalInputStruct, flags, DigitalResetOnTimeoutBit),
    FLAG(isSetOnTimeout, CanDigitalInputStruct, flags, DigitalSetOnTimeoutBit),
    RECORD_MEMBER_BITS(frameId, CanDigitalInputStruct, frame, DigitalFrameIdShift, 6),
    RECORD_MEMBER(CanDigitalInputStruct, dataMask),
    RECORD_MEMBER(CanDigitalInputStruct, dataByteIndex),
};
} // namespace DigitalInput

// The power module's analog input: its name, then the shared fields.
namespace PdmAnalogInput {
using Owner = PdmUserCanAnalogInput;
// The enable and mask flags share the frame member with frameId, while the other flags and the
// message index sit in flags. resetTo(1) gives the multiplier and divider a reset value of 1.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(PdmCanAnalogInputStruct, inputName),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataByteIndex),
    RECORD_MEMBER_BITS(frameId, PdmCanAnalogInputStruct, frame, 0, 6),
    FLAG(isInputEnabled, PdmCanAnalogInputStruct, frame, PdmAnalogEnabledBit),
    FLAG(isSetupByMask, PdmCanAnalogInputStruct, frame, PdmAnalogSetupByMaskBit),
    FLAG(isSetValueOnTimeout, PdmCanAnalogInputStruct, flags, PdmAnalogSetValueOnTimeoutBit),
    FLAG(isSwapBytes, PdmCanAnalogInputStruct, flags, PdmAnalogSwapBytesBit),
    FLAG(isSignedValue, PdmCanAnalogInputStruct, flags, PdmAnalogSignedBit),
    FLAG(isSize16Bit, PdmCanAnalogInputStruct, flags, PdmAnalogSize16BitBit),
    RECORD_MEMBER_BITS(canInMessageIndex, PdmCanAnalogInputStruct, flags, PdmAnalogMessageIndexShift, 4),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataMask),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataValueOnTimeout),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataValueOffset),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataValueMultiplier).resetTo(1),
    RECORD_MEMBER(PdmCanAnalogInputStruct, dataValueDivider).resetTo(1),
};
} // namespace PdmAnalogInput

// The dash's analog input: its source and destination, then the shared fields.
namespace VelmoAnalogInput {
using Owner = VelmoUserCanAnalogInput;
// Unlike the power module's table, frameId and every flag are bits of flags, and the multiplier
// and divider carry no resetTo value.
constexpr FieldDescriptor Fields[] = {
    RECORD_MEMBER(VelmoCanAnalogInputStruct, inChannelType),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, inChannel),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, destinationSensId),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, analogTableId),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataByteIndex),
    RECORD_MEMBER_BITS(frameId, VelmoCanAnalogInputStruct, flags, 0, 6),
    FLAG(isInputEnabled, VelmoCanAnalogInputStruct, flags, VelmoAnalogEnabledBit),
    FLAG(isSetupByMask, VelmoCanAnalogInputStruct, flags, VelmoAnalogSetupByMaskBit),
    FLAG(isSetValueOnTimeout, VelmoCanAnalogInputStruct, flags, VelmoAnalogSetValueOnTimeoutBit),
    FLAG(isSwapBytes, VelmoCanAnalogInputStruct, flags, VelmoAnalogSwapBytesBit),
    FLAG(isSignedValue, VelmoCanAnalogInputStruct, flags, VelmoAnalogSignedBit),
    FLAG(isSize16Bit, VelmoCanAnalogInputStruct, flags, VelmoAnalogSize16BitBit),
    RECORD_MEMBER_BITS(canInMessageIndex, VelmoCanAnalogInputStruct, flags, VelmoAnalogMessageIndexShift, 4),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataMask),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataValueOnTimeout),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataValueOffset),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataValueMultiplier),
    RECORD_MEMBER(VelmoCanAnalogInputStruct, dataValueDivider),
};
} // namespace VelmoAnalogInput

#undef FLAG

// Built at compile time, each one templated on the record type its table describes.
constexpr RecordLayout InMessageLayout = RecordFields::layoutOf<CanInMessageStruct>(InMessage::Fields);
constexpr RecordLayout OutDataLayout = RecordFields::layoutOf<CanOutDataStruct>(OutData::Fields);
constexpr RecordLayout OutMessageLayout = RecordFields::layoutOf<CanOutMessageStruct>(OutMessage::Fields);
constexpr RecordLayout DigitalInputLayout = RecordFields::layoutOf<CanDigitalInputStruct>(DigitalInput::Fields);
constexpr RecordLayout PdmAnalogInputLayout = RecordFields::layoutOf<PdmCanAnalogInputStruct>(PdmAnalogInput::Fields);
constexpr RecordLayout VelmoAnalogInputLayout = RecordFields::layoutOf<VelmoCanAnalogInputStruct>(VelmoAnalogInput::Fields);

} // namespace

// ---------------------------------------------------------------- receive

UserInCanMessage::UserInCanMessage(QObject *parent, quint8 isPdm)
    : QObject(parent)
    , m_isPdm(isPdm)
{
}

const RecordLayout &UserInCanMessage::fieldLayout()
{
    return InMessageLayout;
}

void UserInCanMessage::reset(quint8 i)
{
    // Ids count up from 0x500 for the power module and from 0x600 otherwise, so item 3 gets 0x503
    // or 0x603. Fields are set directly, without the layout and without emitting dataChanged.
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
    // Upper-case hex, then decimal: 0x603 gives "0x603(1539)".
    return QStringLiteral("0x%1(%2)").arg(QString::number(m_canId, 16).toUpper()).arg(m_canId);
}

void UserInCanMessage::toStruct(CanInMessageStruct &record) const
{
    RecordFields::store(this, InMessageLayout, &record);
}

void UserInCanMessage::fromStruct(const CanInMessageStruct &record)
{
    RecordFields::loadAndNotify(this, InMessageLayout, &record, &UserInCanMessage::dataChanged);
}

// ---------------------------------------------------------------- transmit

UserOutCanMessageData::UserOutCanMessageData(QObject *parent)
    : QObject(parent)
{
}

const RecordLayout &UserOutCanMessageData::fieldLayout()
{
    return OutDataLayout;
}

void UserOutCanMessageData::reset()
{
    // Reset values come from the descriptor table, unlike the message resets, which set their
    // fields directly.
    RecordFields::reset(this, OutDataLayout);
}

void UserOutCanMessageData::toStruct(CanOutDataStruct &record) const
{
    RecordFields::store(this, OutDataLayout, &record);
}

void UserOutCanMessageData::fromStruct(const CanOutDataStruct &record)
{
    RecordFields::loadAndNotify(this, OutDataLayout, &record, &UserOutCanMessageData::dataChanged);
}

UserOutCanMessage::UserOutCanMessage(QObject *parent, quint8 isPdm)
    : QObject(parent)
    , m_isPdm(isPdm)
{
    // Every message starts with exactly OutDataCount data items, which have the message as their
    // QObject parent.
    m_userData.reserve(OutDataCount);
    for (int k = 0; k < OutDataCount; ++k)
        m_userData.append(new UserOutCanMessageData(this));
}

const RecordLayout &UserOutCanMessage::fieldLayout()
{
    return OutMessageLayout;
}

void UserOutCanMessage::setUserData(const QList<UserOutCanMessageData *> &list)
{
    // dataChanged is emitted only when assignFixedList reports that it took the list.
    if (assignFixedList(m_userData, list, OutDataCount, "UserOutCanMessage: userData"))
        emit dataChanged();
}

void UserOutCanMessage::removeUserDataAt(int index)
{
    // An index outside the list is ignored without a signal.
    if (index < 0 || index >= m_userData.size())
        return;
    // Deleted once control returns to the event loop, so that a view still
    // bound to the item sees the new list first.
    m_userData.takeAt(index)->deleteLater();
    // A fresh item replaces the removed one at the end, so the list keeps OutDataCount items and
    // the later items each move up one place.
    m_userData.append(new UserOutCanMessageData(this));
    emit dataChanged();
}

void UserOutCanMessage::reset(quint8 i)
{
    // Transmit ids start at 0x550 for the power module and at 0x650 otherwise, plus the index;
    // each data item is then reset through its own layout.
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
    RecordFields::store(this, OutMessageLayout, &record);
    // Both bounds keep the loop to items and record slots that exist.
    for (int k = 0; k < OutDataCount && k < m_userData.size(); ++k)
        m_userData.at(k)->toStruct(record.userData[k]);
}

void UserOutCanMessage::fromStruct(const CanOutMessageStruct &record)
{
    // Plain load rather than loadAndNotify: the data items notify for themselves, and a single
    // dataChanged follows once all fields are in.
    RecordFields::load(this, OutMessageLayout, &record);
    for (int k = 0; k < OutDataCount && k < m_userData.size(); ++k)
        m_userData.at(k)->fromStruct(record.userData[k]);
    emit dataChanged();
}

// ---------------------------------------------------------------- inputs

UserCanDigitalInput::UserCanDigitalInput(QObject *parent)
    : QObject(parent)
{
}

const RecordLayout &UserCanDigitalInput::fieldLayout()
{
    return DigitalInputLayout;
}

void UserCanDigitalInput::reset()
{
    RecordFields::reset(this, DigitalInputLayout);
}

void UserCanDigitalInput::toStruct(CanDigitalInputStruct &record) const
{
    RecordFields::store(this, DigitalInputLayout, &record);
}

void UserCanDigitalInput::fromStruct(const CanDigitalInputStruct &record)
{
    RecordFields::loadAndNotify(this, DigitalInputLayout, &record, &UserCanDigitalInput::dataChanged);
}

UserCanAnalogInput::UserCanAnalogInput(QObject *parent)
    : QObject(parent)
{
}

void UserCanAnalogInput::reset()
{
    RecordFields::reset(this, recordLayout());
}

// Each base method goes through recordLayout(); loadFields and storeFields take an untyped record,
// which must be of the record type that layout describes.
void UserCanAnalogInput::loadFields(const void *record)
{
    RecordFields::loadAndNotify(this, recordLayout(), record, &UserCanAnalogInput::dataChanged);
}

void UserCanAnalogInput::storeFields(void *record) const
{
    RecordFields::store(this, recordLayout(), record);
}

PdmUserCanAnalogInput::PdmUserCanAnalogInput(QObject *parent)
    : UserCanAnalogInput(parent)
{
}

const RecordLayout &PdmUserCanAnalogInput::fieldLayout()
{
    return PdmAnalogInputLayout;
}

VelmoUserCanAnalogInput::VelmoUserCanAnalogInput(QObject *parent)
    : UserCanAnalogInput(parent)
{
}

const RecordLayout &VelmoUserCanAnalogInput::fieldLayout()
{
    return VelmoAnalogInputLayout;
}
