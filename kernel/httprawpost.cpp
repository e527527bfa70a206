/*
 * Sends one url-encoded form as a hand-built HTTP/1.0 POST over a QTcpSocket and reports the
 * outcome through a RawHttpReply. The request from buildRequest is written once the socket
 * connects. Each read goes through appendRead into a buffer shared by the lambdas, and the first
 * complete header block ends the exchange with its parsed status and body. A disconnect, a socket
 * error, the timeout or an over-long reply ends it with -1 instead. A finished flag in the shared
 * state lets only the first of these emit.
 */
#include "httprawpost.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {
// The blank line that ends an HTTP header block.
const QByteArray HeaderEnd("\r\n\r\n");
}

QByteArray HttpRawPost::buildRequest(const QString &host, const QString &path, const QVariantMap &form)
{
    QUrlQuery query;
    for (auto it = form.constBegin(); it != form.constEnd(); ++it)   // keys ascending
        query.addQueryItem(it.key(), it.value().toString());
    // For a form {a: 1, b: 2} the body is "a=1&b=2".
    const QByteArray body = query.toString(QUrl::FullyEncoded).toUtf8();

    QByteArray req;
    // HTTP/1.0 with Connection: close lets the peer end the reply by closing the socket.
    req += "POST " + path.toUtf8() + " HTTP/1.0\r\n";
    req += "Host: " + host.toUtf8() + "\r\n";
    req += "Content-Type: application/x-www-form-urlencoded;charset=UTF-8\r\n";
    // The length is counted in bytes of the UTF-8 body, not in characters.
    req += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    req += "Connection: close\r\n";
    req += "\r\n";
    req += body;
    return req;
}

int HttpRawPost::parseStatus(const QByteArray &buffer)
{
    const int lineEnd = int(buffer.indexOf("\r\n"));
    // No CR LF yet, or an empty first line, gives -1; "HTTP/1.0 200 OK\r\n" splits into three
    // words, and the second, "200", gives 200.
    if (lineEnd <= 0)
        return -1;
    const QList<QByteArray> parts = buffer.left(lineEnd).split(' ');
    if (parts.size() < 2)
        return -1;
    return parts.at(1).toInt();   // not a number gives 0
}

QString HttpRawPost::replyBody(const QByteArray &buffer)
{
    const qsizetype at = buffer.indexOf(HeaderEnd);
    return at >= 0 ? QString::fromUtf8(buffer.mid(at + HeaderEnd.size())) : QString();
}

HttpRawPost::ReadState HttpRawPost::appendRead(QByteArray &buffer, QByteArrayView piece)
{
    // Because appends stop at the bound, the buffer never exceeds MaxReplySize; the qMax below
    // still guards a negative room.
    const qsizetype room = MaxReplySize - buffer.size();
    // The header end may straddle the previous read.
    const qsizetype searchFrom = qMax<qsizetype>(0, buffer.size() - (HeaderEnd.size() - 1));
    // Bytes past the bound are dropped, never kept.
    buffer.append(piece.first(qMin(piece.size(), qMax<qsizetype>(0, room))));
    if (buffer.indexOf(HeaderEnd, searchFrom) >= 0)
        return ReadState::HeaderComplete;
    return buffer.size() >= MaxReplySize ? ReadState::TooLong : ReadState::Incomplete;
}

QObject *HttpRawPost::postUrlEncoded(const QString &host, int port, const QString &path,
                                     const QVariantMap &form)
{
    // Five seconds when the caller gives no timeout.
    return postUrlEncoded(host, port, path, form, 5000);
}

QObject *HttpRawPost::postUrlEncoded(const QString &host, int port, const QString &path,
                                     const QVariantMap &form, int timeoutMs)
{
    // The socket and timer are children of the reply, so they live exactly as long as the reply
    // the caller receives.
    auto *reply = new RawHttpReply(this);
    auto *socket = new QTcpSocket(reply);
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);

    struct State
    {
        QByteArray buffer;
        bool finished = false;
    };
    // The state is shared by every lambda, so it outlives this call for as long as any connection
    // holds it.
    auto state = std::make_shared<State>();
    const QByteArray request = buildRequest(host, path, form);

    auto finish = [state, reply, socket, timer](int status) {
        // close() below can emit disconnected and call finish again; this guard keeps the emission
        // to one.
        if (state->finished)
            return;
        state->finished = true;
        timer->stop();
        if (socket->isOpen())
            socket->close();
        emit reply->finished(status, replyBody(state->buffer));
    };

    QObject::connect(socket, &QTcpSocket::connected, reply, [socket, request] {
        socket->write(request);
        socket->flush();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, reply, [state, socket, finish] {
        // The read happens before the finished check so late bytes are drained either way.
        const QByteArray piece = socket->readAll();
        if (state->finished)
            return;
        switch (appendRead(state->buffer, piece)) {
        case ReadState::HeaderComplete:
            finish(parseStatus(state->buffer));
            break;
        case ReadState::TooLong:
            finish(-1);
            break;
        case ReadState::Incomplete:
            break;
        }
    });
    // A peer that closes before its header block ends gives -1; after the header end this call
    // does nothing.
    QObject::connect(socket, &QTcpSocket::disconnected, reply, [finish] { finish(-1); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, reply, [finish] { finish(-1); });
    QObject::connect(timer, &QTimer::timeout, reply, [state, socket, finish] {
        if (state->finished)
            return;
        // abort drops the connection at once, without waiting for pending writes.
        socket->abort();
        finish(-1);
    });

    timer->start(timeoutMs);
    // The timer starts before connecting, so the timeout also covers a host that never answers.
    socket->connectToHost(host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return reply;
}
