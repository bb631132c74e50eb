#pragma once
// Whether two snapshots of a folder (each file's name and bytes) are the same.
// A project folder holds megabytes: when a returning fault makes two of them
// differ, printing both would fill the log and exhaust the machine. The
// failure names only the first files that differ and where each first
// differs, never their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>

namespace znk::test {

using FolderFiles = std::map<std::string, std::string>;

inline ::testing::AssertionResult sameFiles(const FolderFiles& expected, const FolderFiles& actual,
                                            std::size_t shown = 5) {
    std::size_t differing = 0;
    std::string said;
    const auto tell = [&](const std::string& what) {
        if (++differing <= shown) said += "\n  " + what;
    };
    for (const auto& [name, bytes] : expected) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            tell(name + ": gone");
            continue;
        }
        const std::string& now = it->second;
        if (now == bytes) continue;
        const auto at = std::mismatch(bytes.begin(), bytes.end(), now.begin(), now.end()).first - bytes.begin();
        tell(name + ": first differs at byte " + std::to_string(at) + " (" + std::to_string(bytes.size()) +
             " bytes before, " + std::to_string(now.size()) + " now)");
    }
    for (const auto& [name, bytes] : actual)
        if (!expected.count(name)) tell(name + ": new, " + std::to_string(bytes.size()) + " bytes");
    if (differing == 0) return ::testing::AssertionSuccess();
    if (differing > shown) said += "\n  ... and " + std::to_string(differing - shown) + " more";
    return ::testing::AssertionFailure() << differing << " of the folder's files differ:" << said;
}

}  // namespace znk::test
