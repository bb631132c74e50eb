/*
 * Answers the kernel's questions about whether a file exists, what kind it is and whether it may
 * be read, run or how recently it changed, reporting failure as false or nothing rather than
 * throwing. OpenedFile::open opens without truncating, checks the object it actually opened, and
 * only then truncates and wraps the descriptor in a stdio stream that write and close use.
 */
#include "platform/FileSystem.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace znk {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failure such as a missing parent into false instead of an
    // exception; links are followed.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool entryExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a link whose target is missing still counts.
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isReadableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Opening alone does not rule out a directory, hence the second check.
    return bool(in) && isRegularFile(path);
}

bool isRunnableFile(const std::string& path) { return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0; }

std::optional<long long> modifiedAt(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Seconds and nanoseconds combined: 2 s and 5 ns give 2000000005.
    return (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
}

std::optional<std::vector<std::string>> directoryEntries(const std::string& directory) {
    std::error_code ec;
    std::filesystem::directory_iterator it(directory, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

std::string siblingFolder(const std::string& folder, std::string_view name) {
    const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
    return (parent / std::string(name)).string();
}

int OpenedFile::open(const std::string& path, Mode mode) {
    // Closing first means a second open never leaks the earlier stream.
    close();
    // Not truncated by the open: what the name holds is looked at first.
    // Non-blocking, so a pipe without a reader fails at once instead of
    // holding the run.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (mode == Mode::Append ? O_APPEND : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        // O_NOFOLLOW makes a link fail the open; lstat then tells such an entry, or a directory or
        // pipe, apart from an ordinary error.
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return kNotPlainFile;
        return error;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // Checked on the opened descriptor, so the test is of the very file to be written; a link
    // count above one means the file has another name.
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1) {
        ::close(fd);
        return kNotPlainFile;
    }
    // Truncated only after these checks, so a refused entry keeps its contents.
    if (mode == Mode::Truncate && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    std::FILE* f = ::fdopen(fd, mode == Mode::Append ? "ab" : "wb");
    if (!f) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    file_ = f;
    return 0;
}

void OpenedFile::write(std::string_view bytes) {
    if (file_) std::fwrite(bytes.data(), 1, bytes.size(), static_cast<std::FILE*>(file_));
}

void OpenedFile::close() {
    if (file_) std::fclose(static_cast<std::FILE*>(file_));
    file_ = nullptr;
}

}  // namespace znk
