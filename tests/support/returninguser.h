#pragma once

#include "linktiming.h"

#include <QSettings>

namespace ReturningUser {

// Stores the program's settings of a user who has seen the first runs'
// notices and demonstrations (the device selector's drop at start, the
// variable-height demonstration, the offline explanation, which would close
// itself only 30 s later) in the given store; a deviceId of 0 or more also
// picks the device the program starts with.
inline void store(QSettings &settings, int deviceId = -1)
{
    settings.setValue(QStringLiteral("deviceSelectorStartupShowCount"), 50);
    settings.setValue(QStringLiteral("variableHeightDemoCnt"), 3);
    settings.setValue(QStringLiteral("teach1"), LinkTiming::MaxExplanationRuns);
    if (deviceId >= 0)
        settings.setValue(QStringLiteral("lastDeviceIdSelected"), deviceId);
    settings.sync();
}

// The same in the program's own settings store.
inline void store(int deviceId = -1)
{
    QSettings settings;
    store(settings, deviceId);
}

} // namespace ReturningUser
