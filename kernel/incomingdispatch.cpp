/*
 * Routes commands by code and, optionally, by sender, and data messages by type. Sender-bound
 * command entries are prepended and any-sender entries appended, so the first match in list order
 * wins. A data type has one handler.
 */
#include "incomingdispatch.h"

void IncomingDispatch::addCommand(quint8 command, CommandHandler handler, int sender)
{
    QList<CommandEntry> &entries = commands[command];
    // Two entries for the same sender: the later one is prepended and wins.
    if (sender == AnySender)
        entries.append(CommandEntry{sender, std::move(handler)});
    else
        entries.prepend(CommandEntry{sender, std::move(handler)});
}

void IncomingDispatch::addData(quint8 type, DataHandler handler)
{
    // insert replaces any handler already set for this type.
    dataTypes.insert(type, std::move(handler));
}

bool IncomingDispatch::command(const Frame::FrameHeader &header) const
{
    // The hook runs even when no entry takes the command.
    if (before)
        before(header);
    const auto it = commands.constFind(header.dataOrCommand);
    if (it == commands.cend())
        return false;
    for (const CommandEntry &e : *it) {
        if (e.sender == AnySender || e.sender == header.senderModelId) {
            e.handler(header);
            return true;
        }
    }
    return false;
}

bool IncomingDispatch::data(const QByteArray &payload, quint8 type, quint32 parameter, quint8 extraByte) const
{
    const auto it = dataTypes.constFind(type);
    if (it == dataTypes.cend()) {
        if (unknownData)
            unknownData(type);
        return false;
    }
    (*it)(payload, parameter, extraByte);
    return true;
}
