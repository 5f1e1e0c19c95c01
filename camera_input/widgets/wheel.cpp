/*
 * Turns dragging around a centre into an accumulated angle, an axis value and the picture's
 * rotation. Start measures the wheel's radius, OnPointerDown uses it to place the centre, and
 * Steer adds the change of touch direction on each event. FixedUpdate rotates the picture and,
 * after release, eases the angle back. The angle outlives the release, so a new grab continues
 * from it.
 */
#include "camera_input/widgets/wheel.h"

namespace game {

void Wheel::OnEnable() {
    *axis_ = std::make_shared<CrossPlatformInputManager::VirtualAxis>(horizontalAxisName);
    CrossPlatformInputManager::RegisterVirtualAxis(*axis_);
    _isSteering = false;
}

void Wheel::OnDisable() {
    if (*axis_) (*axis_)->Remove();
    axis_->reset();
}

float Wheel::ScaleRatio(RectTransform& rect) {
    const Vector3 local = rect.localPosition();
    const Vector3 world = rect.position();
    // The rect is shifted by one world unit on each axis and then put back. Only lengths are
    // compared: under a parent scaled by 2 the local move is half as long, so the ratio is 2.
    rect.set_position(world + Vector3::one);
    const Vector3 change = rect.localPosition() - local;
    rect.set_position(world);
    const float moved = change.magnitude();
    // A transform that does not move in its parent's space has no measurable ratio.
    return moved > 0.0f ? Vector3::one.magnitude() / moved : 1.0f;
}

void Wheel::Start() {
    if (!WheelImage) return;
    wheelTransform = dynamic_cast<RectTransform*>(WheelImage->transform());
    RectTransform* picture = wheelTransform.get();
    if (!picture) return;
    _startPos = _wheelStartPos = picture->position();
    _wheelRadius = picture->rect().height * 0.5f * ScaleRatio(*picture);
}

void Wheel::OnPointerDown(PointerEventData& eventData) {
    const Vector3 touch(eventData.position.x, eventData.position.y, 0.0f);
    // The centre goes one radius from the touch toward the start position, which puts the finger
    // on the rim. With start (0, 0), radius 100 and touch (300, 0), the centre is (200, 0).
    _tempWheelPos = touch - (touch - _startPos).normalized() * _wheelRadius;
    if (RectTransform* picture = wheelTransform.get()) picture->set_position(_tempWheelPos);
    Steer(touch);
}

void Wheel::OnDrag(PointerEventData& eventData) {
    Steer(Vector3(eventData.position.x, eventData.position.y, 0.0f));
}

void Wheel::Steer(const Vector3& touch) {
    const Vector3 u = (touch - _tempWheelPos).normalized();
    // At the centre there is no direction to read an angle from.
    if (u.x == 0.0f && u.y == 0.0f) return;
    // The one-argument arctangent: -90..90, so crossing the vertical jumps by about 180.
    const float b = u.x == 0.0f ? (u.y > 0.0f ? 90.0f : -90.0f) : Mathf::Atan(u.y / u.x) * Mathf::Rad2Deg;
    // The first sample only sets the reference angle, so grabbing the wheel does not turn it.
    if (!_isSteering) {
        _isSteering = true;
        _angleNew = _angleOld = b;
    }
    _angleOld = _angleNew;
    _angleNew = b;
    float delta = b - _angleOld;
    // Going from 89 to -89 reads as -178 for a real turn of 2 degrees. That step is dropped, and
    // the next event measures from -89.
    if (Mathf::Abs(delta) > 90.0f) delta = 0.0f;
    _currWheelAngle = Mathf::Clamp(_currWheelAngle + delta, -MaxMinRotationAngle, MaxMinRotationAngle);
    WriteAxis();
}

void Wheel::OnPointerUp(PointerEventData&) {
    _isSteering = false;
    transform()->set_position(_wheelStartPos);
    if (RectTransform* picture = wheelTransform.get()) picture->set_position(_wheelStartPos);
}

void Wheel::FixedUpdate() {
    if (!_isSteering && _currWheelAngle != 0.0f) {
        // Each step removes a share of the remaining angle, so the return slows near 0: with a
        // step of 0.02 s and smoothness 1, 100 becomes 98.
        _currWheelAngle = Mathf::Lerp(_currWheelAngle, 0.0f, Time::deltaTime * WheelMoveSmoothness);
        WriteAxis();
    }
    // Outside the test above, so the picture also follows the angle while steering.
    if (RectTransform* picture = wheelTransform.get())
        picture->set_rotation(Quaternion::Euler(0.0f, 0.0f, _currWheelAngle));
}

void Wheel::WriteAxis() {
    if (*axis_) (*axis_)->Update(axisValue());
}

float Wheel::axisValue() const { return _currWheelAngle / MaxMinRotationAngle; }

} // namespace game
