#include "testsupport.h"

#include <QCoreApplication>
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

void setAppNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velmo"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("velmo.example"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmo"));
}

} // namespace TestSupport
