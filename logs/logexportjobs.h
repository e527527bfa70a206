#pragma once

#include "csvexport.h"
#include "logreporter.h"
#include "vlogdata.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// Copies a log file (chunked, with progress) to outputPath; refuses to copy
// a file onto itself. Reports hideBusy() and the outcome. 1 on success.
int copyVlogFile(const QString &inputPath, const QString &outputPath, const LogReporter &report);

// The export jobs of the log page. Every export runs as a task on the
// global thread pool and reports through this object's signals (emitted
// from the worker; connections to GUI-thread receivers are queued). The
// kernel owns one, forwards its slots here and relays the three signals.
class LogExportJobs : public QObject
{
    Q_OBJECT
public:
    enum Format { Format_Csv = 0, Format_CsvGzip = 1, Format_Vlog = 2, Format_Ld = 3 };

    // Called on the GUI thread when a CSV job starts: a copy of the sensor
    // and power-module names the job will use.
    using NamesProvider = std::function<CsvExportNames()>;
    // The LD export, run on the worker (input path, output path, reporter).
    using LdExporter = std::function<int(const QString &, const QString &, const LogReporter &)>;

    explicit LogExportJobs(QObject *parent = nullptr);
    ~LogExportJobs() override;   // waits for the jobs it started

    void setNamesProvider(NamesProvider provider) { m_names = std::move(provider); }
    void setLdExporter(LdExporter exporter) { m_ld = std::move(exporter); }
    void setRecordSizes(const LogRecordSizes &sizes) { m_sizes = sizes; }
    // Target folder of exportLog_mobile; while none is set the mobile export
    // is refused as a folder without access.
    void setMobileExportFolder(const QString &folder) { m_mobileFolder = folder; }

    // outputPath: a local path or a file URL. Formats 0 CSV, 1 CSV + gzip,
    // 2 copy of the log, 3 LD; any other does nothing.
    void exportLog_x64(const QString &inputPath, const QString &outputPath, int format);
    // The output is named after the log, in the mobile export folder.
    void exportLog_mobile(const QString &inputPath, int format);
    void exportVlog(const QString &inputPath, const QString &outputPath);

    // A reporter that emits this object's signals.
    LogReporter reporter();
    // Waits for every job started so far (shutdown and tests).
    void waitForDone();

    // A chosen export path whose file name has no suffix gets the format's
    // own (".csv", ".vlog", ".ld"); any other path stays as chosen.
    static QString withFormatSuffix(const QString &path, int format);
    static QString invalidNameText(const QString &name);
    static QString noFolderAccessText();

signals:
    void progressMoving(quint32 progress);
    void hideBusy();
    void showInfoMessage(const QString &infoMessageText);

private:
    void start(std::function<int()> job);
    void startFormat(const QString &inputPath, const QString &outputPath, int format);

    NamesProvider m_names;
    LdExporter m_ld;
    LogRecordSizes m_sizes = standardLogRecordSizes();
    QString m_mobileFolder;
    QList<QFuture<int>> m_jobs;
};
