// A line of master.dir is a number in its first columns (2 on a scheme's line,
// 10 on a combination's), two columns the layout skips, and a name of 24. A
// character in the skipped columns (a code one column to the right, a number
// cut by its field's end) or past the name was never read, and the line was
// written back without it: 135 one column right ran as 13. A number split by
// blanks within its columns was read as one ("  1     35" as 135) and written
// back so. Such a line, or a line after the directory's 18 that is not blank
// (blanks, tabs and carriage returns are), is refused naming
// master.dir, the line and the columns, and the project is left as it was; a
// line that keeps to its columns is read and written back as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/ProjectLinesFixture.hpp"
#include "support/SameFiles.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = test::shippedWeather();

struct DirectoryCase {
    int line;
    const char* text;
    const char* named;  // what the refusal names after the line; empty: the line is taken
};

const DirectoryCase kCases[] = {
    {16, "        135 COMBO", "holds \"5 \" in columns 11-12"},
    {16, "         1357 COMBO", "holds \"35\" in columns 11-12"},
    {16, "      1 3 5  COMBO", "holds \"5 \" in columns 11-12"},
    {10, "         0x", "holds \"x\" in columns 11-12"},
    {3, "100 HOUSE", "holds \"0 \" in columns 3-4"},
    {1, " 0 XHOUSE", "holds \" X\" in columns 3-4"},
    {5, " 0  A NAME OF TWENTY-FOUR CHARS", "holds \"ARS\" past column 28"},
    {18, "         0  A NAME OF TWENTY-FOUR CHARS", "holds \"ARS\" past column 36"},
    {19, "HOUSE 10", "holds more than its 18 lines: line 19 is not blank"},
    // A control character in a number's columns, which an editor may not show.
    {3,
     "\x0c"
     "3  HOUSE",
     "holds no number in its first 2 columns (they hold \"\\x0c3\", which an editor may not show)"},
    // A number split by blanks within its columns, read as one: 1 and 35 as
    // the combination 135.
    {16, "  1     35  C35",
     "holds \"  1     35\" in columns 1-10, where the combination code is one number: split by blanks, it would be "
     "read as 135 and written back so"},
    {16, "  7     35", "holds \"  7     35\" in columns 1-10"},
    {12, "     1 3 5  COMBO", "holds \"     1 3 5\" in columns 1-10"},
    {18, "-        5", "holds \"-        5\" in columns 1-10"},
    {2, "1 2  HOUSE", "holds \"2 \" in columns 3-4"},
    // Kept to their columns.
    {16, "       135  COMBO", ""},
    {16, "       135  A NAME OF TWENTY-FOUR CH  ", ""},
    {5, " 7  SECOND HOUSE", ""},
    {19, "   ", ""},
    // A line after the 18 holding what fixed-width input passes over as
    // blanks, a carriage return left of a line end among them.
    {19, " \t\r", ""},
};

class MasterDirectoryLines : public test::ProjectLinesFixture {};

TEST_F(MasterDirectoryLines, WithCharactersInColumnsNotReadAreRefusedAndTheFileKept) {
    g->readmode = g->writemode = 2;
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
    for (const char* name : {"zipcodes.sce", "zone6.txh"}) fs::copy_file(kShipped / name, dir / name);
    const test::FolderFiles project = test::snapshotFolder(dir.path());
    for (const DirectoryCase& c : kCases) {
        SCOPED_TRACE("master.dir line " + std::to_string(c.line) + " at \"" + c.text + "\"");
        test::restoreFolder(dir.path(), project);
        test::Lines directory(dir / "master.dir");
        if (directory.lines.size() < std::size_t(c.line)) directory.lines.resize(std::size_t(c.line));
        directory.line(c.line) = c.text;
        directory.save();
        const test::FolderFiles before = test::snapshotFolder(dir.path());
        os.console.clear();
        const int status = runKernel(os, args({"-rf", "-wf"}));
        std::string told;
        for (const std::string& l : os.console) told += l + "\n";
        if (*c.named) {
            EXPECT_EQ(status, kExitDamaged) << told;
            EXPECT_NE(told.find(file("master.dir")), std::string::npos) << told;
            const std::string at = c.line <= 18 ? "line " + std::to_string(c.line) + " " : "";
            EXPECT_NE(told.find(at + c.named), std::string::npos) << told;
            EXPECT_TRUE(test::sameFiles(before, test::snapshotFolder(dir.path())));
            continue;
        }
        EXPECT_EQ(status, kExitNormal) << told;
        if (c.line <= 18) {
            // Written back whole, blank-padded to the name's end.
            std::string padded = c.text;
            padded.resize(c.line <= 9 ? 28 : 36, ' ');
            EXPECT_EQ(line("master.dir", c.line), padded);
        }
    }
}

}  // namespace
}  // namespace znk
