#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whole-file reads and writes for game code (save files, exports in the data folder).
// Reads of a missing or unreadable file and failed writes throw platform::Failure with
// the path in the text; use Exists or the Try forms where absence is normal.
// Writes go to a temporary file beside the target that is then renamed over it, so a
// reader (or a run killed mid-write) sees either the old or the new content.
class File {
public:
    static bool Exists(const std::string& path);  // a regular file (not a folder)
    static std::string ReadAllText(const std::string& path);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::optional<std::string> TryReadAllText(const std::string& path);
    static void WriteAllText(const std::string& path, const std::string& text);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool Delete(const std::string& path);  // false when there was nothing to delete
};

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);
};

} // namespace platform
