#pragma once

#include <QList>
#include <QStringList>

// Names of the ready analog sensor calibrations the dash offers, per analog
// group (AnalogGroups value = group index). The position of a name within its
// group is the analogTableID that selects it.
struct AnalogCatalogueGroup
{
    int count;
    const char *const *names;   // UTF-8
};

inline constexpr int AnalogGroupCount = 12;
extern const AnalogCatalogueGroup analogSensorCatalogue[AnalogGroupCount];

// Fills catalogue with the 12 group lists in group order. The kernel calls it
// once at start-up on its sensorCatalogueNames; a list that is not empty is
// replaced, never extended.
void createSensorCatalogue(QList<QStringList> &catalogue);
