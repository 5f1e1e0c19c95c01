/*
 * Casts a ray for a screen point onto a rectangle's plane, and measures RectTransform hierarchies
 * in another transform's space. Containment asks for the local point, which asks for the world
 * point, and that last step picks the overlay or the camera ray. A failure there travels back up
 * as false. Nothing is stored between calls.
 */
#include "platform/ui/rect_transform_utility.h"

#include "platform/math/plane.h"
#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_hooks.h"

namespace platform {

namespace {

// Starts at z = -100, so an unrotated rectangle at z = 0 is met at distance 100 with x and y still
// equal to the screen point.
Ray OverlayRay(const Vector2& screenPoint) {
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward);
}

} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Vector2& screenPoint) { return OverlayRay(screenPoint); }

bool RectTransformUtility::ScreenToWorldInRect(const RectTransform* rect, const Vector2& screenPoint,
                                               const Camera* camera, Vector3& worldPoint) {
    // Cleared before the checks, so a false return leaves zero and not a stale point.
    worldPoint = Vector3::zero;
    if (!rect) return false;
    Ray ray = OverlayRay(screenPoint);
    if (camera) {
        const UICameraHooks* hooks = GetUICameraHooks();
        // A camera without an installed hook fails here. Falling back to the overlay ray would
        // read pixels as world units.
        if (!hooks || !hooks->screenPointToRay) return false;
        ray = hooks->screenPointToRay(camera, screenPoint);
    }
    rect->ForceUpdateRectTransforms();
    // The plane has no edges: a hit far outside the rectangle still succeeds, and
    // ContainsScreenPoint does the edge test.
    const Plane plane(rect->rotation() * Vector3::back, rect->position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenToLocalInRect(const RectTransform* rect, const Vector2& screenPoint,
                                               const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenToWorldInRect(rect, screenPoint, camera, world)) return false;
    // The hit lies on the rectangle's own plane, so local z is about zero and can be dropped.
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::ContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                               const Camera* camera) {
    Vector2 local;
    if (!ScreenToLocalInRect(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
    return ScreenToLocalInRect(rect, screenPoint, nullptr, localPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              Vector3& worldPoint) {
    return ScreenToWorldInRect(rect, screenPoint, nullptr, worldPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint) {
    return ContainsScreenPoint(rect, screenPoint, nullptr);
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas*) {
    return rect ? rect->rect() : Rect::zero;
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const Transform*, const Canvas*) { return point; }

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return Bounds(Vector3::zero, Vector3::zero);
    // Inverted infinities let the first corner replace both limits.
    Vector3 vMin(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 vMax(Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    const Matrix4x4 toLocal = root->worldToLocalMatrix();
    bool any = false;
    // The lambda receives itself as an argument because it has no name to recurse by. Plain
    // transforms add no corners but their children are still visited. An inactive child drops its
    // whole subtree, while the starting transform is not tested.
    auto visit = [&](auto&& self, const Transform* t) -> void {
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            for (const Vector3& c : corners) {
                const Vector3 p = toLocal.MultiplyPoint3x4(c);
                vMin = Vector3::Min(p, vMin);
                vMax = Vector3::Max(p, vMax);
                any = true;
            }
        }
        for (Transform* c : t->children())
            if (c->gameObject()->activeSelf()) self(self, c);
    };
    visit(visit, child);
    // With no corners the limits are still infinite and their midpoint would be NaN.
    if (!any) return Bounds(Vector3::zero, Vector3::zero);
    // Grows from the midpoint so that the origin is not pulled in: x from 10 to 30 starts at 20
    // and ends with extent 10.
    Bounds b((vMin + vMax) * 0.5f, Vector3::zero);
    b.Encapsulate(vMax);
    b.Encapsulate(vMin);
    return b;
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* trans) {
    return CalculateRelativeRectTransformBounds(trans, trans);
}

} // namespace platform
