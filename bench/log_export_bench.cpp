// Throughput of the log exports on a 60-minute log at 50 Hz with 40 sensor
// channels, GPS and power-module data, against the floor: the time to read
// and decode the log alone. The floor is timed in every round, right before
// the exports of that round, so that a figure and its floor share the
// machine's state; each ratio is that of the best round. For each export:
// its time, rows per second, its ratio to the floor, peak memory above the
// floor's peak memory of the same round (the file and the decoded log), the
// longest wait of the event loop while it ran beside the idle loop's longest
// wait over as long right after it, and the progress it reported. Memory and
// event-loop wait are judged on the round that exceeds its own references
// least: a loaded machine swings single rounds, a fault of the export shows
// in every one. The compressed export is also compared with
// single-threaded level-9 deflate of the same CSV, timed right before it in
// each round.
//
// Then the exports as the user starts them: the kernel's exportLog_x64 slot,
// CSV and LD alternately, on a log of the same length whose GPS track drives
// laps round a circuit (10 Hz fixes, each repeated at the log's 50 Hz).
//
// Every output is checked before its time counts: the rows it wrote, and its
// bytes against the same export made by the function the tests check
// (convertVlogToCsv, LdExport::convertVlogToLD, the kernel's convertVlogToLD;
// the LD header's date and time fields aside). Exits with 1 when a goal is
// missed (ratios of the same run, so it can run by hand or in CI):
//   CSV       >= 2 M rows per CPU second beyond the floor: the exporting
//             thread's CPU time beyond the floor's, or its helper threads'
//             spread over its pool, whichever is longer (other work on the
//             machine takes wall time, not CPU time), total <= 3x the floor
//             in CPU time the same way
//   CSV gzip  <= 1/2 the time of single-threaded deflate in the same round,
//             judged only on rounds in which other work left at least 2
//             cores free (else printed as not judged), size within 1 %,
//             one gzip member that inflates to the plain CSV
//   LD        total <= 3x the floor in CPU time (the exporting thread's, or
//             its writer thread's beyond the floor)
//   kernel    LD of the lap log <= 1.5x the CSV of the same log
//   all       the expected rows and bytes, event loop never blocked > 16 ms
//             beyond the idle loop's longest wait, progress in steps of 1 %,
//             peak memory < the floor's + 32 MB
// Usage: log_export_bench [minutes] [--pdm] [--only csv|gzip|ld|kernel]
// Run it through tests/isolated.sh (the kernel uses the settings folders);
// every device endpoint is aimed at 127.0.0.1 anyway.
#include "csvexport.h"
#include "exportworkers.h"
#include "gps.h"
#include "gpstrack.h"
#include "gzipmember.h"
#include "ldexport.h"
#include "logexportjobs.h"
#include "testsupport.h"
#include "vlogfixture.h"
#include "velmo.h"
#include "vlogreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <functional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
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

QPair<double, long> cpuUsage();

// The calling thread's kernel id.
int threadId() { return int(::syscall(SYS_gettid)); }

// CPU seconds one thread of this process has run so far: the scheduler's
// nanoseconds where the kernel keeps them, else user + system clock ticks;
// 0 for a thread that is gone or not yet there.
double threadCpuSeconds(int tid)
{
    QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (f.open(QIODevice::ReadOnly))
        return f.readAll().split(' ').first().toDouble() / 1e9;
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses: utime and stime are 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The calling thread's CPU seconds, counted as every thread's is.
double ownThreadCpuSeconds() { return threadCpuSeconds(threadId()); }

// The machine's CPU time so far, all cores together, in seconds: busy and idle
// (iowait counted idle). Linux.
struct MachineTime
{
    double busy = 0, idle = 0;
    bool known = false;
};
MachineTime machineTime()
{
    MachineTime m;
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    const QByteArray line = f.readLine();
    if (!line.startsWith("cpu "))
        return m;
    const QList<QByteArray> v = line.mid(4).simplified().split(' ');
    if (v.size() < 5)
        return m;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (int i = 0; i < v.size() && i < 8; ++i)   // user nice system idle iowait irq softirq steal
        (i == 3 || i == 4 ? m.idle : m.busy) += v[i].toDouble() / tick;
    m.known = true;
    return m;
}

// The log of the goals: 26 sensors and 14 custom channels, GPS and the time
// channel (2.6 MB file, 29.5 MB decoded); withPdm adds the power module's
// 336-byte records (173 more CSV columns). Without fixes the GPS wanders
// within a few metres (no laps); with them, the fixes are the GPS channel.
VlogFixture makeLog(quint32 records, bool withPdm, QVector<VlogGpsFix> fixes = {})
{
    VlogFixture fx;
    fx.version = 1;
    fx.logRate = 50;
    fx.recordsCount = records;
    for (int s = 0; s < 26; ++s)
        fx.addSensor(quint8(1 + s), VlogFixture::wave(records, 1000 + 37 * s, 2000 + s, 50 + s));
    for (int s = 0; s < 14; ++s)
        fx.addCustom(quint8(100 + s), VlogFixture::wave(records, 300 + s, 10 * s, 70 + s), quint8(s % 2), QByteArray("Датчик"));
    QVector<VlogPdmSample> pdm;
    const bool wander = fixes.isEmpty();
    if (wander)
        fixes.reserve(int(records));
    pdm.reserve(int(records));
    for (quint32 r = 0; r < records; ++r) {
        const int second = int(r / 50);
        if (wander)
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

// A log of the same length driven round a 400 m circle at 10 Hz, one lap a
// minute or so, each fix repeated at the log's 50 Hz; its start point is the
// line on the circle.
VlogFixture makeLapLog(quint32 records)
{
    TrackGen::Circle circle;
    circle.radius = 400;
    circle.rateHz = 10;
    QVector<double> laps;
    const int lapCount = qMax(1, int(records / 50 / 60) - 1);
    for (int k = 0; k < lapCount; ++k)
        laps.append(57.0 + (k * 7) % 5);
    const QVector<TrackGen::Fix> track = circle.drive(laps);
    QVector<VlogGpsFix> fixes;
    fixes.reserve(int(records));
    for (quint32 r = 0; r < records; ++r)
        fixes.append(TrackGen::toRecord(track[qMin(int(r / 5), int(track.size()) - 1)]));
    VlogFixture fx = makeLog(records, false, fixes);
    double lat, lon, course;
    circle.startPoint(lat, lon, course);
    fx.startPointLat = float(TrackGen::decoded(lat));
    fx.startPointLon = float(TrackGen::decoded(lon));
    fx.startPointCourse = float(course);
    return fx;
}

// The floor of a log: reading and decoding it alone, what any export does
// first: its seconds and CPU seconds (of this thread, which does it all), and its peak memory above the memory
// before it (the file's bytes and the decoded log).
struct Floor
{
    double seconds = 0;
    double cpuSeconds = 0;
    long overKb = 0;
};
Floor timeFloor(const QString &log)
{
    Floor f;
    {
        QByteArray raw;
        VlogData data;
        resetPeakRss();
        const long idleKb = rssKb();
        const double before = ownThreadCpuSeconds();
        QElapsedTimer t;
        t.start();
        readVlogFile(log, raw, data, standardLogRecordSizes(), LogReporter());
        f.seconds = double(t.nsecsElapsed()) / 1e9;
        f.cpuSeconds = ownThreadCpuSeconds() - before;   // it runs on this thread alone
        f.overKb = peakRssKb() - idleKb;
    }
    return f;
}

// The event loop's own longest wait on this machine as it is now: the export's
// ticker run for ms with nothing else to do.
double idleLoopGapMs(int ms)
{
    double worst = 0;
    QEventLoop loop;
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        worst = qMax(worst, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    gap.start();
    ticker.start();
    loop.exec();
    return worst;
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
    double exporterCpu = 0;            // of the thread that ran the export (reads, decodes, writes)
    double otherCpu = 0;               // of its helper threads (all but it and this one)
    long minorFaults = 0;
    double floorCpu = 0;               // the floor's CPU time (the least of the rounds once merged)
    double floor = 0;                  // the floor timed in the same round
    long floorOverKb = 0;              // the floor's peak memory in the same round
    double idleGapMs = 0;              // the idle event loop's longest wait right after
    bool rowsRight = false;            // the rows the export should write
    bool sameBytes = false;            // the bytes of the reference export
};

// User + system seconds and minor page faults of the process so far.
QPair<double, long> cpuUsage()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    const double s = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    return {s, u.ru_minflt};
}

// Runs one export started by start() on the object whose progressMoving and
// showInfoMessage signals report it (the export jobs or the kernel) and
// waits for its outcome.
template <typename Reporter, typename Progress, typename Info>
RunResult runExport(Reporter *source, Progress progressSignal, Info infoSignal, const std::function<void()> &start,
                    const QString &produced)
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
    // The thread that reports progress is the one that runs the export (when
    // the source reports from it).
    std::atomic<int> exporter{0};
    auto c0 = QObject::connect(
        source, progressSignal, source, [&exporter](quint32) { exporter = threadId(); }, Qt::DirectConnection);
    QHash<int, double> threadsBefore;
    for (const QString &tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        threadsBefore.insert(tid.toInt(), threadCpuSeconds(tid.toInt()));
    quint32 lastProgress = 1;
    auto c1 = QObject::connect(source, progressSignal, &loop, [&](quint32 p) {
        ++res.progressSignals;
        if (p < 100)
            res.largestProgressStep = qMax(res.largestProgressStep, p - lastProgress);
        lastProgress = p;
    });
    auto c2 = QObject::connect(source, infoSignal, &loop, [&](const QString &text) {
        res.succeeded = text.startsWith(QStringLiteral("Успешно"));
        if (!res.succeeded)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(text));
        loop.quit();
    });
    QFile::remove(produced);
    resetPeakRss();
    res.idleKb = rssKb();
    const double ownBefore = ownThreadCpuSeconds();
    const QPair<double, long> before = cpuUsage();
    QElapsedTimer t;
    t.start();
    gap.start();
    ticker.start();
    start();
    loop.exec();
    res.seconds = double(t.nsecsElapsed()) / 1e9;
    ticker.stop();
    const QPair<double, long> after = cpuUsage();
    res.cpuSeconds = after.first - before.first;
    res.minorFaults = after.second - before.second;
    const int tid = exporter;
    const bool otherThread = tid != 0 && tid != threadId();
    res.exporterCpu = otherThread ? threadCpuSeconds(tid) - threadsBefore.value(tid, 0.0) : res.cpuSeconds;
    res.otherCpu = qMax(0.0, res.cpuSeconds - res.exporterCpu - (ownThreadCpuSeconds() - ownBefore));
    res.peakKb = peakRssKb();
    res.outputBytes = QFileInfo(produced).size();
    QObject::disconnect(c0);
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return res;
}

// What the export's peak memory and longest event-loop wait exceed its
// round's references by.
long memoryBeyondKb(const RunResult &r) { return r.peakKb - r.idleKb - r.floorOverKb; }
double gapBeyondMs(const RunResult &r) { return r.maxLoopGapMs - r.idleGapMs; }

// The CPU time an export needs beyond the floor: what the thread that runs
// it spends beyond the floor's, or its helper threads' CPU time spread
// over as many threads as it runs them on, whichever is longer (the time it
// takes with those threads on cores of their own).
int helperThreads(bool ld) { return ld ? 1 : ExportWorkers::count(); }   // LD: its writer thread
double cpuBeyondFloor(const RunResult &r, bool ld)
{
    return qMax(r.exporterCpu - r.floorCpu, r.otherCpu / helperThreads(ld));
}

// Keeps the best time of the rounds (with the floor of the same round), the
// least CPU times of the exporting thread, of its helpers and of the floor
// (CPU time swings less with the load than wall time, but still swings: a
// hyperthread's sibling at work slows it; the least of each is the one least
// disturbed, a fault of the export shows in every round), the
// round whose peak memory and event-loop wait exceed that round's own
// references least (a load on the machine swings a round, a fault of the
// export shows in every round), and the worst of everything else.
void mergeRound(RunResult &r, const RunResult &one, bool first)
{
    if (first) {
        r = one;
        return;
    }
    if (one.seconds < r.seconds) {
        r.seconds = one.seconds;
        r.cpuSeconds = one.cpuSeconds;
        r.minorFaults = one.minorFaults;
        r.floor = one.floor;
    }
    r.exporterCpu = qMin(r.exporterCpu, one.exporterCpu);
    r.otherCpu = qMin(r.otherCpu, one.otherCpu);
    r.floorCpu = qMin(r.floorCpu, one.floorCpu);
    if (gapBeyondMs(one) < gapBeyondMs(r)) {
        r.maxLoopGapMs = one.maxLoopGapMs;
        r.idleGapMs = one.idleGapMs;
    }
    if (memoryBeyondKb(one) < memoryBeyondKb(r)) {
        r.peakKb = one.peakKb;
        r.idleKb = one.idleKb;
        r.floorOverKb = one.floorOverKb;
    }
    r.succeeded = r.succeeded && one.succeeded;
    r.sameBytes = r.sameBytes && one.sameBytes;
    r.rowsRight = r.rowsRight && one.rowsRight;
    r.progressSignals = qMin(r.progressSignals, one.progressSignals);
    r.largestProgressStep = qMax(r.largestProgressStep, one.largestProgressStep);
}

// The rows of a CSV text: its lines after the header.
qint64 csvRows(const QByteArray &csv)
{
    return csv.isEmpty() ? -1 : qint64(csv.count('\n')) - 1;
}

// The LD file's channels as (name, sample count, samples), following the
// header's pointer and the records' chain.
struct LdChannelView
{
    QByteArray name;
    quint32 count = 0;
    QByteArray samples;
};
QVector<LdChannelView> ldChannels(const QByteArray &ld)
{
    QVector<LdChannelView> out;
    auto u32 = [&](qint64 at) {
        quint32 v = 0;
        if (at >= 0 && at + 4 <= ld.size())
            std::memcpy(&v, ld.constData() + at, 4);
        return v;
    };
    if (ld.size() < 13384)
        return out;
    quint32 at = u32(8);
    while (at != 0 && qint64(at) + 124 <= ld.size() && out.size() < 1000) {
        LdChannelView c;
        c.count = u32(at + 12);
        quint16 bytes = 0;
        std::memcpy(&bytes, ld.constData() + at + 20, 2);
        const QByteArray name = ld.mid(at + 32, 32);
        c.name = name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
        c.samples = ld.mid(u32(at + 8), qsizetype(c.count) * bytes);
        out.append(c);
        at = u32(at + 4);
    }
    return out;
}

// The rows of an LD file: the sample count every channel shares, or -1.
qint64 ldRows(const QByteArray &ld)
{
    const QVector<LdChannelView> channels = ldChannels(ld);
    if (channels.isEmpty())
        return -1;
    for (const LdChannelView &c : channels)
        if (c.count != channels.first().count || c.samples.size() == 0)
            return -1;
    return channels.first().count;
}

// Samples the LD file's beacon channel marks (three per lap start).
int ldBeacons(const QByteArray &ld)
{
    for (const LdChannelView &c : ldChannels(ld)) {
        if (c.name != "Beacon")
            continue;
        int marks = 0;
        for (qsizetype i = 0; i + 1 < c.samples.size(); i += 2) {
            qint16 v = 0;
            std::memcpy(&v, c.samples.constData() + i, 2);
            marks += v != 2 ? 1 : 0;
        }
        return marks;
    }
    return 0;
}

// Two LD files with the same bytes, the header's date and time of writing aside.
bool sameLd(QByteArray a, QByteArray b)
{
    if (a.size() != b.size() || a.size() < 13384)
        return false;
    for (QByteArray *f : {&a, &b}) {
        f->replace(94, 16, QByteArray(16, '\0'));    // date
        f->replace(126, 16, QByteArray(16, '\0'));   // time
    }
    return a == b;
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


QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int missed = 0;
int unjudged = 0;   // goals the machine's state did not let the bench judge
void goal(bool met, const char *text)
{
    std::printf("  %s %s\n", met ? "ok    " : "MISSED", text);
    if (!met)
        ++missed;
}

} // namespace

int main(int argc, char **argv)
{
    // The kernel keeps trying its device: only ever on this machine.
    TestSupport::loopbackEndpoints();
    QCoreApplication app(argc, argv);
    quint32 minutes = 60;
    bool withPdm = false;
    QByteArray only;   // "csv", "gzip", "ld" or "kernel": that part alone (profiling)
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--pdm")
            withPdm = true;
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a.toUInt() > 0)
            minutes = a.toUInt();
    }
    const int rounds = 3;
    const quint32 records = minutes * 60 * 50;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("ref"));
    auto at = [&dir](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString log = at("bench.vlog");
    const QString lapLog = at("laps.vlog");
    {
        std::printf("generating %u min at 50 Hz: %u records, 40 sensors + GPS + time%s, and the same with GPS laps...\n",
                    minutes, records, withPdm ? " + power module" : "");
        std::fflush(stdout);
        if (!makeLog(records, withPdm).write(log) || !makeLapLog(records).write(lapLog)) {
            std::fprintf(stderr, "cannot write the logs to %s\n", qPrintable(dir.path()));
            return 1;
        }
    }
    long decodedKb = 0;
    {
        QByteArray raw;
        VlogData data;
        readVlogFile(log, raw, data, standardLogRecordSizes(), LogReporter());
        decodedKb = long(raw.size() / 1024);
        std::printf("log file %.1f MB, decoded %.1f MB\n", double(QFileInfo(log).size()) / 1e6, double(raw.size()) / 1e6);
    }

    LogExportJobs jobs;
    jobs.setNamesProvider(benchNames);
    GPS ldDetector;
    auto ldContext = [](GPS *gps) {
        LdExportContext ctx;
        ctx.gps = gps;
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
        return ctx;
    };
    jobs.setLdExporter([&ldDetector, ldContext](const QString &in, const QString &out, const LogReporter &report) {
        return LdExport::convertVlogToLD(in, out, ldContext(&ldDetector), report);
    });
    enum Run { Csv, CsvGzip, Ld, KernelCsv, KernelLd, RunCount };
    const struct
    {
        const char *name;
        int format;
        const char *out;
        const char *produced;
        const char *key;
    } runs[RunCount] = {{"CSV", 0, "bench.csv", "bench.csv", "csv"},
                        {"CSV gzip", 1, "benchz.csv", "benchz.csv.gzip", "gzip"},
                        {"LD", 3, "bench.ld", "bench.ld", "ld"},
                        {"kernel CSV", 0, "laps.csv", "laps.csv", "kernel"},
                        {"kernel LD", 3, "laps.ld", "laps.ld", "kernel"}};
    bool ran[RunCount] = {};
    for (int i = 0; i < RunCount; ++i)
        ran[i] = only.isEmpty() || only == runs[i].key;

    // What the tests check, made once: the CSV and LD of the functions the
    // export jobs run, and of the kernel's own synchronous slots.
    TestSupport::setAppNames();
    Velmo kernel;
    QByteArray reference[RunCount];
    {
        const QString csvRef = dir.filePath(QStringLiteral("ref/bench.csv"));
        if (ran[Csv] || ran[CsvGzip]) {
            convertVlogToCsv(log, csvRef, false, benchNames(), standardLogRecordSizes(), LogReporter());
            reference[Csv] = reference[CsvGzip] = readFile(csvRef);
        }
        if (ran[Ld]) {
            GPS own;
            LdExport::convertVlogToLD(log, dir.filePath(QStringLiteral("ref/bench.ld")), ldContext(&own), LogReporter());
            reference[Ld] = readFile(dir.filePath(QStringLiteral("ref/bench.ld")));
        }
        if (ran[KernelCsv]) {
            kernel.convertVlogToCSV(lapLog, dir.filePath(QStringLiteral("ref/laps.csv")), false);
            reference[KernelCsv] = readFile(dir.filePath(QStringLiteral("ref/laps.csv")));
            kernel.convertVlogToLD(lapLog, dir.filePath(QStringLiteral("ref/laps.ld")));
            reference[KernelLd] = readFile(dir.filePath(QStringLiteral("ref/laps.ld")));
        }
    }
    const qint64 ldLapRows = ldRows(reference[KernelLd]);
    const int lapBeacons = ldBeacons(reference[KernelLd]);
    if (ran[KernelLd])
        std::printf("lap log: the LD export marks %d lap starts, %lld rows of %u records\n", lapBeacons / 3, ldLapRows,
                    records);

    // Rounds: the floor, then every export; the best round counts.
    struct GzipRound
    {
        double exportSeconds = 0, deflateSeconds = 0;
        double freeCores = -1;   // unknown
    };
    QVector<GzipRound> gzipRounds;
    QPair<double, qint64> single{0, 0};
    const int cores = QThread::idealThreadCount();
    RunResult results[RunCount];
    double floors[2] = {1e9, 1e9}, floorCpu[2] = {1e9, 1e9};
    Floor roundFloor[2];
    for (int k = 0; k < rounds; ++k) {
        for (int i = 0; i < RunCount; ++i) {
            if (!ran[i])
                continue;
            const bool onKernel = i == KernelCsv || i == KernelLd;
            const QString in = onKernel ? lapLog : log;
            // The floor of this round, right before its first export of the log.
            if (i == Csv || i == KernelCsv || (i == CsvGzip && !ran[Csv]) || (i == Ld && !ran[Csv] && !ran[CsvGzip])) {
                roundFloor[onKernel] = timeFloor(in);
                floors[onKernel] = qMin(floors[onKernel], roundFloor[onKernel].seconds);
                floorCpu[onKernel] = qMin(floorCpu[onKernel], roundFloor[onKernel].cpuSeconds);
            }
            // The compressed export's reference: the same CSV through zlib on
            // one thread, right before it, and how much of the machine other
            // work left free meanwhile.
            const MachineTime machineBefore = machineTime();
            const double processBefore = cpuUsage().first;
            QElapsedTimer pairWall;
            pairWall.start();
            if (i == CsvGzip)
                single = singleThreadedGzip(reference[CsvGzip]);
            const QString out = at(runs[i].out);
            const QString produced = at(runs[i].produced);
            RunResult one = onKernel
                ? runExport(&kernel, &Velmo::progressMoving, &Velmo::showInfoMessage,
                            [&] { kernel.exportLog_x64(in, out, runs[i].format); }, produced)
                : runExport(&jobs, &LogExportJobs::progressMoving, &LogExportJobs::showInfoMessage,
                            [&] { jobs.exportLog_x64(in, out, runs[i].format); }, produced);
            jobs.waitForDone();
            if (i == CsvGzip) {
                const MachineTime machineAfter = machineTime();
                const double wall = double(pairWall.nsecsElapsed()) / 1e9;
                const double others = (machineAfter.busy - machineBefore.busy) - (cpuUsage().first - processBefore);
                GzipRound g;
                g.exportSeconds = one.seconds;
                g.deflateSeconds = single.first;
                g.freeCores = machineBefore.known && machineAfter.known && wall > 0 ? cores - qMax(0.0, others) / wall : -1;
                gzipRounds.append(g);
                std::printf("round %d: CSV gzip %.3f s, single-threaded deflate %.3f s (%.2fx), %.1f of %d cores free of "
                            "other work\n",
                            k + 1, g.exportSeconds, g.deflateSeconds, g.exportSeconds / g.deflateSeconds, g.freeCores,
                            cores);
                std::fflush(stdout);
            }
            one.floor = roundFloor[onKernel].seconds;
            one.floorCpu = roundFloor[onKernel].cpuSeconds;
            one.floorOverKb = roundFloor[onKernel].overKb;
            // The idle loop's own longest wait, for as long as the export took.
            one.idleGapMs = idleLoopGapMs(qBound(200, int(one.seconds * 1000), 3000));
            // The rows and bytes it wrote.
            const QByteArray bytes = readFile(produced);
            switch (i) {
            case Csv:
            case KernelCsv:
                one.rowsRight = csvRows(bytes) == qint64(records);
                one.sameBytes = !reference[i].isEmpty() && bytes == reference[i];
                break;
            case CsvGzip:
                one.rowsRight = one.sameBytes = gzipMemberIs(bytes, reference[CsvGzip]) && csvRows(reference[CsvGzip]) == qint64(records);
                break;
            case Ld:
                one.rowsRight = ldRows(bytes) == qint64(records);
                one.sameBytes = sameLd(bytes, reference[Ld]);
                break;
            case KernelLd:
                one.rowsRight = ldRows(bytes) == ldLapRows && ldLapRows > qint64(records) * 9 / 10 && lapBeacons > 0;
                one.sameBytes = sameLd(bytes, reference[KernelLd]);
                break;
            }
            mergeRound(results[i], one, k == 0);
        }
    }
    if (ran[Csv] || ran[CsvGzip] || ran[Ld])
        std::printf("floor (read and decode) %.3f s, cpu %.3f s (best of %d rounds)\n", floors[0], floorCpu[0], rounds);
    if (ran[KernelCsv])
        std::printf("floor of the lap log %.3f s, cpu %.3f s\n", floors[1], floorCpu[1]);
    for (int i = 0; i < RunCount; ++i) {
        if (!ran[i])
            continue;
        const RunResult &r = results[i];
        const double beyond = r.seconds - r.floor;
        std::printf("%-10s %6.3f s  %5.2fx floor  %9.0f rows/s (%9.0f beyond the floor)  output %7.1f MB  "
                    "peak memory %+.1f MB over idle + decoded log (%+.1f MB over the floor's %.1f MB)  "
                    "max event-loop gap %.1f ms (idle loop %.1f ms)  "
                    "progress signals %d (largest step %u)  cpu %.3f s, %ld page faults\n",
                    runs[i].name, r.seconds, r.seconds / r.floor, records / r.seconds, beyond > 0 ? records / beyond : 0.0,
                    double(r.outputBytes) / 1e6, double(r.peakKb - r.idleKb - decodedKb) / 1024.0,
                    double(memoryBeyondKb(r)) / 1024.0, double(r.floorOverKb) / 1024.0, r.maxLoopGapMs, r.idleGapMs,
                    r.progressSignals, r.largestProgressStep, r.cpuSeconds, r.minorFaults);
    }

    std::printf("goals:\n");
    for (int i = 0; i < RunCount; ++i) {
        if (!ran[i])
            continue;
        const RunResult &r = results[i];
        const QByteArray name(runs[i].name);
        const bool ld = i == Ld || i == KernelLd;
        goal(r.succeeded, (name + ": export succeeded").constData());
        goal(r.rowsRight, (name + ": wrote the rows of the log").constData());
        goal(r.sameBytes, (name + ": the bytes of the export the tests check").constData());
        goal(gapBeyondMs(r) <= 16.0,
             (name + ": event loop never blocked more than 16 ms beyond the idle loop's own longest wait").constData());
        goal(r.largestProgressStep <= 1 && r.progressSignals >= (ld ? 2 : 99),
             (name + (ld ? ": progress reported" : ": progress in steps of 1 %")).constData());
        goal(memoryBeyondKb(r) < 32 * 1024,
             (name + ": peak memory below the floor's (the file and the decoded log) + 32 MB").constData());
    }
    if (ran[Csv]) {
        // On CPU time: a loaded machine takes wall time from an export, not
        // the CPU time it needs.
        const RunResult &r = results[Csv];
        const double csvBeyond = cpuBeyondFloor(r, false);
        std::printf("  (CSV: the exporting thread's cpu %.3f s against the floor's %.3f s, its "
                    "helper threads' cpu %.3f s over %d threads: %.0f rows per cpu second beyond the floor, %.2fx the "
                    "floor)\n",
                    r.exporterCpu, r.floorCpu, r.otherCpu, helperThreads(false), csvBeyond > 0 ? records / csvBeyond : 0.0,
                    (r.floorCpu + csvBeyond) / r.floorCpu);
        goal(csvBeyond > 0 && records / csvBeyond >= 2e6, "CSV: at least 2 M rows per cpu second beyond the floor");
        goal(r.floorCpu + csvBeyond <= 3 * r.floorCpu, "CSV: within 3x the floor in cpu time");
    }
    if (ran[CsvGzip]) {
        // The same CSV through zlib on one thread.
        const QByteArray &csv = reference[CsvGzip];
        const QByteArray gz = readFile(at("benchz.csv.gzip"));
        // Judged on the rounds in which other work left at least 2 cores
        // free: the best ratio of the export to the deflate of its round.
        double best = -1, mostFree = -1;
        for (const GzipRound &g : gzipRounds) {
            mostFree = qMax(mostFree, g.freeCores);
            if (g.freeCores >= 2 && (best < 0 || g.exportSeconds / g.deflateSeconds < best))
                best = g.exportSeconds / g.deflateSeconds;
        }
        std::printf("  (single-threaded level-9 deflate of the CSV: %.1f MB; the export: %.1f MB)\n",
                    double(single.second) / 1e6, double(gz.size()) / 1e6);
        if (best >= 0) {
            std::printf("  (CSV gzip: %.2fx the single-threaded deflate of the same round, best of the rounds with 2 "
                        "cores or more free)\n",
                        best);
            goal(best <= 0.5, "CSV gzip: at most half the time of single-threaded deflate");
        } else {
            ++unjudged;
            std::printf("  NOT JUDGED CSV gzip: at most half the time of single-threaded deflate: %s\n",
                        mostFree < 0 ? "the machine's CPU time cannot be read (/proc/stat)"
                                     : qPrintable(QStringLiteral("other work left at most %1 of %2 cores free in every "
                                                                 "round, at least 2 are needed")
                                                      .arg(mostFree, 0, 'f', 1)
                                                      .arg(cores)));
        }
        goal(gz.size() <= single.second + single.second / 100, "CSV gzip: size within 1 % of single-threaded level 9");
        goal(gzipMemberIs(gz, csv), "CSV gzip: one gzip member that inflates to the plain CSV");
    }
    if (ran[Ld]) {
        const RunResult &r = results[Ld];
        const double ldBeyond = cpuBeyondFloor(r, true);
        std::printf("  (LD: the exporting thread's cpu %.3f s against the floor's %.3f s, its writer's "
                    "cpu %.3f s: %.2fx the floor)\n",
                    r.exporterCpu, r.floorCpu, r.otherCpu, (r.floorCpu + ldBeyond) / r.floorCpu);
        goal(r.floorCpu + ldBeyond <= 3 * r.floorCpu, "LD: within 3x the floor in cpu time");
    }
    if (ran[KernelCsv] && ran[KernelLd]) {
        const double ratio = results[KernelLd].seconds / results[KernelCsv].seconds;
        std::printf("  (kernel: LD %.3f s against CSV %.3f s of the lap log: %.2fx)\n", results[KernelLd].seconds,
                    results[KernelCsv].seconds, ratio);
        goal(ratio <= 1.5, "kernel LD of the lap log: at most 1.5x the kernel CSV of the same log");
    }
    if (missed)
        std::printf("%d goal(s) missed\n", missed);
    else
        std::printf(unjudged ? "all goals judged were met, %d could not be judged\n" : "all goals met\n", unjudged);
    return missed ? 1 : 0;
}
