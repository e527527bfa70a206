/*
 * Turns the dash's packed log list into maps for the screens, resolves user-chosen paths, and
 * manages the local logs folder. LocalLogsFolder must go through initLogsDir first: until that
 * succeeds, m_ready stays false, and listing, import and delete do nothing. Import and delete both
 * pass their input through localPathFromUserPath, so file URLs and plain paths are treated alike.
 * Delete accepts only files whose canonical folder is the logs folder.
 */
#include "loglists.h"

#include "exporttarget.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <cstring>

namespace LogLists {

QVariantList logsFilesList(const QByteArray &payload)
{
    QVariantList list;
    // The C locale keeps the month abbreviations the same whatever the system locale is.
    const QLocale c = QLocale::c();
    // Only whole 9-byte records count and a trailing remainder is dropped; for example, 20 bytes
    // give 2 records.
    const int count = int(payload.size() / qsizetype(sizeof(LogListEntry)));
    for (int i = 0; i < count; ++i) {
        LogListEntry e;
        // The record is copied out byte by byte because the packed record may be unaligned in the
        // payload; its fields are read in host byte order.
        std::memcpy(&e, payload.constData() + qsizetype(i) * qsizetype(sizeof(e)), sizeof(e));
        QString startDate, startTime, endDate, endTime;
        // If either time is unset, all four strings stay empty, while percent is still reported.
        if (e.startSecs >= FirstValidTime && e.endSecs >= FirstValidTime) {
            const QDateTime start = QDateTime::fromSecsSinceEpoch(e.startSecs, Qt::UTC);
            const QDateTime end = QDateTime::fromSecsSinceEpoch(e.endSecs, Qt::UTC);
            startDate = c.toString(start, QStringLiteral("dd MMM"));
            startTime = c.toString(start, QStringLiteral("hh:mm"));
            endDate = c.toString(end, QStringLiteral("dd MMM"));
            endTime = c.toString(end, QStringLiteral("hh:mm"));
        }
        QVariantMap m;
        m.insert(QStringLiteral("percent"), int(e.percent));
        m.insert(QStringLiteral("startDate"), startDate);
        m.insert(QStringLiteral("startTime"), startTime);
        m.insert(QStringLiteral("endDate"), endDate);
        m.insert(QStringLiteral("endTime"), endTime);
        list.append(m);
    }
    return list;
}

QString localPathFromUserPath(const QString &pathOrUrl)
{
    if (pathOrUrl.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(pathOrUrl).toLocalFile();
    return pathOrUrl;
}

bool isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // canonicalFilePath() is empty for a missing file, so two missing paths are never the same;
    // links and ".." are resolved before comparing.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

ExportTarget checkExportTarget(const QString &inputPath, const QString &outputPath)
{
    // This is checked first, so an output that is the log itself is reported as such rather than
    // as a writable regular file.
    if (isSameFile(inputPath, outputPath))
        return ExportTarget::TheLogItself;
    // The leading :: picks the ExportTarget namespace from exporttarget.h, not this namespace's
    // enum of the same name.
    if (!::ExportTarget::isRegularFileOrAbsent(outputPath))
        return ExportTarget::NotAFile;
    return ExportTarget::Writable;
}

} // namespace LogLists

bool LocalLogsFolder::initLogsDir(const QString &dataFolderPath)
{
    // State is reset first, so a failed re-initialisation leaves the folder unusable and keeps no
    // old directory.
    m_ready = false;
    m_error.clear();
    m_dir = QDir();
    m_dir.setFilter(QDir::Files | QDir::NoSymLinks | QDir::Writable | QDir::Hidden | QDir::NoDotAndDotDot);
    m_dir.setSorting(QDir::NoSort);
    m_dir.setNameFilters({QStringLiteral("*.vlog")});
    // An empty path fails at once; mkpath, which also creates parents, runs only when cd into an
    // existing folder fails.
    if (!dataFolderPath.isEmpty() && (m_dir.cd(dataFolderPath) || (QDir().mkpath(dataFolderPath) && m_dir.cd(dataFolderPath)))) {
        m_ready = true;
        return true;
    }
    m_error = QStringLiteral("Не удалось создать папку для логов\n") + dataFolderPath;
    return false;
}

QVariantList LocalLogsFolder::localLogsFilesList()
{
    QVariantList list;
    if (!m_ready)
        return list;
    // refresh() makes the listing read the disk again instead of reusing a cached entry list.
    m_dir.refresh();
    QFileInfoList entries = m_dir.entryInfoList();
    // QDir's own sorting is off; this stable sort puts the newest change first and breaks ties by
    // ascending file name.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        if (ta != tb)
            return ta > tb;
        return a.fileName() < b.fileName();
    });
    const QLocale c = QLocale::c();
    for (const QFileInfo &fi : qAsConst(entries)) {
        QDateTime born = fi.birthTime();
        if (!born.isValid())
            born = fi.lastModified();
        QVariantMap m;
        m.insert(QStringLiteral("name"), fi.fileName());
        m.insert(QStringLiteral("path"), fi.filePath());
        m.insert(QStringLiteral("apath"), fi.absoluteFilePath());
        m.insert(QStringLiteral("size"), qint64(fi.size()));
        m.insert(QStringLiteral("date"), c.toString(born.toLocalTime(), QStringLiteral("dd MMM hh:mm")));
        list.append(m);
    }
    return list;
}

LocalLogsFolder::ImportResult LocalLogsFolder::importVlog(const QString &inputPath)
{
    ImportResult result;
    const QString source = LogLists::localPathFromUserPath(inputPath);
    const QString name = QFileInfo(source).fileName();
    // An empty name, for example from a path ending in a slash, cannot be copied.
    if (!m_ready || name.isEmpty()) {
        result.errorText = QStringLiteral("Не удалось импортировать лог\n") + source;
        return result;
    }
    const QString target = m_dir.absolutePath() + QLatin1Char('/') + name;
    const QFileInfo targetInfo(target);
    // isSymLink() catches a dangling link that exists() reports as absent; a taken name is
    // reported through text, not as an error, and copied stays false.
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        result.text = name + QLatin1Char('\n');
        return result;
    }
    if (QFile::copy(source, target)) {
        result.copied = true;
    } else {
        result.errorText = QStringLiteral("Не удалось импортировать лог\n") + source;
    }
    return result;
}

bool LocalLogsFolder::deleteFileWithAbsolutePath(const QString &filename)
{
    if (!m_ready)
        return false;
    const QFileInfo fi(LogLists::localPathFromUserPath(filename));
    // Only regular files that are not links and have a "vlog" suffix, in any letter case, pass.
    if (!fi.isFile() || fi.isSymLink() || fi.suffix().compare(QLatin1String("vlog"), Qt::CaseInsensitive) != 0)
        return false;
    // The canonical folders must match, so files in subfolders or elsewhere are refused even when
    // the name and suffix fit.
    if (fi.absoluteDir().canonicalPath() != QDir(m_dir.absolutePath()).canonicalPath())
        return false;
    return QFile::remove(fi.absoluteFilePath());
}
