// The whole-number lines of a scheme input file that the run negates, takes
// the absolute value of, or steps from to a table's row, edited by hand to
// either end of what a 32-bit line holds: the run is refused as a damaged
// project (status 4), naming the file and the line, and writes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;

const fs::path kShipped = test::shippedWeather();

// The lines as the README's layout of scheme<N>f.dat numbers them.
struct WholeLine {
    int line;
    const char* holds;
};
const WholeLine kLines[] = {
    {1692, "the first row of the photovoltaic module table"},
    {1696, "the first row of the inverter table"},
    {10344, "the glazing type of the windows"},
    {10345, "the glazing type of the doors"},
    {10531, "the glazing type of the skylights"},
};

class WholeNumberLines : public test::KernelFixture {
protected:
    using Files = std::map<std::string, std::string>;
    std::vector<std::string> args(std::vector<std::string> options) const {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    Files snapshot() const { return test::snapshotFolder(dir.path()); }
    void restore(const Files& f) { test::restoreFolder(dir.path(), f); }
};

TEST_F(WholeNumberLines, AtEitherEndOfA32BitLineAreRefusedNamingFileAndLineAndNothingIsWritten) {
    for (const char* edition : {"-gd", "-gds"}) {
        restore({});
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
        const Files project = snapshot();
        for (const WholeLine& w : kLines) {
            for (const char* value : {"-2147483648", "2147483647"}) {
                SCOPED_TRACE(std::string(edition) + ": line " + std::to_string(w.line) + " (" + w.holds + ") at " +
                             value);
                restore(project);
                Lines input(dir / "scheme1f.dat");
                input.line(w.line) = std::string(11 - std::string(value).size(), ' ') + value;
                input.save();
                const Files before = snapshot();
                os.console.clear();
                const int status = runKernel(os, args({"-rf", "-wf"}));
                std::string console;
                for (const std::string& l : os.console) console += l + "\n";
                EXPECT_EQ(status, kExitDamaged) << console;
                EXPECT_NE(console.find("scheme1f.dat"), std::string::npos) << console;
                EXPECT_NE(console.find("line " + std::to_string(w.line) + " "), std::string::npos) << console;
                EXPECT_NE(console.find(std::string(" is ") + value + ","), std::string::npos) << console;
                EXPECT_TRUE(snapshot() == before) << "a refused run changed the project\n" << console;
            }
        }
    }
}

}  // namespace
}  // namespace znk
