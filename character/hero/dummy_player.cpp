/*
 * Moves the object by writing its transform, with no physics or animation in between. A fixed step
 * first gives the input table the preset matching the camera mode, then reads the stick, rejects
 * unusable values and steps along the flattened camera axes. It stops early when move input is
 * disabled.
 */
#include "character/hero/dummy_player.h"

#include <cmath>
#include <variant>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"

namespace game {

namespace {

InputPreset PresetFor(const CameraManager* cameras) {
    const CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    if (!mode) return InputPreset::ThirdPerson;
    switch (mode->ModeType()) {
        case CameraMode::Type::RPG: return InputPreset::RPG;
        case CameraMode::Type::RTS: return InputPreset::RTS;
        default: return InputPreset::ThirdPerson;
    }
}

// The flat unit direction of a camera axis; zero when the axis is vertical.
Vector3 Flat(Vector3 axis) {
    axis.y = 0.0f;
    const float length = axis.magnitude();
    return length > 1e-5f ? axis / length : Vector3::zero;
}

} // namespace

void DummyPlayer::Start() { targetPos = transform()->position(); }

void DummyPlayer::FixedUpdate() {
    InputManager* input = inputManager ? inputManager.get() : InputManager::Instance();
    if (!input) return;
    const InputManager::Input& move = input->GetInput(InputType::Move);
    if (!move.Enabled) return;
    // Set before the Valid test, so the preset follows the camera mode even while the stick gives
    // no value.
    input->SetInputPreset(PresetFor(CameraManager::Instance()));

    if (!move.Valid) return;
    const Vector2* stick = std::get_if<Vector2>(&move.Value);
    if (!stick) return;
    Vector2 value = *stick;
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Debug::LogWarning("DummyPlayer: a move input that is not a finite number is ignored");
        return;
    }
    // A diagonal of (1, 1) is 1.41 long and becomes about (0.71, 0.71), so diagonals are no
    // faster. Shorter values stay, which allows slow walking.
    if (value.magnitude() > 1.0f) value = value.normalized();

    Camera* view = cam ? cam.get() : Camera::main();
    const Transform* axes = view ? view->transform() : transform();
    const Vector3 direction = Flat(axes->forward()) * value.y + Flat(axes->right()) * value.x;
    targetPos = transform()->position() + direction * StepLength;
    transform()->set_position(targetPos);
}

} // namespace game
