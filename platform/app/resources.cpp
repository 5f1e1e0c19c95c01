/*
 * Turns a relative resource path into a file on disk and loads text assets from it. A path first
 * passes a purely textual check, then is joined to the data folder and probed with one extension
 * after another; the file found is read whole and wrapped in a new object on each call, so nothing
 * is cached here.
 */
#include "platform/app/resources.h"

#include <system_error>

#include "platform/app/application.h"
#include "platform/app/file.h"
#include "platform/log/debug.h"

namespace platform {

namespace fs = std::filesystem;

// Compares whole segments, so "a/../b" is refused at its second segment while "a..b" passes.
bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string::npos) return false;
    // Split on both separators: a backslash segment must not smuggle a ".." through.
    size_t start = 0;
    // When no separator is left, end is the size and start becomes size + 1, which ends the loop
    // after the last segment.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(const std::string& path,
                                           std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) {
        Debug::LogWarning("Resources: refused the path '" + path +
                          "' (resource paths are relative and stay inside the assets folder)");
        return std::nullopt;
    }
    const fs::path root = Application::dataPath();
    for (std::string_view extension : extensions) {
        // The safety check must come first: joining an absolute path would replace root instead of
        // extending it.
        fs::path candidate = root / (path + std::string(extension));
        // The error_code form makes an unreadable or missing candidate count as no match instead
        // of throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(const std::string& path) {
    // Order decides between files sharing a stem: "a.json" hides "a.txt". The empty extension
    // comes last, for paths that already carry their own.
    auto file = Resolve(path, {".json", ".txt", ".bytes", ""});
    if (!file) return nullptr;
    auto content = File::TryReadAllText(file->string());
    if (!content) {
        Debug::LogWarning("Resources: cannot read '" + file->string() + "'");
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    const size_t slash = path.find_last_of('/');
    asset->name = slash == std::string::npos ? path : path.substr(slash + 1);
    asset->text = std::move(*content);
    return asset;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) { return Load<TextAsset>(path); }

} // namespace platform
