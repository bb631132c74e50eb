#include "platform/FileSystem.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace znk {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool entryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool isReadableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bool(in) && isRegularFile(path);
}

bool isRunnableFile(const std::string& path) { return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0; }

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
    close();
    std::FILE* f = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (!f) return errno;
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
