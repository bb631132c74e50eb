// A line of a formatted project file emptied, or holding blanks alone (or a
// carriage return alone, or with blanks or other control characters, which
// an editor may show as holding something, or nothing), holds
// no number: read as fixed-width input reads it, it was 0, stored so, and
// changed the year without a word (a revised tier-1 price billed nothing, the
// day's hot water was derived afresh). Digits split by blanks were joined into
// one number ("        1 3", the current scheme, read as the combination 13).
// Either refuses the run (status 4), naming the file, the line and why, and
// the project is left as it was, in every formatted file a run reads: the
// summary, the strategy file, the scheme's input, results and schedule files,
// and the files of a combination's members. A text's blanks are its value,
// and blank lines after a file's last line are no content.
#include <gtest/gtest.h>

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
using test::real;

const fs::path kShipped = test::shippedWeather();

struct BlankCase {
    const char* edition;
    const char* file;
    int line;
    const char* text;
    const char* why;  // what the refusal says after "line N cannot be read as "
};

const BlankCase kCases[] = {
    // The summary: the current scheme, a chart scale, a run flag.
    {"-gd", "summaryf.dat", 4, "", "an integer: the line is blank"},
    {"-gd", "summaryf.dat", 4, "        1 3",
     "an integer: it holds \"1 3\", a number split by blanks, which would be read as one, 13"},
    {"-gd", "summaryf.dat", 9, "", "a real: the line is blank"},
    {"-gd", "summaryf.dat", 19, "", "a flag (T or F): the line is blank"},
    // The strategy file: the command and the location of scheme 1.
    {"-gd", "stratf.dat", 5, "              ", "a real: the line is blank"},
    {"-gd", "stratf.dat", 7, "", "a real: the line is blank"},
    {"-gd", "stratf.dat", 7, "0.9 58140E+05",
     "a real: it holds \"0.9 58140E+05\", a number split by blanks, which would be read as one, 95814"},
    // The scheme input file: the tank's temperature, the day's hot water, the
    // start day of the run, the location-changed flag; the building type.
    {"-gd", "scheme1f.dat", 1790, "", "a real: the line is blank"},
    {"-gd", "scheme1f.dat", 1798, "", "a real: the line is blank"},
    {"-gd", "scheme1f.dat", 1147, "\t", "an integer: the line is blank"},
    {"-gd", "scheme1f.dat", 1460, "", "a flag (T or F): the line is blank"},
    {"-gds", "scheme1f.dat", 1426, "", "a real: the line is blank"},
    // The results file: the gas price, the electric rate zone, tier 1.
    {"-gd", "scheme1f.het", 7009, "", "a real: the line is blank"},
    {"-gd", "scheme1f.het", 7037, "", "an integer: the line is blank"},
    {"-gd", "scheme1f.het", 7037, "       3 5",
     "an integer: it holds \"3 5\", a number split by blanks, which would be read as one, 35"},
    {"-gds", "scheme1f.het", 7040, "", "a real: the line is blank"},
    // The schedule file of the small-building edition.
    {"-gds", "schedule1.dat", 100, "", "an integer: the line is blank"},
    // A carriage return alone, the CR of the line's CR LF end left when its
    // value was deleted in an editor that shows it, or blanks with it or with
    // another control character: read as 0 once, the first tier rate billed
    // nothing and the day's hot water was derived afresh.
    {"-gd", "summaryf.dat", 4, "\r", "an integer: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "summaryf.dat", 19, "  \r",
     "a flag (T or F): the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "stratf.dat", 453, "\r", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "stratf.dat", 7, "\x0c", "a real: the line is blank but for \"\\x0c\", which an editor may not show"},
    {"-gd", "scheme1f.dat", 1798, "\r", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "scheme1f.dat", 1147, "\t\r",
     "an integer: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "scheme1f.dat", 1461, "\r",
     "a flag (T or F): the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "scheme1f.het", 7040, "\r", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gd", "scheme1f.het", 7016, "\r   ", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gds", "summaryf.dat", 5, "\r", "an integer: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gds", "schedule1.dat", 200, "\r",
     "an integer: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gds", "scheme1f.dat", 10330, "\r", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    {"-gds", "scheme1f.dat", 1426, "   \x0b",
     "a real: the line is blank but for \"\\x0b\", which an editor may not show"},
};

class BlankLines : public test::ProjectLinesFixture {
protected:
    int run(std::string& told) {
        os.console.clear();
        const int status = runKernel(os, args({"-rf", "-wf"}));
        told.clear();
        for (const std::string& l : os.console) told += l + "\n";
        return status;
    }
    void newProject(const char* edition) {
        test::restoreFolder(dir.path(), {});
        g->readmode = g->writemode = 2;
        ASSERT_EQ(ZNKMAIN(*freshState(), args({edition, "-wf"})), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    }
    // A refused run: one line naming the file, the line and why; the project
    // as it was.
    void expectRefused(const std::string& name, int n, const std::string& why) {
        const test::FolderFiles before = test::snapshotFolder(dir.path());
        std::string told;
        EXPECT_EQ(run(told), kExitDamaged) << told;
        const std::string refusal = "ZNK: the project file " + file(name) +
                                    " is damaged or unreadable (holds a value that cannot be read: line " +
                                    std::to_string(n) + " cannot be read as " + why + ")";
        EXPECT_NE(told.find(refusal), std::string::npos) << told;
        EXPECT_TRUE(test::sameFiles(before, test::snapshotFolder(dir.path())));
    }
};

TEST_F(BlankLines, AndNumbersSplitByBlanksAreRefusedNamingTheFileAndLineAndNothingIsWritten) {
    for (const char* edition : {"-gd", "-gds"}) {
        newProject(edition);
        const test::FolderFiles project = test::snapshotFolder(dir.path());
        for (const BlankCase& c : kCases) {
            if (std::string(c.edition) != edition) continue;
            SCOPED_TRACE(std::string(edition) + ": " + c.file + " line " + std::to_string(c.line) + " at \"" + c.text +
                         "\"");
            test::restoreFolder(dir.path(), project);
            setLine(c.file, c.line, c.text);
            expectRefused(c.file, c.line, c.why);
        }
    }
}

// A formatted file emptied (0 bytes) is refused as empty. It was said to
// miss a line "between lines 18446744073709551615 and 0", read past the end
// of the reader's own table of lines.
TEST_F(BlankLines, AnEmptyFileIsRefusedAsEmpty) {
    newProject("-gd");
    if (HasFatalFailure()) return;
    const test::FolderFiles project = test::snapshotFolder(dir.path());
    for (const char* name : {"summaryf.dat", "stratf.dat", "scheme1f.dat"}) {
        SCOPED_TRACE(name);
        test::restoreFolder(dir.path(), project);
        test::writeFile(dir / name, "");
        const test::FolderFiles before = test::snapshotFolder(dir.path());
        std::string told;
        EXPECT_EQ(run(told), kExitDamaged) << told;
        EXPECT_NE(told.find("ZNK: the project file " + file(name) +
                            " is damaged or unreadable (holds no line at all: the file is empty)"),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("18446744073709551615"), std::string::npos) << told;
        EXPECT_TRUE(test::sameFiles(before, test::snapshotFolder(dir.path())));
    }
}

// The EPW file's name, a text of 12 characters, may be blank (its own message
// tells a run that needs it); blank lines after the last line of a file are
// no content, a carriage return alone on them too. Neither refuses the run,
// and the name is stored as its blanks. A text keeps its control characters
// as it keeps its blanks: a carriage return alone on the line of a piece of
// the project's name is stored as that piece's first character.
TEST_F(BlankLines, ThatAreATextsValueOrFollowTheLastLineAreTaken) {
    newProject("-gd");
    setLine("scheme1f.dat", 1510, "");
    setLine("scheme1f.dat", 8, "\r");
    for (const char* name : {"scheme1f.het", "summaryf.dat"}) {
        const fs::path path = dir / name;
        test::writeFile(path, test::readFile(path) + "\r\n   \r\n\t\r\n\r\r\n");
    }
    std::string told;
    ASSERT_EQ(run(told), kExitNormal) << told;
    EXPECT_EQ(line("scheme1f.dat", 1510), std::string(12, ' '));
    EXPECT_EQ(line("scheme1f.dat", 8), "\r   ");
}

// A combination reads its members' results files whole and the head of
// their input files: a member's emptied line refuses the combination's run,
// naming the member's file, as the member's own run would.
TEST_F(BlankLines, InAMembersFilesRefuseTheCombinationsRun) {
    newProject("-gd");
    // Each member, and the combination, holds the building's floor area.
    for (int column : {10, 12, 14}) setLine("summaryf.dat", 474 + 48 * (column - 1) + 1, real(4000));
    std::string told;
    ASSERT_EQ(run(told), kExitNormal) << told;
    // Scheme 3 a copy of scheme 1 as its run left it, slot 5 the combination
    // of both, given the building's floor area.
    test::Lines strategy(dir / "stratf.dat");
    for (int r = 1; r <= 310; ++r)
        for (int to : {3, 5}) strategy.line(test::strategyLine(to, r)) = strategy.line(test::strategyLine(1, r));
    strategy.line(test::strategyLine(5, 26)) = real(2);
    strategy.save();
    for (const char* kind : {"f.dat", "f.het", ".dat"})
        for (const char* to : {"3", "5"}) {
            const std::string from = std::string(*kind == '.' ? "schedule1" : "scheme1") + kind;
            std::string into = from;
            into.replace(into.find('1'), 1, to);
            fs::copy_file(dir / from, dir / into, fs::copy_options::overwrite_existing);
        }
    setLine("master.dir", 14, "        13  ZONES 1 AND 3");
    setLine("summaryf.dat", 4, test::integer(5));
    ASSERT_EQ(run(told), kExitNormal) << told;
    ASSERT_NE(told.find("Scheme 5 adds up schemes 1, 3"), std::string::npos) << told;

    const test::FolderFiles project = test::snapshotFolder(dir.path());
    struct MemberLine {
        const char* file;
        int line;
        const char* text;
        const char* why;
    };
    const MemberLine members[] = {
        {"scheme3f.het", 7040, "", "a real: the line is blank"},
        {"scheme1f.het", 7009, "", "a real: the line is blank"},
        {"scheme3f.het", 100, "", "a real: the line is blank"},
        {"scheme3f.dat", 1460, "", "a flag (T or F): the line is blank"},
        {"scheme3f.het", 7040, "\r", "a real: the line is blank but for \"\\x0d\", which an editor may not show"},
    };
    for (const MemberLine& m : members) {
        SCOPED_TRACE(std::string(m.file) + " line " + std::to_string(m.line) + " at \"" + m.text + "\"");
        test::restoreFolder(dir.path(), project);
        setLine(m.file, m.line, m.text);
        expectRefused(m.file, m.line, m.why);
    }
}

}  // namespace
}  // namespace znk
