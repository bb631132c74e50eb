/*
 * Balances one hour of a building as a single thermal node, indoor air and mass at one
 * temperature, and decides which conditioning acts on it. Hour::run sets set points and
 * capacities, works out leakage air, lets the node float first with leakage alone and then with
 * the outdoor-air fan, and then walks a chain of stages, each naming the next, until the final
 * balance. finalBalance writes the hour's temperature, HVAC load, stored heat and air changes into
 * RunState and hands the stored heat on as storel, so hours must run in order. An hour that cannot
 * settle clears the model-ran-ok flag.
 */
#include "simulation/TSTORE.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "io/DBG_FUNC.hpp"
#include "simulation/GLAZED.hpp"
#include "simulation/INFILT.hpp"
#include "simulation/OPAQUE.hpp"
#include "simulation/TOTALS.hpp"
#include "simulation/TypeSchedules.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

// Equal to 0.241 * 0.075, the product the air gains in finalBalance and the economizer's rate
// conversion also use.
constexpr float kAirCap = 0.018075f;  // Btu per cu ft per F

// Saturation humidity ratio (lb/lb) at 10, 20, ... 150 F.
constexpr float kWsat[15] = {0.0012f, 0.0021f, 0.0034f, 0.0051f, 0.0076f, 0.011f,  0.0157f, 0.022f,
                             0.0312f, 0.0432f, 0.0595f, 0.0816f, 0.1117f, 0.1536f, 0.2127f};

}  // namespace

// A piecewise-linear comfort allowance in F for an air speed: 0 up to 40, rising to 4.6 at 160 and
// 6.6 at 300. A speed of 100 gives 4.6 * 60 / 120 = 2.3.
float AIRSPEED_ALLOWANCE(float v) {
    if (v <= 40) return 0;
    if (v <= 160) return 4.6f * (v - 40) / 120;
    if (v < 300) return 4.6f + 2 * (v - 160) / 140;
    return 6.6f;
}

// Finds the humidity ratio at the dew point from kWsat, then follows the line W + 0.000225806 *
// (DB - T) down from the dry bulb until it meets the saturation curve, interpolating linearly
// within each 10 F band. False below 10 F, when no crossing is found, or when the result lies
// outside the dew point to dry bulb range.
bool WETBULB(RunState& g, float DB, float DPt, float& WB) {
    // A dew point within 1 percent of the dry bulb is taken as saturated air.
    if (DPt >= 0.99f * DB) {
        WB = DB;
        return true;
    }
    int j = int(DPt / 10);
    if (j <= 0) return false;
    if (j > 14) {
        DBG_FLOAT(g, "TSTORE: dew point beyond the saturation table", DPt);
        j = 14;
    }
    // Entry j-1 belongs to 10*j F. A dew point of 55 gives j 5 and W = 0.0076 + 0.5 * (0.011 -
    // 0.0076) = 0.0093.
    const float W = kWsat[j - 1] + (DPt - 10.0f * float(j)) / 10 * (kWsat[j] - kWsat[j - 1]);
    auto line = [&](float T) { return W + 0.000225806f * (DB - T); };
    int k = int(DB / 10);
    if (k <= 0) return false;
    if (k > 14) {
        DBG_FLOAT(g, "TSTORE: dry bulb beyond the saturation table", DB);
        k = 14;
    }
    bool hit = false;
    // Walks down one band at a time until saturation at the band's lower edge lies below the line,
    // so the crossing is in that band.
    for (int tries = 0; tries < 14 && k > 0; ++tries, --k) {
        if (kWsat[k - 1] < line(10.0f * float(k))) {
            hit = true;
            break;
        }
    }
    if (!hit || k <= 0) return false;
    const float a = line(10.0f * float(k)) - kWsat[k - 1];
    const float b = kWsat[k] - line(10.0f * float(k) + 10);
    if (a + b <= 0) return false;
    // a and b are the line's gaps from saturation at the two band edges, so the crossing sits
    // a/(a+b) of the way up the band.
    WB = 10.0f * float(k) + 10 * a / (a + b);
    return DPt <= WB && WB <= DB;
}

namespace {

// The stages the hour may pass through; each stage method returns the one to try next.
enum class Stage { Natural, Evaporative, Economizer, CeilingFans, AirConditioning, Furnace, Final };

// Strategy codes are compared by magnitude, so a negative code acts as the positive one.
bool absIs(float code, float v) { return std::fabs(code) == v; }

// The one-node thermal balance of one hour: indoor air and building mass at
// one temperature, with the stages that may act on it.
class Hour {
public:
    // n is the strategy column idnum1 that S and the Sumary rows read.
    Hour(RunState& state, int m, int h, int d) : g(state), month(m), ihour(h), iday(d), n(state.idnum1) {}

    void run() {
        // A building with no capacity fails before any balance is tried, leaving storel as it was.
        if (!entry()) return fail();
        infiltration();
        freeFloating();
        outdoorAirFan();
        Stage s = dispatch();
        // Every stage hands on to a later one, so the walk ends within the stage count.
        for (int step = 0; step < 8; ++step) {
            switch (s) {
            case Stage::Natural: s = naturalVentilation(); break;
            case Stage::Evaporative: s = evaporativeCooling(); break;
            case Stage::Economizer: s = economizer(); break;
            case Stage::CeilingFans: s = ceilingFans(); break;
            case Stage::AirConditioning: s = airConditioning(); break;
            case Stage::Furnace: s = furnace(); break;
            case Stage::Final: return finalBalance();
            }
        }
        finalBalance();
    }

private:
    RunState& g;
    const int month, ihour, iday;
    const int n;

    float S(int row) const { return g.Strategy(row, n); }
    float heat17() const { return g.Heat(17, ihour, month); }
    float tout() const { return g.temp(ihour); }
    float capacity() const { return g.Total + tairin; }
    // Only types 1-20 have schedules; any other ntype reads every schedule as 0.
    bool typed() const { return g.ntype >= 1 && g.ntype <= 20; }
    float schedule(int kind) const { return typed() ? float(g.Schedules(ihour, kind, g.ntype)) : 0.0f; }
    bool testVentilation() const { return absIs(S(row::VentilationCode), 7); }
    // Cooling code magnitude 1 or less is no cooling, 6 is evaporative; 2 up to below 6 counts as
    // a compressor.
    bool noCoolingOrEvaporative() const { return std::fabs(S(row::CoolingCode)) <= 1 || absIs(S(row::CoolingCode), 6); }
    bool compressor() const { return std::fabs(S(row::CoolingCode)) >= 2 && std::fabs(S(row::CoolingCode)) < 6; }

    // Outdoor-air loss of the fan and leakage air at trial temperature T.
    float airLoss(float T) const { return faUA * (1 - g.HRVpct / 100) * (T - tout()) + infUA * (T - tout()); }

    // The new temperature of a free node whose air loses airLossAtT at T.
    float balance(float T, float airLossAtT) {
        // Conduction and air losses at trial T, taken from the hour's gains plus last hour's
        // stored heat, give storei; dividing by the capacity gives the new temperature. With
        // heat17 1000, no losses, storel 0 and capacity 500 the node rises 2 F above RTEMP. storei
        // is overwritten as a side effect.
        const float addedc = g.CLC * (T - RTEMP);
        const float addedv = airLossAtT + Heat16 + tairin * (T - RTEMP);
        storei = heat17() - addedc - addedv + g.storel;
        return storei / capacity() + RTEMP;
    }

    // The temperature at which the balance with the outdoor-air loss of
    // module 2 closes: balance(T, airLoss(T)) == T solved for T; none where
    // the node has no conductance or capacity to settle it.
    std::optional<float> settledWithOutdoorAir() const {
        // Moving every T term of balance to one side gives (capacity + CLC + tairin + a)(T -
        // RTEMP) = heat17 - Heat16 + storel - a(RTEMP - tout), solved here for T.
        const float a = faUA * (1 - g.HRVpct / 100) + infUA;
        const float k = capacity() + g.CLC + tairin + a;
        if (!(k > 0)) return std::nullopt;
        const float T = RTEMP + (heat17() - Heat16 + g.storel - a * (RTEMP - tout())) / k;
        if (!std::isfinite(T)) return std::nullopt;
        return T;
    }

    // The load that holds the node at T; storei follows.
    void holdAt(float T) {
        const float addedc = g.CLC * (T - RTEMP);
        const float addedv = airLoss(T) + Heat16 + tairin * (T - RTEMP);
        // HVACI is chosen so the stored heat equals storem, the heat the node holds at T; positive
        // HVACI removes heat (cooling), negative adds it (heating).
        storem = capacity() * (T - RTEMP);
        HVACI = (heat17() - addedc - addedv) - (storem - g.storel);
        storei = heat17() - addedc - addedv - HVACI + g.storel;
        TEMPI = T;
    }

    static float allowance(float v) { return AIRSPEED_ALLOWANCE(v); }

    bool entry() {
        // RTEMP, last hour's indoor temperature, is the reference all stored heat in this hour is
        // measured from.
        RTEMP = TEMPI = TLAST = g.tempin;
        if (!isFullYear(g)) g.EffTemp(ihour, month) = 0;
        TempIhour = EvapTemp = tout();
        // Monthly per-hour sums are divided by MODAYS, so a full-year run on modeled weather
        // averages the month's days; otherwise one day stands for the month.
        MODAYS = (isFullYear(g) && !isMeasuredWeather(g)) ? float(g.ndays(month)) : 1.0f;
        // The whole-house fan's flow in cfm, for ventilation codes 5 and 6: 5 air changes in 12000
        // cu ft give 1000 cfm.
        CFMmaxWHfan = (S(row::VentilationCode) == 5 || S(row::VentilationCode) == 6) ? g.AChMAX * g.Volume / 60 : 0.0f;
        const int m = isFullYear(g) ? month : g.tmon(month);
        // A month outside 1-12 falls back on COMLOW for its mean.
        tavg = (m >= 1 && m <= 12) ? (g.Tmax(m) + g.tmin(m)) / 2 : g.COMLOW;
        // A cycle past 23 clears the stage counters; summaries in finalBalance are only kept while
        // cycle is below 24.
        if (g.cycle > 23) g.WH = g.IAQ = g.Natural = g.Evaporative = g.Ceiling = g.Attic = 0;
        AirChE = g.AirChgHour;
        airUA = g.Volume * kAirCap * g.AirChgHour;
        tairin = g.Volume * kAirCap;
        if (!(g.SURFA * g.Total + airUA > 0)) {
            DBG_TRACE(g, "TSTORE: the building has no capacity to balance");
            return false;
        }
        g.ecmotd = g.COMLOW;
        Heat16 = g.Heat(16, ihour, month);
        storei = g.storel;
        Vented = g.people > 0 || (isMeasuredWeather(g) && g.fieldcode == 5);
        prevT = g.COMLOW;

        const bool occupied = g.people > 0 && g.PeopleSched(ihour) > 0;
        COMHIv = g.COMHI;
        // In a warm month with people present, air velocity codes 2 and 3 raise the comfort
        // ceiling by 4.6 and 6.6, the allowances at 160 and 300 fpm.
        if (tavg >= g.ecmotd && occupied) {
            if (absIs(S(row::AirVelocityCode), 2)) COMHIv = g.COMHI + 4.6f;
            if (absIs(S(row::AirVelocityCode), 3)) COMHIv = g.COMHI + 6.6f;
        }
        SETHIv = COMHIv;
        SETLO = g.COMLOW;
        SETHI = g.COMHI;
        if (isSmallBuilding(g)) {
            SETLO = scheduledSetPoint(g, ihour, schedule::HeatingSetPoint);
            SETHI = scheduledSetPoint(g, ihour, schedule::CoolingSetPoint);
        } else {
            // Night hours (24 and 1-7) set heating back to SETBKN, unoccupied hours to SETBKU, and
            // cooling up to SETUPU.
            if ((ihour >= 24 || ihour <= 7) && occupied && SETLO > g.SETBKN) SETLO = g.SETBKN;
            if (g.people <= 0) SETLO = g.SETBKU;
            else if (g.PeopleSched(ihour) <= 0 && SETLO > g.SETBKU) SETLO = g.SETBKU;
            if ((g.people <= 0 || g.PeopleSched(ihour) <= 0) && SETHI < g.SETUPU) SETHI = g.SETUPU;
        }
        if (SETHIv < SETHI) SETHIv = SETHI;
        // The economizer's aim, never above the comfort midpoint. With COMLOW 68 and COMHI 78 in a
        // warm month TARGET is 70, below the midpoint 73.
        TARGET = g.COMHI - 0.4f;
        if (g.people <= 0) TARGET = SETHI - 0.4f;
        if (tavg >= g.ecmotd) TARGET = g.COMLOW + 2;
        TARGET = std::min(TARGET, (g.COMHI + g.COMLOW) / 2);
        // The stored heat that would bring the node to SETHI; airConditioning cools a settled node
        // whose storei exceeds it.
        stomax = capacity() * (SETHI - RTEMP);
        tempio = g.COMLOW;
        WinArea = g.Area(1) + g.Area(2) + g.Area(3) + g.Area(4) + g.Area(5);
        return true;
    }

    void infiltration() {
        const float volumeAG = g.VolumeAG > 0 ? g.VolumeAG : 0.0f;
        // Air changes per hour from cfm: 200 cfm in 12000 cu ft is 1; no volume gives 0.
        auto perHour = [](float cfm, float v) { return v > 0 ? cfm * 60 / v : 0.0f; };
        if (g.nflag(flag::FixedAirChanges)) {
            AirChgInf = AirChgOA = g.AirChgW;
        } else if (isSmallBuilding(g)) {
            AirChgInf = perHour(windLeakageCfm(g, ihour), volumeAG);
            // With heating or cooling codes above 1 the leakage is scaled by schedule 11 taken as
            // a percentage.
            if (!(S(row::HeatingCode) <= 1 && S(row::CoolingCode) <= 1)) AirChgInf *= schedule(11) / 100;
            g.FACFM = freshAirCfm(g);
            AirChgFA = perHour(g.FACFM, g.Volume);
            AirChgOA = AirChgFA + AirChgInf;
        } else {
            AirChgInf = AirChgOA = perHour(leakageAreaCfm(g, ihour), volumeAG);
        }
        // Only leakage air enters the free-floating pass; fan air is added in outdoorAirFan.
        airUA = infUA = volumeAG * kAirCap * AirChgInf;
        g.AirChgHour = AirChgInf;
        g.AirVol(ihour, month) = AirChgInf;
    }

    void freeFloating() {
        // Up to 14 passes of balance, stopping at a change of 0.1 F or a runaway past 199 either
        // way; an unsettled node falls back to tempio (COMLOW from entry) and last hour's store.
        int pass = 0;
        do {
            TLAST = TEMPI;
            ++pass;
            TEMPI = balance(TEMPI, airUA * (TEMPI - tout()));
        } while (!(std::fabs(TLAST - TEMPI) <= 0.1f || TEMPI >= 199 || TEMPI <= -199 || pass >= 14));
        CONVERGED = std::fabs(TLAST - TEMPI) <= 0.1f;
        if (!CONVERGED) {
            TEMPI = tempio;
            storei = g.storel;
        }
    }

    void outdoorAirFan() {
        tempio = TEMPI;
        if (!g.nflag(flag::FixedAirChanges)) {
            g.FACFM = freshAirCfm(g);
            AirChgFA = g.Volume > 0 ? g.FACFM * 60 / g.Volume : 0.0f;
            // Fan air counts only when the fan has a power rating.
            if (g.wCFMiaq <= 0) AirChgFA = 0;
            AirChgOA = AirChgInf + AirChgFA + AirChgNV;
        }
        if (testVentilation()) {
            Vented = false;
            // Test ventilation (code 7) runs at AChMAX from 18:00 to before 7:00 and on leakage
            // alone by day; the fan share is the difference and no iteration is done.
            g.AirChgHour = (ihour >= 18 || ihour < 7) ? g.AChMAX : AirChgInf;
            AirChgOA = g.AirChgHour;
            AirChgFA = g.AirChgHour - AirChgInf;
            faUA = g.Volume * AirChgFA * kAirCap;
            tempio = TEMPI;
            CONVERGED = IAQconverged = true;
        } else {
            faUA = g.Volume * AirChgFA * kAirCap;
            const float storeOnEntry = storei;
            // pass never exceeds 99, so T's 100 entries hold every pass.
            float T[100];
            T[0] = TEMPI;
            int pass = 0;
            bool diverged = false;
            while (true) {
                TLAST = TEMPI;
                ++pass;
                TEMPI = balance(TEMPI, airLoss(TEMPI));
                T[pass] = TEMPI;
                // The change over two passes must shrink, or the iteration is running away.
                if (pass >= 5 && std::fabs(T[pass - 3] - T[pass - 1]) <= std::fabs(T[pass - 2] - T[pass])) {
                    diverged = true;
                    break;
                }
                // At least 4 passes are run before the change is tested.
                if (pass >= 4 && (std::fabs(TLAST - TEMPI) <= 0.1f || TEMPI >= 199 || TEMPI <= -199 || pass >= 99))
                    break;
            }
            // The balance is linear in T, so where the passes do not settle
            // (much outdoor air against the mass swings each pass past the
            // last) while the house without the fan did, its one solution is
            // taken at once: the temperature without the fan's air would be
            // plainly another, and with no system to hold a set point the
            // hour would have none.
            if (CONVERGED && (diverged || std::fabs(TLAST - TEMPI) > 0.1f)) {
                if (const std::optional<float> settled = settledWithOutdoorAir()) {
                    TEMPI = balance(*settled, airLoss(*settled));
                    diverged = false;
                    TLAST = TEMPI;
                }
            }
            if (!diverged && std::fabs(TLAST - TEMPI) <= 0.1f) {
                tempio = TEMPI;
                CONVERGED = IAQconverged = true;
            } else {
                // An unsettled fan pass goes back to the free-floating temperature and the stored
                // heat on entry.
                TEMPI = tempio;
                storei = storeOnEntry;
                g.AirChgHour = AirChgFA;
                CONVERGED = false;
            }
        }
        g.AirVol(ihour, month) = AirChgOA;
        if (g.wCFMiaq > 0) {
            // Fan cfm times wCFMiaq over 1000 gives the hour's kWh, doubled when heat recovery is
            // present.
            CFMiaq = g.Volume * AirChgFA / 60;
            KWHRiaq = CFMiaq * g.wCFMiaq / 1000 * (g.HRVpct > 0 ? 2.0f : 1.0f);
            if (KWHRiaq < 0) KWHRiaq = 0;
            g.IAQ += 1;
        }
    }

    Stage dispatch() {
        // Measured weather with field code 5 takes the temperature as it stands.
        if (isMeasuredWeather(g) && g.fieldcode == 5) return Stage::Final;
        if (testVentilation()) return Stage::AirConditioning;
        if (std::fabs(S(row::VentilationCode)) <= 1 && std::fabs(S(row::NaturalVentilation)) <= 1)
            return Stage::AirConditioning;
        // With the fan pass settled, a node at or below SETLO goes to heating and one inside the
        // set points needs nothing.
        if (TEMPI <= SETLO && IAQconverged) return Stage::Furnace;
        if (SETLO < TEMPI && TEMPI <= SETHI && IAQconverged) return Stage::Final;
        if (std::fabs(S(row::NaturalVentilation)) <= 1 || g.people <= 0) return Stage::Evaporative;
        // No natural ventilation or no people goes to evaporative cooling; a node no warmer than
        // COMHI tries the economizer; windows open only when outdoors is cooler than indoors and
        // the raised ceiling and there are windows.
        if (TEMPI <= g.COMHI) return Stage::Economizer;
        const float nv = std::fabs(S(row::NaturalVentilation));
        if (nv >= 2 && nv != 10 && tout() < TEMPI && tout() < COMHIv && WinArea > 0) return Stage::Natural;
        return Stage::Evaporative;
    }

    Stage naturalVentilation() {
        const float code = S(row::NaturalVentilation), a = std::fabs(code);
        float height = 0, eff = 0;
        bool stack = false;
        // Each code sets the stack height (8 ft per floor) and the wind effectiveness.
        if (a == 11) height = 2, eff = 0.09f;
        else if (a == 21) height = 2, eff = 0.28f;
        else if (a == 12) height = 8 * (g.floors - 1), eff = 0.09f;
        else if (a == 22) height = 8 * (g.floors - 1), eff = 0.28f, stack = true;
        else if (a == 23 || code >= 13 || code == -13) height = 8 * g.floors, eff = 0.32f, stack = true;
        // Other codes have no opening: the windows move no air.
        EVA = 0.1f * WinArea;
        // The effective opening is a tenth of the window area.
        CFMt = CFMmaxNV = PeakVel = 0;
        if (EVA > 0) {
            const float lift = height * (g.TlastHR - tout());
            // Stack flow only when indoors is warmer: with EVA 10, height 8 and 5 F difference,
            // 9.4 * 10 * sqrt(40) is about 594 cfm.
            const float cfmS = (stack && g.TlastHR >= tout() && lift > 0) ? 9.4f * EVA * std::sqrt(lift) : 0.0f;
            const float cfmW = EVA * g.WINDfpm(ihour) * 0.25f * eff;
            // Stack and wind flows combine as the root of their squares.
            CFMt = std::sqrt(cfmS * cfmS + cfmW * cfmW);
            CFMmaxNV = CFMt;
            // Flow over opening area gives the air speed in fpm.
            PeakVel = CFMt / EVA;
        }
        if (CFMmaxWHfan > CFMmaxNV) {
            // The whole-house fan moves more air than the windows: it decides.
            CFMt = PeakVel = 0;
            return Stage::Evaporative;
        }
        AirChgNV = g.Volume > 0 ? CFMt * 60 / g.Volume : 0.0f;
        SETHIv = SETHI;
        if (g.people > 0) {
            // Velocity code 2 caps the allowance at 4.6, the value at 160 fpm.
            if (S(row::AirVelocityCode) == 2) SETHIv = SETHI + std::min(allowance(PeakVel), 4.6f);
            else if (S(row::AirVelocityCode) >= 3) SETHIv = SETHI + allowance(PeakVel);
        }
        CONVERGED = false;
        const bool tooHot = tout() >= COMHIv || tout() >= TEMPI;
        const bool tooCool = TEMPI < (g.COMHI + g.COMLOW) / 2 && tout() < g.COMLOW;
        // Windows close when outdoors is too hot or the house is already cool with cold outdoor
        // air.
        if (tooHot || tooCool) {
            PeakVel = CFMmaxNV = CFMt = AirChgNV = 0;
            CONVERGED = true;
        }
        return Stage::Evaporative;
    }

    Stage evaporativeCooling() {
        EvapTemp = tout();
        // Runs only for cooling code 6 with an effectiveness and a node above COMHI; forcing
        // ventilation code 6 into Strategy lets the economizer carry the cooled air, and the
        // change stays in Strategy.
        if (!(S(row::CoolingCode) == 6 && g.EvapEff > 0 && TEMPI > g.COMHI)) return Stage::Economizer;
        if (!absIs(S(row::VentilationCode), 5) && !absIs(S(row::VentilationCode), 6))
            g.Strategy(row::VentilationCode, n) = 6;
        float WB = 0;
        // Wet bulb must be found and under 70.5, and the hour must have a net gain.
        const bool ok = WETBULB(g, tout(), g.DP(ihour), WB) && WB < 70.4999f && heat17() >= 0;
        if (!ok) {
            EvapTemp = tout();
            return Stage::Economizer;
        }
        // A value of 1 or less is taken as a fraction, above 1 as a percentage.
        const float e = g.EvapEff > 1 ? g.EvapEff / 100 : g.EvapEff;
        // Outdoor 95, wet bulb 65 and effectiveness 0.8 give 95 - 0.8 * 30 = 71.
        EvapTemp = tout() - e * (tout() - WB);
        if (EvapTemp <= g.COMHI) {
            TempIhour = EvapTemp;
            g.Evaporative += 1;
            g.Sumary(sum::CoolingHours, n) = g.Evaporative;
            return Stage::Economizer;
        }
        EvapTemp = 0;
        return Stage::AirConditioning;
    }

    Stage economizer();

    Stage ceilingFans() {
        if (!((absIs(S(row::VentilationCode), 10) || absIs(S(row::VentilationCode), 11)) &&
              S(row::AirVelocityCode) > 1))
            return Stage::AirConditioning;
        if (S(row::AirVelocityCode) == 2) PeakVel = 160;
        if (S(row::AirVelocityCode) == 3) PeakVel = 300;
        // Subtracts the allowance at PeakVel, in the same steps as AIRSPEED_ALLOWANCE at 160 and
        // 300.
        const float test = TEMPI - (PeakVel <= 40 ? 0.0f : PeakVel <= 160 ? 4.6f : 6.6f);
        g.Ceiling += 1;
        float fans = 0;
        // One fan per 200 or 300 sq ft of floor, limited by the number of occupants.
        if (S(row::VentilationCode) == 10) fans = std::min(g.AreaT / 200, g.people);
        if (S(row::VentilationCode) == 11) fans = std::min(g.AreaT / 300, 1.5f * g.people);
        if (S(row::AirVelocityCode) == 2) KWHRceil = fans * 3000 * g.wCFMceiling / 1000;
        if (S(row::AirVelocityCode) == 3) KWHRceil = fans * 5000 * g.wCFMceiling / 1000;
        PeakVel = std::clamp(PeakVel, 0.0f, 300.0f);
        // Fans that cannot bring the felt temperature to SETHI hand on to compressor cooling.
        if (test > SETHI && S(row::CoolingCode) > 1 && S(row::CoolingCode) != 6) return Stage::AirConditioning;
        return Stage::Final;
    }

    Stage airConditioning() {
        if (noCoolingOrEvaporative()) return Stage::Furnace;
        if (TEMPI <= SETLO) return Stage::Furnace;
        if (g.nhvacs == 0 || TEMPI <= SETHI) return Stage::Final;
        if (testVentilation() && (ihour >= 18 || ihour < 7)) return Stage::Final;
        if (isSmallBuilding(g) && schedule(10) >= 99) return Stage::Final;
        // A settled node within COMHI and under stomax needs no cooling.
        if (CONVERGED) {
            if (TEMPI <= g.COMHI && storei <= stomax) return Stage::Final;
            if (!testVentilation()) KWHRvent = 0;
            if (!(S(row::VentilationCode) == 10 || S(row::VentilationCode) == 11)) {
                KWHRceil = 0;
                PeakVel = 0;
                EvapTemp = tout();
            }
        }
        tempio = TEMPI;
        const bool fans = absIs(S(row::VentilationCode), 10) || absIs(S(row::VentilationCode), 11);
        // With fans or no COPAC the node is held at the raised ceiling SETHIv, otherwise at SETHI.
        holdAt((fans || g.COPAC <= 0) ? SETHIv : SETHI);
        // No positive load means the node is already below the ceiling; it keeps its floating
        // temperature.
        if (HVACI <= 0) {
            HVACI = 0;
            TEMPI = tempio;
            CONVERGED = true;
            return Stage::Final;
        }
        CONVERGED = true;
        KWHRhvac = 0;
        if (g.wCFMhvac > 0) {
            // 1.0845 is 60 * 0.241 * 0.075; supply cfm is load over that times a 10 F difference
            // (45 F for heating).
            CFMhvac = HVACI / (1.0845f * 10);
            KWHRhvac = std::max(0.0f, CFMhvac * g.wCFMhvac / 1000);
        }
        // Within 1 F of the design maximum and above the recorded peak, the load becomes the
        // design load and the air gain is recomputed at design conditions.
        if (g.desmax - 1 <= tout() && tout() <= g.desmax + 1 && HVACI > g.HeatGain(27)) {
            g.HeatGain(25) = g.HeatGain(27) = HVACI;
            g.Heat(16, ihour, month) = (g.Volume * AirChgFA * (1 - g.HRVpct / 100) + g.VolumeAG * AirChgInf) *
                                       (tout() - g.tempin) * 0.241f * 0.075f;
            g.HeatGain(20) = g.Heat(16, ihour, month);
        }
        return Stage::Final;
    }

    Stage furnace() {
        if (S(row::HeatingCode) >= -1 && S(row::HeatingCode) <= 1) return Stage::Final;
        if (g.nhvacs == 0) return Stage::Final;
        if (TEMPI >= SETLO) return Stage::Final;
        // A TnoHeat below 33 is taken as 85; only a lower TnoHeat stops heating in warmer months.
        if (g.TnoHeat < 33) g.TnoHeat = 85;
        if (tavg > g.TnoHeat && g.TnoHeat < 85) return Stage::Final;
        if (g.nflag(flag::Bestest) && g.COMLOW <= 32) return Stage::Final;
        // Cooling or the economizer has already acted this hour.
        if (HVACI > 0 || ARATE > 0) return Stage::Final;
        if (testVentilation()) return Stage::Final;
        infUA = g.VolumeAG * AirChgInf * kAirCap;
        faUA = g.Volume * AirChgFA * kAirCap;
        const float saved = storei;
        tempio = TEMPI;
        holdAt(SETLO);
        // A positive load at SETLO means the node needs no heat; its state is restored.
        if (HVACI > 0) {
            HVACI = 0;
            storei = saved;
            TEMPI = tempio;
            CONVERGED = false;
            return Stage::Final;
        }
        CONVERGED = true;
        KWHRhvac = 0;
        if (g.wCFMhvac > 0) {
            CFMhvac = -HVACI / (1.0845f * 45);
            KWHRhvac = std::max(0.0f, CFMhvac * g.wCFMhvac / 1000);
        }
        return Stage::Final;
    }

    void finalBalance() {
        // Written before the checks, so a failed hour still records its load and air changes.
        g.HVACLD(ihour, month) = HVACI;
        g.STORED(ihour, month) = storei;
        g.AirChgHour = AirChgInf + AirChgFA + AirChgEco + AirChgNV;
        g.AirVol(ihour, month) = g.AirChgHour;
        // An hour that settled nowhere has no temperature to publish: its loads
        // would read as zero while the stored heat drains away.
        if (!CONVERGED && !IAQconverged) return fail();
        if (!std::isfinite(TEMPI)) return fail();
        if (TEMPI > 199) {
            TEMPI = 199;
            return fail();
        }
        if (TEMPI < -100) {
            TEMPI = -100;
            return fail();
        }
        g.tempin = TEMPI;
        // Cleared before GLAZED and OPAQUE run with the settled indoor temperature.
        for (int i = 1; i <= 5; ++i) g.Heat(i, ihour, month) = 0;
        g.PV(ihour, month) = 0;
        g.SHW(ihour, month) = 0;
        g.KWHRFA(ihour, month) = 0;
        int m = month, h = ihour;
        GLAZED(g, m, h);
        OPAQUE(g, m, h);
        const float d = tout() - g.tempin;
        // Air volume per hour times 0.241 * 0.075 gives Btu per F; economizer air enters at
        // TempIhour, evaporatively cooled under code 6.
        g.Heat(16, ihour, month) = 0.241f * 0.075f *
                                   (g.Volume * AirChgFA * (1 - g.HRVpct / 100) * d + g.VolumeAG * AirChgInf * d +
                                    CFMt * 60 * d + g.Volume * AirChgEco * (TempIhour - g.tempin));
        TOTALS(g, m, h);

        float latV = 0, latP = 0;
        // Compressor cooling with an air gain adds latent load: LATENT percent of the air gain
        // plus the occupants' latent share.
        if (compressor() && HVACI > 0 && g.Heat(16, ihour, month) > 0) {
            latV = g.LATENT / 100 * g.Heat(16, ihour, month);
            const float share = isSmallBuilding(g) ? schedule(1) / 100 : g.PeopleSched(ihour);
            latP = g.PBTUHL * g.people * share;
            g.HVACLD(ihour, month) = latP + latV + HVACI;
        }
        if (g.nflag(flag::Bestest) && g.idnum1 >= 3 && HVACI > 0)
            g.HVACLD(ihour, month) = g.LATENT / 100 * g.Sched(2, ihour) + latV + latP + HVACI;
        const float leak = g.HVACLD(ihour, month) * g.DuctLeakPct / 100;
        const float kwhLeak = KWHRhvac * g.DuctLeakPct / 100;
        float ductLoss = 0;
        // Ducts are taken as runs of one per 200 sq ft, each half the circumference of a circle
        // with the floor plan's area: 2000 sq ft on one floor gives radius about 25.2, 10 runs and
        // about 396 sq ft.
        if (CFMhvac > 0 && g.floors > 0 && g.AreaT > 0) {
            const float plan = g.AreaT / g.floors;
            const float radius = std::sqrt(plan / 3.1416f);
            const float runs = std::trunc(plan / 200 * g.floors);
            const float area = 1.5708f * runs * radius;
            const float UA = 1 / (0.7f + g.DuctInsul + 0.7f);
            float dT = 0;
            if (HVACI > 0) dT = 1.2f * tout() - (g.tempin - 15);
            if (HVACI < 0) dT = tout() - (g.tempin + 15);
            ductLoss = UA * area * dT;
        }
        g.KWHRFA(ihour, month) = KWHRvent + KWHRhvac + KWHRiaq + g.KWHRattic + kwhLeak + KWHRceil;
        g.HVACLD(ihour, month) += leak + ductLoss;

        g.TlastHR = g.tempin;
        // Recomputed from the final gains and load; storel carries it into the next hour.
        storei = g.Heat(17, ihour, month) - HVACI + g.storel;
        g.STORED(ihour, month) = storei;
        g.storel = storei;

        if (g.tempin < g.TempLow) g.TempLow = g.tempin, g.Hour = ihour, g.Day = iday, g.Month = month;
        if (g.tempin > g.TempHigh) g.TempHigh = g.tempin, g.HourHi = ihour, g.DayHi = iday, g.MonthHi = month;
        g.Hours += 1;
        // A running mean: 3 hours, mean 70, new 73 gives (70 * 2 + 73) / 3 = 71.
        g.Temperature = (g.Temperature * float(g.Hours - 1) + g.tempin) / float(g.Hours);
        // Cooling loads are positive and heating negative, so PeakHeat tracks the most negative.
        if (HVACI > g.PeakCool) g.PeakCool = HVACI, g.MonPkCool = month, g.DayPkCool = iday, g.HourPkCool = ihour;
        if (HVACI < g.PeakHeat) g.PeakHeat = HVACI, g.MonPkHeat = month, g.DayPkHeat = iday, g.HourPkHeat = ihour;

        if (g.cycle < 24) {
            g.IAvel(ihour, month) += PeakVel / MODAYS;
            float eff = g.tempin;
            // Evaporative cooling counts a node below SETLO as at SETLO.
            if (absIs(S(row::CoolingCode), 6) && g.tempin < SETLO) eff = SETLO;
            const float vent = std::fabs(S(row::VentilationCode));
            // Air-moving strategies lower the felt temperature by the speed allowance, not below
            // SETLO.
            if (vent == 5 || vent == 6 || vent == 10 || vent == 11 || std::fabs(S(row::NaturalVentilation)) >= 2)
                eff = std::max(SETLO, g.tempin - allowance(PeakVel));
            g.EffTemp(ihour, month) += eff / MODAYS;
            if (HVACI < 0) g.Sumary(sum::HeatingHours, n) += 1;
            if (HVACI > 0) g.Sumary(sum::CoolingHours, n) += 1;
            if (eff < SETLO || eff > SETHI) g.Sumary(sum::UncomfortableHours, n) += 1;
        }
    }

    void fail() {
        g.nflag(flag::ModelRanOk) = false;
        DBG_INT(g, "TSTORE: thermal model failed in hour", g.iwhen);
    }

    // Working state of one hour; Hour is built fresh each call, so only RunState carries over to
    // the next hour.
    float RTEMP = 0, TEMPI = 0, TLAST = 0, tempio = 0;
    float storei = 0, storem = 0, tairin = 0, Heat16 = 0, HVACI = 0;
    float AirChgInf = 0, AirChgFA = 0, AirChgNV = 0, AirChgEco = 0, AirChgOA = 0, AirChE = 0, ARATE = 0;
    float airUA = 0, infUA = 0, faUA = 0;
    float SETLO = 0, SETHI = 0, SETHIv = 0, COMHIv = 0, TARGET = 0, stomax = 0;
    float tavg = 0, MODAYS = 1, TempIhour = 0, EvapTemp = 0, WinArea = 0;
    float CFMmaxNV = 0, CFMmaxWHfan = 0, PeakVel = 0;
    float KWHRiaq = 0, KWHRvent = 0, KWHRceil = 0, KWHRhvac = 0;
    float CFMiaq = 0, CFMhvac = 0, CFMt = 0, EVA = 0;
    bool CONVERGED = false, IAQconverged = false, Vented = false;
    float prevAE = 0, prevT = 0;
};

Stage Hour::economizer() {
    const float vent = std::fabs(S(row::VentilationCode));
    // Only ventilation codes 5 and 6, with a fan rate above the windows' own air change.
    if ((vent != 5 && vent != 6) || g.AChMAX <= 0 || (g.Volume > 0 && g.AChMAX <= CFMmaxNV * 60 / g.Volume))
        return Stage::CeilingFans;
    TempIhour = absIs(S(row::CoolingCode), 6) ? EvapTemp : tout();
    // Air that is not vented gives no economizer; compressor cooling decides.
    if (!Vented) return Stage::AirConditioning;
    if (TEMPI < g.COMLOW) return Stage::Furnace;
    if (TEMPI < SETHI) return Stage::Final;
    // Outdoor air too warm to help hands on to the compressor.
    if (TEMPI >= SETHIv && TempIhour >= g.COMHI && compressor()) return Stage::AirConditioning;
    if (TEMPI >= g.COMHI && TempIhour > TEMPI && compressor()) return Stage::AirConditioning;
    if (isMeasuredWeather(g) && g.nflag(flag::DesignLoadSwitch) && tout() >= SETHI) return Stage::AirConditioning;

    // The search: the extra air change rate that brings the hour nearest TARGET.
    const bool okTracked = noCoolingOrEvaporative();
    // The search starts at the highest rate the fan can add.
    AirChE = AirChgOA + g.AChMAX;
    const float setupAirChE = AirChE, setupStore = storei;
    tempio = TEMPI;
    const float airUAmax = g.Volume * kAirCap * (g.AChMAX + AirChgOA);
    float BESTEMP = -99, bestRate = 0, BESTSTORE = storei, prevRate = 0;
    float OkTEMP = -99, OkRATE = 0, OkSTORE = storei, rateHold = 0, LIMIT = 0.1f;
    ARATE = 0;
    int nntry = 0;
    bool found = false;

    auto reset = [&]() {
        if (!absIs(S(row::CoolingCode), 6)) {
            TEMPI = tempio;
            storei = setupStore;
            AirChE = setupAirChE;
            ARATE = 0;
            AirChgEco = 0;
            CONVERGED = false;
        }
        return Stage::CeilingFans;
    };

    while (true) {
        int ntry = 0;
        ++nntry;
        // At most 12 rates are tried.
        if (nntry >= 13) break;
        float prevStore = storei;
        bool unstable = false;
        // A fixed-point iteration at one rate of 5 to 9 passes; the tolerance widens by 0.01 each
        // pass, 0.15 at pass 5 and 0.19 at pass 9.
        while (true) {
            ++ntry;
            prevStore = storei;
            TLAST = TEMPI;
            // The rate is kept above the outdoor air already present and within AChMAX of it.
            if (AirChE <= AirChgOA) AirChE = AirChgOA + 0.01f;
            if (AirChE > AirChgOA + g.AChMAX) AirChE = AirChgOA + g.AChMAX;
            ARATE = AirChE;
            airUA = g.Volume * kAirCap * AirChE;
            const float TAIRe = g.Volume * AirChE * kAirCap;
            // Economizer air loses heat toward TempIhour, not the outdoor temperature.
            TEMPI = balance(TEMPI, airLoss(TEMPI) + TAIRe * (TEMPI - TempIhour));
            storem = capacity() * (TEMPI - RTEMP);
            if (!(std::fabs(TEMPI) <= 199)) {
                // Unstable: fall back halfway to the best rate so far.
                ARATE = (bestRate + ARATE) / 2;
                TEMPI = BESTEMP;
                storei = BESTSTORE;
                unstable = true;
                break;
            }
            if (ntry >= 5) {
                LIMIT = 0.1f + 0.01f * float(ntry);
                if (std::fabs(TLAST - TEMPI) <= LIMIT || ntry >= 9) break;
            }
        }
        bool finish = false;
        if (!unstable) {
            // The mean of the last two passes damps a swing between them.
            const float tempc = (TEMPI + TLAST) / 2;
            if (okTracked && std::fabs(tempc - TARGET) < std::fabs(OkTEMP - TARGET)) {
                OkTEMP = tempc;
                OkRATE = AirChE;
                OkSTORE = (storei + prevStore) / 2;
            }
            bool accept;
            // A result past a set point that an active system would act on is rejected.
            if (tempc > SETHI && std::fabs(S(row::CoolingCode)) >= 2) accept = false;
            else if (tempc < SETLO && std::fabs(S(row::HeatingCode)) >= 2) accept = false;
            else accept = std::fabs(tempc - TARGET) <= std::fabs(BESTEMP - TARGET);
            bool newRate = false;
            if (!accept) {
                if (BESTEMP != -99 && std::fabs(BESTEMP - TARGET) > LIMIT) newRate = true;
                else accept = true;
            }
            if (accept) {
                prevRate = ARATE;
                BESTEMP = tempc;
                bestRate = ARATE;
                BESTSTORE = (storei + prevStore) / 2;
                found = true;
                if (std::fabs(BESTEMP - TARGET) <= LIMIT) finish = true;
                else newRate = true;
            }
            if (newRate && !finish) {
                // The first new rate is airUAmax converted back to air changes, AChMAX + AirChgOA.
                if (nntry == 1) {
                    if (std::fabs(TLAST - TEMPI) > 0.0002f) {
                        airUA = airUAmax;
                        prevAE = AirChE;
                        prevT = TEMPI;
                        AirChE = airUAmax / (g.Volume * 0.075f * 0.241f);
                    }
                } else {
                    // A secant step: the line through the previous and current rate meets TARGET.
                    // Rate 2 at 80 F and rate 4 at 76 F with TARGET 72 give r 0.5 and next (1 - 4)
                    // / -0.5 = 6.
                    float r = 1, next = AirChE;
                    if (std::fabs(prevT - TARGET) > 0.001f) r = (TEMPI - TARGET) / (prevT - TARGET);
                    if (std::fabs(r - 1) > 0.001f) next = (r * prevAE - AirChE) / (r - 1);
                    // The next rate stays above the best rate found.
                    if (next <= bestRate) next = bestRate + 0.1f;
                    prevAE = AirChE;
                    prevT = TEMPI;
                    AirChE = next;
                }
                // The top rate was already tried and still left the node at or above SETHI.
                if (prevAE >= g.AChMAX + AirChgOA && prevT >= SETHI && prevT == BESTEMP) finish = true;
                rateHold = ARATE;
                ARATE = g.AirChgHour;
            }
        }
        if (finish) break;
        ARATE = std::clamp(ARATE, 0.0f, std::max(0.0f, g.AChMAX - AirChgOA));
        // Another trial while the rate keeps moving, up to 6 trials, and always after the first.
        const bool again =
            (std::fabs(ARATE - prevRate) > 0.001f && nntry <= 6 && std::fabs(rateHold - ARATE) > 0.001f) || nntry <= 1;
        if (!again) break;
    }

    // No accepted pass: the hour is restored, except under evaporative cooling, and ceiling fans
    // are tried.
    if (!found || BESTEMP <= -99) return reset();
    if (okTracked && OkTEMP < TEMPI) {
        // The air of the pass that gave the temperature, not the next rate the
        // search would have tried: that one may lie beyond the fan's capacity.
        if (OkTEMP > -99) AirChE = OkRATE;
        ARATE = AirChE;
        if (OkTEMP > -99) TEMPI = OkTEMP;
        storei = OkSTORE;
    } else {
        ARATE = bestRate;
        TEMPI = BESTEMP;
        storei = BESTSTORE;
        AirChE = ARATE;
    }
    const bool cooled = std::fabs(S(row::CoolingCode)) > 1 && !absIs(S(row::CoolingCode), 6);
    // A result outside a set point an active system covers, or outdoor air warmer than the node at
    // the fan's limit, gives up the economizer.
    if ((TEMPI < SETLO && std::fabs(S(row::HeatingCode)) > 1) || (TEMPI > SETHI && cooled) ||
        (tout() > TEMPI && ARATE >= g.AChMAX - AirChgFA && cooled))
        return reset();
    // A result within 0.1 F of SETHI is snapped to it.
    if (std::fabs(TEMPI - SETHI) < 0.1f) TEMPI = SETHI;
    CONVERGED = true;
    // Fan cfm times wCFMvent over 1000 is the hour's kWh, doubled under evaporative cooling.
    KWHRvent = g.wCFMvent > 0 ? g.Volume * AirChE / 60 * g.wCFMvent / 1000 : 0.0f;
    if (absIs(S(row::CoolingCode), 6)) KWHRvent *= 2;
    if (KWHRvent < 0) KWHRvent = 0;
    AirChgOA = AirChE;
    // Only the air beyond leakage, fan and windows counts as economizer air in finalBalance.
    AirChgEco = std::max(0.0f, AirChgOA - (AirChgInf + AirChgFA + AirChgNV));
    g.AirVol(ihour, month) = AirChgOA;
    if (CFMmaxWHfan > 0) {
        g.WH += 1;
        PeakVel = 0;
        // The whole-house fan's air speed: code 2 gives 160 fpm at 5 air changes; code 3 runs from
        // 160 at 5 to 300 at 20, so 12.5 gives 230.
        if (S(row::AirVelocityCode) == 2) PeakVel = 160 * AirChE / 5;
        if (S(row::AirVelocityCode) == 3) PeakVel = 160 + 140 * (AirChE - 5) / 15;
    }
    return Stage::Final;
}

}  // namespace

// The driver's count of non-converged hours is its own: an hour that does not
// settle fails the thermal model instead of being counted.
void TSTORE(RunState& g, int& month, int& ihour, int& iday, int& /*nonconv*/) { Hour(g, month, ihour, iday).run(); }

}  // namespace znk
