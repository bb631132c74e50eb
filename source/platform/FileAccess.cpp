#include "platform/FileAccess.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace znk {
namespace {

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Twelve letters and digits no other writer will pick.
std::string randomSuffix() {
    unsigned char raw[12] = {};
    std::size_t got = 0;
    while (got < sizeof raw) {
        const ssize_t n = ::getrandom(raw + got, sizeof raw - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += std::size_t(n);
    }
    std::string out;
    for (unsigned char c : raw) out += kAlphabet[c % (sizeof kAlphabet - 1)];
    return out;
}

}  // namespace

std::string systemErrorText(int error) {
    char buffer[256] = {};
    // The GNU form returns the text, which may or may not lie in the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

FileContents readWholeFile(const std::string& path, std::size_t maxBytes) {
    FileContents out;
    // Non-blocking, so a FIFO without a writer does not hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        out.status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        out.reason = systemErrorText(error);
        // A socket cannot be opened at all; the system's "No such device or
        // address" would not tell what lies there.
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            out.status = ReadStatus::NotRegular;
            out.reason = "a socket, not a file";
        }
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        out.status = ReadStatus::Unreadable;
        out.reason = systemErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        out.status = ReadStatus::NotRegular;
        out.reason = S_ISDIR(info.st_mode)                            ? "a directory, not a file"
                     : S_ISFIFO(info.st_mode)                         ? "a pipe, not a file"
                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device, not a file"
                                                                      : "not a regular file";
    } else if (std::uint64_t(info.st_size) > maxBytes) {
        out.status = ReadStatus::TooLarge;
        out.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        out.status = ReadStatus::Ok;
        // One buffer of the size the file has, filled by as few reads as the
        // system allows.
        const std::size_t size = std::size_t(info.st_size);
        out.bytes.resize(size);
        std::size_t got = 0;
        bool ended = false;
        while (got < size) {
            const ssize_t n = ::read(fd, out.bytes.data() + got, size - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                out.status = ReadStatus::Unreadable;
                out.reason = systemErrorText(errno);
                break;
            }
            if (n == 0) {
                ended = true;  // it shrank while it was read
                break;
            }
            got += std::size_t(n);
        }
        // Reading on past the size tells a file that grew while it was read
        // (or one whose size the system does not know); one byte beyond the
        // cap is enough to refuse it.
        while (out.status == ReadStatus::Ok && !ended && got <= maxBytes) {
            std::uint8_t more[4096];
            const ssize_t n = ::read(fd, more, std::min(sizeof more, maxBytes + 1 - got));
            if (n < 0) {
                if (errno == EINTR) continue;
                out.status = ReadStatus::Unreadable;
                out.reason = systemErrorText(errno);
                break;
            }
            if (n == 0) break;
            out.bytes.insert(out.bytes.end(), more, more + n);
            got += std::size_t(n);
        }
        out.bytes.resize(got);
        if (out.status == ReadStatus::Ok && got > maxBytes) {
            out.status = ReadStatus::TooLarge;
            out.reason = "larger than " + std::to_string(maxBytes) + " bytes";
        }
    }
    ::close(fd);
    if (out.status != ReadStatus::Ok) out.bytes.clear();
    return out;
}

bool createEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(other.fd_),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      error_(std::move(other.error_)),
      buffer_(std::move(other.buffer_)),
      used_(other.used_),
      failed_(other.failed_) {
    other.fd_ = -1;
    other.temp_.clear();
    other.used_ = 0;
}

bool ReplacingFile::open(const std::string& target) {
    abandon();
    error_.clear();
    failed_ = false;
    target_ = target;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_ = target + std::string(kTemporaryMark) + "." + randomSuffix();
        // Exclusive creation: an existing name, a planted link included, is never opened.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) return true;
        if (errno != EEXIST) break;
    }
    error_ = systemErrorText(errno);
    temp_.clear();
    return false;
}

bool ReplacingFile::flushBuffer() {
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (!failed_) error_ = systemErrorText(errno);
            failed_ = true;
            break;
        }
        done += std::size_t(n);
    }
    used_ = 0;
    return !failed_;
}

void ReplacingFile::writeAndFlush(const void* data, std::size_t n) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return;
    }
    if (!buffer_) buffer_.reset(new std::uint8_t[kBufferSize]);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const std::size_t take = std::min(n, kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, bytes, take);
        used_ += take;
        bytes += take;
        n -= take;
        if (used_ >= kBufferSize && !flushBuffer()) return;
    }
}

namespace {

void syncDirectory(const std::string& directory) {
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void DirectorySyncs::add(const std::string& directory) {
    for (const std::string& d : dirs_)
        if (d == directory) return;
    dirs_.push_back(directory);
}

void DirectorySyncs::syncAll() {
    for (const std::string& d : dirs_) syncDirectory(d);
    dirs_.clear();
}

bool ReplacingFile::writeOut() {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "not open";
        return false;
    }
    const bool ok = flushBuffer();
    buffer_.reset();  // a file written out is not written to again
    if (ok) return true;
    abandon();
    return false;
}

void ReplacingFile::startWriteback() {
    if (fd_ < 0 || failed_ || !flushBuffer()) return;
#ifdef __linux__
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool ReplacingFile::finish() {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "not open";
        return false;
    }
    bool ok = flushBuffer();
    buffer_.reset();
    if (ok && ::fsync(fd_) != 0) {
        error_ = systemErrorText(errno);
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        error_ = systemErrorText(errno);
        ok = false;
    }
    fd_ = -1;
    if (!ok) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    return ok;
}

bool ReplacingFile::place(DirectorySyncs* later) {
    if (fd_ >= 0 || temp_.empty()) {
        if (error_.empty()) error_ = "not written whole";
        return false;
    }
    const bool ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
    if (ok) {
        // The rename itself is on disk only once the directory is.
        if (later) later->add(directoryOf(target_));
        else syncDirectory(directoryOf(target_));
    } else {
        error_ = systemErrorText(errno);
        ::unlink(temp_.c_str());
    }
    temp_.clear();
    return ok;
}

bool ReplacingFile::placeable() {
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0) return true;  // nothing there yet
    if (!S_ISDIR(info.st_mode)) return true;                // rename replaces a file or a link
    error_ = systemErrorText(EISDIR);
    return false;
}

bool ReplacingFile::commit(DirectorySyncs* later) { return finish() && place(later); }

void ReplacingFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    buffer_.reset();
    used_ = 0;
}

int removeStaleTemporaries(const std::string& directory) {
    DIR* d = ::opendir(directory.c_str());
    if (d == nullptr) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.find(kTemporaryMark) == std::string_view::npos) continue;
        // Files and links only: unlink removes a link itself, never its target.
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

DirectoryLock::Result DirectoryLock::tryLock(const std::string& directory) {
    release();
    error_.clear();
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = systemErrorText(errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::Busy;
        error_ = systemErrorText(error);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Locked;
}

void DirectoryLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the one descriptor drops the lock
        fd_ = -1;
    }
}

}  // namespace znk
