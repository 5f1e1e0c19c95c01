/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, inertia and a spring.
 * Drag and wheel handlers place the content directly, then LateUpdate applies the remaining
 * motion, samples the drag velocity and reports changes. They share state_, where UpdateBounds
 * stores the view and content boxes in the view's local space. CalculateOffset and the normalized
 * positions work from those boxes, so the boxes must be refreshed after the content moves and
 * before they are read.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/frame/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// Turns raw overshoot into damped overshoot that approaches viewSize without reaching it. An
// overshoot of 100 in a view of 200 gives about 43, since 1 - 1 / 1.275 is about 0.216. The sign
// is kept, and an empty view returns zero before the division.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - (1.0f / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * Mathf::Sign(overStretching);
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// Uses the camera of the raycaster that took the press, so the conversion does not depend on what
// the pointer is over now. Null selects the overlay conversion.
const Camera* PressCamera(const PointerEventData& data) {
    const BaseRaycaster* module = data.pointerPressRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

void ScrollRect::OnEnable() { UIModule::Ensure(); }

// Motion is dropped so that enabling again does not resume an old drag or drift. hasPrev survives,
// so content moved while disabled is reported by the next LateUpdate.
void ScrollRect::OnDisable() {
    state_->dragging = false;
    state_->scrolling = false;
    state_->velocity = Vector2::zero;
}

// Const because the getters need it; the results go into the mutable state_. Without a view the
// previous boxes stay as they were.
void ScrollRect::UpdateBounds() const {
    State& s = *state_;
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect vr = view->rect();
    s.viewBounds = Bounds(Vector3(vr.center().x, vr.center().y, 0.0f), Vector3(vr.width, vr.height, 0.0f));
    RectTransform* c = content.get();
    if (!c) {
        s.contentBounds = Bounds();
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = view->worldToLocalMatrix();
    Vector3 vMin(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
    Vector3 vMax(Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : corners) {
        // Going through world corners makes the content's own scale and rotation count in the box.
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        vMin = Vector3::Min(p, vMin);
        vMax = Vector3::Max(p, vMax);
    }
    Bounds b((vMin + vMax) * 0.5f, Vector3::zero);
    b.Encapsulate(vMin);
    b.Encapsulate(vMax);
    // Content smaller than the view is treated as filling it, from the pivot's side.
    const Vector3 size = b.size();
    const Vector3 viewSize = s.viewBounds.size();
    // With a view of 200, content of 120 and pivot x 0, the excess is 80 and the centre moves by
    // +40: the left edge stays put and the box grows to the right. Pivot 1 grows it to the left.
    Vector3 excess = viewSize - size;
    Vector3 center = b.center;
    const Vector2 pivot = c->pivot();
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        b = Bounds(center, Vector3(viewSize.x, size.y, size.z));
    }
    // Read again because the x step may have widened the box; the original size would undo that.
    const Vector3 size2 = b.size();
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        b = Bounds(center, Vector3(size2.x, viewSize.y, size2.z));
    }
    s.contentBounds = b;
}

// Returns the correction to add after moving by delta so that the content covers the view again,
// or zero if it does. With the view at 0..200 and content at -50..350, a delta of 80 puts the left
// edge at 30, so offset.x is -30.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    const State& s = *state_;
    Vector2 min(s.contentBounds.min().x, s.contentBounds.min().y);
    Vector2 max(s.contentBounds.max().x, s.contentBounds.max().y);
    const Vector3 vmin = s.viewBounds.min(), vmax = s.viewBounds.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float minOffset = vmin.x - min.x;
        const float maxOffset = vmax.x - max.x;
        // The small tolerance keeps rounding noise from counting as overshoot, which would keep
        // LateUpdate correcting content at rest.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = vmax.y - max.y;
        const float minOffset = vmin.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// A disabled axis keeps its current coordinate, whatever the caller computed for it. The boxes are
// rebuilt only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->set_anchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    const State& s = *state_;
    const float contentSize = s.contentBounds.size()[axis];
    const float viewSize = s.viewBounds.size()[axis];
    const float viewMin = s.viewBounds.min()[axis];
    const float contentMin = s.contentBounds.min()[axis];
    // With nothing to scroll the division below could be by zero, so the answer is just one end or
    // the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
    // With view size 200, content size 500 and the content starting 75 below the view's minimum,
    // this is 75 / 300 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
Vector2 ScrollRect::normalizedPosition() const { return Vector2(NormalizedOnAxis(0), NormalizedOnAxis(1)); }

void ScrollRect::set_normalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of NormalizedOnAxis: 0.25 with 300 hidden puts the content's minimum 75 below the
// view's. The value is not clamped, so one outside 0..1 places the content past an edge.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    State& s = *state_;
    const float hidden = s.contentBounds.size()[axis] - s.viewBounds.size()[axis];
    const float contentMinPosition = s.viewBounds.min()[axis] - value * hidden;
    Vector3 local = c->localPosition();
    const float newLocal = local[axis] + contentMinPosition - s.contentBounds.min()[axis];
    if (Mathf::Abs(local[axis] - newLocal) > 0.01f) {
        Vector2 position = c->anchoredPosition();
        // Only the difference is carried over, because localPosition and anchoredPosition are
        // measured from different origins.
        position[axis] += newLocal - local[axis];
        c->set_anchoredPosition(position);
        // Otherwise leftover inertia would carry the content away from the position just set. The
        // other axis keeps its speed.
        s.velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing catches content that is still gliding, even if no drag follows.
    state_->velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    State& s = *state_;
    s.pointerStart = Vector2::zero;
    RectTransformUtility::ScreenToLocalInRect(viewRect(), eventData.position, PressCamera(eventData), s.pointerStart);
    s.contentStart = content->anchoredPosition();
    s.dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    State& s = *state_;
    if (!s.dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenToLocalInRect(viewRect(), eventData.position, PressCamera(eventData), local)) return;
    UpdateBounds();
    // Measured from the start of the drag and not from the last event, so the damping below does
    // not build up from one event to the next.
    Vector2 position = s.contentStart + (local - s.pointerStart);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Adding offset has already pulled the content back to the edge; this gives back the damped
    // part. The offset points against the overshoot, hence the subtraction: an offset of -100 in a
    // view of 200 leaves the content about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, s.viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, s.viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, as LateUpdate continues from it once dragging is false.
    state_->dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;   // wheel down is positive, UI up is positive
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list.
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) state_->scrolling = true;
    Vector2 position = content->anchoredPosition();
    position += delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::UpdatePrevData() {
    State& s = *state_;
    s.prevPosition = content ? content->anchoredPosition() : Vector2::zero;
    s.prevViewBounds = s.viewBounds;
    s.prevContentBounds = s.contentBounds;
    s.hasPrev = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    State& s = *state_;
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2::zero);
    // A drag owns the position, so spring and inertia wait for its end. A zero dt, as when no time
    // has passed, moves nothing.
    if (!s.dragging && (offset != Vector2::zero || s.velocity != Vector2::zero) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring replaces inertia on that axis. It starts from the current
            // velocity, so a release flows into the return without a jump.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = s.velocity[axis];
                float smoothTime = elasticity;
                if (s.scrolling) smoothTime *= 3.0f;
                position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                                   speed, smoothTime, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
                s.velocity[axis] = speed;
            } else if (inertia) {
                // Raising to dt makes the slowing independent of frame rate: at 0.135, about 13.5%
                // of the speed is left after one second however many frames it took.
                s.velocity[axis] *= std::pow(decelerationRate, dt);
                // Exponential decay would not reach zero by itself; the cut-off lets the content
                // come to rest.
                if (Mathf::Abs(s.velocity[axis]) < 1.0f) s.velocity[axis] = 0.0f;
                position[axis] += s.velocity[axis] * dt;
            } else {
                s.velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (s.dragging && inertia && dt > 0.0f) {
        // prevPosition still holds the last recorded position, so this must run before
        // UpdatePrevData. The blend smooths jitter: a dt of 0.02 takes 20% of the new speed.
        const Vector2 newVelocity = (c->anchoredPosition() - s.prevPosition) / dt;
        s.velocity = Vector2::Lerp(s.velocity, newVelocity, dt * 10.0f);
    }
    if (!s.hasPrev || !SameBounds(s.viewBounds, s.prevViewBounds) || !SameBounds(s.contentBounds, s.prevContentBounds) ||
        c->anchoredPosition() != s.prevPosition) {
        // The first pass only records a baseline and raises no event. Recording before Invoke
        // means that a listener moving the content is noticed on the next pass.
        const bool first = !s.hasPrev;
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
    // The wheel flag lasts for one LateUpdate, where it triples the spring's smoothing time.
    s.scrolling = false;
}

} // namespace platform
