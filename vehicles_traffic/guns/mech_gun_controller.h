#pragma once
// The walking machine's guns: two guns on "Fire", each firing only along a permitted
// direction, and a launcher on "Fire2" whose homing rockets go for the entity (or the point)
// under the crosshair. All three are pooled for the drive.
#include "core/game.h"

namespace game {

class DrivableVehicle;
class HitEntity;
class RangedWeapon;
class RangeWeaponProjectile;
class VehicleStatus;
class Weapon;

class MechGunController : public Behaviour {
    COMPONENT(MechGunController)
public:
    static constexpr const char* FirstWeaponShootStateName = "Fire";
    static constexpr const char* SecondWeaponShootStateName = "Fire2";

    // editor values
    bool LimitedShotDirections = false;
    int PermittedAngleForShooting = 25;
    int WeaponLayerMask = ~0;
    int GroundLayerMask = ~0;
    Ref<RangedWeapon> RangedWeaponPrefab;
    Ref<RangeWeaponProjectile> LauncherPrefab;

    // run-time state
    Ref<AudioSource> audioSource;
    Ref<RangedWeapon> rangedWeapon1;
    Ref<RangedWeapon> rangedWeapon2;
    Ref<RangeWeaponProjectile> rangeWeaponProjectile;
    Ref<Image> RechargeIndicator;
    Ref<VehicleStatus> vehStatus;
    Ref<DrivableVehicle> currentMech;

    // Starts a drive's guns: the launcher under the parent of launcherPoint1 (its muzzle),
    // the two guns at lasergunPoint1 and lasergunPoint2, all in the driver's hand. A missing
    // template or mount is logged and leaves that gun out.
    void Init(DrivableVehicle* mech, HitEntity* driver, Transform* launcherPoint1, Transform* lasergunPoint1,
              Transform* lasergunPoint2);
    // Puts the three weapons away and returns them to the pool.
    void DeInit();
    bool IsInitialized() const { return initialized_; }

    void InitRangedWeapons(Transform* lasergunPoint1, Transform* lasergunPoint2);
    void InitLauncher(Transform* launcherPoint1);
    void Shooting();
    void ShootFromRangedWeapons();
    void ShootFromRangeWeaponProjectile();
    void HomingMissileLaunch(HitEntity* target, const Vector3& targetPosition);
    // True when limits are off; else within the machine's permitted arc (see gun_aim).
    bool DirectionPermittedForShooting(const Vector3& shootingDirection) const;
    void UpdateRechargeIndicator();
    void WeaponAttackEvent(Weapon* weapon);
    void OverallWeaponAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos, Vector3 hitVector,
                            float defenceReduction);

    // lifecycle
    void Awake() override;
    void Update() override;

private:
    HitEntity* Driver() const;
    bool initialized_ = false;
    Ref<HitEntity> driver_;
};

} // namespace game
