#pragma once

// UTM back to geographic coordinates, for positions computed in the grid (an interpolated or
// offset sensor) that must also be given in degrees. The forward series above serves the live
// program; this direction is Krueger's series in the third flattening, which stays within a
// micrometre of an exact inverse over a zone and its neighbours.

namespace zel {

enum class Hemisphere { North, South };  // South: northings carry the false northing

struct GeographicPosition {
    double latitude = 0.0;   // degrees, WGS 84, south negative
    double longitude = 0.0;  // degrees, west negative, in -180..180
};

// The hemisphere whose false northing a latitude's UTM northing carries; the equator is north.
Hemisphere hemisphere_of(double latitude_deg);

// Easting and northing in metres (false easting and, in the south, false northing applied) about
// the central meridian of the zone (1..60).
GeographicPosition utm_to_geographic(double easting, double northing, int zone, Hemisphere hemisphere);

}  // namespace zel
