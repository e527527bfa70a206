#pragma once

// Ellipsoid distance and UTM projection of WGS-84 positions, used by the lap
// detector. Pure functions in double precision: degrees in, metres out.
namespace Geodesy {

constexpr double DegToRad = 0.017453292519943295;

// WGS-84 constants.
constexpr double SemiMajorAxis = 6378137.0;
constexpr double SemiMinorAxis = 6356752.314245;
constexpr double Flattening = 1.0 / 298.257223563;
constexpr double EccentricitySquared = 0.006694379983166804;
constexpr double UtmScale = 0.9996;
constexpr double UtmFalseEasting = 500000.0;
constexpr double UtmFalseNorthingSouth = 10000000.0;

constexpr double VincentyConvergence = 1e-12;
constexpr int VincentyIterations = 100;

// Vincenty's inverse formula: metres along the ellipsoid between two points.
// Coinciding points give exactly 0, and so do points for which the iteration
// does not settle (nearly antipodal ones).
double distance(double lat1, double lon1, double lat2, double lon2);

// The same, with each angle turned into radians as angle * pi / 180 (the
// form the kernel publishes to the screens).
double distancePiOver180(double lat1, double lon1, double lat2, double lon2);

// A position made ready for the formula once, for use in many distances:
// radians and the sine and cosine of the reduced latitude. The distance
// between two of them is exactly that of distance() between the positions.
struct Prepared
{
    double lat, lon, sinU, cosU;
};
Prepared prepare(double lat, double lon);
double distance(const Prepared &from, const Prepared &to);

// A point on the WGS-84 ellipsoid in earth-centred cartesian metres.
struct Cartesian
{
    double x, y, z;
};
Cartesian toCartesian(double lat, double lon);

// Straight-line distance between two such points: never more than the
// ellipsoid distance between them, so a chord beyond a limit (with room for
// the formula's half millimetre) proves the distance beyond it without the
// iteration. Not a number when either is.
double chord(const Cartesian &a, const Cartesian &b);

// Longitude brought into [-180, 180).
double normalizeLongitude(double lon);

// Central meridian (degrees) of the UTM zone of a point, with the Norway
// and Svalbard exceptions.
double utmCentralMeridian(double lat, double lon);

// UTM easting and northing in the point's own zone.
void latLonToUtm(double lat, double lon, double &easting, double &northing);

// UTM easting and northing projected onto the zone whose central meridian
// is centralMeridian (degrees), so that points near a zone boundary can be
// compared with a reference point on the other side.
void latLonToUtmInZone(double lat, double lon, double centralMeridian,
                       double &easting, double &northing);

} // namespace Geodesy
