/*
 * Holds the sizing and hit testing of sprite and texture images. Image reads its sprite through
 * activeSprite(), so an override changes size, texture and hit test together. pixelsPerUnit()
 * turns sprite pixels into canvas units for both the native size and the preferred layout sizes,
 * while RawImage uses texture pixels directly.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

void Image::set_fillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

std::shared_ptr<Texture2D> Image::mainTexture() const {
    auto s = activeSprite();
    // The white texture stands in only when there is no sprite; a sprite without a texture yields
    // null.
    return s ? s->texture : Texture2D::whiteTexture();
}

bool Image::hasBorder() const {
    auto s = activeSprite();
    return s && s->border.sqrMagnitude() > 0.0f;
}

float Image::pixelsPerUnit() const {
    auto s = activeSprite();
    const float spritePpu = s ? s->pixelsPerUnit : 100.0f;
    Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 300 sprite pixels
    // take 150 canvas units. A reference of 0 or less would break the division and counts as ratio
    // 1.
    const float ppu = reference > 0.0f ? spritePpu / reference : 1.0f;
    return ppu * pixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    auto s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    const float w = s->rect.width / ppu;
    const float h = s->rect.height / ppu;
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Vector2(w, h));
}

float Image::preferredWidth() const {
    auto s = activeSprite();
    if (!s) return 0.0f;
    // The middle of these types can stretch or repeat, so only the two borders ask for room.
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    auto s = activeSprite();
    if (!s) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    auto s = activeSprite();
    // With no pixels to test, the whole rectangle takes the hit.
    if (!s || !s->texture) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenToLocalInRect(rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Simple mapping of the rect onto the sprite's texture rectangle.
    const float u = (local.x - r.x) / r.width;
    const float v = (local.y - r.y) / r.height;
    // Scales the 0..1 position into the sprite's part of the texture: halfway across a sprite at x
    // 32 with width 64 gives pixel 64.
    const int px = static_cast<int>(std::floor(s->rect.x + u * s->rect.width));
    const int py = static_cast<int>(std::floor(s->rect.y + v * s->rect.height));
    const Texture2D& tex = *s->texture;
    if (px < 0 || py < 0 || px >= tex.width() || py >= tex.height()) return false;
    return tex.GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    // Only the part picked by uvRect counts: a 256 pixel texture with uvRect.width 0.5 becomes 128
    // wide.
    const float w = static_cast<float>(texture->width()) * uvRect.width;
    const float h = static_cast<float>(texture->height()) * uvRect.height;
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Vector2(w, h));
}

} // namespace platform
