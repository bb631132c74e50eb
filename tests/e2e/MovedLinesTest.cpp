// A line removed from a formatted project file, or written twice, moves every
// line after it: each then holds the value of the line below or above it. The
// run was refused as a file that "ends before its contents do", naming no line,
// or at the first line out of place, with advice to write integers' lines
// "with a decimal point", which damages the file further. Such a file is
// refused (status 4) saying that it holds a line fewer or more than its
// contents, between which lines the line is missing or which line was added,
// as far as the kinds of its values tell, with no implied-decimals advice, and
// the project is left as it was; in every formatted file a run reads, of both
// editions, at the top, in the middle and at the end of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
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

enum class Edit { Removed, Repeated };

struct MovedCase {
    const char* edition;
    const char* file;
    int line;
    Edit edit;
};

// The first content line, one in the middle (the summary's line 100 and the
// scheme input file's line 500, where the lines were found moved; design
// row 50 of scheme 3; the results file's first tier rate), and the last line.
const MovedCase kCases[] = {
    {"-gd", "summaryf.dat", 4, Edit::Removed},       {"-gd", "summaryf.dat", 100, Edit::Removed},
    {"-gd", "summaryf.dat", 3460, Edit::Removed},    {"-gd", "summaryf.dat", 4, Edit::Repeated},
    {"-gd", "summaryf.dat", 100, Edit::Repeated},    {"-gd", "summaryf.dat", 3460, Edit::Repeated},
    {"-gd", "stratf.dat", 4, Edit::Removed},         {"-gd", "stratf.dat", 453, Edit::Removed},
    {"-gd", "stratf.dat", 2793, Edit::Removed},      {"-gd", "stratf.dat", 453, Edit::Repeated},
    {"-gd", "stratf.bfr", 453, Edit::Removed},       {"-gd", "stratf.bfr", 2793, Edit::Repeated},
    {"-gd", "scheme1f.dat", 6, Edit::Removed},       {"-gd", "scheme1f.dat", 500, Edit::Removed},
    {"-gd", "scheme1f.dat", 10531, Edit::Removed},   {"-gd", "scheme1f.dat", 6, Edit::Repeated},
    {"-gd", "scheme1f.dat", 500, Edit::Repeated},    {"-gd", "scheme1f.dat", 10531, Edit::Repeated},
    {"-gd", "scheme1f.het", 4, Edit::Removed},       {"-gd", "scheme1f.het", 7040, Edit::Removed},
    {"-gd", "scheme1f.het", 11741, Edit::Removed},   {"-gd", "scheme1f.het", 7040, Edit::Repeated},
    {"-gds", "schedule1.dat", 4, Edit::Removed},     {"-gds", "schedule1.dat", 200, Edit::Repeated},
    {"-gds", "schedule1.dat", 8643, Edit::Removed},  {"-gds", "scheme1f.dat", 1426, Edit::Removed},
    {"-gds", "scheme1f.dat", 10330, Edit::Repeated}, {"-gds", "scheme1f.het", 7040, Edit::Removed},
    {"-gds", "summaryf.dat", 5, Edit::Repeated},
};

// The lines the refusal says the moved lines begin at: the line missing lies
// just above one of lines from..to (to: none, the file's end), the line added
// is one of them.
struct Span {
    long from = 0, to = std::numeric_limits<long>::max();
};

// The numbers of the first place in text that reads as pattern, where each #
// stands for one or more digits: the refusal's words around the lines it
// names. Empty where no place does.
std::vector<long> numbersAt(const std::string& text, const std::string& pattern) {
    std::vector<std::string> words{""};
    for (char c : pattern) {
        if (c == '#') words.emplace_back();
        else words.back() += c;
    }
    for (std::size_t start = text.find(words[0]); start != std::string::npos; start = text.find(words[0], start + 1)) {
        std::vector<long> numbers;
        std::size_t at = start + words[0].size();
        bool whole = true;
        for (std::size_t k = 1; k < words.size() && whole; ++k) {
            const std::size_t digits = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            whole = at > digits && text.compare(at, words[k].size(), words[k]) == 0;
            if (whole) numbers.push_back(std::stol(text.substr(digits, at - digits)));
            at += words[k].size();
        }
        if (whole) return numbers;
    }
    return {};
}

std::optional<Span> spanSaid(const std::string& told) {
    if (const auto n = numbersAt(told, "a line is missing between lines # and #, "); !n.empty())
        return Span{n[0] + 1, n[1]};
    if (const auto n = numbersAt(told, "a line is missing somewhere after line #: "); !n.empty()) return Span{n[0] + 1};
    if (const auto n = numbersAt(told, "which end on line #: its last line is missing"); !n.empty())
        return Span{n[0], n[0]};
    if (const auto n = numbersAt(told, "the line added is one of lines # to #, "); !n.empty()) return Span{n[0], n[1]};
    if (const auto n = numbersAt(told, ": line # is the line added"); !n.empty()) return Span{n[0], n[0]};
    // A line after the contents, which a line inserted anywhere above would leave there too.
    if (const auto n = numbersAt(told, ": line #, so a line was added after them, or one inserted or "
                                       "repeated anywhere above moved every line after it on");
        !n.empty())
        return Span{3, n[0]};
    return std::nullopt;
}

class MovedLines : public test::ProjectLinesFixture {
protected:
    void newProject(const char* edition) {
        test::restoreFolder(dir.path(), {});
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    }
    // The refused run's one ZNK line; the project as it was.
    std::string refusal() {
        const test::FolderFiles before = test::snapshotFolder(dir.path());
        os.console.clear();
        EXPECT_EQ(runKernel(os, args({"-rf", "-wf"})), kExitDamaged);
        std::vector<std::string> znk;
        std::string all;
        for (const std::string& l : os.console) {
            all += l + "\n";
            if (l.starts_with("ZNK:")) znk.push_back(l);
        }
        EXPECT_EQ(znk.size(), 1u) << all;
        // The integers' lines read as reals were never the user's reals.
        EXPECT_EQ(all.find("implied decimals"), std::string::npos) << all;
        EXPECT_EQ(all.find("write it with a decimal point"), std::string::npos) << all;
        EXPECT_TRUE(test::sameFiles(before, test::snapshotFolder(dir.path())));
        return znk.empty() ? all : znk.front();
    }
};

TEST_F(MovedLines, InEveryFormattedFileAreRefusedSayingALineFewerOrMoreAndWhere) {
    for (const char* edition : {"-gd", "-gds"}) {
        newProject(edition);
        const test::FolderFiles project = test::snapshotFolder(dir.path());
        for (const MovedCase& c : kCases) {
            if (std::string(c.edition) != edition) continue;
            const bool removed = c.edit == Edit::Removed;
            SCOPED_TRACE(std::string(edition) + ": " + c.file + " line " + std::to_string(c.line) +
                         (removed ? " removed" : " written twice"));
            test::restoreFolder(dir.path(), project);
            test::Lines f(dir / c.file);
            ASSERT_LE(std::size_t(c.line), f.lines.size());
            const auto at = f.lines.begin() + (c.line - 1);
            if (removed) f.lines.erase(at);
            else f.lines.insert(at, *at);
            f.save();
            const std::string told = refusal();
            const std::string said = "ZNK: the project file " + file(c.file) +
                                     " is damaged or unreadable (holds a line " + (removed ? "fewer" : "more") +
                                     " than its contents";
            EXPECT_EQ(told.rfind(said, 0), 0u) << told;
            // The line missing belonged just above line c.line; the line added
            // is either of the two equal lines.
            const std::optional<Span> span = spanSaid(told);
            ASSERT_TRUE(span.has_value()) << told;
            if (removed) {
                EXPECT_TRUE(span->from <= c.line && c.line <= span->to) << told;
            } else {
                EXPECT_TRUE(span->from <= c.line + 1 && c.line <= span->to) << told;
            }
        }
    }
}

// The header's lines and the master directory's 18 say the same of themselves.
TEST_F(MovedLines, InTheHeaderAndTheMasterDirectoryAreRefusedSayingSo) {
    newProject("-gd");
    const test::FolderFiles project = test::snapshotFolder(dir.path());
    struct Case {
        const char* file;
        int line;
        Edit edit;
        const char* said;  // after "holds "
    };
    const Case cases[] = {
        {"scheme1f.het", 1, Edit::Removed,
         "a line fewer than its contents: the header's first line, 894323034, is missing (line 1 holds the header's "
         "second, the version word), and every line after it moved up one; put the missing line back"},
        {"stratf.dat", 1, Edit::Repeated,
         "a line more than its contents: lines 1 and 2 both hold the header's first line, 894323034, and every line "
         "after them moved down one; take the line added out"},
        {"summaryf.dat", 2, Edit::Removed,
         "a line fewer than its contents, as far as the reader can tell: line 2, where the header's version word "
         "belongs, holds \"      14450\", which is none, so the version word is missing and every line after it "
         "moved up one, or the line is damaged; put the missing line back"},
        {"master.dir", 5, Edit::Removed,
         "17 of its 18 lines (nine of schemes, then nine of combinations): its last line is missing, or a line "
         "missing anywhere above moved every line after it up; put the missing line back"},
        {"master.dir", 14, Edit::Repeated,
         "more than its 18 lines: line 19 is not blank, so lines were added after them, or a line inserted or "
         "repeated anywhere above moved every line after it down; take the lines added out (the directory is "
         "written back with its 18 lines only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
        test::restoreFolder(dir.path(), project);
        test::Lines f(dir / c.file);
        const auto at = f.lines.begin() + (c.line - 1);
        if (c.edit == Edit::Removed) f.lines.erase(at);
        else f.lines.insert(at, *at);
        f.save();
        EXPECT_EQ(refusal(), "ZNK: the project file " + file(c.file) + " is damaged or unreadable (holds " + c.said +
                                 "); the run stopped before writing it");
    }
}

// A line mistyped elsewhere in the file leaves the place of a line removed
// as it is; lines removed in two places leave no one place, and the refusal
// names the first line out of its kind.
TEST_F(MovedLines, BesideAMistypedLineOrInTwoPlacesAreToldAsFarAsTheKindsTell) {
    newProject("-gd");
    const test::FolderFiles project = test::snapshotFolder(dir.path());
    const std::string damaged = "ZNK: the project file " + file("scheme1f.dat") + " is damaged or unreadable (holds ";
    const std::string at502 =
        "line 502, the first whose value is not of its kind, runs past its field: an integer takes the first 11 "
        "characters of its line, and only blanks may follow";
    {
        SCOPED_TRACE("line 30 mistyped, line 500 removed");
        test::Lines f(dir / "scheme1f.dat");
        f.line(30) = "  not a real";
        f.lines.erase(f.lines.begin() + 499);
        f.save();
        EXPECT_EQ(refusal(), damaged +
                                 "a line fewer than its contents, which end on line 10531: a line is missing between "
                                 "lines 490 and 502, and every line after it moved up one (" +
                                 at502 + "); put the missing line back); the run stopped before writing it");
    }
    {
        SCOPED_TRACE("lines 500 and 900 removed");
        test::restoreFolder(dir.path(), project);
        test::Lines f(dir / "scheme1f.dat");
        f.lines.erase(f.lines.begin() + 899);
        f.lines.erase(f.lines.begin() + 499);
        f.save();
        EXPECT_EQ(refusal(), damaged + "2 lines fewer than its contents, which end on line 10531: " + at502 +
                                 "; lines missing at or above it moved every line after them up); the run stopped "
                                 "before writing it");
    }
}

}  // namespace
}  // namespace znk
