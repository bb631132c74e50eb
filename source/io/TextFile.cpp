#include "io/TextFile.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "io/DBG_FUNC.hpp"

namespace znk {

std::optional<std::vector<std::string>> TEXT_READ(RunState&, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Opened with status unknown: a missing file is made empty.
        std::FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return std::nullopt;
        std::fclose(f);
        in.open(path, std::ios::binary);
        if (!in) return std::nullopt;
    }
    std::string all(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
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

bool TEXT_WRITE(RunState& g, const std::string& path, const std::string& text) {
    std::string temp = path + ".znk-tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok && std::fwrite(text.data(), 1, text.size(), f) != text.size()) ok = false;
    if (ok && std::fflush(f) != 0) ok = false;
    if (ok && ::fsync(::fileno(f)) != 0) ok = false;
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        ++g.io.failedWrites;
        DBG_ERROR(g, "FILE NOT WRITTEN: " + path);
    }
    return ok;
}

} // namespace znk
