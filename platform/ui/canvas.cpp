/*
 * Keeps the list of enabled canvases, resolves which canvas governs a nested one's scale and
 * sorting, and computes the transform of a root screen-space canvas. Nested canvases find their
 * root by walking up the parents, passing over disabled canvases. DriveRootTransform divides the
 * screen size by scaleFactor, which asks an enabled CanvasScaler first, and writes the result into
 * the RectTransform. Camera work goes through a hook table stored here, which GetUICameraHooks
 * withholds until the camera part has marked it installed.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_hooks.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// Holds raw pointers in the order of enabling: OnEnable adds a canvas and OnDisable takes it out.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> all;
    return all;
}

bool g_hooksInstalled = false;

bool SameQ(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool SameV(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameV(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

} // namespace

UICameraHooks& UICameraHooksStorage() {
    static UICameraHooks hooks;
    return hooks;
}

void MarkUICameraHooksInstalled() { g_hooksInstalled = true; }

const UICameraHooks* GetUICameraHooks() { return g_hooksInstalled ? &UICameraHooksStorage() : nullptr; }

Canvas::Canvas() { RectTransform::NoteCanvasesChanged(); }

// Written out by hand because a copy must also report the canvas change. A field added to the
// class has to be added here too, or copies get its default value.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), renderMode(other.renderMode), sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting), pixelPerfect(other.pixelPerfect), planeDistance(other.planeDistance),
      referencePixelsPerUnit(other.referencePixelsPerUnit), sortingLayerName(other.sortingLayerName),
      sortingLayerID(other.sortingLayerID), targetDisplay(other.targetDisplay), scaleFactor_(other.scaleFactor_),
      worldCamera_(other.worldCamera_) {
    RectTransform::NoteCanvasesChanged();
}

Canvas::~Canvas() { RectTransform::NoteCanvasesChanged(); }

void Canvas::Awake() { gameObject()->AddComponent<RectTransform>(); }

void Canvas::OnEnable() {
    UIModule::Ensure();
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    if (auto* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

void Canvas::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Returns a copy, so a caller can go through it while canvases are enabled or disabled.
std::vector<Canvas*> Canvas::allCanvases() { return Enabled(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Null without a camera, and also while the camera hooks are not installed.
Camera* Canvas::worldCamera() const {
    Behaviour* camera = worldCamera_.get();
    const UICameraHooks* hooks = GetUICameraHooks();
    return camera && hooks && hooks->asCamera ? hooks->asCamera(camera) : nullptr;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Each enabled canvas found replaces the previous one, so the topmost wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// Without overrideSorting, the nearest enabled ancestor that overrides or is a root decides. For
// root A, overriding B and plain C nested in that order, C sorts with B.
const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting) return this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting || c->isRootCanvas()))
            return c;
    return this;
}

bool Canvas::isScreenSpaceOverlayLike() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return true;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return !root->worldCamera() || !GetUICameraHooks();
    return false;
}

float Canvas::scaleFactor() const {
    // Recurses once at most, since the root has no enabled canvas above it.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (renderMode != RenderMode::WorldSpace)
        if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            const float s = scaler->ComputeScaleFactor();
            // A zero or negative factor becomes a tiny positive one, because DriveRootTransform
            // divides by it.
            return s > 0.0f ? s : 0.0001f;
        }
    return scaleFactor_;
}

Rect Canvas::pixelRect() const {
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

void Canvas::ForceUpdateCanvases() { UIModule::UpdateCanvases(); }

bool Canvas::DriveRootTransform(RectTransform& rt) const {
    if (!enabled() || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return false;
    // On a 1920x1080 screen with a factor of 2, the rect is 960x540, centred at (960, 540) and
    // scaled by 2, so it covers 1920x1080 world units, one per pixel.
    const float s = scaleFactor();
    Vector2 size(static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s);
    Vector3 worldPosition(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f);
    Quaternion worldRotation = Quaternion::identity;
    float worldScale = s;
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (const UICameraHooks* hooks = GetUICameraHooks(); hooks && hooks->placeCameraCanvas)
            if (Camera* camera = worldCamera()) hooks->placeCameraCanvas(*this, *camera, worldPosition, worldRotation, size, worldScale);

    const Vector2 half(0.5f, 0.5f);
    // Must be compared before the fields are overwritten below.
    const bool rectChanged = !SameV(rt.anchorMin_, Vector2::zero) || !SameV(rt.anchorMax_, Vector2::zero) ||
                             !SameV(rt.pivot_, half) || !SameV(rt.sizeDelta_, size);
    rt.anchorMin_ = Vector2::zero;
    rt.anchorMax_ = Vector2::zero;
    rt.pivot_ = half;
    rt.sizeDelta_ = size;

    Transform* parent = rt.parent();
    Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    Quaternion localRotation = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
    Vector3 localScale(worldScale, worldScale, worldScale);
    if (parent) {
        // Cancels the parent's scale: a world scale of 2 under a parent scaled by 4 needs a local
        // 0.5. A zero parent axis gives 0 instead of a division by zero.
        const Vector3 ps = parent->lossyScale();
        localScale = Vector3(ps.x != 0.0f ? worldScale / ps.x : 0.0f, ps.y != 0.0f ? worldScale / ps.y : 0.0f,
                             ps.z != 0.0f ? worldScale / ps.z : 0.0f);
    }
    const auto* prt = dynamic_cast<const RectTransform*>(parent);
    const Rect parentRect = prt ? prt->cache_.rect : Rect::zero;
    const Vector2 reference = rt.AnchorReference(parentRect);
    rt.anchoredPosition_ = Vector2(local.x - reference.x, local.y - reference.y);
    // The transform is written only where a value differs, so an unchanged canvas causes no
    // transform writes.
    if (!SameV(rt.localPosition(), local)) rt.Transform::set_localPosition(local);
    localRotation = localRotation.normalized();
    if (!SameQ(rt.localRotation(), localRotation)) rt.Transform::set_localRotation(localRotation);
    if (!SameV(rt.localScale(), localScale)) rt.Transform::set_localScale(localScale);
    // A canvas that only moved, turned or was rescaled does not advance the layout epoch.
    if (rectChanged) RectTransform::BumpLayoutEpoch();
    return true;
}

} // namespace platform
