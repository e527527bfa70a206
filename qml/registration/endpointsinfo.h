#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the screens reach the device's web page and the vendor's site, as
// the singleton VelmoEndpoints of the module "VELMO". The values come from
// Endpoints (the environment can aim them elsewhere) and never change.
class EndpointsInfo : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VelmoEndpoints)
    QML_SINGLETON
    Q_PROPERTY(QString deviceHost READ deviceHost CONSTANT)
    Q_PROPERTY(int deviceWebPort READ deviceWebPort CONSTANT)
    Q_PROPERTY(QString siteUrl READ siteUrl CONSTANT)

public:
    explicit EndpointsInfo(QObject *parent = nullptr);

    QString deviceHost() const;
    int deviceWebPort() const;
    QString siteUrl() const;
};
