/*
 * Turns folder paths from VelmoFiles into local-file URLs for the dialogs, and falls back to the
 * start folder when a remembered folder is gone.
 */
#include "fileplaces.h"

#include "velmofiles.h"

#include <QFileInfo>

FilePlaces::FilePlaces(QObject *parent) : QObject(parent) {}

QUrl FilePlaces::startFolder() const
{
    return QUrl::fromLocalFile(VelmoFiles::startFolder());
}

QUrl FilePlaces::existingFolder(const QString &remembered) const
{
    const QString path = VelmoFiles::localPath(remembered);
    // An empty path, or a path that is not a directory now, gives the start folder instead.
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return QUrl::fromLocalFile(path);
    return startFolder();
}
