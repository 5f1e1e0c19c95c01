/*
 * Reads, writes, copies and deletes files and folders through POSIX calls and std::filesystem.
 * WriteAllText, WriteAllBytes and Copy go through Temporary: content is written to a new file
 * beside the target and takes the target's name only in Commit, so a failure before the rename
 * leaves an existing target untouched. Recursive deletion works relative to open folder
 * descriptors instead of rebuilt paths. Reading and writing report failure by throwing Failure,
 * apart from TryReadAllText; the remaining operations return a bool, with an error text in
 * Directory::Delete.
 */
#include "platform/app/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// System calls stop at the first NUL, so a path with one inside would act on a different, shorter
// path than the string holds.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// A descriptor closed when it goes out of scope.
class Fd {
public:
    // Any negative number means that no descriptor is held.
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Ownership moves by assignment: the descriptor held before is closed and the source is left
    // empty, so each descriptor is closed once.
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    // Gives the descriptor up without closing it; the caller must close it or pass it on.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The folder a path is in and the name of the entry it names. None when the path names no
// entry of its own: "", a trailing "/", "." or "..", a NUL character.
struct Entry {
    std::string folder;
    std::string name;
};

// "notes/a.txt" gives folder "notes" and name "a.txt", and plain "a.txt" gives folder ".".
std::optional<Entry> SplitEntry(const std::string& path) {
    if (path.empty() || path.back() == '/' || HasNul(path)) return std::nullopt;
    const size_t slash = path.rfind('/');
    Entry entry;
    if (slash == std::string::npos) {
        entry.folder = ".";
        entry.name = path;
    } else {
        // For "/a.txt" the part before the slash is empty, so the root is named explicitly.
        entry.folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        entry.name = path.substr(slash + 1);
    }
    if (entry.name == "." || entry.name == "..") return std::nullopt;
    return entry;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// None means failure; an empty file gives an empty string.
std::optional<std::string> ReadWhole(const std::string& path) {
    if (HasNul(path)) return std::nullopt;
    std::error_code ec;
    // Tested before opening, because opening a pipe could wait for a writer. Links are followed.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string content;
    char buffer[64 * 1024];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    // fread returns 0 at the end and on an error alike, so ferror tells them apart; it must be
    // asked before the file is closed. Content read before an error is discarded.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped. A
        // call interrupted by a signal is repeated; other errors leave errno for the caller.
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

// 64 bits from the system's random source, for names nobody can guess in advance.
uint64_t RandomBits() {
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
    // Fallback when getrandom does not deliver all eight bytes: two draws are combined, the first
    // shifted into the upper half.
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// A file being written in place of `entry`: created in the target's folder under a fresh
// random name, exclusively and without following a link, so nothing planted beforehand can
// receive the bytes. Committed by a rename over the target; removed if never committed.
class Temporary {
public:
    explicit Temporary(const std::string& path) : path_(path) {
        const auto entry = SplitEntry(path);
        if (!entry) Fail("it names no file");
        name_ = entry->name;
        // The folder stays open for the object's lifetime, so creating, renaming and removing act
        // on the same folder even if its path is renamed meanwhile.
        folder_ = Fd(::open(entry->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder_.get() < 0) Fail(ErrnoText(errno));
        // Hidden and short enough for any file name the target may have.
        const std::string stem = "." + name_.substr(0, 100) + ".tmp-";
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Sixteen hex digits and the closing NUL.
            char suffix[17];
            std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(RandomBits()));
            // At most 1 + 100 + 5 + 16 = 122 bytes long.
            temp_ = stem + suffix;
            // O_EXCL makes an existing name fail with EEXIST, which leads to another attempt with
            // a new name. The new file has mode 0644 less the umask, and the target has that mode
            // after the rename.
            const int fd = ::openat(folder_.get(), temp_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                fd_ = Fd(fd);
                return;
            }
            if (errno != EEXIST) break;
        }
        // Copied at once because later calls may change errno.
        const int error = errno;
        temp_.clear();
        Fail(ErrnoText(error));
    }
    ~Temporary() {
        // An empty name means there is nothing to remove, as after a successful rename. The folder
        // descriptor is still open here, since members are destroyed after this body.
        if (!temp_.empty()) ::unlinkat(folder_.get(), temp_.c_str(), 0);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // May be called repeatedly before Commit; the pieces are appended in order.
    void Write(const char* data, size_t size) {
        if (!WriteFully(fd_.get(), data, size)) Fail(ErrnoText(errno));
    }

    // Syncs the content, renames it over the target and syncs the folder, so the new name
    // is on disk when this returns.
    void Commit() {
        // The content must reach the disk before the rename; otherwise a crash could leave the
        // target's name on incomplete data.
        if (::fsync(fd_.get()) != 0) Fail(ErrnoText(errno));
        // Released first, so the destructor does not close the same number again even if close
        // reports an error.
        if (::close(fd_.release()) != 0) Fail(ErrnoText(errno));
        // Replaces the target in one step, so others see either the old file or the new one. If
        // the target is a link, the link itself is replaced.
        if (::renameat(folder_.get(), temp_.c_str(), folder_.get(), name_.c_str()) != 0) Fail(ErrnoText(errno));
        temp_.clear();
        ::fsync(folder_.get());  // best effort: the new content is in place either way
    }

private:
    [[noreturn]] void Fail(const std::string& why) const {
        throw Failure("Could not write file '" + path_ + "': " + why);
    }

    std::string path_;
    std::string name_;
    std::string temp_;
    Fd folder_;
    Fd fd_;
};

void WriteWhole(const std::string& path, const char* data, size_t size) {
    Temporary temporary(path);
    temporary.Write(data, size);
    temporary.Commit();
}

// Deletes the entry `name` of the open folder `folder` without following links: a folder
// is opened with O_NOFOLLOW, so a link swapped in meanwhile is refused, never entered.
bool DeleteEntryAt(int folder, const std::string& name, const std::string& shown, std::string& error) {
    // Keeps the first error only, so the message names the entry where the trouble began.
    auto fail = [&](int code) {
        if (error.empty()) error = "cannot delete '" + shown + "': " + ErrnoText(code);
        return false;
    };
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // An entry that has vanished meanwhile counts as deleted.
        return errno == ENOENT ? true : fail(errno);
    }
    // Links end up here too, because the status is that of the link itself; the link is removed
    // and what it points to stays.
    if (!S_ISDIR(status.st_mode)) {
        if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return fail(errno);
        return true;
    }
    Fd inner(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (inner.get() < 0) return fail(errno);
    DIR* listing = ::fdopendir(inner.get());
    if (listing == nullptr) return fail(errno);
    inner.release();  // the listing owns it now
    // The names are collected before anything is deleted, since changing a folder while reading it
    // may affect which entries readdir returns.
    std::vector<std::string> names;
    // readdir returns null both at the end and on an error; only a changed errno shows the error.
    errno = 0;
    while (const dirent* item = ::readdir(listing)) {
        const std::string child = item->d_name;
        if (child != "." && child != "..") names.push_back(child);
    }
    const int listError = errno;
    bool ok = listError == 0 || fail(listError);
    // The recursive call stands before "&& ok", so the remaining children are still tried after
    // one fails. The listing stays open until then because its descriptor is the children's
    // folder.
    for (const std::string& child : names) ok = DeleteEntryAt(::dirfd(listing), child, shown + "/" + child, error) && ok;
    ::closedir(listing);
    if (!ok) return false;
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) return fail(errno);
    return true;
}

} // namespace

bool File::Exists(const std::string& path) {
    if (HasNul(path)) return false;
    std::error_code ec;
    // Follows links, so a link to a regular file counts. A lookup error gives false.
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

void File::Copy(const std::string& source, const std::string& target) {
    auto cannot = [&](const std::string& why) -> Failure {
        return Failure("Could not copy file '" + source + "' to '" + target + "': " + why);
    };
    if (HasNul(source)) throw cannot("it names no file");
    // O_NONBLOCK keeps the open from waiting when the source is a pipe without a writer; the type
    // test below then refuses it.
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) throw cannot(ErrnoText(errno));
    struct stat status {};
    // Asks the open descriptor, not the path, so the file tested is the one that is read.
    if (::fstat(in.get(), &status) != 0) throw cannot(ErrnoText(errno));
    if (!S_ISREG(status.st_mode)) throw cannot("it is not a regular file");
    // Created only once the source is accepted, so a refused source leaves the target's folder
    // unchanged. A read error further down throws, and the unfinished copy is removed on the way
    // out.
    Temporary temporary(target);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw cannot(ErrnoText(errno));
        if (got == 0) break;
        temporary.Write(buffer, static_cast<size_t>(got));
    }
    temporary.Commit();
}

bool File::Delete(const std::string& path) {
    const auto entry = SplitEntry(path);
    if (!entry) return false;
    struct stat status {};
    // lstat does not follow links, so a link is deleted itself, even one that points to a folder.
    // Real folders are refused.
    if (::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool Directory::Exists(const std::string& path) {
    if (HasNul(path)) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Directory::CreateDirectory(const std::string& path) {
    if (HasNul(path)) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome, because create_directories also returns false for a folder that
    // already exists. An existing folder therefore gives true.
    return fs::is_directory(path, ec);
}

bool Directory::Delete(const std::string& path, std::string& error) {
    // False with an empty error means there was nothing to delete; false with a text means that
    // something failed.
    error.clear();
    if (HasNul(path)) {
        error = "cannot delete '" + path + "': it names no folder";
        return false;
    }
    // "a/" names the folder a; "a" may be a folder, a file or a link.
    std::string trimmed = path;
    // Remembered before the slashes are cut off, since "a//" becomes "a". A lone "/" is kept and
    // then refused by SplitEntry.
    const bool folderOnly = !trimmed.empty() && trimmed.back() == '/';
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto entry = SplitEntry(trimmed);
    if (!entry) {
        error = "cannot delete '" + path + "': it names no folder of its own";
        return false;
    }
    Fd folder(::open(entry->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        // If the parent folder is missing, the entry cannot exist either, so this is no error.
        if (errno == ENOENT) return false;
        error = "cannot delete '" + path + "': " + ErrnoText(errno);
        return false;
    }
    struct stat status {};
    if (::fstatat(folder.get(), entry->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return false;
        error = "cannot delete '" + path + "': " + ErrnoText(errno);
        return false;
    }
    // Without this test "a/" would delete a file or link called a. Without the trailing slash,
    // DeleteEntryAt removes whichever kind of entry it finds.
    if (folderOnly && !S_ISDIR(status.st_mode)) {
        error = "cannot delete '" + path + "': it is " +
                (S_ISLNK(status.st_mode) ? "a link, not a folder (links are never followed)" : "not a folder");
        return false;
    }
    return DeleteEntryAt(folder.get(), entry->name, trimmed, error);
}

} // namespace platform
