#pragma once
// A temporary directory removed at the end of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace znk::test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "znk-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        char* made = ::mkdtemp(buf.data());
        path_ = made ? made : tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file's bytes up to its end (none when it cannot be opened). Read in
// blocks: the tests read whole projects and weather years over and over, and
// a character at a time that was most of their work.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string out;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) out.append(block, std::size_t(in.gcount()));
    return out;
}

// The lines of a text file whose lines end with CR LF; text after the last
// line end is not a line.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A project folder as its files' names and bytes, to compare two states of
// it or to put one back before the next case.
using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot snapshotFolder(const std::filesystem::path& dir) {
    FolderSnapshot f;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) f[e.path().filename().string()] = readFile(e.path());
    return f;
}

inline void restoreFolder(const std::filesystem::path& dir, const FolderSnapshot& f) {
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : f) writeFile(dir / name, bytes);
}

}  // namespace znk::test
