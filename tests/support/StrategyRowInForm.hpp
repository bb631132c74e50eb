#pragma once
// A design row set in the strategy file of any form, as a front end writes
// it in the form the project is held in: the formatted line, the binary
// file's value (one 4-byte value for each formatted line after the 12-byte
// header) or the unformatted file's first record (the 310 rows of each
// scheme in turn, framed by its length).
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/FormattedLines.hpp"
#include "support/TempDir.hpp"

namespace znk::test {

inline std::string littleEndianReal(float v) {
    const std::uint32_t w = std::bit_cast<std::uint32_t>(v);
    std::string b(4, '\0');
    for (int k = 0; k < 4; ++k) b[std::size_t(k)] = char(w >> (8 * k));
    return b;
}

// form: 1 unformatted, 2 formatted, 3 binary (the kernel's read modes).
inline void setStrategyRowInForm(const std::filesystem::path& dir, int form, int scheme, int r, float v) {
    if (form == 2) {
        Lines f(dir / "stratf.dat");
        f.line(strategyLine(scheme, r)) = real(v);
        return f.save();
    }
    if (form == 3) {
        std::string b = readFile(dir / "stratb.dat");
        b.replace(12 + 4 * std::size_t(strategyLine(scheme, r) - 4), 4, littleEndianReal(v));
        return writeFile(dir / "stratb.dat", b);
    }
    // The first record's bytes follow its 4-byte length.
    std::string u = readFile(dir / "strategy.dat");
    u.replace(4 + 4 * std::size_t((scheme - 1) * 310 + r - 1), 4, littleEndianReal(v));
    writeFile(dir / "strategy.dat", u);
}

// The current scheme as a front end keeping the form sets it: line 4 of
// summaryf.dat, or the first value of the other forms' summary files.
inline void setCurrentSchemeInForm(const std::filesystem::path& dir, int form, int scheme) {
    if (form == 2) {
        Lines f(dir / "summaryf.dat");
        f.line(4) = integer(scheme);
        return f.save();
    }
    const std::filesystem::path file = dir / (form == 1 ? "summary.dat" : "summaryb.dat");
    std::string bytes = readFile(file);
    const auto v = std::uint32_t(scheme);
    for (int k = 0; k < 4; ++k) bytes[std::size_t((form == 1 ? 4 : 12) + k)] = char(v >> (8 * k));
    writeFile(file, bytes);
}

// Scheme `to` of a formatted project becomes a copy of scheme `from`: design
// record, input and results files, and the small building's schedule.
inline void copySchemeFormatted(const std::filesystem::path& dir, int from, int to) {
    namespace fs = std::filesystem;
    Lines strategy(dir / "stratf.dat");
    for (int r = 1; r <= 310; ++r) strategy.line(strategyLine(to, r)) = strategy.line(strategyLine(from, r));
    strategy.save();
    const auto name = [](int n, const char* kind) { return "scheme" + std::to_string(n) + kind; };
    for (const char* kind : {"f.dat", "f.het"})
        fs::copy_file(dir / name(from, kind), dir / name(to, kind), fs::copy_options::overwrite_existing);
    const fs::path schedule = dir / ("schedule" + std::to_string(from) + ".dat");
    if (fs::exists(schedule))
        fs::copy_file(schedule, dir / ("schedule" + std::to_string(to) + ".dat"), fs::copy_options::overwrite_existing);
}

}  // namespace znk::test
