#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Canvas;
class CanvasRenderer;

// The base of everything a canvas draws (images, texts). Nothing is drawn; what a renderer
// would need is kept and readable:
//  - color: the graphic's own colour;
//  - the CanvasRenderer's colour and alpha, which selectable transitions and cross-fades
//    animate on top of it;
//  - visibleColor(): their product with the alphas of the canvas groups above.
// A graphic with raycastTarget is hit by the graphic raycaster of its canvas (the nearest
// enabled canvas above it) where its rectangle, shrunk by raycastPadding (left, bottom,
// right, top), contains the pointer and no filter above refuses.
class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    // editor values
    Color color = Color::white;
    bool raycastTarget = true;
    Vector4 raycastPadding;

    Canvas* canvas() const;
    CanvasRenderer* canvasRenderer() const;   // added on first use
    // The renderer's colour times this colour, its alpha also times the groups' alphas.
    Color visibleColor() const;

    // Whether the filters on this object and above (canvas groups, masks, alpha tests)
    // let a raycast at the screen point through to this graphic.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
    // The rectangle part: inside the padded rect.
    bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* eventCamera) const;

    // Animate the renderer's colour or alpha over `duration` seconds (unscaled time when
    // ignoreTimeScale); a duration of 0 sets it at once. A new fade replaces a running one.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_->active; }

    virtual void SetNativeSize() {}
    void SetAllDirty() {}
    void SetLayoutDirty() {}
    void SetVerticesDirty() {}
    void SetMaterialDirty() {}

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: advances every running fade.
    static void TickFades(float deltaTime, float unscaledDeltaTime);

private:
    struct Fade {
        bool active = false;
        Color from, to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool ignoreTimeScale = true;
        bool useAlpha = true;
        bool useRGB = true;
    };
    void StartFade(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    NotCopied<Fade> fade_;
};

} // namespace platform
