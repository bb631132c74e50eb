// A fixed sample of the line sweep (scripts/code-sweep.sh), run by the kernel
// program under test. Each base project (edition and current scheme) is made
// once per test process by the script itself, which also lists the base's
// cases and draws the seeded sample from them, so the sample is the script's
// own and any case of it is tried again by the command printed with it. Each
// case is a copy of the base with one line set to one form a user types,
// run twice, and must keep what the sweep checks: run 2 writes what run 1
// wrote; status 0, 4 or 6 only; a run ending with status 0 leaves a project
// the next run and znksummary read, and a year that bills more than nothing;
// a code line given a value that is no code is refused or said on the
// console. One test case a base, so that ctest spreads them over the cores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.hpp"
#include "support/SameFiles.hpp"
#include "support/TempDir.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ZNK_FIXTURES) / ".." / "..";
const fs::path kScript = kRoot / "scripts" / "code-sweep.sh";
const fs::path kForms = kRoot / "scripts" / "code-sweep.pl";
const fs::path kWeather = kRoot / "data" / "weather";

// Of each base, cases of the code lines at values that are no code, of the
// design rows and of any line: the lines a user edits most weigh more.
const std::vector<std::string> kSample = {"20261216:4: 1$", "20261216:4: stratf\\.dat ", "20261216:4"};
constexpr int kCasesPerBase = 12;

struct SweepCase {
    std::string line;  // as the script lists it
    std::string edition, file, kind, form;
    int scheme = 0, fileLine = 0;
    bool coded = false;
};

struct Base {
    test::TempDir out;
    fs::path dir;
    std::set<std::string> said;  // the console lines a rerun of the base says
    std::vector<SweepCase> cases;
    std::string scriptSaid;
};

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The console's ZNK lines with the case's folder written as "@", so that a
// line the base says matches the same line said in another folder.
std::vector<std::string> znkLines(const std::string& console, const fs::path& dir) {
    std::vector<std::string> out;
    for (const std::string& l : textLines(replaceAll(console, dir.string(), "@")))
        if (l.rfind("ZNK", 0) == 0) out.push_back(l);
    return out;
}

// Every file of the project but the traces and the strategy file's copy,
// which holds the strategy file as the run found it (the edit, on run 1).
test::FolderFiles projectFiles(const fs::path& s) {
    test::FolderFiles f = test::snapshotFolder(s);
    for (auto it = f.begin(); it != f.end();) {
        const std::string& n = it->first;
        const bool skipped = n.rfind("zntrace", 0) == 0 || (n.size() > 4 && n.substr(n.size() - 4) == ".bfr");
        it = skipped ? f.erase(it) : std::next(it);
    }
    return f;
}

// The scheme's total bill, summary row 37 of its column (0 when unreadable,
// which is no bill either).
double bill(const fs::path& s, int scheme) {
    const std::vector<std::string> l = test::crlfLines(test::readFile(s / "summaryf.dat"));
    const std::size_t n = 474 + 48 * (scheme - 1) + 37;
    return n <= l.size() ? std::strtod(l[n - 1].c_str(), nullptr) : 0.0;
}

test::ProgramResult runKernel(const fs::path& d) {
    return test::runProgram(
        {ZNK_KERNEL_EXE, (d / "s").string(), (d / "u").string(), kWeather.string(), "-rf", "-wf"}, 120);
}

class SweepSample : public ::testing::TestWithParam<const char*> {
protected:
    static void TearDownTestSuite() { made_.clear(); }

    // The base (edition:scheme) and its sampled cases, made on first use.
    static const Base& base(const std::string& name) {
        std::unique_ptr<Base>& b = made_[name];
        if (b) return *b;
        b = std::make_unique<Base>();
        std::vector<std::string> argv = {"/bin/bash", kScript.string(), "--list", "--base", name};
        for (const std::string& s : kSample) argv.insert(argv.end(), {"--sample", s});
        argv.insert(argv.end(), {"--summary", ZNK_SUMMARY_EXE, ZNK_KERNEL_EXE, b->out.str(), "1"});
        test::ProgramResult r = test::runProgram(argv, 300);
        b->scriptSaid = r.output;
        if (r.status != 0) return *b;
        const std::string ed = name.substr(0, name.find(':'));
        b->dir = b->out / ("base-" + ed + "-" + name.substr(name.find(':') + 1));
        for (const std::string& l : textLines(test::readFile(b->dir / "said"))) b->said.insert(l);
        for (const std::string& l : textLines(test::readFile(b->out / "cases"))) {
            SweepCase c;
            c.line = l;
            int coded = 0;
            std::istringstream in(l);
            in >> c.edition >> c.scheme >> c.file >> c.fileLine >> c.kind >> c.form >> coded;
            c.coded = coded == 1;
            b->cases.push_back(c);
        }
        return *b;
    }

    // What is wrong with one case, in the script's words; empty when nothing.
    static std::string faultsOf(const Base& b, const SweepCase& c) {
        test::TempDir d;
        fs::copy(b.dir / "s", d / "s", fs::copy_options::recursive);
        fs::copy(b.dir / "u", d / "u", fs::copy_options::recursive);
        test::ProgramResult e = test::runProgram(
            {"/usr/bin/perl", kForms.string(), "edit", (d / "s" / c.file).string(), std::to_string(c.fileLine),
             c.kind, c.form});
        if (e.status != 0) return "the form could not be set: " + e.output;
        const test::ProgramResult r1 = runKernel(d.path());
        const test::FolderFiles f1 = projectFiles(d / "s");
        const double bill1 = bill(d / "s", c.scheme);
        std::string said;
        for (const std::string& l : znkLines(r1.output, d.path()))
            if (!b.said.count(l)) {
                said = l;
                break;
            }
        const test::ProgramResult r2 = runKernel(d.path());
        std::string faults;
        const ::testing::AssertionResult same = test::sameFiles(f1, projectFiles(d / "s"));
        if (!same) faults += " RERUN-DIFFERS: " + std::string(same.message());
        if (r1.status != 0 && r1.status != 4 && r1.status != 6) faults += " STATUS-" + std::to_string(r1.status);
        if (r1.status == 0) {
            if (r2.status != 0) faults += " NEXT-FAILS " + std::to_string(r2.status);
            if (test::runProgram({ZNK_SUMMARY_EXE, (d / "s").string()}).status != 0) faults += " UNREADABLE";
            if (bill1 == 0.0) faults += " ZERO-YEAR";
            if (c.coded && said.empty()) faults += " UNSAID";
        }
        if (!faults.empty()) faults += "\n    run 1: " + (said.empty() ? std::string("(said nothing new)") : said);
        return faults;
    }

    static std::map<std::string, std::unique_ptr<Base>> made_;
};

std::map<std::string, std::unique_ptr<Base>> SweepSample::made_;

TEST_P(SweepSample, EveryCaseKeepsTheInvariantsOnBothRuns) {
    const std::string name = GetParam();
    const Base& b = base(name);
    // A sweep that runs nothing finds nothing: the whole sample is there.
    ASSERT_EQ(static_cast<int>(b.cases.size()), kCasesPerBase) << b.scriptSaid;
    std::string found;
    for (const SweepCase& c : b.cases) {
        const std::string faults = faultsOf(b, c);
        if (faults.empty()) continue;
        const std::string head = c.line.substr(0, c.line.size() - 2);
        found += "\n" + c.line + " :" + faults + "\n    again: scripts/code-sweep.sh --base " + name + " --match '^" +
                 replaceAll(head, ".", "\\.") + " '";
    }
    EXPECT_TRUE(found.empty()) << "cases with a fault (edition scheme file line kind form coded):" << found;
}

INSTANTIATE_TEST_SUITE_P(Bases, SweepSample, ::testing::Values("gd:1", "gd:3", "gds:1", "gds:3"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             return replaceAll(n, ":", "_scheme");
                         });

}  // namespace
}  // namespace znk
