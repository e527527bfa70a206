// The whole program beside a bare Qt Quick window, both started by this
// program as child processes of the same binary (so the same libraries load
// for both):
//  1. start-up to the first frame and the memory once idle, the program and
//     the bare window taking turns, Runs times each. Start-up is timed from
//     the launch of the process (this program's monotonic clock right before
//     it starts the child, to the child's report of its first swapped frame):
//     that is what a user waits for, loading the libraries included, and the
//     goal is judged on it. The time from the start of main() is printed
//     beside it for information, and so is the time until the window is
//     usable (its first frame once its start-up is complete). Both children
//     are this same binary, so the same libraries load for both; the
//     program's child takes every step kernel/main.cpp takes, the bare window
//     only what a window needs;
//  2. every screen opened and closed through the one opener, Rounds rounds,
//     the memory after each round;
//  3. the heavy pages (logs page with 200 logs, sensor sources, both CAN
//     message pages, the output page), each opened in turn with an empty
//     page, open to first frame;
//  4. CPU time and frames rendered over 30 s of idle, offline.
// Every endpoint is a refusing port on 127.0.0.1; every folder a throw-away
// one. Exits non-zero when a goal is missed. Run the Release build for
// figures that mean anything.

#include "returninguser.h"
#include "runguard.h"
#include "storeleftovers.h"
#include "velmoapp.h"
#include "vlogfixture.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

namespace {

constexpr int Runs = 5;
constexpr int Rounds = 10;
constexpr int HeavyTurns = 5;
constexpr int IdleSettleMs = 15000;   // past the reconnection notices and the strip's last slide-out
constexpr int IdleWatchMs = 30000;
constexpr int StartSettleMs = 3000;
constexpr int LogsCount = 200;

// Goals.
constexpr double StartRatioGoal = 1.3;
constexpr double MemoryRatioGoal = 1.3;
constexpr double RoundsGrowthGoalMb = 120;
constexpr double PerRoundGoalMb = 1;
constexpr double LogsPageGoal = 2;
constexpr double HeavyPageGoal = 3;
constexpr double IdleCpuGoal = 0.01;

void out(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The system's monotonic clock in nanoseconds: the same clock in every process.
qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits for the window's next frame; false when none comes within ms.
bool nextFrame(QQuickWindow *w, int ms = 10000)
{
    QEventLoop loop;
    bool got = false;
    auto c = QObject::connect(w, &QQuickWindow::frameSwapped, &loop, [&] {
        got = true;
        loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return got;
}

// What is freed is given back, so that the figures show what is held.
void settleMemory(QQmlEngine *engine)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        engine->collectGarbage();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
}

// --- The child side ----------------------------------------------------------

struct Child
{
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;

    QVariant evaluate(const QString &expr)
    {
        QQmlExpression e(QQmlEngine::contextForObject(window), window, expr);
        const QVariant v = e.evaluate();
        if (e.hasError())
            out(QStringLiteral("error %1: %2").arg(expr, e.error().toString()));
        return v;
    }

    // Opens a screen through the window's opener, waits for its first frame
    // and returns the milliseconds that took; -1 when it did not open.
    double openTimed(const QString &screen, const QString &props, QObject **page)
    {
        QElapsedTimer t;
        t.start();
        *page = evaluate(QStringLiteral("openOverlay(%1, %2)").arg(screen, props)).value<QObject *>();
        if (!*page)
            return -1;
        if (!nextFrame(window))
            return -1;
        return double(t.nsecsElapsed()) / 1e6;
    }
    void close(QObject *page)
    {
        if (!page)
            return;
        page->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        nextFrame(window, 2000);
    }
};

// The program as kernel/main.cpp starts it: the same steps in the same
// order (and the bare window the fewest a Qt Quick window needs).
int runProgram(int argc, char **argv, const QString &mode)
{
    const QDateTime started = QDateTime::currentDateTime();
    QElapsedTimer sinceStart;
    sinceStart.start();
    const bool bare = mode == QLatin1String("bare");
    if (!bare)
        VelmoApp::prepareProcess();
    QApplication app(argc, argv);
    QQmlApplicationEngine *engine = nullptr;
    // The first frame swapped: milliseconds since main() began, and the
    // system's monotonic clock, which the parent compares with its own
    // reading from just before it launched this process.
    auto watchFirstFrame = [&sinceStart, &app](QObject *o) {
        if (auto *w = qobject_cast<QQuickWindow *>(o)) {
            QObject::connect(w, &QQuickWindow::frameSwapped, &app, [&sinceStart] {
                static bool once = false;
                if (!once) {
                    once = true;
                    out(QStringLiteral("frame %1 %2").arg(double(sinceStart.nsecsElapsed()) / 1e6).arg(monotonicNs()));
                }
            });
        }
    };
    // The first frame swapped once the window's start-up is complete (its
    // menu, main screen and pop-up strip made): the window is usable.
    auto watchUsable = [&sinceStart, &app](QObject *o) {
        if (auto *w = qobject_cast<QQuickWindow *>(o)) {
            QObject::connect(w, &QQuickWindow::frameSwapped, &app, [w, &sinceStart] {
                static bool once = false;
                if (!once && w->property("startUpComplete").toBool()) {
                    once = true;
                    out(QStringLiteral("usable %1").arg(double(sinceStart.nsecsElapsed()) / 1e6));
                }
            });
        }
    };
    if (bare) {
        QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
        QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
        engine = new QQmlApplicationEngine;
        QObject::connect(engine, &QQmlApplicationEngine::objectCreated, &app, watchFirstFrame);
        engine->loadData("import QtQuick\nWindow { visible: true; width: 900; height: 515; color: \"black\" }");
    } else {
        if (!runGuard().tryToRun())
            return 3;
        VelmoApp::setIdentity();
        StoreLeftovers::remove(QSettings().fileName(), started);
        engine = new QQmlApplicationEngine;
        QObject::connect(engine, &QQmlApplicationEngine::objectCreated, &app, watchFirstFrame);
        QObject::connect(engine, &QQmlApplicationEngine::objectCreated, &app, watchUsable);
        VelmoApp::prepareEngine(engine);
        VelmoApp::loadMainWindow(engine);
    }
    const QScopedPointer<QQmlApplicationEngine> engineOwner(engine);
    if (engine->rootObjects().isEmpty())
        return 2;
    Child c{engine, qobject_cast<QQuickWindow *>(engine->rootObjects().first())};
    if (!c.window)
        return 2;

    int rc = 0;
    if (mode == QLatin1String("bare") || mode == QLatin1String("program")) {
        spin(StartSettleMs);
        out(QStringLiteral("rss %1").arg(rssMb()));
    } else if (mode == QLatin1String("idle")) {
        spin(IdleSettleMs);
        int frames = 0;
        QObject::connect(c.window, &QQuickWindow::frameSwapped, &app, [&frames] { ++frames; });
        const double cpu0 = cpuSeconds();
        QElapsedTimer t;
        t.start();
        spin(IdleWatchMs);
        out(QStringLiteral("idle %1 %2 %3").arg(cpuSeconds() - cpu0).arg(double(t.elapsed()) / 1000).arg(frames));
    } else if (mode == QLatin1String("rounds")) {
        spin(StartSettleMs);
        const QString log = QDir::tempPath() + QStringLiteral("/bench.vlog");
        VlogFixture::realistic(1, 3000).write(log);
        // Every screen the program has, with what its opener gives it.
        const QList<QPair<QString, QString>> screens{
            {"lightPwmDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"SensorMenu", "{ dash: DevSettings.dash, kernel: kernel, parent_id: 3 }"},
            {"SkinModeSettingsDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"TripConfigDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"AllSensorsConfigDialog", "{ kernel: kernel }"},
            {"LampsConfigDialog", "{}"},
            {"ActionsConfigDialog", "{}"},
            {"GearDigitalInputsDialog", "{}"},
            {"UserCustomSensorDialog", "{ kernel: kernel }"},
            {"CustomAnalogSensorDialog", "{ dash: DevSettings.dash, kernel: kernel, window: App.window }"},
            {"WarningDialog", "{ dash: DevSettings.dash, kernel: kernel, currIndex: VelmoEnums.OilTemp_index }"},
            {"RpmWarningDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"OilPressureWarningDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"SensorsByInputType", "{ setWarnings: true }"},
            {"BasicSettingsDialog", "{ kernel: kernel }"},
            {"Update", "{ parentDevice: VelmoEnums.Device_Velmo7 }"},
            {"Wifi", "{}"},
            {"PdmSettingsDialog", "{}"},
            {"PdmPasswordSettingsDialog", "{ isSetPassword: true }"},
            {"PdmRealtimeDataDialog", "{}"},
            {"ButtonsSetupDialog", "{}"},
            {"OutputPortConfigDialog", "{}"},
            {"GpsModuleSettings", "{ kernel: kernel }"},
            {"GearSettingsDialog", "{ dash: DevSettings.dash, kernel: kernel }"},
            {"SpeedGpsCalibrationDialog", "{ kernel: kernel }"},
            {"PdmInputsSettingsDialog", "{}"},
            {"PdmOutputsListDialog", "{}"},
            {"PdmOutputSettingsDialog", "{ currOutput: 28 }"},
            {"MobileExportImportSettingsFileDialog",
             "{ isImport: false, deviceId: VelmoEnums.Device_Velmo7, fileType: VelmoEnums.Settings_FileType }"},
            {"InternalFunctionSettingsDialog", "{ thisFunctionId: 0 }"},
            {"CounterFunctionDialog", "{ thisFunctionId: 0, isAddNew: false }"},
            {"GlobalFunctionDialog", "{ parentFuncId: 0 }"},
            {"GlobalFunctionsAndCountersDialog", "{}"},
            {"KeypadSettingsDialog", "{}"},
            {"KeypadButtonsSettingsDialog", "{ keypadIndex: 1 }"},
            {"KeypadTicInputsDialog", "{ keypadIndex: 2 }"},
            {"LogsDialog", "{}"},
            {"LapsLogDialog", QStringLiteral("{ logFilePath: \"%1\", isExternalFile: false }").arg(log)},
            {"LogsSettingsDialog", "{}"},
            {"CanInputMessagesDialog", "{ parentDev: VelmoEnums.Device_Velmo7 }"},
            {"CanOutputMessagesDialog", "{}"},
            {"CanOutputDataDialog", "{ parentDev: VelmoEnums.Device_Velmo7, parentMessage: 2 }"},
            {"CanDigitalInputsDialog", "{ parentDev: VelmoEnums.Device_Rokta }"},
            {"CanAnalogInputsDialog", "{ parentDev: VelmoEnums.Device_Rokta }"},
            {"Settings", "{}"},
            {"InfoDialog", "{ infoMessageText: \"x\" }"},
        };
        settleMemory(engine);
        out(QStringLiteral("round 0 %1").arg(rssMb()));
        for (int round = 1; round <= Rounds; ++round) {
            for (const auto &s : screens) {
                const double before = round == 1 ? (settleMemory(engine), rssMb()) : 0;
                QObject *page = nullptr;
                if (c.openTimed(QLatin1Char('"') + s.first + QLatin1Char('"'), s.second, &page) < 0) {
                    out(QStringLiteral("failed %1").arg(s.first));
                    rc = 1;
                }
                c.close(page);
                if (round == 1) {
                    settleMemory(engine);
                    out(QStringLiteral("screen %1 %2").arg(s.first).arg(rssMb() - before));
                }
            }
            settleMemory(engine);
            out(QStringLiteral("round %1 %2").arg(round).arg(rssMb()));
        }
    } else if (mode == QLatin1String("heavy")) {
        spin(StartSettleMs);
        const QList<QPair<QString, QString>> pages{
            {"\"LogsDialog\"", "{}"},
            {"\"AllSensorsConfigDialog\"", "{}"},
            {"\"CanInputMessagesDialog\"", "{ parentDev: VelmoEnums.Device_Velmo7 }"},
            {"\"CanOutputMessagesDialog\"", "{}"},
            {"\"PdmOutputSettingsDialog\"", "{ currOutput: 28 }"},
        };
        const QString empty = QStringLiteral("\"qrc:/VELMO/qml/myComponents/BasicDialog.qml\"");
        // One opening of each first: documents compiled, caches warm.
        for (const auto &p : pages) {
            QObject *page = nullptr;
            c.openTimed(p.first, p.second, &page);
            c.close(page);
        }
        for (int turn = 0; turn < HeavyTurns; ++turn) {
            for (const auto &p : pages) {
                QObject *page = nullptr;
                const double e = c.openTimed(empty, QStringLiteral("{}"), &page);
                c.close(page);
                const double h = c.openTimed(p.first, p.second, &page);
                c.close(page);
                out(QStringLiteral("heavy %1 %2 %3").arg(p.first.mid(1, p.first.size() - 2)).arg(h).arg(e));
            }
        }
    }
    c.window->close();
    return rc;
}

// --- The parent side ---------------------------------------------------------

struct Run
{
    QStringList lines;
    int exitCode = -1;
    qint64 launchedNs = 0;   // the monotonic clock right before the launch
};

class Parent
{
public:
    explicit Parent(const QString &self) : program(self) {}

    bool prepare()
    {
        if (!root.isValid())
            return false;
        // A port on 127.0.0.1 that refuses: listened on once, then closed.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return false;
        refusingPort = probe.serverPort();
        probe.close();
        return true;
    }

    // A child with its own throw-away folders; logs: the logs folder gets
    // that many logs.
    Run child(const QString &mode, int logs = 0)
    {
        const QString home = root.path() + QStringLiteral("/run%1").arg(++runs);
        for (const char *sub : {"runtime", "config", "data", "cache", "home", "tmp"})
            QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        {
            // A returning user: the first runs' notices and demonstrations
            // are behind them. Their settings are on disk before the program
            // starts, as a user's are, so that the child's start-up takes
            // only the program's own steps.
            QSettings store(home + QStringLiteral("/config/Velmo/Velmo.conf"), QSettings::IniFormat);
            ReturningUser::store(store);
        }
        if (logs > 0) {
            const QString folder = home + QStringLiteral("/data/Velmo");
            QDir().mkpath(folder);
            const QByteArray bytes = VlogFixture::realistic(1, 500).file();
            const QDateTime base = QDateTime::currentDateTime().addDays(-logs);
            for (int i = 0; i < logs; ++i) {
                QFile f(folder + QStringLiteral("/log_%1.vlog").arg(i, 3, 10, QLatin1Char('0')));
                if (f.open(QIODevice::WriteOnly)) {
                    f.write(bytes);
                    f.setFileTime(base.addSecs(qint64(i) * 3600), QFileDevice::FileModificationTime);
                }
            }
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY"))
            && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("HOME"), home + QStringLiteral("/home"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        const QString port = QString::number(refusingPort);
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        env.insert(QStringLiteral("VELMO_DEVICE_HOST"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("VELMO_DEVICE_PORT"), port);
        env.insert(QStringLiteral("VELMO_DEVICE_WEB_PORT"), port);
        env.insert(QStringLiteral("VELMO_SERVICE_URL"), url);
        env.insert(QStringLiteral("VELMO_SITE_URL"), url);
        env.insert(QStringLiteral("VELMO_INSTANCE_KEY"),
                   QStringLiteral("velmo_app_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(runs));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false\nqml=false\njs=false"));

        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Run r;
        r.launchedNs = monotonicNs();
        p.start(program, {QStringLiteral("--child"), mode});
        if (!p.waitForStarted())
            return r;
        p.waitForFinished(-1);
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                r.lines << QString::fromUtf8(line);
        return r;
    }

    static QStringList field(const Run &r, const QString &key)
    {
        for (const QString &l : r.lines)
            if (l.startsWith(key + QLatin1Char(' ')))
                return l.split(QLatin1Char(' ')).mid(1);
        return {};
    }

    QTemporaryDir root;
    QString program;
    quint16 refusingPort = 0;
    int runs = 0;
};

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double best(QList<double> v)
{
    return v.isEmpty() ? 0 : *std::min_element(v.begin(), v.end());
}

int runParent(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Parent parent(QCoreApplication::applicationFilePath());
    if (!parent.prepare()) {
        out(QStringLiteral("no temporary folder or loopback port"));
        return 2;
    }
    // Sections named on the command line (startup, rounds, heavy, idle), or all.
    const QStringList args = QCoreApplication::arguments().mid(1);
    auto wanted = [&args](const char *section) { return args.isEmpty() || args.contains(QLatin1String(section)); };
    bool missed = false;
    auto goal = [&missed](bool met) {
        missed = missed || !met;
        return met ? QStringLiteral("ok") : QStringLiteral("MISSED");
    };

    // 1. Start-up and idle memory.
    QList<double> appFrame, bareFrame, appLaunch, bareLaunch, appRss, bareRss, appUsable;
    for (int i = 0; i < (wanted("startup") ? Runs : 0); ++i) {
        for (const QString &mode : {QStringLiteral("program"), QStringLiteral("bare")}) {
            const Run r = parent.child(mode);
            const QStringList f = Parent::field(r, QStringLiteral("frame"));
            const QStringList m = Parent::field(r, QStringLiteral("rss"));
            if (r.exitCode != 0 || f.size() != 2 || m.isEmpty()) {
                out(QStringLiteral("%1 run failed (exit %2)").arg(mode).arg(r.exitCode));
                return 2;
            }
            const bool isBare = mode == QLatin1String("bare");
            (isBare ? bareFrame : appFrame) << f.first().toDouble();
            (isBare ? bareLaunch : appLaunch) << double(f.last().toLongLong() - r.launchedNs) / 1e6;
            (isBare ? bareRss : appRss) << m.first().toDouble();
            if (!isBare) {
                const QStringList u = Parent::field(r, QStringLiteral("usable"));
                if (u.isEmpty()) {
                    out(QStringLiteral("program run never became usable"));
                    return 2;
                }
                appUsable << u.first().toDouble();
            }
        }
    }
    if (wanted("startup")) {
    // What the user waits for runs from the launch: the goal is judged on it.
    const double launchRatio = median(appLaunch) / median(bareLaunch);
    const double mainRatio = median(appFrame) / median(bareFrame);
    const double memRatio = median(appRss) / median(bareRss);
    out(QStringLiteral("start-up, launch to first frame, ms: program best %1 median %2; bare window best %3 median %4; "
                       "ratio of medians %5 (goal <= %6) %7")
            .arg(best(appLaunch), 0, 'f', 1).arg(median(appLaunch), 0, 'f', 1)
            .arg(best(bareLaunch), 0, 'f', 1).arg(median(bareLaunch), 0, 'f', 1)
            .arg(launchRatio, 0, 'f', 2).arg(StartRatioGoal).arg(goal(launchRatio <= StartRatioGoal)));
    out(QStringLiteral("start-up, main() to first frame, ms: program best %1 median %2; bare window best %3 median %4; "
                       "ratio of medians %5 (for information)")
            .arg(best(appFrame), 0, 'f', 1).arg(median(appFrame), 0, 'f', 1)
            .arg(best(bareFrame), 0, 'f', 1).arg(median(bareFrame), 0, 'f', 1)
            .arg(mainRatio, 0, 'f', 2));
    out(QStringLiteral("start-up, main() to the window usable (menu and main screen drawn), ms: program best %1 "
                       "median %2 (for information)")
            .arg(best(appUsable), 0, 'f', 1).arg(median(appUsable), 0, 'f', 1));
    out(QStringLiteral("idle memory, MB: program best %1 median %2; bare window best %3 median %4; "
                       "ratio of medians %5 (goal <= %6) %7")
            .arg(best(appRss), 0, 'f', 1).arg(median(appRss), 0, 'f', 1)
            .arg(best(bareRss), 0, 'f', 1).arg(median(bareRss), 0, 'f', 1)
            .arg(memRatio, 0, 'f', 2).arg(MemoryRatioGoal).arg(goal(memRatio <= MemoryRatioGoal)));
    }

    // 2. Every screen, opened and closed, round after round.
    if (wanted("rounds")) {
        const Run r = parent.child(QStringLiteral("rounds"));
        QList<double> rss;
        QList<QPair<double, QString>> firstRound;
        for (const QString &l : r.lines) {
            const QStringList f = l.split(QLatin1Char(' '));
            if (f.first() == QLatin1String("round"))
                rss << f.value(2).toDouble();
            else if (f.first() == QLatin1String("screen"))
                firstRound << qMakePair(f.value(2).toDouble(), f.value(1));
            else if (f.first() == QLatin1String("failed") || f.first() == QLatin1String("error"))
                out(QStringLiteral("rounds: ") + l);
        }
        if (r.exitCode != 0 || rss.size() != Rounds + 1) {
            out(QStringLiteral("screen rounds failed (exit %1)").arg(r.exitCode));
            missed = true;
        } else {
            std::sort(firstRound.begin(), firstRound.end(), [](auto a, auto b) { return a.first > b.first; });
            QStringList top;
            for (int i = 0; i < qMin(6, int(firstRound.size())); ++i)
                top << QStringLiteral("%1 %2").arg(firstRound[i].second).arg(firstRound[i].first, 0, 'f', 1);
            out(QStringLiteral("first round, largest growth by screen (MB): ") + top.join(QStringLiteral(", ")));
            QStringList each;
            for (int i = 0; i < rss.size(); ++i)
                each << QStringLiteral("%1").arg(rss[i], 0, 'f', 1);
            out(QStringLiteral("memory after each round, MB (round 0 = before): ") + each.join(QStringLiteral(" ")));
            const double growth = rss.last() - rss.first();
            double worst = 0;
            for (int i = 3; i < rss.size(); ++i)
                worst = qMax(worst, rss[i] - rss[i - 1]);
            // The later rounds on average: single rounds vary by a page or two.
            const double perRound = (rss.last() - rss[2]) / double(rss.size() - 3);
            out(QStringLiteral("after all rounds +%1 MB (goal <= %2) %3; per round from the 3rd on %4 MB on average, "
                               "%5 at most (goal < %6) %7")
                    .arg(growth, 0, 'f', 1).arg(RoundsGrowthGoalMb).arg(goal(growth <= RoundsGrowthGoalMb))
                    .arg(perRound, 0, 'f', 2).arg(worst, 0, 'f', 2).arg(PerRoundGoalMb)
                    .arg(goal(perRound < PerRoundGoalMb)));
        }
    }

    // 3. The heavy pages against an empty page.
    if (wanted("heavy")) {
        const Run r = parent.child(QStringLiteral("heavy"), LogsCount);
        QMap<QString, QList<double>> ratios, heavyMs, emptyMs;
        QStringList order;
        for (const QString &l : r.lines) {
            const QStringList f = l.split(QLatin1Char(' '));
            if (f.first() != QLatin1String("heavy"))
                continue;
            const double h = f.value(2).toDouble(), e = f.value(3).toDouble();
            if (!order.contains(f.value(1)))
                order << f.value(1);
            if (h > 0 && e > 0) {
                ratios[f.value(1)] << h / e;
                heavyMs[f.value(1)] << h;
                emptyMs[f.value(1)] << e;
            }
        }
        if (r.exitCode != 0 || order.isEmpty()) {
            out(QStringLiteral("heavy pages failed (exit %1)").arg(r.exitCode));
            missed = true;
        }
        for (const QString &name : qAsConst(order)) {
            const double ratio = median(ratios.value(name));
            const double limit = name == QLatin1String("LogsDialog") ? LogsPageGoal : HeavyPageGoal;
            out(QStringLiteral("open to first frame: %1%2 median %3 ms, empty page %4 ms, ratio %5 (goal <= %6) %7")
                    .arg(name, name == QLatin1String("LogsDialog") ? QStringLiteral(" (%1 logs)").arg(LogsCount)
                                                                     : QString())
                    .arg(median(heavyMs.value(name)), 0, 'f', 1).arg(median(emptyMs.value(name)), 0, 'f', 1)
                    .arg(ratio, 0, 'f', 2).arg(limit).arg(goal(ratios.value(name).size() == HeavyTurns
                                                               && ratio <= limit)));
        }
    }

    // 4. Idle, offline.
    if (wanted("idle")) {
        const Run r = parent.child(QStringLiteral("idle"));
        const QStringList f = Parent::field(r, QStringLiteral("idle"));
        if (r.exitCode != 0 || f.size() != 3) {
            out(QStringLiteral("idle run failed (exit %1)").arg(r.exitCode));
            missed = true;
        } else {
            const double cpu = f[0].toDouble(), wall = f[1].toDouble();
            const int frames = f[2].toInt();
            const double share = cpu / wall;
            out(QStringLiteral("idle offline %1 s: CPU %2 s = %3 % of a core (goal < %4 %) %5; frames %6 (goal 0) %7")
                    .arg(wall, 0, 'f', 1).arg(cpu, 0, 'f', 3).arg(share * 100, 0, 'f', 2).arg(IdleCpuGoal * 100)
                    .arg(goal(share < IdleCpuGoal)).arg(frames).arg(goal(frames == 0)));
        }
    }
    out(missed ? QStringLiteral("goals missed") : QStringLiteral("all goals met"));
    return missed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runProgram(argc, argv, QString::fromLatin1(argv[2]));
    return runParent(argc, argv);
}
