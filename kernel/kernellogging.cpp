/*
 * Defines the kernel's five logging categories; with QtInfoMsg as the default threshold, debug
 * messages stay off.
 */
#include "kernellogging.h"

Q_LOGGING_CATEGORY(lcLink, "velmo.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLogTransfer, "velmo.logtransfer", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFirmware, "velmo.firmware", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImages, "velmo.images", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFiles, "velmo.files", QtInfoMsg)
