// Runs the Qt Quick tests of the form controls (tests/qml/controls/tst_*.qml)
// against the static VELMO module. Any QML warning, error or critical message
// fails the run.
#include "testsupport.h"

#include <QApplication>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)


class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Where the gallery test saves its picture (empty: no picture).
        engine->rootContext()->setContextProperty(QStringLiteral("controlsShotPath"),
                                                  qEnvironmentVariable("VELMO_CONTROLS_SHOT"));
        TestSupport::collectQmlFailures(engine);
    }
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    Setup setup;
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmlcontrols",
                                        VELMO_SOURCE_DIR "/tests/qml/controls", &setup);
    return TestSupport::finishQuickTest(rc);
}

#include "tst_qmlcontrols.moc"
