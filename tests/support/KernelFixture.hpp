#pragma once
// A fresh state, a recording platform and a temporary scheme directory per test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "files/ProjectFiles.hpp"
#include "io/DBG_FUNC.hpp"
#include "state/RunState.hpp"
#include "support/FakePlatform.hpp"
#include "support/SharedData.hpp"
#include "support/TempDir.hpp"

namespace znk::test {

// Says the lines of their own that a routine put down for the failure of the
// current scheme, as the run's error end says them: the routine says none
// itself, as a library command may yet leave the scheme unrun. The failures
// stay put down.
inline void sayFailureLines(RunState& g) {
    for (const RunOutcome::Failure& f : g.outcome.failures)
        if (f.ownLine) CONSOLE_ERROR(g, f.cause);
}

class KernelFixture : public ::testing::Test {
protected:
    KernelFixture() : g(makeRunState(os)) {
        g->dirs(1) = dir.str();
        g->dirs(2) = dir.str();
        g->dirs(3) = dir.str();
        g->dirs(4) = dir.str();
        g->dirs(5) = dir.str();
        g->pathsep = "/";
        setFileNumbers(*g);
    }

    // A second state on the same platform, as a later run would start.
    std::unique_ptr<RunState> freshState() {
        auto s = makeRunState(os);
        for (int k = 1; k <= 6; ++k) s->dirs(k) = g->dirs(k);
        s->pathsep = "/";
        setFileNumbers(*s);
        s->readmode = g->readmode;
        s->writemode = g->writemode;
        return s;
    }

    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Reads the project with scheme `scheme`'s input and results, lets `how`
    // alter it and writes everything back as the front end would; the scheme
    // `how` leaves in idnum1 becomes the current one, unless `current` names
    // another. `keep` is how the results are stored (KEEP2: 2 keeps a
    // location-changed flag `how` set).
    void editScheme(int scheme, const std::function<void(RunState&)>& how, int current = 0, int keep = 1) {
        auto s = freshState();
        AADISK(*s, -1);
        AADISK(*s, -5);
        s->idnum1 = scheme;
        FIND2(*s);
        FIND1(*s);
        s->idnum1 = scheme;
        how(*s);
        KEEP1(*s);
        KEEP2(*s, keep);
        if (current != 0) s->idnum1 = current;
        AADISK(*s, 1);
        AADISK(*s, 6);
    }

    FakePlatform os;
    TempDir dir;
    std::unique_ptr<RunState> g;
};

}  // namespace znk::test
