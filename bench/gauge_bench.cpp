// Time of one repaint of the round gauge of the dash face preview after a
// change of its maximum, for maxima across the whole range the faces can
// write (0 to 65535 + 120), in the needle and the arc look. Each figure is
// the best of several rounds of: change the maximum, render one frame. The
// figure is the whole frame (an upper bound of the dial's repaint); a frame
// without a change is shown for comparison. Goal: under 16 ms for every
// maximum.
#include "velmotypes.h"

#include <QElapsedTimer>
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
    QObject *gauge = window->findChild<QObject *>(QStringLiteral("gauge"));
    window->grabWindow();

    const int maxima[] = {0, 3, 100, 250, 1000, 8000, 15000, 15001, 20000, 40000, 65535, 65655};
    const int rounds = 7;
    // One frame rendered at once (the dial's canvas is painted in it when it
    // asked for a repaint), rendering and reading back the window included.
    auto repaintTime = [&] {
        QElapsedTimer t;
        t.start();
        window->grabWindow();
        return t.nsecsElapsed() / 1e6;
    };
    double idle = 1e9;
    for (int r = 0; r < rounds; ++r)
        idle = std::min(idle, repaintTime());
    std::printf("frame without a change: %.2f ms\n", idle);
    double worst = 0;
    for (bool needle : {true, false}) {
        gauge->setProperty("needleOn", needle);
        for (bool isFloat : {false, true}) {
            gauge->setProperty("isFloat", isFloat);
            for (int max : maxima) {
                double best = 1e9;
                for (int r = 0; r < rounds; ++r) {
                    // Alternate so that every round is a real change.
                    gauge->setProperty("sensorMaxValue", r % 2 ? max + 1 : max);
                    best = std::min(best, repaintTime());
                }
                worst = std::max(worst, best);
                std::printf("%-6s %-7s max %6d: frame %6.2f ms (ticks %d)\n", needle ? "needle" : "arc",
                            isFloat ? "float" : "integer", max, best,
                            ticksOf(gauge->property("linesCount").toInt()));
            }
        }
    }
    std::printf("worst: %.2f ms (goal < 16 ms)\n", worst);
    return 0;
}
