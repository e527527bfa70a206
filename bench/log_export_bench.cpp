// Throughput of the log exports on a 60-minute log at 50 Hz with 40 sensor
// channels, GPS and power-module data, against the floor: the time to read
// and decode the log alone. For each export: its time, rows per second, its
// ratio to the floor, peak memory above the decoded log, the longest wait of
// the event loop while it ran and the progress it reported. The compressed
// export is also compared with single-threaded level-9 deflate of the same
// CSV. Exits with 1 when a goal is missed (ratios of the same run, so it can
// run by hand or in CI):
//   CSV       >= 2 M rows/s beyond the floor, total <= 3x the floor
//   CSV gzip  <= 1/2 the time of single-threaded deflate, size within 1 %,
//             one gzip member that inflates to the plain CSV
//   LD        total <= 3x the floor
//   all       event loop never blocked > 16 ms, progress in steps of 1 %,
//             peak memory < decoded log + 32 MB
// Usage: log_export_bench [minutes]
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
#include <cstring>
#include <sys/resource.h>
#include <zlib.h>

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

// The log of the goals: 26 sensors and 14 custom channels, GPS and the time
// channel (2.6 MB file, 29.5 MB decoded); withPdm adds the power module's
// 336-byte records (173 more CSV columns).
VlogFixture makeLog(quint32 records, bool withPdm)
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
    QVector<quint64> stamps(qsizetype(records), 0);
    for (quint32 r = 0; r < records; ++r)
        stamps[int(r)] = 1765000000000ull + r * 20;
    fx.addTime(stamps);
    if (withPdm)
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
    quint32 largestProgressStep = 0;   // between consecutive reports below 100
    bool succeeded = false;
    double cpuSeconds = 0;             // user + system time of all threads
    long minorFaults = 0;
};

// User + system seconds and minor page faults of the process so far.
QPair<double, long> cpuUsage()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    const double s = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    return {s, u.ru_minflt};
}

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
    quint32 lastProgress = 1;
    auto c1 = QObject::connect(&jobs, &LogExportJobs::progressMoving, &loop, [&](quint32 p) {
        ++res.progressSignals;
        if (p < 100)
            res.largestProgressStep = qMax(res.largestProgressStep, p - lastProgress);
        lastProgress = p;
    });
    auto c2 = QObject::connect(&jobs, &LogExportJobs::showInfoMessage, &loop, [&](const QString &text) {
        res.succeeded = text.startsWith(QStringLiteral("Успешно"));
        if (!res.succeeded)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(text));
        loop.quit();
    });
    resetPeakRss();
    res.idleKb = rssKb();
    const QPair<double, long> before = cpuUsage();
    QElapsedTimer t;
    t.start();
    gap.start();
    ticker.start();
    jobs.exportLog_x64(log, out, format);
    loop.exec();
    res.seconds = double(t.nsecsElapsed()) / 1e9;
    ticker.stop();
    const QPair<double, long> after = cpuUsage();
    res.cpuSeconds = after.first - before.first;
    res.minorFaults = after.second - before.second;
    jobs.waitForDone();
    res.peakKb = peakRssKb();
    res.outputBytes = QFileInfo(produced).size();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return res;
}

// Single-threaded level-9 gzip of data, as one stream: its time in seconds
// and its size.
QPair<double, qint64> singleThreadedGzip(const QByteArray &data)
{
    QElapsedTimer t;
    t.start();
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    deflateInit2(&zs, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    const qint64 size = qint64(zs.total_out);
    deflateEnd(&zs);
    return {double(t.nsecsElapsed()) / 1e9, size};
}

// Inflates one gzip member that must end exactly at the end of gz.
bool inflatesTo(const QByteArray &gz, const QByteArray &plain)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, 31) != Z_OK)
        return false;
    QByteArray out(plain.size() + 1, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    zs.avail_in = uInt(gz.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int ret = inflate(&zs, Z_FINISH);
    const bool ok = ret == Z_STREAM_END && zs.avail_in == 0 && zs.total_out == uLong(plain.size())
                    && std::memcmp(out.constData(), plain.constData(), size_t(plain.size())) == 0;
    inflateEnd(&zs);
    return ok;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int missed = 0;
void goal(bool met, const char *text)
{
    std::printf("  %s %s\n", met ? "ok    " : "MISSED", text);
    if (!met)
        ++missed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    quint32 minutes = 60;
    bool withPdm = false;
    QByteArray only;   // "csv", "gzip" or "ld": that export alone (profiling)
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--pdm")
            withPdm = true;
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a.toUInt() > 0)
            minutes = a.toUInt();
    }
    const quint32 records = minutes * 60 * 50;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("bench.vlog"));
    {
        std::printf("generating %u min at 50 Hz: %u records, 40 sensors + GPS + time%s...\n", minutes, records,
                    withPdm ? " + power module" : "");
        std::fflush(stdout);
        const VlogFixture fx = makeLog(records, withPdm);
        if (!fx.write(log)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(log));
            return 1;
        }
    }
    // The floor: reading and decoding the log alone, what any export does
    // first (best of three, as the exports run with a warm file cache too).
    long decodedKb = 0;
    double floor = 1e9;
    double floorCpu = 1e9;
    for (int i = 0; i < 3; ++i) {
        QByteArray raw;
        VlogData data;
        const QPair<double, long> before = cpuUsage();
        QElapsedTimer t;
        t.start();
        readVlogFile(log, raw, data, standardLogRecordSizes(), LogReporter());
        floor = qMin(floor, double(t.nsecsElapsed()) / 1e9);
        floorCpu = qMin(floorCpu, cpuUsage().first - before.first);
        decodedKb = long(raw.size() / 1024);
        if (i == 0)
            std::printf("log file %.1f MB, decoded %.1f MB\n", double(QFileInfo(log).size()) / 1e6,
                        double(raw.size()) / 1e6);
    }
    std::printf("floor (read and decode) %.3f s, cpu %.3f s\n", floor, floorCpu);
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
    enum Run { Csv, CsvGzip, Ld };
    const struct
    {
        const char *name;
        int format;
        const char *out;
        const char *produced;
        const char *key;
    } runs[] = {{"CSV", 0, "bench.csv", "bench.csv", "csv"},
                {"CSV gzip", 1, "benchz.csv", "benchz.csv.gzip", "gzip"},
                {"LD", 3, "bench.ld", "bench.ld", "ld"}};
    RunResult results[3];
    bool ran[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto &run = runs[i];
        ran[i] = only.isEmpty() || only == run.key;
        if (!ran[i])
            continue;
        // Time as best of three, like the floor (the first run also pays for
        // the number tables and the workers' start, once per program); the
        // event-loop gap, progress and memory as the worst of the three.
        RunResult r;
        for (int k = 0; k < 3; ++k) {
            const RunResult one = runJob(jobs, log, dir.filePath(QString::fromLatin1(run.out)), run.format,
                                         dir.filePath(QString::fromLatin1(run.produced)));
            if (k == 0) {
                r = one;
            } else {
                if (one.seconds < r.seconds) {
                    r.seconds = one.seconds;
                    r.cpuSeconds = one.cpuSeconds;
                    r.minorFaults = one.minorFaults;
                }
                r.succeeded = r.succeeded && one.succeeded;
                r.maxLoopGapMs = qMax(r.maxLoopGapMs, one.maxLoopGapMs);
                r.progressSignals = qMin(r.progressSignals, one.progressSignals);
                r.largestProgressStep = qMax(r.largestProgressStep, one.largestProgressStep);
                r.peakKb = qMax(r.peakKb, one.peakKb);
                r.idleKb = qMin(r.idleKb, one.idleKb);
            }
            if (!r.succeeded)
                break;
        }
        results[i] = r;
        const double beyond = r.seconds - floor;
        std::printf("%-9s %6.3f s  %5.2fx floor  %9.0f rows/s (%9.0f beyond the floor)  output %7.1f MB  "
                    "peak memory %+.1f MB over idle + decoded log  max event-loop gap %.1f ms  "
                    "progress signals %d (largest step %u)  cpu %.3f s, %ld page faults\n",
                    run.name, r.seconds, r.seconds / floor, records / r.seconds, beyond > 0 ? records / beyond : 0.0,
                    double(r.outputBytes) / 1e6, double(r.peakKb - r.idleKb - decodedKb) / 1024.0, r.maxLoopGapMs,
                    r.progressSignals, r.largestProgressStep, r.cpuSeconds, r.minorFaults);
        std::fflush(stdout);
    }

    std::printf("goals:\n");
    for (int i = 0; i < 3; ++i) {
        if (!ran[i])
            continue;
        const RunResult &r = results[i];
        const QByteArray name(runs[i].name);
        goal(r.succeeded, (name + ": export succeeded").constData());
        goal(r.maxLoopGapMs <= 16.0, (name + ": event loop never blocked more than 16 ms").constData());
        goal(r.largestProgressStep <= 1 && r.progressSignals >= (i == Ld ? 2 : 99),
             (name + (i == Ld ? ": progress reported" : ": progress in steps of 1 %")).constData());
        goal(r.peakKb - r.idleKb < decodedKb + 32 * 1024, (name + ": peak memory below decoded log + 32 MB").constData());
    }
    if (ran[Csv]) {
        const double csvBeyond = results[Csv].seconds - floor;
        goal(csvBeyond > 0 && records / csvBeyond >= 2e6, "CSV: at least 2 M rows/s beyond the floor");
        goal(results[Csv].seconds <= 3 * floor, "CSV: within 3x the floor");
    }
    if (ran[Csv] && ran[CsvGzip]) {
        // The same CSV through zlib on one thread.
        const QByteArray csv = readFile(dir.filePath(QStringLiteral("bench.csv")));
        const QByteArray gz = readFile(dir.filePath(QStringLiteral("benchz.csv.gzip")));
        const QPair<double, qint64> single = singleThreadedGzip(csv);
        std::printf("  (single-threaded level-9 deflate of the CSV: %.3f s, %.1f MB; the export: %.3f s, %.1f MB)\n",
                    single.first, double(single.second) / 1e6, results[CsvGzip].seconds, double(gz.size()) / 1e6);
        goal(results[CsvGzip].seconds <= single.first / 2, "CSV gzip: at most half the time of single-threaded deflate");
        goal(gz.size() <= single.second + single.second / 100, "CSV gzip: size within 1 % of single-threaded level 9");
        goal(inflatesTo(gz, csv), "CSV gzip: one gzip member that inflates to the plain CSV");
    }
    if (ran[Ld])
        goal(results[Ld].seconds <= 3 * floor, "LD: within 3x the floor");
    std::printf(missed ? "%d goal(s) missed\n" : "all goals met\n", missed);
    return missed ? 1 : 0;
}
