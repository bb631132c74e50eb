#pragma once
// A kernel fixture whose project lies in its formatted form in the test's
// folder: the kernel's command line for that folder, and single lines of its
// files read and set as a user edits them.
#include <string>
#include <vector>

#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"
#include "support/TempDir.hpp"

namespace znk::test {

class ProjectLinesFixture : public KernelFixture {
protected:
    // The project, utility and weather folders, then the options.
    std::vector<std::string> args(std::vector<std::string> options) const {
        std::vector<std::string> a{dir.str(), dir.str(), dir.str()};
        a.insert(a.end(), options.begin(), options.end());
        return a;
    }
    std::string line(const std::string& file, int n) { return Lines(dir / file).line(n); }
    void setLine(const std::string& file, int n, const std::string& text) {
        Lines f(dir / file);
        f.line(n) = text;
        f.save();
    }
    // Design row r of a scheme in the strategy file.
    std::string row(int scheme, int r) { return line("stratf.dat", strategyLine(scheme, r)); }
    void setRow(int scheme, int r, const std::string& text) { setLine("stratf.dat", strategyLine(scheme, r), text); }

    // A run of the project in the forms given; its console lines alone are kept.
    int run(const char* read = "-rf", const char* write = "-wf") {
        os.console.clear();
        return runKernel(os, args({read, write}));
    }
    std::string console() const {
        std::string all;
        for (const std::string& l : os.console) all += l + "\n";
        return all;
    }
    using Files = FolderSnapshot;
    Files snapshot() const { return snapshotFolder(dir.path()); }
    void restore(const Files& f) { restoreFolder(dir.path(), f); }
};

}  // namespace znk::test
