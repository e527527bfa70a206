#include "runguard.h"
#include "storeleftovers.h"
#include "velmoapp.h"

#include <QApplication>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QSplashScreen>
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

    auto *pixmap = new QPixmap(QStringLiteral(":/images/splash_desktop.png"));
    auto *splash = new QSplashScreen(*pixmap);
    splash->show();
    QApplication::processEvents();

    VelmoApp::setIdentity();
    // This is the one running instance: what a killed one left beside the
    // settings store goes before anything writes the store.
    StoreLeftovers::remove(QSettings().fileName(), started);

    auto *engine = new QQmlApplicationEngine;
    VelmoApp::prepareEngine(engine);
    engine->load(VelmoApp::mainDocument());
    splash->close();

    const int result = app->exec();

    delete engine;
    delete splash;
    delete pixmap;
    delete app;
    return result;
}
