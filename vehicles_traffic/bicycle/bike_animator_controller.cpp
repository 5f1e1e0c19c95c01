/*
 * Each Update turns the controller's inputs into animator parameters and, the first time the
 * player is seen in the vehicle, starts Seating. That sets isTweaking, LateUpdate then blends the
 * hips and swaps the skeletons, and Seating goes on to the mount animation and finally clears
 * crashed, which Init had set to keep the controls locked.
 */
#include "vehicles_traffic/bicycle/bike_animator_controller.h"

#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/bicycle/bike_controller.h"

namespace game {

void BikeAnimatorController::Init(Animator* bikeAnimator) {
    animator = bikeAnimator;
    tweakingTimer = 0.0f;
    isTweaking = false;
    sit = false;
    bikeController = GetComponent<BikeController>();
    if (bikeController) bikeController->crashed = true;
    playerInteractionsManager = PlayerInteractionsManager::Instance();
    if (animator) animator->set_enabled(true);
}

void BikeAnimatorController::DeInit() {
    // Stops a Seating that is still waiting, which would otherwise go on after the ride and clear
    // crashed.
    StopAllCoroutines();
    if (animator) {
        animator->Rebind();
        animator->set_enabled(false);
    }
    sit = false;
    isTweaking = false;
}

void BikeAnimatorController::SetSteerAnimationState(float value) {
    if (animator) animator->SetFloat("Steer", value);
}
void BikeAnimatorController::SetSpeedAnimationState(float value) {
    if (animator) animator->SetFloat("Speed", value);
}
void BikeAnimatorController::SetDirectionAnimationState(int value) {
    if (animator) animator->SetInteger("Direction", value);
}
void BikeAnimatorController::SetSitAnimationState(bool value) {
    if (animator) animator->SetBool("Sit", value);
}
void BikeAnimatorController::SetEnterAnimationState(bool value) {
    if (animator) animator->SetBool("Enter", value);
}
void BikeAnimatorController::SetReversAnimationState(bool value) {
    if (animator) animator->SetBool("Revers", value);
}

void BikeAnimatorController::Update() {
    BikeController* bike = bikeController.get();
    if (!bike || !bike->IsInitialized) return;
    PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    if (interactions && interactions->inVehicle && !sit) {
        sit = true;
        StartCoroutine(Seating());
    }
    // Maps steering from -1..1 to 0..1, so straight ahead is 0.5.
    SetSteerAnimationState((bike->steerInput + 1.0f) * 0.5f);
    SetDirectionAnimationState(static_cast<int>(bike->MotorInput));
    // A speed of 15 at a top speed of 30 gives 15 * 4 / 30 = 2; the test avoids dividing by a top
    // speed of 0.
    SetSpeedAnimationState(bike->maxSpeed > 0.0f ? bike->Speed * maxAnimatorSpid / bike->maxSpeed : 0.0f);
    SetReversAnimationState(bike->reversing);
}

Routine BikeAnimatorController::Seating() {
    isTweaking = true;
    // Waits out the blend plus about two frames, so that LateUpdate has swapped the skeletons
    // before the mount plays.
    co_await WaitForSeconds(2.0f * Time::deltaTime + tweakingTimeout);
    SetEnterAnimationState(true);
    co_await WaitForSeconds(TimeToSit);
    SetSitAnimationState(true);
    if (BikeController* bike = bikeController.get()) bike->crashed = false;
}

void BikeAnimatorController::LateUpdate() {
    if (!isTweaking) return;
    tweakingTimer += Time::deltaTime;
    PlayerInteractionsManager* interactions = playerInteractionsManager.get();
    if (interactions) PlayerInteractionsManager::TweakingSkeleton(interactions->CharacterHips(), interactions->DriverHips(), tweakingTimer / tweakingTimeout);
    // The swap follows the last blend step and runs once, since clearing isTweaking shuts this
    // method off.
    if (tweakingTimer >= tweakingTimeout) {
        if (interactions) interactions->SwitchSkeletons(true, true);
        isTweaking = false;
    }
}

} // namespace game
