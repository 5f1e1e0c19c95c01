#include "character/vehicles/player_interactions_manager.h"

#include <algorithm>
#include <string>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls.h"
#include "character/death/player_die_manager.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "core/sound/radio_manager.h"
#include "progression/events/game_event_manager.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/vehicles/drivable_helicopter.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

METHODS(PlayerInteractionsManager, {"DelayedDriverStatusActivator", &PlayerInteractionsManager::DelayedDriverStatusActivator},
        {"GetIntoVehicle", &PlayerInteractionsManager::GetIntoVehicle},
        {"GetOutFromVehicle", &PlayerInteractionsManager::GetOutFromVehicle});

namespace {

const char* VehicleName(DrivableVehicle* vehicle) {
    static const char* const names[] = {
        "None", "F80Guard", "Pregunta", "Alpine", "SteelSnake", "ZBird", "Arancione", "SkyRay", "Cervo", "Bike",
        "MamasCar", "Jeep", "Van", "Universal", "Ambulance", "Police", "Helicopter", "MotoCrosser", "ShadowFighter",
        "RateSpacer", "Avalanche", "Longcarr", "Hammster", "Taxi", "Bigfoot", "Spider", "Steam", "Skull",
        "NimbusOver9K", "HoneyBadger"};
    const int index = vehicle && vehicle->VehicleSpecificPrefab ? static_cast<int>(vehicle->VehicleSpecificPrefab->Name) : 0;
    return index >= 0 && index < 30 ? names[index] : "None";
}

bool HasRadio(DrivableVehicle* vehicle) { return vehicle && vehicle->VehicleSpecificPrefab && vehicle->VehicleSpecificPrefab->HasRadio; }

void Radio(bool on) {
    if (RadioManager* radio = RadioManager::Instance()) {
        if (on) radio->EnableRadio();
        else radio->DisableRadio();
    }
}

void RefreshQwestArrow() {
    if (GameEventManager* events = GameEventManager::TryInstance()) events->RefreshQwestArrow();
}

void Parent(Transform* child, Transform* parent) {
    if (child) child->SetParent(parent, true);
}

// The first object of that name under root, depth first.
Transform* FindDeep(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// The hero's heading only.
void KeepHeading(Transform* t) { t->set_rotation(Quaternion::Euler(0, t->eulerAngles().y, 0)); }

} // namespace

PlayerInteractionsManager::PlayerInteractionsManager(const PlayerInteractionsManager& other)
    : Behaviour(other), MovePlayerToVehicleSpeed(other.MovePlayerToVehicleSpeed),
      RotatePlayerToVehicleSpeed(other.RotatePlayerToVehicleSpeed), GetInVehicleButton(other.GetInVehicleButton),
      GetOutVehicleButton(other.GetOutVehicleButton), GetInMetroButton(other.GetInMetroButton),
      GetInSprites(other.GetInSprites), TweakingTic(other.TweakingTic), MotocycleTweakingTime(other.MotocycleTweakingTime),
      CarTweakingTime(other.CarTweakingTime) {}

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerInteractionsManager>();
    return instance_.get();
}

game::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player.get() : nullptr;
}

AnimationController* PlayerInteractionsManager::Animation() const {
    game::Player* hero = Player();
    return hero ? hero->AnimController() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void PlayerInteractionsManager::Awake() {
    if (!instance_) instance_ = this;
}

void PlayerInteractionsManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void PlayerInteractionsManager::Start() {
    slowUpdateProc = SlowUpdateProc([this] { ChooseNearestVehicle(); }, ChoosePeriod);
    defoultTic = TweakingTic;
    Debug::Log("---------PlayerInteractionsManager-------" + gameObject()->name);
}

void PlayerInteractionsManager::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

// ---------------------------------------------------------------- candidates and buttons

bool PlayerInteractionsManager::InteractionsAllowed() const {
    if (GameEventManager* events = GameEventManager::TryInstance(); events && events->MassacreTaskActive) return false;
    PlayerManager* players = PlayerManager::Instance();
    return !(players && players->WeaponIsRecharging());
}

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
    if (!vehicle) return;
    for (const Ref<DrivableVehicle>& known : nearestVehicles)
        if (known.get() == vehicle) return;
    nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
    if (vehicle && vehicle->AddObstacle()) vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    const std::vector<Ref<DrivableVehicle>> vehicles = vehiclesWithObstacles;
    vehiclesWithObstacles.clear();
    for (const Ref<DrivableVehicle>& vehicle : vehicles)
        if (vehicle) vehicle->RemoveObstacle();
}

void PlayerInteractionsManager::ChooseNearestVehicle() {
    if (inVehicle) return;
    // Vehicles gone back to the pool or destroyed drop out of the list.
    std::erase_if(nearestVehicles, [](const Ref<DrivableVehicle>& v) { return !v || !v->gameObject()->activeInHierarchy(); });
    game::Player* hero = Player();
    if (nearestVehicles.empty() || !InteractionsAllowed() || !hero) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Vector3 here = hero->transform()->position();
    auto distance = [&](DrivableVehicle* v) { return Vector3::Distance(v->transform()->position(), here); };
    if (nearestVehicles.size() == 1 && nearestVehicles[0]->IsAbleToEnter()) {
        DrivableVehicle* only = nearestVehicles[0].get();
        if (distance(only) < distanceForDisableGetIn) {
            LastDrivableVehicle = only;
            SwitchInOutVehicleButtons(true, false, false);
        } else {
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        }
        return;
    }
    if (hero->MoveToCar) return;
    const float first = distance(nearestVehicles[0].get());
    std::vector<Ref<DrivableVehicle>> kept;
    for (const Ref<DrivableVehicle>& candidate : nearestVehicles) {
        const float d = distance(candidate.get());
        if (d >= distanceForDisableGetIn) continue;
        kept.push_back(candidate);
        if (d <= first && candidate->IsAbleToEnter()) {
            LastDrivableVehicle = candidate;
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    nearestVehicles = std::move(kept);
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    if (game::Player* hero = Player(); hero && hero->IsTransformer) return;
    if (!GetInVehicleButton || !GetOutVehicleButton) {
        Debug::LogWarning("GetOutButton or GetInButton is not set");
        return;
    }
    currentStateForGetInButton = vehicleIn;
    if (LastDrivableVehicle) SwitchSpriteOnGetInButton(LastDrivableVehicle->GetVehicleType());
    if (!wait && !outFromCar) {
        GetInVehicleButton->SetActive(vehicleIn);
        GetOutVehicleButton->SetActive(vehicleOut);
        return;
    }
    StartCoroutine(ButtonAfterWait(true, vehicleIn));
    StartCoroutine(ButtonAfterWait(false, vehicleOut));
}

Routine PlayerInteractionsManager::ButtonAfterWait(bool getIn, bool value) {
    co_await WaitForSeconds(waitingTimeForVehicleButtons);
    if (getIn) {
        if (GetInVehicleButton) GetInVehicleButton->SetActive(currentStateForGetInButton);
    } else {
        if (GetOutVehicleButton) GetOutVehicleButton->SetActive(value);
        outFromCar = false;
    }
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType type) {
    std::shared_ptr<Sprite> picture;
    switch (type) {
        case VehicleType::Car: picture = GetInSprites.Car; break;
        case VehicleType::Motorbike: picture = GetInSprites.Motorbike; break;
        case VehicleType::Bicycle: picture = GetInSprites.Bicycle; break;
        case VehicleType::Tank: picture = GetInSprites.Tank; break;
        case VehicleType::Copter: picture = GetInSprites.Copter; break;
        case VehicleType::Boat: picture = GetInSprites.Boat; break;
        case VehicleType::Mech: picture = GetInSprites.Mech; break;
        default: return;
    }
    if (Image* image = GetInVehicleButton ? GetInVehicleButton->GetComponent<Image>() : nullptr) image->sprite = picture;
}

void PlayerInteractionsManager::ResetGetInOutButtons() {
    SwitchInOutVehicleButtons(true, false, true);
    sitInVehicle = false;
    outFromCar = true;
    inVehicle = false;
}

// ---------------------------------------------------------------- getting in

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->IsAbleToEnter();
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

Transform* PlayerInteractionsManager::EntryPoint(DrivableVehicle* vehicle, int index) const {
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    if (index >= 0 && static_cast<std::size_t>(index) < points.size() && points[index]) return points[index].get();
    // A template without that marker falls back to the first entry point.
    return !points.empty() && points[0] ? points[0].get() : vehicle->transform();
}

void PlayerInteractionsManager::GetIntoVehicle() {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    AnimationController* animation = Animation();
    if (!vehicle || !hero || inVehicle || MovePlayerToVehicle || !vehicle->IsAbleToEnter()) return;
    if (animation && (animation->tweakStart || !animation->AnimOnGround)) return;
    if (Transform* rig = FindDeep(hero->transform(), "metarig")) skeletonOfCharacter = rig;
    switch (vehicle->GetVehicleType()) {
        case VehicleType::Car:
            hero->MoveToCar = true;
            hero->CarToMove = EntryPoint(vehicle, 0);
            tweakTimeOut = CarTweakingTime;
            AddObstacle(vehicle);
            break;
        case VehicleType::Motorbike:
        case VehicleType::Bicycle:
            hero->MoveToCar = true;
            hero->CarToMove = EntryPoint(vehicle, vehicle->GetVehicleType() == VehicleType::Motorbike &&
                                                    !vehicle->PointOnTheLeft(hero->transform()->position())
                                                ? 1
                                                : 0);
            tweakTimeOut = MotocycleTweakingTime;
            if (Rigidbody* body = vehicle->MainRigidbody()) {
                body->set_constraints(body->constraints() | RigidbodyConstraints::FreezeRotationZ);
                if (vehicle->GetVehicleType() == VehicleType::Motorbike) body->set_velocity(Vector3::zero);
            }
            AddObstacle(vehicle);
            break;
        case VehicleType::Copter:
            hero->MoveToCar = true;
            hero->CarToMove = EntryPoint(vehicle, 0);
            AddObstacle(vehicle);
            break;
        case VehicleType::Tank:
        case VehicleType::Mech:
            if (hero->rootModel) hero->rootModel->SetActive(false);
            InteractionWithVehicle();
            break;
        default: break;
    }
}

bool PlayerInteractionsManager::MoveToCarStep(const Vector2& moveInput) {
    game::Player* hero = Player();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!hero || !hero->MoveToCar) {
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
        hero->MoveToCarTimer = 0.0f;
    } else if (hero->MoveToCarTimer >= MoveToCarTimeout && IsAbleToInteractWithVehicle()) {
        stopWalking();
        InteractionWithVehicle();
        return true;
    }
    const Vector3 here = hero->transform()->position();
    if (Vector3::Distance(here, vehicle->transform()->position()) > RangeToStop) {
        stopWalking();
        return true;
    }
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
    if ((door->position() - here).sqrMagnitude() <= DistanceForDoor && IsAbleToInteractWithVehicle() &&
        !vehicle->IsDoorBlockedOffset(hero->BlockedLayerMask, hero->transform(), offset, true)) {
        stopWalking();
        InteractionWithVehicle();
        return true;
    }
    if (vehicle->GetVehicleType() != VehicleType::Copter &&
        Physics::Linecast(door->position(), here, LayerMask::GetMask("ComplexStaticObject"))) {
        hero->MoveToCarTimer = MoveToCarTimeout;   // a wall between the hero and the door: enter at once
    }
    const Vector3 direction = agent->steeringTarget() - here;
    hero->move = hero->SmoothVelocityVector(direction.normalized());
    return true;
}

void PlayerInteractionsManager::FindSkeletons(DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (Transform* rig = hero ? FindDeep(hero->transform(), "metarig") : nullptr) skeletonOfCharacter = rig;
    characterHips = FindDeep(skeletonOfCharacter.get(), "hips");
    skeletonInVehicle = nullptr;
    if (VehicleController* controller = vehicle ? vehicle->controller.get() : nullptr)
        if (VehicleSpecific* interior = controller->VehicleSpecific.get())
            if (Transform* seat = interior->PlayerSkeleton()) {
                Transform* rig = seat->gameObject()->name == "metarig" ? seat : FindDeep(seat, "metarig");
                skeletonInVehicle = rig ? rig : seat;
            }
    driverHips = FindDeep(skeletonInVehicle.get(), "hips");
}

void PlayerInteractionsManager::InteractionWithVehicle() {
    RemoveObstacles();
    if (!InteractionsAllowed()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    if (!vehicle || !hero) return;
    DummyDriver* dummy = vehicle->GetComponentInChildren<DummyDriver>();
    forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
    if (HasRadio(vehicle)) Radio(true);
    MovePlayerToVehicle = true;
    vehicle->Drive(hero);
    FindSkeletons(vehicle);
    Parent(hero->transform(), vehicle->transform());
    GetInOutVehicle(true, forceEnter, vehicle, false);
    if (VehicleController* controller = vehicle->controller.get()) controller->Animate(vehicle);
    ProceedDriverStatus(vehicle, true,
                        vehicle->GetVehicleType() == VehicleType::Motorbike && dummy ? GetInMotorcycleAnimationLength : 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, VehicleName(vehicle));
    if (MiniMap* map = MiniMap::Instance()) map->SetTarget(vehicle->transform());
    inVehicle = true;
    RefreshQwestArrow();
    Debug::Log(std::string("Hero gets into the ") + VehicleName(vehicle));
}

void PlayerInteractionsManager::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    AnimationController* animation = Animation();
    if (animation) animation->ResetGettingInOutTriggers();
    if (isInOut) {
        if (animation) animation->set_enabled(false);
        if (hero->collider) hero->collider->set_enabled(false);
        if (hero->CharacterSensor) hero->CharacterSensor->gameObject()->SetActive(false);
        if (hero->rigidbody && !hero->IsTransformer) hero->rigidbody->set_isKinematic(true);
        hero->set_enabled(false);
        if (hero->MoveToCarTimer < MoveToCarTimeout && vehicle->HasEnterAnimation()) {
            vehicle->AnimateGetInOut = true;
            const bool left = vehicle->PointOnTheLeft(hero->transform()->position());
            if (animation) animation->GetInOutVehicle(vehicle->GetVehicleType(), true, force, left, false, false);
        } else {
            EnterToVehicleInstantly(vehicle);
            hero->MoveToCarTimer = 0.0f;
        }
        hero->PlayerGetInOutVehicleEvent.Invoke(true);
        return;
    }
    if (animation) animation->set_enabled(true);
    if (hero->collider) hero->collider->set_enabled(true);
    if (hero->CharacterSensor) hero->CharacterSensor->gameObject()->SetActive(true);
    if (hero->rigidbody && !hero->IsTransformer) hero->rigidbody->set_isKinematic(false);
    Vector3 offset;
    const bool blocked = vehicle->IsDoorBlockedOffset(hero->BlockedLayerMask, hero->transform(), offset, false);
    if (blocked || crash || !vehicle->HasExitAnimation()) {
        ForcedOutOfTheVehicle(offset, vehicle);
    } else {
        vehicle->AnimateGetInOut = true;
        const bool onLeft = vehicle->PointOnTheLeft(hero->transform()->position() + offset);
        if (!hero->IsTransformer) {
            Parent(hero->transform(), nullptr);
            hero->transform()->set_position(vehicle->GetExitPosition(onLeft));
        }
        hero->set_enabled(true);
        if (animation) animation->GetInOutVehicle(vehicle->GetVehicleType(), false, force, onLeft, false, false);
    }
    vehicle->ResetDriver();
    hero->PlayerGetInOutVehicleEvent.Invoke(false);
}

void PlayerInteractionsManager::EnterToVehicleInstantly(DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    vehicle->AnimateGetInOut = false;
    if (!hero->IsTransformer) {
        hero->transform()->set_position(EntryPoint(vehicle, 0)->position());
        hero->transform()->set_rotation(Quaternion::identity);
    }
    if (!vehicle->IsControlsPlayerAnimations()) {
        MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), 1.0f);
        TweakingSkeleton(characterHips.get(), driverHips.get(), 1.0f);
    }
    sitInVehicle = true;
}

void PlayerInteractionsManager::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    game::Player* hero = Player();
    if (!isGettingIn) {
        if (GameObject* status = initiatedDriverStatusGO.get()) {
            initiatedDriverStatusGO = nullptr;
            bool returned = false;
            try {
                returned = PoolManager::Instance().ReturnToPool(status);
            } catch (const Failure&) {
            }
            if (!returned) Destroy(status);
        }
        return;
    }
    if (!vehicle || !hero || !hero->DriverStatusPrefab) return;
    PoolManager& pool = PoolManager::Instance();
    GameObject* copy = pool.GetFromPool(hero->DriverStatusPrefab.get());
    auto* status = copy ? copy->GetComponent<DriverStatus>() : nullptr;
    if (!status) return;
    pool.AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent(this, &PlayerInteractionsManager::OnDriverStatusReturned));
    VehicleSpecific* interior = vehicle->VehicleSpecificPrefab.get();
    copy->transform()->SetParent(vehicle->transform(), false);
    copy->transform()->set_localPosition(interior ? interior->PlayerDriverStatusPosition : Vector3::zero);
    copy->transform()->set_localRotation(Quaternion::Euler(interior ? interior->PlayerDriverStatusRotation : Vector3::zero));
    initiatedDriverStatusGO = copy;
    status->Init(hero->gameObject(), vehicle->DriverIsVulnerable());
    vehicle->CurrentDriver = status;
    if (delayedActivateTime > 0.0f) {
        copy->SetActive(false);
        Invoke("DelayedDriverStatusActivator", delayedActivateTime);
    }
}

void PlayerInteractionsManager::DelayedDriverStatusActivator() {
    if (initiatedDriverStatusGO) initiatedDriverStatusGO->SetActive(true);
}

void PlayerInteractionsManager::OnDriverStatusReturned(GameObject* poolingObject) {
    if (initiatedDriverStatusGO.get() == poolingObject) initiatedDriverStatusGO = nullptr;
}

// ---------------------------------------------------------------- each frame

void PlayerInteractionsManager::Update() {
    if (!MovePlayerToVehicle) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    if (!vehicle || !hero) {
        MovePlayerToVehicle = false;
        return;
    }
    int index = 0;
    if (vehicle->GetVehicleType() == VehicleType::Motorbike)
        index = vehicle->PointOnTheLeft(hero->transform()->position()) ? 0 : 1;
    else if (forceEnter)
        index = 3;
    Transform* target = EntryPoint(vehicle, index);
    Transform* t = hero->transform();
    t->set_position(Vector3::Lerp(t->position(), target->position(), Time::deltaTime * MovePlayerToVehicleSpeed));
    t->set_rotation(Quaternion::Slerp(t->rotation(), target->rotation(), RotatePlayerToVehicleSpeed));
    if ((t->position() - target->position()).sqrMagnitude() < 0.1f) {
        MovePlayerToVehicle = false;
        t->set_position(target->position());
        t->set_rotation(target->rotation());
        if (hero->agent) hero->agent->set_enabled(false);
    }
}

void PlayerInteractionsManager::LateUpdate() {
    AnimationController* animation = Animation();
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    if (!animation || !animation->tweakStart || !vehicle) return;
    if (animation->MainAnimator) animation->MainAnimator->set_enabled(false);
    if (tweakTimer <= tweakTimeOut) {
        tweakTimer += Time::deltaTime;
    } else {
        animation->tweakStart = false;
        tweakTimer = 0.0f;
    }
    sitInVehicle = true;
    TweakingTic = vehicle->ToSitPositionLerpTic;
    MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), TweakingTic);
    TweakingSkeleton(characterHips.get(), driverHips.get(), TweakingTic);
    vehicle->SetPlayerStats(false);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(Transform* character, Transform* sample, float tic) {
    if (!character || !sample) return;
    character->SetParent(sample->parent(), true);
    if (tic >= 1.0f) {
        character->set_position(sample->position());
        character->set_rotation(sample->rotation());
    } else {
        character->set_position(Vector3::Lerp(character->position(), sample->position(), tic));
        character->set_rotation(Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    }
}

void PlayerInteractionsManager::TweakingSkeleton(Transform* character, Transform* sample, float tic) {
    if (!character || !sample) return;
    character->set_rotation(tic >= 1.0f ? sample->rotation() : Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
    for (int i = 0; i < character->childCount(); ++i) {
        Transform* child = character->GetChild(i);
        if (Transform* match = sample->Find(child->gameObject()->name)) TweakingSkeleton(child, match, tic);
    }
}

// ---------------------------------------------------------------- getting out

bool PlayerInteractionsManager::IsPossibleGetOut() const {
    const AnimationController* animation = Animation();
    return LastDrivableVehicle && !(animation && animation->tweakStart) && inVehicle && !MovePlayerToVehicle;
}

void PlayerInteractionsManager::ResetCharacterHipsPlace() { Parent(characterHips.get(), skeletonOfCharacter.get()); }

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
    if (!IsPossibleGetOut()) return;
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    game::Player* hero = Player();
    vehicle->SetFakeWheelsActive(false);
    if (hero) {
        Rigidbody* body = vehicle->MainRigidbody();
        const float speed = body ? body->velocity().magnitude() : 0.0f;
        if (vehicle->DeepInWater) {
            Parent(hero->transform(), nullptr);
            ResetCharacterHipsPlace();
            if (hero->rootModel) hero->rootModel->SetActive(true);
            GetInOutVehicle(false, false, vehicle, true);
            KeepHeading(hero->transform());
        } else {
            switch (vehicle->GetVehicleType()) {
                case VehicleType::Car:
                    if (speed >= DropFromSpeedCar && vehicle->HasExitAnimation()) {
                        ResetCharacterHipsPlace();
                        JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, vehicle);
                    } else {
                        VehicleController* controller = vehicle->controller.get();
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
                    if (speed < DropFromSpeedMoto || isRaggdol) {
                        vehicle->StopVehicle();
                        GetInOutVehicle(false, false, vehicle, isRaggdol);
                    } else {
                        Parent(hero->transform(), nullptr);
                        JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true, false,
                                           false, vehicle);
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
    if (HasRadio(vehicle)) Radio(false);
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->ResetCameraMode();
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        if (!isRaggdol && hero) cameras->SetCameraTarget(hero->transform());
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    if (MiniMap* map = MiniMap::Instance()) map->ResetTarget();
    vehicle->GetOut();
    ProceedDriverStatus(vehicle, false, 0.0f);
    if (vehicle->IsAbleToEnter()) SwitchInOutVehicleButtons(true, false, true);
    outFromCar = true;
    inVehicle = false;
    RefreshQwestArrow();
    sitInVehicle = false;
    if (hero) hero->ResetRotation();
    Debug::Log(std::string("Hero got out of the ") + VehicleName(vehicle));
}

void PlayerInteractionsManager::ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    Parent(hero->transform(), nullptr);
    vehicle->AnimateGetInOut = false;
    hero->set_enabled(true);
    hero->transform()->set_position(vehicle->transform()->position() + offset);
    if (AnimationController* animation = Animation()) {
        animation->ExitAnimStart();
        animation->ExitAnimEnd();
    }
}

void PlayerInteractionsManager::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                                   bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                                                   DrivableVehicle* vehicle) {
    (void)lookOnVehicleFirst;
    game::Player* hero = Player();
    if (!hero || hero->IsTransformer) return;
    StartCoroutine(JumpOut(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish));
    if (vehicle) vehicle->ResetDriver();
}

Routine PlayerInteractionsManager::JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                                           bool jumpInAir, bool revertYRotateOnFinish) {
    Ref<game::Player> hero = Player();
    if (!hero) co_return;
    Ref<DrivableVehicle> vehicle = LastDrivableVehicle;
    // A hero who dies at the wheel may be brought back while this jump still plays.
    const bool diedAtTheWheel = hero->Dead;
    if (AnimationController* animation = Animation()) {
        animation->tweakStart = false;
        animation->set_enabled(true);
        animation->ExitAnimStart();
        if (vehicle) animation->GetInOutVehicle(vehicle->GetVehicleType(), false, false, true, true, jumpInAir);
    }
    co_await WaitForFixedUpdate();
    if (!hero) co_return;
    if (vehicle && vehicle->VehiclePoints.JumpOutPosition && !hero->Dead)
        hero->transform()->set_position(vehicle->VehiclePoints.JumpOutPosition->position());
    const Vector3 vehicleVelocity = vehicle && vehicle->MainRigidbody() ? vehicle->MainRigidbody()->velocity() : Vector3::zero;
    co_await WaitForSeconds(animationTimeLength);
    if (!hero) co_return;
    if (diedAtTheWheel && !hero->Dead) co_return;   // resurrected meanwhile: he stands where he was put
    Parent(hero->transform(), nullptr);
    if (hero->collider) hero->collider->set_enabled(true);
    if (hero->rigidbody) hero->rigidbody->set_isKinematic(false);
    hero->set_enabled(true);
    if (hero->CharacterSensor) hero->CharacterSensor->gameObject()->SetActive(true);
    if (AnimationController* animation = Animation()) animation->ExitAnimEnd();
    if (isReplaceOnRagdoll) {
        GameObject* ragdoll = nullptr;
        hero->ReplaceOnRagdoll(canWakeUp, ragdoll, false);
        if (ragdoll)
            if (Rigidbody* hips = ragdoll->GetComponentInChildren<Rigidbody>())
                hips->AddForce(vehicleVelocity * 3.0f + Vector3::up * 0.2f, ForceMode::VelocityChange);
    }
    if (revertYRotateOnFinish) hero->transform()->set_rotation(Quaternion::LookRotation(-hero->transform()->forward()));
    hero->ResetRotation();
}

void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    game::Player* hero = Player();
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) {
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
    const VehicleType kind = vehicle ? vehicle->GetVehicleType() : VehicleType::None;
    const bool exitAnimation = vehicle && vehicle->HasExitAnimation();
    GetOutFromVehicle(false);
    if (!hero) return;
    switch (kind) {
        case VehicleType::Car:
            ResetCharacterHipsPlace();
            JumpOutFromVehicle(false, exitAnimation ? JumpOutFromCarAnimationLenght : 0.0f, true, false, false, false, vehicle);
            break;
        case VehicleType::Bicycle:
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

DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool isTransformer) {
    (void)isTransformer;
    game::Player* hero = Player();
    if (!hero) return nullptr;
    Transform* parent = hero->transform()->parent();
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
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::SitInCar, VehicleName(vehicle));
    if (MiniMap* map = MiniMap::Instance()) map->SetTarget(vehicle->transform());
    inVehicle = true;
    RefreshQwestArrow();
}

void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
    game::Player* hero = Player();
    if (!hero || !skeletonOfCharacter) return;
    if (!on) {
        Parent(skeletonOfCharacter.get(), hero->rootModel ? hero->rootModel->transform() : hero->transform());
        if (isAnimatorRebind) {
            if (AnimationController* animation = Animation(); animation && animation->MainAnimator)
                animation->MainAnimator->Rebind();
            skeletonOfCharacter->set_localPosition(Vector3::zero);
            skeletonOfCharacter->set_localRotation(Quaternion::identity);
        }
        return;
    }
    if (!skeletonInVehicle) return;
    Transform* seatParent = skeletonInVehicle->parent();
    Parent(skeletonOfCharacter.get(), seatParent);
    Parent(skeletonInVehicle.get(), transform());
    Parent(skeletonInVehicle.get(), seatParent);
}

// ---------------------------------------------------------------- where the hero is

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle && vehicle->controller && vehicle->controller->isActiveAndEnabled();
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    if (IsDrivingAVehicle()) return LastDrivableVehicle->transform()->position();
    game::Player* hero = Player();
    return hero ? hero->transform()->position() : Vector3::zero;
}

} // namespace game
