#include "testsupport.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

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

QByteArray inflateGzipMember(const QByteArray &gz, bool &single)
{
    single = false;
    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        return QByteArray();
    QByteArray out;
    QByteArray buf(1 << 16, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    zs.avail_in = uInt(gz.size());
    int ret = Z_OK;
    while (ret == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buf.data());
        zs.avail_out = uInt(buf.size());
        ret = inflate(&zs, Z_NO_FLUSH);
        out.append(buf.constData(), buf.size() - qsizetype(zs.avail_out));
    }
    single = ret == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return out;
}

} // namespace TestSupport
