/*
 * Builds the device and service endpoints from environment variables, falling back to defaults,
 * and keeps the first result for the rest of the process.
 */
#include "endpoints.h"

#include <QtGlobal>

namespace {

quint16 portFromEnv(const char *name, quint16 fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    // Anything that does not parse as 1..65535, such as "0", "70000" or "abc", gives the fallback.
    return (ok && v > 0 && v < 65536) ? quint16(v) : fallback;
}

QUrl urlFromEnv(const char *name, const char *fallback)
{
    QString s = qEnvironmentVariable(name);
    if (s.isEmpty())
        s = QString::fromLatin1(fallback);
    // The trailing slash makes relative paths resolve under the base path instead of replacing its
    // last segment.
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return QUrl(s);
}

} // namespace

Endpoints Endpoints::fromEnvironment()
{
    Endpoints e;
    e.deviceHost = qEnvironmentVariable("VELMO_DEVICE_HOST", QStringLiteral("192.168.4.1"));
    e.devicePort = portFromEnv("VELMO_DEVICE_PORT", 223);
    e.deviceWebPort = portFromEnv("VELMO_DEVICE_WEB_PORT", 80);
    e.serviceUrl = urlFromEnv("VELMO_SERVICE_URL", "https://updates.velmo.example/");
    e.siteUrl = urlFromEnv("VELMO_SITE_URL", "https://www.velmo.example/");
    return e;
}

const Endpoints &Endpoints::get()
{
    // Built on the first call only, so later changes to the environment are not seen.
    static const Endpoints e = fromEnvironment();
    return e;
}
