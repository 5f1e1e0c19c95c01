/*
 * Turns raw readings from InputWrapper and Input into the slots of the input table, one preset per
 * control style. In the per-frame presets each UpdateInput feeds its filters and then calls
 * SetInput for what it read. A later write to the same slot replaces an earlier one, so the order
 * of the calls sets which device wins. Slots left unwritten stay invalid for the frame when the
 * manager has cleared the table before. CustomInput works the other way round: events write single
 * slots directly and the values persist.
 */
#include "camera_input/input/further_inputs.h"

#include "camera_input/input/input_wrapper.h"
#include "camera_input/utils/cursor_locking.h"

namespace game {

namespace input_reads {

bool NonZero(float value) { return std::fabs(value) > Mathf::Epsilon; }
bool NonZero(const Vector2& value) { return value.magnitude() > Mathf::Epsilon; }

Vector2 Pointer() {
    const Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}

// The sign of the enum value gives the turning sense and its name the axis. The result goes into x
// even for the vertical directions: Vertical_D (-2) with "Mouse Y" at 0.3 gives (-0.3, 0).
Vector2 RotatePan(MousePanRotDirection direction) {
    if (!InputWrapper::GetButton("RotatePan")) return Vector2::zero;
    const int sign = static_cast<int>(direction) > 0 ? 1 : -1;
    const bool horizontal = direction == MousePanRotDirection::Horizontal_R || direction == MousePanRotDirection::Horizontal_L;
    const float value = InputWrapper::GetAxis(horizontal ? "Mouse X" : "Mouse Y");
    return Vector2(static_cast<float>(sign) * value, 0.0f);
}

float WheelOrZoomKeys() {
    const float wheel = InputWrapper::GetAxis("Mouse ScrollWheel");
    // The wheel wins over the keys. Otherwise "ZoomIn" at 1 and "ZoomOut" at 0.5 give 0.1 - 0.05 =
    // 0.05, and equal values cancel out.
    if (NonZero(wheel)) return wheel;
    const float keys = 0.1f * InputWrapper::GetAxis("ZoomIn") - 0.1f * InputWrapper::GetAxis("ZoomOut");
    return NonZero(keys) ? keys : 0.0f;
}

} // namespace input_reads

using namespace input_reads;

namespace {
Vector2 RightStick() { return Vector2(InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R")); }
Vector2 LeftStick() { return Vector2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")); }

// Desktop rotation shared by the role-playing and strategy presets: the right stick, else the
// rotate keys (left positive).
void ReadStickOrRotateKeys(GameInput::Table& inputs) {
    if (NonZero(RightStick())) {
        GameInput::SetInput(inputs, InputType::Rotate, RightStick());
        return;
    }
    // Both keys held cancel to zero. The slot is then left alone, so a turn written earlier in the
    // frame, such as that of RotatePan, stands.
    const float keys = (InputWrapper::GetButton("RotateLeft") ? 1.0f : 0.0f) -
                       (InputWrapper::GetButton("RotateRight") ? 1.0f : 0.0f);
    if (NonZero(keys)) GameInput::SetInput(inputs, InputType::Rotate, Vector2(keys, 0.0f));
}

// The host's pinch zoom and two-finger turn on mobile, shared by the same presets.
void ReadHostZoomAndTurn(GameInput::Table& inputs) {
    const float hostZoom = InputWrapper::GetZoom("Zoom");
    if (NonZero(hostZoom)) GameInput::SetInput(inputs, InputType::Zoom, hostZoom);
    const float turn = InputWrapper::GetRotation("Rotate");
    if (NonZero(turn)) GameInput::SetInput(inputs, InputType::Rotate, Vector2(turn, 0.0f));
}
} // namespace

void FPSInput::UpdateInput(Table& inputs) {
    const Vector2 rotate = RightStick();
    SetInput(inputs, InputType::Rotate, rotate);
    // The mouse replaces the stick only while the stick rests and the cursor is locked; moving a
    // free pointer does not turn the view.
    if (rotate.sqrMagnitude() < Mathf::Epsilon && utils::CursorLocking::IsLocked)
        SetInput(inputs, InputType::Rotate, Vector2(InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")));
    // Fed every frame, also with the stick at rest, so movement fades out instead of stopping
    // dead. After a long full push the first zero sample still leaves about 0.6.
    padFilter.AddSample(LeftStick());
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    // The axis test lets an analogue trigger count as pressed beyond half its travel, next to the
    // plain button.
    SetInput(inputs, InputType::Aim, AlwaysAim || InputWrapper::GetAxis("Aim") > 0.5f || InputWrapper::GetButton("Aim"));
    SetInput(inputs, InputType::Fire, InputWrapper::GetAxis("Fire") > 0.5f || InputWrapper::GetButton("Fire"));
    SetInput(inputs, InputType::Crouch, Input::GetKey(KeyCode::C) || InputWrapper::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, InputWrapper::GetButton("Walk"));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, InputWrapper::GetButton("Sprint"));
}

void OrbitInput::UpdateInput(Table& inputs) {
    // Time since the last press of mouse button 2, compared below to detect a double click.
    doubleClickTimeout += Time::deltaTime;
    // Sampled even while "Pan" is not held, so the smoothed position is already up to date when a
    // drag begins.
    mouseFilter.AddSample(Pointer());
    if (InputWrapper::Mobile) {
        const Vector2 pan = InputWrapper::GetPan("Pan");
        // A pan takes the whole frame on touch: zoom and turn are read only when there is none.
        if (NonZero(pan)) {
            SetInput(inputs, InputType::Pan, pan);
        } else {
            const float zoom = InputWrapper::GetZoom("Zoom");
            if (NonZero(zoom)) SetInput(inputs, InputType::Zoom, zoom);
            const float turn = InputWrapper::GetRotation("Rotate");
            if (NonZero(turn)) SetInput(inputs, InputType::Rotate, Vector2(turn, 0.0f));
            else if (NonZero(RightStick())) SetInput(inputs, InputType::Rotate, RightStick());
        }
    } else {
        if (InputWrapper::GetButton("Pan"))
            SetInput(inputs, InputType::Pan, InputManager::Instance()->FilterInput ? mouseFilter.GetValue() : Pointer());
        const float wheel = InputWrapper::GetAxis("Mouse ScrollWheel");
        if (NonZero(wheel)) SetInput(inputs, InputType::Zoom, wheel);
        if (NonZero(RightStick())) SetInput(inputs, InputType::Rotate, RightStick());
        // Comes after the stick so that a drag with button 1 wins, even in a frame where the mouse
        // does not move.
        if (Input::GetMouseButton(1))
            SetInput(inputs, InputType::Rotate, Vector2(InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")));
        bool reset = Input::GetKey(KeyCode::R);
        if (Input::GetMouseButtonDown(2)) {
            // The elapsed time is tested before it is set back to zero; in the other order every
            // press would look like a double click.
            if (doubleClickTimeout < InputManager::DoubleClickTimeout) reset = true;
            doubleClickTimeout = 0.0f;
        }
        SetInput(inputs, InputType::Reset, reset);
    }
    padFilter.AddSample(LeftStick());
    SetInput(inputs, InputType::Move, padFilter.GetValue());
}

void RPGInput::UpdateInput(Table& inputs) {
    doubleClickTimeout += Time::deltaTime;
    mouseFilter.AddSample(Pointer());
    // Written first, so the stick, the rotate keys or the host's turn read below can replace it.
    if (InputWrapper::GetButton("RotatePan")) SetInput(inputs, InputType::Rotate, RotatePan(MouseRotateDirection));
    if (const float zoom = WheelOrZoomKeys(); NonZero(zoom)) SetInput(inputs, InputType::Zoom, zoom);
    if (!InputWrapper::Mobile) ReadStickOrRotateKeys(inputs);
    else ReadHostZoomAndTurn(inputs);
    SetInput(inputs, InputType::Reset, Input::GetKey(KeyCode::R));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (MoveOption == MoveMethod::Waypoint) {
        Vector3 point;
        // The button is tested first, so the ray is cast only while "Waypoint" is held. In this
        // mode the Move slot is not written.
        if (InputWrapper::GetButton("Waypoint") && FindWaypointPosition(Pointer(), point))
            SetInput(inputs, InputType::WaypointPos, point);
    } else {
        padFilter.AddSample(LeftStick());
        SetInput(inputs, InputType::Move, padFilter.GetValue());
    }
}

void RTSInput::UpdateInput(Table& inputs) {
    doubleClickTimeout += Time::deltaTime;
    Vector2 pointer = Pointer();
    if (InputWrapper::Mobile && Input::touchCount() > 0) pointer = Input::GetTouch(0).position;
    mouseFilter.AddSample(pointer);
    // From here on pointer is the smoothed position if filtering is on, and both the pan and the
    // waypoint ray use it.
    if (InputManager::Instance()->FilterInput) pointer = mouseFilter.GetValue();

    if (InputWrapper::GetButton("RotatePan")) SetInput(inputs, InputType::Rotate, RotatePan(MouseRotateDirection));
    if (const float zoom = WheelOrZoomKeys(); NonZero(zoom)) SetInput(inputs, InputType::Zoom, zoom);
    if (!InputWrapper::Mobile) {
        if (InputWrapper::GetButton("Pan")) {
            panTimeout += Time::deltaTime;
            // Reports the pan only once the button has been held for more than 0.01 s. With frames
            // of 0.004 s the sum goes 0.004, 0.008, 0.012, so the third frame is the first to pan.
            if (panTimeout > 0.01f) SetInput(inputs, InputType::Pan, pointer);
        } else {
            panTimeout = 0.0f;
        }
        ReadStickOrRotateKeys(inputs);
    } else {
        const Vector2 pan = InputWrapper::GetPan("Pan");
        if (NonZero(pan)) {
            SetInput(inputs, InputType::Pan, pan);
        } else {
            ReadHostZoomAndTurn(inputs);
        }
    }
    SetInput(inputs, InputType::Reset, Input::GetKey(KeyCode::R));
    padFilter.AddSample(LeftStick());
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    Vector3 point;
    // Reacts to the release, so a click gives one waypoint rather than one per frame.
    if (InputWrapper::GetButtonUp("Waypoint") && FindWaypointPosition(pointer, point))
        SetInput(inputs, InputType::WaypointPos, point);
}

void CustomInput::Awake() {
    GameInput::Awake();
    // Must follow the base Awake, which turns the flag on again; left on, the manager would
    // invalidate the event values each frame.
    set_ResetInputArray(false);   // values stay until overwritten
}

void CustomInput::Write(InputType type, const InputManager::Value& value) {
    InputManager* manager = InputManager::Instance();
    if (!manager) return;
    InputManager::Input& slot = manager->GetInput(type);
    slot.Value = value;
    slot.Valid = true;
}

// The argument is not used; the point comes from a ray through the current pointer position.
void CustomInput::OnWaypoint(const Vector3&) {
    Vector3 point;
    if (FindWaypointPosition(input_reads::Pointer(), point)) Write(InputType::WaypointPos, point);
}

} // namespace game
