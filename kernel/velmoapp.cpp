#include "velmoapp.h"
#include "qtlook.h"

#include "velmo.h"
#include "velmotypes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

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

bool loadMainWindow(QQmlApplicationEngine *engine)
{
    engine->setInitialProperties({{QStringLiteral("buildAfterFirstFrame"), true}});
    {
        // The window's kernel reads the settings store and opens its
        // connections when the window completes its start-up.
        const Velmo::DeferredStart deferred;
        engine->load(mainDocument());
    }
    const QList<QObject *> roots = engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window)
        return false;
    // Queued: the frame may be swapped on the render thread, and the window
    // is built on its own thread once the render loop is done with it. Only
    // the first frame counts.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] { QMetaObject::invokeMethod(window, "completeStartUp"); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    return true;
}

} // namespace VelmoApp
