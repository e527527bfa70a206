#include "storeleftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace StoreLeftovers {

namespace {

// Removes a lock file Qt cannot read: it names nobody, and Qt would take it
// over only once it is old enough. A readable one names its process, and
// Qt itself takes over the lock of one that no longer runs.
bool removeUnreadableLock(const QString &lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return false;
    qint64 pid = 0;
    QString host, app;
    QLockFile lock(lockPath);
    return !lock.getLockInfo(&pid, &host, &app) && QFile::remove(lockPath);
}

constexpr int RandomLetters = 6;

} // namespace

bool isSaveTemporaryName(const QString &storeName, const QString &name)
{
    if (name.size() != storeName.size() + 1 + RandomLetters || !name.startsWith(storeName)
        || name.at(storeName.size()) != QLatin1Char('.'))
        return false;
    const QString tail = name.right(RandomLetters);
    int upper = 0;
    for (const QChar c : tail) {
        const char l = c.toLatin1();
        if (!((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z')))
            return false;
        upper += l <= 'Z' ? 1 : 0;
    }
    const bool capitalised = upper == 1 && tail.at(0).isUpper();
    return !(upper == 0 || upper == RandomLetters || capitalised);
}

QStringList remove(const QString &storeFile, const QDateTime &started)
{
    QStringList removed;
    const QFileInfo store(storeFile);
    if (store.fileName().isEmpty())
        return removed;

    // The guard of a take-over goes first: while it stands, Qt waits for it
    // to grow stale before it takes over the lock itself.
    const QString lockPath = storeFile + QStringLiteral(".lock");
    for (const QString &path : {lockPath + QStringLiteral(".rmlock"), lockPath}) {
        if (removeUnreadableLock(path))
            removed << path;
    }

    const QDateTime before = started.isValid() ? started : QDateTime::currentDateTime();
    const QDir folder = store.absoluteDir();
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!isSaveTemporaryName(store.fileName(), entry.fileName()) || entry.lastModified() >= before)
            continue;
        if (QFile::remove(entry.filePath()))
            removed << entry.filePath();
    }
    return removed;
}

} // namespace StoreLeftovers
