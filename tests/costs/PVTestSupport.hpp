#pragma once
// Independent solar geometry for the photovoltaic tests.
#include <algorithm>
#include <cmath>

namespace znk::test::pv {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double d) { return d * kPi / 180; }

// Declination (Cooper's formula), degrees, on day n of the year.
inline double declination(int n) { return 23.45 * std::sin(rad(360.0 * (284 + n) / 365)); }

struct Sun {
    double lat, decl;
    double cosZenith(double w) const {
        return std::cos(rad(lat)) * std::cos(rad(decl)) * std::cos(rad(w)) + std::sin(rad(lat)) * std::sin(rad(decl));
    }
    // A south-facing plane of slope beta sees the sun as a horizontal plane at latitude lat - beta.
    double cosIncidenceSouth(double beta, double w) const { return Sun{lat - beta, decl}.cosZenith(w); }
};

// Extraterrestrial radiation on the horizontal over the hour centred on hour
// angle w, kJ/sq m, summed over the part of the hour the sun is up.
inline double extraterrestrialHour(const Sun& s, int n, double w) {
    const double Gon = 1.3672 * (1 + 0.033 * std::cos(rad(360.0 * n / 365)));  // kW/sq m
    double sum = 0;
    const int steps = 20000;
    for (int k = 0; k < steps; ++k) {
        const double wk = w - 7.5 + 15.0 * (k + 0.5) / steps;
        sum += Gon * std::max(0.0, s.cosZenith(wk)) * (3600.0 / steps);
    }
    return sum;
}

// Beam, sky and ground irradiance on a south-facing plane (anisotropic sky
// with horizon brightening); Ai is the anisotropy index.
struct Plane {
    double Gb, Gd, Gg;
};
inline Plane southPlane(double cz, double ct, double beam, double horiz, double Ai, double slope, double rho) {
    const double Ib = beam * cz, Id = horiz - Ib;
    const double f = std::sqrt(Ib / horiz);
    Plane p;
    p.Gb = ct / cz * (Ib + Ai * Id);
    p.Gd = (1 + std::cos(rad(slope))) / 2 * (1 - Ai) * Id * (1 + f * std::pow(std::sin(rad(slope / 2)), 3));
    p.Gg = (1 - std::cos(rad(slope))) / 2 * rho * horiz;
    return p;
}

}  // namespace znk::test::pv
