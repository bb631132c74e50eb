// A project and the forms its files are in: a default project written over a
// project takes only scheme 1's place, and a run that reads a form older than
// another the current scheme is in says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "state/Names.hpp"
#include "support/ProjectFixture.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::readFile;

constexpr const char* kRead[] = {"", "-ru", "-rf", "-rb"};
constexpr const char* kWrite[] = {"", "-wu", "-wf", "-wb"};

class ProjectForms : public test::ProjectFixture {
protected:
    void SetUp() override {}  // each case writes the project it needs

    void emptyDirectory() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    }
    // Puts a project back as it was taken, without another run of the kernel.
    void restore(const std::map<std::string, std::string>& project) {
        emptyDirectory();
        for (const auto& [name, bytes] : project) test::writeFile(dir / name, bytes);
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir.path()))
            out[e.path().filename().string()] = fs::is_regular_file(e.symlink_status()) ? readFile(e.path()) : "";
        return out;
    }
    std::vector<std::string> linesStarting(const std::vector<std::string>& console, const std::string& start) {
        std::vector<std::string> out;
        for (const std::string& l : console)
            if (l.starts_with(start)) out.push_back(l);
        return out;
    }
    // Every design record of a form's strategy file and its copy, as a run
    // of scheme 1 reads them: the copy's other columns come from the copy.
    struct Records {
        std::vector<float> main, copy;
        std::vector<float> column(const std::vector<float>& all, int scheme) const {
            return {all.begin() + (scheme - 1) * row::Last, all.begin() + scheme * row::Last};
        }
    };
    Records records(int form) {
        auto s = freshState();
        s->readmode = form;
        s->idnum1 = 1;
        AADISK(*s, -5);
        Records r;
        for (int c = 1; c <= 9; ++c)
            for (int k = row::First; k <= row::Last; ++k) {
                r.main.push_back(s->Strategy(k, c));
                r.copy.push_back(s->StrategyBfr(k, c));
            }
        return r;
    }
};

// The other schemes' design records, in the strategy file and in its copy,
// are what they were; scheme 1's is the one a new project gets; the console
// says once what the directory held. A strategy file that cannot be read
// whole is not written over.
TEST_F(ProjectForms, ADefaultProjectOverAProjectKeepsTheOtherSchemes) {
    enum class Harm { None, MainCut, CopyForeign };
    struct Project {
        const char* edition;  // nullptr: an empty directory
        int form;
        bool schemes;  // schemes 3 and 5 beside scheme 1
        bool operator<(const Project& o) const {
            return std::tie(edition, form, schemes) < std::tie(o.edition, o.form, o.schemes);
        }
    };
    struct Case {
        const char* name;
        Project project;
        int written;  // the form the default project is written in
        Harm harm;
        std::vector<std::string> told;  // parts of the one console line; empty: none
    };
    const Project house{"-gd", 3, true};
    const Case cases[] = {
        {"binary house", house, 3, Harm::None,
         {"its scheme 1 is now the default project", "no longer lists its schemes 3 and 5"}},
        {"formatted office", {"-gds", 2, true}, 2, Harm::None, {"no longer lists its schemes 3 and 5"}},
        {"unformatted house", {"-gd", 1, true}, 1, Harm::None, {"no longer lists its schemes 3 and 5"}},
        {"binary house, written formatted", house, 2, Harm::None,
         {"written beside it in the formatted form", "schemes 3 and 5",
          "its files in the binary form are left as they are"}},
        {"a default project only", {"-gd", 3, false}, 3, Harm::None, {"listed no other scheme"}},
        {"an empty directory", {nullptr, 3, false}, 3, Harm::None, {}},
        {"binary strategy file cut short", house, 3, Harm::MainCut, {}},
        {"formatted copy of another kind", {"-gds", 2, true}, 2, Harm::CopyForeign, {}},
    };
    // Each project is made once: its files, a new project's records and its own.
    struct Made {
        std::map<std::string, std::string> files;
        Records fresh, before;
    };
    std::map<Project, Made> made;
    auto make = [&](const Project& p) {
        emptyDirectory();
        g->readmode = g->writemode = p.form;
        Made m;
        if (p.edition) {
            EXPECT_EQ(ZNKMAIN(*freshState(), args({p.edition, kWrite[p.form]})), kExitNormal);
            m.fresh = records(p.form);
        }
        if (p.schemes) {
            edit([&](RunState& s) {
                copySchemeOne(s, 5, "fifth");
                copySchemeOne(s, 3, "third");
                s.Strategy(row::FloorArea, 3) = 1800.0f;
                s.Strategy(row::HeatingCode, 3) = 3.0f;
                s.Strategy(row::CoolingCode, 3) = 3.0f;
                // The copy holds scheme 3 as an earlier run found it.
                for (int r = row::First; r <= row::Last; ++r) s.StrategyBfr(r, 3) = s.Strategy(r, 3);
                s.StrategyBfr(row::FloorArea, 3) = 1700.0f;
            });
        }
        m.before = records(p.form);
        if (p.schemes) {
            EXPECT_EQ(m.before.main[2 * row::Last + row::FloorArea - 1], 1800.0f);
            if (p.form != 1) {
                EXPECT_EQ(m.before.copy[2 * row::Last + row::FloorArea - 1], 1700.0f);
            }
        }
        m.files = files();
        return m;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int form = c.project.form;
        if (!made.count(c.project)) made[c.project] = make(c.project);
        const Made& m = made.at(c.project);
        restore(m.files);
        g->readmode = g->writemode = form;
        const std::string main = strategyFileName(form), copy = strategyCopyName(form);
        if (c.harm == Harm::MainCut) {
            const std::string bytes = readFile(dir / main);
            test::writeFile(dir / main, bytes.substr(0, bytes.size() / 2));
        } else if (c.harm == Harm::CopyForeign) {
            fs::copy_file(dir / "summaryf.dat", dir / copy, fs::copy_options::overwrite_existing);
        }
        const auto filesBefore = files();

        os.console.clear();
        const int status = runKernel(os, args({c.project.edition ? c.project.edition : "-gd", kWrite[c.written]}));
        const auto told = linesStarting(os.console, "ZNK: the scheme directory held a project");
        if (c.harm != Harm::None) {
            EXPECT_EQ(status, kExitDamaged);
            const std::string harmed = c.harm == Harm::MainCut ? main : copy;
            EXPECT_EQ(linesStarting(os.console, "ZNK: the project file " + (dir / harmed).string() + " is damaged")
                          .size(),
                      1u);
            EXPECT_TRUE(files() == filesBefore) << "the refused run changed the project";
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(status, kExitNormal);
        EXPECT_EQ(told.size(), c.told.empty() ? 0u : 1u);
        for (const std::string& part : c.told)
            EXPECT_TRUE(!told.empty() && told[0].find(part) != std::string::npos) << part;

        if (c.written != form) {
            // The project's own form is not written at all.
            for (const std::string& name : {main, copy, std::string("scheme3b.dat"), std::string("scheme3b.het")})
                EXPECT_TRUE(readFile(dir / name) == filesBefore.at(name)) << name;
            continue;
        }
        if (!c.project.edition) continue;
        const Records after = records(form);
        EXPECT_EQ(after.column(after.main, 1), m.fresh.column(m.fresh.main, 1)) << "scheme 1 is not a new project's";
        for (int scheme = 2; scheme <= 9; ++scheme) {
            SCOPED_TRACE("scheme " + std::to_string(scheme));
            EXPECT_EQ(after.column(after.main, scheme), m.before.column(m.before.main, scheme));
            if (form != 1) {
                EXPECT_EQ(after.column(after.copy, scheme), m.before.column(m.before.copy, scheme));
            }
        }
    }
}

// Read in one form and written in another, a project is in two: a run that
// reads the older form says so once. Only the current scheme's input and
// results, the summary and the strategy file count, and only as they stood
// when the run began.
TEST_F(ProjectForms, ARunReadingTheOlderFormSaysSo) {
    using Clock = fs::file_time_type::clock;
    const fs::file_time_type then = Clock::now() - std::chrono::hours(2);
    auto age = [&](const std::vector<std::string>& names, int minutes) {
        for (const std::string& n : names) fs::last_write_time(dir / n, then + std::chrono::minutes(minutes));
    };
    const std::vector<std::string> formatted = {"summaryf.dat", "stratf.dat", "scheme1f.dat", "scheme1f.het"};
    const std::vector<std::string> binary = {"summaryb.dat", "stratb.dat", "scheme1b.dat", "scheme1b.het"};
    struct Case {
        const char* name;
        std::function<void()> prepare;  // after a formatted project was read and written binary
        int read;
        std::string told;  // the line's end; empty: no line
    };
    const Case cases[] = {
        {"formatted read, binary newer", [&] {
             age(formatted, 0);
             age(binary, 10);
         }, 2,
         "newer than the formatted ones this run reads (-rf): its binary summaryb.dat, stratb.dat, scheme1b.dat "
         "and scheme1b.het; -rb reads them"},
        {"binary read, the scheme's formatted input newer",
         [&] {
             age(binary, 0);
             age(formatted, 0);
             age({"scheme1f.dat"}, 10);
         }, 3,
         "newer than the binary ones this run reads (-rb): its formatted scheme1f.dat; -rf reads them"},
        {"formatted read, binary older", [&] {
             age(binary, 0);
             age(formatted, 10);
         }, 2, ""},
        {"formatted read, only files that do not count newer",
         [&] {
             fs::copy_file(dir / "scheme1b.dat", dir / "scheme2b.dat");
             fs::copy_file(dir / "scheme1b.het", dir / "scheme2b.het");
             age(binary, 0);
             age(formatted, 10);
             age({"stratb.bfr", "scheme2b.dat", "scheme2b.het", "master.dir", "strategy.txt"}, 20);
         },
         2, ""},
    };
    g->readmode = g->writemode = 2;
    ASSERT_EQ(ZNKMAIN(*freshState(), args({"-gd", "-wf"})), kExitNormal);
    // The conversion run's own files, new as they are, do not count.
    os.console.clear();
    runOnce({"-rf", "-wb"});
    EXPECT_TRUE(linesStarting(os.console, "ZNK: the project is in more than one form").empty());
    const auto twoForms = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore(twoForms);
        c.prepare();
        os.console.clear();
        runOnce({kRead[c.read], kWrite[c.read]});
        const auto told = linesStarting(os.console, "ZNK: the project is in more than one form");
        if (c.told.empty()) {
            EXPECT_TRUE(told.empty()) << told.front();
        } else {
            EXPECT_EQ(told.size(), 1u);
            EXPECT_TRUE(!told.empty() && told[0].ends_with(c.told)) << c.told;
        }
    }
}

}  // namespace
}  // namespace znk
