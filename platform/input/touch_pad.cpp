/*
 * Turns one finger's positions into virtual axis values. Pointer events record where the finger
 * is, while Update compares the recorded points and sends the result through Write. The held flag
 * and pointer id in state_ keep other fingers out until the first one lifts or the pad is
 * disabled.
 */
#include "platform/input/touch_pad.h"

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void TouchPad::OnEnable() {
    using Manager = CrossPlatformInputManager;
    State& s = *state_;
    if (axesToUse != AxisOption::OnlyVertical) {
        s.horizontal = std::make_shared<Manager::VirtualAxis>(horizontalAxisName);
        Manager::RegisterVirtualAxis(s.horizontal);
    }
    if (axesToUse != AxisOption::OnlyHorizontal) {
        s.vertical = std::make_shared<Manager::VirtualAxis>(verticalAxisName);
        Manager::RegisterVirtualAxis(s.vertical);
    }
}

void TouchPad::OnDisable() {
    State& s = *state_;
    s.held = false;
    if (s.horizontal) s.horizontal->Remove();
    if (s.vertical) s.vertical->Remove();
    s.horizontal.reset();
    s.vertical.reset();
}

void TouchPad::Write(const Vector2& value) {
    State& s = *state_;
    if (s.horizontal) s.horizontal->Update(value.x);
    if (s.vertical) s.vertical->Update(value.y);
}

void TouchPad::OnPointerDown(PointerEventData& eventData) {
    State& s = *state_;
    if (s.held) return;
    s.held = true;
    s.pointerId = eventData.pointerId;
    // Replaces the points of an earlier press, so movement is measured from this one.
    s.start = s.current = s.previous = eventData.position;
}

void TouchPad::OnDrag(PointerEventData& eventData) {
    State& s = *state_;
    if (s.held && eventData.pointerId == s.pointerId) s.current = eventData.position;
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
    State& s = *state_;
    if (!s.held || eventData.pointerId != s.pointerId) return;
    s.held = false;
    // Update returns early once held is false, so without this the axes would keep their last
    // values.
    Write(Vector2::zero);
}

void TouchPad::Update() {
    State& s = *state_;
    if (!s.held) return;
    Vector2 v;
    switch (controlStyle) {
        case ControlStyle::Absolute: {
            const RectTransform* rt = rectTransform();
            Vector3 corners[4];
            if (rt) rt->GetWorldCorners(corners);
            // Corners 0 and 2 are opposite, so their mean is the centre: a pad from x 100 to 300
            // has centre 200 and half 100, and a finger at 250 gives 0.5.
            const Vector2 centre = rt ? Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f)
                                      : s.start;
            const Vector2 half = rt ? Vector2((corners[2].x - corners[0].x) * 0.5f, (corners[2].y - corners[0].y) * 0.5f)
                                    : Vector2::one;
            // A pad without width or height gives 0 on that axis instead of dividing by 0.
            v = Vector2(half.x > 0.0f ? Mathf::Clamp((s.current.x - centre.x) / half.x, -1.0f, 1.0f) : 0.0f,
                        half.y > 0.0f ? Mathf::Clamp((s.current.y - centre.y) / half.y, -1.0f, 1.0f) : 0.0f);
            break;
        }
        case ControlStyle::Relative:
            v = (s.current - s.start).normalized();
            break;
        case ControlStyle::Swipe:
            v = (s.current - s.previous).normalized();
            break;
        case ControlStyle::Delta:
            v = s.current - s.previous;
            break;
    }
    // Must follow the switch, because Swipe and Delta need the point from the previous Update.
    s.previous = s.current;
    Write(Vector2(v.x * Xsensitivity, v.y * Ysensitivity));
}

} // namespace platform
