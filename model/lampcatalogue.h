#pragma once

#include <QVariantList>

// The indicator lamps the screens offer, in the order they are shown.
// lampIndex is a ButtonsActionIndexes value and the position of the lamp's
// VelmoLamp in VelmoExtraSettings.lamps.
struct LampCatalogueRow
{
    int lampIndex;
    const char *lampName;   // UTF-8
    const char *icon;       // resource path, empty for user and gear lamps
};

inline constexpr int LampCatalogueCount = 43;
extern const LampCatalogueRow lampCatalogueTable[LampCatalogueCount];

// The process-wide lamp list: one map per row with the keys "icon",
// "lampIndex" and "lampName", built during static initialisation from
// lampCatalogueTable and never changed. The kernel's lampsInfo property
// returns it.
extern const QVariantList lampsInfo;
