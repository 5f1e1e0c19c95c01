#pragma once
#include <optional>
#include <string>

namespace game {

// Plain file operations of the camera tools. Paths are used as given.
class IO {
public:
    // The whole file as text; none when the file does not exist (or cannot be read).
    static std::optional<std::string> ReadTextFile(const std::string& path);
    // Creates or replaces the file with the text, creating its folder when missing; fails
    // (platform::Failure) when the file cannot be written.
    static void WriteTextFile(const std::string& path, const std::string& text);
    static bool FileExists(const std::string& path);
    static std::string GetFileName(const std::string& path);
    static std::string GetFileNameWithoutExtension(const std::string& path);
    // The extension with its dot, in lower case ("" when none).
    static std::string GetExtension(const std::string& path);
    // Every "\" replaced by "/".
    static std::string ConvertFileSeparators(const std::string& path);
};

} // namespace game
