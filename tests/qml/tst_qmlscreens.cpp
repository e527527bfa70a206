// Runs the Qt Quick tests of the screens (tests/qml/screens/tst_*.qml): each
// screen is created in a stand-in of the main window (ScreensWindow.qml) with
// the real kernel, whose link reaches a fake dash with standing answers on
// 127.0.0.1 (testDevice), and with real settings objects. Opened URLs are
// recorded (testUrls), never opened. Any QML warning, error or critical
// message fails the run.
#include "qmltestobjects.h"
#include "testsupport.h"
#include "velmotypes.h"

#include <QApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

class Setup : public QObject
{
    Q_OBJECT
public:
    explicit Setup(TestDevice *device) : m_device(device) {}
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { QmlTestObjects::install(engine, m_device); }
private:
    TestDevice *m_device;
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    registerVelmoTypes();
    TestDevice device;
    if (!device.start()) {
        std::fprintf(stderr, "the fake dash cannot listen on 127.0.0.1, or another instance runs\n");
        return 1;
    }
    Setup setup(&device);
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmlscreens",
                                        VELMO_SOURCE_DIR "/tests/qml/screens", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmlscreens.moc"
