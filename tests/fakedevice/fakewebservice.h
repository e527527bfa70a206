#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A stand-in for the vendor's web service and main site on 127.0.0.1: a tiny
// HTTP/1.1 server that answers requests (a body announced by Content-Length is
// read whole first) from a table of paths (path plus
// query, exactly as the client sends them). Answers can be delayed, stalled
// after the headers, or refused with an HTTP error.
class FakeWebService : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        int delayMs = 0;          // wait before answering
        bool stall = false;       // send headers and half the body, then nothing
        bool announceLength = true;
        bool silent = false;      // take the request and never answer
    };

    explicit FakeWebService(QObject *parent = nullptr);
    bool listen();
    QUrl baseUrl() const;   // http://127.0.0.1:<port>/

    // Answer for a request target such as "app.php?ping" (no leading '/').
    // A target that is not in the table gets 404. With prefix matching the
    // first entry whose key starts the target answers.
    void setAnswer(const QString &target, const Answer &answer) { answers.insert(target, answer); }
    void setPrefixAnswer(const QString &prefix, const Answer &answer) { prefixAnswers.insert(prefix, answer); }
    void clear() { answers.clear(); prefixAnswers.clear(); }

    QStringList requests() const { return seen; }   // targets in arrival order
    // Whole requests (head and body) in arrival order.
    QList<QByteArray> rawRequests() const { return raw; }
    int count(const QString &targetPrefix) const;

signals:
    void requested(QString target);

private:
    void onConnection();
    QTcpServer server;
    QHash<QString, Answer> answers;
    QHash<QString, Answer> prefixAnswers;
    QStringList seen;
    QList<QByteArray> raw;
};
