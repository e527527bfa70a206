#pragma once

#include "gpsfix.h"
#include "ldfile.h"
#include "ldlaps.h"
#include "logview.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

class GPS;

// What the LD export needs to know of the sensor behind a channel id.
struct LdSensorInfo
{
    bool found = false;
    bool custom = false;
    bool isFloat = false;
    QString ldChannelName;
    QString ldShortName;
    QString ldUnits;
    quint32 ldChannelId = 0;
};
using LdSensorLookup = std::function<LdSensorInfo(quint8 channelId)>;

// The kernel's signals and hooks as the export reports through them.
struct LdExportReporter
{
    std::function<void(uint)> progress;
    std::function<void()> hideBusy;
    std::function<void(const QString &)> info;
    std::function<void(const QString &)> finished;   // the kernel's finishLogExport(outputPath)
};

namespace LdExport {

// One row of the derived GPS channels.
struct GpsChannelDef
{
    quint16 id;
    const char *name;
    const char *shortName;
    const char *unit;
    quint16 type;
    quint16 bytesPerSample;
    qint16 decimals;
    bool feedsDetector;   // the pass gives every fix to the lap detector first
};
enum GpsChannel {
    GpsSats, GpsAltitude, GpsLatitude, GpsLongitude, GpsHeading, GpsTime, GpsDate, GpsSpeed,
    GpsBeacon, GpsGainLossLog, GpsLapDistance, GpsChannelCount
};
const QVector<GpsChannelDef> &gpsChannelTable();

constexpr quint16 DashGainLossId = 10001;

inline QString emptyLogText() { return QStringLiteral("пустой лог"); }
inline QString readFailedText() { return QStringLiteral("Ошибка #EL101"); }
inline QString noRightsText() { return QStringLiteral("Похоже нет прав для создания файлов"); }
inline QString writeFailedText() { return QStringLiteral("Ошибка записи файла"); }

// The sensor channels of a log: ids up to 199 that are not uneven and whose
// sensor is known (unknown ids are left out), in channel order.
QVector<LdFile::Channel> sensorChannels(const LogView &log, const LdSensorLookup &lookup);

// Sample of one GPS channel for one fix (the detector already fed where the
// channel asks for it).
qint32 gpsSample(GpsChannel channel, const minmea_sentence_rmc &fix, GPS &gps);

// The eleven GPS channels over n fixes, in table order, using the detector
// whose start line is set and whose best lap is already known.
QVector<LdFile::Channel> gpsChannels(GPS &gps, const char *gpsRecords, quint32 n, quint8 logRate);

// Everything after the log was read: channel choice, GPS preparation, file
// writing and the reports. start is the dash settings' start point (used
// when the log has none). Result 1 when the file was written, else 0.
int convert(const LogView &log, const QString &outputPath, GPS &gps, const LdSensorLookup &lookup,
            const StartPoint &dashStart, quint32 serialNumber, const LdExportReporter &report,
            const QDateTime &dateClock, const QDateTime &timeClock);

// The whole export of a ".vlog" file. read decodes the log at inputPath into
// raw and a view pointing into it (the log reader, which reports its own
// failures); an existing file at outputPath is removed first.
using LogReader = std::function<bool(const QString &path, QByteArray &raw, LogView &view)>;
int convertVlogToLD(const QString &inputPath, const QString &outputPath, const LogReader &read,
                    GPS &gps, const LdSensorLookup &lookup, const StartPoint &dashStart,
                    quint32 serialNumber, const LdExportReporter &report);

} // namespace LdExport
