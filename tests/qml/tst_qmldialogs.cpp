// Runs the Qt Quick tests of the dialog framework and the window's
// kernel-event handlers (tests/qml/dialogs/tst_*.qml) against the
// static VELMO module. Any QML warning, error or critical message fails the
// run. The small window of the tests (TestWindow.qml) holds the real kernel,
// whose link reaches a fake dash with standing answers on 127.0.0.1
// (testDevice); what cannot happen in a test run (a phone's file picker, the
// start of a downloaded installer) is taken aside (RecordingKernel). The
// vendor's web service and site (testService) and the device's web page are
// servers on 127.0.0.1 as well, and a small HTTP server on
// 127.0.0.1 (testHttp) stands in for the device's web page where a test
// needs its own answer. Pages are tested against real settings objects
// filled from the factory image (testSettings), and their edits are checked
// in the record bytes.
#include "qmltestobjects.h"
#include "recordingkernel.h"
#include "testsupport.h"
#include "velmoapp.h"

#include <QApplication>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup(TestDevice *device, TestWeb *service) : m_device(device), m_service(service) {}
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        VelmoApp::prepareEngine(engine);
        QmlTestObjects::install(engine, m_device);
        engine->rootContext()->setContextProperty(QStringLiteral("testService"), m_service);
    }
private:
    TestDevice *m_device;
    TestWeb *m_service;
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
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
    qmlRegisterType<RecordingKernel>("VelmoTest", 1, 0, "RecordingKernel");
    Setup setup(&device, &service);
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmldialogs",
                                        VELMO_SOURCE_DIR "/tests/qml/dialogs", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmldialogs.moc"
