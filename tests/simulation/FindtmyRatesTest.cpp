#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simulation/FINDTMY_Steps.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

using RatesTest = KernelFixture;

struct RateCase {
    const char* name;
    std::function<void(RunState&)> setUp;
    float s1, s3;
    int erate, grate;
    float fuel;
};

class RateZones : public KernelFixture, public ::testing::WithParamInterface<RateCase> {
protected:
    void SetUp() override {
        for (int k : {24, 26, 29, 58, 81, 82, 83}) g->nflag(k) = false;
    }
};

TEST_P(RateZones, SetCodesZonesAndFuel) {
    const RateCase& c = GetParam();
    c.setUp(*g);
    FINDTMY_RATES(*g, bool(g->nflag(58)));
    const int id = g->idnum1;
    EXPECT_FLOAT_EQ(g->Strategy(1, id), c.s1);
    EXPECT_FLOAT_EQ(g->Strategy(3, id), c.s3);
    EXPECT_EQ(g->ErateZone, c.erate);
    EXPECT_EQ(g->GrateZone, c.grate);
    EXPECT_FLOAT_EQ(g->FuelType, c.fuel);
    EXPECT_EQ(g->itemy, 42);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateZones,
    ::testing::Values(
        // Residential scheme 1 at an EPW site in zone 12 inside California.
        RateCase{"res_epw_site_zone12",
                 [](RunState& g) {
                     g.idnum1 = 1;
                     g.nflag(58) = true;
                     g.zipcode = -1;
                     g.ceczone = 12;
                     g.FuelType = 7;
                 },
                 3, 3, 10, 1, 0},
        // Residential scheme 4 outside California, location changed, fuel code 7.
        RateCase{"res_outside_location_changed",
                 [](RunState& g) {
                     g.idnum1 = 4;
                     g.nflag(81) = true;
                     g.Strategy(1, 4) = 2;
                     g.Strategy(3, 4) = 7;
                 },
                 5, 5, 10, 1, 1},
        // Residential scheme 1 with a zip code: codes from the zip code's zones.
        RateCase{"res_zip_code_zones",
                 [](RunState& g) {
                     g.idnum1 = 1;
                     g.nflag(58) = true;
                     g.zipcode = 94621;
                     g.ErateZone = -15;
                     g.GrateZone = -5;
                 },
                 3, 3, -15, -5, 0},
        // Residential scheme 1 with both basic rates set keeps the user's codes.
        RateCase{"res_user_rates_kept",
                 [](RunState& g) {
                     g.idnum1 = 1;
                     g.nflag(58) = true;
                     g.nflag(26) = g.nflag(29) = true;
                     g.zipcode = 94621;
                     g.Strategy(1, 1) = 2;
                     g.Strategy(3, 1) = 6;
                 },
                 2, 6, 10, 1, 10},
        // Small-building scheme 5 with gas code 11 outside California: the defaults.
        RateCase{"small_outside_utility_gas",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.idnum1 = 5;
                     g.Strategy(1, 5) = 12;
                     g.Strategy(3, 5) = 11;
                 },
                 15, 15, 36, 15, 0},
        // Small-building codes 11.5 do not decode, 15.5 does.
        RateCase{"small_code_not_whole",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 5;
                     g.Strategy(1, 5) = 11.5f;
                     g.Strategy(3, 5) = 15.5f;
                     g.ErateZone = 7;
                 },
                 11.5f, 15.5f, 7, 15, 1},
        RateCase{"small_code_range",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 5;
                     g.Strategy(1, 5) = 15.5f;
                     g.Strategy(3, 5) = 17;
                 },
                 15.5f, 17, 36, 17, 2},
        // A revised-tariff flag set in a scheme at its place: the codes, zones
        // and fuel stay the place's, in either edition, electric or gas.
        RateCase{"small_revised_electric_keeps_place",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.nflag(82) = true;
                     g.idnum1 = 5;
                     g.Strategy(1, 5) = 12;
                     g.Strategy(3, 5) = 12;
                     g.ErateZone = 33;
                 },
                 12, 12, 33, 12, 0},
        RateCase{"small_revised_gas_keeps_place",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.nflag(83) = true;
                     g.idnum1 = 3;
                     g.Strategy(1, 3) = 14;
                     g.Strategy(3, 3) = 13;
                 },
                 14, 13, 35, 13, 0},
        RateCase{"res_revised_electric_keeps_place",
                 [](RunState& g) {
                     g.nflag(58) = true;
                     g.nflag(82) = true;
                     g.idnum1 = 3;
                     g.Strategy(1, 3) = 4;
                     g.Strategy(3, 3) = 3;
                     g.ErateZone = -1;
                     g.GrateZone = -5;
                 },
                 4, 3, -1, -5, 0},
        RateCase{"res_revised_gas_keeps_place",
                 [](RunState& g) {
                     g.nflag(58) = true;
                     g.nflag(83) = true;
                     g.idnum1 = 3;
                     g.Strategy(1, 3) = 4;
                     g.Strategy(3, 3) = 3;
                     g.ErateZone = -1;
                     g.GrateZone = -5;
                     g.FuelType = 0;
                 },
                 4, 3, -1, -5, 0},
        // The unformatted form's results hold no rate zones: a small-building
        // scheme whose electric code names no zone (5) is priced at its
        // place's, 95814's municipal utility (zone 35), as the other forms'
        // results hold it, not at the built-in location's tiered zone 10.
        RateCase{"small_unformatted_place_zones",
                 [](RunState& g) {
                     g.readmode = 1;
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 3;
                     g.zipcode = 95814;
                     g.ceczone = 12;
                     g.ErateZoneZ = -1;
                     g.Strategy(1, 3) = 5;
                     g.Strategy(3, 3) = 13;
                 },
                 5, 13, 35, 13, 0},
        // Small-building scheme 1 with a zip code in a utility's electric zone.
        RateCase{"small_zip_code_zone",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 1;
                     g.zipcode = 92101;
                     g.ceczone = 7;
                     g.ErateZoneZ = 2;
                 },
                 12, 12, 33, 12, 0},
        RateCase{"small_zip_code_municipal",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 1;
                     g.zipcode = 95814;
                     g.ceczone = 12;
                     g.ErateZoneZ = -1;
                 },
                 14, 13, 35, 13, 0},
        // Climate-zone number 1 given for the location: its table line's
        // utility, whatever codes, zones and fuel the scheme held before.
        RateCase{"small_zone_number_one",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 1;
                     g.zipcode = 1;
                     g.ceczone = 1;
                     g.ErateZoneZ = -16;
                     g.Strategy(1, 1) = 0;
                     g.Strategy(3, 1) = 10;
                     g.ErateZone = 32;
                     g.GrateZone = 10;
                     g.FuelType = 4;
                 },
                 13, 13, 34, 13, 0},
        // An electric zone of no utility: the default tariff.
        RateCase{"small_zip_code_no_utility",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 1;
                     g.zipcode = 93550;
                     g.ceczone = 14;
                     g.ErateZoneZ = 5;
                 },
                 15, 11, 36, 11, 0},
        // Small-building EPW site in zone 12 inside California: the rate zone
        // its code 13 decodes to, as every later run decodes it.
        RateCase{"small_epw_site_zone12",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(58) = true;
                     g.idnum1 = 2;
                     g.zipcode = -1;
                     g.ceczone = 12;
                 },
                 13, 13, 34, 13, 0},
        // Outside California a regenerated scheme takes the default tariffs of
        // its edition, except a rate the user set in the front end.
        RateCase{"small_outside_scheme1_defaults",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.idnum1 = 1;
                     g.Strategy(1, 1) = 12;
                     g.Strategy(3, 1) = 11;
                     g.ErateZone = 33;
                     g.GrateZone = 11;
                 },
                 15, 15, 36, 15, 1},
        RateCase{"small_outside_user_electric_rate_kept",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(26) = true;
                     g.idnum1 = 1;
                     g.Strategy(1, 1) = 12;
                     g.Strategy(3, 1) = 11;
                     g.ErateZone = 33;
                     g.GrateZone = 11;
                 },
                 12, 15, 33, 15, 1},
        // Both basic rates set: decoded; a utility's gas outside California falls back to the defaults.
        RateCase{"small_outside_user_utility_gas",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(26) = g.nflag(29) = true;
                     g.idnum1 = 1;
                     g.Strategy(1, 1) = 12;
                     g.Strategy(3, 1) = 11;
                 },
                 15, 15, 36, 15, 0},
        RateCase{"small_outside_user_propane",
                 [](RunState& g) {
                     g.nflag(24) = true;
                     g.nflag(26) = g.nflag(29) = true;
                     g.idnum1 = 1;
                     g.Strategy(1, 1) = 12;
                     g.Strategy(3, 1) = 17;
                 },
                 12, 17, 33, 17, 2},
        RateCase{"res_outside_scheme1_defaults",
                 [](RunState& g) {
                     g.idnum1 = 1;
                     g.Strategy(1, 1) = 2;
                     g.Strategy(3, 1) = 2;
                     g.ErateZone = 2;
                     g.GrateZone = 4;
                 },
                 5, 5, 10, 1, 1},
        RateCase{"res_outside_user_rates_kept",
                 [](RunState& g) {
                     g.idnum1 = 1;
                     g.nflag(26) = g.nflag(29) = true;
                     g.Strategy(1, 1) = 2;
                     g.Strategy(3, 1) = 6;
                     g.ErateZone = 2;
                     g.GrateZone = 4;
                 },
                 2, 6, 2, 4, 10}),
    [](const auto& p) { return std::string(p.param.name); });

// A scheme moved to an EPW site in each climate zone, with the rate zones of
// the place it ran at before, then run again unchanged (the flag cleared, as
// the run stores it): both runs take the same codes and zones. In the
// small-building edition the zone is what the table's code decodes to (11 to
// 32, 12 to 33, 13 to 34); in the residential edition the built-in
// location's, electric 10 and gas 1, whatever zip code came before.
TEST_F(RatesTest, AnEpwSitePricesAlikeOnEveryRunInEveryZoneWhereverItRanBefore) {
    struct Before {
        int erate, grate;
    };
    const Before places[] = {{-1, -4}, {1, 2}, {12, 1}, {-15, -5}};
    for (bool small : {false, true}) {
        for (int zone = 1; zone <= 16; ++zone) {
            for (const Before& b : places) {
                SCOPED_TRACE(std::string(small ? "small building" : "residential") + ", zone " +
                             std::to_string(zone) + ", held zones " + std::to_string(b.erate) + "/" +
                             std::to_string(b.grate));
                for (int k : {26, 29, 82, 83}) g->nflag(k) = false;
                g->nflag(24) = small;
                g->nflag(58) = true;
                g->nflag(81) = true;
                g->idnum1 = 3;
                g->zipcode = -1;
                g->ceczone = zone;
                g->ErateZone = small ? 35 : b.erate;
                g->GrateZone = small ? 13 : b.grate;
                g->Strategy(1, 3) = small ? 14 : 4;
                g->Strategy(3, 3) = small ? 13 : 3;
                FINDTMY_RATES(*g, bool(g->nflag(58)));
                const float s1 = g->Strategy(1, 3), s3 = g->Strategy(3, 3), fuel = g->FuelType;
                const int erate = g->ErateZone, grate = g->GrateZone;
                if (small) {
                    EXPECT_EQ(erate, 21 + int(s1));
                    EXPECT_EQ(grate, int(s3));
                } else {
                    EXPECT_EQ(erate, 10);
                    EXPECT_EQ(grate, 1);
                }
                g->nflag(81) = false;
                FINDTMY_RATES(*g, bool(g->nflag(58)));
                EXPECT_EQ(g->Strategy(1, 3), s1);
                EXPECT_EQ(g->Strategy(3, 3), s3);
                EXPECT_EQ(g->ErateZone, erate);
                EXPECT_EQ(g->GrateZone, grate);
                EXPECT_EQ(g->FuelType, fuel);
            }
        }
    }
}

// A revised tariff holds its own rate zone, the form of its bill, and keeps
// it at an EPW site on every run; a move replaces it with the built-in ones.
TEST_F(RatesTest, AnEpwSiteKeepsTheZoneOfARevisedTariffUntilItMoves) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "not moved");
        for (int k : {24, 26, 29}) g->nflag(k) = false;
        g->nflag(58) = true;
        g->nflag(81) = moved;
        g->nflag(82) = g->nflag(83) = true;
        g->idnum1 = 3;
        g->zipcode = -1;
        g->ceczone = 12;
        g->ErateZone = -1;
        g->GrateZone = -4;
        g->Strategy(1, 3) = 4;
        g->Strategy(3, 3) = 3;
        FINDTMY_RATES(*g, bool(g->nflag(58)));
        EXPECT_EQ(g->ErateZone, moved ? 10 : -1);
        EXPECT_EQ(g->GrateZone, moved ? 1 : -4);
    }
}

TEST_F(RatesTest, NoSchemeColumnOnlyMarksTheStep) {
    g->idnum1 = 12;
    const int before = g->ErateZone;
    FINDTMY_RATES(*g, bool(g->nflag(58)));
    EXPECT_EQ(g->ErateZone, before);
    EXPECT_EQ(g->itemy, 42);
}

}  // namespace
}  // namespace znk::test
