#pragma once

#include "vlogdata.h"

#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <limits>

// One GPS fix as the dash logs it (log module Module_GPS), under the name of
// the NMEA parser's record that the dash writes.
using minmea_sentence_rmc = VlogGpsFix;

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

inline float latitude(const minmea_sentence_rmc &f) { return vlogLatitude(f); }
inline float longitude(const minmea_sentence_rmc &f) { return vlogLongitude(f); }
inline float speedKnots(const minmea_sentence_rmc &f) { return vlogSpeedKnots(f); }
inline float course(const minmea_sentence_rmc &f) { return vlogCourse(f); }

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
