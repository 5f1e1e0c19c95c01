/*
 * Fires a helicopter's minigun and rocket launcher while it is airborne. Init takes both guns from
 * the pool and hooks their events to this controller; DeInit gives them back. In between,
 * FixedUpdate refreshes the recharge indicator and reads the buttons, a held button leads to a
 * camera cast and a limited shot, and the weapons report back through events that deal damage,
 * play sounds and move on to the next pod.
 */
#include "vehicles_traffic/guns/helicopter_gun_controller.h"

#include <algorithm>

#include "camera_input/controls/controls.h"
#include "camera_input/controls/helicopter_control_panel.h"
#include "character/damage/hit_entity.h"
#include "character/hero/cast_result.h"
#include "character/hero/target_manager.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/guns/gun_aim.h"
#include "vehicles_traffic/guns/pooled_gun.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"

namespace game {

void HelicopterGunController::Awake() { audioSource = GetComponent<AudioSource>(); }

void HelicopterGunController::Init(DrivableVehicle* helicopter, HitEntity* driver, Transform* minigunPoint,
                                   const std::vector<Ref<Transform>>& rocketsPoints) {
    currentHelicopter = helicopter;
    driver_ = driver;
    launcherPoints = rocketsPoints;
    currentLauncherPointIndex = 0;
    helicopterController = helicopter ? helicopter->controller.get() : nullptr;
    vehStatus = helicopter ? helicopter->GetComponentInChildren<VehicleStatus>(true) : nullptr;

    // The same transform serves as mount and muzzle for the minigun.
    minigunInstance = pooled_gun::Take(MinigunPrefab.get(), minigunPoint, minigunPoint, driver, "HelicopterGunController");
    if (minigunInstance) {
        // Clearing before subscribing leaves this controller as the sole listener, so a gun that
        // comes back from the pool cannot report a hit or shot twice.
        minigunInstance->InflictDamageEvent.Clear();
        minigunInstance->InflictDamageEvent.Subscribe(this, &HelicopterGunController::InflictDamageEvent);
        minigunInstance->PerformAttackEvent.Clear();
        minigunInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::OverallWeaponAttackEvent);
    }
    Transform* firstPod = launcherPoints.empty() ? nullptr : launcherPoints[0].get();
    launcherInstance = dynamic_cast<RangeWeaponProjectile*>(
        pooled_gun::Take(LauncherPrefab.get(), firstPod, firstPod, driver, "HelicopterGunController"));
    if (launcherInstance) {
        launcherInstance->PerformAttackEvent.Clear();
        // A launcher shot has two listeners: one advances the pod, the other plays the sound. Its
        // InflictDamageEvent is left alone, unlike the minigun's.
        launcherInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::LauncherAttackEvent);
        launcherInstance->PerformAttackEvent.Subscribe(this, &HelicopterGunController::OverallWeaponAttackEvent);
    }
    initialized_ = true;
}

void HelicopterGunController::DeInit() {
    initialized_ = false;
    // The guns are copied to locals and the fields emptied before Give runs, so this controller no
    // longer refers to a gun once it is back in the pool.
    RangedWeapon* minigun = minigunInstance.get();
    RangeWeaponProjectile* launcher = launcherInstance.get();
    minigunInstance = nullptr;
    launcherInstance = nullptr;
    pooled_gun::Give(minigun);
    pooled_gun::Give(launcher);
    currentHelicopter = nullptr;
    helicopterController = nullptr;
}

bool HelicopterGunController::Grounded() const {
    auto* helicopter = dynamic_cast<DrivableHelicopter*>(currentHelicopter.get());
    return helicopter && helicopter->IsGrounded();
}

HitEntity* HelicopterGunController::Driver() const {
    // The driver known to the vehicle's status comes first; the one passed to Init is used when
    // there is no status or it names nobody.
    if (vehStatus)
        if (HitEntity* driver = vehStatus->GetVehicleDriver()) return driver;
    return driver_.get();
}

void HelicopterGunController::FixedUpdate() {
    // Being grounded stops the indicator as well as the guns, so the fill keeps its last value
    // until take-off.
    if (!initialized_ || !helicopterController || !helicopterController->IsInitialized || Grounded()) return;
    SetShootIndicator();
    Shooting();
}

void HelicopterGunController::SetShootIndicator() {
    if (!shootIndicator) {
        try {
            // Looked up on first need and then kept. Without a panel the lookup throws, and it is
            // tried again on the next step.
            shootIndicator = HelicopterControlPanel::Instance().ReloadIndicator;
        } catch (const Failure&) {
            return;   // no helicopter panel in this scene: nothing to fill
        }
    }
    if (shootIndicator && launcherInstance)
        shootIndicator->set_fillAmount(std::clamp(launcherInstance->GetRechargeStatus(), 0.0f, 1.0f));
}

void HelicopterGunController::Shooting() {
    if (minigunInstance && Controls::GetButton(MinigunShootStateName))
        ShootFromWeapon(minigunInstance.get(), MinigunXMaxAngle, MinigunYMaxAngle);
    if (launcherInstance && Controls::GetButton(LauncherShootStateName)) {
        if (!launcherPoints.empty()) {
            // Brings the index back into range if the list has become shorter: index 3 with two
            // pods becomes 1.
            currentLauncherPointIndex %= static_cast<int>(launcherPoints.size());
            // An empty pod entry leaves the muzzle where it was, and the launcher still fires.
            if (Transform* pod = launcherPoints[currentLauncherPointIndex].get()) launcherInstance->Muzzle = pod;
        }
        ShootFromWeapon(launcherInstance.get(), LauncherXMaxAngle, LauncherYMaxAngle);
    }
}

void HelicopterGunController::ShootFromWeapon(RangedWeapon* weapon, float xMaxAngle, float yMaxAngle) {
    if (!weapon || !currentHelicopter) return;
    // The helicopter's forward is the starting value, so a shot has a direction even without a
    // target manager.
    Vector3 direction = currentHelicopter->transform()->forward();
    if (TargetManager* targets = TargetManager::Instance())
        targets->ShootFromCamera(weapon->WeaponOwner(), weapon->GetScatterVector(), direction, weapon->AttackDistance,
                                 weapon, false);
    // The limit is applied after the cast, so it holds for whatever the crosshair points at. A
    // launcher aimed 25 degrees to the right fires at 10.
    const Vector3 shot = gun_aim::ClampShotDirection(*currentHelicopter->transform(), direction, xMaxAngle, yMaxAngle);
    weapon->Attack(Driver(), shot);
}

void HelicopterGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                                 Vector3 hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void HelicopterGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon) weapon->PlayAttackSound(audioSource.get());
}

void HelicopterGunController::LauncherAttackEvent(Weapon* weapon) {
    (void)weapon;
    if (launcherPoints.empty()) return;
    // Advancing here and not in Shooting means the pod changes with a reported attack, not with
    // every step the button is held. Two pods give 0, 1, 0, 1.
    currentLauncherPointIndex = (currentLauncherPointIndex + 1) % static_cast<int>(launcherPoints.size());
}

} // namespace game
