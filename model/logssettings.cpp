#include "logssettings.h"

LogsSettings::LogsSettings(QObject *parent)
    : QObject(parent)
{
}
