// Throughput of the log exports on a 60-minute log at 50 Hz with 40 sensor
// channels, GPS and power-module data: records per second, output MB/s,
// peak memory above the decoded log, how long the event loop ever waited
// while an export ran, and how many progress signals it sent.
#include "csvexport.h"
#include "gps.h"
#include "ldexport.h"
#include "logexportjobs.h"
#include "vlogfixture.h"
#include "vlogreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// A memory figure of /proc/self/status in kB (Linux), or -1.
long statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}
long peakRssKb() { return statusKb("VmHWM:"); }
long rssKb() { return statusKb("VmRSS:"); }

void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

VlogFixture makeLog(quint32 records)
{
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 50;
    fx.recordsCount = records;
    for (int s = 0; s < 26; ++s)
        fx.addSensor(quint8(1 + s), VlogFixture::wave(records, 1000 + 37 * s, 2000 + s, 50 + s));
    for (int s = 0; s < 14; ++s)
        fx.addCustom(quint8(100 + s), VlogFixture::wave(records, 300 + s, 10 * s, 70 + s), quint8(s % 2), QByteArray("Датчик"));
    QVector<VlogGpsFix> fixes;
    QVector<VlogPdmSample> pdm;
    fixes.reserve(int(records));
    pdm.reserve(int(records));
    for (quint32 r = 0; r < records; ++r) {
        const int second = int(r / 50);
        fixes.append(VlogFixture::gpsFix(second, 55.75 + 0.00001 * (r % 1000), 37.62 - 0.00001 * (r % 700)));
        pdm.append(VlogFixture::pdmSample(r / 5));
    }
    fx.addGps(fixes);
    fx.addPdm(pdm);
    return fx;
}

CsvExportNames benchNames()
{
    CsvExportNames n;
    for (int id = 1; id <= 26; ++id)
        n.setSensor(quint8(id), {QStringLiteral("S%1").arg(id), QStringLiteral("Д%1").arg(id), id % 3 == 0});
    for (int id = 100; id < 114; ++id)
        n.setSensor(quint8(id), {QString(), QStringLiteral("Масло %1").arg(id), id % 2 == 0});
    for (int k = 0; k < 32; ++k)
        n.outputPwm[size_t(k)] = k % 4 == 0;
    return n;
}

struct RunResult
{
    double seconds = 0;
    qint64 outputBytes = 0;
    long peakKb = 0;
    long idleKb = 0;
    double maxLoopGapMs = 0;
    int progressSignals = 0;
};

RunResult runJob(LogExportJobs &jobs, const QString &log, const QString &out, int format, const QString &produced)
{
    RunResult res;
    QEventLoop loop;
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        res.maxLoopGapMs = qMax(res.maxLoopGapMs, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    auto c1 = QObject::connect(&jobs, &LogExportJobs::progressMoving, &loop, [&](quint32) { ++res.progressSignals; });
    auto c2 = QObject::connect(&jobs, &LogExportJobs::showInfoMessage, &loop, [&](const QString &text) {
        if (!text.startsWith(QStringLiteral("Успешно")))
            std::fprintf(stderr, "export failed: %s\n", qPrintable(text));
        loop.quit();
    });
    resetPeakRss();
    res.idleKb = rssKb();
    QElapsedTimer t;
    t.start();
    gap.start();
    ticker.start();
    jobs.exportLog_x64(log, out, format);
    loop.exec();
    res.seconds = double(t.nsecsElapsed()) / 1e9;
    ticker.stop();
    jobs.waitForDone();
    res.peakKb = peakRssKb();
    res.outputBytes = QFileInfo(produced).size();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return res;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint32 minutes = argc > 1 ? quint32(QByteArray(argv[1]).toUInt()) : 60;
    const quint32 records = minutes * 60 * 50;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("bench.vlog"));
    {
        std::printf("generating %u min at 50 Hz: %u records, 40 sensors + GPS + power module...\n", minutes, records);
        std::fflush(stdout);
        const VlogFixture fx = makeLog(records);
        if (!fx.write(log)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(log));
            return 1;
        }
    }
    // The decoded log: what any export holds at least.
    long decodedKb = 0;
    {
        QByteArray raw;
        VlogData data;
        QElapsedTimer t;
        t.start();
        readVlogFile(log, raw, data, standardLogRecordSizes(), LogReporter());
        decodedKb = long(raw.size() / 1024);
        std::printf("log file %.1f MB, decoded %.1f MB, read in %.2f s\n", double(QFileInfo(log).size()) / 1e6,
                    double(raw.size()) / 1e6, double(t.nsecsElapsed()) / 1e9);
    }
    LogExportJobs jobs;
    jobs.setNamesProvider(benchNames);
    GPS ldDetector;
    jobs.setLdExporter([&ldDetector](const QString &in, const QString &out, const LogReporter &report) {
        LdExportContext ctx;
        ctx.gps = &ldDetector;
        ctx.lookup = [](quint8 id) {
            LdSensorInfo s;
            s.found = true;
            s.custom = id >= 100 && id <= 163;
            s.isFloat = id % 3 == 0;
            s.ldChannelName = QStringLiteral("Sensor %1").arg(id);
            s.ldShortName = QStringLiteral("S%1").arg(id);
            s.ldChannelId = 1000u + id;
            return s;
        };
        ctx.dashStart = {55.7512f, 37.6201f, 90.0f};
        return LdExport::convertVlogToLD(in, out, ctx, report);
    });
    const struct
    {
        const char *name;
        int format;
        const char *out;
        const char *produced;
    } runs[] = {{"CSV", 0, "bench.csv", "bench.csv"},
                {"CSV gzip", 1, "benchz.csv", "benchz.csv.gzip"},
                {"LD", 3, "bench.ld", "bench.ld"}};
    for (const auto &run : runs) {
        const RunResult r = runJob(jobs, log, dir.filePath(QString::fromLatin1(run.out)), run.format,
                                   dir.filePath(QString::fromLatin1(run.produced)));
        std::printf("%-9s %6.2f s  %9.0f records/s  output %7.1f MB  %6.1f MB/s  peak memory %+.1f MB over idle + "
                    "decoded log  max event-loop gap %.1f ms  progress signals %d\n",
                    run.name, r.seconds, records / r.seconds, double(r.outputBytes) / 1e6,
                    double(r.outputBytes) / 1e6 / r.seconds, double(r.peakKb - r.idleKb - decodedKb) / 1024.0,
                    r.maxLoopGapMs, r.progressSignals);
    }
    return 0;
}
