/*
 * Plays one device end of a TCP link on localhost for tests. onReadyRead splits bytes from the
 * client into Frame records, which are kept in frames and passed to onFrame, and stray bytes,
 * which go to text. Setting onRawBytes bypasses this parsing. Outgoing commands and data are built
 * with the frame codec and pass through deliver, which applies the pending Fault to the next send
 * only.
 */
#include "fakedevice.h"

#include <QRandomGenerator>
#include <QTimer>

FakeDevice::FakeDevice(Role role, QObject *parent)
    : QObject(parent)
    , devRole(role)
{
    connect(&server, &QTcpServer::newConnection, this, &FakeDevice::onNewConnection);
}

bool FakeDevice::listen(quint16 port)
{
    return server.listen(QHostAddress::LocalHost, port);
}

// Sender id that each role puts in its headers; the trailing return covers a value outside the
// enum.
quint8 FakeDevice::senderId() const
{
    switch (devRole) {
    case Role::Dash: return 0;
    case Role::PowerModule: return 4;
    case Role::PowerModuleBoot: return 5;
    }
    return 0;
}

void FakeDevice::onNewConnection()
{
    // A newer connection replaces the current client, and the inbox is cleared so bytes from the
    // old peer never join the new stream.
    while (QTcpSocket *s = server.nextPendingConnection()) {
        if (client)
            client->deleteLater();
        client = s;
        inbox.clear();
        connect(s, &QTcpSocket::readyRead, this, &FakeDevice::onReadyRead);
        emit clientConnected();
    }
}

void FakeDevice::onReadyRead()
{
    if (!client)
        return;
    // Anything still buffered from frame parsing is handed over first, so no bytes are lost when
    // raw mode starts.
    if (onRawBytes) {
        const QByteArray bytes = inbox + client->readAll();
        inbox.clear();
        onRawBytes(bytes);
        return;
    }
    inbox += client->readAll();
    for (;;) {
        const int start = int(inbox.indexOf(char(Frame::StartByte)));
        if (start < 0) {
            if (!inbox.isEmpty()) {
                text += inbox;
                inbox.clear();
                emit textReceived();
            }
            return;
        }
        // Bytes ahead of a start byte are text, e.g. a log line sent before a frame.
        if (start > 0) {
            text += inbox.left(start);
            inbox.remove(0, start);
            emit textReceived();
        }
        // A start byte with under 88 bytes after it may be an incomplete header, so it is kept
        // until more arrives.
        if (inbox.size() < Frame::HeaderSize)
            return;
        const QByteArray head = inbox.left(Frame::HeaderSize);
        if (!Frame::isValidHeader(head)) {
            // Not a frame start: keep the byte as text and look further on.
            text += inbox.left(1);
            inbox.remove(0, 1);
            continue;
        }
        const Frame::FrameHeader h = Frame::fromBytes(head);
        // Only data frames (action 0) are followed by dataLength payload bytes; a command is the
        // header alone.
        const qsizetype total = Frame::HeaderSize + (h.action == 0 ? qsizetype(h.dataLength) : 0);
        if (inbox.size() < total)
            return;
        Received r{h, inbox.mid(Frame::HeaderSize, total - Frame::HeaderSize)};
        inbox.remove(0, total);
        frames.append(r);
        // onFrame runs before frameReceived is emitted.
        if (onFrame)
            onFrame(r);
        emit frameReceived();
    }
}

void FakeDevice::sendCommand(quint8 command, quint32 parameter, quint8 extraByte)
{
    sendCommand(Frame::commandHeader(command, parameter, senderId(), extraByte));
}

void FakeDevice::sendCommand(const Frame::FrameHeader &header)
{
    deliver(Frame::toBytes(header));
}

void FakeDevice::sendData(quint8 type, quint32 parameter, const QByteArray &payload, quint8 extraByte)
{
    Frame::FrameHeader h = Frame::dataHeader(type, parameter, senderId(), payload);
    // extraByte is changed after dataHeader built the header, and sealHeader is then applied to
    // the changed header before it is serialised.
    h.extraByte = extraByte;
    Frame::sealHeader(h);
    QByteArray bytes = Frame::toBytes(h);
    // A dash sends DashFillerSize bytes of 0x55 between header and payload.
    if (devRole == Role::Dash)
        bytes += QByteArray(Frame::DashFillerSize, char(0x55));
    bytes += payload;
    deliver(bytes);
}

void FakeDevice::sendRaw(const QByteArray &bytes)
{
    if (hasClient()) {
        client->write(bytes);
        client->flush();
    }
}

void FakeDevice::closeClient()
{
    if (client)
        client->disconnectFromHost();
}

void FakeDevice::deliver(QByteArray bytes)
{
    // The fault is cleared before it is used, so it affects only this send and the sends after it
    // are normal.
    const Fault fault = nextFault;
    nextFault = Fault::None;
    switch (fault) {
    case Fault::None:
        sendRaw(bytes);
        break;
    case Fault::NoAnswer:
        break;
    case Fault::BadHeaderCrc:
        // Byte 84 is the first byte of the header CRC, so the header no longer validates.
        bytes[84] = char(bytes[84] ^ 0x01);
        sendRaw(bytes);
        break;
    case Fault::BadPayloadCrc:
        // Only frames with a payload are altered; a bare header goes out unchanged.
        if (bytes.size() > Frame::HeaderSize)
            bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x5A);
        sendRaw(bytes);
        break;
    case Fault::Truncated:
        // An 88-byte command arrives as 44 bytes and never completes.
        sendRaw(bytes.left(bytes.size() / 2));
        break;
    case Fault::StallMidPayload: {
        const int half = int(bytes.size() / 2);
        sendRaw(bytes.left(half));
        const QByteArray rest = bytes.mid(half);
        // The rest follows stallMs later; stalledRests lets a test see that it went out.
        QTimer::singleShot(stallMs, this, [this, rest] {
            sendRaw(rest);
            ++stalledRests;
        });
        break;
    }
    case Fault::CloseMidTransfer:
        sendRaw(bytes.left(bytes.size() / 2));
        closeClient();
        break;
    case Fault::Flood: {
        QByteArray many;
        for (int i = 0; i < 10; ++i)
            many += bytes;
        sendRaw(many);
        break;
    }
    case Fault::RandomBytes: {
        QByteArray junk(97, Qt::Uninitialized);
        for (auto &c : junk) {
            c = char(QRandomGenerator::global()->bounded(256));
            // The junk never holds a start byte, so the receiver treats it as noise, never as a
            // frame start.
            if (c == char(Frame::StartByte))
                c = 0;
        }
        sendRaw(junk + bytes);
        break;
    }
    }
}
