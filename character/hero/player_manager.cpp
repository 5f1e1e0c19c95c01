/*
 * Keeps one set of links to the hero in play and a second set to the scene's default hero, and
 * moves the first between bodies. Awake fills both sets from the hero found in the scene;
 * SwitchPlayer puts a copy of a template in his place, and ResetPlayer brings the default body
 * back. Meanwhile the default body is only deactivated, while copies are destroyed when left. Both
 * switches leave the old body first, then relink, change the ragdoll, set up managers and UI,
 * initialise the parts and reset the camera. The questions about the hero read the current links,
 * so their answers follow each switch.
 */
#include "character/hero/player_manager.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "character/abilities/super_kick.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_initializer.h"
#include "character/hero/player_setuper.h"
#include "character/hero/player_setuper_helper.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/events/game_event_manager.h"
#include "progression/items/stuff_helper.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

// A caller arriving before Awake gets the manager by a scene search, but the hero links may still
// be empty then, because this does not run SetDefualtPlayer. The result is null when the search
// finds nothing.
PlayerManager* PlayerManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerManager>();
    return instance_.get();
}

void PlayerManager::Awake() {
    instance_ = this;
    SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
    // Only the registered manager clears the link: if a newer one has already taken it over in
    // Awake, destroying the old one leaves it alone.
    if (instance_.get() == this) instance_ = nullptr;
}

// ---- questions about the current hero ----

bool PlayerManager::PlayerIsDefault() const { return Player.get() == DefaulPlayer.get(); }

// Compares the bodies, not the Player components. SwitchPlayer and ResetPlayer rely on it to tell
// the default body, which must survive, from a copy, which may be destroyed.
bool PlayerManager::IsOriginalPlayer() const { return currPlayerInstance.get() == defaultPlayerInstance.get(); }

bool PlayerManager::IsGettingInOrOut() const { return AnimationController && AnimationController->IsGettingInOrOut(); }

bool PlayerManager::WeaponIsRecharging() const {
    if (!WeaponController) return false;
    // The cast gives null both for no weapon and for a weapon that is not ranged, so both answer
    // false.
    auto* ranged = dynamic_cast<RangedWeapon*>(WeaponController->CurrentWeapon());
    return ranged && ranged->IsRecharging;
}

// Creates the ragdoll on first request and keeps it inactive; later calls return the same object.
// A hero without a Ragdoll template gives null.
GameObject* PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance && Player && Player->Ragdoll) {
        playerRagdollInstance = Instantiate(Player->Ragdoll.get());
        playerRagdollInstance->SetActive(false);
    }
    return playerRagdollInstance.get();
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    if (!Player) return nullptr;
    // At the wheel the hero's body is hidden in the seat: NPCs aim at the seat's driver status.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle) {
        DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get();
        // A vehicle without a driver status falls through to the ragdoll and then to the hero
        // himself.
        if (DriverStatus* driver = vehicle ? vehicle->CurrentDriver.get() : nullptr) return driver;
    }
    if (GameObject* ragdoll = Player->GetCurrentRagdoll()) {
        // While a ragdoll stands in for the body, its first entity other than the hero is the
        // target.
        for (HitEntity* entity : ragdoll->GetComponentsInChildren<HitEntity>()) {
            if (entity != Player.get()) return entity;
        }
    }
    return Player.get();
}

namespace {

// Where NPCs aim at an entity: its position moved along its own axes by its aim offset.
Vector3 AimPoint(HitEntity* entity) {
    // An offset of (0, 1.5, 0) gives a point 1.5 units along the entity's own up axis, so the
    // point leans with the body.
    Transform* t = entity->transform();
    const Vector3& s = entity->NpcShootVectorOffset;
    return t->position() + t->up() * s.y + t->right() * s.x + t->forward() * s.z;
}

} // namespace

bool PlayerManager::OnPlayerSignline(Transform* target) const {
    if (!Player || !target) return false;
    // The line runs from position to position, with no aim offset and no distance limit; the
    // HitEntity overloads use both.
    return !Physics::Linecast(Player->transform()->position(), target->position(), PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(HitEntity* target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }

bool PlayerManager::OnPlayerSignline(HitEntity* target, float maxDistance) const {
    if (!Player || !target) return false;
    Vector3 from = AimPoint(Player.get());
    Vector3 to = AimPoint(target);
    // The ray ends at the target or at maxDistance, whichever is nearer. With a target 50 away and
    // a limit of 20, only the first 20 units are tested, so true means no obstacle in that stretch
    // and not that the target is in range.
    float length = Mathf::Min(Vector3::Distance(from, to), maxDistance);
    return !Physics::Raycast(from, to - from, length, PlayerSignlineMask);
}

// ---- the default hero ----

PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    // Asking before Awake runs the whole default set-up here. The result is still null if there is
    // no hero or he has no helper.
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper.get();
}

void PlayerManager::SetDefualtPlayer() {
    game::Player* hero = FindObjectOfType<game::Player>();
    if (!hero) return;
    // Both sets of links start out equal, so IsOriginalPlayer holds until the first switch.
    Player = DefaulPlayer = hero;
    AnimationController = DefaulAnimationController = hero->GetComponent<game::AnimationController>();
    WeaponController = DefaultWeaponController = hero->GetComponent<game::WeaponController>();
    defaultPlayerInstance = currPlayerInstance = hero->gameObject();
    CurrentStuffHelper = DefaultStuffHelper = hero->GetComponentInChildren<StuffHelper>(true);
    // The guard keeps a repeated set-up from creating a second ragdoll.
    if (!playerRagdollInstance && hero->Ragdoll) {
        defaultRagdollInstance = playerRagdollInstance = Instantiate(hero->Ragdoll.get());
        DefaultRagdollStuffHelper = playerRagdollInstance->GetComponentInChildren<StuffHelper>(true);
    }
    if (playerRagdollInstance) playerRagdollInstance->SetActive(false);
    defaultHelper = hero->GetComponent<PlayerSetuperHelper>();
    if (defaultHelper) PlayerSetuper::SetUpManagers(defaultHelper.get(), nullptr);   // the camera follows the hero
    if (defaultHelper && defaultHelper->Initializer) defaultHelper->Initializer->Initialaize();
    else if (PlayerInitializer* initializer = hero->GetComponent<PlayerInitializer>()) initializer->Initialaize();
    // Remembered because CameraForHero may replace the start mode for another model; ResetPlayer
    // puts this one back.
    if (CameraManager* cameras = CameraManager::Instance()) defaulCameraMode = cameras->ActivateModeOnStart;
}

// ---- switching hero models ----

void PlayerManager::ReturnToRobotForm(game::Player* hero) {
    // Only a transformer now in car form is changed; any other hero passes through untouched.
    if (!hero || !hero->IsTransformer) return;
    if (game::Transformer* robot = hero->Transformer.get(); robot && robot->currentForm == TransformerForm::Car)
        robot->ResetToRobotForm();
}

// Must run while the current links still point at the old body, before it is deactivated or
// destroyed.
void PlayerManager::LeaveBody(game::Player* hero) {
    if (!hero) return;
    ReturnToRobotForm(hero);
    // The old body must not stay the vehicle's driver: it gets out at once.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle)
        interactions->InstantExitVehicle(false);
    hero->ResetRagdoll();
}

void PlayerManager::CameraForHero(CameraMode::Type modeType, const std::string& collisionSet) {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras) return;
    CameraMode* start = cameras->ActivateModeOnStart.get();
    // The start mode is replaced only if it is absent or of another type and the manager has the
    // wanted one. Otherwise the present mode stays, and the reset below runs either way.
    if ((!start || start->ModeType() != modeType) && cameras->HasCameraMode(modeType))
        cameras->ActivateModeOnStart = cameras->GetCameraModeByType(modeType);
    if (CameraCollision* collision = CameraCollision::Instance()) collision->SetCollisionConfig(collisionSet);
    cameras->ResetCameraMode();
}

void PlayerManager::AfterBodySwitch() {
    if (GameEventManager* events = GameEventManager::TryInstance()) events->RefreshQwestArrow();
    game::Player* original = DefaulPlayer.get();
    // The search includes inactive children, since after a switch the default hero's whole body is
    // inactive.
    if (SuperKick* kick = original ? original->GetComponentInChildren<SuperKick>(true) : nullptr) kick->Reset();
}

void PlayerManager::SwitchPlayer(GameObject* heroTemplate) {
    if (!heroTemplate || !Player) return;
    game::Player* old = Player.get();
    LeaveBody(old);
    Transform* at = old->transform();
    // The pose is read after LeaveBody, so the copy appears wherever getting out of a vehicle has
    // left the hero.
    Vector3 position = at->position();
    Quaternion rotation = at->rotation();
    // A copy from an earlier switch is destroyed, but the default body is only hidden, because
    // ResetPlayer activates it again.
    if (!IsOriginalPlayer()) {
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
        Destroy(currPlayerInstance.get());
    } else {
        defaultPlayerInstance->SetActive(false);
    }

    GameObject* copy = Instantiate(heroTemplate, position, rotation);
    // A copy inherits the template's active flag, so this brings an inactive template to life.
    copy->SetActive(true);
    currPlayerInstance = copy;
    PlayerSetuperHelper* helper = copy->GetComponent<PlayerSetuperHelper>();
    CurrentStuffHelper = copy->GetComponentInChildren<StuffHelper>(true);
    // Without a helper the links come from the copy's root object, and the manager, UI and camera
    // steps further down are skipped.
    if (!helper) {
        Debug::LogError("The hero template " + heroTemplate->name + " has no PlayerSetuperHelper");
        Player = copy->GetComponent<game::Player>();
        WeaponController = copy->GetComponent<game::WeaponController>();
        AnimationController = copy->GetComponent<game::AnimationController>();
    } else {
        // A link set in the helper wins; the component on the root is the fallback.
        Player = helper->PlayerScript ? helper->PlayerScript.get() : copy->GetComponent<game::Player>();
        WeaponController = helper->WeaponController ? helper->WeaponController.get() : copy->GetComponent<game::WeaponController>();
        AnimationController = helper->AnimationController ? helper->AnimationController.get()
                                                          : copy->GetComponent<game::AnimationController>();
    }

    // The default ragdoll is hidden and kept for ResetPlayer, while one made for another model is
    // destroyed with its use.
    if (playerRagdollInstance && playerRagdollInstance != defaultRagdollInstance) Destroy(playerRagdollInstance.get());
    else if (playerRagdollInstance) playerRagdollInstance->SetActive(false);
    playerRagdollInstance = nullptr;
    if (Player && Player->Ragdoll) {
        playerRagdollInstance = Instantiate(Player->Ragdoll.get());
        playerRagdollInstance->SetActive(false);
    }

    if (helper) {
        PlayerSetuper::SetUpManagers(helper, nullptr);
        PlayerSetuper::SetUpUI(helper, defaultHelper.get(), nullptr);
        if (helper->Initializer) helper->Initializer->Initialaize();
    } else if (PlayerInitializer* initializer = copy->GetComponent<PlayerInitializer>()) {
        initializer->Initialaize();
    }
    // This comes after Initialaize, which asks the hero to set up his health, so the carried
    // values are written last.
    if (Player && DefaulPlayer && Player != DefaulPlayer) {
        // The stats and the meters carry over to the new model.
        Player->Health.Setup(DefaulPlayer->Health.Current, DefaulPlayer->Health.Max);
        Player->stats.stamina.Current = DefaulPlayer->stats.stamina.Current;
    }
    if (helper) CameraForHero(static_cast<CameraMode::Type>(helper->CameraModeType), helper->CollisionConfigName);
    AfterBodySwitch();
}

void PlayerManager::ResetPlayer() {
    // With the default hero already in play there is nothing to return from.
    if (IsOriginalPlayer() || !defaultPlayerInstance) return;
    game::Player* current = Player.get();
    LeaveBody(current);
    Transform* home = defaultPlayerInstance->transform();
    if (currPlayerInstance) {
        home->set_position(currPlayerInstance->transform()->position());
        // Only the facing is copied, not the full rotation, so a roll about the forward axis is
        // dropped. Both values must be read before the copy is destroyed.
        home->set_forward(currPlayerInstance->transform()->forward());
        if (WeaponManager* weapons = WeaponManager::Instance()) weapons->ResetShootSFX();
        Destroy(currPlayerInstance.get());
    }
    currPlayerInstance = defaultPlayerInstance;
    defaultPlayerInstance->SetActive(true);
    CurrentStuffHelper = DefaultStuffHelper;
    if (defaultHelper) {
        // The helper's links come first, then those saved by SetDefualtPlayer.
        Player = defaultHelper->PlayerScript ? defaultHelper->PlayerScript : DefaulPlayer;
        WeaponController = defaultHelper->WeaponController ? defaultHelper->WeaponController : DefaultWeaponController;
        AnimationController = defaultHelper->AnimationController ? defaultHelper->AnimationController : DefaulAnimationController;
    } else {
        Player = DefaulPlayer;
        WeaponController = DefaultWeaponController;
        AnimationController = DefaulAnimationController;
    }
    // The comparison protects the default ragdoll, which becomes the current one again on the next
    // line.
    if (playerRagdollInstance && playerRagdollInstance != defaultRagdollInstance) Destroy(playerRagdollInstance.get());
    playerRagdollInstance = defaultRagdollInstance;
    if (playerRagdollInstance) playerRagdollInstance->SetActive(false);
    if (defaultHelper) {
        PlayerSetuper::SetUpManagers(defaultHelper.get(), nullptr);
        // The default helper fills both places, as the incoming hero and the default one are the
        // same here.
        PlayerSetuper::SetUpUI(defaultHelper.get(), defaultHelper.get(), nullptr);
        if (defaultHelper->Initializer) defaultHelper->Initializer->Initialaize();
    }
    if (CameraManager* cameras = CameraManager::Instance()) {
        // Undoes a start mode set by CameraForHero, before the reset that follows.
        if (defaulCameraMode) cameras->ActivateModeOnStart = defaulCameraMode;
        cameras->ResetCameraMode();
    }
    if (CameraCollision* collision = CameraCollision::Instance()) collision->SetCollisionConfig("Default");
    AfterBodySwitch();
}

} // namespace game
