#pragma once
// The scene's single owner of the shot effects: the muzzle flash light, the muzzle particle
// effect per shot kind, the trace of each shot along its path, and the HUD's weapon-choice
// panel that the weapon buttons close.
#include "combat/weapons/weapon_enums.h"
#include "core/game.h"

namespace game {

class GunSFX;

class WeaponManager : public Behaviour {
    COMPONENT(WeaponManager)
public:
    // editor values
    Ref<Light> FlashLight;
    Ref<GunSFX> GunShotSfx;               // Gun and None
    Ref<GunSFX> LaserShotSfx;
    Ref<GunSFX> AlternativeLaserShotSfx;
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    Ref<GameObject> chooseWeaponPanel;

    // run-time state
    float flashTimeout = 0.0f;
    bool isFlashing = false;

    // The stored manager, or none.
    static WeaponManager* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The flash and the muzzle effect of one shot at a muzzle.
    void StartShootSFX(Transform* parent, ShotSFXType type);
    void StopShootSFX();
    // Stops the flash and takes the light back, so it never stays on a hero model that goes.
    void ResetShootSFX();
    GunSFX* GetShotSFX(ShotSFXType type) const;
    // The trace of one shot from the muzzle along the shot's direction.
    void StartTraceSfx(Transform* parent, GameObject* traceSfx, const Vector3& shootDirection, float traceLength,
                       bool Energy);
    // Hides the weapon-choice panel and resumes the game.
    void CloseWeaponPanel();

    // Shots whose effects started, and the kind of the last (tests, tools).
    int ShotEffectsStarted() const { return started_; }
    ShotSFXType LastShotType() const { return lastType_; }
    int TracesStarted() const { return traces_; }

private:
    static inline Ref<WeaponManager> instance_;
    int started_ = 0;
    int traces_ = 0;
    ShotSFXType lastType_ = ShotSFXType::None;
};

} // namespace game
