#pragma once

#include "modulesensors.h"
#include "pdmrealtimedatastruct.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstring>

// The decoded form of a ".vlog" log file and the records its data-module
// channels hold. Pure data, Qt Core only, usable on any thread.

#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
#error "Log records are mapped onto packed little-endian structs"
#endif

namespace Vlog {

// Channel id ranges of a log.
constexpr quint8 NoChannel = 0;
constexpr quint8 FirstSensorChannel = 1;
constexpr quint8 LastSensorChannel = 199;
constexpr quint8 FirstCustomChannel = 100;   // custom channels carry a flag and a name
constexpr quint8 LastCustomChannel = 131;
constexpr quint8 FirstModuleChannel = 200;
constexpr quint8 SensorRecordSize = 2;       // one signed 16-bit sample

constexpr int HeaderV0Size = 7;
constexpr int HeaderV1Size = 20;
constexpr int CustomNameSize = 24;

inline bool isCustomChannel(quint8 id) { return id >= FirstCustomChannel && id <= LastCustomChannel; }
inline bool isSensorChannel(quint8 id) { return id >= FirstSensorChannel && id <= LastSensorChannel; }

} // namespace Vlog

// The sizes the dash writes: Module_Time 8, Module_GPS 80, Module_Rokta 336,
// Module_GPS_GainLoss 2, every other module 0. The kernel's logRecordSizes
// table is filled from this one.
const LogRecordSizes &standardLogRecordSizes();

// Size of one record of channel id, or 0 when the id has none (0, unknown
// or unreadable modules).
quint32 vlogRecordSize(quint8 channelId, const LogRecordSizes &sizes);

// A log as read by readVlogFile. channelData points into the decompressed
// buffer the caller passed to the reader and is valid only while that buffer
// lives unmodified.
struct VlogData
{
    quint8 version = 0;
    quint8 logRate = 0;
    quint8 channelsCount = 0;
    quint32 recordsCount = 0;
    QVector<quint8> channelIds;
    QVector<const char *> channelData;
    QVector<quint32> channelSamples;     // version 1 and later only
    QVector<quint8> unevenChannels;      // ids whose sample count differs from recordsCount
    float startPointLat = 0;
    float startPointLon = 0;
    float startPointCourse = 0;
    QVector<quint8> customChannelFlags;  // one per custom channel (ids 100..131), in channel order
    QStringList customChannelNames;      // likewise
    quint8 customChannelsCount = 0;
    QString fileName;

    // True when channel index i holds a number of samples other than
    // recordsCount (never for version 0 logs).
    bool isChannelUneven(int i) const
    {
        return i >= 0 && i < channelSamples.size() && channelSamples.at(i) != recordsCount;
    }
};

#pragma pack(push, 1)

// Module_GPS record: one RMC fix, followed by the satellite count and the
// altitude of the fix.
struct VlogGpsFix
{
    qint32 hours;
    qint32 minutes;
    qint32 seconds;
    qint32 microseconds;
    quint8 valid;
    quint8 padding[3];
    qint32 latitudeValue;
    qint32 latitudeScale;
    qint32 longitudeValue;
    qint32 longitudeScale;
    qint32 speedValue;        // knots
    qint32 speedScale;
    qint32 courseValue;       // degrees
    qint32 courseScale;
    qint32 day;
    qint32 month;
    qint32 year;              // two digits
    qint32 variationValue;
    qint32 variationScale;
    quint8 reserved1;
    quint8 satellites;
    quint8 reserved2[2];
    qint16 altitude;          // tenths of a metre
    quint8 reserved3[2];
};

// Module_Rokta record: the power module's 336-byte live-data record, as it
// streams it.
using VlogPdmSample = pdmRealtimeDataStruct;

#pragma pack(pop)

static_assert(sizeof(VlogGpsFix) == 80, "GPS fix record is 80 bytes");
static_assert(offsetof(VlogGpsFix, valid) == 16, "layout");
static_assert(offsetof(VlogGpsFix, latitudeValue) == 20, "layout");
static_assert(offsetof(VlogGpsFix, longitudeValue) == 28, "layout");
static_assert(offsetof(VlogGpsFix, speedValue) == 36, "layout");
static_assert(offsetof(VlogGpsFix, courseValue) == 44, "layout");
static_assert(offsetof(VlogGpsFix, day) == 52, "layout");
static_assert(offsetof(VlogGpsFix, month) == 56, "layout");
static_assert(offsetof(VlogGpsFix, year) == 60, "layout");
static_assert(offsetof(VlogGpsFix, variationValue) == 64, "layout");
static_assert(offsetof(VlogGpsFix, satellites) == 73, "layout");
static_assert(offsetof(VlogGpsFix, altitude) == 76, "layout");

// Fixed-point NMEA coordinate (value, scale) to degrees, single precision;
// NaN when the scale is 0.
float vlogCoordinate(qint32 value, qint32 scale);
// value / scale in single precision; 0 when the scale is 0.
float vlogScaled(qint32 value, qint32 scale);

inline float vlogLatitude(const VlogGpsFix &f) { return vlogCoordinate(f.latitudeValue, f.latitudeScale); }
inline float vlogLongitude(const VlogGpsFix &f) { return vlogCoordinate(f.longitudeValue, f.longitudeScale); }
inline float vlogSpeedKnots(const VlogGpsFix &f) { return vlogScaled(f.speedValue, f.speedScale); }
inline float vlogCourse(const VlogGpsFix &f) { return vlogScaled(f.courseValue, f.courseScale); }

// Record r of channel index i, copied out of the log buffer (the buffer
// has no alignment). The caller checks r against the channel's samples.
template <typename Record>
Record vlogRecord(const VlogData &log, int channel, quint32 r)
{
    Record rec;
    std::memcpy(&rec, log.channelData.at(channel) + size_t(r) * sizeof(Record), sizeof(Record));
    return rec;
}
