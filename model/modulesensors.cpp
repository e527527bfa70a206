/*
 * Builds the five lap-timer sensors from a constant table and fills the record size of each log
 * module. createModuleSensors does both in one call, and logRecordSize later reads the sizes by
 * module id.
 */
#include "modulesensors.h"

#include "thesensorconfig.h"
#include "velmoenums.h"

// Each row gives the sensor id, long and short names in Russian and then in English, and whether
// the value is floating; the sensors are appended in row order.
const ModuleSensorRow moduleSensorTable[ModuleSensorCount] = {
    { VelmoEnums::LastLapSensor_index, "Последний круг", "Посл. круг", "Last lap", "Last lap", true },
    { VelmoEnums::BestLapSensor_index, "Лучший круг", "Лучш. круг", "Best lap", "Best lap", true },
    { VelmoEnums::CurrentLapSensor_index, "Текущий круг", "Тек. круг", "Current lap", "Current lap", true },
    { VelmoEnums::LapsCountSensor_index, "Номер круга", "№ Круга", "Laps count", "Lap", false },
    { VelmoEnums::GainLossSensor_index, "Дельта с лучшим кругом", "Дельта", "Gain/Loss", "Gain/Loss", true },
};

void fillLogRecordSizes(LogRecordSizes &sizes)
{
    // Every entry starts at 0, so a module not listed below reads as unreadable.
    for (quint32 &s : sizes)
        s = 0;
    // Each index is the module id minus FirstLogModuleId (200), the same mapping that
    // logRecordSize uses to read it back.
    sizes[VelmoEnums::Module_Time - FirstLogModuleId] = 8;
    sizes[VelmoEnums::Module_GPS - FirstLogModuleId] = 80;
    sizes[VelmoEnums::Module_Rokta - FirstLogModuleId] = 336;
    sizes[VelmoEnums::Module_GPS_GainLoss - FirstLogModuleId] = 2;
}

quint32 logRecordSize(const LogRecordSizes &sizes, int moduleId)
{
    // Ids outside the array give 0 and are never used as an index; for example, 199 and 216 both
    // return 0.
    if (moduleId < FirstLogModuleId || moduleId >= FirstLogModuleId + LogModuleCount)
        return 0;
    return sizes[moduleId - FirstLogModuleId];
}

void createModuleSensors(QObject *owner, QList<TheSensorConfig *> &moduleSensors,
                         LogRecordSizes &sizes)
{
    fillLogRecordSizes(sizes);
    // Cleared first, so a second call replaces the list instead of appending another five sensors;
    // the objects that were in the list are not deleted here.
    moduleSensors.clear();
    for (const ModuleSensorRow &row : moduleSensorTable) {
        // owner becomes each sensor's Qt parent and deletes the sensor along with itself.
        auto *s = new TheSensorConfig(owner);
        s->setSensorID(row.sensorID);
        s->setNames(QString::fromUtf8(row.nameRu), QString::fromUtf8(row.shortNameRu),
                    QString::fromUtf8(row.nameEn), QString::fromUtf8(row.shortNameEn));
        s->setIsFloat(row.isFloat);
        s->setIcon(QStringLiteral("qrc:/VELMO/images/icons/timer.svg"));
        s->setIsWarningPermit(false);
        moduleSensors.append(s);
    }
}
