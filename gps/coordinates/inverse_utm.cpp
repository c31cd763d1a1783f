#include "gps/coordinates/inverse_utm.h"

#include <array>
#include <cmath>

#include "gps/coordinates/utm.h"

namespace zel {

namespace {

// Coefficients of the series from the grid to the conformal sphere, to the fourth power of the
// third flattening; the fifth power contributes well under a micrometre.
struct InverseSeries {
    double rectifying_radius;    // A: the meridian arc per radian of rectifying latitude
    std::array<double, 4> beta;  // beta_1 .. beta_4
};

constexpr InverseSeries make_inverse_series() {
    const double n = kUtm.n, n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    InverseSeries s{};
    s.rectifying_radius = kUtm.a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    s.beta[0] = n / 2.0 - 2.0 * n2 / 3.0 + 37.0 * n3 / 96.0 - n4 / 360.0;
    s.beta[1] = n2 / 48.0 + n3 / 15.0 - 437.0 * n4 / 1440.0;
    s.beta[2] = 17.0 * n3 / 480.0 - 37.0 * n4 / 840.0;
    s.beta[3] = 4397.0 * n4 / 161280.0;
    return s;
}

constexpr InverseSeries kInverse = make_inverse_series();

// tan of the geodetic latitude from tan of the conformal latitude, by Newton's method: the
// conformal latitude has a closed form in the geodetic one but not the other way round. Three
// steps reach full precision from the first guess anywhere short of the poles.
double geodetic_tangent(double conformal_tangent) {
    const double e = std::sqrt(kUtm.e2);
    const double one_minus_e2 = 1.0 - kUtm.e2;
    const double target = conformal_tangent;
    double tau = target / one_minus_e2;
    for (int step = 0; step < 5; ++step) {
        const double secant = std::hypot(1.0, tau);
        const double sigma = std::sinh(e * std::atanh(e * tau / secant));
        const double conformal = tau * std::hypot(1.0, sigma) - sigma * secant;
        const double slope = one_minus_e2 * std::hypot(1.0, conformal) * secant / (1.0 + one_minus_e2 * tau * tau);
        const double correction = (target - conformal) / slope;
        tau += correction;
        if (!(std::fabs(correction) > 1e-14 * std::fmax(1.0, std::fabs(tau)))) break;
    }
    return tau;
}

}  // namespace

Hemisphere hemisphere_of(double latitude_deg) { return latitude_deg < 0.0 ? Hemisphere::South : Hemisphere::North; }

GeographicPosition utm_to_geographic(double easting, double northing, int zone, Hemisphere hemisphere) {
    const double false_northing = hemisphere == Hemisphere::South ? kUtm.false_northing_south : 0.0;
    const double scale = kUtm.k0 * kInverse.rectifying_radius;
    const double xi = (northing - false_northing) / scale;
    const double eta = (easting - kUtm.false_easting) / scale;

    double xi_c = xi, eta_c = eta;
    for (std::size_t j = 0; j < kInverse.beta.size(); ++j) {
        const double k = 2.0 * static_cast<double>(j + 1);
        xi_c -= kInverse.beta[j] * std::sin(k * xi) * std::cosh(k * eta);
        eta_c -= kInverse.beta[j] * std::cos(k * xi) * std::sinh(k * eta);
    }
    // On the sphere: the conformal latitude and the longitude from the central meridian.
    const double conformal_tangent = std::sin(xi_c) / std::hypot(std::sinh(eta_c), std::cos(xi_c));
    const double dlambda = std::atan2(std::sinh(eta_c), std::cos(xi_c));

    GeographicPosition p;
    p.latitude = std::atan(geodetic_tangent(conformal_tangent)) / kUtm.rad;
    p.longitude = (6.0 * zone - 183.0) + dlambda / kUtm.rad;
    if (p.longitude > 180.0) p.longitude -= 360.0;
    if (p.longitude <= -180.0) p.longitude += 360.0;
    return p;
}

}  // namespace zel
