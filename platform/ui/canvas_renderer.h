#pragma once
#include "platform/math/color.h"
#include "platform/object/component.h"

namespace platform {

// The per-graphic render state a renderer would read: the colour and alpha that
// transitions and cross-fades animate (on top of the graphic's own colour), and culling.
// Added with the first Graphic on an object.
class CanvasRenderer : public Component {
    COMPONENT(CanvasRenderer)
public:
    bool cull = false;
    bool cullTransparentMesh = false;

    float GetAlpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Color GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // This alpha times the alphas of the canvas groups above.
    float GetInheritedAlpha() const;
    void Clear() {}

private:
    Color color_ = Color::white;
};

} // namespace platform
