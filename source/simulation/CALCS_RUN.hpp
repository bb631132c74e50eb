#pragma once
// What the simulation driver keeps while it runs, shared by its set-up and hour
// loop (CALCS.cpp) and its end of run (frame/CALCS_END.cpp).
#include <string>

#include "core/Fortran.hpp"
#include "state/RunState.hpp"

namespace znk {

struct CalcsRun {
    int nonconv = 0;              // hours whose balance did not converge
    Real<D<23>, D<24>> MonthAcc;  // 365-day month accumulator by item and hour
    float HeatingTotal = 0.0f;    // loads met over the counted hours, Btu
    float CoolingTotal = 0.0f;
    float savedHeating = 0.0f;  // Strategy(18) and (20) as the run found them
    float savedCooling = 0.0f;
    int hoursSimulated = 0;  // every hour the loop ran, warm-up included
    int daysSimulated = 0;   // days (365-day mode) or months (12-day mode) simulated
    int lastMonth = 1;       // month of the last weather read
};

// Where the end of run starts: after the months, at the costs (a combination),
// at the files (no valid weather on entry), at the membership step (a failed
// weather read), or at the error end's test.
enum class EndFrom { Months = 1, Costs = 4, Files = 8, ClimateError = 10, ErrorTest = 12 };

// The driver's set-up and its months, days and hours; where the end of run
// starts. The end of run itself saves the scheme and writes the reports, so it
// belongs to the run sequence above the subsystems (frame/CALCS.hpp).
EndFrom simulateHours(RunState& g, CalcsRun& run);

// Names the months a whole-year run left out, once its costs are known.
void tellMonthsLeftOut(RunState& g);

// The fuel checks: at set-up (water heater, heating and appliances) and every
// hour (appliance fuel as accumulated so far).
bool fuelIncompatible(const RunState& g);
bool applianceFuelIncompatible(const RunState& g);
// A design that burns fuel beside the residential gas rate code of no fuel.
void refuseGasCodeOfNoFuel(RunState& g);
// Natural gas billed by a residential gas rate code that prices it by no
// tariff (above 0 and below 1, or 7 and above).
void refuseGasCodeWithoutTariff(RunState& g);
// The error end's words on a fuel the furnace, water heater or appliances
// do not burn.
std::string fuelFailure(const RunState& g);

// Walks the hours of one simulated day under the warm-up rule. With cycle 288
// (the run's first day) hours 1-24 run eleven times as warm-up, then hours 1-24
// once more, the counted pass; afterwards cycle stays -2 and a day runs hours
// 1-24 once. hour(ihour) returns false to stop the day at once.
template <class Hour>
bool runDayHours(float& cycle, Hour&& hour) {
    int ihour = 0;
    bool nextHour = true;
    while (true) {
        if (nextHour) ++ihour;
        if (cycle < -1.0f) {
            cycle = -2.0f;
        } else {
            cycle -= 1.0f;
            for (int k = 1; k <= 12; ++k)
                if (cycle >= 24.0f * float(k - 1) && cycle < 24.0f * float(k))
                    ihour = fortran::INT(24.0f * float(k) - cycle);
        }
        if (!hour(ihour)) return false;
        if (cycle > 1.0f) {
            nextHour = false;  // the same day's next warm-up hour
            continue;
        }
        cycle = -2.0f;
        if (ihour >= 24) return true;
        nextHour = true;
    }
}

}  // namespace znk
