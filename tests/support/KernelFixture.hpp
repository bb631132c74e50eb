#pragma once
// A fresh state, a recording platform and a temporary scheme directory per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/RunState.hpp"
#include "support/FakePlatform.hpp"
#include "support/TempDir.hpp"

namespace znk::test {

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

    FakePlatform os;
    TempDir dir;
    std::unique_ptr<RunState> g;
};

}  // namespace znk::test
