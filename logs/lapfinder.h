#pragma once

#include "logview.h"

#include <QVariantMap>
#include <functional>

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
// image; progress: the kernel's progressMoving.
QVariantMap findLaps(GPS &gps, const LogView &log, const StartPoint &dashStart,
                     const std::function<void(uint)> &progress);

// The whole search of a log file, read by read (the log reader).
using LogReader = std::function<bool(const QString &path, QByteArray &raw, LogView &view)>;
QVariantMap findLapsInLog(const QString &inputPath, const LogReader &read, GPS &gps,
                          const StartPoint &dashStart, const std::function<void(uint)> &progress);

} // namespace LapFinder
