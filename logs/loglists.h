#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <cstddef>

// The dash's log list and the local log files of the logs folder.

#pragma pack(push, 1)
// One record of the dash's LogsFileListData payload.
struct LogListEntry
{
    quint8 percent;       // fill level; 0 = empty log
    quint32 startSecs;    // seconds since 1970 on the dash's clock
    quint32 endSecs;
};
#pragma pack(pop)
static_assert(sizeof(LogListEntry) == 9, "log list record is 9 bytes");
static_assert(offsetof(LogListEntry, startSecs) == 1, "layout");
static_assert(offsetof(LogListEntry, endSecs) == 5, "layout");

namespace LogLists {

// Times below this (2017-06-30 19:43:28) are not set.
constexpr quint32 FirstValidTime = 1498851808;

// A LogsFileListData payload replaces the stored list only when it holds
// whole records (an empty payload included).
inline bool isAcceptedPayload(const QByteArray &payload) { return payload.size() % int(sizeof(LogListEntry)) == 0; }

// The device log list for the screens: one map per whole record, keys
// percent, startDate, startTime, endDate, endTime (UTC, "dd MMM", "hh:mm").
QVariantList logsFilesList(const QByteArray &payload);

// A path or file URL chosen by the user as a local path: file URLs through
// QUrl::toLocalFile(), anything else unchanged.
QString localPathFromUserPath(const QString &pathOrUrl);

// True when both name the same existing file.
bool isSameFile(const QString &a, const QString &b);

// Whether an export of the log at inputPath may write outputPath: never over
// the log itself (canonical paths compared), and only where nothing or a
// regular file stands (a folder, device, pipe or socket is refused).
enum class ExportTarget { Writable, TheLogItself, NotAFile };
ExportTarget checkExportTarget(const QString &inputPath, const QString &outputPath);

// The refusal of an export aimed at the log it reads.
inline QString sameFileText() { return QStringLiteral("Нельзя сохранить экспорт поверх самого лога"); }

} // namespace LogLists

// The logs folder: every writable "*.vlog" file (any letter case, hidden
// ones too, no links or folders) in the program's data folder.
class LocalLogsFolder
{
public:
    // Creates the folder with all its parents and stands on it. On failure
    // the folder is not usable (nothing is listed, imported or deleted) and
    // errorText() tells the user why.
    bool initLogsDir(const QString &dataFolderPath);
    bool isReady() const { return m_ready; }
    QString errorText() const { return m_error; }
    QString absolutePath() const { return m_ready ? m_dir.absolutePath() : QString(); }

    // One map per log file, newest modification first (equal times by
    // name): name, path, apath, size, date ("dd MMM hh:mm", local time of
    // creation, or of the last change where no creation time is kept).
    QVariantList localLogsFilesList();

    struct ImportResult
    {
        QString text;          // empty, or "<name>\n" when the name is already taken
        bool copied = false;   // the folder gained the file
        QString errorText;     // set when the copy failed
    };
    // Copies a log file (path or file URL) into the folder unless a file of
    // that name is there already.
    ImportResult importVlog(const QString &inputPath);

    // Removes a ".vlog" file that lies in the folder; anything else is
    // refused. True when a file was removed.
    bool deleteFileWithAbsolutePath(const QString &filename);

private:
    QDir m_dir;
    bool m_ready = false;
    QString m_error;
};
