/*
 * Takes the hero out of a vehicle, whether he leaves by choice, is thrown out, dies in the seat or
 * must be removed at once. GetOutFromVehicle picks between an ordinary exit and a jump by vehicle
 * type, speed and water, then hands controls, camera and mini map back to walking. Jumps run over
 * several frames in the JumpOut coroutine, while HeroGetsOut places him in a single call. DieInCar
 * and InstantExitVehicle are the entries for death and for leaving without those choices. They
 * share LastDrivableVehicle and the flags inVehicle, sitInVehicle and outFromCar, which must
 * change together.
 */
#include "character/vehicles/player_interactions_manager.h"

#include <algorithm>
#include <string>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls.h"
#include "character/death/player_die_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/vehicle_interaction_helpers.h"
#include "core/pool/pool_manager.h"
#include "core/sound/radio_manager.h"
#include "progression/events/game_event_manager.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

using namespace vehicle_interaction;

// ---- getting out ----

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    // Refuses while the start tween is running or the hero is still being moved to the vehicle.
    // GetOutFromVehicle clears inVehicle near its end, so a second call for the same ride stops
    // here. A missing animation controller does not prevent leaving.
    const AnimationController* animation = Animation();
    return LastDrivableVehicle && !(animation && animation->tweakStart) && inVehicle && !MovePlayerToVehicle;
}

// Puts the hips back under the hero's own skeleton. The exits do this before placing or animating
// him, so that the body moves with him and not with the seat.
void PlayerInteractionsManager::ResetCharacterHipsPlace() { Parent(characterHips.get(), skeletonOfCharacter.get()); }

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    vehicle->SetFakeWheelsActive(false);
    if (hero) {
        Rigidbody* body = vehicle->MainRigidbody();
        // A vehicle without a rigidbody counts as standing still. The magnitude covers every
        // direction, so sliding sideways or falling also counts as speed.
        const float speed = body ? body->velocity().magnitude() : 0.0f;
        // Deep water overrides the vehicle type: no jump is considered, whatever the speed. The
        // last argument is the one the car case fills with its crash flag, so the hero leaves here
        // as he would from a crash.
        if (vehicle->DeepInWater) {
            Parent(hero->transform(), nullptr);
            ResetCharacterHipsPlace();
            if (hero->rootModel) hero->rootModel->SetActive(true);
            GetInOutVehicle(false, false, vehicle, true);
            KeepHeading(hero->transform());
        } else {
            switch (vehicle->GetVehicleType()) {
                case VehicleType::Car:
                    // A speed equal to the threshold already means a jump. A car without an exit
                    // animation takes the ordinary branch at any speed.
                    if (speed >= DropFromSpeedCar && vehicle->HasExitAnimation()) {
                        ResetCharacterHipsPlace();
                        JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, vehicle);
                    } else {
                        VehicleController* controller = vehicle->controller.get();
                        // Asked before StopVehicle, so that stopping the car cannot change the
                        // answer. A car with no controller is treated like one that does not
                        // permit an exit.
                        const bool crash = !controller || !controller->EnabledToExit();
                        if (controller) controller->StopVehicle(true);
                        ResetCharacterHipsPlace();
                        GetInOutVehicle(false, false, vehicle, crash);
                        KeepHeading(hero->transform());
                    }
                    break;
                case VehicleType::Motorbike:
                    ResetCharacterHipsPlace();
                    hero->ResetRotation();
                    // A ragdoll exit takes this branch even at high speed and passes isRaggdol on
                    // as the crash flag. Otherwise the two thresholds give three results: below
                    // DropFromSpeedMoto an ordinary exit, from there a jump that ends on his feet,
                    // and from DropFromSpeedFastMoto a jump that ends as a ragdoll.
                    if (speed < DropFromSpeedMoto || isRaggdol) {
                        vehicle->StopVehicle();
                        GetInOutVehicle(false, false, vehicle, isRaggdol);
                    } else {
                        Parent(hero->transform(), nullptr);
                        JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true, false,
                                           false, vehicle);
                        // With no constraints left, the riderless bike can move and tip over on
                        // every axis.
                        if (body) body->set_constraints(RigidbodyConstraints::None);
                    }
                    break;
                case VehicleType::Bicycle:
                    ResetCharacterHipsPlace();
                    SwitchSkeletons(false, true);
                    GetInOutVehicle(false, false, vehicle, false);
                    break;
                case VehicleType::Tank:
                case VehicleType::Mech:
                    ResetCharacterHipsPlace();
                    if (hero->rootModel) hero->rootModel->SetActive(true);
                    GetInOutVehicle(false, false, vehicle, false);
                    break;
                case VehicleType::Copter: {
                    ResetCharacterHipsPlace();
                    auto* helicopter = dynamic_cast<DrivableHelicopter*>(vehicle);
                    // A copter that is not a DrivableHelicopter is handled as if it stood on the
                    // ground. In the air he jumps without a ragdoll, with the air animation, and
                    // is turned round at the end.
                    if (!helicopter || helicopter->IsGrounded())
                        GetInOutVehicle(false, false, vehicle, false);
                    else
                        JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, vehicle);
                    break;
                }
                default: break;
            }
        }
    }
    // From here on the steps are the same for all types, including those the switch ignores, and
    // they also run when there is no hero.
    if (HasRadio(vehicle)) Radio(false);
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->ResetCameraMode();
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        // In a ragdoll exit the camera target is left alone, because the hero's own transform is
        // not what should be followed then.
        if (!isRaggdol && hero) cameras->SetCameraTarget(hero->transform());
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    vehicle->GetOut();
    ProceedDriverStatus(vehicle, false, 0.0f);
    if (vehicle->IsAbleToEnter()) SwitchInOutVehicleButtons(true, false, true);
    outFromCar = true;
    // Cleared before RefreshQwestArrow, so the arrow is refreshed with the hero already counted as
    // outside.
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
    TurnSkinItemsActive(true, true, true);
    if (hero) hero->ResetRotation();
    Debug::Log(std::string("Hero got out of the ") + VehicleName(vehicle));
}

// Places the hero beside the vehicle with no animation. The offset is added in world axes, not
// turned with the vehicle: a vehicle at (10, 0, 5) and an offset of (2, 0, 0) put him at (12, 0,
// 5). Does nothing without a hero or a vehicle.
void PlayerInteractionsManager::ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    Parent(hero->transform(), nullptr);
    if (AnimationController* animation = Animation(); animation && animation->MainAnimator) animation->MainAnimator->Rebind();
    vehicle->AnimateGetInOut = false;
    hero->set_enabled(true);
    hero->transform()->set_position(vehicle->transform()->position() + offset);
    if (AnimationController* animation = Animation()) {
        // Start and end are called back to back, so whatever they set up and undo is completed
        // although no animation plays between them.
        animation->ExitAnimStart();
        animation->ExitAnimEnd();
    }
}

void PlayerInteractionsManager::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                                   bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                                   DrivableVehicle* vehicle) {
    (void)lookOnVehicleFirst;
    game::Player* hero = Player();
    // A transformer gets neither the jump nor the driver reset, which is why DieInCar sends him
    // through InstantExitVehicle.
    if (!hero || hero->IsTransformer) return;
    StartCoroutine(JumpOut(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish));
    if (vehicle) vehicle->ResetDriver();
}

Routine PlayerInteractionsManager::JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                           bool jumpInAir, bool revertYRotateOnFinish) {
    // Ref is used because the hero or the vehicle may be destroyed during the waits. After each
    // wait the hero is tested again before he is touched.
    Ref<game::Player> hero = Player();
    if (!hero) co_return;
    Ref<DrivableVehicle> vehicle = LastDrivableVehicle;
    // A hero who dies at the wheel may be brought back while this jump still plays.
    const bool diedAtTheWheel = hero->Dead;
    if (AnimationController* animation = Animation()) {
        animation->tweakStart = false;
        animation->set_enabled(true);
        animation->ExitAnimStart();
        if (animation->MainAnimator) animation->MainAnimator->set_enabled(true);
        if (vehicle) animation->GetInOutVehicle(vehicle->GetVehicleType(), false, false, true, true, jumpInAir);
    }
    co_await WaitForFixedUpdate();
    if (!hero) co_return;
    // A dead hero is not moved to the jump point; he stays where he is until the animation time is
    // over.
    if (vehicle && vehicle->VehiclePoints.JumpOutPosition && !hero->Dead)
        hero->transform()->set_position(vehicle->VehiclePoints.JumpOutPosition->position());
    // The camera follows the hero's hips through the jump.
    if (CameraManager* cameras = CameraManager::Instance())
        if (Transform* hips = hero->GetHips()) cameras->SetCameraTarget(hips);
    // Sampled before the long wait, so the ragdoll later gets the speed of the moment of the jump
    // and not that of a vehicle that has since slowed down.
    const Vector3 vehicleVelocity = vehicle && vehicle->MainRigidbody() ? vehicle->MainRigidbody()->velocity() : Vector3::zero;
    co_await WaitForSeconds(animationTimeLength);
    if (!hero) co_return;
    if (diedAtTheWheel && !hero->Dead) co_return;   // resurrected meanwhile: he stands where he was put
    // He stays attached, if he still was, until the animation time has passed; only then do
    // collider, physics and control come back.
    Parent(hero->transform(), nullptr);
    if (hero->collider) hero->collider->set_enabled(true);
    if (hero->rigidbody) hero->rigidbody->set_isKinematic(false);
    hero->set_enabled(true);
    if (hero->CharacterSensor) hero->CharacterSensor->gameObject()->SetActive(true);
    if (AnimationController* animation = Animation()) animation->ExitAnimEnd();
    if (isReplaceOnRagdoll) {
        GameObject* ragdoll = nullptr;
        hero->ReplaceOnRagdoll(canWakeUp, ragdoll, false);
        // The replacement points the camera at the ragdoll's hips; the body flies on with the vehicle.
        Transform* hips = hero->GetRagdollHips();
        // VelocityChange ignores mass, so the vector is added straight to the speed. A vehicle
        // moving at (0, 0, 10) gives (0, 0.2, 30).
        if (Rigidbody* body = hips ? hips->GetComponent<Rigidbody>() : nullptr)
            body->AddForce(vehicleVelocity * 3.0f + Vector3::up * 0.2f, ForceMode::VelocityChange);
    } else if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraTarget(hero->transform());
    }
    if (revertYRotateOnFinish) {
        // He lands facing back the way he flew, and the camera looks that way too.
        hero->transform()->set_rotation(Quaternion::LookRotation(-hero->transform()->forward()));
        CameraManager* cameras = CameraManager::Instance();
        if (Camera* camera = cameras ? cameras->VelmoCamera.get() : nullptr)
            camera->transform()->set_forward(hero->transform()->forward());
    }
    SetTunnellingGuard(*hero, true);
    hero->ResetRotation();
}

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    game::Player* hero = Player();
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
        // Set before OnPlayerDie, so the flag is already true while the death is handled.
        deaths->dieInCar = true;
        deaths->OnPlayerDie();
    }
    if (CameraManager* cameras = CameraManager::Instance(); cameras && cameras->HasCameraMode(CameraMode::Type::Dead))
        cameras->SetMode(CameraMode::Type::Dead, false);
    if (hero && hero->IsTransformer) {
        InstantExitVehicle(false);
        return;
    }
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    // Type and exit animation are read before GetOutFromVehicle runs, so the switch below works
    // from the state in which he died.
    const VehicleType kind = vehicle ? vehicle->GetVehicleType() : VehicleType::None;
    const bool exitAnimation = vehicle && vehicle->HasExitAnimation();
    GetOutFromVehicle(false);
    if (!hero) return;
    switch (kind) {
        case VehicleType::Car:
            ResetCharacterHipsPlace();
            // The first argument is false so that the ragdoll is created as one that cannot wake
            // up. Without an exit animation the length is 0, and the ragdoll follows with no
            // animation time in between.
            JumpOutFromVehicle(false, exitAnimation ? JumpOutFromCarAnimationLenght : 0.0f, true, false, false, false, vehicle);
            break;
        case VehicleType::Bicycle:
            // A cyclist first gets his own skeleton back, then falls through to the ragdoll
            // replacement shared with motorbike and copter.
            SwitchSkeletons(false, true);
            [[fallthrough]];
        case VehicleType::Motorbike:
        case VehicleType::Copter:
            Parent(hero->transform(), nullptr);
            ResetCharacterHipsPlace();
            hero->ReplaceOnRagdoll(false, false);
            break;
        default: break;
    }
}

// Removes the hero whatever the speed or state, without asking IsPossibleGetOut. Returns the
// vehicle he left, or null if there was no hero or no vehicle.
DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool isTransformer) {
    (void)isTransformer;
    game::Player* hero = Player();
    if (!hero) return nullptr;
    Transform* parent = hero->transform()->parent();
    // The vehicle he is actually attached to wins over the remembered one. This must be looked up
    // before he is detached, as his parent is the only link to it.
    DrivableVehicle* vehicle = parent ? parent->GetComponentInParent<DrivableVehicle>() : nullptr;
    if (!vehicle) vehicle = LastDrivableVehicle.get();
    if (!vehicle) {
        // Nothing to leave: make sure the hero is not left seated.
        Parent(hero->transform(), nullptr);
        inVehicle = false;
        sitInVehicle = false;
        return nullptr;
    }
    LastDrivableVehicle = vehicle;
    if (VehicleController* controller = vehicle->controller.get()) controller->StopVehicle(true);
    ResetCharacterHipsPlace();
    Parent(hero->transform(), nullptr);
    GetInOutVehicle(false, false, vehicle, false);
    hero->ResetRotation();
    if (HasRadio(vehicle)) Radio(false);
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
        cameras->SetCameraTarget(hero->transform());
    }
    Controls::SetControlsByType(ControlsType::Character);
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    vehicle->GetOut();
    ProceedDriverStatus(vehicle, false, 0.0f);
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
    return vehicle;
}

// Getting out: controls, collider and sensor back on; a blocked door, a crash or a vehicle
// without an exit animation puts the hero out at once, else the exit animation plays.
void PlayerInteractionsManager::HeroGetsOut(game::Player& hero, bool force, DrivableVehicle* vehicle, bool crash) {
    AnimationController* animation = Animation();
    if (animation) animation->set_enabled(true);
    if (hero.collider) hero.collider->set_enabled(true);
    SetTunnellingGuard(hero, true);
    if (hero.CharacterSensor) hero.CharacterSensor->gameObject()->SetActive(true);
    if (hero.rigidbody && !hero.IsTransformer) hero.rigidbody->set_isKinematic(false);
    if (animation && animation->MainAnimator) animation->MainAnimator->set_enabled(true);
    if (crash || !vehicle->HasExitAnimation()) hero.ShowWeapon();
    Vector3 offset;
    // Fills offset as well as answering. A blocked exit uses it as the displacement from the
    // vehicle; a free one uses it only to decide on which side he gets out.
    const bool blocked = vehicle->IsDoorBlockedOffset(hero.BlockedLayerMask, hero.transform(), offset, false);
    if (blocked || crash || !vehicle->HasExitAnimation()) {
        ForcedOutOfTheVehicle(offset, vehicle);
    } else {
        vehicle->AnimateGetInOut = true;
        const bool onLeft = vehicle->PointOnTheLeft(hero.transform()->position() + offset);
        // A transformer is neither detached nor moved here, just as his rigidbody is left as it
        // was above.
        if (!hero.IsTransformer) {
            Parent(hero.transform(), nullptr);
            hero.transform()->set_position(vehicle->GetExitPosition(onLeft));
        }
        hero.set_enabled(true);
        if (animation) animation->GetInOutVehicle(vehicle->GetVehicleType(), false, force, onLeft, false, false);
    }
    vehicle->ResetDriver();
    hero.CheckReloadOnWakeUp();
    hero.PlayerGetInOutVehicleEvent.Invoke(false);
}

// Sets the same flags as a finished exit and restores the buttons, but does not move the hero or
// touch the vehicle.
void PlayerInteractionsManager::ResetGetInOutButtons() {
    SwitchInOutVehicleButtons(true, false, true);
    sitInVehicle = false;
    outFromCar = true;
    inVehicle = false;
}

// With on false, the hero's skeleton returns to his model, or to his own transform if he has no
// model. With on true, it goes under the same parent as the vehicle's skeleton.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    game::Player* hero = Player();
    if (!hero || !skeletonOfCharacter) return;
    if (!on) {
        Parent(skeletonOfCharacter.get(), hero->rootModel ? hero->rootModel->transform() : hero->transform());
        if (isAnimatorRebind) {
            if (AnimationController* animation = Animation(); animation && animation->MainAnimator)
                animation->MainAnimator->Rebind();
            // Changing the parent can leave an offset from the seat, so the local pose is zeroed
            // to line the skeleton up with the model.
            skeletonOfCharacter->set_localPosition(Vector3::zero);
            skeletonOfCharacter->set_localRotation(Quaternion::identity);
        }
        return;
    }
    if (!skeletonInVehicle) return;
    // Remembered first, because the vehicle's skeleton is moved away below and then put back under
    // this same parent.
    Transform* seatParent = skeletonInVehicle->parent();
    Parent(skeletonOfCharacter.get(), seatParent);
    Parent(skeletonInVehicle.get(), transform());
    Parent(skeletonInVehicle.get(), seatParent);
}

} // namespace game
