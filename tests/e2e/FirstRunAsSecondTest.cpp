// Lines of the formatted project files edited by hand as a user edits them:
// the texts (with a zero byte, a control byte, a carriage return, a byte
// above 127), the month marks of a run that simulates every month, a window
// line the scheme input file and the design record do not share (scheme 3,
// and generated schemes 1 of both editions),
// and the coded lines of the solar systems. Each case is run twice with -rf
// -wf: the first run writes every file as the second writes it again (what a
// run stores of a text is what its reports already show), the compliance
// export stays well-formed XML, a run that clears what the user typed says
// so, and a code outside its line's codes is refused with status 4 on both
// runs, naming the file, the line, the codes and the value, the project as
// it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "reports/KeepXmlParse.hpp"
#include "state/Names.hpp"
#include "support/FormattedLines.hpp"
#include "support/SameFiles.hpp"
#include "support/ZoneWeatherFixture.hpp"

namespace znk {
namespace {

using test::Lines;

class FirstRunAsSecond : public test::ZoneWeatherFixture {
protected:
    struct Run {
        int status = -1;
        std::string console;
        Files files;  // the project after the run, the trace and the strategy copies aside
    };
    // The default house as scheme `scheme` on the zone's EPW weather, one
    // window line in use, over the year or (scheme 3) twelve typical days;
    // written in the formatted form by a run, and run once more, so that
    // the files hold what a run stores.
    Files formattedProject(int scheme, bool year = false) {
        newProject(false, scheme, [&](RunState& s) {
            s.Strategy(row::WindowQuantity, scheme) = 2;
            if (year) {
                s.nflag(flag::FullYear) = true;
                s.TMYMON = 0;
                s.TMYDAY = 0;
            }
        });
        for (const char* form : {"-rb", "-rf"}) {
            os.console.clear();
            EXPECT_EQ(runKernel(os, args({form, "-wf"})), kExitNormal) << form;
        }
        return snapshot();
    }
    // The house command 243 generates at the EPW site in scheme 1, copied
    // into scheme 3 by command 201 and made a twelve-day run there; its
    // window lines follow one another from line 1.
    Files generatedHouse() {
        newProject(false, 1, [](RunState& s) { s.Strategy(row::Command, 1) = 243; });
        EXPECT_EQ(runKernel(os, args({"-rb", "-wf"})), kExitNormal);
        const auto set = [&](const char* file, int line, const std::string& text) {
            Lines lines(dir / file);
            lines.line(line) = text;
            lines.save();
        };
        set("stratf.dat", test::strategyLine(1, row::Command), test::real(201));
        set("summaryf.dat", 5, test::integer(3));
        EXPECT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitNormal);
        set("stratf.dat", test::strategyLine(1, row::Command), test::real(0));
        set("stratf.dat", test::strategyLine(3, row::Command), test::real(0));
        set("summaryf.dat", 5, test::integer(0));
        set("scheme3f.dat", 1147, test::integer(1));
        set("scheme3f.dat", 1148, test::integer(1));
        EXPECT_EQ(run().status, kExitNormal);
        return snapshot();
    }
    // Window line k's count is line 213 + 20(k - 1) of the scheme input
    // file, its shading coefficient two lines below, its transmittance six.
    static int windowCount(int k) { return 213 + 20 * (k - 1); }
    struct WindowEdit {
        const char* label;
        bool inRecord;  // the line is the design record's, else the scheme input file's
        int at;         // the file's line, or the design row
        double value;
    };
    // The project with one window line edited runs alike twice, every file
    // of the second run as the first wrote it.
    void runsAlikeAfter(const Files& project, int scheme, const WindowEdit& e) {
        SCOPED_TRACE(e.label);
        restore(project);
        Lines lines(dir / (e.inRecord ? "stratf.dat" : "scheme" + std::to_string(scheme) + "f.dat"));
        std::string& line = lines.line(e.inRecord ? test::strategyLine(scheme, e.at) : e.at);
        ASSERT_NE(line, test::real(e.value));
        if (!e.inRecord && e.at == windowCount(7)) {
            ASSERT_EQ(line, test::real(0)) << "line 7 holds no window";
        }
        line = test::real(e.value);
        lines.save();
        const Run first = run();
        ASSERT_EQ(first.status, kExitNormal) << first.console;
        const Run second = run();
        ASSERT_EQ(second.status, kExitNormal) << second.console;
        EXPECT_TRUE(test::sameFiles(first.files, second.files)) << first.console;
    }
    Run run() {
        os.console.clear();
        Run r;
        r.status = runKernel(os, args({"-rf", "-wf"}));
        for (const auto& line : os.console) r.console += line + "\n";
        for (const auto& [name, bytes] : snapshot())
            if (name.rfind("zntrace", 0) != 0 && !name.ends_with(".bfr")) r.files[name] = bytes;
        return r;
    }
};

struct Edit {
    const char* label;
    const char* file;
    int line;
    std::string text;  // the line as typed
};

// A text of the project files with bytes a text editor or a copy from
// another program puts there: the first run shows and stores what the
// second reads back, and the export stays XML.
TEST_F(FirstRunAsSecond, ATextIsShownAndStoredAsTheNextRunReadsIt) {
    using namespace std::string_literals;
    const Edit edits[] = {
        // Lines 4-9: the project's text in pieces of four characters.
        {"project text with a zero byte", "scheme3f.dat", 4, "AB\0C"s},
        {"project text with a control byte", "scheme3f.dat", 5, "D\x01" "EF"s},
        {"project text with a carriage return", "scheme3f.dat", 6, "GH\rI"s},
        {"project text with a byte above 127", "scheme3f.dat", 7, "J\xe9KL"s},
        // Lines 10-15 the building type's text, 16-21 the site's.
        {"type text with a zero byte", "scheme3f.dat", 10, "\0\0\0\0"s},
        {"site text with a zero byte", "scheme3f.dat", 17, "S\0T "s},
        // Line 1510: the EPW file's name, 12 characters.
        {"weather file name with zero bytes after it", "scheme3f.dat", 1510, "CZ12.epw\0\0\0\0"s},
        // Line 10317: the time-of-use tariff's name.
        {"tariff name with a zero byte", "scheme3f.dat", 10317, "TOU\0A"s},
    };
    const Files project = formattedProject(3, true);
    for (const Edit& e : edits) {
        SCOPED_TRACE(std::string(e.label) + ": " + e.file + " line " + std::to_string(e.line));
        restore(project);
        Lines input(dir / e.file);
        ASSERT_GE(int(input.lines.size()), e.line);
        input.line(e.line) = e.text;
        input.save();
        const Run first = run();
        ASSERT_EQ(first.status, kExitNormal) << first.console;
        const Run second = run();
        ASSERT_EQ(second.status, kExitNormal) << second.console;
        EXPECT_TRUE(test::sameFiles(first.files, second.files)) << first.console;
        for (const Run* r : {&first, &second}) {
            const test::ParsedXml xml = test::parseXml(r->files.at("scheme3.xml"));
            EXPECT_TRUE(xml.wellFormed) << xml.error;
        }
    }
    // What the zero byte is shown as: the blank the run stores.
    restore(project);
    Lines input(dir / "scheme3f.dat");
    input.line(4) = "AB\0C"s;
    input.save();
    const Run first = run();
    ASSERT_EQ(first.status, kExitNormal) << first.console;
    for (const char* report : {"scheme3.csv", "scheme3.txt"}) {
        SCOPED_TRACE(report);
        EXPECT_NE(first.files.at(report).find("AB C"), std::string::npos);
        EXPECT_EQ(first.files.at(report).find("\\x00"), std::string::npos);
    }
}

// Schemes 1 and 2 always simulate the whole year, and a twelve-day run a
// typical day of every month: the marks of months left out are cleared and
// stored as 0, and the run says so, naming the months; the next run, marks
// cleared, gives the same files.
TEST_F(FirstRunAsSecond, MonthMarksARunClearsAreSaidAndStored) {
    struct Case {
        int scheme;
        std::vector<int> marked;  // months marked -1
        std::string said;
    };
    const Case cases[] = {
        {1, {1, 12}, "leave out January, December, but schemes 1 and 2 always simulate the whole year"},
        {3, {2, 7, 11}, "leave out February, July, November, but a twelve-day run simulates a typical day of "
                        "every month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scheme " + std::to_string(c.scheme) + ": " + c.said);
        const Files project = formattedProject(c.scheme);
        Lines input(dir / ("scheme" + std::to_string(c.scheme) + "f.dat"));
        for (int m : c.marked) input.line(177 + m) = test::integer(-1);
        input.save();
        const Run first = run();
        ASSERT_EQ(first.status, kExitNormal) << first.console;
        EXPECT_NE(first.console.find(c.said), std::string::npos) << first.console;
        EXPECT_NE(first.console.find("every month is simulated, and the marks are stored as 0"), std::string::npos)
            << first.console;
        EXPECT_EQ(first.console.find("the year computed and billed has none"), std::string::npos) << first.console;
        const Run second = run();
        ASSERT_EQ(second.status, kExitNormal) << second.console;
        EXPECT_EQ(second.console.find("leave out"), std::string::npos) << second.console;
        EXPECT_TRUE(test::sameFiles(first.files, second.files));
        // The year is the one with no month marked.
        restore(project);
        const Run unmarked = run();
        ASSERT_EQ(unmarked.status, kExitNormal) << unmarked.console;
        const std::string summary = "summaryf.dat";
        EXPECT_EQ(first.files.at(summary), unmarked.files.at(summary));
    }
}

// A window line the scheme input file holds and the design record lacks, or
// the other way round: a count typed into an empty line (line 333, the count
// of window line 7), a line's count taken out of the record (design row 62).
// Schemes 3-9 take the windows' geometry from the scheme input file: the
// first run decodes and stores the windows the second run decodes again.
TEST_F(FirstRunAsSecond, AWindowLineIsTheSameOnBothRuns) {
    const WindowEdit edits[] = {
        {"a count typed into the empty line 7", false, windowCount(7), 0.25},
        {"two windows typed into the empty line 7", false, windowCount(7), 2},
        {"the first line's count taken out of the record", true, row::WindowQuantity, 0},
        {"the third line's count taken out of the record", true, row::WindowQuantity + 20, 0},
    };
    const Files project = generatedHouse();
    for (const WindowEdit& e : edits) runsAlikeAfter(project, 3, e);
}

// Schemes 1 and 2 keep their window lines in the design record, where the
// save stores the n-th line the scheme holds at record line n. A generated
// scheme 1 of either edition, its window lines 1-6 (the office's 1-4) in
// use; the cases edit a window line of the scheme input file or the record.
TEST_F(FirstRunAsSecond, AWindowLineOfAGeneratedSchemeIsTheSameOnBothRuns) {
    const WindowEdit edits[] = {
        {"a count typed into the empty line 7", false, windowCount(7), 0.25},
        {"two windows typed into the empty line 7", false, windowCount(7), 2},
        {"the third line's count taken out of the record", true, row::WindowQuantity + 20, 0},
    };
    // The house's line 2 is a door: its shading coefficient, then line 4's
    // light transmittance at 0, which makes that window a door.
    const WindowEdit houseEdits[] = {
        {"a door's shading coefficient typed", false, windowCount(2) + 2, 1},
        {"a window's transmittance at 0", false, windowCount(4) + 6, 0},
    };
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small building" : "house");
        newProject(small, 1, [&](RunState& s) {
            s.Strategy(row::Command, 1) = 243;
            if (small) s.ntype = 7;  // an office
        });
        os.console.clear();
        const int generated = runKernel(os, args({"-rb", "-wf"}));
        std::string said;
        for (const auto& l : os.console) said += l + "\n";
        ASSERT_EQ(generated, kExitNormal) << said;
        {
            Lines record(dir / "stratf.dat");
            record.line(test::strategyLine(1, row::Command)) = test::real(0);
            record.save();
        }
        ASSERT_EQ(run().status, kExitNormal);
        const Files project = snapshot();
        for (const WindowEdit& e : edits) runsAlikeAfter(project, 1, e);
        if (!small)
            for (const WindowEdit& e : houseEdits) runsAlikeAfter(project, 1, e);
    }
}

// The solar systems' coded lines, at values outside the codes the README
// gives: refused on both runs.
TEST_F(FirstRunAsSecond, ASolarSystemCodeOutsideItsLineIsRefused) {
    const char* const arrangements = "outside the auxiliary heater arrangements: 0 none, 1 one electric tank";
    const char* const fuels = "outside the auxiliary heater fuels: 0 none, 1 gas, 2 electricity, 3 oil, 4 propane";
    struct Case {
        int line;
        int value;
        std::string said;
    };
    const Case cases[] = {
        {1692, -2, "sPANEL(1) (line 1692 of the formatted form: row of the photovoltaic module table) is -2, "
                   "outside what a building has (-1 to 1e+06)"},
        {1692, -1000000, "sPANEL(1) (line 1692 of the formatted form: row of the photovoltaic module table) is "
                         "-1000000, outside"},
        {1696, -5, "sCONTROL(1) (line 1696 of the formatted form: row of the inverter table) is -5, outside what "
                   "a building has (-1 to 1e+06)"},
        {1697, 8, std::string("line 1697 (solar water heating's auxiliary heater arrangement) is 8, ") + arrangements},
        {1697, -1, std::string("line 1697 (solar water heating's auxiliary heater arrangement) is -1, ") + arrangements},
        {1770, 5, std::string("line 1770 (solar water heating's auxiliary heater fuel) is 5, ") + fuels},
        {1770, -1, std::string("line 1770 (solar water heating's auxiliary heater fuel) is -1, ") + fuels},
    };
    const Files project = formattedProject(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        restore(project);
        Lines input(dir / "scheme3f.dat");
        input.line(c.line) = test::integer(c.value);
        input.save();
        const Files before = snapshot();
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("run " + std::to_string(n));
            const Run r = run();
            EXPECT_EQ(r.status, kExitDamaged) << r.console;
            EXPECT_NE(r.console.find("scheme3f.dat"), std::string::npos) << r.console;
            EXPECT_NE(r.console.find(c.said), std::string::npos) << r.console;
            EXPECT_TRUE(test::sameFiles(before, snapshot())) << "a refused run changed the project";
        }
    }
    // Beside them, every code the lines take runs.
    for (const auto& [line, value] : {std::pair{1692, -1}, {1696, -1}, {1696, 3}, {1697, 0}, {1697, 7}, {1770, 0},
                                      {1770, 4}}) {
        SCOPED_TRACE("line " + std::to_string(line) + " at " + std::to_string(value));
        restore(project);
        Lines input(dir / "scheme3f.dat");
        input.line(line) = test::integer(value);
        input.save();
        const Run r = run();
        EXPECT_EQ(r.status, kExitNormal) << r.console;
    }
}

}  // namespace
}  // namespace znk
