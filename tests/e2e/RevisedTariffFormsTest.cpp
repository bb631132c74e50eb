// Revised tariffs in the three file forms, run as the user runs the kernel:
// the formatted and binary forms bill the same year at the user's prices,
// figure for figure, run after run; the unformatted form, whose results file
// holds the hourly loads only, refuses to store them and refuses a scheme
// file of that form that marks them, each before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();
const std::string kZero = " 0.0000000E+00";
const std::string kFifth = " 0.2000000E+00";
const std::string kOne = " 0.1000000E+01";

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = bytes(e.path());
    return out;
}

struct Figures {
    int status = -1;
    float kwh = 0, therms = 0, electricBill = 0, fuelBill = 0;
    std::vector<std::string> console;
};

class RevisedTariffForms : public test::KernelFixture {
protected:
    std::vector<std::string> args(std::vector<std::string> options) const {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    void setLine(const std::string& file, int n, const std::string& text) {
        Lines f(dir / file);
        f.line(n) = text;
        f.save();
    }

    // Scheme 1 of a new formatted project of the edition generated at 95814
    // (the house, or an office in the small-building edition), then kept as
    // generated (row 2 back at 0).
    void generated(const char* edition) {
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const auto& e : fs::directory_iterator(kShipped)) fs::copy_file(e.path(), dir / e.path().filename());
        if (std::string(edition) == "-gds") setLine("scheme1f.dat", 1426, " 0.7000000E+01");
        setLine("stratf.dat", strategyLine(1, 4), " 0.9581400E+05");
        setLine("stratf.dat", strategyLine(1, 2), " 0.2430000E+03");
        ASSERT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
        setLine("stratf.dat", strategyLine(1, 2), kZero);
    }
    // The revised tariffs of the README's example: every electric price
    // 0.20 $/kWh with no adder or charge, every gas price 1 $/therm with no
    // customer charge, so the bills are 0.20 x kWh and 1 x therms.
    void revised(bool small) {
        setLine("scheme1f.dat", 1461, "T");
        if (small) {
            for (int l = 10330; l <= 10335; ++l) setLine("scheme1f.dat", l, kFifth);
            setLine("scheme1f.dat", 10329, kZero);
        } else {
            for (int l : {7040, 7041, 7669, 7670}) setLine("scheme1f.het", l, kFifth);
            setLine("scheme1f.het", 7048, kZero);
        }
        setLine("scheme1f.dat", 1462, "T");
        for (int l : {7009, 7010, 7013, 7014}) setLine("scheme1f.het", l, kOne);
        setLine("scheme1f.het", 7016, kZero);
    }
    // A run with the options, and the figures of scheme 1 the summary of
    // the form read back holds afterwards (form 0: none read).
    Figures run(const std::vector<std::string>& options, int form) {
        os.console.clear();
        Figures f;
        f.status = runKernel(os, args(options));
        f.console = os.console;
        if (form == 0) return f;
        auto s = freshState();
        s->readmode = form;
        AADISK(*s, -1);
        f.kwh = s->Sumary(sum::ElectricityKWh, 1);
        f.therms = s->Sumary(sum::GrossFuel, 1);
        f.electricBill = s->Sumary(sum::ElectricCost, 1);
        f.fuelBill = s->Sumary(sum::FuelCost, 1);
        return f;
    }
    static bool said(const Figures& f, const std::string& text) {
        return std::any_of(f.console.begin(), f.console.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// The same figures, to the seven digits the formatted summary holds.
void expectSameFigures(const Figures& a, const Figures& b) {
    const auto same = [](float x, float y) { EXPECT_NEAR(x, y, 1e-6f * std::fabs(y)); };
    EXPECT_EQ(a.status, b.status);
    same(a.kwh, b.kwh);
    same(a.therms, b.therms);
    same(a.electricBill, b.electricBill);
    same(a.fuelBill, b.fuelBill);
}

// An unformatted scheme input file with flag 82 set, as a write in that
// form left it before: the records a write changes when the flag alone is
// set, found by writing the default set's slot, which no run of a scheme
// reads, and put into the scheme's own file. With `timeOfUse`, its
// time-of-use tariff is revised too: no meter charge, every rate 0.20.
std::string withFlag82(RunState& s, const fs::path& dir, std::string file, bool timeOfUse = false) {
    s.writemode = 1;
    s.idnum1 = 10;
    std::string written[2];
    for (bool on : {false, true}) {
        s.nflag(flag::AdvancedElectricRates) = on;
        if (timeOfUse) {
            s.TouMeter = on ? 0.0f : 1.0f;
            for (float* r : {&s.TouRateS2, &s.TouRateS3, &s.TouRateS4, &s.TouRateW2, &s.TouRateW3, &s.TouRateW4})
                *r = on ? 0.2f : 1.0f;
        }
        KEEP2(s, 1);
        written[on] = bytes(dir / "scheme0.dat");
    }
    fs::remove(dir / "scheme0.dat");
    if (written[0].size() != file.size() || written[1].size() != file.size()) return {};
    // Record by record: a length, its bytes, the length again.
    for (std::size_t at = 0; at + 4 <= file.size();) {
        std::uint32_t n = 0;
        std::memcpy(&n, written[1].data() + at, 4);
        const std::size_t size = 8 + std::size_t(n);
        if (at + size > file.size()) return {};
        if (written[0].compare(at, size, written[1], at, size) != 0) file.replace(at, size, written[1], at, size);
        at += size;
    }
    return file;
}

TEST_F(RevisedTariffForms, EveryFormBillsTheRevisedTariffOrRefusesItBeforeWritingAnything) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        const bool small = std::string(edition) == "-gds";
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        generated(edition);
        // The same design kept in the unformatted form before any tariff is
        // revised: its scheme file marks no revised tariff.
        ASSERT_EQ(run({"-rf", "-wu"}, 0).status, kExitNormal);
        const std::string unrevised = bytes(dir / "scheme1.dat");
        revised(small);

        const Figures formatted = run({"-rf", "-wf"}, 2);
        ASSERT_EQ(formatted.status, kExitNormal);
        ASSERT_GT(formatted.kwh, 0.0f);
        ASSERT_GT(formatted.therms, 0.0f);
        EXPECT_NEAR(formatted.electricBill, 0.20f * formatted.kwh, 0.05f);
        EXPECT_NEAR(formatted.fuelBill, formatted.therms, 0.05f);

        // Converted to the binary form and run there, twice.
        expectSameFigures(run({"-rf", "-wb"}, 3), formatted);
        expectSameFigures(run({"-rb", "-wb"}, 3), formatted);
        expectSameFigures(run({"-rb", "-wb"}, 3), formatted);

        // The unformatted form cannot keep the tariff: a write in it is
        // refused, the project as it was, the unformatted files included.
        const auto before = contents(dir.path());
        const Figures toUnformatted = run({"-rb", "-wu"}, 3);
        EXPECT_EQ(toUnformatted.status, kExitDamaged);
        // A small building's revised electric tariff is its time-of-use
        // tariff, which the form keeps in the scheme file: the gas one alone
        // is not kept.
        EXPECT_TRUE(said(toUnformatted, small ? "scheme 1 holds a revised gas tariff (flag 83), which the unformatted "
                                                "form (-wu) cannot keep"
                                              : "scheme 1 holds revised electric and gas tariffs (flags 82 and 83), "
                                                "which the unformatted form (-wu) cannot keep"));
        EXPECT_TRUE(said(toUnformatted, "write the scheme in the formatted or binary form (-wf or -wb)"));
        EXPECT_EQ(contents(dir.path()), before);

        // An unformatted scheme file marking a revised tariff, as a write in
        // that form left it before, brings no prices of the house's tiered
        // tariff: it is refused as read. The office's is the time-of-use
        // tariff the file holds, which runs.
        const std::string marked = withFlag82(*freshState(), dir.path(), unrevised);
        ASSERT_FALSE(marked.empty());
        ASSERT_NE(marked, unrevised);
        std::ofstream(dir / "scheme1.dat", std::ios::binary) << marked;
        const auto held = contents(dir.path());
        const Figures fromUnformatted = run({"-ru", "-wf"}, 2);
        if (small) {
            EXPECT_EQ(fromUnformatted.status, kExitNormal) << ::testing::PrintToString(fromUnformatted.console);
            continue;
        }
        EXPECT_EQ(fromUnformatted.status, kExitDamaged);
        EXPECT_TRUE(said(fromUnformatted, "scheme 1 holds a revised electric tariff (flag 82)"));
        EXPECT_TRUE(said(fromUnformatted, "read the scheme in the form its tariff was entered in (-rf or -rb)"));
        EXPECT_EQ(contents(dir.path()), held);
    }
}

// The office's revised time-of-use tariff (every rate 0.20, no meter
// charge) lives in its scheme file, which the unformatted form keeps: it
// bills there as in the other forms, written into that form, run on in it,
// and as a project that form held before it was refused. The house's
// revised electric tariff, whose prices are results lines, stays refused.
TEST_F(RevisedTariffForms, TheUnformattedFormKeepsATimeOfUseTariff) {
    generated("-gds");
    if (HasFatalFailure()) return;
    ASSERT_EQ(run({"-rf", "-wu"}, 0).status, kExitNormal);
    const auto heldUnrevised = contents(dir.path());
    setLine("scheme1f.dat", 1461, "T");
    setLine("scheme1f.dat", 10329, kZero);
    for (int l = 10330; l <= 10335; ++l) setLine("scheme1f.dat", l, kFifth);

    const Figures formatted = run({"-rf", "-wf"}, 2);
    ASSERT_EQ(formatted.status, kExitNormal);
    EXPECT_NEAR(formatted.electricBill, 0.20f * formatted.kwh, 0.05f);
    expectSameFigures(run({"-rf", "-wb"}, 3), formatted);

    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {{"written into the form", {"-rb", "-wu"}},
                          {"run on in it", {"-ru", "-wu"}},
                          {"run on again", {"-ru", "-wu"}}};
    std::map<std::string, std::string> last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Figures f = run(c.options, 1);
        expectSameFigures(f, formatted);
        const auto now = contents(dir.path());
        if (!last.empty()) {
            EXPECT_TRUE(now == last) << "the run wrote otherwise than the one before";
        }
        last = now;
    }

    // As the form held it before: the unrevised project, its scheme file
    // marking the revised tariff with the prices in it.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    for (const auto& [name, content] : heldUnrevised) std::ofstream(dir / name, std::ios::binary) << content;
    const std::string marked =
        withFlag82(*freshState(), dir.path(), heldUnrevised.at("scheme1.dat"), true);
    ASSERT_FALSE(marked.empty());
    std::ofstream(dir / "scheme1.dat", std::ios::binary) << marked;
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        expectSameFigures(run({"-ru", "-wu"}, 1), formatted);
    }
}

}  // namespace
}  // namespace znk
