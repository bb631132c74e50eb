// A climate-zone number given in place of a zip code, on the weather
// directory the kernel ships: the run takes that zone's weather file and rate
// zones, and the user's number stays in the design record.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "files/ZIPCODE.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

// The rate zones of the zone's own zip codes: the first line of the shipped
// table for a real zip code (above 99) in that zone.
bool zoneRates(int zone, int& elec, int& gas) {
    std::istringstream in(test::readFile(kShipped / "zipcodes.sce"));
    for (std::string line; std::getline(in, line);) {
        ZipLine z;
        if (readZipLine(line, z) == 7 && z.zip > 99 && z.zone == zone) {
            elec = z.elecZone;
            gas = z.gasZone;
            return true;
        }
    }
    return false;
}

class ZoneNumberLocation : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        fs::copy_file(kShipped / "zipcodes.sce", dir / "zipcodes.sce");
        for (int z = 1; z <= 16; ++z) {
            const std::string name = "zone" + std::to_string(z) + ".txh";
            fs::copy_file(kShipped / name, dir / name);
        }
    }
};

TEST_F(ZoneNumberLocation, RunsOnTheZonesWeatherAndRatesAndKeepsTheNumber) {
    for (int zone : {12, 1, 16}) {
        SCOPED_TRACE(zone);
        int elec = 0, gas = 0;
        ASSERT_TRUE(zoneRates(zone, elec, gas));
        // Scheme 3, a copy of scheme 1, at the zone number the user entered:
        // a new location, which the run looks up.
        edit([&](RunState& s) {
            s.idnum1 = 1;
            FIND2(s);
            copySchemeOne(s, 3, "ZONE NUMBER");
            s.Strategy(2, 3) = 50;
            s.Strategy(4, 3) = float(zone);
            s.zipcode = float(zone);
            s.nflag(37) = true;
            s.nflag(81) = true;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 10;
        });
        auto r = freshState();
        ASSERT_EQ(ZNKMAIN(*r, args({"-t"})), 0);
        const std::string trace = test::readFile(dir / "zntrace3.txt");
        EXPECT_NE(trace.find("FINDTMY weather file zone" + std::to_string(zone) + ".txh"), std::string::npos);
        EXPECT_EQ(trace.find("ceczone invalid"), std::string::npos) << "the default location was taken";

        auto back = readBack();
        EXPECT_EQ(back->Strategy(4, 3), float(zone));
        auto results = freshState();
        results->Strategy = back->Strategy;
        results->idnum1 = 3;
        FIND1(*results);
        EXPECT_EQ(results->zipcode, float(zone));
        EXPECT_EQ(results->ceczone, zone);
        EXPECT_EQ(results->ErateZone, elec);
        EXPECT_EQ(results->GrateZone, gas);
        EXPECT_GT(back->Sumary(25, 3), 0.0f) << "the scheme was simulated";
    }
}

}  // namespace
}  // namespace znk
