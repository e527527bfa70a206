#pragma once

#include "boundedinput.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QtGlobal>
#include <cstddef>

// The two records that carry a start line and a reference lap between this
// program, its files and the dash.

#pragma pack(push, 1)
// Head of a reference-lap blob; the sample columns follow it.
struct RefLapHeader
{
    quint32 lapTimeMs;
    quint32 reserved0;
    double startPointLat;
    double startPointLon;
    double startPointCourse;
    quint32 finishStamp;      // seconds since 1970-01-01 UTC of the finishing fix
    quint32 sampleCount;
    quint8 reserved1[8];
};

// Start-line record of ".vsl" files.
struct StartLineStruct
{
    char startPointName[60];
    float startPointLat;
    float startPointLon;
    float startPointCourse;
    quint32 crc;              // crc32Mpeg2 of bytes 0..71
};
#pragma pack(pop)

static_assert(sizeof(RefLapHeader) == 48, "reference lap header is 48 bytes");
static_assert(offsetof(RefLapHeader, startPointLat) == 8, "layout");
static_assert(offsetof(RefLapHeader, startPointLon) == 16, "layout");
static_assert(offsetof(RefLapHeader, startPointCourse) == 24, "layout");
static_assert(offsetof(RefLapHeader, finishStamp) == 32, "layout");
static_assert(offsetof(RefLapHeader, sampleCount) == 36, "layout");
static_assert(sizeof(StartLineStruct) == 76, "start line record is 76 bytes");
static_assert(offsetof(StartLineStruct, startPointLat) == 60, "layout");
static_assert(offsetof(StartLineStruct, startPointLon) == 64, "layout");
static_assert(offsetof(StartLineStruct, startPointCourse) == 68, "layout");
static_assert(offsetof(StartLineStruct, crc) == 72, "layout");

// The samples of one lap, column by column.
struct RefLapColumns
{
    QVector<qint32> times;       // ms since the lap's start
    QVector<qint16> speeds;      // 0.1 km/h
    QVector<double> distances;   // metres since the start line
    QVector<double> lats;
    QVector<double> lons;
};

namespace RefLap {

constexpr int HeaderSize = int(sizeof(RefLapHeader));
constexpr int BytesPerSample = 30;
// Most samples a reference lap holds: an hour-long lap at the highest log
// rate (50 records a second). Larger blobs are refused unread.
constexpr qint64 MaxSamples = 50 * 3600;
constexpr qint64 MaxBlobSize = HeaderSize + MaxSamples * BytesPerSample;
// The largest ".vrl" file: the largest blob that does not compress (zlib's
// bound) and the container's 4-byte length.
constexpr qint64 MaxFileSize = BoundedInput::largestBlock(MaxBlobSize);
// True for a blob length a lap of whole samples has.
constexpr bool isBlobLength(qint64 length)
{
    return length > HeaderSize && length <= MaxBlobSize && (length - HeaderSize) % BytesPerSample == 0;
}

// Header and columns as a blob of 48 + 30 n bytes (n = header.sampleCount,
// which must match the columns).
QByteArray serialize(const RefLapHeader &header, const RefLapColumns &columns);
// Reads a blob; false when it is 48 bytes or less or does not hold the
// samples its header announces.
bool parse(const QByteArray &blob, RefLapHeader &header, RefLapColumns *columns = nullptr);

// Summary of a stored reference lap for the screens. dashLat/Lon/Course are
// the start point currently held in the dash settings image.
QVariantMap info(const QByteArray &blob, float dashLat, float dashLon, float dashCourse);

// A Qt-compressed blob (GPS::bestLapData, a ".vrl" file, a RefLapData
// message) back to its plain form, as Qt's qUncompress does; empty for
// empty or damaged input, for a declared length above MaxBlobSize (which is
// not inflated) and for a stream that gives more.
QByteArray uncompressBlob(const QByteArray &compressed);

// Persistent key of the stored reference lap (blob kept uncompressed).
inline QString settingsKey() { return QStringLiteral("refLapData"); }

inline QString loadedText() { return QStringLiteral("Настройки лучшего круга загружены"); }

} // namespace RefLap

namespace StartLine {

// A filled record: name by the name-field rule, coordinates, CRC.
StartLineStruct make(const QString &name, float lat, float lon, float course);
QByteArray toBytes(const StartLineStruct &record);
quint32 crcOf(const StartLineStruct &record);

// ".vsl" file content: the record in the Qt compression format.
QByteArray toFile(const StartLineStruct &record);
QString nameOf(const StartLineStruct &record);

// Persistent key of the start point's name and its default.
inline QString nameKey() { return QStringLiteral("startPointName"); }
inline QString defaultName() { return QStringLiteral("без имени"); }

inline QString appliedText() { return QStringLiteral("Настройки стартовой линии применены"); }
inline QString loadedText() { return QStringLiteral("Настройки стартовой линии загружены"); }
inline QString badFileText() { return QStringLiteral("Упс, с файлом что-то не то"); }

} // namespace StartLine
