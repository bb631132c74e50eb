/*
 * Computes one hour of a photovoltaic array model from PAR and the hour's XIN. Cover-transmittance
 * modifiers and an air-mass correction turn the beam, sky and ground irradiance into an effective
 * irradiance S, and a NOCT-based formula gives the cell temperature. PVCIRCUIT then stores that
 * hour's module circuit in g.circuit, which CURRENT7194, VOC7194 and PVMAXPOWER all read, so it
 * has to run before them. In mode 2, the array's maximum power passes through an inverter whose
 * efficiency comes from INTERPOL. All results go to OUT.
 */
#include "core/Fortran.hpp"
#include "costs/PVTYPE194.hpp"

#include <cmath>

namespace znk {
namespace {

// The model's constants are single-precision decimals (273.15 enters as
// 273.1499939); writing them as float literals in double expressions keeps
// those values.
constexpr double kDeg = 0.017453292519943295;
// These caps bound the solver loops. When one is exceeded, the loop fails through PVFAIL instead
// of hanging.
constexpr int kMaxNewton = 100;      // the circuit converges in a handful of steps
constexpr int kMaxBisection = 200;   // 0.001 V out of 1.5 Voc,ref takes about 16
constexpr long kMaxMarch = 2000000;  // 0.01 V steps up to Voc (at most 1.5 Voc,ref)

// kDeg converts degrees to radians.
double sind(double x) { return std::sin(x * kDeg); }
double cosd(double x) { return std::cos(x * kDeg); }

// Effective incidence angles of sky and ground radiation on a plane of slope beta.
double skyAngle(double beta) { return 59.7f - 0.1388f * beta + 0.001497f * beta * beta; }
// For a slope of 30 degrees, the sky angle is about 56.9 and the ground angle about 75.1.
double groundAngle(double beta) { return 90.0f - 0.5788f * beta + 0.002693f * beta * beta; }

// Air-mass modifier of the effective irradiance at the zenith angle (degrees).
double airMassModifier(double thetaZ) {
    // TYPE194 caps the zenith angle at 86, which keeps 96.08 - thetaZ positive and the power
    // defined. At thetaZ = 0, AM is about 1.000 and the modifier is about 0.983.
    const double AM = 1.0 / (cosd(thetaZ) + 0.5057f * std::pow(96.08f - thetaZ, -1.634f));
    return 0.918093f + 0.086257f * AM - 0.024459f * AM * AM + 0.002816f * AM * AM * AM - 0.000126f * AM * AM * AM * AM;
}

// The inverter takes the array's maximum power at the efficiency of its map
// when the operating point lies in its window and below its limit.
double mapEfficiency(RunState& g, double Pmp, double V, double I, double Vlo, double Vhi, double Pinv) {
    double eff = 0;
    // INTERPOL is given the array's maximum power, not V * I, as the power on the efficiency map.
    if (Vlo <= V && V <= Vhi && V * I <= Pinv) INTERPOL(g, Pmp, V, eff);
    return eff;
}

}  // namespace

double PVCOVERTAU(double x, double KL) {
    // The angle is refracted with index 1.526, the two polarisations' reflectances are averaged,
    // and absorption over the refracted path is applied as exp(-KL / cos).
    const double n = 1.526f;
    // At 0 degrees, the sine and tangent ratios would be 0/0.
    if (x == 0) {
        // Both reflectance ratios tend to ((n - 1)/(n + 1))^2 at normal incidence.
        const double r = ((n - 1) / (n + 1)) * ((n - 1) / (n + 1));
        return std::exp(-KL) * (1 - r);
    }
    const double xr = std::asin(sind(x) / n) / kDeg;
    const double sm = sind(xr - x), sp = sind(xr + x);
    const double tm = std::tan((xr - x) * kDeg), tp = std::tan((xr + x) * kDeg);
    return std::exp(-KL / cosd(xr)) * (1 - 0.5f * (sm * sm / (sp * sp) + tm * tm / (tp * tp)));
}

void PVCIRCUIT(RunState& g, const Dbl<D<32>>& PAR, double S, double Tc) {
    auto& c = g.circuit;
    const double Tref = PAR(4), Gref = PAR(5);
    // PAR(27) is a percentage that lowers the current coefficient here and raises the voltage
    // coefficient in TYPE194 by the same amount; for example, 10 gives factors of 0.9 and 1.1.
    const double muIsc = PAR(8) * (1 - PAR(27) / 100);
    const double dT = Tc - Tref;
    // IL scales with S/Gref and is never negative.
    c.IL = std::max(0.0, (S / Gref) * (PAR(20) + muIsc * dT));
    c.Eg = PAR(18) * (1 - 0.0002677f * dT);
    if (PAR(25) >= 0) {
        c.Io = PAR(21) * std::pow(S / Gref, PAR(25)) * std::pow(Tc / Tref, 3) *
               std::exp((PAR(18) / Tref - c.Eg / Tc) / 8.618E-5f);
    } else {
        c.Io = 0;
    }
    c.a = PAR(19) * Tc / Tref;
    // Rsh varies inversely with irradiance. In the dark it is set to 1E6 to avoid dividing by
    // zero.
    c.Rsh = S > 0 ? PAR(23) * Gref / S : 1000000;
    c.Rs = PAR(22) * (1 + PAR(26) * dT);
}

// Newton iteration on the module equation at the per-module voltage V/NS. The current found is
// multiplied by NP for the array.
double CURRENT7194(RunState& g, double V, double Iguess, int NS, int NP) {
    const auto& c = g.circuit;
    const double Vmod = V / NS;
    double I = Iguess, Iold = 0;
    int steps = 0;
    // Iold starts at 0, so a guess of 1E-4 or less skips the iteration and is returned scaled by
    // NP. A zero IL therefore gives 0.
    while (std::fabs(I - Iold) > 1E-4f) {
        if (++steps > kMaxNewton) {
            PVFAIL(g, "module current did not converge");
            return 0;
        }
        Iold = I;
        const double x = (Vmod + I * c.Rs) / c.a;
        const double ex = std::exp(x);
        const double f = c.IL - I - c.Io * (ex - 1) - (Vmod + I * c.Rs) / c.Rsh;
        const double df = -1 - c.Io * (c.Rs / c.a) * ex - c.Rs / c.Rsh;
        I = Iold - f / df;
        // A negative step result is held at 0, so the current never goes below zero.
        if (I < 0) I = 0;
        if (!std::isfinite(I)) {
            PVFAIL(g, "module current could not be solved");
            return 0;
        }
    }
    return NP * I;
}

double VOC7194(RunState& g, double VocRef, double S) {
    // Below 1 W/sq m, the open-circuit voltage is taken as 0.
    if (S < 1) return 0;
    const auto& c = g.circuit;
    // Bisection runs over 0..1.5 VocRef, starting at VocRef. With I = 0, the Rs term drops out of
    // the equation.
    double lo = 0, hi = 1.5f * VocRef, V = VocRef;
    int steps = 0;
    // It stops once the interval is narrower than 0.001 V, or at an exact root.
    while (hi - lo > 0.001f) {
        const double f = c.IL - c.Io * (std::exp(V / c.a) - 1) - V / c.Rsh;
        if (std::isnan(f) || ++steps > kMaxBisection) {
            PVFAIL(g, "module open-circuit voltage could not be found");
            return 0;
        }
        if (f < 0) {
            hi = V;
        } else if (f > 0) {
            lo = V;
        } else {
            break;
        }
        V = (lo + hi) / 2;
    }
    return V;
}

// Steps the single-module voltage up by 0.01 V. It returns the first point whose power is lower
// than the step before, or the first point at or above Voc.
PvPoint PVMAXPOWER(RunState& g, double VmStart, double Voc) {
    PvPoint p;
    p.Vm = VmStart;
    double Pprev = 0;
    long steps = 0;
    while (p.Vm * p.Im >= Pprev && p.Vm < Voc) {
        // Once a CURRENT7194 call has failed, the march stops and returns PvPoint{}.
        if (++steps > kMaxMarch || g.pvErr == -1) {
            if (g.pvErr != -1) PVFAIL(g, "maximum power point not found");
            return PvPoint{};
        }
        Pprev = p.Vm * p.Im;
        p.Vm = p.Vm + 0.01f;
        p.Im = CURRENT7194(g, p.Vm, 0.9f * g.circuit.IL, 1, 1);
    }
    return p;
}

void INTERPOL(RunState& g, double P, double V, double& eff) {
    const double Prated = g.invData(1) * 1000;
    // Power points are 0..Prated in tenths. Each of the three columns spreads its six efficiencies
    // over 11 rows.
    for (int i = 0; i <= 10; ++i) g.invPow(i) = Prated * i / 10;
    // The columns belong to Vmin, Vnom and Vmax, in that order.
    const int first[3] = {14, 21, 28};
    for (int col = 1; col <= 3; ++col) {
        const int b = first[col - 1];
        const double e1 = g.invData(b), e2 = g.invData(b + 1), e3 = g.invData(b + 2), e4 = g.invData(b + 3),
                     e5 = g.invData(b + 4), e6 = g.invData(b + 5);
        // The six values sit at 10, 20, 30, 50, 75 and 100% of rated power. Row 0 copies the 10%
        // value, row 4 takes the midpoint of 30% and 50%, and rows 6..9 interpolate linearly
        // toward 75% and 100%.
        g.invEff(0, col) = e1;
        g.invEff(1, col) = e1;
        g.invEff(2, col) = e2;
        g.invEff(3, col) = e3;
        g.invEff(4, col) = (e3 + e4) / 2;
        g.invEff(5, col) = e4;
        g.invEff(6, col) = e4 + (e5 - e4) / 2.5f;
        g.invEff(7, col) = e4 + 2 * (e5 - e4) / 2.5f;
        g.invEff(8, col) = e5 + (e6 - e5) / 5;
        g.invEff(9, col) = e5 + 15 * (e6 - e5) / 25;
        g.invEff(10, col) = e6;
    }
    const double Vmin = g.invData(5), Vnom = g.invData(6), Vmax = g.invData(7);
    eff = 0;
    // An efficiency of 0 is returned at or above rated power, or outside Vmin..Vmax.
    if (!(P < Prated) || V < Vmin || V > Vmax) return;
    const int k = fortran::heldIndex(10 * P / Prated, 0, 9);
    // With Prated = 1000, P = 250 and k = 2, f = (250 - 200) / 100 = 0.5.
    const double f = (P - g.invPow(k)) / (g.invPow(k + 1) - g.invPow(k));
    int lower = 1, upper = 2;
    double t;
    // At or above Vnom, the efficiency blends the Vnom and Vmax columns. Below Vnom, it blends the
    // Vmin and Vnom columns.
    if (V >= Vnom) {
        lower = 2;
        upper = 3;
        // A map whose nominal voltage is its upper limit is flat above it.
        t = Vmax > Vnom ? (V - Vnom) / (Vmax - Vnom) : 0;
    } else {
        t = Vnom > Vmin ? (V - Vmin) / (Vnom - Vmin) : 1;
    }
    const double eLo = g.invEff(k, lower) + f * (g.invEff(k + 1, lower) - g.invEff(k, lower));
    const double eHi = g.invEff(k, upper) + f * (g.invEff(k + 1, upper) - g.invEff(k, upper));
    // The map holds percentages, so dividing by 100 gives a fraction.
    eff = (eLo + t * (eHi - eLo)) / 100;
}

int TYPE194(RunState& g, double& /*time*/, Dbl<D<10>>& XIN, Dbl<D<13>>& OUT, double& /*state*/, double& /*deriv*/,
            Dbl<D<32>>& PAR, Int<D<15>>& info, std::int32_t& /*ctrl*/) {
    [[maybe_unused]] const int info1 = info(1), info2 = info(2);

    // 1. Parameters; the temperature coefficients moved by Adjust.
    const int mode = int(PAR(1));
    const double VocRef = PAR(3), Tref = PAR(4), Gref = PAR(5), VmpRef = PAR(6), ImpRef = PAR(7);
    const double muVoc = PAR(9) * (1 + PAR(27) / 100);
    const int NS = int(PAR(11)), NP = int(PAR(12));
    const double Tnoct = PAR(13), TaNoct = PAR(14), Gnoct = PAR(15), A = PAR(16), taNormal = std::fabs(PAR(17));
    const double KL = PAR(24);
    double Pinv = 0, Vhi = 0, Vlo = 0, Ptare = 0;
    if (mode == 2) {
        Pinv = PAR(28);
        Vhi = PAR(29);
        Vlo = PAR(30);
        Ptare = PAR(31);
        [[maybe_unused]] const int spare = int(PAR(32) + 0.1f);
    }
    // A count below 1 fails here. The rest of the code divides by NS and multiplies by NS and NP.
    if (NS < 1 || NP < 1) {
        PVFAIL(g, "array without modules");
        return 0;
    }

    // 2. Inputs.
    const double GT = XIN(1), Ta = XIN(2) + 273.15f, beta = XIN(4);
    const double Gb = XIN(5), Gd = XIN(6), Gg = XIN(7);
    double theta = XIN(8), thetaZ = XIN(9);
    const double wind = XIN(10);
    // Sun angles are clamped here. A theta of 0 or less is treated as 1, so the beam modifier
    // relative to 1 degree is exactly 1.
    if (thetaZ > 86) thetaZ = 86;
    if (theta <= 0) theta = 1;

    // 3-4. Cover modifiers relative to 1 degree, effective irradiance.
    const double tau1 = PVCOVERTAU(1, KL);
    const double Kb = PVCOVERTAU(theta, KL) / tau1;
    const double Kd = PVCOVERTAU(skyAngle(beta), KL) / tau1;
    const double Kg = PVCOVERTAU(groundAngle(beta), KL) / tau1;
    double S = Kb * Gb + Kd * Gd + Kg * Gg;
    double ta = taNormal;
    // ta is the normal-incidence value scaled by S/GT. The NOCT formula uses it as the effective
    // transmittance-absorptance.
    if (GT > 0) ta = S * taNormal / GT;
    if (S < 0) S = 0;

    // 5. Air mass.
    if (thetaZ <= 0) thetaZ = 0;
    S = airMassModifier(thetaZ) * S;

    // 6. Cell temperature from NOCT with the wind correction.
    const double etaRef = A * Gref > 0 ? VmpRef * ImpRef / (A * Gref) : 0;
    double Tc = Ta;
    // In the dark, or without NOCT data, the cell stays at ambient temperature. Wind is held at 0
    // or above. At 1 m/s, the wind factor 9.5/(5.7+3.8) is exactly 1.
    if (S >= 1 && Gnoct > 0 && ta > 0) {
        Tc = Ta + (GT / Gnoct) * (Tnoct - TaNoct) * (1 - etaRef / ta) * 9.5f / (5.7f + 3.8f * std::max(wind, 0.0));
    }

    // 7-8. The hour's circuit, open-circuit voltage and short-circuit current.
    const double dT = Tc - Tref;
    PVCIRCUIT(g, PAR, S, Tc);
    const auto& c = g.circuit;
    const double Voc = VOC7194(g, VocRef, S);
    // Isc is the current at V = 0 when only the shunt path is counted.
    const double Isc = c.IL / (1 + c.Rs / c.Rsh);

    double V = 0, I = 0, P = 0, Pmp = 0, frac = 0, fill = 0;
    PvPoint mp;
    if (S != 0) {
        // 10. Load point.
        V = XIN(3);
        // A negative load voltage gives no current. A voltage above NS times Voc is held at open
        // circuit.
        if (V < 0) {
            V = 0;
            I = 0;
        } else if (V / NS > Voc) {
            V = NS * Voc;
            I = 0;
        } else {
            I = CURRENT7194(g, V, 0.9f * c.IL, NS, NP);
        }
        P = V * I;
        // 11. Maximum power point.
        mp = PVMAXPOWER(g, 0.5f * (VmpRef + muVoc * dT), Voc);
        // PVMAXPOWER works on one module, so its point is multiplied by NS * NP.
        Pmp = NS * NP * mp.Vm * mp.Im;
        frac = Pmp != 0 ? P / Pmp : 0;
        fill = Voc > 0 && Isc > 0 ? mp.Vm * mp.Im / (Voc * Isc) : 0;
    }

    // 12. Inverter.
    double eff = 0;
    if (mode == 2) {
        const double Vmpa = NS * mp.Vm, Voca = NS * Voc;
        // Above Pinv, the inverter clips. eff is Pinv/Pmp, so P below equals Pinv. The array then
        // sits at Vlo or Vhi, or at zero when its Voc is below the window.
        if (Pmp >= Pinv) {
            eff = Pmp > 0 ? Pinv / Pmp : 0;
            if (Voca < Vlo) {
                V = 0;
                I = 0;
            } else {
                I = CURRENT7194(g, Vlo, 0.9f * c.IL, NS, NP);
                V = Voca > Vhi ? Vhi : Vlo;
            }
        } else if (Vmpa > Vhi) {
            // If the maximum power point is above the window, the array works at Vhi. If it is
            // below the window but Voc is above Vlo, the last branch works at Vlo.
            V = Vhi;
            I = CURRENT7194(g, V, 0.9f * c.IL, NS, NP);
            eff = mapEfficiency(g, Pmp, V, I, Vlo, Vhi, Pinv);
        } else if (Vlo < Vmpa && Vmpa < Vhi) {
            V = Vmpa;
            I = NP * mp.Im;
            eff = mapEfficiency(g, Pmp, V, I, Vlo, Vhi, Pinv);
        } else if (Voca <= Vlo) {
            // The open-circuit voltage cannot reach Vlo, so nothing is delivered.
            V = Voca;
            I = 0;
            eff = 0;
        } else {
            V = Vlo;
            I = CURRENT7194(g, V, 0.9f * c.IL, NS, NP);
            eff = mapEfficiency(g, Pmp, V, I, Vlo, Vhi, Pinv);
        }
        // The delivered power is the efficiency times the array's maximum power, whatever the
        // operating point.
        P = eff * Pmp;
    }

    // 13. Night: the inverter's tare.
    if (S == 0) {
        // In the dark, the inverter draws its tare. Ptare is 0 outside mode 2.
        P = -Ptare;
        eff = 0;
    }

    OUT(1) = V;
    OUT(2) = I;
    OUT(3) = P;
    OUT(4) = Pmp;
    OUT(5) = frac;
    OUT(6) = NS * mp.Vm;
    OUT(7) = NP * mp.Im;
    OUT(8) = NS * Voc;
    OUT(9) = NP * Isc;
    OUT(10) = fill;
    OUT(11) = Tc;
    // Array efficiency is output power over incident power on the total module area.
    OUT(12) = GT > 0 && A > 0 ? P / (GT * A * NS * NP) : 0;
    if (mode == 2) OUT(13) = eff;
    // Any PVFAIL in this hour's solvers makes the return value 0.
    return g.pvErr == -1 ? 0 : 1;
}

}  // namespace znk
