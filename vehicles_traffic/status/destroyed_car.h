#pragma once
#include <vector>

#include "core/game.h"

namespace game {

// The wreck a destroyed vehicle leaves: a pooled object that throws its loose wheels off when
// it is laid, and puts itself back together before it returns to its pool.
class DestroyedCar : public Behaviour {
    COMPONENT(DestroyedCar)
public:
    // Where a loose wheel sits on the wreck.
    struct StartedTranform {
        Ref<GameObject> Object;
        Vector3 LocalPosition;
        Quaternion LocalRotation = Quaternion::identity;
    };

    // editor values
    std::vector<Ref<Rigidbody>> LeftWheels;
    std::vector<Ref<Rigidbody>> RightWheels;
    float WheelPushStrength = 10.0f;

    // The wheels' places on the wreck, recorded the first time it is laid.
    std::vector<StartedTranform> startedTranforms;

    // Records the wheels' places the first time, puts back any wheel still loose from an
    // earlier use, and throws the left wheels out to the left and the right ones to the right.
    void Init();
    // After `delay` seconds: the wheels back in their places and the wreck back to its pool.
    void DeInitWithDelay(float delay);
    void AddTranformsInList(const std::vector<Ref<Rigidbody>>& wheels);
    // Each wheel leaves the wreck and is pushed by direction × WheelPushStrength.
    void ApplyForceOnToWheels(const std::vector<Ref<Rigidbody>>& wheels, const Vector3& direction);
    // Every recorded wheel back under the wreck, held there, at its recorded place.
    void PutWheelsBack();

private:
    Routine DeInitLater(float delay);
};

} // namespace game
