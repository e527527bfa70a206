// Runs the Qt Quick tests of the dialog framework, the settings stack and the
// window's kernel-event handlers (tests/qml/dialogs/tst_*.qml) against the
// static VELMO module. Any QML warning, error or critical message fails the
// run. A small HTTP server on 127.0.0.1 stands in for the device's web page.
// Pages are tested against real settings objects filled from the factory
// image (testSettings), and their edits are checked in the record bytes.
#include "qmltestobjects.h"
#include "testsupport.h"
#include "velmotypes.h"

#include <QApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { QmlTestObjects::install(engine); }
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    registerVelmoTypes();
    Setup setup;
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmldialogs",
                                        VELMO_SOURCE_DIR "/tests/qml/dialogs", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmldialogs.moc"
