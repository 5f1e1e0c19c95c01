#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A text or binary file from the assets folder. `text` holds the file's bytes unchanged
// (a .bytes asset too); `name` is the last segment of the resource path.
struct TextAsset {
    std::string name;
    std::string text;
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(text.begin(), text.end()); }
};

// Loads assets by resource path: relative to Application::dataPath(), "/" separated and
// without extension ("Config/Cameras/ThirdPerson"). Paths that are absolute or contain a
// ".." segment are refused with a warning, so a load never leaves the assets folder.
// A missing asset gives nullptr.
//
// Load<T> has no general definition: each asset kind declares its own specialisation in
// its own header, next to the kind, e.g.
//     template<> std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path);
// and defines it with Resources::Resolve and the extensions it understands.
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);
    // Every asset of kind T under a resource folder ("NewMusic/Radio"); specialised per kind
    // like Load.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

    static std::shared_ptr<TextAsset> LoadText(const std::string& path);

    // Finds the file for a resource path, trying each extension in order ("" = the path
    // as given). nullopt for a refused path (warning logged) or when nothing matches.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        std::initializer_list<std::string_view> extensions);
    // True for a relative path without ".." segments, empty parts aside.
    static bool IsSafePath(const std::string& path);

    // Assets are owned by their shared_ptrs; there is nothing to sweep.
    static void UnloadUnusedAssets() {}
};

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(const std::string& path);

// Garbage collection on demand: memory is reclaimed by ownership, so this does nothing.
class GC {
public:
    static void Collect() {}
};

} // namespace platform
