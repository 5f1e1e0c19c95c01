/*
 * Wraps file and folder operations so that failures come back as results, mostly with a logged
 * error, instead of exceptions. Writes go through CreateParent to platform::File, and folder
 * copies go through the checks in CopyAll before CopyInto recurses. Many checks use
 * symlink_status, which describes a link itself and not what it points to; replacing it with
 * status would let writes and deletes act through links.
 */
#include "camera_input/config/io.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/app/file.h"
#include "platform/log/debug.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// An unset ec adds no reason to the message, which suits failures found by a check and not
// reported by the system.
void LogFailure(const std::string& what, const std::string& path, const std::error_code& ec) {
    platform::Debug::LogError("IO: " + what + " '" + path + "'" + (ec ? ": " + ec.message() : std::string()));
}

bool CreateParent(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent, so there is nothing to create.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    // create_directories also returns false when the folder already exists, so its result is
    // ignored and the state on disk is tested.
    if (ec || !fs::is_directory(parent, ec)) {
        LogFailure("cannot create the folder of", path, ec);
        return false;
    }
    return true;
}

// Whether inner is outer itself or below it, comparing the folders as they resolve on disk.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // a trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

// Copies the entries of source into target, which exists. Links are copied as links.
bool CopyInto(const fs::path& source, const fs::path& target) {
    bool ok = true;
    std::error_code ec;
    std::vector<fs::directory_entry> files;
    std::vector<fs::directory_entry> folders;
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        // A link to a folder is not a directory here, so it lands among the files and is never
        // entered.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(status)) folders.push_back(*it);
        else files.push_back(*it);
    }
    if (ec) {
        LogFailure("cannot list the folder", source.string(), ec);
        return false;
    }
    for (const fs::directory_entry& file : files) {
        const fs::path to = target / file.path().filename();
        std::error_code fileEc;
        const fs::file_status existing = fs::symlink_status(to, fileEc);
        if (fs::is_directory(existing)) {
            platform::Debug::LogError("IO: cannot copy the file '" + file.path().string() + "' over the folder '" +
                                      to.string() + "'");
            ok = false;
            continue;
        }
        // A file is written through a fresh temporary renamed over the target, so a link
        // there is replaced, never written through.
        if (fs::is_regular_file(file.symlink_status(fileEc))) {
            try {
                platform::File::Copy(file.path().string(), to.string());
            } catch (const std::exception& e) {
                platform::Debug::LogError(std::string("IO: ") + e.what());
                ok = false;
            }
            continue;
        }
        // Looking up a target that does not exist may have left an error in fileEc; without this
        // the entry would not be copied.
        fileEc.clear();
        if (fs::is_symlink(existing)) fs::remove(to, fileEc);
        if (!fileEc) {
            fs::copy(file.path(), to, fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, fileEc);
        }
        if (fileEc) {
            LogFailure("cannot copy the file", file.path().string(), fileEc);
            ok = false;
        }
    }
    for (const fs::directory_entry& folder : folders) {
        const fs::path to = target / folder.path().filename();
        std::error_code dirEc;
        const fs::file_status status = fs::symlink_status(to, dirEc);
        dirEc.clear();  // a missing folder is reported as an error here
        // A file or link standing where a folder is needed is removed first. A link to a folder
        // counts as well, so the recursion cannot run through it.
        if (fs::exists(status) && !fs::is_directory(status)) fs::remove(to, dirEc);
        if (!dirEc) fs::create_directory(to, dirEc);
        if (dirEc) {
            LogFailure("cannot create the folder", to.string(), dirEc);
            ok = false;
            continue;
        }
        // The recursive call stands before && so that it runs even when ok is already false.
        ok = CopyInto(folder.path(), to) && ok;
    }
    return ok;
}

} // namespace

std::optional<std::string> IO::ReadTextFile(const std::string& path) { return platform::File::TryReadAllText(path); }

bool IO::WriteTextFile(const std::string& path, const std::string& text) {
    return WriteBinaryFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool IO::WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!CreateParent(path)) return false;
    try {
        platform::File::WriteAllBytes(path, bytes);
        return true;
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("IO: ") + e.what());
        return false;
    }
}

bool IO::FileExists(const std::string& path) { return platform::File::Exists(path); }

bool IO::CopyDirs(const std::string& source, const std::string& target) { return CopyAll(source, target); }

bool IO::CopyAll(const std::string& source, const std::string& target) {
    std::error_code ec;
    // status follows links, so source may itself be a link to a folder.
    if (!fs::is_directory(fs::status(source, ec))) {
        LogFailure("cannot copy, no folder at", source, ec);
        return false;
    }
    // The folder copied into is never reached through a link (a link in its place would lead
    // the copy outside it).
    std::string named = target;
    while (named.size() > 1 && named.back() == '/') named.pop_back();
    // Tested without trailing slashes, because "link/" would resolve to the folder behind the
    // link. "out//" becomes "out", while "/" is kept.
    if (fs::is_symlink(fs::symlink_status(named, ec))) {
        platform::Debug::LogError("IO: cannot copy into '" + target + "': it is a link, and links are never followed");
        return false;
    }
    // Must come before target is created, so that a refused copy leaves no new folder inside
    // source. A target equal to source is refused too.
    if (IsInside(target, source)) {
        platform::Debug::LogError("IO: cannot copy the folder '" + source + "' into '" + target + "', which is inside it");
        return false;
    }
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target, ec)) {
        LogFailure("cannot create the folder", target, ec);
        return false;
    }
    return CopyInto(source, target);
}

namespace {
// The system reads a path only up to a NUL character: such a path would act on another file.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }
} // namespace

bool IO::DeleteFile(const std::string& path) {
    if (HasNul(path)) return false;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status) || fs::is_directory(status)) return false;
    // remove returns false without an error when the file has vanished since the check, and that
    // counts as a failure.
    if (!fs::remove(path, ec) || ec) {
        LogFailure("cannot delete the file", path, ec);
        return false;
    }
    return true;
}

bool IO::DeleteDir(const std::string& path) {
    std::string error;
    if (platform::Directory::Delete(path, error)) return true;
    // A false result with an empty error is passed on without a log entry.
    if (!error.empty()) platform::Debug::LogError("IO: " + error);
    return false;
}

bool IO::RenameFile(const std::string& path, const std::string& newName) {
    if (newName.empty() || newName == "." || newName == ".." || newName.find('/') != std::string::npos ||
        newName.find('\\') != std::string::npos || newName.find('\0') != std::string::npos) {
        platform::Debug::LogError("IO: cannot rename '" + path + "' to '" + newName + "': not a plain file name");
        return false;
    }
    std::error_code ec;
    // A default file_status has type none, for which exists is false, so a path with a NUL ends in
    // the "no such file" branch without reaching the disk.
    const fs::file_status status = HasNul(path) ? fs::file_status() : fs::symlink_status(path, ec);
    if (!fs::exists(status) || fs::is_directory(status)) {
        platform::Debug::LogError("IO: cannot rename '" + path + "': there is no such file");
        return false;
    }
    const fs::path to = fs::path(path).parent_path() / newName;
    // A rename can silently replace an existing file, so the name is checked first. A link with a
    // missing target also counts as taken, and so does the file's own current name.
    if (fs::exists(fs::symlink_status(to, ec))) {
        platform::Debug::LogError("IO: cannot rename '" + path + "' to '" + newName + "': that name is taken");
        return false;
    }
    fs::rename(path, to, ec);
    if (ec) {
        LogFailure("cannot rename the file", path, ec);
        return false;
    }
    return true;
}

bool IO::CopyFile(const std::string& src, const std::string& dst, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(src, ec)) return false;
    const fs::file_status target = fs::symlink_status(dst, ec);
    // Refusing to overwrite is an ordinary result here, so nothing is logged.
    if (fs::exists(target) && !overwrite) return false;
    if (fs::is_directory(target)) {
        platform::Debug::LogError("IO: cannot copy '" + src + "' over the folder '" + dst + "'");
        return false;
    }
    if (fs::exists(target) && fs::equivalent(src, dst, ec)) return true;  // the file itself
    // Written through a fresh file, so a link at dst is replaced rather than followed.
    try {
        platform::File::Copy(src, dst);
        return true;
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("IO: ") + e.what());
        return false;
    }
}

std::string IO::GetFileName(const std::string& path) { return fs::path(path).filename().string(); }

// Only the last extension goes: "a.tar.gz" gives "a.tar", and ".json" stays ".json".
std::string IO::GetFileNameWithoutExtension(const std::string& path) { return fs::path(path).stem().string(); }

// "Hero.PNG" gives ".png". A name that only starts with a dot, such as ".json", has no extension.
std::string IO::GetExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string IO::ConvertFileSeparators(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

} // namespace game
