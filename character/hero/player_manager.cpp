#include "character/hero/player_manager.h"

#include "character/hero/player.h"
#include "character/hero/player_setuper_helper.h"

namespace game {

PlayerManager* PlayerManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<PlayerManager>();
    return instance_.get();
}

bool PlayerManager::PlayerIsDefault() const { return Player.get() == DefaulPlayer.get(); }
bool PlayerManager::IsOriginalPlayer() const { return currPlayerInstance == defaultPlayerInstance; }
GameObject* PlayerManager::PlayerRagdoll() { return playerRagdollInstance.get(); }
bool PlayerManager::IsGettingInOrOut() const { return false; }
bool PlayerManager::WeaponIsRecharging() const { return false; }
HitEntity* PlayerManager::PlayerAsTarget() const { return Player.get(); }
bool PlayerManager::OnPlayerSignline(Transform*) const { return true; }
bool PlayerManager::OnPlayerSignline(HitEntity* target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }
bool PlayerManager::OnPlayerSignline(HitEntity*, float) const { return true; }
PlayerSetuperHelper* PlayerManager::GetDefaultHelper() { return defaultHelper.get(); }
void PlayerManager::SetDefualtPlayer() {}
void PlayerManager::SwitchPlayer(GameObject*) {}
void PlayerManager::ResetPlayer() {}
void PlayerManager::Awake() { instance_ = this; }
void PlayerManager::OnDestroy() {}

} // namespace game
