#pragma once
#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class MotorcycleFakeWheelController;

// Sits on a wheel: shows the visual wheel at the collider's pose every frame, and lets the
// collider's radius grow by up to half while the wheel is in the air (so that a car landing
// on an edge catches it) and shrink back on the ground, ten times a second.
class SimpleWheelController : public Behaviour {
    COMPONENT(SimpleWheelController)
public:
    static constexpr float SlowUpdatePeriod = 0.1f;
    static constexpr float MaxRadiusFactor = 1.5f;

    SimpleWheelController() = default;
    SimpleWheelController(const SimpleWheelController& other);

    // editor values
    Ref<WheelCollider> Wheel;        // on this object when unset
    Ref<Transform> WheelModel;       // the object's first child when unset
    Ref<Transform> WheelPoint;       // two-wheelers: the visual wheel keeps its x and z
    bool IsBikeWheel = false;
    Ref<Transform> FakeWheelModel;
    Ref<MotorcycleFakeWheelController> motorcycleFakeWheelController;

    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;

    // Puts the collider's start radius back.
    void ResetWheelCollider();

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void SlowUpdate();
    SlowUpdateProc slowUpdate;
};

} // namespace game
