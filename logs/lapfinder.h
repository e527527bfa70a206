#pragma once

#include "logreporter.h"
#include "startpoint.h"
#include "vlogdata.h"

#include <QVariantMap>

class GPS;

// Lap search of one log: builds the start line on the detector, feeds it the
// log's GPS records and returns the result map the laps screen shows.
namespace LapFinder {

inline QString fileErrorText() { return QStringLiteral("Не могу открыть файл, ошибка!"); }
inline QString noGpsText() { return QStringLiteral("Данные GPS не найдены\nв данном лог файле!"); }
inline QString noStartLineText() { return QStringLiteral("Некорректные координаты\nстартовой линии!"); }
inline QString noLapsText() { return QStringLiteral("Круги не найдены"); }

// The map of an unreadable file: fileError alone.
QVariantMap fileErrorMap();

// log: the decoded log; dashStart: the start point of the dash settings
// image; progress goes to report.progressMoving.
QVariantMap findLaps(GPS &gps, const VlogData &log, const StartPoint &dashStart, const LogReporter &report);

// The kernel's findLapsInLog: reads the log file and searches it. Only
// progressMoving of report is used; failures are reported in the map.
QVariantMap findLapsInLog(const QString &inputPath, GPS &gps, const StartPoint &dashStart,
                          const LogRecordSizes &sizes, const LogReporter &report);

} // namespace LapFinder
