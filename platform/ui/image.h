#pragma once
#include <memory>

#include "platform/math/rect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture2d.h"

namespace platform {

// A sprite drawn in a rectangle.
//  - overrideSprite, when set, is shown instead of sprite (sprite-swap transitions use it);
//    activeSprite() is what is shown.
//  - fillAmount is kept in 0..1; with type Filled it is the shown part.
//  - The layout sizes of Simple and Filled images are the sprite's size in canvas units.
//  - With alphaHitTestMinimumThreshold above 0, raycasts pass through pixels of the sprite
//    whose alpha is below it.
class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
    COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    // editor values
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool useSpriteMesh = false;
    float pixelsPerUnitMultiplier = 1.0f;
    float alphaHitTestMinimumThreshold = 0.0f;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float value);

    std::shared_ptr<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    std::shared_ptr<Texture2D> mainTexture() const;
    bool hasBorder() const;
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite (anchors collapse to anchorMin).
    void SetNativeSize() override;

    // layout
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

private:
    float fillAmount_ = 1.0f;
};

// A texture drawn in a rectangle (uvRect picks the part of it).
class RawImage : public Graphic {
    COMPONENT(RawImage)
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);

    std::shared_ptr<Texture> mainTexture() const { return texture; }
    void SetNativeSize() override;
};

} // namespace platform
