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
    FINDTMY_RATES(*g);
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

TEST_F(RatesTest, NoSchemeColumnOnlyMarksTheStep) {
    g->idnum1 = 12;
    const int before = g->ErateZone;
    FINDTMY_RATES(*g);
    EXPECT_EQ(g->ErateZone, before);
    EXPECT_EQ(g->itemy, 42);
}

}  // namespace
}  // namespace znk::test
