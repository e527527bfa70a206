/*
 * Record sizes for each channel id and fixed-point conversions for decoded logs: the size table is
 * built once, and a GPS fix's (value, scale) pairs become degrees, knots and course.
 */
#include "vlogdata.h"

#include <limits>

const LogRecordSizes &standardLogRecordSizes()
{
    // A function-local static, built once on the first call, even when several threads make that
    // call at once, and shared by every later call.
    static const LogRecordSizes sizes = [] {
        LogRecordSizes s{};
        fillLogRecordSizes(s);
        return s;
    }();
    return sizes;
}

quint32 vlogRecordSize(quint8 channelId, const LogRecordSizes &sizes)
{
    if (Vlog::isSensorChannel(channelId))
        return Vlog::SensorRecordSize;
    if (channelId < Vlog::FirstModuleChannel)
        return 0;
    const size_t index = size_t(channelId - Vlog::FirstModuleChannel);
    return index < sizes.size() ? sizes[index] : 0;
}

float vlogCoordinate(qint32 value, qint32 scale)
{
    if (scale == 0)
        return std::numeric_limits<float>::quiet_NaN();
    // The dash's parser works in wrapping 32-bit arithmetic: degrees =
    // value / (100 * scale), minutes = value % (100 * scale).
    const qint32 hundredScale = qint32(quint32(scale) * 100u);
    if (hundredScale == 0)
        return std::numeric_limits<float>::quiet_NaN();
    const qint32 degrees = value / hundredScale;
    const qint32 minutes = value % hundredScale;
    const qint32 sixtyScale = qint32(quint32(scale) * 60u);
    if (sixtyScale == 0)
        return std::numeric_limits<float>::quiet_NaN();
    // Example: value 55301234 with scale 10000 gives 55 degrees and a remainder of 301234, which
    // over 600000 adds 0.50206, so the result is 55.50206.
    return float(degrees) + float(minutes) / float(sixtyScale);
}

float vlogScaled(qint32 value, qint32 scale)
{
    if (scale == 0)
        return 0.0f;
    return float(value) / float(scale);
}
