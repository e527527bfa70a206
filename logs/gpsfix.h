#pragma once

#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

// One GPS fix as the dash logs it (log module Module_GPS): the RMC sentence
// record of the minmea NMEA parser followed by the satellite count and the
// altitude. 80 bytes, little-endian.
#pragma pack(push, 1)
struct minmea_float
{
    qint32 value;
    qint32 scale;
};

struct minmea_sentence_rmc
{
    qint32 hours;
    qint32 minutes;
    qint32 seconds;
    qint32 microseconds;
    quint8 valid;
    quint8 padding[3];
    minmea_float latitude;
    minmea_float longitude;
    minmea_float speed;       // knots
    minmea_float course;      // degrees
    qint32 day;
    qint32 month;
    qint32 year;              // two digits
    minmea_float variation;
    quint8 reserved1;
    quint8 satellites;
    quint8 reserved2[2];
    qint16 altitude;          // 0.1 m
    quint8 reserved3[2];
};
#pragma pack(pop)

static_assert(sizeof(minmea_sentence_rmc) == 80, "a logged GPS fix is 80 bytes");
static_assert(offsetof(minmea_sentence_rmc, microseconds) == 12, "layout");
static_assert(offsetof(minmea_sentence_rmc, valid) == 16, "layout");
static_assert(offsetof(minmea_sentence_rmc, latitude) == 20, "layout");
static_assert(offsetof(minmea_sentence_rmc, longitude) == 28, "layout");
static_assert(offsetof(minmea_sentence_rmc, speed) == 36, "layout");
static_assert(offsetof(minmea_sentence_rmc, course) == 44, "layout");
static_assert(offsetof(minmea_sentence_rmc, day) == 52, "layout");
static_assert(offsetof(minmea_sentence_rmc, month) == 56, "layout");
static_assert(offsetof(minmea_sentence_rmc, year) == 60, "layout");
static_assert(offsetof(minmea_sentence_rmc, variation) == 64, "layout");
static_assert(offsetof(minmea_sentence_rmc, satellites) == 73, "layout");
static_assert(offsetof(minmea_sentence_rmc, altitude) == 76, "layout");

namespace GpsFix {

constexpr int RecordSize = int(sizeof(minmea_sentence_rmc));

// Record i of a block of consecutive 80-byte fixes (copied: the block may be
// unaligned inside a log buffer).
inline minmea_sentence_rmc recordAt(const char *records, quint32 index)
{
    minmea_sentence_rmc fix;
    std::memcpy(&fix, records + size_t(index) * RecordSize, RecordSize);
    return fix;
}

// NMEA coordinate (degrees * 100 + minutes) in fixed point, decoded the way
// minmea does it: whole degrees and minutes in integers, added in single
// precision. A scale of 0 gives a value that is not a number.
inline float coordinate(const minmea_float &f)
{
    if (f.scale == 0)
        return std::numeric_limits<float>::quiet_NaN();
    const qint64 unit = qint64(f.scale) * 100;
    const qint64 degrees = qint64(f.value) / unit;
    const qint64 minutes = qint64(f.value) % unit;
    return float(degrees) + float(minutes) / float(qint64(f.scale) * 60);
}

// value / scale in single precision; 0 when the scale is 0.
inline float plain(const minmea_float &f)
{
    return f.scale == 0 ? 0.0f : float(f.value) / float(f.scale);
}

// Truncation toward zero into a 32-bit integer; a value that is not a
// number gives 0 and values beyond the range saturate.
inline qint32 truncToInt32(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

// Truncation toward zero, keeping the low 16 bits (values wrap like a
// 16-bit store); not a number gives 0.
inline qint16 truncToInt16Wrap(double v)
{
    if (!(v == v) || std::fabs(v) >= 9.2e18)
        return 0;
    return qint16(quint16(quint64(qint64(v))));
}

} // namespace GpsFix
