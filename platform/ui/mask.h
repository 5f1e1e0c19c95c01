#pragma once
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector4.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Graphic;

// Clips its children to its graphic's rectangle: raycasts outside the rectangle do not
// reach the graphics below it. showMaskGraphic says whether the mask's own graphic shows.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
    COMPONENT(Mask)
public:
    bool showMaskGraphic = true;

    Graphic* graphic() const;
    bool MaskEnabled() const { return IsActive() && graphic() != nullptr; }
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

// Clips its children to its rectangle (shrunk by padding: left, bottom, right, top),
// without needing a graphic.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    COMPONENT(RectMask2D)
public:
    Vector4 padding;
    Vector2Int softness;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

// A drop shadow of a graphic (kept for a renderer; nothing is drawn).
class Shadow : public UIBehaviour {
    COMPONENT(Shadow)
public:
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance = Vector2(1.0f, -1.0f);
    bool useGraphicAlpha = true;
    Graphic* graphic() const;
};

// An outline of a graphic: the shadow repeated to the four diagonals.
class Outline : public Shadow {
    COMPONENT(Outline)
};

} // namespace platform
