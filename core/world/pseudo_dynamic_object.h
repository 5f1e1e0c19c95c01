#pragma once
#include "core/game.h"

namespace platform {
class Rigidbody;
class Animation;
}

namespace game {

// A prop that costs no physics while untouched: a strong enough hit (or a push by the
// rope, a kick or an explosion) gives it a rigid body, and switching its object off (its
// sector stashed) takes the body away and puts the prop back where it stood.
class PseudoDynamicObject : public Behaviour {
    COMPONENT(PseudoDynamicObject)
public:
    static constexpr float RigidbodyClampSpeedPeriod = 5.0f;   // s of speed clamp per dynamic phase

    // editor values
    int BodyMass = 100;
    float StayImpulse = 1000.0f;   // smallest collision impulse that sets it moving
    float MaxVelocity = 75.0f;     // speed limit while the clamp runs
    bool isAnimated = false;       // plays a legacy animation that stops while it moves
    Ref<Animation> animation;      // not read: the object's own animation component is used
    bool IsDebug = false;          // logs collision impulses

    // lifecycle
    void Awake() override;
    void OnDisable() override;

    // physics
    void OnCollisionEnter(const Collision& collision) override;

    // Makes the prop dynamic if it is not yet, then pushes it: `force` as an impulse and
    // `direction` as an angular impulse.
    void ReplaceOnDynamic(const Vector3& force, const Vector3& direction);

    bool IsDynamic() const { return isDynamic_; }
    Rigidbody* Body() const;

private:
    Routine ClampSpeed(float period);
    void SetAnimationEnabled(bool enabled);

    Vector3 initialPosition_;
    Quaternion initialRotation_;
    Ref<Rigidbody> body_;
    bool isDynamic_ = false;
};

} // namespace game
