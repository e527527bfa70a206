/*
 * Checks the ellipsoid distance, the chord between Cartesian points, UTM projection and UTM zone
 * choice against fixed reference values and against each other. Each distance row is checked three
 * ways: against a known figure, against GPS::distance, and bit for bit against the path through
 * Geodesy::prepare. The zone rows pin longitude wrapping and the Norway and Svalbard exceptions.
 * The projection test shows that two fixes must share one zone before their UTM coordinates are
 * subtracted.
 */
#include "geodesy.h"
#include "gps.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstring>
#include <cmath>

class TestGeodesy : public QObject
{
    Q_OBJECT
private slots:
    // Turns any warning printed during a test slot into a failure, so a warning from the geodesy
    // code cannot pass unnoticed.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void distance_data();
    void distance();
    void chordNeverExceedsTheDistance();
    void distanceOfSamePointIsExactlyZero();
    void distanceAlongEquatorIsDefined();
    void nearlyAntipodalGivesZero();
    void kernelVariantAgrees();
    void utm_data();
    void utm();
    void centralMeridian_data();
    void centralMeridian();
    void normalizeLongitude_data();
    void normalizeLongitude();
    void projectionInForcedZone();
};

void TestGeodesy::distance_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::addColumn<double>("metres");
    // 1/60 degree of latitude at the equator is about 1842.90 m. The reversed row checks that
    // swapping the points keeps the result within the same 5 mm.
    QTest::newRow("one minute north of 0,0") << 0.0 << 0.0 << 1.0 / 60 << 0.0 << 1842.90;
    QTest::newRow("one degree east at 45N") << 45.0 << 0.0 << 45.0 << 1.0 << 78846.33;
    QTest::newRow("reversed") << 45.0 << 1.0 << 45.0 << 0.0 << 78846.33;
}

void TestGeodesy::distance()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    QFETCH(double, metres);
    // Tolerance is 5 mm; on failure the message shows the computed value to four decimals.
    QVERIFY2(std::fabs(Geodesy::distance(lat1, lon1, lat2, lon2) - metres) < 0.005,
             qPrintable(QString::number(Geodesy::distance(lat1, lon1, lat2, lon2), 'f', 4)));
    // QCOMPARE on doubles allows a relative fuzz, so it is the memcmp below that demands identical
    // bits.
    QCOMPARE(GPS::distance(lat1, lon1, lat2, lon2), Geodesy::distance(lat1, lon1, lat2, lon2));
    // Positions made ready once give the same bits.
    const double prepared = Geodesy::distance(Geodesy::prepare(lat1, lon1), Geodesy::prepare(lat2, lon2));
    const double plain = Geodesy::distance(lat1, lon1, lat2, lon2);
    QVERIFY(std::memcmp(&prepared, &plain, sizeof plain) == 0);
}

void TestGeodesy::distanceOfSamePointIsExactlyZero()
{
    // The same point twice must give exactly zero, not a rounding residue.
    QCOMPARE(Geodesy::distance(55.75, 37.6, 55.75, 37.6), 0.0);
    QCOMPARE(Geodesy::distance(0, 0, 0, 0), 0.0);
}

void TestGeodesy::distanceAlongEquatorIsDefined()
{
    // Both points on the equator: the geodesic is the equator itself, one
    // degree of it is a * pi / 180.
    const double d = Geodesy::distance(0, 0, 0, 1);
    QVERIFY(std::isfinite(d));
    QVERIFY2(std::fabs(d - 111319.4908) < 0.001, qPrintable(QString::number(d, 'f', 4)));
    // 0.001 degree is a thousandth of the degree above, 111.3194908 m, checked to 0.1 mm, so a
    // short step along the equator is finite too.
    QVERIFY(std::fabs(Geodesy::distance(0, 10, 0, 10.001) - 111.3194908) < 0.0001);
}

void TestGeodesy::nearlyAntipodalGivesZero()
{
    // The points are half a degree of latitude and 0.3 degree of longitude short of antipodal, and
    // the test expects exactly 0.0 for them.
    QCOMPARE(Geodesy::distance(0, 0, 0.5, 179.7), 0.0);
}

void TestGeodesy::kernelVariantAgrees()
{
    const double a = Geodesy::distance(55.75, 37.6, 55.76, 37.62);
    const double b = Geodesy::distancePiOver180(55.75, 37.6, 55.76, 37.62);
    // The two variants must agree within a micrometre. The range check guards against both
    // returning the same wrong value: this pair is about 1.7 km apart.
    QVERIFY(std::fabs(a - b) < 1e-6);
    QVERIFY(a > 1000 && a < 2000);
}

void TestGeodesy::utm_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("easting");
    QTest::addColumn<double>("northing");
    QTest::newRow("Moscow") << 55.75 << 37.6 << 412125.46 << 6179143.32;
    QTest::newRow("Sydney (south)") << -33.86 << 151.21 << 334416.39 << 6251925.36;
    // On the central meridian of zone 31 (3E) at the equator the easting is the 500000 m false
    // easting. Southern rows count northing from the 10000000 m false northing, which is why
    // Sydney shows 6.25e6.
    QTest::newRow("central meridian on equator") << 0.0 << 3.0 << 500000.0 << 0.0;
}

void TestGeodesy::utm()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, easting);
    QFETCH(double, northing);
    double e = 0, n = 0;
    GPS::latLonToUtm(lat, lon, e, n);
    QVERIFY2(std::fabs(e - easting) < 0.005, qPrintable(QString::number(e, 'f', 4)));
    QVERIFY2(std::fabs(n - northing) < 0.005, qPrintable(QString::number(n, 'f', 4)));
}

void TestGeodesy::centralMeridian_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("meridian");
    // Normal rule: zone = floor((lon + 180) / 6) + 1 and meridian = 6 * zone - 183. For example,
    // 37.6E gives zone 37 and meridian 39E.
    QTest::newRow("Moscow") << 55.75 << 37.6 << 39.0;
    QTest::newRow("lon 180 is -180") << 10.0 << 180.0 << -177.0;
    QTest::newRow("lon 540 is -180") << 10.0 << 540.0 << -177.0;
    QTest::newRow("lon -180") << 10.0 << -180.0 << -177.0;
    // -190 wraps to 170, which is zone 59, meridian 171.
    QTest::newRow("lon -190 is 170") << 10.0 << -190.0 << 171.0;
    QTest::newRow("lon -540 is -180") << 10.0 << -540.0 << -177.0;
    // Between 56N and 64N the span 3E to 12E belongs to zone 32 (9E). At 64N that band has ended,
    // so 5E falls back to zone 31 (3E).
    QTest::newRow("Norway 60N 5E") << 60.0 << 5.0 << 9.0;
    QTest::newRow("Norway band ends at 64N") << 64.0 << 5.0 << 3.0;
    // At 78N the Svalbard rule puts 10E in zone 33 (15E) and 35E in zone 37 (39E). 45E and 5W lie
    // outside the exception and get zones 38 and 30.
    QTest::newRow("Svalbard 78N 10E") << 78.0 << 10.0 << 15.0;
    QTest::newRow("Svalbard 78N 35E") << 78.0 << 35.0 << 39.0;
    QTest::newRow("78N 45E normal rule") << 78.0 << 45.0 << 45.0;
    QTest::newRow("78N 5W normal rule") << 78.0 << -5.0 << -3.0;
}

void TestGeodesy::centralMeridian()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, meridian);
    QCOMPARE(Geodesy::utmCentralMeridian(lat, lon), meridian);
}

void TestGeodesy::normalizeLongitude_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("normal");
    // Results lie in [-180, 180): 180 and 540 both map to -180, and -370 maps to -10.
    QTest::newRow("180") << 180.0 << -180.0;
    QTest::newRow("540") << 540.0 << -180.0;
    QTest::newRow("-180") << -180.0 << -180.0;
    QTest::newRow("-190") << -190.0 << 170.0;
    QTest::newRow("-370") << -370.0 << -10.0;
    QTest::newRow("179.5") << 179.5 << 179.5;
    QTest::newRow("37.6") << 37.6 << 37.6;
}

void TestGeodesy::normalizeLongitude()
{
    QFETCH(double, lon);
    QFETCH(double, normal);
    QVERIFY(std::fabs(Geodesy::normalizeLongitude(lon) - normal) < 1e-9);
}

void TestGeodesy::projectionInForcedZone()
{
    // Two points 10 m apart on either side of the 6E zone boundary: in their
    // own zones the projections are not comparable, in one zone they are.
    const double lat = 50.0;
    // 5/71695 degree is 5 m of longitude at 50N. The points therefore straddle 6E 10 m apart, with
    // lonW in zone 31 and lonE in zone 32.
    const double lonW = 6.0 - 5.0 / 71695.0;
    const double lonE = 6.0 + 5.0 / 71695.0;
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    Geodesy::latLonToUtm(lat, lonW, e1, n1);
    Geodesy::latLonToUtm(lat, lonE, e2, n2);
    // Each point is projected from its own central meridian (3E and 9E). Their eastings differ by
    // hundreds of kilometres, not 10 m.
    QVERIFY(std::hypot(e1 - e2, n1 - n2) > 1000);
    const double zone = Geodesy::utmCentralMeridian(lat, lonW);
    QCOMPARE(zone, 3.0);
    // Projecting lonE with the western point's meridian puts both points in one plane, where their
    // flat distance matches the geodesic to 2 cm.
    Geodesy::latLonToUtmInZone(lat, lonE, zone, e2, n2);
    const double flat = std::hypot(e1 - e2, n1 - n2);
    QVERIFY2(std::fabs(flat - Geodesy::distance(lat, lonW, lat, lonE)) < 0.02, qPrintable(QString::number(flat)));
}

// The lap detector skips the iteration where the straight line to the start
// point is already longer than its limit: the chord never exceeds the
// ellipsoid distance (beyond the formula's half millimetre), from a few
// metres to a thousand kilometres, anywhere short of the poles.
void TestGeodesy::chordNeverExceedsTheDistance()
{
    QRandomGenerator rng(24);
    for (int i = 0; i < 20000; ++i) {
        // Start latitudes stay within 88 degrees of the equator, keeping cos(lat) below well away
        // from zero.
        const double lat = rng.bounded(176.0) - 88.0;
        const double lon = rng.bounded(360.0) - 180.0;
        const double scale = std::pow(10.0, rng.bounded(6.0));   // 1 m to 1000 km
        // One degree is taken as 111000 m. The second latitude is clamped to 88.9, so a large step
        // cannot cross a pole.
        const double lat2 = qBound(-88.9, lat + (rng.bounded(2.0) - 1.0) * scale / 111000.0, 88.9);
        // Dividing by cos(lat) keeps the east-west step near scale metres at any latitude. For
        // example, at 60N a 1000 m step becomes about 0.018 degree of longitude.
        const double lon2 = lon + (rng.bounded(2.0) - 1.0) * scale / 111000.0 / std::cos(lat * Geodesy::DegToRad);
        const double c = Geodesy::chord(Geodesy::toCartesian(lat, lon), Geodesy::toCartesian(lat2, lon2));
        const double d = Geodesy::distance(lat, lon, lat2, lon2);
        // Chords of 1000 km or more are not checked.
        if (c < 1.0e6)
            QVERIFY2(c <= d + 0.0005, qPrintable(QStringLiteral("%1 %2 %3 %4: chord %5, distance %6")
                                                      .arg(lat).arg(lon).arg(lat2).arg(lon2).arg(c).arg(d)));
    }
    // A NaN coordinate must propagate into a NaN chord rather than a number.
    QVERIFY(std::isnan(Geodesy::chord(Geodesy::toCartesian(qQNaN(), 1), Geodesy::toCartesian(1, 1))));
}

QTEST_GUILESS_MAIN(TestGeodesy)
#include "tst_geodesy.moc"
