#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Writes one key of the application's settings store (the one named by
// organisation and application name, which AppSettings also uses) to disk
// at once, as the singleton SettingsWriter of the module "VELMO". AppSettings
// hands a changed property to the store only after a write-back delay, so
// its sync() does not cover a change made just before; a value that must be
// on disk as soon as the user chooses it goes through here as well.
class SettingsWriter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SettingsWriter(QObject *parent = nullptr);

    // Stores value under key, converted as AppSettings converts a property
    // (a script array becomes a list), and writes the store file.
    Q_INVOKABLE void writeNow(const QString &key, const QJSValue &value);
};
