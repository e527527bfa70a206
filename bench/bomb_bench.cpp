// Files that are bombs (a reference lap, logo, settings file or log that
// declares far more than it holds, or is far larger than any of its kind),
// each opened the way the user opens it: the kernel's loadDataFromFile, and
// for a log its laps page (findLapsInLog, whose answer carries the refusal). Each must be refused with its
// kind's message in under 100 ms and under 50 MB of memory beyond what the
// process had already used; a sound file of the same kind, opened the same
// way in the same run, is the reference printed beside it.
//
// Every file is opened in a fresh process (this program with --open), so
// the peak resident size (VmHWM) it adds is its own. Run it through
// tests/isolated.sh, in a Release build for figures that mean anything.

#include "filebombs.h"
#include "logbombs.h"
#include "testsupport.h"
#include "velmo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <cstdio>

namespace {

constexpr double MaxMs = 100;
constexpr double MaxGrowthMb = 50;

// The process's peak resident size so far, in kB (0 where unknown).
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Child: opens one file through the kernel and prints
// "<ms> <peak growth kB>" and, on the next line, the message shown.
int openOne(const QString &path, int deviceId, int fileType)
{
    TestSupport::setAppNames();
    Velmo kernel;
    QString message;
    QObject::connect(&kernel, &Velmo::showInfoMessage, [&message](const QString &m) { message = m; });
    const bool log = path.endsWith(QLatin1String(".vlog"));
    const long before = peakKb();
    QElapsedTimer clock;
    clock.start();
    // The laps page shows the refusal the kernel's answer carries.
    QVariantMap laps;
    if (log)
        laps = kernel.findLapsInLog(path);
    else
        kernel.loadDataFromFile(path, deviceId, fileType);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const long growth = peakKb() - before;
    if (log)
        message = laps.value(QStringLiteral("fileError")).toString();
    std::printf("%.3f %ld\n%s\n", ms, growth, message.toUtf8().replace('\n', ' ').constData());
    return 0;
}

struct Figures
{
    bool ran = false;
    double ms = 0;
    double mb = 0;
    QString message;
};

Figures openInChild(const QString &program, const QString &path, int deviceId, int fileType)
{
    Figures f;
    if (path.isEmpty())
        return f;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--open"), path, QString::number(deviceId), QString::number(fileType)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return f;
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    const QList<QByteArray> numbers = lines.value(0).split(' ');
    if (numbers.size() != 2)
        return f;
    f.ran = true;
    f.ms = numbers.at(0).toDouble();
    f.mb = numbers.at(1).toDouble() / 1024.0;
    f.message = QString::fromUtf8(lines.value(1));
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    // The kernel keeps trying its device: only ever on this machine.
    TestSupport::loopbackEndpoints();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--open"))
        return openOne(args.at(2), args.at(3).toInt(), args.at(4).toInt());

    TestSupport::setAppNames();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString program = QCoreApplication::applicationFilePath();

    // The references: a sound file of every kind.
    struct Kind
    {
        QString suffix;
        int deviceId;
        int fileType;
        Figures good;
    };
    QList<Kind> kinds;
    {
        Velmo kernel;
        for (const FileBombs::Good &g : FileBombs::writeGoodFiles(kernel, dir.filePath(QString())))
            kinds.append({QFileInfo(g.path).suffix(), g.deviceId, g.fileType, {}});
        const QString goodLog = dir.filePath(QStringLiteral("good.vlog"));
        if (LogBombs::write(goodLog, LogBombs::goodLog(), 0))
            kinds.append({QStringLiteral("vlog"), 0, 0, {}});
    }
    for (Kind &k : kinds)
        k.good = openInChild(program, dir.filePath(QStringLiteral("good.") + k.suffix), k.deviceId, k.fileType);
    auto reference = [&kinds](const QString &name, int deviceId, int fileType) -> const Figures * {
        const QString suffix = QFileInfo(name).suffix();
        for (const Kind &k : kinds) {
            if (k.suffix == suffix && k.deviceId == deviceId && k.fileType == fileType)
                return &k.good;
        }
        return nullptr;
    };

    struct Row
    {
        QString label;
        QString path;
        int deviceId;
        int fileType;
        QString message;
    };
    QList<Row> rows;
    int skipped = 0;
    for (const FileBombs::Bomb &b : FileBombs::bombs()) {
        const QString path = dir.filePath(QString::number(rows.size()) + QLatin1Char('-') + b.fileName);
        if (!LogBombs::write(path, b.head, b.sparseSize)) {
            ++skipped;
            continue;
        }
        rows.append({QString::fromUtf8(b.name), path, b.deviceId, b.fileType, b.message});
    }
    for (const LogBombs::Bomb &b : LogBombs::bombs()) {
        const QString path = dir.filePath(QString::number(rows.size()) + QStringLiteral("-bomb.vlog"));
        if (!LogBombs::write(path, b.head, b.sparseSize)) {
            ++skipped;
            continue;
        }
        // The laps page says the file cannot be read, whatever the reader found.
        rows.append({QStringLiteral("vlog ") + QString::fromUtf8(b.name), path, 0, 0, QString()});
    }

    std::printf("%-30s %10s %10s %12s %12s  %s\n", "bomb", "ms", "+MB", "good ms", "good +MB", "verdict");
    int missed = 0;
    for (const Row &r : rows) {
        const Figures bomb = openInChild(program, r.path, r.deviceId, r.fileType);
        const Figures *good = reference(r.path, r.deviceId, r.fileType);
        QString verdict = QStringLiteral("ok");
        if (!bomb.ran)
            verdict = QStringLiteral("MISSED: the child failed");
        else if (bomb.ms >= MaxMs)
            verdict = QStringLiteral("MISSED: %1 ms or more").arg(MaxMs);
        else if (bomb.mb >= MaxGrowthMb)
            verdict = QStringLiteral("MISSED: %1 MB or more").arg(MaxGrowthMb);
        else if (!r.message.isEmpty() && bomb.message != QString(r.message).replace(QLatin1Char('\n'), QLatin1Char(' ')))
            verdict = QStringLiteral("MISSED: said \"%1\"").arg(bomb.message);
        else if (bomb.message.isEmpty())
            verdict = QStringLiteral("MISSED: no message");
        if (verdict != QLatin1String("ok"))
            ++missed;
        std::printf("%-30s %10.1f %10.1f %12s %12s  %s\n", qPrintable(r.label), bomb.ms, bomb.mb,
                    good && good->ran ? qPrintable(QString::number(good->ms, 'f', 1)) : "-",
                    good && good->ran ? qPrintable(QString::number(good->mb, 'f', 1)) : "-", qPrintable(verdict));
    }
    if (skipped)
        std::printf("%d sparse bombs skipped: no sparse files here\n", skipped);
    std::printf("%s\n", missed ? "MISSED" : "all bombs refused within the bounds");
    return missed ? 1 : 0;
}
