#include "velmoapp.h"
#include "qtlook.h"

#include "velmotypes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>

namespace VelmoApp {

QUrl mainDocument()
{
    return QUrl(QStringLiteral("qrc:/VELMO/qml/main.qml"));
}

void prepareProcess()
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qputenv("QT_QUICK_CONTROLS_BASIC_THEME", "Dark");
}

void setIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
    QLocale::setDefault(QLocale(QLocale::C, QLocale::AnyScript, QLocale::AnyTerritory));
    // Qt's own dialogs and standard buttons speak the program's language,
    // and file dialogs open at a size that shows their columns.
    QCoreApplication *app = QCoreApplication::instance();
    QtLook::installQtTranslations(app);
    app->installEventFilter(new QtLook::FileDialogSizer(app));
}

void prepareEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
    registerVelmoTypes();
}

} // namespace VelmoApp
