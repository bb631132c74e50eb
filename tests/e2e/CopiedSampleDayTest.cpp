// A copy (201) into scheme 1 or 2 stores what that scheme's next plain run
// stores, also when the scheme copied holds a sample day of its own: schemes
// 1 and 2 run on the built-in day (only schemes 3-9 read theirs from their
// input file), whatever scheme the copy read before. The source, scheme 3,
// is the default house with the equipment gains and occupancy of its sample
// day changed in its input file, as a scheme that ran as another building
// keeps its own. The copy is written in a form and read back in it; in the
// binary form a day the copy kept differs from the next run's in its last
// bits already, which the formatted form's seven digits do not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frame/ZNKMAIN.hpp"
#include "support/FormattedLines.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SameFiles.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

// The sample day in the formatted scheme input file, hours 1-24 each: the
// lights, the equipment gains (Btu/h) and the occupancy.
constexpr int kLightsLine = 1075, kGainsLine = 1099, kOccupancyLine = 1123;

struct CopyCase {
    const char* name;
    int target;
    const char* read;  // the option of the form the copy is written and read back in
    const char* written;
};

class CopiedSampleDay : public test::ProjectLinesFixture, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopiedSampleDay, TheCopyStoresWhatTheNextRunStores) {
    const CopyCase c = GetParam();
    g->readmode = g->writemode = 2;
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
    for (const auto& e : fs::directory_iterator(kShipped))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());

    for (int r = 1; r <= 310; ++r) setRow(3, r, row(1, r));
    fs::copy_file(dir / "scheme1f.dat", dir / "scheme3f.dat");
    fs::copy_file(dir / "scheme1f.het", dir / "scheme3f.het");
    fs::copy_file(dir / "schedule1.dat", dir / "schedule3.dat");
    test::Lines input(dir / "scheme3f.dat");
    for (int h = 1; h <= 24; ++h) {
        // The built-in day's lights, on from 8 to 18, say where the day lies.
        ASSERT_EQ(std::stof(input.line(kLightsLine + h - 1)), h >= 8 && h <= 18 ? 1.0f : 0.0f) << "hour " << h;
        std::string& gain = input.line(kGainsLine + h - 1);
        gain = test::real(2 * std::stod(gain) + 100);
        input.line(kOccupancyLine + h - 1) = test::real(0.5);
    }
    input.save();
    setRow(3, 2, test::real(201));
    setLine("summaryf.dat", 4, test::integer(3));
    setLine("summaryf.dat", 5, test::integer(c.target));

    ASSERT_EQ(runKernel(os, args({"-rf", c.written})), kExitNormal);
    // What a plain run rewrites whatever it found: the strategy file's copy
    // holds the strategy file as the run found it.
    const auto stored = [&] {
        test::FolderFiles f = test::snapshotFolder(dir.path());
        std::erase_if(f, [](const auto& e) { return e.first.ends_with(".bfr"); });
        return f;
    };
    const test::FolderFiles copied = stored();
    os.console.clear();
    ASSERT_EQ(runKernel(os, args({c.read, c.written})), kExitNormal);
    const std::string runs = " For Scheme  " + std::to_string(c.target) + ", Calculating";
    ASSERT_TRUE(std::any_of(os.console.begin(), os.console.end(),
                            [&](const std::string& l) { return l.find(runs) != std::string::npos; }))
        << "the run after the copy is not scheme " << c.target << "'s";
    EXPECT_TRUE(test::sameFiles(copied, stored()));
}

INSTANTIATE_TEST_SUITE_P(Forms, CopiedSampleDay,
                         ::testing::Values(CopyCase{"IntoTwoInTheBinaryForm", 2, "-rb", "-wb"},
                                           CopyCase{"IntoOneInTheFormattedForm", 1, "-rf", "-wf"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace znk
