#pragma once

#include <array>

#include <QList>

class QObject;
class TheSensorConfig;

// The lap-timer ("circuit") sensors, ids 164..168, and the record size of
// each log data module, ids 200..215.
struct ModuleSensorRow
{
    quint8 sensorID;
    const char *nameRu, *shortNameRu, *nameEn, *shortNameEn;   // UTF-8
    bool isFloat;
};

inline constexpr int ModuleSensorCount = 5;
inline constexpr int FirstModuleSensorId = 164;
inline constexpr int LastModuleSensorId = 179;
extern const ModuleSensorRow moduleSensorTable[ModuleSensorCount];

inline constexpr int LogModuleCount = 16;
inline constexpr int FirstLogModuleId = 200;
// Record size in bytes of one sample of each log module 200..215 (index =
// module id - 200); 0 means that the module's records cannot be read.
using LogRecordSizes = std::array<quint32, LogModuleCount>;

// Sets every entry to 0, then the sizes of the readable modules.
void fillLogRecordSizes(LogRecordSizes &sizes);
// Record size of module id; 0 (unreadable) for ids outside 200..215.
quint32 logRecordSize(const LogRecordSizes &sizes, int moduleId);

// The kernel's createModuleSensors: fills sizes, empties moduleSensors and
// appends the five circuit sensors, created with owner (the VelmoSettings)
// as their parent and owner.
void createModuleSensors(QObject *owner, QList<TheSensorConfig *> &moduleSensors,
                         LogRecordSizes &sizes);
