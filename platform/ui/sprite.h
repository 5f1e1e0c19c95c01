#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/ui/texture2d.h"

namespace platform {

enum class SpriteMeshType { FullRect, Tight };

// A rectangle of a texture drawn as a 2D image. A shared asset (std::shared_ptr), like
// textures; an empty pointer is "no sprite".
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                  // in texture pixels
    Vector2 pivot;              // in pixels from the rect's bottom-left corner
    float pixelsPerUnit = 100.0f;
    Vector4 border;             // 9-slice insets: left, bottom, right, top
    bool packed = false;

    Rect textureRect() const { return rect; }
    Vector2 textureRectOffset() const { return Vector2::zero; }
    // In world units around the pivot.
    Bounds bounds() const;
    // The sprite's pixels copied out of its texture, bottom row first.
    std::vector<Color> GetPixels() const;

    // `pivot` is normalised (0..1 over the rect), as the engine family takes it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f, uint32_t extrude = 0,
                                          SpriteMeshType meshType = SpriteMeshType::Tight,
                                          const Vector4& border = Vector4(0, 0, 0, 0));
};

// Every asset kind with a folder form: the assets of a resource folder and its sub-folders.
template <class T>
std::vector<std::shared_ptr<T>> LoadAllAssets(const std::string& folder);

// A sprite by resource path ("UI/Common/Background"): an entry of the sprite catalogue
// (assets/catalogues/sprites.json), else a PNG file at that path (a sprite of the whole
// image, pivot at the centre). The same path gives the same sprite. nullptr when missing.
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path);

// The catalogue's sprites of a folder and its sub-folders: the folder's own sprites in
// catalogue order, then those of each sub-folder.
template <>
std::vector<std::shared_ptr<Sprite>> LoadAllAssets<Sprite>(const std::string& folder);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(const std::string& folder);

} // namespace platform
