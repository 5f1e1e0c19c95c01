#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Plain file operations of the camera tools. Paths are used as given. No operation throws: a
// failure is logged as an error and reported by the result.
//
// The folder operations stay inside the folders they are given: symbolic links are copied or
// removed as links, never followed, so a link inside a folder cannot lead a copy or a delete
// outside it; a copy into a folder inside its own source is refused (it would never end).
// The entry a path names is never followed when it is a link by anything that writes or
// deletes, with or without a trailing "/": a written file replaces a link, a deleted link is
// removed itself, and a copy into a link is refused (see platform::File).
class IO {
public:
    // The whole file as text; none when the file does not exist (or cannot be read).
    static std::optional<std::string> ReadTextFile(const std::string& path);
    // Creates or replaces the file with the text, creating its folder when missing; false
    // (logged) when the file cannot be written. The file is replaced whole or not at all.
    static bool WriteTextFile(const std::string& path, const std::string& text);
    // Creates or replaces the file with the bytes, as WriteTextFile.
    static bool WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool FileExists(const std::string& path);

    // CopyAll on the two folders.
    static bool CopyDirs(const std::string& source, const std::string& target);
    // Creates target when missing, copies every file of source into it (replacing), then
    // recurses into each subfolder, creating the matching subfolder. False (logged) when
    // source is no folder, target is inside source, or anything could not be copied; what
    // could be copied is.
    static bool CopyAll(const std::string& source, const std::string& target);
    // Deletes an existing file; false when there is none (or it cannot be deleted, logged).
    static bool DeleteFile(const std::string& path);
    // Deletes a file or a link of that path (the link itself); else every file in the folder,
    // each subfolder recursively, then the folder. "path/" names a folder only: a file or a
    // link named so is refused. False when there was nothing to delete or something stayed
    // (logged).
    static bool DeleteDir(const std::string& path);
    // Moves the file to its folder + "/" + newName. newName is a plain file name: one with a
    // folder separator, "." or ".." is refused (it would move the file out of its folder), as
    // is an existing file of the new name.
    static bool RenameFile(const std::string& path, const std::string& newName);
    // False when src is missing or no file, or dst exists and overwrite is false; else copies
    // (false, logged, when the copy fails).
    static bool CopyFile(const std::string& src, const std::string& dst, bool overwrite);

    static std::string GetFileName(const std::string& path);
    static std::string GetFileNameWithoutExtension(const std::string& path);
    // The extension with its dot, in lower case ("" when none).
    static std::string GetExtension(const std::string& path);
    // Every "\" replaced by "/".
    static std::string ConvertFileSeparators(const std::string& path);
};

} // namespace game
