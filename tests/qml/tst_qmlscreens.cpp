// Runs the Qt Quick tests of the screens (tests/qml/screens/tst_*.qml) in a
// process and on an engine prepared as the program prepares its own
// (VelmoApp), with the settings of a returning user of the dash: each test's
// root is the program's own window (ScreensWindow.qml, a thin fixture over
// MainWindow), with the real kernel, whose link reaches a fake dash with
// standing answers on 127.0.0.1 (testDevice), and with real settings objects. The vendor's web
// service and site (testService) and the device's web page (testWebPage)
// are servers on 127.0.0.1 as well. Opened URLs are
// recorded (testUrls), never opened. Any QML warning, error or critical
// message fails the run.
#include "qmltestobjects.h"
#include "returninguser.h"
#include "testsupport.h"
#include "velmoapp.h"
#include "velmoenums.h"

#include <QApplication>
#include <QQmlContext>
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
    Setup(TestDevice *device, TestWeb *service, TestWeb *webPage)
        : m_device(device), m_service(service), m_webPage(webPage) {}
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        VelmoApp::prepareEngine(engine);
        QmlTestObjects::install(engine, m_device);
        engine->rootContext()->setContextProperty(QStringLiteral("testService"), m_service);
        engine->rootContext()->setContextProperty(QStringLiteral("testWebPage"), m_webPage);
        // Where the smoke run saves its picture of the cell gallery (none when empty).
        engine->rootContext()->setContextProperty(QStringLiteral("cellsShotPath"),
                                                  qEnvironmentVariable("VELMO_CELLS_SHOT"));
    }
private:
    TestDevice *m_device;
    TestWeb *m_service;
    TestWeb *m_webPage;
};

int main(int argc, char **argv)
{
    VelmoApp::prepareProcess();
    QApplication app(argc, argv);
    VelmoApp::setIdentity();
    // A user who has seen the first-run notices, with the dash picked: the
    // device selector stays out of the way of the screens.
    ReturningUser::store(VelmoEnums::Device_Velmo7);
    // Every endpoint is aimed at 127.0.0.1 before anything reads them.
    TestWeb service;
    TestWeb webPage;
    if (!TestWeb::serveEndpoints(service, webPage))
        return 1;
    TestDevice device;
    if (!device.start()) {
        std::fprintf(stderr, "the fake dash cannot listen on 127.0.0.1, or another instance runs\n");
        return 1;
    }
    Setup setup(&device, &service, &webPage);
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmlscreens",
                                        VELMO_SOURCE_DIR "/tests/qml/screens", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmlscreens.moc"
