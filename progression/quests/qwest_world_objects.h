#pragma once
// The quest objects in the city: the start point that begins a quest when the hero walks in,
// the points tasks place for the hero to reach on foot or by vehicle, and the 3D arrow.
#include <memory>

#include "core/game.h"

namespace game {

class BaseTask;
class Qwest;

class QwestStart : public Behaviour {
    COMPONENT(QwestStart)
public:
    std::shared_ptr<game::Qwest> Qwest;   // cleared when the point goes back to the pool

    void OnTriggerEnter(Collider& other) override;
};

class QwestPoint : public Behaviour {
    COMPONENT(QwestPoint)
public:
    BaseTask* Task = nullptr;   // the task that placed it

    void OnTriggerEnter(Collider& other) override;
};

class QwestVehiclePoint : public Behaviour {
    COMPONENT(QwestVehiclePoint)
public:
    BaseTask* Task = nullptr;

    // The radius of its sphere trigger, when it has one.
    void SetRadius(float triggerRadius);
    void OnTriggerEnter(Collider& other) override;
};

// A 3D arrow over the hero toward the marked quest's target.
class DirectionArrow : public Behaviour {
    COMPONENT(DirectionArrow)
public:
    static constexpr float AmpValue = 0.3f;
    Vector3 Shift;
    float AnimSpeed = 0.4f;

    void Start() override;
    void FixedUpdate() override;
    void RefreshShift(const Vector3& offset) { currShift = Shift + offset; }

private:
    float animValue = 0.0f;
    Vector3 currShift;
};

} // namespace game
