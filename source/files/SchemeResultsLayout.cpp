/*
 * Defines the non-template blocks of the scheme results file, which the header's resultsBlock
 * dispatches to. Each function is the single field list for its block, used by both writer and
 * reader, so its call order is the file order: reordering or inserting a field shifts every later
 * value in existing files. Everything here moves through the RunState directly; only the template
 * blocks use a table set.
 */
#include "files/SchemeResultsLayout.hpp"

#include "files/SchemeInputLayout.hpp"

namespace znk {

// Form 1 gives ".het", 2 gives "f.het", and any other value, 3 included, gives "b.het".
std::string_view schemeResultsSuffix(int form) { return form == 1 ? ".het" : form == 2 ? "f.het" : "b.het"; }

namespace detail {

namespace {

// Fields go to the stream in the initializer list's order, which is why each list here must match
// the file.
void ints(IoStream& s, std::initializer_list<std::int32_t*> values) {
    for (std::int32_t* v : values) s.int4(*v);
}

// The code tables ride along for the front end; the kernel has its own.
float zoneWallValue(RunState& g, int row) {
    // A zone outside 1-16 yields 0 rather than indexing CECnr out of range; for example, ceczone 0
    // writes 0 for each row.
    if (g.ceczone < 1 || g.ceczone > 16) return 0;
    return g.CECnr(row, g.ceczone);
}

}  // namespace

void resultsRest0(IoStream& s, RunState& g) {
    // 17 groups of five reals, 85 values, interleaved per item rather than as whole arrays.
    for (int i = 1; i <= 17; ++i) {
        realList(s, {&g.SortHeat(1, i), &g.SortHeat(2, i), &g.BarHeat(i), &g.HeatMax(i), &g.HeatMin(i)});
    }
    realList(s, {&g.TotMax, &g.TotMin, &g.BarZero});
    s.real(g.zipcode);
    ints(s, {&g.ceczone, &g.GasYear, &g.ZipAux, &g.GrateZone});
    realList(s, {&g.GasBase, &g.GasOver, &g.GasSpare1, &g.GasSpare2, &g.GasBaseS, &g.GasOverS, &g.GasSpare3,
                 &g.GCustomChg, &g.GasFactor});
    ints(s, {&g.GwinMon1, &g.GwinMon2});
    realList(s, {&g.FuelBTU, &g.GBaseW});
    s.int4(g.GDaysW);
    realList(s, {&g.GChargW, &g.GThermW, &g.GCostW, &g.GThermWaB, &g.GCostWaB, &g.GBaseS});
    s.int4(g.GDaysS);
    realList(s, {&g.GChargS, &g.GThermS, &g.GCostS, &g.GThermSaB, &g.GCostSaB});
    // The spare slot only holds its place in the layout; a value read into the local is dropped.
    float spare = 0;
    s.real(spare);
    ints(s, {&g.EYear, &g.ErateZone, &g.EwinMon1, &g.EwinMon2});
    realList(s, {&g.ErateT1, &g.ErateT2, &g.EMeterDay, &g.ElecSpare1, &g.ElecSpare2, &g.EtarF10, &g.EMinDay,
                 &g.ElecSpare3, &g.EAdder, &g.EBase2S, &g.EBase2W, &g.EGtotal, &g.ElecSpare4, &g.EBaseW});
    s.int4(g.eDaysW);
    realList(s, {&g.EChargW, &g.EkwhW, &g.ECostW, &g.EkwhWaB, &g.ECostWaB, &g.EBaseS});
    s.int4(g.eDaysS);
    realList(s, {&g.EChargS, &g.EkwhS, &g.ECostS, &g.EkwhSaB, &g.ECostSaB});
}

void resultsBlock3(IoStream& s, RunState& g) {
    realList(s, {&g.ErateT3, &g.ErateT4, &g.ErateT5, &g.EkwhWT3, &g.EkwhWT4, &g.EkwhWT5, &g.EkwhST3, &g.EkwhST4,
                 &g.EkwhST5, &g.ECostWT3, &g.ECostWT4, &g.ECostWT5, &g.ECostST3, &g.ECostST4, &g.EcostST5});
}

void resultsBlock4(IoStream& s, RunState& g) {
    ints(s, {&g.gs_numschemes, &g.gs_numattrs, &g.gs_opt1, &g.gs_opt2, &g.gs_opt3, &g.gs_page});
    for (int i = 1; i <= 9; ++i) {
        ints(s, {&g.gs_style(i), &g.gs_schemes(i)});
        for (int p = 1; p <= 15; ++p) s.int4(g.gs_pagesch(i, p));
    }
    for (int a = 1; a <= 17; ++a) {
        // The kernel keeps its own attribute codes; the stored ones are dropped.
        std::int32_t attr = g.gs_attrs(a);
        s.int4(attr);
        for (int p = 1; p <= 15; ++p) s.int4(g.gs_pageattr(a, p));
    }
    for (int i = 1; i <= 9; ++i) {
        // 9 by 17 reals, the first index outermost, 153 values.
        for (int a = 1; a <= 17; ++a) s.real(g.gs_values(i, a));
    }
}

void resultsBlock5(IoStream& s, RunState& g) {
    realList(s, {&g.FuelType, &g.PropPrice, &g.OilPrice, &g.ErateWT1, &g.ErateWT2, &g.ErateWT3, &g.EAddS1, &g.EAddS2,
                 &g.EAddS3, &g.EAddS4, &g.EAddS5, &g.EAddW1, &g.EAddW2, &g.EAddW3, &g.EAddW4, &g.EAddW5});
}

void resultsBlock9(IoStream& s, RunState& g) {
    realList(s, {&g.TouSpare1, &g.TouCostW2, &g.TouCostW3, &g.TouCostW4, &g.TouSpare2, &g.TouCostS2, &g.TouCostS3,
                 &g.TouCostS4, &g.TouCostTot, &g.TouSpare3, &g.TouKwhW2, &g.TouKwhW3, &g.TouKwhW4, &g.TouKwhS2,
                 &g.TouKwhS3, &g.TouKwhS4});
}

void resultsBlock10(IoStream& s, RunState& g) {
    // Written for the front end only; a reader drops all of it.
    for (int t = 1; t <= 20; ++t) {
        for (int i = 1; i <= 14; ++i) {
            // On reading, v receives the stored value and is then discarded, so state is
            // untouched; 20 by 14 is 280 reals.
            float v = s.reading() ? 0.0f : g.DVALUEnr(i, t);
            s.real(v);
        }
    }
    // Rows are kept in this order, not ascending, because the file holds them in this order.
    for (int row : {36, 37, 33, 38, 2}) {
        float v = s.reading() ? 0.0f : zoneWallValue(g, row);
        s.real(v);
    }
    // 15 zero reals pad out the block; on reading they are consumed and discarded.
    for (int k = 0; k < 15; ++k) {
        float v = 0;
        s.real(v);
    }
}

}  // namespace detail

}  // namespace znk
