#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whole-file reads and writes for game code (save files, exports in the data folder).
// Reads of a missing or unreadable file and failed writes throw platform::Failure with
// the path in the text; use Exists or the Try forms where absence is normal.
//
// Paths are used as the system resolves them up to their folder. The entry a path names
// (its last part) is never followed when it is a link by anything that writes or deletes:
// a write replaces a link with the new file, a delete removes the link itself, and what the
// link points at is never touched. Reads follow links (reading changes nothing). A path
// that names no entry of its own ("", one ending in "/", "." or "..", or holding a NUL
// character) is no file: reads find nothing, writes and deletes are refused.
//
// Writes go to a temporary file of its own in the target's folder, created exclusively
// under an unpredictable name that no link can stand in for, synced to disk and then
// renamed over the target: a reader (or a run killed mid-write) sees either the old or the
// new content, and a crash leaves no half-written target.
class File {
public:
    static bool Exists(const std::string& path);  // a regular file (not a folder)
    static std::string ReadAllText(const std::string& path);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::optional<std::string> TryReadAllText(const std::string& path);
    static void WriteAllText(const std::string& path, const std::string& text);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Writes the content of the regular file `source` to `target`, as the writes above.
    static void Copy(const std::string& source, const std::string& target);
    // Deletes a file or a link (the link itself); false when there was nothing to delete,
    // or the path names a folder.
    static bool Delete(const std::string& path);
};

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Deletes what the path names: a folder with everything in it, a file or a link. No link
    // is followed, at the top or anywhere below: links are removed as links. A path ending in
    // "/" names a folder, so a file or a link named that way is refused. False when there was
    // nothing to delete (`error` empty) or something could not be deleted (`error` says what;
    // whatever could be deleted is).
    static bool Delete(const std::string& path, std::string& error);
};

} // namespace platform
