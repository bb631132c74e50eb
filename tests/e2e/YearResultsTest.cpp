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
#include "support/SharedData.hpp"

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
        fs::path weather;
        ASSERT_TRUE(test::sharedDataFile(std::string("weather/zones/") + kWeather, weather));
        fs::copy_file(weather, dir / kWeather);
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

    // Performance rows from the year's kWh E (row 25) and gross therms F (row 66)
    // of a gas-heated house without photovoltaics or solar water heating: site
    // energy 3.412 E + 100 F kBtu, source energy with electricity counted three
    // times, each per floor area or in kWh.
    const double A = row(1), E = row(25), F = row(66);
    ASSERT_GT(A, 0);
    ASSERT_GT(E, 0);
    ASSERT_GT(F, 0);
    EXPECT_EQ(back->FuelType <= 1 || back->FuelType == 10, true) << back->FuelType;
    EXPECT_EQ(row(70), 0.0f);
    EXPECT_EQ(row(64), 0.0f);
    EXPECT_EQ(row(74), 0.0f);
    const double site = 3.412 * E + 100 * F;
    EXPECT_NEAR(row(38), site / A, 1e-4 * row(38));
    EXPECT_NEAR(row(39), (3 * 3.412 * E + 100 * F) / A, 1e-4 * row(39));
    EXPECT_NEAR(row(59), site / 3.412, 1e-4 * row(59));
    EXPECT_NEAR(row(78), site / 3.412, 1e-4 * row(78));
    EXPECT_NEAR(row(60), row(78) / A, 1e-4 * row(60));

    // Emission rows from the net purchased kWh (row 56) and therms (row 73) at
    // the rates of the chosen sources: per MWh for electricity, per million Btu
    // for gas (pounds of CO2, SOx, NOx, mercury).
    struct Source {
        int row;
        double co2, second, third, hg;
    };
    const Source sources[] = {{1, 665.26, 1.5669, 1.509, 0.000019},
                              {2, 843.56, 0.004, 0.09, 0},
                              {3, 489, 0.002, 0.09, 0},
                              {4, 517.43, 0.004, 0.072, 0},
                              {6, 540.06, 0.1348, 0.223, 0.000002},
                              {11, 1329.3, 5.2598, 1.939, 0.0000271},
                              {10, 1760, 0, 0, 0},
                              {13, 117, 0.001, 0.04, 0}};
    // The rows the run chose, as its trace gives them.
    const std::string trace = test::readFile(dir / "zntrace1.txt");
    auto traced = [&](const std::string& label) {
        const std::size_t at = trace.rfind(" = " + label);
        if (at == std::string::npos) return -1;
        const std::size_t from = trace.rfind(" < ", at);
        return std::stoi(trace.substr(from + 3, at - from - 3));
    };
    const Source* e = nullptr;
    const Source* f = nullptr;
    for (const Source& x : sources) {
        if (x.row == traced("nROWe")) e = &x;
        if (x.row == traced("nROWf")) f = &x;
    }
    ASSERT_NE(e, nullptr) << "electricity source row " << traced("nROWe");
    ASSERT_TRUE(f != nullptr && f->row == 13) << "gas source row " << traced("nROWf");
    const double kwh = row(56), btu = row(73) * 100000.0;
    ASSERT_GT(kwh, 0);
    ASSERT_GT(btu, 0);
    struct Emission {
        int k;
        const char* what;
        double want;
    };
    const Emission emissions[] = {
        {41, "third pollutant", f->third * btu * 1e-6 + e->third * kwh * 1e-3},
        {42, "second pollutant", f->second * btu * 1e-6 + e->second * kwh * 1e-3},
        {45, "mercury", f->hg * btu * 1e-6 + e->hg * kwh * 1e-3},
        {46, "CO2 of the electricity", e->co2 * kwh * 1e-3},
        {47, "CO2 on site", f->co2 * btu * 1e-6 + e->co2 * kwh * 1e-3},
        {61, "CO2 at the source", f->co2 * btu * 1e-6 + 3 * e->co2 * kwh * 1e-3},
    };
    for (const Emission& x : emissions) {
        SCOPED_TRACE(x.what);
        EXPECT_NEAR(row(x.k), x.want, 1e-4 * std::fabs(x.want) + 1e-9);
    }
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
            const std::vector<std::string> want{"Hour",  "South",  "West",  "North", "East",     "Skylit",
                                                "South", "West",   "North", "East",  "Roof",     "Floor",
                                                "Slab",  "Lights", "Equip", "Occup", "Vent/Inf", "TOTAL"};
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
                const std::pair<double, double> want[17] = {{s.oatemp(h, m), 0.51},
                                                            {s.IAtemp(h, m), 0.51},
                                                            {s.AirVol(h, m), 0.006},
                                                            {heating, 0.006},
                                                            {cooling, 0.006},
                                                            {s.Heat(13, h, m) / 3412, 0.006},
                                                            {s.KWHRFA(h, m), 0.006},
                                                            {s.EQkwhr(h, m), 0.006},
                                                            {s.EQfuel(h, m) / 1000, 0.006},
                                                            {s.PV(h, m), 0.006},
                                                            {s.SHW(h, m) / 1000, 0.006},
                                                            {s.WHener(h, m) / 1000, 0.006},
                                                            {s.CostEl(h, m), 0.006},
                                                            {s.CostFuel(h, m), 0.006},
                                                            {s.CostEl(h, m) + s.CostFuel(h, m), 0.006},
                                                            {s.SiteKWHR(h, m), 0.006},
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
        float qty;  // modules; -k: the example system of 5k modules
        int panel;  // module row; 0: none chosen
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

}  // namespace
}  // namespace znk
