#pragma once

#include "framecodec.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A stand-in for the dash or the power module on 127.0.0.1 (ephemeral port)
// that speaks the real frame protocol through the product's own codec. It
// records every frame the client sends and answers as a test scripts it.
class FakeDevice : public QObject
{
    Q_OBJECT
public:
    enum class Role {
        Dash,       // sender 0; data frames carry the 1372-byte filler
        PowerModule, // sender 4
        PowerModuleBoot // sender 5
    };

    // How the next frame sent through sendData()/sendCommand() goes wrong.
    enum class Fault {
        None,
        NoAnswer,          // the frame is not sent at all
        BadHeaderCrc,      // header CRC off by one bit
        BadPayloadCrc,     // payload altered after the header was sealed
        Truncated,         // the frame is cut in half and nothing follows
        StallMidPayload,   // half the frame now, the rest after stallMs
        CloseMidTransfer,  // half the frame, then the connection is closed
        Flood,             // the frame is sent ten times in one write
        RandomBytes,       // garbage bytes in front of the frame
    };
    Q_ENUM(Fault)

    struct Received
    {
        Frame::FrameHeader header;
        QByteArray payload;
        bool isCommand() const { return header.action == 1; }
    };

    explicit FakeDevice(Role role = Role::Dash, QObject *parent = nullptr);

    bool listen(quint16 port = 0);       // on 127.0.0.1 only; 0: any free port
    quint16 port() const { return server.serverPort(); }
    bool hasClient() const { return client && client->state() == QAbstractSocket::ConnectedState; }

    Role role() const { return devRole; }
    void setRole(Role r) { devRole = r; }
    quint8 senderId() const;

    void setFault(Fault f) { nextFault = f; }    // applies to the next frame only
    void setStallMs(int ms) { stallMs = ms; }
    // How many stalled rests (StallMidPayload) have been sent.
    int stalledRestsSent() const { return stalledRests; }

    void sendCommand(quint8 command, quint32 parameter, quint8 extraByte = 0);
    void sendCommand(const Frame::FrameHeader &header);   // header as given (sealed by caller)
    void sendData(quint8 type, quint32 parameter, const QByteArray &payload, quint8 extraByte = 0);
    void sendRaw(const QByteArray &bytes);
    void closeClient();

    // Every frame received, in order; cleared by clearReceived().
    const QList<Received> &received() const { return frames; }
    void clearReceived() { frames.clear(); }
    // Non-frame bytes received (boot-loader text lines).
    QByteArray receivedText() const { return text; }

    // Called for every frame received, after it is recorded.
    std::function<void(const Received &)> onFrame;
    // While set, every received byte goes here instead of the frame reader
    // (a boot loader that takes raw lines and packets).
    std::function<void(const QByteArray &)> onRawBytes;

signals:
    void clientConnected();
    void frameReceived();
    void textReceived();

private:
    void onNewConnection();
    void onReadyRead();
    void deliver(QByteArray bytes);

    QTcpServer server;
    QPointer<QTcpSocket> client;
    Role devRole;
    Fault nextFault = Fault::None;
    int stallMs = 3500;
    int stalledRests = 0;
    QByteArray inbox;
    QList<Received> frames;
    QByteArray text;
};
