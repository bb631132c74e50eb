// The five-parameter module, its maximum-power search and the inverter map,
// checked against an independent solution of the single-diode equation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "costs/PVTYPE194.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

// The example module's reference values: a 60-cell module rated 7.2 A at 29.22 V.
struct Ref {
    double Voc = 36.3, Tref = 298.15, Gref = 1000, Vmp = 29.22, Imp = 7.2;
    double muIsc = 0.00428, muVoc = -0.128, adjust = 15.8;
    double EgRef = 1.12, aRef = 1.613, ILref = 7.75, IoRef = 1.289E-9, RsRef = 0.3381, RshRef = 257.964;
};

void exampleParameters(Dbl<D<32>>& PAR, int NS = 1, int NP = 1) {
    const double v[32] = {2,      7.74, 36.3,       298.15,     1000,     29.22,  7.2,     0.00428,
                          -0.128, 60,   double(NS), double(NP), 317.65,   293.15, 800,     1.616,
                          0.9,    1.12, 1.613,      7.75,       1.289E-9, 0.3381, 257.964, 0.008,
                          0,      0,    15.8,       1000000,    1000,     0,      0,       1};
    for (int k = 1; k <= 32; ++k) PAR(k) = v[k - 1];
}

// The single-diode circuit at irradiance S (W/sq m) and cell temperature Tc (K),
// moved from the reference by the usual translation equations.
struct Diode {
    double IL, Io, a, Rs, Rsh;
};

Diode diodeAt(double S, double Tc) {
    const Ref r;
    const double dT = Tc - r.Tref;
    const double Eg = r.EgRef * (1 - 0.0002677 * dT);
    const double k = 8.618e-5;  // Boltzmann's constant, eV/K
    Diode d;
    d.IL = S / r.Gref * (r.ILref + r.muIsc * (1 - r.adjust / 100) * dT);
    d.Io = r.IoRef * std::pow(Tc / r.Tref, 3) * std::exp(r.EgRef / (k * r.Tref) - Eg / (k * Tc));
    d.a = r.aRef * Tc / r.Tref;
    d.Rs = r.RsRef;
    d.Rsh = r.RshRef * r.Gref / S;
    return d;
}

double residual(const Diode& d, double V, double I) {
    return d.IL - I - d.Io * (std::exp((V + I * d.Rs) / d.a) - 1) - (V + I * d.Rs) / d.Rsh;
}

// Current at voltage V by bisection: the residual falls as the current rises.
double currentAt(const Diode& d, double V) {
    if (residual(d, V, 0) <= 0) return 0;
    double lo = 0, hi = d.IL;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (residual(d, V, mid) > 0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double openCircuit(const Diode& d) {
    double lo = 0, hi = 100;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (residual(d, mid, 0) > 0 ? lo : hi) = mid;
    }
    return lo;
}

// Largest power by golden-section search over 0..Voc.
struct Peak {
    double V, P;
};
Peak maximumPower(const Diode& d) {
    const double phi = (std::sqrt(5.0) - 1) / 2;
    double lo = 0, hi = openCircuit(d);
    auto power = [&](double V) { return V * currentAt(d, V); };
    double x1 = hi - phi * (hi - lo), x2 = lo + phi * (hi - lo);
    double p1 = power(x1), p2 = power(x2);
    for (int k = 0; k < 100; ++k) {
        if (p1 < p2) {
            lo = x1;
            x1 = x2;
            p1 = p2;
            x2 = lo + phi * (hi - lo);
            p2 = power(x2);
        } else {
            hi = x2;
            x2 = x1;
            p2 = p1;
            x1 = hi - phi * (hi - lo);
            p1 = power(x1);
        }
    }
    const double V = 0.5 * (lo + hi);
    return {V, power(V)};
}

class PVModel : public KernelFixture {
protected:
    // The example inverter: 1000 kW, window 0-1000 V, every efficiency 100 %.
    PVModel() {
        const double v[13] = {1000, 0, 0, 0, 0, 500, 1000, 100000, 200000, 300000, 500000, 750000, 10000000};
        for (int k = 1; k <= 13; ++k) g->invData(k) = v[k - 1];
        for (int k = 14; k <= 33; ++k) g->invData(k) = 100;
    }

    // The module's maximum power at S and Tc through the model's own search.
    PvPoint modelPeak(double S, double Tc, double* Voc = nullptr) {
        Dbl<D<32>> PAR;
        exampleParameters(PAR);
        PVCIRCUIT(*g, PAR, S, Tc);
        const double voc = VOC7194(*g, PAR(3), S);
        if (Voc) *Voc = voc;
        const double muVoc = PAR(9) * (1 + PAR(27) / 100);
        return PVMAXPOWER(*g, 0.5 * (PAR(6) + muVoc * (Tc - PAR(4))), voc);
    }

    // One hour of the model with beam only, at 1 degree incidence.
    int hour(Dbl<D<32>>& PAR, double GT, double Gb, double TaC, double zenith, double wind, double load = 0) {
        XIN = Dbl<D<10>>{GT, TaC, load, 30, Gb, 0, 0, 1, zenith, wind};
        return TYPE194(*g, time, XIN, OUT, st, dv, PAR, info, ctrl);
    }

    double time = 0, st = 0, dv = 0;
    Dbl<D<10>> XIN;
    Dbl<D<13>> OUT;
    Int<D<15>> info;
    std::int32_t ctrl = 0;
};

TEST_F(PVModel, ExampleModuleAtReferenceGives210WattsAt29Volts) {
    const PvPoint p = modelPeak(1000, 298.15);
    EXPECT_NEAR(p.Vm, 29.22, 0.005);
    EXPECT_NEAR(p.Vm * p.Im, 210.32, 0.005);
    // Rated power Vmp,ref x Imp,ref within a tenth of a watt.
    EXPECT_NEAR(p.Vm * p.Im, 29.22 * 7.2, 0.1);
    EXPECT_EQ(g->pvErr, 0);
}

TEST_F(PVModel, MaximumPowerMatchesIndependentSolutionOverIrradianceAndTemperature) {
    double largest = 0;
    for (double S = 100; S <= 1100; S += 100) {
        for (double TcC = 0; TcC <= 70; TcC += 10) {
            SCOPED_TRACE("S " + std::to_string(S) + " Tc " + std::to_string(TcC));
            const double Tc = TcC + 273.15;
            double Voc = 0;
            const PvPoint p = modelPeak(S, Tc, &Voc);
            const Diode d = diodeAt(S, Tc);
            const Peak ref = maximumPower(d);
            EXPECT_NEAR(Voc, openCircuit(d), 0.002);
            EXPECT_NEAR(p.Vm, ref.V, 0.05);
            const double diff = std::fabs(p.Vm * p.Im - ref.P);
            EXPECT_LT(diff, 0.01 + 1e-4 * ref.P);
            largest = std::max(largest, diff);
        }
    }
    EXPECT_EQ(g->pvErr, 0);
    std::printf("[ PV ] largest maximum-power difference over the grid: %.6f W\n", largest);
}

TEST_F(PVModel, CellTemperatureFollowsNominalOperatingConditions) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR);
    // Beam at 1 degree, the whole plane irradiance effective: ta = 0.9; a wind
    // of 1 m/s makes the wind factor 9.5 / (5.7 + 3.8) = 1.
    ASSERT_EQ(hour(PAR, 800, 800, 20, 30, 1), 1);
    const double etaRef = 29.22 * 7.2 / (1.616 * 1000);
    EXPECT_NEAR(OUT(11), 293.15 + (317.65 - 293.15) * (1 - etaRef / 0.9), 1e-4);
    // Still air: factor 9.5 / 5.7.
    ASSERT_EQ(hour(PAR, 800, 800, 20, 30, 0), 1);
    EXPECT_NEAR(OUT(11), 293.15 + (317.65 - 293.15) * (1 - etaRef / 0.9) * 9.5 / 5.7, 1e-4);
}

TEST_F(PVModel, HourOutputIsTheMaximumPowerOfTheEffectiveIrradiance) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR, 10, 2);
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    // Air mass 1/(cos 0 + 0.5057 x 96.08^-1.634) and the module air-mass polynomial.
    const double AM = 1 / (1 + 0.5057 * std::pow(96.08, -1.634));
    const double M =
        0.918093 + 0.086257 * AM - 0.024459 * AM * AM + 0.002816 * std::pow(AM, 3) - 0.000126 * std::pow(AM, 4);
    const Peak ref = maximumPower(diodeAt(1000 * M, OUT(11)));
    EXPECT_NEAR(OUT(4), 20 * ref.P, 20 * 0.01 + 1e-4 * 20 * ref.P);
    // The example inverter: all efficiencies 100 %, window 0-1000 V.
    EXPECT_DOUBLE_EQ(OUT(3), OUT(4));
    EXPECT_DOUBLE_EQ(OUT(13), 1.0);
    EXPECT_NEAR(OUT(6), 10 * ref.V, 10 * 0.05);
    EXPECT_NEAR(OUT(12), OUT(3) / (1000 * 1.616 * 20), 1e-12);
}

TEST_F(PVModel, DarkAndNearlyDarkHours) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR, 4, 1);
    PAR(31) = 5;  // night tare
    ASSERT_EQ(hour(PAR, 0, 0, 10, 90, 0), 1);
    EXPECT_EQ(OUT(1), 0);
    EXPECT_EQ(OUT(2), 0);
    EXPECT_EQ(OUT(3), -5);
    EXPECT_EQ(OUT(4), 0);
    EXPECT_EQ(OUT(8), 0);
    EXPECT_EQ(OUT(9), 0);
    EXPECT_EQ(OUT(13), 0);
    // Below 1 W/sq m effective there is no open-circuit voltage and no power.
    ASSERT_EQ(hour(PAR, 0.5, 0.5, 10, 0, 0), 1);
    EXPECT_EQ(OUT(8), 0);
    EXPECT_EQ(OUT(4), 0);
    EXPECT_EQ(OUT(5), 0);
}

TEST_F(PVModel, AnglesOutsideTheirRangeAreEvaluatedAtTheLimit) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR);
    struct Case {
        double theta, zenith, sameTheta, sameZenith;
    } cases[] = {{0, 40, 1, 40}, {-5, 40, 1, 40}, {20, 95, 20, 86}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        XIN = Dbl<D<10>>{700, 15, 0, 30, 600, 80, 20, c.theta, c.zenith, 3};
        ASSERT_EQ(TYPE194(*g, time, XIN, OUT, st, dv, PAR, info, ctrl), 1);
        const double p = OUT(3);
        XIN = Dbl<D<10>>{700, 15, 0, 30, 600, 80, 20, c.sameTheta, c.sameZenith, 3};
        ASSERT_EQ(TYPE194(*g, time, XIN, OUT, st, dv, PAR, info, ctrl), 1);
        EXPECT_EQ(p, OUT(3));
        EXPECT_GT(p, 0);
    }
}

TEST_F(PVModel, LoadPointOutsideTheCurve) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR, 3, 2);
    PAR(1) = 1;  // array at the load voltage, no inverter
    ASSERT_EQ(hour(PAR, 900, 900, 25, 20, 2, 500), 1);
    EXPECT_DOUBLE_EQ(OUT(1), OUT(8));
    EXPECT_EQ(OUT(2), 0);
    EXPECT_EQ(OUT(3), 0);
    ASSERT_EQ(hour(PAR, 900, 900, 25, 20, 2, -10), 1);
    EXPECT_EQ(OUT(1), 0);
    EXPECT_EQ(OUT(2), 0);
    // A load at the array's maximum-power voltage draws its maximum power.
    const double Vmpa = OUT(6);
    ASSERT_EQ(hour(PAR, 900, 900, 25, 20, 2, Vmpa), 1);
    EXPECT_NEAR(OUT(5), 1.0, 1e-3);
}

TEST_F(PVModel, InverterLimitAndWindow) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR, 10, 1);
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    const double Pmp = OUT(4), Vmpa = OUT(6);
    // A limit equal to the array's maximum power counts as the limit.
    PAR(28) = Pmp;
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    EXPECT_DOUBLE_EQ(OUT(3), Pmp);
    EXPECT_DOUBLE_EQ(OUT(13), 1.0);
    // Half the power: the inverter passes half.
    PAR(28) = Pmp / 2;
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    EXPECT_NEAR(OUT(3), Pmp / 2, 1e-9);
    // A window that ends below the maximum-power voltage: the array is held at
    // its upper end, and the map's efficiency applies there.
    PAR(28) = 1000000;
    PAR(29) = Vmpa - 20;
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    EXPECT_DOUBLE_EQ(OUT(1), Vmpa - 20);
    EXPECT_DOUBLE_EQ(OUT(3), Pmp);
    // Open-circuit voltage at or below the lower end: no output.
    PAR(29) = 1000;
    PAR(30) = OUT(8) + 1;
    ASSERT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 1);
    EXPECT_EQ(OUT(3), 0);
    EXPECT_EQ(OUT(2), 0);
}

class Interpol : public PVModel {
protected:
    // A 5 kW inverter from 200 to 480 V, nominal 350 V.
    void SetUp() override {
        g->invData(1) = 5;
        g->invData(5) = 200;
        g->invData(6) = 350;
        g->invData(7) = 480;
        const double atMin[6] = {80, 88, 90, 92, 93, 94};
        const double atNom[6] = {82, 90, 92, 94, 95, 96};
        const double atMax[6] = {81, 89, 91, 93, 94, 95};
        for (int k = 0; k < 6; ++k) {
            g->invData(14 + k) = atMin[k];
            g->invData(21 + k) = atNom[k];
            g->invData(28 + k) = atMax[k];
        }
    }
};

TEST_F(Interpol, EfficiencyByPowerAndVoltage) {
    struct Case {
        double P, V, eff;
    } cases[] = {
        {0, 350, 0.82},                      // no power: the 10 % efficiency
        {500, 350, 0.82},                    // 10 %
        {1500, 350, 0.92},                   // 30 %
        {2000, 350, (92 + 94) / 2.0 / 100},  // 40 %: between 30 and 50 %
        {2250, 350, ((92 + 94) / 2.0 + 0.5 * (94 - (92 + 94) / 2.0)) / 100},
        {3000, 350, (94 + (95 - 94) / 2.5) / 100},        // 60 %
        {4500, 350, (95 + 15 * (96 - 95) / 25.0) / 100},  // 90 %
        {1500, 200, 0.90},                                // at the low voltage
        {1500, 275, 0.91},                                // half way to nominal
        {1500, 415, 0.915},                               // half way to the high voltage
        {1500, 480, 0.91},
        {5000, 350, 0},  // at or above rating
        {1500, 199, 0},  // outside the voltages
        {1500, 481, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.P) + " W at " + std::to_string(c.V) + " V");
        double eff = -1;
        INTERPOL(*g, c.P, c.V, eff);
        EXPECT_NEAR(eff, c.eff, 1e-9);
    }
}

TEST_F(Interpol, NominalVoltageAtALimitGivesTheLimitValue) {
    g->invData(6) = 480;  // nominal = high
    double eff = -1;
    INTERPOL(*g, 1500, 480, eff);
    EXPECT_NEAR(eff, 0.92, 1e-9);
    g->invData(6) = 200;  // nominal = low
    INTERPOL(*g, 1500, 200, eff);
    EXPECT_NEAR(eff, 0.92, 1e-9);
}

TEST(PVCoverTau, NormalIncidenceIsTheLimitOfSmallAngles) {
    const double t0 = PVCOVERTAU(0, 0.008);
    ASSERT_TRUE(std::isfinite(t0));
    EXPECT_NEAR(t0, PVCOVERTAU(1e-4, 0.008), 1e-9);
    // Fresnel reflectance of one surface at normal incidence, n = 1.526.
    const double r = std::pow((1.526 - 1) / (1.526 + 1), 2);
    EXPECT_NEAR(t0, std::exp(-0.008) * (1 - r), 1e-6);
    // Grazing light is almost all reflected.
    EXPECT_LT(PVCOVERTAU(89, 0.008), 0.1);
}

TEST_F(PVModel, UnsolvableCircuitFailsInsteadOfLooping) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR);
    PAR(19) = std::nan("");  // no ideality factor
    EXPECT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 0);
    EXPECT_EQ(g->pvErr, -1);
    EXPECT_NE(g->pvErrMsg.trimmed(), "");
}

TEST_F(PVModel, ArrayWithoutModulesFails) {
    Dbl<D<32>> PAR;
    exampleParameters(PAR, 0, 1);
    EXPECT_EQ(hour(PAR, 1000, 1000, 25, 0, 2), 0);
    EXPECT_EQ(g->pvErr, -1);
}

}  // namespace
}  // namespace znk::test
