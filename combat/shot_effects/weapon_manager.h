#pragma once
// The shot effects of the scene (muzzle flashes, lasers). Here: the flash requests of weapons.
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class WeaponManager : public Behaviour {
    COMPONENT(WeaponManager)
public:
    // The stored manager, or none.
    static WeaponManager* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // The muzzle effect of one shot.
    void StartShootSFX(Transform* muzzle, ShotSFXType type);
    // Stops and resets the shot effects.
    void ResetShootSFX();

    int ShotEffectsStarted() const { return started_; }
    ShotSFXType LastShotType() const { return lastType_; }

private:
    static inline Ref<WeaponManager> instance_;
    int started_ = 0;
    ShotSFXType lastType_ = ShotSFXType::None;
};

} // namespace game
