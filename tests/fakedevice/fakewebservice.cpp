/*
 * Serves canned HTTP answers on a loopback port chosen by the system. Each accepted socket gets
 * its own buffer, shared with its readyRead handler; once the head and any Content-Length body are
 * in, the request is added to raw and seen, requested is emitted, and the answer comes from the
 * exact table, then the prefix table, else 404. The reply goes out at once or after delayMs, and a
 * socket deletes itself once disconnected.
 */
#include "fakewebservice.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

FakeWebService::FakeWebService(QObject *parent)
    : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &FakeWebService::onConnection);
}

bool FakeWebService::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

QUrl FakeWebService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
}

int FakeWebService::count(const QString &targetPrefix) const
{
    int n = 0;
    for (const QString &s : seen)
        n += s.startsWith(targetPrefix) ? 1 : 0;
    return n;
}

void FakeWebService::onConnection()
{
    // Loops so every connection queued before this slot runs is taken.
    while (QTcpSocket *s = server.nextPendingConnection()) {
        // The QPointer lets the handler and a delayed send notice a socket already deleted after
        // disconnecting.
        QPointer<QTcpSocket> sock(s);
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, sock, buffer] {
            if (!sock)
                return;
            *buffer += sock->readAll();
            const int end = int(buffer->indexOf("\r\n\r\n"));
            if (end < 0)
                return;
            qsizetype bodyLength = 0;
            for (const QByteArray &h : buffer->left(end).split('\n')) {
                if (h.toLower().startsWith("content-length:"))
                    bodyLength = h.mid(15).trimmed().toLongLong();
            }
            // Waits for the whole body; e.g. with the blank line at 100 and Content-Length 20, 124
            // bytes must be buffered.
            if (buffer->size() < end + 4 + bodyLength)
                return;
            const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            raw << buffer->left(end + 4 + bodyLength);
            buffer->clear();
            QString target = line.size() > 1 ? QString::fromUtf8(line.at(1)) : QString();
            if (target.startsWith(QLatin1Char('/')))
                target.remove(0, 1);
            seen << target;
            emit requested(target);

            Answer a;
            a.status = 404;
            if (answers.contains(target)) {
                a = answers.value(target);
            } else {
                // Prefix entries are consulted only when no exact target matches.
                for (auto it = prefixAnswers.constBegin(); it != prefixAnswers.constEnd(); ++it)
                    if (target.startsWith(it.key()))
                        a = it.value();
            }
            auto send = [sock, a] {
                if (!sock || a.silent)
                    return;
                QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status)
                    + (a.status == 200 ? " OK" : " Error") + "\r\n";
                if (a.announceLength)
                    head += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
                head += "Content-Type: application/octet-stream\r\n";
                // A complete answer of known length leaves the connection
                // open for the next request, as HTTP/1.1 servers do.
                const bool keepOpen = a.announceLength && !a.stall;
                // A stalled answer gets no Connection header and leaves the socket open after half
                // the body.
                if (!a.stall && !keepOpen)
                    head += "Connection: close\r\n";
                head += "\r\n";
                if (a.stall) {
                    sock->write(head + a.body.left(a.body.size() / 2));
                    sock->flush();
                    return;   // the rest never comes
                }
                sock->write(head + a.body);
                sock->flush();
                if (!keepOpen)
                    sock->disconnectFromHost();
            };
            // The timer's context is the socket, so a socket deleted before the delay ends gets no
            // answer.
            if (a.delayMs > 0)
                QTimer::singleShot(a.delayMs, sock, send);
            else
                send();
        });
    }
}
