#pragma once
#include "state/Types.hpp"

namespace znk {

// Results table: one column of 80 values per scheme; columns 10-18 keep each
// scheme's own floor and window area for the combinations.
struct BLK16 {
    Real<D<80>, D<19>> Sumary;
    Real<D<9>> SumExtra1, SumExtra2;
};

// Hourly heat gains and losses by item, hour and month.
struct BLK17 {
    Real<D<17>, D<24>, D<12>> Heat;
};

// Design heat loss and gain by envelope item.
struct BLK20 {
    float ASLOSS = 0;
    std::int32_t Max = 0, Min = 0;
    Real<D<27>> HeatLoss, HeatGain;
};

// Hour-by-month arrays the window gains read; nothing fills them, so they
// stay zero and live in zeroed allocations that a run never has to clear.
struct BLK24 {
    ZeroedTable<Real<D<24>, D<12>>> Win24a, Win24b, Win24c, Win24d;
};

// Peaks and bar-chart work.
struct BLK25 {
    Real<D<2>, D<17>> SortHeat;
    Real<D<17>> BarHeat, HeatMax, HeatMin;
    float TotMax = 0, TotMin = 0, BarZero = 0;
    // Peak total gain and loss of the year with their month and hour.
    float PKGAIN = 0, PKLOSS = 0;
    std::int32_t MaxMonth = 1, MaxHour = 1, MinMonth = 1, MinHour = 1;
};

// Building totals of the thermal mass and conductance.
struct BLK26 {
    float Total = 0;
    float TotalSpare = 0;
    float SURFA = 0;
    float CLC = 0;
    float storel = 0;
    // The thermal balance's air changes of the hour just simulated, carried
    // to the next hour; each run starts them from the design's AirChg, which
    // the hours leave as it is.
    float AirChgHour = 0;
};

// Field parser of the weather and text records.
struct BLK27 {
    Int<D<54>> istpos, iendpos;
    Real<D<180>> Test;
    // Zero bytes, not blanks: a name given before any command sets one must
    // still count as a name, or the scheme or combination it names drops out.
    Text24 LibName = Text24::zeros();
    FixedText<250> LINE = FixedText<250>::zeros();
};

// The sun of the current day.
struct BLK30 {
    Real<D<24>> SunAlt, SunAzm;
    Real<D<24>, D<5>> SunInc;
    // First and last hour of the day's computed sun range.
    std::int32_t DayHrFirst = 0, DayHrLast = 0;
    // Solar hours of sunrise and sunset; 9999 when the sun does not cross the horizon.
    float SunRise = 0, SunSet = 0;
};

}  // namespace znk
