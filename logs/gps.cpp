/*
 * Detects laps from a stream of RMC fixes and compares the running lap with the best one.
 * setStartLine must come first: it projects a line of the given width across the course in the
 * start point's UTM zone, and it clears laps and the best lap. processLapTrack then takes each fix
 * and waits, near the start point, for a move from the line's negative side to its other side. It
 * times that crossing by interpolating between fixes and records samples (distance, time,
 * position, speed) until the next such crossing closes the lap. Closed laps go into a list of
 * maps, and the fastest becomes the best-lap columns, serialised and compressed only when read.
 * computeGainLoss places the running lap on the best lap and returns the time difference, with
 * caches keyed by coordinate bits and a best-lap generation counter that let repeated passes reuse
 * work.
 */
#include "gps.h"

#include "geodesy.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstring>

namespace {

// Single-precision length of a difference vector (the detector's rule for
// the line's length and the distances to its ends).
double floatLength(double dx, double dy)
{
    // Both components are rounded to float before squaring, so lengths carry single-precision
    // error: about 1e-7 relative, near a micrometre on a 20 m line.
    const float fx = float(dx);
    const float fy = float(dy);
    return double(std::sqrt(fx * fx + fy * fy));
}

// Smallest angle between two courses in degrees (350 and 10 are 20 apart).
double courseDifference(double a, double b)
{
    // Example: courses 350 and 10 give fmod(340, 360) = 340, which is above 180, so 20 is
    // returned. fabs keeps fmod's result non-negative.
    double d = std::fmod(std::fabs(a - b), 360.0);
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

qint16 deciKmh(float knots)
{
    // One knot is 1.852 km/h, or 18.52 tenths of a km/h. So 10 knots gives 185.2, stored as 185
    // after truncation by GpsFix::truncToInt16Wrap.
    return GpsFix::truncToInt16Wrap(double(knots) * GPS::KnotsToDeciKmh);
}

} // namespace

GPS::GPS(QObject *parent)
    : QObject(parent), degToRad(Geodesy::DegToRad)
{
    // The header is zeroed before clearBestLap, which zeroes it again and also bumps
    // m_bestGeneration to 1. That makes it differ from m_bestPreparedGeneration's 0, so the first
    // preparedBestLap call builds its points.
    std::memset(&m_bestLapHeader, 0, sizeof m_bestLapHeader);
    clearBestLap();
    clearLapsList();
}

double GPS::distance(double lat1, double lon1, double lat2, double lon2)
{
    return Geodesy::distance(lat1, lon1, lat2, lon2);
}

void GPS::latLonToUtm(double lat, double lon, double &easting, double &northing)
{
    Geodesy::latLonToUtm(lat, lon, easting, northing);
}

void GPS::setStartLine(double lat, double lon, double width, double course)
{
    // A new line voids every lap and the best lap, since both were timed against the old line. The
    // line stays invalid until all its coefficients are set below.
    clearLapsList();
    clearBestLap();
    m_isStartLineValid = false;
    // A latitude or longitude of exactly 0 leaves the line invalid, so processLapTrack ignores
    // every fix.
    if (lat == 0 || lon == 0)
        return;

    m_startPointLat = lat;
    m_startPointLon = lon;
    m_startPointCourse = course;
    // Every fix tested against this line is projected in the start point's
    // zone, so a line near a zone boundary still works.
    m_startCartesian = Geodesy::toCartesian(lat, lon);
    // Cached start-point distances belong to the old start point.
    m_startDistances.clear();
    m_lineZoneMeridian = Geodesy::utmCentralMeridian(lat, lon);
    double e = 0, n = 0;
    Geodesy::latLonToUtmInZone(lat, lon, m_lineZoneMeridian, e, n);

    const double h = width / 2;
    // The ends lie half a width either side, perpendicular to the course. For course 0, theta1 =
    // 180° puts end 1 at (e − h, n) and theta2 = 0 puts end 2 at (e + h, n), so the line runs
    // east–west.
    const double theta1 = (180.0 - course) * degToRad;
    const double theta2 = -course * degToRad;
    m_lineE1 = e + h * std::cos(theta1);
    m_lineN1 = n + h * std::sin(theta1);
    m_lineE2 = e + h * std::cos(theta2);
    m_lineN2 = n + h * std::sin(theta2);
    m_lineLength = floatLength(m_lineE1 - m_lineE2, m_lineN1 - m_lineN2);
    // A·E + B·N + C is zero on the line through both ends. For course 0 with h = 10, A = 0, B = 20
    // and C = −20n, so g = 20(N − n), which is negative south of the line, the side a northbound
    // car approaches from.
    m_lineA = m_lineN1 - m_lineN2;
    m_lineB = m_lineE2 - m_lineE1;
    m_lineC = m_lineE1 * m_lineN2 - m_lineN1 * m_lineE2;
    m_isStartLineValid = true;
}

double GPS::distanceToStartLine(double lat, double lon) const
{
    double e = 0, n = 0;
    Geodesy::latLonToUtmInZone(lat, lon, m_lineZoneMeridian, e, n);
    // dR and dL are the distances to end 2 and end 1. Heron's formula gives the triangle's area
    // with the line as base, and the height 2·area/length is the distance to the infinite line,
    // even past its ends. Example: length 20, point 5 m south of the middle: dR = dL = 11.18, s =
    // 21.18, product 2500, area 50, height 5.
    const double dR = floatLength(e - m_lineE2, n - m_lineN2);
    const double dL = floatLength(e - m_lineE1, n - m_lineN1);
    const double s = (dR + m_lineLength + dL) / 2;
    double product = (s - m_lineLength) * s * (s - dR) * (s - dL);
    // A point (nearly) in line with both ends can give a product a rounding
    // below zero; its height is 0, not "not a number".
    if (product < 0)
        product = 0;
    const double area = std::sqrt(product);
    const double g = m_lineA * e + m_lineB * n + m_lineC;
    // Only the sign of g is used; exactly on the line counts as distance 0.
    if (g == 0)
        return 0;
    const double h = 2 * area / m_lineLength;
    return g < 0 ? -h : h;
}

double GPS::fixTime(const minmea_sentence_rmc &fix)
{
    // A month or day of 0 or less, or a negative year, keeps the last value seen. With no year
    // ever seen, yy is 0 and reads as 2000.
    if (fix.month > 0)
        m_lastMonth = quint8(fix.month);
    if (fix.day > 0)
        m_lastDay = quint8(fix.day);
    if (fix.year >= 0)
        m_lastYear = fix.year;
    const int yy = m_lastYear < 0 ? 0 : m_lastYear;
    // The day count is recomputed only when the date changes, since consecutive fixes nearly
    // always share one. An invalid date gives day 0, so the time is then only the time of day.
    if (!m_haveDays || yy != m_daysYear || m_lastMonth != m_daysMonth || m_lastDay != m_daysDay) {
        const QDate date(yy < 100 ? 2000 + yy : yy, m_lastMonth, m_lastDay);
        m_days = date.isValid() ? date.toJulianDay() - 2440588 : 0;   // 2440588 = 1970-01-01
        m_haveDays = true;
        m_daysYear = yy;
        m_daysMonth = m_lastMonth;
        m_daysDay = m_lastDay;
    }
    const qint64 days = m_days;
    // Example: 01:02:03.5 on day 0 gives 3 600 000 + 120 000 + 3 000 + 500 = 3 723 500 ms.
    return double(days) * 8.64e7 + double(fix.hours) * 3.6e6 + double(fix.minutes) * 60000.0
           + double(fix.seconds) * 1000.0 + double(fix.microseconds) / 1000.0;
}

QString GPS::formatLapTime(double ms)
{
    // The negated test also rejects NaN.
    if (!(ms >= 0) || ms >= 86400000.0)
        return QString();
    const qint64 t = qint64(ms);
    // Minutes are taken modulo 60, so hours vanish: 83 456 ms gives "1:23.456", and 3 723 500 ms
    // gives "2:03.500".
    return QStringLiteral("%1:%2.%3")
        .arg((t / 60000) % 60)
        .arg((t / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 1000, 3, 10, QLatin1Char('0'));
}

void GPS::resetCurrentLap()
{
    // A lap start time of 0 is the "no lap running" state tested by isLapRunning and
    // processLapTrack. The signal is emitted even when no lap was running.
    m_lapStartTime = 0;
    m_prevFixTime = 0;
    m_prevLineDistance = 0;
    m_lapDistance = 0;
    m_lap = RefLapColumns();
    emit lapRunningStateChanged(false);
}

void GPS::clearLapsList()
{
    m_lapsList.clear();
    m_crossingSeen = false;
    // Only the lap count's best time is cleared. m_best and m_bestLapHeader stay, so a later lap
    // replaces them only if it beats the header's time.
    m_bestLapMs = 0;
    m_bestLapText.clear();
    resetCurrentLap();
}

void GPS::clearBestLap()
{
    // A new generation invalidates the prepared best-lap points and the gain/loss memory.
    ++m_bestGeneration;
    m_best = RefLapColumns();
    std::memset(&m_bestLapHeader, 0, sizeof m_bestLapHeader);
    m_bestLapRaw.clear();
    m_bestLapBlob.clear();
    m_bestLapPending = false;
}

void GPS::serializeBestLap() const
{
    // Serialises only after completeLap set a new best. Otherwise the buffers from the last
    // serialisation, or the empty ones left by clearBestLap, are returned.
    if (!m_bestLapPending)
        return;
    m_bestLapRaw = RefLap::serialize(m_bestLapHeader, m_best);
    m_bestLapBlob = qCompress(m_bestLapRaw);
    m_bestLapPending = false;
}

QByteArray GPS::bestLapData() const
{
    serializeBestLap();
    return m_bestLapBlob;
}

QByteArray GPS::bestLapRaw() const
{
    serializeBestLap();
    return m_bestLapRaw;
}

QVariantList GPS::lapsList() const
{
    return m_lapsList;
}

int GPS::takeLapStartOffset()
{
    if (m_crossingSeen) {
        // The offset is handed out once: after this call it reads NoLapStart (2) again.
        // completeLap and processLapTrack turn a truncated offset of 2 into 3, so a real offset
        // never reads as 2.
        const int offset = GpsFix::truncToInt32(std::trunc(m_lapStartOffset));
        m_lapStartOffset = NoLapStart;
        return offset;
    }
    m_lapStartOffset = NoLapStart;
    return int(NoLapStart);
}

QString GPS::refLapFilePath() const
{
    return m_dataFolder.isEmpty() ? QString() : QDir(m_dataFolder).filePath(QStringLiteral("refLap.vrl"));
}

void GPS::eraseRefLap()
{
    clearBestLap();
    const QString path = refLapFilePath();
    // Removes only a regular file at that path.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QFile::remove(path);
}

GPS::GainLossPlace GPS::gainLossPlace() const
{
    GainLossPlace p;
    p.index = m_gainLossIndex;
    p.last = m_lastGainLoss;
    return p;
}

void GPS::setGainLossPlace(const GainLossPlace &place)
{
    m_gainLossIndex = place.index;
    m_lastGainLoss = place.last;
}

GPS::PositionKey GPS::positionKey(double a, double b, double c, double d)
{
    PositionKey k;
    // Keys compare the raw bits, so lookups need bit-identical doubles; 0.0 and −0.0 are different
    // keys.
    std::memcpy(&k.bits[0], &a, 8);
    std::memcpy(&k.bits[1], &b, 8);
    std::memcpy(&k.bits[2], &c, 8);
    std::memcpy(&k.bits[3], &d, 8);
    return k;
}

void GPS::setRepeatedPasses(bool on)
{
    m_repeatedPasses = on;
    if (!on) {
        // Assigning empty hashes releases their memory as well as their entries.
        m_startDistances = {};
        m_stepDistances = {};
    }
}

double GPS::stepDistance(double lat, double lon, double prevLat, double prevLon)
{
    if (!m_repeatedPasses)
        return distance(lat, lon, prevLat, prevLon);
    // The key holds the full ordered pair of positions, so a distance found on one pass is reused
    // for the same step on the next.
    const auto it = m_stepDistances.constFind(positionKey(lat, lon, prevLat, prevLon));
    if (it != m_stepDistances.constEnd())
        return it.value();
    const double d = distance(lat, lon, prevLat, prevLon);
    m_stepDistances.insert(positionKey(lat, lon, prevLat, prevLon), d);
    return d;
}

const QVector<Geodesy::Prepared> &GPS::preparedBestLap()
{
    const int n = m_best.lats.size();
    // The size check also rebuilds when the columns change length within one generation. Points
    // past the longitude column's end keep default values.
    if (m_bestPreparedGeneration != m_bestGeneration || m_bestPrepared.size() != n) {
        m_bestPrepared.resize(n);
        for (int i = 0; i < n && i < m_best.lons.size(); ++i)
            m_bestPrepared[i] = Geodesy::prepare(m_best.lats[i], m_best.lons[i]);
        m_bestPreparedGeneration = m_bestGeneration;
    }
    return m_bestPrepared;
}

double GPS::distanceToStartPoint(double lat, double lon, double limit) const
{
    if (m_repeatedPasses) {
        // The limit is part of the key because the result for a fix can depend on it (see
        // computeDistanceToStartPoint). The hash is mutable so this const method can fill it.
        const PositionKey key = positionKey(lat, lon, limit, 0);
        const auto it = m_startDistances.constFind(key);
        if (it != m_startDistances.constEnd())
            return it.value();
        const double d = computeDistanceToStartPoint(lat, lon, limit);
        m_startDistances.insert(key, d);
        return d;
    }
    return computeDistanceToStartPoint(lat, lon, limit);
}

double GPS::computeDistanceToStartPoint(double lat, double lon, double limit) const
{
    // Only for positions both formulas read as the same point (latitudes
    // short of the poles, the shorter way round in longitude), and a chord
    // in the band in which the iteration always settles (far from the
    // antipode, where it gives 0), with room for the formula's own error;
    // anything else, damaged fixes included, takes the full formula.
    constexpr double Room = 0.01;
    // Example: limit 20 and a chord of 25 returns 25. The true distance is at least 25, so any
    // test against 20 reads the same. A chord of 20.005 falls inside the 1 cm room and takes the
    // full formula.
    constexpr double SettlesBelow = 1.0e6;
    constexpr double MaxLatitude = 89.0;
    if (std::fabs(lat) < MaxLatitude && std::fabs(m_startPointLat) < MaxLatitude
        && std::fabs(lon - m_startPointLon) < 180.0) {
        const double c = Geodesy::chord(Geodesy::toCartesian(lat, lon), m_startCartesian);
        if (c > limit + Room && c < SettlesBelow)
            return c;
    }
    return distance(lat, lon, m_startPointLat, m_startPointLon);
}

void GPS::startFirstSample(double d, double dt, double lat, double lon, float speedKnots)
{
    m_lapDistance = d;
    m_prevSampleLat = lat;
    m_prevSampleLon = lon;
    m_lap = RefLapColumns();
    m_lap.distances.append(m_lapDistance);
    // The first sample's distance is how far past the line this fix is. Its time is 100 − dt ms,
    // so dt 40 gives 60.
    m_lap.times.append(GpsFix::truncToInt32(100.0 - dt));
    m_lap.lats.append(lat);
    m_lap.lons.append(lon);
    m_lap.speeds.append(deciKmh(speedKnots));
}

void GPS::appendIncompleteLap()
{
    QVariantMap lap;
    lap.insert(QStringLiteral("lapTimeMsecs"), 0);
    lap.insert(QStringLiteral("finishTime"), QString());
    lap.insert(QStringLiteral("finishDate"), QString());
    lap.insert(QStringLiteral("lapTimeString"), QString());
    lap.insert(QStringLiteral("isLapValid"), false);
    m_lapsList.append(lap);
}

void GPS::completeLap(const minmea_sentence_rmc &fix, double d, double lat, double lon, float speedKnots)
{
    // dt is the time from the previous fix to the line. It divides the previous fix's distance
    // before the line by the speed in m/s. Example: 2 m at 20 knots (10.29 m/s) gives about 194
    // ms.
    const double dt = std::fabs(m_prevLineDistance) * 1000.0 / (double(speedKnots) * KnotsToMps);
    // The crossing both closes this lap and opens the next at the same instant, m_prevFixTime +
    // dt.
    const double lapTime = m_prevFixTime + dt - m_lapStartTime;
    const QString lapTimeString = formatLapTime(lapTime);
    const quint32 lapMs = quint32(GpsFix::truncToInt32(lapTime));

    m_lapStartTime = m_prevFixTime + dt;
    emit lapRunningStateChanged(true);
    m_prevLineDistance = 0;
    m_lapStartOffset = GpsFix::truncToInt32(dt) == 2 ? 3.0 : dt;

    // m_bestLapMs tracks the fastest lap in the list. The stored best-lap columns are compared
    // below with the header's time instead, which clearLapsList does not reset.
    if (m_bestLapMs == 0 || double(m_bestLapMs) > lapTime) {
        m_bestLapMs = lapMs;
        m_bestLapText = lapTimeString;
    }

    // Finish time and date of the first fix past the line, in the dash's time zone.
    QString finishTime, finishDate;
    const QDate date(fix.year >= 0 && fix.year < 100 ? 2000 + fix.year : fix.year, fix.month, fix.day);
    if (date.isValid()) {
        const qint64 msOfDay = qint64(fix.hours) * 3600000 + qint64(fix.minutes) * 60000
                               + qint64(fix.seconds) * 1000 + fix.microseconds / 1000;
        // The UTC fix time is shifted by the dash's offset in seconds. An invalid date leaves both
        // strings empty.
        const QDateTime local = QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(msOfDay).addSecs(m_utcOffset);
        const QLocale c = QLocale::c();
        finishTime = c.toString(local, QStringLiteral("HH:mm:ss"));
        finishDate = c.toString(local, QStringLiteral("dd MMM yy"));
    }
    QVariantMap lap;
    lap.insert(QStringLiteral("lapTimeMsecs"), uint(lapMs));
    lap.insert(QStringLiteral("finishTime"), finishTime);
    lap.insert(QStringLiteral("finishDate"), finishDate);
    lap.insert(QStringLiteral("lapTimeString"), lapTimeString);
    lap.insert(QStringLiteral("isLapValid"), true);
    m_lapsList.append(lap);

    if (m_bestLapHeader.lapTimeMs == 0 || m_bestLapMs < m_bestLapHeader.lapTimeMs) {
        // This copies the finished lap's samples before startFirstSample replaces m_lap with the
        // new lap, so this order must stay.
        m_best = m_lap;
        ++m_bestGeneration;
        std::memset(&m_bestLapHeader, 0, sizeof m_bestLapHeader);
        m_bestLapHeader.lapTimeMs = m_bestLapMs;
        m_bestLapHeader.startPointLat = m_startPointLat;
        m_bestLapHeader.startPointLon = m_startPointLon;
        m_bestLapHeader.startPointCourse = m_startPointCourse;
        const double stamp = m_lastFixTime / 1000.0;
        // The stamp is stored only when it fits quint32 seconds; otherwise 0.
        m_bestLapHeader.finishStamp = stamp > 0 && stamp < 4294967296.0 ? quint32(stamp) : 0;
        m_bestLapHeader.sampleCount = quint32(m_best.times.size());
        m_bestLapPending = true;
    }

    startFirstSample(d, dt, lat, lon, speedKnots);
}

void GPS::processLapTrack(const minmea_sentence_rmc &fix)
{
    if (!m_isStartLineValid)
        return;
    const double t = fixTime(fix);
    // A repeated time is skipped before any state changes, so a repeated fix neither samples nor
    // counts as a crossing.
    if (t == m_lastFixTime)
        return;   // the log repeats a fix at its own rate
    // A gap over a minute between distinct fixes abandons a running lap.
    if (t - m_lastFixTime > MaxGapMs)
        resetCurrentLap();
    m_lastFixTime = t;

    const double lat = double(GpsFix::latitude(fix));
    const double lon = double(GpsFix::longitude(fix));
    m_lastLat = lat;
    m_lastLon = lon;
    const bool hasSpeed = fix.speedScale != 0;
    const float speed = GpsFix::speedKnots(fix);
    const float course = GpsFix::course(fix);

    if (m_lapStartTime == 0) {
        // Approach: wait for a crossing from the line's near side.
        const double dS = distanceToStartPoint(lat, lon, NearStartPoint);
        // The approach needs the fix within 20 m of the start point, a reported speed of at least
        // 0.5 knots, and a course within 100° of the line's. NaN distances fail the first test.
        if (!(dS <= NearStartPoint) || !hasSpeed || speed < MinApproachKnots
            || courseDifference(m_startPointCourse, double(course)) >= MaxCourseDifference)
            return;
        // m_prevLineDistance is 0 until a fix is seen on the negative side, then holds that
        // negative distance. A NaN stored by a later fix blocks crossings until resetCurrentLap
        // sets it back to 0.
        if (std::isnan(m_prevLineDistance) || m_prevLineDistance > 0)
            return;
        const double d = distanceToStartLine(lat, lon);
        if (m_prevLineDistance == 0) {
            if (d < 0) {
                m_prevLineDistance = d;
                m_prevFixTime = t;
            }
            return;
        }
        // Still on the negative side (or unreadable): the later fix becomes the one to interpolate
        // from.
        if (d < 0 || std::isnan(d)) {
            m_prevLineDistance = d;
            m_prevFixTime = t;
            return;
        }
        // Negative then non-negative is a crossing, timed the same way as in completeLap.
        const double dt = std::fabs(m_prevLineDistance) * 1000.0 / (double(speed) * KnotsToMps);
        m_lapStartTime = m_prevFixTime + dt;
        emit lapRunningStateChanged(true);
        m_prevLineDistance = 0;
        if (m_crossingSeen)
            appendIncompleteLap();   // a lap started earlier was abandoned
        m_crossingSeen = true;
        m_lapStartOffset = GpsFix::truncToInt32(dt) == 2 ? 3.0 : dt;
        startFirstSample(d, dt, lat, lon, speed);
        return;
    }

    // m_slowSince of 0 means the car was not slow at the last fix. More than 60 s of slow fixes
    // abandons the lap.
    if (!hasSpeed || speed < MinApproachKnots) {
        // Slow for more than a minute abandons the lap.
        if (m_slowSince == 0) {
            m_slowSince = t;
        } else if (t - m_slowSince > MaxGapMs) {
            m_slowSince = 0;
            resetCurrentLap();
        }
        m_prevFixTime = t;
        return;
    }

    m_slowSince = 0;
    const double dS = distanceToStartPoint(lat, lon, NearStartPoint);
    // Between 0.5 and 1 knot, the slow timer is cleared but no sample is taken.
    if (speed < MinSampleKnots) {
        m_prevFixTime = t;
        return;
    }

    // A finish is tested only within 20 m of the start point and more than 20 s into the lap, with
    // the same negative-to-non-negative rule as the start.
    if (dS <= NearStartPoint && t - m_lapStartTime > MinLapMs) {
        if (std::isnan(m_prevLineDistance) || m_prevLineDistance > 0) {
            // no crossing
        } else if (m_prevLineDistance == 0) {
            const double d = distanceToStartLine(lat, lon);
            if (d < 0)
                m_prevLineDistance = d;
        } else {
            const double d = distanceToStartLine(lat, lon);
            if (d < 0 || std::isnan(d)) {
                m_prevLineDistance = d;
            } else {
                // completeLap already stores the new lap's first sample, so the fix is not
                // appended again.
                completeLap(fix, d, lat, lon, speed);
                m_prevFixTime = t;
                return;
            }
        }
    }

    // Samples hold the cumulative distance, the ms since lap start, the position and the speed.
    // The distance is summed fix to fix, not along the line.
    m_lapDistance += stepDistance(lat, lon, m_prevSampleLat, m_prevSampleLon);
    m_prevSampleLat = lat;
    m_prevSampleLon = lon;
    m_lap.distances.append(m_lapDistance);
    m_lap.times.append(GpsFix::truncToInt32(t - m_lapStartTime));
    m_lap.lats.append(lat);
    m_lap.lons.append(lon);
    m_lap.speeds.append(deciKmh(speed));
    m_prevFixTime = t;
}

double GPS::computeGainLoss()
{
    const int n = m_best.distances.size();
    // Returns 0 with no best lap, no running lap, mismatched columns, or a lap distance outside
    // the best lap's distance range.
    if (n == 0 || m_lapStartTime == 0 || m_lapDistance < m_best.distances.first()
        || m_lapDistance > m_best.distances.last() || m_best.times.size() != n
        || m_best.lats.size() != n || m_best.lons.size() != n || m_best.speeds.size() != n) {
        m_gainLoss = 0;
        return 0;
    }
    if (m_lapDistance < NearStartPoint)
        m_gainLossIndex = 0;

    // The log repeats a fix at its own rate: the same position, lap and best
    // lap give the same answer. Starting from where the last search ended
    // finds the same nearest point again (the search stops at the first
    // point past a minimum), so that start counts as the same call too.
    GainLossCall &last = m_lastGainLoss;
    if (last.valid && last.bestGeneration == m_bestGeneration && last.lapStartTime == m_lapStartTime
        && last.lapDistance == m_lapDistance && last.lat == m_lastLat && last.lon == m_lastLon
        && last.fixTime == m_lastFixTime && (m_gainLossIndex == last.startIndex || m_gainLossIndex == last.endIndex)) {
        m_gainLossIndex = last.endIndex;
        m_gainLoss = qint16(last.result);
        return last.result;
    }
    last.valid = false;
    // The index before the search is saved, so a repeat call starting there or at the end index
    // hits the memory.
    const quint32 startIndex = m_gainLossIndex;
    const double result = searchGainLoss();
    last = {true, m_bestGeneration, m_lapStartTime, m_lapDistance, m_lastLat, m_lastLon, m_lastFixTime, startIndex,
            m_gainLossIndex, result};
    return result;
}

double GPS::searchGainLoss()
{
    const int n = m_best.distances.size();
    const QVector<Geodesy::Prepared> &best = preparedBestLap();
    const Geodesy::Prepared here = Geodesy::prepare(m_lastLat, m_lastLon);
    // The neighbours of the nearest point are mostly among the points searched.
    const int firstSearched = int(m_gainLossIndex);
    m_searched.clear();
    double smallest = 1000000.0;
    int nearest = -1;
    // Walks forward from the last index. Ties (<=) move on, and the walk stops at the first rise
    // after a minimum. Points over 1 000 km away never qualify, leaving the index unchanged.
    for (int i = firstSearched; i < n; ++i) {
        const double d = Geodesy::distance(here, best[i]);
        m_searched.append(d);
        if (d <= smallest) {
            smallest = d;
            nearest = i;
        } else if (nearest >= 0) {
            break;
        }
    }
    auto distanceTo = [&](int k) {
        const int s = k - firstSearched;
        return s >= 0 && s < m_searched.size() ? m_searched[s] : Geodesy::distance(here, best[k]);
    };
    if (nearest >= 0)
        m_gainLossIndex = quint32(nearest);
    const quint32 i = m_gainLossIndex;
    const double m = smallest;
    if (i >= quint32(m_best.times.size())) {
        m_gainLoss = 0;
        return 0;
    }

    const QVector<qint32> &times = m_best.times;
    const QVector<double> &dist = m_best.distances;
    double tRef = times[int(i)];
    // Interpolation applies only for an interior point within 300 m that is not hit exactly. It
    // uses whichever neighbour is nearer to the fix.
    if (m != 0 && i > 0 && i < quint32(n - 1) && m < 300.0) {
        const double dPrev = distanceTo(int(i) - 1);
        const double dNext = distanceTo(int(i) + 1);
        auto height = [](double seg, double a, double b) {
            const double s = (seg + a + b) / 2;
            const double area = std::sqrt((s - b) * (s - seg) * s * (s - a));
            return 2 * area / seg;
        };
        if (dNext <= dPrev) {
            const double seg = dist[int(i) + 1] - dist[int(i)];
            // Triangle of segment, m and neighbour distance: along is the projection from point i.
            // Example: m = 3, dNext = 7, seg = 10 gives h = 0, along = 3, and tRef 30% of the way
            // to the next time.
            const double h = height(seg, m, dNext);
            const double along = std::sqrt(m * m - h * h);
            if (!std::isnan(h) && !std::isnan(along))
                tRef = times[int(i)] + (times[int(i) + 1] - times[int(i)]) * along / seg;
        } else {
            const double seg = dist[int(i)] - dist[int(i) - 1];
            const double h = height(seg, m, dPrev);
            const double root = std::sqrt(m * m - h * h);
            // Toward the previous point the projection is measured back from i, so the fraction is
            // taken from i − 1.
            const double along = seg - root;
            if (!std::isnan(h) && !std::isnan(root))
                tRef = times[int(i) - 1] + (times[int(i)] - times[int(i) - 1]) * along / seg;
        }
        if (!std::isfinite(tRef))
            tRef = times[int(i)];
    }

    // The running lap's elapsed time minus the best lap's time at the same place: positive when
    // slower. Example: 61 234.7 − 60 000 gives 1234, with results clamped to ±9000.
    const double gain = (m_lastFixTime - m_lapStartTime) - tRef;
    qint16 result = 0;
    if (std::isnan(gain))
        result = 0;
    else if (std::fabs(gain) < GainLossLimit)
        result = qint16(std::trunc(gain));
    else
        result = gain < 0 ? -GainLossLimit : GainLossLimit;
    m_gainLoss = result;
    return result;
}
