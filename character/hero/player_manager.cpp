#include "character/hero/player_manager.h"

#include "character/abilities/super_kick.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_initializer.h"
#include "character/hero/player_setuper.h"
#include "character/hero/player_setuper_helper.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "vehicles_traffic/transformers/transformer.h"

namespace game {

PlayerManager* PlayerManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerManager>();
    return instance_.get();
}

void PlayerManager::Awake() {
    instance_ = this;
    SetDefualtPlayer();
}

void PlayerManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

// ---- questions about the current hero ----

bool PlayerManager::PlayerIsDefault() const { return Player.get() == DefaulPlayer.get(); }

bool PlayerManager::IsOriginalPlayer() const { return currPlayerInstance.get() == defaultPlayerInstance.get(); }

bool PlayerManager::IsGettingInOrOut() const { return AnimationController && AnimationController->IsGettingInOrOut(); }

bool PlayerManager::WeaponIsRecharging() const {
    if (!WeaponController) return false;
    auto* ranged = dynamic_cast<RangedWeapon*>(WeaponController->CurrentWeapon());
    return ranged && ranged->IsRecharging;
}

GameObject* PlayerManager::PlayerRagdoll() {
    if (!playerRagdollInstance && Player && Player->Ragdoll) {
        playerRagdollInstance = Instantiate(Player->Ragdoll.get());
        playerRagdollInstance->SetActive(false);
    }
    return playerRagdollInstance.get();
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    if (!Player) return nullptr;
    if (GameObject* ragdoll = Player->GetCurrentRagdoll()) {
        for (HitEntity* entity : ragdoll->GetComponentsInChildren<HitEntity>()) {
            if (entity != Player.get()) return entity;
        }
    }
    return Player.get();
}

namespace {

// Where NPCs aim at an entity: its position moved along its own axes by its aim offset.
Vector3 AimPoint(HitEntity* entity) {
    Transform* t = entity->transform();
    const Vector3& s = entity->NpcShootVectorOffset;
    return t->position() + t->up() * s.y + t->right() * s.x + t->forward() * s.z;
}

} // namespace

bool PlayerManager::OnPlayerSignline(Transform* target) const {
    if (!Player || !target) return false;
    return !Physics::Linecast(Player->transform()->position(), target->position(), PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(HitEntity* target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }

bool PlayerManager::OnPlayerSignline(HitEntity* target, float maxDistance) const {
    if (!Player || !target) return false;
    Vector3 from = AimPoint(Player.get());
    Vector3 to = AimPoint(target);
    float length = Mathf::Min(Vector3::Distance(from, to), maxDistance);
    return !Physics::Raycast(from, to - from, length, PlayerSignlineMask);
}

// ---- the default hero ----

PlayerSetuperHelper* PlayerManager::GetDefaultHelper() {
    if (!defaultHelper) SetDefualtPlayer();
    return defaultHelper.get();
}

void PlayerManager::SetDefualtPlayer() {
    game::Player* hero = FindObjectOfType<game::Player>();
    if (!hero) return;
    Player = DefaulPlayer = hero;
    AnimationController = DefaulAnimationController = hero->GetComponent<game::AnimationController>();
    WeaponController = DefaultWeaponController = hero->GetComponent<game::WeaponController>();
    defaultPlayerInstance = currPlayerInstance = hero->gameObject();
    if (!playerRagdollInstance && hero->Ragdoll) {
        defaultRagdollInstance = playerRagdollInstance = Instantiate(hero->Ragdoll.get());
    }
    if (playerRagdollInstance) playerRagdollInstance->SetActive(false);
    defaultHelper = hero->GetComponent<PlayerSetuperHelper>();
    if (defaultHelper) PlayerSetuper::SetUpManagers(defaultHelper.get(), nullptr);   // the camera follows the hero
    if (defaultHelper && defaultHelper->Initializer) defaultHelper->Initializer->Initialaize();
    else if (PlayerInitializer* initializer = hero->GetComponent<PlayerInitializer>()) initializer->Initialaize();
}

// ---- switching hero models ----

void PlayerManager::ReturnToRobotForm(game::Player* hero) {
    if (!hero || !hero->IsTransformer) return;
    if (game::Transformer* robot = hero->Transformer.get(); robot && robot->currentForm == TransformerForm::Car)
        robot->ResetToRobotForm();
}

void PlayerManager::SwitchPlayer(GameObject* heroTemplate) {
    if (!heroTemplate || !Player) return;
    game::Player* old = Player.get();
    ReturnToRobotForm(old);
    old->ResetRagdoll();
    if (auto* kick = old->GetComponentInChildren<SuperKick>(true)) kick->Reset();
    Transform* at = old->transform();
    Vector3 position = at->position();
    Quaternion rotation = at->rotation();
    if (!IsOriginalPlayer()) Destroy(currPlayerInstance.get());
    else defaultPlayerInstance->SetActive(false);

    GameObject* copy = Instantiate(heroTemplate, position, rotation);
    copy->SetActive(true);
    currPlayerInstance = copy;
    PlayerSetuperHelper* helper = copy->GetComponent<PlayerSetuperHelper>();
    if (!helper) {
        Debug::LogError("The hero template " + heroTemplate->name + " has no PlayerSetuperHelper");
        Player = copy->GetComponent<game::Player>();
        WeaponController = copy->GetComponent<game::WeaponController>();
        AnimationController = copy->GetComponent<game::AnimationController>();
    } else {
        Player = helper->PlayerScript ? helper->PlayerScript.get() : copy->GetComponent<game::Player>();
        WeaponController = helper->WeaponController ? helper->WeaponController.get() : copy->GetComponent<game::WeaponController>();
        AnimationController = helper->AnimationController ? helper->AnimationController.get()
                                                          : copy->GetComponent<game::AnimationController>();
    }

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
    if (Player && DefaulPlayer && Player != DefaulPlayer) {
        // The stats and the meters carry over to the new model.
        Player->Health.Setup(DefaulPlayer->Health.Current, DefaulPlayer->Health.Max);
        Player->stats.stamina.Current = DefaulPlayer->stats.stamina.Current;
    }
}

void PlayerManager::ResetPlayer() {
    if (IsOriginalPlayer() || !defaultPlayerInstance) return;
    game::Player* current = Player.get();
    ReturnToRobotForm(current);
    if (current) current->ResetRagdoll();
    if (SuperKick* kick = current ? current->GetComponentInChildren<SuperKick>(true) : nullptr) kick->Reset();
    Transform* home = defaultPlayerInstance->transform();
    if (currPlayerInstance) {
        home->set_position(currPlayerInstance->transform()->position());
        home->set_forward(currPlayerInstance->transform()->forward());
        Destroy(currPlayerInstance.get());
    }
    currPlayerInstance = defaultPlayerInstance;
    defaultPlayerInstance->SetActive(true);
    if (defaultHelper) {
        Player = defaultHelper->PlayerScript ? defaultHelper->PlayerScript : DefaulPlayer;
        WeaponController = defaultHelper->WeaponController ? defaultHelper->WeaponController : DefaultWeaponController;
        AnimationController = defaultHelper->AnimationController ? defaultHelper->AnimationController : DefaulAnimationController;
    } else {
        Player = DefaulPlayer;
        WeaponController = DefaultWeaponController;
        AnimationController = DefaulAnimationController;
    }
    if (playerRagdollInstance && playerRagdollInstance != defaultRagdollInstance) Destroy(playerRagdollInstance.get());
    playerRagdollInstance = defaultRagdollInstance;
    if (playerRagdollInstance) playerRagdollInstance->SetActive(false);
    if (defaultHelper) {
        PlayerSetuper::SetUpManagers(defaultHelper.get(), nullptr);
        PlayerSetuper::SetUpUI(defaultHelper.get(), defaultHelper.get(), nullptr);
        if (defaultHelper->Initializer) defaultHelper->Initializer->Initialaize();
    }
}

} // namespace game
