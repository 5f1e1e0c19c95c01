/*
 * Reads a JSON list of sprites, atlases and fonts once, then builds textures and sprites from it
 * on demand. The public lookups start at Loaded, which parses the file if nothing is held for the
 * current assets folder. A matching entry goes through SpriteFor, which calls Build on first use
 * and returns the cached sprite afterwards. Everything lives in the one static Catalogue, so
 * replacing it drops the entries and the built objects together.
 */
#include "platform/ui/sprite_catalogue.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/app/file.h"
#include "platform/app/resources.h"
#include "platform/frame/reset_hooks.h"
#include "platform/log/debug.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture2d.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;   // keeps the folders in file order

// The texture stays null until AtlasTexture is first asked for it.
struct Atlas {
    Vector2 size;
    std::string file;
    std::shared_ptr<Texture2D> texture;
};

// The first group of members describes what was read; sprites, keyed by resource path, and the
// atlas textures fill up later as they are requested.
struct Catalogue {
    std::string dataPath;
    bool loaded = false;
    std::vector<SpriteCatalogue::Entry> entries;
    std::vector<std::string> folders;   // in file order
    std::vector<std::string> fonts;
    std::map<std::string, Atlas> atlases;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

// A reset engine reads the catalogue again, as a new process would.
const ResetHook forgetCatalogue([] { State() = Catalogue(); });

// On failure the output is untouched, so a caller's default survives; a malformed pivot leaves the
// entry at (0.5, 0.5).
bool ReadPair(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = Vector2(j[0].get<float>(), j[1].get<float>());
    return true;
}

// Elements are written as they are checked, so a failed read can leave the array partly filled.
// Use it only after a true result.
bool ReadQuad(const Json& j, float out[4]) {
    if (!j.is_array() || j.size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

std::shared_ptr<Texture2D> LoadPngFile(const std::string& assetPath, const std::string& name) {
    // The path is tried as written and then with the extension added, so catalogue files may name
    // an image either way.
    auto file = Resources::Resolve(assetPath, {"", ".png"});
    if (!file) {
        Debug::LogWarning("Sprite catalogue: no image '" + assetPath + "'");
        return nullptr;
    }
    auto bytes = File::TryReadAllText(file->string());
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(1, 1);
    std::string why;
    if (!texture->LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), false, why)) {
        Debug::LogWarning("Sprite catalogue: '" + assetPath + "' is not an image it can read (" + why + ")");
        return nullptr;
    }
    texture->name = name;
    return texture;
}

void Parse(Catalogue& c, const std::string& text) {
    // With exceptions turned off, bad syntax gives a discarded value, which is tested next. The
    // catalogue then stays empty.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogError("Sprite catalogue: catalogues/sprites is not a JSON object");
        return;
    }
    const float defaultPpu = root.value("pixelsPerUnit", 100.0f);
    // Atlases come before folders because each atlas sprite is checked against the atlases already
    // accepted.
    if (auto it = root.find("atlases"); it != root.end() && it->is_object()) {
        for (auto& [name, value] : it->items()) {
            Atlas atlas;
            if (!value.is_object() || !value.contains("size") || !ReadPair(value["size"], atlas.size)) {
                Debug::LogWarning("Sprite catalogue: atlas '" + name + "' needs a size");
                continue;
            }
            atlas.file = value.value("file", std::string());
            c.atlases[name] = atlas;
        }
    }
    if (auto it = root.find("folders"); it != root.end() && it->is_object()) {
        for (auto& [folder, list] : it->items()) {
            // The folder is recorded before its list is examined, so it is reported even when it
            // contributes no sprites.
            c.folders.push_back(folder);
            if (!list.is_array()) continue;
            for (auto& item : list) {
                SpriteCatalogue::Entry e;
                e.folder = folder;
                e.name = item.is_object() ? item.value("name", std::string()) : std::string();
                if (e.name.empty()) {
                    Debug::LogWarning("Sprite catalogue: a sprite in '" + folder + "' has no name");
                    continue;
                }
                // Sprites in the folder with an empty name are addressed by their bare name,
                // without a leading slash.
                e.path = folder.empty() ? e.name : folder + "/" + e.name;
                e.pixelsPerUnit = item.value("pixelsPerUnit", defaultPpu);
                e.file = item.value("file", std::string());
                e.atlas = item.value("atlas", std::string());
                if (item.contains("pivot")) ReadPair(item["pivot"], e.pivot);
                float q[4];
                if (item.contains("border") && ReadQuad(item["border"], q)) e.border = Vector4(q[0], q[1], q[2], q[3]);
                // Three ways to get a size: an atlas sprite takes it from its rect, so [0, 0, 128,
                // 64] gives 128x64; a standalone one takes its declared size; one with just an
                // image file passes without a size because Build reads it from the image.
                if (!e.atlas.empty()) {
                    if (!item.contains("rect") || !ReadQuad(item["rect"], q) || !c.atlases.count(e.atlas)) {
                        Debug::LogWarning("Sprite catalogue: '" + e.path + "' needs a rect in a known atlas");
                        continue;
                    }
                    e.rect = Rect(q[0], q[1], q[2], q[3]);
                    e.size = Vector2(q[2], q[3]);
                } else if (item.contains("size") && ReadPair(item["size"], e.size)) {
                    e.rect = Rect(0.0f, 0.0f, e.size.x, e.size.y);
                } else if (e.file.empty()) {   // an image file gives its own size
                    Debug::LogWarning("Sprite catalogue: '" + e.path + "' needs a size");
                    continue;
                }
                c.entries.push_back(e);
            }
        }
    }
    if (auto it = root.find("fonts"); it != root.end() && it->is_array())
        for (auto& f : *it)
            if (f.is_string()) c.fonts.push_back(f.get<std::string>());
}

// The catalogue is marked as loaded even when the asset is missing or unreadable, which avoids
// reading it again on every lookup. Another attempt needs a reset, a Reload or a different assets
// folder, and each of these also discards the cached sprites.
Catalogue& Loaded() {
    Catalogue& c = State();
    const std::string dataPath = Application::dataPath();
    if (c.loaded && c.dataPath == dataPath) return c;
    c = Catalogue();
    c.loaded = true;
    c.dataPath = dataPath;
    if (auto asset = Resources::Load<TextAsset>("catalogues/sprites")) Parse(c, asset->text);
    return c;
}

std::shared_ptr<Texture2D> AtlasTexture(Catalogue& c, const std::string& name) {
    auto it = c.atlases.find(name);
    if (it == c.atlases.end()) return nullptr;
    // Taken by reference so that the texture created below is kept in the map and shared by the
    // atlas's sprites.
    Atlas& atlas = it->second;
    if (!atlas.texture) {
        if (!atlas.file.empty()) atlas.texture = LoadPngFile(atlas.file, name);
        // Reached when no file is named or it failed to load. The white texture is cached like a
        // real one, so a failed image is not tried again while this catalogue is held.
        if (!atlas.texture) {
            atlas.texture = std::make_shared<Texture2D>(static_cast<int>(atlas.size.x), static_cast<int>(atlas.size.y));
            atlas.texture->name = name;
            atlas.texture->Fill(Color32(255, 255, 255, 255));
        }
    }
    return atlas.texture;
}

std::shared_ptr<Sprite> Build(Catalogue& c, const SpriteCatalogue::Entry& e) {
    std::shared_ptr<Texture2D> texture;
    Rect rect = e.rect;
    if (!e.atlas.empty()) {
        texture = AtlasTexture(c, e.atlas);
    } else {
        if (!e.file.empty()) texture = LoadPngFile(e.file, e.name);
        if (texture) {
            // The image's real dimensions replace the rect from the declared size.
            rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        } else {
            texture = std::make_shared<Texture2D>(static_cast<int>(e.size.x), static_cast<int>(e.size.y));
            texture->name = e.name;
            texture->Fill(Color32(255, 255, 255, 255));
        }
    }
    auto sprite = Sprite::Create(texture, rect, e.pivot, e.pixelsPerUnit, 0, SpriteMeshType::Tight, e.border);
    // Create names the sprite after its texture, which for an atlas sprite would be the atlas
    // name.
    sprite->name = e.name;
    return sprite;
}

// Indexing inserts a null pointer for a new path, and Build then fills it in place. Entries with
// the same path share one sprite, built from whichever is requested first.
std::shared_ptr<Sprite> SpriteFor(Catalogue& c, const SpriteCatalogue::Entry& e) {
    auto& cached = c.sprites[e.path];
    if (!cached) cached = Build(c, e);
    return cached;
}

} // namespace

std::shared_ptr<Sprite> SpriteCatalogue::Find(const std::string& path) {
    Catalogue& c = Loaded();
    for (const Entry& e : c.entries)
        if (e.path == path) return SpriteFor(c, e);
    return nullptr;
}

// Trailing slashes are dropped first, so "UI/" and "UI" are equivalent, and an empty folder name
// selects the entire catalogue.
std::vector<std::shared_ptr<Sprite>> SpriteCatalogue::LoadAll(const std::string& folder) {
    Catalogue& c = Loaded();
    std::string base = folder;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::vector<std::shared_ptr<Sprite>> out;
    auto inside = [&](const std::string& f) {
        if (base.empty()) return true;
        // The slash test stops a shared prefix from matching: "UI/Common/Icons" is inside
        // "UI/Common", but "UI/CommonOld" is not.
        return f == base || (f.size() > base.size() && f.compare(0, base.size(), base) == 0 && f[base.size()] == '/');
    };
    // The folder itself first, then its sub-folders in catalogue order.
    for (const Entry& e : c.entries)
        if (e.folder == base) out.push_back(SpriteFor(c, e));
    for (const std::string& f : c.folders) {
        // The folder's own sprites were added above; visiting it again would duplicate them.
        if (f == base || !inside(f)) continue;
        for (const Entry& e : c.entries)
            if (e.folder == f) out.push_back(SpriteFor(c, e));
    }
    return out;
}

std::shared_ptr<Texture2D> SpriteCatalogue::FindTexture(const std::string& path) {
    Catalogue& c = Loaded();
    // Atlas names win over sprite paths. For a sprite cut from an atlas, the second lookup returns
    // the whole atlas texture.
    if (auto atlas = AtlasTexture(c, path)) return atlas;
    if (auto sprite = Find(path)) return sprite->texture;
    return nullptr;
}

bool SpriteCatalogue::ListsFont(const std::string& path) {
    Catalogue& c = Loaded();
    for (const std::string& f : c.fonts)
        if (f == path) return true;
    return false;
}

std::vector<SpriteCatalogue::Entry> SpriteCatalogue::Entries() { return Loaded().entries; }
std::vector<std::string> SpriteCatalogue::Folders() { return Loaded().folders; }

// Sprites already handed out stay alive through their shared pointers, but later lookups build new
// objects, so pointers from before and after differ.
void SpriteCatalogue::Reload() { State() = Catalogue(); }

} // namespace platform
