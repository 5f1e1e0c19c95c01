#pragma once
#include "core/game.h"

namespace game {

class BikeController;
class PlayerInteractionsManager;

// Drives the bicycle's animator from its controller (steer, speed, pedalling direction,
// reverse) and seats the hero: it blends his hips onto the bike's rider rig for 0.3 s, swaps
// his skeleton onto it, plays the mount and unlocks the pedals once seated.
class BikeAnimatorController : public Behaviour {
    COMPONENT(BikeAnimatorController)
public:
    static constexpr float maxAnimatorSpid = 4.0f;
    static constexpr float tweakingTimeout = 0.3f;

    // editor values
    float TimeToSit = 0.5f;

    // run-time state
    bool sit = false;
    Ref<Animator> animator;
    Ref<game::BikeController> bikeController;
    Ref<PlayerInteractionsManager> playerInteractionsManager;
    bool isTweaking = false;
    float tweakingTimer = 0.0f;

    // Locks the pedals until seated and switches the bike's animator on.
    void Init(Animator* bikeAnimator);
    // Rebinds and switches the animator off; the next ride seats the hero again.
    void DeInit();

    void SetSteerAnimationState(float value);
    void SetSpeedAnimationState(float value);
    void SetDirectionAnimationState(int value);
    void SetSitAnimationState(bool value);
    void SetEnterAnimationState(bool value);
    void SetReversAnimationState(bool value);

    void Update() override;
    void LateUpdate() override;

private:
    Routine Seating();
};

} // namespace game
