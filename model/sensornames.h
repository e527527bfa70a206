#pragma once

#include "sensorowner.h"

#include <QList>
#include <QStringList>

// The name lists the sensors show: input source names by InputSources value,
// analog group names by AnalogGroups value and the analog sensor catalogue
// (one list of sensor names per analog group). The kernel holds one and hands
// it to the dash settings, whose sensors read it.
class SensorNames final : public SensorNameSource
{
public:
    SensorNames();

    const QStringList &inputSourceNameList() const override { return inputSources; }
    const QList<QStringList> &analogCatalogueNames() const override { return catalogue; }
    const QStringList &analogGroupNameList() const { return analogGroups; }

private:
    QStringList analogGroups;
    QStringList inputSources;
    QList<QStringList> catalogue;
};
