// Runs the Qt Quick tests of the form controls (tests/qmlcontrols/tst_*.qml)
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

namespace {
QStringList g_failures;
QtMessageHandler g_previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        g_failures << QStringLiteral("critical: ") + msg;
    if (g_previous)
        g_previous(type, ctx, msg);
}
} // namespace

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
        connect(engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) {
            for (const QQmlError &e : errors)
                g_failures << QStringLiteral("qml: ") + e.toString();
        });
        // Chained behind the test logger so that ignoreWarning() and
        // failOnWarning() keep working; criticals fail the run.
        if (!g_previous)
            g_previous = qInstallMessageHandler(handler);
    }
};

int main(int argc, char **argv)
{
    TestSupport::setAppNames();
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    Setup setup;
    int rc = quick_test_main_with_setup(argc, argv, "tst_qmlcontrols",
                                        VELMO_SOURCE_DIR "/tests/qmlcontrols", &setup);
    if (!g_failures.isEmpty()) {
        for (const QString &f : std::as_const(g_failures))
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(f));
        rc = rc ? rc : 1;
    }
    return rc;
}

#include "tst_qmlcontrols.moc"
