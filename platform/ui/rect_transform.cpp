/*
 * Works out an element's rect and local position from its layout values and its parent's rect, on
 * demand: getters and setters call Sync, which first brings the parent up to date and returns
 * early when nothing has changed. A shared epoch rises when a rect or the screen size changes, and
 * an element whose cached epoch differs is computed again. Moves made through the base Transform
 * put the element on a dirty list. SyncAll looks at the canvases and then drains that list. The
 * counters and lists are plain statics without locks, so calls belong on one thread.
 */
#include "platform/ui/rect_transform.h"

#include <typeinfo>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

// Starts above 0, the value in a fresh or invalidated cache, so that such a cache is never taken
// for current.
uint64_t g_epoch = 1;
uint64_t g_pass = 0;          // non-zero while SyncAll runs: no user code can move anything
uint64_t g_passCounter = 0;
uint64_t g_canvasStamp = 1;   // changes whenever a Canvas component is created or destroyed
int g_screenWidth = -1;
int g_screenHeight = -1;

std::vector<RectTransform*>& Registry() {
    static std::vector<RectTransform*> all;
    return all;
}

// The elements to look at in the next pass (a destroyed one leaves a null).
std::vector<RectTransform*>& DirtyList() {
    static std::vector<RectTransform*> dirty;
    return dirty;
}

// The transforms with a Canvas of their own, as of g_canvasListStamp: a canvas may drive its
// transform from the screen, its scale or its camera, none of which marks it.
std::vector<RectTransform*>& CanvasList() {
    static std::vector<RectTransform*> list;
    return list;
}
uint64_t g_canvasListStamp = 0;

bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void CheckScreen() {
    if (Screen::width != g_screenWidth || Screen::height != g_screenHeight) {
        g_screenWidth = Screen::width;
        g_screenHeight = Screen::height;
        ++g_epoch;
    }
}

} // namespace

RectTransform::RectTransform() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    layoutTracked_ = true;
    layoutChanged_ = &RectTransform::OnTransformChanged;
    MarkLayoutDirty();
}

RectTransform::RectTransform(const RectTransform& other) : Transform(other) {
    // Takes a pending move of the original into its anchoredPosition before the values are copied.
    other.Sync();
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    pivot_ = other.pivot_;
    sizeDelta_ = other.sizeDelta_;
    anchoredPosition_ = other.anchoredPosition_;
    // The copy's local position is the original's: not a move to take in.
    cache_.applied = true;
    cache_.appliedLocal = other.localPosition();
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    layoutTracked_ = true;
    layoutChanged_ = &RectTransform::OnTransformChanged;
    MarkLayoutDirty();
}

RectTransform::~RectTransform() {
    auto& all = Registry();
    if (registryIndex_ < all.size() && all[registryIndex_] == this) {
        // Fills the gap with the last entry and corrects its index, so removal needs no search;
        // the registry's order is therefore not stable.
        all[registryIndex_] = all.back();
        all[registryIndex_]->registryIndex_ = registryIndex_;
        all.pop_back();
    }
    auto& dirty = DirtyList();
    // Nulled rather than erased: the other listed elements hold their slot numbers, and DrainDirty
    // may be walking the list.
    if (dirtySlot_ >= 0 && static_cast<size_t>(dirtySlot_) < dirty.size() && dirty[dirtySlot_] == this)
        dirty[dirtySlot_] = nullptr;
    if (inCanvasList_) std::erase(CanvasList(), this);
}

void RectTransform::MarkLayoutDirty() const {
    // One entry per element at most, which the destructor relies on when it clears a single slot.
    if (dirtySlot_ >= 0) return;
    auto& dirty = DirtyList();
    dirtySlot_ = static_cast<int>(dirty.size());
    dirty.push_back(const_cast<RectTransform*>(this));
}

void RectTransform::OnTransformChanged(Transform* t) {
    // Only rect transforms set the flag that calls this.
    static_cast<RectTransform*>(t)->MarkLayoutDirty();
}

void RectTransform::DrainDirty() {
    // Syncing one may list others (its children when its rect changed, itself when it moved):
    // they are looked at in the same pass.
    auto& dirty = DirtyList();
    for (size_t i = 0; i < dirty.size(); ++i) {
        RectTransform* rt = dirty[i];
        if (!rt) continue;
        dirty[i] = nullptr;
        // Freed before Sync, or a mark made during it would be ignored by MarkLayoutDirty and
        // lost.
        rt->dirtySlot_ = -1;
        rt->Sync();
    }
    dirty.clear();
}

void RectTransform::BumpLayoutEpoch() { ++g_epoch; }

uint64_t RectTransform::layoutEpoch() {
    CheckScreen();
    return g_epoch;
}

void RectTransform::SyncAll() {
    // A new number for the pass lets Sync skip an element already looked at while the epoch is
    // unchanged, so a parent with many children is not checked again for each child.
    g_pass = ++g_passCounter;
    if (g_canvasListStamp != g_canvasStamp) {
        // The canvases changed: every element once, and the canvases' transforms listed anew.
        // Copy: syncing never creates or destroys transforms, but be safe about order changes.
        std::vector<RectTransform*> all = Registry();
        for (RectTransform* rt : all) rt->Sync();
        for (RectTransform* rt : CanvasList()) rt->inCanvasList_ = false;
        CanvasList().clear();
        for (RectTransform* rt : Registry())
            if (rt->OwnCanvas()) {
                rt->inCanvasList_ = true;
                CanvasList().push_back(rt);
            }
        g_canvasListStamp = g_canvasStamp;
    } else {
        for (RectTransform* rt : CanvasList()) rt->Sync();
    }
    DrainDirty();
    g_pass = 0;
}

void RectTransform::NoteCanvasesChanged() { ++g_canvasStamp; }

Canvas* RectTransform::OwnCanvas() const {
    // A null result is cached as well. The pointer stays valid as long as NoteCanvasesChanged is
    // called for each Canvas created or destroyed.
    if (cache_.canvasStamp != g_canvasStamp) {
        cache_.canvasStamp = g_canvasStamp;
        cache_.canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    }
    return cache_.canvas;
}

const RectTransform* RectTransform::ParentRectTransform() const {
    // The layout asks for the parent's rect of every element every frame; an exact type test
    // of the parent at the address seen before is far cheaper than a cast through the
    // hierarchy (nothing derives from RectTransform).
    const Transform* p = parent();
    // A new plain Transform at the old address fails the type comparison and goes on to the full
    // cast below.
    if (p && p == cache_.seenParent && (cache_.parentRect != nullptr) == (typeid(*p) == typeid(RectTransform)))
        return cache_.parentRect ? static_cast<const RectTransform*>(p) : nullptr;
    cache_.seenParent = p;
    cache_.parentRect = dynamic_cast<const RectTransform*>(p);
    return cache_.parentRect;
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return Vector2(pr.x + pr.width * ax, pr.y + pr.height * ay);
}

void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);
    if (g_pass && cache_.verifiedPass == g_pass && cache_.epoch == g_epoch) return;
    CheckScreen();
    const Transform* p = parent();
    const RectTransform* prt = ParentRectTransform();
    // The parent comes first because its rect is read straight from its cache below.
    if (prt) prt->Sync();
    cache_.verifiedPass = g_pass;

    bool driven = false;
    if (Canvas* canvas = OwnCanvas()) driven = canvas->DriveRootTransform(*self);

    const Vector3 local = localPosition();
    // Before the first Sync there is no applied position to compare with, so a local position
    // other than zero counts as a move and is kept.
    const bool moved = cache_.applied ? !Same(local, cache_.appliedLocal) : !Same(local, Vector3::zero);
    if (cache_.epoch == g_epoch && cache_.parent == p && !moved) return;

    const Rect parentRect = prt ? prt->cache_.rect : Rect::zero;
    if (moved && !driven) {
        // Moved through the base Transform: the element stays where it was put.
        const Vector2 reference = AnchorReference(parentRect);
        // With the reference at (-200, 0), an element put at (-150, 30) gets anchoredPosition (50,
        // 30), and the target below comes out where it was put.
        self->anchoredPosition_ = Vector2(local.x - reference.x, local.y - reference.y);
    }
    // A parent 800 wide with anchors 0.25 to 0.75 and sizeDelta 100 gives 400 + 100 = 500; with
    // pivot 0.5 the rect then starts at -250.
    const Vector2 size(parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    const Rect rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    if (!driven) {
        // (A driving canvas has placed the element itself.)
        const Vector2 reference = AnchorReference(parentRect);
        const Vector3 target(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z);
        if (!Same(target, local)) self->Transform::set_localPosition(target);
    }
    // Direct children are enough: when one is synced and its own rect changes, it lists its
    // children in turn.
    if (rect != cache_.rect) {
        ++g_epoch;   // descendants depend on this rect
        for (Transform* child : children())
            if (child->layoutTracked()) static_cast<const RectTransform*>(child)->MarkLayoutDirty();
    }
    cache_.epoch = g_epoch;
    cache_.parent = p;
    cache_.rect = rect;
    cache_.appliedLocal = localPosition();
    cache_.applied = true;
}

void RectTransform::SyncTree() const {
    Sync();
    // Stops at a plain Transform: a rect transform below one sees a parent of size zero, so this
    // rect does not reach it.
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncTree();
}

void RectTransform::ApplyChange(bool rectChanged) {
    // Epoch 0 gets Sync past its early return, which would otherwise see no move and the same
    // parent.
    cache_.epoch = 0;
    if (rectChanged) {
        // The raised epoch outdates the descendants, which are laid out at once. A mere position
        // change leaves their rects and local positions as they are.
        ++g_epoch;
        SyncTree();
    } else {
        Sync();
    }
}

// ---------------------------------------------------------------- layout values

Vector2 RectTransform::anchorMin() const {
    Sync();
    return anchorMin_;
}
// sizeDelta stays, so moving an anchor resizes the element: under a parent 800 wide, with
// anchorMax.x 0.5 and sizeDelta.x 100, going from 0.5 to 0 makes the width 500 instead of 100.
void RectTransform::set_anchorMin(const Vector2& v) {
    Sync();
    if (Same(anchorMin_, v)) return;
    anchorMin_ = v;
    ApplyChange(true);
}

Vector2 RectTransform::anchorMax() const {
    Sync();
    return anchorMax_;
}
void RectTransform::set_anchorMax(const Vector2& v) {
    Sync();
    if (Same(anchorMax_, v)) return;
    anchorMax_ = v;
    ApplyChange(true);
}

Vector2 RectTransform::pivot() const {
    Sync();
    return pivot_;
}
void RectTransform::set_pivot(const Vector2& v) {
    Sync();
    if (Same(pivot_, v)) return;
    pivot_ = v;
    ApplyChange(true);
}

Vector2 RectTransform::sizeDelta() const {
    Sync();
    return sizeDelta_;
}
void RectTransform::set_sizeDelta(const Vector2& v) {
    Sync();
    if (Same(sizeDelta_, v)) return;
    sizeDelta_ = v;
    ApplyChange(true);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}
void RectTransform::set_anchoredPosition(const Vector2& v) {
    // Takes in a pending base move first; left pending, it would overwrite the new value in the
    // Sync that follows.
    Sync();
    if (Same(anchoredPosition_, v)) return;
    anchoredPosition_ = v;
    ApplyChange(false);
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}
void RectTransform::set_anchoredPosition3D(const Vector3& v) {
    set_anchoredPosition(Vector2(v.x, v.y));
    const Vector3 local = localPosition();
    if (local.z != v.z) {
        Transform::set_localPosition(Vector3(local.x, local.y, v.z));
        // Recorded as applied, so the next Sync does not take the z change for a move.
        cache_.appliedLocal = localPosition();
    }
}

Vector2 RectTransform::offsetMin() const {
    Sync();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
void RectTransform::set_offsetMin(const Vector2& v) {
    Sync();
    // Keeps offsetMax. With sizeDelta 100, pivot 0.5 and anchoredPosition 0, setting -70 gives
    // offset -20, sizeDelta 120 and anchoredPosition -10: the edges are now -70 and 50.
    const Vector2 offset = v - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
    if (Same(offset, Vector2::zero)) return;
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one - pivot_);
    ApplyChange(true);
}

Vector2 RectTransform::offsetMax() const {
    Sync();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
void RectTransform::set_offsetMax(const Vector2& v) {
    Sync();
    const Vector2 offset = v - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_));
    if (Same(offset, Vector2::zero)) return;
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    ApplyChange(true);
}

Rect RectTransform::rect() const {
    Sync();
    return cache_.rect;
}

void RectTransform::GetLocalCorners(Vector3* corners) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3* corners) const {
    // Syncs through rect() before the matrix is read, so the matrix has the current position.
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    std::array<Vector3, 4> out;
    GetLocalCorners(out.data());
    return out;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> out;
    GetWorldCorners(out.data());
    return out;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int i = static_cast<int>(axis);
    const RectTransform* prt = ParentRectTransform();
    const Vector2 parentSize = prt ? prt->cache_.rect.size() : Vector2::zero;
    Vector2 delta = sizeDelta_;
    // For a parent 800 wide and anchors 0.25 to 0.75, a size of 300 needs a sizeDelta of -100.
    // Without a rect parent it is the size itself.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    set_sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
    aMin[axis] = anchor;
    aMax[axis] = anchor;
    delta[axis] = size;
    // For the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, which puts the
    // element's right side 10 inside the parent's.
    position[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    if (Same(aMin, anchorMin_) && Same(aMax, anchorMax_) && Same(delta, sizeDelta_) && Same(position, anchoredPosition_))
        return;
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = delta;
    anchoredPosition_ = position;
    ApplyChange(true);
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

} // namespace platform
