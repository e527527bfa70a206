// Time of one repaint of the round gauge of the dash face preview after a
// change of its maximum, for maxima across the whole range the faces can
// write (0 to 65535 + 120), in the needle and the arc look. Each figure is
// the best of several rounds of: change the maximum, render one frame. The
// figure is the whole frame (an upper bound of the dial's repaint); a frame
// without a change is shown for comparison. Every frame timed is checked to
// show the dial: within the gauge's square a share of the pixels differs
// from the window's background, and the frame of each maximum differs from
// that of maximum 0 (its scale is another). Exits with 1 when the dial is
// not drawn or a frame takes 16 ms or more.
#include "velmotypes.h"

#include <QElapsedTimer>
#include <QImage>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)

namespace {

// A stand-in of the main window: the names a cell finds by name, no kernel.
const char host[] = R"(
import QtQuick
import VELMO
Window {
    id: velmo
    width: 800; height: 800
    visible: true
    property real scaleX: 2
    signal disableAllWarnings()
    QtObject {
        id: velmoKernel
        signal configChangedSignal()
        function getSensor(id) { return null }
    }
    FontLoader { id: cFontLoaderMediumItalic; source: "qrc:/VELMO/fonts/display_medium_italic.ttf" }
    LumoCircleGauge { objectName: "gauge"; x: 40; y: 40; width: 720; sensID: 2 }
}
)";

// Ticks drawn for a scale of this many minor divisions.
int ticksOf(int lines)
{
    return lines > 0 ? lines + 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerVelmoTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(host, QUrl(QStringLiteral("qrc:/gauge_bench.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *gauge = window->findChild<QQuickItem *>(QStringLiteral("gauge"));
    if (!gauge) {
        std::fprintf(stderr, "no gauge in the window\n");
        return 1;
    }
    // The share of the gauge's square (every fourth pixel each way) that is
    // not the window's background, in a frame read back from the window.
    auto dialShare = [&](const QImage &frame) {
        const qreal dpr = frame.devicePixelRatio();
        const QRect r = gauge->mapRectToScene(QRectF(0, 0, gauge->width(), gauge->height()))
                            .toAlignedRect()
                            .intersected(QRect(QPoint(0, 0), frame.deviceIndependentSize().toSize()));
        const QRgb background = frame.pixel(1, 1);
        int drawn = 0, seen = 0;
        for (int y = r.top(); y <= r.bottom(); y += 4)
            for (int x = r.left(); x <= r.right(); x += 4) {
                ++seen;
                drawn += frame.pixel(int(x * dpr), int(y * dpr)) != background ? 1 : 0;
            }
        return seen > 0 ? double(drawn) / seen : 0.0;
    };
    constexpr double minShare = 0.02;
    int missing = 0;
    // The dial's canvas paints once its context is there, a frame or so
    // after the window is shown.
    QObject *canvas = gauge->findChild<QObject *>(QStringLiteral("thisGaugeCanvas"));
    for (int i = 0; i < 100 && canvas && canvas->property("paintCount").toInt() == 0; ++i) {
        window->grabWindow();
        QCoreApplication::processEvents();
    }
    const QImage first = window->grabWindow();
    // GAUGE_BENCH_FRAME=<file.png>: the first frame, to look at.
    if (qEnvironmentVariableIsSet("GAUGE_BENCH_FRAME"))
        first.save(qEnvironmentVariable("GAUGE_BENCH_FRAME"));
    const double firstShare = dialShare(first);
    std::printf("first frame: %.1f %% of the gauge's square drawn\n", firstShare * 100);
    if (firstShare < minShare)
        ++missing;

    const int maxima[] = {0, 3, 100, 250, 1000, 8000, 15000, 15001, 20000, 40000, 65535, 65655};
    const int rounds = 7;
    // One frame rendered at once (the dial's canvas is painted in it when it
    // asked for a repaint), rendering and reading back the window included.
    QImage lastFrame;
    auto repaintTime = [&] {
        QElapsedTimer t;
        t.start();
        lastFrame = window->grabWindow();
        const double ms = t.nsecsElapsed() / 1e6;
        if (dialShare(lastFrame) < minShare)
            ++missing;
        return ms;
    };
    double idle = 1e9;
    for (int r = 0; r < rounds; ++r)
        idle = std::min(idle, repaintTime());
    std::printf("frame without a change: %.2f ms\n", idle);
    double worst = 0;
    int unchanged = 0;   // frames of a maximum that look like those of maximum 0
    for (bool needle : {true, false}) {
        gauge->setProperty("needleOn", needle);
        for (bool isFloat : {false, true}) {
            gauge->setProperty("isFloat", isFloat);
            QImage zeroFrame;
            for (int max : maxima) {
                double best = 1e9;
                for (int r = 0; r < rounds; ++r) {
                    // Alternate so that every round is a real change.
                    gauge->setProperty("sensorMaxValue", r % 2 ? max + 1 : max);
                    best = std::min(best, repaintTime());
                    if (r == 0 && max == 0)
                        zeroFrame = lastFrame;
                    else if (r == 0 && lastFrame == zeroFrame)
                        ++unchanged;
                }
                worst = std::max(worst, best);
                std::printf("%-6s %-7s max %6d: frame %6.2f ms (ticks %d)\n", needle ? "needle" : "arc",
                            isFloat ? "float" : "integer", max, best,
                            ticksOf(gauge->property("linesCount").toInt()));
            }
        }
    }
    std::printf("worst: %.2f ms (goal < 16 ms)\n", worst);
    std::printf("frames without the dial: %d, maxima drawn like maximum 0: %d\n", missing, unchanged);
    const bool met = worst < 16 && missing == 0 && unchanged == 0;
    std::printf(met ? "all goals met\n" : "goal missed\n");
    return met ? 0 : 1;
}
