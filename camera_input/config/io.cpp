#include "camera_input/config/io.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/app/file.h"

namespace game {

namespace fs = std::filesystem;

std::optional<std::string> IO::ReadTextFile(const std::string& path) { return platform::File::TryReadAllText(path); }

void IO::WriteTextFile(const std::string& path, const std::string& text) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) platform::Directory::CreateDirectory(parent.string());
    platform::File::WriteAllText(path, text);
}

bool IO::FileExists(const std::string& path) { return platform::File::Exists(path); }

std::string IO::GetFileName(const std::string& path) { return fs::path(path).filename().string(); }

std::string IO::GetFileNameWithoutExtension(const std::string& path) { return fs::path(path).stem().string(); }

std::string IO::GetExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string IO::ConvertFileSeparators(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

} // namespace game
