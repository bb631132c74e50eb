/*
 * Plain data blocks with defaults: BLK5 holds internal-load inputs and water-heating totals that
 * start at zero, and BLK6 holds the comfort band, the day's hourly weather arrays and the run's
 * extremes and peaks; other routines fill and read them.
 */
#pragma once
#include "state/Types.hpp"

namespace znk {

// Internal loads and hours of use; water heating and appliance groups.
struct BLK5 {
    float AirChg = 0.5f;
    // People, equipment and lights all default to on at 8 and off at 18, one shared span of ten
    // hours.
    float PeopleOn = 8;
    float EQPT = 0.3f;
    float PeopleOff = 18;
    float LIGHTS = 1.5f;
    float EquipOff = 18;
    float LightsOff = 18;
    float EquipOn = 8;
    float LightsOn = 8;
    float PAREA = 100;
    float PBTUH = 230;
    float people = 20;
    float TELOAD = 2046;
    float TLLOAD = 10203;
    float TOLOAD = 4800;

    std::int32_t WHtype = 1;
    float WHef = 0.58f;
    float WHfactor = 1;
    float RAgas = 0, RAelect = 0;
    float DAgas = 0, DAelect = 0;
    float EAelect = 0;
    float RAgasD = 0, RAelectD = 0, DAgasD = 0, DAelectD = 0, EAelectD = 0;
    float RGheatPhr = 0, REheatPhr = 0, DGheatPhr = 0, DEheatPhr = 0, EEheatPhr = 0;
    float TotalDayBTU = 0;
};

// Comfort limits, today's hourly weather, indoor temperature and run extremes.
struct BLK6 {
    float ComfortSpare = 0;
    // The default comfort band runs from 68 to 75, seven degrees wide.
    float COMHI = 75;
    float COMLOW = 68;
    float GndRefl = 0.2f;
    Real<D<24>> satemp;
    Real<D<24>> temp;
    // These three start at -999 rather than at zero like the fields around them.
    float tempin = -999;
    float BalPtNoSun = -999;
    float Final = -999;
    float TlastHR = 0;
    float TempLow = 0;
    std::int32_t Hour = 0, Day = 0, Month = 0;
    float TempHigh = 0;
    std::int32_t HourHi = 0, DayHi = 0, MonthHi = 0;
    float Temperature = 0;
    std::int32_t Hours = 0;
    float PeakCool = 0, PeakHeat = 0;
    std::int32_t MonPkHeat = 0, DayPkHeat = 0, HourPkHeat = 0;
    std::int32_t MonPkCool = 0, DayPkCool = 0, HourPkCool = 0;
    Real<D<24>> temps;
    Real<D<24>> WINDfpm;
    Real<D<29>> DP;
};

}  // namespace znk
