// The summary tool run as a person runs it: it shows a finished run's results
// in whichever form the project was written, and refuses, naming what it
// cannot show, with a failure status and without writing anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reports/KeepXmlParse.hpp"
#include "support/RunProgram.hpp"
#include "support/SharedData.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runProgram;

using Files = std::map<std::string, std::string>;

class SummaryTool : public ::testing::Test {
protected:
    SummaryTool() {
        // The default house on its climate zone's shipped weather.
        fs::copy_file(test::shippedWeather() / "zone6.txh", tmy / "zone6.txh");
    }
    test::ProgramResult kernel(const test::TempDir& scheme, std::vector<std::string> options) {
        std::vector<std::string> argv{ZNK_KERNEL_EXE, scheme.str(), util.str(), tmy.str()};
        argv.insert(argv.end(), options.begin(), options.end());
        return runProgram(argv, 120);
    }
    static test::ProgramResult summary(std::vector<std::string> args) {
        args.insert(args.begin(), ZNK_SUMMARY_EXE);
        return runProgram(args);
    }
    // The default house written and simulated for the year in one form.
    void finishedRun(const test::TempDir& scheme, const std::string& form) {
        ASSERT_EQ(kernel(scheme, {"-gd", "-w" + form}).status, 0);
        auto r = kernel(scheme, {"-r" + form, "-w" + form});
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static Files snapshot(const fs::path& d) {
        Files files;
        if (!fs::exists(d)) return files;
        for (const auto& e : fs::directory_iterator(d)) files[e.path().filename().string()] = readFile(e.path());
        return files;
    }
    test::TempDir util, tmy;
};

TEST_F(SummaryTool, ShowsTheSameResultsInEveryFormTheKernelWrites) {
    std::string shown;
    for (const char* form : {"u", "f", "b"}) {
        SCOPED_TRACE(form);
        test::TempDir scheme;
        finishedRun(scheme, form);
        if (HasFatalFailure()) return;
        const Files before = snapshot(scheme.path());
        // The formatted form is text through and through: a text the run never
        // set (the weather file's name of a climate-zone run) is blanks, not zero bytes.
        if (std::string(form) == "f") {
            for (const auto& [name, bytes] : before)
                EXPECT_EQ(bytes.find('\0'), std::string::npos) << name << " holds a zero byte";
        }
        auto r = summary({scheme.str()});
        ASSERT_EQ(r.status, 0) << r.output;
        // The house's own floor area and the year the run simulated.
        EXPECT_EQ(r.output.rfind("Scheme 1 \"", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(", 2000 sq ft, 365 days\n"), std::string::npos) << r.output;
        // Naming the form it is in reads the same file.
        EXPECT_EQ(summary({scheme.str(), std::string("-r") + form}).output, r.output);
        if (shown.empty()) shown = r.output;
        EXPECT_EQ(r.output, shown) << "the forms hold the same run";
        EXPECT_TRUE(snapshot(scheme.path()) == before) << "the tool changed the project";
    }
}

TEST_F(SummaryTool, RefusesWhatItCannotShowNamingIt) {
    test::TempDir scheme, empty, fresh;
    finishedRun(scheme, "b");
    if (HasFatalFailure()) return;
    // A second run in the formatted form leaves the summary in two forms.
    test::TempDir both;
    finishedRun(both, "b");
    if (HasFatalFailure()) return;
    ASSERT_EQ(kernel(both, {"-rb", "-wf"}).status, 0);
    // A new project that no run has simulated.
    ASSERT_EQ(kernel(fresh, {"-gd"}).status, 0);
    // A summary cut short.
    test::TempDir cut;
    for (const auto& [name, bytes] : snapshot(scheme.path())) test::writeFile(cut / name, bytes);
    {
        const std::string whole = readFile(cut / "summaryb.dat");
        test::writeFile(cut / "summaryb.dat", whole.substr(0, whole.size() / 2));
    }
    // A formatted summary whose line of the year's bill (column 1, row 37)
    // holds a carriage return alone, as an editor that shows a line's end
    // leaves it when the value is deleted: once shown as a bill of $0.00.
    test::TempDir crLine;
    finishedRun(crLine, "f");
    if (HasFatalFailure()) return;
    {
        std::string text = readFile(crLine / "summaryf.dat");
        std::size_t at = 0;
        for (int line = 1; line < 511; ++line) at = text.find("\r\n", at) + 2;
        text.replace(at, text.find("\r\n", at) - at, "\r");
        test::writeFile(crLine / "summaryf.dat", text);
    }
    // A project without its master directory.
    test::TempDir noMaster;
    for (const auto& [name, bytes] : snapshot(scheme.path()))
        if (name != "master.dir") test::writeFile(noMaster / name, bytes);
    const std::string missing = (empty / "no such directory").string();

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string named;  // what the refusal names
    };
    const Case cases[] = {
        {"a directory that does not exist", {missing}, missing},
        {"an empty directory", {empty.str()}, "holds no summary file"},
        {"a form the project is not in", {scheme.str(), "-rf"}, "summaryf.dat"},
        {"the summary in two forms", {both.str()}, "summaryf.dat, summaryb.dat"},
        {"a project never simulated", {fresh.str()}, "holds no results"},
        {"a damaged summary", {cut.str()}, "summaryb.dat is damaged or unreadable"},
        {"a summary line of a carriage return",
         {crLine.str()},
         "summaryf.dat is damaged or unreadable (holds a value that cannot be read: line 511 cannot be read as a "
         "real: the line is blank but for \"\\x0d\", which an editor may not show)"},
        {"no master directory", {noMaster.str()}, "master.dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = c.args.front();
        const Files before = snapshot(d);
        auto r = summary(c.args);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(r.output.rfind("znksummary: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("sq ft"), std::string::npos) << "no summary is shown: " << r.output;
        EXPECT_TRUE(snapshot(d) == before) << "the tool changed the directory";
    }
    EXPECT_FALSE(fs::exists(missing));
    // Told which form to read, the project in two forms shows it.
    auto r = summary({both.str(), "-rb"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(", 2000 sq ft, 365 days\n"), std::string::npos) << r.output;
    // A usage error stays one.
    EXPECT_EQ(summary({}).status, 2);
    EXPECT_EQ(summary({scheme.str(), "-wb"}).status, 2);
}

// A scheme name typed into master.dir with control bytes (a colour escape, a
// bell, a delete) is kept there as typed, but neither the summary tool nor a
// report hands a raw control to a terminal or breaks a line: each writes the
// bytes as \xNN, and the compliance export stays well-formed.
TEST_F(SummaryTool, AControlByteNameIsShownEscapedByTheToolAndEveryReport) {
    test::TempDir scheme;
    finishedRun(scheme, "f");
    if (HasFatalFailure()) return;
    const std::string typed = std::string("A") + "\x1b[31mB\x07" + "C\x7f";
    const std::string shown = "A\\x1b[31mB\\x07C\\x7f";
    std::string master = readFile(scheme / "master.dir");
    master.replace(0, master.find('\r'), " 0  " + typed);
    test::writeFile(scheme / "master.dir", master);
    const auto run = kernel(scheme, {"-rf", "-wf"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readFile(scheme / "master.dir").substr(0, 4 + typed.size()), " 0  " + typed);

    const auto noControls = [](const std::string& what, const std::string& text) {
        for (char c : text)
            EXPECT_TRUE(c == '\n' || c == '\r' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f))
                << what << " holds byte " << int(static_cast<unsigned char>(c));
    };
    const auto r = summary({scheme.str()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scheme 1 \"" + shown + "\""), std::string::npos) << r.output;
    noControls("the summary tool's output", r.output);
    for (const char* report : {"scheme1.txt", "scheme1.csv", "scheme1.xml"}) {
        SCOPED_TRACE(report);
        const std::string text = readFile(scheme / report);
        EXPECT_NE(text.find(shown), std::string::npos);
        noControls(report, text);
    }
    const test::ParsedXml xml = test::parseXml(readFile(scheme / "scheme1.xml"));
    ASSERT_TRUE(xml.wellFormed) << xml.error;
    bool named = false;
    for (const auto& e : xml.elements)
        for (const auto& [key, value] : e.attrs) named = named || value.find(shown) != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace znk
