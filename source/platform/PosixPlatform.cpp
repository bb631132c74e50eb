/*
 * Implements the console, clock, sleep and Enter-prompt parts of Platform with stdio, time and
 * thread calls, flushing every output at once.
 */
#include "platform/PosixPlatform.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace znk {

void PosixPlatform::consoleLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PosixPlatform::errorLine(const std::string& text) {
    // Flushing standard output first keeps earlier console lines ahead of this one when both
    // streams reach the same terminal.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

LocalTime PosixPlatform::localTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void PosixPlatform::sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PosixPlatform::detachConsole() { std::fflush(stdout); }

bool PosixPlatform::inputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

void PosixPlatform::waitForEnter(const std::string& prompt) {
    if (!inputIsTerminal()) return;
    std::fputs(prompt.c_str(), stdout);
    std::fflush(stdout);
    int c;
    // Reads and discards up to the line end; end of input also ends the wait.
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

}  // namespace znk
