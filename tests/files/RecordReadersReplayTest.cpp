// The readers of the scheme input and results files on damaged files: the
// inputs the fuzz target found faults with (kept under
// fixtures/projectfiles2/fuzz), and a table of hand-made damage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../fuzz/RecordReadersHarness.hpp"
#include "files/ProjectFiles.hpp"
#include "files/SchemeFilesSupport.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

void replay(const std::string& input) {
    test::TempDir work;
    fuzz::runRecordReaders(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), work.path());
}

// The selector byte of the harness: reader and form.
std::string selector(fuzz::Reader r, int form) { return std::string(1, char(int(r) * 3 + form - 1)); }

TEST(RecordReadersReplay, KeptFindingsRunClean) {
    const fs::path kept = fs::path(ZNK_FIXTURES) / "projectfiles2" / "fuzz";
    int count = 0;
    for (const auto& e : fs::directory_iterator(kept)) {
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_NO_THROW(replay(readFile(e.path())));
        ++count;
    }
    EXPECT_GT(count, 0);
}

class RecordReadersDamage : public test::KernelFixture {
protected:
    // The default project's files as the writers leave them, in a form.
    std::pair<std::string, std::string> files(int form) {
        g->idnum1 = 3;
        g->writemode = form;
        KEEP2(*g, 1);
        KEEP1(*g);
        const char* f = fuzz::formSuffix(form);
        return {readFile(file(std::string("scheme3") + f + ".dat")),
                readFile(file(std::string("scheme3") + f + ".het"))};
    }
};

TEST_F(RecordReadersDamage, TruncatedAndAlteredFilesNeverCrashTheReaders) {
    using R = fuzz::Reader;
    for (int form = 1; form <= 3; ++form) {
        auto [dat, het] = files(form);
        std::vector<std::pair<std::string, std::string>> damaged;  // what, file
        for (std::size_t cut :
             {std::size_t(0), std::size_t(3), std::size_t(12), std::size_t(13), dat.size() / 3, dat.size() - 1}) {
            damaged.push_back({"cut at " + std::to_string(cut), dat.substr(0, cut)});
        }
        std::string highRevision = dat, negativeRevision = dat, bigDays = dat, swapped = dat;
        if (form == 3) {
            highRevision[7] = char(0x7F);
            negativeRevision[7] = char(0x80);
            // Start day and month far out of range: the typical days must not index by them.
            test::putInt(bigDays, 4422, 30);
            test::putInt(bigDays, 4426, 2147483647);
            swapped.replace(0, 4, "5NIZ");
        }
        if (form == 1) {
            // A record that claims more bytes than the file holds.
            highRevision.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));
        }
        if (form == 2) {
            std::size_t line = highRevision.find("\r\n", 200);
            highRevision.replace(line - 14, 14, "**************");
            negativeRevision.replace(negativeRevision.find("\r\n", 5000) - 14, 14, " 0.1000000E+99");
        }
        for (auto* f : {&highRevision, &negativeRevision, &bigDays, &swapped}) damaged.push_back({"altered", *f});

        for (const auto& [what, bytes] : damaged) {
            SCOPED_TRACE(std::to_string(form) + " " + what);
            for (R r : {R::SchemeInput, R::MemberFlags, R::Combination}) {
                EXPECT_NO_THROW(replay(selector(r, form) + bytes));
            }
        }
        for (std::size_t cut : {std::size_t(100), het.size() / 2, het.size() - 3}) {
            SCOPED_TRACE(std::to_string(form) + " results cut at " + std::to_string(cut));
            EXPECT_NO_THROW(replay(selector(R::Results, form) + het.substr(0, cut)));
        }
    }
}

}  // namespace
}  // namespace znk
