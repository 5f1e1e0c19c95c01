/*
 * Fills the input table for one frame by polling named axes and buttons, so its readers deal in
 * actions instead of device names. The view has two sources in order of precedence, the stick and
 * then the mouse, while movement passes through a filter and the buttons go straight to their
 * slots. Pan, Zoom, Die and WaypointPos are not written here.
 */
#include "camera_input/input/third_person_input.h"

#include "camera_input/controls/controls.h"
#include "camera_input/utils/cursor_locking.h"

namespace game {

void ThirdPersonInput::UpdateInput(Table& inputs) {
    const Vector2 rotate(Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName));
    // The stick is written even at zero, so the slot is filled when the mouse does not take over.
    SetInput(inputs, InputType::Rotate, rotate);
    // A stick exactly at rest hands the view to the mouse while the cursor is locked.
    if (rotate.sqrMagnitude() < Mathf::Epsilon && utils::CursorLocking::IsLocked)
        SetInput(inputs, InputType::Rotate, Vector2(Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)));

    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));

    // The sample goes in before the value is read, so Move takes this frame's stick into account;
    // a second call within a frame would add it twice.
    padFilter.AddSample(Vector2(Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)));
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    SetInput(inputs, InputType::Aim, Controls::GetButton(AimName));
    SetInput(inputs, InputType::Fire, Controls::GetButton(FireName));
    SetInput(inputs, InputType::Crouch, Controls::GetButton(CrouchName));
    SetInput(inputs, InputType::Walk, Controls::GetButton(WalkName));
    SetInput(inputs, InputType::Jump, Controls::GetButton(JumpName));
    SetInput(inputs, InputType::Sprint, Controls::GetButton(SprintName));
    SetInput(inputs, InputType::MeleeArm, Controls::GetButton(JabName));
    SetInput(inputs, InputType::MeleeFoot, Controls::GetButton(CrossName));
    SetInput(inputs, InputType::ShootRope, Controls::GetButton(ShootRopeName));
    SetInput(inputs, InputType::Fly, Controls::GetButton(FlyName));
    SetInput(inputs, InputType::Action, Controls::GetButton(ActionName));
}

} // namespace game
