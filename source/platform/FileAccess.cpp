#include "platform/FileAccess.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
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

bool ReplacingFile::place(DirectorySyncs* later, bool keepOnFailure) {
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
        if (!keepOnFailure) ::unlink(temp_.c_str());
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

void reportOversizeWrites() { ::signal(SIGXFSZ, SIG_IGN); }

namespace {

// --- the commit record ---------------------------------------------------
// Text, one rename a line: the temporary file's mark and suffix, the length of
// the target's name and the name itself, bare, for a file of the record's own
// directory (so the project can move between runs). A closing line holds a
// hash of all before it, so a record that is not whole is never taken for
// one. The hash tells a torn record, not a forged one: what a record may name
// is checked apart from it.

constexpr std::string_view kRecordHeading = "znk commit record 1\n";
constexpr std::size_t kRecordMax = std::size_t(1) << 20;
constexpr std::size_t kSuffixLetters = 12;

// The names the kernel writes in a project directory.
constexpr std::string_view kProjectNames[] = {
    "master.dir", "summary.dat", "summaryf.dat", "summaryb.dat", "strategy.dat", "stratf.dat",
    "stratb.dat", "stratf.bfr",  "stratb.bfr",   "strategy.txt", "BlockD.java",
};
// After "scheme" and a digit: the input file and its copy in each form (the
// unformatted copy has no extension), the results, the reports.
constexpr std::string_view kSchemeEndings[] = {
    "",     ".dat", "f.dat", "b.dat", "f.bfr", "b.bfr",  ".het",
    "f.het", "b.het", ".prn", ".csv", ".xml",  ".txt",  ".cclink",
};

std::string joinPath(const std::string& directory, std::string_view name) {
    std::string p = directory;
    if (p.empty() || p.back() != '/') p += '/';
    p += name;
    return p;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name from a record as the console can show it: bytes that would move the
// cursor or end the line are written as escapes.
std::string shown(std::string_view name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::uint64_t recordHash(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex16(std::uint64_t v) {
    std::string out(16, '0');
    for (int k = 15; k >= 0; --k, v >>= 4) out[std::size_t(k)] = "0123456789abcdef"[v & 15];
    return out;
}

bool isSuffix(std::string_view s) {
    const std::string mark = std::string(kTemporaryMark) + ".";
    if (s.size() != mark.size() + kSuffixLetters || s.substr(0, mark.size()) != mark) return false;
    for (char c : s.substr(mark.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool sameDirectory(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

const char* kindOf(const struct stat& info) {
    return S_ISLNK(info.st_mode)                            ? "a link"
           : S_ISDIR(info.st_mode)                          ? "a directory"
           : S_ISFIFO(info.st_mode)                         ? "a pipe"
           : S_ISSOCK(info.st_mode)                         ? "a socket"
           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                            : "not a regular file";
}

struct Rename {
    std::string temporary, target;
};

// The renames a record lists, with their paths in `directory`; false when the
// text is not a whole record of this form (`why` empty) or names something
// that is not a project file of the directory (`why` says what).
bool parseRecord(std::string_view text, const std::string& directory, std::vector<Rename>& renames,
                 std::string& why) {
    const std::size_t endAt = text.rfind("end ");
    if (endAt == std::string_view::npos || text.size() != endAt + 4 + 16 + 1 || text.back() != '\n' ||
        text.substr(endAt + 4, 16) != hex16(recordHash(text.substr(0, endAt))))
        return false;
    std::string_view body = text.substr(0, endAt);
    if (body.substr(0, kRecordHeading.size()) != kRecordHeading) return false;
    body.remove_prefix(kRecordHeading.size());
    auto number = [&](char after, std::size_t& value) {
        const std::size_t stop = body.find(after);
        if (stop == 0 || stop == std::string_view::npos || stop > 9) return false;
        value = 0;
        for (char c : body.substr(0, stop)) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + std::size_t(c - '0');
        }
        body.remove_prefix(stop + 1);
        return true;
    };
    std::size_t count = 0;
    if (!number('\n', count)) return false;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t space = body.find(' ');
        if (space == std::string_view::npos || !isSuffix(body.substr(0, space))) return false;
        const std::string suffix(body.substr(0, space));
        body.remove_prefix(space + 1);
        std::size_t length = 0;
        if (!number(' ', length) || length == 0 || length >= body.size() || body[length] != '\n') return false;
        const std::string_view name = body.substr(0, length);
        body.remove_prefix(length + 1);
        // A bare project file name is confined to the record's directory and
        // to what the kernel itself keeps there: a path, "..", the record,
        // a temporary file or a file of the user's own never qualifies.
        if (!isProjectFileName(name)) {
            why = ": it names " + shown(name) + ", which is not a file of the project in " + directory;
            return false;
        }
        const std::string target = joinPath(directory, name);
        for (const Rename& r : renames)
            if (r.target == target) {
                why = ": it names " + shown(name) + " twice";
                return false;
            }
        renames.push_back({target + suffix, target});
    }
    return body.empty();
}

}  // namespace

bool isProjectFileName(std::string_view name) {
    for (std::string_view fixed : kProjectNames)
        if (name == fixed) return true;
    // A head, one digit from `lowest` up, then one of the endings.
    auto numbered = [&](std::string_view head, char lowest, const auto& endings) {
        if (name.size() <= head.size() || name.substr(0, head.size()) != head) return false;
        const char digit = name[head.size()];
        if (digit < lowest || digit > '9') return false;
        for (std::string_view e : endings)
            if (name.substr(head.size() + 1) == e) return true;
        return false;
    };
    constexpr std::string_view scheduleEndings[] = {".dat"};
    return numbered("scheme", '0', kSchemeEndings) || numbered("schedule", '1', scheduleEndings);
}

std::string commitRecordPath(const std::string& directory) { return joinPath(directory, kCommitRecordName); }

std::vector<CommitFailure> placeTogether(const std::vector<ReplacingFile*>& files, const std::string& directory,
                                         DirectorySyncs& later, const CommitStep& step) {
    std::vector<CommitFailure> failures;
    auto told = [&](int s) {
        if (step) step(s);
    };
    told(0);
    // The project's files of the record's directory are recorded and renamed
    // first; the record is kept only for them. Any other file (outside the
    // directory, or no project file) is renamed after them, unrecorded: a
    // record naming it could not be told from a forged one.
    std::vector<ReplacingFile*> recorded, unrecorded;
    const std::string recordPath = directory.empty() ? std::string() : commitRecordPath(directory);
    if (recordPath.empty()) unrecorded = files;
    if (!recordPath.empty() && !files.empty()) {
        std::string problem;
        struct stat home {};
        if (::stat(directory.c_str(), &home) != 0) problem = systemErrorText(errno);
        std::string lines;
        for (ReplacingFile* f : files) {
            if (!problem.empty()) break;
            const std::string& target = f->targetPath();
            const std::string& temporary = f->temporaryPath();
            const std::string name = baseName(target);
            if (!isProjectFileName(name) || !sameDirectory(home, directoryOf(target))) {
                unrecorded.push_back(f);
                continue;
            }
            const std::string suffix =
                temporary.size() > target.size() ? temporary.substr(target.size()) : std::string();
            if (temporary.compare(0, target.size(), target) != 0 || !isSuffix(suffix)) {
                problem = "cannot name " + target + " in it";
                break;
            }
            lines += suffix + " " + std::to_string(name.size()) + " " + name + "\n";
            recorded.push_back(f);
        }
        ReplacingFile record;
        if (problem.empty() && !recorded.empty()) {
            std::string text(kRecordHeading);
            text += std::to_string(recorded.size()) + "\n" + lines;
            text += "end " + hex16(recordHash(text)) + "\n";
            if (record.open(recordPath)) {
                record.write(text.data(), text.size());
                // Synced with its directory at once: the record is on disk
                // before any rename it lists can be.
                if (!record.commit()) problem = record.error();
            } else {
                problem = record.error();
            }
        }
        if (!problem.empty()) {
            for (ReplacingFile* f : files) f->abandon();
            failures.push_back({std::string(), problem});
            return failures;
        }
        if (!recorded.empty()) told(1);
    }
    DirectorySyncs renamed;
    int made = 0;
    for (ReplacingFile* f : recorded) {
        const std::string target = f->targetPath();
        // One that cannot be renamed is left to the next run, which the
        // record tells to retry it.
        if (f->place(&renamed, true)) told(1 + ++made);
        else failures.push_back({target, f->error()});
    }
    if (!recorded.empty()) {
        // The renames are on disk before the record that would redo them is gone.
        renamed.syncAll();
        if (failures.empty()) {
            ::unlink(recordPath.c_str());
            later.add(directory);
        }
    }
    for (ReplacingFile* f : unrecorded) {
        const std::string target = f->targetPath();
        if (f->place(&later)) told(1 + ++made);
        else failures.push_back({target, f->error()});
    }
    return failures;
}

PendingCommit completePendingCommit(const std::string& directory, std::string& problem, const CommitStep& step) {
    const std::string recordPath = commitRecordPath(directory);
    struct stat own {};
    if (::lstat(recordPath.c_str(), &own) != 0) {
        if (errno == ENOENT) return PendingCommit::None;
        problem = "the commit record " + recordPath + " cannot be read: " + systemErrorText(errno);
        return PendingCommit::Failed;
    }
    // Read through, a link would make the record whatever file it leads to.
    if (S_ISLNK(own.st_mode)) {
        problem = "the commit record " + recordPath + " cannot be read: a link, not a file";
        return PendingCommit::Failed;
    }
    const FileContents file = readWholeFile(recordPath, kRecordMax);
    if (file.status == ReadStatus::Missing) return PendingCommit::None;
    if (file.status != ReadStatus::Ok) {
        problem = "the commit record " + recordPath + " cannot be read: " + file.reason;
        return PendingCommit::Failed;
    }
    std::vector<Rename> renames;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    std::string why;
    if (!parseRecord(text, directory, renames, why)) {
        problem = "the commit record " + recordPath + " is damaged" + why;
        return PendingCommit::Failed;
    }
    // Every file the renames touch is looked at before the first is made: a
    // record that cannot be completed whole renames nothing. A rename moves
    // an entry, never what a link leads to; a link or the like is refused all
    // the same, being nothing a run of the kernel leaves.
    std::vector<bool> pending;
    for (const Rename& r : renames) {
        struct stat info {};
        if (::lstat(r.temporary.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                problem = "the commit record " + recordPath + " cannot be completed: " + r.temporary + ": " +
                          systemErrorText(errno) + "; nothing was renamed";
                return PendingCommit::Failed;
            }
            // Gone: renamed before the run stopped.
            pending.push_back(false);
            continue;
        }
        std::string offending;
        if (!S_ISREG(info.st_mode)) offending = r.temporary;
        else if (::lstat(r.target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) offending = r.target;
        if (!offending.empty()) {
            problem = "the commit record " + recordPath + " cannot be completed: " + offending + " is " +
                      kindOf(info) + ", not a regular file; nothing was renamed";
            return PendingCommit::Failed;
        }
        pending.push_back(true);
    }
    if (step) step(1);
    DirectorySyncs renamed;
    int made = 0;
    for (std::size_t k = 0; k < renames.size(); ++k) {
        if (!pending[k]) continue;
        const Rename& r = renames[k];
        if (::rename(r.temporary.c_str(), r.target.c_str()) != 0) {
            if (problem.empty()) problem = "could not put " + r.target + " in place: " + systemErrorText(errno);
            continue;
        }
        renamed.add(directoryOf(r.target));
        if (step) step(1 + ++made);
    }
    renamed.syncAll();
    if (!problem.empty()) return PendingCommit::Failed;
    if (::unlink(recordPath.c_str()) != 0) {
        problem = "the commit record " + recordPath + " cannot be removed: " + systemErrorText(errno);
        return PendingCommit::Failed;
    }
    syncDirectory(directory);
    return PendingCommit::Completed;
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
