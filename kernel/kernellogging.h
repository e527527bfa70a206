#pragma once

#include <QLoggingCategory>

// The kernel's logging categories. Debug output is off unless enabled, e.g.
// QT_LOGGING_RULES="velmo.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)
Q_DECLARE_LOGGING_CATEGORY(lcLogTransfer)
Q_DECLARE_LOGGING_CATEGORY(lcFirmware)
Q_DECLARE_LOGGING_CATEGORY(lcImages)
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
