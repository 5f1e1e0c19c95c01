#pragma once
#include "platform/math/bounds.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Conversions between screen points and UI rectangles.
//
// The forms without a camera are for screen-space overlay canvases, where world x and y are
// screen pixels (the ray through a screen point runs along +z). The forms taking a camera
// are for camera and world-space canvases; a null camera means the overlay form. Those are
// defined with the camera part of the UI.
class RectTransformUtility {
public:
    // overlay
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const Vector3& worldPoint) { return Vector2(worldPoint.x, worldPoint.y); }
    static Ray ScreenPointToRay(const Vector2& screenPoint);

    // with a camera (null: overlay)
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);

    // Pixel snapping is a no-op without a renderer: the rect and point come back unchanged.
    static Rect PixelAdjustRect(const RectTransform* rect, const Canvas* canvas);
    static Vector2 PixelAdjustPoint(const Vector2& point, const Transform* element, const Canvas* canvas);

    // The bounds of `child`'s rectangles (itself and its active RectTransform descendants)
    // in `root`'s local space.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
    static Bounds CalculateRelativeRectTransformBounds(const Transform* trans);

    // Engine side: the camera form's work, using the installed camera hooks for a camera.
    static bool ScreenToWorldInRect(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera,
                                    Vector3& worldPoint);
    static bool ScreenToLocalInRect(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera,
                                    Vector2& localPoint);
    static bool ContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera);
};

} // namespace platform
