#pragma once
// Hourly model of a domestic hot-water system: flat-plate collectors, a fully
// mixed solar storage tank and an auxiliary heater that lifts the drawn water
// to the set point. SI units: C, litres, kJ per hour, kJ per sq m per hour.
#include "core/FixedText.hpp"
#include "state/RunState.hpp"

namespace znk {

using SdhwYear = Dbl<D<8760>>;

// The system and the site, as the set-up routine hands them over.
struct SdhwSystem {
    double collArea = 0;   // area of one collector, sq m (0: no collectors)
    double FrTA = 0;       // collector efficiency intercept
    double FrUL = 0;       // collector loss slope, W/(sq m K), positive
    double collSlope = 0;  // degrees
    double collAz = 0;     // degrees, 0 south, west positive
    int simStart = 1, simEnd = 8760;
    double latitude = 0;
    double longitude = 0;  // degrees, positive west (the weather file's, negated)
    int tmzone = 0;        // hours, as the weather file gives it (negative west)
    int timeFlag = 1;      // solar-time switch of the plane-of-array routine
    int nColls = 0;
    double tEnv = 0;     // around the tanks, C
    Dbl<D<12>> tMains;   // mains water by month, C
    double LPD = 0;      // hot water per occupant and day at the full hourly rate, litres
    Dbl<D<24>> fHourly;  // hourly use as a fraction of the full rate
    int nOccs = 1;
    double tSet = 0, tMax = 0;                         // C
    int AuxType = 0;                                   // 1 split tank, 2/3 in-line, 4/5 separate tank, 6/7 no solar
    double EF = 0, RE = 0, P_Wtank = 0, vTank = 0;     // solar tank (RE a fraction, vTank litres)
    double EF_aux = 0, RE_aux = 0, P_W = 0, vAux = 0;  // auxiliary heater
};

// One of the year's hourly series, held by the caller and read in place
// (hour 1 first).
class SdhwHours {
public:
    template <class A>
    explicit SdhwHours(const A& a) : p_(a.data()), n_(int(A::size)) {}
    double operator()(int t) const {
#if defined(ZNK_BOUNDS_CHECK) && ZNK_BOUNDS_CHECK
        if (t < 1 || t > n_) arrayIndexFault(t, 1, n_);
#endif
        return p_[t - 1];
    }

private:
    const double* p_;
    int n_;
};

// The year's weather by hour of the year: irradiances in kJ/sq m over the
// hour, dry bulb in C, wind speed.
struct SdhwWeather {
    SdhwHours beam, horiz, tAmb, wndSpd;
};

// The model's values of one hour (kJ per hour; the tank in C at its end).
struct SdhwHour {
    double qSolar = 0, qTank = 0, qLoad = 0, qDump = 0, qAux = 0, qFuel = 0;
    double tTank = 0, TotDraw = 0, qFlow = 0, auxLoss = 0, fDrawZ = 0;
};

// Takes the hours in order as the model works them out: the caller keeps
// what it reads, so the year's series need not be stored.
class SdhwSink {
public:
    virtual void hour(int t, const SdhwHour& h) = 0;

protected:
    ~SdhwSink() = default;
};

// The tanks as the model set them up.
struct SdhwTanks {
    double uaTank = 0, uaAux = 0, mTank = 0;  // W/K, W/K, kg
    double tStart = 0;                        // the solar tank before the first hour, C
};

// Hourly results (kJ per hour) and the model's working series.
struct SdhwSeries {
    SdhwYear qSolar, qTank, qLoad, qDump, qAux, qFuel;
    Real<D<8760>> tTankF;  // F, only when hour 8760 is simulated
    Dbl<Dim<0, 8760>> tTank;
    SdhwYear TotDraw, qFlow, auxLoss, fDrawZ;
    double uaTank = 0, uaAux = 0, mTank = 0;  // W/K, W/K, kg
};

// The model over hours simStart..simEnd, each hour handed to sink in turn.
// status -1 with the reason in text, and no hour handed over, when the
// system cannot be modelled.
void SDHWMAIN(RunState& g, const SdhwSystem& s, const SdhwWeather& w, SdhwSink& sink, SdhwTanks& tanks, int& status,
              FixedText<1000>& text);
// The same, keeping every series.
void SDHWMAIN(RunState& g, const SdhwSystem& s, const SdhwWeather& w, SdhwSeries& out, int& status,
              FixedText<1000>& text);

// Loss coefficient (W/K) of an electric storage tank from its energy factor,
// recovery efficiency (fractions) and rated input (W), through the standard
// 24-hour simulated-use test; 3.5 when that gives no positive value.
double SDHWTANKUA(double EF, double RE, double P_Wtank);

}  // namespace znk
