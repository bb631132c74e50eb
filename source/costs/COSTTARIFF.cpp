// Tariff selection of the cost routine: the built-in electric, time-of-use and
// gas records copied into the tariff in use, and the time-of-use period maps.
#include <cstdlib>

#include "core/Fortran.hpp"
#include "costs/COST.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/BuiltinGasTariff.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

using fortran::INT;

constexpr int kFlatTouRecord = 6;  // TOUtariff record of the single-rate time-of-use tariff

constexpr float kNoBaseline = 1000000.0f;  // electric baseline of the flat rate, kWh/day
constexpr float kGrecT16Baseline = 111111112.0f;
constexpr float kT13WinterDays = 152.08333f;  // five months of 30.416666 days
constexpr float kT13SummerDays = 212.91666f;  // seven months

float rate(const RunState& g, int base, int word) { return rateWord(g, base, word); }
int rateInt(const RunState& g, int base, int word) { return INT(rate(g, base, word)); }
float fuel(const RunState& g, int base, int word) { return g.FuelTab(base + word - 1); }
int fuelInt(const RunState& g, int base, int word) { return INT(fuel(g, base, word)); }

// Baseline allowance (kWh/day) of a rate zone column: row 1 summer, row 3 winter.
float zoneBase(const RunState& g, int row, int column) {
    return g.RateTab(rec::EzoneBase - 1 + row + 4 * (column - 1));
}

void loadFlatElectric(RunState& g) {
    g.EYear = INT(g.RateRec(3));
    g.EwinMon1 = 1;
    g.EwinMon2 = 12;
    g.EMeterDay = g.RateRec(4);
    g.ErateT1 = g.ErateT2 = g.ErateT3 = g.ErateT4 = g.ErateT5 = g.RateRec(2);
    // A municipal zone bills its winter months by these: the flat rate, not
    // what an earlier run left (the unformatted form keeps none: $0).
    g.ErateWT1 = g.ErateWT2 = g.ErateWT3 = g.RateRec(2);
    g.EMinDay = g.EtarF10 = g.EAdder = 0;
    g.EBaseW = g.EBaseS = kNoBaseline;
}

void loadZoneRecord(RunState& g, int zone) {
    g.EYear = rateInt(g, rec::EzoneRec, 1);
    g.EwinMon1 = rateInt(g, rec::EzoneRec, 2);
    g.EwinMon2 = rateInt(g, rec::EzoneRec, 3);
    g.ErateT1 = rate(g, rec::EzoneRec, 4);
    g.ErateT2 = rate(g, rec::EzoneRec, 5);
    g.EMeterDay = rate(g, rec::EzoneRec, 6);
    g.EtarF10 = rate(g, rec::EzoneRec, 9);
    g.EMinDay = rate(g, rec::EzoneRec, 10);
    g.EAdder = rate(g, rec::EzoneRec, 12);
    g.ErateT3 = rate(g, rec::EzoneRec, 13);
    g.ErateT4 = rate(g, rec::EzoneRec, 14);
    g.ErateT5 = rate(g, rec::EzoneRec, 15);
    g.EBaseS = zoneBase(g, 1, zone);
    g.EBaseW = zoneBase(g, 3, zone);
}

void loadMunicipal(RunState& g) {
    g.EYear = g.EMyear;
    g.EwinMon1 = g.EMwinMon1;
    g.EwinMon2 = g.EMwinMon2;
    g.EMeterDay = g.EMmeterMo * 12.0f / 365.0f;
    g.EAdder = g.EMadder;
    g.ErateWT1 = g.EMrateW1;
    g.ErateWT2 = g.EMrateW2;
    g.ErateWT3 = g.EMrateW3;
    g.ErateT1 = g.EMrateS1;
    g.ErateT2 = g.EMrateS2;
    g.ErateT3 = g.EMrateS3;
    g.EBaseW = g.EMbaseW;
    g.EBase2W = g.EMbase2W;
    g.EBaseS = g.EMbaseS;
    g.EBase2S = g.EMbase2S;
}

void loadAdderRecord(RunState& g, int zone) {
    g.EYear = rateInt(g, rec::EaddRec, 1);
    g.EwinMon1 = rateInt(g, rec::EaddRec, 2);
    g.EwinMon2 = rateInt(g, rec::EaddRec, 3);
    g.EMinDay = rate(g, rec::EaddRec, 7);
    g.EAdder = rate(g, rec::EaddRec, 8);
    g.EBaseS = zoneBase(g, 1, zone);
    g.EBaseW = zoneBase(g, 3, zone);
}

void loadTerritory(RunState& g, int j) {
    g.EYear = rateInt(g, rec::EterrRec, 1);
    g.EwinMon1 = rateInt(g, rec::EterrRec, 2);
    g.EwinMon2 = rateInt(g, rec::EterrRec, 3);
    g.ErateT1 = rate(g, rec::EterrRec, 4);
    g.ErateT2 = rate(g, rec::EterrRec, 5);
    g.ErateT3 = rate(g, rec::EterrRec, 6);
    g.ErateT4 = rate(g, rec::EterrRec, 7);
    g.ErateT5 = rate(g, rec::EterrRec, 8);
    g.EMeterDay = rate(g, rec::EterrRec, 9);
    g.EMinDay = rate(g, rec::EterrRec, 10);
    g.EBaseS = zoneBase(g, 1, j);
    g.EBaseW = zoneBase(g, 3, j);
}

void copyTouRecord(RunState& g, int r) {
    const auto w = [&](int word) { return g.TOUtariff(word, r); };
    const auto wi = [&](int word) { return INT(g.TOUtariff(word, r)); };
    g.Loaded = wi(1);
    g.TouMeter = w(2);
    g.TouWinMon1 = wi(3);
    g.TouWinMon2 = wi(4);
    g.TouHrS2 = wi(5);
    g.TouHrS3 = wi(6);
    g.TouHrS4 = wi(7);
    g.TouHrS1 = wi(8);
    g.TouHrW2 = wi(9);
    g.TouHrW3 = wi(10);
    g.TouHrW4 = wi(11);
    g.TouHrW1 = wi(12);
    g.TouRateS2 = w(13);
    g.TouRateS3 = w(14);
    g.TouRateS4 = w(15);
    g.TouRateW2 = w(16);
    g.TouRateW3 = w(17);
    g.TouRateW4 = w(18);
    g.TouExtra1 = w(19);
    g.TouExtra2 = w(20);
    g.TouExtra3 = w(21);
}

// One period all day at one rate: period 2 from hour 1 in winter, no summer
// start hours (summer takes winter's period).
void loadSingleRateTou(RunState& g, int year, float meter, float rateAll) {
    g.Loaded = year;
    g.TouMeter = meter;
    g.TouWinMon1 = 1;
    g.TouWinMon2 = 12;
    g.TouHrS2 = g.TouHrS3 = g.TouHrS4 = g.TouHrS1 = 0;
    g.TouHrW2 = 1;
    g.TouHrW3 = 0;
    g.TouHrW4 = 25;
    g.TouHrW1 = 0;
    g.TouRateS2 = g.TouRateS3 = g.TouRateS4 = rateAll;
    g.TouRateW2 = g.TouRateW3 = g.TouRateW4 = rateAll;
    g.TouExtra1 = g.TouExtra2 = g.TouExtra3 = 0;
}

struct Starts {
    int p2, p3, p4, p1;
};

// The period in force at hour k: the one whose start hour is the latest at or
// before k (on equal start hours the later test wins: 1 over 4 over 3 over 2),
// else `before`, the period carried in from earlier. Start hours outside
// 1-24 never start a period.
//
// This is written without a loop on purpose. The natural form, a walk over
// the hours that overwrites the period at each start hour, is a chain of
// conditional assignments across iterations that GCC 12's loop vectorizer
// turns into a wrong "last value" (see tests/core/CompilerFaultTest.cpp); as
// straight-line code there is nothing for an optimiser to vectorize.
int periodInForce(int k, const Starts& s, int before) {
    int latest = 0;
    int p = before;
    const auto take = [&](int start, int period) {
        if (start >= 1 && start <= k && start >= latest) {
            latest = start;
            p = period;
        }
    };
    take(s.p2, 2);
    take(s.p3, 3);
    take(s.p4, 4);
    take(s.p1, 1);
    return p;
}

// The latest-starting period at or before hour k; the start hour itself is
// compared with the carried period p, as the tariff maps have always been built.
int laterStart(int k, const Starts& s, int p, int keep) {
    if (k >= s.p4 && s.p4 != 0 && s.p4 != p) return 4;
    if (k >= s.p3 && s.p3 != 0 && s.p3 != p) return 3;
    if (k >= s.p2 && s.p2 != 0 && s.p2 != p) return 2;
    if (k >= s.p1 && s.p1 != 0 && s.p1 != p) return 1;
    return keep;
}

void loadGasFlat(RunState& g) {
    g.GasYear = INT(g.RateYear);
    g.GasBase = g.GasOver = g.GasBaseS = g.GasOverS = g.RateRec(6);
    g.GwinMon1 = fuelInt(g, rec::FlatFuel, 2);
    g.GwinMon2 = fuelInt(g, rec::FlatFuel, 3);
    g.GCustomChg = fuel(g, rec::FlatFuel, 6);
    g.GasFactor = fuel(g, rec::FlatFuel, 7);
    g.GBaseW = g.GBaseS = fuel(g, rec::FlatFuel, 8);
}

void loadGrecA(RunState& g) {
    g.GasYear = rateInt(g, rec::GrecA, 1);
    g.GasBase = g.GasBaseS = rate(g, rec::GrecA, 2);
    g.GasOver = g.GasOverS = rate(g, rec::GrecA, 3);
    g.GBaseW = rate(g, rec::GrecA, g.GrateZone == 2 ? 7 : g.GrateZone == 3 ? 8 : 6);
    g.GCustomChg = rate(g, rec::GrecA, 9);
    g.GwinMon1 = rateInt(g, rec::GrecA, 11);
    g.GwinMon2 = rateInt(g, rec::GrecA, 12);
    g.GBaseS = rate(g, rec::GrecA, 13);
}

void loadGrecB(RunState& g) {
    g.GasYear = rateInt(g, rec::GrecB, 1);
    g.GasBase = g.GasBaseS = rate(g, rec::GrecB, 2);
    g.GasOver = g.GasOverS = rate(g, rec::GrecB, 3);
    g.GBaseW = rate(g, rec::GrecB, 4);
    g.GBaseS = rate(g, rec::GrecB, 5);
    g.GCustomChg = 0;
    g.GasFactor = 1;
    g.GwinMon1 = rateInt(g, rec::EaddRec, 2);
    g.GwinMon2 = rateInt(g, rec::EaddRec, 3);
}

void loadGrecC(RunState& g, float code) {
    // The record's baselines are those of the gas territory the place's gas
    // rate zone names. A place beyond its nine territories (a code typed
    // where another utility serves, such as San Diego's zone 10) takes the
    // nearest one's baseline, said, and still the record's prices: the bill
    // is the code's tariff, not another tariff in its place.
    const int t = tariff::gasTerritoryOfZone(g.GrateZone);
    const int named = g.GrateZone < 0 ? -g.GrateZone : g.GrateZone;
    if (named != t)
        RUN_ERROR(g, "the gas rate code " + fortran::fewestDigits(code) +
                         " (design row 3) takes its baseline from the gas territory, 1-" +
                         std::to_string(tariff::kGasTerritories) + ", the place's gas rate zone names, and gas rate "
                         "zone " + std::to_string(g.GrateZone) + " names none of them: the bill takes the baseline "
                         "of the nearest, territory " + std::to_string(t) + " (" +
                         fortran::fewestDigits(g.GBaseWTab(t)) + " therms a day in winter, " +
                         fortran::fewestDigits(g.GBaseSTab(t)) +
                         " in summer), at the code's own prices");
    g.GBaseW = g.GBaseWTab(t);
    g.GBaseS = g.GBaseSTab(t);
    g.GasBase = g.GasBaseS = rate(g, rec::GrecCTail, 1);
    g.GasOver = g.GasOverS = rate(g, rec::GrecCTail, 2);
    g.GCustomChg = rate(g, rec::GrecCTail, 3);
    g.GasFactor = rate(g, rec::GrecCTail, 4);
    g.GasYear = rateInt(g, rec::GrecCTail, 5);
    g.GwinMon1 = rateInt(g, rec::EterrRec, 2);
    g.GwinMon2 = rateInt(g, rec::EterrRec, 3);
}

// A residential gas code sets some of the tariff and leaves the rest (the
// default tariff of code 5 all but its summer rates, record A its factor):
// those come from the built-in tariff.
void selectResidentialGas(RunState& g, float c) {
    const tariff::ResidentialGas kind = tariff::residentialGasOfCode(c);
    if (kind != tariff::ResidentialGas::None) startFromBuiltinGas(g);
    switch (tariff::residentialGasOfCode(c)) {
    case tariff::ResidentialGas::Default:
        g.GasBaseS = g.GasBase;
        g.GasOverS = g.GasOver;
        break;
    case tariff::ResidentialGas::Flat: loadGasFlat(g); break;
    case tariff::ResidentialGas::RecordA: loadGrecA(g); break;
    case tariff::ResidentialGas::RecordC: loadGrecC(g, c); break;
    case tariff::ResidentialGas::RecordB: loadGrecB(g); break;
    case tariff::ResidentialGas::None: break;
    }
}

void loadGrecT(RunState& g) {
    g.GasYear = fuelInt(g, rec::GrecT, 1);
    g.GwinMon1 = fuelInt(g, rec::GrecT, 2);
    g.GwinMon2 = fuelInt(g, rec::GrecT, 3);
    g.GasBase = g.GasBaseS = fuel(g, rec::GrecT, 4);
    g.GasOver = g.GasOverS = fuel(g, rec::GrecT, 5);
    g.GCustomChg = fuel(g, rec::GrecT, 6);
    g.GBaseW = g.GBaseS = fuel(g, rec::GrecT, 8);
}

// Zone 12's record has no summer rates: its winter runs all year, so its
// winter rates are the only ones it bills, and a revised copy of it (flag 83)
// starts from them rather than from another tariff's summer.
void loadGrecT12(RunState& g) {
    g.GasYear = fuelInt(g, rec::GrecT12, 1);
    g.GasBase = g.GasBaseS = fuel(g, rec::GrecT12, 2);
    g.GasOver = g.GasOverS = fuel(g, rec::GrecT12, 3);
    g.GBaseW = fuel(g, rec::GrecT12, 4);
    g.GBaseS = fuel(g, rec::GrecT12, 5);
    g.GCustomChg = fuel(g, rec::GrecT12, 6);
    g.GwinMon1 = fuelInt(g, rec::GrecT12, 7);
    g.GwinMon2 = fuelInt(g, rec::GrecT12, 8);
    g.GasFactor = 1;
}

void loadGrecT13(RunState& g) {
    g.GasYear = fuelInt(g, rec::GrecT13, 1);
    g.GasBaseS = fuel(g, rec::GrecT13, 2);
    g.GasBase = fuel(g, rec::GrecT13, 3);
    g.GasOverS = fuel(g, rec::GrecT13, 4);
    g.GasOver = fuel(g, rec::GrecT13, 5);
    g.GCustomChg = fuel(g, rec::GrecT13, 8);
    g.GBaseW = fuel(g, rec::GrecT13, 9) / kT13WinterDays;
    g.GBaseS = fuel(g, rec::GrecT13, 10) / kT13SummerDays;
    g.GwinMon1 = rateInt(g, rec::EterrRec, 2);
    g.GwinMon2 = rateInt(g, rec::EterrRec, 3);
    g.GasFactor = 1;
}

void loadGrecT16(RunState& g) {
    g.GasYear = fuelInt(g, rec::GrecT16, 1);
    g.GasBase = g.GasOver = g.GasBaseS = g.GasOverS = fuel(g, rec::GrecT16, 2);
    g.GCustomChg = fuel(g, rec::GrecT16, 3);
    g.GBaseW = g.GBaseS = kGrecT16Baseline;
    g.GwinMon1 = 1;
    g.GwinMon2 = 12;
    g.GasFactor = 1;
}

// Every zone with a record loads it over the built-in tariff, as the
// residential codes do: record T sets no factor, and none may be an earlier
// run's.
void selectSmallBuildingGas(RunState& g) {
    const tariff::SmallBuildingGas kind = tariff::smallBuildingGasOfZone(g.GrateZone);
    if (kind != tariff::SmallBuildingGas::None) startFromBuiltinGas(g);
    switch (kind) {
    case tariff::SmallBuildingGas::Common: loadGrecT(g); break;
    case tariff::SmallBuildingGas::Zone12: loadGrecT12(g); break;
    case tariff::SmallBuildingGas::Zone13: loadGrecT13(g); break;
    case tariff::SmallBuildingGas::Zone16: loadGrecT16(g); break;
    case tariff::SmallBuildingGas::None: break;
    }
}

}  // namespace

bool winterMonth(int mz, int first, int last) {
    if (first > last) return !(mz > last && mz < first);
    return !(mz < first || mz > last);
}

void resetRateFlags(RunState& g) {
    // A changed location always reloads both tariffs from the built-in records.
    if (g.nflag(flag::LocationChanged)) {
        g.nflag(flag::AdvancedElectricRates) = false;
        g.nflag(flag::AdvancedFuelRates) = false;
    }
}

void selectElectricTariff(RunState& g, const CostRun& run) {
    if (g.nflag(flag::AdvancedElectricRates)) return;  // the user's tariff stays as stored
    const int z = g.ErateZone;
    if (g.Strategy(row::ElectricRate, run.col) == 7.0f) {
        loadFlatElectric(g);
    } else {
        switch (tariff::electricOfZone(z)) {
        case tariff::Electric::UtilityZone: loadZoneRecord(g, z); break;
        case tariff::Electric::Municipal: loadMunicipal(g); break;
        case tariff::Electric::Adder: loadAdderRecord(g, z); break;
        case tariff::Electric::Territory: loadTerritory(g, -z - 10); break;
        case tariff::Electric::None: break;
        }
    }
    DBG_INT(g, "COST electric rate zone", z);
    DBG_INT(g, "COST electric tariff year", g.EYear);
}

void setUpTimeOfUse(RunState& g, const CostRun& run) {
    const int z = g.ErateZone;
    if (z < 30) return;
    g.TouWinMon1 = 1;
    g.TouWinMon2 = 12;
    g.TouKwhW2 = g.TouKwhW3 = g.TouKwhW4 = 0;
    g.TouKwhS2 = g.TouKwhS3 = g.TouKwhS4 = 0;
    if (!g.nflag(flag::AdvancedElectricRates)) {
        if (g.Strategy(row::ElectricRate, run.col) == 7.0f) {
            // The single flat rate chosen in a time-of-use zone is billed as a
            // one-period time-of-use tariff at that rate.
            loadSingleRateTou(g, INT(g.RateRec(3)), g.RateRec(4), g.RateRec(2));
        } else if (tariff::timeOfUseRecordOfZone(z)) {
            copyTouRecord(g, z == 36 ? 1 : z - 30);
            if (z == 32) DBG_INT(g, "COST time-of-use tariff year", g.Loaded);
        } else if (tariff::singleRateTimeOfUseZone(z)) {
            loadSingleRateTou(g, INT(g.TOUtariff(1, kFlatTouRecord)), g.TOUtariff(2, kFlatTouRecord),
                              g.TOUtariff(16, kFlatTouRecord));
        }
    }
    buildTouPeriodMaps(g);
}

void buildTouPeriodMaps(RunState& g) {
    const Starts w{g.TouHrW2, g.TouHrW3, g.TouHrW4, g.TouHrW1};
    const Starts s{g.TouHrS2, g.TouHrS3, g.TouHrS4, g.TouHrS1};
    // The period in force before the day's first start hour is the one that
    // starts latest in the day; carried from winter into summer.
    const int winterLast = periodInForce(24, w, kTouPeriodWithoutStarts);
    for (int k = 1; k <= 24; ++k) g.TouPerW(k) = laterStart(k, w, winterLast, winterLast);

    for (int k = 1; k <= 24; ++k) g.TouPerS(k) = periodInForce(k, s, winterLast);
    const int summerLast = periodInForce(24, s, winterLast);
    for (int k = 1; k <= 24; ++k) g.TouPerS(k) = laterStart(k, s, summerLast, g.TouPerS(k));
}

void selectGasTariff(RunState& g, const CostRun& run) {
    if (run.col < 3) {
        g.PropPrice = rate(g, rec::GrecB, 9);
        g.OilPrice = rate(g, rec::GrecB, 10);
    }
    if (tariff::fuelIsGas(g.FuelType)) {
        g.GrateZone = tariff::gasZoneInForce(g.GrateZone);
        if (!g.nflag(flag::AdvancedFuelRates)) {
            if (isSmallBuilding(g)) selectSmallBuildingGas(g);
            else selectResidentialGas(g, g.Strategy(row::FuelRate, run.col));
        }
        DBG_INT(g, "COST gas rate zone", g.GrateZone);
        DBG_INT(g, "COST gas tariff year", g.GasYear);
    }
}

}  // namespace znk
