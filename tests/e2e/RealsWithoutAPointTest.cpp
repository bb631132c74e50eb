// A real typed into a formatted project file without its decimal point is
// read with the format's implied decimals (2e-1 as 2e-08, 20 as 2e-06): the
// run says so in one line naming the file, the line, what it holds and what
// was read, or, where that value is outside its range, the refusal names it;
// the next run reads the value stored with its point and says nothing, giving
// the same files. Written with its point, the value reads as it always did.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SameFiles.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

enum class Then { Said, Refused, Quiet };

struct PointCase {
    const char* file;
    int line;
    const char* text;
    Then then;
    const char* read;    // what the line says was read (Said, Refused)
    const char* stored;  // the line as the run stores it (empty: not checked)
};

// Real lines of each formatted file of the default house: the chart scale of
// the summary, design row 8 (the floor area) and row 4 (the location) of the
// strategy file, the module count of the scheme input file, the first tier
// rate of the results file's electric tariff.
const PointCase kCases[] = {
    {"summaryf.dat", 9, "2", Then::Said, "2e-07", " 0.2000000E-06"},
    {"summaryf.dat", 9, "2.", Then::Quiet, "", " 0.2000000E+01"},
    {"summaryf.dat", 9, "2e0", Then::Said, "2e-07", " 0.2000000E-06"},
    {"stratf.dat", 11, "2e3", Then::Refused, "0.0002", ""},
    {"stratf.dat", 11, "20000000", Then::Refused, "2", ""},
    {"stratf.dat", 11, "2.e3", Then::Quiet, "", " 0.2000000E+04"},
    {"stratf.dat", 11, "2000.", Then::Quiet, "", " 0.2000000E+04"},
    {"scheme1f.het", 7040, "2e-1", Then::Said, "2e-08", ""},
    {"scheme1f.het", 7040, "2D-1", Then::Said, "2e-08", ""},
    {"scheme1f.het", 7040, "20e-2", Then::Said, "2e-08", ""},
    {"scheme1f.het", 7040, "0.2", Then::Quiet, "", ""},
    {"scheme1f.dat", 1798, "50", Then::Said, "5e-06", ""},
    {"scheme1f.dat", 1798, "50.", Then::Quiet, "", ""},
    // The location's own line names the implied decimals too, but not what
    // the line holds: the one line of the reading says that.
    {"stratf.dat", 7, "96150", Then::Said, "0.009615", " 0.9615000E-02"},
};

class RealsWithoutAPoint : public test::ProjectLinesFixture, public ::testing::WithParamInterface<PointCase> {
protected:
    test::FolderFiles snapshot() const { return test::snapshotFolder(dir.path()); }
    // The project as the next run reads it: not the strategy file's copy,
    // which holds the strategy file as the run found it (the user's edit).
    test::FolderFiles stored() const {
        test::FolderFiles files = snapshot();
        files.erase("stratf.bfr");
        return files;
    }
    std::vector<std::string> console;
    int run() {
        os.console.clear();
        const int status = runKernel(os, args({"-rf", "-wf"}));
        console = os.console;
        return status;
    }
    std::string told() const {
        std::string all;
        for (const std::string& l : console) all += l + "\n";
        return all;
    }
    // The lines that tell a real read with implied decimals.
    std::vector<std::string> impliedLines() const {
        std::vector<std::string> lines;
        for (const std::string& l : console)
            if (l.find("a real without a decimal point") != std::string::npos) lines.push_back(l);
        return lines;
    }
};

TEST_P(RealsWithoutAPoint, AreSaidOrNamedInTheRefusalAndTheNextRunGivesTheSameFiles) {
    const PointCase& c = GetParam();
    g->readmode = g->writemode = 2;
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
    for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    setLine(c.file, c.line, c.text);
    const test::FolderFiles before = snapshot();
    const int status = run();
    const std::vector<std::string> implied = impliedLines();
    if (c.then == Then::Refused) {
        EXPECT_EQ(status, kExitDamaged) << told();
        std::vector<std::string> znk;
        for (const std::string& l : console)
            if (l.starts_with("ZNK:")) znk.push_back(l);
        ASSERT_EQ(znk.size(), 1u) << told();
        const std::string& l = znk.front();
        EXPECT_NE(l.find("line " + std::to_string(c.line) + " of " + file(c.file) + " holds " + c.text + ","),
                  std::string::npos)
            << l;
        EXPECT_NE(l.find("implied decimals as " + std::string(c.read)), std::string::npos) << l;
        EXPECT_TRUE(test::sameFiles(before, snapshot())) << "a refused run changed the project";
        return;
    }
    ASSERT_EQ(status, kExitNormal) << told();
    if (c.then == Then::Quiet) {
        EXPECT_TRUE(implied.empty()) << told();
    } else {
        ASSERT_EQ(implied.size(), 1u) << told();
        const std::string& l = implied.front();
        EXPECT_NE(l.find("line " + std::to_string(c.line) + " of " + file(c.file) + " holds " + c.text + ","),
                  std::string::npos)
            << l;
        EXPECT_NE(l.find("implied decimals as " + std::string(c.read) + " "), std::string::npos) << l;
    }
    if (*c.stored) {
        EXPECT_EQ(line(c.file, c.line), c.stored);
    }
    // The run stored what it read, with its point: the next run reads the
    // same value without a word and writes the same files.
    const test::FolderFiles first = stored();
    ASSERT_EQ(run(), kExitNormal) << told();
    EXPECT_TRUE(impliedLines().empty()) << told();
    EXPECT_TRUE(test::sameFiles(first, stored()));
}

std::string caseName(const ::testing::TestParamInfo<PointCase>& info) {
    std::string name = std::string(info.param.file) + "_" + std::to_string(info.param.line) + "_" + info.param.text;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EachFile, RealsWithoutAPoint, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace znk
