/*
 * Collects an installer body in memory, failing for good once it exceeds the limit or the
 * announced length; saveInstaller writes it out.
 */
#include "installerreceiver.h"

#include <QFile>
#include <QFileInfo>

bool InstallerReceiver::announce(qint64 length)
{
    if (m_failed)
        return false;
    // An announcement is refused when it is over the limit or already shorter than the body
    // received.
    if (length > m_limit || (length >= 0 && m_body.size() > length)) {
        fail();
        return false;
    }
    m_announced = length < 0 ? -1 : length;
    return true;
}

bool InstallerReceiver::append(const QByteArray &piece)
{
    if (m_failed)
        return false;
    // The sum is taken in qint64, so it cannot wrap around near the bound.
    const qint64 total = qint64(m_body.size()) + piece.size();
    if (total > m_limit || (m_announced >= 0 && total > m_announced)) {
        fail();
        return false;
    }
    m_body.append(piece);
    return true;
}

bool InstallerReceiver::isWhole() const
{
    // Announced 100 with 100 bytes received is whole; with no announcement, any non-empty body is.
    return !m_failed && !m_body.isEmpty() && (m_announced < 0 || m_announced == m_body.size());
}

void InstallerReceiver::fail()
{
    m_failed = true;
    // The body is replaced, not just flagged, so its memory is released.
    m_body = QByteArray();
}

bool saveInstaller(const QString &path, const QByteArray &body)
{
    if (path.isEmpty() || body.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool written = file.write(body) == body.size();
    // flush runs even after a short write, and either failure counts.
    written = file.flush() && written;
    file.close();
    // A short write (disk full) is no installer; only a plain file is
    // ever removed.
    if (!written && QFileInfo(path).isFile())
        file.remove();
    return written;
}
