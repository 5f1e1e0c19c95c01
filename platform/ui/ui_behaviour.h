#pragma once
#include "platform/math/vector2.h"
#include "platform/object/component.h"

namespace platform {

class Camera;
class RectTransform;

// The base of UI components.
class UIBehaviour : public Behaviour {
public:
    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;
};

// A component that can refuse a raycast at a screen point for the graphics below it
// (canvas groups, masks, images with an alpha threshold).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace platform
