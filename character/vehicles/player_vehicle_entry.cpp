/*
 * Brings the hero into the vehicle held in LastDrivableVehicle. GetIntoVehicle readies the vehicle
 * and starts a walk, and MoveToCarStep advances it until the door is reached or the walk is cut
 * short. InteractionWithVehicle then starts the vehicle, attaches the hero and switches off his
 * own control. After that Update draws him to the entry point, and LateUpdate blends his bones
 * onto the seat's sample skeleton while tweakStart is set. InstantEnterVehicle leaves out the
 * walk, and both ways finish in EnteredVehicle, which sets inVehicle.
 */
#include "character/vehicles/player_interactions_manager.h"

#include <algorithm>
#include <string>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls.h"
#include "character/death/player_die_manager.h"
#include "character/abilities/super_kick.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/vehicle_interaction_helpers.h"
#include "combat/weapons/weapon_controller.h"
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
#include "vehicles_traffic/wheels/simple_wheel_controller.h"

namespace game {

using namespace vehicle_interaction;

// ---- getting in ----

void PlayerInteractionsManager::GetIntoVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    AnimationController* animation = Animation();
    // MovePlayerToVehicle stays set until Update has brought the hero to the entry point, so a new
    // request is refused during that pull as well as when he is already inside.
    if (!vehicle || !hero || inVehicle || MovePlayerToVehicle || !vehicle->IsAbleToEnter()) return;
    if (animation && (animation->tweakStart || !animation->AnimOnGround)) return;
    if (SuperKick::isInKickState) return;   // not in the middle of a super kick
    if (Transform* rig = FindDeep(hero->transform(), "metarig")) skeletonOfCharacter = rig;
    // Per kind: stand the vehicle up where it needs it, and choose the door and how long the
    // seat alignment may take (a helicopter keeps the time-out of the vehicle before it).
    int door = 0;
    float seatTimeOut = tweakTimeOut;
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            seatTimeOut = CarTweakingTime;
            break;
        case VehicleType::Motorbike: {
            // A bike lying on its side is lifted and stood upright on its heading first.
            Transform* t = vehicle->transform();
            // The dot product is the cosine of the tilt: 1 when upright, 0 when flat on its side.
            // At 0.2 or less, a lean of about 78 degrees or more, the bike is raised one unit so
            // that turning it upright does not press it into the ground.
            if (Vector3::Dot(t->up(), Vector3::up) <= 0.2f) t->set_position(t->position() + Vector3::up);
            for (SimpleWheelController* wheel : vehicle->GetComponentsInChildren<SimpleWheelController>(true))
                wheel->ResetWheelCollider();
            // Looking at a point straight ahead keeps the heading and pitch but takes the world's
            // up as the upper side, which removes the roll.
            t->LookAt(t->position() + t->forward() * 2.0f);
            if (Rigidbody* body = vehicle->MainRigidbody()) {
                // The roll lock is added to the constraints already set, and keeps the bike from
                // tipping over again while the hero walks to it.
                body->set_constraints(body->constraints() | RigidbodyConstraints::FreezeRotationZ);
                body->set_velocity(Vector3::zero);
            }
            // The side is judged on the bike once it stands.
            door = vehicle->PointOnTheLeft(hero->transform()->position()) ? 0 : 1;
            seatTimeOut = MotocycleTweakingTime;
            break;
        }
        case VehicleType::Bicycle: {
            Transform* t = vehicle->transform();
            t->set_rotation(Quaternion::Euler(t->eulerAngles().x, t->eulerAngles().y, 0.0f));   // no roll
            if (Rigidbody* body = vehicle->MainRigidbody())
                body->set_constraints(body->constraints() | RigidbodyConstraints::FreezeRotationZ);
            seatTimeOut = MotocycleTweakingTime;
            break;
        }
        case VehicleType::Copter: {
            Transform* t = vehicle->transform();
            t->set_rotation(Quaternion::Euler(t->eulerAngles().x, t->eulerAngles().y, 0.0f));   // no roll
            break;
        }
        case VehicleType::Tank:
        case VehicleType::Mech:
            // The hero climbs in at once, unseen: there is no door to walk to.
            if (hero->rootModel) hero->rootModel->SetActive(false);
            InteractionWithVehicle();
            return;
        default:
            // A kind not handled above, such as a boat, starts no walk.
            return;
    }
    // The hero walks to the door, round the vehicle itself, which becomes an obstacle to his path.
    hero->MoveToCar = true;
    hero->CarToMove = EntryPoint(vehicle, door);
    // Read later by LateUpdate, which ends the seat alignment once its timer has passed this
    // value.
    tweakTimeOut = seatTimeOut;
    AddObstacle(vehicle);
}

// A true result means this step has dealt with the hero's movement. The checks run in a fixed
// order: lost vehicle, speed and time-out, range, player input, door reached. The first one that
// ends the walk also ends the step, so a time-out wins over player input in the same step.
bool PlayerInteractionsManager::MoveToCarStep(const Vector2& moveInput) {
    game::Player* hero = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!hero || !hero->MoveToCar) {
        // The timer is zeroed and the agent switched off whenever no walk is on, so the next walk
        // gets its full time and the agent does not steer the ordinary move.
        if (hero) hero->MoveToCarTimer = 0.0f;
        if (hero && hero->agent) hero->agent->set_enabled(false);
        return false;
    }
    auto stopWalking = [hero] {
        hero->MoveToCar = false;
        if (hero->agent) hero->agent->set_enabled(false);
    };
    Transform* door = hero->CarToMove.get();
    if (!vehicle || !door || !vehicle->gameObject()->activeInHierarchy()) {
        // The vehicle went back to the pool or was destroyed on the way.
        stopWalking();
        RemoveObstacles();
        return false;
    }
    hero->MoveToCarTimer += Time::deltaTime;
    if (vehicle->Speed() > BlocketMoveToCarSpeed) {
        // A vehicle faster than 7 restarts the 10 second count, so the time-out cannot seat the
        // hero in one that is driving off.
        hero->MoveToCarTimer = 0.0f;
    } else if (hero->MoveToCarTimer >= MoveToCarTimeout && IsAbleToInteractWithVehicle()) {
        stopWalking();
        // The timer is still at its limit here, which makes HeroGetsIn skip the enter animation
        // and seat him at once.
        InteractionWithVehicle();
        return true;
    }
    const Vector3 here = hero->transform()->position();
    if (Vector3::Distance(here, vehicle->transform()->position()) > RangeToStop) {
        stopWalking();
        return true;
    }
    // Any movement by the player cancels the walk, and the false result lets that same input move
    // him in this step.
    if (moveInput.sqrMagnitude() > 0.0f) {
        stopWalking();
        RemoveObstacles();
        return false;
    }
    NavMeshAgent* agent = hero->agent.get();
    if (!agent) return true;
    agent->set_enabled(true);
    agent->SetDestination(door->position());
    Vector3 offset;
    // The left side is a squared distance, so the limit of 0.5 is met at about 0.71 units from the
    // door.
    if ((door->position() - here).sqrMagnitude() <= DistanceForDoor && IsAbleToInteractWithVehicle() &&
        !vehicle->IsDoorBlockedOffset(hero->BlockedLayerMask, hero->transform(), offset, true)) {
        stopWalking();
        InteractionWithVehicle();
        return true;
    }
    if (vehicle->GetVehicleType() != VehicleType::Copter &&
        Physics::Linecast(door->position(), here, LayerMask::GetMask("ComplexStaticObject"))) {
        // The full timer sends the next step into the time-out branch above, provided the vehicle
        // is slow enough and can still be entered.
        hero->MoveToCarTimer = MoveToCarTimeout;   // a wall between the hero and the door: enter at once
    }
    // The agent supplies only the path: the direction to its next corner is smoothed and handed to
    // the hero's own movement.
    const Vector3 direction = agent->steeringTarget() - here;
    hero->move = hero->SmoothVelocityVector(direction.normalized());
    return true;
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    // Comes before the check below, so the obstacles are gone even when the entry is refused.
    RemoveObstacles();
    if (!InteractionsAllowed()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    if (!vehicle || !hero) return;
    DummyDriver* dummy = vehicle->GetComponentInChildren<DummyDriver>();
    // A living dummy driver makes this an entry by force. The flag goes to the enter animation and
    // makes Update use entry point 3, except on a motorbike.
    forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
    if (HasRadio(vehicle)) Radio(true);
    MovePlayerToVehicle = true;
    vehicle->Drive(hero);
    // Has to come before GetInOutVehicle, because the instant way of seating reads the hips found
    // here.
    FindSkeletons(vehicle);
    // Attached before the animation starts, so the hero is carried along if the vehicle is still
    // rolling.
    Parent(hero->transform(), vehicle->transform());
    GetInOutVehicle(true, forceEnter, vehicle, false);
    if (VehicleController* controller = vehicle->controller.get()) controller->Animate(vehicle);
    ProceedDriverStatus(vehicle, true,
                        vehicle->GetVehicleType() == VehicleType::Motorbike && dummy ? GetInMotorcycleAnimationLength : 0.0f);
    // The AI driver leaves: pulled out when alive, his corpse falls out when dead.
    if (dummy) dummy->InitOutOfVehicle(forceEnter, hero, IsReplaceOnRagdollAfterAnimation());
    EnteredVehicle(vehicle);
    Debug::Log(std::string("Hero gets into the ") + VehicleName(vehicle));
}

void PlayerInteractionsManager::EnteredVehicle(DrivableVehicle* vehicle) {
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, VehicleName(vehicle));
    if (MiniMap* map = MiniMap::Instance()) map->SetTarget(vehicle->transform());
    // From now on ChooseNearestVehicle returns at once. Otherwise it would find the emptied list
    // and ask for both buttons to go off.
    inVehicle = true;
    RefreshQwestArrow();
}

// Getting in: the hero's controls, collider and sensor go off, then the enter animation plays
// or, after a timed-out or wall-cut walk, he is seated at once.
void PlayerInteractionsManager::HeroGetsIn(game::Player& hero, bool force, DrivableVehicle* vehicle) {
    AnimationController* animation = Animation();
    if (animation) animation->set_enabled(false);
    if (hero.collider) hero.collider->set_enabled(false);
    SetTunnellingGuard(hero, false);
    if (hero.CharacterSensor) hero.CharacterSensor->gameObject()->SetActive(false);
    // A kinematic body is not moved by forces or gravity, so physics does not pull the hero away
    // from the vehicle he is attached to.
    if (hero.rigidbody && !hero.IsTransformer) hero.rigidbody->set_isKinematic(true);
    hero.set_enabled(false);
    if (hero.WaterEffect) hero.WaterEffect->Stop();
    if (game::WeaponController* weapons = hero.WeaponController()) weapons->HideWeapon();
    if (hero.MoveToCarTimer < MoveToCarTimeout && vehicle->HasEnterAnimation()) {
        vehicle->AnimateGetInOut = true;
        const bool left = vehicle->PointOnTheLeft(hero.transform()->position());
        if (animation) animation->GetInOutVehicle(vehicle->GetVehicleType(), true, force, left, false, false);
    } else {
        EnterToVehicleInstantly(vehicle);
        // Set back to zero because a timer at its limit is what selects this branch.
        hero.MoveToCarTimer = 0.0f;
    }
    hero.CheckReloadOnWakeUp();
    hero.PlayerGetInOutVehicleEvent.Invoke(true);
}

void PlayerInteractionsManager::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    vehicle->AnimateGetInOut = false;
    AnimationController* animation = Animation();
    // The animator goes off before the pose is set, as it would otherwise write its own pose over
    // the bones.
    if (animation && animation->MainAnimator) animation->MainAnimator->set_enabled(false);
    if (!hero->IsTransformer) {
        hero->transform()->set_position(EntryPoint(vehicle, 0)->position());
        hero->transform()->set_rotation(Quaternion::identity);
    }
    // A factor of 1 copies the sample pose in a single call. A vehicle that controls the player's
    // animations itself gets no pose from here.
    if (!vehicle->IsControlsPlayerAnimations()) {
        MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), 1.0f);
        TweakingSkeleton(characterHips.get(), driverHips.get(), 1.0f);
    }
    sitInVehicle = true;
}

// Seats the hero without a walk, a range test or a check of InteractionsAllowed. A transformer is
// not attached to the vehicle, and neither are his hips.
void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer) {
    game::Player* hero = Player();
    if (!vehicle || !hero) return;
    LastDrivableVehicle = vehicle;
    if (HasRadio(vehicle)) Radio(true);
    vehicle->Drive(hero);
    FindSkeletons(vehicle);
    if (!isTransformer) {
        Parent(hero->transform(), vehicle->transform());
        Parent(characterHips.get(), skeletonInVehicle.get());
    }
    MovePlayerToVehicle = true;
    GetInOutVehicle(true, forceEnter, vehicle, false);
    ProceedDriverStatus(vehicle, true, 0.0f);
    EnteredVehicle(vehicle);
}

// ---- drawn to the door and seated (each frame) ----

void PlayerInteractionsManager::Update() {
    if (!MovePlayerToVehicle) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    if (!vehicle || !hero) {
        MovePlayerToVehicle = false;
        return;
    }
    // A motorbike uses point 0 or 1 by the hero's side, a forced entry point 3, and the rest point
    // 0. EntryPoint falls back to the first one where a marker is absent.
    int index = 0;
    if (vehicle->GetVehicleType() == VehicleType::Motorbike)
        index = vehicle->PointOnTheLeft(hero->transform()->position()) ? 0 : 1;
    else if (forceEnter)
        index = 3;
    Transform* target = EntryPoint(vehicle, index);
    Transform* t = hero->transform();
    // Each frame covers a share of the distance that is left: at speed 10 and a frame of 0.02
    // seconds it is a fifth, so 1 unit becomes 0.8 and then 0.64. The steps keep shrinking, which
    // is why the end is snapped below.
    t->set_position(Vector3::Lerp(t->position(), target->position(), Time::deltaTime * MovePlayerToVehicleSpeed));
    // This factor is not scaled by time. At the default of 1 he takes the target's rotation in the
    // first frame.
    t->set_rotation(Quaternion::Slerp(t->rotation(), target->rotation(), RotatePlayerToVehicleSpeed));
    // A squared distance again: within about 0.32 units the hero is put exactly on the target and
    // the pull ends.
    if ((t->position() - target->position()).sqrMagnitude() < 0.1f) {
        MovePlayerToVehicle = false;
        t->set_position(target->position());
        t->set_rotation(target->rotation());
        if (hero->agent) hero->agent->set_enabled(false);
    }
}

void PlayerInteractionsManager::LateUpdate() {
    // The vehicle first: with none chosen there is nothing to seat, and the hero's animation
    // need not be looked up (a scene search where there is no hero).
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!vehicle) return;
    AnimationController* animation = Animation();
    if (!animation || !animation->tweakStart) return;
    if (animation->MainAnimator) animation->MainAnimator->set_enabled(false);
    // The frame that finds the timer past the limit clears tweakStart and the timer but still runs
    // the pose code below once, so the alignment ends with a last step.
    if (tweakTimer <= tweakTimeOut) {
        tweakTimer += Time::deltaTime;
    } else {
        animation->tweakStart = false;
        tweakTimer = 0.0f;
        // Seated: the hat (not in the Avalanche) and the back item are put away, except on a motorbike.
        if (vehicle->GetVehicleType() != VehicleType::Motorbike) {
            const bool avalanche = vehicle->VehicleSpecificPrefab && vehicle->VehicleSpecificPrefab->Name == VehicleList::Avalanche;
            TurnSkinItemsActive(false, !avalanche, true);
        }
    }
    sitInVehicle = true;
    // The share per frame comes from the vehicle, so whatever TweakingTic held before is
    // overwritten during the alignment.
    TweakingTic = vehicle->ToSitPositionLerpTic;
    MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), TweakingTic);
    TweakingSkeleton(characterHips.get(), driverHips.get(), TweakingTic);
    vehicle->SetPlayerStats(false);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(Transform* character, Transform* sample, float tic) {
    if (!character || !sample) return;
    // Placed beside the sample under the same parent, so the hips follow the vehicle as it moves,
    // with their world pose kept at the switch.
    character->SetParent(sample->parent(), true);
    if (tic >= 1.0f) {
        character->set_position(sample->position());
        character->set_rotation(sample->rotation());
    } else {
        // Each call closes the given share of the gap: with 0.2, a gap of 1 becomes 0.8 and then
        // 0.64.
        character->set_position(Vector3::Lerp(character->position(), sample->position(), tic));
        character->set_rotation(Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    }
}

// Walks both skeletons together and turns each of the character's bones towards the sample's bone
// of the same name. Bones are paired by name and not by order, and one without a match is skipped
// with everything under it. Only rotations change, so the hero keeps his own proportions.
void PlayerInteractionsManager::TweakingSkeleton(Transform* character, Transform* sample, float tic) {
    if (!character || !sample) return;
    // A bone is turned before its children, because turning it afterwards would carry them away
    // from the world rotations they had just been given.
    character->set_rotation(tic >= 1.0f ? sample->rotation() : Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    for (int i = 0; i < character->childCount(); ++i) {
        Transform* child = character->GetChild(i);
        if (Transform* match = sample->Find(child->gameObject()->name)) TweakingSkeleton(child, match, tic);
    }
}

} // namespace game
