/*
 * Tests HttpRawPost: the exact request bytes it builds, how it reads the status and body of a
 * reply, and how it handles time-outs, refused connections, several replies at once, and a header
 * that never ends. TinyServer is a loopback server that buffers each connection until it holds the
 * header plus Content-Length bytes, records the request, then runs the scripted respond callback.
 * watch attaches a Result that counts finished signals and is freed with the reply. settled lets a
 * test wait until the reply's socket and timer are idle and then check that finished fired exactly
 * once.
 */
#include "httprawpost.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>

namespace {

// A loopback server that collects one request and answers it as scripted.
class TinyServer : public QObject
{
    Q_OBJECT
public:
    // Runs once a whole request is buffered; when it is left empty the connection is never
    // answered, which zeroTimeout relies on.
    std::function<void(QTcpSocket *, const QByteArray &)> respond;
    // Raw bytes of each complete request, in the order they arrived.
    QList<QByteArray> requests;

    TinyServer()
    {
        // Port 0 lets the system choose a free port; port() reports the one chosen.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                // One buffer per connection, on the heap so the readyRead lambda can share it; it
                // is deleted when the socket is destroyed.
                auto *buf = new QByteArray;
                connect(s, &QObject::destroyed, this, [buf] { delete buf; });
                connect(s, &QTcpSocket::readyRead, this, [this, s, buf] {
                    *buf += s->readAll();
                    // Nothing can be judged until the blank line that ends the header has arrived.
                    const int end = int(buf->indexOf("\r\n\r\n"));
                    if (end < 0)
                        return;
                    const QByteArray head = buf->left(end);
                    const int at = int(head.indexOf("Content-Length: "));
                    // The value starts 16 characters after "Content-Length: " and runs to the next
                    // CRLF, so "Content-Length: 52\r\n" gives mid(at + 16, 2), which is "52".
                    const int len = head.mid(at + 16, head.indexOf("\r\n", at) - at - 16).toInt();
                    // A whole request is the header, the 4-byte blank line and len body bytes;
                    // with end 120 and len 52 that is 176 bytes.
                    if (buf->size() < end + 4 + len)
                        return;
                    requests << *buf;
                    if (respond)
                        respond(s, *buf);
                });
            }
        });
    }
    quint16 port() const { return server.serverPort(); }

private:
    QTcpServer server;
};

struct Result
{
    int calls = 0;
    // Starts at 99, a status no case here expects, so a reply that never sets it fails every
    // status check.
    int status = 99;
    QString body;
};

// The Result lives exactly as long as the reply; the cast assumes every reply handed in is a
// RawHttpReply.
Result *watch(QObject *reply)
{
    auto *r = new Result;
    QObject::connect(reply, &QObject::destroyed, [r] { delete r; });
    QObject::connect(static_cast<RawHttpReply *>(reply), &RawHttpReply::finished, [r](int s, const QString &b) {
        ++r->calls;
        r->status = s;
        r->body = b;
    });
    return r;
}

// True once a reply can no longer report anything: its socket is closed and
// its time-out timer stopped.
bool settled(QObject *reply)
{
    // Takes the first QTcpSocket and QTimer children of the reply; if either is missing the reply
    // counts as not settled.
    const auto *socket = reply->findChild<QTcpSocket *>();
    const auto *timer = reply->findChild<QTimer *>();
    return socket && timer && socket->state() == QAbstractSocket::UnconnectedState && !timer->isActive();
}

} // namespace

class TestHttpRawPost : public QObject
{
    Q_OBJECT
private slots:
    void requestBytes();
    void responses_data();
    void responses();
    void bodyArrivingLaterIsIgnored();
    void closedWithoutAnswer();
    void zeroTimeout();
    void noServer();
    void twoCallsIndependent();
    void appendRead_data();
    void appendRead();
    void endlessHeaderGivenUp();
};

// Checks buildRequest byte for byte, then checks that the same bytes reach the server when
// postUrlEncoded sends them.
void TestHttpRawPost::requestBytes()
{
    QVariantMap form;
    form.insert("wifi_ap_ssid", QString::fromUtf8("Мой car"));
    form.insert("b", 2);
    form.insert("a", "x&y=z");
    // QVariantMap keeps its keys sorted, hence a, b, wifi_ap_ssid; '&' and '=' inside a value
    // become %26 and %3D, and the Cyrillic text is percent-encoded UTF-8.
    const QByteArray body = "a=x%26y%3Dz&b=2&wifi_ap_ssid=%D0%9C%D0%BE%D0%B9%20car";
    const QByteArray expected = "POST /timeout.htm HTTP/1.0\r\n"
                                "Host: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded;charset=UTF-8\r\n"
                                "Content-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    QCOMPARE(HttpRawPost::buildRequest("127.0.0.1", "/timeout.htm", form), expected);

    // And those are exactly the bytes that go over the socket.
    TinyServer server;
    server.respond = [](QTcpSocket *s, const QByteArray &) { s->write("HTTP/1.0 200 OK\r\n\r\n"); };
    HttpRawPost post;
    // No time-out argument, so the default is used.
    Result *r = watch(post.postUrlEncoded("127.0.0.1", server.port(), "/timeout.htm", form));
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first(), expected);
}

// The status is the number after the first space of the first line: 0 when that text is not a
// number, -1 when the line has no space or is empty. The body is whatever follows the blank line.
void TestHttpRawPost::responses_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::newRow("ok in one piece") << QByteArray("HTTP/1.0 200 OK\r\nServer: dev\r\n\r\nOK") << 200 << "OK";
    QTest::newRow("not found") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n") << 404 << "";
    QTest::newRow("no number") << QByteArray("HTTP/1.0 OK\r\n\r\nx") << 0 << "x";
    QTest::newRow("no space") << QByteArray("HTTPOK\r\n\r\n") << -1 << "";
    QTest::newRow("empty first line") << QByteArray("\r\n\r\nbody") << -1 << "body";
}

void TestHttpRawPost::responses()
{
    QFETCH(QByteArray, response);
    QFETCH(int, status);
    QFETCH(QString, body);
    TinyServer server;
    server.respond = [response](QTcpSocket *s, const QByteArray &) {
        s->write(response);
        s->flush();
    };
    HttpRawPost post;
    QObject *reply = post.postUrlEncoded("127.0.0.1", server.port(), "/timeout.htm", {{"k", "v"}}, 5000);
    Result *r = watch(reply);
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(r->status, status);
    QCOMPARE(r->body, body);
    // After the report, wait until the reply winds down, then confirm that no second finished was
    // emitted.
    QTRY_VERIFY_WITH_TIMEOUT(settled(reply), 30000);
    QCOMPARE(r->calls, 1);
}

void TestHttpRawPost::bodyArrivingLaterIsIgnored()
{
    TinyServer server;
    bool secondSent = false;
    server.respond = [&secondSent](QTcpSocket *s, const QByteArray &) {
        s->write("HTTP/1.0 200 OK\r\n\r\nfirst");
        s->flush();
        // Parenting the timer to the socket keeps the lambda from running after the socket is
        // gone.
        QTimer::singleShot(100, s, [s, &secondSent] {
            s->write("-second");
            s->disconnectFromHost();
            secondSent = true;
        });
    };
    HttpRawPost post;
    QObject *reply = post.postUrlEncoded("127.0.0.1", server.port(), "/", {});
    Result *r = watch(reply);
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(r->status, 200);
    // The reply may report as soon as the header ends, so the body may hold any prefix of "first",
    // but never the later "-second".
    QVERIFY(r->body == "first" || r->body.isEmpty() || QString("first").startsWith(r->body));
    QTRY_VERIFY_WITH_TIMEOUT(secondSent, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(settled(reply), 30000);
    QCOMPARE(r->calls, 1);
}

void TestHttpRawPost::closedWithoutAnswer()
{
    TinyServer server;
    // Closing without writing anything must give status -1 and a null body.
    server.respond = [](QTcpSocket *s, const QByteArray &) { s->close(); };
    HttpRawPost post;
    QObject *reply = post.postUrlEncoded("127.0.0.1", server.port(), "/", {});
    Result *r = watch(reply);
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(r->status, -1);
    QCOMPARE(r->body, QString());
    QTRY_VERIFY_WITH_TIMEOUT(settled(reply), 30000);
    QCOMPARE(r->calls, 1);
}

// A time-out of 0 against a server that never answers must still produce exactly one finished,
// with -1.
void TestHttpRawPost::zeroTimeout()
{
    TinyServer server;   // never answers
    HttpRawPost post;
    Result *r = watch(post.postUrlEncoded("127.0.0.1", server.port(), "/", {}, 0));
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(r->status, -1);
}

void TestHttpRawPost::noServer()
{
    // A port that was just bound and released, so nothing is listening on it when the post
    // connects.
    quint16 freePort;
    {
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        freePort = s.serverPort();
    }
    HttpRawPost post;
    QObject *reply = post.postUrlEncoded("127.0.0.1", freePort, "/", {}, 3000);
    Result *r = watch(reply);
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 30000);
    QCOMPARE(r->status, -1);
    QTRY_VERIFY_WITH_TIMEOUT(settled(reply), 30000);
    QCOMPARE(r->calls, 1);
}

void TestHttpRawPost::twoCallsIndependent()
{
    TinyServer server;
    server.respond = [](QTcpSocket *s, const QByteArray &req) {
        s->write(req.contains("n=1") ? "HTTP/1.0 201 A\r\n\r\none" : "HTTP/1.0 202 B\r\n\r\ntwo");
    };
    HttpRawPost post;
    QObject *a = post.postUrlEncoded("127.0.0.1", server.port(), "/", {{"n", 1}});
    QObject *b = post.postUrlEncoded("127.0.0.1", server.port(), "/", {{"n", 2}});
    QVERIFY(a != b);
    // Replies are children of the HttpRawPost that created them.
    QCOMPARE(a->parent(), &post);
    Result *ra = watch(a);
    Result *rb = watch(b);
    // Each reply gets the answer the server chose from its own n value, so the two requests never
    // mix.
    QTRY_COMPARE_WITH_TIMEOUT(ra->calls, 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(rb->calls, 1, 30000);
    QCOMPARE(ra->status, 201);
    QCOMPARE(ra->body, QStringLiteral("one"));
    QCOMPARE(rb->status, 202);
    QCOMPARE(rb->body, QStringLiteral("two"));
}

// kept is the buffer size after every piece has been appended. While no header end has been seen,
// all bytes are kept up to MaxReplySize, and reaching that size gives TooLong. In "one read past
// the bound" the buffer is cut to the bound before the blank line would be found. In "end just
// inside the bound" the blank line fits, but the body is cut at the bound.
void TestHttpRawPost::appendRead_data()
{
    using State = HttpRawPost::ReadState;
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<int>("state");
    QTest::addColumn<qsizetype>("kept");
    const QByteArray head = "HTTP/1.0 200 OK\r\n";
    // head is 17 bytes, so all 23 bytes of head plus "\r\nbody" are kept.
    QTest::newRow("one piece") << QByteArrayList{head + "\r\nbody"} << int(State::HeaderComplete) << head.size() + 6;
    QTest::newRow("end split over reads") << QByteArrayList{head + "\r", "\nbo"} << int(State::HeaderComplete)
                                          << head.size() + 4;
    QTest::newRow("end in single bytes") << QByteArrayList{head.left(head.size() - 1), "\n", "\r", "\n"}
                                         << int(State::HeaderComplete) << head.size() + 2;
    QTest::newRow("no end yet") << QByteArrayList{head, "Server: x"} << int(State::Incomplete) << head.size() + 9;
    const QByteArray filler(HttpRawPost::MaxReplySize - head.size(), 'x');
    QTest::newRow("full without an end") << QByteArrayList{head, filler} << int(State::TooLong)
                                         << HttpRawPost::MaxReplySize;
    QTest::newRow("one read past the bound") << QByteArrayList{head + filler + "\r\n\r\n"} << int(State::TooLong)
                                             << HttpRawPost::MaxReplySize;
    QTest::newRow("end just inside the bound")
        << QByteArrayList{head + filler.left(filler.size() - 4), "\r\n\r\nbody"} << int(State::HeaderComplete)
        << HttpRawPost::MaxReplySize;
}

void TestHttpRawPost::appendRead()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(int, state);
    QFETCH(qsizetype, kept);
    QByteArray buffer;
    HttpRawPost::ReadState last = HttpRawPost::ReadState::Incomplete;
    for (const QByteArray &piece : pieces) {
        // Every piece except the last must leave the state Incomplete; no piece is appended after
        // a final state.
        QCOMPARE(int(last), int(HttpRawPost::ReadState::Incomplete));
        last = HttpRawPost::appendRead(buffer, piece);
    }
    QCOMPARE(int(last), state);
    QCOMPARE(buffer.size(), kept);
}

void TestHttpRawPost::endlessHeaderGivenUp()
{
    // A peer that streams without ever ending its header block is given up
    // on once the reply is too long for the page, long before the time-out,
    // and the gathered reply stays within the bound.
    TinyServer server;
    server.respond = [](QTcpSocket *s, const QByteArray &) {
        s->write("HTTP/1.0 200 OK\r\n");
        // The pump is parented to the socket, so it stops when the socket is destroyed.
        auto *pump = new QTimer(s);
        QObject::connect(pump, &QTimer::timeout, s, [s] {
            // At most about 64 KiB is left queued, so the sender never piles up unbounded output.
            if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 65536)
                s->write(QByteArray(16 * 1024, 'x'));
        });
        // An interval of 0 fires on every pass of the event loop.
        pump->start(0);
    };
    HttpRawPost post;
    // A one-day time-out means only the size bound can end this reply, which is why the status
    // must be -1 and the body null.
    QObject *reply = post.postUrlEncoded("127.0.0.1", server.port(), "/", {}, 24 * 3600 * 1000);
    Result *r = watch(reply);
    QTRY_COMPARE_WITH_TIMEOUT(r->calls, 1, 60000);
    QCOMPARE(r->status, -1);
    QCOMPARE(r->body, QString());
    QTRY_VERIFY_WITH_TIMEOUT(settled(reply), 30000);
    QCOMPARE(r->calls, 1);
}

QTEST_MAIN(TestHttpRawPost)
#include "tst_httprawpost.moc"
