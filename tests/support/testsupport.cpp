#include "testsupport.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace TestSupport {

namespace {
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (previous)
        previous(type, ctx, msg);
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "FAIL: critical message: %s\n", qPrintable(msg));
        std::exit(1);
    }
}
} // namespace

void failOnCriticalMessages()
{
    previous = qInstallMessageHandler(handler);
}

namespace {
QStringList quickFailures;
QtMessageHandler quickPrevious = nullptr;

void quickHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        quickFailures << QStringLiteral("critical: ") + msg;
    if (quickPrevious)
        quickPrevious(type, ctx, msg);
}
} // namespace

void collectQmlFailures(QQmlEngine *engine)
{
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
        for (const QQmlError &e : errors)
            quickFailures << QStringLiteral("qml: ") + e.toString();
    });
    if (!quickPrevious)
        quickPrevious = qInstallMessageHandler(quickHandler);
}

int finishQuickTest(int rc)
{
    for (const QString &f : std::as_const(quickFailures))
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(f));
    return quickFailures.isEmpty() ? rc : (rc ? rc : 1);
}

void setAppNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
}

} // namespace TestSupport
