/*
 * Plain data blocks: BLK7 holds site and climate defaults, BLK10 the 96 run flags with their
 * starting pattern, and BLK13 the month names and day counts.
 */
#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Site and climate data; most of it comes from the weather file.
struct BLK7 {
    std::int32_t TMzoneI = 0;
    float TMzoneF = 0;
    float desmax = 93;
    float desmin = 37;
    float HDD = 1399;
    float slat = 34;
    float slon = 0;
    float Altitude = 0;
    // Monthly defaults, January first; Tmax stays above tmin in every month, by 18 in January and
    // 20 in July and August.
    Real<D<12>> Tmax{65, 66, 69, 71, 74, 77, 83, 83, 82, 77, 73, 68};
    Real<D<12>> tmin{47, 48, 50, 53, 56, 59, 63, 63, 61, 57, 52, 49};
    FixedText<12> ClimateFileName = FixedText<12>::zeros();
    std::int32_t fieldcode = 0;
    Real<D<433>> TempDailyAvg;
    Real<D<13>, D<18>> GroundTemp = builtin::groundTemp();
    std::int32_t TempLine = 0;
    float TnoHeat = 0;
};

// Run flags: nflag(k) is byte k.
struct BLK10 {
    Flags<D<96>> nflag = initialFlags();

    static Flags<D<96>> initialFlags() {
        Flags<D<96>> f;
        // Flags 1 to 17 and the five listed below start true, 22 flags in all.
        for (int k = 1; k <= 17; ++k) f(k) = true;
        for (int k : {23, 29, 37, 38, 60}) f(k) = true;
        return f;
    }
};

// Month names and days per month.
struct BLK13 {
    Texts<4, D<13>> MonAbbr{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "TOT"};
    Texts<12, D<13>> MonName{"JANUARY", "FEBRUARY",  "MARCH",   "APRIL",    "MAY",      "JUNE",  "JULY",
                             "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER", "ANNUAL"};
    // Entries 1 to 12 sum to 365, the value in entry 13, which lines up with TOT and ANNUAL;
    // February is set to 28 here.
    Int<D<20>> ndays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 365};
};

}  // namespace znk
