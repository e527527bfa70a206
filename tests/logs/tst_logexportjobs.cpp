/*
 * Drives LogExportJobs end to end on a fixture log written once into a temporary folder: CSV
 * (format 0), compressed CSV (1), a copy of the log (2) and LD (3), with the target given as a
 * path or a file URL, plus the mobile variant that writes into a set folder. Exports run on worker
 * threads, and each finishes with one showInfoMessage that the tests wait for before reading
 * files. The names provider is called as an export starts, and the LD exporter is a function set
 * from outside, either the real conversion or a stub. Refusals, failures and closing are checked
 * to leave the log and any old target unchanged, with no stray files.
 */
#include "testsupport.h"
#include "framecodec.h"
#include "ldexport.h"
#include "logexportjobs.h"
#include "vlogfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CsvExportNames names()
{
    CsvExportNames n;
    // Sensor 2 gets RPM as its first name, which the CSV header uses ("Time,RPM").
    n.setSensor(2, {QStringLiteral("RPM"), QStringLiteral("Обороты"), false});
    return n;
}

// The export jobs as the kernel sets them up, with the real LD export.
void setUp(LogExportJobs &jobs)
{
    jobs.setNamesProvider(names);
    jobs.setLdExporter([](const QString &in, const QString &out, const LogReporter &report) {
        LdExportContext ctx;
        // Only sensor 2 counts as found; every id is given the RPM channel name.
        ctx.lookup = [](quint8 id) {
            LdSensorInfo s;
            s.found = id == 2;
            s.ldChannelName = QStringLiteral("RPM");
            return s;
        };
        return LdExport::convertVlogToLD(in, out, ctx, report);
    });
}

// Expected for CSV, compressed CSV and LD when the target is a pipe or a folder.
const QString NoRights = QStringLiteral("Похоже нет прав для создания файлов");
// Expected for every format when the target is the log itself.
const QString SameFile = QStringLiteral("Нельзя сохранить экспорт поверх самого лога");
} // namespace

class TestLogExportJobs : public QObject
{
    Q_OBJECT
private:
    // One folder shared by all tests of this object; the fixture log and most targets live in it.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Set by initTestCase and read by every test.
    QString log;

private slots:
    void initTestCase();
    void formats_data();
    void formats();
    void jobsRunOnThePoolAndReportQueued();
    void namesAreTakenWhenTheJobStarts();
    void ignoredFormats_data();
    void ignoredFormats();
    void copyReplacesAnExistingFile();
    void copyRefusesItself();
    void copyOfAMissingLogIsReported();
    void failedCopyKeepsTheOldFile();
    void mobileExport();
    void mobileRefusals();
    void mobileWithoutFolderIsRefused();
    void refusedTargets_data();
    void refusedTargets();
    void failedExportKeepsTheOldTarget_data();
    void failedExportKeepsTheOldTarget();
    void closingWaitsForTheExports();
};

void TestLogExportJobs::initTestCase()
{
    log = path(QStringLiteral("run1.vlog"));
    VlogFixture fx;
    // 400 records, with sensor 2 and a time channel of the same length.
    fx.recordsCount = 400;
    fx.addSensor(2, VlogFixture::wave(400, 3000, 3500, 53));
    fx.addTime(QVector<quint64>(400, 5));
    QVERIFY(fx.write(log));
}

void TestLogExportJobs::formats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("produced");
    // Format codes are 0 CSV, 1 compressed CSV, 2 copy and 3 LD; asUrl passes the target as a file
    // URL string.
    QTest::newRow("csv, path") << 0 << false << "a.csv" << "a.csv";
    QTest::newRow("csv, url") << 0 << true << "b.csv" << "b.csv";
    // Compressed CSV appends .gzip to the name it is given.
    QTest::newRow("gzip") << 1 << true << "c.csv" << "c.csv.gzip";
    QTest::newRow("copy") << 2 << false << "d.vlog" << "d.vlog";
    QTest::newRow("copy, url") << 2 << true << "e.vlog" << "e.vlog";
    QTest::newRow("ld") << 3 << false << "f.ld" << "f.ld";
    // A name typed without a suffix gets the format's.
    QTest::newRow("csv, no suffix") << 0 << false << "trackday" << "trackday.csv";
    QTest::newRow("gzip, no suffix") << 1 << true << "g" << "g.csv.gzip";
    QTest::newRow("copy, no suffix") << 2 << true << "h" << "h.vlog";
    QTest::newRow("ld, no suffix") << 3 << false << "i" << "i.ld";
    // Only a missing suffix is filled in; a suffix that is given is kept.
    QTest::newRow("other suffix kept") << 0 << false << "j.txt" << "j.txt";
}

void TestLogExportJobs::formats()
{
    QFETCH(int, format);
    QFETCH(bool, asUrl);
    QFETCH(QString, target);
    QFETCH(QString, produced);
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    // A stub LD exporter that copies the input and reports like the real one, so the LD row does
    // not depend on conversion; it returns 0 on failure and 1 on success.
    jobs.setLdExporter([](const QString &in, const QString &out, const LogReporter &report) {
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly) || f.write(readAll(in)) < 0)
            return 0;
        report.busyOff();
        report.progress(100);
        report.finishLogExport(out);
        return 1;
    });
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    QSignalSpy busy(&jobs, &LogExportJobs::hideBusy);
    QSignalSpy progress(&jobs, &LogExportJobs::progressMoving);
    const QString out = path(target);
    jobs.exportLog_x64(log, asUrl ? QUrl::fromLocalFile(out).toString() : out, format);
    // Wait for the single completion message, since exports finish asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + path(produced));
    QVERIFY(QFile::exists(path(produced)));
    // The busy indicator is hidden exactly once per export.
    QCOMPARE(busy.size(), 1);
    QVERIFY(!progress.isEmpty());
    // Progress ends at 100.
    QCOMPARE(progress.last().at(0).toUInt(), 100u);
    if (format == 0)
        QVERIFY(readAll(path(produced)).startsWith("Time,RPM\n0,"));
    if (format == 1)
        QVERIFY(!QFile::exists(path(produced).chopped(5)));
    if (format == 2)
        QCOMPARE(readAll(path(produced)), readAll(log));
}

void TestLogExportJobs::jobsRunOnThePoolAndReportQueued()
{
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    QThread *const gui = QThread::currentThread();
    std::atomic<int> emittedOnWorker{0}, emittedOnGui{0};
    // Direct connection: the lambda runs on whichever thread emits progress, so each emission is
    // counted against its own thread.
    connect(&jobs, &LogExportJobs::progressMoving, this, [&](quint32) {
        (QThread::currentThread() == gui ? emittedOnGui : emittedOnWorker)++;
    }, Qt::DirectConnection);
    int queuedOnGui = 0;
    QObject receiver;   // lives on the GUI thread: its slots run queued there
    // Auto connection to an object on the GUI thread, so a message sent from a worker arrives
    // queued on the GUI thread.
    connect(&jobs, &LogExportJobs::showInfoMessage, &receiver, [&](const QString &) {
        if (QThread::currentThread() == gui)
            ++queuedOnGui;
    });
    for (int format = 0; format <= 2; ++format)
        jobs.exportLog_x64(log, path(QStringLiteral("pool%1.out").arg(format)), format);
    QTRY_COMPARE_WITH_TIMEOUT(queuedOnGui, 3, 30000);
    // Let every worker finish before the counters are read.
    jobs.waitForDone();
    QVERIFY(emittedOnWorker > 0);
    // Progress is never emitted from the GUI thread.
    QCOMPARE(emittedOnGui.load(), 0);
}

void TestLogExportJobs::namesAreTakenWhenTheJobStarts()
{
    LogExportJobs jobs;
    QThread *providerThread = nullptr;
    QString name = QStringLiteral("RPM");
    // Captures name by reference, so a provider called later would see the changed value.
    jobs.setNamesProvider([&] {
        providerThread = QThread::currentThread();
        CsvExportNames n;
        n.setSensor(2, {name, name, false});
        return n;
    });
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportLog_x64(log, path(QStringLiteral("names.csv")), 0);
    // The provider has already run, synchronously on the calling thread, by the time exportLog_x64
    // returns.
    QCOMPARE(providerThread, QThread::currentThread());
    name = QStringLiteral("changed later");
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    // The output still carries the name as it was when the job started.
    QVERIFY(readAll(path(QStringLiteral("names.csv"))).startsWith("Time,RPM\n"));
}

void TestLogExportJobs::ignoredFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("-1") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("5") << 5;
    // Format 3 with no LD exporter set is ignored as well.
    QTest::newRow("ld without an exporter") << 3;
}

void TestLogExportJobs::ignoredFormats()
{
    QFETCH(int, format);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    QSignalSpy busy(&jobs, &LogExportJobs::hideBusy);
    jobs.exportLog_x64(log, path(QStringLiteral("ignored.out")), format);
    // Wait for any worker and deliver queued signals before checking that nothing happened.
    jobs.waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(info.isEmpty());
    QVERIFY(busy.isEmpty());
    QVERIFY(!QFile::exists(path(QStringLiteral("ignored.out"))));
}

void TestLogExportJobs::copyReplacesAnExistingFile()
{
    const QString out = path(QStringLiteral("existing.vlog"));
    // The target already holds 100000 bytes; the copy must replace it so that none of the old
    // bytes remain.
    QVERIFY(VlogFixture::writeBytes(out, QByteArray(100000, 'z')));
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportVlog(log, out);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + out);
    QCOMPARE(readAll(out), readAll(log));
}

void TestLogExportJobs::copyRefusesItself()
{
    const QByteArray before = readAll(log);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // The same file given as a URL is still recognised and refused.
    jobs.exportLog_x64(log, QUrl::fromLocalFile(log).toString(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Нельзя сохранить экспорт поверх самого лога"));
    QCOMPARE(readAll(log), before);
    // CSV onto the log file itself is refused as well.
    jobs.exportLog_x64(log, log, 0);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 2, 30000);
    QCOMPARE(info.at(1).at(0).toString(), QStringLiteral("Нельзя сохранить экспорт поверх самого лога"));
    QCOMPARE(readAll(log), before);
}

void TestLogExportJobs::copyOfAMissingLogIsReported()
{
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    QSignalSpy busy(&jobs, &LogExportJobs::hideBusy);
    const QString out = path(QStringLiteral("never.vlog"));
    jobs.exportVlog(path(QStringLiteral("missing.vlog")), out);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    // The message names the target, and no target file is created.
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Не удалось скопировать лог\n") + out);
    QCOMPARE(busy.size(), 1);
    QVERIFY(!QFile::exists(out));
}

void TestLogExportJobs::failedCopyKeepsTheOldFile()
{
    // A big log and a file-size limit below its size: the copy fails part way.
    const QString big = path(QStringLiteral("big.vlog"));
    // A 3 MiB log against a 1 MiB file-size limit.
    QVERIFY(VlogFixture::writeBytes(big, QByteArray(3 << 20, 'b')));
    const QString out = path(QStringLiteral("kept.vlog"));
    QVERIFY(VlogFixture::writeBytes(out, "previous"));
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored, so passing the limit makes the write fail instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1 << 20;
    // The limit applies to the whole process, so it is restored as soon as the copy has finished.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportVlog(big, out);
    // Wait while the limit is still in force, so the copy runs under it.
    jobs.waitForDone();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Не удалось скопировать лог\n") + out);
    // The old target survives a copy that failed part way.
    QCOMPARE(readAll(out), QByteArray("previous"));
}

void TestLogExportJobs::mobileExport()
{
    QTemporaryDir target;
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    jobs.setMobileExportFolder(target.path());   // no trailing "/": one is added
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // One after another; the compressed export writes no plain CSV.
    jobs.exportLog_mobile(log, 1);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    jobs.exportLog_mobile(log, 2);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 2, 30000);
    jobs.exportLog_mobile(log, 0);
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 3, 30000);
    // Names come from the log's base name, run1, plus each format's suffix.
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("run1.csv.gzip"))));
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("run1.csv"))));
    QCOMPARE(readAll(target.filePath(QStringLiteral("run1.vlog"))), readAll(log));
}

void TestLogExportJobs::mobileRefusals()
{
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // A log named .csv is refused at once: the message is already there when the call returns.
    jobs.exportLog_mobile(QStringLiteral("/tmp/logs/run1.csv"), 0);
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Упс, чтото пошло не так. Не допустимое имя файла run1.csv"));

    // A folder that does not exist is also refused synchronously.
    jobs.setMobileExportFolder(path(QStringLiteral("no-such-folder")));
    jobs.exportLog_mobile(log, 0);
    QCOMPARE(info.size(), 2);
    QCOMPARE(info.at(1).at(0).toString(),
             QStringLiteral("Упс, кажется у приложения недостаточно привелегий. Разрешите доступ к памяти в настройках "
                            "ОС, для того чтобы успешно сохранить"));
    // Make sure no job is left running.
    jobs.waitForDone();
}

void TestLogExportJobs::mobileWithoutFolderIsRefused()
{
    // Nothing set: no export, and never into the file system's root.
    LogExportJobs jobs;
    setUp(jobs);
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // All four formats, with no mobile folder set.
    for (int format = 0; format <= 3; ++format)
        jobs.exportLog_mobile(log, format);
    jobs.waitForDone();
    QCoreApplication::processEvents();
    // One refusal per format, each with the no-folder text.
    QCOMPARE(info.size(), 4);
    for (const QList<QVariant> &m : qAsConst(info))
        QCOMPARE(m.first().toString(), LogExportJobs::noFolderAccessText());
    // Nothing is written at the root in its place.
    QVERIFY(!QFile::exists(QStringLiteral("/run1.csv")));
    QVERIFY(!QFile::exists(QStringLiteral("/run1.ld")));
}

// Every format refuses to write over the log it reads and over anything
// that is not a regular file; nothing is removed or replaced.
void TestLogExportJobs::refusedTargets_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("target");   // "log", "pipe" or "folder"
    QTest::addColumn<QString>("expected");
    const char *names[] = {"csv", "csv gzip", "copy", "ld"};
    for (int format = 0; format <= 3; ++format) {
        // An empty value stands for the copy's own failure text, which refusedTargets builds from
        // the target path.
        const QString other = format == 2 ? QString() : NoRights;   // empty: the copy's own text
        QTest::addRow("%s over the log", names[format]) << format << "log" << SameFile;
        QTest::addRow("%s over a pipe", names[format]) << format << "pipe" << other;
        QTest::addRow("%s over a folder", names[format]) << format << "folder" << other;
    }
}

void TestLogExportJobs::refusedTargets()
{
    QFETCH(int, format);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QTemporaryDir here;
    const QString self = here.filePath(QStringLiteral("self.vlog"));
    // Each row works on its own copy of the log in its own folder, so the entry count at the end
    // covers everything the row created.
    QVERIFY(QFile::copy(log, self));
    const QByteArray before = readAll(self);
    QString out;
    if (target == QLatin1String("log")) {
        // The log's own path spelt with "/./", so string equality alone does not match it.
        out = here.path() + QStringLiteral("/./self.vlog");
    } else if (target == QLatin1String("pipe")) {
        out = here.filePath(QStringLiteral("pipe.out"));
        // A FIFO with no reader: opening it for writing would block.
        QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    } else {
        out = here.filePath(QStringLiteral("folder.out"));
        QVERIFY(QDir(here.path()).mkdir(QStringLiteral("folder.out")));
    }
    if (expected.isEmpty())
        expected = QStringLiteral("Не удалось скопировать лог\n") + out;

    LogExportJobs jobs;
    setUp(jobs);
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    QSignalSpy busy(&jobs, &LogExportJobs::hideBusy);
    jobs.exportLog_x64(self, out, format);
    jobs.waitForDone();
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), 1, 30000);
    QCOMPARE(info.at(0).at(0).toString(), expected);
    QCOMPARE(busy.size(), 1);
    // The log is untouched.
    QCOMPARE(readAll(self), before);
    struct stat st;
    // lstat checks the target entry itself: it must still be the pipe or folder, not replaced by a
    // file.
    QCOMPARE(lstat(QFile::encodeName(out).constData(), &st), 0);
    if (target == QLatin1String("pipe"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (target == QLatin1String("folder"))
        QVERIFY(S_ISDIR(st.st_mode));
    // Only what the row created is in the folder, so no temporary or partial file is left.
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             target == QLatin1String("log") ? 1 : 2);
}

// A file at the target stays as it is until a complete export replaces it.
void TestLogExportJobs::failedExportKeepsTheOldTarget_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("events");
    // Expected first for every format when the source log does not exist.
    const QString missing = QStringLiteral("Похоже файл не найден");
    QTest::newRow("csv") << 0 << QStringList{missing};
    QTest::newRow("csv gzip") << 1 << QStringList{missing};
    // LD reports the missing file and then its own error code.
    QTest::newRow("ld") << 3 << QStringList{missing, QStringLiteral("Ошибка #EL101")};
}

void TestLogExportJobs::failedExportKeepsTheOldTarget()
{
    QFETCH(int, format);
    QFETCH(QStringList, events);
    QTemporaryDir here;
    const QString out = here.filePath(QStringLiteral("old.out"));
    QVERIFY(VlogFixture::writeBytes(out, "previous"));
    // Both the given name and the name with .gzip hold old content, so whichever one a format
    // would write must stay as it was.
    QVERIFY(VlogFixture::writeBytes(out + QStringLiteral(".gzip"), "previous gzip"));
    LogExportJobs jobs;
    setUp(jobs);
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // The source does not exist, so every export fails.
    jobs.exportLog_x64(here.filePath(QStringLiteral("missing.vlog")), out, format);
    jobs.waitForDone();
    QTRY_COMPARE_WITH_TIMEOUT(info.size(), events.size(), 30000);
    for (int i = 0; i < events.size(); ++i)
        QCOMPARE(info.at(i).at(0).toString(), events.at(i));
    QCOMPARE(readAll(out), QByteArray("previous"));
    QCOMPARE(readAll(out + QStringLiteral(".gzip")), QByteArray("previous gzip"));
}

// The window closing while exports run: the jobs object waits for them
// (their workers included) and every file is complete, with no temporary
// file left behind.
void TestLogExportJobs::closingWaitsForTheExports()
{
    QTemporaryDir here;
    const QString big = here.filePath(QStringLiteral("big.vlog"));
    // A larger log, so the exports are still running when the jobs object goes away.
    QVERIFY(VlogFixture::realistic(1, 6000, 50).write(big));
    {
        // Scoped so the jobs object is destroyed while all three exports may still be running; its
        // destructor must wait for them.
        LogExportJobs jobs;
        setUp(jobs);
        jobs.exportLog_x64(big, here.filePath(QStringLiteral("a.csv")), 0);
        jobs.exportLog_x64(big, here.filePath(QStringLiteral("b.csv")), 1);
        jobs.exportLog_x64(big, here.filePath(QStringLiteral("c.ld")), 3);
    }
    // Hidden files are listed too, so a leftover temporary file would break the comparison.
    QStringList names = QDir(here.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv.gzip"), QStringLiteral("big.vlog"),
                                 QStringLiteral("c.ld")}));
    const QByteArray csv = readAll(here.filePath(QStringLiteral("a.csv")));
    // A header line plus 6000 data lines.
    QCOMPARE(csv.count('\n'), 6001);
    // The compressed export holds the same CSV.
    QCOMPARE(gzipUncompress(readAll(here.filePath(QStringLiteral("b.csv.gzip")))), csv);
}

QTEST_GUILESS_MAIN(TestLogExportJobs)
#include "tst_logexportjobs.moc"
