/*
 * Turns the touches held by the touch processor into button states, stick and camera axes, and
 * zoom, rotate and pan values. Each GameUpdate advances its control by one frame, and the Draw
 * methods show the state it left. Button, Stick, CameraPanel and Pan claim a starting touch by
 * storing its index in TouchIndex, follow it through TouchAt, and give it up when it ends or is
 * gone; -1 means that none is claimed. Zoom and Rotate claim nothing and read touches 0 and 1
 * directly while TwoFingersInside holds. OnTouchDown and OnTouchUp mark the start and end of a
 * use.
 */
#include "camera_input/touch/touch_controls.h"

#include "platform/gui/gui.h"
#include "platform/ui/texture2d.h"

namespace game::mobile {

namespace {
constexpr const char* TextureFolder = "MobileResources/";

void DrawTextureNamed(const Rect& rect, const std::string& name) {
    // A control with no texture name, or whose texture does not load, draws nothing but still
    // takes touches.
    if (name.empty()) return;
    if (auto texture = Resources::Load<Texture2D>(TextureFolder + name)) GUI::DrawTexture(rect, texture);
}

// Both fingers are down and both started inside the rectangle.
bool TwoFingersInside(const BaseControl& control, const TouchProcessor* processor) {
    if (!processor) return false;
    for (const SimTouch& touch : processor->touches) {
        if (touch.Status == TouchStatus::Invalid || touch.Status == TouchStatus::End) return false;
        // The test uses where the finger started, so a gesture goes on when a finger slides out of
        // the rectangle. FromBottom brings the touch position into the coordinates of ScreenRect.
        if (!control.ScreenRect().Contains(BaseControl::FromBottom(touch.StartPosition))) return false;
    }
    return true;
}
} // namespace

// --- Button ---------------------------------------------------------------------------

ControlData Button::SerializeJSON() const {
    // The base fields come first and this class adds its own to the same data. The keys must match
    // those in DeserializeJSON; the running state, such as State and pressed, is not stored.
    ControlData data = BaseControl::SerializeJSON();
    data["Toggle"] = Box::Of(Toggle);
    data["HoldDrag"] = Box::Of(HoldDrag);
    data["HoldTimeout"] = Box::Of(HoldTimeout);
    data["InvalidateOnDrag"] = Box::Of(InvalidateOnDrag);
    data["TextureDefault"] = Box::Of(TextureDefault);
    data["TexturePressed"] = Box::Of(TexturePressed);
    return data;
}

void Button::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    // The current value goes in as the fallback for each setting.
    Toggle = ReadBool(data, "Toggle", Toggle);
    HoldDrag = ReadBool(data, "HoldDrag", HoldDrag);
    HoldTimeout = ReadFloat(data, "HoldTimeout", HoldTimeout);
    InvalidateOnDrag = ReadBool(data, "InvalidateOnDrag", InvalidateOnDrag);
    TextureDefault = ReadString(data, "TextureDefault", TextureDefault);
    TexturePressed = ReadString(data, "TexturePressed", TexturePressed);
}

// Ends the claim on the touch and leaves endState for others to read until the next GameUpdate. A
// toggle keeps pressed, since only a new press may flip it. OnTouchUp comes last, when the fields
// already show the released button.
void Button::Release(ButtonState endState) {
    State = endState;
    if (!Toggle) pressed = false;
    TouchIndex = -1;
    Operating = false;
    OnTouchUp();
}

// Moves a one-frame state on before looking at touches, so that a Begin or End set further down
// survives until the next call. Done afterwards, the step would turn a new Begin into Pressed
// before anyone could read it.
void Button::GameUpdate() {
    // Begin and End last one frame.
    if (State == ButtonState::Begin) State = ButtonState::Pressed;
    else if (State == ButtonState::End) State = ButtonState::None;

    if (TouchIndex < 0) {
        const int index = FindStartingTouch([&](const SimTouch& touch) { return ContainsTouch(touch.Position); });
        if (index < 0) return;
        TouchIndex = index;
        startTouch = touchProcessor->touches[static_cast<std::size_t>(index)].Position;
        heldFor_ = 0.0f;
        Operating = true;
        // A toggle flips here, on the press, so lifting the finger later must not change pressed.
        pressed = Toggle ? !pressed : true;
        State = ButtonState::Begin;
        OnTouchDown();
        return;
    }
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch || touch->Status == TouchStatus::End) {
        if (Toggle) {
            TouchIndex = -1;
            Operating = false;
            OnTouchUp();
            return;
        }
        // A plain button held longer than HoldTimeout goes straight to None, so readers of End see
        // no click. With the default 0.3, letting go after 0.2 s gives End and after 0.5 s gives
        // None; with HoldDrag both give End.
        Release(!HoldDrag && heldFor_ > HoldTimeout ? ButtonState::None : ButtonState::End);
        return;
    }
    heldFor_ += Time::deltaTime;
    // The limit is on the squared distance, about 3.2 units of travel: an offset of (3, 1) gives
    // 10 and keeps the press, (3, 2) gives 13 and cancels it without an End.
    if (InvalidateOnDrag && (touch->Position - startTouch).sqrMagnitude() > 10.0f) Release(ButtonState::None);
}

// The choice follows pressed and not State, so a toggle that is on keeps its pressed texture
// between touches.
void Button::Draw() { DrawTextureNamed(ScreenRect(), pressed ? TexturePressed : TextureDefault); }

// --- Stick ----------------------------------------------------------------------------

ControlData Stick::SerializeJSON() const {
    ControlData data = BaseControl::SerializeJSON();
    data["CircleSize"] = Box::Of(CircleSize);
    data["HitSize"] = Box::Of(HitSize);
    data["Sensitivity"] = Box::Of(Sensitivity);
    data["MoveControlsCircle"] = Box::Of(MoveControlsCircle);
    data["MoveControlsHit"] = Box::Of(MoveControlsHit);
    return data;
}

void Stick::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    CircleSize = ReadFloat(data, "CircleSize", CircleSize);
    HitSize = ReadFloat(data, "HitSize", HitSize);
    Sensitivity = ReadFloat(data, "Sensitivity", Sensitivity);
    MoveControlsCircle = ReadString(data, "MoveControlsCircle", MoveControlsCircle);
    MoveControlsHit = ReadString(data, "MoveControlsHit", MoveControlsHit);
}

Vector2 Stick::Response(Vector2 v) const {
    if (Sensitivity < 1.0f && v.sqrMagnitude() > 0.0f) {
        // Turn the offset toward straight up by Sensitivity times its angle from up.
        const float angle = Vector2::SignedAngle(Vector2::up, v) * Mathf::Deg2Rad * Sensitivity;
        // The turn keeps the offset's length. With Sensitivity 0.25, an offset 80 degrees from up
        // ends 60 degrees from up; at 1 or more this step is skipped.
        const float c = std::cos(-angle), s = std::sin(-angle);
        v = Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
    }
    // How far the hit image can move before its edge meets the circle's edge: (160 - 32) / 2 = 64
    // with the defaults. A hit image as large as the circle leaves no travel, and the stick then
    // answers zero instead of dividing by zero.
    const float r = CircleSize * 0.5f - HitSize * 0.5f;
    if (!(r > 0.0f)) return Vector2::zero;
    const float size = v.magnitude();
    if (size <= Mathf::Epsilon) return Vector2::zero;
    // Scaling by size / r here and dividing by r below makes the length (size / r) squared. With r
    // = 64, 32 pixels straight up become 16 and then 0.25, and 64 pixels give 1. The clamp works
    // per axis, so an offset of (64, 64) gives (1, 1), which is longer than 1.
    v = v * (size / r);
    return Vector2(std::clamp(v.x, -r, r) / r, std::clamp(v.y, -r, r) / r);
}

// The frame that claims a touch falls through to the lower half, where the offset from downAt_ is
// still zero, so the stick starts at rest wherever the finger lands.
void Stick::GameUpdate() {
    if (!pressed) {
        const int index = FindStartingTouch([&](const SimTouch& touch) { return OnSide(touch.Position); });
        if (index < 0) {
            input = Vector2::zero;
            return;
        }
        pressed = true;
        Operating = true;
        TouchIndex = index;
        downAt_ = touchProcessor->touches[static_cast<std::size_t>(index)].Position;
        OnTouchDown();
    }
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch || touch->Status == TouchStatus::End) {
        pressed = false;
        Operating = false;
        TouchIndex = -1;
        input = Vector2::zero;
        OnTouchUp();
        return;
    }
    input = Response(touch->Position - downAt_);
}

void Stick::Draw() {
    if (!pressed) return;
    const Vector2 centre = FromBottom(downAt_);
    DrawTextureNamed(Rect(centre.x - CircleSize * 0.5f, centre.y - CircleSize * 0.5f, CircleSize, CircleSize),
                     MoveControlsCircle);
    const float r = CircleSize * 0.5f - HitSize * 0.5f;
    // The image shows the response and not the finger: halfway out, it stands at a quarter of the
    // travel. Touch y grows upward and GUI y downward, hence the minus sign.
    const Vector2 hit = centre + Vector2(input.x, -input.y) * r;
    DrawTextureNamed(Rect(hit.x - HitSize * 0.5f, hit.y - HitSize * 0.5f, HitSize, HitSize), MoveControlsHit);
}

// --- CameraPanel ----------------------------------------------------------------------

ControlData CameraPanel::SerializeJSON() const {
    ControlData data = BaseControl::SerializeJSON();
    data["SensitivityX"] = Box::Of(Sensitivity.x);
    data["SensitivityY"] = Box::Of(Sensitivity.y);
    return data;
}

void CameraPanel::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = Vector2(ReadFloat(data, "SensitivityX", Sensitivity.x), ReadFloat(data, "SensitivityY", Sensitivity.y));
}

void CameraPanel::GameUpdate() {
    if (TouchIndex < 0) {
        const int index = FindStartingTouch([&](const SimTouch& touch) { return OnSide(touch.Position); });
        if (index < 0) {
            input = Vector2::zero;
            return;
        }
        TouchIndex = index;
        Operating = true;
        OnTouchDown();
    }
    const SimTouch* touch = TouchAt(TouchIndex);
    if (!touch || touch->Status == TouchStatus::End) {
        TouchIndex = -1;
        Operating = false;
        input = Vector2::zero;
        OnTouchUp();
        return;
    }
    // The motion is scaled before it enters the filter, so the stored samples already contain the
    // Sensitivity of their frame. A resting finger still adds a sample of zero, which lets the
    // filtered value settle.
    cameraFilter.AddSample(Vector2(touch->DeltaPosition.x * Sensitivity.x, touch->DeltaPosition.y * Sensitivity.y));
    input = cameraFilter.GetValue();
}

// --- Zoom -----------------------------------------------------------------------------

ControlData Zoom::SerializeJSON() const {
    ControlData data = BaseControl::SerializeJSON();
    data["Sensitivity"] = Box::Of(Sensitivity);
    data["ReverseZoom"] = Box::Of(ReverseZoom);
    return data;
}

void Zoom::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = ReadFloat(data, "Sensitivity", Sensitivity);
    ReverseZoom = ReadBool(data, "ReverseZoom", ReverseZoom);
}

void Zoom::GameUpdate() {
    if (!TwoFingersInside(*this, touchProcessor)) {
        // Active still tells whether a gesture was running, so OnTouchUp is called once at its end
        // and not in every idle frame.
        if (Active) OnTouchUp();
        Active = false;
        ZoomDelta = 0.0f;
        return;
    }
    const float distance = (touchProcessor->touches[0].Position - touchProcessor->touches[1].Position).magnitude();
    if (!Active) {
        Active = true;
        // The first frame only records the distance; without this, the gap between the fingers
        // would itself count as a zoom step.
        lastDistance = distance;
        ZoomDelta = 0.0f;
        OnTouchDown();
        return;
    }
    // Takes part of the way to the new distance. In a 0.02 s frame the part is 0.2, so going from
    // 100 to 110 gives 102 and a ZoomDelta of -0.02 at Sensitivity 1: spreading the fingers is
    // negative unless ReverseZoom is set.
    const float smoothed = Mathf::Lerp(lastDistance, distance, 10.0f * Time::deltaTime);
    ZoomDelta = (lastDistance - smoothed) * 0.01f * Sensitivity;
    if (ReverseZoom) ZoomDelta = -ZoomDelta;
    // Keeps the smoothed distance, not the measured one, so the rest of the movement is worked off
    // in later frames.
    lastDistance = smoothed;
}

void Zoom::Draw() { GUI::Box(ScreenRect(), GUIContent("Zoom area")); }

// --- Rotate ---------------------------------------------------------------------------

ControlData Rotate::SerializeJSON() const {
    ControlData data = BaseControl::SerializeJSON();
    data["Sensitivity"] = Box::Of(Sensitivity);
    return data;
}

void Rotate::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = ReadFloat(data, "Sensitivity", Sensitivity);
}

void Rotate::GameUpdate() {
    if (!TwoFingersInside(*this, touchProcessor)) {
        if (Active) OnTouchUp();
        Active = false;
        RotateAngle = 0.0f;
        return;
    }
    const Vector2 between = touchProcessor->touches[1].Position - touchProcessor->touches[0].Position;
    if (!Active) {
        Active = true;
        lastVector = between;
        RotateAngle = 0.0f;
        OnTouchDown();
        return;
    }
    // A turn of 3 degrees in one frame gives about 1.05 at Sensitivity 1. RotateAngle then eases
    // toward that, by 0.04 of the gap in a 0.02 s frame, and sinks back toward zero when the
    // fingers stop turning.
    const float change = Vector2::SignedAngle(lastVector, between) * Mathf::Deg2Rad * 20.0f * Sensitivity;
    RotateAngle = Mathf::Lerp(RotateAngle, change, 2.0f * Time::deltaTime);
    lastVector = between;
}

void Rotate::Draw() { GUI::Box(ScreenRect(), GUIContent("Rotate area")); }

// --- Pan ------------------------------------------------------------------------------

ControlData Pan::SerializeJSON() const {
    ControlData data = BaseControl::SerializeJSON();
    data["Sensitivity"] = Box::Of(Sensitivity);
    data["DoublePan"] = Box::Of(DoublePan);
    return data;
}

void Pan::DeserializeJSON(const ControlData& data) {
    BaseControl::DeserializeJSON(data);
    Sensitivity = ReadFloat(data, "Sensitivity", Sensitivity);
    DoublePan = ReadBool(data, "DoublePan", DoublePan);
}

void Pan::GameUpdate() {
    // Operations fall by one every 0.1 s, rise by one per operating frame (at most 20).
    decay_ += Time::deltaTime;
    // A loop, so that a long frame catches up: 0.25 s takes off two and carries 0.05 s over.
    while (decay_ >= 0.1f) {
        decay_ -= 0.1f;
        if (Operations > 0) --Operations;
    }
    negTimeout = std::max(0.0f, negTimeout - Time::deltaTime);

    if (TouchIndex < 0) {
        const int index = FindStartingTouch([&](const SimTouch& touch) { return ContainsTouch(touch.Position); });
        if (index < 0) {
            Active = false;
            return;
        }
        TouchIndex = index;
        start0 = touchProcessor->touches[static_cast<std::size_t>(index)].Position;
        OnTouchDown();
    }
    const SimTouch* first = TouchAt(TouchIndex);
    if (!first || first->Status == TouchStatus::End) {
        TouchIndex = -1;
        Active = false;
        Operating = false;
        offset = Vector2::zero;
        OnTouchUp();
        return;
    }
    // The two touches have indices 0 and 1, so this is the finger that was not claimed. It may
    // come and go without ending the pan; only the claimed finger does that.
    const SimTouch* second = TouchAt(1 - TouchIndex);
    if (second && second->Status == TouchStatus::End) second = nullptr;
    offset = Vector2::zero;
    if (second) {
        if (DoublePan) {
            const Vector2 a = first->DeltaPosition, b = second->DeltaPosition;
            // Both fingers must have moved, so one resting finger does not count as a pinch. A dot
            // product below 0.8 means directions more than about 37 degrees apart.
            if (a.sqrMagnitude() > 0.0f && b.sqrMagnitude() > 0.0f && Vector2::Dot(a.normalized(), b.normalized()) < 0.8f) {
                // Fingers moving apart or crossing are a pinch, not a pan.
                start0 = first->Position;
                start1 = second->Position;
                // Panning pauses for one second, and each further pinching frame starts that
                // second again.
                negTimeout = 1.0f;
            }
        }
        // Half the way to the second finger, which makes PanPosition the midpoint: fingers at
        // (100, 100) and (200, 100) give (150, 100) at Sensitivity 1.
        offset = (second->Position - first->Position) * 0.5f;
    }
    Active = negTimeout <= 0.0f;
    Operating = Active;
    // During the pause PanPosition keeps its last value and Operations can only fall.
    if (!Active) return;
    PanPosition = (first->Position + offset) * Sensitivity;
    Operations = std::min(20, Operations + 1);
}

void Pan::Draw() { GUI::Box(ScreenRect(), GUIContent("Pan area")); }

} // namespace game::mobile
