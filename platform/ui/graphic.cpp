/*
 * Works out a graphic's visible colour, decides whether a raycast reaches it, and fades its
 * renderer's colour. StartFade records the fade in the graphic and enlists the graphic in a shared
 * list; TickFades advances the listed fades and drops those that are done. Fades change the
 * CanvasRenderer's colour and leave the graphic's own colour alone, and visibleColor combines the
 * two.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// Holds a graphic at most once. Refs let TickFades notice graphics destroyed in the middle of a
// fade.
std::vector<Ref<Graphic>>& Fading() {
    static std::vector<Ref<Graphic>> fading;
    return fading;
}

} // namespace

float CanvasRenderer::GetInheritedAlpha() const { return color_.a * CanvasGroup::InheritedAlpha(gameObject()); }

Canvas* Graphic::canvas() const {
    // The search starts at the graphic's own object and passes over disabled canvases.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

CanvasRenderer* Graphic::canvasRenderer() const {
    if (auto* r = GetComponent<CanvasRenderer>()) return r;
    // This getter may add a component, so do not call it while looping over the object's
    // components.
    return gameObject()->AddComponent<CanvasRenderer>();
}

Color Graphic::visibleColor() const {
    const CanvasRenderer* r = canvasRenderer();
    Color c = color * r->GetColor();
    // With alphas of 0.8 here, 0.5 on the renderer and 0.5 from the groups, the result is 0.2.
    c.a *= CanvasGroup::InheritedAlpha(gameObject());
    return c;
}

void Graphic::Awake() {
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
    canvasRenderer();
}

void Graphic::OnEnable() { UIModule::Ensure(); }

void Graphic::OnDisable() {}

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenToLocalInRect(rt, screenPoint, eventCamera, local)) return false;
    // Padding moves each edge inwards: x from -50 to 50 with left 10 and right 20 becomes -40 to
    // 30. Negative padding enlarges the area.
    Rect r = rt->rect();
    // padding: left, bottom, right, top
    r = Rect::MinMaxRect(r.xMin() + raycastPadding.x, r.yMin() + raycastPadding.y, r.xMax() - raycastPadding.z,
                         r.yMax() - raycastPadding.w);
    return r.Contains(local);
}

// Asks the filters only; the rectangle is tested by ContainsScreenPoint.
bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool continueTraversal = true;
        for (auto& component : t->gameObject()->components()) {
            Component* c = component.get();
            // An enabled canvas with its own sorting ends the walk, but only after the remaining
            // components on this object have been asked.
            if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested->enabled() && nested->overrideSorting)
                continueTraversal = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter || !c->IsEnabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // Once a group ignores its parents, later groups are skipped while other filters
                // are still asked. The group that sets the flag is itself still checked.
                if (ignoreParentGroups) continue;
                if (group->ignoreParentGroups) ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (!continueTraversal) break;
    }
    return true;
}

void Graphic::StartFade(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* r = canvasRenderer();
    // Starting from the current colour keeps the channels that are not being faded, so the white
    // passed by CrossFadeAlpha never shows.
    Color goal = r->GetColor();
    if (useRGB) {
        goal.r = target.r;
        goal.g = target.g;
        goal.b = target.b;
    }
    if (useAlpha) goal.a = target.a;
    // An inactive graphic jumps straight to the goal as well, and any running fade is stopped.
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        r->SetColor(goal);
        fade_->active = false;
        return;
    }
    Fade& f = *fade_;
    f.active = true;
    // A fade that replaces a running one starts from the colour reached so far, so there is no
    // jump.
    f.from = r->GetColor();
    f.to = goal;
    f.duration = duration;
    f.elapsed = 0.0f;
    f.ignoreTimeScale = ignoreTimeScale;
    f.useAlpha = useAlpha;
    f.useRGB = useRGB;
    auto& fading = Fading();
    // A second listing would advance the fade twice per tick.
    if (std::find(fading.begin(), fading.end(), Ref<Graphic>(this)) == fading.end()) fading.emplace_back(this);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    StartFade(target, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    StartFade(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::TickFades(float deltaTime, float unscaledDeltaTime) {
    auto& fading = Fading();
    // Walks a copy, so a change to the list during the loop cannot invalidate it.
    std::vector<Ref<Graphic>> now = fading;
    for (auto& ref : now) {
        Graphic* g = ref.get();
        if (!g || !g->fade_->active) continue;
        Fade& f = *g->fade_;
        f.elapsed += f.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // 0.5 s into a 2 s fade gives 0.25. The cap makes a late frame land exactly on the goal.
        const float t = f.duration > 0.0f ? std::min(1.0f, f.elapsed / f.duration) : 1.0f;
        g->canvasRenderer()->SetColor(Color::Lerp(f.from, f.to, t));
        if (t >= 1.0f) f.active = false;
    }
    fading.erase(std::remove_if(fading.begin(), fading.end(), [](const Ref<Graphic>& r) { return !r || !r->fade_->active; }),
                 fading.end());
}

} // namespace platform
