#pragma once

// Generated GPS tracks for the lap and LD tests: fixes as the dash logs them
// (80-byte RMC records), on a circular track or placed by hand in metres
// around a start point.

#include "gpsfix.h"

#include <QByteArray>
#include <QDateTime>
#include <QVector>
#include <cmath>
#include <cstring>

namespace TrackGen {

constexpr double Pi = 3.14159265358979323846;

struct Fix
{
    qint64 utcMs = 0;          // ms since 1970 UTC
    int extraMicros = 0;       // added to the record's microseconds (0..999)
    double lat = 0;
    double lon = 0;
    double speedKnots = 0;
    bool noSpeed = false;      // speed scale 0
    double course = 0;
    int satellites = 9;
    int altitudeDm = 1234;
};

// Metres per degree of latitude and of longitude at a latitude (WGS-84).
inline double metresPerDegLat(double lat)
{
    const double p = lat * Pi / 180;
    return 111132.954 - 559.822 * std::cos(2 * p) + 1.175 * std::cos(4 * p);
}
inline double metresPerDegLon(double lat)
{
    const double p = lat * Pi / 180;
    const double e2 = 0.00669437999014;
    return Pi / 180 * 6378137.0 * std::cos(p) / std::sqrt(1 - e2 * std::sin(p) * std::sin(p));
}

struct Nmea
{
    qint32 value;
    qint32 scale;
};

inline Nmea nmeaCoordinate(double deg)
{
    const double a = std::fabs(deg);
    const int whole = int(a);
    const double minutes = (a - whole) * 60;
    const qint32 scale = whole >= 21 ? 100000 : 1000000;
    const double v = (double(whole) * 100 + minutes) * scale;
    return {qint32(std::llround(deg < 0 ? -v : v)), scale};
}

inline minmea_sentence_rmc toRecord(const Fix &f)
{
    minmea_sentence_rmc r;
    std::memset(&r, 0, sizeof r);
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(f.utcMs, Qt::UTC);
    r.hours = t.time().hour();
    r.minutes = t.time().minute();
    r.seconds = t.time().second();
    r.microseconds = t.time().msec() * 1000 + f.extraMicros;
    r.valid = 1;
    const Nmea lat = nmeaCoordinate(f.lat);
    const Nmea lon = nmeaCoordinate(f.lon);
    r.latitudeValue = lat.value;
    r.latitudeScale = lat.scale;
    r.longitudeValue = lon.value;
    r.longitudeScale = lon.scale;
    r.speedValue = f.noSpeed ? 0 : qint32(std::llround(f.speedKnots * 1000));
    r.speedScale = f.noSpeed ? 0 : 1000;
    r.courseValue = qint32(std::llround(f.course * 100));
    r.courseScale = 100;
    r.day = t.date().day();
    r.month = t.date().month();
    r.year = t.date().year() % 100;
    r.satellites = quint8(f.satellites);
    r.altitude = qint16(f.altitudeDm);
    return r;
}

inline QByteArray toRecords(const QVector<Fix> &fixes)
{
    QByteArray out;
    for (const Fix &f : fixes) {
        const minmea_sentence_rmc r = toRecord(f);
        out.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    return out;
}

// A point north/east metres from (lat, lon).
inline void offset(double lat, double lon, double north, double east, double &outLat, double &outLon)
{
    outLat = lat + north / metresPerDegLat(lat);
    outLon = lon + east / metresPerDegLon(lat);
}

// The coordinate a record carries, decoded as the detector does.
inline double decoded(double deg)
{
    const Nmea n = nmeaCoordinate(deg);
    return double(vlogCoordinate(n.value, n.scale));
}

// A car driving counter-clockwise round a circle at one speed per lap.
struct Circle
{
    double centreLat = 0.4;
    double centreLon = 0.7;
    double radius = 400;
    double startAngle = -90;   // degrees from east, counter-clockwise: where the line is
    double rateHz = 10;
    qint64 startUtcMs = QDateTime(QDate(2024, 5, 12), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    double leadIn = 60;        // metres driven before the first crossing
    double leadOut = 60;       // metres driven after the last crossing
    double courseOffset = 0;   // added to every fix's course
    double stopAt = -1;        // metres from the first crossing where the car stands still
    double stopSeconds = 0;

    double circumference() const { return 2 * Pi * radius; }

    void position(double s, double &lat, double &lon, double &course) const
    {
        const double theta = startAngle * Pi / 180 + s / radius;
        const double east = radius * std::cos(theta);
        const double north = radius * std::sin(theta);
        offset(centreLat, centreLon, north, east, lat, lon);
        course = std::atan2(-std::sin(theta), std::cos(theta)) * 180 / Pi + courseOffset;
        course = std::fmod(course + 720.0, 360.0);
    }

    // The start point and heading of the line (s = 0).
    void startPoint(double &lat, double &lon, double &course) const
    {
        position(0, lat, lon, course);
        course = std::fmod(course - courseOffset + 720.0, 360.0);
    }

    // Fixes for laps of the given durations (seconds); crossings receives
    // the true crossing instants (ms since 1970 UTC).
    QVector<Fix> drive(const QVector<double> &lapSeconds, QVector<double> *crossings = nullptr) const
    {
        QVector<Fix> fixes;
        const double C = circumference();
        const int laps = lapSeconds.size();
        auto speedOf = [&](int k) { return C / lapSeconds[qBound(0, k, laps - 1)]; };
        const double step = 1.0 / rateHz;
        double s = -leadIn;
        double t = 0;                         // seconds since the first fix
        double hold = 0;
        bool stopped = false;
        int seg = -1;                         // -1: before the first crossing
        const double end = laps * C + leadOut;
        for (qint64 i = 0; s < end; ++i) {
            const double tFix = double(i) * step;
            // Advance from t to tFix.
            double remaining = tFix - t;
            while (remaining > 1e-12) {
                if (hold > 0) {
                    const double h = qMin(hold, remaining);
                    hold -= h;
                    remaining -= h;
                    continue;
                }
                const double boundary = (seg + 1) * C;
                const double v = speedOf(seg < 0 ? 0 : seg);
                double target = boundary;
                const bool stopAhead = !stopped && stopAt >= 0 && s < stopAt && stopAt < boundary;
                if (stopAhead)
                    target = stopAt;
                const double need = (target - s) / v;
                if (need <= remaining) {
                    s = target;
                    remaining -= need;
                    if (stopAhead) {
                        stopped = true;
                        hold = stopSeconds;
                    } else {
                        if (crossings && seg + 1 <= laps)
                            crossings->append(double(startUtcMs) + (tFix - remaining) * 1000.0);
                        ++seg;
                    }
                } else {
                    s += v * remaining;
                    remaining = 0;
                }
            }
            t = tFix;
            Fix f;
            f.utcMs = startUtcMs + qint64(std::llround(tFix * 1000));
            double course = 0;
            position(s, f.lat, f.lon, course);
            f.course = course;
            f.speedKnots = hold > 0 ? 0.0 : speedOf(seg < 0 ? 0 : seg) / 0.51444;
            fixes.append(f);
        }
        return fixes;
    }
};

} // namespace TrackGen
