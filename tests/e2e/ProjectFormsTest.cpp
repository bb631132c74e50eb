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
// says once what the directory held: the schemes whose records stay, listed
// in its master directory or not (as a scheme made by copy is not), only
// what a master directory that can be read lists, and, written beside it in
// another form, which of its files stay and which both forms share. A
// strategy file that cannot be read whole is not written over, and a copy
// that cannot is named with what to do.
TEST_F(ProjectForms, ADefaultProjectOverAProjectKeepsTheOtherSchemes) {
    enum class Harm { None, MainCut, CopyForeign, CopyRandom, DirectoryRandom };
    // Beside scheme 1: none, schemes 3 and 5 under names with combination 13
    // of 1 and 3, or scheme 3 made by copy, which has no name.
    enum class Others { None, Named, Copied };
    struct Project {
        const char* edition;  // nullptr: an empty directory
        int form;
        Others others;
        bool operator<(const Project& o) const {
            return std::tie(edition, form, others) < std::tie(o.edition, o.form, o.others);
        }
    };
    struct Case {
        const char* name;
        Project project;
        int written;  // the form the default project is written in
        Harm harm;
        std::vector<std::string> told;  // parts of the one console line; empty: none
    };
    const Project house{"-gd", 3, Others::Named};
    // The fixture gives scheme 5 a design record but no files.
    const std::string kept = "its schemes 3 and 5 keep their design records, and its scheme 3 its files";
    const std::string notListed = "the new master directory no longer lists its schemes 3 and 5 and its combination 13";
    const Case cases[] = {
        {"binary house", house, 3, Harm::None, {"its scheme 1 is now the default project; " + kept + "; " + notListed}},
        {"formatted office", {"-gds", 2, Others::Named}, 2, Harm::None, {kept + "; " + notListed}},
        {"unformatted house", {"-gd", 1, Others::Named}, 1, Harm::None, {kept + "; " + notListed}},
        {"binary house, written formatted", house, 2, Harm::None,
         {"written beside it in the formatted form, and " + notListed,
          "; its files in the binary form are left as they are (stratb.dat, stratb.bfr, summaryb.dat and the input "
          "and results of its schemes 1 and 3), but master.dir and strategy.txt, which the forms share, are "
          "rewritten: strategy.txt now shows the design records of the formatted form"}},
        {"a default project only", {"-gd", 3, Others::None}, 3, Harm::None,
         {"its scheme 1 is now the default project (it held no other scheme)"}},
        {"a scheme made by copy", {"-gd", 3, Others::Copied}, 3, Harm::None,
         {"its scheme 1 is now the default project; its scheme 3 keeps its design record and files"}},
        {"a scheme made by copy, formatted, written binary", {"-gd", 2, Others::Copied}, 3, Harm::None,
         {"written beside it in the binary form; its files in the formatted form are left as they are (stratf.dat, "
          "stratf.bfr, summaryf.dat and the input and results of its schemes 1 and 3), but master.dir and "
          "strategy.txt"}},
        {"a master directory of random bytes", house, 3, Harm::DirectoryRandom,
         {"its scheme 1 is now the default project; " + kept + "; its master directory could not be read ("}},
        {"an empty directory", {nullptr, 3, Others::None}, 3, Harm::None, {}},
        {"binary strategy file cut short", house, 3, Harm::MainCut, {}},
        {"formatted copy of another kind", {"-gds", 2, Others::Named}, 2, Harm::CopyForeign, {}},
        {"binary copy of random bytes", house, 3, Harm::CopyRandom, {}},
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
        if (p.others != Others::None) {
            edit([&](RunState& s) {
                if (p.others == Others::Named) {
                    copySchemeOne(s, 5, "fifth");
                    s.ncombo(1) = 13;
                    s.ComboName(1) = "one and three";
                }
                copySchemeOne(s, 3, p.others == Others::Named ? "third" : "");
                s.Strategy(row::FloorArea, 3) = 1800.0f;
                s.Strategy(row::HeatingCode, 3) = 3.0f;
                s.Strategy(row::CoolingCode, 3) = 3.0f;
                // The copy holds scheme 3 as an earlier run found it.
                for (int r = row::First; r <= row::Last; ++r) s.StrategyBfr(r, 3) = s.Strategy(r, 3);
                s.StrategyBfr(row::FloorArea, 3) = 1700.0f;
            });
        }
        m.before = records(p.form);
        if (p.others != Others::None) {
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
        } else if (c.harm == Harm::CopyRandom || c.harm == Harm::DirectoryRandom) {
            std::string bytes;
            for (unsigned k = 0, x = 12345; k < 3000; ++k) bytes += char((x = x * 1103515245u + 12345u) >> 16);
            test::writeFile(dir / (c.harm == Harm::CopyRandom ? copy : std::string("master.dir")), bytes);
        }
        const auto filesBefore = files();

        os.console.clear();
        const int status = runKernel(os, args({c.project.edition ? c.project.edition : "-gd", kWrite[c.written]}));
        const auto told = linesStarting(os.console, "ZNK: the scheme directory held a project");
        if (c.harm != Harm::None && c.harm != Harm::DirectoryRandom) {
            EXPECT_EQ(status, kExitDamaged);
            const std::string harmed = c.harm == Harm::MainCut ? main : copy;
            const auto damaged = linesStarting(os.console, "ZNK: the project file " + (dir / harmed).string() + " is damaged");
            EXPECT_EQ(damaged.size(), 1u);
            // A copy alone is named as the copy, with what to do with it.
            if (harmed == copy && !damaged.empty()) {
                EXPECT_NE(damaged[0].find("the run stopped before writing anything: it is the copy of the design "
                                          "records as the last run found them; " + main + ", which reads whole, "
                                          "keeps the other schemes' design records, so move " + copy +
                                          " aside and run -gd again"),
                          std::string::npos)
                    << damaged[0];
            }
            EXPECT_TRUE(files() == filesBefore) << "the refused run changed the project";
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(status, kExitNormal);
        EXPECT_EQ(told.size(), c.told.empty() ? 0u : 1u);
        for (const std::string& part : c.told)
            EXPECT_TRUE(!told.empty() && told[0].find(part) != std::string::npos) << part << "\nsaid: " << told[0];
        if (c.harm == Harm::DirectoryRandom) {
            EXPECT_EQ(told[0].find("no longer lists"), std::string::npos) << told[0];
        }

        if (c.written != form) {
            // The files both forms share are written, as the line says.
            if (c.project.others == Others::Named) {
                EXPECT_NE(readFile(dir / "master.dir"), filesBefore.at("master.dir"));
            }
            EXPECT_NE(readFile(dir / "strategy.txt"), filesBefore.at("strategy.txt"));
            // The project's own form is not written at all.
            const std::string three = std::string("scheme3") + (form == 2 ? "f" : "b");
            for (const std::string& name : {main, copy, three + ".dat", three + ".het"})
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
