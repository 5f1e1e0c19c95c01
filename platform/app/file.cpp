#include "platform/app/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log/debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string content;
    char buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void WriteWhole(const std::string& path, const char* data, size_t size) {
    // A name of its own per write, so two threads writing the same file never share it.
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure("Could not write file '" + path + "': " + std::strerror(errno));
    const bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        throw Failure("Could not write file '" + path + "': " + std::strerror(savedErrno));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        throw Failure("Could not write file '" + path + "': " + std::strerror(renameErrno));
    }
}

} // namespace

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> File::TryReadAllText(const std::string& path) { return ReadWhole(path); }

std::string File::ReadAllText(const std::string& path) {
    auto content = ReadWhole(path);
    if (!content) throw Failure("Could not read file '" + path + "'");
    return *content;
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    const std::string content = ReadAllText(path);
    return std::vector<uint8_t>(content.begin(), content.end());
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    WriteWhole(path, text.data(), text.size());
}

void File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool File::Delete(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    return fs::remove(path, ec);
}

bool Directory::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Directory::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

} // namespace platform
