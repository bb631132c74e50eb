#pragma once
// The steps of the cost routine COST (declared with the other cost routines in
// costs/Costs.hpp): tariff selection, the month passes with the hourly
// electricity build-up, the monthly electricity bills, the fuel bills and the
// result rows. What one call keeps between its steps lives in CostRun.
#include "state/RunState.hpp"

namespace znk {

// Period given to the hours of a day before the first start hour of a
// time-of-use map when no start hour of the season lies in 1-24: the
// single-rate period of the flat time-of-use tariff.
inline constexpr int kTouPeriodWithoutStarts = 2;

// Where the built-in records start (their word 1) in RateTab and FuelTab.
namespace rec {
inline constexpr int GrecCTail = 1;   // GasBase, GasOver, GCustomChg, GasFactor, year of the territory gas record
inline constexpr int EaddRec = 7;     // electric zones 1-4
inline constexpr int EzoneBase = 25;  // EzoneBase(4,17), right behind EaddRec
inline constexpr int GrecB = 95;
inline constexpr int GrecA = 107;
inline constexpr int EzoneRec = 123;  // electric zones 10-17
inline constexpr int EterrRec = 143;  // electric zones -11 to -20
inline constexpr int EterrBaseS = 153;
inline constexpr int EterrBaseW = 163;
inline constexpr int FlatFuel = 1;  // FuelTab: season, charge, factor and baseline of the flat gas rate
inline constexpr int GrecT = 9;
inline constexpr int GrecT12 = 17;
inline constexpr int GrecT13 = 25;
inline constexpr int GrecT16 = 37;
}  // namespace rec

// Word w of the RateTab record starting at base.
inline float rateWord(const RunState& g, int base, int w) { return g.RateTab(base + w - 1); }
inline float& rateWord(RunState& g, int base, int w) { return g.RateTab(base + w - 1); }

// One call of COST: the results column and the routine's year totals.
struct CostRun {
    int col = 0;               // results column 1-9 of the scheme or combination slot
    bool combination = false;  // Strategy(26,col) >= 2
    bool firstPass = true;

    // Year totals: electricity in kWh, fuel in therms until the result rows.
    float HFUEL = 0, AELIT = 0, AEEQP = 0, AECL = 0, AEFANS = 0, AEHEAT = 0, AEWH = 0;
    float AFEQP = 0, AFSHW = 0, AFWH = 0, AFTOT = 0, AFNET = 0;
    float AESHW = 0, AENET = 0;
    float CostE = 0, COSTPV = 0, CostEnet = 0, CostTnet = 0, CostSHWf = 0, CostSHWe = 0, CostFnet = 0;

    // The month in hand.
    int month = 0;
    int dayCount = 0;     // days the month's values stand for
    float rNumDays = 0;   // the same as a real: the day weight d
    int MonthZ = 0;       // calendar month
    bool winter = false;  // electric season of the month
    float kwhrsTot = 0;   // the month's average-day kWh
};

// Whether calendar month mz lies in the winter season first..last, a season
// that runs over the year end when first is later than last.
bool winterMonth(int mz, int first, int last);

// Tariff selection.
void resetRateFlags(RunState& g);
void selectElectricTariff(RunState& g, const CostRun& run);
void setUpTimeOfUse(RunState& g, const CostRun& run);
void buildTouPeriodMaps(RunState& g);
void selectGasTariff(RunState& g, const CostRun& run);

// Monthly electricity bills.
void clearElectricSums(RunState& g, CostRun& run);
void monthRateSetUp(RunState& g, const CostRun& run);
void billMonth(RunState& g, CostRun& run);
void closeTimeOfUseYear(RunState& g);

// Fuel bills and result rows.
void fuelStep(RunState& g, CostRun& run);
void resultRows(RunState& g, CostRun& run);

}  // namespace znk
