/*
 * Runs log exports on the global thread pool. startFormat picks a job for each format: CSV or gzip
 * CSV, a plain copy of the vlog, or LD through the injected m_ld. start then queues the job and
 * keeps its future in m_jobs. Jobs report through a LogReporter whose callbacks emit this object's
 * signals, so waitForDone, which the destructor also calls, blocks until every kept job has
 * finished. The public entry points turn user paths into local paths, or build a target in the
 * mobile folder, before calling startFormat.
 */
#include "logexportjobs.h"

#include "loglists.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

int copyVlogFile(const QString &inputPath, const QString &outputPath, const LogReporter &report)
{
    const QString failed = QStringLiteral("Не удалось скопировать лог\n") + outputPath;
    // The target is checked before anything is opened, so a refused export creates no file.
    switch (LogLists::checkExportTarget(inputPath, outputPath)) {
    case LogLists::ExportTarget::TheLogItself:
        report.fail(LogLists::sameFileText());
        return 0;
    case LogLists::ExportTarget::NotAFile:
        report.fail(failed);
        return 0;
    case LogLists::ExportTarget::Writable:
        break;
    }
    QFile in(inputPath);
    if (!in.open(QIODevice::ReadOnly)) {
        report.fail(failed);
        return 0;
    }
    // The previous file at outputPath is replaced only by a complete copy.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly)) {
        report.fail(failed);
        return 0;
    }
    constexpr qint64 Piece = 1 << 20;
    QByteArray buf(Piece, Qt::Uninitialized);
    const qint64 total = in.size();
    qint64 done = 0;
    quint32 lastProgress = 1;
    bool ok = true;
    while (ok) {
        const qint64 n = in.read(buf.data(), Piece);
        // A negative read is an error; zero means the end of the input.
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        ok = out.write(buf.constData(), n) == n;
        done += n;
        // Percentages are capped at 100, and only changes between 1 and 99 are reported. A 3 MiB
        // log read in 1 MiB pieces reports 33 and then 66.
        const quint32 p = total > 0 ? quint32(qMin<qint64>(100, done * 100 / total)) : 0;
        if (p != 0 && p != 100 && p != lastProgress) {
            report.progress(p);
            lastProgress = p;
        }
    }
    // After cancelWriting, commit fails, so the old file stays and the failure is reported.
    if (!ok)
        out.cancelWriting();
    if (!ok || !out.commit()) {
        report.fail(failed);
        return 0;
    }
    report.exported(outputPath);
    return 1;
}

LogExportJobs::LogExportJobs(QObject *parent) : QObject(parent) {}

LogExportJobs::~LogExportJobs()
{
    waitForDone();
}

QString LogExportJobs::invalidNameText(const QString &name)
{
    return QStringLiteral("Упс, чтото пошло не так. Не допустимое имя файла ") + name;
}

QString LogExportJobs::noFolderAccessText()
{
    return QStringLiteral("Упс, кажется у приложения недостаточно привелегий. Разрешите доступ к памяти в "
                          "настройках ОС, для того чтобы успешно сохранить");
}

LogReporter LogExportJobs::reporter()
{
    LogReporter r;
    r.progressMoving = [this](quint32 p) { emit progressMoving(p); };
    r.hideBusy = [this] { emit hideBusy(); };
    r.showInfoMessage = [this](const QString &text) { emit showInfoMessage(text); };
    return r;
}

void LogExportJobs::waitForDone()
{
    for (QFuture<int> &f : m_jobs)
        f.waitForFinished();
    m_jobs.clear();
}

void LogExportJobs::start(std::function<int()> job)
{
    // Finished futures are pruned before each new job, so m_jobs holds only jobs that may still be
    // running.
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(), [](const QFuture<int> &f) { return f.isFinished(); }),
                 m_jobs.end());
    m_jobs.append(QtConcurrent::run(QThreadPool::globalInstance(), std::move(job)));
}

void LogExportJobs::startFormat(const QString &inputPath, const QString &outputPath, int format)
{
    // The reporter and every value the lambdas capture are copied here, so the job keeps working
    // on its own copies.
    const LogReporter report = reporter();
    switch (format) {
    case Format_Csv:
    case Format_CsvGzip: {
        // Names and flags are copied here, on the GUI thread, so the job
        // uses one consistent set while the user goes on editing.
        const CsvExportNames names = m_names ? m_names() : CsvExportNames();
        const LogRecordSizes sizes = m_sizes;
        const bool compress = format == Format_CsvGzip;
        start([=] { return convertVlogToCsv(inputPath, outputPath, compress, names, sizes, report); });
        break;
    }
    case Format_Vlog:
        start([=] { return copyVlogFile(inputPath, outputPath, report); });
        break;
    case Format_Ld:
        // Without an LD exporter nothing starts and no message is shown; an unknown format is
        // ignored in the same way.
        if (m_ld) {
            const LdExporter ld = m_ld;
            start([=] { return ld(inputPath, outputPath, report); });
        }
        break;
    default:
        break;
    }
}

QString LogExportJobs::withFormatSuffix(const QString &path, int format)
{
    // Any suffix already present is kept even when it does not match the format, so "run.txt"
    // stays as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    switch (format) {
    case Format_Csv:
    case Format_CsvGzip:
        return path + QStringLiteral(".csv");
    case Format_Vlog:
        return path + QStringLiteral(".vlog");
    case Format_Ld:
        return path + QStringLiteral(".ld");
    default:
        return path;
    }
}

void LogExportJobs::exportLog_x64(const QString &inputPath, const QString &outputPath, int format)
{
    // Both paths are made local first, so the suffix test sees the local file name.
    startFormat(LogLists::localPathFromUserPath(inputPath),
                withFormatSuffix(LogLists::localPathFromUserPath(outputPath), format), format);
}

void LogExportJobs::exportVlog(const QString &inputPath, const QString &outputPath)
{
    startFormat(LogLists::localPathFromUserPath(inputPath), LogLists::localPathFromUserPath(outputPath), Format_Vlog);
}

void LogExportJobs::exportLog_mobile(const QString &inputPath, int format)
{
    const QString name = inputPath.split(QLatin1Char('/')).last();
    // ".vlog" may appear anywhere in the name, but the last five characters are cut off below.
    // "lap.vlog" becomes "lap".
    if (!name.contains(QLatin1String(".vlog")) || name.contains(QLatin1Char('/'))) {
        emit showInfoMessage(invalidNameText(name));
        return;
    }
    const QString base = name.size() > 4 ? name.chopped(5) : name;
    // No folder set: refused, never the file system's root.
    QString folder = m_mobileFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir() || !folderInfo.isWritable()) {
        emit showInfoMessage(noFolderAccessText());
        return;
    }
    // Formats at or above Format_Vlog, other than Vlog and Ld, start nothing.
    if (format == Format_Vlog)
        startFormat(inputPath, folder + base + QStringLiteral(".vlog"), format);
    else if (format == Format_Ld)
        startFormat(inputPath, folder + base + QStringLiteral(".ld"), format);
    else if (format < Format_Vlog)   // odd formats compress
        startFormat(inputPath, folder + base + QStringLiteral(".csv"), format % 2 != 0 ? Format_CsvGzip : Format_Csv);
}
