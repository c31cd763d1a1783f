/*
 * Checks utm_to_geographic against two forward projections. One test sweeps a 1° by 0.75° grid
 * over the UTM latitude band and projects each point with GeographicLib into its own zone and into
 * each neighbour. It converts every result back and requires the worst ground distance to stay
 * under a micrometre. The other test projects fixed points with the code's own transverse_mercator
 * and requires each round trip to come back within 0.1 mm.
 */
#include "gps/coordinates/inverse_utm.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "gps/coordinates/utm.h"

namespace zel {
namespace {

// A flat metres-per-degree figure; it is close enough for the sub-millimetre distances compared
// here.
constexpr double kMetresPerDegree = 111320.0;

// Ground distance between two nearby geographic positions, in metres.
double ground_distance(GeographicPosition a, double lat, double lon) {
    // Wraps the longitude difference into -180..180, so 179.9 against -179.9 counts as 0.2
    // degrees, not 359.8.
    double dlon = a.longitude - lon;
    if (dlon > 180.0) dlon -= 360.0;
    if (dlon < -180.0) dlon += 360.0;
    // Scales the longitude degrees by the cosine of the latitude, because meridians draw together
    // away from the equator.
    const double east = dlon * std::cos(lat * M_PI / 180.0);
    return kMetresPerDegree * std::hypot(a.latitude - lat, east);
}

struct Worst {
    double metres = 0.0;
    double lat = 0.0;
    double lon = 0.0;
};

// GeographicLib projects each point about the central meridian `shift` zones away from the
// point's own and gives its grid position; ours must bring it back to the same degrees.
Worst worst_over_grid(int shift) {
    Worst worst;
    for (double lat = -80.0; lat <= 84.0; lat += 1.0) {
        for (double lon = -179.0; lon < 180.0; lon += 0.75) {
            int zone = utm_zone(lon) + shift;
            // A shift past zone 1 or zone 60 leaves the zone range, so that point is skipped.
            if (zone < 1 || zone > 60) continue;
            double x = 0.0, y = 0.0;
            // The central meridian of zone z is 6z - 183 degrees; for zone 32 that is 9°. This x
            // and y carry no false easting or southern false northing, so the next lines add
            // 500000 and 10000000.
            GeographicLib::TransverseMercator::UTM().Forward(6.0 * zone - 183.0, lat, lon, x, y);
            const Hemisphere h = hemisphere_of(lat);
            const double northing = y + (h == Hemisphere::South ? 10000000.0 : 0.0);
            const GeographicPosition ours = utm_to_geographic(x + 500000.0, northing, zone, h);
            const double d = ground_distance(ours, lat, lon);
            // Written as a negated <= so that a NaN distance also becomes the worst and fails the
            // test instead of slipping past.
            if (!(d <= worst.metres)) worst = {d, lat, lon};
        }
    }
    return worst;
}

TEST(InverseUtmReference, BringsGeographicLibsGridBackWithinAMicrometre) {
    for (const int shift : {0, -1, 1}) {
        const Worst worst = worst_over_grid(shift);
        std::printf("zone shift %d: largest difference %.9f m at %.2f, %.2f\n", shift, worst.metres, worst.lat,
                    worst.lon);
        SCOPED_TRACE(shift);
        EXPECT_LT(worst.metres, 1e-6);
    }
}

TEST(InverseUtmReference, UndoesTheForwardSeriesOfTheLivePositions) {
    struct Case {
        double lat, lon;
        int zone;  // the zone projected into: its own, or a neighbour's
    };
    // The zone column mixes own zones and neighbours: 48.0, 11.9 lies in zone 32 but goes into 33.
    // -0.00001 uses the southern hemisphere just below the equator.
    const Case cases[] = {
        {48.1173, 11.516666666666667, 32}, {-33.9, 18.4, 34}, {0.0, 3.0, 31},  {-0.00001, 3.0, 31},
        {60.0, -2.9, 30},                  {48.0, 11.9, 33},  {-45.0, 174.0, 59}, {83.9, -179.9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << " in zone " << c.zone);
        const UtmPosition utm = transverse_mercator(c.lat, c.lon, c.zone);
        const GeographicPosition back = utm_to_geographic(utm.easting, utm.northing, c.zone, hemisphere_of(c.lat));
        EXPECT_LT(ground_distance(back, c.lat, c.lon), 1e-4);
    }
}

}  // namespace
}  // namespace zel
