#include "combat/shot_effects/weapon_manager.h"

namespace game {

void WeaponManager::Awake() { instance_ = this; }

void WeaponManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void WeaponManager::StartShootSFX(Transform* muzzle, ShotSFXType type) {
    if (!muzzle) return;
    ++started_;
    lastType_ = type;
}

void WeaponManager::ResetShootSFX() { started_ = 0; }

} // namespace game
