/*
 * Turns pointer events on the knob into virtual axis values. OnEnable creates the axes and
 * OnDisable drops them; in between, a press claims the stick for one pointer id, drags from that
 * pointer place the knob, and its release returns it. The rest position, the owner and the axes
 * live in state_ across these calls.
 */
#include "platform/input/joystick.h"

#include "platform/math/mathf.h"
#include "platform/object/transform.h"

namespace platform {

// An axis left out by axesToUse, or a disabled stick, has no axis object here and reads as 0.
float Joystick::horizontal() const { return state_->horizontal ? state_->horizontal->GetValue() : 0.0f; }
float Joystick::vertical() const { return state_->vertical ? state_->vertical->GetValue() : 0.0f; }

void Joystick::OnEnable() {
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
    s.restPosition = transform()->position();
}

void Joystick::OnDisable() {
    State& s = *state_;
    // Once held is cleared, OnPointerUp ignores the release, so a knob caught in mid-drag has to
    // go back here.
    if (s.held) transform()->set_position(s.restPosition);
    s.held = false;
    if (s.horizontal) s.horizontal->Remove();
    if (s.vertical) s.vertical->Remove();
    s.horizontal.reset();
    s.vertical.reset();
}

void Joystick::UpdateVirtualAxes(const Vector3& knob) {
    State& s = *state_;
    // Keeps the division below defined when movementRange is 0 or negative.
    const float range = movementRange > 0.0f ? movementRange : 1.0f;
    if (s.horizontal) s.horizontal->Update((knob.x - s.restPosition.x) / range);
    if (s.vertical) s.vertical->Update((knob.y - s.restPosition.y) / range);
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    State& s = *state_;
    if (s.held) return;   // one finger at a time
    s.held = true;
    s.pointerId = eventData.pointerId;
    s.restPosition = transform()->position();
}

void Joystick::OnDrag(PointerEventData& eventData) {
    State& s = *state_;
    if (!s.held || eventData.pointerId != s.pointerId) return;
    // Starting from rest, not from the knob's present place, keeps offsets from adding up: with
    // rest x 300 and range 100, a pointer at 450 puts the knob at 400 and the axis at 1.
    Vector3 knob = s.restPosition;
    if (s.horizontal)
        knob.x += Mathf::Clamp(eventData.position.x - s.restPosition.x, -movementRange, movementRange);
    if (s.vertical)
        knob.y += Mathf::Clamp(eventData.position.y - s.restPosition.y, -movementRange, movementRange);
    transform()->set_position(knob);
    UpdateVirtualAxes(knob);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    State& s = *state_;
    if (!s.held || eventData.pointerId != s.pointerId) return;
    s.held = false;
    transform()->set_position(s.restPosition);
    UpdateVirtualAxes(s.restPosition);
}

} // namespace platform
