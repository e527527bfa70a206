/*
 * Writes one key through a default-constructed QSettings, then syncs it to disk at once.
 */
#include "settingswriter.h"

#include <QSettings>

SettingsWriter::SettingsWriter(QObject *parent) : QObject(parent) {}

void SettingsWriter::writeNow(const QString &key, const QJSValue &value)
{
    QSettings store;
    store.setValue(key, value.toVariant());
    store.sync();
}
