/*
 * Tests the log export jobs against a small log written once into a temporary folder by
 * initTestCase. Format 0 writes CSV, 1 writes a .csv.gzip, 2 copies the log and 3 goes through an
 * injected exporter. Other numbers, and 3 with no exporter set, do nothing. The rows also check
 * where the work runs, when sensor names are read, which targets are refused, and what failed
 * copies leave behind.
 */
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

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CsvExportNames names()
{
    CsvExportNames n;
    // Sensor 2 is named RPM, which makes the CSV header start with Time,RPM.
    n.setSensor(2, {QStringLiteral("RPM"), QStringLiteral("Обороты"), false});
    return n;
}
} // namespace

class TestLogExportJobs : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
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
};

void TestLogExportJobs::initTestCase()
{
    log = path(QStringLiteral("run1.vlog"));
    VlogFixture fx;
    // 400 records of sensor 2, plus a time channel whose stamps are all 5.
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
    QTest::newRow("csv, path") << 0 << false << "a.csv" << "a.csv";
    QTest::newRow("csv, url") << 0 << true << "b.csv" << "b.csv";
    // The gzip format appends .gzip to the target, so produced differs from target only there.
    QTest::newRow("gzip") << 1 << true << "c.csv" << "c.csv.gzip";
    QTest::newRow("copy") << 2 << false << "d.vlog" << "d.vlog";
    QTest::newRow("copy, url") << 2 << true << "e.vlog" << "e.vlog";
    QTest::newRow("ld") << 3 << false << "f.ld" << "f.ld";
}

void TestLogExportJobs::formats()
{
    QFETCH(int, format);
    QFETCH(bool, asUrl);
    QFETCH(QString, target);
    QFETCH(QString, produced);
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    // The injected exporter copies the log's bytes, then reports busy off, 100 percent and
    // completion, which is what the checks below expect; it returns 0 when the write fails.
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
    // The target is passed either as a plain path or as a file URL, and both forms must reach the
    // same file.
    jobs.exportLog_x64(log, asUrl ? QUrl::fromLocalFile(out).toString() : out, format);
    QTRY_COMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + path(produced));
    QVERIFY(QFile::exists(path(produced)));
    QCOMPARE(busy.size(), 1);
    QVERIFY(!progress.isEmpty());
    // The last progress value must be 100, so progress ends at completion.
    QCOMPARE(progress.last().at(0).toUInt(), 100u);
    if (format == 0)
        QVERIFY(readAll(out).startsWith("Time,RPM\n0,"));
    // The gzip export leaves no plain CSV behind at the requested name.
    if (format == 1)
        QVERIFY(!QFile::exists(out));
    if (format == 2)
        QCOMPARE(readAll(out), readAll(log));
}

void TestLogExportJobs::jobsRunOnThePoolAndReportQueued()
{
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    QThread *const gui = QThread::currentThread();
    // The counters are atomic because the direct connection increments them on worker threads.
    std::atomic<int> emittedOnWorker{0}, emittedOnGui{0};
    // A direct connection runs the lambda on the emitting thread, which shows where progress is
    // emitted.
    connect(&jobs, &LogExportJobs::progressMoving, this, [&](quint32) {
        (QThread::currentThread() == gui ? emittedOnGui : emittedOnWorker)++;
    }, Qt::DirectConnection);
    int queuedOnGui = 0;
    QObject receiver;   // lives on the GUI thread: its slots run queued there
    connect(&jobs, &LogExportJobs::showInfoMessage, &receiver, [&](const QString &) {
        if (QThread::currentThread() == gui)
            ++queuedOnGui;
    });
    for (int format = 0; format <= 2; ++format)
        jobs.exportLog_x64(log, path(QStringLiteral("pool%1.out").arg(format)), format);
    // One message arrives per format. waitForDone then makes sure no worker is still emitting
    // progress when the counters are read.
    QTRY_COMPARE(queuedOnGui, 3);
    jobs.waitForDone();
    QVERIFY(emittedOnWorker > 0);
    QCOMPARE(emittedOnGui.load(), 0);
}

void TestLogExportJobs::namesAreTakenWhenTheJobStarts()
{
    LogExportJobs jobs;
    QThread *providerThread = nullptr;
    QString name = QStringLiteral("RPM");
    jobs.setNamesProvider([&] {
        providerThread = QThread::currentThread();
        CsvExportNames n;
        n.setSensor(2, {name, name, false});
        return n;
    });
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportLog_x64(log, path(QStringLiteral("names.csv")), 0);
    // Checked right after the call, so the provider ran on this thread before exportLog_x64
    // returned.
    QCOMPARE(providerThread, QThread::currentThread());
    // The name changes after the call, yet the CSV must still use the old one, so the names are
    // copied when the job starts.
    name = QStringLiteral("changed later");
    QTRY_COMPARE(info.size(), 1);
    QVERIFY(readAll(path(QStringLiteral("names.csv"))).startsWith("Time,RPM\n"));
}

void TestLogExportJobs::ignoredFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("-1") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("5") << 5;
    QTest::newRow("ld without an exporter") << 3;
}

void TestLogExportJobs::ignoredFormats()
{
    QFETCH(int, format);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    QSignalSpy busy(&jobs, &LogExportJobs::hideBusy);
    jobs.exportLog_x64(log, path(QStringLiteral("ignored.out")), format);
    jobs.waitForDone();
    // Delivers any queued signal before the checks that none arrived.
    QCoreApplication::processEvents();
    QVERIFY(info.isEmpty());
    QVERIFY(busy.isEmpty());
    QVERIFY(!QFile::exists(path(QStringLiteral("ignored.out"))));
}

void TestLogExportJobs::copyReplacesAnExistingFile()
{
    const QString out = path(QStringLiteral("existing.vlog"));
    // The old file is larger than the log, so a copy that did not truncate would leave a tail of z
    // bytes.
    QVERIFY(VlogFixture::writeBytes(out, QByteArray(100000, 'z')));
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportVlog(log, out);
    QTRY_COMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Успешно экспортирован лог\n") + out);
    QCOMPARE(readAll(out), readAll(log));
}

void TestLogExportJobs::copyRefusesItself()
{
    const QByteArray before = readAll(log);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // Both the file URL and the plain path of the log are recognised as the log itself.
    jobs.exportLog_x64(log, QUrl::fromLocalFile(log).toString(), 2);
    QTRY_COMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Нельзя сохранить экспорт поверх самого лога"));
    QCOMPARE(readAll(log), before);
    // CSV onto the log file itself is refused as well.
    jobs.exportLog_x64(log, log, 0);
    QTRY_COMPARE(info.size(), 2);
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
    QTRY_COMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Не удалось скопировать лог\n") + out);
    // Even a failed copy hides the busy indicator exactly once.
    QCOMPARE(busy.size(), 1);
    QVERIFY(!QFile::exists(out));
}

void TestLogExportJobs::failedCopyKeepsTheOldFile()
{
    // A big log and a file-size limit below its size: the copy fails part way.
    const QString big = path(QStringLiteral("big.vlog"));
    QVERIFY(VlogFixture::writeBytes(big, QByteArray(3 << 20, 'b')));
    const QString out = path(QStringLiteral("kept.vlog"));
    QVERIFY(VlogFixture::writeBytes(out, "previous"));
    rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The limit is 1 MiB against the 3 MiB log written above.
    small.rlim_cur = 1 << 20;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportVlog(big, out);
    // The job must finish before the limit is raised again, or the copy could succeed.
    jobs.waitForDone();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QTRY_COMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Не удалось скопировать лог\n") + out);
    QCOMPARE(readAll(out), QByteArray("previous"));
}

void TestLogExportJobs::mobileExport()
{
    QTemporaryDir target;
    LogExportJobs jobs;
    jobs.setNamesProvider(names);
    jobs.setMobileExportFolder(target.path());   // no trailing "/": one is added
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    // One after another: the compressed export removes its own run1.csv.
    jobs.exportLog_mobile(log, 1);
    QTRY_COMPARE(info.size(), 1);
    jobs.exportLog_mobile(log, 2);
    QTRY_COMPARE(info.size(), 2);
    jobs.exportLog_mobile(log, 0);
    QTRY_COMPARE(info.size(), 3);
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("run1.csv.gzip"))));
    QVERIFY(QFile::exists(target.filePath(QStringLiteral("run1.csv"))));
    // Output names come from the log's base name, run1.
    QCOMPARE(readAll(target.filePath(QStringLiteral("run1.vlog"))), readAll(log));
}

void TestLogExportJobs::mobileRefusals()
{
    LogExportJobs jobs;
    QSignalSpy info(&jobs, &LogExportJobs::showInfoMessage);
    jobs.exportLog_mobile(QStringLiteral("/tmp/logs/run1.csv"), 0);
    // Checked without waiting: a .csv path is refused at once, before any job starts.
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Упс, чтото пошло не так. Не допустимое имя файла run1.csv"));

    jobs.setMobileExportFolder(path(QStringLiteral("no-such-folder")));
    jobs.exportLog_mobile(log, 0);
    // A missing folder is refused at once too.
    QCOMPARE(info.size(), 2);
    QCOMPARE(info.at(1).at(0).toString(),
             QStringLiteral("Упс, кажется у приложения недостаточно привелегий. Разрешите доступ к памяти в настройках "
                            "ОС, для того чтобы успешно сохранить"));
    // Waits for the pool before jobs is destroyed.
    jobs.waitForDone();
}

QTEST_GUILESS_MAIN(TestLogExportJobs)
#include "tst_logexportjobs.moc"
