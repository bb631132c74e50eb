#include "costs/PVWEATHER.hpp"
#include "state/Names.hpp"

#include <algorithm>
#include <cmath>

namespace znk {
namespace {

constexpr double kRad = 0.01745329238474369;  // pi/180 in single precision
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

double sind(double x) { return std::sin(x * kRad); }
double cosd(double x) { return std::cos(x * kRad); }

}  // namespace

double TAU(int N, double x, double KL, double n) {
    const double k = 2.0 * N - 1;
    if (x == 0) {
        // Both reflectance ratios tend to ((n - 1)/(n + 1))^2 at normal incidence.
        const double r = ((n - 1) / (n + 1)) * ((n - 1) / (n + 1));
        return (1 - r) / (1 + k * r) * std::exp(-KL * N);
    }
    const double xr = std::asin(sind(x) / n) / kRad;
    const double sm = sind(xr - x), sp = sind(xr + x);
    const double tm = std::tan((xr - x) * kRad), tp = std::tan((xr + x) * kRad);
    const double rperp = sm * sm / (sp * sp);
    const double rpar = tm * tm / (tp * tp);
    return 0.5f * ((1 - rpar) / (1 + k * rpar) + (1 - rperp) / (1 + k * rperp)) * std::exp(-KL * N / cosd(xr));
}

double ABSABS_N(double x) {
    return 1 - 1.5879E-3f * x + 2.7314E-4f * std::pow(x, 2) - 2.3026E-5f * std::pow(x, 3) +
           9.0244E-7f * std::pow(x, 4) - 1.8E-8f * std::pow(x, 5) + 1.7734E-10f * std::pow(x, 6) -
           6.9937E-13f * std::pow(x, 7);
}

int PVSUNHOUR(RunState& g, int t) {
    if (isFullYear(g)) return t;
    const int first = g.skpday * 24 + 1, last = (g.skpday + 12) * 24;
    if (t < first || t > last) return t;
    const int j = (t - first) / 24 + 1, h = (t - first) % 24 + 1;
    const int m = g.tmon(j), d = g.tday(j);
    if (m < 1 || m > 12 || d < 1 || d > g.monthStartHour(m + 1) / 24 - g.monthStartHour(m) / 24) return t;
    return g.monthStartHour(m) + (d - 1) * 24 + h;
}

namespace {

constexpr double KL = 0.037f, nIndex = 1.526f, alpha = 0.9f, k101 = 1.01f;

// The terms of the site and the plane: the same for every hour of a run.
const PlaneSun& planeTerms(PlaneSun& P, double lat, double slope, double azimuth) {
    if (P.plane && P.latitude == lat && P.slope == slope && P.azimuth == azimuth) return P;
    P.plane = true;
    P.day = false;
    P.latitude = lat;
    P.slope = slope;
    P.azimuth = azimuth;
    P.sinLat = sind(lat);
    P.cosLat = cosd(lat);
    P.tanLat = std::tan(lat * kRad);
    P.sinSlope = sind(slope);
    P.cosSlope = cosd(slope);
    P.sinAzm = sind(azimuth);
    P.cosAzm = cosd(azimuth);
    P.cb = (1 + cosd(slope)) / 2;
    P.s3 = std::pow(sind(slope / 2), 3);
    // Sky and ground radiation reach the cover at angles fixed by the slope.
    const double xd = 59.7f - 0.1388f * slope + 0.001497f * slope * slope;
    P.skyPart = ABSABS_N(xd) * alpha * TAU(1, xd, KL, nIndex) * (1 + cosd(slope));
    const double xg = 90 - 0.5788f * slope + 0.002693f * slope * slope;
    P.groundPart = ABSABS_N(xg) * alpha * TAU(1, xg, KL, nIndex) * (1 - cosd(slope)) * 0.5f;
    return P;
}

// The terms of day n of the year: declination, the solar-time correction,
// sunset hour angle and the extraterrestrial radiation's day factor.
const PlaneSun& dayTerms(PlaneSun& P, int n, double longitude, int tmzone, int timeFlag) {
    if (P.day && P.n == n && P.longitude == longitude && P.tmzone == tmzone && P.timeFlag == timeFlag) return P;
    P.day = true;
    P.n = n;
    P.longitude = longitude;
    P.tmzone = tmzone;
    P.timeFlag = timeFlag;
    const double delta = 23.45f * sind(0.9863f * (284 + n));
    P.delta = delta;
    P.sinDelta = sind(delta);
    P.cosDelta = cosd(delta);
    P.solarTime = 0;
    if (timeFlag == 1) {
        const double B = (n - 1) * 360.0f / 365;
        const double E = 229.2f * (0.000075f + 0.001868f * cosd(B) - 0.032077f * sind(B) - 0.014615f * cosd(2 * B) -
                                   0.04089f * sind(2 * B));
        const double Lst = -15.0 * tmzone;
        P.solarTime = (E + 4 * (Lst - longitude)) / 60;
    }
    P.ws = std::acos(std::clamp(-P.tanLat * std::tan(delta * kRad), -1.0, 1.0)) / kRad;
    P.I0Part = 18800.0f * (1 + 0.033f * cosd(0.9863f * n));
    return P;
}

// True when the cosine c is +0, whose angle (acos c, degrees) and its
// cosine are then kept in P, worked the first time.
bool rightAngle(PlaneSun& P, double c) {
    if (!(c == 0 && !std::signbit(c))) return false;
    if (!P.right) {
        P.right = true;
        P.rightAngle = std::acos(std::min(c, 1.0)) / kRad;
        P.rightCos = cosd(P.rightAngle);
    }
    return true;
}

}  // namespace

namespace {

inline void setDate(RunState& g, int t) {
    // An hour outside the year keeps the month it had.
    for (int m = 1; m <= 12; ++m) {
        if (g.monthStartHour(m) < t && t <= g.monthStartHour(m + 1)) {
            g.gwMonth = m;
            break;
        }
    }
    int h = t % 24;
    if (h == 0) h = 24;
    g.gwHour = h;
}

}  // namespace

void GETWEATHDATE(RunState& g, int t) { setDate(g, t); }

void GETWEATH(RunState& g, double beam, double horiz, double latitude, double longitude, int tmzone, int timeFlag,
              double slope, double azimuth, int t, double rho, double& GT, double& Gb, double& Gd, double& Gg,
              double& theta, double& thetaZ, double& S) {
    PlaneSun fresh;
    GETWEATH(g, fresh, beam, horiz, latitude, longitude, tmzone, timeFlag, slope, azimuth, t, rho, GT, Gb, Gd, Gg,
             theta, thetaZ, S);
}

void GETWEATH(RunState& g, PlaneSun& kept, double beam, double horiz, double latitude, double longitude, int tmzone,
              int timeFlag, double slope, double azimuth, int t, double rho, double& GT, double& Gb, double& Gd,
              double& Gg, double& theta, double& thetaZ, double& S) {
    // 1. Date and hour.
    setDate(g, t);
    const int m = std::clamp(int(g.gwMonth), 1, 12);
    const int d = (t - g.monthStartHour(m) - 1) / 24 + 1;
    const int n = d + kDaysBefore[m - 1];
    const int h = g.gwHour;
    const double tc = h - 0.5f;

    // 2-4. Declination, solar time, hour angle with the hour's limits.
    planeTerms(kept, latitude, slope, azimuth);
    const PlaneSun& P = dayTerms(kept, n, longitude, tmzone, timeFlag);
    double ts = 0;
    if (timeFlag == 1) {
        ts = tc + P.solarTime;
    } else if (timeFlag == -1) {
        ts = tc;
    }
    const double w = 15 * (ts - 12);
    double w1 = w - 7.5f, w2 = w + 7.5f;

    // 5-6. Zenith and incidence angles.
    const double cosW = cosd(w), sinW = sind(w);
    double cosZ = P.cosLat * P.cosDelta * cosW + P.sinLat * P.sinDelta;
    if (cosZ < 0) cosZ = 0;
    double cosT = P.sinDelta * P.sinLat * P.cosSlope - P.sinDelta * P.cosLat * P.sinSlope * P.cosAzm +
                  P.cosDelta * P.cosLat * P.cosSlope * cosW + P.cosDelta * P.sinLat * P.sinSlope * P.cosAzm * cosW +
                  P.cosDelta * P.sinSlope * P.sinAzm * sinW;
    if (cosT < 0) cosT = 0;
    const bool rightT = rightAngle(kept, cosT), rightZ = rightAngle(kept, cosZ);
    theta = rightT ? kept.rightAngle : std::acos(std::min(cosT, 1.0)) / kRad;
    thetaZ = rightZ ? kept.rightAngle : std::acos(std::min(cosZ, 1.0)) / kRad;

    // 7. The hour's span cut at sunrise and sunset.
    const double ws = P.ws;
    if (w2 > ws) w2 = ws;
    if (w1 > ws) w1 = ws;
    if (w1 < -ws) w1 = -ws;
    if (w2 < -ws) w2 = -ws;

    // 8. Extraterrestrial radiation on the horizontal over the hour, kJ/sq m.
    // A span cut to nothing (the sun down all hour): the sines' difference is +0.
    const double sinSpan = w1 == w2 && std::isfinite(w1) ? 0.0 : sind(w2) - sind(w1);
    const double I0 = std::max(P.I0Part * (P.cosLat * P.cosDelta * sinSpan + kRad * (w2 - w1) * P.sinLat * P.sinDelta),
                               double(0.001f));

    // 9-10. Anisotropic sky on the plane.
    const double cZ = rightZ ? kept.rightCos : cosd(thetaZ), cT = rightT ? kept.rightCos : cosd(theta);
    const double Ib = beam * cZ;
    const double Id = horiz - Ib;
    const double Rb = cT / std::max(cZ, double(0.0001f));
    const double Ai = Ib / I0;
    const double f = std::sqrt(std::fabs(Ib / std::max(horiz, 1.0)));
    const double cb = P.cb;
    const double s3 = P.s3;
    Gb = Rb * (Ib + Ai * Id);
    Gd = (1 + f * s3) * cb * (1 - Ai) * Id;
    Gg = (1 - cb) * rho * horiz;
    GT = Gg + Gd + Gb;

    // 11. Absorbed by a collector with one cover.
    const double skyS = P.skyPart * (1 + f * s3) * (1 - Ai) * Id * 0.5f * k101;
    const double groundS = P.groundPart * rho * horiz * k101;
    const double beamOnPlane = Ib + Ai * Id;
    if (beamOnPlane == 0 && std::isfinite(Rb) && std::isfinite(groundS + skyS) && groundS + skyS != 0) {
        // No beam: the cover's part for it is finite at every angle, so the
        // beam term is a zero, which leaves a nonzero sum as it is.
        S = groundS + skyS;
        return;
    }
    if (!kept.beam || kept.theta != theta) {
        kept.beam = true;
        kept.theta = theta;
        kept.beamPart = ABSABS_N(theta) * alpha * TAU(1, theta, KL, nIndex);
    }
    const double beamS = kept.beamPart * Rb * beamOnPlane * k101;
    S = groundS + skyS + beamS;
}

}  // namespace znk
