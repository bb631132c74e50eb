#pragma once
#include "platform/Platform.hpp"

namespace znk {

// Platform on a POSIX host. Console and clock live in PosixPlatform.cpp,
// processes, module directory and message boxes in PosixProcess.cpp.
class PosixPlatform final : public Platform {
public:
    void consoleLine(const std::string& text) override;
    void errorLine(const std::string& text) override;
    LocalTime localTime() override;
    void sleepMs(int ms) override;
    void detachConsole() override;
    bool inputIsTerminal() override;
    void waitForEnter(const std::string& prompt) override;

    int runAndWait(const std::vector<std::string>& argv, ChildInput input = ChildInput::Inherit) override;
    int runAndWaitFor(const std::vector<std::string>& argv, int timeoutMs) override;
    bool startDetached(const std::vector<std::string>& argv) override;
    std::string moduleDirectory() override;
    void messageBox(const std::string& title, const std::string& text) override;
};

}  // namespace znk
