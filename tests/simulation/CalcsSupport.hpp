#pragma once
// A scheme ready for the simulation driver: weather open (as the weather
// set-up leaves it), warm-up counter set, trace on so the run's figures can be
// read back.
#include <string>

#include "support/KernelFixture.hpp"

namespace znk::test {

class CalcsFixture : public KernelFixture {
protected:
    void SetUp() override { prepare(*g); }
    static void prepare(RunState& s) {
        s.idnum1 = 1;
        s.cycle = 288.0f;
        s.nflag(80) = true;
        s.nflag(15) = true;
        s.nflag(54) = true;
        s.nflag(90) = true;
        s.Strategy(26, 1) = 0;
    }
    std::unique_ptr<RunState> prepared() {
        auto s = freshState();
        prepare(*s);
        return s;
    }
    // The last value traced under the label in scheme 1's trace, as text.
    std::string traced(const std::string& label) const {
        const std::string t = readFile(dir / "zntrace1.txt");
        const std::size_t at = t.rfind(" = " + label);
        if (at == std::string::npos) return "";
        const std::size_t from = t.rfind(" < ", at);
        std::string v = t.substr(from + 3, at - from - 3);
        v.erase(0, v.find_first_not_of(' '));
        v.erase(v.find_last_not_of(' ') + 1);
        return v;
    }
    bool traceHas(const std::string& text) const { return readFile(dir / "zntrace1.txt").find(text) != std::string::npos; }
};

} // namespace znk::test
