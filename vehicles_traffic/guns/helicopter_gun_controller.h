#pragma once
// The helicopter's guns: a minigun on "Fire" and a rocket launcher on "Fire2" whose shots
// alternate between the rocket pods, both aimed through the crosshair and held within a
// forward cone of the helicopter (yaw and pitch limits in degrees). Both are pooled for the
// flight and can fire in the same step; neither fires while the helicopter is grounded.
#include <vector>

#include "core/game.h"

namespace game {

class DrivableVehicle;
class HitEntity;
class RangedWeapon;
class RangeWeaponProjectile;
class VehicleController;
class VehicleStatus;
class Weapon;

class HelicopterGunController : public Behaviour {
    COMPONENT(HelicopterGunController)
public:
    static constexpr const char* MinigunShootStateName = "Fire";
    static constexpr const char* LauncherShootStateName = "Fire2";
    static constexpr float MinigunXMaxAngle = 45.0f;
    static constexpr float MinigunYMaxAngle = 70.0f;
    static constexpr float LauncherXMaxAngle = 10.0f;
    static constexpr float LauncherYMaxAngle = 70.0f;

    // editor values
    Ref<RangedWeapon> MinigunPrefab;
    Ref<RangeWeaponProjectile> LauncherPrefab;

    // run-time state
    std::vector<Ref<Transform>> launcherPoints;
    int currentLauncherPointIndex = 0;
    Ref<RangedWeapon> minigunInstance;
    Ref<RangeWeaponProjectile> launcherInstance;
    Ref<DrivableVehicle> currentHelicopter;
    Ref<VehicleController> helicopterController;
    Ref<VehicleStatus> vehStatus;
    Ref<Image> shootIndicator;
    Ref<AudioSource> audioSource;

    // Starts a flight's guns: the minigun from the pool at `minigunPoint` (its muzzle), the
    // launcher at the first rocket point, both in the driver's hand. A missing template or
    // mount is logged and leaves that gun out.
    void Init(DrivableVehicle* helicopter, HitEntity* driver, Transform* minigunPoint,
              const std::vector<Ref<Transform>>& rocketsPoints);
    // Puts both guns away and returns them to the pool.
    void DeInit();
    bool IsInitialized() const { return initialized_; }

    void SetShootIndicator();
    void Shooting();
    // A crosshair cast for the weapon, its direction held within xMaxAngle of yaw and
    // yMaxAngle of pitch (degrees) ahead of the helicopter, fired by the vehicle's driver.
    void ShootFromWeapon(RangedWeapon* weapon, float xMaxAngle, float yMaxAngle);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos, Vector3 hitVector,
                            float defenceReduction);
    void OverallWeaponAttackEvent(Weapon* weapon);
    void LauncherAttackEvent(Weapon* weapon);

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

private:
    bool Grounded() const;
    HitEntity* Driver() const;
    bool initialized_ = false;
    Ref<HitEntity> driver_;
};

} // namespace game
