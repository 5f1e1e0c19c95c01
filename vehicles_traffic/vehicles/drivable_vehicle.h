#pragma once
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/pool/i_initable.h"
#include "core/updates/slow_update_proc.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"
#include "vehicles_traffic/vehicles/vehicle_points_container.h"

namespace game {

class Player;
class VehicleController;
class VehicleSpecific;
class VehicleSound;
class VehicleSource;
class VehicleStatus;
class FakeWheels;
class WaterSensor;
class DummyDriver;
class DriverStatus;
class TrafficDriver;
class HitEntity;

// The root of every vehicle the hero can take. A pooled object that exists with or without a
// driver; it does not steer by itself: while the hero drives, a driving controller taken
// from the pool by VehicleControllerPrefab sits under it and drives it, and goes back to the
// pool when the hero gets out. The vehicle keeps what lasts between drivers: its status, the
// water check, the seat and exit points, the body colour and the navigation obstacle. By
// itself, driven or not, it checks the sea level and the ground each fixed step, goes back to
// the pool every 10 s when it stands outside the active sectors undriven, and takes (or
// deals) collision damage by the impact speed with an impact sound chosen by what it hit.
class DrivableVehicle : public Behaviour, public IInitable {
    COMPONENT(DrivableVehicle)
public:
    static constexpr float MaxSpeedToEnter = 20.0f;
    static constexpr float MagicConstant = 0.083f;
    static constexpr float BrakeTorqueOnStart = 10.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float WaterCheckPeriod = 0.5f;
    static constexpr float VerySlowUpdatePeriod = 10.0f;

    // Layer numbers shared by every vehicle, looked up by name when a vehicle wakes while 0.
    static inline int terrainLayerNumber = 0;
    static inline int chatacterLayerNumber = 0;
    static inline int staticObjectLayerNumber = 0;
    static inline int smallDynamicLayerNumber = 0;
    static inline int complexStaticObjectLayerNumber = 0;
    static inline int bigDynamicLayerNumber = 0;
    static inline int defaultLayerNumber = 0;


    // editor values
    bool DebugLog = false;
    Ref<GameObject> VehicleSubstrateColider;
    Ref<GameObject> Wheels;
    Ref<GameObject> VehicleControllerPrefab;
    Ref<VehicleSpecific> VehicleSpecificPrefab;
    Ref<VehicleSound> SoundsPrefab;
    Ref<GameObject> SimpleModel;
    Vector3 SimpleModelPosition = Vector3::zero;
    Ref<game::FakeWheels> FakeWheels;
    std::vector<Ref<Renderer>> BodyRenderers;
    std::vector<std::shared_ptr<Material>> BodyMaterials;
    int currentMaterialIndex = 0;
    bool Tuning = false;
    bool OnGround = false;
    float Acceleration = 1.0f;
    float MaxSpeed = 100.0f;
    float DamagePerSpeed = 10.0f;
    float SpeedForImpact = 7.0f;
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    Ref<game::WaterSensor> WaterSensor;
    float MaxAcceptableWaterHigh = 0.0f;
    float ToSitPositionLerpTic = 0.0f;
    float ExitRightMinDistance = 1.5f;
    float ExitLeftMinDistance = 1.5f;
    float ExitUpMinDistance = 2.0f;

    // state
    Ref<DriverStatus> CurrentDriver;
    Ref<TrafficDriver> td;
    float playerAccelerationStatMultiplyer = 1.0f;
    float playerMaxSpeedStatMultiplyer = 1.0f;
    bool AnimateGetInOut = false;
    bool DeepInWater = false;
    Ref<game::DummyDriver> DummyDriver;
    int bodyMaterialIndex = 0;
    Ref<NavMeshObstacle> obstacle;
    Ref<BoxCollider> boxSource;
    SlowUpdateProc verySlowUpdateProc;
    float waterDepth = 0.0f;
    float hitTimer = 0.0f;
    bool isTransformer = false;
    Ref<VehicleSource> vehicleSource;
    Ref<VehicleController> controller;
    Ref<VehicleController> oldController;
    Ref<VehicleStatus> vehStatus;
    Ref<Rigidbody> mainRigidbody;
    bool IsCheckingIsOnWaterOn = false;
    // The hero given to the last Drive, read by the controller it takes.
    Ref<Player> driver;

    // virtual interface, in this order
    virtual VehicleType GetVehicleType() const { return VehicleType::Car; }
    virtual bool HasExitAnimation() const { return true; }
    virtual bool HasEnterAnimation() const { return true; }
    virtual bool IsControlsPlayerAnimations() const { return false; }
    virtual void ApplyStabilization(float force) { (void)force; }
    virtual void OnDriverStatusDamageEvent(float damage, HitEntity* owner) { (void)damage, (void)owner; }
    virtual void CheckLocationOnGround() { OnGround = true; }
    virtual void SetDummyDriver(game::DummyDriver* newDriver);
    void Awake() override;
    void Init() override;
    void DeInit() override;
    virtual bool IsAbleToEnter();
    bool PointOnTheLeft(const Vector3& pointPosition);
    virtual void ConstraintsSetup(bool isin) { (void)isin; }
    virtual void Drive(Player* newDriver);
    virtual void SteerStabilization(float steer) { (void)steer; }
    virtual void GetOut();
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    // The collision handler: the impact sound, then damage by the impact speed (to the other
    // vehicle, or to this one on static objects and terrain), then OnCollisionSpecific.
    void OnCollisionEnter(const Collision& c) override;
    virtual void OnCollisionSpecific(const Collision& col) { (void)col; }
    virtual void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) { (void)door, (void)isGettingIn; }
    virtual Vector3 GetExitPosition(bool toLeft);
    virtual bool IsDoorBlockedOffset(int blockedLayerMask, Transform* driverTransform, Vector3& offset,
                                     bool horizontalCheckOnly);

    // lifecycle
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // non-virtual operations
    // The size of the contact's approach speed along the normal of its first point; 0 for a
    // contact without points.
    static float ImpactSpeed(const Collision& c);
    // The impact sound for a hit of `impact` on `c`'s other side (played at the first contact
    // point; none without contacts or on the terrain).
    void CollisionSounds(const Collision& c, float impact);
    // The height of the sea, or none: read from the traffic manager's marker when there is
    // one, so that a scene without traffic never sinks its vehicles.
    static bool SeaLevelHeight(float& height);
    // How many fixed-step upkeeps this vehicle has run (the sea, its AI driver, the ground).
    int upkeepSteps = 0;
    Rigidbody* MainRigidbody();
    VehicleStatus* GetVehicleStatus();
    VehicleSource* GetVehicleSource() const;
    bool DriverIsVulnerable();
    // Signed speed along the body's forward axis, km/h.
    float Speed();
    void SetPlayerStats(bool reset);
    void SetFakeWheelsActive(bool active);
    void ResetDriver();
    void ApplyCenterOfMass(Transform* newCenterOfMass);
    void CalculateInertiaTensor();
    void ChangeBodyColor(const std::vector<Ref<Renderer>>& renderers);
    void CopyBodyColor(const std::vector<Ref<Renderer>>& renderers);
    std::shared_ptr<Material> GetBodyMaterial() const;
    void ChangeSubstrate(bool isSubstrate);
    // Starts the periodic water check again (after a kind of vehicle stopped all its routines).
    void RestartWaterCheck() { StartCoroutine(WaterCheck()); }

private:
    void OutOfRangeCheck();
    void CheckSeaLevel();
    void DrownAiDriver();
    bool sinkingReported_ = false;       // the drowned event of this sinking was raised
    bool noWaterSensorLogged_ = false;   // the missing water sensor was reported once
    Routine WaterCheck();
    void OnControllerDeInited();
    void OnControllerReturned(GameObject* poolingObject);
    void OnDummyDriverReturned(GameObject* poolingObject);
    static void LookUpLayers();
    void HandOutTheHero();
    static void ReplaceColoredMaterial(Renderer* renderer, const std::shared_ptr<Material>& material);
};

} // namespace game
