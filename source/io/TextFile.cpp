/*
 * Reads text files whole and splits them into lines, and writes text whole through a replacing
 * file that is either committed at once or handed over to be held with the run's other held
 * writes. TEXT_READ creates a missing file empty before reading it and reports any other failure
 * as a damaged file, while TEXT_READONLY only says what went wrong through missing and problem.
 * TEXT_REALWITHOUTPOINT asks the record layer first and looks at the file through TEXT_READONLY
 * only after that. TEXT_SHOWN escapes control bytes for display.
 */
#include "io/TextFile.hpp"

#include <memory>
#include <span>

#include "io/DBG_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "platform/FileAccess.hpp"

namespace znk {
namespace {

// Splits on LF and drops one CR before it, so CR LF and LF files read alike, and a final line end
// adds no empty line: "a\r\nb\r\n" gives {"a","b"}, "a\n\nb" keeps the empty middle line, and
// empty input gives no lines.
std::vector<std::string> splitLines(std::span<const std::uint8_t> bytes) {
    const std::string all(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t nl = all.find('\n', pos);
        std::size_t end = nl == std::string::npos ? all.size() : nl;
        std::string line = all.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = nl == std::string::npos ? all.size() : nl + 1;
    }
    return lines;
}

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

std::string TEXT_SHOWN(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x20 and 0x7f become \xNN in lowercase hex, so a tab shows as \x09; bytes
        // from 0x80 up pass unchanged, so multibyte text stays as it was.
        if (b >= 0x20 && b != 0x7f) {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += kHex[b >> 4];
        shown += kHex[b & 15];
    }
    return shown;
}

bool TEXT_REALWITHOUTPOINT(RunState& g, const std::string& path, int n) {
    // The record layer knows each real it read so.
    if (IO_READIMPLIED(g, path, n)) return true;
    // The run's last error is saved and put back, so a file that cannot be read here leaves the
    // error the run reports unchanged.
    const std::string keptError = g.io.lastError;
    bool missing = false;
    std::string problem;
    const auto lines = TEXT_READONLY(g, IO_READPATH(g, path), missing, problem);
    g.io.lastError = keptError;
    // n counts lines from 1, so 0, a negative n or a number past the last line gives false.
    if (!lines || n < 1 || std::size_t(n) > lines->size()) return false;
    // A real is read from its line's first 14 columns.
    return (*lines)[std::size_t(n) - 1].substr(0, 14).find('.') == std::string::npos;
}

std::optional<std::vector<std::string>> TEXT_READ(RunState& g, const std::string& path, std::size_t maxBytes) {
    FileContents file = readWholeFile(IO_READPATH(g, path), maxBytes);
    if (file.status == ReadStatus::Missing) {
        // Opened with status unknown: a missing file is made empty. While the
        // run's writes are held back, so is that one.
        if (g.io.holdWrites) {
            if (!TEXT_WRITE(g, path, "")) return std::nullopt;
            return std::vector<std::string>{};
        }
        if (!createEmptyFile(path)) return std::nullopt;
        // The second read uses path as given; a file that is still missing after being created
        // falls to the damaged-file report below.
        file = readWholeFile(path, maxBytes);
    }
    // Any status but Ok ends here: the reason becomes the run's last error and the file is
    // reported damaged.
    if (file.status != ReadStatus::Ok) {
        g.io.lastError = file.reason;
        IO_DAMAGED(g, path, file.reason);
        return std::nullopt;
    }
    return splitLines(file.bytes);
}

std::optional<std::vector<std::string>> TEXT_READONLY(RunState& g, const std::string& path, bool& missing,
                                                      std::string& problem, std::size_t maxBytes) {
    const FileContents file = readWholeFile(path, maxBytes);
    missing = file.status == ReadStatus::Missing;
    if (file.status != ReadStatus::Ok) {
        problem = missing ? "no such file" : file.reason;
        g.io.lastError = problem;
        return std::nullopt;
    }
    return splitLines(file.bytes);
}

bool TEXT_WRITE(RunState& g, const std::string& path, const std::string& text) {
    auto out = std::make_unique<ReplacingFile>();
    // When open fails, nothing is written and the failure goes straight to IO_NOTWRITTEN with the
    // file's error.
    if (out->open(path)) {
        out->write(text.data(), text.size());
        // With writes held, the open file is handed to IO_HOLD instead of being committed; a
        // refused hold is reported only by DBG_ERROR, without IO_NOTWRITTEN.
        if (g.io.holdWrites) {
            if (IO_HOLD(g, std::move(out))) return true;
            DBG_ERROR(g, "FILE NOT WRITTEN: " + path);
            return false;
        }
        // A failed commit falls through to the same report as a failed open.
        if (out->commit(&g.io.pendingSyncs)) return true;
    }
    IO_NOTWRITTEN(g, path, out->error());
    DBG_ERROR(g, "FILE NOT WRITTEN: " + path);
    return false;
}

}  // namespace znk
