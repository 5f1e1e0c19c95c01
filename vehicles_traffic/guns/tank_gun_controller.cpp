/*
 * Turns a tank's turret and barrel toward the point under the crosshair and fires its launcher.
 * Init borrows the launcher from the pool and subscribes to its attack event, and DeInit gives it
 * back. While the engine runs, the fixed step casts from the camera and moves turret and barrel,
 * and the frame update fills the reload indicator and reads the fire button. A shot comes back
 * through WeaponAttackEvent, which adds sound, flash, recoil and the recharge call.
 */
#include "vehicles_traffic/guns/tank_gun_controller.h"

#include <cmath>

#include "camera_input/controls/controls.h"
#include "camera_input/controls/tank_control_panel.h"
#include "character/hero/cast_result.h"
#include "character/hero/target_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "core/sound/point_sound_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/guns/gun_aim.h"
#include "vehicles_traffic/guns/pooled_gun.h"

namespace game {

void TankGunController::Init(VehicleController* tankController, Transform* tower, Transform* mainGun,
                             Transform* mainGunOut, HitEntity* driver) {
    currTankController = tankController;
    Tower = tower;
    MainGun = mainGun;
    MainGunOut = mainGunOut;
    rigidBody = tower ? tower->GetComponent<Rigidbody>() : nullptr;
    joint = tower ? tower->GetComponent<HingeJoint>() : nullptr;
    tankWeapon = nullptr;
    if (!LauncherPrefab) {
        // The rest of the setup continues without a launcher; tankWeapon stays null and the
        // methods that use it test for that.
        Debug::LogWarning("TankGunController: no launcher template; the tank cannot fire");
    } else if (auto* launcher = dynamic_cast<RangeWeaponProjectile*>(
                   pooled_gun::Take(LauncherPrefab.get(), mainGunOut ? mainGunOut : transform(), nullptr, driver,
                                    "TankGunController"))) {
        // Clearing first leaves this handler as the sole subscriber, so a reused launcher cannot
        // trigger it twice for one shot.
        launcher->PerformAttackEvent.Clear();
        launcher->PerformAttackEvent.Subscribe(this, &TankGunController::WeaponAttackEvent);
        tankWeapon = launcher;
    }
    if (rigidBody) rigidBody->maxAngularVelocity = MaximumAngularVelocity;
    JointConfiguration();
    shootIndicator = nullptr;
    initialized_ = true;
}

void TankGunController::JointConfiguration() {
    if (!joint) return;
    if (UseLimitsForRotation) {
        // The limits are copied, changed and assigned back, so their other settings survive. With
        // 160 the hinge may sweep 320 degrees, leaving a 40 degree gap.
        jointRotationLimit = joint->limits;
        jointRotationLimit.min = -static_cast<float>(MaximumRotaitonLimit);
        jointRotationLimit.max = static_cast<float>(MaximumRotaitonLimit);
        joint->limits = jointRotationLimit;
        joint->useLimits = true;
    } else {
        joint->useLimits = false;
    }
}

bool TankGunController::EngineRuns() const {
    return initialized_ && currTankController && currTankController->engineEnabled;
}

// Steers by the sine-like share of the target's sideways offset: a point at local (3, 0, 4) is 5
// away, giving 0.6 and, with a torque of 100, 60 about the turret's up axis. The torque fades as
// the turret lines up. A zero or non-finite distance gives no torque.
void TankGunController::MoveBarrel(const Vector3& targetWorldPosition) {
    if (!Tower) return;
    const Vector3 local = Tower->InverseTransformPoint(targetWorldPosition);
    const float distance = local.magnitude();
    const float steer = distance > 0.0f && std::isfinite(distance) ? local.x / distance : 0.0f;
    inputSteer = steer;
    if (rigidBody) rigidBody->AddTorque(Tower->up() * (static_cast<float>(RotationTorque) * steer));
    if (!MainGun) return;
    const Vector3 look = targetWorldPosition - MainGun->position();
    // The blend covers a fraction of the remaining angle per step: at a 0.02 s step and a speed of
    // 5, one tenth.
    if (look.sqrMagnitude() > 0.0f && std::isfinite(look.sqrMagnitude()))
        MainGun->set_rotation(Quaternion::Slerp(MainGun->rotation(), Quaternion::LookRotation(look),
                                                Time::fixedDeltaTime * static_cast<float>(MainGunSlerpSpeed)));
    const float pitch = gun_aim::ClampBarrelPitch(MainGun->localEulerAngles().x, MinElevationLimit, MaxElevationLimit);
    // Yaw and roll picked up from the world-space blend are discarded, so the barrel only pitches
    // and sideways aim is left to the turret.
    MainGun->set_localEulerAngles(Vector3(pitch, 0.0f, 0.0f));
}

void TankGunController::SetShootIndicator() {
    if (!shootIndicator) {
        TankControlPanel* panel = TankControlPanel::TryInstance();
        if (!panel) return;   // no tank panel in this scene: nothing to fill
        shootIndicator = panel->ReloadIndicator;
    }
    // The fill is elapsed time over the delay, for example 0.25 one second into a four second
    // recharge. The check on the delay avoids dividing by zero.
    if (shootIndicator && tankWeapon && tankWeapon->RechargeDelay > 0.0f)
        shootIndicator->set_fillAmount((Time::time - tankWeapon->rechargeStartTime) / tankWeapon->RechargeDelay);
}

void TankGunController::Shooting() {
    if (!tankWeapon || !Controls::GetButton(ShootStateName)) return;
    // Fires along the launcher's own forward axis, not at the crosshair point, so a shot taken
    // while the barrel is still catching up goes where the barrel points.
    tankWeapon->Attack(tankWeapon->WeaponOwner(), tankWeapon->transform()->forward());
}

void TankGunController::WeaponAttackEvent(Weapon* weapon) {
    auto* launcher = dynamic_cast<RangeWeaponProjectile*>(weapon);
    if (!launcher) return;
    Debug::Log("The tank fires a shell");
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack, nullptr);
    if (WeaponManager* effects = WeaponManager::Instance())
        effects->StartShootSFX(launcher->Muzzle ? launcher->Muzzle.get() : launcher->transform(), launcher->ShotSfx);
    if (rigidBody && Tower)
        rigidBody->AddForce(-Tower->forward() * static_cast<float>(FirekickForce), ForceMode::VelocityChange);
    launcher->RechargeCall();
}

void TankGunController::FixedUpdate() {
    if (!EngineRuns()) return;
    TargetManager* targets = TargetManager::Instance();
    // The cast needs the launcher's owner and scatter, so without a launcher MoveBarrel is not
    // called.
    if (!targets || !tankWeapon) return;
    const CastResult& cast = targets->ShootFromCamera(tankWeapon->WeaponOwner(), tankWeapon->GetScatterVector(),
                                                      tankWeapon.get());
    MoveBarrel(cast.HitPosition);
}

void TankGunController::Update() {
    if (!EngineRuns()) return;
    SetShootIndicator();
    Shooting();
}

void TankGunController::DeInit() {
    if (!initialized_) return;
    initialized_ = false;
    if (MainGun) {
        Vector3 angles = MainGun->localEulerAngles();
        // Negative pitch points the barrel up, so this is the upper limit.
        angles.x = -MaxElevationLimit;
        MainGun->set_localEulerAngles(angles);
    }
    RangeWeaponProjectile* launcher = tankWeapon.get();
    // The reference is dropped before the launcher goes back, so this controller no longer points
    // at an object the pool may hand to someone else.
    tankWeapon = nullptr;
    pooled_gun::Give(launcher);
    currTankController = nullptr;
    inputSteer = 0.0f;
}

} // namespace game
