#pragma once
// A trial character for trying the camera's input presets without the hero: each fixed step,
// while the move input is enabled, it picks the input preset that suits the current camera
// mode (RPG, RTS or third person) and walks 0.1 units per step along the camera-relative move
// input.
#include "core/game.h"

namespace game {

class InputManager;

class DummyPlayer : public Behaviour {
    COMPONENT(DummyPlayer)
public:
    static constexpr float StepLength = 0.1f;

    // editor values
    Ref<Camera> cam;                    // the view the move input is relative to (main camera when unset)
    Ref<InputManager> inputManager;     // the scene's input table when unset

    // run-time state: where the last step took it
    Vector3 targetPos;

    // lifecycle
    void Start() override;
    void FixedUpdate() override;
};

} // namespace game
