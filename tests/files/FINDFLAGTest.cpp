/*
 * Checks how FINDFLAG reads a stored member's run-mode flags into a separate checking state. Each
 * case first writes scheme 3 through KEEP2 with chosen flags 35, 37 and 38 in one of the three
 * forms. It then builds a fresh state that reads that form and calls FINDFLAG on member 3. The
 * write must come first, because the checker is a new state that only finds what the member write
 * left on disk.
 */
#include <gtest/gtest.h>

#include "io/DBG_FUNC.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

class FINDFLAGTest : public test::KernelFixture {
protected:
    // Member scheme 3 written in a form, with its run-mode flags.
    std::string member(int form, bool flag35, bool flag37, bool flag38) {
        test::sampleSchemeInput(*g);
        g->writemode = form;
        g->nflag(35) = flag35;
        g->nflag(37) = flag37;
        g->nflag(38) = flag38;
        // KEEP2 in mode 1 writes the main .dat file, so the returned text is exactly what FINDFLAG
        // later reads.
        KEEP2(*g, 1);
        return readFile(file(name(form)));
    }

    static std::string name(int form) {
        return form == 1 ? "scheme3.dat" : form == 2 ? "scheme3f.dat" : "scheme3b.dat";
    }

    // A combination's state before a member is checked: the caller clears the
    // member flags.
    std::unique_ptr<RunState> checker(int form, bool days365) {
        auto s = freshState();
        s->readmode = form;
        s->nflag(38) = days365;
        // Flags 53, 55 and 56 are only outputs here, so clearing them means any true value after
        // FINDFLAG came from the member.
        for (int k : {53, 55, 56}) s->nflag(k) = false;
        return s;
    }
};

TEST_F(FINDFLAGTest, MemberFlagsAreTakenAndComparedInEveryForm) {
    for (int form = 1; form <= 3; ++form) {
        SCOPED_TRACE(form);
        member(form, true, false, false);
        auto s = checker(form, true);
        // A nonzero data version going in must come out as 0.
        s->DataVersion = 5700;
        int n = 3;
        FINDFLAG(*s, n);
        EXPECT_TRUE(s->nflag(53));  // a 365-day run against a twelve-day member
        EXPECT_FALSE(s->nflag(38));
        EXPECT_FALSE(s->nflag(37));
        EXPECT_TRUE(s->nflag(55));
        EXPECT_FALSE(s->nflag(56));
        EXPECT_EQ(s->DataVersion, 0);

        // This member is the opposite of the first, with 35 off and 37 and 38 on, so every checked
        // flag flips; 55 follows the member's flag 35 in both cases.
        member(form, false, true, true);
        s = checker(form, true);
        FINDFLAG(*s, n);
        EXPECT_FALSE(s->nflag(53));
        EXPECT_TRUE(s->nflag(37));
        EXPECT_FALSE(s->nflag(55));
        EXPECT_TRUE(s->nflag(56));
    }
}

TEST_F(FINDFLAGTest, MemberReadLeavesEverythingButTheFlags) {
    member(3, true, true, true);
    auto s = checker(3, true);
    auto before = freshState();
    int n = 3;
    // Only flags may change: project text, facing, items, MOMIT and flag 1 must still match an
    // untouched fresh state.
    FINDFLAG(*s, n);
    EXPECT_EQ(s->ProjectText, before->ProjectText);
    EXPECT_EQ(s->facing, before->facing);
    EXPECT_EQ(s->items, before->items);
    EXPECT_EQ(s->MOMIT, before->MOMIT);
    EXPECT_EQ(s->nflag(1), before->nflag(1));
}

// A file from before the data version field: the location code stands where
// the data version is now, and everything after it is one value earlier.
TEST_F(FINDFLAGTest, FileWithoutDataVersionIsReadInTheOlderLayout) {
    for (int form = 1; form <= 3; ++form) {
        SCOPED_TRACE(form);
        std::string f = member(form, true, true, false);
        // In the binary form this drops the four-byte data version word at payload offset 72, past
        // the 12-byte header.
        if (form == 3) f.erase(12 + 72, 4);
        // Each unformatted record has a four-byte length before and after it, so a one-character
        // record is 9 bytes and the data version record is 4+4+4 = 12.
        if (form == 1) f.erase(72 * 9, 12);  // 72 one-character records before it
        if (form == 2) {
            std::size_t at = 0;
            // Steps past the 3 header lines and 18 value lines; the erase then removes the next
            // line together with its CRLF.
            for (int line = 0; line < 3 + 18; ++line) at = f.find("\r\n", at) + 2;
            f.erase(at, f.find("\r\n", at) + 2 - at);
        }
        writeFile(file(name(form)), f);
        auto s = checker(form, false);
        int n = 3;
        // Despite the one-value shift, the older layout must still yield the member's 37, and its
        // 35 seen as 55.
        FINDFLAG(*s, n);
        EXPECT_FALSE(s->nflag(53));
        EXPECT_TRUE(s->nflag(37));
        EXPECT_FALSE(s->nflag(38));
        EXPECT_TRUE(s->nflag(55));
    }
}

TEST_F(FINDFLAGTest, ShortFileGivesFalseFlagsExceptUnformatted) {
    for (int form = 1; form <= 3; ++form) {
        SCOPED_TRACE(form);
        std::string f = member(form, true, true, true);
        // Keeping a twentieth of the file makes the read run out before it reaches the flags.
        writeFile(file(name(form)), f.substr(0, f.size() / 20));
        auto s = checker(form, true);
        s->nflag(37) = true;
        int n = 3;
        FINDFLAG(*s, n);
        // After an unformatted short read, 37 and 38 keep the values set before the call; the
        // other forms clear them and raise 53 and 56.
        const bool taken = form != 1;
        EXPECT_EQ(bool(s->nflag(37)), !taken);
        EXPECT_EQ(bool(s->nflag(38)), !taken);
        EXPECT_EQ(bool(s->nflag(53)), taken);
        EXPECT_EQ(bool(s->nflag(56)), taken);
        EXPECT_FALSE(s->nflag(55));
    }
}

TEST_F(FINDFLAGTest, DigitZeroReadsTheDefaultSet) {
    test::TempDir util;
    member(3, true, true, true);
    // The default set is looked up in the directory held by dirs(5), under digit 0.
    std::filesystem::rename(file("scheme3b.dat"), util.path() / "scheme0b.dat");
    auto s = checker(3, true);
    s->dirs(5) = util.str();
    int n = 0;
    FINDFLAG(*s, n);
    EXPECT_TRUE(s->nflag(55));
    // Digits 11 and -1 read nothing and do not stop, unlike the missing member 4 below.
    for (int bad : {11, -1}) {
        s->nflag(55) = false;
        FINDFLAG(*s, bad);
        EXPECT_FALSE(s->nflag(55));
    }
}

TEST_F(FINDFLAGTest, MissingMemberIsAFatalStop) {
    auto s = checker(3, true);
    int n = 4;
    EXPECT_THROW(FINDFLAG(*s, n), KernelCrash);
    EXPECT_EQ(os.console.back(), "DBG_CRASH : FATAL ERROR FINDFLAG: Unable to open scheme DAT file");
}

}  // namespace
}  // namespace znk
