#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Where the save and open dialogs start, and how a chosen name gets the
// suffix of its format, as the singleton FilePlaces of the module "VELMO".
class FilePlaces : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FilePlaces(QObject *parent = nullptr);

    // The desktop folder where it exists, else documents, else home.
    Q_INVOKABLE QUrl startFolder() const;
    // A remembered folder (a URL, "" for none) when it still exists, else
    // the start folder.
    Q_INVOKABLE QUrl existingFolder(const QString &remembered) const;
};
