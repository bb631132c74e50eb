#include "io/IO_FUNC.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <cstring>
#include <bit>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/TextFile.hpp"
#include "platform/FileAccess.hpp"

#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += char(c);
    return s;
}

struct Values {
    float r1 = 0, r2 = 0;
    std::int32_t i1 = 0, i2 = 0;
    std::int16_t s1 = 0;
    Logical1 f1, f2, f3;
    FixedText<4> t;
};

// The sample's values in the order they are written.
void readValues(RunState& s, int iu, Values& v) {
    IO_RREAL(s, iu, v.r1);
    IO_RREAL(s, iu, v.r2);
    IO_RINT4(s, iu, v.i1);
    IO_RINT4(s, iu, v.i2);
    IO_RINT2(s, iu, v.s1);
    IO_RLOGICAL(s, iu, v.f1);
    IO_RLOGICAL(s, iu, v.f2);
    IO_RLOGICAL(s, iu, v.f3);
    IO_RSTRING(s, iu, v.t);
}

class IoFunc : public test::KernelFixture {
protected:
    static constexpr int iu = 32;
    const std::int32_t version = IO_GETWORD4(5, 0, 1, 6);

    void writeSample(int mode, const std::string& path) {
        g->writemode = mode;
        std::int32_t v = version, n = 29;
        int err = -1;
        IO_OPEN(*g, iu, 2, v, n, path, err);
        ASSERT_EQ(err, 0);
        IO_WREAL(*g, iu, -1.5f);
        IO_WREAL(*g, iu, 1.5f);
        IO_WINT4(*g, iu, 7);
        IO_WINT4(*g, iu, -2);
        IO_WINT2(*g, iu, 300);
        IO_WLOGICAL(*g, iu, true);
        IO_WLOGICAL(*g, iu, Logical1::fromByte(5));
        IO_WLOGICAL(*g, iu, false);
        IO_WSTRING(*g, iu, FixedText<4>("AB"));
        IO_CLOSE(*g, iu, err);
        ASSERT_EQ(err, 0);
    }

    Values readSample(int mode, const std::string& path, int* errOut = nullptr) {
        g->readmode = mode;
        Values v;
        std::int32_t ver = 0, n = 0;
        int err = -1;
        IO_OPEN(*g, iu, 1, ver, n, path, err);
        if (errOut) *errOut = err;
        if (err != 0) return v;
        if (mode != 1) {
            EXPECT_EQ(ver, version);
            EXPECT_EQ(IO_GETMSB4(ver), 6);
            EXPECT_EQ(n, 29);
        }
        readValues(*g, iu, v);
        IO_CLOSE(*g, iu, err);
        return v;
    }

    // The formatted sample with its line `line` (from 1, the header's three
    // lines first) replaced by text.
    static std::string withLine(const std::string& sample, int line, const std::string& text) {
        std::size_t from = 0;
        for (int k = 1; k < line; ++k) from = sample.find("\r\n", from) + 2;
        return sample.substr(0, from) + text + sample.substr(sample.find("\r\n", from));
    }
    // Why a run refuses the formatted file at path ("" when it reads it), the
    // values read into v.
    std::string problemReading(const std::string& path, Values& v) {
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = 2;
        try {
            std::int32_t ver = 0, n = 0;
            int err = -1;
            IO_OPEN(*s, iu, 1, ver, n, path, err);
            readValues(*s, iu, v);
            IO_CLOSE(*s, iu, err);
        } catch (const ProjectDamaged& e) {
            EXPECT_EQ(e.path(), path);
            return e.problem();
        }
        return {};
    }
};

TEST_F(IoFunc, EachFormWritesGoldenBytesAndReadsThemBack) {
    const std::string rec4 = bytes({4, 0, 0, 0});
    const std::string rec2 = bytes({2, 0, 0, 0});
    const std::string rec1 = bytes({1, 0, 0, 0});
    const std::string unformatted = rec4 + bytes({0, 0, 0xC0, 0xBF}) + rec4 + rec4 + bytes({0, 0, 0xC0, 0x3F}) + rec4 +
                                    rec4 + bytes({7, 0, 0, 0}) + rec4 + rec4 + bytes({0xFE, 0xFF, 0xFF, 0xFF}) + rec4 +
                                    rec2 + bytes({0x2C, 0x01}) + rec2 + rec1 + bytes({1}) + rec1 + rec1 + bytes({1}) +
                                    rec1 + rec1 + bytes({0}) + rec1 + rec1 + "A" + rec1 + rec1 + "B" + rec1 + rec1 +
                                    " " + rec1 + rec1 + " " + rec1;
    const std::string formatted =
        "  894323034\r\n  100728837\r\n         29\r\n-0.1500000E+01\r\n 0.1500000E+01\r\n          7\r\n"
        "         -2\r\n   300\r\nT\r\nT\r\nF\r\nAB  \r\n";
    const std::string binary = "ZIN5" + bytes({5,    0, 1, 6, 29, 0,    0,    0,    0,    0,    0xC0, 0xBF, 0, 0, 0xC0,
                                               0x3F, 7, 0, 0, 0,  0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 1,    1, 0}) +
                               "AB  ";
    const std::string golden[] = {unformatted, formatted, binary};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        std::string path = file("sample" + std::to_string(mode));
        writeSample(mode, path);
        EXPECT_EQ(readFile(path), golden[mode - 1]);
        Values v = readSample(mode, path);
        EXPECT_EQ(v.r1, -1.5f);
        EXPECT_EQ(v.r2, 1.5f);
        EXPECT_EQ(v.i1, 7);
        EXPECT_EQ(v.i2, -2);
        EXPECT_EQ(v.s1, 300);
        EXPECT_EQ(v.f1.raw, 0xFF);
        EXPECT_EQ(v.f2.raw, 0xFF);
        EXPECT_EQ(v.f3.raw, 0);
        EXPECT_EQ(v.t.view(), "AB  ");
    }
}

TEST_F(IoFunc, ByteReversedBinaryReadsNumbersSwappedButNotTextsOrFlags) {
    std::string path = file("reversed");
    writeFile(path, "5NIZ" + bytes({6, 1, 0, 5, 0, 0,    0,    29,   0xBF, 0xC0, 0,    0, 0x3F, 0xC0, 0,
                                    0, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFE, 0x01, 0x2C, 1, 7,    0}) +
                        "AB  ");
    Values v = readSample(3, path);
    EXPECT_EQ(g->IOorder(iu), 2);
    EXPECT_EQ(v.r1, -1.5f);
    EXPECT_EQ(v.r2, 1.5f);
    EXPECT_EQ(v.i1, 7);
    EXPECT_EQ(v.i2, -2);
    EXPECT_EQ(v.s1, 300);
    EXPECT_TRUE(v.f1);
    EXPECT_TRUE(v.f2);
    EXPECT_FALSE(v.f3);
    EXPECT_EQ(v.t.view(), "AB  ");
}

TEST_F(IoFunc, WrongMagicOrMissingFileGivesErrorFlag) {
    for (const std::string& content : {std::string("ZIN4xxxxxxxx"), std::string("  894323035\r\n"), std::string()}) {
        for (int mode : {2, 3}) {
            std::string path = file("bad");
            writeFile(path, content);
            int err = 0;
            readSample(mode, path, &err);
            EXPECT_EQ(err, 1) << mode << " " << content;
        }
    }
    for (int mode : {1, 2, 3}) {
        std::filesystem::create_directories(file("adir"));
        for (const std::string& path : {file("missing"), file("adir")}) {
            int err = 0;
            readSample(mode, path, &err);
            EXPECT_EQ(err, 1) << mode << " " << path;
        }
    }
}

TEST_F(IoFunc, ReadingPastTheEndKeepsValuesAndTracesNothing) {
    g->nflag(90) = true;
    std::string path = file("short");
    writeFile(path, "ZIN5" + bytes({5, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0xC0, 0x3F, 9}));
    g->readmode = 3;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    ASSERT_EQ(err, 0);
    float a = 0, b = 42;
    std::int32_t c = 17;
    FixedText<3> t = "xyz";
    IO_RREAL(*g, iu, a);
    IO_RREAL(*g, iu, b);  // only one byte left: end of file
    IO_RINT4(*g, iu, c);
    IO_RSTRING(*g, iu, t);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 42.0f);
    EXPECT_EQ(c, 17);
    EXPECT_EQ(t.view(), "xyz");
    EXPECT_EQ(readFile(file("zntrace1.txt")).find("ERROR"), std::string::npos);
}

TEST_F(IoFunc, BadFormattedValueReadsZeroAndTheRestFollows) {
    std::string path = file("badvalue");
    writeFile(path,
              "  894323034\r\n  100728837\r\n         29\r\n  not a num\r\n      15000000\r\nX\r\n"
              " 0.1000000E+99\r\n");
    g->readmode = 2;
    g->nflag(90) = true;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    float a = 5, b = 0;
    Logical1 f = true;
    IO_RREAL(*g, iu, a);
    IO_RREAL(*g, iu, b);
    IO_RLOGICAL(*g, iu, f);
    float huge = 7;
    IO_RREAL(*g, iu, huge);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(huge, 0.0f);  // beyond the range of a real
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.5f);  // no point written: the last seven digits are decimals
    EXPECT_FALSE(f);
    std::string trace = readFile(file("zntrace1.txt"));
    EXPECT_NE(trace.find(" < DBG : IO_RREAL ERROR \r\n"), std::string::npos);
    EXPECT_NE(trace.find(" < DBG : IO_RLOGICAL ERROR \r\n"), std::string::npos);
}

TEST_F(IoFunc, UnformattedRecordsOfSeveralValues) {
    std::string path = file("records");
    g->writemode = 1;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 2, v, n, path, err);
    IO_RECBEGIN(*g, iu);
    IO_WINT4(*g, iu, 3);
    IO_WREAL(*g, iu, 2.0f);
    IO_RECEND(*g, iu);
    IO_WINT4(*g, iu, 9);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(readFile(path),
              bytes({8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0x40, 8, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0}));
    g->readmode = 1;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    std::int32_t a = 0, c = 0;
    float b = 0;
    IO_RECBEGIN(*g, iu);
    IO_RINT4(*g, iu, a);
    IO_RECEND(*g, iu);  // the rest of the record is skipped
    IO_RINT4(*g, iu, c);
    IO_REWIND(*g, iu, err);
    IO_RECBEGIN(*g, iu);
    IO_RINT4(*g, iu, a);
    IO_RREAL(*g, iu, b);
    IO_RECEND(*g, iu);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 9);
}

TEST_F(IoFunc, RewindSkipsTheHeaderAgain) {
    std::string path = file("rewind");
    writeSample(2, path);
    g->readmode = 2;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    float a = 0, b = 0;
    IO_RREAL(*g, iu, a);
    IO_REWIND(*g, iu, err);
    IO_RREAL(*g, iu, b);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, -1.5f);
    EXPECT_EQ(b, -1.5f);
}

TEST_F(IoFunc, AnUnfinishedOrFailedWriteLeavesTheTargetWhole) {
    std::string path = file("keep.dat");
    writeFile(path, "earlier");
    {
        auto s = freshState();
        std::int32_t v = 0, n = 0;
        int err = 0;
        IO_OPEN(*s, iu, 2, v, n, path, err);
        IO_WREAL(*s, iu, 1.0f);
        // the state ends without a close, as a stopped run would
    }
    EXPECT_EQ(readFile(path), "earlier");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".znk-tmp"), std::string::npos) << e.path();

    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 2, v, n, file("no-such-dir/x.dat"), err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(g->io.failedWrites, 1);
}

TEST_F(IoFunc, ARunRefusesFilesItCannotTakeWholeAndKeepsThemAsTheyAre) {
    const std::string dirPath = file("adir");
    std::filesystem::create_directory(dirPath);
    ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0600), 0);
    writeSample(1, file("whole1"));
    writeSample(2, file("whole2"));
    writeSample(3, file("whole3"));
    const std::string whole1 = readFile(file("whole1")), whole2 = readFile(file("whole2")),
                      whole3 = readFile(file("whole3"));
    struct Case {
        const char* name;
        int form;
        std::string path;
        std::string content;  // written first unless empty and the path exists
        std::string problem;  // empty: read whole, no refusal
    };
    const Case cases[] = {
        {"whole binary", 3, file("whole3"), "", ""},
        {"whole formatted", 2, file("whole2"), "", ""},
        {"whole unformatted", 1, file("whole1"), "", ""},
        {"wrong header word", 3, file("c1"), "ZIN4" + whole3.substr(4), "does not begin with a project file header"},
        {"empty", 3, file("c2"), std::string(), "does not begin with a project file header"},
        {"binary cut short", 3, file("c3"), whole3.substr(0, 20), "ends before its contents do"},
        {"formatted cut short", 2, file("c4"), whole2.substr(0, 60),
         "holds 7 lines fewer than its contents, which end on line 12: its last lines are missing; put the missing "
         "lines back"},
        {"unformatted cut short", 1, file("c5"), whole1.substr(0, whole1.size() - 3),
         "holds a value that cannot be read: value 9 cannot be read"},
        {"bad formatted value", 2, file("c6"), whole2.substr(0, 39) + "  not a num\r\n" + whole2.substr(55),
         "holds a value that cannot be read: line 4 cannot be read as a real"},
        {"directory", 3, dirPath, "", "a directory, not a file"},
        {"pipe", 3, file("fifo"), "", "a pipe, not a file"},
        {"device", 3, "/dev/zero", "", "a device, not a file"},
        {"too large", 3, file("c7"), whole3 + std::string(kRecordFileMax, '\0'), "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.content.empty() || std::string(c.name) == "empty") writeFile(c.path, c.content);
        const std::string before = std::filesystem::is_regular_file(c.path) ? readFile(c.path) : "";
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = c.form;
        std::string problem;
        try {
            Values v;
            std::int32_t ver = 0, n = 0;
            int err = -1;
            IO_OPEN(*s, iu, 1, ver, n, c.path, err);
            readValues(*s, iu, v);
            IO_CLOSE(*s, iu, err);
            EXPECT_EQ(v.t.view(), "AB  ");
        } catch (const ProjectDamaged& e) {
            EXPECT_EQ(e.path(), c.path);
            problem = e.problem();
        }
        EXPECT_EQ(problem, c.problem);
        if (std::filesystem::is_regular_file(c.path)) {
            EXPECT_EQ(readFile(c.path), before);
        }
    }
    // A missing file is the owner's to judge: an open failure, not a refusal.
    g->io.refuseDamaged = true;
    Values none;
    int err = 0;
    EXPECT_NO_THROW(none = readSample(3, file("missing"), &err));
    EXPECT_EQ(err, 1);
}

TEST_F(IoFunc, AnOwnerThatExpectsMoreMarksAnEndedFileShort) {
    writeSample(3, file("sample"));
    for (bool readAll : {false, true}) {
        SCOPED_TRACE(readAll);
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = 3;
        std::int32_t ver = 0, n = 0;
        int err = 0;
        IO_OPEN(*s, iu, 1, ver, n, file("sample"), err);
        char rest[25];
        if (readAll) IO_RSTRING(*s, iu, rest, 25);  // all 25 bytes after the header
        EXPECT_EQ(IO_EXPECTMORE(*s, iu), !readAll);
        if (readAll) {
            EXPECT_THROW(IO_CLOSE(*s, iu, err), ProjectDamaged);
        } else {
            EXPECT_NO_THROW(IO_CLOSE(*s, iu, err));
        }
    }
}

// Bytes after the last value an owner reads: damaged when the owner has
// read all a file holds, in every form; in the formatted form blank lines and
// blanks at the end are no content, and the lines that are are named by their
// numbers, as an editor shows them, as lines more than the file's contents.
// An owner that reads part of a file does not ask, and is not refused.
TEST_F(IoFunc, StrayBytesAfterTheLastValueMarkAFileDamaged) {
    struct Case {
        int form;
        std::string extra;
        bool damaged;
        std::string stray = {};  // formatted: the lines named, after the sample's last line L
    };
    // The reader cannot tell lines added at the end from lines inserted
    // above, which leave the last ones there: it says both.
    const std::string oneMore =
        ", so a line was added after them, or one inserted or repeated anywhere above moved every line after it on";
    const std::string more =
        ", so lines were added after them, or lines inserted or repeated anywhere above moved "
        "every line after them on";
    const Case cases[] = {
        {3, "", false},
        {3, bytes({1, 2, 3}), true},
        {3, bytes({0}), true},
        {1, bytes({1, 2, 3}), true},
        {1, bytes({4, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0}), true},  // a whole record more
        {1, "", false},
        {2, "\r\n", false},
        {2, "   \r\n\r\n  ", false},
        // The text of the last line would take the line added as well.
        {2, "0", true,
         "a line more than its contents, which end on line L: the line added is one of lines L to L+1, and every "
         "line after it moved down one; take the line added out"},
        {2, "         12\r\n", true, "a line more than its contents, which end on line L: line L+1" + oneMore},
        {2, "\r\n\r\nxyz\r\n", true, "a line more than its contents, which end on line L: line L+3" + oneMore},
        {2, "x\r\n  \r\n\ty\r\n", true, "2 lines more than its contents, which end on line L: lines L+1 to L+3" + more},
    };
    // "L+k" of a case's text as the number it stands for.
    const auto numbered = [](std::string text, std::size_t last) {
        for (std::size_t at; (at = text.find('L')) != std::string::npos;) {
            std::size_t end = at + 1, n = last;
            if (end < text.size() && text[end] == '+') {
                n += std::size_t(text[end + 1] - '0');
                end += 2;
            }
            text.replace(at, end - at, std::to_string(n));
        }
        return text;
    };
    for (const Case& c : cases) {
        for (bool expectEnd : {true, false}) {
            SCOPED_TRACE("form " + std::to_string(c.form) + ", " + std::to_string(c.extra.size()) + " bytes more" +
                         (expectEnd ? "" : ", part read"));
            writeSample(c.form, file("sample"));
            const std::string sample = readFile(file("sample"));
            const auto lines = std::size_t(std::count(sample.begin(), sample.end(), '\n'));
            writeFile(file("sample"), sample + c.extra);
            auto s = freshState();
            s->io.refuseDamaged = true;
            s->readmode = c.form;
            std::int32_t ver = 0, n = 0;
            int err = 0;
            IO_OPEN(*s, iu, 1, ver, n, file("sample"), err);
            ASSERT_EQ(err, 0);
            Values v;
            readValues(*s, iu, v);
            EXPECT_EQ(v.t.view(), "AB  ");
            if (expectEnd) IO_EXPECTEND(*s, iu);
            std::string problem;
            try {
                IO_CLOSE(*s, iu, err);
            } catch (const ProjectDamaged& e) {
                problem = e.problem();
            }
            const std::string stray = c.form == 2 ? numbered(c.stray, lines)
                                                  : std::to_string(c.extra.size()) + " bytes after its contents";
            EXPECT_EQ(problem, c.damaged && expectEnd ? "holds " + stray : "");
        }
    }
}

// A formatted file with a line removed or repeated moves every line after it:
// each line from there on holds the value of the line below or above it, so
// the first values read in the wrong kind, or the end, come only later, and
// lines of integers read as reals give implied decimals. Such a file is
// refused saying how many lines it holds fewer or more than its contents
// (which its reader knows when it asked for values past the end, or read all
// it holds and found lines after them), between which lines the lines moved
// as far as the kinds of the values tell, and the first line holding no
// value of its kind, and no real read with implied decimals is told as the
// user's. An owner that refuses a value while it reads the file (a reader
// that stops where the file's own values say, so never learns its length)
// gets the same words where the kinds tell, as far as the reader can tell.
// The header's own lines say the same of themselves.
TEST_F(IoFunc, AFormattedFileWhoseLinesMovedIsRefusedSayingHowManyAndWhere) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    // The sample's lines: magic, version, payload, -1.5, 1.5, 7, -2, 300, T, T, F, "AB  ".
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sample.size(); at = sample.find("\r\n", at) + 2)
        lines.push_back(sample.substr(at, sample.find("\r\n", at) - at));
    ASSERT_EQ(lines.size(), 12u);
    const auto joined = [](const std::vector<std::string>& ls) {
        std::string text;
        for (const std::string& l : ls) text += l + "\r\n";
        return text;
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> edit;
        int readValues;  // -1: all, as the sample's owner, which asks for the end; n: the lines to n, then a refusal
        std::string problem;
    };
    const auto remove = [](int n) { return [n](std::vector<std::string>& ls) { ls.erase(ls.begin() + (n - 1)); }; };
    const auto repeat = [](int n) {
        return [n](std::vector<std::string>& ls) { ls.insert(ls.begin() + (n - 1), ls[std::size_t(n - 1)]); };
    };
    const Case cases[] = {
        {"the first value's line removed", remove(4), -1,
         "holds a line fewer than its contents, which end on line 12: a line is missing between lines 3 and 5, and "
         "every line after it moved up one (line 5, the first whose value is not of its kind, holds 7, digits "
         "without a decimal point where a real belongs); put the missing line back"},
        {"a middle line repeated", repeat(8), -1,
         "holds a line more than its contents, which end on line 12: the line added is one of lines 6 to 9, and "
         "every line after it moved down one (line 9, the first whose value is not of its kind, cannot be read as "
         "a flag (T or F)); take the line added out"},
        {"the first value's line repeated", repeat(4), -1,
         "holds a line more than its contents, which end on line 12: the line added is one of lines 4 to 6, and "
         "every line after it moved down one (line 6, the first whose value is not of its kind, runs past its "
         "field: an integer takes the first 11 characters of its line, and only blanks may follow); take the line "
         "added out"},
        {"two lines removed", [](std::vector<std::string>& ls) { ls.erase(ls.begin() + 4, ls.begin() + 6); }, -1,
         "holds 2 lines fewer than its contents, which end on line 12: lines are missing between lines 4 and 5, and "
         "every line after them moved up 2 (line 5, the first whose value is not of its kind, holds -2, digits "
         "without a decimal point where a real belongs); put the missing lines back"},
        {"the last line removed", remove(12), -1,
         "holds a line fewer than its contents, which end on line 12: a line is missing somewhere after line 8: its "
         "last line, or one above, which moved every line after it up; put the missing line back"},
        {"the first value's line removed, refused while read", remove(4), 8,
         "holds a line fewer than its contents, as far as the reader can tell: a line is missing between lines 3 "
         "and 5, and every line after it moved up one (line 5, the first whose value is not of its kind, holds 7, "
         "digits without a decimal point where a real belongs); put the missing line back"},
        // A line mistyped elsewhere leaves the place of the one missing as
        // it is: one of the two flags T is missing, and the F after them
        // holds a flag's kind as well.
        {"a value mistyped above a line removed",
         [](std::vector<std::string>& ls) {
             ls[3] = "  not a real";
             ls.erase(ls.begin() + 8);
         },
         -1,
         "holds a line fewer than its contents, which end on line 12: a line is missing between lines 8 and 11, and "
         "every line after it moved up one (line 11, the first whose value is not of its kind, cannot be read as a "
         "flag (T or F)); put the missing line back"},
        // A line mistyped leaves every other where it belongs.
        {"a value mistyped", [](std::vector<std::string>& ls) { ls[4] = "         15"; }, 8, "an owner's refusal"},
        {"the header's first line removed", remove(1), 0,
         "holds a line fewer than its contents: the header's first line, 894323034, is missing (line 1 holds the "
         "header's second, the version word), and every line after it moved up one; put the missing line back"},
        {"the header's first line repeated", repeat(1), 0,
         "holds a line more than its contents: lines 1 and 2 both hold the header's first line, 894323034, and every "
         "line after them moved down one; take the line added out"},
        {"a line added before the header", [](std::vector<std::string>& ls) { ls.insert(ls.begin(), ""); }, 0,
         "holds a line more than its contents: line 1 is the line added, before the header's first line, 894323034 "
         "(line 2), and every line after it moved down one; take the line added out"},
        {"the header's version word removed", remove(2), 0,
         "holds a line fewer than its contents, as far as the reader can tell: line 2, where the header's version "
         "word belongs, holds \"         29\", which is none, so the version word is missing and every line after "
         "it moved up one, or the line is damaged; put the missing line back"},
    };
    // A header line of a carriage return alone is no line moved, but no
    // number either, as any number's line of one.
    const auto emptied = [](int n) { return [n](std::vector<std::string>& ls) { ls[std::size_t(n - 1)] = "\r"; }; };
    const Case header[] = {
        {"the header's first line a carriage return", emptied(1), 0,
         "does not begin with a project file header: line 1 cannot be read as an integer: the line is blank but for "
         "\"\\x0d\", which an editor may not show"},
        {"the header's version word a carriage return", emptied(2), 0,
         "holds a value that cannot be read: line 2 cannot be read as an integer: the line is blank but for "
         "\"\\x0d\", which an editor may not show"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(header), std::end(header));
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> edited = lines;
        c.edit(edited);
        writeFile(file("moved"), joined(edited));
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = 2;
        std::string problem;
        try {
            std::int32_t ver = 0, n = 0;
            int err = -1;
            IO_OPEN(*s, iu, 1, ver, n, file("moved"), err);
            IO_CHECKTYPE(*s, iu, ver, 1);
            if (c.readValues < 0) {
                Values v;
                readValues(*s, iu, v);
                IO_EXPECTEND(*s, iu);
            } else {
                // The sample's first values, a real, a real, an integer, an integer, a short integer.
                ASSERT_EQ(c.readValues, 8);
                Values v;
                IO_RREAL(*s, iu, v.r1);
                IO_RREAL(*s, iu, v.r2);
                IO_RINT4(*s, iu, v.i1);
                IO_RINT4(*s, iu, v.i2);
                IO_RINT2(*s, iu, v.s1);
                IO_DAMAGED(*s, file("moved"), "an owner's refusal");
            }
            IO_CLOSE(*s, iu, err);
        } catch (const ProjectDamaged& e) {
            EXPECT_EQ(e.path(), file("moved"));
            problem = e.problem();
        }
        EXPECT_EQ(problem, c.problem);
        // The integers' lines read as reals are not the user's reals.
        if (problem != "an owner's refusal") {
            EXPECT_EQ(IO_UNTOLDIMPLIED(*s), "");
        }
    }
}

// A formatted value is read from the first characters of its line, as many
// as its field has (a real 14, an integer 11, a short integer 6, a text its
// length). Anything but blanks after them would be cut off unseen (a real
// written in 15 columns reads as a tenth of itself), so such a line refuses
// the file, naming the line and the field's width; blanks after the field are
// no content. The widest value of each kind the writer puts down fits its
// field and reads back, also after a rewind.
TEST_F(IoFunc, AFormattedLineWiderThanItsFieldIsRefusedNamingTheLineAndTheWidth) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    const auto past = [](int line, const std::string& field) {
        return "holds a value that cannot be read: line " + std::to_string(line) + " runs past its field: " + field +
               " of its line, and only blanks may follow";
    };
    const auto flagPast = [](int line) {
        return "holds a value that cannot be read: line " + std::to_string(line) +
               " runs past its field: a flag takes the first word of its line, T or F (or .TRUE., .FALSE.), and only "
               "blanks may follow";
    };
    struct Case {
        const char* name;
        int line;  // the sample's: -1.5 on line 4, 1.5, 7, -2, 300 on line 8, T, T, F, "AB  " on line 12
        std::string text;
        std::string problem;  // empty: read as the sample
    };
    const Case cases[] = {
        {"a real with a blank in front", 4, " -0.1500000E+01", past(4, "a real takes the first 14 characters")},
        {"a real with a digit more", 5, " 0.15000000E+01", past(5, "a real takes the first 14 characters")},
        {"an integer with a letter after it", 6, "          7x", past(6, "an integer takes the first 11 characters")},
        {"a short integer a digit wider", 8, "   3000", past(8, "a short integer takes the first 6 characters")},
        {"a text longer than its 4 characters", 12, "AB  E",
         past(12, "a text of 4 characters takes the first 4 characters")},
        {"blanks and a tab after a real", 4, "-0.1500000E+01   \t", ""},
        {"blanks after an integer", 7, "         -2     ", ""},
        {"blanks after a text", 12, "AB      ", ""},
        // A flag's field is its first word: T or F, spelled out or not.
        {"a flag with a word after it", 11, "F x", flagPast(11)},
        {"a flag with letters after it", 9, "Tx", flagPast(9)},
        {"a flag spelled out, blanks around it", 9, "  .TRUE.  ", ""},
        {"a flag in small letters", 11, "f", ""},
        {"a flag that is neither", 10, "x", "holds a value that cannot be read: line 10 cannot be read as a flag (T or F)"},
        {"a real that is no number", 5, "  not a num", "holds a value that cannot be read: line 5 cannot be read as a real"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file("wide"), withLine(sample, c.line, c.text));
        Values v;
        EXPECT_EQ(problemReading(file("wide"), v), c.problem);
        if (c.problem.empty()) {
            EXPECT_EQ(v.r1, -1.5f);
            EXPECT_EQ(v.i2, -2);
            EXPECT_EQ(v.s1, 300);
            EXPECT_TRUE(v.f1);
            EXPECT_FALSE(v.f3);
            EXPECT_EQ(v.t.view(), "AB  ");
        }
    }

    const std::string text90(90, 'W');
    g->writemode = 2;
    std::int32_t ver = version, n = 0;
    int err = -1;
    IO_OPEN(*g, iu, 2, ver, n, file("widest"), err);
    IO_WINT4(*g, iu, std::numeric_limits<std::int32_t>::min());
    IO_WINT2(*g, iu, std::numeric_limits<std::int16_t>::min());
    IO_WREAL(*g, iu, -std::numeric_limits<float>::max());
    IO_WSTRING(*g, iu, text90.data(), 90);
    IO_CLOSE(*g, iu, err);
    ASSERT_EQ(err, 0);
    auto s = freshState();
    s->io.refuseDamaged = true;
    s->readmode = 2;
    IO_OPEN(*s, iu, 1, ver, n, file("widest"), err);
    ASSERT_EQ(err, 0);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass == 1 ? "read" : "read again after a rewind");
        std::int32_t i4 = 0;
        std::int16_t i2 = 0;
        float r = 0;
        std::string t(90, ' ');
        IO_RINT4(*s, iu, i4);
        IO_RINT2(*s, iu, i2);
        IO_RREAL(*s, iu, r);
        IO_RSTRING(*s, iu, t.data(), 90);
        EXPECT_EQ(i4, std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(i2, std::numeric_limits<std::int16_t>::min());
        EXPECT_NEAR(r, -std::numeric_limits<float>::max(), 1e32f);
        EXPECT_EQ(t, text90);
        IO_REWIND(*s, iu, err);
    }
    EXPECT_NO_THROW(IO_CLOSE(*s, iu, err));
}

// A number's field that holds no number is no value: a line emptied, or
// blanks alone, or a carriage return alone (a CR left of a deleted value's
// line end, read as 0 once) or with blanks and other control characters,
// once read as 0 and stored so; digits split by blanks, once joined into one
// number ("     1   35" as 135). Either refuses the file, naming the line and
// why, and the control characters an editor may not show. A flag's blank
// line is no flag either, while a text's blanks and control characters are
// its value. Every other value of the sample reads as it was written.
TEST_F(IoFunc, ABlankLineOrANumberSplitByBlanksIsNoValueOfItsKind) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    const auto blank = [](int line, const std::string& kind) {
        return "holds a value that cannot be read: line " + std::to_string(line) + " cannot be read as " + kind +
               ": the line is blank";
    };
    const auto blankBut = [](int line, const std::string& kind, const std::string& shown) {
        return "holds a value that cannot be read: line " + std::to_string(line) + " cannot be read as " + kind +
               ": the line is blank but for \"" + shown + "\", which an editor may not show";
    };
    const auto split = [](int line, const std::string& kind, const std::string& held, const std::string& read) {
        return "holds a value that cannot be read: line " + std::to_string(line) + " cannot be read as " + kind +
               ": it holds \"" + held + "\", a number split by blanks, which would be read as one, " + read;
    };
    struct Case {
        const char* name;
        int line;  // the sample's: -1.5 on line 4, 1.5, 7, -2, 300 on line 8, T, T, F, "AB  " on line 12
        std::string text;
        std::string problem;  // empty: read as the sample, with the line's value as below
    };
    const Case cases[] = {
        {"an empty real", 4, "", blank(4, "a real")},
        {"a real of blanks", 5, "              ", blank(5, "a real")},
        {"a real of a tab", 5, "\t", blank(5, "a real")},
        {"an empty integer", 6, "", blank(6, "an integer")},
        {"an integer of blanks", 7, "                 ", blank(7, "an integer")},
        {"an empty short integer", 8, "", blank(8, "a short integer")},
        {"an empty flag", 9, "", blank(9, "a flag (T or F)")},
        {"a flag of blanks", 11, "   ", blank(11, "a flag (T or F)")},
        {"an integer split by blanks", 6, "     1   35", split(6, "an integer", "1   35", "135")},
        {"an integer split by a tab", 7, "      -1\t2", split(7, "an integer", "-1\\x092", "-12")},
        {"a sign apart from its digits", 7, "        - 2", split(7, "an integer", "- 2", "-2")},
        {"a short integer split by blanks", 8, "  3 00", split(8, "a short integer", "3 00", "300")},
        {"a real split in its digits", 4, "-0.15 0000E+01", split(4, "a real", "-0.15 0000E+01", "-1.5")},
        {"a real split before its exponent", 5, "0.1500000 E+01", split(5, "a real", "0.1500000 E+01", "1.5")},
        {"a real split without a point", 5, " 1 5", split(5, "a real", "1 5", "1.5e-06")},
        // A carriage return alone (one left of a deleted value's CR LF), or
        // blanks and control characters alone, are as blank, though an
        // editor may show them as holding something, or nothing at all.
        {"a real of a carriage return", 4, "\r", blankBut(4, "a real", "\\x0d")},
        {"a real of two carriage returns", 5, "\r\r", blankBut(5, "a real", "\\x0d\\x0d")},
        {"an integer of blanks, then a carriage return", 6, "      \r", blankBut(6, "an integer", "\\x0d")},
        {"an integer of a carriage return, then blanks", 7, "\r     ", blankBut(7, "an integer", "\\x0d")},
        {"a short integer of a tab and a carriage return", 8, "\t\r", blankBut(8, "a short integer", "\\x0d")},
        {"a flag of a carriage return", 9, "\r", blankBut(9, "a flag (T or F)", "\\x0d")},
        {"a flag of blanks and a carriage return", 10, "  \r", blankBut(10, "a flag (T or F)", "\\x0d")},
        {"a real of a form feed", 5, "\x0c", blankBut(5, "a real", "\\x0c")},
        {"an integer of a vertical tab", 7, "   \x0b", blankBut(7, "an integer", "\\x0b")},
        {"a real with a form feed after it", 4, "-1.5\x0c",
         "holds a value that cannot be read: line 4 cannot be read as a real: it holds \"-1.5\\x0c\""},
        {"an integer with a carriage return within", 6, "   1\r5", split(6, "an integer", "1\\x0d5", "15")},
        // A text holds what its line holds, blanks too; numbers with blanks
        // around them, and not within, read as written, and so do numbers
        // and flags with a carriage return or tab around them, which
        // fixed-width input passes over as it passes over a blank.
        {"a blank text", 12, "", ""},
        {"a text of a carriage return", 12, "\r", ""},
        {"a real with a carriage return after it", 4, "  -1.5\r", ""},
        {"an integer with a tab after it", 6, "7\t", ""},
        {"a flag with a carriage return after it", 9, "T\r", ""},
        {"a flag after a carriage return", 11, "\rF", ""},
        {"a text split by blanks", 12, "A  B", ""},
        {"an integer left-aligned", 6, "7          ", ""},
        {"a real with blanks around it", 4, "  -1.5       ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file("blank"), withLine(sample, c.line, c.text));
        Values v;
        EXPECT_EQ(problemReading(file("blank"), v), c.problem);
        if (c.problem.empty()) {
            EXPECT_EQ(v.r1, -1.5f);
            EXPECT_EQ(v.i1, 7);
            EXPECT_EQ(v.s1, 300);
            EXPECT_TRUE(v.f1);
            EXPECT_FALSE(v.f3);
            EXPECT_EQ(v.t.view(), c.line == 12 ? std::string(c.text + "    ").substr(0, 4) : "AB  ");
        }
    }
}

// A real typed with a decimal comma (a price as 0,2, as a spreadsheet or a
// locale writes it) was refused as "cannot be read as a real" with no word
// of why, where a number without a point is told how to write it. It is
// refused naming what it holds and that the decimal point is a point, with
// the real written so; commas between thousands are named too (1,500 may be
// either). A comma is never read as a value, and a line that holds one in no
// such form, or an integer's line, is refused as before.
TEST_F(IoFunc, ARealWithACommaIsRefusedSayingTheDecimalPointIsAPoint) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    const auto refused = [](int line, const std::string& kind, const std::string& why) {
        return "holds a value that cannot be read: line " + std::to_string(line) + " cannot be read as " + kind +
               (why.empty() ? "" : ": " + why);
    };
    const auto comma = [](const std::string& held, const std::string& pointed) {
        return "it holds \"" + held + "\": a real's decimal point is a point, not a comma (write " + pointed + ")";
    };
    struct Case {
        int line;  // the sample's: -1.5 on line 4, 1.5 on line 5, 7, -2, 300 on line 8
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {5, " 0,2", refused(5, "a real", comma("0,2", "0.2"))},
        {4, "-0,5", refused(4, "a real", comma("-0,5", "-0.5"))},
        {5, "1,5E+01", refused(5, "a real", comma("1,5E+01", "1.5E+01"))},
        {5, " 0,2000000E+00", refused(5, "a real", comma("0,2000000E+00", "0.2000000E+00"))},
        {4, "-0,1500000E+01\t", refused(4, "a real", comma("-0,1500000E+01", "-0.1500000E+01"))},
        {5, ",5", refused(5, "a real", comma(",5", ".5"))},
        {5, "12,", refused(5, "a real", comma("12,", "12."))},
        {5, "0,500", refused(5, "a real", comma("0,500", "0.500"))},
        {5, "1,500",
         refused(5, "a real",
                 "it holds \"1,500\": a real's decimal point is a point, not a comma, and a number holds no comma "
                 "between its thousands (write 1.500 or 1500.0)")},
        {5, "1,000,000",
         refused(5, "a real", "it holds \"1,000,000\": a number holds no comma between its thousands (write 1000000.0)")},
        // No real written with a point in the comma's place.
        {5, "1,5,0", refused(5, "a real", "")},
        {5, "1.5,0", refused(5, "a real", "")},
        {5, "1E+0,1", refused(5, "a real", "")},
        {5, "0 ,2", refused(5, "a real", "")},
        {5, "0,2x", refused(5, "a real", "")},
        {5, ",", refused(5, "a real", "")},
        // An integer's line takes no decimal point at all.
        {6, "        1,5", refused(6, "an integer", "")},
        {6, "      1,000", refused(6, "an integer", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + " at \"" + c.text + "\"");
        writeFile(file("comma"), withLine(sample, c.line, c.text));
        Values v;
        EXPECT_EQ(problemReading(file("comma"), v), c.problem);
    }
}

// A formatted real without a decimal point is read with the format's implied
// decimals, its last seven digits taken as decimals, exponent or not; the
// layer keeps each such read by file and line and tells it once, naming what
// the line holds and what was read. A real written with its point, or one
// that reads 0 either way, is read as it stands and not told.
TEST_F(IoFunc, ARealWithoutAPointIsReadWithImpliedDecimalsAndToldOnce) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    std::size_t from = 0;
    for (int k = 1; k < 5; ++k) from = sample.find("\r\n", from) + 2;  // line 5, the real 1.5
    struct Case {
        const char* text;
        float read;
        const char* told;  // empty: nothing told
    };
    const Case cases[] = {
        {"2e-1", 2e-8f, "holds 2e-1, a real without a decimal point, which the formatted form reads with implied "
                        "decimals as 2e-08 (for 0.2, write it with a decimal point)"},
        {"2D-1", 2e-8f, "holds 2D-1, a real without a decimal point, which the formatted form reads with implied "
                        "decimals as 2e-08 (for 0.2, write it with a decimal point)"},
        {" 20e-2 ", 2e-8f, "holds 20e-2, "},
        {"20", 2e-6f, "holds 20, a real without a decimal point, which the formatted form reads with implied decimals "
                      "as 2e-06 (for 20, write it with a decimal point)"},
        {"   -4", -4e-7f, "holds -4, "},
        {"96150", 0.009615f, "as 0.009615 (for 96150, "},
        {"2.e-1", 0.2f, ""},
        {"0.2", 0.2f, ""},
        {" 0.2000000E+00", 0.2f, ""},
        {"20.", 20.0f, ""},
        {"0", 0.0f, ""},
        {"0e5", 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line 5 at \"") + c.text + "\"");
        writeFile(file("nopoint"), sample.substr(0, from) + c.text + sample.substr(sample.find("\r\n", from)));
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = 2;
        os.console.clear();
        // Read twice, as a run reads some files again: told once.
        for (int pass = 1; pass <= 2; ++pass) {
            std::int32_t ver = 0, n = 0;
            int err = -1;
            IO_OPEN(*s, iu, 1, ver, n, file("nopoint"), err);
            ASSERT_EQ(err, 0);
            Values v;
            readValues(*s, iu, v);
            IO_CLOSE(*s, iu, err);
            ASSERT_EQ(err, 0);
            EXPECT_EQ(v.r2, c.read);
        }
        IO_TELLIMPLIED(*s);
        IO_TELLIMPLIED(*s);
        if (!*c.told) {
            EXPECT_TRUE(os.console.empty()) << os.console.front();
            EXPECT_FALSE(IO_READIMPLIED(*s, file("nopoint"), 5));
            continue;
        }
        ASSERT_EQ(os.console.size(), 1u);
        EXPECT_TRUE(IO_READIMPLIED(*s, file("nopoint"), 5));
        EXPECT_EQ(os.console.front().find("ZNK: line 5 of " + file("nopoint") + " "), 0u) << os.console.front();
        EXPECT_NE(os.console.front().find(c.told), std::string::npos) << os.console.front();
    }
}

// A unit whose last real of a formatted file had no point, opened again on a
// file of another form (as a run reads back a scheme it wrote in another
// form), reads that file's reals as they stand: none of them is told as read
// with implied decimals, however the unit left its first file.
TEST_F(IoFunc, AUnitOpenedAgainTellsOnlyItsFormattedLineAsReadWithImpliedDecimals) {
    writeSample(2, file("sample"));
    const std::string sample = readFile(file("sample"));
    std::size_t from = 0;
    for (int k = 1; k < 5; ++k) from = sample.find("\r\n", from) + 2;  // line 5, the sample's last real
    writeFile(file("nopoint"), sample.substr(0, from) + "96150" + sample.substr(sample.find("\r\n", from)));
    writeSample(1, file("unformatted"));
    writeSample(3, file("binary"));
    enum class Left { Closed, Released, Open };
    struct Case {
        const char* name;
        Left left;
        int form;
        bool fromBytes;  // the bytes a run kept of a file, read again from memory
    };
    const Case cases[] = {
        {"binary file after a close", Left::Closed, 3, false},
        {"unformatted file after a close", Left::Closed, 1, false},
        {"binary bytes after a close", Left::Closed, 3, true},
        {"unformatted bytes after a close", Left::Closed, 1, true},
        {"binary file after a release", Left::Released, 3, false},
        {"binary file without a close", Left::Open, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = 2;
        os.console.clear();
        std::int32_t ver = 0, n = 0;
        int err = -1;
        IO_OPEN(*s, iu, 1, ver, n, file("nopoint"), err);
        ASSERT_EQ(err, 0);
        Values first;
        readValues(*s, iu, first);
        ASSERT_EQ(first.r2, 0.009615f);
        if (c.left == Left::Closed) IO_CLOSE(*s, iu, err);
        if (c.left == Left::Released) IO_RELEASE(*s, iu);
        ASSERT_EQ(err, 0);

        const std::string again = file(c.form == 3 ? "binary" : "unformatted");
        s->readmode = c.form;
        if (c.fromBytes) {
            const std::string held = readFile(again);
            IO_OPENBYTES(*s, iu, c.form, FileBytes(held.begin(), held.end()), ver, n, again, err);
        } else {
            IO_OPEN(*s, iu, 1, ver, n, again, err);
        }
        ASSERT_EQ(err, 0);
        Values v;
        readValues(*s, iu, v);
        IO_CLOSE(*s, iu, err);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(v.r1, -1.5f);
        EXPECT_EQ(v.r2, 1.5f);

        IO_TELLIMPLIED(*s);
        std::string told;
        for (const std::string& l : os.console) told += "\n" + l;
        EXPECT_EQ(os.console.size(), 1u) << told;
        EXPECT_EQ(told.find("\nZNK: line 5 of " + file("nopoint") + " holds 96150, "), 0u) << told;
    }
}

TEST_F(IoFunc, DroppedWritersLeaveTargetsAndNoTemporaryFiles) {
    writeFile(file("a.dat"), "earlier a");
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, 20, 2, v, n, file("a.dat"), err);
    IO_OPEN(*g, 21, 2, v, n, file("b.dat"), err);
    IO_WINT4(*g, 20, 1);
    IO_ABANDONALL(*g);
    EXPECT_EQ(readFile(file("a.dat")), "earlier a");
    EXPECT_FALSE(std::filesystem::exists(file("b.dat")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
    IO_CLOSE(*g, 20, err);
    EXPECT_EQ(err, 1);  // nothing open any more
}

TEST_F(IoFunc, AFailedWriteNamesTheFileAndTheReason) {
    std::int32_t v = 0, n = 0;
    int err = 0;
    std::filesystem::create_directory(file("taken.dat"));
    IO_OPEN(*g, iu, 2, v, n, file("taken.dat"), err);
    ASSERT_EQ(err, 0);
    IO_WINT4(*g, iu, 1);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(err, 1);
    IO_OPEN(*g, iu, 2, v, n, file("none/x.dat"), err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(g->io.failedWrites, 2);
    ASSERT_EQ(os.console.size(), 2u);
    EXPECT_EQ(os.console[0], "ZNK: could not write " + file("taken.dat") + ": Is a directory");
    EXPECT_EQ(os.console[1], "ZNK: could not write " + file("none/x.dat") + ": No such file or directory");
}

TEST_F(IoFunc, AFileOfAnotherKindIsRefusedByItsHeader) {
    // The sample is written as a summary (type 1, revision 6).
    for (int form : {1, 2, 3}) writeSample(form, file("kind" + std::to_string(form)));
    struct Case {
        const char* name;
        int form;
        int type;  // the kind the reader expects
        bool refused;
    };
    const Case cases[] = {
        {"binary, same kind", 3, 1, false},
        {"binary, scheme input expected", 3, 2, true},
        {"binary, schedule expected", 3, 6, true},
        {"formatted, same kind", 2, 1, false},
        {"formatted, results expected", 2, 3, true},
        // The unformatted form has no header to tell.
        {"unformatted, strategy expected", 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool refusing : {false, true}) {
            auto s = freshState();
            s->io.refuseDamaged = refusing;
            s->readmode = c.form;
            std::int32_t ver = c.form == 1 ? version : 0, n = 0;
            int err = -1;
            IO_OPEN(*s, iu, 1, ver, n, file("kind" + std::to_string(c.form)), err);
            ASSERT_EQ(err, 0);
            std::string problem;
            try {
                IO_CHECKTYPE(*s, iu, ver, c.type);
            } catch (const ProjectDamaged& e) {
                problem = e.problem();
            }
            // A routine driven on its own reads on, as it always has.
            EXPECT_EQ(problem, c.refused && refusing ? "its header names another kind of project file" : "");
            IO_RELEASE(*s, iu);
        }
    }
    // A byte-reversed header names its kind as well.
    const std::string binary = readFile(file("kind3"));
    std::string reversed = binary;
    for (std::size_t w = 0; w < 12; w += 4) std::reverse(reversed.begin() + long(w), reversed.begin() + long(w) + 4);
    writeFile(file("reversed"), reversed);
    auto s = freshState();
    s->io.refuseDamaged = true;
    std::int32_t ver = 0, n = 0;
    int err = -1;
    IO_OPEN(*s, iu, 1, ver, n, file("reversed"), err);
    ASSERT_EQ(err, 0);
    EXPECT_NO_THROW(IO_CHECKTYPE(*s, iu, ver, 1));
    EXPECT_THROW(IO_CHECKTYPE(*s, iu, ver, 2), ProjectDamaged);
}

TEST_F(IoFunc, WritesHeldWhileAProjectIsReadGoInPlaceOnlyAtTheEnd) {
    writeFile(file("kept.txt"), "as it was");
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "reading finished" : "reading stopped");
        auto s = freshState();
        s->io.holdWrites = true;
        // A missing text file is not created while writes are held.
        std::optional<std::vector<std::string>> lines = TEXT_READ(*s, file("absent.dir"));
        ASSERT_TRUE(lines.has_value());
        EXPECT_TRUE(lines->empty());
        EXPECT_FALSE(std::filesystem::exists(file("absent.dir")));
        EXPECT_TRUE(TEXT_WRITE(*s, file("kept.txt"), "first\r\n"));
        EXPECT_TRUE(TEXT_WRITE(*s, file("kept.txt"), "second\r\n"));
        EXPECT_TRUE(TEXT_WRITE(*s, file("new.txt"), "new\r\n"));
        // The run reads back what it last wrote; the target is untouched.
        EXPECT_EQ(TEXT_READ(*s, file("kept.txt")), std::vector<std::string>{"second"});
        EXPECT_EQ(readFile(file("kept.txt")), "as it was");
        EXPECT_FALSE(std::filesystem::exists(file("new.txt")));
        if (finished) IO_COMMITHELD(*s);
        else IO_ABANDONALL(*s);  // a damaged file stopped the run
        EXPECT_FALSE(s->io.holdWrites);
        EXPECT_EQ(readFile(file("kept.txt")), finished ? "second\r\n" : "as it was");
        EXPECT_EQ(std::filesystem::exists(file("new.txt")), finished);
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(kTemporaryMark), std::string::npos) << e.path();
        EXPECT_EQ(s->io.failedWrites, 0);
    }
}

// Every finite real a writer can be handed reads back in its form: exactly
// in the unformatted and binary forms, to the seven significant digits of a
// formatted line (the value printf gives with %.6e, read back as a real).
TEST_F(IoFunc, EveryFiniteRealReadsBackInEachForm) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -0.1f,
                            123456.7f,
                            1e30f,
                            -1e-30f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                            16777217.0f};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        g->writemode = mode;
        std::int32_t v = version, n = 0;
        int err = -1;
        IO_OPEN(*g, iu, 2, v, n, file("reals"), err);
        for (float x : values) IO_WREAL(*g, iu, x);
        IO_CLOSE(*g, iu, err);
        ASSERT_EQ(err, 0);
        auto s = freshState();
        s->io.refuseDamaged = true;
        s->readmode = mode;
        IO_OPEN(*s, iu, 1, v, n, file("reals"), err);
        for (float x : values) {
            SCOPED_TRACE(x);
            float got = 7;
            IO_RREAL(*s, iu, got);
            if (mode == 2) {
                char text[40];
                std::snprintf(text, sizeof text, "%.6e", double(x));
                EXPECT_EQ(got, float(std::strtod(text, nullptr)));
            } else {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(x));
            }
        }
        EXPECT_NO_THROW(IO_CLOSE(*s, iu, err));
        EXPECT_EQ(err, 0);
    }
}

// No form holds a real that is not a finite number: its writer fails the
// file (the earlier file stays) and names the value, and a file that holds
// one anyway, in the spelling the formatted field would give it, is refused
// by its reader the same way in every form.
TEST_F(IoFunc, ARealThatIsNotFiniteIsWrittenByNoFormAndRefusedByEveryReader) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const char* names[] = {"NaN", "Infinity", "-Infinity"};
    for (int mode = 1; mode <= 3; ++mode) {
        writeSample(mode, file("sample"));
        const std::string sample = readFile(file("sample"));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::to_string(mode) + " " + names[k]);
            // Writing.
            auto w = freshState();
            w->writemode = mode;
            std::int32_t v = version, n = 29;
            int err = -1;
            IO_OPEN(*w, iu, 2, v, n, file("sample"), err);
            IO_WREAL(*w, iu, 1.0f);
            IO_WREAL(*w, iu, values[k]);
            IO_CLOSE(*w, iu, err);
            EXPECT_EQ(err, 1);
            EXPECT_EQ(w->io.failedWrites, 1);
            EXPECT_EQ(readFile(file("sample")), sample);
            ASSERT_FALSE(os.console.empty());
            EXPECT_EQ(os.console.back(),
                      "ZNK: could not write " + file("sample") + ": a value is " + names[k] + ", not a finite number");

            // Reading: the second real of the sample (1.5) replaced by the value.
            std::string bad = sample;
            if (mode == 2) {
                const std::string field = " 0.1500000E+01";
                const std::size_t at = bad.find(field);
                ASSERT_NE(at, std::string::npos);
                bad.replace(at, field.size(), fortran::fmtE(double(values[k]), 14, 7));
            } else {
                float x = 1.5f;
                std::string raw(4, '\0');
                std::memcpy(raw.data(), &x, 4);
                const std::size_t at = bad.find(raw);
                ASSERT_NE(at, std::string::npos);
                std::memcpy(raw.data(), &values[k], 4);
                bad.replace(at, 4, raw);
            }
            writeFile(file("bad"), bad);
            for (bool refuse : {false, true}) {
                SCOPED_TRACE(refuse ? "a run of the kernel" : "a routine on its own");
                g->io.refuseDamaged = refuse;
                std::string problem;
                Values got;
                try {
                    got = readSample(mode, file("bad"));
                } catch (const ProjectDamaged& e) {
                    problem = e.problem();
                }
                if (refuse) {
                    // A formatted file names the line, header lines counted, as an editor shows it.
                    EXPECT_EQ(problem, std::string("holds a value that cannot be read: ") +
                                           (mode == 2 ? "line 5 is " : "value 2 is ") + names[k] +
                                           ", not a finite number");
                } else {
                    // The value reads as 0 and the rest of the file follows.
                    EXPECT_EQ(got.r2, 0.0f);
                    EXPECT_EQ(got.i1, 7);
                    EXPECT_EQ(got.t.view(), "AB  ");
                }
            }
            EXPECT_EQ(readFile(file("bad")), bad);
        }
    }
}

// Files larger than the writer's buffer: every value reaches the file in order
// across the flushes, in each form, and a value refused after some of the file
// already went to disk still refuses the whole file.
TEST_F(IoFunc, AFileLargerThanTheWriteBufferIsWrittenWholeOrNotAtAll) {
    constexpr int count = 30000;  // 120 KB of reals in the binary form, more in the others
    auto value = [](int k) { return float(k) * 0.25f - 1000.0f; };
    auto le = [](std::uint32_t w, int n) {
        std::string b;
        for (int k = 0; k < n; ++k) b += char((w >> (8 * k)) & 0xFF);
        return b;
    };
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        std::string want;
        if (mode == 2) {
            for (std::int32_t w : {kMagicZIN5, version, std::int32_t(count)}) want += fortran::fmtI(w, 11) + "\r\n";
        } else if (mode == 3) {
            want = "ZIN5" + le(std::uint32_t(version), 4) + le(count, 4);
        }
        for (int k = 0; k < count; ++k) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(value(k));
            if (mode == 1) want += le(4, 4) + le(bits, 4) + le(4, 4);
            else if (mode == 2) want += fortran::fmtE(double(value(k)), 14, 7) + "\r\n";
            else want += le(bits, 4);
        }
        // A text and a flag after the buffer has been flushed.
        if (mode == 1) want += le(1, 4) + "Z" + le(1, 4) + le(1, 4) + "Q" + le(1, 4) + le(1, 4) + bytes({1}) + le(1, 4);
        else if (mode == 2) want += "ZQ\r\nT\r\n";
        else want += "ZQ" + bytes({1});

        const std::string path = file("large" + std::to_string(mode));
        writeFile(path, "earlier");
        for (bool refused : {true, false}) {
            SCOPED_TRACE(refused ? "a NaN near the end" : "every value finite");
            auto w = freshState();
            w->writemode = mode;
            std::int32_t v = version, n = count;
            int err = -1;
            IO_OPEN(*w, iu, 2, v, n, path, err);
            ASSERT_EQ(err, 0);
            for (int k = 0; k < count; ++k)
                IO_WREAL(*w, iu, refused && k == count - 10 ? std::numeric_limits<float>::quiet_NaN() : value(k));
            IO_WSTRING(*w, iu, "ZQ", 2);
            IO_WLOGICAL(*w, iu, true);
            IO_CLOSE(*w, iu, err);
            EXPECT_EQ(err, refused ? 1 : 0);
            EXPECT_EQ(w->io.failedWrites, refused ? 1 : 0);
            if (refused) EXPECT_EQ(readFile(path), "earlier");
            else EXPECT_TRUE(readFile(path) == want);
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                EXPECT_EQ(e.path().filename().string().find(".znk-tmp"), std::string::npos) << e.path();
        }
    }
}

TEST_F(IoFunc, EachFormIsKnownByItsFirstBytes) {
    for (int form : {1, 2, 3}) {
        SCOPED_TRACE(form);
        writeSample(form, file("sample"));
        EXPECT_EQ(IO_FORMOF(*g, file("sample")), form);
    }
    const struct {
        std::string content;
        int form;
    } cases[] = {
        {"5NIZ" + bytes({6, 1, 0, 5}), 3},                 // binary written big-endian
        {bytes({4, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0}), 1},  // one record of one 4-byte value
        {bytes({4, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0}), 0},  // its length not repeated
        {bytes({8, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}), 0},  // a first record of 8 bytes
        {"  894323034", 2},                                // the magic on a line without its end
        {"  894323036\r\n", 0},                            // another number
        {"ZIN", 0},                                        // shorter than the magic
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        writeFile(file("shown"), c.content);
        EXPECT_EQ(IO_FORMOF(*g, file("shown")), c.form);
    }
    EXPECT_EQ(IO_FORMOF(*g, file("missing")), 0);
}

TEST_F(IoFunc, AUnitWithoutAFormMovesNoValue) {
    std::int32_t v = version, n = 0;
    int err = 0;
    // Options that name no form open nothing, in either direction.
    g->readmode = 0;
    writeSample(3, file("sample"));
    IO_OPEN(*g, iu, 1, v, n, file("sample"), err);
    EXPECT_EQ(err, 1);
    g->writemode = 4;
    IO_OPEN(*g, iu, 2, v, n, file("new.dat"), err);
    EXPECT_EQ(err, 1);
    EXPECT_FALSE(std::filesystem::exists(file("new.dat")));
    ASSERT_EQ(os.console.size(), 1u);
    EXPECT_EQ(os.console[0], "ZNK: could not write " + file("new.dat") + ": no such file form");

    // A unit the record layer never opened, and one another reader holds
    // open on a file of its own (the weather file's unit).
    IoUnit& other = g->io.unit[iu + 1];
    other.open = other.reading = true;
    other.path = file("weather");
    other.data.assign(40, std::uint8_t('7'));
    for (int unit : {iu, iu + 1}) {
        SCOPED_TRACE(unit);
        float r = 5;
        std::int32_t i = 5;
        std::int16_t s = 5;
        Logical1 f = true;
        char t[4] = {'a', 'b', 'c', 'd'};
        IO_RECBEGIN(*g, unit);
        IO_RREAL(*g, unit, r);
        IO_RINT4(*g, unit, i);
        IO_RINT2(*g, unit, s);
        IO_RLOGICAL(*g, unit, f);
        IO_RSTRING(*g, unit, t, 4);
        IO_RECEND(*g, unit);
        EXPECT_EQ(r, 0.0f);
        EXPECT_EQ(i, 0);
        EXPECT_EQ(s, 0);
        EXPECT_FALSE(f);
        EXPECT_EQ(std::string(t, 4), "    ");
        g->io.refuseDamaged = true;
        IO_CHECKTYPE(*g, unit, 0, 1);
        g->io.refuseDamaged = false;
        IO_REWIND(*g, unit, err);
        EXPECT_EQ(g->io.unit[unit].pos, 0u);
        IO_WINT4(*g, unit, 1);
        EXPECT_TRUE(g->io.unit[unit].writeFailed);
    }
    EXPECT_EQ(other.data.size(), 40u);
}

TEST(IoWords, WordAndByteHelpers) {
    EXPECT_EQ(IO_GETWORD4(5, 0, 2, 19), 5 + 2 * 65536 + 19 * 16777216);
    EXPECT_EQ(IO_GETMSB4(IO_GETWORD4(0, 0, 0, 200)), 200 - 256);
    EXPECT_EQ(IO_GETENDIAN(), -1);
    std::int32_t x = 0x01020304;
    IO_SWAP4(&x);
    EXPECT_EQ(x, 0x04030201);
}

}  // namespace
}  // namespace znk
