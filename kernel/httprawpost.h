#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QVariantMap>

// Reply of one raw form post: emits finished(status, body) exactly once.
// status is the number of the response's status line, or -1 when no usable
// response arrived; body is what followed the header block when the header
// end arrived.
class RawHttpReply : public QObject
{
    Q_OBJECT
public:
    explicit RawHttpReply(QObject *parent = nullptr) : QObject(parent) {}
signals:
    void finished(int status, QString body);
};

// Posts a url-encoded form to the device's small web page with a hand-built
// HTTP/1.0 request over a plain TCP socket.
class HttpRawPost : public QObject
{
    Q_OBJECT
public:
    explicit HttpRawPost(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QObject *postUrlEncoded(const QString &host, int port, const QString &path,
                                        const QVariantMap &form, int timeoutMs);
    Q_INVOKABLE QObject *postUrlEncoded(const QString &host, int port, const QString &path,
                                        const QVariantMap &form);

    // The request bytes that postUrlEncoded sends.
    static QByteArray buildRequest(const QString &host, const QString &path, const QVariantMap &form);
    // Status number of a response header block (text before the first CR LF).
    static int parseStatus(const QByteArray &buffer);
    // What follows the header block of a response, empty while its end has
    // not arrived.
    static QString replyBody(const QByteArray &buffer);

    // The device's page answers in a few hundred bytes; a peer that sends
    // more than this before its header block ends is given up on.
    static constexpr qsizetype MaxReplySize = 64 * 1024;
    enum class ReadState { Incomplete, HeaderComplete, TooLong };
    // Adds one socket read to the reply gathered so far (never beyond
    // MaxReplySize) and says whether the header block is complete, the
    // reply has grown too long without one, or more is needed.
    static ReadState appendRead(QByteArray &buffer, QByteArrayView piece);
};
