#pragma once

#include <QObject>
#include <QString>

// One message of the device protocol as seen by the debug formatter.
struct MessageRecord
{
    quint8 action = 0;          // ActionTypes
    quint8 dataOrCommand = 0;   // CommandsEnum or MessageDataTypes
    quint32 parameter = 0;
    quint32 parameter1 = 0;
    quint8 sender = 0;          // DeviceModelId
    quint32 senderSerial = 0;
    quint8 receiver = 0;        // DeviceModelId
    quint32 receiverSerial = 0;
};

// Small stateless text helpers.
class Tools : public QObject
{
    Q_OBJECT
public:
    explicit Tools(QObject *parent = nullptr) : QObject(parent) {}

    // Russian (Cyrillic) letters to plain Latin, for column and channel names
    // of log exports. Other characters are kept. Thread-safe.
    static QString transliterate(const QString &text);
    // Key name of value in the VelmoEnums enumeration enumName; empty when
    // either is unknown.
    static QString enumValueName(const QString &enumName, quint8 value);
    // One debug line describing a protocol message.
    static QString messageToString(const MessageRecord &m);
};
