#include "exporttarget.h"

#include <QFileInfo>

namespace ExportTarget {

bool isRegularFileOrAbsent(const QString &path)
{
    // exists() and isFile() follow links: a link to a regular file is one,
    // a dangling link names nothing yet.
    const QFileInfo target(path);
    return !target.exists() || target.isFile();
}

} // namespace ExportTarget
