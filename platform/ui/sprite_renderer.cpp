/*
 * Reports whether a world sprite counts as visible and how much space it takes, without drawing
 * it. Local size comes from the sprite in Simple mode and from the size field otherwise, and
 * bounds carries it into world space.
 */
#include "platform/ui/sprite_renderer.h"

#include "platform/frame/engine.h"
#include "platform/object/game_object.h"

namespace platform {

void SpriteRenderer::set_enabled(bool value) { Engine::Instance().SetComponentEnabled(this, value); }

bool SpriteRenderer::isVisible() const { return IsEnabled() && gameObject()->activeInHierarchy() && sprite != nullptr; }

Vector2 SpriteRenderer::drawnSize() const {
    if (drawMode != DrawMode::Simple) return size;
    if (!sprite) return Vector2::zero;
    const Vector3 s = sprite->bounds().size();
    return Vector2(s.x, s.y);
}

Bounds SpriteRenderer::bounds() const {
    // Besides giving an empty box, this return protects the sprite access below.
    if (!sprite && drawMode == DrawMode::Simple) return Bounds(transform()->position(), Vector3::zero);
    Vector3 localCenter = Vector3::zero;
    if (drawMode == DrawMode::Simple) {
        localCenter = sprite->bounds().center;
        // Flipping mirrors around the pivot, so a centre at x 0.16 moves to -0.16.
        if (flipX) localCenter.x = -localCenter.x;
        if (flipY) localCenter.y = -localCenter.y;
    }
    const Vector2 half = drawnSize() * 0.5f;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint3x4(localCenter), Vector3::zero);
    // Bit 0 of i picks the x side and bit 1 the y side. Transforming all four corners keeps the
    // box correct under rotation.
    for (int i = 0; i < 4; ++i) {
        const Vector3 corner(localCenter.x + ((i & 1) ? half.x : -half.x), localCenter.y + ((i & 2) ? half.y : -half.y), 0.0f);
        b.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return b;
}

} // namespace platform
