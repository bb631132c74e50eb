#include "simulation/INFILT.hpp"

#include <algorithm>
#include <cmath>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {
namespace {

bool basementFloor(float code) { return std::fabs(code) >= 10 && std::fabs(code) != 16; }

// The leakage that each residential infiltration code stands for: SLA, ACH50.
bool codeLeakage(float code, float& sla, float& ach50) {
    struct Row {
        float code, sla, ach50;
    };
    constexpr Row rows[] = {{1, 6.0f, 12.0f}, {2, 4.9f, 9.8f}, {3, 4.3f, 8.6f}, {4, 3.8f, 7.6f},
                            {6, 2.5f, 5.0f},  {7, 2.0f, 4.0f}, {8, 1.5f, 3.0f}, {9, 0.3f, 0.6f}};
    for (const Row& r : rows)
        if (r.code == code) {
            sla = r.sla;
            ach50 = r.ach50;
            return true;
        }
    return false;
}

bool isCodeLeakage(float sla) {
    for (float v : {6.0f, 4.9f, 4.3f, 3.8f, 2.5f, 2.0f, 1.5f, 0.3f})
        if (sla == v) return true;
    return false;
}

}  // namespace

// A fractional story count takes the coefficients of the whole count below it.
StackWind stackWind(float stories) {
    if (stories < 2) return {0.0158f, 0.0039f};
    if (stories < 3) return {0.0313f, 0.0051f};
    return {0.0471f, 0.006f};
}

float storiesAboveGrade(const RunState& g) {
    float H = g.floors;
    if (basementFloor(g.Strategy(row::FloorCode, g.idnum1)) && g.floors >= 2) H = g.floors - 1;
    return H;
}

float leakageAreaCfm(const RunState& g, int ihour) {
    const float ELA = g.AreaT * g.SLA * 144 / 10000;
    const StackWind c = stackWind(storiesAboveGrade(g));
    const float U = g.WINDfpm(ihour) / 88;
    const float dT = std::fabs(g.temp(ihour) - g.tempin);
    return g.SurfaceRatio * ELA * std::sqrt(c.Cw * U * U + c.Cs * dT);
}

float winterDesignAirChanges(const RunState& g) {
    const float volumeAG = g.VolumeAG > 0 ? g.VolumeAG : 0.0f;
    const float ELA = g.AreaT * g.SLA * 144 / 10000;
    const StackWind c = stackWind(storiesAboveGrade(g));
    const float cfm = g.SurfaceRatio * std::sqrt(std::max(0.0f, c.Cw * 15 * 15 + c.Cs * (g.COMLOW - g.desmin))) * ELA;
    return volumeAG > 0 ? cfm * 60 / volumeAG : 0.0f;
}

float windLeakageCfm(const RunState& g, int ihour) {
    float ExtArea = 0;
    for (int k = 1; k <= 9; ++k) ExtArea += g.Area(k);
    return 0.0448f * ExtArea * 0.10016f * (g.WINDfpm(ihour) / 88);
}

float freshAirCfm(const RunState& g) {
    if (!isSmallBuilding(g)) return 0.01f * g.AreaT + 7.5f * g.people;
    return g.ntype >= 1 && g.ntype <= 20 ? g.AreaT * g.DVALUEnr(7, g.ntype) : 0.0f;
}

void INFILT(RunState& g, int& month, int& ihour) {
    if (isMeasuredWeather(g) && g.fieldcode > 5) return;
    const int n = g.idnum1;
    const bool firstCall = g.VolumeAG < 0;  // of the run: reading the scheme marks the volume
    if (g.VolumeAG < 0) {
        g.VolumeAG = g.Volume;
        if (basementFloor(g.Strategy(row::FloorCode, n))) g.VolumeAG = g.Volume - g.RAx * (g.FLtoCE - 2);
        if (g.VolumeAG <= 0) g.VolumeAG = 0.99f;
        float sum = 0;
        for (int k = 1; k <= 11; ++k) sum += g.Area(k);
        DBG_FLOAT(g, "sum of Area(1..11)", sum);
    }
    // A building with no volume has no air to change.
    const float volumeAG = g.VolumeAG > 0 ? g.VolumeAG : 0.0f;
    const float volume = g.Volume > 0 ? g.Volume : 0.0f;
    if (volumeAG == 0 || volume == 0) DBG_TRACE(g, "INFILT: no volume, no air flow");
    auto perVolume = [](float cfm, float v) { return v > 0 ? cfm * 60 / v : 0.0f; };

    float AirChgInf = 0, FArate = 0;
    if (!isSmallBuilding(g)) {
        if (!g.nflag(flag::FixedAirChanges)) {
            float& code = g.Strategy(row::LeakageCode, n);
            // A fixed code (-1 or below) holds the user's own leakage, even
            // one that happens to equal a table value: it stays fixed.
            const bool fixed = code <= -1;
            if (!fixed) {
                code = -std::fabs(code);
                if (isCodeLeakage(g.SLA)) code = std::fabs(code);
            }
            g.ACH50 = 2 * g.SLA;
            if (code > 0) codeLeakage(code, g.SLA, g.ACH50);
            AirChgInf = perVolume(leakageAreaCfm(g, ihour), volumeAG);
            // A house without fresh-air fan or people falls back on the winter
            // design rate. The one the scheme file kept is the previous run's
            // (or none, before a first whole year): this run works out its
            // own, from the leakage it simulates, as the year's end would.
            if (firstCall) g.AirChgW = winterDesignAirChanges(g);
        } else {
            AirChgInf = g.AirChgW;
            g.ACH50 = 5;
            g.SLA = g.ACH50 * 0.5f;
        }
        g.FACFM = freshAirCfm(g);
        FArate = perVolume(g.FACFM, volume);
        if (g.people == 0 || g.nflag(flag::FixedAirChanges) || g.wCFMiaq == 0) {
            FArate = 0;
            AirChgInf = g.AirChgW;
        }
    } else {
        const float full = perVolume(windLeakageCfm(g, ihour), volumeAG);
        const bool typed = g.ntype >= 1 && g.ntype <= 24;
        if (!typed) DBG_INT(g, "INFILT: building type outside the schedules", g.ntype);
        float fraction = typed ? float(g.Schedules(ihour, 11, g.ntype)) / 100 : 1.0f;
        // A building with neither heating nor cooling leaks at the full rate.
        if (g.Strategy(row::HeatingCode, n) <= 1 && g.Strategy(row::CoolingCode, n) <= 1) fraction = 1.0f;
        AirChgInf = full * fraction;
        if (g.nflag(flag::FixedAirChanges)) AirChgInf = g.AirChgW;
        g.FACFM = freshAirCfm(g);
        FArate = perVolume(g.FACFM, volume);
        if (g.people == 0 && g.nflag(flag::FixedAirChanges) && g.wCFMiaq == 0) {
            FArate = 0;
            AirChgInf = g.AirChgW;
        }
    }
    const float dT = g.temp(ihour) - g.tempin;
    g.Heat(16, ihour, month) =
        dT * AirChgInf * volumeAG * 0.241f * 0.075f + dT * (1 - g.HRVpct / 100) * FArate * volume * 0.241f * 0.075f;
    g.AirVol(ihour, month) = FArate + AirChgInf;
}

}  // namespace znk
