#pragma once
// A scheme ready for the simulation driver: weather open (as the weather
// set-up leaves it), warm-up counter set, trace on so the run's figures can be
// read back.
#include <cstdio>
#include <functional>
#include <string>

#include "simulation/WeatherFile.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {

class CalcsFixture : public KernelFixture {
protected:
    void SetUp() override {
        writeWeather();
        prepare(*g);
    }
    // EPW records of a whole year, positioned as the weather set-up leaves
    // them: month m is at dryBulb(m) C with a wind of wind(m) m/s all day.
    void writeWeather(
        std::function<float(int)> dryBulb = [](int) { return 20.0f; },
        std::function<float(int)> wind = [](int) { return 3.0f; }) {
        static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        std::string t;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= days[m - 1]; ++d)
                for (int h = 1; h <= 24; ++h) {
                    char buf[200];
                    std::snprintf(buf, sizeof buf,
                                  "1999,%d,%d,%d,0,?9?9,%.1f,5.0,70,101000,0,0,300,0,0,0,0,0,0,0,90,%.1f,5,5\n", m, d,
                                  h, double(dryBulb(m)), double(wind(m)));
                    t += buf;
                }
        writeFile(dir / "year.epw", t);
    }
    static void prepare(RunState& s) {
        s.nflag(37) = false;
        EXPECT_TRUE(WEATHER_OPEN(s, "year.epw"));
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
    bool traceHas(const std::string& text) const {
        return readFile(dir / "zntrace1.txt").find(text) != std::string::npos;
    }
};

}  // namespace znk::test
