#include "qtlook.h"
#include "runguard.h"
#include "storeleftovers.h"
#include "velmotypes.h"

#include <QApplication>
#include <QLocale>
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
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qputenv("QT_QUICK_CONTROLS_BASIC_THEME", "Dark");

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

    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QLocale::setDefault(QLocale(QLocale::C, QLocale::AnyScript, QLocale::AnyTerritory));
    // Qt's own dialogs and standard buttons speak the program's language.
    QtLook::installQtTranslations(app);
    app->installEventFilter(new QtLook::FileDialogSizer(app));
    // This is the one running instance: what a killed one left beside the
    // settings store goes before anything writes the store.
    StoreLeftovers::remove(QSettings().fileName(), started);

    auto *engine = new QQmlApplicationEngine;
    engine->addImportPath(QStringLiteral("qrc:/"));
    registerVelmoTypes();
    engine->load(QUrl(QStringLiteral("qrc:/VELMO/qml/main.qml")));
    splash->close();

    const int result = app->exec();

    delete engine;
    delete splash;
    delete pixmap;
    delete app;
    return result;
}
