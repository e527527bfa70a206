#include "storeleftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace StoreLeftovers {

QStringList remove(const QString &storeFile)
{
    QStringList removed;
    const QFileInfo store(storeFile);
    if (store.fileName().isEmpty())
        return removed;

    // A lock file Qt can read names its process, and Qt itself takes over
    // the lock of one that no longer runs. An empty or unreadable one names
    // nobody: with no other instance running, it is a leftover.
    const QString lockPath = storeFile + QStringLiteral(".lock");
    if (QFileInfo::exists(lockPath)) {
        qint64 pid = 0;
        QString host, app;
        QLockFile lock(lockPath);
        if (!lock.getLockInfo(&pid, &host, &app) && QFile::remove(lockPath))
            removed << lockPath;
    }

    // Temporary files of the store's saves: its name and six random letters.
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(store.fileName())));
    const QDir folder = store.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}

} // namespace StoreLeftovers
