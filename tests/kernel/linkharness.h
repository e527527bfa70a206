#pragma once

// Test harness of the device link: a switchable port in front of the fake
// device (so a test can make the device vanish and come back on the one
// address the program knows), and a recorder of what the link hands to the
// kernel.

#include "dashimage.h"
#include "devicelink.h"
#include "endpoints.h"
#include "fakedevice.h"
#include "velmoenums.h"

#include <QHostAddress>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The port's own debug lines (off unless a test turns them on).
inline const QLoggingCategory &lcDevicePort()
{
    static const QLoggingCategory category("velmo.test.port", QtInfoMsg);
    return category;
}

// Listens on a fixed loopback port and pipes every connection to the fake
// device. setUp(false) refuses new connections and drops the open ones.
class DevicePort : public QObject
{
public:
    explicit DevicePort(FakeDevice *device, QObject *parent = nullptr)
        : QObject(parent), fake(device)
    {
        connect(&server, &QTcpServer::newConnection, this, &DevicePort::onNewConnection);
    }

    bool listen(quint16 port = 0)
    {
        if (!server.listen(QHostAddress::LocalHost, port))
            return false;
        fixedPort = server.serverPort();
        return true;
    }
    quint16 port() const { return fixedPort; }

    void setUp(bool up)
    {
        if (up) {
            if (!server.isListening())
                server.listen(QHostAddress::LocalHost, fixedPort);
            return;
        }
        server.close();
        dropAll();
    }
    bool isUp() const { return server.isListening(); }

    void dropAll()
    {
        for (auto &p : pipes) {
            if (p.outer)
                p.outer->abort();
            if (p.inner)
                p.inner->abort();
        }
        pipes.clear();
    }

private:
    struct Pipe
    {
        QPointer<QTcpSocket> outer;
        QPointer<QTcpSocket> inner;
    };

    void onNewConnection()
    {
        while (QTcpSocket *outer = server.nextPendingConnection()) {
            qCDebug(lcDevicePort) << "connection from port" << outer->peerPort();
            auto *inner = new QTcpSocket(outer);
            Pipe p{outer, inner};
            connect(outer, &QTcpSocket::readyRead, inner, [outer, inner] {
                if (inner->state() == QAbstractSocket::ConnectedState)
                    inner->write(outer->readAll());
            });
            connect(inner, &QTcpSocket::connected, outer, [outer, inner] {
                qCDebug(lcDevicePort) << "piped to the device from port" << inner->localPort();
                inner->write(outer->readAll());
            });
            connect(inner, &QTcpSocket::readyRead, outer, [outer, inner] { outer->write(inner->readAll()); });
            connect(inner, &QTcpSocket::disconnected, outer, [outer] {
                qCDebug(lcDevicePort) << "device gone for the client on port" << outer->peerPort();
                outer->disconnectFromHost();
            });
            connect(outer, &QTcpSocket::disconnected, outer, [outer, inner] {
                qCDebug(lcDevicePort) << "client on port" << outer->peerPort() << "gone";
                inner->disconnectFromHost();
                outer->deleteLater();
            });
            inner->connectToHost(QHostAddress::LocalHost, fake->port());
            pipes.append(p);
        }
    }

    FakeDevice *fake;
    QTcpServer server;
    quint16 fixedPort = 0;
    QList<Pipe> pipes;
};

// What the link handed to the kernel.
struct LinkRecorder
{
    struct Data
    {
        QByteArray payload;
        quint8 type;
        quint32 parameter;
        quint8 extraByte;
    };
    QList<Frame::FrameHeader> commands;
    QList<Data> data;
    QList<QByteArray> bootChunks;
    int logChunksBad = 0;
    int logTransfersStarted = 0;
    // (action, dataOrCommand) of every frame the link built to send, in order.
    QList<QPair<quint8, quint8>> built;

    // Test-side state the link reads.
    quint8 deviceId = VelmoEnums::Device_Velmo7;
    bool active = true;
    bool pdmRealtime = false;
    quint32 logBytes = 0;
    bool logTimer = false;
    // Bring the link online when the device answers KeepOnline (what the
    // kernel's command handler does).
    bool goOnlineOnKeepOnline = true;

    void attach(DeviceLink &link)
    {
        DeviceLink::Hooks h;
        DeviceLink *l = &link;
        h.incomingCommand = [this, l](const Frame::FrameHeader &hd) {
            commands.append(hd);
            if (goOnlineOnKeepOnline && hd.dataOrCommand == VelmoEnums::KeepOnline)
                l->setVelmoStatus(VelmoEnums::VelmoOnline);
        };
        h.incomingData = [this](const QByteArray &p, quint8 t, quint32 prm, quint8 x) {
            data.append(Data{p, t, prm, x});
        };
        h.bootloaderChunk = [this](const QByteArray &c) { bootChunks.append(c); };
        h.applicationActive = [this] { return active; };
        h.isMobile = [] { return false; };
        h.deviceId = [this] { return deviceId; };
        h.pdmRealtimeModeOn = [this] { return pdmRealtime; };
        h.logBytesHeld = [this] { return logBytes; };
        h.logTimerActive = [this] { return logTimer; };
        h.logTransferRequested = [this](quint32) { ++logTransfersStarted; };
        h.outgoingContext = [this](quint8 action, quint8 code) {
            built.append({action, code});
            OutgoingFrame::Context c;
            c.dashImage = QByteArray(DashImage::Size, char(0x11));
            c.pdmImage = QByteArray(PdmImage::ImageSize, char(0x22));
            return c;
        };
        link.setHooks(h);
        QObject::connect(&link, &DeviceLink::logPayloadChecksumBad, &link, [this] { ++logChunksBad; });
    }
};

// Frame bytes as a device of the given sender writes them.
inline QByteArray deviceDataFrame(quint8 sender, quint8 type, quint32 parameter, const QByteArray &payload)
{
    QByteArray bytes = Frame::toBytes(Frame::dataHeader(type, parameter, sender, payload));
    if (sender == VelmoEnums::Device_Velmo7)
        bytes += QByteArray(Frame::DashFillerSize, char(0x68));   // filler full of start bytes
    return bytes + payload;
}

inline QByteArray deviceCommandFrame(quint8 sender, quint8 command, quint32 parameter, quint8 extra = 0)
{
    return Frame::toBytes(Frame::commandHeader(command, parameter, sender, extra));
}

inline QByteArray patternBytes(int n, int seed)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + seed * 7 + (i >> 3)) & 0xFF);
    return b;
}

// Data frames of this type the fake device received, in order.
inline QList<FakeDevice::Received> dataFrames(const FakeDevice &fake, quint8 type)
{
    QList<FakeDevice::Received> frames;
    for (const auto &r : fake.received())
        if (!r.isCommand() && r.header.dataOrCommand == type)
            frames << r;
    return frames;
}

// Frames the fake device received that are commands with this code.
inline int countCommands(const FakeDevice &fake, quint8 code)
{
    int n = 0;
    for (const auto &r : fake.received())
        if (r.isCommand() && r.header.dataOrCommand == code)
            ++n;
    return n;
}
