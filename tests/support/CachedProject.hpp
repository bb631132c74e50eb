#pragma once
// A base project that many end-to-end cases start from, made once per build
// of the tests and kept on disk under the build tree, so that a suite whose
// every test (each its own process under ctest) would regenerate the same
// project, whole simulated years included, makes it once.
//
//   ASSERT_TRUE(test::cachedProject("Suite.what-gd", dir.path(), [&] { makeIt(); }));
//
// `make` builds the project in the given folder, as the test did before; it
// runs only in the first process to ask for the name, its checks failing that
// test as before. A base whose making failed any check is never kept: every
// later test makes it again and fails alike. The others wait for it (a lock
// file, which a stopped process releases) and get a copy of its files,
// modification times included, in their own folder: nothing a test does
// reaches the cache or another test. The cache is keyed by the test program,
// the kernel and summary programs and the data they read (each file's size
// and modification time), so a rebuilt kernel or changed weather file never
// meets a base of another build; the bases of other builds are removed when
// a new build first keeps one. Any test still runs alone and in any order:
// it makes the base when none is kept.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace znk::test {

namespace cache_detail {

namespace fs = std::filesystem;

// An exclusive lock on a file for the holder's lifetime.
class FileLock {
public:
    explicit FileLock(const fs::path& p) : fd_(::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// A file's identity for the key: its size and modification time; a missing
// file counts too, as missing.
inline std::string stamp(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return p.string() + " missing\n";
    return p.string() + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + "\n";
}

inline void stampTree(const fs::path& root, std::vector<std::string>& out) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        out.push_back(stamp(root));
        return;
    }
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(stamp(it->path()));
}

// The build the bases belong to: every program the tests run and every data
// file a base may read.
inline std::string buildKey() {
    std::vector<std::string> stamps;
    std::error_code ec;
    stamps.push_back(stamp(fs::read_symlink("/proc/self/exe", ec)));
    stamps.push_back(stamp(ZNK_KERNEL_EXE));
    stamps.push_back(stamp(ZNK_SUMMARY_EXE));
    stampTree(fs::path(ZNK_FIXTURES), stamps);
    stampTree(fs::path(ZNK_FIXTURES) / ".." / ".." / "data", stamps);
    stampTree(fs::path(ZNK_SHARED_DATA), stamps);
    std::sort(stamps.begin(), stamps.end());
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const std::string& s : stamps)
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// A copy of a folder's tree, each file with its modification time (a run
// compares the times of a project's files in two forms).
inline void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path target = to / e.path().filename();
        if (e.is_directory()) {
            copyTree(e.path(), target);
        } else {
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
            fs::last_write_time(target, fs::last_write_time(e.path()));
        }
    }
}

inline void emptyFolder(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
}

}  // namespace cache_detail

// Where the bases are kept: ZNK_TEST_CACHE, a folder of the build tree.
inline std::filesystem::path projectCacheRoot() { return std::filesystem::path(ZNK_TEST_CACHE); }

// `into` holds the base `name` (a name of the suite's own, naming what the
// base depends on besides the build, such as its edition): a copy of the
// kept one, or the one `make` left there, kept for the next test when no
// check failed while it was made.
[[nodiscard]] inline ::testing::AssertionResult cachedProject(const std::string& name,
                                                              const std::filesystem::path& into,
                                                              const std::function<void()>& make) {
    namespace fs = std::filesystem;
    using namespace cache_detail;
    const auto failed = [&](const std::string& why) {
        return ::testing::AssertionFailure() << "the base project " << name << " could not be kept or copied: " << why;
    };
    fs::path build;
    try {
        const fs::path root = projectCacheRoot();
        fs::create_directories(root);
        const std::string key = buildKey();
        build = root / key;
        FileLock all(root / "lock");
        if (!all.held()) return failed("cannot lock " + (root / "lock").string());
        if (!fs::exists(build)) {
            // A new build: the bases of earlier ones are of no use any more.
            for (const auto& e : fs::directory_iterator(root))
                if (e.is_directory() && e.path().filename() != key) fs::remove_all(e.path());
            fs::create_directories(build);
        }
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    // Held while the base is made, so that the tests asking for it meanwhile
    // wait for it rather than make it too.
    FileLock one(build / (name + ".lock"));
    if (!one.held()) return failed("cannot lock " + (build / (name + ".lock")).string());
    const fs::path kept = build / name;
    try {
        if (fs::exists(kept)) {
            emptyFolder(into);
            copyTree(kept, into);
            return ::testing::AssertionSuccess();
        }
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    make();
    if (::testing::Test::HasFailure()) return ::testing::AssertionSuccess();  // the failure says what
    try {
        // Kept whole or not at all: a copy stopped half-way is never taken for a base.
        const fs::path making = build / (name + ".making");
        fs::remove_all(making);
        copyTree(into, making);
        fs::rename(making, kept);
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    return ::testing::AssertionSuccess();
}

}  // namespace znk::test
