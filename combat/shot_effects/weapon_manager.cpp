/*
 * Plays the flash, muzzle effect and trace of a shot through one stored instance. StartShootSFX
 * moves the single light to the muzzle and starts a countdown, which Update runs down until
 * StopShootSFX darkens the light.
 */
#include "combat/shot_effects/weapon_manager.h"

#include "character/people/gun_sfx.h"
#include "combat/shot_effects/trace_sfx.h"
#include "core/updates/gameplay_utils.h"

namespace game {

METHODS(WeaponManager, {"CloseWeaponPanel", &WeaponManager::CloseWeaponPanel});

void WeaponManager::Awake() {
    instance_ = this;
    if (FlashLight) FlashLight->intensity = 0.0f;
}

void WeaponManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void WeaponManager::Update() {
    if (!DoFlash || !isFlashing) return;
    flashTimeout -= Time::deltaTime;
    if (flashTimeout < 0.0f) StopShootSFX();
}

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
        case ShotSFXType::Laser: return LaserShotSfx.get();
        case ShotSFXType::AlternativeLaser: return AlternativeLaserShotSfx.get();
        // Kinds without a case of their own use the gun effect.
        default: return GunShotSfx.get();
    }
}

void WeaponManager::StartShootSFX(Transform* parent, ShotSFXType type) {
    if (!parent) return;
    ++started_;
    lastType_ = type;
    if (Light* light = FlashLight.get()) {
        light->transform()->SetParent(parent, false);
        light->transform()->set_localPosition(Vector3::zero);
        light->intensity = 1.0f;
    }
    isFlashing = true;
    // Each shot restarts the countdown, so with 0.1 s the light stays lit through shots that
    // follow faster than that.
    flashTimeout = FlashDuration;
    if (GunSFX* muzzle = GetShotSFX(type)) muzzle->Emit(parent->position(), parent->forward());
}

void WeaponManager::StopShootSFX() {
    if (!isFlashing) return;
    if (FlashLight) FlashLight->intensity = 0.0f;
    isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    // StopShootSFX returns early when no flash is running, yet the light may still hang on the
    // last muzzle, so it is taken back in either case.
    if (FlashLight) FlashLight->transform()->SetParent(transform(), false);
    started_ = 0;
    traces_ = 0;
}

void WeaponManager::StartTraceSfx(Transform* parent, GameObject*, const Vector3& shootDirection, float, bool Energy) {
    if (!parent) return;
    // The count rises even when no emitter exists to show the trace.
    ++traces_;
    if (Energy) {
        if (LaserTraceSFX* trace = LaserTraceSFX::Instance()) trace->Emit(parent->position(), shootDirection);
    } else if (TraceSFX* trace = TraceSFX::Instance()) {
        trace->Emit(parent->position(), shootDirection);
    }
}

void WeaponManager::CloseWeaponPanel() {
    if (chooseWeaponPanel) chooseWeaponPanel->SetActive(false);
    GameplayUtils::ResumeGame();
}

} // namespace game
