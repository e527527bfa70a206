#include "runguard.h"
#include "storeleftovers.h"
#include "velmoapp.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VELMOPlugin)
Q_IMPORT_QML_PLUGIN(NetHelpersPlugin)

int main(int argc, char *argv[])
{
    const QDateTime started = QDateTime::currentDateTime();
    VelmoApp::prepareProcess();

    auto *app = new QApplication(argc, argv);
    if (argc > 1)
        runGuard().setIncomingFilePath(argv[1]);
    if (!runGuard().tryToRun()) {
        delete app;
        return 0;
    }

    VelmoApp::setIdentity();
    // This is the one running instance: what a killed one left beside the
    // settings store goes before anything writes the store.
    StoreLeftovers::remove(QSettings().fileName(), started);

    // The window's first frame shows its splash image; the rest of the
    // window is built right after it.
    auto *engine = new QQmlApplicationEngine;
    VelmoApp::prepareEngine(engine);
    VelmoApp::loadMainWindow(engine);

    const int result = app->exec();

    delete engine;
    delete app;
    return result;
}
