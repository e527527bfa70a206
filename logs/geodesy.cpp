/*
 * Geodetic calculations on the ellipsoid whose constants come from the header: the Vincenty
 * inverse formula for distances, an earth-centred Cartesian conversion with straight chords, and a
 * transverse Mercator projection to UTM. prepare stores the sine and cosine of a point's reduced
 * latitude, so repeated distances from one point skip that step. Every degree entry point converts
 * to radians before reaching vincenty. latLonToUtm picks the zone meridian with utmCentralMeridian
 * and then projects with latLonToUtmInZone, which also accepts a forced meridian.
 */
#include "geodesy.h"

#include <cmath>

namespace Geodesy {

namespace {

// 1 - f and f / 16 as the names say, used by the reduced latitude and by the C term.
constexpr double OneMinusF = 0.9966471893352525;
constexpr double FOver16 = 0.00020955066654671753;
constexpr double Pi = 3.14159265358979323846;

Prepared prepareRadians(double lat, double lon)
{
    // Reduced latitude: tan U = (1 - f) tan lat. Its sine and cosine are all that vincenty needs
    // of the latitude.
    const double U = std::atan(OneMinusF * std::tan(lat));
    return {lat, lon, std::sin(U), std::cos(U)};
}

double vincenty(const Prepared &p1, const Prepared &p2)
{
    const double a = SemiMajorAxis;
    const double b = SemiMinorAxis;
    const double f = Flattening;
    const double aaMinusBb = a * a - b * b;
    const double bb = b * b;

    // The longitude difference in radians, not wrapped. lambda starts from it and is refined by
    // the loop.
    const double L = p2.lon - p1.lon;
    const double sinU1 = p1.sinU, cosU1 = p1.cosU;
    const double sinU2 = p2.sinU, cosU2 = p2.cosU;

    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
    for (int iteration = 1;; ++iteration) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        if (sinSigma == 0)
            return 0;   // coinciding points
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        // Both points on the equator: cos^2(alpha) is 0 and the geodesic runs
        // along the equator, where cos(2 sigma_m) is taken as 0.
        cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0.0;
        const double C = FOver16 * cosSqAlpha * (4 + f * (4 - 3 * cosSqAlpha));
        const double previous = lambda;
        lambda = L + (1 - C) * f * sinAlpha
                 * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
        // The negated test also stops on a NaN difference. Convergence is checked before the
        // iteration limit, so a last iteration that converges is still used.
        if (!(std::fabs(lambda - previous) > VincentyConvergence))
            break;
        if (iteration >= VincentyIterations)
            return 0;   // no convergence
    }

    // Series terms of the inverse formula. The result is in the units of SemiMinorAxis.
    const double uSq = cosSqAlpha * aaMinusBb / bb;
    const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma = B * sinSigma
        * (cos2SigmaM + B / 4 * (cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)
                                  - B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3)
                                        * (4 * cos2SigmaM * cos2SigmaM - 3)));
    return b * A * (sigma - deltaSigma);
}

} // namespace

Prepared prepare(double lat, double lon)
{
    const double k = DegToRad;
    return prepareRadians(lat * k, lon * k);
}

double distance(const Prepared &from, const Prepared &to)
{
    return vincenty(from, to);
}

double distance(double lat1, double lon1, double lat2, double lon2)
{
    return vincenty(prepare(lat1, lon1), prepare(lat2, lon2));
}

double distancePiOver180(double lat1, double lon1, double lat2, double lon2)
{
    // Converts as x * Pi / 180 rather than with DegToRad, so results can differ from distance() in
    // the last bits.
    return vincenty(prepareRadians(lat1 * Pi / 180, lon1 * Pi / 180), prepareRadians(lat2 * Pi / 180, lon2 * Pi / 180));
}

Cartesian toCartesian(double lat, double lon)
{
    const double phi = lat * DegToRad, lambda = lon * DegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    // Prime-vertical radius, with the point taken at zero height.
    const double N = SemiMajorAxis / std::sqrt(1 - EccentricitySquared * sinPhi * sinPhi);
    return {N * cosPhi * std::cos(lambda), N * cosPhi * std::sin(lambda), N * (1 - EccentricitySquared) * sinPhi};
}

double chord(const Cartesian &a, const Cartesian &b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // A straight line through the ellipsoid, shorter than the surface distance.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double normalizeLongitude(double lon)
{
    const double shifted = lon + 180.0;
    // Result in [-180, 180): 190 becomes -170, and 180 becomes -180.
    double result = shifted - 360.0 * std::floor(shifted / 360.0) - 180.0;
    if (result >= 180.0)   // rounding of values just below a multiple of 360
        result -= 360.0;
    return result;
}

double utmCentralMeridian(double lat, double lon)
{
    const double ln = normalizeLongitude(lon);
    // The exceptions to the regular zones: one band between 56° and 64° north uses meridian 9 for
    // 3–12° east. Between 72° and 84° north, longitudes from 0° to 42° use four wider zones.
    if (lat >= 56 && lat < 64 && ln >= 3 && ln < 12)
        return 9;
    if (lat >= 72 && lat < 84 && ln >= 0) {
        if (ln < 9)
            return 3;
        if (ln < 21)
            return 15;
        if (ln < 33)
            return 27;
        if (ln < 42)
            return 39;
    }
    // Regular 6° zones: at 10° east, trunc(190 / 6) = 31 and 6 × 31 - 177 = 9. Longitudes from
    // -180 up to -174 give -177.
    return 6 * std::trunc((ln + 180) / 6) - 177;
}

void latLonToUtmInZone(double lat, double lon, double centralMeridian,
                       double &easting, double &northing)
{
    const double a = SemiMajorAxis;
    const double e2 = EccentricitySquared;
    const double ep2 = e2 / (1 - e2);
    // Series coefficients for the meridian arc length M.
    const double m0 = 1 - e2 / 4 - 3 * e2 * e2 / 64 - 5 * e2 * e2 * e2 / 256;
    const double m2 = 3 * e2 / 8 + 3 * e2 * e2 / 32 + 45 * e2 * e2 * e2 / 1024;
    const double m4 = 15 * e2 * e2 / 256 + 45 * e2 * e2 * e2 / 1024;
    const double m6 = 35 * e2 * e2 * e2 / 3072;

    double dLon = normalizeLongitude(lon) - centralMeridian;
    // A zone forced on a point across the antimeridian: take the short way.
    if (dLon >= 180)
        dLon -= 360;
    else if (dLon < -180)
        dLon += 360;

    const double phi = lat * DegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi), tanPhi = std::tan(phi);
    const double N = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double C = ep2 * cosPhi * cosPhi;
    // A is the longitude offset scaled by cos(lat). The easting and northing series use it up to
    // its sixth power.
    const double A = cosPhi * dLon * DegToRad;
    const double M = a * (m0 * phi - m2 * std::sin(2 * phi) + m4 * std::sin(4 * phi) - m6 * std::sin(6 * phi));

    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
    easting = UtmScale * N * (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * ep2) * A5 / 120)
              + UtmFalseEasting;
    northing = UtmScale * (M + N * tanPhi * (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24
                                             + (61 - 58 * T + T * T + 600 * C - 330 * ep2) * A6 / 720));
    // Only southern latitudes get the false northing; latitude 0 gets none.
    if (lat < 0)
        northing += UtmFalseNorthingSouth;
}

void latLonToUtm(double lat, double lon, double &easting, double &northing)
{
    latLonToUtmInZone(lat, lon, utmCentralMeridian(lat, lon), easting, northing);
}

} // namespace Geodesy
