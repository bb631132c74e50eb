#pragma once
// The scheme results file, field by field in file order, shared by its writer
// (KEEP1) and its reader (FIND1). Block 0 is the original body; blocks 3-11
// were appended one revision at a time, and a reader stops at the first block
// the file's revision does not reach.
//
// The hour-by-month tables that a combination of schemes adds up, or weights
// by floor area, are moved through a table set of type T: the state itself
// when writing or reading a single scheme, scratch tables (ResultsTables) when
// a member's values are to be added in. Everything else goes to the state.
#include <cstdint>

#include "io/IoStream.hpp"
#include "state/RunState.hpp"

namespace znk {

namespace schemeresults {
constexpr int kFileType = 3;
constexpr int kRevision = 11;
constexpr std::int32_t kPayload = 46952;  // bytes after the header in the binary form
constexpr int kFirstAppended = 3;
constexpr int kLastBlock = 11;
}  // namespace schemeresults

// Suffix of a results file in a form (1 unformatted, 2 formatted, 3 binary).
std::string_view schemeResultsSuffix(int form);

struct ResultsTables {
    Real<D<17>, D<24>, D<12>> Heat;
    HourMonth STORED, AirVol, HVACLD, KWHRFA, CostFuel, CostEl;
    HourMonth WHener, EQkwhr, EQfuel;
    HourMonth IAtemp, PV, SHW, SiteKWHR, TotalCO2;
    HourMonth IAvel, EffTemp, WindVel;
    Real<D<24>, D<12>> TempKWHR;
    Real<D<24>, D<17>> TempFUEL;
};

namespace detail {
void resultsRest0(IoStream& s, RunState& g);
void resultsBlock3(IoStream& s, RunState& g);
void resultsBlock4(IoStream& s, RunState& g);
void resultsBlock5(IoStream& s, RunState& g);
void resultsBlock9(IoStream& s, RunState& g);
void resultsBlock10(IoStream& s, RunState& g);
}  // namespace detail

// The hourly table of block 0: per hour of each month's day, one group of the
// 17 load items and one of the 7 further values. It is all the unformatted form holds.
template <class T>
void resultsHourly(IoStream& s, RunState& g, T& t) {
    for (int m = 1; m <= 12; ++m) {
        for (int h = 1; h <= 24; ++h) {
            s.record([&] {
                for (int i = 1; i <= 17; ++i) s.real(t.Heat(i, h, m));
            });
            s.record([&] {
                s.real(g.oatemp(h, m));
                for (HourMonth* a : {&t.STORED, &t.AirVol, &t.HVACLD, &t.KWHRFA, &t.CostFuel, &t.CostEl}) {
                    s.real((*a)(h, m));
                }
            });
        }
    }
}

// Block n after the hourly table: the rest of block 0, or an appended block 3-11.
template <class T>
void resultsBlock(IoStream& s, int block, RunState& g, T& t) {
    switch (block) {
    case 0: detail::resultsRest0(s, g); break;
    case 3: detail::resultsBlock3(s, g); break;
    case 4: detail::resultsBlock4(s, g); break;
    case 5: detail::resultsBlock5(s, g); break;
    case 6:
        for (HourMonth* a : {&t.WHener, &t.EQkwhr, &t.EQfuel}) s.reals(*a);
        break;
    case 7:
        for (HourMonth* a : {&t.IAtemp, &t.PV, &t.SHW, &t.SiteKWHR, &t.TotalCO2}) s.reals(*a);
        break;
    case 8:
        for (HourMonth* a : {&t.IAvel, &t.EffTemp, &t.WindVel}) s.reals(*a);
        break;
    case 9: detail::resultsBlock9(s, g); break;
    case 10: detail::resultsBlock10(s, g); break;
    case 11:
        s.reals(t.TempKWHR);
        for (int m = 1; m <= 12; ++m) {
            for (int h = 1; h <= 24; ++h) s.real(t.TempFUEL(h, m));
        }
        break;
    default: break;
    }
}

}  // namespace znk
