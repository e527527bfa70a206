#pragma once

#include <QString>
#include <QUrl>

// Where the program talks to: the device (link and web page) and the vendor's
// service and site. Real defaults for users; each can be overridden from the
// environment (VELMO_DEVICE_HOST, VELMO_DEVICE_PORT, VELMO_DEVICE_WEB_PORT,
// VELMO_SERVICE_URL, VELMO_SITE_URL), which is how tests aim everything at
// servers of their own on 127.0.0.1. Read once, on first use.
struct Endpoints
{
    QString deviceHost;     // default "192.168.4.1"
    quint16 devicePort;     // default 223
    quint16 deviceWebPort;  // default 80
    QUrl serviceUrl;        // firmware service base, ends with '/'
    QUrl siteUrl;           // vendor main site, ends with '/'

    static const Endpoints &get();
    // Builds the values from the current environment (used by get() once).
    static Endpoints fromEnvironment();
};
