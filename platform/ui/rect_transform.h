#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/object/transform.h"

namespace platform {

class Canvas;

// The placement of a UI element inside its parent's rectangle.
//
// The layout values are the anchors (normalised points of the parent's rect), the pivot
// (normalised point of this rect), sizeDelta (size beyond the anchors' span) and
// anchoredPosition (the pivot's offset from the anchors' reference point). From them and
// the parent's rect follow this element's rect (in its own local space, around the pivot)
// and its local position, which the base Transform then turns into world space:
//     anchor span   = parent.rect.size * (anchorMax - anchorMin)
//     size          = anchor span + sizeDelta
//     rect          = (-pivot * size, size)
//     localPosition = parent.rect.min + parent.rect.size * lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition                (z is kept)
// A parent that is not a RectTransform counts as a rect of size zero at its origin.
//
// The local position is recomputed whenever the layout of this element, of an ancestor, the
// screen size or a root canvas's scale changes, and when the element is re-parented:
// SetParent(parent, false) keeps the layout values. A move made through the base Transform
// (set_position, set_localPosition, SetParent(parent, true)) is taken into anchoredPosition,
// so the element stays where it was put. Queries on a RectTransform always see the current
// layout; plain Transform queries see it after any RectTransform call or at the next frame.
//
// On a root canvas in screen space the canvas drives the values: the rect is the screen
// size divided by the scale factor, centred on the screen, scaled by the scale factor, so
// world coordinates under it are screen pixels.
class RectTransform : public Transform {
    COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vector2 anchorMin() const;
    void set_anchorMin(const Vector2& v);
    Vector2 anchorMax() const;
    void set_anchorMax(const Vector2& v);
    Vector2 pivot() const;
    void set_pivot(const Vector2& v);
    Vector2 sizeDelta() const;
    void set_sizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(const Vector3& v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& v);

    // This element's rectangle in its local space.
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3* fourCorners) const;
    void GetWorldCorners(Vector3* fourCorners) const;
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along an axis, keeping the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent at `inset` from it, with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Brings the local position and rect up to date now.
    void ForceUpdateRectTransforms() const { Sync(); }

    // lifecycle
    void Awake() override { Sync(); }
    void OnEnable() override { Sync(); }

    // Engine side: brings every RectTransform up to date (the UI module, once a frame). It
    // looks at the root canvases' transforms (the screen and camera drive them) and at the
    // elements that may have changed since: moved or re-parented (they or an ancestor), a
    // parent whose rect changed, new ones; all of them once the canvases changed.
    static void SyncAll();
    // Engine side: a Canvas component was created or destroyed somewhere.
    static void NoteCanvasesChanged();
    // Incremented whenever some rect may have changed.
    static uint64_t layoutEpoch();

private:
    friend class Canvas;
    struct Cache {
        uint64_t epoch = 0;
        const Transform* parent = nullptr;
        Rect rect;
        Vector3 appliedLocal;
        bool applied = false;   // appliedLocal is the local position this element last had
        uint64_t verifiedPass = 0;
        uint64_t canvasStamp = 0;
        Canvas* canvas = nullptr;   // the Canvas on this object, as of canvasStamp
        // The parent transform last looked at and its rect transform (null when it is a plain
        // Transform); a parent at that address is checked to be a rect transform still, as a
        // new object may have taken the address of one destroyed.
        const Transform* seenParent = nullptr;
        const RectTransform* parentRect = nullptr;
    };
    Canvas* OwnCanvas() const;

    void Sync() const;
    static void BumpLayoutEpoch();
    // Lists this element for the next layout pass (once).
    void MarkLayoutDirty() const;
    static void OnTransformChanged(Transform* t);
    static void DrainDirty();
    void ApplyChange(bool rectChanged);
    void SyncTree() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    const RectTransform* ParentRectTransform() const;

    Vector2 anchorMin_ = Vector2(0.5f, 0.5f);
    Vector2 anchorMax_ = Vector2(0.5f, 0.5f);
    Vector2 pivot_ = Vector2(0.5f, 0.5f);
    Vector2 sizeDelta_ = Vector2(100.0f, 100.0f);
    Vector2 anchoredPosition_ = Vector2::zero;
    mutable Cache cache_;
    size_t registryIndex_ = 0;
    mutable int dirtySlot_ = -1;      // index in the list of elements to look at, while listed
    bool inCanvasList_ = false;       // among the canvases' transforms looked at every pass
};

// A new game object with a RectTransform (under `parent` when given, keeping the parent's
// layout space: anchoredPosition (0, 0), size 100 x 100).
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);

} // namespace platform
