/*
 * Drives a walking machine's weapons: a pair of guns built from one prefab and a launcher that may
 * fire homing projectiles. Init takes them from the pool and connects their events, Update polls
 * the buttons while initialized, and DeInit returns them. Aim comes from a camera cast for each
 * weapon; the paired guns must also pass the permitted arc, which the launcher skips. Sound, shot
 * effects, recharge and damage are handled in the event methods, after a weapon reports back.
 */
#include "vehicles_traffic/guns/mech_gun_controller.h"

#include <algorithm>

#include "camera_input/controls/controls.h"
#include "camera_input/controls/mech_control_panel.h"
#include "character/damage/hit_entity.h"
#include "character/hero/cast_result.h"
#include "character/hero/target_manager.h"
#include "combat/projectiles/homing_projectile.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "core/sound/point_sound_manager.h"
#include "vehicles_traffic/guns/gun_aim.h"
#include "vehicles_traffic/guns/pooled_gun.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void MechGunController::Awake() { audioSource = GetComponent<AudioSource>(); }

void MechGunController::Init(DrivableVehicle* mech, HitEntity* driver, Transform* launcherPoint1,
                             Transform* lasergunPoint1, Transform* lasergunPoint2) {
    currentMech = mech;
    driver_ = driver;
    // Must be set before the two Init helpers below, because they call Driver(), which asks
    // vehStatus first.
    vehStatus = mech ? mech->GetComponentInChildren<VehicleStatus>(true) : nullptr;
    try {
        RechargeIndicator = MechControlPanel::Instance().ReloadIndicator;
    } catch (const Failure&) {
        RechargeIndicator = nullptr;   // no machine panel in this scene: nothing to fill
    }
    InitLauncher(launcherPoint1);
    InitRangedWeapons(lasergunPoint1, lasergunPoint2);
    initialized_ = true;
}

HitEntity* MechGunController::Driver() const {
    // Asked again for each attack, so a driver change recorded in the vehicle's status takes
    // effect without another Init.
    if (vehStatus)
        if (HitEntity* driver = vehStatus->GetVehicleDriver()) return driver;
    return driver_.get();
}

void MechGunController::InitLauncher(Transform* launcherPoint1) {
    // The launcher hangs on the parent of its point and uses the point itself as muzzle; a point
    // without a parent serves as both.
    Transform* mount = launcherPoint1 ? launcherPoint1->parent() : nullptr;
    if (launcherPoint1 && !mount) mount = launcherPoint1;
    rangeWeaponProjectile = dynamic_cast<RangeWeaponProjectile*>(
        pooled_gun::Take(LauncherPrefab.get(), mount, launcherPoint1, Driver(), "MechGunController"));
    // Also reached when the pooled weapon is not a RangeWeaponProjectile, as the cast gives null.
    // The machine then works without a launcher.
    if (!rangeWeaponProjectile) return;
    rangeWeaponProjectile->PerformAttackEvent.Clear();
    rangeWeaponProjectile->PerformAttackEvent.Subscribe(this, &MechGunController::WeaponAttackEvent);
}

void MechGunController::InitRangedWeapons(Transform* lasergunPoint1, Transform* lasergunPoint2) {
    rangedWeapon1 = pooled_gun::Take(RangedWeaponPrefab.get(), lasergunPoint1, nullptr, Driver(), "MechGunController");
    rangedWeapon2 = pooled_gun::Take(RangedWeaponPrefab.get(), lasergunPoint2, nullptr, Driver(), "MechGunController");
    for (RangedWeapon* gun : {rangedWeapon1.get(), rangedWeapon2.get()}) {
        if (!gun) continue;
        // Old listeners go first, so one hit is not dealt twice after the gun has been reused.
        gun->InflictDamageEvent.Clear();
        gun->InflictDamageEvent.Subscribe(this, &MechGunController::InflictDamageEvent);
        gun->PerformAttackEvent.Clear();
    }
    // Just the first gun reports its attacks, so the pair firing together makes one sound instead
    // of two.
    if (rangedWeapon1) rangedWeapon1->PerformAttackEvent.Subscribe(this, &MechGunController::OverallWeaponAttackEvent);
}

void MechGunController::DeInit() {
    initialized_ = false;
    // The pointers are gathered before the fields are cleared, otherwise there would be nothing
    // left to give back.
    RangedWeapon* guns[] = {rangedWeapon1.get(), rangedWeapon2.get(), rangeWeaponProjectile.get()};
    rangedWeapon1 = rangedWeapon2 = nullptr;
    rangeWeaponProjectile = nullptr;
    for (RangedWeapon* gun : guns) pooled_gun::Give(gun);
    currentMech = nullptr;
}

void MechGunController::Update() {
    if (!initialized_) return;
    Shooting();
}

void MechGunController::Shooting() {
    if (Controls::GetButton(SecondWeaponShootStateName)) ShootFromRangeWeaponProjectile();
    if (Controls::GetButton(FirstWeaponShootStateName)) ShootFromRangedWeapons();
    // Runs last and without regard to the buttons, so the fill reflects a shot fired in this same
    // frame and keeps moving while the launcher recharges.
    UpdateRechargeIndicator();
}

void MechGunController::ShootFromRangedWeapons() {
    TargetManager* targets = TargetManager::Instance();
    for (RangedWeapon* gun : {rangedWeapon1.get(), rangedWeapon2.get()}) {
        if (!gun) continue;
        // Each gun starts from its own forward and makes its own cast with its own scatter, so the
        // two directions can differ.
        Vector3 direction = gun->transform()->forward();
        if (targets)
            targets->ShootFromCamera(gun->WeaponOwner(), gun->GetScatterVector(), direction, gun->AttackDistance, gun,
                                     false);
        // Tested per gun: one may fire while the other is held back at the edge of the arc.
        if (DirectionPermittedForShooting(direction)) gun->Attack(Driver(), direction);
    }
}

bool MechGunController::DirectionPermittedForShooting(const Vector3& shootingDirection) const {
    // The machine's forward is the reference; this component's own transform stands in when no
    // machine is set.
    const Vector3 forward = currentMech ? currentMech->transform()->forward() : transform()->forward();
    return gun_aim::DirectionPermitted(LimitedShotDirections, forward, shootingDirection,
                                       static_cast<float>(PermittedAngleForShooting));
}

void MechGunController::ShootFromRangeWeaponProjectile() {
    RangeWeaponProjectile* launcher = rangeWeaponProjectile.get();
    if (!launcher) return;
    Vector3 direction = launcher->transform()->forward();
    HitEntity* entity = nullptr;
    // The fallback target without a target manager is a point straight ahead at full range: with
    // an AttackDistance of 100, 100 units along the launcher's forward.
    Vector3 position = launcher->transform()->position() + direction * launcher->AttackDistance;
    if (TargetManager* targets = TargetManager::Instance()) {
        const CastResult& cast = targets->ShootFromCamera(launcher->WeaponOwner(), launcher->GetScatterVector(),
                                                          direction, launcher->AttackDistance, launcher, false);
        // The cast result is a reference, so the needed values are copied out before anything else
        // is launched.
        entity = cast.HitEntity.get();
        position = cast.HitPosition;
    }
    GameObject* projectile = launcher->Projectile.get();
    // The projectile template decides the kind of attack: with a HomingProjectile component it
    // gets a target, otherwise it is fired along the direction.
    if (projectile && projectile->GetComponent<HomingProjectile>())
        HomingMissileLaunch(entity, position);
    else
        launcher->Attack(Driver(), direction);
}

void MechGunController::HomingMissileLaunch(HitEntity* target, const Vector3& targetPosition) {
    if (!rangeWeaponProjectile) return;
    // A hit entity is passed on as the target itself; a cast that met none still launches, towards
    // the fixed position.
    if (target)
        rangeWeaponProjectile->HomingAttack(Driver(), target);
    else
        rangeWeaponProjectile->HomingAttack(Driver(), targetPosition);
}

void MechGunController::UpdateRechargeIndicator() {
    // The clamp keeps the fill within 0..1 whatever recharge value the launcher reports.
    if (RechargeIndicator && rangeWeaponProjectile)
        RechargeIndicator->set_fillAmount(std::clamp(rangeWeaponProjectile->GetRechargeStatus(), 0.0f, 1.0f));
}

// Handles the launcher's own shots; a weapon of another type is ignored. The sound plays at the
// launcher's position, while the flash starts at the muzzle, or at the launcher when it has none.
void MechGunController::WeaponAttackEvent(Weapon* weapon) {
    auto* launcher = dynamic_cast<RangeWeaponProjectile*>(weapon);
    if (!launcher) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack, nullptr);
    if (WeaponManager* effects = WeaponManager::Instance())
        effects->StartShootSFX(launcher->Muzzle ? launcher->Muzzle.get() : launcher->transform(), launcher->ShotSfx);
    // The recharge is started from this handler, so a launcher whose event is not connected to it
    // would not get this call.
    launcher->RechargeCall();
}

void MechGunController::OverallWeaponAttackEvent(Weapon* weapon) {
    if (weapon) weapon->PlayAttackSound(audioSource.get());
}

void MechGunController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                           Vector3 hitVector, float defenceReduction) {
    // The owner may be null and is passed on as it is; a missing weapon or victim ends the hit,
    // since both are dereferenced below.
    if (!weapon || !victim) return;
    victim->OnHit(DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

} // namespace game
