#pragma once
// The motorcycle rider's one-handed gun: the pistol of the hero's own loadout (slot 2),
// fired at an auto-picked target under the crosshair or along the crosshair's ray, with the
// right hand's inverse-kinematics goal swung toward the aim point while "Fire" is held.
// Active between Init and DeInit of a ride; the pistol stays in hand when the ride ends.
#include <vector>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class BaseStatusNPC;
class DrivableMotorcycle;
class HitEntity;
class MyCustomIK;
class RangedWeapon;
class WeaponController;

class MotorcycleGunController : public Behaviour {
    COMPONENT(MotorcycleGunController)
public:
    static constexpr const char* ShootStateName = "Fire";
    static constexpr int PistolSlot = 2;
    static constexpr int RightHand = 0;
    static constexpr float SearchPeriod = 0.3f;

    // editor values
    bool toDebug = false;
    Ref<Transform> GunHoldPosition;
    float DetectionDistance = 30.0f;
    float LeftAngleLimit = 90.0f;
    float RightAngleLimit = 110.0f;
    float TargetConusAngle = 25.0f;
    float UpMultiplyer = 2.0f;
    float dt = 0.05f;

    // run-time state
    Ref<DrivableMotorcycle> motorcycle;
    std::vector<Ref<BaseStatusNPC>> EntityList;
    Ref<BaseStatusNPC> Target;
    Ref<game::WeaponController> weaponController;
    Ref<RangedWeapon> gun;
    Ref<Transform> IKPoint;
    Ref<Transform> IKPointParent;
    Vector3 IKPointStartPosition;
    Quaternion IKPointStartRotation;
    Ref<MyCustomIK> IKcontroller;
    Ref<GameObject> FireButton;
    Ref<GameObject> CrossHair;
    Ref<Image> CrossHairImage;
    float yAngle = 0.0f;
    SlowUpdateProc slowUpdate;
    float t = 0.0f;

    // Starts a ride's gun: the hand's goal from the rider skeleton's limb solver, the hero's
    // holder, the bike panel's crosshair and fire button, the 0.3 s search timer, SetGun().
    void Init(DrivableMotorcycle* vehicle, HitEntity* driver);
    // Hides the crosshair and fire button, puts the hand's goal at rest, drops the holder.
    void DeInit();
    bool IsInitialized() const { return initialized_; }

    // Puts slot 2 in hand; with it empty (or no holder) the crosshair and button are hidden;
    // logs "weaponController error" when the pistol cannot be taken.
    void SetGun();
    void SetCrossActive(bool active);
    // The 0.3 s tick: the target search with a gun in hand, else another SetGun().
    void SlowUpdate();
    // Picks the candidate nearest the crosshair's line of aim within the target cone.
    void FindTargert();
    void AimTarget();
    void Shooting();
    static float FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd);

    // lifecycle
    void FixedUpdate() override;
    void Update() override;

private:
    bool GunActive() const;
    HitEntity* Driver() const;
    void HandToRest();
    // The hand's goal looks along (gun - aim point), then -90 about x, 90 about y, `roll` about z.
    void TurnHand(const Vector3& aimPoint, float roll);
    bool initialized_ = false;
    Ref<HitEntity> driver_;
};

} // namespace game
