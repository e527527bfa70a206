/*
 * Each getter reads the shared Endpoints value again on every call, and siteUrl reaches QML as the
 * URL's string form.
 */
#include "endpointsinfo.h"

#include "endpoints.h"

EndpointsInfo::EndpointsInfo(QObject *parent) : QObject(parent) {}

QString EndpointsInfo::deviceHost() const
{
    return Endpoints::get().deviceHost;
}

int EndpointsInfo::deviceWebPort() const
{
    return Endpoints::get().deviceWebPort;
}

QString EndpointsInfo::siteUrl() const
{
    return Endpoints::get().siteUrl.toString();
}
