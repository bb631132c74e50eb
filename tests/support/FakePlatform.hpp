#pragma once
// A recording platform for tests: console lines are kept, the clock is set by
// the test, nothing waits and no program is started.
#include <string>
#include <vector>

#include "platform/Platform.hpp"

namespace znk::test {

class FakePlatform : public Platform {
public:
    std::vector<std::string> console;
    std::vector<std::string> errors;  // lines on standard error
    std::vector<ChildInput> inputs;   // standard input of each program run
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> started;
    LocalTime now{2018, 12, 3, 9, 5, 0};
    int clockStep = 0;  // seconds added to the clock at each reading
    bool terminal = false;
    int runResult = 0;
    int enterWaits = 0;
    int sleptMs = 0;
    std::string moduleDir = "/fake/module";

    void consoleLine(const std::string& text) override { console.push_back(text); }
    void errorLine(const std::string& text) override { errors.push_back(text); }
    LocalTime localTime() override {
        LocalTime t = now;
        advance(clockStep);
        return t;
    }
    void sleepMs(int ms) override { sleptMs += ms; }
    void detachConsole() override {}
    bool inputIsTerminal() override { return terminal; }
    void waitForEnter(const std::string&) override { ++enterWaits; }
    int runAndWait(const std::vector<std::string>& argv, ChildInput input = ChildInput::Inherit) override {
        started.push_back(argv);
        inputs.push_back(input);
        return runResult;
    }
    bool startDetached(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return true;
    }
    std::string moduleDirectory() override { return moduleDir; }
    void messageBox(const std::string& title, const std::string& text) override {
        messages.push_back(title + ": " + text);
    }

    void advance(int seconds) {
        int s = now.second + seconds;
        now.second = s % 60;
        int m = now.minute + s / 60;
        now.minute = m % 60;
        now.hour = (now.hour + m / 60) % 24;
    }
};

}  // namespace znk::test
