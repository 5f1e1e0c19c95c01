/*
 * Feeds mouse input each frame to the current input preset, and does nothing unless that preset is
 * a CustomInput. The input array is reset first, so the reset comes before this frame's values.
 */
#include "camera_input/samples/test_custom_input.h"

#include "camera_input/input/further_inputs.h"
#include "camera_input/input/input_manager.h"

namespace game {

void TestCustomInput::Update() {
    InputManager* manager = InputManager::Instance();
    auto* custom = manager ? dynamic_cast<CustomInput*>(manager->GetInputPresetCurrent()) : nullptr;
    if (!custom) return;
    manager->ResetInputArray();
    custom->OnZoom(Input::mouseScrollDelta().y);
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    if (Input::GetMouseButtonUp(0)) {
        Vector3 point;
        // The release sets the waypoint, and point is used only when the search succeeds.
        if (GameInput::FindWaypointPosition(pointer, point)) custom->OnWaypoint(point);
    }
    if (Input::GetMouseButton(0)) custom->OnPan(pointer);
}

} // namespace game
