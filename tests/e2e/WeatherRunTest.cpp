// Runs of the kernel program whose weather is missing or damaged: what the
// console says is what happens, the run takes its error end with every result
// zeroed, and the project keeps its location and every design value, so that
// a later run with the weather put right is as if the failed one had never
// been. Damage to a field the kernel never reads changes nothing at all. A
// weather file without a single reading of a field the model needs is
// damage too, and a weather file's name of control bytes is shown escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/ProjectFixture.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

const fs::path kShippedWeather = test::shippedWeather();
constexpr const char* kFailed = "; without weather the calculation cannot run and its results are set to zero";

class WeatherRun : public test::ProjectFixture {
protected:
    test::ProgramResult kernel(const std::string& weatherDir, std::vector<std::string> options = {}) {
        std::vector<std::string> argv{ZNK_KERNEL_EXE, dir.str(), dir.str(), weatherDir};
        argv.insert(argv.end(), options.begin(), options.end());
        return test::runProgram(argv, 120);
    }
    test::ProgramResult kernel() { return kernel(dir.str()); }

    // Every file of the scheme directory but the weather the test put there.
    std::map<std::string, std::string> projectFiles() {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("zone", 0) == 0 || name == "zipcodes.sce" || e.path().extension() == ".epw") continue;
            files[name] = readFile(e.path());
        }
        return files;
    }
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : projectFiles()) fs::remove(dir / name);
        for (const auto& [name, bytes] : files) test::writeFile(dir / name, bytes);
    }
    void expectSameFiles(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [name, bytes] : a) {
            const auto it = b.find(name);
            ASSERT_NE(it, b.end()) << name;
            EXPECT_TRUE(it->second == bytes) << name << " differs";
        }
    }
    // The scheme's results as the front end reads them: the error end's flags
    // and nothing but zeros.
    void expectErrorEnd(int scheme = 1) {
        auto back = readBack();
        EXPECT_EQ(back->itemy, 42);
        EXPECT_FALSE(back->nflag(80));
        EXPECT_FALSE(back->nflag(51));
        for (int row = 20; row <= 79; ++row) EXPECT_EQ(back->Sumary(row, scheme), 0.0f) << "summary row " << row;
    }
    // Scheme 1 runs a year on its own EPW file.
    void useEpw(const std::string& name) {
        edit([&](RunState& s) {
            s.idnum1 = 1;
            s.Strategy(4, 1) = -1;
            s.nflag(37) = false;
            s.nflag(38) = true;
            s.TMYMON = 0;
            s.TMYDAY = 0;
            s.ClimateFileName = name;
            KEEP2(s, 1);
        });
    }
    // Scheme 3, a copy of scheme 1, runs twelve days from 1 January on the EPW file.
    void useEpwTwelveDays(const std::string& name) {
        useEpw(name);
        edit([&](RunState& s) {
            copySchemeOne(s, 3, "TWELVE DAYS");
            s.nflag(37) = false;
            s.nflag(38) = false;
            s.TMYMON = 1;
            s.TMYDAY = 1;
            s.ClimateFileName = name;
        });
    }
};

TEST_F(WeatherRun, MistypedWeatherDirectoryLeavesTheProjectAsItWas) {
    for (const char* f : {"zone6.txh", "zone9.txh", "zipcodes.sce"}) fs::copy_file(kShippedWeather / f, dir / f);
    // The first run after the default project settles its generated design.
    for (int k = 0; k < 2; ++k) ASSERT_EQ(kernel().status, 0);
    const auto settled = projectFiles();
    auto before = readBack();
    FIND2(*before);

    const std::string wrong = (dir / "weathr").string();
    const auto r = kernel(wrong);
    EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
    EXPECT_NE(r.output.find("ZNK: the weather file zone6.txh: there is no weather directory " + wrong + kFailed),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("zone9"), std::string::npos) << r.output;
    expectErrorEnd();

    auto after = readBack();
    FIND2(*after);
    // Every design value of every scheme; rows 44-46 are the scheme's cost
    // results, zeroed with the others.
    for (int c = 1; c <= 9; ++c)
        for (int row = 1; row <= 310; ++row) {
            if (c == 1 && row >= 44 && row <= 46) continue;
            EXPECT_EQ(after->Strategy(row, c), before->Strategy(row, c)) << "row " << row << " of scheme " << c;
        }
    EXPECT_EQ(after->ceczone, before->ceczone);
    EXPECT_EQ(after->zipcode, before->zipcode);
    EXPECT_EQ(after->slat, before->slat);
    EXPECT_EQ(after->HDD, before->HDD);
    EXPECT_EQ(after->desmax, before->desmax);
    EXPECT_EQ(after->desmin, before->desmin);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(after->Tmax(m), before->Tmax(m)) << m;
    EXPECT_EQ(after->SiteName, before->SiteName);
    EXPECT_EQ(after->ErateZone, before->ErateZone);
    EXPECT_EQ(after->GrateZone, before->GrateZone);

    // Run again with the right directory: the very files of the runs before.
    ASSERT_EQ(kernel().status, 0);
    auto again = projectFiles();
    again.erase("stratb.bfr");  // the backup holds the failed run's strategy
    auto expected = settled;
    expected.erase("stratb.bfr");
    expectSameFiles(expected, again);
}

TEST_F(WeatherRun, EmptyEpwFileEndsTheRunAndSaysSo) {
    // The zone 9 file lies there too: it is not taken in the EPW file's place.
    fs::copy_file(kShippedWeather / "zone9.txh", dir / "zone9.txh");
    test::writeFile(dir / "SITE.EPW", "");
    useEpw("SITE.EPW");
    const auto r = kernel(dir.str(), {"-t"});
    EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
    EXPECT_NE(r.output.find("ZNK: the weather file " + (dir / "SITE.EPW").string() + ": it is empty" + kFailed),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("zone"), std::string::npos) << r.output;
    expectErrorEnd();
    auto back = readBack();
    EXPECT_EQ(back->Strategy(4, 1), -1.0f);  // still a site with its own weather file
    const std::string trace = readFile(dir / "zntrace1.txt");
    EXPECT_NE(trace.find("Fatal Error all values set to 0.0"), std::string::npos);
    EXPECT_EQ(trace.find("zone9.txh"), std::string::npos);
}

TEST_F(WeatherRun, DamagedFieldEndsTheRunAndDamageTheKernelNeverReadsChangesNothing) {
    const std::string name = "CZ12.epw";
    std::string year;
    ASSERT_TRUE(test::loadSharedData("weather/zones/" + name, year));
    useEpw(name);
    const auto project = projectFiles();

    test::writeFile(dir / name, year);
    ASSERT_EQ(kernel().status, 0);
    const auto clean = projectFiles();
    {
        auto back = readBack();
        ASSERT_EQ(back->Sumary(48, 1), 365.0f);
        ASSERT_GT(back->Sumary(35, 1) + back->Sumary(36, 1), 0.0f);
    }

    // Each record's relative humidity, station pressure and the last field damaged.
    std::string unread;
    std::size_t pos = 0;
    for (int line = 1; pos < year.size(); ++line) {
        const std::size_t end = year.find('\n', pos) + 1;
        std::string l = year.substr(pos, end - pos);
        if (line >= 9) {
            std::size_t f = 0;
            for (int k = 1; k < 9; ++k) f = l.find(',', f) + 1;
            const std::size_t to = l.find(',', l.find(',', f) + 1);
            l.replace(f, to - f, line % 2 ? "abc,nan" : ",1e300");
            l.insert(l.rfind(','), line % 3 ? "x" : "");
        }
        unread += l;
        pos = end;
    }
    restore(project);
    test::writeFile(dir / name, unread);
    const auto r1 = kernel();
    ASSERT_EQ(r1.status, 0) << r1.output;
    EXPECT_EQ(r1.output.find("ZNK: the weather file"), std::string::npos) << r1.output;
    expectSameFiles(clean, projectFiles());

    // The dry bulb of 1 July, hour 13 (line 8 + 181 x 24 + 13).
    std::string damaged = year;
    std::size_t at = 0;
    for (int line = 1; line < 4365; ++line) at = damaged.find('\n', at) + 1;
    ASSERT_NE(damaged.substr(at, damaged.find('\n', at) - at).find(",7,1,13,"), std::string::npos);
    std::size_t f = at;
    for (int k = 1; k < 7; ++k) f = damaged.find(',', f) + 1;
    damaged.replace(f, damaged.find(',', f) - f, "nan");
    restore(project);
    test::writeFile(dir / name, damaged);
    const auto r2 = kernel();
    EXPECT_EQ(r2.status, kExitErrorEnd) << r2.output;
    EXPECT_NE(r2.output.find("ZNK: the weather file " + (dir / name).string() +
                             ": line 4365: the dry bulb (field 7) \"nan\" is not a number" + kFailed),
              std::string::npos)
        << r2.output;
    expectErrorEnd();
}

// Each record's comma-separated field `field` set to `value`, from line 9 on.
std::string withEveryRecord(const std::string& year, std::initializer_list<std::pair<int, const char*>> fields) {
    std::string out;
    std::size_t pos = 0;
    for (int line = 1; pos < year.size(); ++line) {
        const std::size_t end = year.find('\n', pos) + 1;
        std::string l = year.substr(pos, end - pos);
        for (const auto& [field, value] : fields) {
            if (line < 9) break;
            std::size_t f = 0;
            for (int k = 1; k < field; ++k) f = l.find(',', f) + 1;
            l.replace(f, l.find(',', f) - f, value);
        }
        out += l;
        pos = end;
    }
    return out;
}

TEST_F(WeatherRun, AFieldWithNoReadingInAnyHourEndsTheRunAndSaysWhich) {
    const std::string name = "CZ12.epw";
    std::string year;
    ASSERT_TRUE(test::loadSharedData("weather/zones/" + name, year));
    useEpw(name);
    const auto project = projectFiles();
    const std::string noReading = " has no reading in any hour of the year: every hour holds its missing-value code ";
    const struct {
        std::string text, told;
    } cases[] = {
        {withEveryRecord(year, {{7, "99.9"}}), "the dry bulb (field 7)" + noReading + "99.9"},
        {withEveryRecord(year, {{14, "9999"}, {15, "9999"}}),
         "the global horizontal radiation (field 14)" + noReading + "9999"},
        {withEveryRecord(year, {{22, "999"}}), "the wind speed (field 22)" + noReading + "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        restore(project);
        test::writeFile(dir / name, c.text);
        const auto r = kernel();
        EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
        EXPECT_NE(r.output.find("ZNK: the weather file " + (dir / name).string() + ": " + c.told + kFailed),
                  std::string::npos)
            << r.output;
        expectErrorEnd();
    }

    // The climate-zone file of the default project without a reading of the
    // direct normal radiation (columns 33-40).
    restore(project);
    fs::remove(dir / name);
    edit([](RunState& s) {
        s.Strategy(4, 1) = 0;  // the project's own zone
        KEEP2(s, 1);
    });
    std::string zone = readFile(kShippedWeather / "zone6.txh");
    const std::size_t records = zone.find('\n', zone.find("<dat")) + 1;
    for (std::size_t at = records; at < zone.size() && zone[at] != '\n'; at = zone.find('\n', at) + 1)
        zone.replace(at + 32, 8, "    9999");
    test::writeFile(dir / "zone6.txh", zone);
    const auto r = kernel();
    EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
    EXPECT_NE(r.output.find("ZNK: the weather file " + (dir / "zone6.txh").string() +
                            ": the direct normal radiation (columns 33-40)" + noReading + "9999" + kFailed),
              std::string::npos)
        << r.output;
    expectErrorEnd();
}

// The text with the hours from-to of the year (1-8760) holding the
// missing-value code in each of the fields the model reads.
std::string withoutReadings(const std::string& year, int from, int to, std::initializer_list<int> fields) {
    std::string out;
    std::size_t pos = 0;
    for (int line = 1; pos < year.size(); ++line) {
        const std::size_t end = year.find('\n', pos) + 1;
        std::string l = year.substr(pos, end - pos);
        const int hour = line - 8;
        for (const int field : fields) {
            if (hour < from || hour > to) break;
            std::size_t f = 0;
            for (int k = 1; k < field; ++k) f = l.find(',', f) + 1;
            l.replace(f, l.find(',', f) - f, field == 7 || field == 8 ? "99.9" : field == 22 ? "999" : "9999");
        }
        out += l;
        pos = end;
    }
    return out;
}

// Weather whose readings are missing in the hours the run simulates ends the
// run as damage does, naming the field and the count, though the rest of the
// file has readings: the run would be made of a reading from outside its
// hours. A few hours without a reading are run, and the console says how many.
TEST_F(WeatherRun, HoursARunSimulatesWithoutReadingsEndTheRunAndAFewFilledAreSaid) {
    const std::string name = "CZ12.epw";
    std::string year;
    ASSERT_TRUE(test::loadSharedData("weather/zones/" + name, year));
    const std::string file = "ZNK: the weather file " + (dir / name).string() + ": ";
    const std::initializer_list<int> all = {7, 8, 14, 15, 22};
    const auto project = projectFiles();
    const struct {
        const char* name;
        bool twelveDays;
        std::string text, told;
        int status;
    } cases[] = {
        {"twelve days, not one reading in them", true, withoutReadings(year, 1, 288, all),
         file + "the dry bulb (field 7) has no reading in the 288 hours the run simulates (1/1 hour 1 to 1/12 hour "
                "24): every one holds its missing-value code 99.9" + kFailed,
         kExitErrorEnd},
        {"a year, ten hours without wind speed", false, withoutReadings(year, 4001, 4010, {22}),
         file + "the wind speed (field 22) has no reading in 10 of the 8760 hours of the year the run simulates; "
                "they take the last reading before them, or the first after where there is none",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restore(project);
        if (c.twelveDays) useEpwTwelveDays(name);
        else useEpw(name);
        test::writeFile(dir / name, c.text);
        const auto r = kernel();
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.told + "\n"), std::string::npos) << r.output;
        if (c.status == kExitErrorEnd) {
            expectErrorEnd(c.twelveDays ? 3 : 1);
        } else {
            auto back = readBack();
            EXPECT_EQ(back->Sumary(48, 1), 365.0f);  // days simulated
        }
    }
}

// Line `number` of a project file given another text, its line end kept.
void replaceLine(const fs::path& file, int number, const std::string& text) {
    std::string t = readFile(file);
    std::size_t at = 0;
    for (int k = 1; k < number; ++k) at = t.find('\n', at) + 1;
    t.replace(at, t.find_first_of("\r\n", at) - at, text);
    test::writeFile(file, t);
}

TEST_F(WeatherRun, AWeatherFileNameOfControlBytesIsShownEscaped) {
    for (const char* f : {"zone6.txh", "zone9.txh", "zipcodes.sce"}) fs::copy_file(kShippedWeather / f, dir / f);
    ASSERT_EQ(kernel(dir.str(), {"-wf"}).status, 0);
    // The formatted project names its EPW file by a name holding an escape
    // sequence (line 1510 of the scheme input), and its location (design row 4, line 7 of the
    // strategy file) is an EPW site.
    replaceLine(dir / "scheme1f.dat", 1510, "A\x1b[31mB.epw ");
    replaceLine(dir / "stratf.dat", 7, "-0.5000000E+01");
    const auto r = kernel(dir.str(), {"-rf", "-wf"});
    EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
    EXPECT_NE(r.output.find("ZNK: the weather file \"A\\x1b[31mB.epw\", named by line 1510 of scheme1f.dat, which "
                            "the location, row 4 of the design record, at -5 asks for as an EPW site: no such file in " +
                            dir.str() + kFailed),
              std::string::npos)
        << r.output;
    for (char c : r.output) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

// An EPW site (row 4 below 0) whose scheme input names no file: the console
// names the line that should give the name and the row asking for an EPW
// file, whatever row 4 holds, and the run takes its error end.
TEST_F(WeatherRun, AnEpwSiteWithoutAFileNameIsToldByItsLineAndRowFour) {
    for (const char* f : {"zone6.txh", "zone9.txh", "zipcodes.sce"}) fs::copy_file(kShippedWeather / f, dir / f);
    ASSERT_EQ(kernel(dir.str(), {"-wf"}).status, 0);
    const auto project = projectFiles();
    struct Case {
        const char* row4;
        const char* shown;
    };
    for (const Case& c : {Case{"-0.1000000E+01", "-1"}, Case{"-0.2000000E+01", "-2"}}) {
        SCOPED_TRACE(c.row4);
        restore(project);
        replaceLine(dir / "scheme1f.dat", 1510, std::string(12, ' '));
        replaceLine(dir / "stratf.dat", 7, c.row4);
        const auto r = kernel(dir.str(), {"-rf", "-wf"});
        EXPECT_EQ(r.status, kExitErrorEnd) << r.output;
        EXPECT_NE(r.output.find("ZNK: the weather file named by line 1510 of scheme1f.dat, which the location, row 4 "
                                "of the design record, at " +
                                std::string(c.shown) + " asks for as an EPW site: the line holds no file name" + kFailed),
                  std::string::npos)
            << r.output;
    }
}

}  // namespace
}  // namespace znk
