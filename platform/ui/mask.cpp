/*
 * Decides whether a screen point may reach what a mask covers by testing it against the mask's
 * rectangle; a mask that is not active and enabled lets every point through.
 */
#include "platform/ui/mask.h"

#include "platform/object/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::ContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenToLocalInRect(rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->rect();
    // Padding moves each edge inwards: x from 0 to 100 with padding.x 10 and padding.z 20 leaves
    // 10 to 80. Negative padding enlarges the area.
    const Rect inner = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
    return inner.Contains(local);
}

Graphic* Shadow::graphic() const { return GetComponent<Graphic>(); }

} // namespace platform
