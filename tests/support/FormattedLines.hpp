#pragma once
// A project file of the formatted form edited by line, as a user edits it by
// hand following the README: lines without their CR LF ends, numbered from 1.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.hpp"

namespace znk::test {

struct Lines {
    std::filesystem::path path;
    std::vector<std::string> lines;

    explicit Lines(std::filesystem::path p) : path(std::move(p)) {
        const std::string text = readFile(path);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
    }
    std::string& line(int n) { return lines.at(std::size_t(n - 1)); }
    void save() const {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        writeFile(path, text);
    }
};

// Row r of scheme N's design record in stratf.dat, as the README lays it out.
inline int strategyLine(int scheme, int r) {
    return r <= 200 ? 3 + 200 * (scheme - 1) + r : 1803 + 110 * (scheme - 1) + r - 200;
}

// A real as the kernel writes it on its line, such as " 0.9581400E+05".
inline std::string real(double v) {
    if (v == 0) return " 0.0000000E+00";
    const double a = std::fabs(v);
    int e = int(std::floor(std::log10(a))) + 1;
    long digits = std::lround(a / std::pow(10.0, e) * 1e7);
    if (digits >= 10000000) {
        digits /= 10;
        ++e;
    }
    char out[64];
    std::snprintf(out, sizeof out, "%c0.%07ldE%c%02d", v < 0 ? '-' : ' ', digits, e < 0 ? '-' : '+', e < 0 ? -e : e);
    return out;
}

// An integer as the kernel writes it, right-aligned in 11 columns.
inline std::string integer(int v) {
    std::string s = std::to_string(v);
    return std::string(11 - s.size(), ' ') + s;
}

}  // namespace znk::test
