#pragma once
// Shared pieces of the envelope tests: a plain one-storey house and a small
// office set straight into the working values, the expected values of a case
// as (array, item, hand-worked value), and the checks every scheme must pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/RunState.hpp"

namespace znk::test {

// Row is a design-record row of the current scheme.
enum class Item { Uval, Tmlag, Decr, Area, percnt, Rval, absorb, lnth, wdth, thck, nelmnt, dnst, Row };

struct Want {
    Item a;
    int k;
    double value;
};

inline const char* nameOf(Item a) {
    switch (a) {
    case Item::Uval: return "Uval";
    case Item::Tmlag: return "Tmlag";
    case Item::Decr: return "Decr";
    case Item::Area: return "Area";
    case Item::percnt: return "percnt";
    case Item::Rval: return "Rval";
    case Item::absorb: return "absorb";
    case Item::lnth: return "lnth";
    case Item::wdth: return "wdth";
    case Item::thck: return "thck";
    case Item::nelmnt: return "nelmnt";
    case Item::dnst: return "dnst";
    case Item::Row: return "Strategy";
    }
    return "?";
}

inline float valueOf(const RunState& g, Item a, int k) {
    switch (a) {
    case Item::Uval: return g.Uval(k);
    case Item::Tmlag: return g.Tmlag(k);
    case Item::Decr: return g.Decr(k);
    case Item::Area: return g.Area(k);
    case Item::percnt: return g.percnt(k);
    case Item::Rval: return g.Rval(k);
    case Item::absorb: return g.absorb(k);
    case Item::lnth: return g.lnth(k);
    case Item::wdth: return g.wdth(k);
    case Item::thck: return g.thck(k);
    case Item::nelmnt: return g.nelmnt(k);
    case Item::dnst: return g.dnst(k);
    case Item::Row: return g.Strategy(k, g.idnum1);
    }
    return 0;
}

// Single-precision results against double hand arithmetic: a few units in the
// last place of a float, never a digit of the value.
inline void expectValues(const RunState& g, const std::vector<Want>& wants) {
    for (const Want& w : wants) {
        const double got = valueOf(g, w.a, w.k);
        const double tol = 2e-5 * std::max(1.0, std::fabs(w.value)) + 1e-7;
        EXPECT_NEAR(got, w.value, tol) << nameOf(w.a) << "(" << w.k << ")";
    }
}

// A one-storey house 40 x 40 ft of 1600 sq ft, 8 ft ceilings, with its raised
// floor (1600 sq ft) and perimeter (160 ft) as the scheme input file gives them.
inline void residentialHouse(RunState& g, int scheme, int zone) {
    g.idnum1 = scheme;
    g.ceczone = zone;
    g.ntype = 19;
    g.nflag(24) = false;
    g.nflag(9) = false;
    g.nflag(46) = false;
    g.AreaT = 1600;
    g.floors = 1;
    g.ewdim = 40;
    g.nsdim = 40;
    g.FLtoCE = 8;
    g.FLtoFL = 9;
    g.slat = 34;
    g.rSlope = 0;
    g.Area(11) = 1600;
    g.Area(12) = 160;
    g.percnt(11) = 100;
    auto S = [&](int r) -> float& { return g.Strategy(r, scheme); };
    S(7) = 1;
    S(9) = 1;
    S(11) = 2015;
    S(30) = 5;
    S(31) = 1;
    S(32) = 3;
    S(33) = 2;
    S(35) = 5;
    S(49) = 2;
}

// Insulation, wall, roof and floor codes of the current scheme.
inline void setCodes(RunState& g, float S30, float S31, float S32, float S33) {
    g.Strategy(30, g.idnum1) = S30;
    g.Strategy(31, g.idnum1) = S31;
    g.Strategy(32, g.idnum1) = S32;
    g.Strategy(33, g.idnum1) = S33;
}

// The same plan as a one-storey office of the small-building edition.
inline void smallOffice(RunState& g, int scheme, int zone) {
    residentialHouse(g, scheme, zone);
    g.ntype = 7;
    g.nflag(24) = true;
    auto S = [&](int r) -> float& { return g.Strategy(r, scheme); };
    S(30) = 5;
    S(31) = 27;
    S(32) = 2;
    S(33) = 2;
    S(49) = 2;
}

inline bool finite(float v) { return std::isfinite(v); }

// No envelope item or mass element holds NaN or infinity.
inline void expectAllFinite(const RunState& g) {
    for (int k = 1; k <= 27; ++k) {
        EXPECT_TRUE(finite(g.Area(k))) << "Area(" << k << ")";
        EXPECT_TRUE(finite(g.percnt(k))) << "percnt(" << k << ")";
        EXPECT_TRUE(finite(g.Uval(k))) << "Uval(" << k << ")";
        EXPECT_TRUE(finite(g.Rval(k))) << "Rval(" << k << ")";
    }
    for (int k = 1; k <= 13; ++k) {
        EXPECT_TRUE(finite(g.absorb(k)) && finite(g.Decr(k)) && finite(g.Tmlag(k)) && finite(g.SC(k)) &&
                    finite(g.HsubO(k)))
            << "item " << k;
    }
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(finite(g.lnth(k)) && finite(g.wdth(k)) && finite(g.thck(k)) && finite(g.nelmnt(k)) &&
                    finite(g.dnst(k)) && finite(g.spht(k)) && finite(g.cndt(k)) && finite(g.TatDHC(k)))
            << "mass element " << k;
    }
    for (float v : {g.RinsCeil, g.RcavityC, g.RframingC, g.RshelRoof, g.AtticR, g.Remitt, g.rSlope})
        EXPECT_TRUE(finite(v));
}

// Every mass element in use is one of the ten materials with that material's
// properties; an element not in use is empty.
inline void expectMassFromMaterialTable(const RunState& g, std::vector<int> slots = {1, 2, 3, 4}) {
    for (int k : slots) {
        SCOPED_TRACE("mass element " + std::to_string(k));
        const bool used = g.lnth(k) * g.wdth(k) * g.thck(k) * g.nelmnt(k) > 0;
        if (!used) {
            EXPECT_EQ(g.dnst(k), 0);
            EXPECT_TRUE(g.massmat(1, k) == "" && g.massmat(2, k) == "");
            continue;
        }
        int found = 0;
        for (int j = 1; j <= 10; ++j)
            if (g.massmat(1, k) == g.MTAVAL(1, j) && g.massmat(2, k) == g.MTAVAL(2, j)) found = j;
        ASSERT_GT(found, 0) << std::string(g.massmat(1, k).view()) << std::string(g.massmat(2, k).view());
        EXPECT_EQ(g.dnst(k), g.MTdnst(found));
        EXPECT_EQ(g.spht(k), g.MTspht(found));
        EXPECT_EQ(g.cndt(k), g.MTcndt(found));
        EXPECT_LE(g.thck(k), g.TatDHC(k));
    }
}

}  // namespace znk::test
