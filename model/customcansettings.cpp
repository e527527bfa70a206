/*
 * Builds the user CAN tree of one device and copies it to and from the packed block records. The
 * base constructor creates fixed-length lists of child objects owned by the tree, and each derived
 * constructor adds that device's analog inputs. The edit calls check their indices, change the
 * children and then set hasChanges. writeBlock resets unused entries before storing every entry.
 * readBlock loads every entry and emits the tree's dataChanged() once at the end. Each list setter
 * hands the fixed length to assignFixedList and emits dataChanged() only when that call returns
 * true.
 */
#include "customcansettings.h"

#include "fixedlist.h"

#include <QDebug>
#include <type_traits>

using namespace CustomCan;


// Children get this tree as their QObject parent, so Qt deletes them with it. isPdm is passed on
// so that a message's reset picks the id base of the right device.
CustomCanSettingsBase::CustomCanSettingsBase(QObject *parent, quint8 isPdm)
    : QObject(parent)
    , m_isPdm(isPdm)
{
    for (int i = 0; i < InMessagesCount; ++i)
        m_canInMessages.append(new UserInCanMessage(this, isPdm));
    for (int j = 0; j < OutMessagesCount; ++j)
        m_canOutMessages.append(new UserOutCanMessage(this, isPdm));
    for (int d = 0; d < DigitalInputsCount; ++d)
        m_canDigitalInputs.append(new UserCanDigitalInput(this));
    // The mask list starts as InMessagesCount zeros, matching the block's mask array, so the index
    // loops in writeBlock and readBlock stay in range.
    m_canInMessagesFrameIdMask = QList<quint8>(InMessagesCount, 0);
}

// Nothing to free by hand: every child object has this tree as its parent.
CustomCanSettingsBase::~CustomCanSettingsBase() = default;

void CustomCanSettingsBase::setCanInMessages(const QList<UserInCanMessage *> &list)
{
    if (assignFixedList(m_canInMessages, list, InMessagesCount, "CAN settings: canInMessages"))
        emit dataChanged();
}

void CustomCanSettingsBase::setCanOutMessages(const QList<UserOutCanMessage *> &list)
{
    if (assignFixedList(m_canOutMessages, list, OutMessagesCount, "CAN settings: canOutMessages"))
        emit dataChanged();
}

void CustomCanSettingsBase::setCanDigitalInputs(const QList<UserCanDigitalInput *> &list)
{
    if (assignFixedList(m_canDigitalInputs, list, DigitalInputsCount, "CAN settings: canDigitalInputs"))
        emit dataChanged();
}

// The text argument labels the list in the call; the masks follow the same fixed-length rule as
// the object lists.
void CustomCanSettingsBase::setCanInMessagesFrameIdMask(const QList<quint8> &list)
{
    if (assignFixedList(m_canInMessagesFrameIdMask, list, InMessagesCount, "CAN settings: canInMessagesFrameIdMask"))
        emit dataChanged();
}

void CustomCanSettingsBase::setHasChanges(bool newValue)
{
    // Setting an unchanged value returns early, so hasChangesUpdated fires only on a real
    // transition.
    if (m_hasChanges == newValue)
        return;
    m_hasChanges = newValue;
    emit hasChangesUpdated(newValue);
}

namespace {

// Receive time-outs outside MinTimeoutMillis..MaxTimeoutMillis are replaced by
// DefaultTimeoutMillis in repairInMessageTimeouts.
constexpr quint16 MinTimeoutMillis = 100;
constexpr quint16 MaxTimeoutMillis = 60000;
constexpr quint16 DefaultTimeoutMillis = 2000;

// Shared by receive and transmit messages, which both offer reset(quint8), the enable and extended
// setters, canId and frameSize. Mode 1 masks the id with idLimit(1). For example, id 0x12345
// becomes 0x12345 & 0x7FF = 0x345.
template <typename Message>
bool applyIdMode(const QList<Message *> &messages, int index, int mode)
{
    // A rejected call changes nothing, so the callers do not set hasChanges for it.
    if (index < 0 || index >= messages.size() || mode < 0 || mode > 2)
        return false;
    Message *message = messages.at(index);
    if (mode == 0) {
        message->reset(quint8(index));
    } else {
        message->setIsMessageEnabled(true);
        message->setIsIdExtended(mode == 2);
        message->setCanId(message->canId() & CustomCanSettingsBase::idLimit(mode));
    }
    // This check also runs after a mode 0 reset, so a size of 0 or above 8 always ends as 8.
    if (message->frameSize() == 0 || message->frameSize() > 8)
        message->setFrameSize(8);
    return true;
}

} // namespace

bool CustomCanSettingsBase::chooseInMessageIdMode(int index, int mode)
{
    // hasChanges is set only after a successful apply.
    if (!applyIdMode(m_canInMessages, index, mode))
        return false;
    setHasChanges(true);
    return true;
}

bool CustomCanSettingsBase::chooseOutMessageIdMode(int index, int mode)
{
    if (!applyIdMode(m_canOutMessages, index, mode))
        return false;
    setHasChanges(true);
    return true;
}

bool CustomCanSettingsBase::removeOutMessageData(int index, int slot)
{
    // The slot bound comes from the message's current item list, and it is checked only after the
    // message index has been validated.
    if (index < 0 || index >= m_canOutMessages.size())
        return false;
    UserOutCanMessage *message = m_canOutMessages.at(index);
    if (slot < 0 || slot >= message->userData().size())
        return false;
    message->removeUserDataAt(slot);
    setHasChanges(true);
    return true;
}

void CustomCanSettingsBase::repairInMessageTimeouts()
{
    // hasChanges is not set here. Only the out-of-range values are rewritten.
    for (UserInCanMessage *message : std::as_const(m_canInMessages)) {
        if (message->timeoutMillis() < MinTimeoutMillis || message->timeoutMillis() > MaxTimeoutMillis)
            message->setTimeoutMillis(DefaultTimeoutMillis);
    }
}

bool CustomCanSettingsBase::messageInUse(quint8 index) const
{
    // index is unsigned, so only the upper bound needs a check. Indices 8..15, which the 4-bit
    // record fields can hold, count as not in use.
    return index < InMessagesCount && m_canInMessages.at(index)->isMessageEnabled();
}

// Both devices' blocks: receive messages, transmit messages, analog inputs,
// digital inputs and masks, in this order.
template <typename Block, typename Input>
void CustomCanSettingsBase::writeBlock(Block &block, const QList<Input *> &analogInputs)
{
    // A disabled message is reset before it is stored, so the block gets its defaults and the
    // object shows the same values as the record.
    for (int i = 0; i < InMessagesCount; ++i) {
        UserInCanMessage *message = m_canInMessages.at(i);
        if (!message->isMessageEnabled())
            message->reset(quint8(i));
        message->toStruct(block.canInMessages[i]);
    }
    for (int j = 0; j < OutMessagesCount; ++j) {
        UserOutCanMessage *message = m_canOutMessages.at(j);
        if (!message->isMessageEnabled())
            message->reset(quint8(j));
        message->toStruct(block.canOutMessages[j]);
    }
    // The count comes from the block's array extent: 16 for the power-module block and 64 for the
    // dash block. A shorter list leaves the remaining records untouched, and null entries are
    // skipped.
    constexpr int analogCount = int(std::extent_v<decltype(Block::canAnalogInputs)>);
    for (int a = 0; a < analogCount && a < analogInputs.size(); ++a) {
        Input *input = analogInputs.at(a);
        if (!input)
            continue;
        // Messages are handled first, so this check sees the enabled state the messages are
        // written with.
        if (!(messageInUse(input->canInMessageIndex()) && input->isInputEnabled()))
            input->reset();
        input->toStruct(block.canAnalogInputs[a]);
    }
    for (int d = 0; d < DigitalInputsCount; ++d) {
        UserCanDigitalInput *input = m_canDigitalInputs.at(d);
        if (!(messageInUse(input->canInMessageIndex()) && input->isInputEnabled()))
            input->reset();
        input->toStruct(block.canDigitalInputs[d]);
    }
    // Only the first InMessagesCount mask bytes and receive slots are written. The dash block's
    // slots 8..15 keep their contents.
    for (int i = 0; i < InMessagesCount; ++i)
        block.canInMessagesFrameIdMask[i] = m_canInMessagesFrameIdMask.at(i);
}

template <typename Block, typename Input>
void CustomCanSettingsBase::readBlock(const Block &block, const QList<Input *> &analogInputs)
{
    // Values are taken as stored, with no resets and no range checks. hasChanges is left alone.
    for (int i = 0; i < InMessagesCount; ++i)
        m_canInMessages.at(i)->fromStruct(block.canInMessages[i]);
    for (int j = 0; j < OutMessagesCount; ++j)
        m_canOutMessages.at(j)->fromStruct(block.canOutMessages[j]);
    constexpr int analogCount = int(std::extent_v<decltype(Block::canAnalogInputs)>);
    for (int a = 0; a < analogCount && a < analogInputs.size(); ++a) {
        if (analogInputs.at(a))
            analogInputs.at(a)->fromStruct(block.canAnalogInputs[a]);
    }
    for (int d = 0; d < DigitalInputsCount; ++d)
        m_canDigitalInputs.at(d)->fromStruct(block.canDigitalInputs[d]);
    for (int i = 0; i < InMessagesCount; ++i)
        m_canInMessagesFrameIdMask[i] = block.canInMessagesFrameIdMask[i];
    emit dataChanged();
}

// Thin wrappers that pick the block type for the writeBlock and readBlock templates.
void CustomCanSettingsBase::toPdmStruct(PdmCustomCanStruct &block,
                                        const QList<PdmUserCanAnalogInput *> &analogInputs)
{
    writeBlock(block, analogInputs);
}

void CustomCanSettingsBase::toVelmoStruct(VelmoCustomCanStruct &block,
                                          const QList<VelmoUserCanAnalogInput *> &analogInputs)
{
    writeBlock(block, analogInputs);
}

void CustomCanSettingsBase::fromPdmStruct(const PdmCustomCanStruct &block,
                                          const QList<PdmUserCanAnalogInput *> &analogInputs)
{
    readBlock(block, analogInputs);
}

void CustomCanSettingsBase::fromVelmoStruct(const VelmoCustomCanStruct &block,
                                            const QList<VelmoUserCanAnalogInput *> &analogInputs)
{
    readBlock(block, analogInputs);
}

// isPdm 1 selects the power-module id bases; its tree holds 16 analog inputs.
PdmCustomCanSettings::PdmCustomCanSettings(QObject *parent)
    : CustomCanSettingsBase(parent, 1)
{
    for (int a = 0; a < PdmAnalogInputsCount; ++a)
        m_canAnalogInputs.append(new PdmUserCanAnalogInput(this));
}

void PdmCustomCanSettings::setCanAnalogInputs(const QList<PdmUserCanAnalogInput *> &list)
{
    if (assignFixedList(m_canAnalogInputs, list, PdmAnalogInputsCount, "CAN settings: canAnalogInputs"))
        emit dataChanged();
}

// isPdm 0 selects the dash id bases; its tree holds 64 analog inputs.
VelmoCustomCanSettings::VelmoCustomCanSettings(QObject *parent)
    : CustomCanSettingsBase(parent, 0)
{
    for (int a = 0; a < VelmoAnalogInputsCount; ++a)
        m_canAnalogInputs.append(new VelmoUserCanAnalogInput(this));
}

void VelmoCustomCanSettings::setCanAnalogInputs(const QList<VelmoUserCanAnalogInput *> &list)
{
    if (assignFixedList(m_canAnalogInputs, list, VelmoAnalogInputsCount, "CAN settings: canAnalogInputs"))
        emit dataChanged();
}
