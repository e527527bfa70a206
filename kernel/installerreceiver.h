#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The body of the client installer's download as its reply hands it over:
// the length the headers announce, then the body in pieces. It is kept in
// memory up to a bound, so a reply that claims or sends more than any
// installer is given up on at once, and it counts as whole only when it is
// not empty and exactly as long as announced (when announced).
class InstallerReceiver
{
public:
    // Larger than any installer the site offers.
    static constexpr qint64 MaxSize = qint64(256) << 20;

    explicit InstallerReceiver(qint64 limit = MaxSize) : m_limit(limit) {}

    // The reply's Content-Length (negative: none). False when the reply
    // announces more than the bound; the download is then given up on.
    bool announce(qint64 length);
    // One piece of the body. False, and the body dropped, once the body
    // runs over the bound or over the announced length.
    bool append(const QByteArray &piece);
    // Whether the body received so far is a whole installer.
    bool isWhole() const;
    // The body received so far.
    const QByteArray &body() const { return m_body; }
    bool failed() const { return m_failed; }

private:
    void fail();

    qint64 m_limit;
    qint64 m_announced = -1;
    QByteArray m_body;
    bool m_failed = false;
};

// Writes a whole installer to path, replacing what the file held (an
// existing file is truncated in place, so a file reserved for the download
// keeps its owner-only permissions). On any failure the file is removed:
// no empty or cut installer is left behind.
bool saveInstaller(const QString &path, const QByteArray &body);
