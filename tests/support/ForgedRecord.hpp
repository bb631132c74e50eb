#pragma once
// Commit records as a project folder from elsewhere could bring them: whole,
// with a right hash, naming what no run of the kernel ever renames. The hash
// is worked out here on its own (64-bit FNV-1a of everything before the
// closing line), so a record is forged the way anyone reading the format
// could forge it. Each case plants what its record names, in the scheme
// directory and in a directory outside it that stands for the user's files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.hpp"

namespace znk::test {

inline std::string fnv1a64Hex(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int k = 15; k >= 0; --k, h >>= 4) out[std::size_t(k)] = digits[h & 15];
    return out;
}

// A rename as a record lists it: the temporary file's suffix and the target
// as the record names it.
struct RecordedRename {
    std::string suffix;
    std::string target;
};

inline const std::string kForgedSuffix = ".znk-tmp.forgedsuffix";

inline std::string recordText(const std::vector<RecordedRename>& renames) {
    std::string text = "znk commit record 1\n" + std::to_string(renames.size()) + "\n";
    for (const RecordedRename& r : renames)
        text += r.suffix + " " + std::to_string(r.target.size()) + " " + r.target + "\n";
    return text + "end " + fnv1a64Hex(text) + "\n";
}

// What a directory holds, links not followed: each entry's kind and bytes
// (a link's target, a directory's own entries).
using Tree = std::map<std::string, std::string>;

inline Tree treeOf(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    Tree tree;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        const fs::file_status s = e.symlink_status();
        if (fs::is_symlink(s)) tree[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (fs::is_directory(s)) tree[name] = "directory";
        else if (fs::is_regular_file(s)) tree[name] = "file " + readFile(e.path());
        else tree[name] = "other";
    }
    return tree;
}

struct ForgedCase {
    const char* name;
    // Plants the files in the scheme directory and outside; returns the
    // record's renames.
    std::function<std::vector<RecordedRename>(const std::filesystem::path& scheme,
                                              const std::filesystem::path& outside)>
        plant;
};

// The cases every reader of a project must refuse, renaming nothing. Each
// temporary file planted holds "forged", so a rename made shows.
inline std::vector<ForgedCase> forgedRecordCases() {
    namespace fs = std::filesystem;
    using Renames = std::vector<RecordedRename>;
    auto temp = [](const fs::path& target) {
        writeFile(target.string() + kForgedSuffix, "forged");
        return target;
    };
    return {
        {"an absolute path to a file outside",
         [=](const fs::path&, const fs::path& out) {
             return Renames{{kForgedSuffix, temp(out / "victim.txt").string()}};
         }},
        {"an absolute path to a directory outside",
         [=](const fs::path&, const fs::path& out) {
             fs::create_directory(out / ("victim-dir" + kForgedSuffix));
             writeFile(out / ("victim-dir" + kForgedSuffix) / "planted", "forged");
             return Renames{{kForgedSuffix, (out / "victim-dir").string()}};
         }},
        {"an absolute path to a project file name in the scheme directory",
         [=](const fs::path& scheme, const fs::path&) {
             return Renames{{kForgedSuffix, temp(scheme / "master.dir").string()}};
         }},
        {"a name climbing out with ..",
         [=](const fs::path& scheme, const fs::path& out) {
             temp(out / "victim.txt");
             return Renames{{kForgedSuffix, fs::relative(out / "victim.txt", scheme).string()}};
         }},
        {"a name in a folder of the scheme directory",
         [=](const fs::path& scheme, const fs::path&) {
             fs::create_directory(scheme / "sub");
             temp(scheme / "sub" / "master.dir");
             return Renames{{kForgedSuffix, "sub/master.dir"}};
         }},
        {"..",
         [=](const fs::path& scheme, const fs::path&) {
             temp(scheme / "..");
             return Renames{{kForgedSuffix, ".."}};
         }},
        {"a file of the user's kept beside the project",
         [=](const fs::path& scheme, const fs::path&) {
             writeFile(scheme / ".profile", "the user's own");
             return Renames{{kForgedSuffix, temp(scheme / ".profile").filename().string()}};
         }},
        {"a name like a project file's",
         [=](const fs::path& scheme, const fs::path&) {
             return Renames{{kForgedSuffix, temp(scheme / "scheme10b.dat").filename().string()}};
         }},
        {"the record itself",
         [=](const fs::path& scheme, const fs::path&) {
             return Renames{{kForgedSuffix, temp(scheme / "znk-commit.record").filename().string()}};
         }},
        {"the same project file twice",
         [=](const fs::path& scheme, const fs::path&) {
             temp(scheme / "master.dir");
             writeFile(scheme / "master.dir.znk-tmp.secondsuffix", "forged");
             return Renames{{kForgedSuffix, "master.dir"}, {".znk-tmp.secondsuffix", "master.dir"}};
         }},
        {"a temporary file that is a link to a file outside",
         [=](const fs::path& scheme, const fs::path& out) {
             writeFile(out / "secret.txt", "the user's secret");
             fs::create_symlink(out / "secret.txt", scheme / ("stratb.dat" + kForgedSuffix));
             return Renames{{kForgedSuffix, "stratb.dat"}};
         }},
        {"a project file that is a link to a file outside",
         [=](const fs::path& scheme, const fs::path& out) {
             fs::remove(scheme / "stratb.dat");
             fs::create_symlink(out / "victim.txt", scheme / "stratb.dat");
             return Renames{{kForgedSuffix, temp(scheme / "stratb.dat").filename().string()}};
         }},
        {"a temporary file that is a directory",
         [=](const fs::path& scheme, const fs::path&) {
             fs::create_directory(scheme / ("scheme5b.dat" + kForgedSuffix));
             return Renames{{kForgedSuffix, "scheme5b.dat"}};
         }},
        // A first rename any run could make, then a hostile one: not even
        // the first is made.
        {"a project file, then an absolute path",
         [=](const fs::path& scheme, const fs::path& out) {
             return Renames{{kForgedSuffix, temp(scheme / "master.dir").filename().string()},
                            {kForgedSuffix, temp(out / "victim.txt").string()}};
         }},
    };
}

// What stands for the user's files outside the project: a file, and an
// empty directory (which a directory renamed over it would replace).
inline void plantOutside(const std::filesystem::path& outside) {
    writeFile(outside / "victim.txt", "the user's file");
    std::filesystem::create_directory(outside / "victim-dir");
}

// Writes a forged record into the scheme directory.
inline void plantRecord(const std::filesystem::path& scheme, const std::vector<RecordedRename>& renames) {
    writeFile(scheme / "znk-commit.record", recordText(renames));
}

}  // namespace znk::test
