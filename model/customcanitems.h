#pragma once

#include "customcanstruct.h"
#include "notifyingproperty.h"
#include "recordfields.h"

#include <QList>
#include <QObject>
#include <QString>

// The elements of a user CAN tree: receive and transmit messages, the data
// items of a transmit message and the inputs decoded from received frames.
// Every property write that changes a value emits dataChanged(). reset()
// never emits: its caller refreshes the view. toStruct() writes the object
// into its block record (reserved bits and bytes keep what they held);
// fromStruct() takes the record's values as stored and emits dataChanged()
// once.

class UserInCanMessage : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint32, canId, setCanId, dataChanged)
    NOTIFYING_PROPERTY(quint8, frameIdPosition, setFrameIdPosition, dataChanged)
    NOTIFYING_PROPERTY(bool, isMessageEnabled, setIsMessageEnabled, dataChanged)
    NOTIFYING_PROPERTY(bool, isIdExtended, setIsIdExtended, dataChanged)
    NOTIFYING_PROPERTY(bool, isFrameSet, setIsFrameSet, dataChanged)
    NOTIFYING_PROPERTY(quint8, frameSize, setFrameSize, dataChanged)
    NOTIFYING_PROPERTY(quint16, timeoutMillis, setTimeoutMillis, dataChanged)

public:
    explicit UserInCanMessage(QObject *parent = nullptr, quint8 isPdm = 0);

    quint8 isPdm() const { return m_isPdm; }

    void toStruct(CanInMessageStruct &record) const;
    void fromStruct(const CanInMessageStruct &record);
    static const RecordLayout &fieldLayout();

public slots:
    // Defaults of receive message i: id 0x500 + i (power module) or
    // 0x600 + i (dash), disabled, 8 bytes, 2000 ms timeout.
    void reset(quint8 i);
    // "0x<HEX>(<decimal>)", e.g. "0x500(1280)".
    QString getCanIdStr() const;

signals:
    void dataChanged();

private:
    quint8 m_isPdm = 0;
};

class UserOutCanMessageData : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint8, inChannelType, setInChannelType, dataChanged)
    NOTIFYING_PROPERTY(quint8, inChannel, setInChannel, dataChanged)
    NOTIFYING_PROPERTY(quint8, dataSize, setDataSize, dataChanged)
    NOTIFYING_PROPERTY(quint8, dataByteIndex, setDataByteIndex, dataChanged)
    NOTIFYING_PROPERTY(quint8, dataBitIndex, setDataBitIndex, dataChanged)
    NOTIFYING_PROPERTY(quint8, configBits, setConfigBits, dataChanged)
    NOTIFYING_PROPERTY(bool, isSignedValue, setIsSignedValue, dataChanged)
    NOTIFYING_PROPERTY(bool, isSwapBytes, setIsSwapBytes, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueOffset, setDataValueOffset, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueMultiplier, setDataValueMultiplier, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueDivider, setDataValueDivider, dataChanged)
    NOTIFYING_PROPERTY(qint16, constantData, setConstantData, dataChanged)

public:
    explicit UserOutCanMessageData(QObject *parent = nullptr);

    void toStruct(CanOutDataStruct &record) const;
    void fromStruct(const CanOutDataStruct &record);
    static const RecordLayout &fieldLayout();

public slots:
    void reset();

signals:
    void dataChanged();
};

class UserOutCanMessage : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint32, canId, setCanId, dataChanged)
    NOTIFYING_PROPERTY(bool, isMessageEnabled, setIsMessageEnabled, dataChanged)
    NOTIFYING_PROPERTY(bool, isIdExtended, setIsIdExtended, dataChanged)
    NOTIFYING_PROPERTY(quint8, frameSize, setFrameSize, dataChanged)
    NOTIFYING_PROPERTY(quint16, rateMillis, setRateMillis, dataChanged)
    Q_PROPERTY(QList<UserOutCanMessageData *> userData READ userData WRITE setUserData NOTIFY dataChanged)

public:
    explicit UserOutCanMessage(QObject *parent = nullptr, quint8 isPdm = 0);

    quint8 isPdm() const { return m_isPdm; }
    QList<UserOutCanMessageData *> userData() const { return m_userData; }
    // Takes a list of exactly 16 items; any other list is refused.
    void setUserData(const QList<UserOutCanMessageData *> &list);

    void toStruct(CanOutMessageStruct &record) const;
    void fromStruct(const CanOutMessageStruct &record);
    static const RecordLayout &fieldLayout();

public slots:
    // Removes item index, moves the ones behind it up and appends a zeroed
    // item, so that the list keeps 16 items. Emits dataChanged() once.
    void removeUserDataAt(int index);
    // Defaults of transmit message i: id 0x550 + i (power module) or
    // 0x650 + i (dash), disabled, 8 bytes, 100 ms, all items zeroed.
    void reset(quint8 i);

signals:
    void dataChanged();

private:
    quint8 m_isPdm = 0;
    QList<UserOutCanMessageData *> m_userData;
};

class UserCanDigitalInput : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(QString, inputName, setInputName, dataChanged)
    NOTIFYING_PROPERTY(quint8, canInMessageIndex, setCanInMessageIndex, dataChanged)
    NOTIFYING_PROPERTY(bool, isInputEnabled, setIsInputEnabled, dataChanged)
    NOTIFYING_PROPERTY(bool, isSetupByMask, setIsSetupByMask, dataChanged)
    NOTIFYING_PROPERTY(bool, isResetOnTimeout, setIsResetOnTimeout, dataChanged)
    NOTIFYING_PROPERTY(bool, isSetOnTimeout, setIsSetOnTimeout, dataChanged)
    NOTIFYING_PROPERTY(quint8, frameId, setFrameId, dataChanged)
    NOTIFYING_PROPERTY(quint8, dataMask, setDataMask, dataChanged)
    NOTIFYING_PROPERTY(quint8, dataByteIndex, setDataByteIndex, dataChanged)

public:
    explicit UserCanDigitalInput(QObject *parent = nullptr);

    void toStruct(CanDigitalInputStruct &record) const;
    void fromStruct(const CanDigitalInputStruct &record);
    static const RecordLayout &fieldLayout();

public slots:
    void reset();

signals:
    void dataChanged();
};

// The fields the two devices' CAN analog inputs share: where the value
// sits in a received frame and how it is scaled. Each device's record packs
// them its own way; its record table says how.
class UserCanAnalogInput : public QObject
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint8, dataByteIndex, setDataByteIndex, dataChanged)
    NOTIFYING_PROPERTY(quint8, frameId, setFrameId, dataChanged)
    NOTIFYING_PROPERTY(bool, isInputEnabled, setIsInputEnabled, dataChanged)
    NOTIFYING_PROPERTY(bool, isSetupByMask, setIsSetupByMask, dataChanged)
    NOTIFYING_PROPERTY(bool, isSetValueOnTimeout, setIsSetValueOnTimeout, dataChanged)
    NOTIFYING_PROPERTY(bool, isSwapBytes, setIsSwapBytes, dataChanged)
    NOTIFYING_PROPERTY(bool, isSignedValue, setIsSignedValue, dataChanged)
    NOTIFYING_PROPERTY(bool, isSize16Bit, setIsSize16Bit, dataChanged)
    NOTIFYING_PROPERTY(quint8, canInMessageIndex, setCanInMessageIndex, dataChanged)
    NOTIFYING_PROPERTY(quint16, dataMask, setDataMask, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueOnTimeout, setDataValueOnTimeout, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueOffset, setDataValueOffset, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueMultiplier, setDataValueMultiplier, dataChanged)
    NOTIFYING_PROPERTY(qint16, dataValueDivider, setDataValueDivider, dataChanged)

public slots:
    // Every field to its reset value in the device's record table.
    void reset();

signals:
    void dataChanged();

protected:
    explicit UserCanAnalogInput(QObject *parent);
    virtual const RecordLayout &recordLayout() const = 0;
    void loadFields(const void *record);
    void storeFields(void *record) const;
};

// The power module's: a name, and multiplier and divider 1 after reset.
class PdmUserCanAnalogInput : public UserCanAnalogInput
{
    Q_OBJECT
    NOTIFYING_PROPERTY(QString, inputName, setInputName, dataChanged)

public:
    explicit PdmUserCanAnalogInput(QObject *parent = nullptr);

    void toStruct(PdmCanAnalogInputStruct &record) const { storeFields(&record); }
    void fromStruct(const PdmCanAnalogInputStruct &record) { loadFields(&record); }
    static const RecordLayout &fieldLayout();

protected:
    const RecordLayout &recordLayout() const override { return fieldLayout(); }
};

// The dash's: the channel it feeds, its sensor and calibration table.
class VelmoUserCanAnalogInput : public UserCanAnalogInput
{
    Q_OBJECT
    NOTIFYING_PROPERTY(quint8, inChannelType, setInChannelType, dataChanged)
    NOTIFYING_PROPERTY(quint8, inChannel, setInChannel, dataChanged)
    NOTIFYING_PROPERTY(quint8, destinationSensId, setDestinationSensId, dataChanged)
    NOTIFYING_PROPERTY(quint8, analogTableId, setAnalogTableId, dataChanged)

public:
    explicit VelmoUserCanAnalogInput(QObject *parent = nullptr);

    void toStruct(VelmoCanAnalogInputStruct &record) const { storeFields(&record); }
    void fromStruct(const VelmoCanAnalogInputStruct &record) { loadFields(&record); }
    static const RecordLayout &fieldLayout();

protected:
    const RecordLayout &recordLayout() const override { return fieldLayout(); }
};
