/*
 * Cuts sprites out of textures and resolves sprite and texture paths. Sprite lookup asks the
 * catalogue first, then a cache of sprites made from PNG files, and only then loads a texture.
 * Texture lookup goes the other way round, trying the PNG before the catalogue.
 */
#include "platform/ui/sprite.h"

#include <map>

#include "platform/app/application.h"
#include "platform/app/file.h"
#include "platform/ui/sprite_catalogue.h"

namespace platform {

// The centre is measured from the pivot. A 32x32 sprite at 100 pixels per unit is 0.32 units wide;
// with its pivot at the bottom-left corner the centre is (0.16, 0.16), with a central pivot it is
// (0, 0). A pixelsPerUnit of zero or less counts as 100.
Bounds Sprite::bounds() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    const Vector3 size(rect.width / ppu, rect.height / ppu, 0.0f);
    const Vector3 center((rect.width * 0.5f - pivot.x) / ppu, (rect.height * 0.5f - pivot.y) / ppu, 0.0f);
    return Bounds(center, size);
}

std::vector<Color> Sprite::GetPixels() const {
    if (!texture) return {};
    return texture->GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                              static_cast<int>(rect.height));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, uint32_t, SpriteMeshType, const Vector4& border) {
    auto sprite = std::make_shared<Sprite>();
    // The name must be read before the next line moves the texture pointer away.
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = Vector2(pivot.x * rect.width, pivot.y * rect.height);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

namespace {

// Sprites made from PNG files, per assets folder.
struct FileSprites {
    std::string dataPath;
    std::map<std::string, std::shared_ptr<Sprite>> byPath;
};

FileSprites& Files() {
    static FileSprites files;
    return files;
}

} // namespace

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) {
    if (!IsSafePath(path)) {
        Resolve(path, {""});   // logs the refusal
        return nullptr;
    }
    if (auto sprite = SpriteCatalogue::Find(path)) return sprite;
    FileSprites& files = Files();
    const std::string dataPath = Application::dataPath();
    // Paths are relative to the assets folder, so a new folder invalidates the whole cache.
    if (files.dataPath != dataPath) files = FileSprites{dataPath, {}};
    if (auto it = files.byPath.find(path); it != files.byPath.end()) return it->second;
    // This also finds catalogue atlases, so an atlas name with no sprite of its own yields a
    // sprite of the whole atlas. Failures are not cached and are tried again on the next call.
    auto texture = Load<Texture2D>(path);
    if (!texture) return nullptr;
    const Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto sprite = Sprite::Create(texture, rect, Vector2(0.5f, 0.5f));
    const size_t slash = path.find_last_of('/');
    sprite->name = slash == std::string::npos ? path : path.substr(slash + 1);
    files.byPath[path] = sprite;
    return sprite;
}

template <>
std::vector<std::shared_ptr<Sprite>> LoadAllAssets<Sprite>(const std::string& folder) {
    return SpriteCatalogue::LoadAll(folder);
}

template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(const std::string& path) {
    if (auto file = Resolve(path, {".png"})) {
        if (auto bytes = File::TryReadAllText(file->string())) {
            // The 1x1 size is only a start: the decoded image sets the real one, which the sprite
            // loader reads back.
            auto texture = std::make_shared<Texture2D>(1, 1);
            if (texture->LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())) {
                const size_t slash = path.find_last_of('/');
                texture->name = slash == std::string::npos ? path : path.substr(slash + 1);
                return texture;
            }
        }
    }
    // Keeps a refused path from reaching the catalogue lookup.
    if (!IsSafePath(path)) return nullptr;
    return SpriteCatalogue::FindTexture(path);
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(const std::string& folder) {
    return LoadAllAssets<Sprite>(folder);
}

} // namespace platform
