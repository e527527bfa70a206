#pragma once

#include "geodesy.h"
#include "gpsfix.h"
#include "reflap.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// Lap detector: watches GPS fixes for crossings of a start line, times the
// laps, keeps the best lap and serialises it as a reference-lap blob, and
// tells how far ahead of or behind the best lap the running lap is.
//
// Fix times are absolute UTC milliseconds since 1970 built from the fix's
// full date (two-digit year taken as 20yy), so laps over midnight or a
// month's end are timed correctly; the blob's finishStamp is the finishing
// fix's time in seconds since 1970 UTC.
//
// Not thread-safe: one thread at a time drives a detector.
class GPS : public QObject
{
    Q_OBJECT
public:
    static constexpr double LineWidth = 20.0;          // width the system always uses
    static constexpr double NearStartPoint = 20.0;     // metres
    static constexpr double MinLapMs = 20000.0;        // shorter laps never close
    static constexpr double MaxGapMs = 60000.0;        // gap or slow time that abandons a lap
    static constexpr double MinApproachKnots = 0.5;
    static constexpr double MinSampleKnots = 1.0;
    static constexpr double MaxCourseDifference = 100.0;
    static constexpr double KnotsToMps = 0.51444;
    static constexpr double KnotsToDeciKmh = 18.52;
    static constexpr int GainLossLimit = 9000;
    static constexpr double NoLapStart = 2.0;

    explicit GPS(QObject *parent = nullptr);

    void setStartLine(double lat, double lon, double width, double course);
    void processLapTrack(const minmea_sentence_rmc &fix);

    void resetCurrentLap();
    void clearLapsList();
    void clearBestLap();

    QVariantList lapsList() const;
    QString bestLapText() const { return m_bestLapText; }
    QByteArray bestLapData() const;
    double lapDistance() const { return m_lapDistance; }
    int takeLapStartOffset();
    double computeGainLoss();
    void setUtcOffset(int seconds) { m_utcOffset = seconds; }
    // The program's data folder, where eraseRefLap removes "refLap.vrl";
    // while none is set eraseRefLap removes no file.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    QString refLapFilePath() const;

    static double distance(double lat1, double lon1, double lat2, double lon2);
    static void latLonToUtm(double lat, double lon, double &easting, double &northing);
    // Signed distance (metres) from the line through both ends; negative on
    // the approach side. Projected in the start point's UTM zone.
    double distanceToStartLine(double lat, double lon) const;

    // Used by the LD lap alignment, which starts its pass from "no lap start seen".
    void setCrossingSeen(bool seen) { m_crossingSeen = seen; }

    // The LD export drives the detector over the same fixes several times:
    // while this is on, the distances of a fix to the start point and to
    // the fix before it are computed once and looked up on the later passes
    // (the same values, bit for bit). Turning it off lets the memory go.
    void setRepeatedPasses(bool on);

    // What one pass over a log's fixes hands on to the next pass besides
    // what resetCurrentLap and clearLapsList reset. A pass that starts from
    // the same carry, over the same fixes, takes the same steps: when a pass
    // ends with the carry it started with, every further pass over those
    // fixes repeats it step for step.
    struct PassCarry
    {
        int lastYear = -1;
        quint8 lastMonth = 0, lastDay = 0;
        double lastFixTime = 0, slowSince = 0;
        quint64 bestGeneration = 0;
        bool operator==(const PassCarry &o) const
        {
            return lastYear == o.lastYear && lastMonth == o.lastMonth && lastDay == o.lastDay
                   && lastFixTime == o.lastFixTime && slowSince == o.slowSince && bestGeneration == o.bestGeneration;
        }
        bool operator!=(const PassCarry &o) const { return !(*this == o); }
    };
    PassCarry passCarry() const
    {
        return {m_lastYear, m_lastMonth, m_lastDay, m_lastFixTime, m_slowSince, m_bestGeneration};
    }

    // Where computeGainLoss goes on searching the best lap from, with what
    // it remembers of its last call: taken before a pass and put back, a
    // pass's gain and loss can be worked out again from the same place.
    class GainLossPlace
    {
        friend class GPS;
        quint32 index = 0;
        struct
        {
            bool valid = false;
            quint64 bestGeneration = 0;
            double lapStartTime = 0, lapDistance = 0, lat = 0, lon = 0, fixTime = 0;
            quint32 startIndex = 0, endIndex = 0;
            double result = 0;
        } last;
    };
    GainLossPlace gainLossPlace() const;
    void setGainLossPlace(const GainLossPlace &place);

    // Inspection, for the LD export and tests.
    bool isStartLineValid() const { return m_isStartLineValid; }
    bool isLapRunning() const { return m_lapStartTime != 0; }
    quint32 bestLapMs() const { return m_bestLapMs; }
    const RefLapHeader &bestLapHeader() const { return m_bestLapHeader; }
    QByteArray bestLapRaw() const;
    int utcOffset() const { return m_utcOffset; }
    void lineEnds(double &e1, double &n1, double &e2, double &n2) const
    {
        e1 = m_lineE1; n1 = m_lineN1; e2 = m_lineE2; n2 = m_lineN2;
    }

    // Fix time on the detector's axis (UTC ms since 1970); a month or day of
    // 0 or less takes the last one seen (updates that memory).
    double fixTime(const minmea_sentence_rmc &fix);
    // "m:ss.zzz" of a time in ms (hours dropped); empty for 24 h or more.
    static QString formatLapTime(double ms);

signals:
    void lapRunningStateChanged(bool newState);

public slots:
    void loadRefLap() {}
    void eraseRefLap();

private:
    // distance() to the start point where it can be near: a fix whose chord
    // to it is already beyond the limit gets a stand-in beyond the limit.
    double distanceToStartPoint(double lat, double lon, double limit) const;
    double computeDistanceToStartPoint(double lat, double lon, double limit) const;
    // computeGainLoss past its checks: the nearest point of the best lap and
    // the time against it.
    double searchGainLoss();
    // distance() between a fix and the sample before it.
    double stepDistance(double lat, double lon, double prevLat, double prevLon);
    // The best lap's points made ready for distances.
    const QVector<Geodesy::Prepared> &preparedBestLap();
    void startFirstSample(double d, double dt, double lat, double lon, float speedKnots);
    void completeLap(const minmea_sentence_rmc &fix, double d, double lat, double lon, float speedKnots);
    void appendIncompleteLap();

    const double degToRad;
    bool m_isStartLineValid = false;
    double m_startPointLat = 0;
    double m_startPointLon = 0;
    bool m_crossingSeen = false;
    double m_startPointCourse = 0;
    double m_lineZoneMeridian = 0;
    double m_lineE1 = 0, m_lineN1 = 0, m_lineE2 = 0, m_lineN2 = 0;
    double m_lineLength = 0;
    double m_lineA = 0, m_lineB = 0, m_lineC = 0;
    qint32 m_utcOffset = 0;
    quint32 m_bestLapMs = 0;
    QString m_bestLapText;
    double m_lapStartTime = 0;
    double m_prevFixTime = 0;
    double m_lastFixTime = 0;
    double m_prevLineDistance = 0;
    double m_lapDistance = 0;
    qint16 m_gainLoss = 0;
    QVariantList m_lapsList;
    RefLapColumns m_best;
    RefLapHeader m_bestLapHeader;
    // The best lap serialised and compressed when first asked for, not at
    // each better lap: a pass over a log may improve on it several times.
    mutable QByteArray m_bestLapRaw;
    mutable bool m_bestLapPending = false;
    RefLapColumns m_lap;
    double m_lastLat = 0, m_lastLon = 0;
    double m_lapStartOffset = NoLapStart;
    mutable QByteArray m_bestLapBlob;
    void serializeBestLap() const;
    QString m_dataFolder;

    // Kept for the detector's life, no reset clears them.
    int m_lastYear = -1;
    quint8 m_lastMonth = 0;
    quint8 m_lastDay = 0;
    double m_slowSince = 0;
    double m_prevSampleLat = 0, m_prevSampleLon = 0;
    quint32 m_gainLossIndex = 0;

    // Reuse, results only (never observable).
    Geodesy::Cartesian m_startCartesian{0, 0, 0};
    bool m_haveDays = false;
    int m_daysYear = 0;
    quint8 m_daysMonth = 0, m_daysDay = 0;
    qint64 m_days = 0;
    quint64 m_bestGeneration = 0;   // changes with every change of the best lap
    using GainLossCall = decltype(GainLossPlace::last);
    GainLossCall m_lastGainLoss;
    QVector<Geodesy::Prepared> m_bestPrepared;
    quint64 m_bestPreparedGeneration = 0;
    QVector<double> m_searched;   // distances of one gain/loss search
    // The memory of repeated passes, by the bits of the coordinates.
    struct PositionKey
    {
        quint64 bits[4];
        bool operator==(const PositionKey &o) const
        {
            return bits[0] == o.bits[0] && bits[1] == o.bits[1] && bits[2] == o.bits[2] && bits[3] == o.bits[3];
        }
        friend size_t qHash(const PositionKey &k, size_t seed = 0) { return qHashBits(k.bits, sizeof k.bits, seed); }
    };
    static PositionKey positionKey(double a, double b, double c, double d);
    bool m_repeatedPasses = false;
    mutable QHash<PositionKey, double> m_startDistances;
    QHash<PositionKey, double> m_stepDistances;
};
