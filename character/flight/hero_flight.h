#pragma once
// Gliding and super flight, steps of the hero's movement. Falling fast with room below turns
// horizontal control into a glide at fixed speeds; while the hero's default move state is
// Fly, gravity is off and the hero flies along the camera's view at two speeds, slides along
// walls it touches, levels out near the ground and rides on water.
#include <vector>

#include "core/game.h"

namespace game {

class AnimationController;

class HeroFlight : public Behaviour {
    COMPONENT(HeroFlight)
public:
    // gliding (editor values)
    float superheroAirSpeed = 5.0f;
    float superheroFastAirSpeed = 10.0f;
    float MinHeightForGlide = 5.0f;

    // super flight (editor values)
    std::vector<Ref<GameObject>> FlyInputs = std::vector<Ref<GameObject>>(2);
    float FlyInputsCD = 1.0f;
    float MaxAngleNearTheGround = 5.0f;
    float SuperFlyDefaultSpeed = 10.0f;
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float FlyRotationLerpMult = 10.0f;

    // run-time state
    float FlyInputsCDstart = -1000.0f;
    float SuperFlySpeed = 10.0f;
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlySprintSpeed = 30.0f;
    Vector3 collisionNormal;
    bool resetNearWalls = false;

    // gliding
    void SetGliding(AnimationController& controller, bool on);
    bool RoomToGlide(const AnimationController& controller) const;

    // super flight
    void SuperFlySwitch(AnimationController& controller);
    void StartSuperFly(AnimationController& controller);
    void StopSuperFly(AnimationController& controller);
    // The flight movement at root motion; `local` is the look point in the hero's frame.
    void Movement(AnimationController& controller, const Vector3& local);
    void ToggleFlyInputs();
    void UpdatePlayerStats(float speedMult);
    void ResetCollisionNormal();
    void SetCollisionInvulStatus(AnimationController& controller, bool on);
    void SetExplosionInvulStatus(AnimationController& controller, bool on);
    // Turns the body to `rotation` with its capsule lying along it (`horizontal`) or upright.
    // A turn or reshape about the feet swings the capsule's middle up to a metre sideways in
    // one step: when the new pose would sink into the scenery it is taken about the capsule's
    // centre instead, and when that is blocked too the body keeps its pose (or, with `always`,
    // takes the new one regardless, for the end of a flight).
    static void TurnBody(AnimationController& c, const Quaternion& rotation, bool horizontal, bool always = false);
    // The same turn keeping the capsule's shape (the rope's pull turns the body to its target).
    static void TurnBody(AnimationController& c, const Quaternion& rotation);

    // lifecycle and physics
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    bool WallLayer(int layer) const;
    // The capsule's lowest point rests on the ground (on the hero's ground layers).
    static bool BodyTouchesGround(const AnimationController& c);
    // How far the capsule's lowest point can still go down before it meets the ground under
    // it, within `look` metres; infinity when no ground is that near.
    static float RoomAboveGround(const AnimationController& c, float look);
    // The height of the capsule's lowest point were the hero turned to `rotation`.
    static float LowestPoint(const AnimationController& c, const Quaternion& rotation);
    // `goal` with its pitch eased toward level as far as the body needs to stay above the ground.
    static Quaternion PitchClearOfGround(const AnimationController& c, const Quaternion& goal);
    AnimationController* Controller() const;
    // Whether the capsule, were the body at `position` turned to `rotation` with that shape,
    // would overlap the scenery (closer than a contact's skin).
    static bool PoseOverlaps(const AnimationController& c, const Vector3& position, const Quaternion& rotation,
                             int direction, const Vector3& center);

    bool grantedCollInvul_ = false;
    bool grantedExpInvul_ = false;
};

} // namespace game
