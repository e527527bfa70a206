#pragma once

#include "gpsfix.h"
#include "ldfile.h"
#include "ldlaps.h"
#include "logreporter.h"
#include "startpoint.h"
#include "vlogdata.h"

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

// What an LD export takes from the kernel. gps: the detector to drive for
// the export's whole run (no other thread may use it meanwhile), or null for
// a detector of the export's own with utcOffset, which keeps the kernel's
// detector (and the laps page's analysis in it) untouched.
struct LdExportContext
{
    GPS *gps = nullptr;
    int utcOffset = 0;
    LdSensorLookup lookup;
    StartPoint dashStart;             // start point of the dash settings image
    quint32 serialNumber = 0;         // Velmo::velmoSerialNum
    LogRecordSizes sizes = standardLogRecordSizes();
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
QVector<LdFile::Channel> sensorChannels(const VlogData &log, const LdSensorLookup &lookup);

// Sample of one GPS channel for one fix (the detector already fed where the
// channel asks for it).
qint32 gpsSample(GpsChannel channel, const minmea_sentence_rmc &fix, GPS &gps);

// A GPS channel's record fields, without samples.
LdFile::Channel gpsChannelRecord(GpsChannel channel);

// The eleven GPS channels over n fixes, in table order, using the detector
// whose start line is set and whose best lap is already known.
QVector<LdFile::Channel> gpsChannels(GPS &gps, const char *gpsRecords, quint32 n, quint8 logRate);

// Everything after the log was read: channel choice, GPS preparation, file
// writing and the reports. Result 1 when the file was written, else 0.
int convert(const VlogData &log, const QString &outputPath, const LdExportContext &ctx,
            const LogReporter &report, const QDateTime &dateClock, const QDateTime &timeClock);

// The whole export of a ".vlog" file (the kernel's convertVlogToLD): the log
// itself and targets that are not regular files are refused, the log is read
// with readVlogFile, then converted; a file already at outputPath is replaced
// only when the new one is complete.
int convertVlogToLD(const QString &inputPath, const QString &outputPath, const LdExportContext &ctx,
                    const LogReporter &report);

} // namespace LdExport
