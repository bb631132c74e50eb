// What a whole year's run of the kernel program leaves for the user: bills,
// performance and emission rows, the CSV report, and the part photovoltaics
// play in the bills. Each run is the real program on a real weather file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

// Fields of one CSV record as a standard reader splits them: commas
// separate, a quoted field may hold commas, and "" inside quotes is one quote.
std::vector<std::string> csvRecord(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                out.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    EXPECT_FALSE(quoted) << "unbalanced quotes: " << line;
    return out;
}

double number(const std::string& field) {
    std::size_t used = 0;
    const double v = std::stod(field, &used);
    EXPECT_EQ(field.find_first_not_of(' ', used), std::string::npos) << "not a number: '" << field << "'";
    return v;
}

std::string trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class YearResults : public test::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        fs::copy_file(fs::path(ZNK_SHARED_DATA) / "weather" / "zones" / kWeather, dir / kWeather);
    }
    // Makes the scheme current for a whole year on the zone's weather; a
    // scheme above 2 starts as a copy of scheme 1.
    void yearOf(int scheme, const std::function<void(RunState&)>& more = {}) {
        edit([&](RunState& s) {
            if (scheme != 1) {
                for (int r = 1; r <= 310; ++r) s.Strategy(r, scheme) = s.Strategy(r, 1);
                s.SchemeName(scheme) = "SCHEME " + std::to_string(scheme);
            }
            s.idnum1 = scheme;
            s.Strategy(4, scheme) = -1;  // a site with its own weather file
            s.nflag(37) = false;
            s.nflag(38) = true;
            s.TMYMON = 0;
            s.TMYDAY = 0;
            s.ClimateFileName = kWeather;
            if (more) more(s);
            if (scheme == 1) KEEP2(s, 1);
        });
    }
    test::ProgramResult kernel() {
        return test::runProgram({ZNK_KERNEL_EXE, dir.str(), dir.str(), dir.str(), "-t"}, 120);
    }
    static constexpr const char* kWeather = "CZ12.epw";
};

TEST_F(YearResults, DefaultProjectFillsBillsPerformanceAndEmissions) {
    yearOf(1);
    auto r = kernel();
    ASSERT_EQ(r.status, 0) << r.output;
    auto back = readBack();
    auto row = [&](int k) { return back->Sumary(k, 1); };
    EXPECT_EQ(row(48), 365.0f);

    // Bills: an all-electric-and-gas house in Sacramento's zone pays for both,
    // and the total is their sum.
    EXPECT_GT(row(36), 0.0f) << "electricity bill";
    EXPECT_GT(row(35), 0.0f) << "fuel bill";
    EXPECT_NEAR(row(37), row(35) + row(36), 0.01f);
    EXPECT_GT(row(25), 0.0f) << "electricity kWh";
    EXPECT_GT(row(66), 0.0f) << "fuel therms";

    // Performance and emission rows: every one finite and non-zero (the
    // photovoltaic ones aside: this house has none).
    struct Row { int k; const char* what; };
    const Row rows[] = {{38, "site energy per area"},  {39, "source energy per area"}, {59, "gross energy kWh"},
                        {60, "site kWh per area"},     {78, "site energy kWh"},        {41, "NOx"},
                        {42, "SOx"},                   {45, "CO"},                     {46, "particulates"},
                        {47, "CO2 on site"},           {61, "CO2 at the source"}};
    for (const Row& x : rows) {
        SCOPED_TRACE(x.what);
        EXPECT_TRUE(std::isfinite(row(x.k)));
        EXPECT_NE(row(x.k), 0.0f) << "row " << x.k;
    }
    // Site energy per area is the year's kWh and therms in kBtu over the floor area.
    EXPECT_NEAR(row(38), (3.412f * row(25) + 100 * row(66)) / row(1), 0.001f * std::fabs(row(38)));
}

TEST_F(YearResults, CsvReportParsesAndHoldsTheRunsHourByMonthTables) {
    yearOf(1);
    auto r = kernel();
    ASSERT_EQ(r.status, 0) << r.output;
    auto back = readBack();
    back->idnum1 = 1;
    FIND1(*back);
    const RunState& s = *back;

    std::istringstream csv(test::readFile(dir / "scheme1.csv"));
    std::string line;
    int month = 0, loadRows = 0, energyRows = 0;
    while (std::getline(csv, line)) {
        const auto f = csvRecord(line);
        if (f[0] == "Hour" && f.size() > 17 && f[17] == "TOTAL") {
            ++month;
            ASSERT_LE(month, 12);
            const std::vector<std::string> want{"Hour", "South", "West", "North", "East", "Skylit", "South",
                                                "West", "North", "East", "Roof", "Floor", "Slab", "Lights",
                                                "Equip", "Occup", "Vent/Inf", "TOTAL"};
            EXPECT_EQ(f, want);
            std::getline(csv, line);  // units
            for (int h = 1; h <= 24; ++h) {
                ASSERT_TRUE(std::getline(csv, line));
                const auto v = csvRecord(line);
                ASSERT_GE(v.size(), 18u) << line;
                EXPECT_EQ(number(v[0]), h);
                for (int i = 1; i <= 17; ++i)
                    EXPECT_NEAR(number(v[std::size_t(i)]), s.Heat(i, h, month), 0.51)
                        << "month " << month << " hour " << h << " item " << i;
                ++loadRows;
            }
        } else if (trim(f[0]) == "Hour" && f.size() > 1 && f[1] == "Out") {
            ASSERT_GE(month, 1);
            std::getline(csv, line);  // units
            for (int h = 1; h <= 24; ++h) {
                ASSERT_TRUE(std::getline(csv, line));
                const auto v = csvRecord(line);
                ASSERT_EQ(v.size(), 18u) << line;
                const int m = month;
                const double heating = s.HVACLD(h, m) < 0 ? s.HVACLD(h, m) / 1000 : 0;
                const double cooling = s.STORED(h, m) > 0 ? s.STORED(h, m) / 1000 : 0;
                // Value, and half the last printed digit.
                const std::pair<double, double> want[17] = {
                    {s.oatemp(h, m), 0.51},        {s.IAtemp(h, m), 0.51},
                    {s.AirVol(h, m), 0.006},       {heating, 0.006},
                    {cooling, 0.006},              {s.Heat(13, h, m) / 3412, 0.006},
                    {s.KWHRFA(h, m), 0.006},       {s.EQkwhr(h, m), 0.006},
                    {s.EQfuel(h, m) / 1000, 0.006}, {s.PV(h, m), 0.006},
                    {s.SHW(h, m) / 1000, 0.006},   {s.WHener(h, m) / 1000, 0.006},
                    {s.CostEl(h, m), 0.006},       {s.CostFuel(h, m), 0.006},
                    {s.CostEl(h, m) + s.CostFuel(h, m), 0.006}, {s.SiteKWHR(h, m), 0.006},
                    {s.TotalCO2(h, m), 0.51}};
                EXPECT_EQ(number(v[0]), h);
                for (int k = 0; k < 17; ++k)
                    EXPECT_NEAR(number(v[std::size_t(k + 1)]), want[k].first, want[k].second)
                        << "month " << m << " hour " << h << " column " << k + 1;
                ++energyRows;
            }
        }
    }
    EXPECT_EQ(loadRows, 12 * 24);
    EXPECT_EQ(energyRows, 12 * 24);
    // The tables are a real year's: July afternoons warmer than January's.
    EXPECT_GT(s.oatemp(15, 7), s.oatemp(15, 1) + 20);
}

// A scheme with a photovoltaic system pays less for electricity than the same
// scheme without, by the PV output at prices between the tariff's cheapest
// and dearest kWh; a system with no module ends the run in error with every
// result cleared.
TEST_F(YearResults, PhotovoltaicOutputReachesTheBillsAndAFailingSystemEndsInError) {
    struct Case {
        const char* name;
        float qty;   // modules; -k: the example system of 5k modules
        int panel;   // module row; 0: none chosen
    };
    const Case cases[] = {{"no PV", 0, -1}, {"example system of 20 modules", -4, -1}, {"no module", 10, 0}};
    float bill[3] = {}, kwh[3] = {}, pv[3] = {};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(cases[c].name);
        yearOf(3, [&](RunState& s) {
            s.sQty(1) = cases[c].qty;
            s.sPANEL(1) = cases[c].panel;
            s.sCONTROL(1) = -1;
            s.Strategy(50, 3) = cases[c].qty == 0 ? 0.0f : cases[c].qty;
        });
        fs::remove(dir / "zntrace3.txt");
        auto r = kernel();
        auto back = readBack();
        const std::string trace = test::readFile(dir / "zntrace3.txt");
        if (c == 2) {
            EXPECT_NE(trace.find("nflag(54)=F; PVCALC or SDHWCALC did not run correctly"), std::string::npos);
            EXPECT_NE(trace.find("Fatal Error all values set to 0.0"), std::string::npos);
            for (int k = 20; k <= 79; ++k) EXPECT_EQ(back->Sumary(k, 3), 0.0f) << "row " << k;
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(trace.find("Fatal Error"), std::string::npos);
        bill[c] = back->Sumary(57, 3);
        kwh[c] = back->Sumary(25, 3);
        pv[c] = back->Sumary(70, 3);
        // The net bill is the gross one less the output's worth, and the
        // year's output is the hourly table summed over every day.
        EXPECT_NEAR(bill[c], back->Sumary(36, 3) - back->Sumary(55, 3), 0.01f);
        back->idnum1 = 3;
        FIND1(*back);
        double year = 0;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) year += back->ndays(m) * double(back->PV(h, m));
        EXPECT_NEAR(year, pv[c], 0.002 * pv[c] + 0.01);
    }
    EXPECT_EQ(pv[0], 0.0f);
    // Twenty of the example's 210 W modules (4.2 kW) tilted at the latitude
    // in the Central Valley: 1,300 to 2,000 kWh a year per kW.
    EXPECT_GT(pv[1], 1300.0f * 4.2f);
    EXPECT_LT(pv[1], 2000.0f * 4.2f);
    // The house uses the same electricity either way; the bill is what changes.
    EXPECT_NEAR(kwh[1], kwh[0], 0.001f * kwh[0]);
    // The output is worth the year's average price of a kWh.
    const float saved = bill[0] - bill[1];
    EXPECT_NEAR(saved, pv[1] * bill[0] / kwh[0], 0.005f * saved);
    EXPECT_GT(saved, 0.05f * pv[1]) << "bill without " << bill[0] << ", with " << bill[1];
    EXPECT_LT(saved, 0.60f * pv[1]) << "bill without " << bill[0] << ", with " << bill[1];
}

} // namespace
} // namespace znk
