/*
 * Turns one finger's touch into two virtual axis values and moves the knob and ring to match.
 * OnPointerDown stores the finger's id and starting point, Update follows that id and writes the
 * axes, and ResetJoyPad ends the drag on release, focus change or disabling. SetUp has to run
 * before a reset, because it records the rest positions that a reset returns to.
 */
#include "camera_input/widgets/joy_pad.h"

#include <cmath>

namespace game {

namespace {

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

} // namespace

// Each half runs only until its transform is found, so repeated calls are harmless and a dragged
// position never replaces the recorded rest position.
void JoyPad::SetUp() {
    if (!thumbTransform && Thumb) {
        thumbTransform = Thumb->transform();
        thumbRectTransform = dynamic_cast<RectTransform*>(Thumb->transform());
        if (RectTransform* rect = thumbRectTransform.get()) thumbStartPosition = rect->anchoredPosition3D();
    }
    if (!baseTransform && Base) {
        baseTransform = Base->transform();
        baseRectTransform = dynamic_cast<RectTransform*>(Base->transform());
        if (RectTransform* rect = baseRectTransform.get()) baseStartPosition = rect->anchoredPosition3D();
    }
}

void JoyPad::Awake() { SetUp(); }

void JoyPad::OnEnable() {
    using Registry = CrossPlatformInputManager;
    useX = AxesToUse == AxisOption::Both || AxesToUse == AxisOption::OnlyHorizontal;
    useY = AxesToUse == AxisOption::Both || AxesToUse == AxisOption::OnlyVertical;
    if (useX) {
        axes_->horizontal = std::make_shared<Registry::VirtualAxis>(HorizontalAxisName);
        Registry::RegisterVirtualAxis(axes_->horizontal);
    }
    if (useY) {
        axes_->vertical = std::make_shared<Registry::VirtualAxis>(VerticalAxisName);
        Registry::RegisterVirtualAxis(axes_->vertical);
    }
    // Measured on enabling only; a later change of screen size counts from the next enabling. The
    // Look style divides by it.
    maxScreenSide = static_cast<float>(Screen::width > Screen::height ? Screen::width : Screen::height);
}

void JoyPad::Start() {
    // All zeros means no origin has been set yet. The test matters because
    // LookControlsSwitcher::Start also calls this method, and a touch may already have set the
    // origin.
    if (onDownPosition.x == 0.0f && onDownPosition.y == 0.0f && onDownPosition.z == 0.0f)
        if (Transform* thumb = thumbTransform.get()) onDownPosition = previousTouchPos = thumb->position();
}

void JoyPad::OnDisable() {
    // The reset comes first because it writes 0 through the axes, which are released just below.
    ResetJoyPad();
    if (axes_->horizontal) axes_->horizontal->Remove();
    if (axes_->vertical) axes_->vertical->Remove();
    axes_->horizontal.reset();
    axes_->vertical.reset();
}

void JoyPad::OnPointerDown(PointerEventData& eventData) {
    const Vector3 touch(eventData.position.x, eventData.position.y, 0.0f);
    if (Transform* thumb = thumbTransform.get()) thumb->set_position(touch);
    if (Transform* ring = baseTransform.get()) ring->set_position(touch);
    dragging = true;
    id = eventData.pointerId;
    // Absolute keeps the origin taken in Start, so its direction is measured from the knob's place
    // at that time. The other styles measure from the touch itself, so a finger that has not moved
    // gives zero.
    if (PadControlStyle != ControlStyle::Absolute) onDownPosition = previousTouchPos = touch;
}

void JoyPad::OnPointerUp(PointerEventData&) { ResetJoyPad(); }

void JoyPad::ResetJoyPad() {
    if (RectTransform* thumb = thumbRectTransform.get()) thumb->set_anchoredPosition3D(thumbStartPosition);
    if (RectTransform* ring = baseRectTransform.get()) ring->set_anchoredPosition3D(baseStartPosition);
    id = -1;
    dragging = false;
    WriteAxes(Vector3::zero);
}

void JoyPad::ResetJoypadPosition() {
    SetUp();
    if (RectTransform* thumb = thumbRectTransform.get()) thumb->set_anchoredPosition3D(thumbStartPosition);
}

float JoyPad::ClampTwoSided(float subject, float maxVal, float minLimit) {
    // Written as a negated condition so that a NaN argument for either limit also ends in 0. The
    // bound below 1 keeps the divisor above zero.
    if (!(minLimit >= 0.0f && minLimit < 1.0f && maxVal > 0.0f)) return 0.0f;
    const float sign = Sign(subject);
    // The sign is taken off, the dead zone subtracted and the rest stretched to full range. For
    // -60 with maxVal 100 and minLimit 0.2: 60 - 20 = 40, divided by 0.8 is 50, so the result is
    // -50.
    return sign * Mathf::Clamp(sign * subject - maxVal * minLimit, 0.0f, (1.0f - minLimit) * maxVal) / (1.0f - minLimit);
}

Vector3 JoyPad::GetJoyValue(const Vector3& localThumbPos) const {
    const auto range = static_cast<float>(MovementRange);
    return Vector3(ClampTwoSided(localThumbPos.x, range, JoySensitivityLimit) / range,
                   ClampTwoSided(localThumbPos.y, range, JoySensitivityLimit) / range, 0.0f);
}

void JoyPad::WriteAxes(const Vector3& value) {
    if (useX && axes_->horizontal) axes_->horizontal->Update(value.x);
    if (useY && axes_->vertical) axes_->vertical->Update(value.y);
}

float JoyPad::horizontal() const { return axes_->horizontal ? axes_->horizontal->GetValue() : 0.0f; }
float JoyPad::vertical() const { return axes_->vertical ? axes_->vertical->GetValue() : 0.0f; }

void JoyPad::Update() {
    if (!dragging || !(UseJoy || UsePad)) return;
    Transform* thumb = thumbTransform.get();
    Transform* ring = baseTransform.get();
    if (!thumb || !ring) return;

    // The finger followed is found by its id, wherever it sits in the touch list.
    Vector3 p = Vector3::zero;
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == id) {
            p = Vector3(touch.position.x, touch.position.y, 0.0f);
            break;
        }

    const Vector3 ringPosition = ring->position();
    // An axis not in use takes the ring's coordinate, so the knob cannot leave the ring along it.
    thumb->set_position(Vector3(useX ? p.x : ringPosition.x, useY ? p.y : ringPosition.y, 0.0f));

    // Taken before the ring is dragged along, so it can be longer than the range; GetJoyValue
    // limits it per axis.
    const Vector3 d = thumb->localPosition() - ring->localPosition();
    const float range = static_cast<float>(MovementRange);
    // The ring is pulled only as far as needed to be within range of the knob. With range 100 and
    // the knob 150 to the right, the ring lands 100 left of the knob, a move of 50.
    const Vector3 q = thumb->localPosition() + Vector3::ClampMagnitude(-d, range);
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    // Keeps the ring a full range away from the screen edges. Local x is held negative: width 1920
    // and range 100 allow -1820 to -100, while y runs upward from 100. This fits a parent whose
    // origin is the lower right corner.
    ring->set_localPosition(Vector3(-Mathf::Clamp(-q.x, range, width - range), Mathf::Clamp(q.y, range, height - range), q.z));

    if (UsePad) {
        Vector3 v;
        // Absolute, Relative and Swipe give a direction of length 1, however far the finger moved.
        // Look keeps the distance as a share of the longer screen side: 192 pixels of 1920 give
        // 0.1.
        switch (PadControlStyle) {
            case ControlStyle::Absolute:
            case ControlStyle::Relative: v = (p - onDownPosition).normalized(); break;
            case ControlStyle::Swipe:
                onDownPosition = previousTouchPos;
                v = (p - previousTouchPos).normalized();
                break;
            case ControlStyle::Look:
                onDownPosition = previousTouchPos;
                v = (p - previousTouchPos) / maxScreenSide;
                break;
        }
        pointerDelta = v;
        // Stored after the switch, which still needs the previous frame's position.
        previousTouchPos = p;
    }
    const bool resting = pointerDelta.x == 0.0f && pointerDelta.y == 0.0f && pointerDelta.z == 0.0f;
    // With the pad on, pointerDelta was just computed, so zero means the finger rests. With the
    // pad off it still holds last frame's deflection, so it has to be replaced without that test.
    if (UseJoy && (!UsePad || resting)) pointerDelta = GetJoyValue(d) * JoySensitivity;
    WriteAxes(pointerDelta * Multipler);
}

} // namespace game
