#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Location, zip code, climate zone, utility rates and tariff records. A
// project without a location of its own computes with zip code 90025,
// climate zone 6 and electric rate zone 10.
struct BLK33 {
    // Built-in gas tariff record: word 2 is the single flat electric rate ($/kWh).
    Real<D<10>> RateRec{0.89f, 0.121f, 2015, 0, 0, 1.097f, 0, 0.1f, 1, 5};
    float RateYear = 2015;
    float zipcode = 90025;  // 1-16: a climate zone; negative: a weather-file site
    std::int32_t ceczone = 6;
    std::int32_t GasYear = 2001;
    std::int32_t ZipAux = 3;
    std::int32_t GrateZone = 1;
    float GasBase = 0.94633f, GasOver = 1.12615f;  // winter $/therm within and above the baseline
    float GasSpare1 = 0.085f, GasSpare2 = 0.375f;
    float GasBaseS = 1.16f, GasOverS = 1.492f;  // summer
    float GasSpare3 = 1.823f;
    float GCustomChg = 0.16438f;  // $ per day
    float GasFactor = 1.03f;
    std::int32_t GwinMon1 = 11, GwinMon2 = 4;
    float FuelType = 0;
    float PropPrice = 2.7f, OilPrice = 2.9f;  // $ per gallon
    float FuelBTU = 0;

    // The gas bill by season: baseline (therms/day), days, charges, therms and cost
    // within and above the baseline.
    float GBaseW = 1;
    std::int32_t GDaysW = 0;
    float GChargW = 0, GThermW = 0, GCostW = 0, GThermWaB = 0, GCostWaB = 0;
    float GBaseS = 1;
    std::int32_t GDaysS = 0;
    float GChargS = 0, GThermS = 0, GCostS = 0, GThermSaB = 0, GCostSaB = 0;
    float COSTf = 0;

    // Tiered electric tariff in use.
    std::int32_t EYear = 2014;
    std::int32_t ErateZone = 10;
    std::int32_t EwinMon1 = 10, EwinMon2 = 5;
    float ErateT1 = 0.1485f, ErateT2 = 0.1928f;
    float EMeterDay = 0.031f;
    float ElecSpare1 = 0.024f, ElecSpare2 = 0;
    float EtarF10 = 0;
    float EMinDay = 0.059f;
    float ElecSpare3 = 0.044f;
    float EAdder = 0;
    float EGtotal = 0;
    float ErateT3 = 0.27962f, ErateT4 = 0.3196f, ErateT5 = 0.3196f;
    float EkwhWT3 = 0, EkwhWT4 = 0, EkwhWT5 = 0, EkwhST3 = 0, EkwhST4 = 0, EkwhST5 = 0;
    float ECostWT3 = 0, ECostWT4 = 0, ECostWT5 = 0, ECostST3 = 0, ECostST4 = 0, EcostST5 = 0;
    float ErateWT1 = 0, ErateWT2 = 0, ErateWT3 = 0;
    float ErateWspare1 = 0, ErateWspare2 = 0;

    // Municipal tiered tariff (electric rate zones -1 and -2); baselines in kWh per month.
    std::int32_t EMyear = 2014, EMwinMon1 = 11, EMwinMon2 = 4;
    float EMmeterMo = 14;
    float EMrateW1 = 0.0955f, EMrateW2 = 0.1771f, EMrateW3 = 0.1771f;
    float EMrateS1 = 0.1033f, EMrateS2 = 0.1836f, EMrateS3 = 0.1836f;
    float EMadder = 0;
    float EMbaseW = 690, EMbase2W = 0, EMbaseS = 765, EMbase2S = 0;

    // Gas baselines (therms/day) by baseline territory.
    Real<D<9>> GBaseWTab{2.18f, 2.02f, 1.82f, 1.92f, 1.79f, 1.79f, 1.69f, 2.02f, 2.64f};
    Real<D<9>> GBaseSTab{0.46f, 0.65f, 0.43f, 0.46f, 0.65f, 0.67f, 0.69f, 0.59f, 0.82f};
    Real<D<172>> RateTab = builtin::RateTab();
    Texts<48, D<9>> TOUnames = builtin::TOUnames();

    // Time-of-use tariff in use, in the layout of a TOUtariff record.
    std::int32_t Loaded = 0;
    float TouMeter = 0;
    std::int32_t TouWinMon1 = 1, TouWinMon2 = 12;
    std::int32_t TouHrS2 = 0, TouHrS3 = 0, TouHrS4 = 0, TouHrS1 = 0;
    std::int32_t TouHrW2 = 0, TouHrW3 = 0, TouHrW4 = 0, TouHrW1 = 0;
    float TouRateS2 = 0, TouRateS3 = 0, TouRateS4 = 0;
    float TouRateW2 = 0, TouRateW3 = 0, TouRateW4 = 0;
    float TouExtra1 = 0, TouExtra2 = 0, TouExtra3 = 0;
    float TouSpare1 = 0;
    float TouCostW2 = 0, TouCostW3 = 0, TouCostW4 = 0, TouSpare2 = 0;
    float TouCostS2 = 0, TouCostS3 = 0, TouCostS4 = 0, TouCostTot = 0, TouSpare3 = 0;
    float TouKwhW2 = 0, TouKwhW3 = 0, TouKwhW4 = 0, TouKwhS2 = 0, TouKwhS3 = 0, TouKwhS4 = 0;
    Real<D<24>, D<6>> TOUtariff = builtin::TOUtariff();
    // Rate period (1-4) in force at each hour of a winter and a summer day.
    Int<D<24>> TouPerW, TouPerS;
    Real<D<40>> FuelTab = builtin::FuelTab();

    // Zeroed part: the electric bill of the year by season.
    float ElecSpare4 = 0;
    float EBaseW = 0;
    std::int32_t eDaysW = 0;
    float EChargW = 0, EkwhW = 0, ECostW = 0, EkwhWaB = 0, ECostWaB = 0;
    float EBaseS = 0;
    std::int32_t eDaysS = 0;
    float EChargS = 0, EkwhS = 0, ECostS = 0, EkwhSaB = 0, ECostSaB = 0;
    float EBase2W = 0, EBase2S = 0;
    float EAddS1 = 0, EAddS2 = 0, EAddS3 = 0, EAddS4 = 0, EAddS5 = 0;
    float EAddW1 = 0, EAddW2 = 0, EAddW3 = 0, EAddW4 = 0, EAddW5 = 0;
};

}  // namespace znk
