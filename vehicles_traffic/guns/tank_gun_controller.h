#pragma once
// The tank's gun: turns the turret (a body on a hinge under the hull) toward the crosshair
// by torque, slerps the barrel after it within its pitch limits, and fires a pooled shell
// launcher put in the driver's hand for the drive, with a kick back on the turret each shot.
#include "core/game.h"

namespace game {

class HitEntity;
class RangeWeaponProjectile;
class VehicleController;
class Weapon;

class TankGunController : public Behaviour {
    COMPONENT(TankGunController)
public:
    static constexpr const char* ShootStateName = "Fire";
    static constexpr float ShootEffectDestroyTime = 3.0f;
    static constexpr float Pi = 180.0f;

    // editor values
    Ref<RangeWeaponProjectile> LauncherPrefab;
    int FirekickForce = 500;
    int RotationTorque = 100;
    int MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.0f;
    int MaximumRotaitonLimit = 160;
    float MinElevationLimit = 10.0f;   // the most the barrel points down, degrees
    float MaxElevationLimit = 25.0f;   // the most the barrel points up, degrees
    bool UseLimitsForRotation = true;

    // run-time state
    Ref<Transform> Tower;
    Ref<Transform> MainGun;
    Ref<Transform> MainGunOut;
    Ref<Rigidbody> rigidBody;
    Ref<RangeWeaponProjectile> tankWeapon;
    Ref<HingeJoint> joint;
    JointLimits jointRotationLimit;
    float inputSteer = 0.0f;
    Ref<Image> shootIndicator;
    Ref<VehicleController> currTankController;

    // Starts a drive's gun: a launcher from the pool under MainGunOut, put in the driver's
    // hand with WeaponAttackEvent on its attacks; the turret's turn rate capped and its hinge
    // limited. Without a launcher template (logged) the turret still turns.
    void Init(VehicleController* tankController, Transform* tower, Transform* mainGun, Transform* mainGunOut,
              HitEntity* driver);
    // Puts the launcher away, tips the barrel fully up and returns the launcher to the pool.
    void DeInit();
    bool IsInitialized() const { return initialized_; }

    void JointConfiguration();
    void SetShootIndicator();
    void Shooting();
    // Torque on the turret toward the point and the barrel slerped after it within
    // MinElevationLimit down and MaxElevationLimit up.
    void MoveBarrel(const Vector3& targetWorldPosition);
    void WeaponAttackEvent(Weapon* weapon);

    // lifecycle
    void FixedUpdate() override;
    void Update() override;

private:
    bool EngineRuns() const;
    bool initialized_ = false;
    EventToken attackToken_;
};

} // namespace game
