#pragma once

#include "framecodec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <functional>

// The table that routes every command and data message a device sends to
// the handler of its area. A command may be routed by its sender too: an
// entry for one sender wins over the entry for any sender.
class IncomingDispatch
{
public:
    using CommandHandler = std::function<void(const Frame::FrameHeader &)>;
    using DataHandler = std::function<void(const QByteArray &payload, quint32 parameter, quint8 extraByte)>;
    using UnknownDataHandler = std::function<void(quint8 type)>;

    static constexpr int AnySender = -1;

    void addCommand(quint8 command, CommandHandler handler, int sender = AnySender);
    void addData(quint8 type, DataHandler handler);
    // Runs before the handler of every command, known or not.
    void setBeforeCommand(CommandHandler handler) { before = std::move(handler); }
    // Runs for a data message no entry takes.
    void setUnknownData(UnknownDataHandler handler) { unknownData = std::move(handler); }

    // False when no entry took the message.
    bool command(const Frame::FrameHeader &header) const;
    bool data(const QByteArray &payload, quint8 type, quint32 parameter, quint8 extraByte) const;

private:
    struct CommandEntry
    {
        int sender;
        CommandHandler handler;
    };
    QHash<quint8, QList<CommandEntry>> commands;   // sender-bound entries first
    QHash<quint8, DataHandler> dataTypes;
    CommandHandler before;
    UnknownDataHandler unknownData;
};
