#pragma once
#include <memory>
#include <string>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/object/component.h"
#include "platform/ui/sprite.h"

namespace platform {

// A sprite drawn in the world (not on a canvas). Nothing is drawn; the state is readable.
// It can be switched on and off (enabled / set_enabled, with OnEnable / OnDisable). In
// Simple draw mode its size is the sprite's size in world units; Sliced and Tiled use
// `size`.
class SpriteRenderer : public Component {
    COMPONENT(SpriteRenderer)
public:
    enum class DrawMode { Simple, Sliced, Tiled };

    // editor values
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size = Vector2::one;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    int sortingLayerID = 0;

    bool enabled() const { return IsEnabled(); }
    void set_enabled(bool value);
    // Enabled in an active object with a sprite.
    bool isVisible() const;
    // The drawn size in local units.
    Vector2 drawnSize() const;
    // The world-space box around the drawn sprite.
    Bounds bounds() const;
};

} // namespace platform
