/*
 * Keeps the list of vehicles near the hero, picks the one he may enter and shows the matching
 * button, and holds the steps that getting in and out share. While inVehicle is false, a slow
 * update makes the choice, and its result, LastDrivableVehicle, is read by the entry code, the
 * button picture and the position queries. ProceedDriverStatus places a pooled driver status in
 * the vehicle and forwards its damage to the vehicle until that status is returned. The small
 * helpers at the top serve the entry code as well.
 */
#include "character/vehicles/player_interactions_manager.h"

#include <algorithm>
#include <string>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls.h"
#include "character/death/player_die_manager.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/vehicle_interaction_helpers.h"
#include "core/pool/pool_manager.h"
#include "core/utils/invariant_text.h"
#include "core/utils/local_date.h"
#include "core/sound/radio_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/items/stuff_helper.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

// Methods that can be started by their text name. ProceedDriverStatus passes the first one to
// Invoke as a string, so a rename has to change both places.
METHODS(PlayerInteractionsManager, {"DelayedDriverStatusActivator", &PlayerInteractionsManager::DelayedDriverStatusActivator},
        {"GetIntoVehicle", &PlayerInteractionsManager::GetIntoVehicle},
        {"GetOutFromVehicle", &PlayerInteractionsManager::GetOutFromVehicle});

namespace vehicle_interaction {

// The table is indexed by the numeric value of the specific prefab's Name, so its order must
// follow that enum, and the bound of 30 must change together with the table. A null vehicle or one
// without a specific prefab gives index 0, and an index outside 0 to 29 also ends as "None".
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

// The true argument keeps the child's world pose, so nothing jumps on screen when the parent
// changes.
void Parent(Transform* child, Transform* parent) {
    if (child) child->SetParent(parent, true);
}

// The first object of that name under root, depth first.
Transform* FindDeep(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    // The root itself is not tested, so a caller that may already hold the wanted object checks
    // its name first, as FindSkeletons does with the seat.
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// The hero's heading only.
void KeepHeading(Transform* t) { t->set_rotation(Quaternion::Euler(0, t->eulerAngles().y, 0)); }

} // namespace vehicle_interaction

using namespace vehicle_interaction;

// Copies tuning values, buttons and pictures only. The candidates, the chosen vehicle, the timers
// and the damage subscription start afresh, so a copy does not act on a driver status that the
// source has hooked.
PlayerInteractionsManager::PlayerInteractionsManager(const PlayerInteractionsManager& other)
    : Behaviour(other), MovePlayerToVehicleSpeed(other.MovePlayerToVehicleSpeed),
      RotatePlayerToVehicleSpeed(other.RotatePlayerToVehicleSpeed), GetInVehicleButton(other.GetInVehicleButton),
      GetOutVehicleButton(other.GetOutVehicleButton), GetInMetroButton(other.GetInMetroButton),
      GetInSprites(other.GetInSprites), TweakingTic(other.TweakingTic), MotocycleTweakingTime(other.MotocycleTweakingTime),
      CarTweakingTime(other.CarTweakingTime) {}

PlayerInteractionsManager* PlayerInteractionsManager::Instance() {
    // With nothing stored, each call searches the scene again, so callers that run every frame pay
    // for a missing manager.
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

// ---- lifecycle ----

void PlayerInteractionsManager::Awake() {
    // An instance already stored stays in place, and OnDestroy likewise clears the slot only when
    // this object holds it.
    if (!instance_) instance_ = this;
}

void PlayerInteractionsManager::OnDestroy() {
    // The token needed to unsubscribe is lost with this component, so the forwarding has to end
    // here.
    UnhookDriverStatusDamage();
    if (instance_.get() == this) instance_ = nullptr;
}

void PlayerInteractionsManager::Start() {
    slowUpdateProc = SlowUpdateProc([this] { ChooseNearestVehicle(); }, ChoosePeriod);
    defoultTic = TweakingTic;
    Debug::Log("---------PlayerInteractionsManager-------" + gameObject()->name);
    InitLuckDraw();
}

void PlayerInteractionsManager::InitLuckDraw() {
    // Writes a starting value only where the key is missing, so counts stored earlier survive a
    // restart.
    auto seed = [](const std::string& key, int value) {
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
    };
    for (const char* key : {"luckdrawcount", "GiftPackage1", "GiftPackage2", "GiftPackage3", "GiftPackage4"}) seed(key, 0);
    seed("FreeStamina0", 1);
    const std::string today = LocalDateKeyText();
    // The day is part of the key, so a new day begins with counters of its own at 0 and leaves
    // those of earlier days untouched.
    seed(today + "luckCount", 0);
    seed(today + "skillPointss", 0);
    // The stamina doubling, once owned, is applied again at every start (the meter does not keep it).
    if (PlayerPrefs::GetInt("FreeStamina0", 1) < 1) {
        if (game::Player* hero = Player()) {
            CharacterStat& stamina = hero->stats.stamina;
            // Both arguments are worked out from the old maximum before Setup runs, so a Max of
            // 100 passes 200 for each.
            stamina.Setup(stamina.Max * 2.0f, stamina.Max * 2.0f);
            Debug::Log("--------addStaminaHandler---------max-----" + InvariantText(stamina.Max));
        }
    }
}

void PlayerInteractionsManager::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

// ---- candidates and buttons ----

bool PlayerInteractionsManager::InteractionsAllowed() const {
    // A running massacre task or a recharging weapon blocks entry. Where the event manager or the
    // player manager is absent, its check simply does not block.
    if (GameEventManager* events = GameEventManager::TryInstance(); events && events->MassacreTaskActive) return false;
    PlayerManager* players = PlayerManager::Instance();
    return !(players && players->WeaponIsRecharging());
}

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
    if (!vehicle) return;
    // The list is kept free of duplicates, because ChooseNearestVehicle treats a list of exactly
    // one entry as a case of its own.
    for (const Ref<DrivableVehicle>& known : nearestVehicles)
        if (known.get() == vehicle) return;
    nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
    // A vehicle is remembered only when its own AddObstacle returns true, so RemoveObstacles
    // undoes just what was really added through here.
    if (vehicle && vehicle->AddObstacle()) vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    // The loop runs over a copy while the member list is already empty, so a call back into this
    // class during RemoveObstacle cannot disturb it.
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
    // With interaction blocked or no hero, the list is kept and only the buttons are asked to go
    // off, so the offer can return at a later tick without the vehicles being reported again.
    if (nearestVehicles.empty() || !InteractionsAllowed() || !hero) {
        SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Vector3 here = hero->transform()->position();
    auto distance = [&](DrivableVehicle* v) { return Vector3::Distance(v->transform()->position(), here); };
    // A sole vehicle that cannot be entered right now goes on to the loop below instead, which
    // keeps it as a candidate while it is in range.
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
    // During the walk to a door the choice among several vehicles is frozen, since MoveToCarStep
    // reads LastDrivableVehicle at each step and would otherwise change its goal halfway.
    if (hero->MoveToCar) return;
    const float first = distance(nearestVehicles[0].get());
    std::vector<Ref<DrivableVehicle>> kept;
    for (const Ref<DrivableVehicle>& candidate : nearestVehicles) {
        const float d = distance(candidate.get());
        // A vehicle 6 or more units away is left out of the rebuilt list and has to come in
        // through NewNearestVehicle again before it can be offered.
        if (d >= distanceForDisableGetIn) continue;
        kept.push_back(candidate);
        if (d <= first && candidate->IsAbleToEnter()) {
            LastDrivableVehicle = candidate;
            SwitchInOutVehicleButtons(true, false, false);
        }
    }
    nearestVehicles = std::move(kept);
}

// Sets both buttons at once, or both after the 5 second wait when the caller asks for it or
// outFromCar is set. A transformer hero leaves the buttons as they are, and a missing button stops
// the call with a warning.
void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
    if (game::Player* hero = Player(); hero && hero->IsTransformer) return;
    if (!GetInVehicleButton || !GetOutVehicleButton) {
        Debug::LogWarning("GetOutButton or GetInButton is not set");
        return;
    }
    // Stored even when the change is delayed, because the waiting routine reads it when it wakes.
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

// The get-in side applies the newest requested state and not the value it was started with, since
// other requests may arrive during the 5 seconds. The get-out side applies its own value and then
// clears outFromCar, after which requests without a wait take effect at once again.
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
        // A kind without a picture here leaves the button's current picture alone.
        default: return;
    }
    if (Image* image = GetInVehicleButton ? GetInVehicleButton->GetComponent<Image>() : nullptr) image->sprite = picture;
}

// ---- shared by getting in and out ----

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    return LastDrivableVehicle && LastDrivableVehicle->IsAbleToEnter();
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

// The vehicle must not be null. The result then is not null either: an index out of range or an
// empty marker falls back to the first point, and without a first point to the vehicle's own
// transform.
Transform* PlayerInteractionsManager::EntryPoint(DrivableVehicle* vehicle, int index) const {
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    if (index >= 0 && static_cast<std::size_t>(index) < points.size() && points[index]) return points[index].get();
    // A template without that marker falls back to the first entry point.
    return !points.empty() && points[0] ? points[0].get() : vehicle->transform();
}

// Finds the two sets of bones that the seat alignment pairs up: the hero's own hips and those of
// the sample skeleton in the vehicle. If no rig is found under the hero, the one stored earlier is
// kept.
void PlayerInteractionsManager::FindSkeletons(DrivableVehicle* vehicle) {
    game::Player* hero = Player();
    if (Transform* rig = hero ? FindDeep(hero->transform(), "metarig") : nullptr) skeletonOfCharacter = rig;
    characterHips = FindDeep(skeletonOfCharacter.get(), "hips");
    // Cleared first, so a vehicle without a sample skeleton does not leave the bones of the
    // previous one in use. The hips found from it are then null, and the pose methods do nothing.
    skeletonInVehicle = nullptr;
    if (VehicleController* controller = vehicle ? vehicle->controller.get() : nullptr)
        if (VehicleSpecific* interior = controller->VehicleSpecific.get())
            if (Transform* seat = interior->PlayerSkeleton()) {
                Transform* rig = seat->gameObject()->name == "metarig" ? seat : FindDeep(seat, "metarig");
                skeletonInVehicle = rig ? rig : seat;
            }
    driverHips = FindDeep(skeletonInVehicle.get(), "hips");
}

// The hero's side of getting in or out: the get-in/out triggers are reset first.
void PlayerInteractionsManager::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle* vehicle, bool crash) {
    game::Player* hero = Player();
    if (!hero || !vehicle) return;
    if (AnimationController* animation = Animation()) {
        // Getting out, the animator comes back on first: a seated hero's animator is off, and
        // its triggers can only be reset while it plays (switched off it forgets them anyway).
        if (!isInOut && animation->MainAnimator) animation->MainAnimator->set_enabled(true);
        animation->ResetGettingInOutTriggers();
    }
    if (isInOut) HeroGetsIn(*hero, force, vehicle);
    else HeroGetsOut(*hero, force, vehicle, crash);
}

// Getting in takes a status from the pool, fixes it to the vehicle and makes it the current
// driver. Getting out needs neither vehicle nor hero, as it works only from the stored status.
void PlayerInteractionsManager::ProceedDriverStatus(DrivableVehicle* vehicle, bool isGettingIn, float delayedActivateTime) {
    game::Player* hero = Player();
    if (!isGettingIn) {
        if (GameObject* status = initiatedDriverStatusGO.get()) {
            // Cleared before the return, so a delayed activation that is still pending finds no
            // object to switch on inside the pool.
            initiatedDriverStatusGO = nullptr;
            bool returned = false;
            try {
                returned = PoolManager::Instance().ReturnToPool(status);
            } catch (const Failure&) {
            }
            // A status that the pool refuses, whether by returning false or by throwing Failure,
            // is destroyed so that it does not stay behind on the vehicle.
            if (!returned) Destroy(status);
        }
        return;
    }
    if (!vehicle || !hero || !hero->DriverStatusPrefab) return;
    PoolManager& pool = PoolManager::Instance();
    GameObject* copy = pool.GetFromPool(hero->DriverStatusPrefab.get());
    auto* status = copy ? copy->GetComponent<DriverStatus>() : nullptr;
    if (!status) return;
    // The hook lets this class drop its references and its subscription even when other code sends
    // the status back to the pool.
    pool.AddBeforeReturnEvent(copy, PoolEventProcessor::PoolEvent(this, &PlayerInteractionsManager::OnDriverStatusReturned));
    VehicleSpecific* interior = vehicle->VehicleSpecificPrefab.get();
    copy->transform()->SetParent(vehicle->transform(), false);
    // The offsets are local to the vehicle, so the status rides along with it. Without interior
    // data it sits at the vehicle's origin with no rotation.
    copy->transform()->set_localPosition(interior ? interior->PlayerDriverStatusPosition : Vector3::zero);
    copy->transform()->set_localRotation(Quaternion::Euler(interior ? interior->PlayerDriverStatusRotation : Vector3::zero));
    initiatedDriverStatusGO = copy;
    // The vehicle hears the damage its driver takes, until the status goes back to the pool.
    UnhookDriverStatusDamage();
    // The handler holds its own reference and tests it at each call, because the vehicle may be
    // gone while the status still reports damage.
    Ref<DrivableVehicle> driven = vehicle;
    hookedDriverStatus_ = status;
    driverStatusDamageToken_ = status->DamageEvent.Subscribe([driven](float damage, HitEntity* owner) {
        if (driven) driven->OnDriverStatusDamageEvent(damage, owner);
    });
    status->Init(hero->gameObject(), vehicle->DriverIsVulnerable());
    vehicle->CurrentDriver = status;
    if (delayedActivateTime > 0.0f) {
        copy->SetActive(false);
        // InteractionWithVehicle passes 2 seconds for a motorbike that has a dummy driver and 0
        // otherwise, so in the other cases the status is not hidden at all.
        Invoke("DelayedDriverStatusActivator", delayedActivateTime);
    }
}

void PlayerInteractionsManager::DelayedDriverStatusActivator() {
    // The status may have been returned during the delay, in which case there is nothing to show.
    if (initiatedDriverStatusGO) initiatedDriverStatusGO->SetActive(true);
}

void PlayerInteractionsManager::OnDriverStatusReturned(GameObject* poolingObject) {
    // Both members are compared with the returning object, since a newer status may already have
    // taken its place and must keep its hook.
    HitEntity* hooked = hookedDriverStatus_.get();
    if (hooked && hooked->gameObject() == poolingObject) UnhookDriverStatusDamage();
    if (initiatedDriverStatusGO.get() == poolingObject) initiatedDriverStatusGO = nullptr;
}

// May be called with nothing hooked. A status destroyed in the meantime is skipped, and clearing
// both members makes a second call harmless.
void PlayerInteractionsManager::UnhookDriverStatusDamage() {
    if (HitEntity* hooked = hookedDriverStatus_.get()) hooked->DamageEvent.Unsubscribe(driverStatusDamageToken_);
    hookedDriverStatus_ = nullptr;
    driverStatusDamageToken_ = 0;
}

void PlayerInteractionsManager::SetTunnellingGuard(game::Player& hero, bool on) {
    if (DontGoThroughThings* guard = hero.GetComponent<DontGoThroughThings>()) guard->set_enabled(on);
}

void PlayerInteractionsManager::TurnSkinItemsActive(bool Active, bool Head, bool Back) {
    PlayerManager* players = PlayerManager::Instance();
    StuffHelper* equipment = players ? players->CurrentStuffHelper.get() : nullptr;
    if (!equipment) return;
    // Each placeholder is optional, and one whose flag is false keeps its present state.
    if (Head && equipment->HatPlaceholder) equipment->HatPlaceholder->SetActive(Active);
    if (Back && equipment->BackPlaceholder) equipment->BackPlaceholder->SetActive(Active);
}

// ---- where the hero is ----

bool PlayerInteractionsManager::IsDrivingAVehicle() const {
    // LastDrivableVehicle is also set for a vehicle that is merely offered, so an enabled and
    // active controller is required as well.
    DrivableVehicle* vehicle = LastDrivableVehicle.get();
    return vehicle && vehicle->controller && vehicle->controller->isActiveAndEnabled();
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
    // A driver's position is that of his vehicle. With no hero the result is zero, which a caller
    // cannot tell from the world's origin.
    if (IsDrivingAVehicle()) return LastDrivableVehicle->transform()->position();
    game::Player* hero = Player();
    if (!hero) return Vector3::zero;
    // Knocked down, the hero is where his ragdoll lies, not where he fell.
    if (Transform* hips = hero->GetRagdollHips()) return hips->position();
    return hero->transform()->position();
}

} // namespace game
