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

}  // namespace znk::test
