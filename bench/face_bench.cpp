// Frame timing of the dash preview: for every screen mode 0..9, the time
// from the kernel's mode change (skinModeChanged, as a settings check from
// the dash delivers it) until the first frame with the new face is rendered,
// and the time from a refill (a sensor's warning value changed, then
// configChangedSignal) until the first frame after it. The preview runs in
// the program's window as the screen tests make it (tests/qml/screens/
// ScreensWindow.qml), with the real kernel; every endpoint is aimed at
// 127.0.0.1, where nothing answers, so the kernel stays offline. Run it
// through tests/isolated.sh so that it uses throw-away settings folders.
// Mode numbers given as arguments restrict the run to those modes.
//
// Whatever face a mode shows is measured: the loop knows no face by name.
// Each figure is the best (and the median) of several rounds (11, or
// FACE_BENCH_ROUNDS); "frame" is one frame rendered and read back (an upper
// bound of the render time); a frame without a change is shown for
// comparison. Under each row, the CPU time the thread spent on handle and
// frame together. Goal: the new face in the first frame, within 16 ms.
//
// Then each mode is switched to once more and the window runs on its own
// render loop while the new face animates (whatever it animates: a value
// running up, a demonstration run): every rendered frame is timestamped until
// no frame has come for a while, and the frame-to-frame intervals after the
// first frame are summed up: how many are later than one refresh period of
// 16.7 ms plus a slack, and the longest; "render max" is the longest time
// one of those frames took from its start to its end. Goal: no late frame.
//
// Exits with 1 when a face misses its 16 ms (a switch or a refill, best of
// the rounds) or a late frame is seen, with 2 when a switch did not show a
// new face.
#include "testsupport.h"
#include "velmoenums.h"
#include "velmotypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

namespace {

const char host[] = R"(
import QtQuick
import VELMO
ScreensWindow {
    id: stand
    readonly property var win: stand
    // Only the preview the bench opens is made and drawn: the window's own
    // main screen under it would double every step's work.
    Component.onCompleted: mainScreenLoader.active = false
}
)";

constexpr int modes = 10;
// Rounds per mode; FACE_BENCH_ROUNDS may ask for more (or fewer).
int rounds = 11;

struct Figures
{
    std::vector<double> handle, frame, cpu;
    void add(double h, double f, double c)
    {
        handle.push_back(h);
        frame.push_back(f);
        cpu.push_back(c);
    }
    static double best(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> totals() const
    {
        std::vector<double> t;
        for (size_t i = 0; i < handle.size(); ++i)
            t.push_back(handle[i] + frame[i]);
        return t;
    }
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The CPU time this thread has used, in ms: what a step costs, less
// dependent on what else the machine runs than the wall clock.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

constexpr double refreshPeriod = 1000.0 / 60;
constexpr double lateSlack = 4;
// A face is made and shown within one frame at 60 Hz.
constexpr double budgetMs = 16;
// No frame for this long: the face is still.
constexpr int stillAfterMs = 400;
constexpr int longestWatchMs = 10000;

// The frames the window renders by itself from now until it has been still
// for stillAfterMs: the timestamps in ms since the call.
struct Frames
{
    std::vector<double> stamps; // when each frame was done
    std::vector<double> work;   // how long each frame took to render
};

Frames framesUntilStill(QQuickWindow *window, const std::function<void()> &start)
{
    Frames frames;
    std::vector<double> &stamps = frames.stamps;
    double begun = -1;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer still;
    still.setSingleShot(true);
    still.setInterval(stillAfterMs);
    QObject::connect(&still, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer cap;
    cap.setSingleShot(true);
    QObject::connect(&cap, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto begin = QObject::connect(window, &QQuickWindow::beforeFrameBegin, &loop, [&] {
        begun = ms(clock);
    }, Qt::DirectConnection);
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        stamps.push_back(ms(clock));
        if (begun >= 0)
            frames.work.push_back(stamps.back() - begun);
        begun = -1;
        still.start();
    }, Qt::DirectConnection);
    clock.start();
    start();
    still.start();
    cap.start(longestWatchMs);
    loop.exec();
    QObject::disconnect(connection);
    QObject::disconnect(begin);
    return frames;
}

// Lets queued work, deferred deletions and a running transition finish.
void settle(QQuickWindow *window, QObject *stack)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
    } while (stack->property("busy").toBool() && t.elapsed() < 5000);
    QCoreApplication::processEvents();
}

// The steps measured, each in a function of its own so that a profiler can
// be told to look at them alone (valgrind --tool=callgrind
// --toggle-collect='*faceBenchStep*').
Q_NEVER_INLINE void faceBenchStepSwitch(QObject *kernel, int mode)
{
    QMetaObject::invokeMethod(kernel, "skinModeChanged", Q_ARG(int, mode));
}
Q_NEVER_INLINE void faceBenchStepRefill(QObject *kernel)
{
    QMetaObject::invokeMethod(kernel, "configChangedSignal");
}
Q_NEVER_INLINE void faceBenchStepFrame(QQuickWindow *window)
{
    window->grabWindow();
}

QObject *currentFace(QObject *stack)
{
    return stack->property("currentItem").value<QObject *>();
}

QString faceName(QObject *face)
{
    if (!face)
        return QStringLiteral("(none)");
    const QString name = face->objectName();
    return name.isEmpty() ? QString::fromLatin1(face->metaObject()->className()) : name;
}

} // namespace

int main(int argc, char **argv)
{
    // Never a device on the network: every endpoint on the loopback address.
    TestSupport::loopbackEndpoints();
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("FACE_BENCH_ROUNDS") > 0)
        rounds = qEnvironmentVariableIntValue("FACE_BENCH_ROUNDS");
    std::vector<int> chosen;
    for (const QString &arg : app.arguments().mid(1)) {
        bool ok = false;
        const int m = arg.toInt(&ok);
        if (!ok || m < 0 || m >= modes) {
            std::fprintf(stderr, "usage: face_bench [mode 0..%d ...]\n", modes - 1);
            return 1;
        }
        chosen.push_back(m);
    }
    if (chosen.empty()) {
        for (int m = 0; m < modes; ++m)
            chosen.push_back(m);
    }
    registerVelmoTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(host, QUrl::fromLocalFile(QStringLiteral(VELMO_SOURCE_DIR "/tests/qml/screens/face_bench.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QObject *win = root->property("win").value<QObject *>();
    QObject *kernel = win->property("kernel").value<QObject *>();
    QVariant opened;
    QMetaObject::invokeMethod(win, "open", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, QStringLiteral("DashLumoSkin")),
                              Q_ARG(QVariant, QVariant()));
    QObject *stack = opened.value<QObject *>();
    if (!kernel || !stack) {
        std::fprintf(stderr, "the dash preview did not open\n");
        return 1;
    }
    settle(window, stack);
    const bool software = window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("renderer: %s, window %dx%d\n", software ? "software" : "hardware (RHI)", window->width(),
                window->height());

    double idle = 1e9;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        window->grabWindow();
        idle = std::min(idle, ms(t));
    }
    std::printf("frame without a change: %.2f ms\n", idle);

    // The engine rpm sensor's upper warning, flipped before each refill (from
    // the value the face was made with) so that every refill has something
    // new to show.
    QObject *rpm = QQmlExpression(QQmlEngine::contextForObject(win), win,
                                  QStringLiteral("kernel.getSensor(VelmoEnums.EngineRpm_index)"))
                       .evaluate()
                       .value<QObject *>();
    if (!rpm) {
        std::fprintf(stderr, "no engine rpm sensor\n");
        return 1;
    }
    const int rpmWarning = rpm->property("warningValueMax").toInt();

    std::vector<Figures> switching(modes), refill(modes);
    std::vector<QString> names(modes);
    bool allShown = true;
    for (int r = 0; r < rounds; ++r) {
        for (int m : chosen) {
            // The kernel takes the mode first, as the settings check does;
            // the preview follows on skinModeChanged.
            kernel->setProperty("curSkinMode", m);
            settle(window, stack);
            QObject *before = currentFace(stack);
            QElapsedTimer t;
            const double cpuAtStart = threadCpuMs();
            t.start();
            faceBenchStepSwitch(kernel, m);
            const double handled = ms(t);
            faceBenchStepFrame(window);
            const double total = ms(t);
            const double cpu = threadCpuMs() - cpuAtStart;
            QObject *after = currentFace(stack);
            auto *item = qobject_cast<QQuickItem *>(after);
            if (after == before || !item || !item->isVisible()
                || stack->property("currMode").toInt() != m)
                allShown = false;
            names[m] = faceName(after);
            switching[m].add(handled, total - handled, cpu);
            settle(window, stack);

            const bool atStart = rpm->property("warningValueMax").toInt() == rpmWarning;
            rpm->setProperty("warningValueMax", atStart ? rpmWarning - 300 : rpmWarning);
            const double refillCpuAtStart = threadCpuMs();
            t.restart();
            faceBenchStepRefill(kernel);
            const double refilled = ms(t);
            faceBenchStepFrame(window);
            refill[m].add(refilled, ms(t) - refilled, threadCpuMs() - refillCpuAtStart);
        }
    }
    rpm->setProperty("warningValueMax", rpmWarning);

    double worstSwitch = 0;
    double worstRefill = 0;
    std::printf("%-4s %-16s | %-38s | %-38s\n", "mode", "face", "mode switch: handle + frame = total (median)",
                "refill: handle + frame = total (median)");
    for (int m : chosen) {
        const Figures &s = switching[m];
        const Figures &f = refill[m];
        const double sTotal = Figures::best(s.totals());
        const double fTotal = Figures::best(f.totals());
        worstSwitch = std::max(worstSwitch, sTotal);
        worstRefill = std::max(worstRefill, fTotal);
        std::printf("%-4d %-16s | %6.2f + %6.2f = %6.2f ms (%6.2f) | %6.2f + %6.2f = %6.2f ms (%6.2f)\n", m,
                    qPrintable(names[m]), Figures::best(s.handle), Figures::best(s.frame), sTotal,
                    Figures::median(s.totals()), Figures::best(f.handle), Figures::best(f.frame), fTotal,
                    Figures::median(f.totals()));
        std::printf("%-4s %-16s | CPU time: best %6.2f, median %6.2f ms   | CPU time: best %6.2f, median %6.2f ms\n", "",
                    "", Figures::best(s.cpu), Figures::median(s.cpu), Figures::best(f.cpu), Figures::median(f.cpu));
    }
    std::printf("worst (best of %d rounds): mode switch %.2f ms, refill %.2f ms (goal < %.0f ms)\n", rounds,
                worstSwitch, worstRefill, budgetMs);
    std::printf("every switch gave a new, visible face: %s\n", allShown ? "yes" : "NO");

    // The faces' own animations after a switch, on the window's render loop.
    std::printf("\nanimation after a switch (render loop, frames until %d ms without one; late = interval > %.1f ms)\n",
                stillAfterMs, refreshPeriod + lateSlack);
    std::printf("%-4s %-16s | %-10s %-7s %-6s %-10s %-10s %-10s | %-12s\n", "mode", "face", "animates", "frames",
                "late", "longest", "median", "first", "render max");
    int lateFrames = 0;
    for (int m : chosen) {
        kernel->setProperty("curSkinMode", m);
        settle(window, stack);
        const Frames frames = framesUntilStill(
            window, [&] { QMetaObject::invokeMethod(kernel, "skinModeChanged", Q_ARG(int, m)); });
        const std::vector<double> &stamps = frames.stamps;
        std::vector<double> gaps;
        for (size_t i = 1; i < stamps.size(); ++i)
            gaps.push_back(stamps[i] - stamps[i - 1]);
        const int late = int(std::count_if(gaps.begin(), gaps.end(),
                                           [](double g) { return g > refreshPeriod + lateSlack; }));
        lateFrames += late;
        // The longest render after the first frame (the first one makes the face).
        const double work = frames.work.size() > 1 ? *std::max_element(frames.work.begin() + 1, frames.work.end()) : 0.0;
        std::printf("%-4d %-16s | %7.0f ms %-7zu %-6d %7.2f ms %7.2f ms %7.2f ms | %7.2f ms\n", m,
                    qPrintable(faceName(currentFace(stack))), stamps.empty() ? 0.0 : stamps.back() - stamps.front(),
                    stamps.size(), late, gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()),
                    gaps.empty() ? 0.0 : Figures::median(gaps), stamps.empty() ? 0.0 : stamps.front(), work);
    }
    std::printf("late frames while the faces animate: %d\n", lateFrames);
    root.reset();
    const bool inTime = worstSwitch < budgetMs && worstRefill < budgetMs && lateFrames == 0;
    std::printf("goals: new face within %.0f ms %s, no late frame %s\n", budgetMs,
                worstSwitch < budgetMs && worstRefill < budgetMs ? "met" : "MISSED", lateFrames == 0 ? "met" : "MISSED");
    if (!allShown)
        return 2;
    return inTime ? 0 : 1;
}
