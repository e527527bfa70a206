#pragma once

#include "customcanitems.h"
#include "customcanstruct.h"

#include <QList>
#include <QObject>

// The user CAN configuration of one device as editable objects: 8 receive
// and 8 transmit messages, 32 digital inputs and the receive masks, plus
// the device's own numeric inputs in the derived classes. The lists keep
// their lengths for the whole life of the tree; a write of a list of another
// length is refused.
class CustomCanSettingsBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<UserInCanMessage *> canInMessages READ canInMessages WRITE setCanInMessages NOTIFY dataChanged)
    Q_PROPERTY(QList<UserOutCanMessage *> canOutMessages READ canOutMessages WRITE setCanOutMessages NOTIFY dataChanged)
    Q_PROPERTY(QList<UserCanDigitalInput *> canDigitalInputs READ canDigitalInputs WRITE setCanDigitalInputs NOTIFY dataChanged)
    Q_PROPERTY(QList<quint8> canInMessagesFrameIdMask READ canInMessagesFrameIdMask WRITE setCanInMessagesFrameIdMask NOTIFY dataChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges WRITE setHasChanges NOTIFY hasChangesUpdated)

public:
    // The largest id of a message in the standard (mode 1) and extended
    // (mode 2) frame formats.
    static constexpr quint32 StandardIdMax = 0x7FF;
    static constexpr quint32 ExtendedIdMax = 0x1FFFFFFF;
    static constexpr quint32 idLimit(int mode) { return mode == 1 ? StandardIdMax : ExtendedIdMax; }

    explicit CustomCanSettingsBase(QObject *parent = nullptr, quint8 isPdm = 0);
    ~CustomCanSettingsBase() override;

    QList<UserInCanMessage *> canInMessages() const { return m_canInMessages; }
    void setCanInMessages(const QList<UserInCanMessage *> &list);
    QList<UserOutCanMessage *> canOutMessages() const { return m_canOutMessages; }
    void setCanOutMessages(const QList<UserOutCanMessage *> &list);
    QList<UserCanDigitalInput *> canDigitalInputs() const { return m_canDigitalInputs; }
    void setCanDigitalInputs(const QList<UserCanDigitalInput *> &list);
    QList<quint8> canInMessagesFrameIdMask() const { return m_canInMessagesFrameIdMask; }
    void setCanInMessagesFrameIdMask(const QList<quint8> &list);
    quint8 isPdm() const { return m_isPdm; }
    bool hasChanges() const { return m_hasChanges; }
    void setHasChanges(bool newValue);

    // The user's choice of a message's id format (0 not used, 1 standard,
    // 2 extended) for receive or transmit message index: "not used" restores
    // the message's defaults (reset() does not emit: the caller refreshes
    // its view), a format enables the message with its id cut to the
    // format's width. A frame size the size list cannot show becomes 8. The
    // tree is marked changed. False for an index or a mode out of range.
    Q_INVOKABLE bool chooseInMessageIdMode(int index, int mode);
    Q_INVOKABLE bool chooseOutMessageIdMode(int index, int mode);
    // Receive time-outs outside 100..60000 ms become 2000 ms, as the receive
    // list shows them. A repair of what is shown, not an edit: the change
    // flag is left alone.
    Q_INVOKABLE void repairInMessageTimeouts();
    // Deletes data item slot of transmit message index (the items behind it
    // move up, see UserOutCanMessage::removeUserDataAt) and marks the tree
    // changed. False for an index or slot out of range.
    Q_INVOKABLE bool removeOutMessageData(int index, int slot);

    // Block writers. Disabled messages and inputs that are not in use (their
    // message index out of range, their message disabled, or themselves
    // disabled) are reset in the objects first, without signals. Reserved
    // bytes and bits, and the dash block's receive slots 8-15, keep their
    // contents.
    void toPdmStruct(PdmCustomCanStruct &block, const QList<PdmUserCanAnalogInput *> &analogInputs);
    void toVelmoStruct(VelmoCustomCanStruct &block, const QList<VelmoUserCanAnalogInput *> &analogInputs);
    // Block readers: take every value as stored, emit each object's
    // dataChanged() and finally the tree's own. hasChanges is not touched.
    void fromPdmStruct(const PdmCustomCanStruct &block, const QList<PdmUserCanAnalogInput *> &analogInputs);
    void fromVelmoStruct(const VelmoCustomCanStruct &block, const QList<VelmoUserCanAnalogInput *> &analogInputs);

signals:
    void dataChanged();
    void hasChangesUpdated(bool newValue);

private:
    // Whether an input that refers to receive message index may be used.
    bool messageInUse(quint8 index) const;
    template <typename Block, typename Input>
    void writeBlock(Block &block, const QList<Input *> &analogInputs);
    template <typename Block, typename Input>
    void readBlock(const Block &block, const QList<Input *> &analogInputs);

    QList<UserInCanMessage *> m_canInMessages;
    QList<UserOutCanMessage *> m_canOutMessages;
    QList<UserCanDigitalInput *> m_canDigitalInputs;
    QList<quint8> m_canInMessagesFrameIdMask;
    quint8 m_isPdm = 0;
    bool m_hasChanges = false;
};

class PdmCustomCanSettings : public CustomCanSettingsBase
{
    Q_OBJECT
    Q_PROPERTY(QList<PdmUserCanAnalogInput *> canAnalogInputs READ canAnalogInputs WRITE setCanAnalogInputs NOTIFY dataChanged)

public:
    explicit PdmCustomCanSettings(QObject *parent = nullptr);

    QList<PdmUserCanAnalogInput *> canAnalogInputs() const { return m_canAnalogInputs; }
    void setCanAnalogInputs(const QList<PdmUserCanAnalogInput *> &list);

private:
    QList<PdmUserCanAnalogInput *> m_canAnalogInputs;
};

class VelmoCustomCanSettings : public CustomCanSettingsBase
{
    Q_OBJECT
    Q_PROPERTY(QList<VelmoUserCanAnalogInput *> canAnalogInputs READ canAnalogInputs WRITE setCanAnalogInputs NOTIFY dataChanged)

public:
    explicit VelmoCustomCanSettings(QObject *parent = nullptr);

    QList<VelmoUserCanAnalogInput *> canAnalogInputs() const { return m_canAnalogInputs; }
    void setCanAnalogInputs(const QList<VelmoUserCanAnalogInput *> &list);

private:
    QList<VelmoUserCanAnalogInput *> m_canAnalogInputs;
};
